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
    // one is not stored and nullptr is returned. An entry whose locomotive
    // is gone (the roster emptied or read anew) holds its key no longer:
    // it gives way to the new one.
    clsLokUmschaltVZ* Add(const QString& key, clsLok* lok, bool richtung, const QDateTime& zeit)
    {
        if (const clsLokUmschaltVZ* alt = Item(key); alt && !alt->Lok())
            Remove(key);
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
