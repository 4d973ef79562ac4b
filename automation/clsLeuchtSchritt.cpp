/*
 * Keeps the element of a lighting step as a QPointer, so Element() gives null once it is
 * destroyed.
 */
#include "automation/clsLeuchtSchritt.h"

#include "diagram/clsElemente.h"

clsLeuchtSchritt::clsLeuchtSchritt(QObject* parent) : QObject(parent) {}

clsLeuchtSchritt::~clsLeuchtSchritt() = default;

clsElemente* clsLeuchtSchritt::Element() const
{
    return m_element.data();
}

void clsLeuchtSchritt::setElement(clsElemente* element)
{
    m_element = element;
}
