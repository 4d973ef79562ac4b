/*
 * Looks up the key before building a claim, so a repeated request gets the existing claim
 * unchanged.
 */
#include "interlocking/colFlankenSchutz.h"

clsFanken* colFlankenSchutz::Add(const QString& wert, const QString& key)
{
    if (clsFanken* vorhanden = Item(key))
        return vorhanden;
    auto claim = std::make_unique<clsFanken>();
    claim->setKey(wert);
    return colSammlung<clsFanken>::Add(std::move(claim), key);
}
