#include "locos/clsLokomotiven.h"

#include "app/modVantrel.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/colLoks.h"

clsLokomotiven::clsLokomotiven(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Lokomotiven *.rlx|*.rlx"), QStringLiteral("rlx")}),
      m_decoder(std::make_unique<clsDecoderVerwaltung>())
{
}

clsLokomotiven::~clsLokomotiven() = default;

colLoks* clsLokomotiven::Loks()
{
    if (!m_loks)
        m_loks = std::make_unique<colLoks>();
    return m_loks.get();
}

void clsLokomotiven::setLoks(std::unique_ptr<colLoks> loks)
{
    m_loks = std::move(loks);
}

void clsLokomotiven::setDecoderVerwaltung(std::unique_ptr<clsDecoderVerwaltung> verwaltung)
{
    if (verwaltung)
        m_decoder = std::move(verwaltung);
}

bool clsLokomotiven::Laden(const QString& pfad)
{
    if (!m_datei.Laden(pfad))
        return false;
    modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Lokverwaltung"), false);
    return true;
}

bool clsLokomotiven::Speichern(const QString& pfad, bool speichernUnter)
{
    return m_datei.Speichern(pfad, speichernUnter);
}

void clsLokomotiven::ShowLokVW()
{
    // The locomotive manager window comes with the locomotive management.
}

void clsLokomotiven::LokSteuern(const QString& key)
{
    // Throttles come with the locomotive management.
}

void clsLokomotiven::EditLok(const QString& key)
{
    // The locomotive editor comes with the locomotive management.
}

void clsLokomotiven::LokSpeed()
{
    // The roster holds no locomotive yet: no ramp to step.
}

void clsLokomotiven::Umschaltkontrolle()
{
    // No direction change is scheduled yet.
}
