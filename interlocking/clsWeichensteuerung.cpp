#include "interlocking/clsWeichensteuerung.h"

#include "app/modBereich.h"
#include "app/clsKelmEdit.h"
#include "app/clsProjektbaum.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/modGeraeteKnoten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsRueckmelder.h"
#include "comm/clsRueckmeldenummer.h"
#include "comm/colRueckmelderliste.h"
#include "comm/colRueckmelenummern.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/clsKeyboardAnzeige.h"
#include "interlocking/clsSendemonitorAnzeige.h"
#include "interlocking/clsSendeliste.h"
#include "interlocking/clsWartendeFS.h"
#include "interlocking/colWartendeFSn.h"
#include "interlocking/colWeichenadressen.h"
#include "trains/clsZug.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {
// The address an entry of the address list stands for; 0 when its key
// carries no number.
int AdresseVon(const clsWeichenadresse* eintrag)
{
    bool zahl = false;
    const int adresse = eintrag->Key().mid(1).toInt(&zahl);
    return zahl ? adresse : 0;
}

// A turnout cell's name as a sentence begins with it ("Die Weiche 12").
QString Satzname(clsElemente* weiche)
{
    const QString name = clsFahrstrassen::Zellname(weiche);
    return name.isEmpty() ? name : name.at(0).toUpper() + name.mid(1);
}

clsWeichensteuerung::KeyboardFabrik& Keyboardfabrik()
{
    static clsWeichensteuerung::KeyboardFabrik fabrik;
    return fabrik;
}

clsWeichensteuerung::SendemonitorFabrik& Sendemonitorfabrik()
{
    static clsWeichensteuerung::SendemonitorFabrik fabrik;
    return fabrik;
}

using modBereich::Zwischen;

// Symbols of the cells that carry one turnout drive: turnouts, Y turnouts
// and the main cells of double slips.
bool EinfacheWeiche(int typ)
{
    return Zwischen(typ, 4, 16) || Zwischen(typ, 18, 20);
}

}

clsWeichensteuerung::clsWeichensteuerung(QObject* parent) : QObject(parent) {}

clsWeichensteuerung::~clsWeichensteuerung()
{
    if (clsKeyboardAnzeige* k = Keyboard()) {
        m_keyboard = nullptr;
        m_keyboardObjekt = nullptr;
        k->Entladen();
    }
    if (clsSendemonitorAnzeige* m = Sendemonitor()) {
        m_monitor = nullptr;
        m_monitorObjekt = nullptr;
        m->Entladen();
    }
}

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
    m_blinkAdressen.clear();
    if (m_adressen) {
        for (clsWeichenadresse* eintrag : *m_adressen) {
            if (!eintrag->WartendeFSn()->isEmpty())
                m_blinkAdressen.insert(eintrag->Key());
        }
    }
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
    const bool neu = !alt || alt->Element() != element;
    // A binding left by an element that has gone, or by the element that
    // stood in this cell before, gives way to the new one.
    if (alt && neu)
        eintrag->WElemente()->Remove(bindungsKey);
    // An element bound anew shows what its file or its symbol says (a
    // project opened again on the same connection, a cell placed or put
    // back): unless that is what the layout was last commanded or reported,
    // the position is not known until it is commanded or reported.
    if (neu) {
        const clsWeicheninfo* w = adressTyp == 1 ? element->Weicheninfo1()
                                  : adressTyp == 2 ? element->Weicheninfo2()
                                                   : nullptr;
        const bool wieAnlage = w && !eintrag->Ungewiss() && !eintrag->Unterwegs()
                               && (w->Stellung() != w->Tausche()) == eintrag->Ausgang();
        if (!wieAnlage)
            eintrag->setUngewiss(true);
    }
    eintrag->WElemente()->Add(bindungsKey, adressTyp, element);

    if (adressTyp == 1 && element->Weicheninfo1())
        eintrag->setStellung(element->Weicheninfo1()->Stellung());
    else if (adressTyp == 2 && element->Weicheninfo2())
        eintrag->setStellung(element->Weicheninfo2()->Stellung());

    // The address in the switching-address folder of its device (without a
    // project tree, as in tools, nothing more).
    if (!modVantrel::ProjektBaum())
        return;
    const QString adressKey = AdressKey(adresse);
    clsProjektbaum* baum = modGeraeteKnoten::KnotenEintragen(
        m_parent, interfaceNr, modGeraeteKnoten::Weichen(), adressKey,
        QStringLiteral("Adr: ") + (QStringLiteral("   ") + QString::number(adresse)).right(4), QStringLiteral("Dig"));
    if (!baum)
        return;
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

void clsWeichensteuerung::FSWartet(qint16 adresse, clsFarhrstasse* route, clsElemente* element, qint16 symbol,
                                   qint16 versatz)
{
    const QString key = colWeichenadressen::Schluessel(adresse);
    clsWeichenadresse* eintrag = Weichenadressen()->Item(key);
    if (!eintrag)
        eintrag = Weichenadressen()->Add(key);
    eintrag->WartendeFSn()->Add(route, element, symbol, versatz);
    m_blinkAdressen.insert(key);
}

void clsWeichensteuerung::FSWartetNicht(qint16 adresse, clsFarhrstasse* route, clsElemente* element)
{
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return;
    for (const QPointer<clsWartendeFS>& w : eintrag->WartendeFSn()->Schnappschuss()) {
        if (w && w->Fahrstrasse() == route && w->Elemnet() == element)
            eintrag->WartendeFSn()->Remove(eintrag->WartendeFSn()->Position(w.data()));
    }
}

// --- position reports and commands ------------------------------------------

