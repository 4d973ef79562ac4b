#pragma once

#include "app/colSammlung.h"
#include "locos/clsFunktionTyp.h"

// The function types, keyed "F" followed by the type number ("F-130"), in
// the order they were made.
class colFunktionTypen : public colSammlung<clsFunktionTyp>
{
public:
    using colSammlung<clsFunktionTyp>::Add;

    // A new type; nullptr when the key is taken.
    clsFunktionTyp* Add(const QString& key, const QString& caption, qint16 index)
    {
        if (key.isEmpty() || Exists(key))
            return nullptr;
        auto typ = std::make_unique<clsFunktionTyp>();
        typ->setKey(key);
        typ->setCaption(caption);
        typ->setIndex(index);
        return Add(std::move(typ), key);
    }
};
