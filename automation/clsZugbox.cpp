/*
 * Keeps the train standing at one cell of the track diagram and decides how it travels on.
 * Entering a train with setZug informs the stations, then Weiterfahrt applies a station rule or a
 * contact function and has Ausfahren ask for a route. What cannot go yet is kept as an entry
 * request in the wanted box or as an entry in the shared departure list. Calls into the route
 * engine can come back into the same box, so the code after them checks guarded pointers. The rest
 * draws the box with its block and reads and writes its file records.
 */
#include "automation/clsZugbox.h"

#include "app/clsDateiLeser.h"
#include "app/clsDateiSchreiber.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsBlockpruefung.h"
#include "automation/colAusFahrwege.h"
#include "automation/colEinfahrwuensche.h"
#include "automation/colLeuchtSchritte.h"
#include "automation/colSperrliste.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsAusfahrt.h"
#include "automation/colAusfahrten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofszug.h"
#include "stations/colBahnhofzuege.h"
#include "stations/colWartendeZuege.h"
#include "stations/colKZuege.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"
#include "trains/clsVzZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZuege.h"

#include "app/clsAufgaben.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsKontakt.h"
#include "automation/colFunktionen.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLokUmschalVZen.h"
#include "trains/clsZugTyp.h"
#include "trains/colZugLoks.h"

#include <QRandomGenerator>

#include <cstdlib>
#include <utility>

namespace {

// One generator serves every box. It is seeded at its first use, and ZufallSaeen can reseed it so
// that the draws repeat.
QRandomGenerator& ZugboxZufall()
{
    static QRandomGenerator zufall(QRandomGenerator::securelySeeded());
    return zufall;
}

// The number of boxes the look-ahead covers beyond the nearest one's own check; 1 when there is no
// application or no settings yet.
qint16 ZugboxVorBlockSchritte()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung && anwendung->Settings() ? anwendung->Settings()->VorBlockSchritte() : qint16(1);
}

}

clsZugbox::clsZugbox(QObject* parent) : QObject(parent) {}

// The body releases these owned objects in this order; the other members are destroyed after it.
clsZugbox::~clsZugbox()
{
    m_blockRU.reset();
    m_blockLO.reset();
    m_sperrliste.reset();
    m_ausFahrwege.reset();
    m_einfahrwuensche.reset();
}

// Names a train only while none is linked. As setZug stores the key of a linked train too, the key
// shows up again when that train object disappears without the box being emptied.
QString clsZugbox::ZugKeyGelesen() const
{
    return m_zug ? QString() : m_zugKeyGelesen;
}

clsElemente* clsZugbox::PClass() const
{
    return m_pclass.data();
}

void clsZugbox::setPClass(clsElemente* element)
{
    m_pclass = element;
}

clsZugbox* clsZugbox::StartBox() const
{
    return m_startBox.data();
}

clsZugbox* clsZugbox::Zielbox() const
{
    return m_zielbox.data();
}

void clsZugbox::setZielbox(clsZugbox* box)
{
    m_zielbox = box;
}

// Finds the set route that leads from this box to its target box, or null. The key stored in the
// target is tried first, then the whole list is searched.
clsFarhrstasse* clsZugbox::Ausfahrstrasse() const
{
    const clsZugbox* ziel = m_zielbox.data();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!ziel || !anwendung || !anwendung->Fahrstrassen())
        return nullptr;
    colFahrstrassenliste* liste = anwendung->Fahrstrassen()->Fahrstrassenliste();
    // Compares the boxes at both ends, not the keys, and passes over routes that are already
    // dissolved.
    const auto hinaus = [this, ziel](const clsFarhrstasse* route) {
        return route && !route->Aufgeloest() && route->StartElement() && route->StartElement()->ZugBox() == this
               && route->ZielElement() && route->ZielElement()->ZugBox() == ziel;
    };
    // The key in the target box may belong to a route that comes from another box, so the hit has
    // to pass the same test before it counts.
    if (clsFarhrstasse* route = ziel->FSKey().isEmpty() ? nullptr : liste->Item(ziel->FSKey()); hinaus(route))
        return route;
    for (clsFarhrstasse* route : *liste) {
        if (hinaus(route))
            return route;
    }
    return nullptr;
}

// Naming the box before starts a decision at once: a train still standing there, or further back
// within the look-ahead, may get its route on from here in advance.
void clsZugbox::setStartBox(clsZugbox* box)
{
    m_startBox = box;
    Weiterfahrt();
}

// The block is repainted only if the route key is empty by now, so a caller that wants the repaint
// has to clear the key before the flag.
void clsZugbox::setFSZiel(bool wert)
{
    m_fsZiel = wert;
    if (!wert && m_fsKey.isEmpty())
        BlockAusleuchten(false);
}

void clsZugbox::ZufallSaeen(quint32 saat)
{
    ZugboxZufall().seed(saat);
}

// The name under which this box enters its requests in other boxes; Wartegrund searches for the
// same key. It is empty without a cell, and then no request is made.
QString clsZugbox::EinfahrwunschKey() const
{
    return m_pclass ? m_pclass->VollerKey() : QString();
}

// The request lies in the box that is wanted, not in the one that waits, because it is the
// emptying of the wanted box that triggers the next try.
void clsZugbox::EinfahrwunschAnlegen(clsZugbox* von)
{
    if (von && !von->EinfahrwunschKey().isEmpty())
        Einfahrwuensche()->Add(von->EinfahrwunschKey(), von, 0);
}

// Walks back over the start boxes to the nearest train heading here, without looking at this box's
// own train. With a look-ahead of 1 the counter becomes 1, below the bound of 2, so the box before
// is examined; if it is empty, its own call raises the counter to 2 and ends with null.
clsZug* clsZugbox::ErwarteterZug(qint16& zaehler)
{
    if (!m_fsZiel)
        return nullptr;
    // At or beyond the bound: a setting below 0 ends the walk as well, also
    // in a ring of set routes without a train.
    ++zaehler;
    if (zaehler >= ZugboxVorBlockSchritte() + 1)
        return nullptr;
    clsZugbox* start = m_startBox.data();
    if (!start)
        return nullptr;
    if (start->Zug())
        return start->Zug();
    return start->ErwarteterZug(zaehler);
}

