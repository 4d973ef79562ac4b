#pragma once

#include "app/colSammlung.h"
#include "locos/clsLok.h"

// The ramp set: the locomotives whose speed ramp runs, keyed by their keys,
// each at most once, in the order they joined. The roster owns them.
class colLokVerzoe : public colVerweise<clsLok>
{
public:
    colLokVerzoe() : colVerweise<clsLok>(DoppelterSchluessel::AltenBehalten) {}

    using colVerweise<clsLok>::Add;
    using colVerweise<clsLok>::Remove;

    // Adds the locomotive; one that is there already stays where it is.
    clsLok* Add(clsLok* lok)
    {
        if (!lok)
            return nullptr;
        if (Position(lok) > 0)
            return lok;
        // An entry under the key whose locomotive is gone makes room.
        for (int i = Count(); i >= 1; --i) {
            if (!Item(i) && !lok->Key().isEmpty() && Key(i).compare(lok->Key(), Qt::CaseInsensitive) == 0)
                Remove(i);
        }
        return Add(QPointer<clsLok>(lok), lok->Key());
    }
    // Takes the locomotive out; one that is not there is ignored.
    void Remove(const clsLok* lok)
    {
        if (!lok)
            return;
        if (const int position = Position(lok); position > 0)
            Remove(position);
    }
};
