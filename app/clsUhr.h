#pragma once

#include <QDate>
#include <QDateTime>

// The one clock of the program. Everything that reads the time goes through
// here, so tests can set and advance it.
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

    // Test control: freeze the clock at a moment, move it on, release it.
    static void Stellen(const QDateTime& zeitpunkt);
    static void Vorstellen(qint64 millisekunden);
    static void Freigeben();
    static bool Gestellt();

private:
    clsUhr() = delete;
};
