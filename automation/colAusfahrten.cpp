#include "automation/colAusfahrten.h"

clsAusfahrt* colAusfahrten::Add(const QString& key, const QDateTime& zeit, clsZugbox* box)
{
    if (Exists(key))
        return nullptr;
    auto ausfahrt = std::make_unique<clsAusfahrt>();
    ausfahrt->setKey(key);
    ausfahrt->setAusfahrzeit(zeit);
    ausfahrt->setZugBox(box);
    return colSammlung<clsAusfahrt>::Add(std::move(ausfahrt), key);
}
