/*
 * Refers to the element without owning it: Element gives null once it is destroyed.
 */
#include "interlocking/clsWElement.h"

#include "diagram/clsElemente.h"

clsElemente* clsWElement::Element() const
{
    return m_element.data();
}

void clsWElement::setElement(clsElemente* element)
{
    m_element = element;
}
