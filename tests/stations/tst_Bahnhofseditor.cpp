// The station editor of mode 8 with its real window and dialogs
// (offscreen) and the scripted dialog service, on two diagrams: loading and
// framing a station, names, tracks dropped in from either diagram, rule
// rows, the checks of the rule and number dialogs, dependencies and their
// working list, clock keys made within one second, dialogs that stay with
// their station and go when nobody sees them, and rules in the file.
// Testmarke: asan

#include "../automation/AutomatikTestbett.h"
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/modZiehen.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colKZuege.h"
#include "stations/ui/frmBahnhofsverwaltung.h"
#include "stations/ui/frmNeueZugNummer.h"
#include "stations/ui/frmZugAusschluss.h"
#include "stations/ui/frmZugBein.h"
#include "stations/ui/modBahnhofFenster.h"
#include "trains/clsZugTyp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Two stations on the first diagram, boxes on both.
const char* BfPlanEins = R"(
    124:E1 . . 24 124:H1 . . 24 124:A1 . .
    124:H2 . . 24 332:BF 333 334 24 332:BF2 333 334
)";
// A second diagram, so that dropping F1 shows a station on the first diagram taking a track that
// lies on another one.
const char* BfPlanZwei = R"(
    124:F1 . . 24 124:F2 . .
)";

}

