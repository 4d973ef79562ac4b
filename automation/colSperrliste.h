#pragma once

#include "app/colSammlung.h"
#include "automation/clsSperrZug.h"

// The lock or reservation list of a train-number box.
class colSperrliste : public colSammlung<clsSperrZug>
{
public:
    using colSammlung<clsSperrZug>::Add;
    // Creates an entry under the key; nullptr when the key is present.
    clsSperrZug* Add(const QString& key);
};
