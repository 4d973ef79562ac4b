#include "trains/clsZugVerzoegerung.h"

clsZugVerzoegerung::clsZugVerzoegerung(QObject* parent) : QObject(parent) {}

clsZugVerzoegerung::~clsZugVerzoegerung() = default;

void clsZugVerzoegerung::ZugMelden(clsZug* zug, qint32 kommando, const QDateTime& abfahrzeit)
{
    // Stand-in until delayed departures are built.
}

void clsZugVerzoegerung::Abfahrkontrolle()
{
    // No departure is waiting yet.
}
