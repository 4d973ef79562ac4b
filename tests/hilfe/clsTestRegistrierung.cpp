/*
 * Puts recorders in front of the switching, feedback and locomotive registries. A call is noted
 * first and then handed to the base class, so a test sees both the request and its real effect;
 * StellungAendern alone can stop after the note. Gebunden and Art don't look at the notes but at
 * the registries' present contents, which shows whether a call took effect.
 */
#include "clsTestRegistrierung.h"

#include "automation/clsKontakt.h"
#include "comm/colRueckmelenummern.h"
#include "diagram/clsElemente.h"
#include "interlocking/colWeichenadressen.h"

void clsTestWeichensteuerung::Eintragen(qint16 adresse, clsElemente* element, qint32 adressTyp, qint16& interfaceNr)
{
    // Noted before the base call, because interfaceNr is a reference the base class could change:
    // the record holds what the caller passed. The element is kept as its key text, so the record
    // stays readable after the element is deleted. A null element gives an empty key.
    Aufrufe << Registrierung{true, adresse, element ? element->VollerKey() : QString(), adressTyp, interfaceNr};
    clsWeichensteuerung::Eintragen(adresse, element, adressTyp, interfaceNr);
}

void clsTestWeichensteuerung::Austragen(qint16 adresse, clsElemente* element, qint16 adressTyp, qint16 interfaceNr)
{
    Aufrufe << Registrierung{false, adresse, element ? element->VollerKey() : QString(), adressTyp, interfaceNr};
    clsWeichensteuerung::Austragen(adresse, element, adressTyp, interfaceNr);
}

void clsTestWeichensteuerung::StellungAendern(clsElemente* element, qint16 stellung, bool umschalten)
{
    *Protokoll << QStringLiteral("StellungAendern %1 %2 %3")
                      .arg(element ? element->VollerKey() : QStringLiteral("-"))
                      .arg(stellung)
                      .arg(umschalten ? 1 : 0);
    // With Schalten false the request is only logged and the registry's own switching doesn't run.
    if (Schalten)
        clsWeichensteuerung::StellungAendern(element, stellung, umschalten);
}

QStringList clsTestWeichensteuerung::Gebunden(qint16 adresse)
{
    QStringList keys;
    clsWeichenadresse* eintrag = Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse));
    if (!eintrag)
        return keys;
    for (const clsWElement* b : *eintrag->WElemente()) {
        // A binding without an element still takes a place in the list, so a test can tell a
        // leftover binding from none at all.
        if (b->Element())
            keys << b->Element()->VollerKey();
        else
            keys << QStringLiteral("<weg>");
    }
    return keys;
}

qint32 clsTestWeichensteuerung::Art(qint16 adresse, const QString& elementKey)
{
    clsWeichenadresse* eintrag = Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse));
    clsWElement* b = eintrag ? eintrag->WElemente()->Item(elementKey) : nullptr;
    // 0 stands for an unknown address as well as for an element not bound to a known one.
    return b ? b->AdressTyp() : 0;
}

void clsTestRueckmelden::Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr)
{
    Aufrufe << Registrierung{true, nummer, element ? element->VollerKey() : QString(), 0, interfaceNr};
    clsRueckmelden::Eintragen(nummer, element, interfaceNr);
}

void clsTestRueckmelden::Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr)
{
    Aufrufe << Registrierung{false, nummer, element ? element->VollerKey() : QString(), 0, interfaceNr};
    clsRueckmelden::Austragen(nummer, element, interfaceNr);
}

QStringList clsTestRueckmelden::Gebunden(qint16 nummer)
{
    QStringList keys;
    clsRueckmeldenummer* eintrag = Rueckmeldenummern()->Item(colRueckmelenummern::Schluessel(nummer));
    if (!eintrag)
        return keys;
    for (const clsRueckmelder* r : *eintrag->Rueckmelderliste()) {
        // Both steps can be null: the contact itself, or the element behind it.
        if (r->Kontakt() && r->Kontakt()->PClass())
            keys << r->Kontakt()->PClass()->VollerKey();
        else
            keys << QStringLiteral("<weg>");
    }
    return keys;
}

void clsTestWeichensteuerung::Stellen(qint16 adresse, qint16 stellung, qint16 geraeteNr, bool nurAnzeige)
{
    // Any position other than 0 is noted as 1, while the base class gets the raw value:
    // Stellen(12, 2, 1, false) is noted as "12,1,1,0".
    Stellungen << QStringLiteral("%1,%2,%3,%4").arg(adresse).arg(int(stellung != 0)).arg(geraeteNr).arg(int(nurAnzeige));
    clsWeichensteuerung::Stellen(adresse, stellung, geraeteNr, nurAnzeige);
}

void clsTestLoksteuerung::Steuern(qint16 adresse, qint16 geschwindigkeit, bool richtung, bool funktion, bool f1,
                                  bool f2, bool f3, bool f4, bool feedback)
{
    Aufrufe << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                   .arg(adresse)
                   .arg(geschwindigkeit)
                   .arg(int(richtung))
                   .arg(int(funktion))
                   .arg(int(f1))
                   .arg(int(f2))
                   .arg(int(f3))
                   .arg(int(f4))
                   .arg(int(feedback));
    // The hook runs after the note and before the registry's work. If it calls Steuern itself,
    // that inner call is noted second but reaches the registry first, and it runs the hook again,
    // so the hook must end the recursion.
    if (BeimSteuern)
        BeimSteuern();
    clsLoksteuerung::Steuern(adresse, geschwindigkeit, richtung, funktion, f1, f2, f3, f4, feedback);
}

void clsTestRueckmelden::Status(qint16 nummer, bool belegt)
{
    Meldungen << QStringLiteral("%1:%2").arg(nummer).arg(int(belegt));
    clsRueckmelden::Status(nummer, belegt);
}
