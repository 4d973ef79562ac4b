// Interlocking safety on small layouts: a crossing is held by one route at
// a time; an overlap or flank search never turns a turnout that another
// route holds, and shares one that already lies right; a route is not set
// against its own steps when the decision in advance searches onward from
// its target box; every branch of a three-way turnout is reachable by the
// way searches; a contact on module 0 counts as module 1 for routes too.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "trains/clsZug.h"

#include <memory>

namespace {
// W leads from B1 straight to B2 and by its branch to B4; V from B3 to B5.
const char ZweiWeichen[] = R"(
            .      . . .      .  28  24 124:B4 . . 130:S4 24
            .      . . .      .  26  .  .      . . .      .
            124:B1 . . 130:S1 24 4:W 24 124:B2 . . 130:S2 24
            .      . . .      .  .   .  .      . . .      .
            .      . . .      .  .   .  .      . . .      .
            124:B3 . . 130:S3 24 4:V 24 124:B5 . . 130:S5 24
            S1: adresse=11
            S3: adresse=13
            W: %1
            V: %2
            B1: zug=Z1
            B3: zug=Z1
)";
}

class tst_Verschlusssicherheit : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    clsZug* m_z1 = nullptr;

    clsTestGleisplan& P() { return *m_plan; }
    clsFahrstrassen* Engine() { return (*m_app)->Fahrstrassen(); }
    colFahrstrassenliste* Liste() { return Engine()->Fahrstrassenliste(); }
    QString Anfordern(const QString& start, qint16 richtung = 0)
    {
        return Engine()->Fahrstrasse(P().Element(start), richtung, 0, 0, QString());
    }
    // The commands the dispatcher was given for an element since the last
    // call, as its positions.
    QStringList Befehle(const QString& name)
    {
        QStringList befehle;
        const QString key = P().Element(name)->VollerKey();
        for (const QString& zeile : std::as_const(*m_app->Weichen()->Protokoll)) {
            const QStringList teile = zeile.split(QLatin1Char(' '));
            if (teile.size() >= 3 && teile.at(1) == key)
                befehle << teile.at(2);
        }
        return befehle;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        m_app->Weichen()->Schalten = true;
        m_z1 = P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
    }
    void cleanup()
    {
        // The settings outlive the root.
        (*m_app)->Settings()->setSoftwareZugHalt(false);
        m_plan.reset();
        m_app.reset();
    }

    // Two lines cross at X. The route from S1 over X holds it: the route
    // from S3 over the other track of X is refused, and set once the first
    // is released. One-cell level crossings cross a line across and one
    // down; the two-cell crossings join two lines across (or down) in an X.
    void kreuzung_data()
    {
        QTest::addColumn<QString>("plan");

        const QString kreuz = QStringLiteral(R"(
            .      . . .      .  114:B3 .  .      . .
            .      . . .      .  .      .  .      . .
            .      . . .      .  .      .  .      . .
            .      . . .      .  129:S3 .  .      . .
            124:B1 . . 130:S1 24 %1:X   24 124:B2 . . 130:S2 24
            .      . . .      .  26     .  .      . .
            .      . . .      .  114:B4 .  .      . .
            .      . . .      .  .      .  .      . .
            .      . . .      .  .      .  .      . .
            .      . . .      .  129:S4 .  .      . .
            .      . . .      .  26     .  .      . .
        )");
        QTest::newRow("niveaugleich 25") << kreuz.arg(25);
        QTest::newRow("niveaugleich 27") << kreuz.arg(27);

        // Across: S1 runs to the lower line, S3 to the upper one.
        const QString quer = QStringLiteral(R"(
            124:B1 . . 130:S1 24 %1:X 24 124:B2 . . 130:S2 24
            124:B3 . . 130:S3 24 .    24 124:B4 . . 130:S4 24
        )");
        for (const int typ : {104, 105, 106})
            QTest::newRow(qPrintable(QStringLiteral("quer %1").arg(typ))) << quer.arg(typ);

        // Down: S1 and S3 run down side by side into each other's line.
        const QString laengs = QStringLiteral(R"(
            114:B1 114:B3
            .      .
            .      .
            129:S1 129:S3
            %1:X   .
            26     26
            114:B2 114:B4
            .      .
            .      .
            129:S2 129:S4
            26     26
        )");
        for (const int typ : {112, 116, 120})
            QTest::newRow(qPrintable(QStringLiteral("längs %1").arg(typ))) << laengs.arg(typ);
    }
    void kreuzung()
    {
        QFETCH(QString, plan);
        P().Gleisbild(plan + QStringLiteral("S1: adresse=11\nS2: adresse=12\nS3: adresse=13\nS4: adresse=14\n"));

        const QString erste = Anfordern(QStringLiteral("S1"));
        QVERIFY(!erste.isEmpty());
        QVERIFY(P().Element(QStringLiteral("X"))->Blockiert());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        QVERIFY(Anfordern(QStringLiteral("S3")).isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S3"))->Stellung(), qint16(0));
        QCOMPARE(Liste()->Count(), 1);

        Liste()->Remove(erste, true);
        QVERIFY(!P().Element(QStringLiteral("X"))->Blockiert());
        const QString zweite = Anfordern(QStringLiteral("S3"));
        QVERIFY(!zweite.isEmpty());
        QVERIFY(Anfordern(QStringLiteral("S1")).isEmpty());
        Liste()->Remove(zweite, true);
        QVERIFY(!P().Element(QStringLiteral("X"))->Blockiert());
    }

    // Plain track, no turnout: the route from S1 runs east past B2 into B3.
    // S6 at the start of B3 and S7 at the end of B2 face west; the contact
    // between them acts for trains running west only. The route
    // locks every cell of its way from its signal on, the boxes it passes
    // included: the route from S6 back over the same track into B2 (its
    // start box the first route's target) is refused, in manual and in
    // fully automatic operation, and set once the first is released, which
    // gives every cell back.
    void gegenfahrt_data()
    {
        QTest::addColumn<int>("modus");
        QTest::newRow("Modus 11") << 11;
        QTest::newRow("Modus 13") << 13;
    }
    void gegenfahrt()
    {
        QFETCH(int, modus);
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K1 131:S7 124:B2 . . 24:K2 131:S6 124:B3 . . 130:S2 24:K3 24
            S1: adresse=11
            S2: adresse=12
            S6: adresse=16
            S7: adresse=17
            K1: kontakt=1/1 funktion=111/0
            K2: kontakt=1/2 funktion=0/111
            K3: kontakt=1/3 funktion=111/0
            B1: zug=Z1
        )"));
        // The program drives the trains; this one is driven by hand.
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        m_z1->setHandgesteuert(true);
        (*m_app)->setModus(qint16(modus));
        const QString a = Anfordern(QStringLiteral("S1"));
        QVERIFY2(!a.isEmpty(), qPrintable(Engine()->Ablehnung()));
        QCOMPARE(Liste()->Item(a)->ZielElement(), P().Element(QStringLiteral("B3")));

        QVERIFY(Anfordern(QStringLiteral("S6")).isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S6"))->Stellung(), qint16(0));
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY2(Engine()->Ablehnung().contains(QStringLiteral("von einer anderen Fahrstraße gesperrt")),
                 qPrintable(Engine()->Ablehnung()));
        for (const char* n : {"K1", "S7", "B2", "K2", "S6", "B3", "S2"})
            QVERIFY2(P().Element(QString::fromUtf8(n))->Blockiert(), n);

        Liste()->Remove(a, true);
        for (const char* n : {"K1", "S7", "B2", "K2", "S6", "B3", "S2"})
            QVERIFY2(!P().Element(QString::fromUtf8(n))->Blockiert(), n);
        const QString b = Anfordern(QStringLiteral("S6"));
        QVERIFY(!b.isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S6"))->Stellung(), qint16(1));
        QVERIFY(Anfordern(QStringLiteral("S1")).isEmpty());
    }

    // A's overlap beyond S2 runs over the facing turnout W; B's overlap
    // beyond S5 enters W from its branch. W lies straight for A: B is set
    // without its overlap, W is neither turned nor taken over. When W lies
    // to its branch for A (its train is known, so A's overlap keeps W),
    // both overlaps share it, and each release leaves the other's
    // reservation whole. A flank claim on W keeps it in place the same way.
    void durchrutschwege_data()
    {
        QTest::addColumn<bool>("abzweig");
        QTest::addColumn<bool>("flanke");
        QTest::newRow("W gerade für A") << false << false;
        QTest::newRow("W im Abzweig für beide") << true << false;
        QTest::newRow("W gerade als Flankenschutz") << false << true;
    }
    void durchrutschwege()
    {
        QFETCH(bool, abzweig);
        QFETCH(bool, flanke);
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24 124:B2 . . 130:S2 24 8:W 24 24
            .      . . .      .  .      . . .      .  26  .  .
            .      . . .      .  .      . . .      .  128:S5
            .      . . .      .  .      . . .      .  114:B4
            .      . . .      .  .      . . .      .  .
            .      . . .      .  .      . . .      .  .
            .      . . .      .  .      . . .      .  128:S4
            .      . . .      .  .      . . .      .  114:B3
            .      . . .      .  .      . . .      .  .
            .      . . .      .  .      . . .      .  .
            S1: adresse=11
            S2: adresse=12 dweg=%1
            S4: adresse=14
            S5: adresse=15 dweg=2
            W: adresse=20 lage=%2
        )")
                          .arg(flanke ? 0 : 3)
                          .arg(abzweig ? 1 : 0));
        if (abzweig)
            P().Box(QStringLiteral("B1"))->setZug(m_z1);
        P().LagenMelden();
        clsElemente* w = P().Element(QStringLiteral("W"));
        const QString a = Anfordern(QStringLiteral("S1"));
        QVERIFY(!a.isEmpty());
        if (flanke) {
            // A holds W as flank protection: claimed as a set route does.
            w->Weicheninfo1()->FlankenSchutz()->Add(a, a);
        } else {
            QVERIFY(Liste()->Item(a)->DWegOK());
            QCOMPARE(w->DWegFSKey(), a);
        }
        m_app->Weichen()->Protokoll->clear();

        const QString b = Anfordern(QStringLiteral("S4"));
        QVERIFY(!b.isEmpty());
        QCOMPARE(Liste()->Item(b)->DWegOK(), abzweig);
        QCOMPARE(Befehle(QStringLiteral("W")), QStringList());
        QCOMPARE(w->Weicheninfo1()->Stellung(), abzweig);
        QCOMPARE(w->Weicheninfo1()->SollStellung(), abzweig);
        if (!flanke)
            QCOMPARE(w->DWegFSKey(), a);

        // Released, each route leaves the other's hold on W as it was.
        if (flanke) {
            w->Weicheninfo1()->FlankenSchutz()->Remove(a);
            return;
        }
        if (abzweig) {
            Liste()->Remove(a, true);
            QCOMPARE(w->DWegFSKey(), b);
            Liste()->Remove(b, true);
        } else {
            Liste()->Remove(b, true);
            QCOMPARE(w->DWegFSKey(), a);
            Liste()->Remove(a, true);
        }
        QVERIFY(w->DWegFSKey().isEmpty());
    }

    // The crossing X lies in the overlap of A (B1 to B2) and, shared, in
    // the overlap of C (B4 to B3 in the second diagram), which runs back
    // over the level link. The route on from B2 passes A's overlap, as the
    // route into its start box, but not C's: it is refused while C holds X,
    // and set once C is released.
    void geteilterDurchrutschwegUeberLink()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24 124:B2 . . 130:S2 24 105:X 24 36:L1
            .      . . .      .  .      . . .      .  .     24 36:L2
            S1: adresse=11
            S2: adresse=12 dweg=2
            L1: ziel=M1
            L2: ziel=M2
        )"));
        P().Gleisbild(QStringLiteral(R"(
            37:M1 131:S3 24 124:B3 . . 131:S4 24 124:B4 . .
            37:M2 24     124:B5 . . 130:S5 24
            S3: adresse=13 dweg=3
            S4: adresse=14
            S5: adresse=15
            M1: ziel=L1
            M2: ziel=L2
        )"),
                      2, QStringLiteral("Gleisbild2"));
        clsElemente* x = P().Element(QStringLiteral("X"));
        const QString a = Anfordern(QStringLiteral("S1"));
        QVERIFY(!a.isEmpty());
        QCOMPARE(x->DWegFSKey(), a);
        const QString c = Anfordern(QStringLiteral("S4"));
        QVERIFY(!c.isEmpty());
        clsFarhrstasse* fc = Liste()->Item(c);
        QVERIFY(fc->DWegOK());
        QVERIFY(P().Namen(fc->DWegSchritte()).contains(QStringLiteral("X")));
        QCOMPARE(x->DWegFSKey(), a);

        QVERIFY(Anfordern(QStringLiteral("S2")).isEmpty());
        QCOMPARE(Engine()->Ablehnung(), QStringLiteral("Das Gleis bei X:10  Y: 0 (Gleisbild1) liegt im Durchrutschweg "
                                                       "einer anderen Fahrstraße."));
        QVERIFY(!x->Blockiert());
        QCOMPARE(P().Signal(QStringLiteral("S2"))->Stellung(), qint16(0));

        Liste()->Remove(c, true);
        QCOMPARE(x->DWegFSKey(), a);
        const QString weiter = Anfordern(QStringLiteral("S2"));
        QVERIFY(!weiter.isEmpty());
        QVERIFY(x->Blockiert());
        QCOMPARE(Liste()->Item(weiter)->ZielElement(), P().Element(QStringLiteral("B5")));
    }

    // A reversing loop behind T leads back into the branch of W, which the
    // route from B1 to T passes straight. With the decision in advance on,
    // T's exit searches onward round the loop while the first route is
    // being registered: it must find the route's cells taken, leave W's
    // target position alone, and the first route commands W as its steps
    // need it, if at all.
    void kehrschleife_data()
    {
        QTest::addColumn<int>("vorblock");
        QTest::newRow("ohne Vorausentscheid") << 0;
        QTest::newRow("ein Block voraus") << 1;
        QTest::newRow("zwei Blöcke voraus") << 2;
    }
    void kehrschleife()
    {
        QFETCH(int, vorblock);
        P().Gleisbild(QStringLiteral(R"(
            .      . . .      .  28  24 24     24 24 24     24 30
            .      . . .      .  26  .  .      .  .  .      .  26
            124:B1 . . 130:S1 24 4:W 24 124:T . . 130:S2 24 28
            S1: adresse=11
            S2: adresse=12
            W: adresse=20 lage=0
            B1: zug=Z1
        )"));
        (*m_app)->Settings()->setVorBlockSchritte(qint16(vorblock));
        P().LagenMelden();
        (*m_app)->setModus(13);
        P().Box(QStringLiteral("T"))->setAusfahrtRU(201);
        P().Box(QStringLiteral("T"))->setAusfahrtLO(201);

        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        QCOMPARE(Befehle(QStringLiteral("W")), QStringList());
        QVERIFY(!P().Weiche(QStringLiteral("W"))->Stellung());
        QVERIFY(!P().Weiche(QStringLiteral("W"))->SollStellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        // Nothing but the first route was set.
        QCOMPARE(Liste()->Count(), 1);
    }

    // A three-way turnout D leads straight to B2, by its first branch to
    // B3 and by its second to B4. Each box is reachable by the free-track
    // search, by a drag from B1 and by a typed route command, whichever
    // others are taken.
    void dreiwegweiche_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QStringList>("besetzt");
        QTest::addColumn<QString>("lage");
        QTest::newRow("geradeaus") << "B2" << QStringList{"B3", "B4"} << "0/0";
        QTest::newRow("erster Zweig") << "B3" << QStringList{"B2", "B4"} << "1/0";
        QTest::newRow("zweiter Zweig") << "B4" << QStringList{"B2", "B3"} << "0/1";
    }
    void dreiwegweiche()
    {
        QFETCH(QString, ziel);
        QFETCH(QStringList, besetzt);
        QFETCH(QString, lage);
        const QString plan = QStringLiteral(R"(
            .      . . .      .  28 24 124:B4 . . 130:S4 24
            124:B1 . . 130:S1 24 0:D 24 124:B2 . . 130:S2 24
            .      . . .      .  30 24 124:B3 . . 130:S3 24
            D: adresse=20 adresse2=21 lage=0 lage2=0
            S1: adresse=11
            B1: zug=Z1
        )");
        const auto stellung = [this] {
            clsElemente* d = P().Element(QStringLiteral("D"));
            return QStringLiteral("%1/%2").arg(d->Weicheninfo1()->SollStellung() ? 1 : 0)
                .arg(d->Weicheninfo2()->SollStellung() ? 1 : 0);
        };

        // Free track: the others taken.
        P().Gleisbild(plan);
        for (const QString& name : std::as_const(besetzt))
            P().Box(name)->setZug(P().Zug(QStringLiteral("Z") + name, QStringLiteral("RB"), 1));
        clsElemente* b1 = P().Element(QStringLiteral("B1"));
        qint16 richtung = 1;
        QVERIFY(Engine()->FreiesGleis(b1->ParentGBild(), b1, richtung, m_z1));
        QCOMPARE(stellung(), lage);

        // A drag from B1 to the box, then the route: all boxes free, D set
        // the other way round first.
        for (const QString& name : std::as_const(besetzt))
            P().Box(name)->setZug(nullptr);
        for (const QString& andere : {QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")}) {
            if (andere == ziel)
                continue;
            clsElemente* z = P().Element(andere);
            richtung = 0;
            QVERIFY(Engine()->StartZiel(b1->ParentGBild(), b1, z->ParentGBild(), z, richtung));
        }
        clsElemente* z = P().Element(ziel);
        richtung = 0;
        QVERIFY(Engine()->StartZiel(b1->ParentGBild(), b1, z->ParentGBild(), z, richtung));
        QCOMPARE(stellung(), lage);
        const QString key = Engine()->Fahrstrasse(b1, richtung, 0, 0, QString());
        QVERIFY(!key.isEmpty());
        QCOMPARE(Liste()->Item(key)->ZielElement(), z);

        // Held as another route's flank protection where it lies, D is
        // passed as it lies, and a way that needs it turned is refused.
        Liste()->Remove(key, true);
        clsElemente* d = P().Element(QStringLiteral("D"));
        d->Weicheninfo1()->FlankenSchutz()->Add(QStringLiteral("F"), QStringLiteral("F"));
        richtung = 0;
        QVERIFY(Engine()->StartZiel(b1->ParentGBild(), b1, z->ParentGBild(), z, richtung));
        QCOMPARE(stellung(), lage);
        clsElemente* andere = P().Element(ziel == QStringLiteral("B2") ? QStringLiteral("B4") : QStringLiteral("B2"));
        richtung = 0;
        QVERIFY(!Engine()->StartZiel(b1->ParentGBild(), b1, andere->ParentGBild(), andere, richtung));
        QCOMPARE(stellung(), lage);
        d->Weicheninfo1()->FlankenSchutz()->Remove(QStringLiteral("F"));
    }

    // Both contacts of the route B1 -> B2 sit on module 0, which counts as
    // module 1: they are registered, the first reported passes the train,
    // the last releases the route and hands the train into B2.
    void kontaktAnModulNull_data()
    {
        QTest::addColumn<QString>("k1");
        QTest::addColumn<QString>("k2");
        QTest::newRow("beide an Modul 0") << "0/1" << "0/2";
        QTest::newRow("Haltkontakt an Modul 0") << "1/1" << "0/2";
        QTest::newRow("Modul 1") << "1/1" << "1/2";
    }
    void kontaktAnModulNull()
    {
        QFETCH(QString, k1);
        QFETCH(QString, k2);
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K1 24 124:B2 . . 24:K2 130:S2 24
            S1: adresse=11
            S2: adresse=12
            K1: kontakt=%1 funktion=111/0
            K2: kontakt=%2 funktion=111/0
            B1: zug=Z1
        )")
                          .arg(k1, k2));
        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        clsKontakt* halt = P().Kontakt(QStringLiteral("K2"));
        QCOMPARE(halt->FSKey(), key);
        QVERIFY(halt->FSAuloesung());

        for (const QString& name : {QStringLiteral("K1"), QStringLiteral("K2")})
            (*m_app)->Senden()->Rueckmeldung(P().Kontakt(name)->Rueckmeldenummer());
        QVERIFY(!Liste()->Item(key));
        QVERIFY(!P().Box(QStringLiteral("B1"))->Zug());
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug(), m_z1);
    }

    // The overlap beyond S2 ends on the second cell of the double slip X:
    // that cell has no drive of its own, and X's drive (on its first cell)
    // is commanded, where it lies not being known.
    void kreuzungsweicheZweiteZelle()
    {
        P().Gleisbild(QStringLiteral(R"(
            24 20:X 21:Y 24 131:S2 24 124:B2 . . 131:S1 24 124:B1 . .
            S1: adresse=11
            S2: adresse=12 dweg=2
            X: adresse=30 lage=0
            B1: zug=Z1
        )"));
        clsFarhrstasse* a = Liste()->Item(P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S2")})));
        P().Durchrutschweg(a, QStringLiteral("Y"));
        a->Eintragen(false, false);
        QCOMPARE(Befehle(QStringLiteral("X")), QStringList{QStringLiteral("0")});
    }

    // A turnout a route has to command but cannot, its section being
    // occupied: a new route is refused with the reason, before anything is
    // commanded; a route set before keeps its signal at stop when it is set
    // again (the mode switch) with the turnout's position no longer known,
    // and is set again once the lock has ended.
    void gesperrteWeicheUngewiss()
    {
        P().Gleisbild(QStringLiteral(R"(
            24:K 124:B1 . . 4:W 130:S1 24 124:B2 . . 130:S2 24
            S1: adresse=11
            S2: adresse=12
            W: adresse=20 lage=0
            K: kontakt=1/1 kontakttyp=1
            B1: zug=Z1
        )"));
        clsWeichensteuerung* weichen = (*m_app)->Senden()->Weichensteuerung();
        (*m_app)->setModus(11);
        P().Kontakt(QStringLiteral("K"))->setBelegt(true);
        QVERIFY(Anfordern(QStringLiteral("S1")).isEmpty());
        QCOMPARE(Engine()->Ablehnung(), QStringLiteral("Die Weiche 20 liegt in einem besetzten Gleisabschnitt (Kontakt 1)."));
        QCOMPARE(Liste()->Count(), 0);
        QCOMPARE(Befehle(QStringLiteral("W")), QStringList());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));

        P().Kontakt(QStringLiteral("K"))->setBelegt(false);
        P().LagenMelden();
        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        P().Kontakt(QStringLiteral("K"))->setBelegt(true);
        weichen->Grundstellung(false);
        (*m_app)->setModus(12);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QVERIFY(Liste()->Item(key));
        QVERIFY(P().Element(QStringLiteral("W"))->Blockiert());

        // The box says why its train waits. Once the section is free, the
        // next tick sets the route again: the turnout is commanded, and its
        // report clears the signal.
        const clsZugbox* b1 = P().Element(QStringLiteral("B1"))->ZugBox();
        const QString grund = QStringLiteral("Die Weiche 20 liegt in einem besetzten Gleisabschnitt (Kontakt 1). Die "
                                             "Fahrstraße bleibt gestellt, ihr Signal auf Halt.");
        QCOMPARE(b1->Wartegrund(), grund);
        const qsizetype vorher = Befehle(QStringLiteral("W")).size();
        weichen->Sperrenkontrolle();
        QCOMPARE(Befehle(QStringLiteral("W")).size(), vorher);
        QCOMPARE(b1->Wartegrund(), grund);
        P().Kontakt(QStringLiteral("K"))->setBelegt(false);
        weichen->Sperrenkontrolle();
        QCOMPARE(Befehle(QStringLiteral("W")).size(), vorher + 1);
        P().LagenMelden();
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QCOMPARE(b1->Wartegrund(), QString());
    }

    // A turnout that shares its switching address with a locked one cannot
    // be commanded either: the route is refused while it would have to
    // command it; a route set again meanwhile keeps its signal at stop, says
    // why its train waits, and goes on once the other section is free.
    void geteilteAdresseGesperrt()
    {
        P().Gleisbild(QStringLiteral(R"(
            24 124:B1 . . 4:W 130:S1 24 124:B2 . . 130:S2 24
            . . . . . . . . . . . .
            . . . . . . . . . . . .
            . . . . . . 24:K 4:W2 24 . . .
            S1: adresse=11
            S2: adresse=12
            W: adresse=20 lage=0
            W2: adresse=20 lage=0
            K: kontakt=1/1 kontakttyp=1
            B1: zug=Z1
        )"));
        clsWeichensteuerung* weichen = (*m_app)->Senden()->Weichensteuerung();
        (*m_app)->setModus(11);
        const QString gesperrt = QStringLiteral("Die Weiche 20 liegt in einem besetzten Gleisabschnitt (Kontakt 1).");
        P().Kontakt(QStringLiteral("K"))->setBelegt(true);
        QVERIFY(Anfordern(QStringLiteral("S1")).isEmpty());
        QCOMPARE(Engine()->Ablehnung(), gesperrt);
        QCOMPARE(Liste()->Count(), 0);

        P().Kontakt(QStringLiteral("K"))->setBelegt(false);
        P().LagenMelden();
        QVERIFY(!Anfordern(QStringLiteral("S1")).isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        P().Kontakt(QStringLiteral("K"))->setBelegt(true);
        weichen->Grundstellung(false);
        Befehle(QStringLiteral("S1"));
        m_app->Weichen()->Protokoll->clear();
        (*m_app)->setModus(12);
        QCOMPARE(Befehle(QStringLiteral("S1")), QStringList{QStringLiteral("0")});
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        const clsZugbox* b1 = P().Element(QStringLiteral("B1"))->ZugBox();
        QCOMPARE(b1->Wartegrund(), gesperrt + QStringLiteral(" Die Fahrstraße bleibt gestellt, ihr Signal auf Halt."));
        weichen->Sperrenkontrolle();
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));

        P().Kontakt(QStringLiteral("K"))->setBelegt(false);
        weichen->Sperrenkontrolle();
        P().LagenMelden();
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QCOMPARE(b1->Wartegrund(), QString());
    }

    // W and V share address 20: a command moves both. The route from S3
    // holds V straight. A route from S1 that needs W to the branch would
    // move V under it: it is refused, and nothing goes to address 20. A
    // route that needs W straight is set; set again once the positions are
    // unknown, both routes command the address and clear their signals.
    // Released, the route from S1 leaves W where it is, though W is to go
    // to the branch after release, for that would move V.
    void geteilteAdresseGehalten()
    {
        P().Gleisbild(QString::fromUtf8(ZweiWeichen)
                          .arg(QStringLiteral("adresse=20 lage=0 nach=1"), QStringLiteral("adresse=20 lage=0")));
        clsWeichensteuerung* weichen = (*m_app)->Senden()->Weichensteuerung();
        const auto adresse20 = [this] {
            QStringList befehle = Befehle(QStringLiteral("W")) + Befehle(QStringLiteral("V"));
            m_app->Weichen()->Protokoll->clear();
            return befehle;
        };
        P().LagenMelden();
        (*m_app)->setModus(11);
        const QString a = Anfordern(QStringLiteral("S3"));
        QVERIFY(!a.isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S3"))->Stellung(), qint16(1));
        adresse20();

        clsElemente* b1 = P().Element(QStringLiteral("B1"));
        clsElemente* b4 = P().Element(QStringLiteral("B4"));
        qint16 richtung = 0;
        QVERIFY(Engine()->StartZiel(b1->ParentGBild(), b1, b4->ParentGBild(), b4, richtung));
        QVERIFY(Engine()->Fahrstrasse(b1, richtung, 0, 0, QString()).isEmpty());
        QCOMPARE(Engine()->Ablehnung(),
                 QStringLiteral("Die Weiche 20 gehört zu einer gestellten Fahrstraße und wird nicht gestellt."));
        QCOMPARE(adresse20(), QStringList());
        QVERIFY(!P().Weiche(QStringLiteral("V"))->Stellung());

        clsElemente* b2 = P().Element(QStringLiteral("B2"));
        richtung = 0;
        QVERIFY(Engine()->StartZiel(b1->ParentGBild(), b1, b2->ParentGBild(), b2, richtung));
        const QString b = Engine()->Fahrstrasse(b1, richtung, 0, 0, QString());
        QVERIFY(!b.isEmpty());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        weichen->Grundstellung(false);
        adresse20();
        (*m_app)->setModus(12);
        QVERIFY(!adresse20().isEmpty());
        P().LagenMelden();
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QCOMPARE(P().Signal(QStringLiteral("S3"))->Stellung(), qint16(1));

        adresse20();
        Liste()->Remove(b, true);
        QVERIFY(!Liste()->Item(b));
        QCOMPARE(adresse20(), QStringList());
        QVERIFY(!P().Weiche(QStringLiteral("V"))->Stellung());
    }

    // V, held straight by the route from S3, is given W's address while the
    // route from S1 holds W to the branch. Set again, neither route commands
    // the address: both keep their signals at stop and say why.
    void geteilteAdresseWiderstreit()
    {
        P().Gleisbild(QString::fromUtf8(ZweiWeichen)
                          .arg(QStringLiteral("adresse=20 lage=1"), QStringLiteral("adresse=21 lage=0")));
        P().Box(QStringLiteral("B2"))->setZug(P().Zug(QStringLiteral("Z2"), QStringLiteral("RB"), 2));
        clsWeichensteuerung* weichen = (*m_app)->Senden()->Weichensteuerung();
        P().LagenMelden();
        (*m_app)->setModus(11);
        QVERIFY(!Anfordern(QStringLiteral("S1")).isEmpty());
        QVERIFY(!Anfordern(QStringLiteral("S3")).isEmpty());
        QVERIFY(P().Weiche(QStringLiteral("W"))->SollStellung());
        P().Weiche(QStringLiteral("V"))->setAdresse(20);

        weichen->Grundstellung(false);
        m_app->Weichen()->Protokoll->clear();
        (*m_app)->setModus(12);
        QCOMPARE(Befehle(QStringLiteral("W")) + Befehle(QStringLiteral("V")), QStringList());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QCOMPARE(P().Signal(QStringLiteral("S3"))->Stellung(), qint16(0));
        const QString grund = QStringLiteral("Die Weiche 20 gehört zu einer gestellten Fahrstraße und wird nicht "
                                             "gestellt. Die Fahrstraße bleibt gestellt, ihr Signal auf Halt.");
        QCOMPARE(P().Element(QStringLiteral("B1"))->ZugBox()->Wartegrund(), grund);
        QCOMPARE(P().Element(QStringLiteral("B3"))->ZugBox()->Wartegrund(), grund);
    }

    // The way from B1 to B4 runs over W to the branch and over V straight,
    // both at address 20: one output cannot give both, unless V's drive is
    // wired the other way round.
    void geteilteAdresseSelbst_data()
    {
        QTest::addColumn<QString>("tausche");
        QTest::addColumn<QString>("grund");
        QTest::newRow("verschieden") << "0"
                                     << "Die Fahrstraße bräuchte die Weichen an Adresse 20 in verschiedenen Lagen.";
        QTest::newRow("getauscht") << "1" << QString();
    }
    void geteilteAdresseSelbst()
    {
        QFETCH(QString, tausche);
        QFETCH(QString, grund);
        P().Gleisbild(QStringLiteral(R"(
            .      . . .      .  28  24 4:V 24 124:B4 . . 130:S4 24
            .      . . .      .  26  .  .   .  .      . . .      .
            124:B1 . . 130:S1 24 4:W 24 24  24 124:B2 . . 130:S2 24
            S1: adresse=11
            W: adresse=20 lage=0
            V: adresse=20 lage=0 tausche=%1
            B1: zug=Z1
        )").arg(tausche));
        P().LagenMelden();
        (*m_app)->setModus(11);
        clsElemente* b1 = P().Element(QStringLiteral("B1"));
        clsElemente* b4 = P().Element(QStringLiteral("B4"));
        qint16 richtung = 0;
        QVERIFY(Engine()->StartZiel(b1->ParentGBild(), b1, b4->ParentGBild(), b4, richtung));
        const QString key = Engine()->Fahrstrasse(b1, richtung, 0, 0, QString());
        QCOMPARE(key.isEmpty(), !grund.isEmpty());
        if (key.isEmpty()) {
            QCOMPARE(Engine()->Ablehnung(), grund);
            QCOMPARE(Befehle(QStringLiteral("W")) + Befehle(QStringLiteral("V")), QStringList());
        } else {
            P().LagenMelden();
            QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        }
    }

    // The overlap past S1 ends in the slip's second cell; V, guarding the
    // slip's side track, is the route's flank turnout and shares its address
    // with the slip's drive. What the route holds itself does not keep it
    // from commanding that address: V goes to its flank position and S2
    // shows proceed.
    void geteilteAdresseEigenerDurchrutschweg()
    {
        P().Gleisbild(QStringLiteral(R"(
            32 24 24 16:W 17 24 131:S1 24 124:B1 . . 24 130:S3 131:S2 24 124:B2 . . 24 130:S4 24 33
            .  .  .  26   .  .  .      .  .      . . .  .      .      .  .      . . .  .      .  .
            .  .  .  26   .  .  .      .  .      . . .  .      .      .  .      . . .  .      .  .
            32 24 24 4:V  24 24 33
            S1: adresse=11 dweg=2
            S2: adresse=12
            W: adresse=21 lage=1
            V: adresse=21
            B2: zug=Z1
        )"));
        P().LagenMelden();
        // The station reports address 21 at the branch: V leads onto the
        // slip's side track.
        (*m_app)->Senden()->Weichensteuerung()->Stellen(21, -1, 0, true);
        QVERIFY(P().Weiche(QStringLiteral("V"))->Stellung() && P().Weiche(QStringLiteral("W"))->SollStellung());
        (*m_app)->setModus(11);
        m_app->Weichen()->Protokoll->clear();
        const QString key = Anfordern(QStringLiteral("S2"));
        QVERIFY(!key.isEmpty());
        clsFarhrstasse* route = Liste()->Item(key);
        QVERIFY(route && route->FlankenschutzOK() && route->DWegOK());
        P().LagenMelden();
        QCOMPARE(route->Sperrhalt(), QString());
        QCOMPARE(Befehle(QStringLiteral("V")), QStringList{QStringLiteral("0")});
        QCOMPARE(P().Signal(QStringLiteral("S2"))->Stellung(), qint16(1));
    }
};

RALVENTO_TEST_MAIN(tst_Verschlusssicherheit)
#include "tst_Verschlusssicherheit.moc"
