#include "trains/clsZugverwaltung.h"

#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugsteuerung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

clsZugverwaltung::clsZugverwaltung(QObject* parent)
    : QObject(parent), m_zugsteuerung(std::make_unique<clsZugsteuerung>()),
      m_verzoegerung(std::make_unique<clsZugVerzoegerung>())
{
}

clsZugverwaltung::~clsZugverwaltung()
{
    // Trains refer to their types: drop the trains first.
    m_zugsteuerung.reset();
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

void clsZugverwaltung::setZugsteuerung(std::unique_ptr<clsZugsteuerung> steuerung)
{
    if (steuerung)
        m_zugsteuerung = std::move(steuerung);
}

void clsZugverwaltung::ShowZugbox(clsGleisbild* gleisbild, clsElemente* element)
{
    // The train-box dialog is not part of the program yet.
}
