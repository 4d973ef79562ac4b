#pragma once

#include "app/colSammlung.h"
#include "locos/clsLokadresse.h"

// The addresses of the locomotive address registry, keyed "L" followed by
// the address ("L12"). A key added twice is refused.
class colLokadressen : public colSammlung<clsLokadresse>
{
public:
    using colSammlung<clsLokadresse>::Add;

    // A new entry under the key; nullptr when the key is taken.
    clsLokadresse* Add(const QString& key)
    {
        if (key.isEmpty() || Exists(key))
            return nullptr;
        auto eintrag = std::make_unique<clsLokadresse>();
        eintrag->setKey(key);
        return Add(std::move(eintrag), key);
    }
};
