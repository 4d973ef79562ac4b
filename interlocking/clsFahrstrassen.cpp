#include "interlocking/clsFahrstrassen.h"

#include "interlocking/colFahrstrassenliste.h"

clsFahrstrassen::clsFahrstrassen(QObject* parent) : QObject(parent) {}

clsFahrstrassen::~clsFahrstrassen() = default;

colFahrstrassenliste* clsFahrstrassen::Fahrstrassenliste()
{
    if (!m_liste)
        m_liste = std::make_unique<colFahrstrassenliste>();
    return m_liste.get();
}

void clsFahrstrassen::setFahrstrassenliste(std::unique_ptr<colFahrstrassenliste> liste)
{
    m_liste = std::move(liste);
}

QString clsFahrstrassen::Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                                     const QString& text)
{
    // The route search over the diagrams is not part of the program yet:
    // no route can be set.
    return QString();
}
