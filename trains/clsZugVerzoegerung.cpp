#include "trains/clsZugVerzoegerung.h"

clsZugVerzoegerung::clsZugVerzoegerung(QObject* parent) : QObject(parent) {}

clsZugVerzoegerung::~clsZugVerzoegerung() = default;

void clsZugVerzoegerung::Abfahrkontrolle()
{
    // No departure is waiting yet.
}
