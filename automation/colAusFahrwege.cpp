/*
 * Creates exit rules that carry their own list key.
 */
#include "automation/colAusFahrwege.h"

clsAusFahrweg* colAusFahrwege::Add(const QString& key)
{
    if (Exists(key))
        return nullptr;
    auto regel = std::make_unique<clsAusFahrweg>();
    regel->setKey(key);
    // Ownership passes to the list; the caller only borrows.
    return colSammlung<clsAusFahrweg>::Add(std::move(regel), key);
}
