#include "automation/clsEntscheiden.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/modVantrel.h"
#include "automation/colEBaeume.h"
#include "automation/colFunktionen.h"

clsEntscheiden::clsEntscheiden(QObject* parent)
    : QObject(parent),
      m_datei({QStringLiteral("Kelm-Enscheide *.rex|*.rex"), QStringLiteral("rex"), QStringLiteral("Entscheiddatei")})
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

void clsEntscheiden::setFunktionen(std::unique_ptr<colFunktionen> funktionen)
{
    m_funktionen = std::move(funktionen);
}

colEBaeume* clsEntscheiden::EBaeume()
{
    if (!m_baeume)
        m_baeume = std::make_unique<colEBaeume>();
    return m_baeume.get();
}

void clsEntscheiden::setEBaeume(std::unique_ptr<colEBaeume> baeume)
{
    m_baeume = std::move(baeume);
}

void clsEntscheiden::ShowUebersicht()
{
    m_uebersicht = true;
}

void clsEntscheiden::HideUebersicht()
{
    // The editor belongs to the overview: it goes with it.
    if (m_bearbeitet)
        HideEntscheide(false);
    m_uebersicht = false;
}

bool clsEntscheiden::Laden(const QString& pfad)
{
    clsDateiLeser datei;
    if (!m_datei.Oeffnen(datei, pfad))
        return false;
    const qint32 anzahl = m_datei.Kopf(datei);
    for (qint32 i = 0; i < anzahl; ++i) {
        const int zeile = datei.Zeile();
        auto baum = std::make_unique<clsEBaum>();
        QList<int> doppelt;
        if (!baum->Laden(datei, &doppelt)) {
            m_datei.Abgebrochen(datei);
            break;
        }
        for (int z : doppelt)
            m_datei.Verworfen(z, QStringLiteral("Eine Option mit diesem Schlüssel hat der Entscheid schon; sie wird "
                                                "nicht übernommen."));
        const QString key = baum->Key();
        if (!EBaeume()->Add(std::move(baum), key))
            m_datei.Verworfen(zeile, QStringLiteral("Ein Entscheid mit diesem Schlüssel ist schon vorhanden; er wird "
                                                    "nicht übernommen."));
    }
    const bool ganz = m_datei.LadenBeenden(datei);
    if (EBaeume()->Count() > 0)
        modVantrel::ProjektKnoten(QStringLiteral("Zusätze"), Datei(), Datei(), false);
    return ganz;
}

bool clsEntscheiden::Speichern(const QString& pfad, bool speichernUnter)
{
    const QString ziel = m_datei.SpeicherPfad(pfad, speichernUnter);
    return m_datei.Schreiben(ziel, [this](clsDateiSchreiber& datei) {
        datei.Schreiben(QStringLiteral("Version 1.0"), qint32(EBaeume()->Count()));
        for (const clsEBaum* baum : *EBaeume())
            baum->Speichern(datei);
    });
}

QStringList clsEntscheiden::EntscheideAuflisten() const
{
    QStringList keys;
    if (!m_baeume)
        return keys;
    for (int i = 1; i <= m_baeume->Count(); ++i) {
        if (m_baeume->Item(i)->Typ() == m_bereich)
            keys << m_baeume->Key(i);
    }
    return keys;
}

QString clsEntscheiden::NeuerKey()
{
    colEBaeume* baeume = EBaeume();
    const qint32 nummer = modVantrel::ZeitNummerFrei(
        [baeume](qint32 n) { return baeume->Exists(QStringLiteral("EB") + QString::number(n)); });
    return QStringLiteral("EB") + QString::number(nummer);
}

void clsEntscheiden::NewEntsch()
{
    auto baum = std::make_unique<clsEBaum>();
    baum->setKey(NeuerKey());
    baum->setNamen(QStringLiteral("EBaum") + QString::number(EBaeume()->Count() + 1));
    baum->setTyp(m_bereich);
    m_bearbeitet = std::move(baum);
    m_neu = true;
}

void clsEntscheiden::EditEntsch(const QString& key)
{
    const clsEBaum* gespeichert = EBaeume()->Item(key);
    if (!gespeichert)
        return;
    // The editor works on copies of the options too, so nothing it does
    // reaches the stored tree before OK.
    m_bearbeitet = gespeichert->Kopie();
    m_neu = false;
}

void clsEntscheiden::DeleteEntsch(const QString& key)
{
    if (!key.isEmpty())
        EBaeume()->Remove(key);
}

void clsEntscheiden::HideEntscheide(bool uebernommen)
{
    std::unique_ptr<clsEBaum> baum = std::move(m_bearbeitet);
    const bool neu = m_neu;
    m_neu = false;
    if (!uebernommen || !baum)
        return;
    colEBaeume* baeume = EBaeume();
    if (!neu) {
        baeume->Remove(baum->Key());
    } else if (baeume->Exists(baum->Key())) {
        // A file loaded while the editor was open brought the key: the new
        // tree takes the next free one.
        baum->setKey(NeuerKey());
    }
    const QString key = baum->Key();
    baeume->Add(std::move(baum), key);
}
