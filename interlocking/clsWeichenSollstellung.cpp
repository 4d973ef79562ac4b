/*
 * Tracks the turnout cell through a QPointer, so Element turns null when the cell is deleted.
 */
#include "interlocking/clsWeichenSollstellung.h"

#include "diagram/clsElemente.h"

clsElemente* clsWeichenSollstellung::Element() const
{
    return m_element.data();
}

void clsWeichenSollstellung::setElement(clsElemente* element)
{
    m_element = element;
}
