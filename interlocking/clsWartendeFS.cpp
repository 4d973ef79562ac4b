#include "interlocking/clsWartendeFS.h"

#include "diagram/clsElemente.h"
#include "interlocking/clsFarhrstasse.h"

clsWartendeFS::clsWartendeFS(QObject* parent) : QObject(parent) {}

clsWartendeFS::~clsWartendeFS() = default;

clsFarhrstasse* clsWartendeFS::Fahrstrasse() const
{
    return m_fahrstrasse.data();
}

void clsWartendeFS::setFahrstrasse(clsFarhrstasse* route)
{
    m_fahrstrasse = route;
}

clsElemente* clsWartendeFS::Elemnet() const
{
    return m_element.data();
}

void clsWartendeFS::setElemnet(clsElemente* element)
{
    m_element = element;
}
