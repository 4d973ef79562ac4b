/*
 * Builds a turnout record from address, position and switching time.
 */
#include "drivers/tesmora/clsMWeiche.h"

namespace Tesmora {

clsMWeiche::clsMWeiche(qint16 adresse, qint16 stellung, qint16 schaltdauer)
    : m_adresse(adresse)
    , m_stellung(stellung)
    , m_schaltdauer(schaltdauer)
{
}

}