void clsWeichensteuerung::Stellen(qint16 adresse, qint16 stellung, qint16 interfaceNr, bool nurAnzeigen)
{
    // A new command or a report: the dropped one is no longer waited for.
    m_verworfen.remove(adresse);
    m_verworfenBelegt.remove(adresse);
    m_nichtGesendet.remove(adresse);
    // A turnout a route holds is turned by the interlocking alone, a locked
    // one not at all (but in direct switching); the user is told why. Their
    // reports are shown as always.
    // Every command to a turnout passes here, in every mode: a held turnout
    // is turned by its route alone, and no other route's hold is moved by
    // it; a locked one (a train may be on it or run onto it) by nothing.
    if (!nurAnzeigen) {
        const bool stellwerk = ImStellwerksbefehl();
        const bool ausgang = stellung > 0 ? (stellung & 1) != 0 : stellung != 0;
        QString grund = stellwerk ? Fremdhalt(adresse, ausgang, StellwerksRoute()) : AdressHaltegrund(adresse);
        if (grund.isEmpty())
            grund = AdressSperrgrund(adresse);
        if (grund.isEmpty())
            grund = VorFahrendemZug(adresse, ausgang);
        if (!grund.isEmpty()) {
            if (!stellwerk)
                modVantrel::Statusmeldung(grund, [adresse, grund] {
                    const clsKelmEdit* a = modVantrel::Anwendung();
                    const clsWeichensteuerung* w = a && a->Senden() ? a->Senden()->Weichensteuerung() : nullptr;
                    return w && (w->AdressHaltegrund(adresse) == grund || w->AdressSperrgrund(adresse) == grund);
                });
            return;
        }
    }
    QPointer<clsWeichensteuerung> ich(this);
    if (m_sendeMontoring)
        Sendeliste()->Einfuegen(adresse, stellung, interfaceNr, nurAnzeigen);

    // A report may carry a number: its lowest bit is the output.
    if (stellung > 0)
        stellung = (stellung & 1) ? qint16(-1) : qint16(0);
    const bool ausgang = stellung != 0;
    const bool sendbar = adresse >= 1 && adresse <= HoechsteGesendeteAdresse;

    clsSenden* router = m_parent.data();
    if (!sendbar || nurAnzeigen || !router || !router->Online()) {
        const QString key = colWeichenadressen::Schluessel(adresse);
        clsWeichenadresse* eintrag = Weichenadressen()->Item(key);
        const bool neu = !eintrag;
        if (neu)
            eintrag = Weichenadressen()->Add(key);
        if (nurAnzeigen) {
            // The layout reported it: it holds what is shown now.
            eintrag->setUngewiss(false);
            eintrag->setUngesendet(false);
            eintrag->setAusgang(ausgang);
        } else if (sendbar) {
            // Switched without a connection: only the diagram shows it, and
            // the layout may hold the address either way.
            eintrag->setUngewiss(true);
            eintrag->setUngesendet(true);
            // Said while there is no connection.
            modVantrel::Statusmeldung(QStringLiteral("Keine Verbindung: %1 nur im Gleisbild gestellt, nicht gesendet.")
                                          .arg(Schaltungsname(adresse, ausgang)),
                                      [router = QPointer<clsSenden>(router)] { return router && !router->Online(); });
        }
        if (!neu) {
            // The report of an earlier command while a stop aspect is on its
            // way: the signal shows stop from that command on.
            const bool spaeterHalt = nurAnzeigen && eintrag->Unterwegs() && eintrag->Befohlen() != ausgang;
            const bool befohlen = eintrag->Befohlen();
            // The report of the output last commanded, or a position shown
            // without a device: the layout holds what is shown.
            if (!nurAnzeigen || eintrag->Befohlen() == ausgang)
                eintrag->setUnterwegs(false);
            // A report of an earlier command while a later one is still on
            // its way: the layout holds what it reports, should the later
            // one be taken back.
            if (!eintrag->Unterwegs())
                m_vorDemBefehl.remove(adresse);
            else if (nurAnzeigen)
                m_vorDemBefehl.insert(adresse, ausgang);
            // The setters redraw, and a signal's aspect reaches the routes
            // that listen to it: the bindings are looked up afresh.
            for (const QString& bindungsKey : eintrag->WElemente()->Schluessel()) {
                eintrag = Weichenadressen()->Item(key);
                clsWElement* bindung = eintrag ? eintrag->WElemente()->Item(bindungsKey) : nullptr;
                QPointer<clsElemente> element = bindung ? bindung->Element() : nullptr;
                if (!element)
                    continue;
                if (spaeterHalt && bindung->AdressTyp() == 3 && element->Signalinfo()
                    && befohlen == element->Signalinfo()->Tausche1())
                    continue;
                Anzeigen(element, bindung->AdressTyp(), ausgang);
                if (!ich)
                    return;
                if (nurAnzeigen && element)
                    Auffrischen(element);
            }
            WartendeMelden(key, nullptr);
            if (!ich)
                return;
            // Where the layout holds it now may not be where a route needs
            // it: moved at the command station. A report that differs from
            // the command still on its way is an earlier command's: that
            // command comes after it.
            eintrag = Weichenadressen()->Item(key);
            if (nurAnzeigen && eintrag && !eintrag->Unterwegs()) {
                GemeldeteLage(adresse, ausgang);
                if (!ich)
                    return;
                eintrag = Weichenadressen()->Item(key);
            }
        }
        // A position of an address that no element uses goes on to the
        // default device; but never back to the device that reported it
        // (it reports every command it sends, which would come back for
        // ever).
        if (eintrag && eintrag->WElemente()->Count() == 0 && sendbar && router) {
            const clsGeraet* standard = router->Standardgeraet();
            const bool vomStandardgeraet = nurAnzeigen && standard && standard->Index() == interfaceNr;
            if (!vomStandardgeraet) {
                qint16 wert = ausgang ? 1 : 0;
                router->Senden(QStringLiteral("Weiche"), adresse, wert, false, false, false, false, false, false, 0);
                if (!ich)
                    return;
            }
        }
    }

    if (clsKeyboardAnzeige* keyboard = Keyboard()) {
        keyboard->StellungAnzeigen(adresse, ausgang);
        if (!ich)
            return;
    }

    if (sendbar && !nurAnzeigen && m_parent) {
        // A connect sends every address once: a second command to the same
        // output (a double slip's two cells, a turnout two routes hold)
        // adds nothing.
        if (m_verbinden && m_parent->Online()) {
            const auto it = m_verbinden->constFind(adresse);
            if (it != m_verbinden->constEnd() && it.value() == ausgang)
                return;
            m_verbinden->insert(adresse, ausgang);
        }
        HaltZeigen(adresse, ausgang);
        if (!ich || !m_parent)
            return;
        // A command held while the layout is stopped has not reached it; the
        // position stays uncertain until its report either way.
        if (m_parent->Online() && m_adressen) {
            if (clsWeichenadresse* eintrag = m_adressen->Item(colWeichenadressen::Schluessel(adresse))) {
                if (!eintrag->Unterwegs()) {
                    if (eintrag->Ungewiss())
                        m_vorDemBefehl.remove(adresse);
                    else
                        m_vorDemBefehl.insert(adresse, eintrag->Ausgang());
                }
                if (!m_parent->Angehalten())
                    eintrag->setUngewiss(false);
                else if (!eintrag->Ungewiss() && !eintrag->Unterwegs() && !m_vorDemHalt.contains(adresse))
                    m_vorDemHalt.insert(adresse, eintrag->Ausgang());
                eintrag->setUngesendet(false);
                eintrag->setUnterwegs(true);
                eintrag->setBefohlen(ausgang);
                eintrag->setAusgang(ausgang);
            }
        }
        qint16 wert = ausgang ? 1 : 0;
        m_parent->Senden(QStringLiteral("Weiche"), adresse, wert, false, false, false, false, false, false, 0);
    }
}

void clsWeichensteuerung::HaltZeigen(qint16 adresse, bool ausgang)
{
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return;
    QList<QPointer<clsElemente>> signale;
    for (const clsWElement* bindung : *eintrag->WElemente()) {
        clsElemente* element = bindung ? bindung->Element() : nullptr;
        const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
        if (signal && bindung->AdressTyp() == 3 && ausgang == signal->Tausche1() && signal->Stellung() > 0)
            signale << element;
    }
    // Shown one by one: each aspect reaches the routes that listen to it,
    // which may stop trains meanwhile.
    QPointer<clsWeichensteuerung> ich(this);
    for (const QPointer<clsElemente>& element : std::as_const(signale)) {
        if (!ich)
            return;
        if (!element)
            continue;
        Anzeigen(element, 3, ausgang);
        if (element)
            Auffrischen(element);
    }
}

void clsWeichensteuerung::GemeldeteLage(qint16 adresse, bool ausgang)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag || !anwendung || !anwendung->Fahrstrassen())
        return;
    bool weiche = false;
    for (const clsWElement* bindung : *eintrag->WElemente())
        weiche = weiche || (bindung && (bindung->AdressTyp() == 1 || bindung->AdressTyp() == 2));
    if (!weiche)
        return;
    const QString meldung = QStringLiteral("An der Zentrale umgestellt: %1. Die Fahrstraße, die sie hält, zeigt "
                                           "Halt, bis die Weiche wieder richtig gemeldet wird.")
                                .arg(Schaltungsname(adresse, ausgang));
    QPointer<clsWeichensteuerung> ich(this);
    for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
        if (!ich)
            return;
        if (route && route->Eingetragen() && !route->Aufgeloest())
            route->LageGemeldet(adresse, ausgang, meldung);
    }
}

void clsWeichensteuerung::Anzeigen(clsElemente* element, qint32 adressTyp, bool ausgang)
{
    switch (adressTyp) {
    case 1:
        if (clsWeicheninfo* w = element->Weicheninfo1())
            w->setStellung(ausgang != w->Tausche());
        break;
    case 2:
        if (clsWeicheninfo* w = element->Weicheninfo2())
            w->setStellung(ausgang != w->Tausche());
        break;
    case 3:
        if (clsSignalinfo* s = element->Signalinfo())
            s->setStellung((ausgang != s->Tausche1()) ? 1 : 0);
        break;
    case 4:
        if (clsSignalinfo* s = element->Signalinfo())
            s->setStellung((ausgang != s->Tausche2()) ? 3 : 2);
        break;
    default:
        break;
    }
}

void clsWeichensteuerung::Auffrischen(clsElemente* element)
{
    clsGleisbild* gb = element ? element->ParentGBild() : nullptr;
    clsGleisbildAnzeige* fenster = gb ? gb->FormVorhanden() : nullptr;
    if (clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr)
        bild->Refresh();
}

