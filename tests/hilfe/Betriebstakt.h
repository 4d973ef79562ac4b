#pragma once

// The central timer ticked by hand on the frozen program clock, for the
// tests that run trains on the simulated layout: one tick moves the clock
// on by the timer's interval, the simulated stations' time with it
// (Stationstakt: a train on a scripted way moves on once a second of
// program time, and when it is due the tick waits for the read that moves
// it), and gives the line 10 ms of real time (the drivers read the contacts
// on real timers of their own). Before the stations move on and at the end
// of the tick, every byte the program wrote has reached its station
// (Stationstakt::LeitungAbwarten). A test may also step the drivers'
// turnout queues on the program clock (clsTreiberLader::setWeichentaktVonHand).

#include "Stationstakt.h"

#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "drivers/common/clsTreiberLader.h"

#include <QTest>

#include <functional>

namespace Betriebstakt {

// A long run may move the clock on by more than the interval per tick: the
// program's timers count on the clock, the drivers on real time.
inline void Takt(clsZentralTakt* takt, qint64 millisekunden = clsZentralTakt::Intervall)
{
    clsUhr::Vorstellen(millisekunden);
    takt->Tick();
    // Where a test steps the drivers' turnout queues by hand
    // (clsTreiberLader::setWeichentaktVonHand), one step for each 100 ms of
    // the program clock begun, as the driver's timer takes them in real time.
    static qint64 letzterSchritt = 0;
    const qint64 schritt = clsUhr::JetztGenau().toMSecsSinceEpoch() / 100;
    if (schritt != letzterSchritt) {
        letzterSchritt = schritt;
        clsTreiberLader::Weichentakt();
    }
    Stationstakt::Fortschreiten(millisekunden);
    QTest::qWait(10);
    // What the program sent meanwhile is in the stations' records when the
    // tick ends.
    Stationstakt::LeitungAbwarten();
}

// A contact set by hand on a station, as a train holds it: the layout
// stands (no tick, the program clock does not move) until the program has
// read the station so many times more, as a real station's contact is read
// within a read interval of the layout's time. The drivers read on real
// timers; waiting for the reads instead of ticking until they came keeps
// the program time a contact holds the same on a quiet and on a busy
// machine, and gives the drivers their turns at the switching queue on the
// same timers meanwhile. gelesen tells when the reads asked for have come
// (say the station's Lesungen, or the reads of one module, gone up by two);
// whether they came.
inline bool Gelesen(clsSimulatorPersoenlichkeit* station, const std::function<bool()>& gelesen)
{
    const bool da = Stationstakt::Warten(station, gelesen);
    Stationstakt::LeitungAbwarten();
    return da;
}

inline void Takte(clsZentralTakt* takt, int n)
{
    for (int i = 0; i < n; ++i)
        Takt(takt);
}

// Ticks until the condition holds (at most so many ticks); whether it
// holds.
inline bool Bis(clsZentralTakt* takt, const std::function<bool()>& bedingung, int hoechstens = 800)
{
    for (int i = 0; i < hoechstens; ++i) {
        if (bedingung())
            return true;
        Takt(takt);
    }
    return bedingung();
}

}
