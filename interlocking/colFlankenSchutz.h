#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsFanken.h"

#include <QString>

// The established routes that hold a turnout drive as flank protection, one
// claim per route, keyed by the route key. A turnout with claims is not
// switched by a click.
class colFlankenSchutz : public colSammlung<clsFanken>
{
public:
    using colSammlung<clsFanken>::Add;
    // Enters a claim with the value as its route key, under the key (an
    // empty key: without key). A key present already keeps its claim,
    // which is given back.
    clsFanken* Add(const QString& wert, const QString& key);
    // The claim of a route: its key as value and key.
    clsFanken* Add(const QString& routenKey) { return Add(routenKey, routenKey); }
};
