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
