#include "interlocking/clsFarhrstasse.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colEinfahrwuensche.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/colWeichenSollstellungen.h"
#include "app/clsUhr.h"
#include "locos/clsLok.h"
#include "trains/clsZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZugLoks.h"
#include "trains/clsZugverwaltung.h"

#include <algorithm>
#include <optional>

namespace {

// Cells of released and of hidden routes.
constexpr qint32 Routenweiss = 0xFFFFFF;

clsWeichensteuerung* Stellwerk()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Senden() ? anwendung->Senden()->Weichensteuerung() : nullptr;
}

// The program is connected to its command station.
bool Verbindung()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Senden() && anwendung->Senden()->Online();
}

clsSymbol* Zeichner()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Symbol() : nullptr;
}

// The address that commands a signal's aspect: the first for stop and
// proceed, the second for the slow and shunting aspects.
qint16 Bildadresse(const clsSignalinfo* signal, qint16 bild)
{
    return bild < 2 ? signal->Adresse1() : signal->Adresse2();
}

// Commands a turnout to a position (0 straight, -1 branch) or a signal to
// an aspect, without toggling, for the route with the key ("" for none: an
// after-release position).
void Befehlen(clsElemente* element, qint16 stellung, const QString& fsKey = QString())
{
    const clsWeichensteuerung::Stellwerksbefehl stellwerk(fsKey);
    if (clsWeichensteuerung* weichen = Stellwerk(); weichen && element)
        weichen->StellungAendern(element, stellung, false);
}

void Faerben(clsElemente* element, qint16 symbol, qint32 farbe, qint16 versatz)
{
    if (clsSymbol* zeichner = Zeichner(); zeichner && element)
        zeichner->Ausleuchten(element, symbol, farbe, element->x(), element->y(), versatz);
}

}

void clsFarhrstasse::NachAufloesenStellen(clsElemente* element)
{
    clsWeicheninfo* w = element ? element->Weicheninfo1() : nullptr;
    if (!w || w->Adresse() <= 0 || w->NachAufloesenStellung() <= -1 || clsFarhrstasse::Gehalten(element))
        return;
    // A turnout sharing the address with one a route holds would move it.
    if (clsWeichensteuerung* weichen = Stellwerk(); weichen && !weichen->AdressHaltegrund(w->Adresse()).isEmpty())
        return;
    const bool lage = w->NachAufloesenStellung() != 0;
    if (w->Stellung() != lage)
        Befehlen(element, lage ? qint16(-1) : qint16(0));
}

clsFarhrstasse::clsFarhrstasse(QObject* parent) : QObject(parent) {}

clsFarhrstasse::~clsFarhrstasse() = default;

bool clsFarhrstasse::Sperrbar(int typ)
{
    switch (typ) {
    case 25:
    case 27:
    case 104:
    case 105:
    case 106:
    case 108:
    case 109:
    case 110:
    case 112:
    case 113:
    case 116:
    case 117:
    case 120:
    case 121:
        return true;
    default:
        return typ >= 0 && typ < 24;
    }
}

bool clsFarhrstasse::SchrittSperrt(const clsFsSchritt* schritt)
{
    const clsElemente* element = schritt ? schritt->Element() : nullptr;
    if (!element || schritt->HinterStartbox())
        return false;
    return schritt->AbStartsignal() || (schritt->Sperren() && Sperrbar(element->Typ()));
}

bool clsFarhrstasse::Gehalten(const clsElemente* element)
{
    // Every cell of a double slip holds it.
    for (const clsElemente* zelle : clsWeichensteuerung::Zellen(const_cast<clsElemente*>(element))) {
        clsWeicheninfo* w1 = zelle->Weicheninfo1();
        if (zelle->Blockiert() || !zelle->DWegFSKey().isEmpty() || (w1 && w1->FlankenSchutz()->Count() > 0))
            return true;
    }
    return false;
}

bool clsFarhrstasse::FremdGehalten(const clsElemente* element, const QString& key)
{
    for (const clsElemente* zelle : clsWeichensteuerung::Zellen(const_cast<clsElemente*>(element))) {
        if (zelle->Blockiert() || (!zelle->DWegFSKey().isEmpty() && zelle->DWegFSKey() != key))
            return true;
        clsWeicheninfo* w1 = zelle->Weicheninfo1();
        if (!w1)
            continue;
        const QStringList anspruch = w1->FlankenSchutz()->Schluessel();
        if (std::any_of(anspruch.cbegin(), anspruch.cend(), [&](const QString& k) { return k != key; }))
            return true;
    }
    return false;
}

void clsFarhrstasse::LagenFestlegen(colFsSchritte* liste)
{
    for (clsFsSchritt* schritt : *liste) {
        const clsElemente* e = schritt->Element();
        // A double slip is one element: both its cells keep the position
        // of its drive.
        const bool weiche = e && e->Weicheninfo1() && e->Typ() >= 0 && e->Typ() <= 15;
        const bool kreuzungsweiche = e && e->Typ() >= 16 && e->Typ() <= 23 && clsWeichensteuerung::Antriebszelle(
                                                                                   const_cast<clsElemente*>(e));
        if (schritt->Lage() < 0 && (weiche || kreuzungsweiche) && !schritt->HinterStartbox())
            schritt->setLage(clsFahrstrassensuche::Weichenstellung(e));
    }
}

clsZug* clsFarhrstasse::Zug() const
{
    return m_zug.data();
}

void clsFarhrstasse::setZug(clsZug* zug)
{
    m_zug = zug;
}

colFsSchritte* clsFarhrstasse::FsSchritte()
{
    if (!m_fsSchritte)
        m_fsSchritte = std::make_unique<colFsSchritte>();
    return m_fsSchritte.get();
}

void clsFarhrstasse::setFsSchritte(std::unique_ptr<colFsSchritte> schritte)
{
    m_fsSchritte = std::move(schritte);
}

colFsSchritte* clsFarhrstasse::DWegSchritte()
{
    if (!m_dWegSchritte)
        m_dWegSchritte = std::make_unique<colFsSchritte>();
    return m_dWegSchritte.get();
}

void clsFarhrstasse::setDWegSchritte(std::unique_ptr<colFsSchritte> schritte)
{
    m_dWegSchritte = std::move(schritte);
}

colFsSchritte* clsFarhrstasse::FlankenSchutz()
{
    if (!m_flankenSchutz)
        m_flankenSchutz = std::make_unique<colFsSchritte>();
    return m_flankenSchutz.get();
}

void clsFarhrstasse::setFlankenSchutz(std::unique_ptr<colFsSchritte> schritte)
{
    m_flankenSchutz = std::move(schritte);
}

colWeichenSollstellungen* clsFarhrstasse::WeichenSollstellungen()
{
    if (!m_sollstellungen)
        m_sollstellungen = std::make_unique<colWeichenSollstellungen>();
    return m_sollstellungen.get();
}

void clsFarhrstasse::setWeichenSollstellungen(std::unique_ptr<colWeichenSollstellungen> liste)
{
    m_sollstellungen = std::move(liste);
}

clsSignalinfo* clsFarhrstasse::Startsignal() const
{
    return m_startsignal.data();
}

void clsFarhrstasse::setStartsignal(clsSignalinfo* signal)
{
    if (m_startsignal == signal)
        return;
    if (m_startsignal)
        disconnect(m_startsignal, &clsSignalinfo::SignalStellung, this,
                   &clsFarhrstasse::mvarStartsignal_SignalStellung);
    m_startsignal = signal;
    if (signal)
        connect(signal, &clsSignalinfo::SignalStellung, this, &clsFarhrstasse::mvarStartsignal_SignalStellung);
}

clsSignalinfo* clsFarhrstasse::ZielSignal() const
{
    return m_zielSignal.data();
}

void clsFarhrstasse::setZielSignal(clsSignalinfo* signal)
{
    if (m_zielSignal == signal)
        return;
    if (m_zielSignal)
        disconnect(m_zielSignal, &clsSignalinfo::SignalStellung, this, &clsFarhrstasse::ZielsignalGestellt);
    m_zielSignal = signal;
    if (signal)
        connect(signal, &clsSignalinfo::SignalStellung, this, &clsFarhrstasse::ZielsignalGestellt);
}

void clsFarhrstasse::ZielsignalGestellt(qint16)
{
    // The contacts before the target signal follow its aspect, whatever
    // put it there: at stop they stop the next train again.
    if (m_eingetragen && !m_aufgeloest)
        FahrtFreiSetzen(m_signalstellungEnde != 0);
}

clsSignalinfo* clsFarhrstasse::StartVorsignal() const
{
    return m_startVorsignal.data();
}

void clsFarhrstasse::setStartVorsignal(clsSignalinfo* signal)
{
    m_startVorsignal = signal;
}

clsSignalinfo* clsFarhrstasse::ZielVorsignal() const
{
    return m_zielVorsignal.data();
}

void clsFarhrstasse::setZielVorsignal(clsSignalinfo* signal)
{
    m_zielVorsignal = signal;
}

clsElemente* clsFarhrstasse::ZielElement() const
{
    return m_zielElement.data();
}

void clsFarhrstasse::setZielElement(clsElemente* element)
{
    m_zielElement = element;
}

clsGleisbild* clsFarhrstasse::ZielGB() const
{
    return m_zielGB.data();
}

void clsFarhrstasse::setZielGB(clsGleisbild* gleisbild)
{
    m_zielGB = gleisbild;
}

clsElemente* clsFarhrstasse::StartElement() const
{
    return m_startElement.data();
}

void clsFarhrstasse::setStartElement(clsElemente* element)
{
    m_startElement = element;
}

clsGleisbild* clsFarhrstasse::StartGB() const
{
    return m_startGB.data();
}

void clsFarhrstasse::setStartGB(clsGleisbild* gleisbild)
{
    m_startGB = gleisbild;
}

clsZugbox* clsFarhrstasse::StartBox() const
{
    return m_startElement ? m_startElement->ZugBox() : nullptr;
}

clsZugbox* clsFarhrstasse::ZielBox() const
{
    return m_zielElement ? m_zielElement->ZugBox() : nullptr;
}

void clsFarhrstasse::setSignalstellungEnde(qint32 wert)
{
    m_signalstellungEnde = wert;
    if (m_eingetragen)
        FahrtFreiSetzen(wert != 0);
}

