// The overlap beyond the target signal of a train route, built by the
// route request: its length, curves, facing and trailing turnouts with and
// without the train known, a locked turnout, a buffer stop, a box, an
// occupied contact, the kinds "L", "R" and "K", level links; the overlap
// reserved and its turnouts commanded with the route and given back on
// release. The exit rules of the box holding the train run before the
// overlap is walked: a route they request runs while the first route is
// registered but not yet set, finds its cells locked, and a box's rules do
// not run again inside their own run.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "automation/clsFahrwege.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colEinfahrwuensche.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFsSchritte.h"
#include "trains/clsZug.h"

#include <functional>
#include <memory>

namespace {

// B1 and S1, the box B2 and the target signal S2 at column 8; the overlap
// runs on from column 9: weiter on the same row, oben and unten in the rows
// above and below, from column 9 too.
QString DWegPlan(const QString& oben, const QString& weiter, const QString& unten, int dweg,
                 const QString& saetze = QString())
{
    const QString einzug = QStringLiteral(". . . . . . . . . ");
    QString text;
    if (!oben.isEmpty())
        text += einzug + oben + QLatin1Char('\n');
    text += QStringLiteral("124:B1 . . 130:S1 24 124:B2 . . 130:S2 ") + weiter + QLatin1Char('\n');
    if (!unten.isEmpty())
        text += einzug + unten + QLatin1Char('\n');
    text += QStringLiteral("S1: typ=0 adresse=13\nS2: typ=0 adresse=15 dweg=%1\n").arg(dweg);
    return text + saetze;
}

}

// Exit rules that record each run ("<box> <direction> <flag> <train>
// <alternative>") and then do what the test gives them.
class clsVerkettungsregeln : public clsFahrwege
{
public:
    explicit clsVerkettungsregeln(clsTestGleisplan& plan) : m_plan(plan) {}

    QString Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholung, clsZug* zug, bool alternative) override
    {
        Aufrufe << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(m_plan.Name(box->PClass()))
                       .arg(richtung)
                       .arg(wiederholung)
                       .arg(zug ? zug->Key() : QStringLiteral("-"))
                       .arg(alternative);
        ++m_tiefe;
        Tiefste = qMax(Tiefste, m_tiefe);
        if (Dann)
            Dann(box, richtung);
        --m_tiefe;
        return QString();
    }

    QStringList Aufrufe;
    int Tiefste = 0;
    std::function<void(clsZugbox*, qint16)> Dann;

private:
    clsTestGleisplan& m_plan;
    int m_tiefe = 0;
};

