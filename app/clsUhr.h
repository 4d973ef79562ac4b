#pragma once

#include <QDate>
#include <QDateTime>

// The one clock of the program. Everything that reads the time goes through
// here, so tests can set and advance it.
//
// Beside the time of day it keeps the operating time, which the timers of
// operation run on (dwell times, delayed departures, scheduled reversals,
// timed exits). It runs with the clock, but stands still while the layout
// is stopped (Anhalten to Weiterlaufen): what was due in two seconds when
// the layout stopped is due two seconds after it goes on.
class clsUhr
{
public:
    // Present date and time to the whole second.
    static QDateTime Jetzt();
    // Present date and time to the millisecond.
    static QDateTime JetztGenau();
    // Seconds since midnight, with fractions.
    static double Timer();
    // Today's date.
    static QDate Datum();
    // Steadily rising milliseconds for measuring intervals.
    static qint64 Millisekunden();

    // The operating time to the whole second, and to the millisecond.
    static QDateTime Betriebszeit();
    static QDateTime BetriebszeitGenau();
    // The time of day an operating time stands for (to show it).
    static QDateTime Uhrzeit(const QDateTime& betriebszeit);
    // The operating time stands still from Anhalten until Weiterlaufen; a
    // second Anhalten or Weiterlaufen changes nothing.
    static void Anhalten();
    static void Weiterlaufen();
    static bool Angehalten();

    // Test control: freeze the clock at a moment, move it on, release it
    // (releasing also lets the operating time catch up with the clock).
    static void Stellen(const QDateTime& zeitpunkt);
    static void Vorstellen(qint64 millisekunden);
    static void Freigeben();
    static bool Gestellt();

private:
    clsUhr() = delete;
};
