// The locomotive editor "Lokomotive bearbeiten" as a real modal dialog
// (offscreen), run from the list window and from the project tree: a new
// locomotive with its starting values and key, the address and limit checks
// (refused entries keep the dialog open, a later Abbrechen stores nothing),
// two new locomotives within one second, editing every field, the function
// labels, the decoder type showing and hiding its groups, and the selection
// a text box makes when it gets the focus.

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "app/modVantrel.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "locos/clsLoksteuerung.h"
#include "locos/ui/clsLokZeile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using Editor = clsLokFensterTestbett;

class tst_LokEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

    frmLokverwaltung* Liste() const { return t->Liste(); }
    // Opens the editor for a new locomotive from the list window and runs
    // tat in it.
    void Neu(std::function<void(frmLokEditor*)> tat)
    {
        if (!Liste())
            t->Verwaltung()->ShowLokVW();
        Editor::Waehrend<frmLokEditor>(std::move(tat));
        Liste()->cmdEintragen->click();
    }
    void Bearbeiten(const QString& key, std::function<void(frmLokEditor*)> tat)
    {
        Editor::Waehrend<frmLokEditor>(std::move(tat));
        t->Verwaltung()->EditLok(key);
    }
    static int Eintrag(QComboBox* liste, const QString& text) { return liste->findText(text, Qt::MatchExactly); }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokFensterTestbett>(); }
    void cleanup() { t.reset(); }

    // A new locomotive accepted with only an address typed: starting texts
    // 1, 14 and 0, the speed table of the record (3, 4, 8, 10, 160), empty
    // texts, no picture, decoder type 0 chosen (both groups hidden), the key
    // of the clock; registered at its address, its row in the list and its
    // node in the tree named by its running number.
    void neueLok()
    {
        Neu([](frmLokEditor* e) {
            QCOMPARE(e->windowTitle(), QStringLiteral("Lokomotive bearbeiten"));
            QVERIFY(e->isModal());
            QCOMPARE(e->txtFSmin->text(), QStringLiteral("1"));
            QCOMPARE(e->txtFSmax->text(), QStringLiteral("14"));
            QCOMPARE(e->txtFSverz->text(), QStringLiteral("0"));
            for (QLineEdit* f : {e->txtAdresse, e->txtLoknummer, e->txtBeschreibung, e->txtFunktion, e->txt30, e->txt80,
                                 e->txt100, e->txtMax})
                QVERIFY(f->text().isEmpty());
            QCOMPARE(e->cmbDecodertyp->currentIndex(), 0);
            QCOMPARE(e->cmbDecodertyp->currentText(), QStringLiteral("[keiner]"));
            QCOMPARE(e->cmbDecodertyp->count(), 9);
            QVERIFY(!e->cmbDecodertyp->isEditable());
            QVERIFY(e->picFunktion->isHidden());
            QVERIFY(e->fraZusatzfunk->isHidden());
            QVERIFY(e->chkKeinBild->isChecked());
            for (int n = 1; n <= 4; ++n) {
                QComboBox* liste = e->FunktionsListe(n);
                QVERIFY(liste->isEditable());
                QCOMPARE(liste->count(), 17);
                QCOMPARE(liste->currentIndex(), -1);
                QCOMPARE(liste->itemText(5), QStringLiteral("Rangiergang"));
                QCOMPARE(liste->itemData(5).toInt(), -900);
            }
            e->txtAdresse->setText(QStringLiteral("24"));
            e->txtLoknummer->setText(QStringLiteral("BR 24"));
            e->cmdOK->click();
        });
        QCOMPARE(t->Anzahl<frmLokEditor>(), 0);
        QCOMPARE(t->Loks()->Count(), 1);
        clsLok* lok = t->Loks()->Item(1);
        QCOMPARE(lok->Key(), QStringLiteral("L") + QString::number(modVantrel::ZeitNummer()));
        QCOMPARE(lok->Adresse(), qint16(24));
        QCOMPARE(lok->MinSpeed(), qint16(1));
        QCOMPARE(lok->MaxSpeed(), qint16(14));
        QCOMPARE(lok->Beschleuigung(), qint16(0));
        QCOMPARE(lok->Speed30(), qint16(3));
        QCOMPARE(lok->Speed40(), qint16(4));
        QCOMPARE(lok->Speed80(), qint16(8));
        QCOMPARE(lok->Speed100(), qint16(10));
        QCOMPARE(lok->SpeedMax(), qint16(160));
        QCOMPARE(lok->Dekodertyp(), 0);
        QVERIFY(lok->BildPfadGespeichert().isEmpty());
        for (const QString& s : {lok->Beschreibung(), lok->FunkText(), lok->F1Text(), lok->F2Text(), lok->F3Text(),
                                 lok->F4Text()})
            QVERIFY(s.isEmpty());
        QVERIFY(!lok->MomentF1() && !lok->MomentF4());
        QVERIFY(t->Router()->LokSteuerung()->Eingetragen(24, lok));
        QCOMPARE(t->haupt->Knoten(lok->Key())->text(0), QStringLiteral("BR 24"));
        QTreeWidgetItem* zeile = Liste()->Zeilenelement(lok->Key());
        QVERIFY(zeile);
        QCOMPARE(zeile->text(0), QStringLiteral("24"));
        QCOMPARE(zeile->text(1), QStringLiteral("BR 24"));
        QCOMPARE(zeile->text(3), QStringLiteral("0024"));
        QVERIFY(t->Befehle().isEmpty());
    }

    // Addresses refused with "Sie müssen eine Adresse eintragen" (only OK,
    // no symbol, no title): the dialog stays open with the focus in the
    // address box, nothing is stored, and Abbrechen afterwards stores
    // nothing either, even with an address that would pass now.
    void adresseAbgelehnt_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::newRow("leer") << QString();
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("Buchstaben") << QStringLiteral("abc");
        QTest::newRow("Zahl mit Rest") << QStringLiteral("12abc");
        QTest::newRow("negativ") << QStringLiteral("-5");
        QTest::newRow("zu groß") << QStringLiteral("40000");
        QTest::newRow("nur Leerzeichen") << QStringLiteral("   ");
    }
    void adresseAbgelehnt()
    {
        QFETCH(QString, adresse);
        bool offenNachOK = false;
        Neu([&](frmLokEditor* e) {
            e->txtAdresse->setText(adresse);
            e->txtBeschreibung->setFocus();
            e->cmdOK->click();
            offenNachOK = e->isVisible();
            QVERIFY(!e->Uebernommen());
            QCOMPARE(e->focusWidget(), e->txtAdresse);
            e->txtAdresse->setText(QStringLiteral("12"));
            e->cmdCancel->click();
        });
        QVERIFY(offenNachOK);
        QCOMPARE(t->dialoge->Meldungen(), QStringList{"Sie müssen eine Adresse eintragen"});
        const clsSkriptDialoge::Anfrage a = t->dialoge->Anfragen.constFirst();
        QCOMPARE(a.knoepfe, clsDialoge::NurOk);
        QCOMPARE(a.symbol, clsDialoge::KeinSymbol);
        QVERIFY(a.titel.isEmpty());
        QCOMPARE(t->Loks()->Count(), 0);
        QCOMPARE(Liste()->Zeilen(), 0);
        QCOMPARE(t->Anzahl<frmLokEditor>(), 0);
    }

    // Addresses that pass: the number stored, the row showing the text as
    // typed; also on an existing locomotive, whose registration moves.
    void adresseAngenommen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("adresse");
        QTest::newRow("führende Nullen") << QStringLiteral("007") << 7;
        QTest::newRow("Leerzeichen") << QStringLiteral(" 12 ") << 12;
        QTest::newRow("größte des Märklin-Interfaces") << QStringLiteral("255") << 255;
    }
    void adresseAngenommen()
    {
        QFETCH(QString, text);
        QFETCH(int, adresse);
        Neu([&](frmLokEditor* e) {
            e->txtAdresse->setText(text);
            e->cmdOK->click();
        });
        QCOMPARE(t->Loks()->Count(), 1);
        clsLok* lok = t->Loks()->Item(1);
        QCOMPARE(int(lok->Adresse()), adresse);
        QCOMPARE(Liste()->Zeilenelement(lok->Key())->text(0), text);
        QVERIFY(t->dialoge->Meldungen().isEmpty());

        // Reopened, the list shows the number.
        t->Verwaltung()->ShowLokVW();
        QCOMPARE(Liste()->Zeilenelement(lok->Key())->text(0), QString::number(adresse));

        Bearbeiten(lok->Key(), [](frmLokEditor* e) {
            QCOMPARE(e->Lokkey(), e->Lokkey());
            e->txtAdresse->setText(QStringLiteral("3"));
            e->cmdOK->click();
        });
        QCOMPARE(lok->Adresse(), qint16(3));
        QVERIFY(t->Router()->LokSteuerung()->Eingetragen(3, lok));
        QVERIFY(!t->Router()->LokSteuerung()->Eingetragen(qint16(adresse), lok));
    }

    // The address is digits only, as the list shows it as typed: a text
    // that is a number in another form ("1e1", "12,0", "+12") is refused
    // as a fraction is, the box showing its value from before again. An
    // address the device the locomotives go to cannot send is refused,
    // naming its range: the Märklin interface sends 1 to 255, an Intellibox
    // or no default device takes what the box takes.
    void adresseNurZiffernImBereichDesGeraets_data()
    {
        QTest::addColumn<int>("geraet"); // 0 none, else the device type of the default device
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("adresse"); // stored, 0 when refused
        QTest::addColumn<QString>("meldung");
        const int m = clsGeraet::MaerklinInterface;
        const int ib = clsGeraet::IntelliboxGeraet;
        const QString bitte255 = QStringLiteral("Bitte eine ganze Zahl von 1 bis 255 eingeben!");
        const QString bitte = QStringLiteral("Bitte eine ganze Zahl von 1 bis 32767 eingeben!");
        const QString bereich = QStringLiteral("Die Lokadresse %1 kann das Märklin-Interface „Märklin“, an das die "
                                               "Lokbefehle gehen, nicht senden: es erreicht nur die Lokadressen 1 bis "
                                               "255.");
        QTest::newRow("1e1") << m << "1e1" << 0 << bitte255;
        QTest::newRow("ganz mit Komma") << m << "12,0" << 0 << bitte255;
        QTest::newRow("mit Vorzeichen") << m << "+12" << 0 << bitte255;
        QTest::newRow("1e1, Intellibox") << ib << "1e1" << 0 << bitte;
        QTest::newRow("256 am Märklin-Interface") << m << "256" << 0 << bereich.arg(256);
        QTest::newRow("20000 am Märklin-Interface") << m << "20000" << 0 << bereich.arg(20000);
        QTest::newRow("20000 an der Intellibox") << ib << "20000" << 20000 << QString();
        QTest::newRow("20000 ohne Standardgerät") << 0 << "20000" << 20000 << QString();
    }
    void adresseNurZiffernImBereichDesGeraets()
    {
        QFETCH(int, geraet);
        QFETCH(QString, text);
        QFETCH(int, adresse);
        QFETCH(QString, meldung);
        if (geraet != clsGeraet::MaerklinInterface) {
            t->Router()->Standardgeraet()->setDefaultgeraet(false);
            if (geraet) {
                clsGeraet* g = t->Router()->Geraete()->Add(colGeraete::SchluesselVon(706));
                g->setIndex(706);
                g->setGTyp(qint16(geraet));
                g->setDefaultgeraet(true);
            }
        }
        // On a locomotive at 3: a refused text leaves 3 in the box.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 3);
        QString danach;
        Bearbeiten(lok->Key(), [&](frmLokEditor* e) {
            e->txtAdresse->setText(text);
            e->cmdOK->click();
            danach = e->isVisible() ? e->txtAdresse->text() : QString();
            if (e->isVisible())
                e->cmdCancel->click();
        });
        QCOMPARE(t->dialoge->Meldungen(), meldung.isEmpty() ? QStringList{} : QStringList{meldung});
        QCOMPARE(int(lok->Adresse()), adresse ? adresse : 3);
        if (meldung.startsWith(QStringLiteral("Bitte")))
            QCOMPARE(danach, QStringLiteral("3"));
        else if (!meldung.isEmpty())
            QCOMPARE(danach, text);
    }

    // A number with a fraction is not rounded: refused as the property
    // editor refuses it ("Bitte eine ganze Zahl von … bis … eingeben!"),
    // the box shows its value from before again and has the focus, the
    // dialog stays open, and nothing is stored; for a new locomotive too.
    void bruchzahlAbgelehnt_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        // The locomotives go to the Märklin interface.
        const QString adresse = QStringLiteral("Bitte eine ganze Zahl von 1 bis 255 eingeben!");
        QTest::newRow("Adresse 12,7") << "txtAdresse" << "12,7" << adresse;
        QTest::newRow("Adresse 12.7") << "txtAdresse" << "12.7" << adresse;
        QTest::newRow("Adresse 7,5") << "txtAdresse" << " 7,5 " << adresse;
        QTest::newRow("min 1,5") << "txtFSmin" << "1,5" << "Bitte eine ganze Zahl von 0 bis 14 eingeben!";
        QTest::newRow("max 13.5") << "txtFSmax" << "13.5" << "Bitte eine ganze Zahl von 0 bis 14 eingeben!";
        QTest::newRow("Verzögerung 2,5") << "txtFSverz" << "2,5" << "Bitte eine ganze Zahl von 0 bis 32767 eingeben!";
        QTest::newRow("30 km/h 1,5") << "txt30" << "1,5" << "Bitte eine ganze Zahl von 0 bis 32767 eingeben!";
        QTest::newRow("Höchste 120,5") << "txtMax" << "120,5" << "Bitte eine ganze Zahl von 0 bis 32767 eingeben!";
    }
    void bruchzahlAbgelehnt()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        clsLok* lok = t->Lok(QStringLiteral("L1"), 12);
        lok->setMinSpeed(1);
        lok->setBeschleuigung(2);
        lok->setSpeed30(30);
        lok->setSpeedMax(120);
        const auto werte = [lok] {
            return QStringLiteral("%1/%2/%3/%4/%5/%6")
                .arg(lok->Adresse())
                .arg(lok->MinSpeed())
                .arg(lok->MaxSpeed())
                .arg(lok->Beschleuigung())
                .arg(lok->Speed30())
                .arg(lok->SpeedMax());
        };
        const QString vorher = werte();
        QString alt, danach, fokus;
        bool offen = false;
        Bearbeiten(QStringLiteral("L1"), [&](frmLokEditor* e) {
            auto* box = e->findChild<QLineEdit*>(feld);
            QVERIFY(box);
            alt = box->text();
            box->setText(text);
            e->txtBeschreibung->setFocus();
            e->cmdOK->click();
            offen = e->isVisible();
            danach = box->text();
            fokus = e->focusWidget() ? e->focusWidget()->objectName() : QString();
            e->cmdCancel->click();
        });
        QVERIFY(offen);
        QCOMPARE(danach, alt);
        QCOMPARE(fokus, feld);
        QCOMPARE(t->dialoge->Meldungen(), QStringList{meldung});
        QCOMPARE(werte(), vorher);
        QVERIFY(t->Router()->LokSteuerung()->Eingetragen(12, lok));

        // A new locomotive: the box shows what it showed when the editor opened.
        t->dialoge->Anfragen.clear();
        Neu([&](frmLokEditor* e) {
            auto* box = e->findChild<QLineEdit*>(feld);
            alt = box->text();
            if (feld != QStringLiteral("txtAdresse"))
                e->txtAdresse->setText(QStringLiteral("20"));
            box->setText(text);
            e->cmdOK->click();
            offen = e->isVisible();
            danach = box->text();
            e->cmdCancel->click();
        });
        QVERIFY(offen);
        QCOMPARE(danach, alt);
        QCOMPARE(t->dialoge->Meldungen(), QStringList{meldung});
        QCOMPARE(t->Loks()->Count(), 1);
    }

    // A text the locomotive file cannot hold (it is Windows-1252) is refused
    // in the editor, naming the field and the characters; the dialog stays
    // open, nothing is stored; the text changed, OK stores it.
    void fremdeZeichenAbgelehnt()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 12, QStringLiteral("218"), QStringLiteral("alt"));
        bool offen = false;
        QString fokus;
        Bearbeiten(QStringLiteral("L1"), [&](frmLokEditor* e) {
            e->txtBeschreibung->setText(QStringLiteral("Łukasz Ωmega"));
            e->txtLoknummer->setText(QStringLiteral("218 ✓"));
            e->cmdOK->click();
            offen = e->isVisible();
            fokus = e->focusWidget() ? e->focusWidget()->objectName() : QString();
            e->txtLoknummer->setText(QStringLiteral("218 ü"));
            e->cmdOK->click();
            e->txtBeschreibung->setText(QStringLiteral("Lukasz Omega é"));
            e->cmdOK->click();
        });
        QVERIFY(offen);
        QCOMPARE(fokus, QStringLiteral("txtLoknummer"));
        const QString rest = QStringLiteral("Sie speichern nur Zeichen des Zeichensatzes Windows-1252 (Buchstaben mit "
                                            "Akzenten und Umlaute westeuropäischer Sprachen); bitte diese Zeichen "
                                            "ersetzen.");
        QCOMPARE(t->dialoge->Meldungen(),
                 (QStringList{QStringLiteral("Die Loknummer „218 ✓“ enthält Zeichen, die die Dateien des Programms "
                                             "nicht aufnehmen können: „✓“.\n\n")
                                  + rest,
                              QStringLiteral("Die Beschreibung „Łukasz Ωmega“ enthält Zeichen, die die Dateien des "
                                             "Programms nicht aufnehmen können: „Ł“, „Ω“.\n\n")
                                  + rest}));
        QCOMPARE(lok->Loknummer(), QStringLiteral("218 ü"));
        QCOMPARE(lok->Beschreibung(), QStringLiteral("Lukasz Omega é"));
    }

    // Limits and momentum: steps outside 0 .. 14, a lowest step above the
    // highest (also against the value kept when a box does not convert) and
    // a negative momentum are refused, named, and leave the dialog open with
    // the focus on the box; values that pass are stored.
    void grenzen_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("verz");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("gespeichert");
        const QString mmBereich = QStringLiteral("Die Fahrstufe \"min\" muss zwischen 0 und 14 liegen.");
        const QString maxBereich = QStringLiteral("Die Fahrstufe \"max\" muss zwischen 0 und 14 liegen.");
        const QString ueber = QStringLiteral("Die Fahrstufe \"min\" darf nicht über der Fahrstufe \"max\" liegen.");
        const QString verz = QStringLiteral("Die Verzögerung darf nicht negativ sein.");
        QTest::newRow("min 15") << "15" << "14" << "0" << mmBereich << "txtFSmin" << QString();
        QTest::newRow("min -1") << "-1" << "14" << "0" << mmBereich << "txtFSmin" << QString();
        QTest::newRow("max 15") << "1" << "15" << "0" << maxBereich << "txtFSmax" << QString();
        QTest::newRow("max 126") << "1" << "126" << "0" << maxBereich << "txtFSmax" << QString();
        QTest::newRow("max -3") << "0" << "-3" << "0" << maxBereich << "txtFSmax" << QString();
        QTest::newRow("min über max") << "9" << "4" << "0" << ueber << "txtFSmin" << QString();
        QTest::newRow("max leer, min über 0") << "1" << "" << "0" << ueber << "txtFSmin" << QString();
        QTest::newRow("Verzögerung negativ") << "1" << "14" << "-1" << verz << "txtFSverz" << QString();
        QTest::newRow("0 bis 14") << "0" << "14" << "20" << QString() << QString() << "0/14/20";
        QTest::newRow("gleich") << "6" << "6" << "0" << QString() << QString() << "6/6/0";
        QTest::newRow("beide 0") << "0" << "0" << "0" << QString() << QString() << "0/0/0";
        QTest::newRow("Verzögerung leer") << "2" << "12" << "" << QString() << QString() << "2/12/0";
    }
    void grenzen()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, verz);
        QFETCH(QString, meldung);
        QFETCH(QString, fokus);
        QFETCH(QString, gespeichert);
        QString fokusName;
        Neu([&](frmLokEditor* e) {
            e->txtAdresse->setText(QStringLiteral("5"));
            e->txtFSmin->setText(min);
            e->txtFSmax->setText(max);
            e->txtFSverz->setText(verz);
            e->txtBeschreibung->setFocus();
            e->cmdOK->click();
            if (e->isVisible() && e->focusWidget())
                fokusName = e->focusWidget()->objectName();
            e->cmdCancel->click();
        });
        if (meldung.isEmpty()) {
            QVERIFY(t->dialoge->Meldungen().isEmpty());
            QCOMPARE(t->Loks()->Count(), 1);
            const clsLok* lok = t->Loks()->Item(1);
            QCOMPARE(QStringLiteral("%1/%2/%3").arg(lok->MinSpeed()).arg(lok->MaxSpeed()).arg(lok->Beschleuigung()),
                     gespeichert);
        } else {
            QCOMPARE(t->dialoge->Meldungen(), QStringList{meldung});
            QCOMPARE(fokusName, fokus);
            QCOMPARE(t->Loks()->Count(), 0);
        }
    }

    // An existing locomotive: a box that does not convert keeps its value,
    // and the check counts with the value kept.
    void grenzenBestehend()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 5);
        lok->setMinSpeed(3);
        lok->setMaxSpeed(10);
        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            e->txtFSmax->setText(QStringLiteral("x"));
            e->txtFSmin->setText(QStringLiteral("11"));
            e->cmdOK->click();
            QVERIFY(e->isVisible());
            e->txtFSmin->setText(QStringLiteral("9"));
            e->cmdOK->click();
        });
        QCOMPARE(lok->MinSpeed(), qint16(9));
        QCOMPARE(lok->MaxSpeed(), qint16(10));
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
    }

    // Two new locomotives within one frozen second both stay, under two
    // keys of the clock.
    void zweiImSelbenSchlag()
    {
        for (const char* adresse : {"3", "4"}) {
            Neu([adresse](frmLokEditor* e) {
                e->txtAdresse->setText(QLatin1String(adresse));
                e->cmdOK->click();
            });
        }
        QCOMPARE(t->Loks()->Count(), 2);
        const QString erste = t->Loks()->Key(1);
        const QString zweite = t->Loks()->Key(2);
        QVERIFY(erste != zweite);
        QCOMPARE(erste, QStringLiteral("L") + QString::number(modVantrel::ZeitNummer()));
        QVERIFY(zweite.startsWith(QLatin1Char('L')));
        QCOMPARE(Liste()->Zeilen(), 2);
    }

    // Abbrechen and the close box store nothing, also for a new locomotive
    // and after an OK that was refused.
    void abbrechen()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 5, QStringLiteral("alt"));
        for (int weg = 0; weg < 3; ++weg) {
            Bearbeiten(QStringLiteral("L1"), [weg](frmLokEditor* e) {
                e->txtLoknummer->setText(QStringLiteral("neu"));
                if (weg == 0) {
                    e->cmdCancel->click();
                } else if (weg == 1) {
                    e->close();
                } else {
                    e->txtFSmin->setText(QStringLiteral("20"));
                    e->cmdOK->click();
                    e->txtFSmin->setText(QStringLiteral("1"));
                    e->close();
                }
            });
            QCOMPARE(lok->Loknummer(), QStringLiteral("alt"));
            QCOMPARE(t->Anzahl<frmLokEditor>(), 0);
        }
        Neu([](frmLokEditor* e) {
            e->txtAdresse->setText(QStringLiteral("8"));
            e->cmdCancel->click();
        });
        QCOMPARE(t->Loks()->Count(), 1);
        QCOMPARE(Liste()->Zeilen(), 1);
    }

    // Every field the editor shows comes from the locomotive and goes back
    // into it; the speed-table boxes that do not convert keep their values;
    // the row takes number and description; the list stays in address
    // order.
    void bearbeiten()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 40, QStringLiteral("V 200"), QStringLiteral("rot"));
        t->Lok(QStringLiteral("L2"), 30);
        lok->setMinSpeed(2);
        lok->setMaxSpeed(12);
        lok->setBeschleuigung(3);
        lok->setDekodertyp(12);
        lok->setFunkText(QStringLiteral("Licht"));
        lok->setMomentF2(true);
        lok->setSpeed30(4);
        lok->setSpeed80(9);
        lok->setSpeed100(11);
        lok->setSpeedMax(140);
        t->Verwaltung()->ShowLokVW();
        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            QCOMPARE(e->txtAdresse->text(), QStringLiteral("40"));
            QCOMPARE(e->txtLoknummer->text(), QStringLiteral("V 200"));
            QCOMPARE(e->txtBeschreibung->text(), QStringLiteral("rot"));
            QCOMPARE(e->txtFSmin->text(), QStringLiteral("2"));
            QCOMPARE(e->txtFSmax->text(), QStringLiteral("12"));
            QCOMPARE(e->txtFSverz->text(), QStringLiteral("3"));
            QCOMPARE(e->txtFunktion->text(), QStringLiteral("Licht"));
            QCOMPARE(e->txt30->text(), QStringLiteral("4"));
            QCOMPARE(e->txt80->text(), QStringLiteral("9"));
            QCOMPARE(e->txt100->text(), QStringLiteral("11"));
            QCOMPARE(e->txtMax->text(), QStringLiteral("140"));
            QVERIFY(!e->chkF1Tast->isChecked());
            QVERIFY(e->chkF2Tast->isChecked());
            QCOMPARE(e->cmbDecodertyp->currentText(), QStringLiteral("Uhlenbrock 755"));
            QVERIFY(!e->picFunktion->isHidden());
            QVERIFY(!e->fraZusatzfunk->isHidden());

            e->txtAdresse->setText(QStringLiteral("20"));
            e->txtLoknummer->setText(QStringLiteral("V 201"));
            e->txtBeschreibung->setText(QStringLiteral("blau"));
            e->txtFSmin->setText(QStringLiteral("1"));
            e->txtFSmax->setText(QStringLiteral("13"));
            e->txtFSverz->setText(QStringLiteral("5"));
            e->txtFunktion->setText(QStringLiteral("Spitzenlicht"));
            e->txt30->setText(QStringLiteral("5"));
            e->txt80->setText(QStringLiteral("acht"));
            e->txt100->setText(QString());
            e->txtMax->setText(QStringLiteral("120"));
            e->chkF2Tast->setChecked(false);
            e->chkF4Tast->setChecked(true);
            e->cmbDecodertyp->setCurrentIndex(e->cmbDecodertyp->findData(4));
            e->cmdOK->click();
        });
        QCOMPARE(lok->Adresse(), qint16(20));
        QCOMPARE(lok->Loknummer(), QStringLiteral("V 201"));
        QCOMPARE(lok->Beschreibung(), QStringLiteral("blau"));
        QCOMPARE(lok->MinSpeed(), qint16(1));
        QCOMPARE(lok->MaxSpeed(), qint16(13));
        QCOMPARE(lok->Beschleuigung(), qint16(5));
        QCOMPARE(lok->FunkText(), QStringLiteral("Spitzenlicht"));
        QCOMPARE(lok->Speed30(), qint16(5));
        QCOMPARE(lok->Speed80(), qint16(9));
        QCOMPARE(lok->Speed100(), qint16(11));
        QCOMPARE(lok->SpeedMax(), qint16(120));
        QVERIFY(!lok->MomentF2());
        QVERIFY(lok->MomentF4());
        QCOMPARE(lok->Dekodertyp(), 4);
        QCOMPARE(Liste()->Reihenfolge(), (QStringList{"L1", "L2"}));
        QTreeWidgetItem* zeile = Liste()->Zeilenelement(QStringLiteral("L1"));
        QCOMPARE(zeile->text(1), QStringLiteral("V 201"));
        QCOMPARE(zeile->text(2), QStringLiteral("blau"));
        QCOMPARE(zeile->text(3), QStringLiteral("0020"));
        QCOMPARE(t->haupt->Knoten(QStringLiteral("L1"))->text(0), QStringLiteral("V 201"));
        QCOMPARE(t->haupt->Knoten(QStringLiteral("L1"))->parent()->data(0, Qt::UserRole).toString(),
                 clsLoksteuerung::AdressKnoten(20));
    }

    // The decoder type shows or hides the main function and the auxiliary
    // functions; hidden boxes are stored all the same. A type the catalogue
    // does not have chooses no entry, hides both and is kept.
    void decodertyp()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 5);
        lok->setDekodertyp(9);
        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            QCOMPARE(e->cmbDecodertyp->currentData().toInt(), 9);
            QVERIFY(!e->picFunktion->isHidden());
            QVERIFY(!e->fraZusatzfunk->isHidden());
            e->txtFunktion->setText(QStringLiteral("Licht"));
            e->cmbF3->setCurrentIndex(Eintrag(e->cmbF3, QStringLiteral("Glocke")));
            e->chkF3Tast->setChecked(true);
            struct Typ
            {
                int id;
                bool funktion, zusatz;
            };
            // DELTA, C80, U 755, Delta X.
            for (const Typ& typ : {Typ{7, false, false}, Typ{3, true, false}, Typ{12, true, true}, Typ{8, false, false}}) {
                e->cmbDecodertyp->setCurrentIndex(e->cmbDecodertyp->findData(typ.id));
                QCOMPARE(!e->picFunktion->isHidden(), typ.funktion);
                QCOMPARE(!e->fraZusatzfunk->isHidden(), typ.zusatz);
            }
            e->cmdOK->click();
        });
        QCOMPARE(lok->Dekodertyp(), 8);
        QCOMPARE(lok->FunkText(), QStringLiteral("Licht"));
        QCOMPARE(lok->F3Text(), QStringLiteral("-200"));
        QVERIFY(lok->MomentF3());

        lok->setDekodertyp(777);
        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            QCOMPARE(e->cmbDecodertyp->currentIndex(), -1);
            QVERIFY(e->picFunktion->isHidden());
            QVERIFY(e->fraZusatzfunk->isHidden());
            e->cmdOK->click();
        });
        QCOMPARE(lok->Dekodertyp(), 777);
    }

    // Function labels: a chosen type is stored by its number and chosen
    // again; typed text, a number naming no type and a type typed over are
    // stored and shown as typed; the empty entry stores nothing.
    void funktionstexte()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 5);
        lok->setDekodertyp(12);
        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            e->cmbF1->setCurrentIndex(Eintrag(e->cmbF1, QStringLiteral("Innenbeleuchtung")));
            e->cmbF2->setEditText(QStringLiteral("Rauch"));
            e->cmbF3->setEditText(QStringLiteral("100"));
            // Chosen, then typed over: the typed text counts.
            e->cmbF4->setCurrentIndex(Eintrag(e->cmbF4, QStringLiteral("Signalhorn")));
            e->cmbF4->lineEdit()->selectAll();
            QTest::keyClicks(e->cmbF4->lineEdit(), QStringLiteral("Horn"));
            QCOMPARE(e->cmbF4->currentIndex(), Eintrag(e->cmbF4, QStringLiteral("Signalhorn")));
            e->cmdOK->click();
        });
        QCOMPARE(lok->F1Text(), QStringLiteral("-100"));
        QCOMPARE(lok->F2Text(), QStringLiteral("Rauch"));
        QCOMPARE(lok->F3Text(), QStringLiteral("100"));
        QCOMPARE(lok->F4Text(), QStringLiteral("Horn"));

        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            QCOMPARE(e->cmbF1->currentText(), QStringLiteral("Innenbeleuchtung"));
            QCOMPARE(e->cmbF1->currentIndex(), Eintrag(e->cmbF1, QStringLiteral("Innenbeleuchtung")));
            QCOMPARE(e->cmbF2->currentText(), QStringLiteral("Rauch"));
            QCOMPARE(e->cmbF2->currentIndex(), -1);
            QCOMPARE(e->cmbF3->currentText(), QStringLiteral("100"));
            QCOMPARE(e->cmbF3->currentIndex(), -1);
            QCOMPARE(e->cmbF4->currentText(), QStringLiteral("Horn"));
            // Typing the caption of an entry over typed text is text too;
            // the empty entry stores its empty caption.
            e->cmbF2->setCurrentIndex(0);
            e->cmdOK->click();
        });
        QCOMPARE(lok->F1Text(), QStringLiteral("-100"));
        QCOMPARE(lok->F2Text(), QString());
        QCOMPARE(lok->F3Text(), QStringLiteral("100"));
        QCOMPARE(lok->F4Text(), QStringLiteral("Horn"));

        // A label "0" names the empty entry; "-900" Rangiergang.
        lok->setF1Text(QStringLiteral("0"));
        lok->setF2Text(QStringLiteral("-900"));
        Bearbeiten(QStringLiteral("L1"), [](frmLokEditor* e) {
            QCOMPARE(e->cmbF1->currentIndex(), 0);
            QCOMPARE(e->cmbF1->currentText(), QString());
            QCOMPARE(e->cmbF2->currentText(), QStringLiteral("Rangiergang"));
            e->cmdOK->click();
        });
        QCOMPARE(lok->F1Text(), QString());
        QCOMPARE(lok->F2Text(), QStringLiteral("-900"));
    }

    // A text box getting the focus selects its first characters: 5, 10, 20
    // or 100, the whole text when it is shorter.
    void fokusMarkiert()
    {
        Neu([](frmLokEditor* e) {
            const QString lang(120, QLatin1Char('7'));
            struct Feld
            {
                QLineEdit* feld;
                int zeichen;
            };
            for (const Feld& f : {Feld{e->txtAdresse, 5}, Feld{e->txtFSmin, 5}, Feld{e->txtFSmax, 5},
                                  Feld{e->txtFSverz, 5}, Feld{e->txt30, 10}, Feld{e->txt80, 10}, Feld{e->txt100, 10},
                                  Feld{e->txtMax, 10}, Feld{e->txtLoknummer, 20}, Feld{e->txtBeschreibung, 100},
                                  Feld{e->txtFunktion, 100}}) {
                for (const Qt::FocusReason grund : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
                    f.feld->setText(lang);
                    f.feld->deselect();
                    QFocusEvent ereignis(QEvent::FocusIn, grund);
                    QCoreApplication::sendEvent(f.feld, &ereignis);
                    QCOMPARE(f.feld->selectionStart(), 0);
                    QCOMPARE(int(f.feld->selectedText().size()), f.zeichen);
                }
                f.feld->setText(QStringLiteral("12"));
                QFocusEvent ereignis(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(f.feld, &ereignis);
                QCOMPARE(f.feld->selectedText(), QStringLiteral("12"));
            }
            e->cmdCancel->click();
        });
    }

    // From the project tree, with the list closed: the locomotive node's
    // "Eigenschaften" opens the editor, which stores without a list. A key
    // the roster does not have opens nothing.
    void ausDemBaum()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 5, QStringLiteral("E 10"));
        QVERIFY(!Liste());
        t->haupt->tvwProjekt->setCurrentItem(t->haupt->Knoten(QStringLiteral("L1")));
        Editor::Waehrend<frmLokEditor>([](frmLokEditor* e) {
            QCOMPARE(e->Lokkey(), QStringLiteral("L1"));
            e->txtBeschreibung->setText(QStringLiteral("aus dem Baum"));
            e->cmdOK->click();
        });
        t->haupt->Menueeintrag(QStringLiteral("mnuPopup4"), 4)->trigger();
        QCOMPARE(lok->Beschreibung(), QStringLiteral("aus dem Baum"));
        QVERIFY(!Liste());

        t->Verwaltung()->EditLok(QStringLiteral("L99"));
        QCOMPARE(t->Anzahl<frmLokEditor>(), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

RALVENTO_TEST_MAIN(tst_LokEditor)
#include "tst_LokEditor.moc"
