/*
 * Keeps a signal's two addresses bound to its element in the turnout control, holds its aspect and
 * pairs it with the signal in a neighbouring cell. The address and interface setters unbind under
 * the old values before they bind under the new ones, through Binden, which needs the element from
 * setPClass. Pairing is mutual: each side points to the other, and code that breaks a pair clears
 * both pointers. Loading resets the aspect to 0 but keeps the value read for the next save.
 */
#include "diagram/clsSignalinfo.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "interlocking/clsWeichensteuerung.h"
#include "diagram/clsZellindex.h"

clsSignalinfo::clsSignalinfo(QObject* parent) : QObject(parent) {}

clsSignalinfo::~clsSignalinfo()
{
    if (m_adresse1 > 0)
        Binden(false, m_adresse1, 3, 0);
    if (m_adresse2 > 0)
        Binden(false, m_adresse2, 4, 0);
    // The partner's pointer is cleared only if it still leads here, since the partner may have
    // been paired anew.
    if (m_partner && m_partner->m_partner == this)
        m_partner->m_partner = nullptr;
    m_partner = nullptr;
}

void clsSignalinfo::Binden(bool eintragen, qint16 adresse, qint16 art, qint16 interfaceNr)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Without an element nothing is bound: an address set before setPClass is just stored, and
    // setPClass does not bind it afterwards.
    if (!anwendung || !m_pclass || !anwendung->Senden())
        return;
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    // Binding takes the present m_interfaceNr whatever the caller passes; the argument counts for
    // unbinding only.
    if (eintragen)
        steuerung->Eintragen(adresse, m_pclass, art, m_interfaceNr);
    else
        steuerung->Austragen(adresse, m_pclass, art, interfaceNr);
}

void clsSignalinfo::setAdresse1(qint16 adresse)
{
    // With both addresses at 5, setting this one to 7 unbinds 5, binds 7 as kind 3 and then binds
    // 5 again as kind 4 for the second address.
    const qint16 alt = m_adresse1;
    if (m_adresse1 > 0)
        Binden(false, m_adresse1, 3, m_interfaceNr);
    m_adresse1 = adresse;
    if (m_adresse1 > 0)
        Binden(true, m_adresse1, 3, m_interfaceNr);
    // The element's binding to the old address went; the second address
    // may still be that one.
    if (alt > 0 && alt != adresse && alt == m_adresse2)
        Binden(true, alt, 4, m_interfaceNr);
}

void clsSignalinfo::setAdresse2(qint16 adresse)
{
    const qint16 alt = m_adresse2;
    if (m_adresse2 > 0)
        Binden(false, m_adresse2, 4, m_interfaceNr);
    m_adresse2 = adresse;
    if (m_adresse2 > 0)
        Binden(true, m_adresse2, 4, m_interfaceNr);
    if (alt > 0 && alt != adresse && alt == m_adresse1)
        Binden(true, alt, 3, m_interfaceNr);
}

void clsSignalinfo::setInterfaceNr(qint16 nummer)
{
    // Both addresses must be unbound while m_interfaceNr still holds the number they were bound
    // under.
    if (m_adresse2 > 0)
        Binden(false, m_adresse2, 4, m_interfaceNr);
    if (m_adresse1 > 0)
        Binden(false, m_adresse1, 3, m_interfaceNr);
    m_interfaceNr = nummer;
    if (m_adresse2 > 0)
        Binden(true, m_adresse2, 4, m_interfaceNr);
    if (m_adresse1 > 0)
        Binden(true, m_adresse1, 3, m_interfaceNr);
}

void clsSignalinfo::setStellung(qint16 stellung)
{
    // Stored before the redraw and the signal, so that whoever asks for Stellung() during them
    // gets the new aspect. From here on Speichern writes this aspect instead of the one read.
    m_stellung = stellung;
    m_gelesenSchreiben = false;
    if (m_pclass)
        m_pclass->Stellen();
    // A listener gets a copy: changing it does not change the aspect.
    Q_EMIT SignalStellung(stellung);
}

