#pragma once

#include "app/colSammlung.h"
#include "automation/clsSperrZug.h"

// The dependencies of a station train rule.
class colKZuege : public colSammlung<clsSperrZug>
{
public:
    colKZuege() : colSammlung<clsSperrZug>(DoppelterSchluessel::AmEndeErsetzen) {}
    using colSammlung<clsSperrZug>::Add;
    // Creates a dependency under the key; one stored under that key already
    // is dropped and the new one appended at the end.
    clsSperrZug* Add(const QString& key);
};
