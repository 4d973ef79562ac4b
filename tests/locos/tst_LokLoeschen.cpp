// Deleting a locomotive from the list window: while it moves the deletion
// is refused with the reason and nothing is sent; stopped, with trains and
// a scheduled reversal still holding it, it leaves every train first (each
// train changed is told), nothing is sent, and afterwards the ramp pass,
// the reversal check, a train command and the train file meet no trace of
// it; a train editor open meanwhile neither lists nor stores it.
// And the windows' lives: the roster emptied while the editor is open, the
// program's objects going while the list is open.
// Testmarke: asan

#include "Testdateien.h"
#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "app/clsZentralTakt.h"
#include "locos/colLokUmschalVZen.h"
#include "locos/colLokVerzoe.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugeditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

class tst_LokLoeschen : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

    void Ticks(int n) const
    {
        for (int i = 0; i < n; ++i)
            t->haupt->timZentral()->Tick();
    }
    void Loeschen(const QString& key) const
    {
        frmLokverwaltung* liste = t->Liste();
        QTreeWidgetItem* zeile = liste->Zeilenelement(key);
        liste->lvwLoks->setCurrentItem(zeile);
        zeile->setSelected(true);
        t->dialoge->Antworte(clsDialoge::Ja);
        liste->cmdVerwerfen->click();
    }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokFensterTestbett>(); }
    void cleanup() { t.reset(); }

    void lokEinesZuges()
    {
        clsZugverwaltung* zv = t->App()->Zugverwaltung();
        clsZugTyp* typ = t->app->NeuerZugTyp(QStringLiteral("E"));
        clsZug* zug = t->app->NeuerZug(QStringLiteral("ZN1"), typ, 3012);
        clsZug* zweiterZug = t->app->NeuerZug(QStringLiteral("ZN2"), typ, 3013);
        clsLok* weg = t->Lok(QStringLiteral("L1"), 3);
        clsLok* bleibt = t->Lok(QStringLiteral("L2"), 4);
        for (clsLok* lok : {weg, bleibt}) {
            zug->ZugLoks()->Add(lok, lok->Key());
            lok->setZug(zug);
        }
        zweiterZug->ZugLoks()->Add(weg, weg->Key());
        // Ramping, and with a reversal due in a second.
        weg->setBeschleuigung(2);
        weg->setSollSpeed(10);
        Ticks(3);
        QVERIFY(weg->IstSpeed() > 0);
        QVERIFY(t->Verwaltung()->LokVerzoe()->Position(weg) > 0);
        t->Verwaltung()->LokUmschalVZen()->Add(QStringLiteral("L1"), weg, true,
                                               clsUhr::Jetzt().addSecs(1));

        t->Verwaltung()->ShowLokVW();
        t->quelle->Protokoll.clear();
        QSignalSpy zugliste(zv, &clsZugverwaltung::Zugliste);
        QPointer<clsLok> beobachtet(weg);

        // Moving: refused, said why, nothing sent, nothing changed.
        frmLokverwaltung* liste = t->Liste();
        QTreeWidgetItem* zeile = liste->Zeilenelement(QStringLiteral("L1"));
        liste->lvwLoks->setCurrentItem(zeile);
        zeile->setSelected(true);
        liste->cmdVerwerfen->click();
        QVERIFY(beobachtet);
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
        QVERIFY2(t->dialoge->Meldungen().first().contains(QStringLiteral("fährt")),
                 qPrintable(t->dialoge->Meldungen().first()));
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(zug->ZugLoks()->Count(), 2);
        QCOMPARE(t->Liste()->Reihenfolge(), (QStringList{"L1", "L2"}));

        // Stopped, it goes; the stop was the user's, deleting sends nothing.
        weg->setSollSpeed(0);
        for (int i = 0; i < 100 && weg->IstSpeed() > 0; ++i)
            Ticks(1);
        QCOMPARE(weg->IstSpeed(), qint16(0));
        t->quelle->Protokoll.clear();
        Loeschen(QStringLiteral("L1"));
        QVERIFY(!beobachtet);
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(zugliste.size(), 2);
        QCOMPARE(zugliste.at(0), (QList<QVariant>{3, QStringLiteral("ZN1")}));
        QCOMPARE(zugliste.at(1), (QList<QVariant>{3, QStringLiteral("ZN2")}));
        QCOMPARE(zug->ZugLoks()->Schluessel(), QStringList{"L2"});
        QCOMPARE(zweiterZug->ZugLoks()->Count(), 0);
        QCOMPARE(bleibt->Zug(), zug);
        QCOMPARE(t->Verwaltung()->LokVerzoe()->Count(), 0);
        QCOMPARE(t->Verwaltung()->LokUmschalVZen()->Count(), 0);
        QCOMPARE(t->Liste()->Reihenfolge(), QStringList{"L2"});

        // Nothing holds it any more: ramps, the reversal check, a train
        // command and the train file go on with the other locomotive.
        clsUhr::Vorstellen(3000);
        Ticks(16);
        QVERIFY(t->Befehle().isEmpty());
        zv->ZugGeschwindigkeit(zug, clsZugverwaltung::Fahren, 6);
        QCOMPARE(t->Befehle().size(), 1);
        QVERIFY(t->Befehle().constFirst().startsWith(QStringLiteral("4,")));
        zv->ZugGeschwindigkeit(zweiterZug, clsZugverwaltung::Halt, 0);
        zv->LoksVerknuepfen();
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("zuege.rzx"));
        QVERIFY(zv->TypenSpeichern(pfad, false));
        const QByteArray inhalt = Testdateien::Inhalt(pfad);
        QVERIFY(inhalt.contains("\"L2\""));
        QVERIFY(!inhalt.contains("\"L1\""));
        zv->DeleteZug(QStringLiteral("ZN1"));
        QVERIFY(!bleibt->Zug());
    }

    // Deleted while the train editor is open on its train: the editor drops
    // it from both lists at once, and OK stores the train without it; the
    // place of a locomotive the train file names but the roster lacks
    // stays. A locomotive that leaves the roster unannounced is not stored
    // by OK either.
    void lokBeiOffenemZugeditor()
    {
        clsZugverwaltung* zv = t->App()->Zugverwaltung();
        zv->Basiszugarten();
        clsZug* zug = zv->NeuerZug(QStringLiteral("ZD"), 7);
        for (clsLok* lok : {t->Lok(QStringLiteral("L1"), 3), t->Lok(QStringLiteral("L2"), 4)}) {
            zug->ZugLoks()->Add(lok, lok->Key());
            lok->setZug(zug);
        }
        zug->ZugLoks()->AddSchluessel(QStringLiteral("L99"));
        t->Verwaltung()->ShowLokVW();
        zv->EditZug(zug->Key());
        auto* editor = dynamic_cast<frmZugeditor*>(zv->Zugeditor());
        QVERIFY(editor && editor->isVisible());
        const auto texte = [](const QTreeWidget* liste) {
            QStringList t;
            for (int i = 0; i < liste->topLevelItemCount(); ++i)
                t << liste->topLevelItem(i)->text(0);
            return t;
        };
        QCOMPARE(texte(editor->lvwZugloks), (QStringList{"Nr L1", "Nr L2", "L99"}));

        Loeschen(QStringLiteral("L1"));
        QCOMPARE(texte(editor->lvwZugloks), (QStringList{"Nr L2", "L99"}));
        QCOMPARE(texte(editor->lvwLoks), QStringList{"Nr L2"});
        QVERIFY(editor->cmdAdd->isEnabled());
        editor->cmdOK->click();
        QVERIFY(!zv->Zugeditor());
        QCOMPARE(zug->ZugLoks()->Schluessel(), (QStringList{"L2", "L99"}));
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("zuege.rzx"));
        QVERIFY(zv->TypenSpeichern(pfad, false));
        QByteArray inhalt = Testdateien::Inhalt(pfad);
        QVERIFY(inhalt.contains("\"L2\"") && inhalt.contains("\"L99\""));
        QVERIFY(!inhalt.contains("\"L1\""));

        // Gone from the roster without a word while a new train lists it.
        t->Lok(QStringLiteral("L3"), 5);
        zv->NeuZug();
        editor = dynamic_cast<frmZugeditor*>(zv->Zugeditor());
        editor->lvwLoks->setCurrentItem(editor->Lokzeile(QStringLiteral("L3")));
        editor->cmdAdd->click();
        editor->txtZugnummer->setText(QStringLiteral("8"));
        t->Loks()->Remove(QStringLiteral("L3"));
        editor->cmdOK->click();
        QCOMPARE(zv->Zuege()->Count(), 2);
        QCOMPARE(zv->Zuege()->Item(2)->ZugLoks()->Count(), 0);
        QVERIFY(zv->TypenSpeichern(pfad, false));
        inhalt = Testdateien::Inhalt(pfad);
        QVERIFY(!inhalt.contains("\"L3\""));
        // Only the question before the deletion.
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
    }

    // The roster emptied while the editor of one of its locomotives is
    // open: OK stores nothing and closes; no locomotive is made.
    void rosterLeerBeimEditor()
    {
        t->Lok(QStringLiteral("L1"), 3);
        t->Verwaltung()->ShowLokVW();
        clsLokFensterTestbett::Waehrend<frmLokEditor>([this](frmLokEditor* e) {
            t->Verwaltung()->Leeren();
            e->txtAdresse->setText(QStringLiteral("9"));
            e->cmdOK->click();
            QVERIFY(!e->isVisible());
        });
        t->Verwaltung()->EditLok(QStringLiteral("L1"));
        QCOMPARE(t->Loks()->Count(), 0);
        QCOMPARE(t->Anzahl<frmLokEditor>(), 0);
        QVERIFY(!t->Verwaltung()->LokEditor());
    }

    // The list and the decoder windows open when the program's objects go,
    // and opened again afterwards.
    void fensterBeimEnde()
    {
        t->Lok(QStringLiteral("L1"), 3);
        for (int runde = 0; runde < 2; ++runde) {
            t->Verwaltung()->ShowLokVW();
            t->Decoder()->ShowVerwaltung();
            t->Decoder()->NewDecoder();
            QVERIFY(t->Liste());
            QVERIFY(t->Definition());
            t->Neustart();
            QCOMPARE(t->Anzahl<frmLokverwaltung>(), 0);
            QCOMPARE(t->Anzahl<frmDecoder>(), 0);
        }
        // The manager goes while its windows stay with the main window.
        t->Verwaltung()->ShowLokVW();
        t->Decoder()->ShowVerwaltung();
        t->App()->setLokomotiven(std::make_unique<clsLokomotiven>());
        QCOMPARE(t->Anzahl<frmLokverwaltung>(), 0);
        QCOMPARE(t->Anzahl<frmDecoder>(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_LokLoeschen)
#include "tst_LokLoeschen.moc"
