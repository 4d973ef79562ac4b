#pragma once

#include "app/colSammlung.h"
#include "stations/clsBahnhofsgleis.h"

// The station, entry or exit tracks of a station.
class colBahnhofsgleise : public colSammlung<clsBahnhofsgleis>
{
public:
    using colSammlung<clsBahnhofsgleis>::Add;
    // Creates a track under the key. A key in use keeps its track and gives
    // nullptr.
    clsBahnhofsgleis* Add(const QString& key);
};
