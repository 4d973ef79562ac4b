#pragma once

// The central timer ticked by hand on the frozen program clock, with the
// layout of the command-station simulator (clsSimAnlage) running on the
// same time: each tick moves the program clock and the layout's time on
// together, the central timer ticking at its own rate meanwhile (a
// locomotive's ramp takes as long as it does against a real layout). The
// drivers read the contacts on real timers of their own; so that the
// program learns what the layout shows about as soon as it would
// from a real station, a tick waits (real time) for the station to answer
// one more read once a contact has changed a read interval of program time
// ago and no read has told it yet. The wait ends with the read, however
// long the busy machine makes it; only a station that answers no read for
// seconds (nothing reads it: a Märklin interface stopped, no connection)
// ends it without (Stationstakt::Warten), and counts as missed.
// The drivers send their switching commands on the same real timers: so
// that a queue of them reaches the layout about as fast as a real station
// takes it (one command a second at the least), a tick also waits for the
// station to receive one more switching command once the program has had
// commands on their way for a read interval and none has reached the
// station meanwhile (schaltungOffen tells whether the program has).
// Before the layout moves on, and again at the end of a tick, the tick waits
// until the station has received every byte the drivers wrote to its line
// (Stationstakt::LeitungAbwarten): a stop the program sent on a contact's
// report reaches the layout before the train runs on, however long the busy
// machine keeps the station's thread from reading it.
// Where a test says how to tell (setLokOffen), the layout moves on only once
// the speeds the program has given in the tick have reached the station:
// a train that brakes then runs no further than the station was told,
// however slowly the busy machine lets the driver send.

#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "comm/clsSenden.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colWeichenadressen.h"
#include "tools/zentrale/clsSimulatorPersoenlichkeit.h"

#include "Stationstakt.h"

#include <QTest>

#include <algorithm>
#include <functional>

class clsAnlagentakt
{
public:
    clsAnlagentakt(clsZentralTakt* takt, clsSimulatorPersoenlichkeit* station, qint64 schritt = 500,
                   qint64 lesetakt = 1000, std::function<bool()> schaltungOffen = {})
        : m_takt(takt), m_station(station), m_schritt(schritt), m_lesetakt(lesetakt),
          m_schaltungOffen(std::move(schaltungOffen))
    {
    }

    // Whether a router has switching commands on their way to the station
    // (none goes during a stop): the schaltungOffen of a connected program.
    static bool WeichenUnterwegs(clsSenden* router) { return Stationstakt::WeichenUnterwegs(router); }

    qint64 Schritt() const { return m_schritt; }
    // Whether speeds the program gave are still on their way to the station.
    void setLokOffen(std::function<bool()> lokOffen) { m_lokOffen = std::move(lokOffen); }
    // Reads that did not come: the station answered none for seconds of
    // real time.
    int Verpasst() const { return m_verpasst; }

    // One tick; lesen false: no read is waited for.
    void Takt(bool lesen = true)
    {
        // The central timer at its own rate: a locomotive's ramp takes as
        // long against the layout as it does on a real one.
        for (qint64 t = 0; t < m_schritt; t += clsZentralTakt::Intervall) {
            clsUhr::Vorstellen(std::min<qint64>(clsZentralTakt::Intervall, m_schritt - t));
            m_takt->Tick();
        }
        if (m_lokOffen && m_lokOffen())
            Stationstakt::Warten(m_station, [this] { return !m_lokOffen(); });
        // What the program sent in its turn reaches the station before the
        // layout's time goes on.
        Stationstakt::LeitungAbwarten(m_station);
        m_station->Fortschreiten(m_schritt);
        m_ungelesen = m_station->Ungelesen() ? m_ungelesen + m_schritt : 0;
        const int befehle = m_station->Weichenbefehle();
        m_ungeschaltet = (m_schaltungOffen && m_schaltungOffen() && befehle == m_befehle) ? m_ungeschaltet + m_schritt : 0;
        m_befehle = befehle;
        const bool lesung = lesen && m_ungelesen >= m_lesetakt;
        const bool schaltung = m_ungeschaltet >= m_lesetakt;
        if (!lesung && !schaltung) {
            QTest::qWait(2);
            // And what it sent meanwhile is in the station's record when
            // the tick ends.
            Stationstakt::LeitungAbwarten(m_station);
            return;
        }
        const int vorher = m_station->Lesungen();
        Stationstakt::Warten(m_station, [&] {
            return (!lesung || m_station->Lesungen() != vorher) && (!schaltung || m_station->Weichenbefehle() != befehle);
        });
        if (lesung && m_station->Lesungen() == vorher)
            ++m_verpasst;
        // The answer handled.
        QTest::qWait(3);
        Stationstakt::LeitungAbwarten(m_station);
        if (lesung)
            m_ungelesen = 0;
        if (schaltung)
            m_ungeschaltet = 0;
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
    std::function<bool()> m_schaltungOffen;
    std::function<bool()> m_lokOffen;
    // Program time the program's switching commands have waited for the
    // station, and the station's count of them at the last tick.
    qint64 m_ungeschaltet = 0;
    int m_befehle = 0;
};
