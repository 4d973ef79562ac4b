/*
 * Creates each dependency with its key set, then stores it.
 */
#include "stations/colKZuege.h"

clsSperrZug* colKZuege::Add(const QString& key)
{
    auto eintrag = std::make_unique<clsSperrZug>();
    eintrag->setKey(key);
    return colSammlung<clsSperrZug>::Add(std::move(eintrag), key);
}