clsFarhrstasse* clsFarhrstasse::Anschluss() const
{
    clsZugbox* ziel = ZielBox();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!ziel || !anwendung || !anwendung->Fahrstrassen())
        return nullptr;
    for (clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
        if (route != this && !route->m_aufgeloest && route->StartBox() == ziel)
            return route;
    }
    return nullptr;
}

void clsFarhrstasse::AmZielHalten(bool halten)
{
    if (m_aufgeloest || m_haltAmZiel == halten)
        return;
    m_haltAmZiel = halten;
    if (m_eingetragen)
        FahrtFreiSetzen(m_signalstellungEnde != 0);
    if (!halten && !m_aufgeloest)
        WeiterfahrtPruefen();
}

bool clsFarhrstasse::BremspunktUeberfahren() const
{
    if (m_aufgeloest || !m_eingetragen || m_typ != 1 || m_haltAmZiel || m_stillstandWarten)
        return false;
    const clsFarhrstasse* weiter = Anschluss();
    if (!weiter || !weiter->Frei() || weiter->m_stillstandWarten || (m_zielSignal && m_zielSignal->Stellung() <= 0))
        return false;
    for (const clsKontakt* kontakt : Wegkontakte(false)) {
        if (!kontakt->Ausgeloest() || !kontakt->FahrtFrei())
            continue;
        const qint32 funktion =
            kontakt->Richtung() == 1 || kontakt->Richtung() == 4 ? kontakt->FunktionLO() : kontakt->FunktionRU();
        if (funktion == 111 || funktion == 112)
            return true;
    }
    return false;
}

void clsFarhrstasse::StehendenZugAnfahren()
{
    if (m_aufgeloest || !m_frei || m_typ != 1 || !m_startsignal || m_startsignal->Stellung() <= 0)
        return;
    clsZugbox* start = StartBox();
    clsZug* zug = start ? start->Zug() : nullptr;
    const clsLok* lok = zug ? zug->ZugLoks()->FuehrendeLok() : nullptr;
    if (lok && lok->SollSpeed() == 0 && !m_stillstandWarten && ZugStarten(zug, m_key, clsZugverwaltung::Fahren))
        Gestartet(zug);
}

void clsFarhrstasse::FahrtFreiSetzen(bool frei)
{
    // Out of automatic operation the train stops at the target box; so it
    // does on a route that waits for its train to stand.
    if (m_haltAmZiel || m_stillstandWarten)
        frei = false;
    // The way on counts clear once the layout holds the route out of the
    // target box: its signal may still stand at stop there while the
    // command station works through its queue.
    if (frei) {
        const clsFarhrstasse* weiter = Anschluss();
        frei = weiter && weiter->Frei() && !weiter->m_stillstandWarten;
    }
    // The target signal at stop holds the train, whatever the route on
    // from there.
    if (frei && m_zielSignal)
        frei = m_zielSignal->Stellung() > 0;
    // A train that a contact stopped for the signal at stop goes on once
    // the way on is clear, with its own speed; once, however many of the
    // route's contacts stopped it.
    QPointer<clsZug> angehalten;
    for (const QPointer<clsFsSchritt>& schritt : FsSchritte()->Schnappschuss()) {
        clsElemente* element = schritt ? schritt->Element() : nullptr;
        clsKontakt* kontakt = element && schritt->KontaktInFahrrichtung() ? element->Kontakt() : nullptr;
        if (!kontakt)
            continue;
        kontakt->setFahrtFrei(frei);
        if (frei && kontakt->HaltVorSignal()) {
            kontakt->setHaltVorSignal(false);
            if (kontakt->Zug())
                angehalten = kontakt->Zug();
        }
    }
    if (angehalten && !m_aufgeloest && ZugStarten(angehalten, m_key, clsZugverwaltung::Fahren))
        Gestartet(angehalten);
}

QList<clsKontakt*> clsFarhrstasse::Wegkontakte(bool abStartsignal) const
{
    QList<clsKontakt*> kontakte;
    if (!m_fsSchritte)
        return kontakte;
    for (const clsFsSchritt* schritt : *m_fsSchritte) {
        clsElemente* element = schritt ? schritt->Element() : nullptr;
        const bool gilt = abStartsignal ? schritt && schritt->AbStartsignal() : schritt && schritt->KontaktInFahrrichtung();
        if (clsKontakt* kontakt = element && gilt ? element->Kontakt() : nullptr)
            kontakte << kontakt;
    }
    return kontakte;
}

clsKontakt* clsFarhrstasse::Haltkontakt() const
{
    if (m_aufgeloest || !m_eingetragen)
        return nullptr;
    clsKontakt* halt = nullptr;
    for (clsKontakt* kontakt : Wegkontakte(false)) {
        if (kontakt->HaltVorSignal() && kontakt->Zug())
            halt = kontakt;
    }
    return halt;
}

QString clsFarhrstasse::Haltgrund() const
{
    const clsKontakt* halt = Haltkontakt();
    if (!halt)
        return QString();
    QString signal = QStringLiteral("dem Ende der Fahrstraße");
    if (m_zielSignal) {
        if (!m_zielSignal->Namen().isEmpty())
            signal = QStringLiteral("Signal %1").arg(m_zielSignal->Namen());
        else if (m_zielSignal->Adresse1() >= 1)
            signal = QStringLiteral("Signal %1").arg(m_zielSignal->Adresse1());
        else
            signal = clsFahrstrassen::Zellname(m_zielSignal->PClass(), false);
    }
    const QString ziel = clsFahrstrassen::Zellname(m_zielElement.data(), false);
    QString wartet;
    if (Anschluss()) {
        wartet = QStringLiteral("bis die Zentrale die Fahrstraße aus der %1 gemeldet hat").arg(ziel);
    } else {
        wartet = QStringLiteral("bis eine Fahrstraße aus der %1 gestellt ist").arg(ziel);
        if (const clsZugbox* box = ZielBox(); box && !box->VorabHindernis().isEmpty())
            wartet += QStringLiteral(" (%1)").arg(box->VorabHindernis().chopped(box->VorabHindernis().endsWith(QLatin1Char('.')) ? 1 : 0));
    }
    return QStringLiteral("Von Kontakt %1 vor %2 angehalten; wartet, %3.").arg(halt->Rueckmeldenummer()).arg(signal, wartet);
}

void clsFarhrstasse::Zugeintragen(clsZug* zug)
{
    QPointer<clsZug> halt = zug;
    for (const QPointer<clsFsSchritt>& schritt : FsSchritte()->Schnappschuss()) {
        clsElemente* element = schritt ? schritt->Element() : nullptr;
        if (element && schritt->KontaktInFahrrichtung() && element->Kontakt())
            element->Kontakt()->setZug(halt.data());
    }
}

void clsFarhrstasse::StellungsKontrolle(clsElemente* element)
{
    if (!element)
        return;
    // Entries are only ever appended; one made meanwhile waits for the next
    // report.
    const QList<clsWeichenSollstellung*> eintraege =
        m_sollstellungen ? m_sollstellungen->Objekte() : QList<clsWeichenSollstellung*>();
    for (clsWeichenSollstellung* eintrag : eintraege) {
        if (eintrag->Element() != element)
            continue;
        // Both drives of a three-way turnout must stand; a double slip's
        // second cell stands by its first cell's drive.
        clsElemente* antrieb = clsWeichensteuerung::Antriebszelle(element);
        clsWeicheninfo* w = antrieb ? antrieb->Weicheninfo1() : nullptr;
        clsWeicheninfo* w2 = antrieb ? antrieb->Weicheninfo2() : nullptr;
        if (!w || w->Stellung() != w->SollStellung() || (w2 && w2->Stellung() != w2->SollStellung()))
            continue;
        // A released route has nothing left to draw.
        if (!m_aufgeloest)
            Faerben(element, eintrag->Symbol(), eintrag->Farbe(), eintrag->Versatz());
        eintrag->setStellungOK(true);
    }
    // A turnout or one of the route's signals has been reported.
    FreigabePruefen();
}

void clsFarhrstasse::SignalBefehlen(clsElemente* element, qint16 bild)
{
    clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
    if (!signal)
        return;
    bool neu = true;
    for (auto& [zelle, alt] : m_signalbefehle) {
        if (zelle == element) {
            alt = bild;
            neu = false;
        }
    }
    if (neu)
        m_signalbefehle.append({QPointer<clsElemente>(element), bild});
    // Registered first: a report shown at once finds the route waiting.
    const qint16 adresse = Bildadresse(signal, bild);
    if (clsWeichensteuerung* weichen = Stellwerk(); weichen && adresse >= 1)
        weichen->FSWartet(adresse, this, element, 0, 0);
    ++m_befehle;
    Befehlen(element, bild, m_key);
}

bool clsFarhrstasse::NochZuBefehlen(clsElemente* element, qint16 bild) const
{
    const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
    if (!signal)
        return false;
    for (const auto& [zelle, alt] : m_signalbefehle) {
        if (zelle != element)
            continue;
        // A signal the train has passed stays at stop.
        if (alt == 0 && bild != 0 && m_befahren)
            return false;
        // It shows the aspect, and the layout's is known (not lost with a
        // connection since, no command on its way).
        const qint16 adresse = Bildadresse(signal, bild);
        const clsWeichensteuerung* weichen = Stellwerk();
        const bool gewiss = !weichen || adresse < 1 || weichen->LageGewiss(adresse);
        const bool offen = weichen && adresse >= 1 && weichen->BefehlOffen(adresse);
        // This aspect's command is on its way already, the last one given
        // there (one held from before a stop whose later command was
        // dropped).
        const bool tausche = bild < 2 ? signal->Tausche1() : signal->Tausche2();
        const bool ausgang = (bild == 1 || bild == 3) != tausche;
        if (offen && weichen->BefehlOffen(adresse, ausgang))
            return false;
        // Another aspect commanded last: needed unless that command never
        // reached the layout (held during a stop and dropped, or taken back
        // from the driver's queue), which still holds this one for sure
        // (known, with no command on its way).
        if (alt != bild) {
            const qint16 zuletzt = Bildadresse(signal, alt);
            const bool nie = weichen && zuletzt >= 1 && weichen->ZuletztNichtGesendet(zuletzt);
            const bool haelt = !weichen || adresse < 1 || weichen->HaeltGewiss(adresse, ausgang);
            return !(nie && haelt && signal->Stellung() == bild);
        }
        // Commanded already: the layout holds the aspect, or its command
        // waits for its report (above). A command to the other output on
        // its way (a stop aspect held over a stop whose proceed aspect was
        // dropped) leaves it needed; so does a stop aspect taken back from
        // the driver's queue, which the signal shows from its command on
        // while the layout still holds proceed.
        if (weichen && adresse >= 1)
            return !weichen->HaeltGewiss(adresse, ausgang);
        return !(signal->Stellung() == bild && gewiss);
    }
    return true;
}

