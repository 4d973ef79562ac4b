#include "interlocking/clsWeichensteuerung.h"

#include "app/clsProjektbaum.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "comm/modGeraeteKnoten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/colWeichenadressen.h"

clsWeichensteuerung::clsWeichensteuerung(QObject* parent) : QObject(parent) {}

clsWeichensteuerung::~clsWeichensteuerung() = default;

clsSenden* clsWeichensteuerung::ParentClass() const
{
    return m_parent.data();
}

void clsWeichensteuerung::setParentClass(clsSenden* senden)
{
    m_parent = senden;
}

QString clsWeichensteuerung::AdressKey(qint32 adresse)
{
    return QStringLiteral("A") + QStringLiteral("%1").arg(adresse, 4, 10, QLatin1Char('0'));
}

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

    // The address in the switching-address folder of its device.
    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return;
    const QString adressKey = AdressKey(adresse);
    if (!baum->KnotenVorhanden(adressKey)) {
        const modGeraeteKnoten::Ordner ordner = modGeraeteKnoten::Weichen();
        if (!baum->KnotenVorhanden(modGeraeteKnoten::OrdnerKey(ordner, interfaceNr))) {
            modGeraeteKnoten::GeraetEintragen(m_parent, interfaceNr, ordner);
            baum = modVantrel::ProjektBaum();
            if (!baum)
                return;
        }
        const QString ordnerKey = modGeraeteKnoten::OrdnerKey(ordner, interfaceNr);
        if (!baum->KnotenVorhanden(ordnerKey))
            return;
        baum->KnotenHinzu(ordnerKey, adressKey, QStringLiteral("Adr: ") + (QStringLiteral("   ") + QString::number(adresse)).right(4),
                          QStringLiteral("Dig"));
        baum->KnotenOffen(adressKey, false);
        baum->KnotenSortiert(adressKey, true);
    }
    QString elementKey;
    QString bild;
    if (element->Weicheninfo1()) {
        elementKey = bindungsKey + QStringLiteral("0");
        bild = QStringLiteral("Weiche");
    } else if (element->Signalinfo()) {
        elementKey = bindungsKey + QString::number(adressTyp);
        bild = element->Typ() < 136 ? QStringLiteral("HSignal") : QStringLiteral("VSignal");
    }
    if (!elementKey.isEmpty() && !baum->KnotenVorhanden(elementKey)) {
        clsGleisbild* gb = element->ParentGBild();
        baum->KnotenHinzu(adressKey, elementKey,
                          (gb ? gb->Caption() : QString()) + QStringLiteral(" X:") + QString::number(element->x())
                              + QStringLiteral(" Y:") + QString::number(element->y()),
                          bild);
    }
    // The registry may have changed while the device choice was open.
    eintrag = Weichenadressen()->Item(key);
    if (eintrag && eintrag->WElemente()->Count() > 1) {
        baum->KnotenBild(adressKey, QStringLiteral("ADig"));
        baum->KnotenFett(adressKey, true);
    }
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
    if (!bindung || (bindung->Element() && bindung->Element() != element))
        return;
    eintrag->WElemente()->Remove(bindungsKey);

    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return;
    baum->KnotenEntfernen(bindungsKey + QString::number(adressTyp > 0 ? adressTyp : 0));
    const QString adressKey = AdressKey(adresse);
    if (eintrag->WElemente()->Count() == 1) {
        baum->KnotenBild(adressKey, QStringLiteral("Dig"));
        baum->KnotenFett(adressKey, false);
    } else if (eintrag->WElemente()->Count() == 0) {
        baum->KnotenEntfernen(adressKey);
    }
}

void clsWeichensteuerung::Stellen(qint16 adresse, bool stellung, qint16 geraeteNr, bool nurAnzeige)
{
    // Shown on the bound elements once the dispatcher handles position
    // reports; nothing is sent from here.
    Q_UNUSED(adresse)
    Q_UNUSED(stellung)
    Q_UNUSED(geraeteNr)
    Q_UNUSED(nurAnzeige)
}

void clsWeichensteuerung::Weichenlagekontrolle()
{
    // No route waits for a turnout yet; only the blink state moves on.
    m_blinken = !m_blinken;
}

void clsWeichensteuerung::StellungAendern(clsElemente* element, qint16 stellung, bool umschalten)
{
    // Commands to the layout go out through the command router, which does
    // not send turnout commands yet: nothing is switched.
}

void clsWeichensteuerung::Grundstellung(bool nurSignale)
{
    // The base positions come with the switching of turnouts and signals.
}
