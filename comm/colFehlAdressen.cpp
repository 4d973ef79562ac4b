/*
 * Adds a re-mapping only when the missing number has none yet, so the first choice made for a
 * number stands.
 */
#include "comm/colFehlAdressen.h"

clsFehlAdresse* colFehlAdressen::Add(qint16 adresse, qint16 neueAdresse)
{
    const QString key = SchluesselVon(adresse);
    if (clsFehlAdresse* da = Item(key))
        return da;
    auto eintrag = std::make_unique<clsFehlAdresse>();
    eintrag->setKey(key);
    eintrag->setAdresse(adresse);
    eintrag->setNeueAdresse(neueAdresse);
    return colSammlung<clsFehlAdresse>::Add(std::move(eintrag), key);
}