bool clsFarhrstasse::AufAnlage() const
{
    if (m_sollstellungen) {
        for (const clsWeichenSollstellung* eintrag : m_sollstellungen->Objekte()) {
            if (eintrag->Element() && !eintrag->StellungOK())
                return false;
        }
    }
    clsWeichensteuerung* weichen = Stellwerk();
    for (const auto& [element, bild] : m_signalbefehle) {
        const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
        if (!signal)
            continue;
        const qint16 adresse = Bildadresse(signal, bild);
        if (weichen && adresse >= 1 && weichen->BefehlOffen(adresse))
            return false;
        // A command not sent (its address locked) leaves the aspect.
        if ((bild > 0) != (signal->Stellung() > 0))
            return false;
    }
    return true;
}

void clsFarhrstasse::FreigabePruefen()
{
    if (!m_eingetragen || m_aufgeloest || m_frei || !AufAnlage())
        return;
    m_frei = true;
    QPointer<clsFarhrstasse> ich(this);
    // The routes leading into the start box learn that the way on is
    // clear: a train running towards it may pass its signal.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugbox* start = StartBox();
    if (start && anwendung && anwendung->Fahrstrassen()) {
        for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            if (route && route != this && route->m_eingetragen && !route->m_aufgeloest && route->ZielBox() == start)
                route->FahrtFreiSetzen(route->m_signalstellungEnde != 0);
            if (!ich || m_aufgeloest)
                return;
        }
    }
    if (m_startsignal && m_startsignal->Stellung() > 0)
        ZugAnfahren();
    if (ich && !m_aufgeloest)
        WeiterfahrtPruefen();
}

void clsFarhrstasse::Loslassen()
{
    m_weiterfahrt = false;
    if (m_aufgeloest || !m_eingetragen || m_typ != 1 || !m_startPassiert || m_stillstandWarten)
        return;
    clsZug* zug = m_gestartet ? m_gestartet.data() : m_zug.data();
    if (!zug || zug->Handgesteuert())
        return;
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && (lok->IstSpeed() > 0 || lok->SollSpeed() > 0))
            m_weiterfahrt = true;
    }
}

void clsFarhrstasse::Verbunden()
{
    if (!m_weiterfahrt)
        return;
    // Standing now, and not for a contact of the route.
    if (m_aufgeloest || !m_eingetragen || !Weiterfahrtzug()) {
        m_weiterfahrt = false;
        return;
    }
    WeiterfahrtPruefen();
}

clsZug* clsFarhrstasse::Weiterfahrtzug() const
{
    clsZug* zug = m_gestartet ? m_gestartet.data() : m_zug.data();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugVerzoegerung* verzoegerung =
        anwendung && anwendung->Zugverwaltung() ? anwendung->Zugverwaltung()->ZugVerzoegerung() : nullptr;
    if (!zug || (verzoegerung && verzoegerung->VzZugliste()->Item(zug->Key())))
        return nullptr;
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && lok->SollSpeed() > 0)
            return nullptr;
    }
    return zug;
}

void clsFarhrstasse::WeiterfahrtPruefen()
{
    if (!m_weiterfahrt || m_aufgeloest)
        return;
    // Stopped since for a reason of its own, or set moving again: nothing
    // more waits.
    const qint32 befehl = Wegbefehl();
    clsZug* wartend = m_gestartet ? m_gestartet.data() : m_zug.data();
    if (m_stillstandWarten || Haltkontakt() || befehl == clsZugverwaltung::Halt || !wartend) {
        m_weiterfahrt = false;
        return;
    }
    if (!wartend->ZugLoks()->FuehrendeLok() || wartend->ZugLoks()->FuehrendeLok()->SollSpeed() > 0) {
        m_weiterfahrt = false;
        return;
    }
    // Until the connect, and out of automatic operation, it waits; a start
    // already given waits for its time.
    clsZug* zug = Weiterfahrtzug();
    if (!Verbindung() || !m_frei || m_haltAmZiel || !zug)
        return;
    if (ZugStarten(zug, m_key, befehl))
        Gestartet(zug);
}

QString clsFarhrstasse::Weiterfahrthalt() const
{
    if (!m_weiterfahrt || m_aufgeloest)
        return QString();
    if (!Verbindung())
        return QStringLiteral("Der Zug steht seit dem Trennen der Verbindung auf seiner Fahrstraße; er fährt nach dem "
                              "Verbinden weiter.");
    if (m_haltAmZiel)
        return QStringLiteral("Der Zug steht seit dem Trennen der Verbindung auf seiner Fahrstraße; er fährt im "
                              "Automatikbetrieb weiter.");
    if (m_frei)
        return QString();
    if (const QString grund = Verworfen(); !grund.isEmpty())
        return grund;
    if (const QString grund = Sperrhalt(); !grund.isEmpty())
        return grund;
    return QStringLiteral("Der Zug steht seit dem Trennen der Verbindung auf seiner Fahrstraße; er fährt weiter, "
                          "sobald die Zentrale alle Befehle der Fahrstraße gemeldet hat.");
}

qint32 clsFarhrstasse::Wegbefehl() const
{
    qint32 befehl = clsZugverwaltung::Fahren;
    for (const clsKontakt* kontakt : Wegkontakte(false)) {
        if (!kontakt->Ausgeloest())
            continue;
        const bool lo = kontakt->Richtung() == 1 || kontakt->Richtung() == 4;
        switch (lo ? kontakt->FunktionLO() : kontakt->FunktionRU()) {
        case 101:
        case 120:
        case 215:
        case 230:
        case 260:
            befehl = clsZugverwaltung::Halt;
            break;
        case 102:
            befehl = clsZugverwaltung::Schleichen;
            break;
        case 103:
            befehl = clsZugverwaltung::Fahren;
            break;
        case 104:
            befehl = clsZugverwaltung::Schleichen2;
            break;
        case 111:
            if (!kontakt->FahrtFrei())
                befehl = clsZugverwaltung::Halt;
            break;
        case 112:
            if (!kontakt->FahrtFrei())
                befehl = clsZugverwaltung::Schleichen;
            break;
        default:
            break;
        }
    }
    return befehl;
}

