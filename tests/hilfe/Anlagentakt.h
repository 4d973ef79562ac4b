#pragma once

// The central timer ticked by hand on the frozen program clock, with the
// layout of the command-station simulator (clsSimAnlage) running on the
// same time: each tick moves the program clock and the layout's time on
// together. The drivers read the contacts on real timers of their own; so
// that the program learns what the layout shows about as soon as it would
// from a real station, a tick waits (real time, at most half a second) for
// the station to answer one more read once a contact has changed a read
// interval of program time ago and no read has told it yet. While nothing
// reads (a Märklin interface stopped, no connection) the ticks do not wait.

#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>

class clsAnlagentakt
{
public:
    clsAnlagentakt(clsZentralTakt* takt, clsSimulatorPersoenlichkeit* station, qint64 schritt = 500,
                   qint64 lesetakt = 1000)
        : m_takt(takt), m_station(station), m_schritt(schritt), m_lesetakt(lesetakt)
    {
    }

    qint64 Schritt() const { return m_schritt; }
    // Reads that came too late: the station was not read within half a
    // second of real time.
    int Verpasst() const { return m_verpasst; }

    // One tick; lesen false: no read is waited for.
    void Takt(bool lesen = true)
    {
        clsUhr::Vorstellen(m_schritt);
        m_takt->Tick();
        m_station->Fortschreiten(m_schritt);
        m_ungelesen = m_station->Ungelesen() ? m_ungelesen + m_schritt : 0;
        if (!lesen || m_ungelesen < m_lesetakt) {
            QTest::qWait(2);
            return;
        }
        const int vorher = m_station->Lesungen();
        QElapsedTimer uhr;
        uhr.start();
        while (m_station->Lesungen() == vorher && uhr.elapsed() < 500)
            QTest::qWait(2);
        if (m_station->Lesungen() == vorher)
            ++m_verpasst;
        // The answer handled.
        QTest::qWait(3);
        m_ungelesen = 0;
    }

    // Ticks until the condition holds (at most so many); whether it holds.
    bool Bis(const std::function<bool()>& bedingung, int hoechstens, bool lesen = true)
    {
        for (int i = 0; i < hoechstens; ++i) {
            if (bedingung())
                return true;
            Takt(lesen);
        }
        return bedingung();
    }

private:
    clsZentralTakt* m_takt;
    clsSimulatorPersoenlichkeit* m_station;
    qint64 m_schritt;
    qint64 m_lesetakt;
    // Program time a change of the contacts has waited for a read.
    qint64 m_ungelesen = 0;
    int m_verpasst = 0;
};
