/*
 * Refers to a contact without owning it; null once it is destroyed.
 */
#include "comm/clsRueckmelder.h"

#include "automation/clsKontakt.h"

clsKontakt* clsRueckmelder::Kontakt() const
{
    return m_kontakt.data();
}

void clsRueckmelder::setKontakt(clsKontakt* kontakt)
{
    m_kontakt = kontakt;
}
