/*
 * Creates entries for a box's list with nothing but the key filled in.
 */
#include "automation/colSperrliste.h"

clsSperrZug* colSperrliste::Add(const QString& key)
{
    if (Exists(key))
        return nullptr;
    auto eintrag = std::make_unique<clsSperrZug>();
    eintrag->setKey(key);
    return colSammlung<clsSperrZug>::Add(std::move(eintrag), key);
}