// Carries the news of a train forward along the target boxes. The last box in the chain prepares
// an exit if it is empty, or takes an entry request from the box before it. With a look-ahead of 1
// the train's own box counts 1, the next counts 2 and still acts, and the one after it reaches 3
// and stops.
void clsZugbox::Zugmeldung(qint16& zaehler, clsZug* zug, clsZugbox* vorher)
{
    ++zaehler;
    if (zaehler >= ZugboxVorBlockSchritte() + 2)
        return;
    // A box that already has a target asks for no further exit: it passes the news on, or ends it
    // when the target names no route.
    if (clsZugbox* ziel = m_zielbox.data()) {
        if (!ziel->FSKey().isEmpty())
            ziel->Zugmeldung(zaehler, zug, this);
        return;
    }
    if (!m_zug)
        Ausfahren(false, zug);
    else
        EinfahrwunschAnlegen(vorher);
}

// Decides what the expected train does here, both in advance and on arrival. The train is found
// through the start boxes in either case, so this box must be a route target and that chain must
// still hold the train. A station rule comes first; the contact function counts only when no rule
// applies. The outcome is an immediate route, a timed departure, both, or a stay.
void clsZugbox::Weiterfahrt()
{
    qint16 zaehler = 0;
    QPointer<clsZug> t = ErwarteterZug(zaehler);
    if (!t || zaehler >= ZugboxVorBlockSchritte() + 1)
        return;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return;
    // The station and the route engine may delete or refill boxes and trains, so everything used
    // after such a call is held by a guarded pointer.
    QPointer<clsZugbox> selbst = this;
    QPointer<clsZugbox> start = m_startBox;
    // The train has arrived when it stands here; otherwise the decision
    // runs in advance, while it is still in the box before.
    const auto angekommen = [&] { return t && m_zug == t && t->ZugBox() == this; };
    // The starting values describe a train that passes through: a route is sought at once, and no
    // dwell or turn follows.
    bool funktion = false;
    qint16 aufenthalt = 0;
    bool wenden = false;
    bool sofort = true;
    bool stationsregel = false;
    QPointer<clsBahnhof> bahnhof = Bahnhof();
    clsBFZug* gewaehlt = nullptr;
    if (bahnhof && bahnhof->ZugPruefen(t.data(), gewaehlt, start.data(), this) && gewaehlt) {
        stationsregel = true;
        QPointer<clsBFZug> regel = gewaehlt;
        // The number changes once per arrival: not in the decision in
        // advance, and not again when the decision runs once more.
        if (angekommen() && m_nummerGewechselt != t) {
            // Marked before the call, so that a decision started from within it does not change
            // the number a second time. setZug clears the mark for the next arrival.
            m_nummerGewechselt = t;
            regel->NummerAendern(t.data());
            if (!selbst || !t || !regel || !bahnhof)
                return;
        }
        // Function 0 leaves the values as they are and the train passes through. With 1 it dwells,
        // with 2 it dwells and turns, and with anything else it stays.
        const qint16 art = regel->ZugFunktion();
        if (art == 1 || art == 2) {
            // Nothing is arranged for a stopping train that is still on its way; setZug runs this
            // method again when it enters.
            if (!angekommen())
                return;
            const clsBahnhofszug* eigen = bahnhof->Bahnhofzuege()->Item(t->Key());
            // With dependencies unmet the train goes onto the station's waiting list, and the
            // method ends before any turn or timed departure is entered.
            if (!regel->AbhaengigkeitsKontrolle(eigen)) {
                bahnhof->ZugWarten(regel.data(), this, t.data());
                return;
            }
            funktion = true;
            aufenthalt = regel->Auftenthaltszeit();
            wenden = art == 2;
            // No route is sought now; the train leaves through the departure entered at the end.
            sofort = false;
        } else if (art != 0) {
            // Parked: the train stays.
            return;
        }
    }
    if (!stationsregel) {
        // The contact function of the side the train comes from.
        qint32 wert = 0;
        clsKontakt* kontakt = m_pclass ? m_pclass->Kontakt() : nullptr;
        // Directions 1 and 4 come in from the LO side, 2 and 3 from the RU side. Ausfahren takes
        // the opposite sides for the way out.
        if (kontakt && (m_fahrRichtung == 1 || m_fahrRichtung == 4))
            wert = kontakt->FunktionLO();
        else if (kontakt && (m_fahrRichtung == 2 || m_fahrRichtung == 3))
            wert = kontakt->FunktionRU();
        clsFunktion* f = nullptr;
        // The number becomes a list key, so 7 looks up "F7"; 0 means that the contact has no
        // function on this side.
        if (wert > 0 && anwendung->Entscheiden())
            f = anwendung->Entscheiden()->Funktionen()->Item(QStringLiteral("F%1").arg(wert));
        if (f) {
            funktion = true;
            aufenthalt = f->Aufenthalt();
            wenden = f->Richtungswechsel();
            // Only a turn with a dwell holds the route back, because the direction changes first.
            // A dwell of 30 seconds without a turn seeks the route now and still enters a
            // departure 30 seconds ahead.
            sofort = !(wenden && aufenthalt > 0);
        }
    }
    if (sofort) {
        const bool gelungen = Ausfahren(true, t.data());
        if (!selbst)
            return;
        // Tells the box before whether the way on from here is set. With 1 it hands the value to
        // the route it has stored; with 0 it only remembers it.
        if (start)
            start->setSignalStellung(gelungen ? 1 : 0);
        // No way on: the box before leaves a request here, which EinfahrwunschBedienen takes up
        // when this box is emptied.
        if (!gelungen && selbst && start)
            EinfahrwunschAnlegen(start);
    }
    // The function applies once per arrival: in advance (the train still
    // in another box) it would turn the box before the train is there, and
    // turn it back on arrival.
    if (!selbst || !funktion || !t || t->ZugBox() != this)
        return;
    if (wenden) {
        // Swaps 1 with 3 and 2 with 4. A train that came from the LO side with direction 1 now has
        // 3, for which Ausfahren uses the LO exit, so it leaves by the side it came from.
        if (m_fahrRichtung >= 1 && m_fahrRichtung <= 4)
            m_fahrRichtung = qint16(m_fahrRichtung <= 2 ? m_fahrRichtung + 2 : m_fahrRichtung - 2);
        // A Wendezug only has its locomotives reversed, and only if the program drives it. Any
        // other train is marked not ready and becomes a task; until it is ready again, Wartegrund
        // reports the change of direction.
        if (t->Wendezug()) {
            if (anwendung->Settings() && anwendung->Settings()->SoftwareZugHalt() && !t->Handgesteuert()
                && anwendung->Lokomotiven()) {
                // One time for all locomotives of the train, five seconds of operating time ahead,
                // so that they are due together.
                const QDateTime wann = clsUhr::Betriebszeit().addSecs(5);
                for (clsZugLok* zl : *t->ZugLoks()) {
                    // The new direction is fixed here as the opposite of the present one, not
                    // worked out when the entry falls due.
                    if (clsLok* lok = zl ? zl->Lok() : nullptr)
                        anwendung->Lokomotiven()->LokUmschalVZen()->Add(lok->Key(), lok, !lok->Richtung(), wann);
                }
            }
        } else {
            t->setBereit(false);
            if (anwendung->Aufgaben())
                anwendung->Aufgaben()->AddZug(t.data(), true);
        }
    }
    // Without a dwell the departure is due at once. It is counted in operating time, like the due
    // times that Wartegrund compares.
    if (anwendung->Fahrwuensche())
        anwendung->Fahrwuensche()->Ausfahrten()->Add(AusfahrtKey(), clsUhr::Betriebszeit().addSecs(aufenthalt), this);
}

