/*
 * Creates tracks with their key set and never replaces one.
 */
#include "stations/colBahnhofsgleise.h"

clsBahnhofsgleis* colBahnhofsgleise::Add(const QString& key)
{
    // Tested first, so no track is built in vain.
    if (Exists(key))
        return nullptr;
    auto gleis = std::make_unique<clsBahnhofsgleis>();
    gleis->setKey(key);
    return colSammlung<clsBahnhofsgleis>::Add(std::move(gleis), key);
}
