#include "stations/clsBahnhofsverwaltung.h"

#include "diagram/clsElemente.h"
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

void clsBahnhofsverwaltung::BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element)
{
    // The station editor is not part of the program yet: nothing to load.
}

clsElemente* clsBahnhofsverwaltung::NewBoxDD() const
{
    return m_newBoxDD.data();
}

void clsBahnhofsverwaltung::setNewBoxDD(clsElemente* element)
{
    m_newBoxDD = element;
}
