/*
 * Keeps a list of contacts for each feedback number and passes reported inputs on to them as
 * occupied or free. Eintragen and Austragen maintain the lists and mirror them in the project
 * tree, with the contacts' nodes below the node of their number. Status marks contacts occupied at
 * once, but for a contact section it only files a free report with a due time. FreiPruefen carries
 * that report out later, so it has to be called regularly.
 */
#include "comm/clsRueckmelden.h"

#include "app/clsKelmEdit.h"
#include "app/clsProjektbaum.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "comm/clsSenden.h"
#include "comm/colFreiMeldungen.h"
#include "comm/colRueckmelenummern.h"
#include "comm/modGeraeteKnoten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"

#include <QList>

#include <cmath>

clsRueckmelden::clsRueckmelden(QObject* parent) : QObject(parent) {}

clsRueckmelden::~clsRueckmelden() = default;

clsSenden* clsRueckmelden::ParentClass() const
{
    // Null once the router is destroyed, as the registry does not own it.
    return m_parent.data();
}

void clsRueckmelden::setParentClass(clsSenden* senden)
{
    m_parent = senden;
}

colRueckmelenummern* clsRueckmelden::Rueckmeldenummern()
{
    // Created on first use. Austragen, Status and KontakteSetzen test m_nummern itself, so a
    // report before the first registration creates nothing.
    if (!m_nummern)
        m_nummern = std::make_unique<colRueckmelenummern>();
    return m_nummern.get();
}

colFreiMeldungen* clsRueckmelden::FreiMeldungen()
{
    if (!m_freiMeldungen)
        m_freiMeldungen = std::make_unique<colFreiMeldungen>();
    return m_freiMeldungen.get();
}

QString clsRueckmelden::NummerKey(qint32 nummer)
{
    // Padded to four digits: 17 gives RM0017.
    return QStringLiteral("RM") + QStringLiteral("%1").arg(nummer, 4, 10, QLatin1Char('0'));
}

QString clsRueckmelden::NummerText(qint32 nummer)
{
    // Modules have 16 contacts, both counted from 1: 17 gives 2/1, while 32 gives 2/16, because a
    // remainder of 0 means the last contact of the module.
    const qint32 modul = (nummer - 1) / 16 + 1;
    qint32 kontakt = nummer % 16;
    if (kontakt == 0)
        kontakt = 16;
    return QStringLiteral("Kontakt: %1/%2").arg(modul, 3).arg(kontakt, 2);
}

void clsRueckmelden::Eintragen(qint16& nummer, clsElemente* element, qint16& interfaceNr)
{
    if (!element || nummer < 1)
        return;
    const QString key = colRueckmelenummern::Schluessel(nummer);
    clsRueckmeldenummer* eintrag = Rueckmeldenummern()->Item(key);
    if (!eintrag)
        eintrag = Rueckmeldenummern()->Add(key);
    colRueckmelderliste* liste = eintrag->Rueckmelderliste();
    const QString kontaktKey = element->VollerKey();
    // A cell taken over by another element takes its registration over too.
    clsRueckmelder* alt = liste->Item(kontaktKey);
    if (alt && alt->Kontakt() != element->Kontakt())
        liste->Remove(kontaktKey);
    liste->Add(kontaktKey, element->Kontakt());

    // Without a project tree (tools) nothing more: no node to name.
    if (!modVantrel::ProjektBaum())
        return;
    const QString nummerKey = NummerKey(nummer);
    clsProjektbaum* baum = modGeraeteKnoten::KnotenEintragen(m_parent, interfaceNr, modGeraeteKnoten::Rueckmelder(),
                                                             nummerKey, NummerText(nummer), QStringLiteral("RAdr"));
    // The registration made above stands even without a node in the tree.
    if (!baum)
        return;

    // The registry may have changed while the device choice was open.
    eintrag = Rueckmeldenummern()->Item(key);
    if (!eintrag || !baum->KnotenVorhanden(nummerKey))
        return;
    // A contact node that exists already keeps its place, text and picture.
    if (!baum->KnotenVorhanden(kontaktKey)) {
        clsGleisbild* gb = element->ParentGBild();
        const QString text = (gb ? gb->Caption() : QString()) + QStringLiteral(" X:") + QString::number(element->x())
                             + QStringLiteral(" Y:") + QString::number(element->y());
        // Stays empty for an element without contact and for other contact types.
        QString bild;
        if (clsKontakt* k = element->Kontakt()) {
            if (k->KontaktTyp() == 0)
                bild = QStringLiteral("Impuls");
            else if (k->KontaktTyp() == 1)
                bild = QStringLiteral("Kontakt");
        }
        baum->KnotenHinzu(nummerKey, kontaktKey, text, bild);
    }
    // From the second contact on, the number's node is marked as shared; Austragen takes the marks
    // back when one contact is left.
    if (eintrag->Rueckmelderliste()->Count() >= 2) {
        baum->KnotenBild(nummerKey, QStringLiteral("ARAdr"));
        baum->KnotenFett(nummerKey, true);
        baum->KnotenOffen(nummerKey, true);
    }
}

