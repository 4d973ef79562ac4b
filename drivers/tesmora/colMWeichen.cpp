/*
 * Wraps three turnout values in a record and queues it.
 */
#include "drivers/tesmora/colMWeichen.h"

namespace Tesmora {

clsMWeiche* colMWeichen::Add(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer)
{
    return Add(std::make_unique<clsMWeiche>(Adresse, Stellung, Schaltdauer));
}

}
