/*
 * Pairs each WarteAnmelden at a route with one WarteAbmelden, on a change of route or on
 * destruction, unless the route has gone by then.
 */
#include "interlocking/clsWartendeFS.h"

#include "diagram/clsElemente.h"
#include "interlocking/clsFarhrstasse.h"

clsWartendeFS::clsWartendeFS(QObject* parent) : QObject(parent) {}

clsWartendeFS::~clsWartendeFS()
{
    if (m_fahrstrasse)
        m_fahrstrasse->WarteAbmelden();
}

clsFarhrstasse* clsWartendeFS::Fahrstrasse() const
{
    return m_fahrstrasse.data();
}

void clsWartendeFS::setFahrstrasse(clsFarhrstasse* route)
{
    if (route == m_fahrstrasse)
        return;
    if (route)
        route->WarteAnmelden();
    // The new route is in place before the old one is signed off, so code run by that sees the new
    // one.
    QPointer<clsFarhrstasse> alt = m_fahrstrasse;
    m_fahrstrasse = route;
    if (alt)
        alt->WarteAbmelden();
}

clsElemente* clsWartendeFS::Elemnet() const
{
    return m_element.data();
}

void clsWartendeFS::setElemnet(clsElemente* element)
{
    m_element = element;
}
