#pragma once

#include "app/colSammlung.h"
#include "trains/clsVzZug.h"

// The pending delayed departures, keyed by the train's key, in the order
// they were registered.
class colVzZugliste : public colSammlung<clsVzZug>
{
public:
    using colSammlung<clsVzZug>::Add;

    // A new entry under the key; nullptr when the key is taken (the
    // earlier entry stays as it is).
    clsVzZug* Add(const QString& key)
    {
        if (key.isEmpty() || Exists(key))
            return nullptr;
        auto eintrag = std::make_unique<clsVzZug>();
        eintrag->setKey(key);
        return Add(std::move(eintrag), key);
    }
};
