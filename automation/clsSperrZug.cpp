/*
 * Links a train condition to its station rule, null once deleted.
 */
#include "automation/clsSperrZug.h"

#include "stations/clsBFZug.h"

clsBFZug* clsSperrZug::ParentClass() const
{
    return m_parent.data();
}

void clsSperrZug::setParentClass(clsBFZug* regel)
{
    m_parent = regel;
}
