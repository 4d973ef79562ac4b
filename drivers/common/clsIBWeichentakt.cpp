/*
 * Paces queued turnout commands: the switching time must run out first, then the queue is asked,
 * and only an empty queue lets the last pulse be ended, once.
 */
#include "drivers/common/clsIBWeichentakt.h"

#include <cmath>

clsIBWeichentakt::clsIBWeichentakt(Pulsende ende, double abzug)
    : m_ende(ende)
    , m_abzug(abzug)
{
}

std::optional<clsIBWeichentakt::Auftrag>
clsIBWeichentakt::Takt(qint64 jetzt, const std::function<std::optional<clsIBWeiche>()>& naechste)
{
    if (jetzt <= m_endzeit)
        return std::nullopt;
    if (const std::optional<clsIBWeiche> weiche = naechste()) {
        m_aktuell = *weiche;
        m_quittiert = false;
        // Without a deduction, 1500 ms at time 100 rounds to 2 and sets 102, so the next command
        // can go at 103.
        m_endzeit = jetzt + std::lround(weiche->Schaltdauer() / 1000.0 - m_abzug);
        return Auftrag{ *weiche, weiche->Stellung() != 0, true, true };
    }
    if (!m_aktuell)
        return std::nullopt;
    const clsIBWeiche weiche = *m_aktuell;
    m_aktuell.reset();
    // An acknowledged command is not sent a second time.
    if (m_ende == Pulsende::Wiederholen && m_quittiert)
        return std::nullopt;
    if (m_ende == Pulsende::AusgangAus)
        m_endzeit = 0;
    return Auftrag{ weiche, weiche.Stellung() != 0, m_ende == Pulsende::Wiederholen, false };
}
