#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsWeichenSollstellung.h"

// The turnouts a route has commanded, without keys, in the order it
// commanded them. A turnout commanded at every setting is in it once for
// each; entries are never taken out while the route lives.
class colWeichenSollstellungen : public colSammlung<clsWeichenSollstellung>
{
public:
    using colSammlung<clsWeichenSollstellung>::Add;
    // Appends an entry not yet reached.
    clsWeichenSollstellung* Add(clsElemente* element, qint16 symbol, qint32 farbe, qint16 versatz);
};
