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

QString clsFahrwege::Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholung, clsZug* zug, bool alternative)
{
    // The exit rules are not carried out yet: no rule sets a route.
    return QString();
}
