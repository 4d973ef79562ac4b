/*
 * Registers a contact once per key; a repeated key changes nothing, and nullptr tells the caller
 * so.
 */
#include "comm/colRueckmelderliste.h"

clsRueckmelder* colRueckmelderliste::Add(const QString& key, clsKontakt* kontakt)
{
    if (Exists(key))
        return nullptr;
    auto eintrag = std::make_unique<clsRueckmelder>();
    eintrag->setKey(key);
    eintrag->setKontakt(kontakt);
    return colSammlung<clsRueckmelder>::Add(std::move(eintrag), key);
}
