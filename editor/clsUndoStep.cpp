/*
 * Records the changes to a diagram's grid as a list of actions and plays that list backwards.
 * Herausnehmen and Eingesetzt append to the list; Umkehren empties it and lets the inverse step
 * record the opposite moves through the same two methods. The lookups at the end read the elements
 * the step still holds.
 */
#include "editor/clsUndoStep.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"

clsUndoStep::clsUndoStep(QObject* parent) : QObject(parent) {}

clsUndoStep::~clsUndoStep()
{
    // Last taken out, first to go.
    while (!m_aktionen.empty())
        m_aktionen.pop_back();
}

clsGleisbild* clsUndoStep::Gleisbild() const
{
    return m_gleisbild.data();
}

void clsUndoStep::setGleisbild(clsGleisbild* gleisbild)
{
    m_gleisbild = gleisbild;
}

void clsUndoStep::Herausnehmen(const QString& key)
{
    // The pointer turns null when the diagram is destroyed; recording then does nothing.
    if (!m_gleisbild)
        return;
    Aktion aktion;
    aktion.heraus = true;
    aktion.key = key;
    aktion.element = m_gleisbild->Elemente()->Herausnehmen(key, &aktion.position);
    // An empty cell leaves no action behind, so Umkehren meets no taken-out action without an
    // element.
    if (!aktion.element)
        return;
    aktion.zelle = QPoint(aktion.element->x(), aktion.element->y());
    m_aktionen.push_back(std::move(aktion));
}

void clsUndoStep::SymbolHerausnehmen(int x, int y)
{
    if (!m_gleisbild)
        return;
    for (const QPoint& zelle : m_gleisbild->Elemente()->Symbolzellen(x, y))
        Herausnehmen(colElemente::Schluessel(zelle.x(), zelle.y()));
}

void clsUndoStep::Eingesetzt(const clsElemente* element)
{
    if (!element)
        return;
    Aktion aktion;
    aktion.key = element->Key();
    aktion.zelle = QPoint(element->x(), element->y());
    m_aktionen.push_back(std::move(aktion));
}

// Example: drawing over A records A out at position 5, then B in. Backwards, B leaves first and
// frees the key, then A returns to position 5.
void clsUndoStep::Umkehren(clsUndoStep* gegen)
{
    std::vector<Aktion> aktionen;
    // Swapped out before the diagram check, so the step ends empty even when the diagram is gone;
    // the held elements then go with the local list.
    aktionen.swap(m_aktionen);
    if (!m_gleisbild)
        return;
    colElemente* elemente = m_gleisbild->Elemente();
    for (auto it = aktionen.rbegin(); it != aktionen.rend(); ++it) {
        if (!it->heraus) {
            // What the change put in goes into the inverse step.
            if (gegen)
                gegen->Herausnehmen(it->key);
            else
                elemente->Remove(it->key);
            continue;
        }
        // What it took out comes back to its place in the order.
        if (clsElemente* zurueck = elemente->Einsetzen(std::move(it->element), it->position)) {
            if (gegen)
                gegen->Eingesetzt(zurueck);
        }
    }
}

QList<QPoint> clsUndoStep::Zellen() const
{
    QList<QPoint> zellen;
    for (const Aktion& aktion : m_aktionen) {
        // A replaced cell has two actions, out and in, but is listed once.
        if (!zellen.contains(aktion.zelle))
            zellen.append(aktion.zelle);
    }
    return zellen;
}

const clsUndoStep::Aktion* clsUndoStep::Vorher() const
{
    const QString key = colElemente::Schluessel(m_x, m_y);
    for (const Aktion& aktion : m_aktionen) {
        if (aktion.heraus && aktion.element && aktion.key == key)
            return &aktion;
    }
    return nullptr;
}

clsElemente* clsUndoStep::Element() const
{
    const Aktion* aktion = m_feld ? nullptr : Vorher();
    return aktion ? aktion->element.get() : nullptr;
}

QString clsUndoStep::ElementKey() const
{
    const clsElemente* element = Element();
    return element ? element->Key() : QString();
}

qint16 clsUndoStep::ElementTyp() const
{
    const clsElemente* element = Element();
    return element ? element->Typ() : qint16(-1);
}
