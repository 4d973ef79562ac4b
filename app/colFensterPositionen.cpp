/*
 * Builds a window place in full, then hands it to the owning list.
 */
#include "app/colFensterPositionen.h"

clsFensterPos* colFensterPositionen::Add(const QString& key, qint32 left, qint32 width, qint32 height, qint32 top)
{
    auto pos = std::make_unique<clsFensterPos>();
    pos->setKey(key);
    pos->setpLeft(left);
    pos->setpWidth(width);
    pos->setpHeight(height);
    pos->setpTop(top);
    // Under the refusing rule a duplicate key destroys the new object.
    return Add(std::move(pos), key);
}
