#pragma once

// The central timer ticked by hand on the frozen program clock, for the
// tests that run trains on the simulated layout: one tick moves the clock
// on by the timer's interval, the simulated stations' time with it
// (Stationstakt: a train on a scripted way moves on once a second of
// program time, and when it is due the tick waits for the read that moves
// it), and gives the line 10 ms of real time (the drivers read the contacts
// on real timers of their own).

#include "Stationstakt.h"

#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"

#include <QTest>

#include <functional>

namespace Betriebstakt {

// A long run may move the clock on by more than the interval per tick: the
// program's timers count on the clock, the drivers on real time.
inline void Takt(clsZentralTakt* takt, qint64 millisekunden = clsZentralTakt::Intervall)
{
    clsUhr::Vorstellen(millisekunden);
    takt->Tick();
    Stationstakt::Fortschreiten(millisekunden);
    QTest::qWait(10);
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