// Each test gets its own test bed, main window and two diagrams from init(). The helpers drive the
// editor as a user would, by clicks on the diagram, drops and buttons, and look windows up by type
// below the main window, because the program creates and destroys them itself.
class tst_Bahnhofseditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;
    // Declared after t, so it would also be destroyed before it: the main window holds the
    // application object that t owns.
    std::unique_ptr<mdiKelm> m_haupt;

    clsKelmEdit* App() const { return t->app->Anwendung(); }
    clsBahnhofsverwaltung* V() const { return App()->Bahnhofsverwaltung(); }
    clsElemente* El(const char* name) const { return t->plan->Element(QString::fromUtf8(name)); }
    clsBahnhof* Bf(const char* name = "BF") const { return El(name)->Bahnhof(); }
    // The text for a box in the track list and in the entry and track columns of a rule row.
    // Expected rows are built from it, so no test depends on how a place is worded.
    QString Ort(const char* name) const { return modVantrel::ElementOrt(El(name)); }
    // The full key, by which the track list and the combo boxes identify a box. It is not the same
    // call as Key() of the element, against which speichernUndLaden() compares the keys held by a
    // reloaded rule.
    QString Key(const char* name) const { return El(name)->VollerKey(); }

    template <class T>
    T* Finden() const
    {
        // A window closed with deleteLater() remains a child until its deferred deletion runs, and
        // a test function does not return to an event loop in between. Without this flush a closed
        // dialog would still be found. It also means that a raw pointer to a closed dialog must
        // not be used after the next lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The search is recursive, so the dependency dialog is found too, although its parent is
        // the rule dialog and not the main window. Hidden windows count as well.
        const QList<T*> alle = m_haupt->findChildren<T*>();
        return alle.isEmpty() ? nullptr : alle.first();
    }
    template <class T>
    int Anzahl() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(m_haupt->findChildren<T*>().size());
    }
    frmBahnhofsverwaltung* F() const { return Finden<frmBahnhofsverwaltung>(); }
    frmZugBein* R() const { return Finden<frmZugBein>(); }
    frmZugAusschluss* A() const { return Finden<frmZugAusschluss>(); }

    // dx is an offset in cells: with a station at x, 1 and 2 hit its cells 333 and 334.
    void Klick(const char* name, int dx = 0) const
    {
        clsElemente* e = El(name);
        e->ParentGBild()->Click(qint16(e->x() + dx), e->y(), 0, 1);
    }
    // Tabs are found by their data key, not by caption or position. An unknown key leaves the
    // current tab as it is, and the test then goes on with the wrong page.
    void Reiter(QTabBar* tab, const char* key) const
    {
        for (int i = 0; i < tab->count(); ++i)
            if (tab->tabData(i).toString() == QString::fromUtf8(key))
                tab->setCurrentIndex(i);
    }
    // A drag begun on a box and dropped on the track list; other data when
    // fremd.
    void Ziehen(const char* box, bool fremd = false) const
    {
        // The box is announced to the station administration even for a foreign drag, so a refusal
        // can come from the kind of data alone and not from a missing box.
        V()->setNewBoxDD(El(box));
        std::unique_ptr<QMimeData> daten(fremd ? new QMimeData : modZiehen::BoxDaten(El(box)));
        if (fremd)
            daten->setText(QStringLiteral("E001001"));
        // Item views take their drag events on the viewport, not on the outer widget.
        QWidget* liste = F()->lvwGleise->viewport();
        QDragEnterEvent ziehen(QPoint(5, 5), Qt::LinkAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(liste, &ziehen);
        // A failed comparison in here ends this helper but not the calling test, which runs on and
        // may report further failures.
        QCOMPARE(ziehen.isAccepted(), !fremd);
        // The drop is sent even after a refused enter event, which Qt itself would not do. That
        // way the drop handler has to ignore foreign data on its own.
        QDropEvent ablage(QPointF(5, 5), Qt::LinkAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(liste, &ablage);
    }
    // One string per row, with the columns joined by a bar, for example "4711|ANKF|Alle|0" for a
    // dependency. Padding blanks in a cell are kept and take part in the comparison.
    static QStringList Zeilen(const QTreeWidget* liste)
    {
        QStringList zeilen;
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            QStringList spalten;
            for (int s = 0; s < liste->columnCount(); ++s)
                spalten << liste->topLevelItem(i)->text(s);
            zeilen << spalten.join(QLatin1Char('|'));
        }
        return zeilen;
    }
    // Rows carry their key in the user data of column 0: the full box key in the track list, the
    // rule or dependency key in the others. Without a match the current row stays selected.
    void Waehlen(QTreeWidget* liste, const QString& key) const
    {
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            if (liste->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                liste->setCurrentItem(liste->topLevelItem(i));
    }
    // Answers the next modal "Neue Nummer": a number (and type key), or
    // cancels when nummer is empty.
    void NummerAntworten(const QStringList& nummern, const QString& typ = QString())
    {
        // Must be called before the action that opens the dialog: a modal dialog blocks its
        // caller, and the timer then fires inside the dialog's own event loop. The arguments are
        // captured by value because the caller's temporaries may be gone by then. If no dialog
        // opens, the timer stays pending and fails at the check below as soon as events are
        // processed.
        QTimer::singleShot(0, this, [this, nummern, typ] {
            auto* d = qobject_cast<frmNeueZugNummer*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Neue Nummer"));
            if (nummern.isEmpty()) {
                d->cmdCancel->click();
                return;
            }
            if (!typ.isEmpty())
                QVERIFY(d->icbGattung->Waehlen(typ));
            // All numbers go into the same dialog, so each but the last has to be one it refuses.
            // With "abc" and "2010" the first click leaves it open and the second closes it.
            for (const QString& n : nummern) {
                d->txtNummer->setText(n);
                d->cmdOK->click();
            }
        });
    }
    // H1 and F1 station tracks of BF, E1 an entry track.
    void Einrichten()
    {
        // The station has to be loaded first, since drops go to the station shown in the window.
        Klick("BF");
        Reiter(F()->tbsBereich, "Definieren");
        Ziehen("H1");
        Ziehen("F1");
        // The selected inner tab decides what a dropped box becomes: a station track before this
        // line, an entry track after it.
        Reiter(F()->tbsGleisbereich, "Einfahrgleise");
        Ziehen("E1");
        // Back to the station tracks, so the calling tests start with H1 and F1 listed and further
        // drops add station tracks.
        Reiter(F()->tbsGleisbereich, "Bahnhofsgleise");
    }

private Q_SLOTS:
    void init()
    {
        // Global values that outlast a single test, so they are set anew before the diagrams are
        // built.
        modVantrel::RasterX = modVantrel::RasterY = 21;
        t = std::make_unique<clsAutomatikTestbett>();
        // The types of the two trains are the ones chosen later by the keys "ZIC" and "ZRE", and
        // "T2" is the key picked as the criterion of a dependency in speichernUndLaden().
        t->plan->Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711, 0, QStringLiteral("T1"));
        t->plan->Zug(QStringLiteral("Z2"), QStringLiteral("RE"), 815, 0, QStringLiteral("T2"));
        m_haupt = std::make_unique<mdiKelm>();
        m_haupt->setParentClass(App());
        t->plan->Gleisbild(QString::fromUtf8(BfPlanEins))->Anzeigen();
        t->plan->Gleisbild(QString::fromUtf8(BfPlanZwei), 2, QStringLiteral("Gleisbild2"))->Anzeigen();
        Bf()->setBezeichnung(QStringLiteral("Nordheim"));
        Bf("BF2")->setBezeichnung(QStringLiteral("Südheim"));
        // The stored place counts 15 units to a pixel: 1500 and 3000 open the window at 100, 200.
        // Both have to be set before the mode is switched on, because that is when the window is
        // placed.
        App()->Settings()->setBfX(1500);
        App()->Settings()->setBfY(3000);
        // Comes last because it opens the editor, which needs the main window as its parent.
        App()->setModus(8);
    }
    void cleanup()
    {
        // The windows go before the application they work on; the other way round they would be
        // torn down with dangling pointers to it.
        m_haupt.reset();
        t.reset();
    }

    // The window opens at its stored place with the hint and the rule
    // panel; cells 333 and 334 load the 332 station, framed once; the
    // close box ends the mode, takes the frame and keeps the place; a
    // reopened window shows the hint again.
    void ladenUndRahmen()
    {
        frmBahnhofsverwaltung* f = F();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->parentWidget(), m_haupt.get());
        QCOMPARE(f->windowTitle(), QStringLiteral("Bahnhofsverwaltung"));
        QCOMPARE(f->pos(), QPoint(100, 200));
        QVERIFY(f->picStarthinweis->isVisible());
        QCOMPARE(f->lblHinweis->text(),
                 QStringLiteral("Bitte legen Sie zuerst den Bahnhof fest, welchen Sie bearbeiten wollen"));
        // Not visible yet not hidden itself, as checked below: the rule panel is only covered by a
        // parent that is not shown, and it appears without further ado once a station is loaded.
        // The definition panel, in contrast, is hidden explicitly.
        QVERIFY(!f->picFahrplan->isVisible());
        QCOMPARE(f->tbsBereich->currentIndex(), 1);
        QVERIFY(!f->picFahrplan->isHidden());
        QVERIFY(f->picDefinition->isHidden());
        QCOMPARE(f->lvwZuege->headerItem()->text(4), QStringLiteral("n. Nummer"));
        QCOMPARE(f->lvwZuege->columnWidth(5), 80);

        clsGleisbild* gb = El("BF")->ParentGBild();
        // Frames are given in cells: a station covers three cells in a row, 332, 333 and 334,
        // starting at its element.
        const QRect bf(El("BF")->x(), El("BF")->y(), 3, 1);
        const QRect bf2(El("BF2")->x(), El("BF2")->y(), 3, 1);
        for (int dx : {1, 2}) {
            // Loading the other station first makes each pass a real change; otherwise the second
            // pass would also succeed if cell 334 did nothing.
            Klick("BF2");
            Klick("BF", dx);
            QCOMPARE(V()->AktuellerBahnhof(), Bf());
            QCOMPARE(V()->AktuellesElement(), El("BF"));
            // Comparing the whole list shows both that the new frame is there and that the one
            // around BF2 is gone.
            QCOMPARE(gb->InvertierteRahmen(), QList<QRect>{bf});
        }
        QVERIFY(f->picStarthinweis->isHidden());
        QVERIFY(f->picFahrplan->isVisible());
        QCOMPARE(f->lblBfName->text(), QStringLiteral("Nordheim"));
        QCOMPARE(f->txtBFName->text(), QStringLiteral("Nordheim"));
        // A click on the station already loaded must neither add a second frame nor remove the
        // first.
        Klick("BF");
        QCOMPARE(gb->InvertierteRahmen(), QList<QRect>{bf});
        Klick("BF2");
        QCOMPARE(gb->InvertierteRahmen(), QList<QRect>{bf2});
        QCOMPARE(f->txtBFName->text(), QStringLiteral("Südheim"));

        // "OK" and "Abbrechen" leave it open.
        f->cmdOK->click();
        f->cmdCancel->click();
        QVERIFY(F() && F()->isVisible());

        f->move(60, 90);
        QVERIFY(f->close());
        QCOMPARE(App()->Modus(), qint16(0));
        QVERIFY(gb->InvertierteRahmen().isEmpty());
        // The lookup carries out the pending deletion, so f is dangling from here on and the test
        // goes through F() again.
        QVERIFY(!F());
        // The reverse of the conversion on opening: 60 times 15 is 900 and 90 times 15 is 1350.
        QCOMPARE(App()->Settings()->BfX(), 900.0f);
        QCOMPARE(App()->Settings()->BfY(), 1350.0f);
        App()->setModus(8);
        QVERIFY(F() && F()->isVisible());
        QCOMPARE(F()->pos(), QPoint(60, 90));
        QVERIFY(F()->picStarthinweis->isVisible());
        QVERIFY(gb->InvertierteRahmen().isEmpty());
        // The administration still remembers the last station, although the fresh window shows the
        // hint and no frame. The hint therefore does not mean that there is no current station.
        QCOMPARE(V()->AktuellerBahnhof(), Bf("BF2"));
        Klick("BF");
        QCOMPARE(gb->InvertierteRahmen(), QList<QRect>{bf});
        // Leaving by switching the mode must take the frame away just as the close box does.
        App()->setModus(0);
        QVERIFY(gb->InvertierteRahmen().isEmpty());
    }

    // Name and short name: at most 4 characters, one change per field
    // left, the heading follows.
    void namen()
    {
        Klick("BF");
        frmBahnhofsverwaltung* f = F();
        Reiter(f->tbsBereich, "Definieren");
        QVERIFY(f->picDefinition->isVisible());
        QSignalSpy aenderungen(f, &frmBahnhofsverwaltung::NameChange);
        // Five keys are typed and the field takes four. Typing alone does not announce a change;
        // that waits until a field loses the focus.
        QTest::keyClicks(f->txtBFKuerzel, QStringLiteral("NHMXY"));
        QCOMPARE(f->txtBFKuerzel->text(), QStringLiteral("NHMX"));
        QCOMPARE(aenderungen.count(), 0);
        f->txtBFName->setText(QStringLiteral("Nordheim Hbf"));
        // The event is sent directly because offscreen the real focus cannot be relied on. The
        // same event object serves for both fields.
        QFocusEvent weg(QEvent::FocusOut);
        QCoreApplication::sendEvent(f->txtBFName, &weg);
        QCOMPARE(aenderungen.count(), 1);
        QCOMPARE(Bf()->Bezeichnung(), QStringLiteral("Nordheim Hbf"));
        // The short name has already reached the station here, while its heading label stays empty
        // until the short name field is left as well.
        QCOMPARE(Bf()->Kuerzel(), QStringLiteral("NHMX"));
        QCOMPARE(f->lblBfName->text(), QStringLiteral("Nordheim Hbf"));
        QCOMPARE(f->lblBfKuerzel->text(), QString());
        QCoreApplication::sendEvent(f->txtBFKuerzel, &weg);
        QCOMPARE(aenderungen.count(), 2);
        QCOMPARE(f->lblBfKuerzel->text(), QStringLiteral("NHMX"));
        // Loading writes the fields without a change.
        Klick("BF2");
        Klick("BF");
        QCOMPARE(aenderungen.count(), 2);
        QCOMPARE(f->txtBFKuerzel->text(), QStringLiteral("NHMX"));
    }

    // Tracks by dropping boxes of either diagram: an own track asks
    // nothing; A's box on B asks, "Nein" keeps, "Ja" moves; a box dropped
    // twice is listed once; a foreign drop does nothing; entry tracks are
    // registered with their box and unregistered on removal; the buttons
    // with nothing selected do nothing.
    void gleiseZiehen()
    {
        Einrichten();
        frmBahnhofsverwaltung* f = F();
        QCOMPARE(Zeilen(f->lvwGleise).size(), 2);
        QVERIFY(Zeilen(f->lvwGleise).contains(Ort("F1")));
        // A track is linked from both sides: the station lists the box and the box knows its
        // station. Entry tracks are held separately, in a collection on the box keyed by station,
        // so one box can have both roles.
        QCOMPARE(Box("F1")->Bahnhof(), Bf());
        QVERIFY(Box("E1")->EinfahrgleisVon()->Item(Bf()->Key()));
        QVERIFY(t->dialoge->Meldungen().isEmpty());

        // H1 already belongs to this station, so the drop must neither ask nor add a row.
        Ziehen("H1");
        QCOMPARE(Zeilen(f->lvwGleise).size(), 2);
        Ziehen("H2", true);
        QCOMPARE(Zeilen(f->lvwGleise).size(), 2);
        QVERIFY(!Box("H2")->Bahnhof());
        QVERIFY(t->dialoge->Meldungen().isEmpty());

        Reiter(f->tbsGleisbereich, "Einfahrgleise");
        QCOMPARE(Zeilen(f->lvwGleise), QStringList{Ort("E1")});
        Ziehen("E1");
        QCOMPARE(Zeilen(f->lvwGleise), QStringList{Ort("E1")});
        QCOMPARE(Bf()->EinfahrGleise()->Count(), 1);
        // Removing an entry track that is a station track too.
        Ziehen("H1");
        Waehlen(f->lvwGleise, Key("H1"));
        f->cmdDelete->click();
        QCOMPARE(Zeilen(f->lvwGleise), QStringList{Ort("E1")});
        QVERIFY(!Box("H1")->EinfahrgleisVon()->Item(Bf()->Key()));
        QCOMPARE(Box("H1")->Bahnhof(), Bf());
        Waehlen(f->lvwGleise, Key("E1"));
        f->cmdDelete->click();
        QVERIFY(Zeilen(f->lvwGleise).isEmpty());
        QVERIFY(!Box("E1")->EinfahrgleisVon()->Item(Bf()->Key()));
        // The list is empty now, so this click runs without any selection.
        f->cmdDelete->click();

        // BF's box onto BF2.
        Klick("BF2");
        // The inner tab was still on the entry tracks, where a drop would not make F1 a station
        // track of BF2.
        Reiter(f->tbsGleisbereich, "Bahnhofsgleise");
        QVERIFY(Zeilen(f->lvwGleise).isEmpty());
        // The answer has to be queued before the drop, since the question is asked and answered
        // while the drop is being handled.
        t->dialoge->Antworte(clsDialoge::Nein);
        Ziehen("F1");
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{QStringLiteral("Die Zugbox '") + Ort("F1")
                             + QStringLiteral("' ist bereits Teil des Bahnhofes'Nordheim'\r\n\r\nSoll diese Zugbox "
                                              "vom bisherigen Bahnhof entfernt werden und dem Bahnhof \r\n'Südheim' "
                                              "angefügt werden?")});
        QVERIFY(Zeilen(f->lvwGleise).isEmpty());
        QCOMPARE(Box("F1")->Bahnhof(), Bf());
        t->dialoge->Antworte(clsDialoge::Ja);
        Ziehen("F1");
        QCOMPARE(Zeilen(f->lvwGleise), QStringList{Ort("F1")});
        QCOMPARE(Box("F1")->Bahnhof(), Bf("BF2"));
        // The move has to clear the old station's collection too; otherwise F1 would be listed
        // under both stations.
        QVERIFY(!Bf()->Bahnhofsgleise()->Item(Key("F1")));
        Klick("BF");
        QCOMPARE(Zeilen(f->lvwGleise), QStringList{Ort("H1")});
    }

    // Rule rows as the dialog stores them.
    void regelZeilen_data()
    {
        // The first columns are the indices chosen in the dialog. For wenn, 0 is a train type, 1 a
        // number and 2 all trains; for tun, 0 to 3 show as DF, AUF, RW and AB.
        QTest::addColumn<int>("wenn");
        QTest::addColumn<QString>("bedingung");
        QTest::addColumn<int>("tun");
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("einfahrt");
        QTest::addColumn<QString>("gleis");
        QTest::addColumn<QString>("zeile");
        // A row reads condition, function, dwell, dependencies, new number, entry, track. Two
        // dashes mean no dependencies. The names E1, H1 and F1 are placeholders that the test
        // replaces by the real place texts.
        QTest::newRow("alle") << 2 << "" << 0 << "" << 0 << "" << "" << "Alle Züge|DF||--|Gleich|Alle|Alle";
        QTest::newRow("typ") << 0 << "ZRE" << 1 << "30" << 1 << "E1" << "" << "RE|AUF|30|--|+1 (0-9)|E1|Alle";
        QTest::newRow("nummer") << 1 << "4711" << 2 << "12" << 0 << "" << "H1" << "4711|RW    |12|--|Gleich|Alle|H1";
        // A dwell of 0 is entered, but the column stays empty: DF and AB show no dwell.
        QTest::newRow("abstellen") << 1 << "815" << 3 << "0" << 0 << "E1" << "F1" << "815|AB||--|Gleich|E1|F1";
    }
    void regelZeilen()
    {
        QFETCH(int, wenn);
        QFETCH(QString, bedingung);
        QFETCH(int, tun);
        QFETCH(QString, zeit);
        QFETCH(int, nummer);
        QFETCH(QString, einfahrt);
        QFETCH(QString, gleis);
        QFETCH(QString, zeile);
        Einrichten();
        F()->cmdNewZug->click();
        frmZugBein* d = R();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Zugbeinflussung"));
        QCOMPARE(d->cmbTun->currentText(), QStringLiteral("Aufenthalt"));
        QCOMPARE(d->txtAufenthalt->text(), QStringLiteral("10"));
        // The one entry track E1 and the entry for all of them. F1 and H1 do not appear here
        // because they are station tracks only.
        QCOMPARE(d->icbEinfahrt->count(), 2);
        QCOMPARE(d->icbGleise->itemText(0), QStringLiteral("Alle Gleise"));
        d->cmbWenn->setCurrentIndex(wenn);
        // A type is picked from the combo box by its key; the other conditions use the text field,
        // which is set to an empty text for all trains.
        if (wenn == 0)
            QVERIFY(d->icbBedingung->Waehlen(bedingung));
        else
            d->txtBedingung->setText(bedingung);
        d->cmbTun->setCurrentIndex(tun);
        // The dwell can be entered just for a stop and a reversal. The text is set below in the
        // other cases too and must then leave no trace in the row.
        QCOMPARE(d->picAufenthalt->isVisible(), tun == 1 || tun == 2);
        d->txtAufenthalt->setText(zeit);
        d->cmbZugnummer->setCurrentIndex(nummer);
        if (!einfahrt.isEmpty())
            QVERIFY(d->icbEinfahrt->Waehlen(Key(einfahrt.toUtf8().constData())));
        if (!gleis.isEmpty())
            QVERIFY(d->icbGleise->Waehlen(Key(gleis.toUtf8().constData())));
        d->cmdOK->click();
        // From here on d points to a deleted dialog, so the test uses R() for the next one.
        QVERIFY(!R());
        QCOMPARE(Bf()->BFZuege()->Count(), 1);
        QString erwartet = zeile;
        for (const char* name : {"E1", "H1", "F1"})
            erwartet.replace(QString::fromUtf8(name), Ort(name));
        QCOMPARE(Zeilen(F()->lvwZuege), QStringList{erwartet});
        // Loaded again, the row is the same.
        Klick("BF2");
        QVERIFY(Zeilen(F()->lvwZuege).isEmpty());
        Klick("BF");
        QCOMPARE(Zeilen(F()->lvwZuege), QStringList{erwartet});
        // Reopened, the dialog shows what was stored.
        F()->cmdEditZug->click();
        QCOMPARE(R()->cmbWenn->currentIndex(), wenn);
        QCOMPARE(R()->cmbTun->currentIndex(), tun);
        // "Alle" is the key of the entry for all tracks, and is what a rule without a chosen track
        // shows.
        QCOMPARE(R()->icbGleise->Schluessel(), gleis.isEmpty() ? QStringLiteral("Alle")
                                                                : Key(gleis.toUtf8().constData()));
        R()->cmdCancel->click();
        F()->cmdDeleteZug->click();
        QVERIFY(Zeilen(F()->lvwZuege).isEmpty());
        QCOMPARE(Bf()->BFZuege()->Count(), 0);
    }

    // The dwell of a reversal: 9, "" and abc are refused, 10 and "10 x"
    // pass and both store 10 s; a dwell of abc passes for a stop and
    // stores 0.
    void wendezeit()
    {
        Klick("BF");
        const QStringList texte{"9", "", "abc", "10 x", "10"};
        for (const QString& text : texte) {
            F()->cmdNewZug->click();
            // All trains, so no condition is needed and a refusal can come from the dwell alone.
            R()->cmbWenn->setCurrentIndex(2);
            R()->cmbTun->setCurrentIndex(2);
            R()->txtAufenthalt->setText(text);
            R()->cmdOK->click();
            // The lookup removes a dialog that has accepted its input, so a dialog still found
            // here is one that refused it.
            const bool offen = R() != nullptr;
            QCOMPARE(offen, text.startsWith(QLatin1Char('9')) || text.isEmpty() || text == QStringLiteral("abc"));
            if (offen)
                R()->cmdCancel->click();
        }
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList(3, QStringLiteral("Die Mindestaufenthaltzeit bei Fahrtrichtungswechsel beträgt 10 sec!")));
        // Two of five texts passed. Items count from 1, and "10 x" was stored as 10, the number at
        // its start.
        QCOMPARE(Bf()->BFZuege()->Count(), 2);
        QCOMPARE(Bf()->BFZuege()->Item(1)->Auftenthaltszeit(), qint16(10));
        QCOMPARE(Bf()->BFZuege()->Item(2)->Auftenthaltszeit(), qint16(10));
        // The function is left at the preset stop, to which the ten second minimum does not apply.
        F()->cmdNewZug->click();
        R()->txtAufenthalt->setText(QStringLiteral("abc"));
        R()->cmdOK->click();
        QVERIFY(!R());
        QCOMPARE(Bf()->BFZuege()->Item(3)->Auftenthaltszeit(), qint16(0));
        QCOMPARE(t->dialoge->Meldungen().size(), 3);
    }

    // A dwell with a fraction ("1,5", "1.5") is not rounded to 1 or 2: it is
    // refused as the property editor refuses it, the dialog stays open and
    // shows the dwell from before again; nothing is stored.
    void aufenthaltMitBruchAbgelehnt()
    {
        Klick("BF");
        // 32767 is the largest value of the 16 bit field in which a rule keeps its dwell.
        const QString bitte = QStringLiteral("Bitte eine ganze Zahl von 0 bis 32767 eingeben!");
        F()->cmdNewZug->click();
        R()->cmbWenn->setCurrentIndex(2);
        R()->cmbTun->setCurrentIndex(1);
        for (const char* text : {"1,5", "1.5", " 12,7 "}) {
            R()->txtAufenthalt->setText(QString::fromLatin1(text));
            R()->cmdOK->click();
            QVERIFY(R());
            // 10 is the preset of a new rule, so the field falls back to what it showed at opening
            // and not to a rounded input.
            QCOMPARE(R()->txtAufenthalt->text(), QStringLiteral("10"));
        }
        QCOMPARE(t->dialoge->Meldungen(), QStringList(3, bitte));
        QCOMPARE(Bf()->BFZuege()->Count(), 0);
        // A fraction of zero is still a whole number: "15,0" passes and is stored as 15.
        R()->txtAufenthalt->setText(QStringLiteral("15,0"));
        R()->cmdOK->click();
        QVERIFY(!R());
        QCOMPARE(Bf()->BFZuege()->Count(), 1);
        QCOMPARE(Bf()->BFZuege()->Item(1)->Auftenthaltszeit(), qint16(15));

        // Edited: the stored dwell comes back.
        F()->cmdEditZug->click();
        R()->txtAufenthalt->setText(QStringLiteral("2,5"));
        R()->cmdOK->click();
        QVERIFY(R());
        // For an existing rule the fallback is its stored 15 and not the preset 10.
        QCOMPARE(R()->txtAufenthalt->text(), QStringLiteral("15"));
        R()->cmdCancel->click();
        QCOMPARE(Bf()->BFZuege()->Item(1)->Auftenthaltszeit(), qint16(15));
        QCOMPARE(t->dialoge->Meldungen(), QStringList(4, bitte));
    }

    // "Neu Nummer": cancelled it stores 0 and no type; chosen it asks for a
    // number and shows type and number.
    void neueNummer()
    {
        Klick("BF");
        F()->cmdNewZug->click();
        // Prepared first, because choosing entry 2 in the next line opens the modal dialog and
        // returns only when it has been answered.
        NummerAntworten({});
        R()->cmbZugnummer->setCurrentIndex(2);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(R()->lblZugnummer->isVisible());
        QCOMPARE(R()->lblZugnummer->text(), QString());
        R()->cmdOK->click();
        clsBFZug* r = Bf()->BFZuege()->Item(1);
        // The choice itself is kept although no number was given. A rule can therefore hold 2 here
        // together with number 0 and no type, and code reading it must be ready for that.
        QCOMPARE(r->ZugnummerAendern(), qint16(2));
        QCOMPARE(r->NeuZugNummer(), 0);
        QVERIFY(!r->NeuZugTyp());

        // Its type is none: opening asks for a number at once.
        NummerAntworten({});
        F()->cmdEditZug->click();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(R()->cmbZugnummer->currentIndex(), 2);
        NummerAntworten({QStringLiteral("abc"), QStringLiteral("2010")}, QStringLiteral("ZIC"));
        // Entry 2 is already current, and choosing it again would send no change signal. Going
        // through 0 makes the next line a change that opens the number dialog.
        R()->cmbZugnummer->setCurrentIndex(0);
        R()->cmbZugnummer->setCurrentIndex(2);
        QCOMPARE(t->dialoge->Meldungen(), QStringList{QStringLiteral("Bitte eine Nummer angeben!")});
        QCOMPARE(R()->lblZugnummer->text(), QStringLiteral("IC 2010"));
        R()->cmdOK->click();
        // Fetched again after each OK, so the test does not depend on the rule object surviving
        // the storing.
        r = Bf()->BFZuege()->Item(1);
        QCOMPARE(r->NeuZugNummer(), 2010);
        QCOMPARE(r->NeuZugTyp()->Kuerzel(), QStringLiteral("IC"));
        QCOMPARE(Zeilen(F()->lvwZuege).at(0).split(QLatin1Char('|')).at(4), QStringLiteral("IC 2010"));
        // Reopened, the number shows without asking.
        F()->cmdEditZug->click();
        // No answer is prepared here, so a number dialog opening by mistake would block the test
        // at the click above.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(R()->lblZugnummer->text(), QStringLiteral("IC 2010"));
        // "Unverändert" drops number and type.
        R()->cmbZugnummer->setCurrentIndex(0);
        R()->cmdOK->click();
        r = Bf()->BFZuege()->Item(1);
        QCOMPARE(r->NeuZugNummer(), 0);
        QVERIFY(!r->NeuZugTyp());
    }

    // Dependencies in the working list: rows, "Nur Richtung", the checks;
    // cancelling the rule keeps the stored ones; two rules and two
    // dependencies made within one second are all kept.
    void abhaengigkeiten()
    {
        Einrichten();
        F()->cmdNewZug->click();
        frmZugBein* d = R();
        d->cmbWenn->setCurrentIndex(2);
        d->cmdNewZug->click();
        frmZugAusschluss* a = A();
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->parentWidget(), d);
        QCOMPARE(a->windowTitle(), QStringLiteral("Anschluss"));
        QCOMPARE(a->cmbWenn->count(), 4);
        QCOMPARE(a->icbRichtung->currentText(), QStringLiteral("[alle Richtungen]"));
        QVERIFY(a->chkSchonDa->isChecked());
        a->cmbWenn->setCurrentIndex(2);
        // Blanks alone count as no number. The dialog stays open after the message, and the same
        // one is filled in correctly below.
        a->txtBedingung->setText(QStringLiteral("  "));
        a->cmdOK->click();
        QCOMPARE(t->dialoge->Meldungen(), QStringList{QStringLiteral("Bitte Zugnummer eintragen!")});
        a->txtBedingung->setText(QStringLiteral("4711"));
        // An empty waiting time is no limit.
        a->cmdOK->click();
        QVERIFY(!A());
        // A second one in the same second: its own key.
        d->cmdNewZug->click();
        // All trains is entry 3 here but entry 2 in the rule dialog; the two lists must not be
        // confused.
        A()->cmbWenn->setCurrentIndex(3);
        QVERIFY(A()->icbRichtung->Waehlen(Key("E1")));
        A()->cmbFunktion->setCurrentIndex(1);
        A()->txtZeit->setText(QStringLiteral("90"));
        A()->chkSchonDa->setChecked(false);
        A()->cmdOK->click();
        // Criterion, function, direction, waiting time. The empty time of the first dependency
        // shows as 0.
        QCOMPARE(Zeilen(d->lvwZuege), (QStringList{QStringLiteral("4711|ANKF|Alle|0"),
                                                   QStringLiteral("Alle Züge|ÜBEH|") + Ort("E1") + "|90"}));
        // Until the rule is confirmed its dependencies live in this working list of the
        // administration, not in the rule.
        QCOMPARE(V()->KZuegeInArbeit()->Count(), 2);
        d->cmdOK->click();
        // A second rule in the same second.
        F()->cmdNewZug->click();
        R()->cmdOK->click();
        QCOMPARE(Bf()->BFZuege()->Count(), 2);
        clsBFZug* r = Bf()->BFZuege()->Item(1);
        QCOMPARE(r->KZuege()->Count(), 2);
        clsSperrZug* zwei = r->KZuege()->Item(2);
        QCOMPARE(zwei->Bedingung(), qint16(3));
        QCOMPARE(zwei->Kriterium(), QString());
        QCOMPARE(zwei->Richtung(), Key("E1"));
        QCOMPARE(zwei->Funktion(), qint16(1));
        QCOMPARE(zwei->WarteZeit(), 90);
        QVERIFY(!zwei->SchonImBf());
        // On storing, the dependency is attached to the rule it now belongs to.
        QCOMPARE(zwei->ParentClass(), r);
        QCOMPARE(r->KZuege()->Item(1)->Kriterium(), QStringLiteral("4711"));
        // The fourth column counts the dependencies. Exactly one of the two rows has 2 there, so
        // the second rule did not inherit the working list of the first.
        QCOMPARE(Zeilen(F()->lvwZuege).filter(QStringLiteral("Alle Züge|AUF|10|2|")).size(), 1);

        // Edited and deleted in the dialog, then cancelled: unchanged.
        const QStringList vorher = r->KZuege()->Schluessel();
        // With two rules in the list the row has to be chosen by key.
        Waehlen(F()->lvwZuege, r->Key());
        F()->cmdEditZug->click();
        QCOMPARE(Zeilen(R()->lvwZuege).size(), 2);
        Waehlen(R()->lvwZuege, vorher.at(0));
        R()->cmdEditZug->click();
        QCOMPARE(A()->txtBedingung->text(), QStringLiteral("4711"));
        A()->txtBedingung->setText(QStringLiteral("815"));
        A()->cmdOK->click();
        // An edited dependency moves to the end of the list, so its row is looked for there and
        // not at its old place.
        QCOMPARE(Zeilen(R()->lvwZuege).last(), QStringLiteral("815|ANKF|Alle|0"));
        Waehlen(R()->lvwZuege, vorher.at(1));
        R()->cmdDeleteZug->click();
        QCOMPARE(Zeilen(R()->lvwZuege).size(), 1);
        R()->cmdCancel->click();
        QCOMPARE(r->KZuege()->Schluessel(), vorher);
        // This fails if the dialog edits the stored objects instead of copies: the keys would
        // still agree, but the criterion would read 815.
        QCOMPARE(r->KZuege()->Item(1)->Kriterium(), QStringLiteral("4711"));
    }

    // A waiting time that is not a whole number of seconds from 0 up is
    // refused with the message the other number fields give; the time shown
    // before comes back, and the dependency keeps its time.
    void wartezeitNurGanzeSekunden_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::newRow("Buchstaben") << "abc";
        QTest::newRow("negativ") << "-5";
        QTest::newRow("Komma") << "12,7";
        QTest::newRow("Bruch") << "12.5";
        // One more than the largest signed 32 bit number, 2147483647.
        QTest::newRow("zu groß") << "2147483648";
    }
    void wartezeitNurGanzeSekunden()
    {
        QFETCH(QString, eingabe);
        Einrichten();
        F()->cmdNewZug->click();
        frmZugBein* d = R();
        d->cmdNewZug->click();
        A()->cmbWenn->setCurrentIndex(2);
        A()->txtBedingung->setText(QStringLiteral("4711"));
        A()->txtZeit->setText(QStringLiteral("120"));
        A()->cmdOK->click();
        QVERIFY(!A());
        // The key is read before editing. The dependency has to keep it through the edit, since it
        // is looked up by it at the end.
        const QString key = V()->KZuegeInArbeit()->Key(1);

        Waehlen(d->lvwZuege, key);
        d->cmdEditZug->click();
        QCOMPARE(A()->txtZeit->text(), QStringLiteral("120"));
        A()->txtZeit->setText(eingabe);
        // Drops what was recorded so far, so that the comparison below sees just the message of
        // this OK.
        t->dialoge->Anfragen.clear();
        A()->cmdOK->click();
        QVERIFY(A());
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{QStringLiteral("Bitte eine ganze Zahl von 0 bis 2147483647 eingeben!")});
        QCOMPARE(A()->txtZeit->text(), QStringLiteral("120"));
        // The restored 120 is valid again, so a second OK without any typing closes the dialog.
        A()->cmdOK->click();
        QVERIFY(!A());
        QCOMPARE(V()->KZuegeInArbeit()->Item(key)->WarteZeit(), 120);
    }

    // One dialog of each at a time, brought forward; the rule dialog stays
    // with its station; closing it, or leaving the mode, first cancels the
    // dependency dialog.
    void dialogeEinzeln()
    {
        Einrichten();
        F()->cmdNewZug->click();
        F()->cmdNewZug->click();
        QCOMPARE(Anzahl<frmZugBein>(), 1);
        // The key is fixed while the rule is still being entered, so the stored rule can be found
        // by it later.
        const QString key = V()->RegelKey();
        R()->cmdNewZug->click();
        R()->cmdNewZug->click();
        QCOMPARE(Anzahl<frmZugAusschluss>(), 1);
        A()->cmbWenn->setCurrentIndex(2);
        A()->txtBedingung->setText(QStringLiteral("4711"));
        A()->cmdOK->click();
        // Another station clicked meanwhile: the rule goes to its own.
        Klick("BF2");
        R()->cmbWenn->setCurrentIndex(2);
        R()->cmdOK->click();
        QCOMPARE(Bf("BF2")->BFZuege()->Count(), 0);
        QVERIFY(Bf()->BFZuege()->Item(key));
        // The list shows BF2, the station now loaded, and must not pick up a rule stored for BF.
        QVERIFY(Zeilen(F()->lvwZuege).isEmpty());

        // The rule dialog closed over an open dependency dialog: by
        // "Abbrechen", by its close box, by leaving the mode.
        for (int weg = 0; weg < 3; ++weg) {
            // BF2 is loaded at the start of the first round, and after the mode was left the
            // window starts without a station; either way BF has to be loaded first.
            Klick("BF");
            Waehlen(F()->lvwZuege, key);
            F()->cmdEditZug->click();
            R()->cmdNewZug->click();
            // A guarded pointer, which turns null when the dialog is deleted. A raw pointer could
            // not show that.
            QPointer<frmZugAusschluss> a = A();
            QVERIFY(a);
            // The dependency is filled in completely, so it would be accepted if closing confirmed
            // it. The count would then be 2 instead of the 1 checked below.
            A()->cmbWenn->setCurrentIndex(2);
            A()->txtBedingung->setText(QStringLiteral("99"));
            if (weg == 0)
                R()->cmdCancel->click();
            else if (weg == 1)
                QVERIFY(R()->close());
            else
                App()->setModus(0);
            // Both must count as closed at once, before the deferred deletion in the lines below
            // has removed the windows.
            QVERIFY(!V()->RegelOffen());
            QVERIFY(!V()->AbhaengigkeitOffen());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!a);
            QCOMPARE(Bf()->BFZuege()->Item(key)->KZuege()->Count(), 1);
            if (weg == 2)
                App()->setModus(8);
        }
        QVERIFY(!R());
    }

    // Rules with their dependencies survive a save and reload.
    void speichernUndLaden()
    {
        Einrichten();
        F()->cmdNewZug->click();
        R()->cmbWenn->setCurrentIndex(0);
        QVERIFY(R()->icbBedingung->Waehlen(QStringLiteral("ZIC")));
        R()->cmbTun->setCurrentIndex(2);
        R()->txtAufenthalt->setText(QStringLiteral("45"));
        QVERIFY(R()->icbEinfahrt->Waehlen(Key("E1")));
        QVERIFY(R()->icbGleise->Waehlen(Key("H1")));
        R()->cmdNewZug->click();
        A()->cmbWenn->setCurrentIndex(0);
        QVERIFY(A()->icbBedingung->Waehlen(QStringLiteral("T2")));
        A()->txtZeit->setText(QStringLiteral("120"));
        A()->cmdOK->click();
        R()->cmdOK->click();
        const QStringList zeilen = Zeilen(F()->lvwZuege);
        QCOMPARE(zeilen.size(), 1);
        // Copied now, because the elements are destroyed with their diagram further down and El()
        // can no longer be asked for them. The same holds for the coordinates and keys that
        // follow.
        const QString e1 = El("E1")->Key(), h1 = El("H1")->Key();
        const int x = El("BF")->x(), y = El("BF")->y();

        clsGleisbild* gb = El("BF")->ParentGBild();
        const QString pfad = QDir(Testumgebung::Heimordner()).filePath(QStringLiteral("bahnhof.rgx"));
        QVERIFY(gb->Speichern(pfad));
        // The editor is closed first, so it does not keep a loaded station whose diagram is about
        // to be removed.
        App()->setModus(0);
        const QString gbKey = gb->Key();
        const QString bfKey = Bf()->Key();
        App()->Gleisbilder()->Remove(gbKey);
        auto neu = std::make_unique<clsGleisbild>();
        QVERIFY(neu->Laden(pfad));
        QString key;
        clsGleisbild* wieder = App()->Gleisbilder()->Add(key, false, std::move(neu));
        // The reloaded station has to turn up under its old key, although it is a new object.
        clsBahnhof* bf = V()->Bahnhoefe()->Item(bfKey);
        QVERIFY(bf);
        QCOMPARE(bf->BFZuege()->Count(), 1);
        clsBFZug* r = bf->BFZuege()->Item(1);
        QCOMPARE(r->Kriterium(), qint16(0));
        QCOMPARE(r->Bedingung(), QStringLiteral("ZIC"));
        QCOMPARE(r->ZugFunktion(), qint16(2));
        // 45 seconds lies above the ten second minimum for a reversal; a smaller dwell might not
        // get past the dialog.
        QCOMPARE(r->Auftenthaltszeit(), qint16(45));
        QCOMPARE(r->EinfahrElementKey(), e1);
        QCOMPARE(r->BhfElementKey(), h1);
        QCOMPARE(r->KZuege()->Count(), 1);
        QCOMPARE(r->KZuege()->Item(1)->Kriterium(), QStringLiteral("T2"));
        QCOMPARE(r->KZuege()->Item(1)->WarteZeit(), 120);
        App()->setModus(8);
        // Klick() would go through the elements of the removed diagram, so the click uses the
        // saved cell on the new one.
        wieder->Click(qint16(x), qint16(y), 0, 1);
        QCOMPARE(V()->AktuellerBahnhof(), bf);
        // Type, reversal, dwell and one dependency.
        QCOMPARE(Zeilen(F()->lvwZuege).size(), 1);
        // Columns 0 to 3 are compared here; entry and track were already checked by their keys.
        QCOMPARE(Zeilen(F()->lvwZuege).at(0).section(QLatin1Char('|'), 0, 3), QStringLiteral("IC|RW    |45|1"));
        QCOMPARE(zeilen.at(0).section(QLatin1Char('|'), 0, 3), QStringLiteral("IC|RW    |45|1"));
    }

private:
    // Outside the slots section, where QtTest looks for its test functions.
    clsZugbox* Box(const char* name) const { return t->Box(name); }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
RALVENTO_TEST_MAIN(tst_Bahnhofseditor)
#include "tst_Bahnhofseditor.moc"
