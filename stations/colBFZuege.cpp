/*
 * Creates each rule with its key set, then stores it.
 */
#include "stations/colBFZuege.h"

clsBFZug* colBFZuege::Add(const QString& key)
{
    auto regel = std::make_unique<clsBFZug>();
    regel->setKey(key);
    return colSammlung<clsBFZug>::Add(std::move(regel), key);
}
