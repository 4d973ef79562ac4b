// Speed ramps and scheduled direction changes on the central timer: on which
// tick each step goes out (once), braking to a stop, a direction change at
// standstill and in motion, and scheduled changes that fall due by the
// program's clock, checked in their phase of the timer's cycle.

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "locos/colLokUmschalVZen.h"

#include <QSignalSpy>

#include <memory>

class tst_Rampe : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;

    // Runs ticks until the locomotive has left the ramp set (at most 200).
    void Ausrollen(clsLok* lok)
    {
        for (int i = 0; i < 200 && t->Rampe()->Position(lok) > 0; ++i)
            t->Ticks(1);
        QVERIFY(t->Rampe()->Position(lok) == 0);
    }

    // Ticks until the timer's next tick runs phase 2 (the check of the
    // scheduled direction changes), without running it.
    void VorPhase2()
    {
        while (t->takt->Phase() != 1)
            t->Ticks(1);
    }

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokTestbett>(); }
    void cleanup() { t.reset(); }

    void rampe_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("beschleuigung");
        QTest::addColumn<int>("vorher");   // actual step reached by a ramp before, 0: a new locomotive
        QTest::addColumn<int>("ziel");
        QTest::addColumn<QString>("schritte"); // "tick:step" of every command, ticks counted from the new target
        QTest::newRow("Min 3, Beschleunigung 1, Ziel 6") << 3 << 1 << 0 << 6 << "1:3 3:4 5:5 7:6";
        QTest::newRow("Ziel 0 aus Stufe 4, Min 3") << 3 << 1 << 4 << 0 << "2:3 4:0";
        QTest::newRow("Beschleunigung 2, nach einer Rampe") << 1 << 2 << 5 << 7 << "3:6 6:7";
        QTest::newRow("Beschleunigung 0 mit Rampe aus dem Stand") << 2 << 0 << 0 << 4 << "0:4";
        QTest::newRow("Bremsen mit Beschleunigung 3") << 2 << 3 << 5 << 0 << "4:4 8:3 12:2 16:0";
        QTest::newRow("Anfahren ohne Mindeststufe") << 0 << 1 << 0 << 3 << "1:1 3:2 5:3";
        QTest::newRow("Anfahren über Max hinaus begrenzt") << 12 << 0 << 0 << 20 << "0:14";
    }
    void rampe()
    {
        QFETCH(int, min);
        QFETCH(int, beschleuigung);
        QFETCH(int, vorher);
        QFETCH(int, ziel);
        QFETCH(QString, schritte);
        clsLok* lok = t->Lok(QStringLiteral("L1"), 9, qint16(min), 14, qint16(beschleuigung));
        if (vorher > 0) {
            lok->setSollSpeed(vorher);
            Ausrollen(lok);
            QCOMPARE(int(lok->IstSpeed()), vorher);
            // The ramp rests while nothing is to do.
            clsUhr::Vorstellen(2000);
        }
        t->Leeren();
        QStringList gesehen;
        int bisher = 0;
        auto sammeln = [&](int tick) {
            const QStringList b = t->Befehle();
            for (int i = bisher; i < b.size(); ++i) {
                QCOMPARE(b.at(i).section(QLatin1Char(','), 0, 0), QStringLiteral("9"));
                gesehen << QStringLiteral("%1:%2").arg(tick).arg(b.at(i).section(QLatin1Char(','), 1, 1));
            }
            bisher = int(b.size());
        };
        lok->setSollSpeed(ziel);
        sammeln(0);
        for (int tick = 1; tick <= 40; ++tick) {
            t->Ticks(1);
            sammeln(tick);
        }
        QCOMPARE(gesehen.join(QLatin1Char(' ')), schritte);
        QCOMPARE(lok->IstSpeed(), lok->SollSpeed());
        QCOMPARE(t->Rampe()->Count(), 0);
    }

    void taktImSchritt()
    {
        // A message shown from inside a step's command lets the timer run:
        // a tick inside the step counts the countdown down but does not step
        // again, so the steps keep their order and their spacing.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 9, 3, 14, 1);
        int tiefe = 0;
        connect(lok, &clsLok::Geschwindigkeit, this, [&](qint16, qint16) {
            if (tiefe > 0)
                return;
            ++tiefe;
            t->Ticks(1);
            --tiefe;
        });
        lok->setSollSpeed(6);
        Ausrollen(lok);
        QCOMPARE(t->Befehle(), (QStringList{"9,3,0,0,0,1", "9,4,0,0,0,1", "9,5,0,0,0,1", "9,6,0,0,0,1"}));
    }

    void richtungswechselImStand()
    {
        // With momentum a standing locomotive changes its direction on the
        // next tick whose countdown has run down, without a command.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 9, 3, 14, 2);
        lok->setSollSpeed(4);
        Ausrollen(lok);
        lok->setSollSpeed(0);
        Ausrollen(lok);
        QCOMPARE(lok->IstSpeed(), qint16(0));
        t->Leeren();
        QSignalSpy wechsel(lok, &clsLok::Richtungswechsel);
        lok->setSollRichtungWechseln(true);
        QVERIFY(t->Befehle().isEmpty());
        QVERIFY(wechsel.isEmpty());
        // The countdown loaded at the last step runs down first.
        t->Ticks(2);
        QVERIFY(wechsel.isEmpty());
        t->Ticks(1);
        QCOMPARE(wechsel.size(), 1);
        QVERIFY(lok->Richtung());
        QVERIFY(!lok->SollRichtungWechseln());
        t->Ticks(20);
        QVERIFY(t->Befehle().isEmpty());
        // It stays in the ramp set until its next target; the next command
        // carries the new direction.
        QVERIFY(t->Rampe()->Position(lok) > 0);
        lok->setSollSpeed(5);
        Ausrollen(lok);
        QCOMPARE(t->Befehle().first(), QStringLiteral("9,3,1,0,0,1"));
    }

    void richtungswechselInFahrt()
    {
        clsLok* lok = t->Lok(QStringLiteral("L1"), 9, 3, 14, 1);
        lok->setSollSpeed(6);
        Ausrollen(lok);
        t->Leeren();
        QSignalSpy wechsel(lok, &clsLok::Richtungswechsel);
        lok->setSollRichtungWechseln(true);
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QVERIFY(t->Befehle().isEmpty());
        Ausrollen(lok);
        // It brakes step by step in the old direction; at step 0 the
        // direction changes and step 0 goes out with the new one only.
        QCOMPARE(t->Befehle(), (QStringList{"9,5,0,0,0,1", "9,4,0,0,0,1", "9,3,0,0,0,1", "9,0,1,0,0,1"}));
        QVERIFY(lok->Richtung());
        QVERIFY(!lok->SollRichtungWechseln());
        QCOMPARE(wechsel.size() > 0, true);
        QCOMPARE(wechsel.last().at(0).toBool(), true);
        t->Leeren();
        t->Ticks(20);
        QVERIFY(t->Befehle().isEmpty());
    }

    void geplanteRichtungswechsel()
    {
        clsLok* wechselt = t->Lok(QStringLiteral("L1"), 9);
        clsLok* hatSie = t->Lok(QStringLiteral("L2"), 10);
        clsLok* spaeter = t->Lok(QStringLiteral("L3"), 11);
        hatSie->setRichtung(true);
        colLokUmschalVZen* plan = t->Verwaltung()->LokUmschalVZen();
        const QDateTime jetzt = clsUhr::Jetzt();
        QVERIFY(plan->Add(QStringLiteral("L1"), wechselt, true, jetzt.addSecs(5)));
        QVERIFY(plan->Add(QStringLiteral("L2"), hatSie, true, jetzt.addSecs(5)));
        QVERIFY(plan->Add(QStringLiteral("L3"), spaeter, true, jetzt.addSecs(10)));
        // A second entry under a key is dropped; the first stays.
        QVERIFY(!plan->Add(QStringLiteral("L1"), wechselt, false, jetzt.addSecs(1)));
        QCOMPARE(plan->Count(), 3);
        QCOMPARE(plan->Item(QStringLiteral("L1"))->Zeitpunkt(), jetzt.addSecs(5));
        QVERIFY(plan->Item(QStringLiteral("L1"))->Sollrichtung());

        // Due exactly now is not yet earlier than now, also in the second's
        // last millisecond.
        clsUhr::Stellen(jetzt.addSecs(5));
        t->Ticks(8);
        clsUhr::Vorstellen(999);
        t->Ticks(8);
        QCOMPARE(plan->Count(), 3);
        QVERIFY(!wechselt->Richtung());
        QVERIFY(t->Befehle().isEmpty());

        // Only phase 2 of the cycle checks them.
        clsUhr::Stellen(jetzt.addSecs(6));
        VorPhase2();
        QCOMPARE(plan->Count(), 3);
        t->Ticks(1);
        QCOMPARE(t->takt->Phase(), 2);
        QCOMPARE(plan->Schluessel(), QStringList{"L3"});
        // The standing locomotive without momentum reverses at once; the one
        // that had the direction is left as it was.
        QVERIFY(wechselt->Richtung());
        QCOMPARE(t->Befehle(), QStringList{"9,0,1,0,0,1"});
        QVERIFY(hatSie->Richtung());
        QVERIFY(!hatSie->SollRichtungWechseln());

        clsUhr::Stellen(jetzt.addSecs(11));
        t->Ticks(8);
        QCOMPARE(plan->Count(), 0);
        QVERIFY(spaeter->Richtung());
    }

    void geplanterRichtungswechselMitRampe()
    {
        // A moving locomotive with momentum brakes along its ramp and
        // reverses at standstill.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 9, 2, 14, 1);
        lok->setSollSpeed(4);
        Ausrollen(lok);
        t->Verwaltung()->LokUmschalVZen()->Add(lok->Key(), lok, true, clsUhr::Jetzt().addSecs(5));
        t->Leeren();
        clsUhr::Vorstellen(6000);
        for (int i = 0; i < 8 && t->Verwaltung()->LokUmschalVZen()->Count() > 0; ++i)
            t->Ticks(1);
        QCOMPARE(t->Verwaltung()->LokUmschalVZen()->Count(), 0);
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QVERIFY(!lok->Richtung());
        Ausrollen(lok);
        QCOMPARE(t->Befehle(), (QStringList{"9,3,0,0,0,1", "9,2,0,0,0,1", "9,0,1,0,0,1"}));
        QVERIFY(lok->Richtung());
    }
};

RALVENTO_TEST_MAIN(tst_Rampe)
#include "tst_Rampe.moc"
