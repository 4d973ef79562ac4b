#include "automation/clsFahrwege.h"

clsFahrwege::clsFahrwege(QObject* parent) : QObject(parent) {}

clsFahrwege::~clsFahrwege() = default;

void clsFahrwege::ShowForm()
{
    m_sichtbar = true;
}

void clsFahrwege::HideForm()
{
    m_sichtbar = false;
}
