/*
 * Tries the exits of train-number boxes once their time has passed, starts trains again that were
 * left standing by a withdrawn route, and ends or resumes automatic running. Fahrversuch drives
 * the regular work: it goes through the due exits, then the noted withdrawals, then brings the
 * rows of the window up to date. Withdrawals gather in m_zurueckgenommen until
 * Stillstandskontrolle takes them. Sending a train out can change the lists and even end this
 * object, so the loops that do it walk copies with guarded pointers. The window gets its rows
 * either as a whole from Zeilen or singly as exits come and go.
 */
#include "automation/clsFahrwuensche.h"

#include "app/clsHauptfenster.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwunschAnzeige.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "automation/colAusfahrten.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "locos/clsLok.h"
#include "stations/clsWarteZug.h"
#include "trains/clsVzZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZugLoks.h"
#include "diagram/clsElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colWartendeZuege.h"
#include "trains/clsZug.h"

#include <utility>

namespace {
clsFahrwuensche::AnzeigeFabrik& Fahrwunschfabrik()
{
    // Built at first use, so a factory can be installed at any moment of program start. All
    // objects of the class share it, and it stays empty until setAnzeigeFabrik fills it.
    static clsFahrwuensche::AnzeigeFabrik fabrik;
    return fabrik;
}

// How a row names its box: by its name, else by its place.
QString Boxname(const clsZugbox* box)
{
    return box ? modVantrel::ElementOrt(box->PClass()) : QString();
}

// The row of a timed exit: the box's name (or place), the number of the train standing
// in it now, the due time (as a time of day: the due time is kept on the
// operating time, which lags behind after a stop of the layout), what the
// train waits for.
QStringList FahrwunschZeile(const clsAusfahrt* ausfahrt)
{
    // Without a box the row still shows its time, with the other columns empty. The four strings
    // keep the column order of the other rows made in Zeilen.
    const clsZugbox* box = ausfahrt->ZugBox();
    const clsZug* zug = box ? box->Zug() : nullptr;
    return {Boxname(box), zug ? QString::number(zug->Nummer()) : QString(),
            clsUhr::Uhrzeit(ausfahrt->Ausfahrzeit()).toString(QStringLiteral("HH:mm")),
            box ? box->Wartegrund() : QString()};
}
}

clsFahrwuensche::clsFahrwuensche(QObject* parent) : QObject(parent) {}

clsFahrwuensche::~clsFahrwuensche()
{
    // The window goes before the list: a row removal that arrives while the list is being
    // destroyed then finds no window to write to.
    AnzeigeSchliessen();
    m_ausfahrten.reset();
}

// Makes the list at the first call and keeps ownership. A pointer taken from here is no longer
// valid after setAusfahrten, which destroys the list it replaces.
colAusfahrten* clsFahrwuensche::Ausfahrten()
{
    if (!m_ausfahrten)
        m_ausfahrten = std::make_unique<colAusfahrten>(this);
    return m_ausfahrten.get();
}

// Takes over a finished list and ties it to this object. With none given, the next call of
// Ausfahrten makes an empty one.
void clsFahrwuensche::setAusfahrten(std::unique_ptr<colAusfahrten> ausfahrten)
{
    m_ausfahrten = std::move(ausfahrten);
    if (m_ausfahrten)
        m_ausfahrten->setFahrwuensche(this);
}

