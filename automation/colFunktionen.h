#pragma once

#include "app/colSammlung.h"
#include "automation/clsFunktion.h"

// The train-function catalogue in insertion order.
class colFunktionen : public colSammlung<clsFunktion>
{
public:
    using colSammlung<clsFunktion>::Add;
    // Creates a function keyed "F" followed by its number; nullptr when the
    // number is present already.
    clsFunktion* Add(const QString& beschreibung, qint16 id, qint16 gruppe, qint16 aufenthalt, bool richtungswechsel);
};
