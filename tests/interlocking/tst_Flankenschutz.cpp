// Flank protection of train routes, built by the route request: on a
// crossover the other track's turnout, free, locked or reserved lying
// either way, without an address, a Y turnout and a three-way turnout as
// the protecting turnout; claimed and commanded with the route, given back
// on release. A three-way turnout on the route; two route turnouts
// protected by one turnout; a turnout of the route's own overlap is never
// turned away for flank protection.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "diagram/clsElemente.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"

#include <memory>

namespace {

// The route runs straight through A. Going up, A (symbol 4) branches into
// the other track above it at B; going down, A (symbol 8) into the track
// below. The test gives B's symbol.
QString Gleiswechsel(bool unten, int symbolB, const QString& saetzeB)
{
    const QString strecke = QStringLiteral("124:B1 . . 130:S1 24 %1:A 24 124:B2 . . 130:S2 24\n").arg(unten ? 8 : 4);
    const QString andere = QStringLiteral(". . . . 24 %1:B 24\n").arg(symbolB);
    return (unten ? strecke + andere : andere + strecke) +
           QStringLiteral("S1: typ=0\nS2: typ=0\nA: adresse=12 lage=0\n") + saetzeB;
}

}

class tst_Flankenschutz : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;

    clsTestGleisplan& P() { return *m_plan; }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    clsFarhrstasse* Anfordern(const QString& signal)
    {
        return Liste()->Item((*m_app)->Fahrstrassen()->Fahrstrasse(P().Element(signal), 0, 0, 0, QString()));
    }
    // The flank steps as "<name> <pattern>".
    QStringList Flanke(clsFarhrstasse* fs)
    {
        QStringList schritte;
        const QStringList namen = P().Namen(fs->FlankenSchutz());
        int i = 0;
        for (const clsFsSchritt* s : *fs->FlankenSchutz())
            schritte << QStringLiteral("%1 %2").arg(namen.at(i++)).arg(s->Symbol());
        return schritte;
    }
    // A turnout's target positions: "0" or "1", and "/0" or "/1" for a
    // second drive.
    QString Soll(const QString& name)
    {
        clsElemente* e = P().Element(name);
        QString soll = e->Weicheninfo1()->SollStellung() ? QStringLiteral("1") : QStringLiteral("0");
        if (e->Weicheninfo2())
            soll += e->Weicheninfo2()->SollStellung() ? QStringLiteral("/1") : QStringLiteral("/0");
        return soll;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        m_app->Weichen()->Schalten = true;
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
    }

    // B as found by the flank walk from A (up, or with unten down): what it
    // is set to, whether it becomes a flank step, and with which pattern.
    // A free B is turned away from A's branch; a B that another route holds
    // is taken only as it lies, and only when it lies away.
    void gleiswechsel_data()
    {
        QTest::addColumn<bool>("unten");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QString>("saetze");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("flanke");
        QTest::addColumn<QString>("soll");

        const QString abzweigend = QStringLiteral("B: adresse=20 lage=1 nach=1");
        const QString gerade = QStringLiteral("B: adresse=20 lage=0 nach=1");
        QTest::newRow("frei, abzweigend") << false << 5 << abzweigend << "" << "B 5" << "0";
        QTest::newRow("frei, gerade") << false << 5 << gerade << "" << "B 5" << "0";
        QTest::newRow("gesperrt und abzweigend") << false << 5 << abzweigend << "gesperrt" << "" << "1";
        QTest::newRow("gesperrt und gerade") << false << 5 << gerade << "gesperrt" << "B 5" << "0";
        QTest::newRow("fremder Durchrutschweg, abzweigend") << false << 5 << abzweigend << "dweg" << "" << "1";
        QTest::newRow("fremder Durchrutschweg, gerade") << false << 5 << gerade << "dweg" << "B 5" << "0";
        QTest::newRow("fremder Flankenschutz, abzweigend") << false << 5 << abzweigend << "flanke" << "" << "1";
        QTest::newRow("fremder Flankenschutz, gerade") << false << 5 << gerade << "flanke" << "B 5" << "0";
        // Without an address B is turned away, but protects nothing.
        QTest::newRow("ohne Adresse") << false << 5 << "B: lage=1" << "" << "" << "0";
        QTest::newRow("nach unten, frei") << true << 9 << abzweigend << "" << "B 5" << "0";
        // A Y turnout met from the branch of its second position goes to
        // its first; the pattern shows that branch. Met from the branch of
        // its first, to its second.
        QTest::newRow("Y-Weiche vom zweiten Zweig") << true << 13 << abzweigend << "" << "B 6" << "0";
        QTest::newRow("Y-Weiche vom ersten Zweig") << false << 13 << gerade << "" << "B 12" << "1";
        // A three-way turnout met from its second branch, lying there, goes
        // straight with both drives.
        QTest::newRow("Dreiwegweiche") << false << 1 << "B: adresse=20 adresse2=21 lage=0 lage2=1 nach=1" << ""
                                       << "B 6" << "0/0";
    }
    void gleiswechsel()
    {
        QFETCH(bool, unten);
        QFETCH(int, symbol);
        QFETCH(QString, saetze);
        QFETCH(QString, vorher);
        QFETCH(QString, flanke);
        QFETCH(QString, soll);
        P().Gleisbild(Gleiswechsel(unten, symbol, saetze));
        clsElemente* b = P().Element(QStringLiteral("B"));
        if (vorher == QStringLiteral("gesperrt"))
            b->setBlockiert(true);
        else if (vorher == QStringLiteral("dweg"))
            b->setDWegFSKey(QStringLiteral("GB9E000000"));
        else if (vorher == QStringLiteral("flanke"))
            b->Weicheninfo1()->FlankenSchutz()->Add(QStringLiteral("GB9E000000"));

        clsFarhrstasse* fs = Anfordern(QStringLiteral("S1"));
        QVERIFY(fs && fs->Eingetragen());
        QCOMPARE(Flanke(fs), flanke.isEmpty() ? QStringList{} : QStringList{flanke});
        QCOMPARE(fs->FlankenschutzOK(), !flanke.isEmpty());
        QCOMPARE(Soll(QStringLiteral("B")), soll);
        QVERIFY(!P().Weiche(QStringLiteral("A"))->SollStellung());

        // Set, the route claims B and has it commanded; released, it gives
        // the claim back and B goes to its after-release position.
        const QString key = fs->Key();
        colFlankenSchutz* ansprueche = P().Weiche(QStringLiteral("B"))->FlankenSchutz();
        QCOMPARE(ansprueche->Exists(key), !flanke.isEmpty());
        if (!flanke.isEmpty())
            QCOMPARE(P().Weiche(QStringLiteral("B"))->Stellung(), P().Weiche(QStringLiteral("B"))->SollStellung());
        Liste()->Remove(key, true);
        QVERIFY(!ansprueche->Exists(key));
        if (!flanke.isEmpty() && vorher.isEmpty())
            QVERIFY(P().Weiche(QStringLiteral("B"))->Stellung());
    }

    // A three-way turnout the route passes straight is searched from
    // straight ahead of its toe, along the route: the turnout X on its
    // first branch is left alone.
    void dreiwegweicheImFahrweg()
    {
        P().Gleisbild(QStringLiteral("124:B1 . . 130:S1 24 0:T 24 124:B2 . . 130:S2 24\n"
                                     ". . . . . 9:X 24\n"
                                     "S1: typ=0\nS2: typ=0\n"
                                     "T: adresse=12 adresse2=13 lage=0 lage2=0\nX: adresse=20 lage=1"));
        clsFarhrstasse* fs = Anfordern(QStringLiteral("S1"));
        QVERIFY(fs);
        QCOMPARE(Flanke(fs), QStringList{});
        QCOMPARE(Soll(QStringLiteral("T")), QStringLiteral("0/0"));
        QCOMPARE(Soll(QStringLiteral("X")), QStringLiteral("1"));
    }

    // A2, A3 and A1 lie on the route in this order. The walks from A2 and
    // A1 both reach B over the same track (A2's passes M, which faces as
    // they do); A3's reaches C. B is one flank step, the one A1's search
    // added, after C.
    void zweiWeichenEineSchutzweiche()
    {
        P().Gleisbild(QStringLiteral(". . . 6:B 24 8:M 24 24 30\n"
                                     "124:B1 . . 130:S1 24 4:A2 8:A3 24 4:A1 24 124:B2 . . 130:S2 24\n"
                                     ". . . . . . 7:C\n"
                                     "S1: typ=0\nS2: typ=0\n"
                                     "A1: adresse=11 lage=0\nA2: adresse=12 lage=0\nA3: adresse=13 lage=0\n"
                                     "B: adresse=20 lage=1\nC: adresse=21 lage=0\nM: adresse=22 lage=1"));
        clsFarhrstasse* fs = Anfordern(QStringLiteral("S1"));
        QVERIFY(fs);
        QCOMPARE(Flanke(fs), (QStringList{"C 3", "B 10"}));
        QCOMPARE(Soll(QStringLiteral("B")), QStringLiteral("0"));
        QCOMPARE(Soll(QStringLiteral("C")), QStringLiteral("1"));
        QCOMPARE(Soll(QStringLiteral("M")), QStringLiteral("1"));
        for (const char* name : {"B", "C"}) {
            QVERIFY(P().Weiche(QString::fromUtf8(name))->FlankenSchutz()->Exists(fs->Key()));
            QCOMPARE(P().Weiche(QString::fromUtf8(name))->FlankenSchutz()->Count(), 1);
        }
        QVERIFY(P().Weiche(QStringLiteral("M"))->FlankenSchutz()->Count() == 0);
    }

    // A's flank walk runs along the other track into C, which the route's
    // overlap passes (it comes round from behind S2). C stays as the
    // overlap needs it and is reserved, not claimed.
    void kandidatImEigenenDurchrutschweg()
    {
        P().Gleisbild(QStringLiteral(". . . . 29 24 24 24 24 9:C 24 24 30\n"
                                     "124:B1 . . 130:S1 4:A 24 124:B2 . . 130:S2 24 24 28\n"
                                     "S1: typ=0\nS2: typ=0 dweg=8\n"
                                     "A: adresse=12 lage=0\nC: adresse=20 lage=0"));
        clsFarhrstasse* fs = Anfordern(QStringLiteral("S1"));
        QVERIFY(fs);
        QVERIFY(fs->DWegOK());
        QVERIFY(P().Namen(fs->DWegSchritte()).contains(QStringLiteral("C")));
        QCOMPARE(Flanke(fs), QStringList{});
        QVERIFY(!fs->FlankenschutzOK());
        QCOMPARE(Soll(QStringLiteral("C")), QStringLiteral("0"));
        QVERIFY(!P().Weiche(QStringLiteral("C"))->Stellung());
        QCOMPARE(P().Element(QStringLiteral("C"))->DWegFSKey(), fs->Key());
        QCOMPARE(P().Weiche(QStringLiteral("C"))->FlankenSchutz()->Count(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_Flankenschutz)
#include "tst_Flankenschutz.moc"