void clsWeichensteuerung::WartendeMelden(const QString& key, clsElemente* nurElement)
{
    clsWeichenadresse* eintrag = Weichenadressen()->Item(key);
    if (!eintrag)
        return;
    // The entries there are now; a route that registers again meanwhile
    // waits for the next position.
    const QList<QPointer<clsWartendeFS>> wartende = eintrag->WartendeFSn()->Schnappschuss();
    QList<QPointer<clsWartendeFS>> gemeldet;
    QPointer<clsWeichensteuerung> ich(this);
    for (const QPointer<clsWartendeFS>& w : wartende) {
        if (!w)
            continue;
        QPointer<clsElemente> element = w->Elemnet();
        // A double slip's second cell waits for its first cell's drive.
        if (nurElement && element != nurElement && Antriebszelle(element) != nurElement)
            continue;
        gemeldet << w;
        QPointer<clsFarhrstasse> route = w->Fahrstrasse();
        if (route && element)
            route->StellungsKontrolle(element);
        if (!ich)
            return;
    }
    eintrag = Weichenadressen()->Item(key);
    if (!eintrag)
        return;
    // The report of an earlier command while the last one is still on its
    // way: the routes wait on for the report of that one.
    if (eintrag->Unterwegs())
        return;
    for (const QPointer<clsWartendeFS>& w : std::as_const(gemeldet)) {
        if (w)
            eintrag->WartendeFSn()->Remove(eintrag->WartendeFSn()->Position(w.data()));
    }
}

// --- element switching -------------------------------------------------------------

void clsWeichensteuerung::Befehl(clsElemente* element, qint32 adressTyp, qint16 adresse, bool logisch, bool tausche,
                                 qint16 interfaceNr)
{
    const bool ausgang = logisch != tausche;
    if (adresse >= 1) {
        Stellen(adresse, qint16(ausgang ? -1 : 0), interfaceNr, false);
        return;
    }
    // Without an address the drive is shown only: at once, and the routes
    // waiting for this element learn it.
    QPointer<clsElemente> e = element;
    QPointer<clsWeichensteuerung> ich(this);
    Anzeigen(element, adressTyp, ausgang);
    if (!ich || !e)
        return;
    Auffrischen(e);
    WartendeMelden(colWeichenadressen::Schluessel(adresse), e);
}

void clsWeichensteuerung::Signalbild(clsElemente* element, qint16 bild)
{
    clsSignalinfo* s = element->Signalinfo();
    if (!s)
        return;
    const qint16 nr = s->InterfaceNr();
    switch (bild) {
    case 0:
    case 1:
        Befehl(element, 3, s->Adresse1(), bild == 1, s->Tausche1(), nr);
        break;
    case 2:
    case 3:
        Befehl(element, 4, s->Adresse2(), bild == 3, s->Tausche2(), nr);
        break;
    default:
        break;
    }
}

void clsWeichensteuerung::StellungAendern(clsElemente* element, qint16 stellung, bool umschalten)
{
    if (!element)
        return;
    // The commands are chosen from the positions recorded now; a first
    // command shown at once does not change the choice of the second.
    QPointer<clsElemente> e = element;
    QPointer<clsWeichensteuerung> ich(this);
    const auto weiter = [&] { return ich && e; };
    const int typ = element->Typ();
    if (Zwischen(typ, 0, 23)) {
        const bool stellwerk = ImStellwerksbefehl();
        QString grund = stellwerk ? QString() : Haltegrund(element);
        if (grund.isEmpty())
            grund = Sperrgrund(element);
        if (!grund.isEmpty()) {
            if (!stellwerk)
                modVantrel::Statusmeldung(grund, [e, grund] {
                    const clsKelmEdit* a = modVantrel::Anwendung();
                    const clsWeichensteuerung* w = a && a->Senden() ? a->Senden()->Weichensteuerung() : nullptr;
                    return e && w && (Haltegrund(e) == grund || w->Sperrgrund(e) == grund);
                });
            return;
        }
    }

    if (Zwischen(typ, 0, 3)) {
        clsWeicheninfo* w1 = element->Weicheninfo1();
        clsWeicheninfo* w2 = element->Weicheninfo2();
        if (!w1 || !w2)
            return;
        // Both commands carry the first drive's device number.
        const qint16 nr = w1->InterfaceNr();
        const qint16 a1 = w1->Adresse(), a2 = w2->Adresse();
        const bool t1 = w1->Tausche(), t2 = w2->Tausche();
        struct Schritt
        {
            int antrieb;
            bool logisch;
        };
        QList<Schritt> schritte;
        if (umschalten) {
            if (!w1->Stellung() && !w2->Stellung())
                schritte = {{1, true}};
            else if (w1->Stellung())
                schritte = {{1, false}, {2, true}};
            else
                schritte = {{2, false}};
        } else if (stellung == 0) {
            schritte = {{1, false}, {2, false}};
        } else if (stellung == 1 || stellung == -1) {
            schritte = {{2, false}, {1, true}};
        } else if (stellung == 2) {
            schritte = {{1, false}, {2, true}};
        }
        for (const Schritt& s : std::as_const(schritte)) {
            if (!weiter())
                return;
            if (s.antrieb == 1)
                Befehl(e, 1, a1, s.logisch, t1, nr);
            else
                Befehl(e, 2, a2, s.logisch, t2, nr);
        }
        return;
    }

    if (EinfacheWeiche(typ)) {
        clsWeicheninfo* w = element->Weicheninfo1();
        if (!w)
            return;
        if (umschalten) {
            if (w->Adresse() >= 1)
                Befehl(element, 1, w->Adresse(), !w->Stellung(), w->Tausche(), w->InterfaceNr());
        } else {
            Befehl(element, 1, w->Adresse(), stellung == -1, w->Tausche(), w->InterfaceNr());
        }
        return;
    }

    const bool hauptsignal = Zwischen(typ, 128, 131);
    const bool vorsignal = Zwischen(typ, 136, 139);
    if (!hauptsignal && !vorsignal)
        return;
    clsSignalinfo* s = element->Signalinfo();
    if (!s)
        return;
    if (!umschalten) {
        if (Zwischen(stellung, 0, hauptsignal ? 3 : 2))
            Signalbild(element, stellung);
        return;
    }
    const qint16 bild = s->Stellung();
    const qint16 art = s->Signaltyp();
    qint16 naechstes = -1;
    if ((hauptsignal && (art == 0 || art == 1 || art == 4)) || (vorsignal && (art == 0 || art == 1))) {
        naechstes = bild == 1 ? 0 : 1;
    } else if (art == 2) {
        // "Einfahrsignal": 0, 1, 2 and back to 0.
        if (Zwischen(bild, 0, hauptsignal ? 3 : 2))
            naechstes = bild == 0 ? 1 : (bild == 1 ? 2 : 0);
    } else if (hauptsignal && art == 3) {
        // "Ausfahrsignal": 0, 1, 2, 3 and back to 0.
        if (Zwischen(bild, 0, 3))
            naechstes = qint16((bild + 1) % 4);
    }
    if (naechstes >= 0)
        Signalbild(element, naechstes);
}

// --- locks beyond the routes ---------------------------------------------------

bool clsWeichensteuerung::DirektStellen()
{
    const clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Modus() == 10;
}

clsElemente* clsWeichensteuerung::Antriebszelle(clsElemente* element)
{
    if (!element)
        return nullptr;
    const int typ = element->Typ();
    // A double slip's second cell may carry a drive record of its own (the
    // files give every slip cell one); its drive is the first cell's.
    if (!Zwischen(typ, 17, 23) || typ == 18 || typ == 19 || typ == 20)
        return element->Weicheninfo1() ? element : nullptr;
    clsGleisbild* gb = element->ParentGBild();
    if (!gb)
        return nullptr;
    const bool liegend = typ == 17 || typ == 21;
    clsElemente* erste = gb->Elemente()->Item(
        colElemente::Schluessel(liegend ? element->x() - 1 : element->x(), liegend ? element->y() : element->y() - 1));
    return erste && erste->Weicheninfo1() ? erste : nullptr;
}

