#include "editor/clsUndoStep.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"

clsUndoStep::clsUndoStep(QObject* parent) : QObject(parent) {}

clsUndoStep::~clsUndoStep()
{
    m_element.reset();
    if (!m_feld)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsGleisbild* system = anwendung ? anwendung->Gleisbilder()->Item(QStringLiteral("System")) : nullptr;
    if (!system)
        return;
    colElemente* zellen = system->Elemente();
    for (int dx = 0; dx <= m_zielX - m_x; ++dx)
        for (int dy = 0; dy <= m_zielY - m_y; ++dy)
            zellen->Remove(Blockschluessel(m_sequenzNr, dx, dy));
}

QString clsUndoStep::Blockschluessel(qint32 nummer, int dx, int dy)
{
    return QStringLiteral("E%1%2%3")
        .arg(nummer)
        .arg(dx, 3, 10, QLatin1Char('0'))
        .arg(dy, 3, 10, QLatin1Char('0'));
}

clsGleisbild* clsUndoStep::Gleisbild() const
{
    return m_gleisbild.data();
}

void clsUndoStep::setGleisbild(clsGleisbild* gleisbild)
{
    m_gleisbild = gleisbild;
}

void clsUndoStep::setElement(std::unique_ptr<clsElemente> element)
{
    m_element = std::move(element);
    m_elementKey = m_element ? m_element->Key() : QString();
    m_elementTyp = m_element ? m_element->Typ() : qint16(-1);
}

std::unique_ptr<clsElemente> clsUndoStep::ElementNehmen()
{
    return std::move(m_element);
}