void clsFahrwuensche::Fahrversuch()
{
    const QDateTime jetzt = clsUhr::Betriebszeit();
    // A try may file and drop exits, this one among them: the walk goes
    // over the exits there were, skips those that have gone, and drops an
    // exit only while it is still the one in the list.
    for (const QPointer<clsAusfahrt>& ausfahrt : Ausfahrten()->Schnappschuss()) {
        // An exit is due only when its time is strictly past: one set for 10:15:00.000 is left
        // alone at exactly that moment and tried at the next call after it.
        if (!ausfahrt || !(ausfahrt->Ausfahrzeit() < jetzt))
            continue;
        QPointer<clsZugbox> box = ausfahrt->ZugBox();
        bool erledigt = false;
        // An exit without a box is dropped. An empty box keeps its exit only if it is a start box
        // whose attempt failed. With a train in the box, the exit stays until the train is ready
        // and Ausfahren reports success, so a failed attempt is repeated at the next call.
        if (!box)
            erledigt = true;
        else if (!box->Zug())
            erledigt = !box->StartBox() || box->Ausfahren(true, nullptr);
        else if (box->Zug()->Bereit())
            erledigt = box->Ausfahren(true, nullptr);
        if (erledigt && ausfahrt)
            Ausfahrten()->Entfernen(ausfahrt);
    }
    // The check sends trains out, after which this object may be gone; the guard must be asked
    // before the refresh touches a member.
    QPointer<clsFahrwuensche> ich(this);
    Stillstandskontrolle();
    if (!ich)
        return;
    Auffrischen();
}

// Notes a box whose route was withdrawn for the next Stillstandskontrolle. A box has one entry and
// the latest direction wins: reports with 1 and then 4 leave a single entry with 4.
void clsFahrwuensche::AusfahrtZurueckgenommen(clsZugbox* box, qint16 richtung)
{
    if (!box)
        return;
    for (auto& [b, r] : m_zurueckgenommen)
        if (b == box) {
            r = richtung;
            return;
        }
    m_zurueckgenommen.append({box, richtung});
}

void clsFahrwuensche::AusfahrtBleibtZurueck(clsZugbox* box)
{
    // Entries whose box has been destroyed compare equal to a null pointer, so a call with none
    // clears out those.
    m_zurueckgenommen.removeIf([box](const QPair<QPointer<clsZugbox>, qint16>& eintrag) { return eintrag.first == box; });
}

// Gives the trains in the noted boxes one new attempt to leave. The conditions are checked before
// the notes are taken, so while the mode is wrong, the connection is off or the layout is stopped,
// the notes are kept for a later call.
void clsFahrwuensche::Stillstandskontrolle()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || (anwendung->Modus() != 12 && anwendung->Modus() != 13) || !anwendung->Fahrstrassen()
        || !anwendung->Settings() || !anwendung->Settings()->SoftwareZugHalt())
        return;
    const clsSenden* senden = anwendung->Senden();
    if (!senden || !senden->Online() || senden->Angehalten())
        return;
    clsZugVerzoegerung* verzoegerung =
        anwendung->Zugverwaltung() ? anwendung->Zugverwaltung()->ZugVerzoegerung() : nullptr;
    // A train of the program, standing, ready, and not due to start by a
    // delayed departure already.
    const auto steht = [verzoegerung](clsZug* zug) {
        // A hand-driven train, or one without a leading loco, counts as not standing here and is
        // left alone.
        const clsLok* lok = zug && !zug->Handgesteuert() ? zug->ZugLoks()->FuehrendeLok() : nullptr;
        if (!lok || lok->SollSpeed() != 0 || lok->IstSpeed() != 0 || !zug->Bereit())
            return false;
        // The entry is found by key, but it holds the train back only if it carries this very
        // train.
        const clsVzZug* abfahrt = verzoegerung ? verzoegerung->VzZugliste()->Item(zug->Key()) : nullptr;
        return !abfahrt || abfahrt->Zug() != zug;
    };
    QPointer<clsFahrwuensche> ich(this);
    // The notes are emptied before the walk. A withdrawal reported during one of the exits below
    // lands in the fresh list and waits for the next call instead of changing the one being
    // walked.
    const QList<QPair<QPointer<clsZugbox>, qint16>> boxen = std::exchange(m_zurueckgenommen, {});
    for (const auto& [box, richtung] : boxen) {
        if (!ich)
            return;
        clsZug* zug = box ? box->Zug() : nullptr;
        // A box with a target already has its way on, and a box with a timed exit on file is
        // served by Fahrversuch; a second request here would compete with both.
        if (!zug || box->Zielbox() || !steht(zug) || Ausfahrten()->Item(box->AusfahrtKey()))
            continue;
        bool wartet = false;
        // A waiting entry without a train stands for whichever train is in the box; one that names
        // another train does not count.
        if (clsBahnhof* bahnhof = box->Bahnhof())
            for (const clsWarteZug* w : *bahnhof->WartendeZuege())
                wartet = wartet || (w->ZugBox() == box && (!w->Zug() || w->Zug() == zug));
        if (wartet)
            continue;
        // The train stands as it stood before its route was withdrawn.
        if (box->FahrRichtung() == 0 && richtung != 0)
            box->setFahrRichtung(richtung);
        // The result is not looked at: the note is used up either way, and the box comes back here
        // only after another withdrawal is reported.
        box->Ausfahren(true, nullptr);
    }
}

