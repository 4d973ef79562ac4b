/*
 * Puts new steps on top and then notifies.
 */
#include "editor/colUndoSteps.h"

clsUndoStep* colUndoSteps::Add(clsGleisbild* gleisbild)
{
    auto schritt = std::make_unique<clsUndoStep>();
    schritt->setGleisbild(gleisbild);
    // Position 1 needs an item to go before; an empty stack takes 0.
    clsUndoStep* neu = colSammlung<clsUndoStep>::Add(std::move(schritt), QString(), Count() > 0 ? 1 : 0);
    if (BeimHinzufuegen)
        BeimHinzufuegen();
    return neu;
}