// Gives one waiting train its chance after this box has become empty. Requests without a train are
// dropped on the way; the first one with a train is tried and removed, whether or not it got a
// route.
void clsZugbox::EinfahrwunschBedienen()
{
    QPointer<clsZugbox> selbst = this;
    while (selbst && m_einfahrwuensche && m_einfahrwuensche->Count() > 0) {
        const int anzahl = m_einfahrwuensche->Count();
        int p = 1;
        // With the entry value 320 the request is drawn by lot, otherwise the first one is taken.
        // Of three requests, a draw of 0.5 gives 1.5, cut to 1, plus 1: the second. The draw stays
        // below 1, and the bounds keep the position within 1 to 3.
        if (m_einfahrt == 320)
            p = qBound(1, int(ZugboxZufall().generateDouble() * anzahl) + 1, anzahl);
        QPointer<clsEinfahrwunsch> wunsch = m_einfahrwuensche->Item(p);
        clsZugbox* r = wunsch->ZugBox();
        clsZug* zug = r ? r->Zug() : nullptr;
        // A train in the box before the asking one takes precedence over the train in the asking
        // box itself.
        if (r && r->StartBox() && r->StartBox()->Zug())
            zug = r->StartBox()->Zug();
        if (!zug) {
            // The list gets shorter with each pass, so the loop ends even if no request has a
            // train left.
            m_einfahrwuensche->Remove(m_einfahrwuensche->Position(wunsch.data()));
            continue;
        }
        // Asked as a prepared exit, not as a departure: if it fails while the asking box holds a
        // train, that box gets an entry in the departure list.
        r->Ausfahren(false, zug);
        // The exit may have come back into this box and changed its list:
        // the served request goes by itself, not by its former place.
        if (selbst && wunsch && m_einfahrwuensche)
            m_einfahrwuensche->Remove(m_einfahrwuensche->Position(wunsch.data()));
        return;
    }
}

// Only a positive position reaches the route, and only when a departure has stored its key here.
// Zero or less is just remembered.
void clsZugbox::setSignalStellung(qint16 stellung)
{
    m_signalStellung = stellung;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (stellung <= 0 || m_fsKey.isEmpty() || !anwendung || !anwendung->Fahrstrassen())
        return;
    if (clsFarhrstasse* route = anwendung->Fahrstrassen()->Fahrstrassenliste()->Item(m_fsKey))
        route->setSignalstellungEnde(stellung);
}

// Created at the first request. Code that only looks tests the member instead, so that it creates
// no empty list.
colEinfahrwuensche* clsZugbox::Einfahrwuensche()
{
    if (!m_einfahrwuensche)
        m_einfahrwuensche = std::make_unique<colEinfahrwuensche>();
    return m_einfahrwuensche.get();
}

colAusFahrwege* clsZugbox::AusFahrwege()
{
    if (!m_ausFahrwege)
        m_ausFahrwege = std::make_unique<colAusFahrwege>();
    return m_ausFahrwege.get();
}

// The box takes ownership and the former list is deleted, so pointers obtained from AusFahrwege
// before this call must not be used afterwards.
void clsZugbox::setAusFahrwege(std::unique_ptr<colAusFahrwege> regeln)
{
    m_ausFahrwege = std::move(regeln);
}

bool clsZugbox::HatRegeln(qint16 seite) const
{
    if (!m_ausFahrwege)
        return false;
    for (const clsAusFahrweg* regel : *m_ausFahrwege) {
        if (regel->Richtung() == seite)
            return true;
    }
    return false;
}

// Names the box in the departure list that all boxes share. The diagram's key is appended because
// cells are looked up by position within one diagram, so the position alone would not tell two
// diagrams apart. Empty without a cell.
QString clsZugbox::AusfahrtKey() const
{
    clsElemente* element = m_pclass.data();
    if (!element)
        return QString();
    return element->Key() + (element->ParentGBild() ? element->ParentGBild()->Key() : QString());
}