// Drops the exits marked as departures and leaves the others on file. It walks a copy because
// Entfernen changes the list.
void clsFahrwuensche::AbfahrtenBeenden()
{
    for (const QPointer<clsAusfahrt>& ausfahrt : Ausfahrten()->Schnappschuss()) {
        if (ausfahrt && ausfahrt->Abfahrt())
            Ausfahrten()->Entfernen(ausfahrt);
    }
}

// Stops new starts first, by dropping departures and delayed departures, and then marks the routes
// so that running trains halt at their ends. The marking is done only with SoftwareZugHalt set.
// Returns the message for the user, empty when there is no application object.
QString clsFahrwuensche::AutomatikBeenden()
{
    AbfahrtenBeenden();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung)
        return QString();
    if (clsZugverwaltung* zuege = anwendung->Zugverwaltung(); zuege && zuege->ZugVerzoegerung())
        zuege->ZugVerzoegerung()->VzZugliste()->Clear();
    QStringList halten;
    const bool programm = anwendung->Settings() && anwendung->Settings()->SoftwareZugHalt();
    if (programm && anwendung->Fahrstrassen()) {
        // A train that has passed the point where it brakes for its target
        // signal, its way on set and clear, cannot stop before that signal
        // any more: it runs on to the box its route on leads to and stops
        // there.
        QList<QPointer<clsFarhrstasse>> weiter;
        for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            clsZug* zug = route && route->Typ() == 1 && !route->Aufgeloest() ? route->Zug() : nullptr;
            const clsLok* lok = zug && !zug->Handgesteuert() ? zug->ZugLoks()->FuehrendeLok() : nullptr;
            // Standing trains are passed over because the message names only moving ones; their
            // routes are marked in the second pass.
            if (!lok || (lok->SollSpeed() == 0 && lok->IstSpeed() == 0))
                continue;
            // Example: a train is past the braking point of route A and has route B set beyond it.
            // A goes into weiter and both passes leave it unmarked, while B, if it is of type 1
            // and its own braking point is not passed, is marked and becomes the place to stop.
            if (route->BremspunktUeberfahren()) {
                weiter << route;
                continue;
            }
            route->AmZielHalten(true);
            // A train can hold several routes. Its number is listed once, since the size of the
            // list chooses between the singular and the plural message.
            if (!halten.contains(zug->Zugnummer()))
                halten << zug->Zugnummer();
        }
        // A standing train whose route waits for the station's report does
        // not start on it any more either.
        for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss()) {
            if (route && route->Typ() == 1 && !route->Aufgeloest() && !weiter.contains(route))
                route->AmZielHalten(true);
        }
    }
    if (halten.isEmpty())
        return QStringLiteral("Automatikbetrieb beendet: kein Zug fährt mehr an.");
    if (halten.size() == 1)
        return QStringLiteral("Automatikbetrieb beendet: %1 hält an der Box, in die seine Fahrstraße führt; kein Zug "
                              "fährt mehr an.")
            .arg(halten.first());
    return QStringLiteral("Automatikbetrieb beendet: %1 halten an den Boxen, in die ihre Fahrstraßen führen; kein Zug "
                          "fährt mehr an.")
        .arg(halten.join(QStringLiteral(", ")));
}

