#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsWElement.h"

// The elements bound to one switching address, keyed by the element's
// diagram key followed by its element key.
class colWElemente : public colSammlung<clsWElement>
{
public:
    using colSammlung<clsWElement>::Add;
    // Binds an element; a key that is present keeps its binding and gives
    // nullptr.
    clsWElement* Add(const QString& key, qint32 adressTyp, clsElemente* element);
};