QList<clsElemente*> clsWeichensteuerung::Zellen(clsElemente* element)
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche)
        return element ? QList<clsElemente*>{element} : QList<clsElemente*>{};
    QList<clsElemente*> zellen{weiche};
    if (element != weiche)
        zellen << element;
    if (clsGleisbild* gb = weiche->ParentGBild()) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            clsElemente* nachbar = gb->Elemente()->Item(colElemente::Schluessel(weiche->x() + dx, weiche->y() + dy));
            if (nachbar && nachbar != element && Zwischen(nachbar->Typ(), 17, 23) && Antriebszelle(nachbar) == weiche)
                zellen << nachbar;
        }
    }
    return zellen;
}

void clsWeichensteuerung::Nachlaufsperre(clsElemente* element, bool nachAufloesen)
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche)
        return;
    double sekunden = 3;
    if (const clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Settings())
        sekunden = double(anwendung->Settings()->Freimeldezeit());
    if (!std::isfinite(sekunden))
        sekunden = 0;
    const QDateTime bis = clsUhr::BetriebszeitGenau().addMSecs(qint64(qBound(0.0, sekunden, 3600.0) * 1000.0));
    for (Nachlauf& n : m_nachlauf) {
        if (n.weiche == weiche) {
            n.bis = qMax(n.bis, bis);
            n.nachAufloesen = n.nachAufloesen || nachAufloesen;
            return;
        }
    }
    m_nachlauf.append({weiche, bis, nachAufloesen, {}, {}, {}});
}

void clsWeichensteuerung::Hinterkontakte(clsElemente* element, const QList<qint16>& kontakte)
{
    clsElemente* weiche = Antriebszelle(element);
    for (Nachlauf& n : m_nachlauf) {
        if (weiche && n.weiche == weiche) {
            for (qint16 nummer : kontakte)
                if (nummer > 0 && !n.kontakte.contains(nummer))
                    n.kontakte << nummer;
        }
    }
}

void clsWeichensteuerung::BisStillstand(clsElemente* element, const QList<clsZug*>& zuege, const QList<qint16>& kontakte,
                                        bool nachAufloesen)
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche || zuege.isEmpty())
        return;
    Nachlauf* eintrag = nullptr;
    for (Nachlauf& n : m_nachlauf) {
        if (n.weiche == weiche)
            eintrag = &n;
    }
    if (!eintrag) {
        m_nachlauf.append({weiche, clsUhr::BetriebszeitGenau(), nachAufloesen, {}, {}, {}});
        eintrag = &m_nachlauf.last();
    }
    eintrag->nachAufloesen = eintrag->nachAufloesen || nachAufloesen;
    for (clsZug* zug : zuege) {
        if (zug && !eintrag->zuege.contains(zug))
            eintrag->zuege << zug;
    }
    for (qint16 nummer : kontakte) {
        if (nummer > 0 && !eintrag->kontakte.contains(nummer))
            eintrag->kontakte << nummer;
    }
    if (kontakte.isEmpty())
        eintrag->nurStillstand = true;
    eintrag->stillstand.Merken(zuege);
}

qint16 clsWeichensteuerung::BesetzterKontakt(const QList<qint16>& kontakte)
{
    const clsKelmEdit* anwendung = modVantrel::Anwendung();
    const clsSenden* router = anwendung ? anwendung->Senden() : nullptr;
    if (!router)
        return 0;
    for (qint16 nummer : kontakte)
        if (router->EingangGesetzt(nummer))
            return nummer;
    return 0;
}

QString clsWeichensteuerung::Sperrgrund(clsElemente* element) const
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche)
        return QString();
    if (!m_nachlauf.isEmpty()) {
        const QDateTime jetzt = clsUhr::BetriebszeitGenau();
        for (const Nachlauf& n : m_nachlauf) {
            if (n.weiche != weiche)
                continue;
            if (std::any_of(n.zuege.cbegin(), n.zuege.cend(), [](const QPointer<clsZug>& z) { return !z.isNull(); })
                && (n.nurStillstand || !BesetzterKontakt(n.kontakte)))
                return QStringLiteral("%1 bleibt nach der Auflösung ihrer Fahrstraße gesperrt, solange der Zug auf "
                                      "sie zufahren kann: bis er steht%2.")
                    .arg(Satzname(weiche),
                         n.nurStillstand ? QString() : QStringLiteral(" oder ein Kontakt hinter ihr ihn meldet"));
            if (const qint16 kontakt = BesetzterKontakt(n.kontakte))
                return QStringLiteral("%1 bleibt nach der Auflösung ihrer Fahrstraße gesperrt, solange Kontakt %2 "
                                      "den Zug meldet, und danach, bis die Freimeldezeit abgelaufen ist.")
                    .arg(Satzname(weiche))
                    .arg(kontakt);
            if (jetzt < n.bis)
                return QStringLiteral("%1 bleibt nach der Auflösung ihrer Fahrstraße gesperrt, bis die "
                                      "Freimeldezeit abgelaufen ist.")
                    .arg(Satzname(weiche));
        }
    }
    if (clsElemente* besetzt = clsFahrstrassen::BelegterAbschnitt(weiche))
        return QStringLiteral("%1 liegt in einem besetzten Gleisabschnitt (Kontakt %2).")
            .arg(Satzname(weiche))
            .arg(besetzt->Kontakt()->Rueckmeldenummer());
    return QString();
}

namespace {
int g_stellwerksbefehle = 0;
// The route whose commands are given now; "" for none.
QString g_stellwerksroute;
}

clsWeichensteuerung::Stellwerksbefehl::Stellwerksbefehl(const QString& fsKey) : m_vorher(g_stellwerksroute)
{
    ++g_stellwerksbefehle;
    g_stellwerksroute = fsKey;
}

clsWeichensteuerung::Stellwerksbefehl::~Stellwerksbefehl()
{
    --g_stellwerksbefehle;
    g_stellwerksroute = m_vorher;
}

QString clsWeichensteuerung::StellwerksRoute()
{
    return g_stellwerksroute;
}

bool clsWeichensteuerung::Weichenadresse(clsWeichenadresse* eintrag)
{
    for (const clsWElement* bindung : *eintrag->WElemente())
        if (bindung && (bindung->AdressTyp() == 1 || bindung->AdressTyp() == 2))
            return true;
    return false;
}

QString clsWeichensteuerung::Fremdhalt(qint16 adresse, bool ausgang, const QString& fsKey) const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!anwendung || !anwendung->Fahrstrassen() || !eintrag)
        return QString();
    if (!Weichenadresse(eintrag))
        return QString();
    for (const clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
        if (route->Aufgeloest() || !route->Verschlossen() || route->Key() == fsKey)
            continue;
        const std::optional<bool> richtig = route->AusgangRichtig(adresse, ausgang);
        if (richtig && !*richtig)
            return QStringLiteral("%1 hält eine andere Fahrstraße anders und wird nicht gestellt.")
                .arg(Schaltungsname(adresse, !ausgang));
    }
    return QString();
}

QString clsWeichensteuerung::VorFahrendemZug(qint16 adresse, bool ausgang) const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!anwendung || !anwendung->Fahrstrassen() || !eintrag)
        return QString();
    // Known to lie so already: it moves nothing.
    const bool wieZuletzt = eintrag->Ausgang() == ausgang;
    if (wieZuletzt && LageGewiss(adresse))
        return QString();
    if (!Weichenadresse(eintrag))
        return QString();
    for (const clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
        // The train first: a route's way is long, its trains are few.
        if (route->Aufgeloest() || !route->Verschlossen())
            continue;
        // A train the program knows may run onto the whole of what the
        // route holds; one it knows nothing of is guarded on the way.
        const bool bekannt = route->ZugKannDarauf();
        if (!bekannt && !route->FremderZugImWeg())
            continue;
        const std::optional<bool> richtig = route->AusgangRichtig(adresse, ausgang, !bekannt);
        // Where the layout's position is not known for sure (after a
        // connect), the position it had last goes again if the train's way
        // needs it: where it lies so, nothing moves.
        if (!richtig.has_value() || (*richtig && wieZuletzt))
            continue;
        return QStringLiteral("%1 liegt auf dem Weg eines Zuges, der noch auf sie fahren kann, und wird nicht "
                              "gestellt.")
            .arg(Schaltungsname(adresse, !ausgang));
    }
    return QString();
}

