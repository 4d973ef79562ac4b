#include "interlocking/clsFarhrstasse.h"

clsFarhrstasse::clsFarhrstasse(QObject* parent) : QObject(parent) {}

clsFarhrstasse::~clsFarhrstasse() = default;

void clsFarhrstasse::Eintragen(bool ersterSchalter, bool zweiterSchalter)
{
    // A route has no steps of its own yet: nothing to enter.
}
