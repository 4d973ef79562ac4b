// The train speed commands of the train manager, each code with its
// arithmetic, and the commands of the train throttle, on locomotives whose
// steps go out through the real address registry to a Märklin interface
// double.

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <memory>

class tst_ZugGeschwindigkeit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;
    clsZug* zug = nullptr;
    clsLok* a = nullptr;
    clsLok* b = nullptr;

    clsZugverwaltung* Verwaltung() const { return (*t->app)->Zugverwaltung(); }
    static QString Befehl(int adresse, int stufe, bool rueckwaerts = false, bool licht = false)
    {
        return QStringLiteral("%1,%2,%3,%4,0,1").arg(adresse).arg(stufe).arg(rueckwaerts ? 1 : 0).arg(licht ? 1 : 0);
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokTestbett>();
        Verwaltung()->Basiszugarten();
        zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 203);
        // Leading locomotive: MinSpeed 2, MaxSpeed 8; second: 3 and 14.
        a = t->Lok(QStringLiteral("L1"), 3, 2, 8);
        b = t->Lok(QStringLiteral("L2"), 4, 3, 14);
        zug->ZugLoks()->Add(a, a->Key());
        zug->ZugLoks()->Add(b, b->Key());
        t->Leeren();
    }

    void cleanup()
    {
        zug = nullptr;
        a = b = nullptr;
        t.reset();
    }

    void befehle_data()
    {
        QTest::addColumn<int>("zugMax");
        QTest::addColumn<int>("vorher"); // target of both before the command
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("sollA");
        QTest::addColumn<int>("sollB");

        // 6: the smaller of the locomotive's maximum and the value when the
        // value is 1 or more and below the train's maximum, else the smaller
        // of the locomotive's and the train's maximum; a train without
        // maximum runs every locomotive at its own.
        QTest::newRow("6, Wert 0") << 10 << 0 << 6 << 0 << 8 << 10;
        QTest::newRow("6, Wert 5") << 10 << 0 << 6 << 5 << 5 << 5;
        QTest::newRow("6, Wert 12 nicht unter dem Zug") << 10 << 0 << 6 << 12 << 8 << 10;
        QTest::newRow("6, Wert gleich dem Zug") << 10 << 0 << 6 << 10 << 8 << 10;
        QTest::newRow("6, Zug ohne Höchstgeschwindigkeit") << 0 << 0 << 6 << 5 << 8 << 14;
        QTest::newRow("6, Zug negativ") << -1 << 0 << 6 << 0 << 8 << 14;
        // The locomotive keeps to its own rules: a raised target below its
        // MinSpeed becomes MinSpeed.
        QTest::newRow("6, Wert 1") << 10 << 0 << 6 << 1 << 2 << 3;
        QTest::newRow("6, langsamer") << 10 << 9 << 6 << 4 << 4 << 4;
        QTest::newRow("1 Halt") << 10 << 6 << 1 << 0 << 0 << 0;
        QTest::newRow("3 Schleichen") << 10 << 0 << 3 << 0 << 4 << 5;
        QTest::newRow("4 Schleichen") << 10 << 0 << 4 << 0 << 5 << 6;
        QTest::newRow("3 gebremst") << 10 << 8 << 3 << 0 << 4 << 5;
        QTest::newRow("2 nichts") << 10 << 6 << 2 << 0 << 6 << 6;
        QTest::newRow("5 nichts") << 10 << 6 << 5 << 0 << 6 << 6;
        QTest::newRow("101 nichts") << 10 << 6 << 101 << 0 << 6 << 6;
    }
    void befehle()
    {
        QFETCH(int, zugMax);
        QFETCH(int, vorher);
        QFETCH(int, code);
        QFETCH(int, wert);
        QFETCH(int, sollA);
        QFETCH(int, sollB);
        zug->setMaxSpeed(qint16(zugMax));
        a->setSollSpeed(vorher);
        b->setSollSpeed(vorher);
        const int startA = a->SollSpeed(), startB = b->SollSpeed();
        t->Leeren();

        Verwaltung()->ZugGeschwindigkeit(zug, code, qint16(wert));
        QCOMPARE(int(a->SollSpeed()), sollA);
        QCOMPARE(int(b->SollSpeed()), sollB);
        // Without momentum the actual step follows at once: one command for
        // each locomotive whose step changed, the leading one first.
        QStringList erwartet;
        if (sollA != startA)
            erwartet << Befehl(3, sollA);
        if (sollB != startB)
            erwartet << Befehl(4, sollB);
        QCOMPARE(t->Befehle(), erwartet);
    }

    void umkehren()
    {
        // 120 turns every locomotive's direction and sends nothing; twice
        // restores it.
        b->setRichtung(true);
        Verwaltung()->ZugGeschwindigkeit(zug, 120, 0);
        QVERIFY(a->Richtung() && !b->Richtung());
        Verwaltung()->ZugGeschwindigkeit(zug, 120, 0);
        QVERIFY(!a->Richtung() && b->Richtung());
        QVERIFY(t->Befehle().isEmpty());
    }

    void ohneLoks()
    {
        // No train, a train without locomotives, a place whose locomotive is
        // not loaded: nothing, or only the others.
        Verwaltung()->ZugGeschwindigkeit(nullptr, 6, 0);
        clsZug* leer = Verwaltung()->NeuerZug(QStringLiteral("ZE"), 1);
        for (int code : {1, 3, 4, 6, 120})
            Verwaltung()->ZugGeschwindigkeit(leer, code, 0);
        QVERIFY(t->Befehle().isEmpty());

        clsZug* teil = Verwaltung()->NeuerZug(QStringLiteral("ZE"), 2);
        teil->ZugLoks()->AddSchluessel(QStringLiteral("L99"));
        teil->ZugLoks()->Add(b, b->Key());
        Verwaltung()->ZugGeschwindigkeit(teil, 6, 0);
        QCOMPARE(t->Befehle(), QStringList{Befehl(4, 10)});
    }

    void mitBeschleunigung()
    {
        // With momentum the target is set and the ramp takes the
        // locomotive step by step on the central timer.
        a->setBeschleuigung(1);
        b->setBeschleuigung(1);
        Verwaltung()->ZugGeschwindigkeit(zug, 6, 4);
        QCOMPARE(a->IstSpeed(), qint16(0));
        QCOMPARE(t->Rampe()->Count(), 2);
        t->Ticks(1);
        QCOMPARE(t->Befehle(), (QStringList{Befehl(3, 2), Befehl(4, 3)}));
        t->Ticks(4);
        QCOMPARE(a->IstSpeed(), qint16(4));
        QCOMPARE(b->IstSpeed(), qint16(4));
        QCOMPARE(t->Rampe()->Count(), 0);
    }

    void zugsteuerung()
    {
        clsZugsteuerung* s = Verwaltung()->Zugsteuerung();
        // An empty key makes the first train active.
        s->Zugeintragen(QString());
        QCOMPARE(s->AktiverZug(), zug);
        QCOMPARE(s->Zugkey(), zug->Key());
        QCOMPARE(s->Lok(), a);

        // "Speed" 8: each locomotive keeps to its own maximum.
        b->setMaxSpeed(6);
        s->ZugSteuern(QStringLiteral("Speed"), 8);
        QCOMPARE(a->SollSpeed(), qint16(8));
        QCOMPARE(b->SollSpeed(), qint16(6));

        // "Funktion": all to the opposite of the leading locomotive's state
        // before the command, one command each with its own step.
        b->setFunktion(true);
        t->Leeren();
        s->ZugSteuern(QStringLiteral("Funktion"), 0);
        QVERIFY(a->Funktion() && b->Funktion());
        QCOMPARE(t->Befehle(), (QStringList{Befehl(3, 8, false, true), Befehl(4, 6, false, true)}));

        // Other texts, capitals differing too, do nothing.
        t->Leeren();
        for (const char* text : {"speed", "Stop", ""})
            s->ZugSteuern(QString::fromUtf8(text), 2);
        QVERIFY(t->Befehle().isEmpty());

        // "Umschalten" brakes with momentum and turns at standstill;
        // "Nothalt" stops at once.
        a->setBeschleuigung(1);
        s->ZugSteuern(QStringLiteral("Umschalten"), 0);
        QVERIFY(a->SollRichtungWechseln());
        QCOMPARE(a->SollSpeed(), qint16(0));
        QVERIFY(b->Richtung());
        s->ZugSteuern(QStringLiteral("Nothalt"), 0);
        QCOMPARE(a->IstSpeed(), qint16(0));
        QCOMPARE(a->SollSpeed(), qint16(0));

        // A key that names no train leaves none active; commands do nothing.
        s->Zugeintragen(QStringLiteral("ZN0"));
        QVERIFY(!s->AktiverZug() && !s->Lok());
        t->Leeren();
        s->ZugSteuern(QStringLiteral("Speed"), 5);
        QVERIFY(t->Befehle().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_ZugGeschwindigkeit)
#include "tst_ZugGeschwindigkeit.moc"
