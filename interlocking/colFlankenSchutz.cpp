#include "interlocking/colFlankenSchutz.h"

QString* colFlankenSchutz::Add(const QString& routenKey)
{
    if (routenKey.isEmpty())
        return nullptr;
    if (QString* vorhanden = Item(routenKey))
        return vorhanden;
    return colSammlung<QString>::Add(std::make_unique<QString>(routenKey), routenKey);
}