void clsFarhrstasse::Verschluss(qint32 farbe, bool setzen)
{
    clsWeichensteuerung* weichen = Stellwerk();
    // On release a cell stays with the routes that still hold it.
    colFahrstrassenliste::Gehalten andere;
    if (!setzen) {
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        if (anwendung && anwendung->Fahrstrassen())
            andere = anwendung->Fahrstrassen()->Fahrstrassenliste()->Gehaltene(this);
    }
    m_verschlossen = setzen;

    enum class Liste { Schritte, DWeg, Flanke };
    const QList<QPair<Liste, colFsSchritte*>> listen = {
        {Liste::Schritte, FsSchritte()},
        {Liste::DWeg, m_dWegOK ? DWegSchritte() : nullptr},
        {Liste::Flanke, m_flankenschutzOK ? FlankenSchutz() : nullptr},
    };
    QPointer<clsFarhrstasse> ich(this);
    std::optional<QSet<const clsElemente*>> eigene;
    QSet<const clsElemente*> inLageGesehen;
    for (const auto& [art, liste] : listen) {
        if (!liste)
            continue;
        if (setzen)
            LagenFestlegen(liste);
        for (const QPointer<clsFsSchritt>& schritt : liste->Schnappschuss()) {
            QPointer<clsElemente> element = schritt ? schritt->Element() : nullptr;
            if (!element)
                continue;
            // The cells the search walked behind the start box are no part
            // of the route: it neither locks, turns nor colours them.
            if (schritt->HinterStartbox())
                continue;
            const int typ = element->Typ();
            // The way locks its cells from the start signal on; the overlap
            // reserves its lockable ones.
            const bool gesperrt = art == Liste::Schritte ? SchrittSperrt(schritt) : Sperrbar(typ) && schritt->Sperren();
            clsWeicheninfo* w1 = element->Weicheninfo1();
            const auto flanke = [&] { return w1 && w1->FlankenSchutz()->Count() > 0; };

            if (!setzen) {
                bool zeichnen = true;
                switch (art) {
                case Liste::Schritte:
                    // A route that locks the cell too keeps it locked. It
                    // never coloured it: a route's forward steps pass no
                    // locked cell, so the other holds it only as a cell
                    // between its start box and start signal, which it
                    // leaves uncoloured. The cell is drawn white.
                    if (gesperrt)
                        element->setBlockiert(andere.gesperrt.contains(element));
                    zeichnen = !flanke() && element->DWegFSKey().isEmpty();
                    break;
                case Liste::DWeg:
                    if (!Sperrbar(typ))
                        break;
                    // Only this route's reservation goes; where another
                    // overlap meets this one, that route keeps the cell.
                    if (schritt->Sperren() && element->DWegFSKey() == m_key)
                        element->setDWegFSKey(andere.reserviert.value(element));
                    zeichnen = !element->Blockiert() && !flanke() && element->DWegFSKey().isEmpty();
                    break;
                case Liste::Flanke:
                    if (typ >= 24)
                        break;
                    if (w1)
                        w1->FlankenSchutz()->Remove(m_key);
                    zeichnen = !element->Blockiert() && element->DWegFSKey().isEmpty() && !flanke();
                    break;
                }
                if (zeichnen)
                    Faerben(element, schritt->Symbol(), farbe, schritt->Versatz());
                continue;
            }

            switch (art) {
            case Liste::Schritte:
                if (gesperrt)
                    element->setBlockiert(true);
                break;
            case Liste::DWeg:
                // Where another overlap already lies over the cell, the
                // two share it; its reservation stays the other's.
                if (gesperrt && element->DWegFSKey().isEmpty())
                    element->setDWegFSKey(m_key);
                break;
            case Liste::Flanke:
                if (typ < 24 && w1)
                    w1->FlankenSchutz()->Add(m_key, m_key);
                break;
            }
            // The turnout takes the position the route fixed for it,
            // whatever has become of its target position since.
            if (schritt->Lage() >= 0 && typ >= 16 && typ <= 23) {
                // A double slip's cells share the drive of its first cell.
                clsElemente* antrieb = clsWeichensteuerung::Antriebszelle(element);
                clsWeicheninfo* a1 = antrieb ? antrieb->Weicheninfo1() : nullptr;
                if (a1 && a1->Adresse() >= 1)
                    a1->setSollStellung(schritt->Lage() != 0);
            } else if (schritt->Lage() >= 0) {
                clsFahrstrassensuche::LageSetzen(element, schritt->Lage());
            }
            // A turnout is drawn once it stands where the route needs it;
            // a position not commanded since the connection was made (or
            // shown by the base positions, or switched without a
            // connection) does not count: the layout may hold the turnout
            // the other way, and the route commands it.
            // The second cell of a double slip has no drive of its own: the
            // way over it needs its first cell's drive where it stands.
            QPointer<clsElemente> antrieb = clsWeichensteuerung::Antriebszelle(element);
            clsWeicheninfo* a1 = antrieb ? antrieb->Weicheninfo1() : nullptr;
            bool inLage = true;
            if (a1) {
                inLage = a1->Stellung() == a1->SollStellung() && (!weichen || weichen->LageGewiss(a1->Adresse()));
                if (clsWeicheninfo* a2 = antrieb->Weicheninfo2())
                    inLage = inLage && a2->Stellung() == a2->SollStellung() &&
                             (!weichen || weichen->LageGewiss(a2->Adresse()));
            }
            if (inLage) {
                Faerben(element, schritt->Symbol(), farbe, schritt->Versatz());
                if (m_sollstellungen)
                    inLageGesehen.insert(element);
                continue;
            }
            // Waiting registration and entry first: a position shown at once
            // finds both. A three-way turnout waits for each drive that is
            // not in position and is commanded into the position its two
            // target positions give together.
            clsWeicheninfo* a2 = antrieb->Weicheninfo2();
            qint16 lage = a1->SollStellung() ? qint16(-1) : qint16(0);
            if (a2 && a2->SollStellung())
                lage = 2;
            if (weichen) {
                weichen->FSWartet(a1->Adresse(), this, element, schritt->Symbol(), schritt->Versatz());
                if (a2 && a2->Adresse() != a1->Adresse()
                    && (a2->Stellung() != a2->SollStellung() || !weichen->LageGewiss(a2->Adresse())))
                    weichen->FSWartet(a2->Adresse(), this, element, schritt->Symbol(), schritt->Versatz());
            }
            WeichenSollstellungen()->Add(element, schritt->Symbol(), farbe, schritt->Versatz());
            // A locked turnout, or one sharing an address with a locked one,
            // is not commanded (but in direct switching), nor one sharing an
            // address with a turnout another route holds: where it lies
            // stays unknown.
            // Nor one moved at the command station while the route's train
            // is on the route or may be running onto it: the train may stand
            // on it.
            QString halt = UmgestelltUnterZug(antrieb);
            if (weichen) {
                if (!eigene)
                    eigene = EigeneZellen();
                if (halt.isEmpty())
                    halt = weichen->Adresshalt(antrieb, *eigene, m_key);
                if (m_lageFehlt.isEmpty())
                    m_lageFehlt = !halt.isEmpty() ? halt : weichen->Stellsperre(antrieb);
            } else if (m_lageFehlt.isEmpty()) {
                m_lageFehlt = halt;
            }
            if (halt.isEmpty() && !m_ohneBefehle) {
                ++m_befehle;
                Befehlen(antrieb, lage, m_key);
            }
            // Released meanwhile: the release has given up every cell.
            if (!ich || m_aufgeloest)
                return;
        }
    }
    // Set again, it waits no more for a command given at an earlier setting
    // that never went (dropped after a stop) where the layout is known to
    // hold the position.
    if (!inLageGesehen.isEmpty()) {
        for (clsWeichenSollstellung* eintrag : m_sollstellungen->Objekte()) {
            if (inLageGesehen.contains(eintrag->Element()))
                eintrag->setStellungOK(true);
        }
    }
}

QList<colFsSchritte*> clsFarhrstasse::Listen() const
{
    return {m_fsSchritte.get(), m_dWegOK ? m_dWegSchritte.get() : nullptr,
            m_flankenschutzOK ? m_flankenSchutz.get() : nullptr};
}

QList<clsElemente*> clsFarhrstasse::Antriebe() const
{
    QList<clsElemente*> antriebe;
    for (colFsSchritte* liste : Listen()) {
        if (!liste)
            continue;
        for (const clsFsSchritt* schritt : *liste) {
            clsElemente* antrieb =
                schritt->HinterStartbox() ? nullptr : clsWeichensteuerung::Antriebszelle(schritt->Element());
            if (antrieb)
                antriebe << antrieb;
        }
    }
    return antriebe;
}

QSet<const clsElemente*> clsFarhrstasse::EigeneZellen() const
{
    QSet<const clsElemente*> zellen;
    for (colFsSchritte* liste : Listen()) {
        if (!liste)
            continue;
        for (const clsFsSchritt* schritt : *liste) {
            if (schritt->Element() && !schritt->HinterStartbox())
                zellen.insert(schritt->Element());
        }
    }
    return zellen;
}

QString clsFarhrstasse::Stellhindernis() const
{
    clsWeichensteuerung* weichen = Stellwerk();
    if (!weichen)
        return QString();
    std::optional<QSet<const clsElemente*>> eigene;
    for (clsElemente* antrieb : Antriebe()) {
        bool inLage = true;
        for (const clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()}) {
            if (w && (w->Stellung() != w->SollStellung() || !weichen->LageGewiss(w->Adresse())))
                inLage = false;
        }
        if (inLage)
            continue;
        if (const QString grund = UmgestelltUnterZug(antrieb); !grund.isEmpty())
            return grund;
        if (!eigene)
            eigene = EigeneZellen();
        if (const QString grund = weichen->Adresshalt(antrieb, *eigene, m_key); !grund.isEmpty())
            return grund;
        if (const QString grund = weichen->Stellsperre(antrieb); !grund.isEmpty())
            return grund;
        for (const clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()}) {
            if (w && w->Adresse() >= 1)
                if (const QString grund = weichen->VorFahrendemZug(w->Adresse(), w->SollStellung() != w->Tausche());
                    !grund.isEmpty())
                    return grund;
        }
    }
    return QString();
}

std::function<bool()> clsFarhrstasse::StellhindernisGilt(const QString& grund) const
{
    QList<QPointer<clsElemente>> antriebe;
    for (clsElemente* antrieb : Antriebe())
        antriebe << antrieb;
    // The cells are only compared, never read.
    return [antriebe, eigene = EigeneZellen(), key = m_key, grund] {
        clsWeichensteuerung* weichen = Stellwerk();
        if (!weichen || grund.isEmpty())
            return false;
        for (const QPointer<clsElemente>& antrieb : antriebe) {
            if (antrieb
                && (weichen->Adresshalt(antrieb.data(), eigene, key) == grund
                    || (!clsWeichensteuerung::DirektStellen() && weichen->Stellsperre(antrieb.data()) == grund)))
                return true;
            for (const clsWeicheninfo* w : {antrieb ? antrieb->Weicheninfo1() : nullptr,
                                            antrieb ? antrieb->Weicheninfo2() : nullptr}) {
                if (w && w->Adresse() >= 1
                    && weichen->VorFahrendemZug(w->Adresse(), w->SollStellung() != w->Tausche()) == grund)
                    return true;
            }
        }
        return false;
    };
}

QString clsFarhrstasse::UmgestelltUnterZug(const clsElemente* antrieb) const
{
    if (m_umgestellt.isEmpty() || !antrieb)
        return QString();
    bool umgestellt = false;
    for (const clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()})
        umgestellt = umgestellt || (w && m_umgestellt.contains(w->Adresse()));
    if (!umgestellt || !(m_befahren || ZugUnterwegs()))
        return QString();
    QString name = clsFahrstrassen::Zellname(antrieb);
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return QStringLiteral("%1 wurde an der Zentrale umgestellt und wird nicht zurückgestellt, solange ein Zug auf der "
                          "Fahrstraße ist oder auf sie zufährt.")
        .arg(name);
}

QStringList clsFarhrstasse::VerworfeneBefehle() const
{
    clsWeichensteuerung* weichen = Stellwerk();
    QStringList namen;
    if (!weichen || !m_eingetragen || m_aufgeloest || m_frei)
        return namen;
    const auto pruefen = [&](qint16 adresse) {
        if (const QString name = adresse >= 1 ? weichen->Verworfen(adresse) : QString();
            !name.isEmpty() && !namen.contains(name))
            namen << name;
    };
    for (const clsElemente* antrieb : Antriebe()) {
        for (const clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()}) {
            if (w)
                pruefen(w->Adresse());
        }
    }
    for (const auto& [element, bild] : m_signalbefehle) {
        if (const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr)
            pruefen(Bildadresse(signal, bild));
    }
    return namen;
}

QString clsFarhrstasse::Verworfen() const
{
    const QStringList namen = VerworfeneBefehle();
    if (namen.isEmpty())
        return QString();
    QString text = QStringLiteral("Nach dem Nothalt nicht gesendet: %1. Die Fahrstraße bleibt gestellt, ihr Signal auf "
                                  "Halt, bis ihr Weg frei ist und kein Zug auf sie zufährt; dann wird sie neu gestellt.")
                       .arg(namen.join(QStringLiteral(", ")));
    // Something moved after its commands were held: it may stand in its
    // way while it reports occupied.
    QStringList kontakte;
    if (const clsWeichensteuerung* weichen = Stellwerk())
        for (const qint16 nummer : weichen->VerworfenBelegt(Stelladressen()))
            kontakte << QString::number(nummer);
    if (kontakte.size() == 1)
        text += QStringLiteral(" Kontakt %1 meldet noch besetzt.").arg(kontakte.first());
    else if (!kontakte.isEmpty())
        text += QStringLiteral(" Die Kontakte %1 melden noch besetzt.").arg(kontakte.join(QStringLiteral(", ")));
    return text;
}

