/*
 * Writes and reads an option as a single record; both calls list the same six fields and must keep
 * the same order.
 */
#include "automation/clsEOption.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"

void clsEOption::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_key, m_entscheidenNach, m_kriterium, m_befehltyp, m_befehl, m_reihenfolge);
}

bool clsEOption::Laden(clsDateiLeser& datei)
{
    const int zeile = datei.Zeile();
    datei.Satz(m_key, m_entscheidenNach, m_kriterium, m_befehltyp, m_befehl, m_reihenfolge);
    return datei.ZeilePruefen(zeile);
}
