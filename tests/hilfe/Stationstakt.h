#pragma once

// The simulated command stations of a test and the program clock. The
// tests run the program on its frozen clock and move it on by hand, in
// ticks (Betriebstakt, clsAnlagentakt); the drivers and the simulated
// stations on their pseudo-terminals work in real time. How much real time
// a tick takes depends on the machine and on what else it does: so that a
// test gives the same verdict on a busy machine as on a quiet one, the
// stations' time moves with the program clock, and where the program would
// have heard from a station within that time, a tick waits for the
// station's event (a read, a command received) instead of for a number of
// ticks or milliseconds.
//
// The simulated stations of the test bed (clsTestMaerklin, clsTestIntellibox)
// enter themselves here while they live. Each tick of Betriebstakt moves
// them on (Fortschreiten):
// - The scripted ways of their motion model (clsSimFahrwege) go on the
//   clock's pace with the first tick: a locomotive moves on by at most one
//   place per Fahrtakt of program time, and once it is due, the tick waits
//   for the read that moves it.
// - Once the program has had switching commands on their way for a
//   Schalttakt of program time and none has reached a station meanwhile,
//   the tick waits for the next to reach it: a queue of them reaches the
//   layout at least as fast as a real station takes it (one command a
//   second), however slowly the busy machine lets the drivers send.
// - Before a station's layout moves on, and again at the end of a tick, the
//   tick waits until the station has received and handled every byte the
//   drivers have written to its line (Leitung, LeitungAbwarten): a command
//   the program gave in its turn (a locomotive's stop, a switching, STOP)
//   reaches the layout before the layout's time goes on, as on a real line,
//   where it arrives within milliseconds of layout time, however long the
//   busy machine keeps the station's thread from reading it.
//
// A new test that runs the program against a simulated station gets all of
// this by moving the program clock only through Betriebstakt::Takt or
// clsAnlagentakt::Takt (never clsUhr::Vorstellen alone while the layout
// runs), and by reading the station's record (its commands, its layout)
// only after a tick: then everything the program sent in that tick is in
// it. A station made by hand (not clsTestMaerklin/clsTestIntellibox) enters
// itself with Anmelden and, once its pty is open, Leitung.

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colWeichenadressen.h"
#include "drivers/common/clsSerielleSchnittstelle.h"
#include "tools/zentrale/clsZentralenSimulator.h"
#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include <QElapsedTimer>
#include <QList>
#include <QTest>

#include <algorithm>
#include <functional>