// Takes the halt marks off all routes before any train is started, as a train would otherwise set
// off on a route still marked to hold it. Then it goes through the occupied boxes and starts the
// trains on routes already set or requests an exit.
void clsFahrwuensche::AutomatikBeginnen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || !anwendung->Fahrstrassen())
        return;
    for (const QPointer<clsFarhrstasse>& route : anwendung->Fahrstrassen()->Fahrstrassenliste()->Schnappschuss())
        if (route)
            route->AmZielHalten(false);
    // The boxes as they are now; each step may change the others.
    QList<QPointer<clsZugbox>> boxen;
    for (clsGleisbild* gb : anwendung->Gleisbilder()->Schnappschuss())
        if (gb)
            for (clsElemente* e : *gb->Elemente())
                if (clsZugbox* box = e->ZugBox(); box && box->Zug())
                    boxen << box;
    for (const QPointer<clsZugbox>& box : std::as_const(boxen)) {
        clsZug* zug = box ? box->Zug() : nullptr;
        const clsLok* lok = zug ? zug->ZugLoks()->FuehrendeLok() : nullptr;
        // Unlike the standstill check, this lets a train without a leading loco through. The route
        // engine is asked for again in each round because the step before may have changed things.
        if (!box || !zug || (lok && lok->SollSpeed() != 0) || !anwendung->Fahrstrassen())
            continue;
        // The way out is already set, so the train is started on it and no new exit is requested.
        // A route with a halt reason is left as it is.
        if (box->Zielbox()) {
            if (clsFarhrstasse* route = box->Ausfahrstrasse(); route && route->Haltgrund().isEmpty())
                route->StehendenZugAnfahren();
            continue;
        }
        if (box->Ausfahrhindernis().isEmpty() || Ausfahrten()->Item(box->AusfahrtKey()))
            continue;
        if (clsBahnhof* bahnhof = box->Bahnhof()) {
            bool wartet = false;
            for (const clsWarteZug* w : *bahnhof->WartendeZuege())
                wartet = wartet || (w->ZugBox() == box && (!w->Zug() || w->Zug() == zug));
            if (wartet)
                continue;
        }
        box->Ausfahren(true, nullptr);
    }
}

// Collects the rows from three sources: timed exits, trains halted on their routes and trains
// waiting in stations. The keys keep the sources apart, for example "Halt 5" for route "5" and
// "7|3" for entry "3" of station "7", and Auffrischen matches rows by them.
QList<QPair<QString, QStringList>> clsFahrwuensche::Zeilen() const
{
    QList<QPair<QString, QStringList>> zeilen;
    // Read directly and not through Ausfahrten, which would create the list and cannot be called
    // from a const method.
    if (m_ausfahrten) {
        for (const clsAusfahrt* ausfahrt : *m_ausfahrten)
            zeilen.append({ausfahrt->Key(), FahrwunschZeile(ausfahrt)});
    }
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // The trains a contact of their routes stopped short of the target box,
    // keyed by their routes.
    if (anwendung && anwendung->Fahrstrassen()) {
        for (const clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste()) {
            const QString grund = route->Haltgrund();
            const clsZugbox* box = route->StartElement() ? route->StartElement()->ZugBox() : nullptr;
            const clsZug* zug = route->Zug();
            if (grund.isEmpty() || !box || !zug)
                continue;
            zeilen.append({QStringLiteral("Halt ") + route->Key(),
                           {box->Namen(), QString::number(zug->Nummer()), QString(), grund}});
        }
    }
    // The trains waiting in stations, keyed by their station and entry.
    if (!anwendung || !anwendung->Bahnhofsverwaltung())
        return zeilen;
    for (clsBahnhof* bahnhof : *anwendung->Bahnhofsverwaltung()->Bahnhoefe()) {
        for (const clsWarteZug* w : *bahnhof->WartendeZuege()) {
            const clsZugbox* box = w->ZugBox();
            // The train is taken from the box, not from the waiting entry, so an entry whose box
            // is empty gives no row.
            const clsZug* zug = box ? box->Zug() : nullptr;
            if (!zug)
                continue;
            zeilen.append({bahnhof->Key() + QLatin1Char('|') + w->Key(),
                           {Boxname(box), QString::number(zug->Nummer()), QString(), box->Wartegrund()}});
        }
    }
    return zeilen;
}

