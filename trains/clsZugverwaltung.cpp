#include "trains/clsZugverwaltung.h"

#include "app/modVantrel.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugsteuerung.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

clsZugverwaltung::clsZugverwaltung(QObject* parent)
    : QObject(parent), m_datei({QStringLiteral("Kelm-Zugtypdatei *.rzx|*.rzx"), QStringLiteral("rzx")}),
      m_zugsteuerung(std::make_unique<clsZugsteuerung>()),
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

void clsZugverwaltung::ZugGeschwindigkeit(clsZug* zug, qint32 kommando, qint16 wert)
{
    // Stand-in until the train speed commands are built.
}

void clsZugverwaltung::ShowZugbox(clsGleisbild* gleisbild, clsElemente* element)
{
    // The train-box dialog is not part of the program yet.
}

void clsZugverwaltung::ShowZugGatt()
{
    // The train-type window comes with the train management.
}

bool clsZugverwaltung::TypenLaden(const QString& pfad)
{
    if (!m_datei.Laden(pfad))
        return false;
    modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Zugverwaltung"), false);
    return true;
}

bool clsZugverwaltung::TypenSpeichern(const QString& pfad, bool speichernUnter)
{
    return m_datei.Speichern(pfad, speichernUnter);
}
