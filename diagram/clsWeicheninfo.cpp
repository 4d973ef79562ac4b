/*
 * Keeps a turnout drive's data and enters its address, element and device in the Weichensteuerung
 * through Binden. The setters of address and device unbind under the old values and bind under the
 * new ones, as long as the address is above 0. Binden does nothing without the application, its
 * Senden object or an element, so setPClass belongs before them. Laden fills the fields directly
 * and leaves the registry alone.
 */
#include "diagram/clsWeicheninfo.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFlankenSchutz.h"
#include "diagram/clsZellindex.h"

clsWeicheninfo::clsWeicheninfo(QObject* parent) : QObject(parent) {}

clsWeicheninfo::~clsWeicheninfo()
{
    m_flankenSchutz.reset();
    if (m_adresse > 0)
        Binden(false, 0);
}

void clsWeicheninfo::Binden(bool eintragen, qint16 interfaceNr)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !m_pclass || !anwendung->Senden())
        return;
    clsWeichensteuerung* steuerung = anwendung->Senden()->Weichensteuerung();
    if (eintragen)
        steuerung->Eintragen(m_adresse, m_pclass, 0, m_interfaceNr);
    else
        steuerung->Austragen(m_adresse, m_pclass, 0, interfaceNr);
}

void clsWeicheninfo::setAdresse(qint16 adresse)
{
    const qint16 alt = m_adresse;
    // The old address keeps what locks or holds the turnout now.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Comes before Binden(false), while the element is still entered under alt. Setting the same
    // address again skips this step but still unbinds and binds.
    if (alt > 0 && alt != adresse && m_pclass && anwendung && anwendung->Senden())
        anwendung->Senden()->Weichensteuerung()->Verlassen(m_pclass, alt);
    // Binden reads m_adresse itself, so the old entry has to go before the field changes.
    if (m_adresse > 0)
        Binden(false, m_interfaceNr);
    m_adresse = adresse;
    if (m_adresse > 0)
        Binden(true, m_interfaceNr);
    // The element's binding to the old address went; the other drive of a
    // three-way turnout may still be on that one.
    clsWeicheninfo* andere = nullptr;
    if (m_pclass)
        andere = m_pclass->Weicheninfo1() == this ? m_pclass->Weicheninfo2() : m_pclass->Weicheninfo1();
    // With both drives on address 12, moving this one to 15 removes the element's entry under 12;
    // the other drive then enters it again.
    if (andere && alt > 0 && alt != adresse && andere->Adresse() == alt)
        andere->Binden(true, andere->InterfaceNr());
}

void clsWeicheninfo::setInterfaceNr(qint16 nummer)
{
    // Unbound under the old device number, which the registry is given along with the address.
    if (m_adresse > 0)
        Binden(false, m_interfaceNr);
    m_interfaceNr = nummer;
    if (m_adresse > 0)
        Binden(true, m_interfaceNr);
}

void clsWeicheninfo::setStellung(bool stellung)
{
    // An unchanged position ends here, so Stellen runs on real changes.
    if (stellung == m_stellung)
        return;
    m_stellung = stellung;
    if (m_pclass)
        m_pclass->Stellen();
}

clsElemente* clsWeicheninfo::PClass() const
{
    return m_pclass.data();
}

void clsWeicheninfo::setPClass(clsElemente* element)
{
    m_pclass = element;
}

void clsWeicheninfo::Speichern(clsDateiSchreiber& datei) const
{
    datei.Schreiben(m_adresse, m_stellung, m_tausche, m_vorzug, m_grundstellung, m_namen, m_interfaceNr,
                    m_schaltdauer, m_nachAufloesen, m_frei);
}

bool clsWeicheninfo::Laden(clsDateiLeser& datei, const QString& version)
{
    // A name read anew counts as set.
    clsZellindex::NameGeaendert();
    const int zeile = datei.Zeile();
    datei.Satz(m_adresse, m_stellung, m_tausche, m_vorzug, m_grundstellung, m_namen, m_interfaceNr, m_schaltdauer);
    if (version == QStringLiteral("Version 1.1")) {
        // In other versions these two keep their former values: -1 for m_nachAufloesen in a new
        // object.
        datei.Satz(m_nachAufloesen, m_frei);
    }
    m_sollStellung = m_stellung;
    return datei.ZeilePruefen(zeile);
}

colFlankenSchutz* clsWeicheninfo::FlankenSchutz()
{
    if (!m_flankenSchutz)
        m_flankenSchutz = std::make_unique<colFlankenSchutz>();
    return m_flankenSchutz.get();
}

void clsWeicheninfo::setFlankenSchutz(std::unique_ptr<colFlankenSchutz> liste)
{
    m_flankenSchutz = std::move(liste);
}

void clsWeicheninfo::setNamen(const QString& namen)
{
    m_namen = namen;
    clsZellindex::NameGeaendert();
}
