#pragma once

#include "app/colSammlung.h"
#include "trains/clsZugTyp.h"

// The train types, keyed "Z" followed by the short code.
class colZugTypen : public colSammlung<clsZugTyp>
{
public:
    using colSammlung<clsZugTyp>::Add;
};
