/*
 * Builds an Intellibox turnout record from its five values and queues it through the inherited
 * Add.
 */
#include "drivers/tesmora/colIBWeichen.h"

namespace Tesmora {

clsIBWeiche* colIBWeichen::Add(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer, bool Freigabe, bool Sperren)
{
    return Add(std::make_unique<clsIBWeiche>(Adresse, Stellung, Schaltdauer, Freigabe, Sperren));
}

}
