#include "interlocking/colFahrstrassenliste.h"

void colFahrstrassenliste::Remove(const QString& key, qint16 schalter)
{
    // The route releases what it holds when it goes.
    colSammlung<clsFarhrstasse>::Remove(key);
}
