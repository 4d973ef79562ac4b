#pragma once

#include "app/colSammlung.h"
#include "automation/clsLeuchtSchritt.h"

// The cells of a block to light, in the order they were recorded.
class colLeuchtSchritte : public colSammlung<clsLeuchtSchritt>
{
public:
    using colSammlung<clsLeuchtSchritt>::Add;
    clsLeuchtSchritt* Add(clsElemente* element, qint16 symbol);
};
