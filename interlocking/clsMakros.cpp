#include "interlocking/clsMakros.h"

clsMakros::clsMakros(QObject* parent) : QObject(parent) {}

clsMakros::~clsMakros() = default;

void clsMakros::ShowMakrouebersicht()
{
    m_sichtbar = true;
}

void clsMakros::HideMakrouebersicht()
{
    m_sichtbar = false;
}

void clsMakros::Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet)
{
    // There is no macro editor yet, so none is open: nothing to record.
}
