/*
 * Keeps one pending report per key by moving its time; the address of a report already pending
 * stays as first set.
 */
#include "comm/colFreiMeldungen.h"

clsFreimeldung* colFreiMeldungen::Add(const QString& key, const QDateTime& meldeZeit, qint16 adresse)
{
    if (clsFreimeldung* da = Item(key)) {
        da->setMeldeZeit(meldeZeit);
        return da;
    }
    auto meldung = std::make_unique<clsFreimeldung>();
    meldung->setKey(key);
    meldung->setMeldeZeit(meldeZeit);
    meldung->setAdresse(adresse);
    return colSammlung<clsFreimeldung>::Add(std::move(meldung), key);
}
