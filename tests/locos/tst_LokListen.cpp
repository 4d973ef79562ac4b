// Testmarke: asan
// Lists that change while they are walked: locomotives taken out of the
// roster while their ramp runs, or by a handler in the middle of a ramp pass,
// a copy of the address registry or the check of the scheduled direction
// changes. The walks go on with the others and touch nothing that is gone.

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "locos/colLokUmschalVZen.h"
#include "locos/colLokadressen.h"

#include <memory>

class tst_LokListen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;

    void Entfernen(const QString& key) { QVERIFY(t->Verwaltung()->Loks()->Remove(key)); }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokTestbett>(); }
    void cleanup() { t.reset(); }

    void entferntWaehrendDerRampe()
    {
        clsLok* a = t->Lok(QStringLiteral("L1"), 1, 0, 14, 1);
        t->Lok(QStringLiteral("L2"), 2, 0, 14, 1);
        clsLok* c = t->Lok(QStringLiteral("L3"), 3, 0, 14, 1);
        for (const QString& key : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")})
            t->Verwaltung()->Loks()->Item(key)->setSollSpeed(4);
        t->Ticks(3);
        QCOMPARE(t->Rampe()->Count(), 3);
        Entfernen(QStringLiteral("L2"));
        QCOMPARE(t->Rampe()->Schluessel(), (QStringList{"L1", "L3"}));
        t->Leeren();
        t->Ticks(10);
        QCOMPARE(a->IstSpeed(), qint16(4));
        QCOMPARE(c->IstSpeed(), qint16(4));
        QCOMPARE(t->Rampe()->Count(), 0);
        QCOMPARE(t->Befehle(), (QStringList{"1,3,0,0,0,1", "3,3,0,0,0,1", "1,4,0,0,0,1", "3,4,0,0,0,1"}));
        // Its address lost it as well.
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L2"))->SteuerungLoks()->Count(), 0);
    }

    void entferntImDurchlauf()
    {
        // The first locomotive's step makes a handler take the next two out
        // of the roster, in the middle of the pass.
        clsLok* a = t->Lok(QStringLiteral("L1"), 1, 0, 14, 1);
        clsLok* b = t->Lok(QStringLiteral("L2"), 2, 0, 14, 1);
        clsLok* c = t->Lok(QStringLiteral("L3"), 3, 0, 14, 1);
        clsLok* d = t->Lok(QStringLiteral("L4"), 4, 0, 14, 1);
        for (clsLok* lok : {a, b, c, d})
            lok->setSollSpeed(2);
        bool einmal = true;
        connect(a, &clsLok::Geschwindigkeit, this, [&](qint16, qint16 ist) {
            if (ist == 1 && einmal) {
                einmal = false;
                Entfernen(QStringLiteral("L2"));
                Entfernen(QStringLiteral("L3"));
            }
        });
        Q_UNUSED(b)
        Q_UNUSED(c)
        t->Ticks(1);
        QCOMPARE(t->Befehle(), (QStringList{"1,1,0,0,0,1", "4,1,0,0,0,1"}));
        t->Ticks(2);
        QCOMPARE(a->IstSpeed(), qint16(2));
        QCOMPARE(d->IstSpeed(), qint16(2));
        QCOMPARE(t->Rampe()->Count(), 0);
    }

    void verlaesstDieRampeImDurchlauf()
    {
        // Two locomotives on one address: the first one's step copies into
        // the second, which thereby reaches its target and leaves the set
        // before its turn in the same pass.
        clsLok* a = t->Lok(QStringLiteral("L1"), 5, 0, 14, 1);
        clsLok* b = t->Lok(QStringLiteral("L2"), 5, 0, 14, 1);
        a->setSollSpeed(4);
        b->setSollSpeed(1);
        t->Ticks(1);
        QCOMPARE(t->Befehle(), QStringList{"5,1,0,0,0,1"});
        QCOMPARE(b->IstSpeed(), qint16(1));
        QCOMPARE(t->Rampe()->Schluessel(), QStringList{"L1"});
        t->Ticks(10);
        QCOMPARE(a->IstSpeed(), qint16(4));
        QCOMPARE(t->Rampe()->Count(), 0);
    }

    void entferntInDerKopie()
    {
        // A handler of the first locomotive on the address takes the last
        // one out of the roster while the registry copies a state.
        clsLok* a = t->Lok(QStringLiteral("L1"), 3);
        clsLok* b = t->Lok(QStringLiteral("L2"), 3);
        t->Lok(QStringLiteral("L3"), 3);
        connect(a, &clsLok::StatusF1, this, [&](bool an) {
            if (an && t->Verwaltung()->Loks()->Item(QStringLiteral("L3")))
                Entfernen(QStringLiteral("L3"));
        });
        t->Register()->Steuern(3, 6, false, false, true, false, false, false, false);
        QCOMPARE(t->Befehle(), QStringList{"3,6,0,0,1,1"});
        QVERIFY(a->F1() && b->F1());
        QCOMPARE(b->IstSpeed(), qint16(6));
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L3"))->SteuerungLoks()->Schluessel(),
                 (QStringList{"L1", "L2"}));
        // The same with a reported state.
        t->Lok(QStringLiteral("L3"), 3);
        t->Register()->Steuern(3, 2, false, false, false, false, false, false, true);
        t->Register()->Steuern(3, 2, false, false, true, false, false, false, true);
        QCOMPARE(b->SollSpeed(), qint16(2));
        QVERIFY(!t->Verwaltung()->Loks()->Item(QStringLiteral("L3")));
    }

    void geplanteWechselImDurchlauf()
    {
        // The first locomotive's direction change takes the second
        // locomotive and its entry away; an entry whose locomotive is gone
        // goes when it is due, without effect.
        clsLok* a = t->Lok(QStringLiteral("L1"), 1);
        t->Lok(QStringLiteral("L2"), 2);
        t->Lok(QStringLiteral("L3"), 3);
        colLokUmschalVZen* plan = t->Verwaltung()->LokUmschalVZen();
        const QDateTime faellig = clsUhr::Jetzt().addSecs(1);
        for (const QString& key : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")})
            plan->Add(key, t->Verwaltung()->Loks()->Item(key), true, faellig);
        connect(a, &clsLok::Richtungswechsel, this, [&](bool richtung) {
            if (richtung && plan->Item(QStringLiteral("L2"))) {
                plan->Remove(QStringLiteral("L2"));
                Entfernen(QStringLiteral("L2"));
            }
        });
        Entfernen(QStringLiteral("L3"));
        clsUhr::Vorstellen(2000);
        t->Ticks(8);
        QCOMPARE(plan->Count(), 0);
        QVERIFY(a->Richtung());
        QCOMPARE(t->Befehle(), QStringList{"1,0,1,0,0,1"});
    }

    void rosterGeleert()
    {
        // A project closed while ramps run: the roster is emptied, the ramp
        // set and the addresses hold nothing that is gone.
        for (int i = 1; i <= 4; ++i)
            t->Lok(QStringLiteral("L%1").arg(i), qint16(i % 2 + 1), 2, 14, 2)->setSollSpeed(9);
        t->Verwaltung()->LokUmschalVZen()->Add(QStringLiteral("L1"), t->Verwaltung()->Loks()->Item(QStringLiteral("L1")),
                                               true, clsUhr::Jetzt());
        t->Ticks(5);
        t->Verwaltung()->Loks()->Clear();
        QCOMPARE(t->Rampe()->Count(), 0);
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L1"))->SteuerungLoks()->Count(), 0);
        QCOMPARE(t->Register()->Lokadressen()->Item(QStringLiteral("L2"))->SteuerungLoks()->Count(), 0);
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("L0001")));
        QVERIFY(!t->baum->KnotenVorhanden(QStringLiteral("L0002")));
        t->Leeren();
        clsUhr::Vorstellen(2000);
        t->Ticks(16);
        QVERIFY(t->Befehle().isEmpty());
        QCOMPARE(t->Verwaltung()->LokUmschalVZen()->Count(), 0);
    }

    void nachfolgerUnterGleichemSchluessel()
    {
        // The roster is emptied (project closed) while a change is due
        // ahead; the locomotive read again under the same key gets its own
        // change, which turns it when due. The entry of the one that went
        // does not hold the key.
        colLokUmschalVZen* plan = t->Verwaltung()->LokUmschalVZen();
        QVERIFY(plan->Add(QStringLiteral("L1"), t->Lok(QStringLiteral("L1"), 1), true, clsUhr::Jetzt().addSecs(5)));
        t->Verwaltung()->Loks()->Clear();
        clsLok* neu = t->Lok(QStringLiteral("L1"), 1);
        QVERIFY(!neu->Richtung());
        QVERIFY(plan->Add(QStringLiteral("L1"), neu, true, clsUhr::Jetzt().addSecs(5)));
        QCOMPARE(plan->Count(), 1);
        clsUhr::Vorstellen(6000);
        t->Ticks(8);
        QVERIFY(neu->Richtung());
        QCOMPARE(plan->Count(), 0);
        // An entry of a locomotive that is still there keeps its place.
        QVERIFY(plan->Add(QStringLiteral("L1"), neu, false, clsUhr::Jetzt().addSecs(5)));
        QVERIFY(!plan->Add(QStringLiteral("L1"), neu, true, clsUhr::Jetzt().addSecs(1)));
        QCOMPARE(plan->Item(QStringLiteral("L1"))->Sollrichtung(), false);
    }
};

RALVENTO_TEST_MAIN(tst_LokListen)
#include "tst_LokListen.moc"
