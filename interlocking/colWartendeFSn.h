#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsWartendeFS.h"

// The routes waiting for one switching address, without keys, in the order
// they registered. The next position shown for the address tells each of
// them and empties the list.
class colWartendeFSn : public colSammlung<clsWartendeFS>
{
public:
    using colSammlung<clsWartendeFS>::Add;
    // Appends a waiting entry made from the four values and returns it.
    clsWartendeFS* Add(clsFarhrstasse* route, clsElemente* element, qint16 symbol, qint16 versatz);
};
