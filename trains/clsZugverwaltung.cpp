#include "trains/clsZugverwaltung.h"

#include "trains/clsZugVerzoegerung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

clsZugverwaltung::clsZugverwaltung(QObject* parent)
    : QObject(parent), m_verzoegerung(std::make_unique<clsZugVerzoegerung>())
{
}

clsZugverwaltung::~clsZugverwaltung()
{
    // Trains refer to their types: drop the trains first.
    m_verzoegerung.reset();
    m_zuege.reset();
    m_typen.reset();
}

void clsZugverwaltung::setZugVerzoegerung(std::unique_ptr<clsZugVerzoegerung> verzoegerung)
{
    if (verzoegerung)
        m_verzoegerung = std::move(verzoegerung);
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
