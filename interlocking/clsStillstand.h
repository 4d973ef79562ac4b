#pragma once

#include <QDateTime>
#include <QList>
#include <QtGlobal>

class clsZug;

// Whether trains stand for sure: every locomotive of them has reached step
// 0 of its ramp, that step 0 has gone to the layout, and the decoder's
// momentum has had its time on the operating clock since: the step it ran
// at last, a quarter of a second each and a quarter more for each unit of
// the locomotive's "Verzögerung". A stop that found no device online has
// not reached the layout: the wait starts once it has (a connect sends
// it). While the layout is stopped the operating time it counts on stands
// still.
class clsStillstand
{
public:
    // The highest step and momentum the trains' locomotives have now and
    // had last (clsLok::AuslaufStufe) count towards the wait.
    void Merken(const QList<clsZug*>& zuege);
    bool Steht(const QList<clsZug*>& zuege);
    // Whether the trains stand for sure now, judged by what they have and
    // had last alone.
    static bool StehenGewiss(const QList<clsZug*>& zuege);
    // Forgets what was seen.
    void Vergessen();

private:
    qint32 m_stufe = 0;
    qint32 m_verzoegerung = 0;
};
