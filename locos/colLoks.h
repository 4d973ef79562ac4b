#pragma once

#include "app/colSammlung.h"
#include "locos/clsLok.h"

// The locomotive roster, keyed by the locomotive's key.
class colLoks : public colSammlung<clsLok>
{
public:
    using colSammlung<clsLok>::Add;
};
