/*
 * Creates a binding only for a new key, so nullptr means the earlier binding stands with its old
 * values.
 */
#include "interlocking/colWElemente.h"

clsWElement* colWElemente::Add(const QString& key, qint32 adressTyp, clsElemente* element)
{
    if (Exists(key))
        return nullptr;
    auto bindung = std::make_unique<clsWElement>();
    bindung->setKey(key);
    bindung->setAdressTyp(adressTyp);
    bindung->setElement(element);
    return colSammlung<clsWElement>::Add(std::move(bindung), key);
}
