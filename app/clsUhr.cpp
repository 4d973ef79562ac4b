/*
 * Supplies the time of day, an operating time and a counter for intervals from state shared by the
 * whole program. The time of day is the system clock or, after Stellen, a frozen moment. The
 * operating time is that clock less all stops so far; during a stop it is computed from the moment
 * the stop began.
 */
#include "app/clsUhr.h"

#include <QElapsedTimer>
#include <QTime>

namespace {
bool g_gestellt = false;
QDateTime g_zeit;
qint64 g_monoton = 0;
qint64 g_versatz = 0; // keeps the interval clock rising after a test released it
// The operating time: how far it lags behind the clock (the stops so far),
// and the moment of the clock at which the present stop began.
qint64 g_rueckstand = 0;
bool g_angehalten = false;
QDateTime g_haltAb;

// Cuts off the milliseconds without rounding, so the result is never later than t.
QDateTime AufSekunde(QDateTime t)
{
    const QTime z = t.time();
    t.setTime(QTime(z.hour(), z.minute(), z.second()));
    return t;
}

QElapsedTimer& Laufzeit()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t;
}
}

QDateTime clsUhr::JetztGenau()
{
    return g_gestellt ? g_zeit : QDateTime::currentDateTime();
}

QDateTime clsUhr::Jetzt()
{
    return AufSekunde(JetztGenau());
}

QDateTime clsUhr::BetriebszeitGenau()
{
    return (g_angehalten ? g_haltAb : JetztGenau()).addMSecs(-g_rueckstand);
}

QDateTime clsUhr::Betriebszeit()
{
    return AufSekunde(BetriebszeitGenau());
}

// Adds back the stops up to now, including the running one. After a stop of 30 seconds, operating
// time 12:00:10 gives 12:00:40.
QDateTime clsUhr::Uhrzeit(const QDateTime& betriebszeit)
{
    if (!betriebszeit.isValid())
        return betriebszeit;
    qint64 rueckstand = g_rueckstand;
    if (g_angehalten)
        rueckstand += qMax<qint64>(0, g_haltAb.msecsTo(JetztGenau()));
    return betriebszeit.addMSecs(rueckstand);
}

void clsUhr::Anhalten()
{
    if (g_angehalten)
        return;
    g_haltAb = JetztGenau();
    g_angehalten = true;
}

void clsUhr::Weiterlaufen()
{
    if (!g_angehalten)
        return;
    // A clock set back meanwhile (tests) lengthens no stop.
    g_rueckstand += qMax<qint64>(0, g_haltAb.msecsTo(JetztGenau()));
    g_angehalten = false;
}

bool clsUhr::Angehalten()
{
    return g_angehalten;
}

double clsUhr::Timer()
{
    return JetztGenau().time().msecsSinceStartOfDay() / 1000.0;
}

QDate clsUhr::Datum()
{
    return JetztGenau().date();
}

qint64 clsUhr::Millisekunden()
{
    return g_gestellt ? g_monoton : Laufzeit().elapsed() + g_versatz;
}

void clsUhr::Stellen(const QDateTime& zeitpunkt)
{
    // Setting an already frozen clock again leaves the interval counter alone; only Vorstellen
    // moves it.
    if (!g_gestellt)
        g_monoton = Laufzeit().elapsed() + g_versatz;
    g_gestellt = true;
    g_zeit = zeitpunkt;
}

void clsUhr::Vorstellen(qint64 millisekunden)
{
    if (!g_gestellt)
        Stellen(QDateTime::currentDateTime());
    g_zeit = g_zeit.addMSecs(millisekunden);
    g_monoton += millisekunden;
}

void clsUhr::Freigeben()
{
    // Must come before the flag is cleared. With the counter at 5000 and 2000 ms really elapsed,
    // the offset becomes 3000 and readings go on from 5000.
    if (g_gestellt)
        g_versatz = qMax<qint64>(0, g_monoton - Laufzeit().elapsed());
    g_gestellt = false;
    g_angehalten = false;
    g_rueckstand = 0;
}

bool clsUhr::Gestellt()
{
    return g_gestellt;
}