QString clsFarhrstasse::Sperrhalt() const
{
    return m_lageFehlt.isEmpty() ? QString()
                                 : m_lageFehlt + QStringLiteral(" Die Fahrstraße bleibt gestellt, ihr Signal auf Halt.");
}

std::optional<bool> clsFarhrstasse::AusgangRichtig(qint16 adresse, bool ausgang, bool nurWeg) const
{
    // The outputs the route needs of the address, by the turnouts it holds
    // there (only on its way, if asked so).
    bool gruen = false;
    bool rot = false;
    const QList<colFsSchritte*> listen = nurWeg ? QList<colFsSchritte*>{m_fsSchritte.get()} : Listen();
    for (colFsSchritte* liste : listen) {
        if (!liste)
            continue;
        for (const clsFsSchritt* schritt : *liste) {
            clsElemente* element = schritt->Element();
            clsElemente* antrieb = element && !schritt->HinterStartbox() ? clsWeichensteuerung::Antriebszelle(element)
                                                                         : nullptr;
            if (!antrieb)
                continue;
            // The position the route fixed for the turnout (for both cells
            // of a double slip, its drive's); a cell without one needs the
            // target position of its drive.
            const int typ = antrieb->Typ();
            const qint16 lage = (element == antrieb && typ >= 0 && typ <= 15) || (typ >= 16 && typ <= 23)
                                    ? schritt->Lage()
                                    : qint16(-1);
            for (int nr = 1; nr <= 2; ++nr) {
                const clsWeicheninfo* w = nr == 1 ? antrieb->Weicheninfo1() : antrieb->Weicheninfo2();
                if (!w || w->Adresse() != adresse)
                    continue;
                bool soll = w->SollStellung();
                if (lage >= 0)
                    soll = typ <= 3 ? lage == nr : lage != 0;
                (soll != w->Tausche() ? gruen : rot) = true;
            }
        }
    }
    // Not the route's, or needed both ways (the route's own turnouts on one
    // address): no report can tell.
    if (gruen == rot)
        return std::nullopt;
    return ausgang == gruen;
}

bool clsFarhrstasse::Umgestellt() const
{
    return !m_umgestellt.isEmpty();
}

void clsFarhrstasse::LageGemeldet(qint16 adresse, bool ausgang, const QString& meldung)
{
    if (adresse < 1 || !m_eingetragen || m_aufgeloest)
        return;
    const std::optional<bool> richtig = AusgangRichtig(adresse, ausgang);
    if (!richtig)
        return;
    if (*richtig) {
        if (!m_umgestellt.contains(adresse))
            return;
        m_umgestellt.remove(adresse);
        if (!m_umgestellt.isEmpty())
            return;
        // Every turnout moved at the station lies where the route needs it
        // again: it is set again and clears as it would.
        Eintragen(true, m_ausgeblendet);
        return;
    }
    m_umgestellt.insert(adresse);
    // Said while the turnout lies where the station put it.
    modVantrel::Statusmeldung(meldung, [ich = QPointer<clsFarhrstasse>(this), adresse] {
        return ich && !ich->m_aufgeloest && ich->m_umgestellt.contains(adresse);
    });
    QPointer<clsFarhrstasse> ich(this);
    const QList<QPair<QPointer<clsElemente>, qint16>> signale = m_signalbefehle;
    for (const auto& [element, bild] : signale) {
        if (!ich || m_aufgeloest)
            return;
        if (element && bild != 0)
            SignalBefehlen(element, 0);
    }
    if (!ich || m_aufgeloest)
        return;
    if (clsZugbox* start = StartBox())
        start->setSignalStellung(0);
}

QSet<qint16> clsFarhrstasse::Stelladressen() const
{
    QSet<qint16> adressen;
    for (const clsElemente* antrieb : Antriebe()) {
        for (const clsWeicheninfo* w : {antrieb->Weicheninfo1(), antrieb->Weicheninfo2()}) {
            if (w && w->Adresse() >= 1)
                adressen.insert(w->Adresse());
        }
    }
    for (const auto& [element, bild] : m_signalbefehle) {
        const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
        if (!signal)
            continue;
        for (const qint16 a : {signal->Adresse1(), signal->Adresse2()}) {
            if (a >= 1)
                adressen.insert(a);
        }
    }
    return adressen;
}

void clsFarhrstasse::VorabSperren()
{
    if (m_aufgeloest)
        return;
    LagenFestlegen(FsSchritte());
    for (const clsFsSchritt* schritt : *FsSchritte()) {
        if (SchrittSperrt(schritt))
            schritt->Element()->setBlockiert(true);
    }
    m_verschlossen = true;
}

void clsFarhrstasse::Eintragen(bool wiederholung, bool ausblenden)
{
    if (m_aufgeloest)
        return;
    m_ausgeblendet = ausblenden;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsSettings* einstellungen = anwendung ? anwendung->Settings() : nullptr;
    qint32 farbe = Routenweiss;
    if (!ausblenden) {
        if (m_typ == 1)
            farbe = einstellungen ? einstellungen->FarbeFahrstrasse() : 0x408000;
        else
            farbe = einstellungen ? einstellungen->FarbeRangierstrasse() : 0xFF0000;
    }
    // Set again while a command it waits for was dropped after a stop (the
    // user said so, or its turnout's section was occupied): shown set, but
    // no turnout is commanded and the signals stay at stop until it is
    // released.
    const QStringList verworfen = wiederholung ? VerworfeneBefehle() : QStringList();
    const int befehleVorher = m_befehle;
    m_lageFehlt = verworfen.isEmpty() ? QString()
                                      : QStringLiteral("Nach dem Nothalt nicht gesendet: %1.")
                                            .arg(verworfen.join(QStringLiteral(", ")));
    m_gestellt = true;
    m_ohneBefehle = !verworfen.isEmpty();
    Verschluss(farbe, true);
    m_ohneBefehle = false;
    // Commands shown at once reach other parts, which may release this
    // route: a released route sets nothing more.
    if (m_aufgeloest)
        return;
    // Its signals stay at stop for a turnout it could not command, and for
    // one moved at the command station until it is reported back.
    const bool haltHalten = !m_lageFehlt.isEmpty() || Umgestellt() || m_stillstandWarten;

    if (clsZugbox* start = StartBox())
        setZug(start->Zug());
    if (m_zielSignal)
        m_zielSignal->setZielVonFSKey(m_key);

    colRueckmeldungen* rueckmeldungen =
        anwendung && anwendung->Senden() ? anwendung->Senden()->Rueckmeldungen() : nullptr;
    int seitSignal = 0;
    bool abzweigend = false;
    QPointer<clsSignalinfo> hauptsignal;
    QPointer<clsSignalinfo> vorsignal;
    QPointer<clsKontakt> letzterKontakt;
    for (const QPointer<clsFsSchritt>& schritt : FsSchritte()->Schnappschuss()) {
        if (!schritt)
            continue;
        QPointer<clsElemente> element = schritt->Element();
        if (schritt->Beruecksichtigen())
            ++seitSignal;

        clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
        if (schritt->SignalInFahrrichtung() && signal && signal != m_zielSignal) {
            signal->setFSKey(m_key);
            if (m_typ == 2 || signal->Signaltyp() == 4) {
                // Shunting: exit signals show shunting allowed, blocking
                // signals clear, every other signal stays at stop.
                qint16 bild = signal->Signaltyp() == 3 ? 3 : (signal->Signaltyp() == 4 ? 1 : 0);
                if (haltHalten)
                    bild = 0;
                if (!wiederholung || NochZuBefehlen(element, bild))
                    SignalBefehlen(element, bild);
                if (m_aufgeloest)
                    return;
            } else {
                seitSignal = 0;
                if (element->Typ() < 132)
                    hauptsignal = signal;
                else
                    vorsignal = signal;
            }
        }

        if (!wiederholung && schritt && element && schritt->KontaktInFahrrichtung() && element->Kontakt()) {
            clsKontakt* kontakt = element->Kontakt();
            kontakt->setRichtung(schritt->Richtung());
            if (kontakt->Angeschlossen()) {
                // Every registered contact knows the route; only the last
                // one in running direction releases it.
                if (letzterKontakt)
                    letzterKontakt->setFSAuloesung(false);
                kontakt->setAusgeloest(false);
                if (rueckmeldungen)
                    rueckmeldungen->Add(kontakt, m_key);
                letzterKontakt = kontakt;
                kontakt->setFSKey(m_key);
                kontakt->setFSAuloesung(true);
            }
        }

        const qint32 ausfahrt = einstellungen ? einstellungen->Ausfahrtschritte() : 6;
        if (schritt && seitSignal >= 1 && seitSignal <= ausfahrt && schritt->WeicheAbzweigend())
            abzweigend = true;
    }

    // Aspects by signal type: a branch soon after the signal slows it.
    qint16 vorbild = 0;
    if (hauptsignal) {
        qint16 bild = 1;
        vorbild = 1;
        const qint16 art = hauptsignal->Signaltyp();
        if (art == 1) {
            vorbild = 2;
        } else if (abzweigend && (art == 2 || art == 3)) {
            bild = 2;
            vorbild = 2;
        }
        if (haltHalten)
            bild = vorbild = 0;
        if (!wiederholung || NochZuBefehlen(hauptsignal->PClass(), bild))
            SignalBefehlen(hauptsignal->PClass(), bild);
        if (m_aufgeloest)
            return;
    }
    if (vorsignal) {
        const qint16 art = vorsignal->Signaltyp();
        qint16 bild = (art == 0 || art == 1) ? qint16(1) : vorbild;
        if (haltHalten)
            bild = 0;
        if (!wiederholung || NochZuBefehlen(vorsignal->PClass(), bild))
            SignalBefehlen(vorsignal->PClass(), bild);
        if (m_aufgeloest)
            return;
    }

    // Its signals at stop, the route waits for the locked turnout; the next
    // setting tries again (a mode switch, a connect, or the central timer
    // once no locked turnout stands in the way).
    if (!m_lageFehlt.isEmpty())
        modVantrel::Statusmeldung(Sperrhalt(), [ich = QPointer<clsFarhrstasse>(this), text = Sperrhalt()] {
            return ich && !ich->m_aufgeloest && ich->Sperrhalt() == text;
        });
    if (clsZugbox* start = StartBox())
        start->setSignalStellung(haltHalten ? 0 : 1);
    if (m_aufgeloest)
        return;
    if (clsZugbox* start = StartBox())
        Zugeintragen(start->Zug());
    m_eingetragen = true;
    // Set again with commands anew that the layout has still to take
    // (after a connect, which leaves no position known): the route is
    // clear, and its train's start falls due, only once they are reported.
    if (wiederholung && m_frei && m_befehle != befehleVorher && !AufAnlage()) {
        m_frei = false;
        clsKelmEdit* a = modVantrel::Anwendung();
        if (a && a->Zugverwaltung() && a->Zugverwaltung()->ZugVerzoegerung())
            a->Zugverwaltung()->ZugVerzoegerung()->RouteZuruecknehmen(m_key);
        // A train set going that still stands on the layout (its ramp has
        // not begun, or no device heard it) stays standing, and starts with
        // the route.
        QList<QPointer<clsLok>> stehend;
        if (a && a->Senden() && !m_befahren) {
            for (clsZug* zug : EigeneZuege()) {
                for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
                    if (lok && lok->SollSpeed() > 0
                        && (lok->IstSpeed() == 0 || a->Senden()->LokUngesendet(lok->Adresse())))
                        stehend << lok;
                }
            }
        }
        QPointer<clsFarhrstasse> ich(this);
        for (const QPointer<clsLok>& lok : std::as_const(stehend)) {
            if (lok)
                lok->Nothalt();
            if (!ich || m_aufgeloest)
                return;
        }
    }
    // A route set behind a route out of its target box that is set already
    // (this one set anew after a release, the box's route out kept) learns
    // of the way on here: the box passed its aspect on before this route
    // was there to take it.
    if (m_signalstellungEnde == 0 && Anschluss())
        if (const clsZugbox* ziel = ZielBox(); ziel && ziel->SignalStellung() > 0)
            m_signalstellungEnde = ziel->SignalStellung();
    FahrtFreiSetzen(m_signalstellungEnde != 0);
    if (!m_aufgeloest)
        FreigabePruefen();
}

