/*
 * Keeps the element and diagram of a route step in guarded pointers, so each getter returns null
 * once the object it points to is destroyed.
 */
#include "interlocking/clsFsSchritt.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

clsFsSchritt::clsFsSchritt(QObject* parent) : QObject(parent) {}

clsFsSchritt::~clsFsSchritt() = default;

clsGleisbild* clsFsSchritt::GBild() const
{
    return m_gbild.data();
}

void clsFsSchritt::setGBild(clsGleisbild* gleisbild)
{
    m_gbild = gleisbild;
}

clsElemente* clsFsSchritt::Element() const
{
    return m_element.data();
}

void clsFsSchritt::setElement(clsElemente* element)
{
    m_element = element;
}
