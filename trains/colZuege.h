#pragma once

#include "app/colSammlung.h"
#include "trains/clsZug.h"

// All trains, keyed by the train key.
class colZuege : public colSammlung<clsZug>
{
public:
    using colSammlung<clsZug>::Add;
};
