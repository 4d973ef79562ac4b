#pragma once

#include "app/colSammlung.h"
#include "editor/clsUndoStep.h"

#include <functional>
#include <memory>

// One stack of steps, without keys; item 1 is the top.
class colUndoSteps : public colSammlung<clsUndoStep>
{
public:
    using colSammlung<clsUndoStep>::Add;
    // A new step for a diagram, put on top; the operation then records its
    // change into it.
    clsUndoStep* Add(clsGleisbild* gleisbild);

    // Called after every step put on top (the undo manager tells its
    // listeners).
    std::function<void()> BeimHinzufuegen;
};
