/*
 * Holds the partner's diagram and cell for a link and moves them to and from the file. The setters
 * of these three values and Laden call clsElemente::GleisGeaendert, so a new path that changes
 * them must do so too.
 */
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
    datei.Schreiben(m_gegenID, m_x, m_y, m_richtung, m_frei);
}

void clsVerkuepfen::setx(qint16 x)
{
    m_x = x;
    clsElemente::GleisGeaendert();
}

void clsVerkuepfen::sety(qint16 y)
{
    m_y = y;
    clsElemente::GleisGeaendert();
}

void clsVerkuepfen::setGegenID(qint32 id)
{
    m_gegenID = id;
    clsElemente::GleisGeaendert();
}

bool clsVerkuepfen::Laden(clsDateiLeser& datei, const QString& version)
{
    const int zeile = datei.Zeile();
    clsElemente::GleisGeaendert();
    datei.Satz(m_gegenID, m_x, m_y);
    // Under another version m_richtung and m_frei keep the values they had.
    if (version == QStringLiteral("Version 1.1")) {
        datei.Satz(m_richtung, m_frei);
    }
    return datei.ZeilePruefen(zeile);
}
