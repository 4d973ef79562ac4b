#include "editor/clsUndoStep.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

clsUndoStep::clsUndoStep(QObject* parent) : QObject(parent) {}

clsUndoStep::~clsUndoStep() = default;

clsGleisbild* clsUndoStep::Gleisbild() const
{
    return m_gleisbild.data();
}

void clsUndoStep::setGleisbild(clsGleisbild* gleisbild)
{
    m_gleisbild = gleisbild;
}

clsElemente* clsUndoStep::Element() const
{
    return m_element.data();
}

void clsUndoStep::setElement(clsElemente* element)
{
    m_element = element;
    m_elementKey = element ? element->Key() : QString();
    m_elementTyp = element ? element->Typ() : qint16(-1);
}
