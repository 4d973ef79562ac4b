// The way finders of the route engine, on laid-out diagrams: the free-track
// way from a box to the nearest free box that admits the train, and the
// start/target way from a box or signal to a box or signal. They give the
// turnouts of the way found their target positions and nothing else: going
// back from a dead end tries a turnout's other position, a turnout held as
// flank protection keeps its own, a three-way turnout is tried in two
// positions, a way over a locked turnout changes nothing. In a reversing
// loop the turnouts of the branches given up keep their positions, and the
// route requested after the way runs where the way was found.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <memory>

namespace {

// B1 leaves to the right over W: straight into B2, over W's branch (up)
// into B3.
const char* Gabel = R"(
    .      . . .  28 24 124:B3 . .
    124:B1 . . 24 4:W 24 124:B2 . .
    W: adresse=12 lage=0
    B1: zug=Z1
)";

// B1 leaves to the right over the three-way turnout D: straight into B2,
// its first branch (down) into B3, its second (up) into B4.
const char* Dreiweg = R"(
    .      . . .  28 24 124:B4 . .
    124:B1 . . 24 0:D 24 124:B2 . .
    .      . . .  30 24 124:B3 . .
    D: adresse=20 adresse2=21 lage=0 lage2=0
    B1: zug=Z1
)";

// A reversing loop above the line from B1: T leads straight into it to
// the right and takes it back from above on its branch. Going round to
// the right, Y (facing) leads on up or into the buffer stop at its branch,
// and X is passed from its straight side; going round to the left, X is
// faced and its branch leads up into Z, with its exit signal above. Every
// way round to the right ends back at B1, past its exit signal S1.
const char* Kehrschleife = R"(
    .      . . .  .  .   .  128:SZ
    .      . . .  .  .   .  114:Z
    .      . . .  .  .   .  .
    .      . . .  .  .   .  .
    .      . . .  .  28  24 4:X 24 30
    .      . . .  .  26  .  .   .  26
    .      . . .  .  26  .  .   .  11:Y 32
    124:B1 . . 130:S1 24 4:T 24 24  24 28
    S1: typ=0
    SZ: typ=0
    T: adresse=10 lage=0
    X: adresse=11 lage=1
    Y: adresse=13 lage=0
    B1: zug=Z1
)";

}