class tst_Durchrutschweg : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    clsVerkettungsregeln* m_regeln = nullptr;

    clsTestGleisplan& P() { return *m_plan; }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    QString Anfordern(const QString& start, qint16 richtung = 0, const QString& art = QString())
    {
        return (*m_app)->Fahrstrassen()->Fahrstrasse(P().Element(start), richtung, 0, 0, art);
    }
    // A box gets an exit rule, so that its rules run.
    void Regel(const QString& box) { P().Box(box)->AusFahrwege()->Add(QStringLiteral("R1")); }

    // The overlap steps as "<name> <pattern>", with " ab" when the track
    // takes a turnout's branch.
    QStringList Schritte(clsFarhrstasse* fs)
    {
        QStringList schritte;
        const QStringList namen = P().Namen(fs->DWegSchritte());
        int i = 0;
        for (const clsFsSchritt* s : *fs->DWegSchritte()) {
            schritte << QStringLiteral("%1 %2%3")
                            .arg(namen.at(i++))
                            .arg(s->Symbol())
                            .arg(s->WeicheAbzweigend() ? QStringLiteral(" ab") : QString());
        }
        return schritte;
    }
    // The target positions of the named turnouts as "<name>=<0 or 1>".
    QString Soll(const QStringList& namen)
    {
        QStringList soll;
        for (const QString& n : namen)
            soll << QStringLiteral("%1=%2").arg(n).arg(P().Weiche(n)->SollStellung() ? 1 : 0);
        return soll.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        m_app->Weichen()->Schalten = true;
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        P().Zug(QStringLiteral("Z2"), QStringLiteral("IC"), 815);
        auto regeln = std::make_unique<clsVerkettungsregeln>(P());
        m_regeln = regeln.get();
        (*m_app)->setFahrwege(std::move(regeln));
    }
    void cleanup()
    {
        m_regeln = nullptr;
        m_plan.reset();
        m_app.reset();
    }

    // The overlap a request builds, by the cells beyond S2: its steps and
    // result, and the target positions it leaves. zug: Z1 stands in B1, so
    // facing turnouts keep their positions.
    void durchrutschweg_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<bool>("zug");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("gesperrt");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("soll");

        QTest::newRow("Länge 0") << DWegPlan({}, "24:D1 24", {}, 0) << true << "" << "" << true << QStringList{}
                                 << "";
        QTest::newRow("Länge 3") << DWegPlan({}, "24:D1 24:D2 24:D3 24", {}, 3) << true << "" << "" << true
                                 << QStringList{"D1 16", "D2 16", "D3 16"} << "";
        QTest::newRow("Bogen") << DWegPlan({}, "24:D1 28:D2", {}, 2) << true << "" << "" << true
                               << QStringList{"D1 16", "D2 1"} << "";

        // A facing turnout goes straight, unless the train is known.
        const QString spitz = DWegPlan({}, "8:W 24:D2", "26:U", 2, "W: adresse=20 soll=1");
        QTest::newRow("spitz, ohne Zug") << spitz << false << "" << "" << true << QStringList{"W 5", "D2 16"}
                                         << "W=0";
        QTest::newRow("spitz, mit Zug") << spitz << true << "" << "" << true << QStringList{"W 3 ab", "U 16"}
                                        << "W=1";

        // Entered from its branch a turnout gets the branch, train or not;
        // without an address it is set straight, or keeps its position
        // with the train known.
        const QString stumpf = DWegPlan({}, "31:D1", "9:W 24:D3", 3, "W: adresse=20 lage=0");
        const QStringList stumpfSchritte{"D1 1", "W 12 ab", "D3 16"};
        QTest::newRow("stumpf vom Abzweig, ohne Zug") << stumpf << false << "" << "" << true << stumpfSchritte
                                                      << "W=1";
        QTest::newRow("stumpf vom Abzweig, mit Zug") << stumpf << true << "" << "" << true << stumpfSchritte
                                                     << "W=1";
        const QString ohneAdresse = DWegPlan({}, "31:D1", "9:W 24:D3", 3, "W: lage=1");
        QTest::newRow("stumpf ohne Adresse, ohne Zug") << ohneAdresse << false << "" << "" << true << stumpfSchritte
                                                       << "W=0";
        QTest::newRow("stumpf ohne Adresse, mit Zug") << ohneAdresse << true << "" << "" << true << stumpfSchritte
                                                      << "W=1";
        // A Y turnout entered from the branch its second position serves.
        QTest::newRow("Y-Weiche stumpf") << DWegPlan({}, "31:D1", "13:Y 24:D3", 3, "Y: adresse=20 lage=0") << false
                                         << "" << "" << true << QStringList{"D1 1", "Y 12", "D3 16"} << "Y=1";

        QTest::newRow("gesperrte Weiche")
            << DWegPlan({}, "24:D1 8:W 24:D3", {}, 3, "W: adresse=20 soll=1") << false << "" << "W" << false
            << QStringList{"D1 16", "W 3"} << "W=1";
        QTest::newRow("Prellbock nach 2 von 5 Zellen") << DWegPlan({}, "24:D1 32:P 24 24 24", {}, 5) << true << ""
                                                       << "" << true << QStringList{"D1 16", "P 6"} << "";
        QTest::newRow("Box") << DWegPlan({}, "24:D1 124:B3 . . 24", {}, 4) << true << "" << "" << false
                             << QStringList{"D1 16", "B3 6"} << "";
        QTest::newRow("besetzter Kontakt")
            << DWegPlan({}, "24:D1 24:K 24:D3", {}, 3, "K: kontakt=2/1 belegt=1") << true << "" << "" << false
            << QStringList{"D1 16", "K 16"} << "";

        // "L": the first facing left turnout takes its branch, the later
        // facing ones keep their positions.
        QTest::newRow("Art L") << DWegPlan("29:C1 24:C2 8:W2", "4:W1 24:X 26:U", {}, 5,
                                           "W1: adresse=20 lage=0\nW2: adresse=21 soll=1")
                               << false << "l" << "" << true
                               << QStringList{"W1 9 ab", "C1 4", "C2 16", "W2 3 ab", "U 16"} << "W1=1 W2=1";
        // "R": a right turnout the same; a left one goes straight.
        QTest::newRow("Art R") << spitz << false << "R" << "" << true << QStringList{"W 3 ab", "U 16"} << "W=1";
        QTest::newRow("Art R, linke Weiche")
            << DWegPlan("29:C1 24:C2 8:W2", "4:W1 24:X 26:U", {}, 2, "W1: adresse=20 lage=1\nW2: adresse=21 soll=1")
            << false << "R" << "" << true << QStringList{"W1 5", "X 16"} << "W1=0";
        QTest::newRow("Art K") << DWegPlan({}, "24:D1 24:D2", {}, 2) << true << "K" << "" << false << QStringList{}
                               << "";
    }
    void durchrutschweg()
    {
        QFETCH(QString, plan);
        QFETCH(bool, zug);
        QFETCH(QString, art);
        QFETCH(QString, gesperrt);
        QFETCH(bool, ergebnis);
        QFETCH(QStringList, schritte);
        QFETCH(QString, soll);
        P().Gleisbild(zug ? plan + QStringLiteral("\nB1: zug=Z1") : plan);
        if (!gesperrt.isEmpty())
            P().Element(gesperrt)->setBlockiert(true);

        const QString key = Anfordern(QStringLiteral("S1"), 0, art);
        QCOMPARE(key, P().Element(QStringLiteral("B1"))->VollerKey());
        clsFarhrstasse* fs = Liste()->Item(key);
        QVERIFY(fs->Eingetragen());
        QCOMPARE(fs->DWegOK(), ergebnis);
        QCOMPARE(Schritte(fs), schritte);
        QStringList weichen;
        for (const QString& paar : soll.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            weichen << paar.section(QLatin1Char('='), 0, 0);
        QCOMPARE(Soll(weichen), soll);
        // No rule of B1 ran: it has none.
        QVERIFY(m_regeln->Aufrufe.isEmpty());
    }

    // Across a level link into a second diagram, and into a link that
    // leads nowhere.
    void ueberLink()
    {
        P().Gleisbild(DWegPlan({}, "24:D1 37:L1", {}, 4, "L1: ziel=L2\nB1: zug=Z1"));
        P().Gleisbild(QStringLiteral("37:L2 24:E1 24:E2 24"), 2, QStringLiteral("Gleisbild2"));
        clsFarhrstasse* fs = Liste()->Item(Anfordern(QStringLiteral("S1")));
        QVERIFY(fs);
        QVERIFY(fs->DWegOK());
        QCOMPARE(Schritte(fs), (QStringList{"D1 16", "L1 4", "L2 4", "E1 16", "E2 16"}));
        QCOMPARE(fs->DWegSchritte()->Item(3)->GBild(), P().Element(QStringLiteral("L2"))->ParentGBild());

        Liste()->Remove(fs->Key(), true);
        P().Element(QStringLiteral("L1"))->Verkuepfen()->setGegenID(0);
        fs = Liste()->Item(Anfordern(QStringLiteral("S1")));
        QVERIFY(!fs->DWegOK());
        QCOMPARE(Schritte(fs), (QStringList{"D1 16", "L1 4"}));
    }

    // With the route the overlap is reserved and its turnout commanded into
    // the position the overlap gave it; the release gives it back, and the
    // turnout goes to its after-release position.
    void setzenUndAufloesen()
    {
        P().Gleisbild(DWegPlan({}, "8:W 24:D2", "26:U", 2, "W: adresse=20 lage=1 nach=1"));
        const QString key = Anfordern(QStringLiteral("S1"));
        clsElemente* w = P().Element(QStringLiteral("W"));
        QCOMPARE(w->DWegFSKey(), key);
        QVERIFY(!w->Blockiert());
        QVERIFY(!P().Weiche(QStringLiteral("W"))->Stellung());
        QVERIFY(P().Element(QStringLiteral("D2"))->DWegFSKey().isEmpty());

        Liste()->Remove(key, true);
        QVERIFY(w->DWegFSKey().isEmpty());
        QVERIFY(P().Weiche(QStringLiteral("W"))->Stellung());

        // An overlap that cannot be used is neither reserved nor commanded.
        P().Element(QStringLiteral("D2"))->setBlockiert(true);
        const QString wieder = Anfordern(QStringLiteral("S1"));
        QVERIFY(!Liste()->Item(wieder)->DWegOK());
        QVERIFY(w->DWegFSKey().isEmpty());
        QVERIFY(P().Weiche(QStringLiteral("W"))->Stellung());
    }

    // The train in B1 has exit rules: they run once, with the direction the
    // route left S2 in, before the overlap is walked. Inside them the route
    // from B1 is registered but not yet set: a request that would run over
    // its turnout W finds it locked and changes nothing on it, an
    // independent one is set.
    void verschachtelteAnforderung()
    {
        P().Gleisbild(QStringLiteral("124:B1 . . 130:S1 24 5:W 24 124:B2 . . 130:S2 24 24\n"
                                     "124:B3 . . 130:S3 24 28\n"
                                     "124:B4 . . 130:S4 24 124:B5 . . 130:S5 24\n"
                                     "S1: typ=0\nS2: typ=0 dweg=2\nS3: typ=0\nS4: typ=0\nS5: typ=0 dweg=1\n"
                                     "W: adresse=12 lage=0\nB1: zug=Z1\nB4: zug=Z2"));
        Regel(QStringLiteral("B1"));
        Regel(QStringLiteral("B4"));
        QString ueberW = QStringLiteral("?");
        QString daneben;
        bool gesperrt = false;
        m_regeln->Dann = [&](clsZugbox* box, qint16) {
            if (box != P().Box(QStringLiteral("B1")))
                return;
            gesperrt = P().Element(QStringLiteral("W"))->Blockiert();
            ueberW = Anfordern(QStringLiteral("B3"), 1);
            daneben = Anfordern(QStringLiteral("B4"), 1);
        };

        const QString key = Anfordern(QStringLiteral("S1"));
        QCOMPARE(key, P().Element(QStringLiteral("B1"))->VollerKey());
        QVERIFY(gesperrt);
        QVERIFY(ueberW.isEmpty());
        QCOMPARE(daneben, P().Element(QStringLiteral("B4"))->VollerKey());
        // B4's rules ran inside B1's: each box once.
        QCOMPARE(m_regeln->Aufrufe, (QStringList{"B1 1 0 Z1 0", "B4 1 0 Z2 0"}));
        QCOMPARE(m_regeln->Tiefste, 2);

        clsFarhrstasse* fs = Liste()->Item(key);
        QVERIFY(fs->Eingetragen());
        QVERIFY(fs->DWegOK());
        QCOMPARE(P().Namen(fs->DWegSchritte()).size(), 2);
        QVERIFY(Liste()->Item(daneben)->Eingetragen());
        QCOMPARE(Liste()->Count(), 2);
        // W stays where the route from B1 needs it, locked by that route.
        QVERIFY(!P().Weiche(QStringLiteral("W"))->SollStellung());
        QVERIFY(!P().Weiche(QStringLiteral("W"))->Stellung());
        QVERIFY(P().Element(QStringLiteral("W"))->Blockiert());
        // The refused request ended at W, before B2.
        QVERIFY(!P().Box(QStringLiteral("B2"))->Einfahrwuensche()->Item(P().Element(QStringLiteral("B3"))->VollerKey()));

        // Released, the route gives W free again.
        Liste()->Remove(key, true);
        QVERIFY(!P().Element(QStringLiteral("W"))->Blockiert());
    }

    // A route the rules of B1 set from B1 itself (the other way) gets its
    // overlap without running B1's rules again; so the nesting ends.
    void verkettungEinmalProBox()
    {
        P().Gleisbild(QStringLiteral("24 131:S0 124:B0 . . 131:SX 24 124:B1 . . 130:S1 24 124:B2 . . 130:S2 24\n"
                                     "S0: typ=0 dweg=1\nSX: typ=0\nS1: typ=0\nS2: typ=0 dweg=1\nB1: zug=Z1"));
        Regel(QStringLiteral("B1"));
        QStringList gesetzt;
        m_regeln->Dann = [&](clsZugbox* box, qint16 richtung) {
            gesetzt << Anfordern(P().Name(box->PClass()), clsFahrstrassensuche::Umgekehrt(richtung));
        };
        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        QCOMPARE(m_regeln->Aufrufe, QStringList{"B1 1 0 Z1 0"});
        QCOMPARE(gesetzt, QStringList{key + QLatin1Char('a')});
        clsFarhrstasse* zurueck = Liste()->Item(key + QLatin1Char('a'));
        QVERIFY(zurueck->Eingetragen());
        QVERIFY(zurueck->DWegOK());
        QCOMPARE(zurueck->ZielElement(), P().Element(QStringLiteral("B0")));
        QVERIFY(Liste()->Item(key)->DWegOK());
    }

    // The train known by the route into the start box: B2 is empty, but the
    // route from B1 into it carries Z1, so B1's rules run, and a target
    // signal without overlap runs none.
    void verkettungUeberStartBox()
    {
        P().Gleisbild(QStringLiteral("124:B1 . . 130:S1 24 124:B2 . . 130:S2 24 124:B3 . . 130:S3 24\n"
                                     "S1: typ=0\nS2: typ=0\nS3: typ=0 dweg=1\nB1: zug=Z1"));
        Regel(QStringLiteral("B1"));
        Regel(QStringLiteral("B2"));
        QVERIFY(!Anfordern(QStringLiteral("S1")).isEmpty());
        QVERIFY(m_regeln->Aufrufe.isEmpty());
        const QString key = Anfordern(QStringLiteral("S2"));
        QCOMPARE(key, P().Element(QStringLiteral("B2"))->VollerKey());
        QCOMPARE(m_regeln->Aufrufe, QStringList{"B1 1 0 Z1 0"});
        QVERIFY(Liste()->Item(key)->DWegOK());
    }
};

RALVENTO_TEST_MAIN(tst_Durchrutschweg)
#include "tst_Durchrutschweg.moc"
