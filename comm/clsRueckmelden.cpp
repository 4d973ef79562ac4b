#include "comm/clsRueckmelden.h"

#include "automation/clsKontakt.h"
#include "comm/colRueckmelenummern.h"
#include "diagram/clsElemente.h"

clsRueckmelden::clsRueckmelden(QObject* parent) : QObject(parent) {}

clsRueckmelden::~clsRueckmelden() = default;

colRueckmelenummern* clsRueckmelden::Rueckmeldenummern()
{
    if (!m_nummern)
        m_nummern = std::make_unique<colRueckmelenummern>();
    return m_nummern.get();
}

void clsRueckmelden::Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr)
{
    if (!element || nummer < 1)
        return;
    const QString key = colRueckmelenummern::Schluessel(nummer);
    clsRueckmeldenummer* eintrag = Rueckmeldenummern()->Item(key);
    if (!eintrag)
        eintrag = Rueckmeldenummern()->Add(key);
    const QString kontaktKey = element->VollerKey();
    clsRueckmelder* alt = eintrag->Rueckmelderliste()->Item(kontaktKey);
    if (alt && alt->Kontakt() != element->Kontakt())
        eintrag->Rueckmelderliste()->Remove(kontaktKey);
    eintrag->Rueckmelderliste()->Add(kontaktKey, element->Kontakt());
}

void clsRueckmelden::Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr)
{
    if (!element || !m_nummern)
        return;
    clsRueckmeldenummer* eintrag = m_nummern->Item(colRueckmelenummern::Schluessel(nummer));
    if (!eintrag)
        return;
    const QString kontaktKey = element->VollerKey();
    clsRueckmelder* r = eintrag->Rueckmelderliste()->Item(kontaktKey);
    if (r && (!r->Kontakt() || r->Kontakt()->PClass() == element))
        eintrag->Rueckmelderliste()->Remove(kontaktKey);
}

void clsRueckmelden::FreiPruefen()
{
    // No delayed free report is kept yet, so none can be due.
}