QString clsWeichensteuerung::Nachpruefung(qint16 adresse, bool ausgang) const
{
    if (const QString grund = Fremdhalt(adresse, ausgang, QString()); !grund.isEmpty())
        return grund;
    if (const QString grund = VorFahrendemZug(adresse, ausgang); !grund.isEmpty())
        return grund;
    return AdressSperrgrund(adresse);
}

bool clsWeichensteuerung::ImStellwerksbefehl()
{
    return g_stellwerksbefehle > 0;
}

QString clsWeichensteuerung::Haltegrund(clsElemente* element, const QString& key)
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche)
        return QString();
    const QList<clsElemente*> zellen = Zellen(element);
    QString art;
    const auto fremd = [&key](const QString& k) { return key.isEmpty() || k != key; };
    // A flank claim of another route than the asking one.
    const auto fremdeFlanke = [&key, &fremd](clsWeicheninfo* w1) {
        if (!w1 || w1->FlankenSchutz()->Count() == 0)
            return false;
        if (key.isEmpty())
            return true;
        const QStringList flanke = w1->FlankenSchutz()->Schluessel();
        return std::any_of(flanke.cbegin(), flanke.cend(), fremd);
    };
    for (const clsElemente* z : std::as_const(zellen)) {
        if (z->Blockiert())
            art = QStringLiteral("gehört zu einer gestellten Fahrstraße");
        else if (!z->DWegFSKey().isEmpty() && fremd(z->DWegFSKey()))
            art = QStringLiteral("liegt im Durchrutschweg einer gestellten Fahrstraße");
        else if (fremdeFlanke(z->Weicheninfo1()))
            art = QStringLiteral("schützt die Flanke einer gestellten Fahrstraße");
        if (!art.isEmpty())
            break;
    }
    if (art.isEmpty())
        return QString();
    return QStringLiteral("%1 %2 und wird nicht gestellt.").arg(Satzname(weiche), art);
}

QString clsWeichensteuerung::AdressHaltegrund(qint16 adresse) const
{
    const auto gehalten = [](clsElemente* element, const clsWeicheninfo*) { return Haltegrund(element); };
    if (const QString grund = ErsterWeichengrund(adresse, gehalten); !grund.isEmpty())
        return grund;
    // A held turnout erased or overwritten in an editing mode (kept for
    // undo), or given another address, is bound to the address no more, but
    // its route still holds it: the turnout on the layout under the address
    // stays where it is.
    return VerlassenGrund(adresse, true);
}

QString clsWeichensteuerung::AdressSperrgrund(qint16 adresse) const
{
    const auto gesperrt = [this](clsElemente* element, const clsWeicheninfo*) { return Sperrgrund(element); };
    if (const QString grund = ErsterWeichengrund(adresse, gesperrt); !grund.isEmpty())
        return grund;
    return VerlassenGrund(adresse, false);
}

void clsWeichensteuerung::Verwerfen(qint16 adresse, bool ausgang, const QList<qint16>& belegt)
{
    m_verworfen.insert(adresse, ausgang);
    m_verworfenBelegt.insert(adresse, belegt);
    NichtGesendet(adresse);
}

void clsWeichensteuerung::NichtGesendet(qint16 adresse)
{
    // Before the stop's first command to it, else before the first of
    // the commands that were still on their way to it.
    const bool bekannt = m_vorDemHalt.contains(adresse) || m_vorDemBefehl.contains(adresse);
    const bool ausgang = m_vorDemHalt.contains(adresse) ? m_vorDemHalt.value(adresse) : m_vorDemBefehl.value(adresse);
    m_vorDemHalt.remove(adresse);
    m_vorDemBefehl.remove(adresse);
    m_nichtGesendet.insert(adresse);
    if (clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr) {
        eintrag->setUnterwegs(false);
        // Nothing reached the layout since it was known (a connect since
        // would have made it uncertain): it holds what it held.
        if (bekannt && !eintrag->Ungewiss()) {
            eintrag->setAusgang(ausgang);
            eintrag->setBefohlen(ausgang);
        } else {
            eintrag->setUngewiss(true);
        }
    }
}

void clsWeichensteuerung::NochUnterwegs(qint16 adresse, bool ausgang)
{
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return;
    eintrag->setUnterwegs(true);
    eintrag->setBefohlen(ausgang);
}

QList<qint16> clsWeichensteuerung::Signaladressen(qint16 adresse) const
{
    QList<qint16> adressen;
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return adressen;
    for (const clsWElement* bindung : *eintrag->WElemente()) {
        const clsElemente* element = bindung ? bindung->Element() : nullptr;
        const clsSignalinfo* s = element ? element->Signalinfo() : nullptr;
        if (!s)
            continue;
        for (const qint16 a : {s->Adresse1(), s->Adresse2()}) {
            if (a >= 1 && !adressen.contains(a))
                adressen << a;
        }
    }
    return adressen;
}

QSet<qint16> clsWeichensteuerung::WartendeSignale(const QSet<qint16>& adressen) const
{
    QSet<qint16> signale;
    if (!m_adressen || adressen.isEmpty())
        return signale;
    QSet<const clsFarhrstasse*> routen;
    for (clsWeichenadresse* eintrag : *m_adressen) {
        if (!adressen.contains(qint16(AdresseVon(eintrag))))
            continue;
        for (const clsWartendeFS* w : *eintrag->WartendeFSn()) {
            if (w && w->Fahrstrasse())
                routen.insert(w->Fahrstrasse());
        }
    }
    if (routen.isEmpty())
        return signale;
    for (clsWeichenadresse* eintrag : *m_adressen) {
        const qint16 adresse = qint16(AdresseVon(eintrag));
        if (Signaladressen(adresse).isEmpty())
            continue;
        for (const clsWartendeFS* w : *eintrag->WartendeFSn()) {
            if (w && routen.contains(w->Fahrstrasse())) {
                signale.insert(adresse);
                break;
            }
        }
    }
    return signale;
}

QString clsWeichensteuerung::Verworfen(qint16 adresse) const
{
    const auto it = m_verworfen.constFind(adresse);
    return it == m_verworfen.constEnd() ? QString() : Schaltungsname(adresse, it.value());
}

QList<qint16> clsWeichensteuerung::VerworfenBelegt(const QSet<qint16>& adressen) const
{
    QList<qint16> eingaenge;
    if (!m_parent)
        return eingaenge;
    // A train the program knows of in a box of the contact's block (one
    // that came into its box during the stop, one at its own signal)
    // stands where trains stand: it is not what moved unseen.
    const auto bekannt = [this](qint16 eingang) {
        clsRueckmelden* rueckmelder = m_parent->Rueckmelder();
        clsRueckmeldenummer* eintrag =
            rueckmelder ? rueckmelder->Rueckmeldenummern()->Item(colRueckmelenummern::Schluessel(eingang)) : nullptr;
        if (!eintrag)
            return false;
        for (const clsRueckmelder* r : *eintrag->Rueckmelderliste()) {
            clsElemente* zelle = r->Kontakt() ? r->Kontakt()->PClass() : nullptr;
            if (!zelle)
                continue;
            const QList<clsZugbox*> boxen = clsFahrstrassen::BlockBoxen(zelle);
            if (std::none_of(boxen.cbegin(), boxen.cend(), [](const clsZugbox* box) { return box->Zug(); }))
                return false;
        }
        return true;
    };
    for (const qint16 adresse : adressen) {
        for (const qint16 eingang : m_verworfenBelegt.value(adresse)) {
            if (m_parent->EingangGesetzt(eingang) && !eingaenge.contains(eingang) && !bekannt(eingang))
                eingaenge << eingang;
        }
    }
    std::sort(eingaenge.begin(), eingaenge.end());
    return eingaenge;
}

QString clsWeichensteuerung::Stellsperre(clsElemente* element) const
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche)
        return QString();
    if (const QString grund = Sperrgrund(weiche); !grund.isEmpty())
        return grund;
    for (const clsWeicheninfo* w : {weiche->Weicheninfo1(), weiche->Weicheninfo2()}) {
        if (!w || w->Adresse() < 1)
            continue;
        if (const QString grund = AdressSperrgrund(w->Adresse()); !grund.isEmpty())
            return grund;
    }
    return QString();
}

