/*
 * Builds catalogue entries from plain values and files them under a key derived from the function
 * number.
 */
#include "automation/colFunktionen.h"

clsFunktion* colFunktionen::Add(const QString& beschreibung, qint16 id, qint16 gruppe, qint16 aufenthalt,
                                bool richtungswechsel)
{
    auto f = std::make_unique<clsFunktion>();
    f->setKey(clsFunktion::Schluessel(id));
    f->setBeschreibung(beschreibung);
    f->setFunktionID(id);
    f->setTyp(gruppe);
    f->setAufenthalt(aufenthalt);
    f->setRichtungswechsel(richtungswechsel);
    // Taken out beforehand, since f must not be read in the same call that moves it away.
    const QString key = f->Key();
    return colSammlung<clsFunktion>::Add(std::move(f), key);
}
