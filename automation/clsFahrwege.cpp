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

void clsFahrwege::Eintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    // The exit rules are chosen in their window, which is not part of the
    // program yet: no rule waits for a target box.
}
