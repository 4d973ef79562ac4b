#pragma once

#include "app/colSammlung.h"
#include "automation/clsAusFahrweg.h"

// The exit rules of one train-number box, in insertion order.
class colAusFahrwege : public colSammlung<clsAusFahrweg>
{
public:
    using colSammlung<clsAusFahrweg>::Add;
    // Creates a rule under the key; nullptr when the key is present.
    clsAusFahrweg* Add(const QString& key);
};
