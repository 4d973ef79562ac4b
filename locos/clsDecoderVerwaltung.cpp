#include "locos/clsDecoderVerwaltung.h"

#include "app/modVantrel.h"
#include "locos/colDecodertypen.h"

clsDecoderVerwaltung::clsDecoderVerwaltung(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Decoder *.rcx|*.rcx"), QStringLiteral("rcx")})
{
}

clsDecoderVerwaltung::~clsDecoderVerwaltung() = default;

colDecodertypen* clsDecoderVerwaltung::Decodertypen()
{
    if (!m_typen)
        m_typen = std::make_unique<colDecodertypen>();
    return m_typen.get();
}

void clsDecoderVerwaltung::setDecodertypen(std::unique_ptr<colDecodertypen> typen)
{
    m_typen = std::move(typen);
}

bool clsDecoderVerwaltung::Laden(const QString& pfad)
{
    if (!m_datei.Laden(pfad))
        return false;
    modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Decoder"), false);
    return true;
}

bool clsDecoderVerwaltung::Speichern(const QString& pfad, bool speichernUnter)
{
    return m_datei.Speichern(pfad, speichernUnter);
}

void clsDecoderVerwaltung::ShowVerwaltung()
{
    // The decoder-type window comes with the locomotive management.
}