// Asks for a route out of the box, for the given train or else for the one standing here, and
// returns whether one was set. With ausliste it is a real departure, without it an exit prepared
// in advance. The flag decides which kind of retry is entered after a failure and whether the box
// stores the new route's key.
bool clsZugbox::Ausfahren(bool ausliste, clsZug* zug)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZug* t = zug ? zug : m_zug.data();
    QString key;
    // Why no route was set, and whether the route engine was asked.
    QString grund;
    bool versucht = false;
    // Mode 13 lets every box act by itself; mode 12 only those whose own m_automatikmodus is 0.
    const bool automatik = anwendung && (anwendung->Modus() == 13 || (anwendung->Modus() == 12 && m_automatikmodus == 0));
    if (t && anwendung && m_pclass && anwendung->Fahrstrassen() && !automatik) {
        grund = QStringLiteral("Die Betriebsart lässt die Box nicht selbst ausfahren.");
    } else if (t && anwendung && m_pclass && anwendung->Fahrstrassen()
               && StationLaesstFahren(t, zug ? zug->ZugBox() : nullptr, grund)) {
        const qint16 wiederholen = ausliste ? -1 : 0;
        bool erweitert = false;
        qint16 regel = 0;
        // The exit side is the one ahead of the train: directions 2 and 3 leave by LO, 1 and 4 by
        // RU. Any other direction selects no rule, so nothing is asked for.
        if (m_fahrRichtung == 2 || m_fahrRichtung == 3) {
            erweitert = AusFwLO();
            regel = m_ausfahrtLO;
        } else if (m_fahrRichtung == 1 || m_fahrRichtung == 4) {
            erweitert = AusFwRu();
            regel = m_ausfahrtRU;
        }
        QPointer<clsFahrstrassen> engine = anwendung->Fahrstrassen();
        // The engine's request counter is compared before and after. Unchanged, it shows that no
        // rule led to a request, which is a different reason from a refused route and starts no
        // travel request.
        const qint64 anfragen = engine->Anfragen();
        // An extended side leaves the choice to the box's list of exit rules. Otherwise 201 asks
        // for a route straight away, 202 only if FreiesGleis agrees, and other values ask for
        // nothing.
        if (erweitert) {
            if (anwendung->Fahrwege())
                key = anwendung->Fahrwege()->Ausfahren(this, m_fahrRichtung, wiederholen, t, false);
        } else if (regel == 201
                   || (regel == 202 && engine->FreiesGleis(m_pclass->ParentGBild(), m_pclass, m_fahrRichtung, t))) {
            key = engine->Fahrstrasse(m_pclass, m_fahrRichtung, 0, wiederholen, QString());
        }
        // The engine is held by a guarded pointer, so its counter is read only if it still exists
        // after the request.
        versucht = engine && engine->Anfragen() != anfragen;
        if (key.isEmpty())
            grund = versucht ? engine->Ablehnung()
                    : m_fahrRichtung < 1 || m_fahrRichtung > 4
                        ? QStringLiteral("Der Zug hat in der Box keine Fahrtrichtung.")
                        : QStringLiteral("Keine Ausfahrregel der Box gilt für den Zug %1.").arg(t->Zugnummer());
    }
    // What holds the train standing here is kept for the user.
    const bool hier = m_zug && t == m_zug;
    // The reason is filed according to where the train is: one standing here gets m_hindernis,
    // which Wartegrund shows, and one still on its way gets m_vorabHindernis. Success clears the
    // matching text.
    if (hier)
        m_hindernis = key.isEmpty() ? grund : QString();
    else if (t)
        m_vorabHindernis = key.isEmpty() ? grund : QString();
    // A departure the route engine refused (the way held or occupied)
    // becomes a travel request, tried again from the central timer until it
    // succeeds, the train is taken out or automatic operation ends; unless
    // the train waits with an entry request at a taken target box, whose
    // emptying brings the next try.
    if (key.isEmpty() && hier && ausliste && versucht && m_fahrRichtung > 0 && anwendung && anwendung->Fahrwuensche()
        && anwendung->Fahrstrassen() && !anwendung->Fahrstrassen()->EinfahrwunschHinterlegt()) {
        // The mark sets this entry apart from the one made below for a prepared exit, which does
        // not get it.
        if (clsAusfahrt* wunsch = anwendung->Fahrwuensche()->Ausfahrten()->Add(AusfahrtKey(), clsUhr::Betriebszeit(), this))
            wunsch->setAbfahrt(true);
    }
    if (key.isEmpty()) {
        // A prepared exit that failed is tried again from the central timer;
        // a box that has one already keeps it as it is.
        if (m_fahrRichtung > 0 && !ausliste && m_zug && anwendung && anwendung->Fahrwuensche())
            anwendung->Fahrwuensche()->Ausfahrten()->Add(AusfahrtKey(), clsUhr::Betriebszeit(), this);
        return false;
    }
    // Stored for setSignalStellung, which finds the route out of this box by this key.
    if (ausliste && m_zielbox)
        m_fsKey = m_zielbox->FSKey();
    return true;
}