QString clsWeichensteuerung::Adresshalt(clsElemente* element, const QSet<const clsElemente*>& eigene,
                                        const QString& key) const
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche)
        return QString();
    for (const clsWeicheninfo* w : {weiche->Weicheninfo1(), weiche->Weicheninfo2()}) {
        if (!w || w->Adresse() < 1)
            continue;
        // The output the turnout is to be commanded to.
        const bool ausgang = w->SollStellung() != w->Tausche();
        const auto fremd = [&](clsElemente* andere, const clsWeicheninfo* gebunden) {
            clsElemente* antrieb = Antriebszelle(andere);
            // Itself, or held where the command puts it as well: it does not
            // move.
            if (antrieb == weiche || (gebunden && (gebunden->SollStellung() != gebunden->Tausche()) == ausgang))
                return QString();
            // The asking route needs both, each the other way.
            if (eigene.contains(andere) || eigene.contains(antrieb))
                return QStringLiteral("Die Fahrstraße bräuchte die Weichen an Adresse %1 in verschiedenen Lagen.")
                    .arg(w->Adresse());
            return Haltegrund(andere, key);
        };
        if (const QString grund = ErsterWeichengrund(w->Adresse(), fremd); !grund.isEmpty())
            return grund;
        if (const QString grund = VerlassenGrund(w->Adresse(), true); !grund.isEmpty())
            return grund;
    }
    return QString();
}

void clsWeichensteuerung::Verlassen(clsElemente* element, qint16 adresse)
{
    clsElemente* weiche = Antriebszelle(element);
    if (!weiche || adresse < 1)
        return;
    const clsElemente* besetzt = clsFahrstrassen::BelegterAbschnitt(weiche);
    if (!besetzt && Haltegrund(weiche).isEmpty() && Sperrgrund(weiche).isEmpty())
        return;
    m_verlassen.append({adresse, weiche, besetzt ? besetzt->Kontakt()->Rueckmeldenummer() : qint16(0)});
}

QString clsWeichensteuerung::VerlassenGrund(qint16 adresse, bool halten) const
{
    for (const Verlassene& v : m_verlassen) {
        if (v.adresse != adresse)
            continue;
        if (const QString grund = VerlassenGrund(v, halten); !grund.isEmpty())
            return grund;
    }
    return QString();
}

QString clsWeichensteuerung::VerlassenGrund(const Verlassene& v, bool halten) const
{
    clsElemente* weiche = v.weiche.data();
    if (!weiche)
        return QString();
    // Bound to the address again (put back, or the address given back): its
    // own lock and hold count, as for every turnout bound there.
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(v.adresse)) : nullptr;
    if (eintrag) {
        for (const clsWElement* bindung : *eintrag->WElemente()) {
            if (bindung && bindung->Element() == weiche)
                return QString();
        }
    }
    if (halten)
        return Haltegrund(weiche);
    // Out of its grid, its section is not seen: what occupied it then
    // counts until the cell is put back or gone for good.
    clsGleisbild* gb = weiche->ParentGBild();
    const bool imGitter = gb && gb->Elemente()->Item(weiche->Key()) == weiche;
    if (imGitter || v.besetztKontakt < 1)
        return Sperrgrund(weiche);
    return QStringLiteral("%1 wurde gelöscht, als ihr Gleisabschnitt besetzt war (Kontakt %2): Adresse %3 bleibt "
                          "gesperrt.")
        .arg(Satzname(weiche))
        .arg(v.besetztKontakt)
        .arg(v.adresse);
}

QString clsWeichensteuerung::ErsterWeichengrund(
    qint16 adresse, const std::function<QString(clsElemente*, const clsWeicheninfo*)>& grund) const
{
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return QString();
    for (const clsWElement* bindung : *eintrag->WElemente()) {
        clsElemente* element = bindung ? bindung->Element() : nullptr;
        if (!element || (bindung->AdressTyp() != 1 && bindung->AdressTyp() != 2))
            continue;
        const QString text =
            grund(element, bindung->AdressTyp() == 1 ? element->Weicheninfo1() : element->Weicheninfo2());
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

void clsWeichensteuerung::Sperrenkontrolle()
{
    // The turnouts that left an address while locked or held and that
    // lock or hold it no more.
    m_verlassen.removeIf([this](const Verlassene& v) {
        return VerlassenGrund(v, true).isEmpty() && VerlassenGrund(v, false).isEmpty();
    });
    RoutenWiederStellen();
    if (m_nachlauf.isEmpty())
        return;
    const QDateTime jetzt = clsUhr::BetriebszeitGenau();
    QList<QPointer<clsElemente>> stellen;
    for (qsizetype i = m_nachlauf.size() - 1; i >= 0; --i) {
        Nachlauf& n = m_nachlauf[i];
        // The train may still run onto it: the lock waits until it stands,
        // or a contact beyond reports it (the tail lock takes over then).
        if (!n.zuege.isEmpty()) {
            QList<clsZug*> zuege;
            for (const QPointer<clsZug>& z : std::as_const(n.zuege)) {
                if (z)
                    zuege << z.data();
            }
            if (n.weiche && !zuege.isEmpty() && (n.nurStillstand || !BesetzterKontakt(n.kontakte))
                && !n.stillstand.Steht(zuege))
                continue;
            n.zuege.clear();
        }
        // The tail is still on it: the delay starts anew once the contacts
        // beyond it are free.
        if (n.weiche && BesetzterKontakt(n.kontakte)) {
            double sekunden = 3;
            if (const clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Settings())
                sekunden = double(anwendung->Settings()->Freimeldezeit());
            if (!std::isfinite(sekunden))
                sekunden = 0;
            n.bis = qMax(n.bis, jetzt.addMSecs(qint64(qBound(0.0, sekunden, 3600.0) * 1000.0)));
            continue;
        }
        if (n.weiche && jetzt < n.bis)
            continue;
        // The after-release position waits while the section is occupied.
        if (n.weiche && n.nachAufloesen && clsFahrstrassen::BelegterAbschnitt(n.weiche))
            continue;
        if (n.weiche && n.nachAufloesen)
            stellen.prepend(n.weiche);
        m_nachlauf.removeAt(i);
    }
    QPointer<clsWeichensteuerung> ich(this);
    for (const QPointer<clsElemente>& weiche : std::as_const(stellen)) {
        if (!ich)
            return;
        if (weiche)
            clsFarhrstasse::NachAufloesenStellen(weiche);
    }
}

void clsWeichensteuerung::RoutenWiederStellen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Fahrstrassen())
        return;
    QPointer<clsWeichensteuerung> ich(this);
    const bool ausblenden = anwendung->Modus() < 11;
    const bool angehalten = !m_parent || m_parent->Angehalten();
    for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
        if (!ich)
            return;
        if (!route || !route->Eingetragen() || route->Aufgeloest())
            continue;
        // A command it waits for was dropped after a stop, because
        // something moved during it. Once the layout goes again and no
        // train is on the route or may be running onto it, the route is set
        // anew with its commands, as it would be now.
        const bool verworfen = !route->Verworfen().isEmpty();
        if (verworfen && (angehalten || !route->Befahrhindernis().isEmpty() || route->ZugUnterwegs()))
            continue;
        // What the layout reported occupied after the dropped commands was
        // held may stand in their way: it waits until that reports free.
        if (verworfen && !VerworfenBelegt(route->Stelladressen()).isEmpty())
            continue;
        if ((!verworfen && route->Sperrhalt().isEmpty()) || !route->Stellhindernis().isEmpty())
            continue;
        if (verworfen) {
            for (const qint16 adresse : route->Stelladressen()) {
                m_verworfen.remove(adresse);
                m_verworfenBelegt.remove(adresse);
            }
        }
        route->Eintragen(true, ausblenden);
    }
}

// --- blink check and base positions ---------------------------------------------