void clsFarhrstasse::Entfernen(bool ohneUebergabe)
{
    if (m_aufgeloest)
        return;
    // The trains that may still run onto the route: what lies ahead of
    // them stays locked until they stand.
    // A train stopped a moment ago may still roll on.
    QList<clsZug*> unterwegs = StartZuege();
    if (!m_befahren && !ZugUnterwegs() && clsStillstand::StehenGewiss(unterwegs))
        unterwegs.clear();
    // The trains that may still run up to the start signal on a route into
    // it: that route's overlap gave way to this one, so the cells of this
    // one within that overlap's length beyond the signal stay locked as
    // its overlap until they stand.
    QList<clsZug*> zulaufend;
    QSet<clsElemente*> zulaufZellen;
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Fahrstrassen() && m_startElement) {
        const QList<QPointer<clsFsSchritt>> eigene = FsSchritte()->Schnappschuss();
        for (const QPointer<clsFarhrstasse>& route :
             anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            if (!route || route == this || route->m_aufgeloest || !route->m_gestellt
                || route->ZielElement() != m_startElement || !route->m_zielSignal || route->m_zielSignal->DWeg() <= 0)
                continue;
            // A train stopped a moment ago may still roll on.
            const QList<clsZug*> zuege = route->StartZuege();
            if (!route->m_befahren && !route->ZugUnterwegs() && clsStillstand::StehenGewiss(zuege))
                continue;
            // Beyond the signal: the cells neither behind this route's start
            // box nor on the way of the route into it, as many as its
            // overlap is long.
            QSet<clsElemente*> zulaufweg;
            for (const QPointer<clsFsSchritt>& schritt : route->FsSchritte()->Schnappschuss()) {
                if (schritt && schritt->Element())
                    zulaufweg.insert(schritt->Element());
            }
            bool hinterSignal = false;
            qint16 zellen = 0;
            for (const QPointer<clsFsSchritt>& schritt : eigene) {
                clsElemente* e = schritt ? schritt->Element() : nullptr;
                if (!e)
                    continue;
                if (e->Signalinfo() == route->m_zielSignal) {
                    hinterSignal = true;
                    continue;
                }
                if (!hinterSignal || schritt->HinterStartbox() || zulaufweg.contains(e))
                    continue;
                if (++zellen > route->m_zielSignal->DWeg())
                    break;
                zulaufZellen.insert(e);
            }
            for (clsZug* zug : zuege) {
                if (!zulaufend.contains(zug))
                    zulaufend << zug;
            }
        }
    }
    m_aufgeloest = true;
    // The start the route gave its train for later goes with it, before
    // anything of the release is sent.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung();
        anwendung && anwendung->Zugverwaltung() && anwendung->Zugverwaltung()->ZugVerzoegerung())
        anwendung->Zugverwaltung()->ZugVerzoegerung()->RouteZuruecknehmen(m_key);
    // So do the route's switchings the station has not taken yet: its
    // signals' aspects and the turnouts it still waits for.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Senden() && m_gestellt) {
        QSet<qint16> eigene;
        for (const auto& [element, bild] : std::as_const(m_signalbefehle)) {
            if (const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr)
                eigene.insert(Bildadresse(signal, bild));
        }
        if (m_sollstellungen) {
            for (const clsWeichenSollstellung* eintrag : m_sollstellungen->Objekte()) {
                clsElemente* antrieb = eintrag->StellungOK() ? nullptr : clsWeichensteuerung::Antriebszelle(eintrag->Element());
                for (const clsWeicheninfo* w : {antrieb ? antrieb->Weicheninfo1() : nullptr,
                                                antrieb ? antrieb->Weicheninfo2() : nullptr}) {
                    if (w && w->Adresse() >= 1)
                        eigene.insert(w->Adresse());
                }
            }
        }
        if (!eigene.isEmpty())
            anwendung->Senden()->WarteschlangeVerwerfen(
                [&eigene](qint16 adresse, bool) { return eigene.contains(adresse); });
    }
    // A contact of the route has fired: a train runs on it.
    const bool befahren = m_befahren;
    // A train past the start signal ends its run with the route's
    // authority, until it stands.
    if (m_startPassiert) {
        for (clsZug* zug : StartZuege()) {
            for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
                if (lok && (lok->IstSpeed() > 0 || lok->SollSpeed() > 0))
                    zug->setAuslauf(true);
            }
        }
    }
    // A route out withdrawn under a train still standing in its start box:
    // automatic operation gives the train a new exit; not when the user
    // took its start back (the route waited for the train to stand).
    if (clsZugbox* start = StartBox();
        start && !befahren && !m_stillstandWarten && m_typ == 1 && m_zug && start->Zug() == m_zug) {
        if (clsKelmEdit* a = modVantrel::Anwendung(); a && a->Fahrwuensche())
            a->Fahrwuensche()->AusfahrtZurueckgenommen(start, start->FahrRichtung());
    }
    if (clsZugbox* start = StartBox()) {
        start->setSignalStellung(0);
        start->setFahrRichtung(0);
    }
    m_eingetragen = false;
    m_frei = false;
    // A released route waits for no report of its signals.
    if (clsWeichensteuerung* weichen = Stellwerk()) {
        for (const auto& [element, bild] : std::as_const(m_signalbefehle)) {
            const clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
            if (signal)
                weichen->FSWartetNicht(Bildadresse(signal, bild), this, element);
        }
    }
    FahrtFreiSetzen(false);
    // The routes into the start box lose the way on at once, before the
    // station reports the start signal at stop: their contacts stop the
    // next train again.
    if (clsZugbox* start = StartBox(); start && modVantrel::Anwendung() && modVantrel::Anwendung()->Fahrstrassen()) {
        for (const QPointer<clsFarhrstasse>& route :
             modVantrel::Anwendung()->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            if (route && route != this && route->m_eingetragen && !route->m_aufgeloest && route->ZielBox() == start)
                route->FahrtFreiSetzen(false);
        }
    }
    Zugeintragen(nullptr);
    Verschluss(Routenweiss, false);
    if (m_zielSignal)
        m_zielSignal->setZielVonFSKey(QString());

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // The feedback numbers of the contacts in the direction of travel,
    // each with its place on the way: a turnout's lock lasts while the
    // first one beyond it reports the train, if the train can cover both.
    // Its length counts in cells of the way (0: not given, any length).
    const qint16 zuglaenge = m_zug ? m_zug->Laenge() : qint16(0);
    QList<QPair<qsizetype, qint16>> hinterKontakte;
    if (befahren || !unterwegs.isEmpty()) {
        const QList<QPointer<clsFsSchritt>> schritte = FsSchritte()->Schnappschuss();
        for (qsizetype i = 0; i < schritte.size(); ++i) {
            clsElemente* e = schritte.at(i) ? schritte.at(i)->Element() : nullptr;
            const clsKontakt* k = e && schritte.at(i)->KontaktInFahrrichtung() ? e->Kontakt() : nullptr;
            if (k && k->Angeschlossen())
                hinterKontakte.append({i, k->Rueckmeldenummer()});
        }
    }
    qsizetype stelle = -1;
    for (const QPointer<clsFsSchritt>& schritt : FsSchritte()->Schnappschuss()) {
        ++stelle;
        QPointer<clsElemente> element = schritt ? schritt->Element() : nullptr;
        if (!element)
            continue;
        clsSignalinfo* signal = element->Signalinfo();
        // A route never set commanded nothing: its release commands
        // nothing either.
        if (schritt->SignalInFahrrichtung() && signal && signal != m_zielSignal) {
            signal->setFSKey(QString());
            if (m_gestellt && !m_schliessen && NochZuBefehlen(element, 0))
                Befehlen(element, 0, m_key);
        }
        clsKontakt* kontakt = element ? element->Kontakt() : nullptr;
        if (schritt && kontakt && schritt->KontaktInFahrrichtung()) {
            kontakt->setAusgeloest(false);
            kontakt->setFahrtFrei(false);
            kontakt->setZug(nullptr);
            if (kontakt->FSKey() == m_key)
                kontakt->setFSKey(QString());
            kontakt->Belegungausleuchten(false);
            if (kontakt->Angeschlossen() && anwendung && anwendung->Senden()) {
                clsGleisbild* gb = element->ParentGBild();
                anwendung->Senden()->Rueckmeldungen()->Remove(element->Key() + (gb ? gb->Key() : QString()));
            }
        }
        if (m_gestellt && !m_schliessen && schritt && element && schritt->Beruecksichtigen() && !schritt->HinterStartbox()) {
            // Ahead of the last contact that reported the train, the train
            // may still run onto the turnout: it stays locked until a
            // contact beyond it reports the train or the train stands.
            clsWeichensteuerung* stellwerk = Stellwerk();
            if (stellwerk && !unterwegs.isEmpty() && stelle > m_befahrenBis
                && clsWeichensteuerung::Antriebszelle(element)) {
                // The free-report delay is for a train that ran on the way;
                // one that never reached it is done with once it stands.
                if (befahren)
                    stellwerk->Nachlaufsperre(element, true);
                QList<qint16> dahinter;
                for (const auto& [i, nummer] : std::as_const(hinterKontakte)) {
                    if (i > stelle) {
                        dahinter << nummer;
                        break;
                    }
                }
                stellwerk->BisStillstand(element, unterwegs, dahinter, true);
                continue;
            }
            if (stellwerk && !zulaufend.isEmpty() && zulaufZellen.contains(element)
                && clsWeichensteuerung::Antriebszelle(element)) {
                stellwerk->Nachlaufsperre(element, true);
                stellwerk->BisStillstand(element, zulaufend, {}, true);
                continue;
            }
            // The train's tail may still be on the turnout.
            clsWeichensteuerung* weichen = befahren ? Stellwerk() : nullptr;
            if (weichen && clsWeichensteuerung::Antriebszelle(element)) {
                weichen->Nachlaufsperre(element, true);
                // The first contact beyond it: a train whose tail is still
                // on the turnout and whose head is past it covers that one,
                // unless as many cells lie between them as the train is long.
                QList<qint16> dahinter;
                for (const auto& [i, nummer] : std::as_const(hinterKontakte)) {
                    if (i <= stelle)
                        continue;
                    if (zuglaenge < 1 || i - stelle - 1 < zuglaenge)
                        dahinter << nummer;
                    break;
                }
                weichen->Hinterkontakte(element, dahinter);
            } else
                NachAufloesenStellen(element);
        }
    }
    // Overlap and flank turnouts go back whether or not they were claimed;
    // while the route's train may still move, only once it stands: it may
    // run past the target signal into the overlap.
    for (colFsSchritte* liste : {DWegSchritte(), FlankenSchutz()}) {
        for (const QPointer<clsFsSchritt>& schritt : liste->Schnappschuss()) {
            if (!schritt || !m_gestellt || m_schliessen)
                continue;
            clsWeichensteuerung* stellwerk = Stellwerk();
            if (stellwerk && !unterwegs.isEmpty() && clsWeichensteuerung::Antriebszelle(schritt->Element()))
                stellwerk->BisStillstand(schritt->Element(), unterwegs, {}, true);
            else
                NachAufloesenStellen(schritt->Element());
        }
    }

    // Out of automatic operation the train stops at the box it comes to.
    if (m_haltAmZiel && !ohneUebergabe && m_zug && !m_zug->Handgesteuert() && anwendung && anwendung->Zugverwaltung())
        anwendung->Zugverwaltung()->ZugGeschwindigkeit(m_zug.data(), clsZugverwaltung::Halt, 0);
    // While the layout is stopped a train that stood when it came stands
    // still: a release then (at a contact reported meanwhile) moves no
    // train number of a standing train. One that ran may have rolled on.
    bool steht = false;
    if (anwendung && anwendung->Senden() && anwendung->Senden()->Angehalten()) {
        const clsZugbox* start = StartBox();
        clsZug* zug = start ? start->Zug() : nullptr;
        const clsLok* lok = zug ? zug->ZugLoks()->FuehrendeLok() : nullptr;
        steht = lok && lok->SollSpeed() == 0 && lok->IstSpeed() == 0;
    }
    if (!ohneUebergabe && !steht)
        ZugUebergeben();
    QPointer<clsZugbox> frei = ZielBox();
    if (frei) {
        frei->setStartBox(nullptr);
        frei->setFSZiel(false);
        frei->setFSKey(QString());
    }
    // The start box forgets the target it still points to; a route set
    // meanwhile into the start box (whose key the box holds then) leaves
    // it pointing there otherwise, and its next train looks as if its
    // route out were set.
    if (clsZugbox* start = StartBox()) {
        if (start->FSKey() == m_key || start->FSKey().isEmpty() || (start->Zielbox() && start->Zielbox() == ZielBox()))
            start->setZielbox(nullptr);
    }
    // A box that no train comes into any more serves the requests waiting
    // for it, as its emptying does. The start box's own request there goes
    // with its exit dissolved by hand: its train leaves no more by itself.
    if (frei && !frei->Zug() && !frei->FSZiel()) {
        if (ohneUebergabe && StartBox())
            frei->Einfahrwuensche()->Remove(StartBox()->EinfahrwunschKey());
        frei->EinfahrwunschBedienen();
    }
}

