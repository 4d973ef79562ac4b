#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsFsSchritt.h"

// The steps of an established route in the order the route runs.
class colFsSchritte : public colSammlung<clsFsSchritt>
{
public:
    using colSammlung<clsFsSchritt>::Add;
    // Appends a step on the cell of an element of a diagram.
    clsFsSchritt* Add(clsGleisbild* gleisbild, clsElemente* element);
};
