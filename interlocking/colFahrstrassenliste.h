#pragma once

#include "app/colSammlung.h"
#include "interlocking/clsFarhrstasse.h"

// The established routes, each under the key of its start signal.
class colFahrstrassenliste : public colSammlung<clsFarhrstasse>
{
public:
    using colSammlung<clsFarhrstasse>::Add;
    using colSammlung<clsFarhrstasse>::Remove;

    // Releases the route with that key and takes it from the list; a key
    // that names no route is ignored.
    virtual void Remove(const QString& key, qint16 schalter);
};
