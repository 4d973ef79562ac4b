#include "interlocking/clsMakros.h"

#include "app/modVantrel.h"
#include "interlocking/colMakros.h"

clsMakros::clsMakros(QObject* parent)
    : QObject(parent), m_datei({QStringLiteral("Kelm-Fahrweg *.rfx|*.rfx"), QStringLiteral("rfx")})
{
}

clsMakros::~clsMakros() = default;

void clsMakros::ShowMakrouebersicht()
{
    m_sichtbar = true;
}

void clsMakros::HideMakrouebersicht()
{
    m_sichtbar = false;
}

void clsMakros::Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet)
{
    // There is no macro editor yet, so none is open: nothing to record.
}

colMakros* clsMakros::Makros()
{
    if (!m_makros)
        m_makros = std::make_unique<colMakros>();
    return m_makros.get();
}

void clsMakros::setMakros(std::unique_ptr<colMakros> makros)
{
    m_makros = std::move(makros);
}

bool clsMakros::Laden(const QString& pfad)
{
    if (!m_datei.Laden(pfad))
        return false;
    modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), Datei(), false);
    return true;
}

bool clsMakros::Speichern(const QString& pfad)
{
    return m_datei.Speichern(pfad, false);
}