void clsWeichensteuerung::Weichenlagekontrolle()
{
    if (!m_adressen || m_blinkAdressen.isEmpty())
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSymbol* symbol = anwendung ? anwendung->Symbol() : nullptr;
    const qint32 farbe = anwendung && anwendung->Settings() ? anwendung->Settings()->FarbeFahrstrasse() : 0x408000;
    // Only the addresses routes wait for, in the registry's order; one that
    // has none waiting any more is let go.
    QList<QPair<int, QString>> folge;
    for (auto it = m_blinkAdressen.begin(); it != m_blinkAdressen.end();) {
        clsWeichenadresse* eintrag = m_adressen->Item(*it);
        if (!eintrag || eintrag->WartendeFSn()->isEmpty()) {
            it = m_blinkAdressen.erase(it);
            continue;
        }
        folge.append({m_adressen->Position(eintrag), *it});
        ++it;
    }
    std::sort(folge.begin(), folge.end());
    for (const auto& [position, key] : std::as_const(folge)) {
        clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(key) : nullptr;
        if (!eintrag || eintrag->WartendeFSn()->isEmpty())
            continue;
        for (const QPointer<clsWartendeFS>& w : eintrag->WartendeFSn()->Schnappschuss()) {
            if (!w)
                continue;
            w->setBlink(!w->Blink());
            clsElemente* element = w->Elemnet();
            if (element && symbol)
                symbol->Ausleuchten(element, w->Symbol(), w->Blink() ? farbe : qint32(0xFFFFFF), element->x(),
                                    element->y(), w->Versatz());
        }
    }
}

void clsWeichensteuerung::Grundstellung(bool nurSignale)
{
    if (!m_adressen)
        return;
    QPointer<clsWeichensteuerung> ich(this);
    for (const QString& key : m_adressen->Schluessel()) {
        clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(key) : nullptr;
        if (!eintrag)
            continue;
        for (const QString& bindungsKey : eintrag->WElemente()->Schluessel()) {
            eintrag = m_adressen ? m_adressen->Item(key) : nullptr;
            clsWElement* bindung = eintrag ? eintrag->WElemente()->Item(bindungsKey) : nullptr;
            QPointer<clsElemente> element = bindung ? bindung->Element() : nullptr;
            if (!element)
                continue;
            const qint32 art = bindung->AdressTyp();
            if (art == 3) {
                if (clsSignalinfo* s = element->Signalinfo())
                    s->setStellung(s->Tausche1() ? 1 : 0);
            } else if (!nurSignale && art == 1) {
                eintrag->setUngewiss(true);
                if (clsWeicheninfo* w = element->Weicheninfo1()) {
                    bool lage = w->Tausche();
                    if (w->NachAufloesenStellung() >= 0)
                        lage = w->NachAufloesenStellung() != 0;
                    w->setStellung(lage);
                }
            } else if (!nurSignale && art == 2) {
                eintrag->setUngewiss(true);
                if (clsWeicheninfo* w = element->Weicheninfo2())
                    w->setStellung(w->Tausche());
            }
            if (!ich)
                return;
            if (element)
                Auffrischen(element);
        }
    }
}

bool clsWeichensteuerung::Haltbegriff(qint16 adresse, bool ausgang) const
{
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    if (!eintrag)
        return false;
    bool signal = false;
    for (const clsWElement* bindung : *eintrag->WElemente()) {
        clsElemente* element = bindung ? bindung->Element() : nullptr;
        if (!element)
            continue;
        const clsSignalinfo* s = element->Signalinfo();
        if (bindung->AdressTyp() != 3 || !s || ausgang != s->Tausche1())
            return false;
        signal = true;
    }
    return signal;
}

QString clsWeichensteuerung::Schaltungsname(qint16 adresse, bool ausgang) const
{
    QString art = QStringLiteral("Adresse");
    QString name;
    clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    const QList<clsWElement*> bindungen = eintrag ? eintrag->WElemente()->Objekte() : QList<clsWElement*>();
    for (const clsWElement* bindung : bindungen) {
        clsElemente* element = bindung ? bindung->Element() : nullptr;
        if (!element)
            continue;
        if (const clsSignalinfo* s = element->Signalinfo()) {
            art = QStringLiteral("Signal");
            name = s->Namen();
        } else if (const clsWeicheninfo* w = bindung->AdressTyp() == 2 ? element->Weicheninfo2()
                                                                        : element->Weicheninfo1()) {
            art = QStringLiteral("Weiche");
            name = w->Namen();
        }
        break;
    }
    QString text = art + QLatin1Char(' ') + QString::number(adresse);
    if (!name.isEmpty())
        text += QStringLiteral(" \u201E%1\u201C").arg(name);
    return text + (ausgang ? QStringLiteral(" grün") : QStringLiteral(" rot"));
}

bool clsWeichensteuerung::LageGewiss(qint16 adresse) const
{
    // An address that is never sent holds what is shown.
    if (adresse < 1 || adresse > HoechsteGesendeteAdresse)
        return true;
    const clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    return eintrag && !eintrag->Ungewiss() && !eintrag->Unterwegs();
}

bool clsWeichensteuerung::BefehlOffen(qint16 adresse) const
{
    const clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    return eintrag && eintrag->Unterwegs();
}

bool clsWeichensteuerung::HaeltGewiss(qint16 adresse, bool ausgang) const
{
    const clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    return LageGewiss(adresse) && eintrag && eintrag->Ausgang() == ausgang;
}

bool clsWeichensteuerung::BefehlOffen(qint16 adresse, bool ausgang) const
{
    const clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
    return eintrag && eintrag->Unterwegs() && eintrag->Befohlen() == ausgang;
}

bool clsWeichensteuerung::HaltbegriffOffen() const
{
    if (!m_adressen)
        return false;
    for (const clsWeichenadresse* eintrag : *m_adressen) {
        if (eintrag->Unterwegs() && Haltbegriff(qint16(AdresseVon(eintrag)), eintrag->Befohlen()))
            return true;
    }
    return false;
}

int clsWeichensteuerung::OffeneBefehleSenden(const QList<qint16>& ausser)
{
    if (!m_adressen || !m_parent || !m_parent->Online())
        return 0;
    QList<QPair<qint16, bool>> offen;
    for (const clsWeichenadresse* eintrag : *m_adressen) {
        const int adresse = AdresseVon(eintrag);
        if (eintrag->Unterwegs() && adresse >= 1 && adresse <= HoechsteGesendeteAdresse
            && !ausser.contains(qint16(adresse)))
            offen.append({qint16(adresse), eintrag->Befohlen()});
    }
    QPointer<clsWeichensteuerung> ich(this);
    // What a route holds it commanded itself: the command goes again.
    const Stellwerksbefehl stellwerk;
    for (const auto& [adresse, ausgang] : std::as_const(offen)) {
        if (!ich || !m_parent || !m_parent->Online())
            break;
        Stellen(adresse, ausgang ? qint16(-1) : qint16(0), 0, false);
    }
    return offen.size();
}

void clsWeichensteuerung::Verbunden(bool haltbegriffe)
{
    if (!m_parent || !m_parent->Online())
        return;
    // Every address goes out once in this connect (a nested one adds to it).
    const bool aussen = !m_verbinden.has_value();
    if (aussen)
        m_verbinden.emplace();
    QPointer<clsWeichensteuerung> ich(this);
    VerbindenSenden(haltbegriffe);
    if (ich && aussen)
        m_verbinden.reset();
}

