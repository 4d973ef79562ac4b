#pragma once

#include "drivers/common/clsIBWeiche.h"

#include <functional>
#include <optional>

// The turnout step of the Intellibox drivers. Neither driver sends a turnout
// command when asked for it: the command is queued, and the driver's poll
// timer runs this step after each poll. The step takes the first queued
// command once the switching time of the one before is over (the clock read
// in whole seconds), so that with a switching time of 0 one command goes out
// per change of the second. After the queue has run empty it ends the pulse
// of the last command as the driver's setting says: the command once more,
// byte for byte, but only when the command station did not answer it with
// its acknowledgement (Pellora), or the command with the output off
// (Tesmora).
//
// The step decides; the driver sends what it returns and reports it.
class clsIBWeichentakt
{
public:
    enum class Pulsende { Wiederholen, AusgangAus };

    // What a step sends.
    struct Auftrag
    {
        clsIBWeiche weiche;
        // Green when the position is not 0 (the bytes and the report alike).
        bool gruen = false;
        bool ausgangEin = true;
        // A command from the queue: reported as switched once it went out
        // whole. The end of a pulse is not reported.
        bool melden = false;
    };

    // abzug: seconds taken off each switching time before it is rounded to
    // whole seconds.
    explicit clsIBWeichentakt(Pulsende ende, double abzug = 0.0);

    // The step at the time jetzt (whole seconds). naechste takes the first
    // command off the queue (none when the queue is empty); it is asked only
    // when the step is due.
    std::optional<Auftrag> Takt(qint64 jetzt, const std::function<std::optional<clsIBWeiche>()>& naechste);
    // Forgets the pulse still to be ended (its queue was released).
    void Vergessen() { m_aktuell.reset(); }
    // The command station's answer to the command last sent from the
    // queue: acknowledged (true) or not, or no answer at all (false).
    void Beantwortet(bool quittiert) { m_quittiert = quittiert; }

private:
    Pulsende m_ende;
    double m_abzug;
    // The next command may go out once the clock is past this time.
    qint64 m_endzeit = 0;
    // The last command sent, until its pulse is ended.
    std::optional<clsIBWeiche> m_aktuell;
    bool m_quittiert = false;
};
