// The exit rules of a train-number box at run time, against the real route
// engine on laid-out diagrams: which rule a train leaves by (number, type,
// category, otherwise; the side by the running direction), target boxes
// with their entry request when occupied, functions 201 and 202, the
// alternative, targets looked up by their keys, the side switch read from
// the rules, the box's own exit attempt by mode, and the contacts of a
// route set by a rule firing once.

#include "AutomatikTestbett.h"
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colAusfahrten.h"
#include "automation/colEinfahrwuensche.h"
#include "automation/colFunktionen.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <memory>

namespace {

// The box B1 leaves to the right: over W1 straight into B2, over W1's
// branch (up) into B3. The last contact before each box releases the route.
const char* Gabel = R"(
    .      . . .      .     28   24:K3 124:B3 . . 130:S3 24
    124:B1 . . 130:S1 24:K1 4:W1 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    S3: typ=0 adresse=17
    W1: adresse=12 lage=0
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    K3: kontakt=1/3 funktion=111/0
    B1: zug=Z1
)";

// The start box and four occupied boxes to name as targets.
const char* Ziele = R"(
    124:B1 . . 24 124:TN . . 24 124:TT . . 24 124:TG . . 24 124:TA . .
    B1: zug=Z1
    TN: zug=Z6
    TT: zug=Z7
    TG: zug=Z8
    TA: zug=Z9
)";

}