namespace Stationstakt {

// Program time per place of a scripted way: a station read about once a
// second of program time (what a quiet machine gave the tests before: a
// tick of 50 ms of program time in about 10 ms of real time, a Märklin
// interface read every 200 ms), and time for a locomotive with its
// momentum to come to a stop between two places.
constexpr qint64 Fahrtakt = 1000;
// Program time switching commands wait for a station before a tick waits
// for one.
constexpr qint64 Schalttakt = 1000;

// A wait for a station ends at the latest when no station answers a read
// for this long (real time): nothing reads them (no connection). It is a
// guard only; on any machine the event comes far sooner.
constexpr int Stille = 5000;
// Or when they answered this many reads and what was waited for did not
// come (a way whose next contact lies in a module no one reads).
constexpr int Lesungen = 64;

struct Eintrag
{
    clsSimulatorPersoenlichkeit* station = nullptr;
    // Its line: the simulator and what the drivers of the process had
    // written to its path before it opened (a pty's path is used again).
    const clsZentralenSimulator* simulator = nullptr;
    qint64 basis = 0;
    // The ways are on the clock's pace.
    bool getaktet = false;
    // A wait for a due train gave up: none again until it is no longer due.
    bool aufgegeben = false;
};

struct Stand
{
    QList<Eintrag> stationen;
    // Program time the program's switching commands have waited for the
    // stations, the stations' count of them at the last tick, and whether
    // a wait for them gave up (none again until one arrives).
    qint64 ungeschaltet = 0;
    int befehle = -1;
    bool schaltenAufgegeben = false;
};

inline Stand& Zustand()
{
    static Stand stand;
    return stand;
}

inline void Anmelden(clsSimulatorPersoenlichkeit* station)
{
    Zustand().stationen.append({station});
}

inline void Abmelden(clsSimulatorPersoenlichkeit* station)
{
    Zustand().stationen.removeIf([station](const Eintrag& e) { return e.station == station; });
}

// The station's line is open (its simulator started): from now on a tick
// waits for the bytes the drivers write to it.
inline void Leitung(clsSimulatorPersoenlichkeit* station, const clsZentralenSimulator* simulator)
{
    for (Eintrag& e : Zustand().stationen)
        if (e.station == station) {
            e.simulator = simulator;
            e.basis = clsSerielleSchnittstelle::Geschrieben(simulator->Pfad());
        }
}

// Bytes the drivers have written to a station's line that it has not yet
// received and handled (0 without a line).
inline qint64 Unterwegs(const Eintrag& e)
{
    if (!e.simulator)
        return 0;
    return clsSerielleSchnittstelle::Geschrieben(e.simulator->Pfad()) - e.basis - e.simulator->Erhalten();
}

// Whether a router has switching commands on their way to the station
// (none goes during a stop).
inline bool WeichenUnterwegs(clsSenden* router)
{
    clsWeichensteuerung* weichen = router ? router->Weichensteuerung() : nullptr;
    if (!weichen || !router->Online() || router->Angehalten())
        return false;
    for (const clsWeichenadresse* eintrag : *weichen->Weichenadressen())
        if (eintrag->Unterwegs())
            return true;
    return false;
}

// Processes events (real time) until fertig() holds; whether it came. Gives
// up when the stations answer no read for Stille ms, or answer Lesungen
// reads, without it.
inline bool Warten(const QList<clsSimulatorPersoenlichkeit*>& stationen, const std::function<bool()>& fertig)
{
    const auto lesungen = [&stationen] {
        int n = 0;
        for (clsSimulatorPersoenlichkeit* s : stationen)
            n += s->Lesungen();
        return n;
    };
    const int anfang = lesungen();
    int zuletzt = anfang;
    QElapsedTimer ruhe;
    ruhe.start();
    while (!fertig()) {
        const int jetzt = lesungen();
        if (jetzt != zuletzt) {
            zuletzt = jetzt;
            ruhe.restart();
        }
        if (jetzt - anfang >= Lesungen || ruhe.elapsed() >= Stille)
            return fertig();
        QTest::qWait(2);
    }
    return true;
}
inline bool Warten(clsSimulatorPersoenlichkeit* station, const std::function<bool()>& fertig)
{
    return Warten(QList<clsSimulatorPersoenlichkeit*>{station}, fertig);
}

// Processes events (real time) until every station has received and
// handled all the bytes the drivers wrote to its line (a few milliseconds:
// the station's thread reads them as soon as it runs). Only one with
// nothing to read on its line for Stille ms (a count that went wrong, say a
// port closed with bytes in it) ends the wait without: its count starts
// anew from there, so that no later tick waits for those bytes. Whether
// they all came.
inline bool LeitungAbwarten()
{
    // RALVENTO_OHNE_LEITUNGSWARTEN takes this wait back, to show what it
    // prevents (the layout then runs on while commands are still on the
    // line).
    static const bool ohne = qEnvironmentVariableIsSet("RALVENTO_OHNE_LEITUNGSWARTEN");
    if (ohne)
        return true;
    bool alle = true;
    for (Eintrag& e : Zustand().stationen) {
        if (Unterwegs(e) <= 0)
            continue;
        QElapsedTimer ruhe;
        ruhe.start();
        qint64 zuletzt = e.simulator->Erhalten();
        while (Unterwegs(e) > 0) {
            if (e.simulator->Erhalten() != zuletzt) {
                zuletzt = e.simulator->Erhalten();
                ruhe.restart();
            }
            if (ruhe.elapsed() >= Stille) {
                qWarning("Stationstakt: %lld Bytes auf der Leitung %s kamen nicht an",
                         Unterwegs(e), qPrintable(e.simulator->Pfad()));
                e.basis += Unterwegs(e);
                alle = false;
                break;
            }
            QTest::qWait(1);
        }
    }
    return alle;
}
inline bool LeitungAbwarten(clsSimulatorPersoenlichkeit* station)
{
    for (Eintrag& e : Zustand().stationen)
        if (e.station == station && Unterwegs(e) > 0)
            return LeitungAbwarten();
    return true;
}

// The program clock has moved on by ms: so do the stations, and a tick
// waits for the switching command or the read that is due.
inline void Fortschreiten(qint64 ms)
{
    Stand& stand = Zustand();
    // What the program sent in its turn reaches the stations before their
    // time goes on.
    LeitungAbwarten();
    QList<clsSimulatorPersoenlichkeit*> alle;
    for (Eintrag& e : stand.stationen) {
        if (!e.getaktet) {
            e.station->setFahrwegtakt(Fahrtakt);
            e.getaktet = true;
        }
        e.station->Fortschreiten(ms);
        alle << e.station;
    }
    if (alle.isEmpty())
        return;

    const auto befehle = [&alle] {
        int n = 0;
        for (clsSimulatorPersoenlichkeit* s : alle)
            n += s->Weichenbefehle();
        return n;
    };
    const clsKelmEdit* anwendung = modVantrel::Anwendung();
    const bool offen = WeichenUnterwegs(anwendung ? anwendung->Senden() : nullptr);
    const int jetzt = befehle();
    if (jetzt != stand.befehle || !offen)
        stand.schaltenAufgegeben = false;
    stand.ungeschaltet = offen && jetzt == stand.befehle ? stand.ungeschaltet + ms : 0;
    stand.befehle = jetzt;
    if (stand.ungeschaltet >= Schalttakt && !stand.schaltenAufgegeben) {
        stand.schaltenAufgegeben = !Warten(alle, [&] { return befehle() != jetzt; });
        stand.ungeschaltet = 0;
        stand.befehle = befehle();
    }

    for (Eintrag& e : stand.stationen) {
        if (!e.station->FahrwegFaellig()) {
            e.aufgegeben = false;
            continue;
        }
        if (!e.aufgegeben)
            e.aufgegeben = !Warten(e.station, [&e] { return !e.station->FahrwegFaellig(); });
    }
}

}
