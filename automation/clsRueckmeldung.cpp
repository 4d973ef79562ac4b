/*
 * Refers to the contact weakly: Kontakt() gives null once it is destroyed.
 */
#include "automation/clsRueckmeldung.h"

#include "automation/clsKontakt.h"

clsKontakt* clsRueckmeldung::Kontakt() const
{
    return m_kontakt.data();
}

void clsRueckmeldung::setKontakt(clsKontakt* kontakt)
{
    m_kontakt = kontakt;
}