class tst_Ausfahrregeln : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;

    clsTestGleisplan& P() { return *t->plan; }
    clsZaehlendeFahrstrassen& E() { return *t->engine; }
    clsFahrwege* Fahrwege() { return (*t)->Fahrwege(); }
    colFahrstrassenliste* Liste() { return t->engine->Fahrstrassenliste(); }
    clsZugbox* Box(const char* name) { return t->Box(name); }
    clsZug* Zug(const char* key) { return t->Zug(key); }
    clsFunktion* Funktion(int id) { return (*t)->Entscheiden()->Funktionen()->Item(QStringLiteral("F%1").arg(id)); }

    // A rule of B1: "seite/bedingung/kriterium/ziel" (ziel a cell name or
    // empty).
    clsAusFahrweg* Regel(const QString& text, clsZugbox* box = nullptr)
    {
        box = box ? box : Box("B1");
        const QStringList teile = text.split(QLatin1Char('/'));
        clsAusFahrweg* regel = box->AusFahrwege()->Add(QStringLiteral("R%1").arg(box->AusFahrwege()->Count() + 1));
        regel->setRichtung(qint16(teile.value(0).toInt()));
        regel->setBedingung(qint16(teile.value(1).toInt()));
        regel->setKriterium(teile.value(2));
        if (!teile.value(3).isEmpty())
            regel->setZielElement(P().Element(teile.value(3)));
        return regel;
    }
    QString Ausfahren(qint16 richtung, clsZug* zug = nullptr, qint16 wiederholen = 0)
    {
        return Fahrwege()->Ausfahren(Box("B1"), richtung, wiederholen, zug, false);
    }
    QString B1Key() { return P().Element(QStringLiteral("B1"))->VollerKey(); }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsAutomatikTestbett>();
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711, 0, QStringLiteral("T1"));
        P().Zug(QStringLiteral("Z2"), QStringLiteral("RE"), 815);
        for (const char* key : {"Z6", "Z7", "Z8", "Z9"})
            P().Zug(QString::fromUtf8(key), QStringLiteral("RB"), 1);
        // Below one block ahead the boxes neither decide nor look ahead when
        // a route or a train reaches them: what is counted here is the exit
        // rules' own doing.
        (*t)->Settings()->setVorBlockSchritte(-1);
    }
    void cleanup() { t.reset(); }

    // The rule a train leaves by, whatever the order of the list: seen at
    // the occupied target box, which gets the entry request of B1 (and
    // none of the others). No route is asked for.
    void regelwahl_data()
    {
        QTest::addColumn<QStringList>("regeln");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("ziel");

        // The train: IC 4711, type key ZIC.
        const QString t1 = QStringLiteral("T1");
        const auto r = [](const char* name, QStringList regeln, const QString& klasse, int richtung,
                          const char* ziel) {
            QTest::newRow(name) << regeln << klasse << richtung << QString::fromUtf8(ziel);
        };
        r("Nummer vor Typ, Gattung, Ansonsten", {"1/3//TA", "1/0/T1/TG", "1/1/ZIC/TT", "1/2/IC 4711/TN"}, t1, 3, "TN");
        r("Typ vor Gattung", {"1/3//TA", "1/0/T1/TG", "1/1/ZIC/TT", "1/2/IC 4712/TN"}, t1, 3, "TT");
        r("Gattung vor Ansonsten", {"1/3//TA", "1/0/T1/TG", "1/1/ZRE/TT"}, t1, 3, "TG");
        r("Ansonsten", {"1/0/T3/TG", "1/3//TA"}, t1, 3, "TA");
        r("die nackte Nummer ist IC 4711", {"1/3//TA", "1/2/4711/TN"}, t1, 3, "TN");
        r("eine andere nackte Nummer nicht", {"1/2/4712/TN", "1/3//TA"}, t1, 3, "TA");
        r("Groß und klein zählen", {"1/2/ic 4711/TN", "1/1/zic/TT", "1/3//TA"}, t1, 3, "TA");
        r("Gattung 2 ist T2", {"1/0/T2/TG", "1/3//TA"}, "2", 3, "TG");
        r("Gattung T2", {"1/0/T2/TG", "1/3//TA"}, "T2", 3, "TG");
        r("Kriterium 2 ist keine Gattung", {"1/0/2/TG", "1/3//TA"}, "2", 3, "TA");
        r("die erste Regel eines Durchgangs", {"1/1/ZIC/TT", "1/1/ZIC/TA"}, t1, 3, "TT");
        r("die Art der Regel zählt nicht", {"1/3//TA", "1/0/ZIC/TT"}, t1, 3, "TT");
        r("das erste Ansonsten der Seite", {"2/3//TG", "1/3//TA", "1/3//TT"}, t1, 3, "TA");
        r("RU nicht für Richtung 2", {"2/2/IC 4711/TN"}, t1, 2, "");
        r("RU nicht für Richtung 3", {"2/3//TA"}, t1, 3, "");
        r("RU für Richtung 1", {"1/2/IC 4711/TT", "2/2/IC 4711/TN"}, t1, 1, "TN");
        r("RU für Richtung 4", {"1/2/IC 4711/TT", "2/2/IC 4711/TN"}, t1, 4, "TN");
        r("LO nicht für Richtung 1", {"1/2/IC 4711/TN"}, t1, 1, "");
        r("LO nicht für Richtung 4", {"1/3//TN"}, t1, 4, "");
        r("Richtung 0 sucht LO", {"2/2/IC 4711/TT", "1/2/IC 4711/TN"}, t1, 0, "TN");
        r("Seite 3 nie, nach links", {"3/2/IC 4711/TN"}, t1, 3, "");
        r("Seite 3 nie, nach rechts", {"3/3//TN"}, t1, 1, "");
        r("ohne Regeln", {}, t1, 3, "");
    }
    void regelwahl()
    {
        QFETCH(QStringList, regeln);
        QFETCH(QString, klasse);
        QFETCH(int, richtung);
        QFETCH(QString, ziel);
        P().Gleisbild(QString::fromUtf8(Ziele));
        Zug("Z1")->Typ()->setKlasse(klasse);
        for (const QString& regel : regeln)
            Regel(regel);

        QCOMPARE(Ausfahren(qint16(richtung)), QString());
        for (const char* name : {"TN", "TT", "TG", "TA"}) {
            // Each occupied box waits for itself (its train came without a
            // route out); only the target holds B1's request as well.
            colEinfahrwuensche* wuensche = Box(name)->Einfahrwuensche();
            if (ziel != QString::fromUtf8(name)) {
                QVERIFY(!wuensche->Item(B1Key()));
                continue;
            }
            QVERIFY(wuensche->Item(B1Key()));
            QCOMPARE(wuensche->Item(B1Key())->ZugBox(), Box("B1"));
        }
        QCOMPARE(E().Fahrstrassen, 0);
        QCOMPARE(E().StartZiele, ziel.isEmpty() ? 0 : 1);
    }

    // The train given wins over the box's own; without any train nothing is
    // tried and the route engine is never asked.
    void ohneZugKeinAufruf()
    {
        P().Gleisbild(QString::fromUtf8(Ziele));
        Regel(QStringLiteral("1/2/RE 815/TN"));
        Regel(QStringLiteral("1/3//TA"));
        QCOMPARE(Ausfahren(3, Zug("Z2")), QString());
        QCOMPARE(Box("TN")->Einfahrwuensche()->Count(), 1);
        QCOMPARE(Box("TA")->Einfahrwuensche()->Count(), 0);

        Box("B1")->setZug(nullptr);
        E().StartZiele = 0;
        QCOMPARE(Ausfahren(3), QString());
        QCOMPARE(E().Aufrufe(), 0);
        QCOMPARE(Box("TA")->Einfahrwuensche()->Count(), 0);
        // Nor through the box's own exit, in any mode, whatever it files.
        (*t)->setModus(13);
        Box("B1")->setFahrRichtung(3);
        QVERIFY(!Box("B1")->Ausfahren(false, nullptr));
        QVERIFY(!Box("B1")->Ausfahren(true, nullptr));
        QCOMPARE(E().Aufrufe(), 0);
        QCOMPARE((*t)->Fahrwuensche()->Ausfahrten()->Count(), 0);
    }

    // A target box that is occupied: one entry request of B1 there, "" and
    // no alternative; a second try adds nothing.
    void besetztesZiel()
    {
        P().Gleisbild(QString::fromUtf8(Gabel));
        Box("B2")->setZug(Zug("Z2"));
        clsAusFahrweg* regel = Regel(QStringLiteral("2/3//B2"));
        regel->setFunktionZwei(Funktion(201));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(Ausfahren(1), QString());
            QCOMPARE(Box("B2")->Einfahrwuensche()->Count(), 1);
            QCOMPARE(Box("B2")->Einfahrwuensche()->Item(1)->Key(), QStringLiteral("GB1E000001"));
        }
        QCOMPARE(E().Fahrstrassen, 0);
        QCOMPARE(Liste()->Count(), 0);
        // So is a box that is the target of a set route.
        Box("B2")->setZug(nullptr);
        Box("B2")->setFSZiel(true);
        Box("B2")->Einfahrwuensche()->Remove(1);
        QCOMPARE(Ausfahren(1), QString());
        QCOMPARE(Box("B2")->Einfahrwuensche()->Count(), 1);
        QCOMPARE(E().Fahrstrassen, 0);
    }

    // A free target box: the way is prepared and the route set into it.
    void zielbox()
    {
        P().Gleisbild(QString::fromUtf8(Gabel));
        Regel(QStringLiteral("2/3//B3"));
        qint16 richtung = 1;
        const QString key = Fahrwege()->Ausfahren(Box("B1"), richtung, -1, nullptr, false);
        QCOMPARE(key, B1Key());
        QCOMPARE(E().Fahrstrassen, 1);
        QCOMPARE(E().Wiederholen, QList<qint16>{-1});
        clsFarhrstasse* route = Liste()->Item(key);
        QVERIFY(route && route->Eingetragen());
        QCOMPARE(route->ZielElement(), P().Element(QStringLiteral("B3")));
        QVERIFY(Box("B3")->FSZiel());
        QCOMPARE(Box("B3")->StartBox(), Box("B1"));
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(Box("B2")->Einfahrwuensche()->Count(), 0);
    }

    // A route that fails tries the rule's alternative once: after a target
    // route that could not be set, and after a 201 route. The alternative
    // is a target box (no entry request when it is occupied, no further
    // fallback), 201, 202 or nothing.
    void alternative_data()
    {
        QTest::addColumn<QString>("haupt");      // target of the main rule, "" for none
        QTest::addColumn<int>("funktion");      // of the main rule, 0 for none
        QTest::addColumn<QString>("alternativ"); // the alternative target, "" for none
        QTest::addColumn<int>("funktionZwei");  // 0 for none
        QTest::addColumn<int>("freiesGleis");   // the free-track search's answer
        QTest::addColumn<bool>("b3Besetzt");
        QTest::addColumn<int>("fahrstrassen");
        QTest::addColumn<QString>("ergebnis"); // the target box of the route set, "" for none

        QTest::newRow("201, ohne Alternative") << "" << 0 << "" << 0 << -1 << false << 2 << "";
        QTest::newRow("201, Alternative 201") << "" << 201 << "" << 201 << -1 << false << 2 << "";
        QTest::newRow("201, Alternative Zielbox") << "" << 201 << "B3" << 0 << -1 << false << 2 << "B3";
        QTest::newRow("201, Alternative besetzt") << "" << 0 << "B3" << 201 << -1 << true << 1 << "";
        QTest::newRow("201, Alternative 202") << "" << 0 << "" << 202 << -1 << false << 2 << "B3";
        QTest::newRow("201, Alternative 202 ohne Gleis") << "" << 0 << "" << 202 << -1 << true << 1 << "";
        QTest::newRow("201, Alternative 202, Weg scheitert") << "" << 0 << "" << 202 << 1 << true << 2 << "";
        QTest::newRow("201, Alternative 215") << "" << 0 << "" << 215 << -1 << false << 1 << "";
        QTest::newRow("Ziel frei, Weg scheitert") << "B3-" << 0 << "" << 0 << -1 << false << 2 << "";
        QTest::newRow("Ziel frei, Weg scheitert, Alternative 215") << "B3-" << 0 << "" << 215 << -1 << false << 1 << "";
        QTest::newRow("202") << "" << 202 << "B3" << 0 << -1 << false << 1 << "B3";
        QTest::newRow("202 ohne Gleis") << "" << 202 << "B3" << 0 << -1 << true << 0 << "";
        QTest::newRow("202, Weg scheitert: keine Alternative") << "" << 202 << "B3" << 0 << 1 << true << 1 << "";
        QTest::newRow("andere Funktion") << "" << 215 << "B3" << 201 << -1 << false << 0 << "";
    }
    void alternative()
    {
        QFETCH(QString, haupt);
        QFETCH(int, funktion);
        QFETCH(QString, alternativ);
        QFETCH(int, funktionZwei);
        QFETCH(int, freiesGleis);
        QFETCH(bool, b3Besetzt);
        QFETCH(int, fahrstrassen);
        QFETCH(QString, ergebnis);

        // Straight on the way leads into the occupied B2: that route fails.
        P().Gleisbild(QString::fromUtf8(Gabel));
        Box("B2")->setZug(Zug("Z2"));
        if (b3Besetzt)
            Box("B3")->setZug(Zug("Z6"));
        E().FreiesGleisErgebnis = freiesGleis;
        // "B3-": the way search finds the way to the free box B3, but W1
        // is set back before the route is asked for, so the route still
        // runs into the occupied B2.
        const bool ohneWeg = haupt == QStringLiteral("B3-");
        clsAusFahrweg* regel = Regel(QStringLiteral("2/3//") + (ohneWeg ? QStringLiteral("B3") : haupt));
        if (ohneWeg)
            E().Weg = [this](clsElemente*) { P().Weiche(QStringLiteral("W1"))->setSollStellung(false); };
        if (funktion)
            regel->setFunktion(Funktion(funktion));
        if (!alternativ.isEmpty())
            regel->setZielElmentZwei(P().Element(alternativ));
        if (funktionZwei)
            regel->setFunktionZwei(Funktion(funktionZwei));

        const QString key = Ausfahren(1);
        QCOMPARE(E().Fahrstrassen, fahrstrassen);
        QCOMPARE(key, ergebnis.isEmpty() ? QString() : B1Key());
        if (!ergebnis.isEmpty())
            QCOMPARE(Liste()->Item(key)->ZielElement(), P().Element(ergebnis));
        else
            QCOMPARE(Liste()->Count(), 0);
        // An occupied alternative target gets no entry request.
        QCOMPARE(Box("B3")->Einfahrwuensche()->Count(), 0);
        // The free-track search gets the train as the caller gave it: none.
        if (E().FreieGleise)
            QCOMPARE(E().FreiesGleisZug, nullptr);
    }

    // Function 202 through the program's free-track search: with B2 and B3
    // occupied it finds nothing and no route is asked for; with B3 free it
    // prepares the way over W1's branch. A rule with neither target nor
    // function is 201.
    void funktionen()
    {
        P().Gleisbild(QString::fromUtf8(Gabel));
        Box("B2")->setZug(Zug("Z6"));
        Box("B3")->setZug(Zug("Z7"));
        clsAusFahrweg* regel = Regel(QStringLiteral("2/3//"));
        regel->setFunktion(Funktion(202));
        QCOMPARE(Ausfahren(1, Zug("Z1")), QString());
        QCOMPARE(E().FreieGleise, 1);
        QCOMPARE(E().FreiesGleisZug, Zug("Z1"));
        QCOMPARE(E().Fahrstrassen, 0);
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->SollStellung());

        Box("B3")->setZug(nullptr);
        QString key = Ausfahren(1, Zug("Z1"));
        QCOMPARE(key, B1Key());
        QCOMPARE(Liste()->Item(key)->ZielElement(), P().Element(QStringLiteral("B3")));
        Liste()->Remove(key, true);

        P().Weiche(QStringLiteral("W1"))->setSollStellung(false);
        Box("B2")->setZug(nullptr);
        regel->setFunktion(nullptr);
        key = Ausfahren(1);
        QCOMPARE(key, B1Key());
        QCOMPARE(Liste()->Item(key)->ZielElement(), P().Element(QStringLiteral("B2")));
    }

    // A target is looked up by its keys on every use: a removed element
    // counts as no target box (the rule falls to 201), an element put in
    // its cell again is the target again, a cell without box is none.
    void zielNachSchluessel()
    {
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(Gabel));
        clsAusFahrweg* regel = Regel(QStringLiteral("2/3//B3"));
        QCOMPARE(regel->GBKey(), QStringLiteral("GB1"));
        QCOMPARE(regel->ElementKEy(), QStringLiteral("E007000"));
        QCOMPARE(regel->ZielElement(), P().Element(QStringLiteral("B3")));

        QVERIFY(gb->Elemente()->Remove(QStringLiteral("E007000")));
        QVERIFY(!regel->ZielElement());
        QString key = Ausfahren(1);
        QCOMPARE(key, B1Key());
        QCOMPARE(Liste()->Item(key)->ZielElement(), P().Element(QStringLiteral("B2")));
        QCOMPARE(E().StartZiele, 0);
        Liste()->Remove(key, true);

        QString zelle = QStringLiteral("E007000");
        clsElemente* neu = gb->Elemente()->Add(zelle, 124, 7, 0, gb);
        QVERIFY(neu);
        QCOMPARE(regel->ZielElement(), neu);
        Box("B2")->setZug(Zug("Z2"));
        neu->ZugBox()->setZug(Zug("Z6"));
        QCOMPARE(Ausfahren(1), QString());
        QCOMPARE(neu->ZugBox()->Einfahrwuensche()->Count(), 1);

        zelle = QStringLiteral("E007000");
        gb->Elemente()->Add(zelle, 24, 7, 0, gb);
        QVERIFY(!regel->ZielElement());
        // Changed keys name another target at once.
        regel->setGBKey(QStringLiteral("GB1"));
        regel->setElementKEy(QStringLiteral("E007001"));
        QCOMPARE(regel->ZielElement(), P().Element(QStringLiteral("B2")));
        // The alternative likewise, box or not.
        regel->setZielElmentZwei(P().Element(QStringLiteral("B2")));
        QCOMPARE(regel->GBKey2(), QStringLiteral("GB1"));
        QCOMPARE(regel->ElementKey2(), QStringLiteral("E007001"));
        regel->setElementKey2(QStringLiteral("E007000"));
        QCOMPARE(regel->ZielElmentZwei(), gb->Elemente()->Item(QStringLiteral("E007000")));
        regel->setElementKey2(QStringLiteral("E050000"));
        QVERIFY(!regel->ZielElmentZwei());
    }

    // A side uses its exit rules exactly while it has one: added or deleted
    // in mode 4, on a diagram never shown, the box's exit follows at once.
    void seiteNachRegeln()
    {
        P().Gleisbild(QString::fromUtf8(Gabel));
        clsZugbox* b1 = Box("B1");
        QVERIFY(!b1->AusFwLO() && !b1->AusFwRu());
        Box("B2")->setZug(Zug("Z2"));
        // A rule for the RU side sends the train to B3 (occupied: it waits).
        Box("B3")->setZug(Zug("Z6"));
        Regel(QStringLiteral("2/3//B3"));
        QVERIFY(!b1->AusFwLO() && b1->AusFwRu());
        (*t)->setModus(13);
        b1->setFahrRichtung(1);
        QVERIFY(!b1->Ausfahren(false, nullptr));
        QCOMPARE(Box("B3")->Einfahrwuensche()->Count(), 1);
        QCOMPARE(E().Fahrstrassen, 0);
        QCOMPARE((*t)->Fahrwuensche()->Ausfahrten()->Count(), 1);

        // Every rule of the side deleted: the side's simple rule (201) is
        // used again, and the train leaves into B2 as soon as it is free.
        b1->AusFahrwege()->Remove(1);
        QVERIFY(!b1->AusFwRu());
        Box("B2")->setZug(nullptr);
        QVERIFY(b1->Ausfahren(true, nullptr));
        QCOMPARE(E().Fahrstrassen, 1);
        QCOMPARE(Liste()->Item(B1Key())->ZielElement(), P().Element(QStringLiteral("B2")));

        // A rule of the other side does not switch this one.
        Regel(QStringLiteral("1/3//B3"));
        QVERIFY(b1->AusFwLO() && !b1->AusFwRu());
    }

    // The box's own exit attempt: only in fully automatic operation, or in
    // semi-automatic operation for a box set to full automation; the side's
    // simple rule; a failed prepared exit files one timed exit due now.
    void boxausfahrt_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("automatik");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<int>("regel");     // the simple rule of the side left on
        QTest::addColumn<bool>("ausliste");
        QTest::addColumn<bool>("gelingt");
        QTest::addColumn<int>("fahrstrassen");
        QTest::addColumn<bool>("ausfahrt"); // a timed exit filed

        QTest::newRow("Handbetrieb") << 11 << 0 << 1 << 201 << false << false << 0 << true;
        QTest::newRow("Handbetrieb, Abfahrt") << 11 << 0 << 1 << 201 << true << false << 0 << false;
        QTest::newRow("Halbautomatik, Teilautomatik") << 12 << 1 << 1 << 201 << false << false << 0 << true;
        QTest::newRow("Halbautomatik, Vollautomatik") << 12 << 0 << 1 << 201 << false << true << 1 << false;
        QTest::newRow("Vollautomatik, Teilautomatik") << 13 << 1 << 1 << 201 << true << true << 1 << false;
        QTest::newRow("Zeichnen") << 1 << 0 << 1 << 201 << false << false << 0 << true;
        QTest::newRow("Richtung 0") << 13 << 0 << 0 << 201 << false << false << 0 << false;
        QTest::newRow("Richtung 4 nimmt RU") << 13 << 0 << 4 << 0 << false << false << 0 << true;
        QTest::newRow("Richtung 2 nimmt LO") << 13 << 0 << 2 << 201 << false << false << 1 << true;
        QTest::newRow("ohne Regel") << 13 << 0 << 1 << 0 << false << false << 0 << true;
        QTest::newRow("202 ohne freies Gleis") << 13 << 0 << 1 << 202 << false << false << 0 << true;
    }
    void boxausfahrt()
    {
        QFETCH(int, modus);
        QFETCH(int, automatik);
        QFETCH(int, richtung);
        QFETCH(int, regel);
        QFETCH(bool, ausliste);
        QFETCH(bool, gelingt);
        QFETCH(int, fahrstrassen);
        QFETCH(bool, ausfahrt);

        P().Gleisbild(QString::fromUtf8(Gabel));
        clsZugbox* b1 = Box("B1");
        // No free track to the right.
        if (regel == 202) {
            Box("B2")->setZug(Zug("Z6"));
            Box("B3")->setZug(Zug("Z7"));
        }
        (*t)->setModus(qint16(modus));
        b1->setAutomatikmodus(automatik);
        b1->setFahrRichtung(qint16(richtung));
        // The side not left on would succeed.
        b1->setAusfahrtLO(richtung == 2 || richtung == 3 ? qint16(regel) : qint16(201));
        b1->setAusfahrtRU(richtung == 2 || richtung == 3 ? qint16(201) : qint16(regel));

        QCOMPARE(b1->Ausfahren(ausliste, nullptr), gelingt);
        QCOMPARE(E().Fahrstrassen, fahrstrassen);
        QCOMPARE(E().Wiederholen, QList<qint16>(fahrstrassen, ausliste ? -1 : 0));
        colAusfahrten* ausfahrten = (*t)->Fahrwuensche()->Ausfahrten();
        QCOMPARE(ausfahrten->Count(), ausfahrt ? 1 : 0);
        if (!ausfahrt)
            return;
        clsAusfahrt* a = ausfahrten->Item(1);
        QCOMPARE(a->Key(), QStringLiteral("E000001GB1"));
        QCOMPARE(a->ZugBox(), b1);
        QCOMPARE(a->Ausfahrzeit(), clsUhr::Jetzt());
        // A second failed attempt keeps the first exit and its time.
        clsUhr::Vorstellen(5000);
        QVERIFY(!b1->Ausfahren(false, nullptr) || gelingt);
        QCOMPARE(ausfahrten->Count(), 1);
        QCOMPARE(ausfahrten->Item(1)->Ausfahrzeit(), clsUhr::Jetzt().addSecs(-5));
    }

    // The route a rule sets registers its contacts; feedback fires each
    // registration once: the last contact releases the route and hands the
    // train to the target box.
    void kontakteFeuernEinmal()
    {
        P().Gleisbild(QString::fromUtf8(Gabel));
        Regel(QStringLiteral("2/3//B2"));
        const QString key = Ausfahren(1);
        QCOMPARE(key, B1Key());
        colRueckmeldungen* r = (*t)->Senden()->Rueckmeldungen();
        QCOMPARE(r->Count(), 2);
        QCOMPARE(r->Item(1)->Kontakt(), P().Kontakt(QStringLiteral("K1")));
        QCOMPARE(r->Item(2)->Kontakt(), P().Kontakt(QStringLiteral("K2")));
        QCOMPARE(r->Item(1)->FahrStrKey(), key);

        (*t)->Senden()->Rueckmeldung(1);
        QVERIFY(r->Item(1)->WurdeAusgeloest());
        QVERIFY(P().Kontakt(QStringLiteral("K1"))->Ausgeloest());
        // The route still stands; the first contact does not fire again.
        P().Kontakt(QStringLiteral("K1"))->setAusgeloest(false);
        (*t)->Senden()->Rueckmeldung(1);
        QVERIFY(!P().Kontakt(QStringLiteral("K1"))->Ausgeloest());
        QVERIFY(Liste()->Item(key));

        (*t)->Senden()->Rueckmeldung(2);
        QVERIFY(!Liste()->Item(key));
        QCOMPARE(r->Count(), 0);
        QCOMPARE(Box("B2")->Zug(), Zug("Z1"));
        QVERIFY(!Box("B1")->Zug());
        (*t)->Senden()->Rueckmeldung(2);
        QCOMPARE(Box("B2")->Zug(), Zug("Z1"));
    }
};

RALVENTO_TEST_MAIN(tst_Ausfahrregeln)
#include "tst_Ausfahrregeln.moc"
