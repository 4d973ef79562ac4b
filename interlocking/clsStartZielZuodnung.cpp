#include "interlocking/clsStartZielZuodnung.h"

#include "diagram/clsElemente.h"

clsStartZielZuodnung::clsStartZielZuodnung(QObject* parent) : QObject(parent) {}

clsStartZielZuodnung::~clsStartZielZuodnung() = default;

clsElemente* clsStartZielZuodnung::StartFeld() const
{
    return m_start.data();
}

void clsStartZielZuodnung::setStartFeld(clsElemente* element)
{
    m_start = element;
}

clsElemente* clsStartZielZuodnung::ZielFeld() const
{
    return m_ziel.data();
}

void clsStartZielZuodnung::setZielFeld(clsElemente* element)
{
    m_ziel = element;
    // Ways between boxes come with the route search, which is not part of
    // the program yet: the pick is only kept.
}
