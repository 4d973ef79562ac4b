/*
 * Records route searches and position checks as text, without running the real search or check.
 */
#include "clsTestFahrstrassen.h"

#include "diagram/clsElemente.h"

QString clsTestFahrstrassen::Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                                         const QString& text)
{
    const QString key = start ? start->VollerKey() : QString();
    // All arguments go into Starts, as in "<key> 0 1 0 ''"; the protocol gets just the key.
    Starts << QStringLiteral("%1 %2 %3 %4 '%5'").arg(key).arg(schalter1).arg(rangieren).arg(schalter2).arg(text);
    *Protokoll << QStringLiteral("Fahrstrasse ") + key;
    return QString();
}

void clsTestFarhrstasse::StellungsKontrolle(clsElemente* element)
{
    const QString key = element ? element->VollerKey() : QStringLiteral("-");
    Kontrollen << key;
    if (Protokoll)
        *Protokoll << QStringLiteral("%1 Kontrolle %2").arg(Key(), key);
    // Runs after the records are written, so they already hold this check.
    if (BeiKontrolle)
        BeiKontrolle(element);
}
