// Testmarke: asan
// The settings dialog: its pages online and offline, every option from the
// settings into the dialog and back into the settings store, the refusal of
// bad numbers, the colour buttons, and the device list with the device
// editor.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestTreiber.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsFarbe.h"
#include "app/clsSettings.h"
#include "app/ui/frmEinstellungen.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "comm/ui/frmGeraet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

// Works the settings dialog by clicking and typing in its real widgets, then compares the settings
// object, the device collection and the stored file with what was entered. A test hands a step to
// Oeffnen, which runs it inside the open dialog; a step that needs the device editor nests a
// second one through Geraetedialog. Neu, Zeile and Sichtbar prepare devices and boil down what is
// on screen to string lists. Dialog options reach the settings only through OK, while device
// changes act at once. The tests share the application built by init, so one test can open the
// dialog several times and see what the earlier round left.
class tst_Einstellungsdialog : public QObject
{
    Q_OBJECT

private:
    // Records the message and colour requests in Anfragen and hands out colours queued with
    // AntworteFarbe, so no real dialog waits for a user. Tests count its entries to show that
    // nothing was asked.
    std::unique_ptr<clsSkriptDialoge> dialoge;
    // No test calls it directly. It has to exist before the application is built and until the
    // application is gone.
    std::unique_ptr<clsTestTreiberquelle> quelle;
    // Owns the settings and the devices that S() and Geraete() reach. geraeteImSpeicher replaces
    // it in the middle of a test, so pointers taken from either must not be kept across that.
    std::unique_ptr<clsTestAnwendung> app;

    // Fetched anew on each call, so it stays right after app has been replaced.
    clsSettings* S() const { return (*app)->Settings(); }
    colGeraete* Geraete() const { return (*app)->Senden()->Geraete(); }

