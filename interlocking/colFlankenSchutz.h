#pragma once

#include "app/colSammlung.h"

#include <QString>

// The established routes that hold a turnout as flank protection, one entry
// per route, keyed by the route key. A turnout with entries is not switched
// by a click.
class colFlankenSchutz : public colSammlung<QString>
{
public:
    using colSammlung<QString>::Add;
    // Enters a route key; a key that is present stays as it is.
    QString* Add(const QString& routenKey);
};
