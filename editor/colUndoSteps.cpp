#include "editor/colUndoSteps.h"

#include "diagram/clsElemente.h"

clsUndoStep* colUndoSteps::Add(std::unique_ptr<clsElemente> element, clsGleisbild* gleisbild)
{
    auto schritt = std::make_unique<clsUndoStep>();
    schritt->setGleisbild(gleisbild);
    schritt->setElement(std::move(element));
    clsUndoStep* neu = colSammlung<clsUndoStep>::Add(std::move(schritt), QString(), Count() > 0 ? 1 : 0);
    if (BeimHinzufuegen)
        BeimHinzufuegen();
    return neu;
}
