/*
 * Makes an entry with only its key set and stores it under that key.
 */
#include "comm/colRueckmelenummern.h"

clsRueckmeldenummer* colRueckmelenummern::Add(const QString& key)
{
    auto eintrag = std::make_unique<clsRueckmeldenummer>();
    eintrag->setKey(key);
    return colSammlung<clsRueckmeldenummer>::Add(std::move(eintrag), key);
}
