#include "locos/clsDecoderVerwaltung.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/modVantrel.h"
#include "locos/colDecodertypen.h"

clsDecoderVerwaltung::clsDecoderVerwaltung(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Decoder *.rcx|*.rcx"), QStringLiteral("rcx"), QStringLiteral("Decoderdatei")})
{
    DecodertypenAnlegen();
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

void clsDecoderVerwaltung::DecodertypenAnlegen()
{
    enum : quint8 { F = 1, Z = 2, A = 4, G = 8, P = 16 };
    struct Eingebaut
    {
        qint32 id;
        const char* kuerzel;
        const char* beschreibung;
        quint8 faehig;
    };
    static const Eingebaut typen[] = {
        {0, "Keiner", "[keiner]", 0},
        {3, "C80", "Märklin C80 (6080)", F},
        {4, "c90", "Märklin c90 (6090)", F | G},
        {9, "fX", "Märklin fX (6090x)", F | Z | A | G},
        {7, "DELTA", "Märklin DELTA", 0},
        {8, "Delta X", "Märklin Delta X", A},
        {10, "D XF", "Märklin Delta XF", F | A},
        {11, "U 750", "Uhlenbrock 750", F | P | A},
        {12, "U 755", "Uhlenbrock 755", F | Z | A | P | G},
    };
    for (const Eingebaut& t : typen) {
        clsDecoder* typ = Decodertypen()->Add(QString::fromUtf8(t.kuerzel), t.id);
        if (!typ)
            continue;
        typ->setBeschreibung(QString::fromUtf8(t.beschreibung));
        typ->setFunktion(t.faehig & F);
        typ->setZusatzfunktionen(t.faehig & Z);
        typ->setAbsoluteRichtung(t.faehig & A);
        typ->setGeregelt(t.faehig & G);
        typ->setProgrammierbar(t.faehig & P);
    }
}

bool clsDecoderVerwaltung::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;
    const qint32 anzahl = m_datei.Kopf(datei);
    for (qint32 i = 0; i < anzahl; ++i) {
        const int zeile = datei.Zeile();
        bool ganz = true;
        clsDecoder* typ = Decodertypen()->Add(colDecodertypen::Laden, datei, &ganz);
        if (!ganz) {
            m_datei.Abgebrochen(datei);
            break;
        }
        if (!typ)
            m_datei.Verworfen(zeile, QStringLiteral("Ein Decodertyp mit diesem Schlüssel ist schon vorhanden; er "
                                                    "wird nicht übernommen."));
        else if (!typ->Eigener())
            m_datei.Verworfen(zeile, QStringLiteral("Der Decodertyp %1 ist kein eigener Typ; er wird nicht wieder "
                                                    "geschrieben.")
                                         .arg(typ->Key()));
    }
    const bool ganz = m_datei.LadenBeenden(datei);
    modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Decoder"), false);
    return ganz;
}

bool clsDecoderVerwaltung::Speichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) {
        qint32 anzahl = 0;
        for (const clsDecoder* typ : *Decodertypen())
            anzahl += typ->Eigener() ? 1 : 0;
        datei.Schreiben(QStringLiteral("Version 1.0"), anzahl);
        for (const clsDecoder* typ : *Decodertypen()) {
            if (typ->Eigener())
                typ->Speichern(datei);
        }
    });
}

void clsDecoderVerwaltung::Leeren()
{
    for (int i = Decodertypen()->Count(); i >= 1; --i) {
        if (Decodertypen()->Item(i)->Eigener())
            Decodertypen()->Remove(i);
    }
    m_datei.Vergessen();
}

clsDecoder* clsDecoderVerwaltung::NeuerDecoder(const QString& kuerzel)
{
    const qint32 id = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Decodertypen()->Exists(colDecodertypen::Schluessel(n)); });
    return Decodertypen()->Add(kuerzel, id);
}

bool clsDecoderVerwaltung::EigeneTypen()
{
    for (const clsDecoder* typ : *Decodertypen()) {
        if (typ->Eigener())
            return true;
    }
    return false;
}

void clsDecoderVerwaltung::ShowVerwaltung()
{
    // The decoder-type window comes with the locomotive windows.
}