void clsFarhrstasse::ZugUebergeben()
{
    clsZugbox* start = StartBox();
    if (m_typ == 2 || !start || !m_zielElement || !m_zielGB)
        return;
    // The box under the target's key in the target diagram, as it stands now.
    clsElemente* zielzelle = m_zielGB->Elemente()->Item(m_zielElement->Key());
    QPointer<clsZugbox> ziel = zielzelle ? zielzelle->ZugBox() : nullptr;
    QPointer<clsZugbox> von = start;
    if (!ziel)
        return;
    ziel->setZug(von->Zug());
    if (von)
        von->setSignalStellung(0);
    if (von)
        von->setZug(nullptr);
    // A route set into the start box meanwhile keeps it as its target.
    if (von && von->FSKey().isEmpty())
        von->setFSZiel(false);
}

void clsFarhrstasse::KontaktBefahren(clsElemente* element)
{
    // During a stop, beyond a start signal that has shown no proceed for the
    // route (its commands held), runs no train the route let go: a vehicle
    // moved by hand fired the contact. The route's train has not passed;
    // what is held is decided at GO, and a route whose commands are dropped
    // then is set anew once its way is free.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung();
        m_typ == 1 && m_startsignal && !m_startFahrtGezeigt && m_startsignal->Stellung() <= 0 && !m_angefahren
        && !m_befahren && anwendung && anwendung->Senden() && anwendung->Senden()->Angehalten())
        return;
    m_befahren = true;
    if (element && m_fsSchritte) {
        for (qsizetype i = 0; i < m_fsSchritte->Count(); ++i) {
            const clsFsSchritt* schritt = m_fsSchritte->Item(int(i) + 1);
            if (schritt && schritt->Element() == element)
                m_befahrenBis = qMax(m_befahrenBis, i);
        }
    }
    if (m_typ != 1 || m_aufgeloest || !m_eingetragen || !element)
        return;
    // The main signals in running direction before the contact, up to the
    // target signal: the train has passed them.
    QList<QPointer<clsElemente>> vorbei;
    bool erreicht = false;
    for (const QPointer<clsFsSchritt>& schritt : FsSchritte()->Schnappschuss()) {
        clsElemente* e = schritt ? schritt->Element() : nullptr;
        if (!e)
            continue;
        if (e == element) {
            erreicht = true;
            break;
        }
        clsSignalinfo* signal = e->Signalinfo();
        if (schritt->SignalInFahrrichtung() && signal && signal != m_zielSignal && e->Typ() >= 128 && e->Typ() <= 131)
            vorbei << e;
    }
    if (!erreicht)
        return;
    // Past the start signal the train runs by the route's contacts: its
    // signal going to stop behind it stops it no more.
    if (m_startsignal && vorbei.contains(m_startsignal->PClass()))
        m_startPassiert = true;
    QPointer<clsFarhrstasse> ich(this);
    for (const QPointer<clsElemente>& e : std::as_const(vorbei)) {
        if (!ich || m_aufgeloest)
            return;
        if (!e || !e->Signalinfo())
            continue;
        const bool befohlen = std::any_of(m_signalbefehle.cbegin(), m_signalbefehle.cend(),
                                          [&e](const auto& b) { return b.first == e; });
        if (befohlen ? NochZuBefehlen(e, 0) : e->Signalinfo()->Stellung() != 0)
            SignalBefehlen(e, 0);
    }
}

void clsFarhrstasse::mvarStartsignal_SignalStellung(qint16 stellung)
{
    if (m_aufgeloest)
        return;
    if (stellung <= 0) {
        StartsignalHalt();
        return;
    }
    m_startFahrtGezeigt = true;
    // The train starts once the layout holds the whole route.
    if (m_frei)
        ZugAnfahren();
    else
        FreigabePruefen();
}

QList<clsZug*> clsFarhrstasse::StartZuege() const
{
    QList<clsZug*> zuege;
    clsZugbox* start = StartBox();
    for (clsZug* zug : {m_zug.data(), start ? start->Zug() : nullptr, m_gestartet.data()}) {
        if (zug && !zuege.contains(zug))
            zuege << zug;
    }
    return zuege;
}

void clsFarhrstasse::StartsignalHalt()
{
    if (m_aufgeloest || !m_gestellt || m_typ != 1 || m_startPassiert)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugverwaltung* verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr;
    if (!verwaltung)
        return;
    if (clsZugVerzoegerung* verzoegerung = verwaltung->ZugVerzoegerung())
        verzoegerung->RouteZuruecknehmen(m_key);
    // A train the program drives towards the signal stops at once: every
    // step of a ramp would take it closer. It starts again when the signal
    // shows proceed again (ZugAnfahren).
    QList<QPointer<clsLok>> anhalten;
    for (clsZug* zug : StartZuege()) {
        if (zug->Handgesteuert())
            continue;
        for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
            if (lok && (lok->ProgrammFahrt() || zug == m_gestartet) && (lok->IstSpeed() > 0 || lok->SollSpeed() > 0))
                anhalten << lok;
        }
    }
    QPointer<clsFarhrstasse> ich(this);
    for (const QPointer<clsLok>& lok : std::as_const(anhalten)) {
        if (lok)
            lok->Nothalt();
        if (!ich)
            return;
    }
}

