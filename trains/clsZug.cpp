#include "trains/clsZug.h"

QString clsZug::Zugnummer() const
{
    if (!m_typ)
        return QString();
    return m_typ->Kuerzel() + QLatin1Char(' ') + QString::number(m_nummer);
}