// Explains to the user why the train is standing. The causes are tested in a fixed order and the
// first that applies wins: the route out, the station, the departure list, a delayed start, an
// entry request, a parking rule, and last the latest refusal. An empty text means that nothing is
// known to hold it.
QString clsZugbox::Wartegrund() const
{
    clsZug* zug = m_zug.data();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!zug || !anwendung)
        return QString();
    // A train with its route out set waits for nothing, unless a contact of
    // that route has stopped it before the signal at its end, or the route
    // keeps its signal at stop for a locked turnout.
    if (m_zielbox) {
        const clsFarhrstasse* route = Ausfahrstrasse();
        // A route that carries another train, or none, says nothing about this one.
        if (!route || route->Zug() != zug)
            return QString();
        if (const QString grund = route->Haltgrund(); !grund.isEmpty())
            return grund;
        if (const QString grund = route->Verworfen(); !grund.isEmpty())
            return grund;
        if (const QString grund = route->Fahrthalt(); !grund.isEmpty())
            return grund;
        if (const QString grund = route->Weiterfahrthalt(); !grund.isEmpty())
            return grund;
        return route->Sperrhalt();
    }
    // A station dependency.
    if (clsBahnhof* bahnhof = Bahnhof()) {
        for (const clsWarteZug* w : *bahnhof->WartendeZuege()) {
            // A waiting entry that names no train still counts for this box; one that names a
            // different train does not.
            if (w->ZugBox() != this || (w->Zug() && w->Zug() != zug))
                continue;
            if (const clsBFZug* regel = w->BfZug())
                return regel->Wartegrund(bahnhof->Bahnhofzuege()->Item(zug->Key()));
            return QStringLiteral("Wartet im Bahnhof: seine Regel ist gelöscht; im Automatikbetrieb wird er nach den "
                                  "übrigen Regeln neu geprüft.");
        }
    }
    // A dwell, or a travel request and what refused it last: this box's
    // own, not one a box gone before left under the same key.
    const clsAusfahrt* ausfahrt =
        anwendung->Fahrwuensche() ? anwendung->Fahrwuensche()->Ausfahrten()->Item(AusfahrtKey()) : nullptr;
    if (ausfahrt && ausfahrt->ZugBox() == this) {
        // A due time still ahead is a dwell. Once it has passed, the same entry is reported as a
        // travel request, with the last refusal if there is one.
        if (ausfahrt->Ausfahrzeit() > clsUhr::Betriebszeit())
            return QStringLiteral("Aufenthalt bis %1.")
                .arg(clsUhr::Uhrzeit(ausfahrt->Ausfahrzeit()).toString(QStringLiteral("HH:mm:ss")));
        if (!zug->Bereit())
            return QStringLiteral("Fahrwunsch: der Zug ist nicht bereit (Richtungswechsel).");
        return m_hindernis.isEmpty() ? QStringLiteral("Fahrwunsch: die Ausfahrt wird versucht.")
                                     : QStringLiteral("Fahrwunsch: %1").arg(m_hindernis);
    }
    // A departure delayed after its signal cleared.
    if (clsZugVerzoegerung* verzoegerung = anwendung->Zugverwaltung()->ZugVerzoegerung()) {
        // The entry is found by the train's key, but it has to point to this very train as well.
        if (const clsVzZug* abfahrt = verzoegerung->VzZugliste()->Item(zug->Key()); abfahrt && abfahrt->Zug() == zug)
            return QStringLiteral("Abfahrt verzögert bis %1.").arg(clsUhr::Uhrzeit(abfahrt->Abfahrzeit()).toString(QStringLiteral("HH:mm:ss")));
    }
    // An entry request at an occupied box.
    const QString key = EinfahrwunschKey();
    // The request lies in the box that is wanted, so all boxes of all diagrams are searched for
    // this box's key.
    for (clsGleisbild* gb : *anwendung->Gleisbilder()) {
        for (clsElemente* element : *gb->Elemente()) {
            clsZugbox* box = element->ZugBox();
            // This box is left out because it can hold a request under its own key: setZug passes
            // the box itself to Zugmeldung, which enters it when no target is set. The member is
            // read directly so that the search creates no lists.
            if (box && box != this && box->m_einfahrwuensche && box->m_einfahrwuensche->Item(key))
                return QStringLiteral("Wartet, bis %1 frei wird.").arg(clsFahrstrassen::Zellname(element));
        }
    }
    // Parked by its station rule: it stays until the user sends it on.
    if (m_hindernis.isEmpty()) {
        // Asked only when no refusal is stored, so a refused departure is reported ahead of the
        // parking rule.
        if (clsBahnhof* bahnhof = Bahnhof()) {
            clsBFZug* regel = nullptr;
            if (bahnhof->ZugPruefen(zug, regel, nullptr, const_cast<clsZugbox*>(this)) && regel
                && regel->ZugFunktion() == 3)
                return QStringLiteral("Abgestellt im Bahnhof %1 nach der Regel %2.")
                    .arg(bahnhof->Bezeichnung().isEmpty() ? bahnhof->Key() : bahnhof->Bezeichnung(), regel->Key());
        }
    }
    return m_hindernis;
}

// A text kept for a train that has since disappeared is not handed out.
QString clsZugbox::Ausfahrhindernis() const
{
    return m_zug ? m_hindernis : QString();
}

// Tells whether the station lets the train travel on, and fills grund when it does not. Without a
// station or a matching rule nothing stands in the way.
bool clsZugbox::StationLaesstFahren(clsZug* zug, clsZugbox* einfahrbox, QString& grund)
{
    clsBahnhof* bahnhof = Bahnhof();
    clsBFZug* regel = nullptr;
    if (!bahnhof || !bahnhof->ZugPruefen(zug, regel, einfahrbox, this) || !regel)
        return true;
    if (regel->KZuege()->Count() > 0) {
        const clsBahnhofszug* eigen = bahnhof->Bahnhofzuege()->Item(zug->Key());
        // A train that the station has no entry for counts as unmet, just like an open dependency.
        if (!eigen || !regel->AbhaengigkeitsKontrolle(eigen)) {
            grund = regel->Wartegrund(eigen);
            // A train standing here waits under the rule: the station lets
            // it go once its dependencies are met.
            if (zug == m_zug)
                bahnhof->ZugWarten(regel, this, zug);
            return false;
        }
    }
    // A train that is to dwell, turn or be parked here gets no route on
    // before it has arrived.
    if (m_zug || regel->ZugFunktion() <= 0)
        return true;
    // Reached only while the box is empty. With function 1 an approaching train is refused here;
    // once setZug has placed it in the box, the same rule lets it pass and the dwell is left to
    // Weiterfahrt.
    grund = QStringLiteral("Der Zug soll im Bahnhof halten: vor seiner Ankunft gibt es keine Ausfahrt.");
    return false;
}

colSperrliste* clsZugbox::Sperrliste()
{
    if (!m_sperrliste)
        m_sperrliste = std::make_unique<colSperrliste>();
    return m_sperrliste.get();
}

void clsZugbox::setSperrliste(std::unique_ptr<colSperrliste> liste)
{
    m_sperrliste = std::move(liste);
}

Bahnhoefe* clsZugbox::EinfahrgleisVon()
{
    if (!m_einfahrgleisVon)
        m_einfahrgleisVon = std::make_unique<Bahnhoefe>();
    return m_einfahrgleisVon.get();
}

Bahnhoefe* clsZugbox::AusfahrgleisVon()
{
    if (!m_ausfahrgleisVon)
        m_ausfahrgleisVon = std::make_unique<Bahnhoefe>();
    return m_ausfahrgleisVon.get();
}

