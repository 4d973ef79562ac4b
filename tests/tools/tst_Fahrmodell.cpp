// The motion model of the simulated command stations: a train covers the
// places of its length, its tail leaves a contact or turnout only after its
// front has gone on that far, no contact off the ways is ever reported, a
// turnout moved under a train and a signal passed at Hp0 are findings.
#include "Testumgebung.h"

#include "tools/zentrale/clsSimFahrwege.h"

class tst_Fahrmodell : public QObject
{
    Q_OBJECT

    using F = clsSimFahrwege;
    F modell;
    QMap<int, QPair<int, int>> module;
    QHash<int, int> lagen;

    // One read of every module.
    void Lesen() { modell.Bewegen(module, 0, [this](int a) { return lagen.value(a, -1); }, [](const QString&) {}); }
    // The contacts reported occupied, in number order.
    QList<int> Belegt() const
    {
        QList<int> ergebnis;
        for (auto it = module.cbegin(); it != module.cend(); ++it)
            for (int bit = 0; bit < 16; ++bit) {
                const int wert = bit < 8 ? it.value().first : it.value().second;
                if (wert & (0x80 >> (bit % 8)))
                    ergebnis << (it.key() - 1) * 16 + bit + 1;
            }
        return ergebnis;
    }

private Q_SLOTS:
    void init()
    {
        modell = F();
        module.clear();
        lagen.clear();
    }

    // After each read, the contacts occupied and the turnout covered, for
    // trains of one and of three places on a way over turnout 10.
    void schwanz_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QList<QList<int>>>("belegt");
        QTest::addColumn<QList<bool>>("aufWeiche");
        QTest::newRow("eine Stelle") << 1 << QList<QList<int>>{{1}, {}, {}, {2}, {}, {}}
                                     << QList<bool>{false, true, false, false, false, false};
        QTest::newRow("drei Stellen") << 3 << QList<QList<int>>{{1}, {1}, {1}, {2}, {2}, {2}}
                                      << QList<bool>{false, true, true, true, false, false};
    }
    void schwanz()
    {
        QFETCH(int, laenge);
        QFETCH(QList<QList<int>>, belegt);
        QFETCH(QList<bool>, aufWeiche);
        modell.setZuglaenge(3, laenge);
        modell.setWeg(3, {1, F::W(10), F::G(), 2, F::G(), F::G()});
        modell.setFahrstufe(3, 8);
        for (qsizetype i = 0; i < belegt.size(); ++i) {
            Lesen();
            QCOMPARE(Belegt(), belegt.at(i));
            QCOMPARE(modell.ZugAufWeiche(10) == 3, aufWeiche.at(i));
        }
        // Only the contacts of the way were ever set; the train stands on
        // its last places once the way is run out.
        Lesen();
        QCOMPARE(Belegt(), belegt.last());
        QVERIFY(modell.Befunde().isEmpty());
    }

    // A standing train keeps its places; a braking one rolls one place on.
    void stehenUndRollen()
    {
        modell.setZuglaenge(3, 2);
        modell.setFahrweg(3, {1, 2, 3});
        Lesen();
        QCOMPARE(Belegt(), QList<int>{});
        modell.setFahrstufe(3, 5);
        Lesen();
        modell.setFahrstufe(3, 0);
        Lesen();
        QCOMPARE(Belegt(), (QList<int>{1, 2}));
        Lesen();
        QCOMPARE(Belegt(), (QList<int>{1, 2}));
        QCOMPARE(modell.Fahrweg(3), QList<int>{3});
    }

    // A turnout switched while a train covers it is a finding, once it
    // changes; a signal passed at red is one, at green none.
    void befunde()
    {
        modell.setZuglaenge(4, 2);
        modell.setWeg(4, {F::S(13), F::W(12), 5, F::S(15), 6});
        lagen.insert(13, 1);
        lagen.insert(15, 0);
        modell.setFahrstufe(4, 6);
        Lesen();
        Lesen();
        modell.Gestellt(12, 0, 0, [](const QString&) {});
        QVERIFY(modell.Befunde().isEmpty());
        modell.Gestellt(12, 1, 0, [](const QString&) {});
        QCOMPARE(modell.Befunde(), QStringList{QStringLiteral("Weiche 12 unter Lok 4 gestellt")});
        Lesen();
        Lesen();
        QCOMPARE(modell.Befunde().last(), QStringLiteral("Lok 4 fährt an Signal 15 bei Hp0 vorbei"));
        QCOMPARE(modell.Befunde().size(), 2);
        // Behind the tail the turnout is free again.
        modell.Gestellt(12, 0, 1, [](const QString&) {});
        QCOMPARE(modell.Befunde().size(), 2);
    }
};

RALVENTO_TEST_MAIN(tst_Fahrmodell)
#include "tst_Fahrmodell.moc"
