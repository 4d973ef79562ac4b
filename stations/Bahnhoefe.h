#pragma once

#include "app/colSammlung.h"
#include "stations/clsBahnhof.h"

// A list of stations. It refers to them only: a station belongs to the
// diagram element that carries it.
class Bahnhoefe : public colVerweise<clsBahnhof>
{
public:
    using colVerweise<clsBahnhof>::Add;
    // Adds the station under the key; nullptr when the key is in use.
    clsBahnhof* Add(const QString& key, clsBahnhof* bahnhof);
};
