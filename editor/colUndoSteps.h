#pragma once

#include "app/colSammlung.h"
#include "editor/clsUndoStep.h"

// One stack of steps, without keys; item 1 is the top.
class colUndoSteps : public colSammlung<clsUndoStep>
{
public:
    using colSammlung<clsUndoStep>::Add;
    // A new step for an element (or none) of a diagram, put on top.
    clsUndoStep* Add(clsElemente* element, clsGleisbild* gleisbild);
};
