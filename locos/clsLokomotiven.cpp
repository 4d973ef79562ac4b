#include "locos/clsLokomotiven.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/colFunktionTypen.h"
#include "locos/colLokUmschalVZen.h"
#include "locos/colLokVerzoe.h"
#include "locos/colLoks.h"

clsLokomotiven::clsLokomotiven(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Lokomotiven *.rlx|*.rlx"), QStringLiteral("rlx"), QStringLiteral("Lokdatei")}),
      m_decoder(std::make_unique<clsDecoderVerwaltung>())
{
    FunktionTypenAnlegen();
}

clsLokomotiven::~clsLokomotiven()
{
    m_umschaltungen.reset();
    m_decoder.reset();
    m_funktionTypen.reset();
    m_lokVerzoe.reset();
    m_loks.reset();
}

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

colFunktionTypen* clsLokomotiven::FunktionTypen()
{
    if (!m_funktionTypen)
        m_funktionTypen = std::make_unique<colFunktionTypen>();
    return m_funktionTypen.get();
}

void clsLokomotiven::setFunktionTypen(std::unique_ptr<colFunktionTypen> typen)
{
    m_funktionTypen = std::move(typen);
}

void clsLokomotiven::FunktionTypenAnlegen()
{
    struct Typ
    {
        qint16 nummer;
        const char* caption;
    };
    // The order is that of the editor's choice lists.
    static const Typ typen[] = {
        {0, ""},
        {-100, "Innenbeleuchtung"},
        {-110, "Fernscheinwerfer vorn"},
        {-120, "Fernscheinwerfer hinten"},
        {-130, "Signalhorn"},
        {-900, "Rangiergang"},
        {-150, "Rauchgenerator"},
        {-160, "Telex-Kupplung"},
        {-180, "Lichtwechsel hell/rot"},
        {-190, "Fahrwerksbeleuchtung"},
        {-200, "Glocke"},
        {-210, "Pfeife"},
        {-220, "Schlusslicht"},
        {-221, "Schlusslicht vorn"},
        {-222, "Schlusslicht hinten"},
        {-230, "Motorgeräusch"},
        {-240, "Dampfgeräusch"},
    };
    for (const Typ& t : typen)
        FunktionTypen()->Add(QStringLiteral("F") + QString::number(t.nummer), QString::fromUtf8(t.caption), t.nummer);
}

colLokVerzoe* clsLokomotiven::LokVerzoe()
{
    if (!m_lokVerzoe)
        m_lokVerzoe = std::make_unique<colLokVerzoe>();
    return m_lokVerzoe.get();
}

void clsLokomotiven::setLokVerzoe(std::unique_ptr<colLokVerzoe> verzoe)
{
    m_lokVerzoe = std::move(verzoe);
}

void clsLokomotiven::RampeVerlassen(const clsLok* lok)
{
    if (m_lokVerzoe)
        m_lokVerzoe->Remove(lok);
}

colLokUmschalVZen* clsLokomotiven::LokUmschalVZen()
{
    if (!m_umschaltungen)
        m_umschaltungen = std::make_unique<colLokUmschalVZen>();
    return m_umschaltungen.get();
}

void clsLokomotiven::setLokUmschalVZen(std::unique_ptr<colLokUmschalVZen> umschaltungen)
{
    m_umschaltungen = std::move(umschaltungen);
}

bool clsLokomotiven::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;
    const qint32 anzahl = m_datei.Kopf(datei);
    for (qint32 i = 0; i < anzahl; ++i) {
        const int zeile = datei.Zeile();
        bool ganz = true;
        if (!Loks()->Add(colLoks::Laden, &datei, &ganz)) {
            if (!ganz) {
                m_datei.Abgebrochen(datei);
                break;
            }
            m_datei.Verworfen(zeile, QStringLiteral("Eine Lok mit diesem Schlüssel ist schon vorhanden; sie wird "
                                                    "nicht übernommen."));
        }
    }
    const bool ganz = m_datei.LadenBeenden(datei);
    if (Loks()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), QStringLiteral("Lokverwaltung"), false);
    return ganz;
}

bool clsLokomotiven::Speichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) {
        datei.Schreiben(QStringLiteral("Version 1.0"), qint32(Loks()->Count()));
        for (const clsLok* lok : *Loks())
            lok->Speichern(datei);
    });
}

void clsLokomotiven::Leeren()
{
    // Removed one by one: each locomotive leaves the address registry and
    // the ramps as it goes, so none is left registered and no ramp or
    // scheduled change reaches one.
    const int anzahl = Loks()->Count();
    for (int i = 0; i < anzahl; ++i)
        Loks()->Remove(1);
    m_datei.Vergessen();
}

clsLok* clsLokomotiven::NeueLok()
{
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [this](qint32 n) { return Loks()->Exists(QStringLiteral("L") + QString::number(n)); });
    return Loks()->Add(QStringLiteral("L") + QString::number(nummer));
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
    if (!m_lokVerzoe || m_lokVerzoe->isEmpty())
        return;
    // Each step sends a command and may end the ramp of this or another
    // locomotive, or take one away: the pass walks a snapshot and leaves
    // out whatever has left the set meanwhile.
    const QList<QPointer<clsLok>> loks = m_lokVerzoe->Schnappschuss();
    for (const QPointer<clsLok>& lok : loks) {
        if (!lok || !m_lokVerzoe || m_lokVerzoe->Position(lok.data()) == 0)
            continue;
        if (lok->Verzoegerunswert() > 0) {
            lok->setVerzoegerunswert(qint16(lok->Verzoegerunswert() - 1));
            continue;
        }
        // The countdown is loaded before the step, not after it: a tick that
        // runs while the step's command is still under way (a message shown
        // from inside it lets the timer run) finds it loaded and does not
        // step again.
        lok->setVerzoegerunswert(lok->Beschleuigung());
        // Sums in a wider type: a step never wraps round.
        const qint32 ist = lok->IstSpeed();
        const qint32 soll = lok->SollSpeed();
        const qint32 min = lok->MinSpeed();
        if (lok->SollRichtungWechseln() && ist == 0) {
            // At standstill the direction changes without a command; the
            // next command for the address carries it.
            lok->setSollRichtungWechseln(false);
            lok->setRichtung(!lok->Richtung());
        } else if (soll > ist) {
            lok->setIstSpeed(ist >= min ? ist + 1 : min);
        } else if (soll < ist) {
            lok->setIstSpeed(ist - 1 >= min ? ist - 1 : 0);
        }
    }
}

void clsLokomotiven::Umschaltkontrolle()
{
    if (!m_umschaltungen || m_umschaltungen->isEmpty())
        return;
    const QDateTime jetzt = clsUhr::Jetzt();
    const QList<QPointer<clsLokUmschaltVZ>> eintraege = m_umschaltungen->Schnappschuss();
    for (const QPointer<clsLokUmschaltVZ>& eintrag : eintraege) {
        if (!eintrag || !(eintrag->Zeitpunkt() < jetzt))
            continue;
        if (clsLok* lok = eintrag->Lok(); lok && lok->Richtung() != eintrag->Sollrichtung())
            lok->setSollRichtungWechseln(true);
        // Only this entry goes, not one that took its key meanwhile.
        if (eintrag && m_umschaltungen) {
            if (const int position = m_umschaltungen->Position(eintrag.data()); position > 0)
                m_umschaltungen->Remove(position);
        }
    }
}
