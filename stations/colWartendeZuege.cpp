/*
 * Creates waiting entries and builds their keys.
 */
#include "stations/colWartendeZuege.h"

clsWarteZug* colWartendeZuege::Add(const QString& key)
{
    auto eintrag = std::make_unique<clsWarteZug>();
    eintrag->setKey(key);
    return colSammlung<clsWarteZug>::Add(std::move(eintrag), key);
}

QString colWartendeZuege::Schluessel(const QString& regelKey, const QString& zugKey)
{
    // Rule "R1" and train "Z7" give "R1|Z7".
    return regelKey + QLatin1Char('|') + zugKey;
}