QString clsFarhrstasse::Startsignalname() const
{
    if (!m_startsignal)
        return QStringLiteral("ihr Startsignal");
    if (!m_startsignal->Namen().isEmpty())
        return QStringLiteral("Signal %1").arg(m_startsignal->Namen());
    if (m_startsignal->Adresse1() >= 1)
        return QStringLiteral("Signal %1").arg(m_startsignal->Adresse1());
    return clsFahrstrassen::Zellname(m_startsignal->PClass(), false);
}

QString clsFarhrstasse::Fahrthalt() const
{
    if (m_aufgeloest || m_startPassiert)
        return QString();
    // (Out of automatic operation a standing train does not start on the
    // route; one set moving runs on to its target box.)
    if (m_stillstandWarten)
        return Stillstandgrund();
    if (!m_frei) {
        if (const QString grund = Verworfen(); !grund.isEmpty())
            return grund;
        if (const QString grund = Sperrhalt(); !grund.isEmpty())
            return grund;
        return QStringLiteral("Die Zentrale hat noch nicht alle Befehle seiner Fahrstraße gemeldet.");
    }
    if (m_startsignal && m_startsignal->Stellung() > 0)
        return QString();
    QString grund = QStringLiteral("%1 zeigt Halt.").arg(Startsignalname());
    grund[0] = grund.at(0).toUpper();
    if (const QString sperre = Sperrhalt(); !sperre.isEmpty())
        grund += QLatin1Char(' ') + sperre;
    else if (Umgestellt())
        grund += QStringLiteral(" Eine Weiche der Fahrstraße wurde an der Zentrale umgestellt; das Signal zeigt Halt, "
                                "bis sie wieder richtig gemeldet wird.");
    return grund;
}

void clsFarhrstasse::ZugAnfahren()
{
    clsZugbox* start = StartBox();
    // Set in automatic operation that has ended since: no train starts.
    if (m_typ != 1 || !start || m_stillstandWarten || m_haltAmZiel || m_aufgeloest)
        return;
    clsZug* zug = start->Zug();
    if (ZugStarten(zug, m_key, clsZugverwaltung::Fahren))
        Gestartet(zug);
}

void clsFarhrstasse::Gestartet(clsZug* zug)
{
    m_gestartet = zug;
    // A train given its speed runs from here. One whose start is due later
    // runs once it is carried out (Angefahren); taken back before, it never
    // moved.
    for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
        if (lok && lok->SollSpeed() > 0)
            m_angefahren = true;
    }
}

bool clsFarhrstasse::ZugKannDarauf() const
{
    if (m_aufgeloest || !(m_startPassiert || m_befahren || m_angefahren))
        return false;
    return !clsStillstand::StehenGewiss(StartZuege());
}

bool clsFarhrstasse::FremderZugImWeg() const
{
    return !m_aufgeloest && m_befahren && StartZuege().isEmpty();
}

void clsFarhrstasse::Angefahren(clsZug* zug)
{
    if (m_aufgeloest || !zug)
        return;
    m_gestartet = zug;
    m_angefahren = true;
    m_weiterfahrt = false;
}

bool clsFarhrstasse::ZugStarten(clsZug* zug, const QString& fsKey, qint32 befehl)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zug || !anwendung || !anwendung->Settings() || !anwendung->Settings()->SoftwareZugHalt())
        return false;
    if (zug->Handgesteuert())
        return false;
    clsLok* lok = zug->ZugLoks()->FuehrendeLok();
    clsZugverwaltung* zuege = anwendung->Zugverwaltung();
    if (!lok || !zuege)
        return false;
    // A new start: whatever run ended before is over.
    zug->setAuslauf(false);
    // A moving train runs on at once; a standing one starts two seconds
    // later.
    if (lok->SollSpeed() >= 1) {
        zuege->ZugGeschwindigkeit(zug, befehl, 0);
        return true;
    }
    if (clsZugVerzoegerung* verzoegerung = zuege->ZugVerzoegerung()) {
        verzoegerung->ZugMelden(zug, befehl, clsUhr::Betriebszeit().addSecs(2), fsKey);
        return true;
    }
    return false;
}

QList<clsZug*> clsFarhrstasse::EigeneZuege() const
{
    QList<clsZug*> zuege;
    clsZugbox* start = StartBox();
    for (clsZug* zug : {m_zug.data(), start ? start->Zug() : nullptr, m_gestartet.data()}) {
        if (zug && !zuege.contains(zug))
            zuege << zug;
    }
    // A train on a route into the start box may run on through it: the
    // way on was clear for it. So may the train standing in that route's
    // start box, whoever set it moving.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!start || !anwendung || !anwendung->Fahrstrassen())
        return zuege;
    for (const clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
        if (route == this || route->m_aufgeloest || !route->m_eingetragen || route->ZielBox() != start)
            continue;
        const clsZugbox* davor = route->StartBox();
        for (clsZug* zug : {route->m_zug.data(), route->m_gestartet.data(), davor ? davor->Zug() : nullptr}) {
            if (zug && !zuege.contains(zug))
                zuege << zug;
        }
    }
    return zuege;
}

QString clsFarhrstasse::Befahrhindernis() const
{
    if (m_aufgeloest)
        return QString();
    const QString ziel = m_zielElement ? clsFahrstrassen::Zellname(m_zielElement.data(), false) : QString();
    const QString bis = ziel.isEmpty() ? QStringLiteral("sobald der Zug ihr Ziel erreicht hat")
                                       : QStringLiteral("sobald der Zug die %1 erreicht hat").arg(ziel);
    for (const clsKontakt* kontakt : Wegkontakte(true)) {
        if (kontakt->Angeschlossen() && kontakt->Belegt())
            return QStringLiteral("Die Fahrstraße wird nicht aufgelöst: Kontakt %1 auf ihr meldet besetzt. Sie "
                                  "wird aufgelöst, %2.")
                .arg(kontakt->Rueckmeldenummer())
                .arg(bis);
    }
    if (m_befahren)
        return QStringLiteral("Die Fahrstraße wird nicht aufgelöst: ein Zug ist auf ihr. Sie wird aufgelöst, %1.").arg(bis);
    return QString();
}

bool clsFarhrstasse::ZugUnterwegs() const
{
    if (m_aufgeloest)
        return false;
    return m_angefahren || ZugFaehrtZu();
}

bool clsFarhrstasse::ZugFaehrtZu() const
{
    if (m_aufgeloest)
        return false;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugVerzoegerung* verzoegerung =
        anwendung && anwendung->Zugverwaltung() ? anwendung->Zugverwaltung()->ZugVerzoegerung() : nullptr;
    for (clsZug* zug : EigeneZuege()) {
        if (verzoegerung && verzoegerung->VzZugliste()->Item(zug->Key()))
            return true;
        for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
            if (lok && (lok->IstSpeed() > 0 || lok->SollSpeed() > 0))
                return true;
        }
    }
    return false;
}

QString clsFarhrstasse::Stillstandgrund() const
{
    QStringList namen;
    for (clsZug* zug : EigeneZuege())
        namen << (zug->Zugnummer().isEmpty() ? zug->Key() : zug->Zugnummer());
    const QString zug = namen.isEmpty() ? QStringLiteral("Der Zug") : QStringLiteral("Zug %1").arg(namen.join(QStringLiteral(", ")));
    return QStringLiteral("Signal auf Halt, %1 wird angehalten. Die Fahrstraße bleibt verschlossen, bis der Zug steht, "
                          "und wird erst dann aufgelöst.")
        .arg(zug);
}

QString clsFarhrstasse::AnhaltenStattAufloesen()
{
    if (m_aufgeloest)
        return QString();
    QPointer<clsFarhrstasse> ich(this);
    m_stillstandWarten = true;
    // The highest step and momentum its locomotives have: the decoders may
    // still run at that step when the program's ramp has ended.
    const QList<clsZug*> zuege = EigeneZuege();
    m_stillstand.Vergessen();
    m_stillstand.Merken(zuege);
    QList<QPointer<clsZug>> anhalten;
    for (clsZug* zug : zuege)
        anhalten << zug;
    const QString text = Stillstandgrund();
    // First the trains stop; a departure one waits for is dropped.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugverwaltung* verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr;
    for (const QPointer<clsZug>& zug : std::as_const(anhalten)) {
        if (!zug || !verwaltung)
            continue;
        if (clsZugVerzoegerung* verzoegerung = verwaltung->ZugVerzoegerung())
            verzoegerung->Entfernen(zug->Key());
        verwaltung->ZugGeschwindigkeit(zug.data(), clsZugverwaltung::Halt, 0);
        if (!ich || m_aufgeloest)
            return text;
    }
    // Then the signals go to stop; the boxes and contacts learn it, those
    // of the routes leading into the start box too.
    anwendung = modVantrel::Anwendung();
    clsZugbox* startbox = StartBox();
    if (startbox)
        startbox->setSignalStellung(0);
    FahrtFreiSetzen(false);
    if (startbox && anwendung && anwendung->Fahrstrassen()) {
        for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            if (route && route != this && route->m_eingetragen && !route->m_aufgeloest && route->ZielBox() == startbox)
                route->FahrtFreiSetzen(route->m_signalstellungEnde != 0);
            if (!ich || m_aufgeloest)
                return text;
        }
    }
    for (const QPointer<clsFsSchritt>& schritt : FsSchritte()->Schnappschuss()) {
        if (!ich || m_aufgeloest)
            return text;
        clsElemente* element = schritt ? schritt->Element() : nullptr;
        clsSignalinfo* signal = element ? element->Signalinfo() : nullptr;
        if (schritt && schritt->SignalInFahrrichtung() && signal && signal != m_zielSignal && m_gestellt
            && NochZuBefehlen(element, 0))
            SignalBefehlen(element, 0);
    }
    return text;
}

bool clsFarhrstasse::Stillstand()
{
    if (!m_stillstandWarten || m_aufgeloest)
        return false;
    return m_stillstand.Steht(EigeneZuege());
}

void clsFarhrstasse::WarteAnmelden()
{
    ++m_wartend;
}

void clsFarhrstasse::WarteAbmelden()
{
    if (m_wartend > 0)
        --m_wartend;
    if (m_wartend == 0 && m_freigegeben)
        deleteLater();
}

void clsFarhrstasse::Freigeben(QObject* halter)
{
    m_aufgeloest = true;
    m_freigegeben = true;
    setParent(halter);
    if (m_wartend == 0)
        deleteLater();
}
