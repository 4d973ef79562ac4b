#pragma once

#include "app/colSammlung.h"
#include "locos/clsLokUmschaltVZ.h"

#include <QDateTime>

// The scheduled direction changes, keyed (by the scheduler) with the
// locomotive's key, in the order they were added.
class colLokUmschalVZen : public colSammlung<clsLokUmschaltVZ>
{
public:
    using colSammlung<clsLokUmschaltVZ>::Add;

    // A new entry: the locomotive shall have the direction richtung at
    // zeit. A key that is present already keeps its earlier entry; the new
    // one is not stored and nullptr is returned.
    clsLokUmschaltVZ* Add(const QString& key, clsLok* lok, bool richtung, const QDateTime& zeit)
    {
        if (Exists(key))
            return nullptr;
        auto eintrag = std::make_unique<clsLokUmschaltVZ>();
        eintrag->setKey(key);
        eintrag->setLok(lok);
        eintrag->setSollrichtung(richtung);
        eintrag->setZeitpunkt(zeit);
        return Add(std::move(eintrag), key);
    }
};