// Matches the window to Zeilen by difference: rows whose key is gone are removed, then all current
// rows are written. Rows that remain are not taken out in between. Keys are compared without
// regard to case.
void clsFahrwuensche::Auffrischen()
{
    clsFahrwunschAnzeige* anzeige = Anzeige();
    if (!m_sichtbar || !anzeige)
        return;
    const QList<QPair<QString, QStringList>> zeilen = Zeilen();
    QStringList keys;
    for (const auto& zeile : zeilen)
        keys << zeile.first.toLower();
    for (const QString& key : anzeige->Zeilenschluessel()) {
        if (!keys.contains(key.toLower()))
            anzeige->ZeileEntfernen(key);
    }
    for (const auto& zeile : zeilen)
        anzeige->ZeileSetzen(zeile.first, zeile.second);
}

// The window may be destroyed from outside. If it is a QObject, the guarded pointer turns null and
// tells so; m_anzeigeIstObjekt separates that case from a window that never was a QObject, whose
// guarded pointer is null from the start.
clsFahrwunschAnzeige* clsFahrwuensche::Anzeige() const
{
    if (!m_anzeige || (m_anzeigeIstObjekt && !m_anzeigeObjekt))
        return nullptr;
    return m_anzeige;
}

void clsFahrwuensche::setAnzeigeFabrik(AnzeigeFabrik fabrik)
{
    Fahrwunschfabrik() = std::move(fabrik);
}

void clsFahrwuensche::AnzeigeSchliessen()
{
    clsFahrwunschAnzeige* anzeige = Anzeige();
    // The members are cleared before Schliessen is called. A close report sent from within it then
    // no longer matches in AnzeigeGeschlossen and leaves m_sichtbar untouched.
    m_anzeige = nullptr;
    m_anzeigeObjekt = nullptr;
    m_anzeigeIstObjekt = false;
    if (anzeige)
        anzeige->Schliessen();
}

void clsFahrwuensche::setVisibleFahrwuensche(bool sichtbar)
{
    // Must be set before the filling below, since Auffrischen does nothing while it is false. An
    // open window is closed in either case, so showing it again makes a new one.
    m_sichtbar = sichtbar;
    AnzeigeSchliessen();
    if (sichtbar && Fahrwunschfabrik()) {
        if (std::unique_ptr<clsFahrwunschAnzeige> neu = Fahrwunschfabrik()()) {
            // Ownership is given up here: this class does not delete the window, it only asks it
            // to close.
            m_anzeige = neu.release();
            m_anzeigeObjekt = dynamic_cast<QObject*>(m_anzeige);
            m_anzeigeIstObjekt = m_anzeigeObjekt != nullptr;
            Auffrischen();
            // Asked for again because the window may have gone while it was being filled.
            if (clsFahrwunschAnzeige* a = Anzeige())
                a->Zeigen();
        }
    }
    MenueHaken();
}

void clsFahrwuensche::AnzeigeGeschlossen(clsFahrwunschAnzeige* anzeige)
{
    // A late report from a window that has since been replaced is ignored, so it cannot hide its
    // successor.
    if (!anzeige || anzeige != m_anzeige)
        return;
    m_anzeige = nullptr;
    m_anzeigeObjekt = nullptr;
    m_anzeigeIstObjekt = false;
    m_sichtbar = false;
    MenueHaken();
}

void clsFahrwuensche::MenueHaken()
{
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->MenueHaken(QStringLiteral("mnuAnsicht"), 54, m_sichtbar);
}

// Adds the row of one new exit without a full refresh. While the window is hidden nothing is lost,
// as opening it fills it from Zeilen.
void clsFahrwuensche::AddFahrwunsch(clsAusfahrt* ausfahrt)
{
    clsFahrwunschAnzeige* anzeige = Anzeige();
    if (m_sichtbar && anzeige && ausfahrt)
        anzeige->ZeileHinzu(ausfahrt->Key(), FahrwunschZeile(ausfahrt));
}

void clsFahrwuensche::RemoveFahrwunsch(const QString& key)
{
    if (clsFahrwunschAnzeige* anzeige = Anzeige())
        anzeige->ZeileEntfernen(key);
}
