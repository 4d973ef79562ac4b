#include "interlocking/clsMakro.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/modBereich.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colWElemente.h"
#include "interlocking/colWeichenadressen.h"

#include <QPointer>

namespace {

// The position a step gives a turnout, as the route search reads target
// positions (0 straight, 1 and 2 the branches).
qint16 MakroLage(const clsElemente* e, qint16 stellung)
{
    if (modBereich::Zwischen(e->Typ(), 0, 3) && e->Weicheninfo2())
        return stellung == 2 ? 2 : (stellung != 0 ? 1 : 0);
    return stellung != 0 ? 1 : 0;
}

// An element on the address is held by a route.
bool AdresseGehalten(clsWeichensteuerung* weichen, qint16 adresse)
{
    clsWeichenadresse* eintrag =
        weichen ? weichen->Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return false;
    for (const clsWElement* w : *eintrag->WElemente()) {
        if (clsFarhrstasse::Gehalten(w->Element()))
            return true;
    }
    return false;
}

}

clsMakro::clsMakro(QObject* parent) : QObject(parent) {}

clsMakro::~clsMakro() = default;

colMSchritte* clsMakro::MSchritte()
{
    if (!m_schritte)
        m_schritte = std::make_unique<colMSchritte>();
    return m_schritte.get();
}

void clsMakro::setMSchritte(std::unique_ptr<colMSchritte> schritte)
{
    m_schritte = std::move(schritte);
}

bool clsMakro::Ausfuehrbar() const
{
    if (!m_schritte)
        return true;
    for (const clsSchritt* schritt : *m_schritte) {
        if (!schritt->Gleisbild() || schritt->Adressschritt())
            continue;
        const clsElemente* e = schritt->LebendesElement();
        if (!e || (!e->Weicheninfo1() && !e->Weicheninfo2()) || schritt->Schutzweiche())
            continue;
        // Held in an overlap or as flank protection, a turnout that already
        // lies as the step wants it is shared; turned it would not be.
        if (e->Blockiert()
            || (clsFarhrstasse::Gehalten(e)
                && MakroLage(e, schritt->Stellung()) != clsFahrstrassensuche::Weichenstellung(e)))
            return false;
    }
    return true;
}

bool clsMakro::Ausfuehren()
{
    // Check: a turnout that a route holds stops the macro before anything
    // is changed.
    if (!Ausfuehrbar())
        return false;

    // Set: an address-only step is commanded, and the command may let
    // other work run; so the steps are walked as a snapshot.
    QPointer<clsMakro> ich(this);
    for (const QPointer<clsSchritt>& schritt : MSchritte()->Schnappschuss()) {
        if (!ich)
            return false;
        if (!schritt || !schritt->Gleisbild())
            continue;
        if (schritt->Adressschritt()) {
            // An address that drives a turnout a route holds is left alone.
            clsSenden* senden = modVantrel::Senden();
            clsWeichensteuerung* weichen = senden ? senden->Weichensteuerung() : nullptr;
            if (weichen && schritt->Adresse() >= 1 && !AdresseGehalten(weichen, schritt->Adresse()))
                weichen->Stellen(schritt->Adresse(), schritt->Stellung() != 0 ? -1 : 0, 0, false);
            continue;
        }
        clsElemente* e = schritt->LebendesElement();
        clsWeicheninfo* w1 = e ? e->Weicheninfo1() : nullptr;
        if (!w1 || clsFarhrstasse::Gehalten(e))
            continue;
        const qint16 stellung = schritt->Stellung();
        clsWeicheninfo* w2 = e->Weicheninfo2();
        if (modBereich::Zwischen(e->Typ(), 0, 3) && w2) {
            // The branch a three-way turnout takes follows from both drives.
            w1->setSollStellung(stellung != 0 && stellung != 2);
            w2->setSollStellung(stellung == 2);
        } else {
            w1->setSollStellung(stellung != 0);
        }
    }
    return true;
}

void clsMakro::Speichern(clsDateiSchreiber& datei) const
{
    qint32 anzahl = 0;
    if (m_schritte) {
        for (const clsSchritt* schritt : *m_schritte)
            anzahl += schritt->Schreibbar() ? 1 : 0;
    }
    datei.Schreiben(m_key, m_namen, m_beschreibung, anzahl);
    if (m_schritte) {
        for (const clsSchritt* schritt : *m_schritte)
            schritt->Speichern(datei);
    }
}

bool clsMakro::Laden(clsDateiLeser& datei, const QString& version, QList<int>* doppelt)
{
    const int zeile = datei.Zeile();
    qint32 anzahl = 0;
    datei.Satz(m_key, m_namen, m_beschreibung, clsDateiLeser::Anzahl{anzahl});
    if (!datei.ZeilePruefen(zeile))
        return false;
    for (qint32 i = 0; i < anzahl; ++i) {
        const int schrittzeile = datei.Zeile();
        QString key;
        bool ganz = true;
        if (const clsSchritt* schritt = MSchritte()->Add(key, datei, version, &ganz)) {
            if (!schritt->Schreibbar())
                datei.Vermerken(schrittzeile, QStringLiteral("Der Schritt %1 des Fahrwegs \"%2\" nennt kein "
                                                             "Gleisbild; er wird nicht wieder gespeichert.")
                                                  .arg(schritt->Key(), m_namen));
            continue;
        }
        if (!ganz)
            return false;
        if (doppelt)
            *doppelt << schrittzeile;
    }
    return true;
}
