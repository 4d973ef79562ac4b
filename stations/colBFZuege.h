#pragma once

#include "app/colSammlung.h"
#include "stations/clsBFZug.h"

// The train rules of one station, in the order in which they are tried.
class colBFZuege : public colSammlung<clsBFZug>
{
public:
    colBFZuege() : colSammlung<clsBFZug>(DoppelterSchluessel::AmEndeErsetzen) {}
    using colSammlung<clsBFZug>::Add;
    // Creates a rule under the key; a rule stored under that key already is
    // dropped and the new, empty one appended at the end.
    clsBFZug* Add(const QString& key);
};
