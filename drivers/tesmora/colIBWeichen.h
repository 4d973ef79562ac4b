#pragma once

#include "app/colSammlung.h"
#include "drivers/common/clsIBWeiche.h"

namespace Tesmora {

// Turnout queue of Tesmora's Intellibox driver class: first in, first out,
// without keys.
class colIBWeichen : public colSammlung<clsIBWeiche>
{
public:
    using colSammlung<clsIBWeiche>::Add;
    // Appends a new record with the five values and returns it.
    clsIBWeiche* Add(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer, bool Freigabe = false, bool Sperren = false);
};

}
