#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsMakro.h"

// The stored route macros, keyed "MA" followed by the macro's number.
class colMakros : public colSammlung<clsMakro>
{
public:
    using colSammlung<clsMakro>::Add;
};
