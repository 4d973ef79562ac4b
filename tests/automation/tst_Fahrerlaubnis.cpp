// A train the program drives moves only towards a signal that shows
// proceed, on the simulated layout with both driver plugins and the
// command-station simulator on a pseudo-terminal; the central timer is
// ticked by hand on the frozen program clock, the bytes are read from the
// simulator's command log.
//
// A route's start signal that goes to stop before its train has passed it,
// by whatever path (the station reports the route's turnout moved, the
// signal keyed red on the turnout keyboard, the station reports the signal
// red itself), drops the train's start that was still due and stops a
// train the route had set moving: no speed above 0 for its locomotive
// reaches the layout after the signal fell, a moving one gets step 0 at
// once. A signal commanded to stop counts as stop at once, before the
// station has taken the command: the way on ends for the route in front of
// it. Direct switching (mode 10) stops a train the program set moving
// before it throws a turnout that train may run onto, and throws none a
// contact reports a train on.

#include "NothaltTestbett.h"
#include "Testumgebung.h"
#include "Weichentastatur.h"

#include "interlocking/clsWeichensteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QRegularExpression>

namespace {

// B1 with the train Z1 (locomotive 3) behind S1 (address 13); K0
// (contact 1) gives the train its cruising speed, W (address 21) lies
// straight on the route from S1 into B2 and goes to its branch after
// release, K2 (contact 2) stops a train at S2 when S2 shows stop.
const char* Ausfahrstrecke = R"(
    124:B1 . . 130:S1 24:K0 4:W 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0 nach=1
    K0: kontakt=1/1 funktion=103/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

// Z1 in B0, behind S0 (address 11); the route from S0 ends at S1, where
// K1 (contact 1) stops a train when S1 shows stop. From S1 a route runs
// over W (address 21) into B2.
const char* ZweiFahrstrassen = R"(
    124:B0 . . 130:S0 24:K1 24 124:B1 . . 130:S1 24:K3 4:W 24 124:B2 . . 130:S2 24
    S0: typ=0 adresse=11
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    K1: kontakt=1/1 funktion=111/0
    K3: kontakt=1/3 funktion=201/0
    B0: zug=Z1
)";

// W in the section the section contact K (contact 3) reports.
const char* WeicheImAbschnitt = R"(
    24:K 124:B1 . . 4:W 130:S1 24:K0 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    K: kontakt=1/3 kontakttyp=1
    K0: kontakt=1/1 funktion=103/0
)";

}

class tst_Fahrerlaubnis : public QObject, public clsNothaltTestbett
{
    Q_OBJECT

