#include "diagram/clsVerkuepfen.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "diagram/clsElemente.h"

clsElemente* clsVerkuepfen::PClass() const
{
    return m_pclass.data();
}

void clsVerkuepfen::setPClass(clsElemente* element)
{
    m_pclass = element;
}

void clsVerkuepfen::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_gegenID, m_x, m_y, m_richtung, qint16(0));
}

bool clsVerkuepfen::Laden(clsDateiLeser& datei, const QString& version)
{
    const int zeile = datei.Zeile();
    datei.Satz(m_gegenID, m_x, m_y);
    if (version == QStringLiteral("Version 1.1")) {
        qint16 frei = 0;
        datei.Satz(m_richtung, frei);
    }
    return datei.ZeilePruefen(zeile);
}
