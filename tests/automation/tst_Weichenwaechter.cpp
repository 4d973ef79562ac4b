// No turnout moves before or under a train, on the simulated layout with
// both driver plugins and the command-station simulator on a
// pseudo-terminal; the central timer is ticked by hand on the frozen
// program clock, the bytes are read from the simulator's command log.
//
// A double slip is one element for holding: a route macro step on its
// first cell, while an overlap holds its second, is refused and leaves its
// target position; the station reporting it moved puts the route's signal
// to stop; a mode switch never commands it under the proceed aspect. A
// release at a contact frees nothing that lies ahead of the running train,
// and an overlap stays locked until the route's train stands: the
// locomotive at step 0 and its decoder's momentum run out (its step, a
// quarter second each, and a quarter more a step for each unit of its
// momentum, on the program clock).

#include "NothaltTestbett.h"
#include "Testumgebung.h"

#include "interlocking/clsMakro.h"
#include "interlocking/colMSchritte.h"

namespace {

// The route from S20 runs left into B21 up to S21, whose overlap of two
// cells ends on the second cell (KZ) of the double slip K (address 11,
// its drive on the first cell).
const char* Kreuzungsweiche = R"(
    24 20:K 21:KZ 24 131:S21 24 124:B21 . . 131:S20 24 124:B20 . .
    S20: typ=0 adresse=25
    S21: typ=0 adresse=26 dweg=2
    K: adresse=11 lage=0
)";

// K0, the route's only contact, lies two cells before W (address 21,
// straight on the route, to its branch after release): it releases the
// route while the train still runs towards W.
const char* KontaktVorDerWeiche = R"(
    124:B1 . . 130:S1 24:K0 24 24 4:W 24 24 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0 nach=1
    K0: kontakt=1/1 funktion=103/0
    B1: zug=Z1
)";

// S2's overlap of two cells holds C (address 23, to its branch after
// release); K2, the route's last contact, stops the train at S2.
const char* WeicheImDurchrutschweg = R"(
    124:B1 . . 130:S1 24:K0 24:K2 124:B2 . . 130:S2 4:C 24 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15 dweg=2
    C: adresse=23 lage=0 nach=1
    K0: kontakt=1/1 funktion=103/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

}

class tst_Weichenwaechter : public QObject, public clsNothaltTestbett
{
    Q_OBJECT

    // A route macro of one step: the named cell to the position.
    bool Fahrweg(const char* name, qint16 stellung)
    {
        clsMakro makro;
        makro.MSchritte()->Add(QStringLiteral("S1"), gb, El(name), stellung, 0, false);
        return makro.Ausfuehren();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { Anfangen(); }
    void cleanup() { Aufhoeren(); }

    // S20 clicked in mode 11: the slip to its straight position, S20 to
    // proceed. Then a route macro step on the slip to its branch: on the
    // first cell (the drive's) it is refused like one on the second, and
    // the slip's target stays. Run anyway, the station reporting the slip
    // at its branch then puts S20 to stop; a switch to mode 10 and back
    // does not command the slip there. The Märklin interface reports no
    // turnout moved at the station.
    void kreuzungsweicheImDurchrutschweg_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<QString>("danach");
        for (bool m : {true, false}) {
            const char* station = m ? "Märklin-Interface" : "Intellibox";
            QTest::addRow("%s, Fahrweg auf der ersten Zelle", station) << m << "K" << QString();
            QTest::addRow("%s, Fahrweg auf der zweiten Zelle", station) << m << "KZ" << QString();
            QTest::addRow("%s, Moduswechsel", station) << m << "K" << "Modus";
            if (!m)
                QTest::addRow("%s, an der Zentrale umgestellt", station) << m << "K" << "Meldung";
        }
    }
    void kreuzungsweicheImDurchrutschweg()
    {
        QFETCH(bool, maerklin);
        QFETCH(QString, zelle);
        QFETCH(QString, danach);
        this->maerklin = maerklin;
        AnlageBereit(11, Kreuzungsweiche);
        if (QTest::currentTestFailed())
            return;
        Klick("S20");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S20") == 1; }));
        QCOMPARE(Hex(Schaltungen()), Hex({Schaltung(11, false), Schaltung(25, true)}));
        Leeren();
        clsWeicheninfo* k = plan->Weiche(QStringLiteral("K"));

        const bool ausgefuehrt = Fahrweg(zelle.toUtf8().constData(), 1);
        if (danach.isEmpty()) {
            Takte(20);
            QVERIFY(SchaltungenAbgearbeitet());
            QVERIFY2(!ausgefuehrt, "Fahrweg auf die Kreuzungsweiche im Durchrutschweg ausgeführt");
            QCOMPARE(k->SollStellung(), qint16(0));
            QVERIFY2(Schaltungen().isEmpty(), Hex(Schaltungen()).constData());
            QCOMPARE(Signal("S20"), qint16(1));
            return;
        }
        if (danach == QLatin1String("Modus")) {
            A()->setModus(10);
            Takte(10);
            A()->setModus(11);
            Takte(20);
            QVERIFY(SchaltungenAbgearbeitet());
            QVERIFY2(!Schaltungen().contains(Schaltung(11, true)), Hex(Schaltungen()).constData());
            return;
        }
        z.ib->ib.Weiche(11, true);
        QVERIFY(QTest::qWaitFor([&] { return k->Stellung() != 0; }, Testumgebung::Wache));
        QVERIFY2(Bis([&] { return Schaltungen().contains(Schaltung(25, false)); }, 100), Hex(Schaltungen()).constData());
        QVERIFY(Bis([&] { return Signal("S20") == 0; }, 100));
        QVERIFY2(!Schaltungen().contains(Schaltung(11, true)), Hex(Schaltungen()).constData());
    }

