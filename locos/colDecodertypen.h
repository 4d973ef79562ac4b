#pragma once

#include "app/colSammlung.h"
#include "locos/clsDecoder.h"

// The decoder catalogue, keyed "D" followed by the decoder number.
class colDecodertypen : public colSammlung<clsDecoder>
{
public:
    using colSammlung<clsDecoder>::Add;
};
