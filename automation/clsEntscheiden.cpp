#include "automation/clsEntscheiden.h"

#include "automation/colFunktionen.h"

clsEntscheiden::clsEntscheiden(QObject* parent) : QObject(parent)
{
    auto& f = *Funktionen();
    f.Add(QStringLiteral("[keine Regelung]"), 0, 0, 0, false);
    f.Add(QStringLiteral("Halt bei HP0"), 111, 1, 0, false);
    f.Add(QStringLiteral("Verzögern bei Halt"), 112, 1, 0, false);
    f.Add(QStringLiteral("Zughalt"), 101, 1, 0, false);
    f.Add(QStringLiteral("Reisegeschwindigkeit"), 103, 1, 0, false);
    f.Add(QStringLiteral("Richtungswechsel"), 120, 1, 15, true);
    f.Add(QStringLiteral("Aufenthalt 15"), 215, 1, 15, false);
    f.Add(QStringLiteral("Aufenthalt 30"), 230, 1, 30, false);
    f.Add(QStringLiteral("Aufenthalt 60"), 260, 1, 60, false);
    f.Add(QStringLiteral("Bestehender Fahrweg"), 201, 2, 0, false);
    f.Add(QStringLiteral("Freies Gleis"), 202, 2, 0, false);
    f.Add(QStringLiteral("Nach Eingang"), 310, 3, 0, false);
    f.Add(QStringLiteral("Zufällig"), 320, 3, 0, false);
}

clsEntscheiden::~clsEntscheiden() = default;

colFunktionen* clsEntscheiden::Funktionen()
{
    if (!m_funktionen)
        m_funktionen = std::make_unique<colFunktionen>();
    return m_funktionen.get();
}

void clsEntscheiden::ShowUebersicht()
{
    m_uebersicht = true;
}

void clsEntscheiden::HideUebersicht()
{
    m_uebersicht = false;
}

void clsEntscheiden::setFunktionen(std::unique_ptr<colFunktionen> funktionen)
{
    m_funktionen = std::move(funktionen);
}
