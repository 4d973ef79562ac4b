#pragma once

#include "app/colSammlung.h"
#include "drivers/tesmora/clsMWeiche.h"

namespace Tesmora {

// Turnout queue of the Märklin interface driver: first in, first out, without
// keys; the driver always serves and removes position 1.
class colMWeichen : public colSammlung<clsMWeiche>
{
public:
    using colSammlung<clsMWeiche>::Add;
    // Appends a new record with the three values and returns it.
    clsMWeiche* Add(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer);
};

}
