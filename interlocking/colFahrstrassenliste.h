#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsFarhrstasse.h"

// The established routes, each under the key of its start signal.
class colFahrstrassenliste : public colSammlung<clsFarhrstasse>
{
public:
    using colSammlung<clsFarhrstasse>::Add;
};
