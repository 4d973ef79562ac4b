/*
 * Fills one queued turnout command; the initialisers follow the order the members are declared in.
 */
#include "drivers/common/clsIBWeiche.h"

clsIBWeiche::clsIBWeiche(qint16 adresse, qint16 stellung, qint16 schaltdauer, bool freigeben, bool sperren)
    : m_freigeben(freigeben)
    , m_sperren(sperren)
    , m_schaltdauer(schaltdauer)
    , m_stellung(stellung)
    , m_adresse(adresse)
{
}
