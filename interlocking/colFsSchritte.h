#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsFsSchritt.h"

// The steps of a route, of its overlap or of its flank protection, in the
// order they were walked. At most one step per diagram, cell and suffix: a
// step added again for a cell moves to the end, as a fresh step.
class colFsSchritte : public colSammlung<clsFsSchritt>
{
public:
    colFsSchritte();

    using colSammlung<clsFsSchritt>::Add;
    // Appends a step on the cell of an element of a diagram, under the
    // diagram's key, the element's key and the suffix (the route's own
    // steps use none, its overlap and flank lists the route key).
    clsFsSchritt* Add(clsElemente* element, clsGleisbild* gleisbild, const QString& suffix);
};
