#pragma once

#include "app/colSammlung.h"
#include "automation/clsEBaum.h"

// The decision trees, keyed "EB" followed by the tree's number.
class colEBaeume : public colSammlung<clsEBaum>
{
public:
    using colSammlung<clsEBaum>::Add;
};
