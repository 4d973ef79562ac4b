#include "locos/clsDecoder.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"

void clsDecoder::Speichern(clsDateiSchreiber& datei) const
{
    const qint16 frei = 0;
    datei.Schreiben(m_beschreibung, m_kuerzel, m_decoderID, m_funktion, m_zusatzfunktionen, m_absoluteRichtung,
                    m_geregelt, m_bis256Adressen, m_programmierbar, m_protokoll, frei, frei, frei, frei);
}

bool clsDecoder::Laden(clsDateiLeser& datei)
{
    const int zeile = datei.Zeile();
    qint16 frei = 0;
    datei.Satz(m_beschreibung, m_kuerzel, m_decoderID, m_funktion, m_zusatzfunktionen, m_absoluteRichtung,
               m_geregelt, m_bis256Adressen, m_programmierbar, m_protokoll, frei, frei, frei, frei);
    return datei.ZeilePruefen(zeile);
}
