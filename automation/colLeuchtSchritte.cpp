/*
 * Wraps an element and its symbol in a step and appends it without a key.
 */
#include "automation/colLeuchtSchritte.h"

clsLeuchtSchritt* colLeuchtSchritte::Add(clsElemente* element, qint16 symbol)
{
    auto schritt = std::make_unique<clsLeuchtSchritt>();
    schritt->setElement(element);
    schritt->setSymbol(symbol);
    return colSammlung<clsLeuchtSchritt>::Add(std::move(schritt));
}