void clsWeichensteuerung::VerbindenSenden(bool haltbegriffe)
{
    // What the layout holds is known again only by what this connect sends.
    m_vorDemHalt.clear();
    m_vorDemBefehl.clear();
    m_nichtGesendet.clear();
    QList<QPair<qint16, bool>> halt;
    if (m_adressen) {
        for (clsWeichenadresse* eintrag : *m_adressen) {
            eintrag->setUngewiss(true);
            if (!eintrag->Ungesendet())
                continue;
            const int adresse = AdresseVon(eintrag);
            if (adresse < 1 || adresse > HoechsteGesendeteAdresse)
                continue;
            for (const clsWElement* bindung : *eintrag->WElemente()) {
                const clsElemente* element = bindung ? bindung->Element() : nullptr;
                const clsSignalinfo* s = element ? element->Signalinfo() : nullptr;
                if (s && bindung->AdressTyp() == 3 && s->Stellung() == 0 && Haltbegriff(qint16(adresse), s->Tausche1())) {
                    halt.append({qint16(adresse), s->Tausche1()});
                    break;
                }
            }
        }
    }
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    const QList<QPointer<clsFarhrstasse>> routen = anwendung && anwendung->Fahrstrassen()
                                                       ? anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()
                                                       : QList<QPointer<clsFarhrstasse>>();
    // The set routes command their turnouts again below, each before the
    // route's signals: a command of theirs whose report never came waits
    // for them, but a stop aspect, which goes first. A signal's proceed
    // that never came is no longer on its way: the route commands it anew,
    // after its turnouts.
    QList<qint16> routenAdressen;
    for (const QPointer<clsFarhrstasse>& route : routen) {
        if (!route || !route->Eingetragen() || route->Aufgeloest())
            continue;
        for (const qint16 adresse : route->Stelladressen()) {
            clsWeichenadresse* eintrag = m_adressen ? m_adressen->Item(colWeichenadressen::Schluessel(adresse)) : nullptr;
            if (!eintrag || !eintrag->Unterwegs() || Haltbegriff(adresse, eintrag->Befohlen()))
                continue;
            if (!Signaladressen(adresse).isEmpty() && !routenAdressen.contains(adresse))
                eintrag->setUnterwegs(false);
            else
                routenAdressen << adresse;
        }
    }
    QPointer<clsWeichensteuerung> ich(this);
    // Main signals that no set route clears go to stop first; what they
    // just got is neither sent again as an open command nor as a stop
    // aspect switched without a connection.
    const QList<qint16> gesendet = haltbegriffe ? HaltbegriffeSenden() : QList<qint16>();
    if (!ich || !m_parent || !m_parent->Online())
        return;
    OffeneBefehleSenden(gesendet + routenAdressen);
    for (const auto& [adresse, ausgang] : std::as_const(halt)) {
        if (!ich || !m_parent || !m_parent->Online())
            return;
        if (gesendet.contains(adresse))
            continue;
        Stellen(adresse, ausgang ? qint16(-1) : qint16(0), 0, false);
    }
    anwendung = modVantrel::Anwendung();
    if (!ich || !anwendung || !anwendung->Fahrstrassen())
        return;
    const bool ausblenden = anwendung->Modus() < 11;
    for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
        if (!ich || !m_parent || !m_parent->Online())
            return;
        if (route && route->Eingetragen() && !route->Aufgeloest())
            route->Eintragen(true, ausblenden);
        if (route && route->Eingetragen() && !route->Aufgeloest())
            route->Verbunden();
    }
    // What the routes left of their open commands (a route that commands
    // none, set again after a dropped command) goes out after them.
    if (!ich || !m_parent || !m_parent->Online() || !m_verbinden)
        return;
    QList<qint16> nachher;
    for (const qint16 adresse : std::as_const(routenAdressen)) {
        if (!m_verbinden->contains(adresse))
            nachher << adresse;
    }
    if (nachher.isEmpty())
        return;
    QList<qint16> ohne = m_verbinden->keys() + gesendet;
    if (m_adressen) {
        for (const clsWeichenadresse* eintrag : *m_adressen) {
            const qint16 adresse = qint16(AdresseVon(eintrag));
            if (!nachher.contains(adresse))
                ohne << adresse;
        }
    }
    OffeneBefehleSenden(ohne);
}

QList<qint16> clsWeichensteuerung::HaltbegriffeSenden()
{
    QList<qint16> gesendet;
    if (!m_adressen || !m_parent || !m_parent->Online())
        return gesendet;
    const clsKelmEdit* anwendung = modVantrel::Anwendung();
    colFahrstrassenliste* routen = anwendung && anwendung->Fahrstrassen() ? anwendung->Fahrstrassen()->Fahrstrassenliste()
                                                                          : nullptr;
    QList<QPair<qint16, bool>> halt;
    for (clsWeichenadresse* eintrag : *m_adressen) {
        const int adresse = AdresseVon(eintrag);
        if (adresse < 1 || adresse > HoechsteGesendeteAdresse)
            continue;
        bool hauptsignal = false;
        bool frei = false;
        bool ausgang = false;
        for (const clsWElement* bindung : *eintrag->WElemente()) {
            const clsElemente* element = bindung ? bindung->Element() : nullptr;
            const clsSignalinfo* s = element ? element->Signalinfo() : nullptr;
            if (!s || bindung->AdressTyp() != 3)
                continue;
            ausgang = s->Tausche1();
            hauptsignal = hauptsignal || Zwischen(element->Typ(), 128, 131);
            frei = frei || (!s->FSKey().isEmpty() && routen && routen->Item(s->FSKey()));
        }
        if (hauptsignal && !frei && Haltbegriff(qint16(adresse), ausgang))
            halt.append({qint16(adresse), ausgang});
    }
    // The same stop aspect still queued at the station's driver (a project
    // closed meanwhile leaves its stop aspects there) gives way to the one
    // sent here: the signal gets it once.
    QPointer<clsWeichensteuerung> ich(this);
    if (!halt.isEmpty())
        m_parent->WarteschlangeVerwerfen([&halt](qint16 adresse, bool ausgang) { return halt.contains({adresse, ausgang}); });
    if (!ich)
        return gesendet;
    for (const auto& [adresse, ausgang] : std::as_const(halt)) {
        if (!ich || !m_parent || !m_parent->Online())
            break;
        gesendet << adresse;
        Stellen(adresse, ausgang ? qint16(-1) : qint16(0), 0, false);
    }
    return gesendet;
}

// --- keyboard and send monitor ------------------------------------------------------

void clsWeichensteuerung::setKeyboardFabrik(KeyboardFabrik fabrik)
{
    Keyboardfabrik() = std::move(fabrik);
}

void clsWeichensteuerung::setSendemonitorFabrik(SendemonitorFabrik fabrik)
{
    Sendemonitorfabrik() = std::move(fabrik);
}

clsKeyboardAnzeige* clsWeichensteuerung::Keyboard() const
{
    return m_keyboardObjekt ? m_keyboard : nullptr;
}

void clsWeichensteuerung::setKeyboardVisible(bool sichtbar)
{
    m_keyboardVisible = sichtbar;
    if (sichtbar) {
        if (!Keyboard() && Keyboardfabrik()) {
            m_keyboard = Keyboardfabrik()(this);
            m_keyboardObjekt = dynamic_cast<QObject*>(m_keyboard);
        }
        if (clsKeyboardAnzeige* k = Keyboard())
            k->Oeffnen(m_keyboardNummer);
    } else if (clsKeyboardAnzeige* k = Keyboard()) {
        m_keyboard = nullptr;
        m_keyboardObjekt = nullptr;
        k->Entladen();
    }
}

clsSendeliste* clsWeichensteuerung::Sendeliste()
{
    if (!m_sendeliste)
        m_sendeliste = new clsSendeliste(this);
    return m_sendeliste;
}

clsSendemonitorAnzeige* clsWeichensteuerung::Sendemonitor() const
{
    return m_monitorObjekt ? m_monitor : nullptr;
}

void clsWeichensteuerung::setSendeMontoring(bool an)
{
    if (an) {
        if (!Sendemonitor() && Sendemonitorfabrik()) {
            m_monitor = Sendemonitorfabrik()(this);
            m_monitorObjekt = dynamic_cast<QObject*>(m_monitor);
        }
        if (clsSendemonitorAnzeige* m = Sendemonitor())
            m->Zeigen();
    } else {
        if (clsSendemonitorAnzeige* m = Sendemonitor()) {
            m_monitor = nullptr;
            m_monitorObjekt = nullptr;
            m->Entladen();
        }
        Sendeliste()->Leeren();
    }
    m_sendeMontoring = an;
}

void clsWeichensteuerung::SendemonitorGeschlossen(clsSendemonitorAnzeige* fenster)
{
    if (fenster && fenster == Sendemonitor()) {
        m_monitor = nullptr;
        m_monitorObjekt = nullptr;
    }
    Sendeliste()->Leeren();
}
