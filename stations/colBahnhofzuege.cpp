/*
 * Creates an entry where the key is non-empty and free.
 */
#include "stations/colBahnhofzuege.h"

clsBahnhofszug* colBahnhofzuege::Add(const QString& key)
{
    if (key.isEmpty() || Exists(key))
        return nullptr;
    auto eintrag = std::make_unique<clsBahnhofszug>();
    eintrag->setKey(key);
    return colSammlung<clsBahnhofszug>::Add(std::move(eintrag), key);
}

clsBahnhofszug* colBahnhofzuege::Eintrag(const QString& key)
{
    if (clsBahnhofszug* eintrag = Item(key))
        return eintrag;
    // An empty key without an entry gives nullptr here too.
    return Add(key);
}