// Only the station's key is stored, so the station is looked up afresh at each call and callers
// have to expect null.
clsBahnhof* clsZugbox::Bahnhof() const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (m_bahnhofKey.isEmpty() || !anwendung)
        return nullptr;
    return anwendung->Bahnhofsverwaltung()->Bahnhoefe()->Item(m_bahnhofKey);
}

void clsZugbox::setBahnhof(clsBahnhof* bahnhof)
{
    m_bahnhofKey = bahnhof ? bahnhof->Key() : QString();
}

clsZug* clsZugbox::Zug() const
{
    return m_zug.data();
}

// Collects the boxes marked with one feedback input, in all diagrams. Number 0 stands for no mark
// and would match every unmarked box, so it returns an empty list.
QList<clsZugbox*> clsZugbox::MitUnbekanntemZug(qint16 nummer)
{
    QList<clsZugbox*> boxen;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Gleisbilder() || nummer == 0)
        return boxen;
    for (clsGleisbild* gb : *anwendung->Gleisbilder())
        for (clsElemente* e : *gb->Elemente())
            if (clsZugbox* box = e->ZugBox(); box && box->UnbekannterZug() == nummer)
                boxen << box;
    return boxen;
}

// Puts a train into the box, or empties it when given null. Both ways first drop what belonged to
// the former train: its refusal text, its number signal and its mark for a changed number.
// Entering then goes from the stations to the decision, the routes and finally the look-ahead, and
// each later step relies on the earlier ones.
void clsZugbox::setZug(clsZug* zug)
{
    // The key stays when the train leaves the list without the box being
    // emptied (its file is replaced): the box names it as before.
    m_zugKeyGelesen = zug ? zug->Key() : QString();
    m_zugAusDatei = false;
    m_hindernis.clear();
    // Otherwise a former train's change of number would go on redrawing this box.
    QObject::disconnect(m_nummernwechsel);
    QPointer<clsZugbox> selbst = this;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // The user has said what stands in the box: the train its contact
    // reported is known now, also for the other boxes of that block.
    if (const qint16 unbekannt = std::exchange(m_unbekannterZug, qint16(0)); unbekannt) {
        // This box's own mark is already 0 here, so the search returns only the others.
        for (clsZugbox* box : MitUnbekanntemZug(unbekannt))
            box->setUnbekannterZug(0);
    }
    m_nummerGewechselt = nullptr;
    if (!zug) {
        // The train leaves a station track: its departure is stamped.
        clsBahnhof* bahnhof = m_zug ? Bahnhof() : nullptr;
        // The departure is stamped while the train is still linked, because the entry is found by
        // the train's key.
        if (clsBahnhofszug* eintrag = bahnhof ? bahnhof->Bahnhofzuege()->Item(m_zug->Key()) : nullptr)
            eintrag->setAusfahrzeit(clsUhr::Betriebszeit());
        // Unlinked before the drawing below, which chooses label and block colour by whether a
        // train is here, and before the waiting requests are served.
        m_zug = nullptr;
        BoxZeichnen(false);
        // A departure still planned for the train that has gone must not act on the next one.
        if (anwendung && anwendung->Fahrwuensche())
            anwendung->Fahrwuensche()->Ausfahrten()->Remove(AusfahrtKey());
        BlockAusleuchten(false);
        // Comes last, since the exit it starts may lead back into this box and change its state.
        EinfahrwunschBedienen();
        return;
    }
    QPointer<clsZug> halt = zug;
    // The stations learn of the train first: arrived on a station track,
    // or approaching over an entry track.
    if (QPointer<clsBahnhof> bahnhof = Bahnhof()) {
        if (clsBahnhofszug* eintrag = bahnhof->Bahnhofzuege()->Eintrag(zug->Key())) {
            eintrag->setBahnhofsgleis(this);
            eintrag->setZug(zug);
            eintrag->setEinfahrzeit(clsUhr::Betriebszeit());
        }
        bahnhof->ZugAnkunft();
        if (!selbst || !halt)
            return;
    }
    if (m_einfahrgleisVon) {
        for (const QPointer<clsBahnhof>& bahnhof : m_einfahrgleisVon->Schnappschuss()) {
            clsBahnhofszug* eintrag = bahnhof ? bahnhof->Bahnhofzuege()->Eintrag(zug->Key()) : nullptr;
            if (!eintrag)
                continue;
            eintrag->setEinfahrGleis(this);
            eintrag->setZug(zug);
            // The train is only approaching the station, so track and times of an earlier stay are
            // cleared; the arrival on a station track fills them in again.
            eintrag->setBahnhofsgleis(nullptr);
            eintrag->setAusfahrzeit(QDateTime());
            eintrag->setEinfahrzeit(QDateTime());
        }
    }
    // From here on the box counts as occupied. Weiterfahrt regards the train as arrived only when
    // this link and the train's own link back to the box, set just below, agree.
    m_zug = zug;
    m_nummernwechsel = connect(zug, &clsZug::Nummernwechsel, this, &clsZugbox::ZugNummerGewechselt);
    zug->setZugBox(this);
    ZugnummerEintragen(false);
    // The decision and the look-ahead run the route engine, which works on
    // this box and others: each step checks that box and train are still there.
    Weiterfahrt();
    if (!selbst || !halt)
        return;
    // The route the target box names gets the train for its contacts; so
    // does every route set out of this box, which takes it as its train
    // when it had none: its contacts stop it before a signal at stop, also
    // on a route out the other way, or one whose target the box has
    // forgotten since.
    anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Fahrstrassen()) {
        clsZugbox* ziel = m_zielbox.data();
        // Works on a copy of the route list with guarded pointers, because entering the train can
        // change the list or end this box.
        for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            if (!selbst || !halt)
                return;
            if (!route || route->Aufgeloest())
                continue;
            const clsElemente* start = route->StartElement();
            const bool hinaus = start && start->ZugBox() == this;
            if (!hinaus && !(ziel && route->Key() == ziel->FSKey()))
                continue;
            if (hinaus && !route->Zug())
                route->setZug(halt.data());
            route->Zugeintragen(halt.data());
        }
    }
    if (!selbst || !halt)
        return;
    qint16 zaehler = 0;
    // The count starts at this box, which passes itself as the box before.
    Zugmeldung(zaehler, halt.data(), this);
    if (selbst)
        BlockAusleuchten(false);
}

