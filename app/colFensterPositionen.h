#pragma once

#include "app/clsFensterPos.h"
#include "app/colSammlung.h"

// Saved diagram-window places, keyed by the diagram key.
class colFensterPositionen : public colSammlung<clsFensterPos>
{
public:
    using colSammlung<clsFensterPos>::Add;
    // A key that is already present is refused (nullptr); callers look it up first.
    clsFensterPos* Add(const QString& key, qint32 left, qint32 width, qint32 height, qint32 top);
};