class tst_Wegsuche : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;

    clsTestGleisplan& P() { return *m_plan; }
    clsFahrstrassen* Engine() { return (*m_app)->Fahrstrassen(); }
    clsZug* Zug(const char* key)
    {
        return (*m_app)->Zugverwaltung()->Zuege()->Item(QString::fromUtf8(key));
    }
    // Target positions of turnouts: "W:1", a three-way turnout "D:0/1".
    QString Soll(const QStringList& namen)
    {
        QStringList soll;
        for (const QString& name : namen) {
            clsElemente* e = P().Element(name);
            QString text = name + (e->Weicheninfo1()->SollStellung() ? QStringLiteral(":1") : QStringLiteral(":0"));
            if (e->Weicheninfo2())
                text += e->Weicheninfo2()->SollStellung() ? QStringLiteral("/1") : QStringLiteral("/0");
            soll << text;
        }
        return soll.join(QLatin1Char(' '));
    }
    bool FreiesGleis(const char* box, qint16 richtung, clsZug* zug)
    {
        clsElemente* e = P().Element(QString::fromUtf8(box));
        return Engine()->FreiesGleis(e->ParentGBild(), e, richtung, zug);
    }
    bool StartZiel(const QString& start, const QString& ziel, qint16& richtung)
    {
        clsElemente* s = P().Element(start);
        clsElemente* z = P().Element(ziel);
        return Engine()->StartZiel(s->ParentGBild(), s, z->ParentGBild(), z, richtung);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711, 20);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
    }

    // The free-track way from B1 to the right. B2 and B3 are free,
    // occupied, too short for the train (20), or the target of a set
    // route; W lies straight or to the branch, is locked, or protects a
    // route's flank.
    void freiesGleis_data()
    {
        QTest::addColumn<QString>("b2");
        QTest::addColumn<QString>("b3");
        QTest::addColumn<int>("lage");
        QTest::addColumn<QString>("w");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<QString>("soll");

        QTest::newRow("B2 frei") << "frei" << "frei" << 0 << "" << true << "W:0";
        QTest::newRow("zurück zu W, B3") << "besetzt" << "frei" << 0 << "" << true << "W:1";
        QTest::newRow("B2 zu kurz") << "kurz" << "frei" << 0 << "" << true << "W:1";
        QTest::newRow("B2 schon Ziel") << "Ziel" << "frei" << 0 << "" << true << "W:1";
        QTest::newRow("gleich lang passt") << "lang" << "frei" << 0 << "" << true << "W:0";
        QTest::newRow("W abzweigend, B3 besetzt") << "frei" << "besetzt" << 1 << "" << true << "W:0";
        QTest::newRow("alles besetzt") << "besetzt" << "kurz" << 0 << "" << false << "W:0";
        QTest::newRow("W im Flankenschutz") << "besetzt" << "frei" << 0 << "Flanke" << false << "W:0";
        QTest::newRow("W im Flankenschutz, liegt richtig") << "besetzt" << "frei" << 1 << "Flanke" << true << "W:1";
        // The way over the locked W is found, but W cannot take it.
        QTest::newRow("W gesperrt") << "besetzt" << "frei" << 0 << "gesperrt" << false << "W:0";
    }
    void freiesGleis()
    {
        QFETCH(QString, b2);
        QFETCH(QString, b3);
        QFETCH(int, lage);
        QFETCH(QString, w);
        QFETCH(bool, gefunden);
        QFETCH(QString, soll);
        P().Gleisbild(QString::fromUtf8(Gabel));
        const auto belegen = [&](const char* name, const QString& zustand) {
            clsZugbox* box = P().Box(QString::fromUtf8(name));
            if (zustand == QStringLiteral("besetzt"))
                box->setZug(P().Zug(QStringLiteral("Z9") + QLatin1String(name), QStringLiteral("RB"), 1));
            else if (zustand == QStringLiteral("kurz"))
                box->setGleislaenge(19);
            else if (zustand == QStringLiteral("lang"))
                box->setGleislaenge(20);
            else if (zustand == QStringLiteral("Ziel"))
                box->setFSZiel(true);
        };
        belegen("B2", b2);
        belegen("B3", b3);
        clsWeicheninfo* weiche = P().Weiche(QStringLiteral("W"));
        weiche->setSollStellung(lage != 0);
        if (w == QStringLiteral("Flanke"))
            weiche->FlankenSchutz()->Add(QStringLiteral("GB9E000000"));
        else if (w == QStringLiteral("gesperrt"))
            P().Element(QStringLiteral("W"))->setBlockiert(true);

        qint16 richtung = 1;
        QCOMPARE(FreiesGleis("B1", richtung, Zug("Z1")), gefunden);
        QCOMPARE(Soll({"W"}), soll);
        QCOMPARE(richtung, qint16(1));
        // The way finder commands nothing.
        QVERIFY(m_app->Weichen()->Stellungen.isEmpty());
    }

    // No turnout on the way: the free box ahead is found and nothing else
    // changes; behind the box nothing lies; a start that is no box's first
    // cell finds nothing.
    void freiesGleisOhneWeichen()
    {
        P().Gleisbild(QStringLiteral("124:B1 . . 24 24 124:B2 . . 24 32\nB1: zug=Z1"));
        qint16 richtung = 1;
        QVERIFY(FreiesGleis("B1", richtung, Zug("Z1")));
        richtung = 3;
        QVERIFY(!FreiesGleis("B1", richtung, Zug("Z1")));
        // Beyond B2 only the buffer stop: from B2 nothing is found.
        P().Box(QStringLiteral("B2"))->setZug(Zug("Z1"));
        richtung = 1;
        QVERIFY(!FreiesGleis("B2", richtung, Zug("Z1")));
        clsElemente* mitte = P().Element(QStringLiteral("B1"))->ParentGBild()->Elemente()->Item(QStringLiteral("E001000"));
        QVERIFY(!Engine()->FreiesGleis(mitte->ParentGBild(), mitte, richtung, Zug("Z1")));
    }

    // A three-way turnout is tried in all three positions, unless it
    // protects a route's flank; the way found sets both drives.
    void dreiwegweiche_data()
    {
        QTest::addColumn<QStringList>("besetzt");
        QTest::addColumn<bool>("flanke");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<QString>("soll");
        QTest::newRow("geradeaus") << QStringList{"B3", "B4"} << false << true << "D:0/0";
        QTest::newRow("zweiter Zweig") << QStringList{"B2", "B3"} << false << true << "D:0/1";
        QTest::newRow("erster Zweig") << QStringList{"B2", "B4"} << false << true << "D:1/0";
        // A turnout that protects a route's flank keeps its position.
        QTest::newRow("Flankenschutz bleibt") << QStringList{"B2", "B3"} << true << false << "D:0/0";
    }
    void dreiwegweiche()
    {
        QFETCH(QStringList, besetzt);
        QFETCH(bool, flanke);
        QFETCH(bool, gefunden);
        QFETCH(QString, soll);
        P().Gleisbild(QString::fromUtf8(Dreiweg));
        if (flanke)
            P().Weiche(QStringLiteral("D"))->FlankenSchutz()->Add(QStringLiteral("GB9E000000"));
        for (const QString& name : besetzt)
            P().Box(name)->setZug(P().Zug(QStringLiteral("Z") + name, QStringLiteral("RB"), 1));
        qint16 richtung = 1;
        QCOMPARE(FreiesGleis("B1", richtung, Zug("Z1")), gefunden);
        QCOMPARE(Soll({"D"}), soll);
    }

    // The start/target way between boxes and signals: which signals and
    // boxes on the way end it, pass it or stop it, and the direction the
    // way was found in.
    void startZiel_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<int>("danach");

        // S1 runs to the right; M between S1 and Z, a main signal of a type.
        const QString signale = QStringLiteral("130:S1 24 %1 24 %2:Z 24\n");
        const QString mit = QStringLiteral("130:S1 24 %1:M 24 130:Z 24\nM: typ=%2\n");
        QTest::newRow("Zielsignal") << signale.arg("24", "130") << "S1" << "Z" << 0 << true << 1;
        QTest::newRow("Zielsignal von hinten") << signale.arg("24", "131") << "S1" << "Z" << 0 << false << 1;
        QTest::newRow("Hauptsignal davor") << mit.arg("130", "0") << "S1" << "Z" << 0 << false << 1;
        QTest::newRow("Sperrsignal davor") << mit.arg("130", "4") << "S1" << "Z" << 0 << true << 1;
        QTest::newRow("Signal der Gegenrichtung") << mit.arg("131", "0") << "S1" << "Z" << 0 << true << 1;
        QTest::newRow("Box vor dem Zielsignal")
            << QStringLiteral("130:S1 24 124:B . . 24 130:Z 24\n") << "S1" << "Z" << 0 << true << 1;
        QTest::newRow("Box vor der Zielbox")
            << QStringLiteral("124:B1 . . 24 124:B . . 24 124:Z . .\n") << "B1" << "Z" << 1 << false << 1;
        // Signals on the way to a box are passed, whichever way they face.
        QTest::newRow("Signale vor der Zielbox")
            << QStringLiteral("124:B1 . . 130:M 131 24 124:Z . .\nM: typ=0\n") << "B1" << "Z" << 1 << true << 1;
        // Without a direction a lying box is tried to the right first,
        // then to the left with a fresh way; an upright one up, then down.
        QTest::newRow("liegend, links gefunden")
            << QStringLiteral("124:Z . . 24 124:B1 . . 24 32\n") << "B1" << "Z" << 0 << true << 3;
        QTest::newRow("liegend, rechts gefunden")
            << QStringLiteral("124:Z . . 24 124:B1 . . 24 124:Y . .\n") << "B1" << "Y" << 0 << true << 1;
        QTest::newRow("liegend, nichts")
            << QStringLiteral("124:Z . . 24 124:B1 . . 24 32\nZ: zug=Z1\n") << "B1" << "Z" << 0 << false << 3;
        QTest::newRow("stehend, unten gefunden")
            << QStringLiteral("114:B1\n.\n.\n26\n114:Z\n") << "B1" << "Z" << 0 << true << 4;
        QTest::newRow("Richtung vorgegeben") << QStringLiteral("124:Z . . 24 124:B1 . . 24 32\n") << "B1" << "Z" << 1
                                             << false << 1;
        QTest::newRow("Zielbox besetzt") << QStringLiteral("124:B1 . . 24 124:Z . .\nZ: zug=Z1\n") << "B1" << "Z" << 1
                                         << false << 1;
        QTest::newRow("Start ist kein Signal") << QStringLiteral("24:S1 24 130:Z\n") << "S1" << "Z" << 0 << false << 0;
    }
    void startZiel()
    {
        QFETCH(QString, plan);
        QFETCH(QString, start);
        QFETCH(QString, ziel);
        QFETCH(int, richtung);
        QFETCH(bool, gefunden);
        QFETCH(int, danach);
        P().Gleisbild(plan);
        qint16 r = qint16(richtung);
        QCOMPARE(StartZiel(start, ziel, r), gefunden);
        QCOMPARE(r, qint16(danach));
    }

    // Start/target over turnouts: a way back to a turnout tried anew in the
    // second pass of a box, its position then found; a target box that is
    // a route target or occupied ends the pass without trying the branch.
    void startZielUeberWeichen()
    {
        P().Gleisbild(QString::fromUtf8(Gabel));
        qint16 richtung = 0;
        QVERIFY(StartZiel(QStringLiteral("B1"), QStringLiteral("B3"), richtung));
        QCOMPARE(richtung, qint16(1));
        QCOMPARE(Soll({"W"}), QStringLiteral("W:1"));
        richtung = 0;
        QVERIFY(StartZiel(QStringLiteral("B1"), QStringLiteral("B2"), richtung));
        QCOMPARE(Soll({"W"}), QStringLiteral("W:0"));

        P().Box(QStringLiteral("B2"))->setFSZiel(true);
        richtung = 1;
        QVERIFY(!StartZiel(QStringLiteral("B1"), QStringLiteral("B2"), richtung));
        // A locked turnout on the way: found, but nothing changes.
        P().Box(QStringLiteral("B2"))->setFSZiel(false);
        P().Element(QStringLiteral("W"))->setBlockiert(true);
        richtung = 1;
        QVERIFY(!StartZiel(QStringLiteral("B1"), QStringLiteral("B3"), richtung));
        QCOMPARE(Soll({"W"}), QStringLiteral("W:0"));
    }

    // The reversing loop. Round to the right every way ends back at B1:
    // Y's straight track and its branch into the buffer stop are given up,
    // and so is X, passed from its straight side. Round to the left X,
    // faced now, leads into Z over its branch, as it lies. The way: T to
    // its branch, X as it lies; Y keeps its target. The route then runs
    // round to the left into Z.
    void kehrschleife()
    {
        P().Gleisbild(QString::fromUtf8(Kehrschleife));
        qint16 richtung = 0;
        QVERIFY(StartZiel(QStringLiteral("B1"), QStringLiteral("Z"), richtung));
        QCOMPARE(richtung, qint16(1));
        QCOMPARE(Soll({"T", "X", "Y"}), QStringLiteral("T:1 X:1 Y:0"));

        const QString key = Engine()->Fahrstrasse(P().Element(QStringLiteral("B1")), richtung, 0, 0, QString());
        QVERIFY(!key.isEmpty());
        clsFarhrstasse* route = Engine()->Fahrstrassenliste()->Item(key);
        QVERIFY(route);
        QCOMPARE(route->ZielElement(), P().Element(QStringLiteral("Z")));
        QVERIFY(P().Box(QStringLiteral("Z"))->FSZiel());
        QVERIFY(!P().Element(QStringLiteral("Y"))->Blockiert());

        // With Z occupied there is no way; nothing changes.
        Engine()->Fahrstrassenliste()->Remove(key, true);
        P().Box(QStringLiteral("Z"))->setFSZiel(false);
        P().Box(QStringLiteral("Z"))->setZug(P().Zug(QStringLiteral("Z2"), QStringLiteral("RB"), 2));
        P().Weiche(QStringLiteral("T"))->setSollStellung(false);
        const QString vorher = Soll({"T", "X", "Y"});
        richtung = 0;
        QVERIFY(!StartZiel(QStringLiteral("B1"), QStringLiteral("Z"), richtung));
        QCOMPARE(Soll({"T", "X", "Y"}), vorher);
    }

    // A ladder of crossovers on the far side of the way: going left from B1
    // with W lying straight, the walk first meets 610 ways through the
    // ladder that all end at buffer stops, together far longer than the
    // walk's 1001 cells. Z, over W's branch, is still found, both by the
    // start/target search and by the free-track search.
    void leiterHinterDemWeg_data()
    {
        QTest::addColumn<bool>("startZiel");
        QTest::newRow("Start und Ziel") << true;
        QTest::newRow("freies Gleis") << false;
    }
    void leiterHinterDemWeg()
    {
        QFETCH(bool, startZiel);
        const int sprossen = 14;
        QStringList oben{QStringLiteral("32"), QStringLiteral("24")};
        QStringList unten = oben;
        QStringList mitte{QStringLiteral("."), QStringLiteral(".")};
        QStringList merkmale;
        for (int i = 0; i < sprossen; ++i) {
            // Up from the lower track to the left, then down from the upper.
            const bool hinauf = i % 2 == 0;
            oben << QStringLiteral("%1:O%2").arg(hinauf ? 8 : 5).arg(i) << QStringLiteral("24");
            unten << QStringLiteral("%1:U%2").arg(hinauf ? 9 : 4).arg(i) << QStringLiteral("24");
            mitte << QStringLiteral("26") << QStringLiteral(".");
            merkmale << QStringLiteral("O%1: adresse=%2 lage=0").arg(i).arg(100 + 2 * i)
                     << QStringLiteral("U%1: adresse=%2 lage=0").arg(i).arg(101 + 2 * i);
        }
        oben << QStringLiteral("24 124:Z . . 24 8:A 24 32").split(QLatin1Char(' '));
        unten << QStringLiteral("24 24 24 24 24 9:W 24 124:B1 . . 24 32").split(QLatin1Char(' '));
        mitte << QStringLiteral(". . . . . 26").split(QLatin1Char(' '));
        merkmale << QStringLiteral("A: adresse=12 lage=0") << QStringLiteral("W: adresse=13 lage=0")
                 << QStringLiteral("B1: zug=Z1");
        const QString reihe = mitte.join(QLatin1Char(' '));
        P().Gleisbild(QStringList{oben.join(QLatin1Char(' ')), reihe, reihe, reihe, unten.join(QLatin1Char(' ')),
                                  merkmale.join(QLatin1Char('\n'))}
                          .join(QLatin1Char('\n')));

        qint16 richtung = startZiel ? 0 : 3;
        if (startZiel)
            QVERIFY2(StartZiel(QStringLiteral("B1"), QStringLiteral("Z"), richtung),
                     qPrintable(Engine()->Ablehnung()));
        else
            QVERIFY2(FreiesGleis("B1", richtung, Zug("Z1")), qPrintable(Engine()->Ablehnung()));
        QCOMPARE(richtung, qint16(3));
        QCOMPARE(Soll({"W"}), QStringLiteral("W:1"));
    }
};

RALVENTO_TEST_MAIN(tst_Wegsuche)
#include "tst_Wegsuche.moc"