void clsRueckmelden::Austragen(qint16& nummer, clsElemente* element, qint16& interfaceNr)
{
    // The nodes are found by their keys alone, without the device number.
    Q_UNUSED(interfaceNr)
    if (!element || !m_nummern)
        return;
    clsRueckmeldenummer* eintrag = m_nummern->Item(colRueckmelenummern::Schluessel(nummer));
    if (!eintrag)
        return;
    colRueckmelderliste* liste = eintrag->Rueckmelderliste();
    const QString kontaktKey = element->VollerKey();
    clsRueckmelder* r = liste->Item(kontaktKey);
    // An entry whose contact has been destroyed reads null here and is still removed.
    if (!r || (r->Kontakt() && r->Kontakt()->PClass() != element))
        return;
    liste->Remove(kontaktKey);

    clsProjektbaum* baum = modVantrel::ProjektBaum();
    if (!baum)
        return;
    baum->KnotenEntfernen(kontaktKey);
    const QString nummerKey = NummerKey(nummer);
    if (liste->Count() == 1) {
        baum->KnotenBild(nummerKey, QStringLiteral("RAdr"));
        baum->KnotenFett(nummerKey, false);
        baum->KnotenOffen(nummerKey, false);
    } else if (liste->Count() == 0) {
        baum->KnotenEntfernen(nummerKey);
    }
}

void clsRueckmelden::KontakteSetzen(qint16 nummer, bool belegt)
{
    if (!m_nummern)
        return;
    clsRueckmeldenummer* eintrag = m_nummern->Item(colRueckmelenummern::Schluessel(nummer));
    if (!eintrag)
        return;
    // A contact that repaints may not change the list under the walk.
    QList<QPointer<clsKontakt>> kontakte;
    for (const clsRueckmelder* r : *eintrag->Rueckmelderliste())
        kontakte << QPointer<clsKontakt>(r->Kontakt());
    // A contact destroyed by the setBelegt of an earlier one is null by now and is skipped.
    for (const QPointer<clsKontakt>& k : std::as_const(kontakte)) {
        if (k)
            k->setBelegt(belegt);
    }
}

void clsRueckmelden::Status(qint16 nummer, bool belegt)
{
    if (!m_nummern)
        return;
    clsRueckmeldenummer* eintrag = m_nummern->Item(colRueckmelenummern::Schluessel(nummer));
    if (!eintrag)
        return;
    const QString meldungKey = colFreiMeldungen::SchluesselVon(nummer);
    if (belegt) {
        KontakteSetzen(nummer, true);
        // A free report still waiting would otherwise fall due and clear a section that is
        // occupied again.
        if (m_freiMeldungen)
            m_freiMeldungen->Remove(meldungKey);
        return;
    }
    // The first entry decides for the whole number whether the free report is delayed. The list
    // may be empty, since a record outlives its last contact.
    clsRueckmelder* erster = eintrag->Rueckmelderliste()->Item(1);
    if (!erster)
        return;
    clsKontakt* kontakt = erster->Kontakt();
    if (kontakt && kontakt->KontaktTyp() > 0) {
        // A section is reported free after the delay, in whole seconds.
        float verzoegerung = 3;
        if (clsKelmEdit* a = modVantrel::Anwendung(); a && a->Settings())
            verzoegerung = a->Settings()->Freimeldezeit();
        // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
        double sekunden = std::nearbyint(double(verzoegerung));
        if (!std::isfinite(sekunden))
            sekunden = 0;
        // Bounded so that the conversion to qint64 below stays defined for huge settings.
        sekunden = qBound(-1.0e9, sekunden, 1.0e9);
        FreiMeldungen()->Add(meldungKey, clsUhr::Jetzt().addSecs(qint64(sekunden)), nummer);
    } else {
        KontakteSetzen(nummer, false);
    }
}

void clsRueckmelden::FreiPruefen()
{
    if (!m_freiMeldungen || m_freiMeldungen->isEmpty())
        return;
    const QDateTime jetzt = clsUhr::Jetzt();
    // A copy of the keys, so that removing reports does not disturb the walk.
    const QStringList keys = m_freiMeldungen->Schluessel();
    for (qsizetype i = keys.size() - 1; i >= 0; --i) {
        clsFreimeldung* meldung = m_freiMeldungen->Item(keys.at(i));
        // A report due exactly now waits for the next call.
        if (!meldung || !(meldung->MeldeZeit() < jetzt))
            continue;
        // Read before the report is removed, and removed before the contacts are marked, so that a
        // report filed during the marking is not lost.
        const qint16 nummer = meldung->Adresse();
        m_freiMeldungen->Remove(keys.at(i));
        KontakteSetzen(nummer, false);
    }
}
