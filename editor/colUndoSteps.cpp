#include "editor/colUndoSteps.h"

clsUndoStep* colUndoSteps::Add(clsElemente* element, clsGleisbild* gleisbild)
{
    auto schritt = std::make_unique<clsUndoStep>();
    schritt->setGleisbild(gleisbild);
    schritt->setElement(element);
    return colSammlung<clsUndoStep>::Add(std::move(schritt), QString(), Count() > 0 ? 1 : 0);
}
