#include "automation/clsFahrwuensche.h"

clsFahrwuensche::clsFahrwuensche(QObject* parent) : QObject(parent) {}

clsFahrwuensche::~clsFahrwuensche() = default;

void clsFahrwuensche::Fahrversuch()
{
    // No timed exit is pending yet.
}
