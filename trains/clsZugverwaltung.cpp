#include "trains/clsZugverwaltung.h"

#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

clsZugverwaltung::clsZugverwaltung(QObject* parent) : QObject(parent) {}

clsZugverwaltung::~clsZugverwaltung()
{
    // Trains refer to their types: drop the trains first.
    m_zuege.reset();
    m_typen.reset();
}

colZuege* clsZugverwaltung::Zuege()
{
    if (!m_zuege)
        m_zuege = std::make_unique<colZuege>();
    return m_zuege.get();
}

colZugTypen* clsZugverwaltung::ZugTypen()
{
    if (!m_typen)
        m_typen = std::make_unique<colZugTypen>();
    return m_typen.get();
}
