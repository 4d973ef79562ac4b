#pragma once

#include "app/colSammlung.h"
#include "automation/clsEinfahrwunsch.h"

// The entry requests waiting at one train-number box, in arrival order.
class colEinfahrwuensche : public colSammlung<clsEinfahrwunsch>
{
public:
    using colSammlung<clsEinfahrwunsch>::Add;
    // A new request of the box under the key; a key already waiting is
    // ignored (nullptr), the older request keeps its place. An empty key
    // cannot be stored: a message says so (nullptr).
    clsEinfahrwunsch* Add(const QString& key, clsZugbox* box, qint16 prioritaet);
};
