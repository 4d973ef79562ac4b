#include "interlocking/clsWeichensteuerung.h"

#include "diagram/clsElemente.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/colWeichenadressen.h"

clsWeichensteuerung::clsWeichensteuerung(QObject* parent) : QObject(parent) {}

clsWeichensteuerung::~clsWeichensteuerung() = default;

colWeichenadressen* clsWeichensteuerung::Weichenadressen()
{
    if (!m_adressen)
        m_adressen = std::make_unique<colWeichenadressen>();
    return m_adressen.get();
}

void clsWeichensteuerung::setWeichenadressen(std::unique_ptr<colWeichenadressen> adressen)
{
    m_adressen = std::move(adressen);
}

void clsWeichensteuerung::Eintragen(qint16 adresse, clsElemente* element, qint32 adressTyp, qint16& interfaceNr)
{
    if (!element)
        return;
    const QString key = colWeichenadressen::Schluessel(adresse);
    clsWeichenadresse* eintrag = Weichenadressen()->Item(key);
    if (!eintrag)
        eintrag = Weichenadressen()->Add(key);

    if (adressTyp == 0)
        adressTyp = (element->Weicheninfo1() && element->Weicheninfo1()->Adresse() == adresse) ? 1 : 2;

    const QString bindungsKey = element->VollerKey();
    clsWElement* alt = eintrag->WElemente()->Item(bindungsKey);
    // A binding left by an element that has gone, or by the element that
    // stood in this cell before, gives way to the new one.
    if (alt && alt->Element() != element)
        eintrag->WElemente()->Remove(bindungsKey);
    eintrag->WElemente()->Add(bindungsKey, adressTyp, element);

    if (adressTyp == 1 && element->Weicheninfo1())
        eintrag->setStellung(element->Weicheninfo1()->Stellung());
    else if (adressTyp == 2 && element->Weicheninfo2())
        eintrag->setStellung(element->Weicheninfo2()->Stellung());
}

void clsWeichensteuerung::Austragen(qint16 adresse, clsElemente* element, qint16 adressTyp, qint16 interfaceNr)
{
    if (!element || !m_adressen)
        return;
    clsWeichenadresse* eintrag = m_adressen->Item(colWeichenadressen::Schluessel(adresse));
    if (!eintrag)
        return;
    const QString bindungsKey = element->VollerKey();
    clsWElement* bindung = eintrag->WElemente()->Item(bindungsKey);
    if (bindung && (!bindung->Element() || bindung->Element() == element))
        eintrag->WElemente()->Remove(bindungsKey);
}

void clsWeichensteuerung::Weichenlagekontrolle()
{
    // No route waits for a turnout yet; only the blink state moves on.
    m_blinken = !m_blinken;
}
