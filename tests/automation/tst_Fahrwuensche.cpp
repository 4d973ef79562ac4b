// Timed exits of train-number boxes and their retries on the central timer
// (every eighth tick, due only when strictly earlier than now), against the
// real route engine: what a retry does with an empty box, a train not
// ready, a failed and a successful exit, an exit that the route engine
// turns into an entry request, and exits filed and dropped while the retry
// walks the list; an exit whose box has gone does not keep the box now
// under its key from filing one, nor is it shown as that box's dwell. The list window "Fahrwünsche" from the
// main window's view menu, and entry requests queued twice.
// Testmarke: asan

#include "AutomatikTestbett.h"
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "app/clsSettings.h"
#include "automation/colEinfahrwuensche.h"
#include "automation/ui/frmTimerliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>

#include <memory>

namespace {

// Three lines, each a start box with its train and a target box.
const char* Drei = R"(
    124:B1 . . 130:S1 24 124:B2 . . 130:S2 24
    124:B3 . . 130:S3 24 124:B4 . . 130:S4 24
    124:B5 . . 130:S5 24 124:B6 . . 130:S6 24
    B1: zug=Z1 name=Nord
    B3: zug=Z3
    B5: zug=Z5
)";

const QDateTime Anfang = clsAutomatikTestbett::Anfang();

}

