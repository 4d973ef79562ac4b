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
    const QString key =
        element->Key() + (element->ParentGBild() ? element->ParentGBild()->Key() : QString());
    if (clsRueckmeldung* da = Item(key))
        return da;
    auto r = std::make_unique<clsRueckmeldung>();
    r->setKey(key);
    r->setFahrStrKey(fahrStrKey);
    // Sixteen contacts per module; a number beyond the Integer range stays 0.
    const qint32 nummer = (qint32(kontakt->Modul()) - 1) * 16 + kontakt->KontaktNr();
    r->setNummer(nummer >= -32768 && nummer <= 32767 ? nummer : 0);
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
    if (m_senden)
        m_senden->RemoveKontakt(key);
    return colSammlung<clsRueckmeldung>::Remove(key);
}
