/*
 * Keeps the registrations and the contact monitor in step: a new entry goes into the list first
 * and then to the monitor, and removal runs the other way round.
 */
#include "automation/colRueckmeldungen.h"

#include "automation/clsKontakt.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

colRueckmeldungen::colRueckmeldungen(clsSenden* senden) : m_senden(senden) {}

clsRueckmeldung* colRueckmeldungen::Add(clsKontakt* kontakt, const QString& fahrStrKey)
{
    if (!kontakt || !kontakt->PClass())
        return nullptr;
    clsElemente* element = kontakt->PClass();
    // Both keys are joined without a separator; an element without a diagram is filed under its
    // own key alone.
    const QString key =
        element->Key() + (element->ParentGBild() ? element->ParentGBild()->Key() : QString());
    if (clsRueckmeldung* da = Item(key))
        return da;
    auto r = std::make_unique<clsRueckmeldung>();
    r->setKey(key);
    r->setFahrStrKey(fahrStrKey);
    // The number the contact is registered under with the feedback
    // registry, so feedback on it fires the registration (module 0 counts
    // as module 1).
    r->setNummer(kontakt->Rueckmeldenummer());
    r->setKontakt(kontakt);
    clsRueckmeldung* neu = colSammlung<clsRueckmeldung>::Add(std::move(r), key);
    if (neu && m_senden)
        m_senden->AddKontakt(neu);
    return neu;
}

bool colRueckmeldungen::Remove(const QString& key)
{
    if (!Exists(key))
        return false;
    // Done while the entry still exists, since the monitor was handed a pointer to it.
    if (m_senden)
        m_senden->RemoveKontakt(key);
    return colSammlung<clsRueckmeldung>::Remove(key);
}