class tst_Fahrwuensche : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;

    clsTestGleisplan& P() { return *t->plan; }
    clsZaehlendeFahrstrassen& E() { return *t->engine; }
    clsFahrwuensche* W() { return (*t)->Fahrwuensche(); }
    colAusfahrten* A() { return W()->Ausfahrten(); }
    clsZugbox* Box(const char* name) { return t->Box(name); }
    clsZug* Zug(const char* key) { return t->Zug(key); }
    // A timed exit of a box, due so many seconds from the start.
    clsAusfahrt* Ausfahrt(const char* box, int sekunden)
    {
        return A()->Add(Box(box)->AusfahrtKey(), Anfang.addSecs(sekunden), Box(box));
    }
    QStringList Keys() { return A()->Schluessel(); }
    QString Key(const char* box) { return Box(box)->AusfahrtKey(); }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsAutomatikTestbett>();
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
        P().Zug(QStringLiteral("Z2"), QStringLiteral("RE"), 815);
        P().Zug(QStringLiteral("Z3"), QStringLiteral("RE"), 3);
        P().Zug(QStringLiteral("Z5"), QStringLiteral("RE"), 5);
        P().Gleisbild(QString::fromUtf8(Drei));
        (*t)->setModus(13);
        for (const char* box : {"B1", "B3", "B5"})
            Box(box)->setFahrRichtung(1);
        // No block reserved ahead: a route set here does not yet send the
        // target box's own exit, so the counts are those of the retries.
        (*t)->Settings()->setVorBlockSchritte(0);
    }
    void cleanup() { t.reset(); }

    // An exit due at the present second waits one more run; a later run
    // sends the train (retry flag -1) and drops the exit.
    void faelligkeit()
    {
        Ausfahrt("B1", 0);
        W()->Fahrversuch();
        QCOMPARE(E().Fahrstrassen, 0);
        QCOMPARE(Keys(), QStringList{Key("B1")});
        clsUhr::Vorstellen(999);
        W()->Fahrversuch();
        QCOMPARE(E().Fahrstrassen, 0);
        clsUhr::Vorstellen(1);
        W()->Fahrversuch();
        QCOMPARE(E().Fahrstrassen, 1);
        QCOMPARE(E().Wiederholen, QList<qint16>{-1});
        QVERIFY(Keys().isEmpty());
        QVERIFY(t->engine->Fahrstrassenliste()->Item(P().Element(QStringLiteral("B1"))->VollerKey()));
    }

    // The central timer retries in its phase 8 only: every eighth tick of
    // 50 ms. A failed retry keeps the exit as it is for the next one.
    void jederAchteTakt()
    {
        clsZentralTakt takt;
        (*t)->setModus(11); // no exit in manual operation: each retry fails
        Ausfahrt("B1", -1);
        for (int runde = 1; runde <= 3; ++runde) {
            for (int i = 1; i <= 7; ++i)
                takt.Tick();
            QCOMPARE(takt.Phase(), 7);
            QCOMPARE(E().Fahrstrassen, 0);
            takt.Tick();
            QCOMPARE(Keys(), QStringList{Key("B1")});
            QCOMPARE(A()->Item(1)->Ausfahrzeit(), Anfang.addSecs(-1));
        }
        // In fully automatic operation the next retry sends the train.
        (*t)->setModus(13);
        for (int i = 1; i <= 7; ++i)
            takt.Tick();
        QCOMPARE(E().Fahrstrassen, 0);
        takt.Tick();
        QCOMPARE(E().Fahrstrassen, 1);
        QVERIFY(Keys().isEmpty());
    }

    // What a due exit does by the state of its box.
    void boxzustand_data()
    {
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<int>("fahrstrassen");
        QTest::addColumn<bool>("bleibt");

        QTest::newRow("leer, kein Zug erwartet") << "leer" << 0 << false;
        QTest::newRow("leer, Zug erwartet") << "erwartet" << 0 << true;
        QTest::newRow("Zug nicht bereit") << "nichtBereit" << 0 << true;
        QTest::newRow("Zug bereit") << "bereit" << 1 << false;
        QTest::newRow("Box gelöscht") << "weg" << 0 << false;
        QTest::newRow("Ziel besetzt: Einfahrwunsch") << "besetzt" << 1 << false;
    }
    void boxzustand()
    {
        QFETCH(QString, zustand);
        QFETCH(int, fahrstrassen);
        QFETCH(bool, bleibt);
        Ausfahrt("B1", -1);
        clsZugbox* b1 = Box("B1");
        const QString b1Key = b1->EinfahrwunschKey();
        // Emptying a box drops its timed exit: filed again afterwards.
        if (zustand == QStringLiteral("leer")) {
            b1->setZug(nullptr);
            Ausfahrt("B1", -1);
        } else if (zustand == QStringLiteral("erwartet")) {
            b1->setZug(nullptr);
            b1->setStartBox(Box("B3"));
            Ausfahrt("B1", -1);
        } else if (zustand == QStringLiteral("nichtBereit")) {
            Zug("Z1")->setBereit(false);
        } else if (zustand == QStringLiteral("weg")) {
            clsElemente* e = P().Element(QStringLiteral("B1"));
            e->ParentGBild()->Elemente()->Remove(e->Key());
        } else if (zustand == QStringLiteral("besetzt")) {
            Box("B2")->setZug(Zug("Z2"));
        }
        W()->Fahrversuch();
        QCOMPARE(E().Fahrstrassen, fahrstrassen);
        QCOMPARE(A()->Count(), bleibt ? 1 : 0);
        if (bleibt)
            QCOMPARE(A()->Item(1)->Ausfahrzeit(), Anfang.addSecs(-1));
        // The route engine turned the retry into an entry request at the
        // occupied target.
        QCOMPARE(bool(Box("B2")->Einfahrwuensche()->Item(b1Key)),
                 zustand == QStringLiteral("besetzt"));
        if (zustand != QStringLiteral("nichtBereit"))
            return;
        // Ready again: the next run sends it.
        Zug("Z1")->setBereit(true);
        W()->Fahrversuch();
        QCOMPARE(E().Fahrstrassen, 1);
        QCOMPARE(A()->Count(), 0);
    }

    // A box has one timed exit: a second keeps the first with its time.
    void einmalProBox()
    {
        clsAusfahrt* erste = Ausfahrt("B1", 30);
        QVERIFY(erste);
        QVERIFY(!Ausfahrt("B1", -5));
        QCOMPARE(A()->Count(), 1);
        QCOMPARE(A()->Item(Key("B1")), erste);
        QCOMPARE(erste->Ausfahrzeit(), Anfang.addSecs(30));
        // A failed prepared exit of the box files none beside it either.
        (*t)->setModus(11);
        QVERIFY(!Box("B1")->Ausfahren(false, nullptr));
        QCOMPARE(A()->Count(), 1);
        QCOMPARE(erste->Ausfahrzeit(), Anfang.addSecs(30));
        // Removing a key that is not there changes nothing.
        QVERIFY(!A()->Remove(QStringLiteral("E099099GB1")));
        QCOMPARE(A()->Count(), 1);
    }

    // Exits filed and dropped while the retry walks: the visited exit is
    // dropped and filed anew (the new one stays although the try
    // succeeded), a later due exit dropped (not tried), a new due exit
    // filed (tried on the next run).
    void aenderungenImLauf()
    {
        Ausfahrt("B1", -10);
        Ausfahrt("B3", -10);
        int laeufe = 0;
        E().BeiFahrstrasse = [this, &laeufe](clsElemente* start) {
            if (start != P().Element(QStringLiteral("B1")) || laeufe++)
                return;
            QVERIFY(A()->Remove(Key("B1")));
            QVERIFY(Ausfahrt("B1", 60));
            QVERIFY(A()->Remove(Key("B3")));
            QVERIFY(Ausfahrt("B5", -1));
        };
        W()->Fahrversuch();
        QCOMPARE(E().Starts, QList<clsElemente*>{P().Element(QStringLiteral("B1"))});
        QCOMPARE(Keys(), (QStringList{Key("B1"), Key("B5")}));
        QCOMPARE(A()->Item(1)->Ausfahrzeit(), Anfang.addSecs(60));

        W()->Fahrversuch();
        QCOMPARE(E().Starts.size(), 2);
        QCOMPARE(E().Starts.last(), P().Element(QStringLiteral("B5")));
        QCOMPARE(Keys(), QStringList{Key("B1")});
    }

    // The box of a due exit taken out of the diagram inside an earlier
    // try: its exit is dropped when the walk reaches it.
    void boxImLaufGeloescht()
    {
        Ausfahrt("B1", -10);
        Ausfahrt("B3", -10);
        E().BeiFahrstrasse = [this](clsElemente* start) {
            if (start != P().Element(QStringLiteral("B1")))
                return;
            clsElemente* b3 = P().Element(QStringLiteral("B3"));
            if (b3)
                b3->ParentGBild()->Elemente()->Remove(b3->Key());
        };
        const QString b3 = Key("B3");
        W()->Fahrversuch();
        QCOMPARE(E().Fahrstrassen, 1);
        QVERIFY(Keys().isEmpty());
        QVERIFY(!A()->Item(b3));
    }

    // The box of a pending exit gone with its diagram (the project closed
    // and opened again): the box now under its key files its own exit.
    void nachfolgerUnterGleichemSchluessel()
    {
        Ausfahrt("B1", 60);
        const QString key = Key("B1");
        clsElemente* b1 = P().Element(QStringLiteral("B1"));
        b1->ParentGBild()->Elemente()->Remove(b1->Key());
        QVERIFY(A()->Item(key));
        clsAusfahrt* neu = A()->Add(key, Anfang.addSecs(5), Box("B3"));
        QVERIFY(neu);
        QCOMPARE(Keys(), QStringList{key});
        QCOMPARE(neu->ZugBox(), Box("B3"));
        QCOMPARE(neu->Ausfahrzeit(), Anfang.addSecs(5));
    }

    // Until then the dead exit is no reason of the box now under its key:
    // the box tells no dwell that is not its own.
    void fremderAufenthaltNichtGezeigt()
    {
        const QString vorher = Box("B3")->Wartegrund();
        A()->Add(Key("B3"), Anfang.addSecs(60), Box("B1"));
        clsElemente* b1 = P().Element(QStringLiteral("B1"));
        b1->ParentGBild()->Elemente()->Remove(b1->Key());
        QVERIFY(A()->Item(Key("B3")));
        QCOMPARE(Box("B3")->Wartegrund(), vorher);
        Ausfahrt("B3", 60);
        QVERIFY(Box("B3")->Wartegrund().startsWith(QStringLiteral("Aufenthalt bis ")));
    }

    // Entry requests: a box waits at another once; a request without key
    // cannot be stored and says so.
    void einfahrwuensche()
    {
        colEinfahrwuensche* w = Box("B2")->Einfahrwuensche();
        QVERIFY(w->Add(QStringLiteral("GB1E000000"), Box("B1"), 0));
        QVERIFY(w->Add(QStringLiteral("GB1E000001"), Box("B3"), 0));
        QVERIFY(!w->Add(QStringLiteral("GB1E000000"), Box("B5"), 3));
        QCOMPARE(w->Count(), 2);
        QCOMPARE(w->Item(1)->ZugBox(), Box("B1"));
        QCOMPARE(w->Item(1)->Prioritaet(), qint16(0));
        QVERIFY(t->dialoge->Meldungen().isEmpty());
        QVERIFY(!w->Add(QString(), Box("B5"), 0));
        QCOMPARE(w->Count(), 2);
        QCOMPARE(t->dialoge->Meldungen(), QStringList{QStringLiteral("In colEinfahrwümsche.Add ist ein Fehler aufgetreten.")});
    }

    // The list window from the view menu: one row per timed exit (box name,
    // the number of the train in the box, due time, what the train waits
    // for), rows following the list while it is shown and brought up to
    // date by every retry run, closed by the menu or its close box.
    void listenfenster()
    {
        auto fenster = std::make_unique<mdiKelm>();
        fenster->setParentClass(t->app->Anwendung());
        Ausfahrt("B1", 0);
        A()->Add(Key("B2"), QDateTime(Anfang.date(), QTime(23, 59, 30)), Box("B2"));

        QAction* eintrag = fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 54);
        QVERIFY(eintrag && eintrag->isVisible());
        eintrag->trigger();
        QVERIFY(W()->VisibleFahrwuensche());
        QVERIFY(eintrag->isChecked());
        auto* liste = dynamic_cast<frmTimerliste*>(W()->Anzeige());
        QVERIFY(liste);
        QCOMPARE(liste->windowTitle(), QStringLiteral("Fahrwünsche"));
        QCOMPARE(liste->parentWidget(), fenster.get());
        QVERIFY(liste->isVisible());
        QCOMPARE(liste->lvwWarte->columnCount(), 4);
        QCOMPARE(liste->lvwWarte->headerItem()->text(0), QStringLiteral("Zugbox"));
        QCOMPARE(liste->lvwWarte->headerItem()->text(1), QStringLiteral("Zug"));
        QCOMPARE(liste->lvwWarte->headerItem()->text(2), QStringLiteral("Zeit"));
        QCOMPARE(liste->lvwWarte->headerItem()->text(3), QStringLiteral("Wartet auf"));
        QCOMPARE(liste->lvwWarte->columnWidth(0), 80);
        QCOMPARE(liste->lvwWarte->columnWidth(1), 50);
        QCOMPARE(liste->Zeilenschluessel(), (QStringList{Key("B1"), Key("B2")}));
        QCOMPARE(liste->Zeile(1), (QStringList{"Nord", "4711", "10:05", "Fahrwunsch: die Ausfahrt wird versucht."}));
        // A box without a name by its place.
        const QString bild = Box("B2")->PClass()->ParentGBild()->Caption();
        QCOMPARE(liste->Zeile(2), (QStringList{QStringLiteral("X:5  Y: 0 (%1)").arg(bild), "", "23:59", ""}));

        // Rows come and go with the exits; a retry run writes them anew.
        Ausfahrt("B3", 3600);
        const QString b3 = QStringLiteral("X:0  Y: 1 (%1)").arg(bild);
        QCOMPARE(liste->Zeile(3), (QStringList{b3, "3", "11:05", "Aufenthalt bis 11:05:00."}));
        // (Emptying the box would drop its exit: the number changes instead.)
        Zug("Z3")->NummerAendern(33, Zug("Z3")->Typ());
        QCOMPARE(liste->Zeile(3), (QStringList{b3, "3", "11:05", "Aufenthalt bis 11:05:00."}));
        A()->Remove(Key("B2"));
        QCOMPARE(liste->Zeilenschluessel(), (QStringList{Key("B1"), Key("B3")}));
        clsUhr::Vorstellen(1000);
        W()->Fahrversuch();
        QCOMPARE(liste->Zeilenschluessel(), QStringList{Key("B3")});
        QCOMPARE(liste->Zeile(1), (QStringList{b3, "33", "11:05", "Aufenthalt bis 11:05:00."}));

        // Closed from the menu: changes reach no window; opened again, it
        // lists what there is then.
        eintrag->trigger();
        QVERIFY(!W()->VisibleFahrwuensche() && !W()->Anzeige());
        QVERIFY(!eintrag->isChecked());
        Ausfahrt("B5", 0);
        A()->Remove(Key("B3"));
        eintrag->trigger();
        liste = dynamic_cast<frmTimerliste*>(W()->Anzeige());
        QVERIFY(liste);
        QCOMPARE(liste->Zeilenschluessel(), QStringList{Key("B5")});

        // Its close box clears the flag and the tick.
        QPointer<frmTimerliste> offen = liste;
        QVERIFY(liste->close());
        QVERIFY(!W()->VisibleFahrwuensche() && !W()->Anzeige());
        QVERIFY(!eintrag->isChecked());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!offen);
        Ausfahrt("B3", 0);

        // The main window going first takes its tool window along.
        eintrag->trigger();
        QVERIFY(W()->Anzeige());
        fenster.reset();
        QVERIFY(!W()->Anzeige());
        A()->Remove(Key("B3"));
        W()->setVisibleFahrwuensche(false);
    }
};

RALVENTO_TEST_MAIN(tst_Fahrwuensche)
#include "tst_Fahrwuensche.moc"
