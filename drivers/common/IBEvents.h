#pragma once

#include <QtGlobal>

// Alarm codes of an Intellibox, carried by the IB event of both Intellibox
// drivers (IBEvents::PowerOff, ...; int(code) gives the number).
enum class IBEvents : qint32 {
    RS232overflow = 300,    // serial interface overflow
    PowerOff = 310,         // stop key pressed
    ShortExBooster = 320,   // short circuit at an external booster
    ShortLokmaus = 330,     // short circuit in the Lokmaus bus
    ShortIB = 340,          // short circuit at the internal booster
    ShortPT = 350,          // short circuit or overload on the programming track
    IllegalContactPT = 360, // illegal electrical contact on the programming track
    IBOverhaetet = 370,     // command station overloaded or overheated
};

// Whether the command station switched the track power off with the alarm:
// its stop key, a short circuit at a booster, overload or overheating.
inline bool StromAus(IBEvents ereignis)
{
    return ereignis == IBEvents::PowerOff || ereignis == IBEvents::ShortExBooster || ereignis == IBEvents::ShortIB
           || ereignis == IBEvents::IBOverhaetet;
}
