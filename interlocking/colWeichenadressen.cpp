/*
 * Creates an address entry that carries the same key the list files it under.
 */
#include "interlocking/colWeichenadressen.h"

clsWeichenadresse* colWeichenadressen::Add(const QString& key)
{
    auto eintrag = std::make_unique<clsWeichenadresse>();
    eintrag->setKey(key);
    return colSammlung<clsWeichenadresse>::Add(std::move(eintrag), key);
}