void clsSignalinfo::setHVKombination(bool wert)
{
    m_hvKombination = wert;
    if (wert) {
        PartnerSuchen();
        return;
    }
    if (clsSignalinfo* partner = m_partner.data()) {
        // The back pointer goes first: the partner's own setHVKombination(false) then finds no
        // partner and does not call back here.
        partner->m_partner = nullptr;
        partner->setHVKombination(false);
    }
    m_partner = nullptr;
}

clsSignalinfo* clsSignalinfo::HVParnter() const
{
    return m_partner.data();
}

void clsSignalinfo::setHVParnter(clsSignalinfo* partner)
{
    m_partner = partner;
}

clsElemente* clsSignalinfo::PClass() const
{
    return m_pclass.data();
}

void clsSignalinfo::setPClass(clsElemente* element)
{
    m_pclass = element;
}

void clsSignalinfo::PartnerSuchen()
{
    if (!m_pclass || !m_pclass->ParentGBild())
        return;
    int x = m_pclass->x();
    int y = m_pclass->y();
    // The directions fit in pairs: 128 looks one cell down and 136 one up, 137 down and 129 up,
    // 130 left and 138 right, 139 left and 131 right.
    switch (m_pclass->Typ()) {
    case 128:
    case 137:
        ++y;
        break;
    case 129:
    case 136:
        --y;
        break;
    case 130:
    case 139:
        --x;
        break;
    case 131:
    case 138:
        ++x;
        break;
    default:
        return;
    }
    clsElemente* nachbar = m_pclass->ParentGBild()->Elemente()->Item(colElemente::Schluessel(x, y));
    // Without a signal in that cell an existing pairing is left as it is.
    if (!nachbar || !nachbar->Signalinfo() || nachbar->Signalinfo() == this)
        return;
    clsSignalinfo* partner = nachbar->Signalinfo();
    // A partner that was paired with a third signal lets it go.
    if (partner->m_partner && partner->m_partner != this)
        partner->m_partner->m_partner = nullptr;
    if (m_partner && m_partner != partner)
        m_partner->m_partner = nullptr;
    partner->m_partner = this;
    m_partner = partner;
}

void clsSignalinfo::Speichern(clsDateiSchreiber& datei) const
{
    // The order is the one Laden reads. The two empty strings fill the places it reads into frei1
    // and frei2.
    datei.Schreiben(m_adresse1, m_adresse2, m_gelesenSchreiben ? m_gelesen : m_stellung, m_tausche1, m_tausche2, m_vorzug, m_signaltyp, m_namen,
                    QString(), QString(), m_interfaceNr, m_signalArt, m_schaltdauer, m_hvKombination,
                    m_lichtsignalbild, m_gegenRiSperre, m_dWeg);
}

bool clsSignalinfo::Laden(clsDateiLeser& datei, const QString& version)
{
    // A name read anew counts as set.
    clsZellindex::NameGeaendert();
    const int zeile = datei.Zeile();
    QString frei1, frei2;
    datei.Satz(m_adresse1, m_adresse2, m_stellung, m_tausche1, m_tausche2, m_vorzug, m_signaltyp, m_namen, frei1,
               frei2, m_interfaceNr, m_signalArt, m_schaltdauer);
    // The last four items exist in this version only; otherwise the members keep their values.
    if (version == QStringLiteral("Version 1.1"))
        datei.Satz(m_hvKombination, m_lichtsignalbild, m_gegenRiSperre, m_dWeg);
    const bool ganz = datei.ZeilePruefen(zeile);
    // Routes are not saved: a signal read from a file shows its stop
    // aspect. The aspect written stays in the file until the signal shows
    // another one.
    m_gelesen = m_stellung;
    m_gelesenSchreiben = true;
    m_stellung = 0;
    // The neighbour may not be read yet, and then nothing is paired. If both are combined, the one
    // read second finds the first.
    if (m_hvKombination)
        PartnerSuchen();
    return ganz;
}

void clsSignalinfo::setNamen(const QString& namen)
{
    m_namen = namen;
    clsZellindex::NameGeaendert();
}
