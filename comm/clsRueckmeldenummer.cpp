/*
 * Creates the contact list of a feedback number on first request.
 */
#include "comm/clsRueckmeldenummer.h"

colRueckmelderliste* clsRueckmeldenummer::Rueckmelderliste()
{
    if (!m_liste)
        m_liste = std::make_unique<colRueckmelderliste>();
    return m_liste.get();
}