    // Opens the dialog and runs schritt while it is open. A dialog the step
    // leaves open is closed by its frame.
    void Oeffnen(const std::function<void(frmEinstellungen*)>& schritt)
    {
        // Queued before ShowSettings is called, because that call returns only once the dialog is
        // closed; the timer fires in the event loop running meanwhile. Posted after the call, the
        // step would find no dialog.
        QTimer::singleShot(0, this, [this, schritt] {
            // The settings know the dialog only through its interface clsEinstellungsdialog; the
            // cast gets at the widgets and gives null if another kind of dialog was installed.
            auto* d = dynamic_cast<frmEinstellungen*>(S()->Dialog());
            QVERIFY(d);
            QVERIFY(d->isVisible());
            // A failing QVERIFY or QCOMPARE inside the step returns from the step alone. Control
            // comes back here and the dialog is still closed below, so a failed check doesn't
            // leave the test hanging in the dialog.
            schritt(d);
            // The step may have ended the dialog itself with OK or Cancel. The pointers are
            // compared first so that d is only used while the settings still hold that same
            // dialog.
            if (S()->Dialog() == d && d->isVisible())
                d->close();
        });
        // Blocks until the dialog is closed, so steps may capture the test's local variables by
        // reference.
        S()->ShowSettings();
        // Objects handed to deleteLater would otherwise wait for an event loop that a test doesn't
        // run between two openings. Delivering the deletions here lets the next opening start
        // without remains of this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks a button of the settings dialog that opens the device dialog
    // and runs schritt in it; a device dialog left open is cancelled.
    static void Geraetedialog(frmEinstellungen* d, QPushButton* knopf, const std::function<void(frmGeraet*)>& schritt)
    {
        // Queued before the click for the same reason as in Oeffnen: the click returns only when
        // the device dialog is closed. With d as context object, the call is dropped should the
        // settings dialog be destroyed first.
        QTimer::singleShot(0, d, [d, schritt] {
            // The device dialog is looked up as a child of the settings dialog. findChild gives
            // one match only, so the visibility check below also makes sure it isn't one that was
            // closed before.
            auto* g = d->findChild<frmGeraet*>();
            QVERIFY(g);
            QVERIFY(g->isVisible());
            schritt(g);
            // A step that clicked OK may still end up here with the dialog open, when the input
            // was refused. Cancel then ends it without storing anything.
            if (g->isVisible())
                g->cmdCancel->click();
        });
        // The new, edit and delete buttons act without the settings dialog's OK, so the caller can
        // check the device collection right after this returns.
        knopf->click();
    }

    // Puts a device straight into the collection, past the device dialog and its checks, so tests
    // can also set up states the dialog would not offer, such as a rate of 1234. Call it before
    // Oeffnen, so the dialog finds the device when it fills its list. The collection owns the
    // returned device.
    clsGeraet* Neu(qint32 nr, qint16 typ, const QString& name, qint32 port = 0, qint32 baud = 0, bool standard = false)
    {
        // Key and number have to belong together: 17 gives GN17, under which geraetBearbeiten
        // looks the row up again.
        clsGeraet* g = Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setBezeichnung(name);
        g->setPort(port);
        g->setBaudrate(baud);
        g->setDefaultgeraet(standard);
        return g;
    }

    // Packs four columns and the bold mark into one list, so a single comparison covers a row and
    // a failure shows the differing part. Bold marks the default device.
    static QStringList Zeile(QTreeWidgetItem* zeile)
    {
        // Geraetezeile may give null. The placeholder turns that into a failed comparison instead
        // of a crash.
        if (!zeile)
            return {QStringLiteral("<keine Zeile>")};
        return {zeile->text(0), zeile->text(1), zeile->text(2), zeile->text(3),
                zeile->font(0).bold() ? QStringLiteral("fett") : QStringLiteral("normal")};
    }

    // Names the visible option pages in a fixed order, so a comparison with one name also proves
    // that the other three are hidden. isVisible is true only if the parents are shown too, so
    // call it from within a step, while the dialog is open.
    static QStringList Sichtbar(frmEinstellungen* d)
    {
        QStringList seiten;
        for (QWidget* s : {d->picStartVH, d->picDesign, d->picVerhalten, d->picGeraete}) {
            if (s->isVisible())
                seiten << s->objectName();
        }
        return seiten;
    }

private Q_SLOTS:
    // Runs before each test and each data row.
    void init()
    {
        // Has to come before the application is built, since a settings object reads its values
        // from the store when it is constructed. Without it, values saved by an earlier test would
        // replace the defaults that many checks here expect, such as 4 throttles or a white
        // background.
        QFile::remove(clsEinstellungsSpeicher::Datei(QStringLiteral("KelmEdit")));
        dialoge = std::make_unique<clsSkriptDialoge>();
        quelle = std::make_unique<clsTestTreiberquelle>();
        app = std::make_unique<clsTestAnwendung>();
        // The factory makes a new dialog per opening, so each one is filled afresh from the
        // settings. Ownership passes to the caller with the pointer.
        clsSettings::setDialogFabrik([] { return std::unique_ptr<clsEinstellungsdialog>(new frmEinstellungen); });
    }

    // QTest calls this after a failed test as well, so nothing set up by init carries over into
    // the next one.
    void cleanup()
    {
        // The factory is static and would outlive this test's application.
        clsSettings::setDialogFabrik(nullptr);
        // The application goes first, as it may still use the driver source and the scripted
        // dialogs while it shuts down.
        app.reset();
        quelle.reset();
        dialoge.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Without a factory, ShowSettings must come back at once with no dialog, and HideSettings must
    // cope with there being none. Oeffnen is no use here, because its step insists on a dialog.
    void ohneFensterGeschiehtNichts()
    {
        clsSettings::setDialogFabrik(nullptr);
        S()->ShowSettings();
        QVERIFY(!S()->Dialog());
        S()->HideSettings();
    }

    void seitenOffline()
    {
        // The dialog opens on the first tab with only that tab's page showing.
        Oeffnen([](frmEinstellungen* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Einstellungen"));
            QCOMPARE(d->Tabs(), (QStringList{"Start", "Anzeige", "Verhalten", QStringLiteral("Geräte")}));
            QCOMPARE(d->AktiverTab(), QStringLiteral("Start"));
            QCOMPARE(Sichtbar(d), QStringList{"picStartVH"});
            d->TabWaehlen(QStringLiteral("Anzeige"));
            QCOMPARE(Sichtbar(d), QStringList{"picDesign"});
            // Goes through the tab bar as a click would, where TabWaehlen picks a tab by its
            // caption. Counting starts at 0, so 3 is the fourth tab, the devices.
            d->tabEinstellungen->setCurrentIndex(3);
            QCOMPARE(Sichtbar(d), QStringList{"picGeraete"});
            QVERIFY(d->cmdNew->isVisible());
        });
    }

    void geraeteNurOffline()
    {
        // A Märklin interface as the default device takes the router online.
        Neu(17, clsGeraet::MaerklinInterface, QStringLiteral("Zentrale"), 1, 0, true);
        (*app)->Senden()->setOnline(true);
        // Going online needs a usable default device. If it failed, the tab list below would be
        // the offline one and the cause would be hard to see.
        QVERIFY((*app)->Senden()->Online());
        Oeffnen([](frmEinstellungen* d) {
            QCOMPARE(d->Tabs(), (QStringList{"Start", "Anzeige", "Verhalten"}));
            // Steps through the remaining tabs, because a page could also turn up under the wrong
            // tab once the device tab has been left out.
            for (int i = 0; i < d->tabEinstellungen->count(); ++i) {
                d->tabEinstellungen->setCurrentIndex(i);
                QVERIFY(!d->picGeraete->isVisible());
            }
            QVERIFY(!d->cmdNew->isVisible());
            QVERIFY(!d->cmdEdit->isVisible());
            QVERIFY(!d->cmdLoeschen->isVisible());
        });
        (*app)->Senden()->setOnline(false);
        // Back offline, the next dialog offers the device tab again: the tabs follow the router's
        // state at opening.
        Oeffnen([](frmEinstellungen* d) { QVERIFY(d->Tabs().contains(QStringLiteral("Geräte"))); });
    }

    void fuellenAusDenEinstellungen()
    {
        // These values differ from the defaults where it matters, so a box that was never filled
        // would show. They are set in the object only; the dialog has to read from there and not
        // from the store.
        S()->setAutoLastMode(true);
        S()->setLoadLastProject(true);
        S()->setRaster(false);
        S()->setESTWSignale(true);
        S()->setFahrpulte(7);
        S()->setAusfahrtschritte(9);
        S()->setFreimeldezeit(2.5f);
        S()->setVorBlockSchritte(3);
        S()->setFarbeBelegt(0x123456);
        S()->setVerhaltenEnde(2);
        S()->setLokKmh(true);
        Oeffnen([](frmEinstellungen* d) {
            QVERIFY(d->chkLetzterModus->isChecked());
            QVERIFY(!d->chkAutokonnect->isChecked());
            QVERIFY(d->chkLetztesGBild->isChecked());
            QVERIFY(!d->chkRaster->isChecked());
            QVERIFY(d->chkESTW->isChecked());
            QVERIFY(!d->chkZugStop->isChecked());
            QCOMPARE(d->txtFPulte->text(), QStringLiteral("7"));
            QCOMPARE(d->txtSchritte->text(), QStringLiteral("9"));
            // Shown with a decimal point, although input with a comma is taken too, as
            // jedeOptionBisInDenSpeicher does with 7,5.
            QCOMPARE(d->txtFreiSec->text(), QStringLiteral("2.5"));
            QCOMPARE(d->txtVorBlock->text(), QStringLiteral("3"));
            // The box keeps the stored number itself, apart from the colour it paints. The next
            // line checks the painted colour, converted by clsFarbe::ZuQColor.
            QCOMPARE(d->Wert(QStringLiteral("picFarbeBelegt")).toInt(), 0x123456);
            QCOMPARE(d->picFarbeBelegt->palette().color(QPalette::Window), clsFarbe::ZuQColor(0x123456));
            // Not set above, so this and the next colour are the defaults.
            QCOMPARE(d->Wert(QStringLiteral("picFarbeFahren")).toInt(), 0x408000);
            QCOMPARE(d->Wert(QStringLiteral("picFarbeFrei")).toInt(), 0x3EFFFF);
            // The suffix of an end option is its stored value: 2 selects optEnde_2. For the speed
            // display, false is optLokSpeed_0 and true is optLokSpeed_1.
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("optEnde_2"))->isChecked());
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("optLokSpeed_1"))->isChecked());
        });
    }

    void jedeOptionBisInDenSpeicher()
    {
        // The values are picked to differ from the defaults, hence the grid switched off while the
        // other boxes are switched on. An option that OK forgets then fails the comparison.
        Oeffnen([](frmEinstellungen* d) {
            d->chkLetzterModus->setChecked(true);
            d->chkAutokonnect->setChecked(true);
            d->chkLetztesGBild->setChecked(true);
            d->chkAutosize->setChecked(true);
            d->chkRaster->setChecked(false);
            d->chkESTW->setChecked(true);
            d->chkZugStop->setChecked(true);
            d->txtFPulte->setText(QStringLiteral("12"));
            d->txtSchritte->setText(QStringLiteral("4"));
            // Typed with a comma, it must arrive as 7.5 in the object and be stored with a point.
            d->txtFreiSec->setText(QStringLiteral("7,5"));
            d->txtVorBlock->setText(QStringLiteral("2"));
            d->setWert(QStringLiteral("picFarbeGB"), 0xC0C0C0);
            d->setWert(QStringLiteral("picFarbeBelegt"), 0x0000FF);
            d->setWert(QStringLiteral("picFarbeFrei"), 0x00FF00);
            d->setWert(QStringLiteral("picFarbeFahren"), 0x00FFFF);
            // 0 is black and a valid colour; it must not be taken for an unset one.
            d->setWert(QStringLiteral("picFarbeRangier"), 0);
            d->findChild<QRadioButton*>(QStringLiteral("optEnde_0"))->click();
            d->findChild<QRadioButton*>(QStringLiteral("optLokSpeed_1"))->click();
            d->cmdOK->click();
        });
        QVERIFY(!S()->Dialog());
        QVERIFY(dialoge->Anfragen.isEmpty());

        // In the object at once, and after the next start.
        S()->Speichern();
        // A second settings object reads the store in its constructor, which stands in for a
        // restart. It has to be created after Speichern, or it would see the old values.
        clsSettings gelesen;
        // The same checks run on the live object and on the one just read, so a value lost on the
        // way to the dialog's OK can be told from one lost in the store.
        for (const clsSettings* s : {static_cast<const clsSettings*>(S()), static_cast<const clsSettings*>(&gelesen)}) {
            QCOMPARE(s->AutoLastMode(), true);
            QCOMPARE(s->AutoConnect(), true);
            QCOMPARE(s->LoadLastProject(), true);
            QCOMPARE(s->Autosize(), true);
            QCOMPARE(s->Raster(), false);
            QCOMPARE(s->ESTWSignale(), true);
            QCOMPARE(s->SoftwareZugHalt(), true);
            QCOMPARE(s->Fahrpulte(), 12);
            QCOMPARE(s->Ausfahrtschritte(), 4);
            QCOMPARE(s->Freimeldezeit(), 7.5f);
            QCOMPARE(s->VorBlockSchritte(), qint16(2));
            QCOMPARE(s->FarbeGleisbildhintergrund(), 0xC0C0C0);
            QCOMPARE(s->FarbeBelegt(), 0x0000FF);
            QCOMPARE(s->FarbeUeberwachung(), 0x00FF00);
            QCOMPARE(s->FarbeFahrstrasse(), 0x00FFFF);
            QCOMPARE(s->FarbeRangierstrasse(), 0);
            QCOMPARE(s->VerhaltenEnde(), 0);
            QCOMPARE(s->LokKmh(), true);
        }
        // Reads the stored text past clsSettings. The loop above would not notice a changed
        // spelling as long as writing and reading agree, but files already stored depend on it.
        const auto roh = [](const char* abschnitt, const char* key) {
            return clsEinstellungsSpeicher::Lesen(QStringLiteral("KelmEdit"), QString::fromUtf8(abschnitt),
                                                  QString::fromUtf8(key));
        };
        QCOMPARE(roh("Verhalten", "Blockschritte"), QStringLiteral("2"));
        QCOMPARE(roh("Verhalten", "FreiZeit"), QStringLiteral("7.5"));
        // Colours are stored as decimal text: 0xC0C0C0 is 12632256.
        QCOMPARE(roh("Farbe", "Gleisbild"), QString::number(0xC0C0C0));
        QCOMPARE(roh("Anzeige", "Raster"), QStringLiteral("False"));

        // And back the other way: the defaults go in again.
        Oeffnen([](frmEinstellungen* d) {
            // Switching an option off again is a case of its own, since the round before only
            // moved values away from their defaults.
            d->chkRaster->setChecked(true);
            d->findChild<QRadioButton*>(QStringLiteral("optLokSpeed_0"))->click();
            d->findChild<QRadioButton*>(QStringLiteral("optEnde_1"))->click();
            d->cmdOK->click();
        });
        QCOMPARE(S()->Raster(), true);
        QCOMPARE(S()->LokKmh(), false);
        QCOMPARE(S()->VerhaltenEnde(), 1);
    }

    void endeOhneAuswahlBleibt()
    {
        // No radio button belongs to 7, so none is selected and the dialog reports -1. OK must
        // then leave the setting alone instead of storing -1 over it.
        S()->setVerhaltenEnde(7);
        Oeffnen([](frmEinstellungen* d) {
            QCOMPARE(d->Wert(QStringLiteral("optEnde")).toInt(), -1);
            d->cmdOK->click();
        });
        QCOMPARE(S()->VerhaltenEnde(), 7);
    }

    void abbrechenUndRahmenAendernNichts()
    {
        // Leaves once by Cancel and once by closing the window. The second round opens a new
        // dialog, so the changes are made afresh.
        for (const bool rahmen : {false, true}) {
            Oeffnen([rahmen](frmEinstellungen* d) {
                d->chkAutokonnect->setChecked(true);
                d->txtFPulte->setText(QStringLiteral("9"));
                d->setWert(QStringLiteral("picFarbeGB"), 0);
                if (rahmen)
                    d->close();
                else
                    d->cmdCancel->click();
            });
            QVERIFY(!S()->Dialog());
            // The defaults after init. The second round also relies on them, as it starts from
            // what the first one left behind.
            QCOMPARE(S()->AutoConnect(), false);
            QCOMPARE(S()->Fahrpulte(), 4);
            QCOMPARE(S()->FarbeGleisbildhintergrund(), 0xFFFFFF);
        }
    }

    void okZeichnetDasRasterNeu()
    {
        // An unchanged background redraws nothing for the colour; the grid is
        // drawn again on every OK.
        QSignalSpy hintergrund(S(), &clsSettings::GleisbildhintergrundGesetzt);
        // Both spies count on through the two openings, so the expected counts are totals: the
        // grid goes from 1 to 2 and the background from 0 to 1.
        QSignalSpy raster(S(), &clsSettings::RasterGesetzt);
        Oeffnen([](frmEinstellungen* d) { d->cmdOK->click(); });
        QCOMPARE(hintergrund.count(), 0);
        QCOMPARE(raster.count(), 1);
        Oeffnen([](frmEinstellungen* d) {
            d->setWert(QStringLiteral("picFarbeGB"), 0xE0E0E0);
            d->cmdOK->click();
        });
        QCOMPARE(hintergrund.count(), 1);
        QCOMPARE(raster.count(), 2);
    }

    void zahlenWerdenGeprueft_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("seite");
        // Builds the expected refusal. ganz("-1", vorBlock, 0, 99) quotes -1, names the field
        // Blockabschnitte vorbelegen and ends with the range 0 to 99. The two texts go into one
        // arg call, so a percent sign in the first could not be mistaken for a placeholder by the
        // second.
        const auto ganz = [](const QString& text, const QString& name, int von, int bis) {
            return QStringLiteral("„%1“ ist keine gültige Eingabe für „%2“.\nBitte eine ganze Zahl von %3 bis %4 eingeben.")
                .arg(text, name)
                .arg(von)
                .arg(bis);
        };
        // Seconds may have a fraction, so this message asks for a number rather than a whole
        // number and has its own range of 2 to 12. It quotes the text as typed, with its comma.
        const auto sekunden = [](const QString& text) {
            return QStringLiteral("„%1“ ist keine gültige Eingabe für „Gleisabschnitt freimelden nach“.\n"
                                  "Bitte eine Zahl von 2 bis 12 (Sekunden) eingeben.")
                .arg(text);
        };
        const QString vorBlock = QStringLiteral("Blockabschnitte vorbelegen");
        const QString pulte = QStringLiteral("Maximale Anzahl Lokfahrpulte");
        const QString schritte = QStringLiteral("Prüfschritte bei Ausfahrt");
        QTest::newRow("Blockschritte negativ") << "txtVorBlock" << "-1" << ganz("-1", vorBlock, 0, 99) << "Verhalten";
        // Beyond the range of a qint16, which ends at 32767 and in which this setting is compared
        // below. Narrowed before the check, 40000 would turn into -25536.
        QTest::newRow("Blockschritte riesig") << "txtVorBlock" << "40000" << ganz("40000", vorBlock, 0, 99)
                                               << "Verhalten";
        QTest::newRow("Blockschritte Bruch") << "txtVorBlock" << "1.5" << ganz("1.5", vorBlock, 0, 99) << "Verhalten";
        QTest::newRow("Blockschritte leer") << "txtVorBlock" << "" << ganz("", vorBlock, 0, 99) << "Verhalten";
        // Unlike the other two counts, this one starts at 1, so 0 is refused here.
        QTest::newRow("Fahrpulte null") << "txtFPulte" << "0" << ganz("0", pulte, 1, 99) << "Anzeige";
        QTest::newRow("Fahrpulte Text") << "txtFPulte" << "vier" << ganz("vier", pulte, 1, 99) << "Anzeige";
        QTest::newRow("Fahrpulte zu viele") << "txtFPulte" << "100" << ganz("100", pulte, 1, 99) << "Anzeige";
        QTest::newRow("Prüfschritte negativ") << "txtSchritte" << "-3" << ganz("-3", schritte, 0, 99) << "Verhalten";
        // Too large for 32 bits. It must get the same message as any other number out of range.
        QTest::newRow("Prüfschritte riesig") << "txtSchritte" << "9999999999" << ganz("9999999999", schritte, 0, 99)
                                              << "Verhalten";
        QTest::newRow("Freimeldezeit zu kurz") << "txtFreiSec" << "1" << sekunden("1") << "Verhalten";
        // Read with its decimal comma this is 12.5, just above the limit of 12; the fraction must
        // not be cut off before the check.
        QTest::newRow("Freimeldezeit zu lang") << "txtFreiSec" << "12,5" << sekunden("12,5") << "Verhalten";
        QTest::newRow("Freimeldezeit negativ") << "txtFreiSec" << "-5" << sekunden("-5") << "Verhalten";
        QTest::newRow("Freimeldezeit unendlich") << "txtFreiSec" << "inf" << sekunden("inf") << "Verhalten";
    }
    void zahlenWerdenGeprueft()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        QFETCH(QString, seite);
        Oeffnen([&](frmEinstellungen* d) {
            // A valid change next to the bad number. It shows further down that a refused OK
            // stores nothing at all, not even the options that were fine.
            d->chkAutokonnect->setChecked(true);
            // Starts on a page that holds none of the tested fields, so the dialog has to switch
            // pages by itself to show the bad one.
            d->TabWaehlen(QStringLiteral("Start"));
            d->findChild<QLineEdit*>(feld)->setText(text);
            d->cmdOK->click();
            // Refused: the dialog stays open on the page of the field.
            QCOMPARE(dialoge->Meldungen(), QStringList{meldung});
            QCOMPARE(dialoge->Anfragen.last().symbol, clsDialoge::Information);
            QCOMPARE(S()->Dialog(), static_cast<clsEinstellungsdialog*>(d));
            QVERIFY(d->isVisible());
            // The dialog must not count as confirmed after the refusal, or closing it later could
            // store the input.
            QVERIFY(!d->Bestaetigt());
            QCOMPARE(d->AktiverTab(), seite);
            // The focus goes to the bad field, so the user can type the correction right away.
            QCOMPARE(d->focusWidget(), d->findChild<QLineEdit*>(feld));
            QCOMPARE(S()->AutoConnect(), false);
            // Mended, the same dialog takes it.
            d->findChild<QLineEdit*>(feld)->setText(QStringLiteral("5"));
            // The 5 entered here lies in each of the ranges 0 to 99, 1 to 99 and 2 to 12, so one
            // value mends whichever field the row tests.
            d->cmdOK->click();
        });
        QVERIFY(!S()->Dialog());
        // Still the one message from the refusal: the second OK raised none.
        QCOMPARE(dialoge->Meldungen().size(), 1);
        QCOMPARE(S()->AutoConnect(), true);
    }

    void grenzwerteWerdenGenommen()
    {
        Oeffnen([](frmEinstellungen* d) {
            // Blanks around a number are ignored. The values in this test sit on the limits, which
            // belong to the allowed range.
            d->txtFPulte->setText(QStringLiteral(" 99 "));
            d->txtSchritte->setText(QStringLiteral("0"));
            d->txtVorBlock->setText(QStringLiteral("0"));
            d->txtFreiSec->setText(QStringLiteral("12"));
            d->cmdOK->click();
        });
        QVERIFY(dialoge->Meldungen().isEmpty());
        QCOMPARE(S()->Fahrpulte(), 99);
        QCOMPARE(S()->Ausfahrtschritte(), 0);
        QCOMPARE(S()->VorBlockSchritte(), qint16(0));
        QCOMPARE(S()->Freimeldezeit(), 12.0f);
    }

    void drehknoepfeBleibenImBereich()
    {
        Oeffnen([](frmEinstellungen* d) {
            // The arrow buttons are found by name: the spin control's name with _auf for up or _ab
            // for down.
            auto* auf = d->findChild<QAbstractButton*>(QStringLiteral("updFreiZeit_auf"));
            auto* ab = d->findChild<QAbstractButton*>(QStringLiteral("updSchritte_ab"));
            QVERIFY(auf && ab);
            auf->click();
            QCOMPARE(d->txtFreiSec->text(), QStringLiteral("4"));
            // Set to the upper limit by hand, so that the next click would leave the range. The
            // lower limit is tried in the same way with 0 further down.
            d->txtFreiSec->setText(QStringLiteral("12"));
            auf->click();
            QCOMPARE(d->txtFreiSec->text(), QStringLiteral("12"));
            d->txtSchritte->setText(QStringLiteral("0"));
            ab->click();
            QCOMPARE(d->txtSchritte->text(), QStringLiteral("0"));
            d->findChild<QAbstractButton*>(QStringLiteral("updwFPulte_auf"))->click();
            // One click up from the default of 4.
            QCOMPARE(d->txtFPulte->text(), QStringLiteral("5"));
        });
    }

    void farbknoepfe_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("feld");
        // The column is qint32 and QFETCH asks for the same type; the plain int literals in the
        // rows fit it.
        QTest::addColumn<qint32>("gespeichert");
        QTest::newRow("Hintergrund") << "cmdFarbeGB" << "picFarbeGB" << 0xFFFFFF;
        // 255 is 0x0000FF, the same number written in decimal.
        QTest::newRow("Belegt") << "cmdBelegtFarbe" << "picFarbeBelegt" << 255;
        QTest::newRow("Frei") << "cmdFreiFarbe" << "picFarbeFrei" << 0x3EFFFF;
        QTest::newRow("Fahrstraße") << "cmdFahrFarbe" << "picFarbeFahren" << 0x408000;
        QTest::newRow("Rangierstraße") << "cmdRangierFarbe" << "picFarbeRangier" << 0xFF0000;
    }
    void farbknoepfe()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, feld);
        QFETCH(qint32, gespeichert);
        Oeffnen([&](frmEinstellungen* d) {
            auto* k = d->findChild<QPushButton*>(knopf);
            // Cancel keeps the box; black is a colour like any other; the
            // dialog starts from the stored colour each time.
            k->click();
            // No answer was queued, so the scripted colour dialog counts as cancelled.
            QCOMPARE(d->Wert(feld).toInt(), gespeichert);
            // Answers the next colour request only; a further click needs an answer of its own.
            dialoge->AntworteFarbe(0);
            k->click();
            QCOMPARE(d->Wert(feld).toInt(), 0);
            dialoge->AntworteFarbe(0x112233);
            k->click();
            QCOMPARE(d->Wert(feld).toInt(), 0x112233);
            QCOMPARE(dialoge->Anfragen.size(), 3);
            // The requests start from the stored colour, not from the box: before the third click
            // the box already held 0, yet gespeichert is expected. vorbelegt tells that a starting
            // colour was given at all, which a value of 0 alone could not.
            for (const clsSkriptDialoge::Anfrage& a : std::as_const(dialoge->Anfragen)) {
                QCOMPARE(a.art, QStringLiteral("Farbe"));
                QCOMPARE(a.farbe, gespeichert);
                QVERIFY(a.vorbelegt);
            }
            d->cmdOK->click();
        });
        // Only the box's own option changed.
        const QHash<QString, qint32> vorgaben = {{"picFarbeGB", 0xFFFFFF},
                                                 {"picFarbeBelegt", 255},
                                                 {"picFarbeFrei", 0x3EFFFF},
                                                 {"picFarbeFahren", 0x408000},
                                                 {"picFarbeRangier", 0xFF0000}};
        // Box and setting are not always named alike: picFarbeFrei belongs to FarbeUeberwachung
        // and picFarbeFahren to FarbeFahrstrasse.
        const QHash<QString, qint32> jetzt = {{"picFarbeGB", S()->FarbeGleisbildhintergrund()},
                                              {"picFarbeBelegt", S()->FarbeBelegt()},
                                              {"picFarbeFrei", S()->FarbeUeberwachung()},
                                              {"picFarbeFahren", S()->FarbeFahrstrasse()},
                                              {"picFarbeRangier", S()->FarbeRangierstrasse()}};
        // Each of the five is compared, so a button wired to a neighbour's box or a mixed-up
        // option on OK shows as two wrong colours.
        for (auto it = vorgaben.cbegin(); it != vorgaben.cend(); ++it)
            QCOMPARE(jetzt.value(it.key()), it.key() == feld ? 0x112233 : it.value());
    }

    void geraetezeilen()
    {
        // Port 3 of the Intellibox reads COM3, while port 7 of the Märklin interface reads as a
        // plain 7. A port or rate of 0 leaves its column empty.
        Neu(17, clsGeraet::IntelliboxGeraet, QStringLiteral("Intellibox"), 3, 19200, true);
        Neu(18, clsGeraet::MaerklinInterface, QStringLiteral("Märklin"), 7);
        Neu(999, clsGeraet::VirtuellesInterface, QStringLiteral("Virtuell"));
        // For a device of kind 30 the IP address takes the port's column, so the port 2 given here
        // must not appear.
        clsGeraet* netz = Neu(40, 30, QStringLiteral("Netz"), 2, 0);
        netz->setIPAdresse(QStringLiteral("192.0.2.7"));
        Oeffnen([](frmEinstellungen* d) {
            QCOMPARE(d->lvwGeraete->topLevelItemCount(), 4);
            QVERIFY(d->lvwGeraete->isHeaderHidden());
            QCOMPARE(Zeile(d->lvwGeraete->topLevelItem(0)),
                     (QStringList{"Intellibox", "COM3", "19200", "", "fett"}));
            QCOMPARE(Zeile(d->lvwGeraete->topLevelItem(1)),
                     (QStringList{QStringLiteral("Märklin"), "7", "", "", "normal"}));
            QCOMPARE(Zeile(d->lvwGeraete->topLevelItem(2)), (QStringList{"Virtuell", "", "", "", "normal"}));
            QCOMPARE(Zeile(d->lvwGeraete->topLevelItem(3)), (QStringList{"Netz", "192.0.2.7", "", "", "normal"}));
            // Row keys are found regardless of case: gn18 gives the row of GN18.
            QCOMPARE(d->Geraetezeile(QStringLiteral("gn18")), d->lvwGeraete->topLevelItem(1));
        });
    }

    void neuesGeraet()
    {
        Oeffnen([this](frmEinstellungen* d) {
            d->TabWaehlen(QStringLiteral("Geräte"));
            Geraetedialog(d, d->cmdNew, [](frmGeraet* g) {
                QCOMPARE(g->cmbGeraete->currentIndex(), 0);
                // Waehlen picks a list entry by its value, not its position, and returns false if
                // the list has none. The check keeps a changed list from passing unnoticed.
                QVERIFY(frmGeraet::Waehlen(g->cmbGeraete, clsGeraet::IntelliboxGeraet));
                QVERIFY(frmGeraet::Waehlen(g->cmbPort, 2));
                QVERIFY(frmGeraet::Waehlen(g->cmbBaud, 19200));
                g->cmbProtokoll->setCurrentIndex(1);
                g->txtNamen->setText(QStringLiteral("Meine Intellibox"));
                g->chkDefault->setChecked(true);
                g->chkLok->setChecked(true);
                g->cmdOK->click();
            });
            // Checked while the settings dialog is still open: the device dialog's OK adds the
            // device by itself.
            QCOMPARE(Geraete()->Count(), 1);
            // The collection counts from 1.
            const clsGeraet* neu = Geraete()->Item(1);
            // The number is drawn, so only its range can be checked. 999 lies outside it, being
            // the number of the virtual interface.
            QVERIFY(neu->Index() >= 2 && neu->Index() <= 998);
            QCOMPARE(neu->Key(), colGeraete::SchluesselVon(neu->Index()));
            QCOMPARE(neu->GTyp(), clsGeraet::IntelliboxGeraet);
            QCOMPARE(neu->Port(), 2);
            QCOMPARE(neu->Baudrate(), 19200);
            QCOMPARE(neu->Protokoll(), qint16(1));
            QCOMPARE(neu->Bezeichnung(), QStringLiteral("Meine Intellibox"));
            QVERIFY(neu->Defaultgeraet());
            QVERIFY(neu->LokSteuerung());
            QCOMPARE(Zeile(d->Geraetezeile(neu->Key())),
                     (QStringList{"Meine Intellibox", "COM2", "19200", "", "fett"}));

            // Cancelled, the device dialog adds nothing.
            Geraetedialog(d, d->cmdNew, [](frmGeraet* g) {
                // A kind is chosen first, so that it is Cancel that prevents the device and not
                // the check for a kind.
                frmGeraet::Waehlen(g->cmbGeraete, clsGeraet::MaerklinInterface);
                g->cmdCancel->click();
            });
            QCOMPARE(Geraete()->Count(), 1);
            QCOMPARE(d->lvwGeraete->topLevelItemCount(), 1);

            // Without a kind the device dialog stays open.
            Geraetedialog(d, d->cmdNew, [this](frmGeraet* g) {
                // The entry selected at the start does not count as a kind. After the message the
                // dialog stays open and Geraetedialog cancels it.
                g->cmdOK->click();
                QVERIFY(g->isVisible());
                QCOMPARE(dialoge->Meldungen(), QStringList{QStringLiteral("Sie müssen einen Gerätetyp festlegen!")});
            });
            QCOMPARE(Geraete()->Count(), 1);
        });
    }

    void nurEinVirtuellesInterface()
    {
        Oeffnen([this](frmEinstellungen* d) {
            d->TabWaehlen(QStringLiteral("Geräte"));
            // Used twice with the same input; only the state of the collection makes the second
            // try fail.
            const auto virtuell = [](frmGeraet* g) {
                frmGeraet::Waehlen(g->cmbGeraete, clsGeraet::VirtuellesInterface);
                g->txtNamen->setText(QStringLiteral("Probe"));
                g->cmdOK->click();
            };
            Geraetedialog(d, d->cmdNew, virtuell);
            QCOMPARE(Geraete()->Count(), 1);
            // The first virtual interface gets the fixed key and number instead of a drawn one.
            QCOMPARE(Geraete()->Item(1)->Key(), QStringLiteral("GN999"));
            QCOMPARE(Geraete()->Item(1)->Index(), 999);
            QVERIFY(dialoge->Meldungen().isEmpty());

            // A second one is refused and nothing is made.
            Geraetedialog(d, d->cmdNew, virtuell);
            QCOMPARE(dialoge->Meldungen(),
                     QStringList{QStringLiteral("Sie haben bereits ein virtuelles Interface festgelegt!\r\n"
                                                "Sie könnnen nur ein virtuelles Gerät festlegen!")});
            QCOMPARE(Geraete()->Count(), 1);
            QCOMPARE(d->lvwGeraete->topLevelItemCount(), 1);

            // The virtual interface itself may be edited.
            d->lvwGeraete->setCurrentItem(d->lvwGeraete->topLevelItem(0));
            // Saving the existing virtual interface must not count it as a second one. The message
            // count below stays at 1 from the refusal before.
            Geraetedialog(d, d->cmdEdit, [](frmGeraet* g) {
                QCOMPARE(frmGeraet::Wert(g->cmbGeraete), int(clsGeraet::VirtuellesInterface));
                g->txtNamen->setText(QStringLiteral("Virtuell"));
                g->cmdOK->click();
            });
            QCOMPARE(dialoge->Meldungen().size(), 1);
            QCOMPARE(Geraete()->Item(1)->Bezeichnung(), QStringLiteral("Virtuell"));
            QCOMPARE(d->lvwGeraete->topLevelItemCount(), 1);
            QCOMPARE(d->lvwGeraete->topLevelItem(0)->text(0), QStringLiteral("Virtuell"));
        });
    }

    void virtuellesInterfaceAufBelegterNummer()
    {
        // GN999 became a Märklin interface: a new virtual interface draws a
        // number of its own.
        Neu(999, clsGeraet::MaerklinInterface, QStringLiteral("Früher virtuell"), 1);
        Oeffnen([](frmEinstellungen* d) {
            Geraetedialog(d, d->cmdNew, [](frmGeraet* g) {
                frmGeraet::Waehlen(g->cmbGeraete, clsGeraet::VirtuellesInterface);
                g->cmdOK->click();
            });
        });
        QCOMPARE(Geraete()->Count(), 2);
        // The new device comes after the one already there. It is accepted because the limit goes
        // by kind, not by key; only the number has to give way.
        const clsGeraet* neu = Geraete()->Item(2);
        QCOMPARE(neu->GTyp(), clsGeraet::VirtuellesInterface);
        QVERIFY(neu->Index() >= 2 && neu->Index() <= 998);
        QCOMPARE(neu->Key(), colGeraete::SchluesselVon(neu->Index()));
    }

    void geraetBearbeiten()
    {
        // Has a value in each field the device dialog shows, so the presets can be told from empty
        // lists and boxes.
        clsGeraet* ib = Neu(17, clsGeraet::IntelliboxGeraet, QStringLiteral("Intellibox"), 2, 9600, true);
        ib->setProtokoll(1);
        ib->setLokSteuerung(true);
        ib->setIPAdresse(QStringLiteral("192.0.2.1"));
        Neu(18, clsGeraet::MaerklinInterface, QStringLiteral("Märklin"), 1);
        Oeffnen([this, ib](frmEinstellungen* d) {
            d->lvwGeraete->setCurrentItem(d->Geraetezeile(QStringLiteral("GN17")));
            Geraetedialog(d, d->cmdEdit, [](frmGeraet* g) {
                // Preset from the device.
                QCOMPARE(frmGeraet::Wert(g->cmbGeraete), int(clsGeraet::IntelliboxGeraet));
                QCOMPARE(frmGeraet::Wert(g->cmbPort), 2);
                QCOMPARE(frmGeraet::Wert(g->cmbBaud), 9600);
                QCOMPARE(g->cmbProtokoll->currentIndex(), 1);
                QVERIFY(g->chkDefault->isChecked());
                QVERIFY(g->chkLok->isChecked());
                QCOMPARE(g->txtNamen->text(), QStringLiteral("Intellibox"));
                QCOMPARE(g->txtTCPIP->text(), QStringLiteral("192.0.2.1"));
                // Becomes the virtual interface: key and number stay.
                frmGeraet::Waehlen(g->cmbGeraete, clsGeraet::VirtuellesInterface);
                g->txtNamen->setText(QStringLiteral("Jetzt virtuell"));
                g->chkDefault->setChecked(false);
                g->cmdOK->click();
            });
            // The key is kept even though a new virtual interface would have been given GN999.
            // Anything that refers to the device by its key stays valid.
            QCOMPARE(ib->Key(), QStringLiteral("GN17"));
            QCOMPARE(ib->Index(), 17);
            QCOMPARE(ib->GTyp(), clsGeraet::VirtuellesInterface);
            QCOMPARE(ib->Bezeichnung(), QStringLiteral("Jetzt virtuell"));
            // Fields that were not touched in the dialog keep their values when the kind changes.
            QCOMPARE(ib->IPAdresse(), QStringLiteral("192.0.2.1"));
            QVERIFY(!ib->Defaultgeraet());
            // The row is rewritten in place, the bold mark gone.
            QCOMPARE(d->lvwGeraete->topLevelItemCount(), 2);
            // Port and rate are still those of the former Intellibox, so COM2 and 9600 remain in
            // the row.
            QCOMPARE(Zeile(d->lvwGeraete->topLevelItem(0)), (QStringList{"Jetzt virtuell", "COM2", "9600", "", "normal"}));

            // Removing asks nothing and takes device and row.
            d->lvwGeraete->setCurrentItem(d->Geraetezeile(QStringLiteral("GN18")));
            d->cmdLoeschen->click();
            QCOMPARE(Geraete()->Count(), 1);
            QVERIFY(!Geraete()->Exists(QStringLiteral("GN18")));
            QVERIFY(!d->Geraetezeile(QStringLiteral("GN18")));
            QVERIFY(dialoge->Anfragen.isEmpty());
            // Cancelled on purpose: the checks after the dialog show that this takes back neither
            // the edit nor the removal.
            d->cmdCancel->click();
        });
        // Device changes stay although the dialog was cancelled.
        QCOMPARE(Geraete()->Count(), 1);
        QCOMPARE(Geraete()->Item(1)->Bezeichnung(), QStringLiteral("Jetzt virtuell"));
    }

    // The s88 module count of the Märklin interface's dialog is the
    // router's count, which every device gets when it goes online: shown
    // from the router, written back on OK for that kind only.
    void s88ModuleDesMaerklinInterfaces_data()
    {
        // danach is the router's count afterwards, starting from 2 with 3 entered: only the first
        // row may reach 3.
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("danach");
        QTest::newRow("Märklin, OK") << int(clsGeraet::MaerklinInterface) << true << 3;
        QTest::newRow("Märklin, Abbrechen") << int(clsGeraet::MaerklinInterface) << false << 2;
        // The count is entered here too and confirmed with OK, but another kind of device must not
        // change the router.
        QTest::newRow("Intellibox, OK") << int(clsGeraet::IntelliboxGeraet) << true << 2;
    }
    void s88ModuleDesMaerklinInterfaces()
    {
        QFETCH(int, typ);
        QFETCH(bool, ok);
        QFETCH(int, danach);
        (*app)->Senden()->setS88Module(2);
        Oeffnen([typ, ok](frmEinstellungen* d) {
            d->TabWaehlen(QStringLiteral("Geräte"));
            Geraetedialog(d, d->cmdNew, [typ, ok](frmGeraet* g) {
                // The router's count shows before a kind has been chosen.
                QCOMPARE(g->txtS88->value(), 2);
                QVERIFY(frmGeraet::Waehlen(g->cmbGeraete, typ));
                QVERIFY(frmGeraet::Waehlen(g->cmbPort, 1));
                g->txtS88->setValue(3);
                (ok ? g->cmdOK : g->cmdCancel)->click();
            });
            // The settings dialog itself is cancelled in the three cases, so a changed count can
            // only come from the device dialog's OK.
            d->cmdCancel->click();
        });
        QCOMPARE((*app)->Senden()->S88Module(), qint16(danach));
    }

    void fremdesProtokollOeffnetTrotzdem()
    {
        // Port 5, rate 1234 and protocol 7 are values the device dialog's lists do not offer for
        // this device.
        clsGeraet* m = Neu(18, clsGeraet::MaerklinInterface, QStringLiteral("Märklin"), 5, 1234);
        m->setProtokoll(7);
        Oeffnen([](frmEinstellungen* d) {
            // No row is selected first: with a single device, the edit button has to find a
            // current row already.
            Geraetedialog(d, d->cmdEdit, [](frmGeraet* g) {
                QCOMPARE(frmGeraet::Wert(g->cmbGeraete), int(clsGeraet::MaerklinInterface));
                // -1 means that the list has no selection. It must not be written back as a port
                // or a rate.
                QCOMPARE(frmGeraet::Wert(g->cmbPort), -1);
                QCOMPARE(frmGeraet::Wert(g->cmbBaud), -1);
                g->cmdOK->click();
            });
        });
        // Lists without a selection leave port and rate alone.
        QCOMPARE(m->Port(), 5);
        QCOMPARE(m->Baudrate(), 1234);
        // The protocol is taken over as the list's position, unlike port and rate, so a list
        // without a selection stores -1 and the 7 is gone.
        QCOMPARE(m->Protokoll(), qint16(-1));
    }

    void geraeteImSpeicher()
    {
        Oeffnen([](frmEinstellungen* d) {
            Geraetedialog(d, d->cmdNew, [](frmGeraet* g) {
                frmGeraet::Waehlen(g->cmbGeraete, clsGeraet::MaerklinInterface);
                frmGeraet::Waehlen(g->cmbPort, 1);
                g->txtNamen->setText(QStringLiteral("Märklin"));
                g->chkDefault->setChecked(true);
                g->cmdOK->click();
            });
        });
        // Copied into a string of its own, because the device is destroyed with the application in
        // the next step.
        const QString key = Geraete()->Item(1)->Key();
        // The router writes the list at program end; the next start reads it.
        app.reset();
        // The old application has to be gone before this line. With the assignment alone, the new
        // one would be built first and would read the store before the old one had written its
        // devices.
        app = std::make_unique<clsTestAnwendung>();
        QCOMPARE(Geraete()->Count(), 1);
        // The same key comes back, so the number drawn for the device is kept and not drawn again
        // at the next start.
        QCOMPARE(Geraete()->Item(1)->Key(), key);
        QCOMPARE(Geraete()->Item(1)->Bezeichnung(), QStringLiteral("Märklin"));
        QCOMPARE(Geraete()->Item(1)->GTyp(), clsGeraet::MaerklinInterface);
        QVERIFY(Geraete()->Item(1)->Defaultgeraet());
    }
};

// Since the class with Q_OBJECT is declared in a .cpp file, the output of moc has to be included
// after it, as the last line does.
RALVENTO_TEST_MAIN(tst_Einstellungsdialog)
#include "tst_Einstellungsdialog.moc"
