/*
 * Packs a commanded setting into an entry without a key; whether it was reached is left at the
 * entry's own default.
 */
#include "interlocking/colWeichenSollstellungen.h"

clsWeichenSollstellung* colWeichenSollstellungen::Add(clsElemente* element, qint16 symbol, qint32 farbe, qint16 versatz)
{
    auto eintrag = std::make_unique<clsWeichenSollstellung>();
    eintrag->setElement(element);
    eintrag->setSymbol(symbol);
    eintrag->setFarbe(farbe);
    eintrag->setVersatz(versatz);
    return colSammlung<clsWeichenSollstellung>::Add(std::move(eintrag));
}
