#include "trains/clsZug.h"

#include "automation/clsZugbox.h"

QString clsZug::Zugnummer() const
{
    if (!m_typ)
        return QString();
    return m_typ->Kuerzel() + QLatin1Char(' ') + QString::number(m_nummer);
}

clsZugbox* clsZug::ZugBox() const
{
    return m_zugBox.data();
}

void clsZug::setZugBox(clsZugbox* box)
{
    m_zugBox = box;
}
