/*
 * Writes a decoder type as one record and reads it back; both field lists must keep the same
 * order. The key is not in the record, so Laden leaves it untouched.
 */
#include "locos/clsDecoder.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"

void clsDecoder::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_beschreibung, m_kuerzel, m_decoderID, m_funktion, m_zusatzfunktionen, m_absoluteRichtung,
                    m_geregelt, m_bis256Adressen, m_programmierbar, m_protokoll, m_frei);
}

bool clsDecoder::Laden(clsDateiLeser& datei)
{
    // Taken before reading, while the reader still stands at the start of the record.
    const int zeile = datei.Zeile();
    datei.Satz(m_beschreibung, m_kuerzel, m_decoderID, m_funktion, m_zusatzfunktionen, m_absoluteRichtung,
               m_geregelt, m_bis256Adressen, m_programmierbar, m_protokoll, m_frei);
    return datei.ZeilePruefen(zeile);
}
