#pragma once

#include "app/colSammlung.h"
#include "stations/clsBahnhofszug.h"

// The trains present in a station, keyed by the train's key. Entries stay
// when their trains leave.
class colBahnhofzuege : public colSammlung<clsBahnhofszug>
{
public:
    using colSammlung<clsBahnhofszug>::Add;
    // Creates an entry under the train's key; nullptr when the key is in use.
    clsBahnhofszug* Add(const QString& key);
    // The entry under the key, created when there is none.
    clsBahnhofszug* Eintrag(const QString& key);
};
