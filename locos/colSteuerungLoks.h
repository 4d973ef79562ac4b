#pragma once

#include "app/colSammlung.h"
#include "locos/clsLok.h"

// The locomotives registered at one address, keyed by their keys, in the
// order they were registered. A key registered again takes its place at
// the end. The roster owns the locomotives.
class colSteuerungLoks : public colVerweise<clsLok>
{
public:
    colSteuerungLoks() : colVerweise<clsLok>(DoppelterSchluessel::AmEndeErsetzen) {}
};
