/*
 * Packs the four values into an entry without a key, so nothing here stops a route from being
 * entered twice.
 */
#include "interlocking/colWartendeFSn.h"

clsWartendeFS* colWartendeFSn::Add(clsFarhrstasse* route, clsElemente* element, qint16 symbol, qint16 versatz)
{
    auto eintrag = std::make_unique<clsWartendeFS>();
    eintrag->setFahrstrasse(route);
    eintrag->setElemnet(element);
    eintrag->setSymbol(symbol);
    eintrag->setVersatz(versatz);
    return colSammlung<clsWartendeFS>::Add(std::move(eintrag));
}
