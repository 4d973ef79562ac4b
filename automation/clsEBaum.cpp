/*
 * Chooses a consequence for a train from an ordered option list, and saves, loads and copies that
 * list with the tree's head data. The collection comes into being at the first EOptionen() call,
 * so the const methods test m_optionen for null and treat that as no options. Speichern and Laden
 * share one record order: the head with the option count, then the options.
 */
#include "automation/clsEBaum.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "automation/colEOptionen.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

clsEBaum::clsEBaum(QObject* parent) : QObject(parent) {}

clsEBaum::~clsEBaum() = default;

colEOptionen* clsEBaum::EOptionen()
{
    if (!m_optionen)
        m_optionen = std::make_unique<colEOptionen>();
    return m_optionen.get();
}

void clsEBaum::setEOptionen(std::unique_ptr<colEOptionen> optionen)
{
    m_optionen = std::move(optionen);
}

bool clsEBaum::Entscheiden(const clsZug* zug, qint16& befehltyp, QString& befehl) const
{
    if (!zug || !m_optionen)
        return false;
    // Number (in either form, the displayed and the bare one) before type
    // before category; an empty value matches nothing.
    const clsZugTyp* typ = zug->Typ();
    // Each pass runs over the whole list before the next begins, so rank beats position: with a
    // matching category option first and a matching number option fifth, the fifth wins.
    const clsEOption* gefunden = nullptr;
    for (const clsEOption* option : *m_optionen) {
        if (zug->NummerPasst(option->Kriterium())) {
            gefunden = option;
            break;
        }
    }
    const QString stufen[] = {typ ? typ->Key() : QString(), typ ? typ->Gattung() : QString()};
    for (const QString& wert : stufen) {
        if (gefunden)
            break;
        // Without this skip a train lacking a type would match an option whose criterion is empty,
        // such as a new "otherwise" option.
        if (wert.isEmpty())
            continue;
        for (const clsEOption* option : *m_optionen) {
            if (option->Kriterium() == wert) {
                gefunden = option;
                break;
            }
        }
        if (gefunden)
            break;
    }
    if (!gefunden) {
        for (const clsEOption* option : *m_optionen) {
            if (option->EntscheidenNach() == 3) {
                gefunden = option;
                break;
            }
        }
    }
    if (!gefunden)
        return false;
    befehltyp = gefunden->Befehltyp();
    befehl = gefunden->Befehl();
    return true;
}

void clsEBaum::Speichern(clsDateiSchreiber& datei) const
{
    // Must equal the number of option records that follow, since Laden reads exactly that many.
    const qint32 anzahl = m_optionen ? m_optionen->Count() : 0;
    datei.Schreiben(m_key, m_namen, m_beschreibung, m_typ, anzahl);
    if (m_optionen) {
        for (const clsEOption* option : *m_optionen)
            option->Speichern(datei);
    }
}

bool clsEBaum::Laden(clsDateiLeser& datei, QList<int>* doppelt)
{
    const int zeile = datei.Zeile();
    qint32 anzahl = 0;
    datei.Satz(m_key, m_namen, m_beschreibung, m_typ, clsDateiLeser::Anzahl{anzahl});
    if (!datei.ZeilePruefen(zeile))
        return false;
    for (qint32 i = 0; i < anzahl; ++i) {
        const int optionszeile = datei.Zeile();
        auto option = std::make_unique<clsEOption>();
        // Options read so far stay in this tree on failure; clsEntscheiden::Laden then drops the
        // whole tree.
        if (!option->Laden(datei))
            return false;
        QString key = option->Key();
        if (!EOptionen()->Add(key, std::move(option)) && doppelt)
            doppelt->append(optionszeile);
    }
    return true;
}

std::unique_ptr<clsEBaum> clsEBaum::Kopie() const
{
    auto kopie = std::make_unique<clsEBaum>();
    kopie->m_key = m_key;
    kopie->m_namen = m_namen;
    kopie->m_beschreibung = m_beschreibung;
    kopie->m_typ = m_typ;
    if (m_optionen) {
        for (const clsEOption* option : *m_optionen) {
            // Options are QObjects and cannot be copied whole, so the fields are carried over
            // singly; a field added to clsEOption needs a line here.
            auto neu = std::make_unique<clsEOption>();
            neu->setEntscheidenNach(option->EntscheidenNach());
            neu->setKriterium(option->Kriterium());
            neu->setBefehltyp(option->Befehltyp());
            neu->setBefehl(option->Befehl());
            neu->setReihenfolge(option->Reihenfolge());
            QString key = option->Key();
            kopie->EOptionen()->Add(key, std::move(neu));
        }
    }
    return kopie;
}
