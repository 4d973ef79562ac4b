#pragma once

#include "app/colSammlung.h"
#include "trains/clsZugGattung.h"

// The train categories, keyed "T1" to "T6", in the order they were made.
class colZugGatttungen : public colSammlung<clsZugGattung>
{
public:
    using colSammlung<clsZugGattung>::Add;

    // A new category; nullptr when the key is taken.
    clsZugGattung* Add(const QString& key, const QString& name, qint32 grundTyp)
    {
        if (key.isEmpty() || Exists(key))
            return nullptr;
        auto gattung = std::make_unique<clsZugGattung>();
        gattung->setKey(key);
        gattung->setGattungsname(name);
        gattung->setGrundTyp(grundTyp);
        return Add(std::move(gattung), key);
    }
};
