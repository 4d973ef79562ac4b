#include "stations/clsBahnhofsverwaltung.h"

#include "stations/Bahnhoefe.h"

clsBahnhofsverwaltung::clsBahnhofsverwaltung(QObject* parent) : QObject(parent) {}

clsBahnhofsverwaltung::~clsBahnhofsverwaltung() = default;

void clsBahnhofsverwaltung::Abfahrtkontrolle() {}

void clsBahnhofsverwaltung::setVisibleBfEigen(bool sichtbar)
{
    m_bfEigen = sichtbar;
}

::Bahnhoefe* clsBahnhofsverwaltung::Bahnhoefe()
{
    if (!m_bahnhoefe)
        m_bahnhoefe = std::make_unique<::Bahnhoefe>();
    return m_bahnhoefe.get();
}
