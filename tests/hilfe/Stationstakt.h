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

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colWeichenadressen.h"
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

// The program clock has moved on by ms: so do the stations, and a tick
// waits for the switching command or the read that is due.
inline void Fortschreiten(qint64 ms)
{
    Stand& stand = Zustand();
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