// Connected to the train's signal in setZug and cut off by the next setZug.
void clsZugbox::ZugNummerGewechselt()
{
    BoxZeichnen(false);
    ZugnummerEintragen(false);
}

// Redraws the three cells of the box and, if the train's type has a background colour, the label
// that lies under the number. With erzwingen it also draws when the diagram is not visible, but
// the diagram's window must exist.
void clsZugbox::BoxZeichnen(bool erzwingen)
{
    clsElemente* element = m_pclass.data();
    clsGleisbild* gb = element ? element->ParentGBild() : nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!gb || !anwendung || !anwendung->Symbol() || !(gb->Visible() || erzwingen))
        return;
    clsGleisbildAnzeige* fenster = gb->FormVorhanden();
    clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    const qint16 x = element->x(), y = element->y();
    // Type 124 lies flat and takes the next two cells to the right; any other type takes the two
    // below.
    const bool waagerecht = element->Typ() == 124;
    for (int i = 0; i < 3; ++i) {
        const qint16 zx = waagerecht ? qint16(x + i) : x;
        const qint16 zy = waagerecht ? y : qint16(y + i);
        clsElemente* zelle = i == 0 ? element : gb->Elemente()->Item(colElemente::Schluessel(zx, zy));
        if (zelle)
            anwendung->Symbol()->SymbolZeichnen(bild, zx, zy, zelle->Typ(), zelle, false);
    }
    bild->Refresh();
    bild->setDrawMode(13);
    clsZugTyp* typ = m_zug ? m_zug->Typ() : nullptr;
    // No train, no type or a negative colour all end in -1 or below, and the box stays without a
    // label.
    const qint32 grund = typ ? clsZugTyp::Farbwert(typ->Hintergrundfarbe()) : -1;
    if (grund < 0)
        return;
    // The label under the number, corner to opposite corner.
    const int c = modVantrel::RasterX;
    // The sizes keep the label inside three cells. At 21 pixels per cell it runs from 2 to 60 of
    // 63; at 28, for example, from 3 to 80 of 84.
    const int rand = c == 21 ? 2 : 3;
    const int x1 = x * c + rand, y1 = y * c + rand;
    const int lang = c == 21 ? 58 : 3 * c - 7;
    const int breit = c == 21 ? 16 : 22;
    bild->Rechteck(QRect(QPoint(x1, y1), waagerecht ? QPoint(x1 + lang, y1 + breit) : QPoint(x1 + breit, y1 + lang)),
                   grund);
    bild->Refresh();
}

// The box is drawn first, which wipes the old number, and the new number goes on top. Without a
// train it ends there, with the field blank.
void clsZugbox::ZugnummerEintragen(bool erzwingen)
{
    clsElemente* element = m_pclass.data();
    clsGleisbild* gb = element ? element->ParentGBild() : nullptr;
    if (!gb || !(gb->Visible() || erzwingen))
        return;
    BoxZeichnen(erzwingen);
    if (!m_zug)
        return;
    clsGleisbildAnzeige* fenster = gb->FormVorhanden();
    clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    const int c = modVantrel::RasterX;
    const int x = element->x() * c, y = element->y() * c;
    const int rand = c == 21 ? 5 : 7;
    clsZugTyp* typ = m_zug->Typ();
    const qint32 farbe = typ ? clsZugTyp::Farbwert(typ->Textfarbe()) : 0;
    const int hoehe = c == 21 ? 12 : 15;
    // In an upright box the text starts near the lower end, at 55 of 63 pixels for cells of 21,
    // and is drawn with the other orientation flag. A negative text colour falls back to 0, black.
    if (element->Typ() == 124)
        bild->Text(x + rand, y + rand, m_zug->Zugnummer(), qMax(farbe, 0), false, hoehe);
    else
        bild->Text(x + rand, y + (c == 21 ? 55 : 73), m_zug->Zugnummer(), qMax(farbe, 0), true, hoehe);
    bild->Refresh();
}

// Created on first use, so BlockAusleuchten can use the result without a null test. BlockRU works
// the same way.
clsBlockpruefung* clsZugbox::BlockLO()
{
    if (!m_blockLO)
        m_blockLO = std::make_unique<clsBlockpruefung>();
    return m_blockLO.get();
}

void clsZugbox::setBlockLO(std::unique_ptr<clsBlockpruefung> block)
{
    m_blockLO = std::move(block);
}

clsBlockpruefung* clsZugbox::BlockRU()
{
    if (!m_blockRU)
        m_blockRU = std::make_unique<clsBlockpruefung>();
    return m_blockRU.get();
}

void clsZugbox::setBlockRU(std::unique_ptr<clsBlockpruefung> block)
{
    m_blockRU = std::move(block);
}

// The direction check runs before the lighting, because only sides whose RichungOK holds are lit.
void clsZugbox::RichtungsChek(bool aufloesen)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Fahrstrassen() && m_pclass)
        anwendung->Fahrstrassen()->RichtungsKontrolle(m_pclass.data());
    BlockAusleuchten(aufloesen);
}

