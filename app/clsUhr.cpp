#include "app/clsUhr.h"

#include <QElapsedTimer>
#include <QTime>

namespace {
bool g_gestellt = false;
QDateTime g_zeit;
qint64 g_monoton = 0;
qint64 g_versatz = 0; // keeps the interval clock rising after a test released it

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
    QDateTime t = JetztGenau();
    QTime z = t.time();
    t.setTime(QTime(z.hour(), z.minute(), z.second()));
    return t;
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
    if (g_gestellt)
        g_versatz = qMax<qint64>(0, g_monoton - Laufzeit().elapsed());
    g_gestellt = false;
}

bool clsUhr::Gestellt()
{
    return g_gestellt;
}