    // Z1 set going by the route from S1; K0, the route's only contact,
    // reports it and releases the route: S1 to stop. W, two cells ahead,
    // does not go to its after-release position while Z1 runs on towards
    // it, not after the free-report delay (3 s) nor long after; stopped in
    // B2, Z1 stands, and W goes there only after its momentum's time.
    void freigabeVorDemZug_data() { BeideZentralen(); }
    void freigabeVorDemZug()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        AnlageBereit(12, KontaktVorDerWeiche);
        if (QTest::currentTestFailed())
            return;
        Klick("S1");
        QVERIFY(Route());
        QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) == 6; }, 200), qPrintable(FahrstufenText(ZugLok)));
        QCOMPARE(Hex(Schaltungen()), Hex({Schaltung(21, false), Schaltung(13, true)}));
        Leeren();

        Kontakt(1, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K0"))->Belegt(); }, 100));
        Kontakt(1, false);
        QVERIFY(Bis([&] { return Schaltungen().contains(Schaltung(13, false)); }, 100));
        // Four times the free-report delay, Z1 running at step 6.
        Takte(240);
        QVERIFY(SchaltungenAbgearbeitet());
        QVERIFY(LokAngekommen(ZugLok));
        QCOMPARE(Fahrstufe(ZugLok), 6);
        QVERIFY2(Schaltungen(21).isEmpty(),
                 qPrintable(QStringLiteral("Weiche 21 vor dem fahrenden Zug gestellt: %1").arg(QString::fromLatin1(Hex(Schaltungen(21))))));

        // Z1 stopped in B2.
        Router()->LokSteuerung()->Steuern(ZugLok, 0, false, true, false, false, false, false, false);
        const QString fehler = ErstNachDemStillstand(ZugLok, 21, true, 400, true);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    }

    // Z1 set going by the route from S1 with C in S2's overlap; K2, the
    // route's last contact, stops Z1 at S2 and releases the route. C goes
    // to its after-release position only once Z1 stands and its momentum's
    // time has run out, not with the stop.
    void durchrutschwegBisZumStillstand_data() { BeideZentralen(); }
    void durchrutschwegBisZumStillstand()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        AnlageBereit(12, WeicheImDurchrutschweg);
        if (QTest::currentTestFailed())
            return;
        Klick("S1");
        QVERIFY(Route());
        QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) == 6; }, 200), qPrintable(FahrstufenText(ZugLok)));
        QVERIFY(Schaltungen(23) == QList<QByteArray>{Schaltung(23, false)});
        Kontakt(1, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K0"))->Belegt(); }, 100));
        Kontakt(1, false);
        QVERIFY(SchaltungenAbgearbeitet());
        QVERIFY(LokAngekommen(ZugLok));
        Leeren();

        // Z1 on K2, where it stands.
        Kontakt(2, true);
        const QString fehler = ErstNachDemStillstand(ZugLok, 23, true, 400, true);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY2(Fahrstufen(ZugLok).contains(0), qPrintable(FahrstufenText(ZugLok)));
    }
};

RALVENTO_TEST_MAIN(tst_Weichenwaechter)
#include "tst_Weichenwaechter.moc"