// Colours the monitored block on both sides of the box: one colour with a train in it, another
// without, and white when loeschen is set. A hidden diagram is left alone.
void clsZugbox::BlockAusleuchten(bool loeschen)
{
    clsElemente* element = m_pclass.data();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!element || !anwendung || !anwendung->Symbol() || !anwendung->Settings())
        return;
    qint32 farbe = m_zug ? anwendung->Settings()->FarbeBelegt() : anwendung->Settings()->FarbeUeberwachung();
    if (loeschen)
        farbe = 0xFFFFFF;
    clsGleisbild* gb = element->ParentGBild();
    if (!gb || !gb->Visible())
        return;
    clsSymbol* symbol = anwendung->Symbol();
    const qint16 x = element->x(), y = element->y();
    const qint16 g = element->UeGrenze();
    // Lights one side, first the box's own cell at the given position and then each step recorded
    // for the block. A side whose direction is not confirmed is skipped completely.
    const auto seite = [&](clsBlockpruefung* block, int maske, qint16 zx, qint16 zy) {
        if (!block->RichungOK())
            return;
        symbol->Ausleuchten(element, maske, farbe, zx, zy, 0);
        for (clsLeuchtSchritt* schritt : block->LeuchtSchritte()->Objekte()) {
            if (clsElemente* e = schritt->Element())
                symbol->Ausleuchten(e, schritt->Symbol(), farbe, e->x(), e->y(), 0);
        }
    };
    // The upright and the flat type differ only in the masks and in where the RU end lies, two
    // cells below or two to the right. A limit of 0 lights both sides, 1 only LO and 2 only RU.
    if (element->Typ() == 114) {
        if (g == 0 || g == 1)
            seite(BlockLO(), 8, x, y);
        if (g == 0 || g == 2)
            seite(BlockRU(), 2, x, qint16(y + 2));
    } else if (element->Typ() == 124) {
        if (g == 0 || g == 1)
            seite(BlockLO(), 1, x, y);
        if (g == 0 || g == 2)
            seite(BlockRU(), 4, qint16(x + 2), y);
    }
    if (!m_zug)
        symbol->Ausleuchten(element, 16, farbe, x, y, 0);
}

// Writes the box's line, then one record per exit rule and one per lock entry. Laden reads them in
// this order, so the two methods have to change together.
void clsZugbox::Speichern(clsDateiSchreiber& datei) const
{
    const qint32 regeln = m_ausFahrwege ? m_ausFahrwege->Count() : 0;
    const qint32 sperren = m_sperrliste ? m_sperrliste->Count() : 0;
    // Packs two facts into one field: the sign is m_resSperr and the size is the number of lock
    // entries. With three entries and -1 the file gets -3; a 0 tells the reader that no entries
    // follow.
    const qint16 sperrwert = qint16(qBound(-32768, m_resSperr * sperren, 32767));
    // While the train is not linked, the key read earlier is written back, so saving does not lose
    // it.
    datei.Schreiben(m_einfahrt, m_ausfahrtLO, m_ausLOEntscheid, m_ausfahrtRU, m_ausRUEntscheid, m_namen,
                    m_automatikmodus, m_gleislaenge, m_zug ? m_zug->Key() : m_zugKeyGelesen, regeln, sperrwert);
    if (m_ausFahrwege) {
        for (const clsAusFahrweg* regel : *m_ausFahrwege)
            regel->Speichern(datei);
    }
    // A value other than 0 also proves that the lock list exists, since a missing list counts as 0
    // entries.
    if (sperrwert != 0) {
        for (const clsSperrZug* eintrag : *m_sperrliste)
            datei.Schreiben(eintrag->Key(), eintrag->Bedingung(), eintrag->Kriterium());
    }
}

// Reads what Speichern writes. Only "Version 1.1" has the two counts and the records after them;
// any other version ends with the first line. False means that a line could not be read.
bool clsZugbox::Laden(clsDateiLeser& datei, const QString& version)
{
    const bool neu = version == QStringLiteral("Version 1.1");
    // The line number is taken before reading, so that the check and any message refer to the line
    // where the record began.
    int zeile = datei.Zeile();
    QString zugKey;
    qint32 regeln = 0;
    qint16 sperrwert = 0;
    datei.Satz(m_einfahrt, m_ausfahrtLO, m_ausLOEntscheid, m_ausfahrtRU, m_ausRUEntscheid, m_namen,
               m_automatikmodus, m_gleislaenge, zugKey);
    if (neu)
        datei.Satz(clsDateiLeser::Anzahl{regeln}, sperrwert);
    if (!datei.ZeilePruefen(zeile))
        return false;

    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // While the trains are not loaded (or not this one) the box keeps the
    // key, and the file keeps naming the train.
    m_zugKeyGelesen = zugKey;
    if (!zugKey.isEmpty()) {
        if (clsZug* zug = anwendung ? anwendung->Zugverwaltung()->Zuege()->Item(zugKey) : nullptr) {
            // Linked directly and not through setZug, which would stamp station times and ask for
            // routes while the project is still loading.
            m_zug = zug;
            m_zugAusDatei = true;
            zug->setZugBox(this);
        }
    }
    if (!neu)
        return true;

    for (qint32 i = 0; i < regeln; ++i) {
        zeile = datei.Zeile();
        QString key;
        datei.Lesen(key);
        // A key that is present already reads its line and is dropped.
        clsAusFahrweg dummy;
        clsAusFahrweg* regel = AusFahrwege()->Add(key);
        if (!(regel ? regel : &dummy)->Laden(datei, zeile))
            return false;
        if (!regel)
            datei.Vermerken(zeile, QStringLiteral("Das Zugnummernfeld \"%1\" hat eine zweite Ausfahrregel mit dem "
                                                  "Schlüssel %2; sie wird nicht übernommen.")
                                       .arg(m_namen, key));
    }

    // Widened to int before the sign is dropped: the size of the lowest value, 32768, does not fit
    // into 16 bits.
    const int sperren = std::abs(int(sperrwert));
    for (int i = 0; i < sperren; ++i) {
        zeile = datei.Zeile();
        QString key, kriterium;
        qint16 bedingung = 0;
        // All three fields are read before the entry is added, so a duplicate key uses up its own
        // line and the next entry starts in the right place.
        datei.Satz(key, bedingung, kriterium);
        if (!datei.ZeilePruefen(zeile))
            return false;
        if (clsSperrZug* eintrag = Sperrliste()->Add(key)) {
            eintrag->setBedingung(bedingung);
            eintrag->setKriterium(kriterium);
        } else {
            datei.Vermerken(zeile, QStringLiteral("Das Zugnummernfeld \"%1\" hat einen zweiten Eintrag %2 in seiner "
                                                  "Sperrliste; er wird nicht übernommen.")
                                       .arg(m_namen, key));
        }
    }
    // The sign restores m_resSperr: -3 has just read three entries and now gives -1. A 0 leaves
    // the member as it was.
    if (sperrwert > 0)
        m_resSperr = 1;
    else if (sperrwert < 0)
        m_resSperr = -1;
    return true;
}
