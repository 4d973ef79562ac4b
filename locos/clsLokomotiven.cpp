#include "locos/clsLokomotiven.h"

clsLokomotiven::clsLokomotiven(QObject* parent) : QObject(parent) {}

clsLokomotiven::~clsLokomotiven() = default;

void clsLokomotiven::LokSpeed()
{
    // The roster holds no locomotive yet: no ramp to step.
}

void clsLokomotiven::Umschaltkontrolle()
{
    // No direction change is scheduled yet.
}