    QString Status() const { return z.fenster->Panel(QStringLiteral("Status"))->text(); }
    bool UeberNull() const
    {
        for (int s : Fahrstufen(ZugLok))
            if (s > 0)
                return true;
        return false;
    }
    // S1 goes to stop by the path named: the station reports W moved to
    // its branch, or S1 red; or S1 is keyed red. Returns once the program
    // has heard of it; the central timer stands meanwhile.
    void SignalFaellt(const QString& weg)
    {
        if (weg == QLatin1String("Weiche")) {
            z.ib->ib.Weiche(21, true);
            QVERIFY(QTest::qWaitFor([this] { return plan->Weiche(QStringLiteral("W"))->Stellung(); },
                                    Testumgebung::Wache));
        } else if (weg == QLatin1String("Signal")) {
            z.ib->ib.Weiche(13, false);
            QVERIFY(QTest::qWaitFor([this] { return Signal("S1") == 0; }, Testumgebung::Wache));
        } else {
            Weichentastatur::Druecken(Router()->Weichensteuerung(), 13, false);
        }
    }
    // Waits (real time, the central timer standing) until S1's stop aspect
    // has reached the station.
    bool HaltAngekommen()
    {
        return QTest::qWaitFor([this] { return Schaltungen().contains(Schaltung(13, false)); }, Testumgebung::Wache);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { Anfangen(); }
    void cleanup() { Aufhoeren(); }

    // S1 clicked in mode 12 (the program drives the trains): W straight,
    // S1 to proceed, Z1's start due two seconds after S1 showed proceed.
    // Then S1 goes to stop before Z1 has passed it, once while the start
    // is still due, once after Z1 began to move. No speed above 0 reaches
    // Lok 3 from then; a moving Z1 gets step 0 within a few ticks and
    // stays standing. The Märklin interface reports no turnout or signal
    // moved at the station: only its keyboard row.
    void haltVorDemZug_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("angefahren");
        for (bool m : {true, false}) {
            const char* station = m ? "Märklin-Interface" : "Intellibox";
            for (const char* weg : {"Weiche", "Taste", "Signal"}) {
                if (m && qstrcmp(weg, "Taste") != 0)
                    continue;
                const char* name = qstrcmp(weg, "Weiche") == 0 ? "Weiche an der Zentrale umgestellt"
                                   : qstrcmp(weg, "Taste") == 0 ? "Signal rot getastet"
                                                                : "Signal rot gemeldet";
                QTest::addRow("%s, %s, Abfahrt steht aus", station, name) << m << QString::fromUtf8(weg) << false;
                QTest::addRow("%s, %s, Zug fährt an", station, name) << m << QString::fromUtf8(weg) << true;
            }
        }
    }
    void haltVorDemZug()
    {
        QFETCH(bool, maerklin);
        QFETCH(QString, weg);
        QFETCH(bool, angefahren);
        this->maerklin = maerklin;
        AnlageBereit(12, Ausfahrstrecke);
        if (QTest::currentTestFailed())
            return;
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        QCOMPARE(Hex(Schaltungen()), Hex({Schaltung(21, false), Schaltung(13, true)}));
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{});
        if (angefahren) {
            QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) > 0; }, 100), qPrintable(FahrstufenText(ZugLok)));
            QVERIFY(LokAngekommen(ZugLok));
            QVERIFY2(Fahrstufe(ZugLok) < 6, qPrintable(FahrstufenText(ZugLok)));
        }
        Leeren();

        SignalFaellt(weg);
        if (QTest::currentTestFailed())
            return;
        if (weg != QLatin1String("Signal"))
            QVERIFY2(HaltAngekommen(), Hex(Bewegende()).constData());
        if (angefahren) {
            // Step 0 at once: a few ticks, then what they sent reaches the
            // log.
            Takte(3);
            QVERIFY(LokAngekommen(ZugLok));
            QVERIFY2(Fahrstufen(ZugLok).contains(0), qPrintable(FahrstufenText(ZugLok) + QStringLiteral(" nach dem Halt von S1")));
        }
        // Long past the start that was due: Z1 stays where it is.
        Takte(100);
        QVERIFY(LokAngekommen(ZugLok));
        QVERIFY2(!UeberNull(), qPrintable(FahrstufenText(ZugLok) + QStringLiteral(" nach dem Halt von S1")));
        QCOMPARE(Fahrstufe(ZugLok), 0);
        QCOMPARE(Signal("S1"), qint16(0));
    }

    // The one check where every speed leaves the program: Z1 given its
    // cruising speed by the train control itself, with no route out of B1
    // (no path of the interlocking asks first). Nothing above step 0
    // reaches Lok 3, and the status bar says why.
    void ohneFahrstrasseKeineFahrstufe_data() { BeideZentralen(); }
    void ohneFahrstrasseKeineFahrstufe()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        AnlageBereit(12, Ausfahrstrecke);
        if (QTest::currentTestFailed())
            return;
        clsZug* zug = A()->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1"));
        QVERIFY(zug);
        Leeren();
        A()->Zugverwaltung()->ZugGeschwindigkeit(zug, clsZugverwaltung::Fahren, 0);
        Takte(40);
        QVERIFY(LokAngekommen(ZugLok));
        QVERIFY2(!UeberNull(), qPrintable(FahrstufenText(ZugLok)));
        QVERIFY2(Status().contains(QStringLiteral("bekommt keine Fahrstufe")), qPrintable(Status()));
    }

    // The routes from S0 into B1 and from S1 into B2 set and clear, Z1
    // running from B0 towards S1, the way on clear at K1. The Intellibox's
    // driver paces its switchings by the program clock, which stands
    // between the ticks, and has two more queued: S1's stop aspect,
    // commanded when the station reports W moved or when S1 is keyed red,
    // is still on its way when the program has heard the cause. K1 loses
    // the way on at that moment, and Z1 passing K1 then is stopped there;
    // it ran on towards S1 at stop until the station took the stop aspect.
    void wegEndetSofort_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<bool>("gemeldet");
        QTest::newRow("Weiche an der Zentrale umgestellt") << "Weiche" << false;
        QTest::newRow("Signal rot getastet") << "Taste" << false;
        // The stop aspect taken and reported before Z1 reaches K1.
        QTest::newRow("Signal rot getastet, Halt gemeldet") << "Taste" << true;
    }
    void wegEndetSofort()
    {
        QFETCH(QString, weg);
        QFETCH(bool, gemeldet);
        maerklin = false;
        const clsTreiberAufProgrammuhr uhr;
        AnlageBereit(12, ZweiFahrstrassen);
        if (QTest::currentTestFailed())
            return;
        Klick("S1");
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        Klick("S0");
        QVERIFY(Bis([&] { return Signal("S0") == 1; }));
        clsKontakt* k1 = plan->Kontakt(QStringLiteral("K1"));
        QVERIFY(k1->FahrtFrei());
        QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) == 6; }, 200), qPrintable(FahrstufenText(ZugLok)));
        QVERIFY(LokAngekommen(ZugLok));
        QVERIFY(SchaltungenAbgearbeitet());
        Leeren();

        // Two switchings of addresses no cell uses before it in the queue.
        clsWeichensteuerung* weichen = Router()->Weichensteuerung();
        Weichentastatur::Druecken(weichen, 40, true);
        Weichentastatur::Druecken(weichen, 41, true);
        SignalFaellt(weg);
        if (QTest::currentTestFailed())
            return;
        const bool sofort = !k1->FahrtFrei();
        if (gemeldet)
            QVERIFY(Bis([&] { return Signal("S1") == 0; }, 200));

        // Z1 reaches K1 (before the station has taken the stop aspect).
        Kontakt(1, true);
        QVERIFY(QTest::qWaitFor([&] { return k1->Belegt(); }, Testumgebung::Wache));
        if (!gemeldet) {
            QVERIFY(weichen->BefehlOffen(13));
            QVERIFY2(!Schaltungen().contains(Schaltung(13, false)), Hex(Schaltungen()).constData());
        }
        Kontakt(1, false);
        QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) == 0; }, 200),
                 qPrintable(FahrstufenText(ZugLok) + QStringLiteral(": Z1 fährt an K1 vorbei auf S1 zu, das Halt zeigen soll")));
        QVERIFY2(sofort, "K1 behielt die Fahrt frei, bis die Zentrale den Halt von S1 meldete");
        QVERIFY(Bis([&] { return Schaltungen().contains(Schaltung(13, false)); }, 200));
        Takte(100);
        QCOMPARE(Fahrstufe(ZugLok), 0);
    }

    // Mode 10 with Z1 running on its route at step 6: a click on W, which
    // Z1 runs towards, stops Z1 first; W is not thrown while the
    // locomotive may still run (its step, a quarter second each, and a
    // quarter more a step for each unit of its momentum, on the program
    // clock from when it was told 0), and the status bar says the train is
    // stopped.
    void direktStellenVorDemZug_data() { BeideZentralen(); }
    void direktStellenVorDemZug()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        AnlageBereit(12, Ausfahrstrecke);
        if (QTest::currentTestFailed())
            return;
        Klick("S1");
        QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) == 6; }, 200), qPrintable(FahrstufenText(ZugLok)));
        QVERIFY(LokAngekommen(ZugLok));
        QVERIFY(SchaltungenAbgearbeitet());
        Leeren();

        A()->setModus(10);
        Takte(1);
        Leeren();
        z.fenster->Panel(QStringLiteral("Status"))->clear();
        Klick("W");
        const QString meldung = Status();
        const QString fehler = ErstNachDemStillstand(ZugLok, 21, true, 400, false);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY(LokAngekommen(ZugLok));
        QVERIFY2(Fahrstufen(ZugLok).contains(0), qPrintable(FahrstufenText(ZugLok)));
        QCOMPARE(Fahrstufe(ZugLok), 0);
        QVERIFY2(meldung.contains(QRegularExpression(QStringLiteral("angehalten|anhalten|hält an"))),
                 qPrintable(QStringLiteral("Statusleiste: \"%1\"").arg(meldung)));
    }

    // Mode 10: a turnout in the section a contact reports occupied is not
    // thrown by a click, and the status bar says why.
    void direktStellenImBesetztenAbschnitt_data() { BeideZentralen(); }
    void direktStellenImBesetztenAbschnitt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        AnlageBereit(10, WeicheImAbschnitt);
        if (QTest::currentTestFailed())
            return;
        Kontakt(3, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K"))->Belegt(); }, 100));
        Leeren();
        z.fenster->Panel(QStringLiteral("Status"))->clear();
        Klick("W");
        const QString meldung = Status();
        Takte(40);
        QVERIFY(SchaltungenAbgearbeitet());
        QVERIFY2(Schaltungen(21).isEmpty(), Hex(Schaltungen()).constData());
        QVERIFY(!plan->Weiche(QStringLiteral("W"))->Stellung());
        QVERIFY2(meldung.contains(QStringLiteral("Kontakt 3")), qPrintable(meldung));
        Kontakt(3, false);
    }
};

RALVENTO_TEST_MAIN(tst_Fahrerlaubnis)
#include "tst_Fahrerlaubnis.moc"
