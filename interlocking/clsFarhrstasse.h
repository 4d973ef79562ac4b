#pragma once

#include "interlocking/clsStillstand.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class clsElemente;
class clsFsSchritt;
class clsKontakt;
class clsGleisbild;
class clsSignalinfo;
class clsZug;
class clsZugbox;
class colFsSchritte;
class colWeichenSollstellungen;

// One established route: the cells it passes (its steps), the cells of its
// overlap beyond the target signal, the turnouts that give it flank
// protection, the turnouts it has commanded, its start and target, and the
// train it carries. It is kept in the route list under the key of its
// start: the start box's diagram and element for a train route, with "a"
// appended when that key is taken.
//
// Setting (Eintragen) locks and colours the cells, commands the turnouts
// that do not stand where the route needs them and the signals by their
// types, and arms the contacts that release the route. Release (Entfernen)
// undoes it. The route listens to its start signal.
//
// Lifetime: the route list owns the route. A released route is handed to
// the route engine and destroyed later from the event loop, once no
// switching address waits for it any more, so a route released inside its
// own call chain (a contact's release, its reaction to its start signal)
// is never destroyed under its own stack.
class clsFarhrstasse : public QObject
{
    Q_OBJECT

public:
    explicit clsFarhrstasse(QObject* parent = nullptr);
    ~clsFarhrstasse() override;

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

    // The train that stood in the start box when the route was set.
    clsZug* Zug() const;
    void setZug(clsZug* zug);

    // The route's steps from the start cell to the target signal, its
    // overlap steps and its flank-protection steps; each created empty on
    // first read.
    colFsSchritte* FsSchritte();
    void setFsSchritte(std::unique_ptr<colFsSchritte> schritte);
    colFsSchritte* DWegSchritte();
    void setDWegSchritte(std::unique_ptr<colFsSchritte> schritte);
    colFsSchritte* FlankenSchutz();
    void setFlankenSchutz(std::unique_ptr<colFsSchritte> schritte);
    // Overlap and flank protection were found: only then are they locked,
    // claimed and released with the route.
    bool DWegOK() const { return m_dWegOK; }
    void setDWegOK(bool wert) { m_dWegOK = wert; }
    bool FlankenschutzOK() const { return m_flankenschutzOK; }
    void setFlankenschutzOK(bool wert) { m_flankenschutzOK = wert; }
    // The search met a combined main and distant signal at the start or at
    // the target.
    bool StartHVentdeckt() const { return m_startHVentdeckt; }
    void setStartHVentdeckt(bool wert) { m_startHVentdeckt = wert; }
    bool ZielHVentdeckt() const { return m_zielHVentdeckt; }
    void setZielHVentdeckt(bool wert) { m_zielHVentdeckt = wert; }

    // The turnouts the route commanded, one entry per command; created
    // empty on first read.
    colWeichenSollstellungen* WeichenSollstellungen();
    void setWeichenSollstellungen(std::unique_ptr<colWeichenSollstellungen> liste);

    // The switching address of the element has shown a position: each
    // entry of the element whose turnout now stands where the route wants
    // it is drawn in its colour and marked reached. The dispatcher calls it
    // for every route waiting at the address.
    virtual void StellungsKontrolle(clsElemente* element);

    clsSignalinfo* Startsignal() const;
    // The route listens to the aspect changes of its start signal.
    void setStartsignal(clsSignalinfo* signal);
    clsSignalinfo* ZielSignal() const;
    void setZielSignal(clsSignalinfo* signal);
    clsSignalinfo* StartVorsignal() const;
    void setStartVorsignal(clsSignalinfo* signal);
    clsSignalinfo* ZielVorsignal() const;
    void setZielVorsignal(clsSignalinfo* signal);

    // The aspect of the way on beyond the route's end; not 0: the way on is
    // clear. Once the route is set, every new value reaches its contacts.
    qint32 SignalstellungEnde() const { return m_signalstellungEnde; }
    void setSignalstellungEnde(qint32 wert);
    // When the route was requested.
    QDateTime Uhrzeit() const { return m_uhrzeit; }
    void setUhrzeit(const QDateTime& zeit) { m_uhrzeit = zeit; }
    // 1: requested from a train-number box.
    qint32 ErstelltDurch() const { return m_erstelltDurch; }
    void setErstelltDurch(qint32 wert) { m_erstelltDurch = wert; }

    // Why the route's train stands on the route: the contact that stopped
    // it before the signal at the route's end, that signal, and what the
    // way on waits for. "" while no contact of the route holds its train.
    QString Haltgrund() const;
    // The contact of the route that holds its train before the signal at
    // its end, or none.
    clsKontakt* Haltkontakt() const;
    // The contacts on the route's steps, in the steps' order: those that
    // act for the running direction, or (abStartsignal) those from the
    // start signal on.
    QList<clsKontakt*> Wegkontakte(bool abStartsignal) const;

    // Automatic operation ended while the route's train runs (halten true):
    // the train stops at the target box; a train still standing in the
    // start box does not start on the route's report any more. Until then the way on beyond the
    // route's end counts as at stop for its contacts, so they keep their
    // stop functions, and the release stops the train. False (automatic
    // operation again): the way on counts as it is.
    void AmZielHalten(bool halten);
    bool HaltAmZiel() const { return m_haltAmZiel; }
    // The route's train has passed, with the way on clear, a contact of the
    // route that slows or stops a train for the signal at its end at stop
    // ("Halt bei HP0", creeping speed at HP0): it can no longer stop before
    // that signal. Only while the route on from the target box is set and
    // clear and the target signal shows proceed.
    bool BremspunktUeberfahren() const;
    // A train route whose train stands in the start box while the layout
    // holds the route and its start signal shows proceed: the train starts
    // as on the signal's clearing.
    void StehendenZugAnfahren();

    // A release by the user's hand (a click on the route's signal) while a
    // train is on the route: a contact of its way from the start signal on
    // reports occupied, or a train has come onto it (Befahren) and not yet
    // reached its target box, whose passage releases the route. Gives why
    // the route is not released, as the user is told; "" when nothing of
    // that stands in the way.
    QString Befahrhindernis() const;
    // Whether a train may be moving onto the route: the route set its
    // train moving, or a locomotive of the train in its start box (or of
    // the train it was set for, or of one on a route into its start box)
    // runs or waits for its delayed departure.
    bool ZugUnterwegs() const;
    // Whether a train runs onto the route now: a locomotive of a train it
    // may set moving (as ZugUnterwegs) has a step above 0, or waits for its
    // delayed departure. A train the route once set moving that stands now
    // does not.
    bool ZugFaehrtZu() const;
    // The delayed start the route gave the train (ZugStarten) is carried
    // out: the train moves from here.
    void Angefahren(clsZug* zug);
    // A contact of the route beyond its start signal has fired for it: its
    // train has passed the signal (it moves on by the route's contacts).
    bool StartsignalPassiert() const { return m_startPassiert; }
    // Whether a train the route set moving, or that runs on it, may still
    // move onto its way: started on it, past its start signal or reported
    // by its contacts, and not standing for sure (clsStillstand).
    bool ZugKannDarauf() const;
    // Its contacts reported a train on the way that the program drives no
    // locomotive of: nothing tells whether it stands.
    bool FremderZugImWeg() const;
    // Why the route's train must not move now, as the user is told: it has
    // not passed the start signal, and the route is not clear on the
    // layout, or its start signal shows stop (commanded to stop counts at
    // once), or it waits for its train to stand; "" when it may move
    // (clsFahrerlaubnis).
    QString Fahrthalt() const;

    // Instead of the release by the user's hand while its train may be
    // moving onto it (ZugUnterwegs): the route's signals go to stop, its
    // train is told to stop (its delayed departure dropped), and the route
    // stays set, its cells locked, until the train stands still
    // (Stillstand) or its contacts release it as usual. Gives what the
    // user is told.
    QString AnhaltenStattAufloesen();
    // The route waits so for its train to stand; its signals stay at stop
    // and it starts no train.
    bool WartetAufStillstand() const { return m_stillstandWarten; }
    // What the user is told while the route waits so.
    QString Stillstandgrund() const;
    // Whether the train of a route that waits so stands still for sure
    // (clsStillstand): every locomotive of it has reached step 0 of its
    // ramp, its step 0 has gone to the layout, and the decoder's momentum
    // has had its time on the operating clock since (the step it ran at,
    // each taking a quarter of a second and a quarter more for each unit
    // of the locomotive's "Verzögerung"). Asked on every tick of the
    // central timer.
    bool Stillstand();

    // The program lets go of the trains it drives and stops them, before
    // the connection goes: the route's train, running on it past its start
    // signal, is to go on after the next connect (Verbunden).
    void Loslassen();
    // The connect is done and the route set again: the train Loslassen
    // marked, standing now and stopped by no contact of the route since,
    // goes on along the route once the layout holds the route again, with
    // the speed the contacts it passed gave it; out of automatic operation
    // (AmZielHalten) only once that is back.
    void Verbunden();
    // Why such a train has not gone on yet, as the user is told; "" when no
    // train waits so.
    QString Weiterfahrthalt() const;

    // Gives the train to every contact of the route (none allowed).
    void Zugeintragen(clsZug* zug);
    // Moves the start box's train into the target box (not for shunting
    // routes).
    void ZugUebergeben();

    // Sets the route. wiederholung: it is set again (mode switch, diagram
    // display) and leaves its contacts alone. ausblenden: the route is
    // locked and commanded as always but drawn white (the editing modes
    // keep routes invisible). The mode switch passes (true, true) for the
    // editing modes and direct switching and (true, false) for operation;
    // a diagram displayed in operation passes (true, false); the route
    // request sets a new route with (false, false).
    //
    // A released route is not set again.
    virtual void Eintragen(bool wiederholung, bool ausblenden);
    // Releases the route: its cells, overlap and flank claims, signals,
    // contacts and boxes; turnouts go to their after-release positions and,
    // unless ohneUebergabe, the train moves into the target box. Called by
    // the route list, which takes the route out afterwards. Once one of its
    // contacts has fired, a train is on the route: its turnouts stay locked
    // for the free-report delay (the dispatcher's Nachlaufsperre) and take
    // their after-release positions only then.
    virtual void Entfernen(bool ohneUebergabe);
    // The project the route belongs to is closed: its release (Entfernen,
    // the train staying where it is) commands nothing, neither its signals
    // nor its turnouts; the project opened next sends every signal its stop
    // aspect.
    void ProjektSchliesst() { m_schliessen = true; }
    // Locks the cells the route's steps lock before the route is set, and
    // fixes the positions its turnouts are to take, so that what runs
    // while it is still being built (the decision in advance at its target
    // box, the exit rules its overlap starts) finds them locked: neither
    // passes them nor gives their turnouts other target positions. Setting
    // and release then treat them as the route's own.
    void VorabSperren();

    // The target and start boxes (elements of train-number boxes) and
    // their diagrams; none when the route has no such box.
    clsElemente* ZielElement() const;
    void setZielElement(clsElemente* element);
    clsGleisbild* ZielGB() const;
    void setZielGB(clsGleisbild* gleisbild);
    clsElemente* StartElement() const;
    void setStartElement(clsElemente* element);
    clsGleisbild* StartGB() const;
    void setStartGB(clsGleisbild* gleisbild);

    // 1 train route, 2 shunting route; 0 until the search decides.
    qint32 Typ() const { return m_typ; }
    void setTyp(qint32 typ) { m_typ = typ; }

    // Set, from the end of the first setting until the release.
    bool Eingetragen() const { return m_eingetragen; }
    // One of its contacts has fired for it: a train is on the route.
    bool Befahren() const { return m_befahren; }
    void setBefahren() { m_befahren = true; }
    // The contact of the element has fired for the route: a train is on
    // it (Befahren), and the main signals of a train route that it has
    // passed by then go back to stop (the route stays set until it is
    // released).
    void KontaktBefahren(clsElemente* element);
    // The layout holds the route: every turnout it commanded has been
    // reported where the route needs it, and no command to one of its
    // signals waits for its report (a command station that queues its
    // switching commands takes them only one by one). Only from then on
    // does the route let a train run: the routes leading into its start
    // box give their contacts the way on (a train stopped before the
    // signal goes on), and the train in the start box starts once the
    // start signal shows proceed. Stays so until the release.
    bool Frei() const { return m_frei; }
    // Released: taken out of the route list, waiting only to be destroyed.
    bool Aufgeloest() const { return m_aufgeloest; }
    // The route holds its cells: they were locked and not yet released.
    bool Verschlossen() const { return m_verschlossen; }
    // Why the route cannot be set: a turnout of its way, overlap or flank
    // protection that it would have to command (not known where it lies,
    // or not where the route needs it) is locked (but in direct
    // switching), or shares an address with a turnout another route holds,
    // or was moved at the station while the route's train is on it or runs
    // onto it (UmgestelltUnterZug); "" when nothing stands in the way.
    QString Stellhindernis() const;
    // Whether that reason (grund, as Stellhindernis gave it) still holds
    // for the route's turnouts, also once the route has gone: one of them
    // is still held or locked so.
    std::function<bool()> StellhindernisGilt(const QString& grund) const;
    // Why the set route keeps its signals at stop, as the user is told: a
    // turnout it had to command could not be (Stellhindernis when it was
    // set); "" when none.
    QString Sperrhalt() const;
    // Why the set route is not free on the layout: a command it waits for
    // was dropped after a stop; "" when none was. Set again (a mode switch,
    // a connect) such a route commands no turnout and keeps its signals at
    // stop, until it is released or the central timer sets it anew with its
    // commands: once the layout goes again, no train is on the route or may
    // be running onto it, and nothing stands in the way of its turnouts.
    QString Verworfen() const;
    // The command station reported an address at an output: the turnouts
    // bound there lie so on the layout. A turnout the route holds (its way,
    // its overlap or its flank protection) lying elsewhere than the route
    // needs it was moved there at the station (an address whose turnouts
    // the route needs at both outputs tells nothing): the
    // route's signals go to stop at once (sent), meldung goes to the status
    // bar, and the route gives proceed again only once every such turnout
    // is reported where it needs it. Nothing turns such a turnout back at
    // once; the route commands it back when it is set again (a mode switch,
    // a connect), as every turnout not where it needs it; but not while its
    // train is on the route or may be running onto it: its signals stay at
    // stop then, with the reason (Sperrhalt), until the station reports the
    // turnout back, or the central timer sets the route again once that is
    // over.
    void LageGemeldet(qint16 adresse, bool ausgang, const QString& meldung);
    // A turnout the route holds was reported elsewhere than it needs it,
    // and not yet back.
    bool Umgestellt() const;
    // Whether the output is the one the route needs of the address, by the
    // positions it fixed for its turnouts when it was set (way, overlap
    // and flank protection); none when it holds no turnout there, or needs
    // it at both outputs.
    std::optional<bool> AusgangRichtig(qint16 adresse, bool ausgang, bool nurWeg = false) const;
    // The switching addresses of the route's turnouts (way, overlap, flank
    // protection) and of the signals it commanded.
    QSet<qint16> Stelladressen() const;

    // Cells a route locks in its steps: every cell two tracks share, so two
    // routes never hold one at a time: turnouts, double slips and the cells
    // of every crossing, level crossings included.
    static bool Sperrbar(int typ);
    // Whether a step of a route's way locks its cell: a lockable cell the
    // route marked so (also between its start box and its start signal),
    // and every cell of the way from the start signal on.
    static bool SchrittSperrt(const clsFsSchritt* schritt);
    // A route holds the cell: it is locked, in a reserved overlap, or its
    // turnout protects a route's flank. Nothing but its holder may turn
    // such a turnout.
    static bool Gehalten(const clsElemente* element);
    // The same, leaving out the overlap reservation and flank claim of the
    // route with the key (the lock, whose route is not known, counts).
    static bool FremdGehalten(const clsElemente* element, const QString& key);

    // Commands a turnout whose after-release position is given and not
    // shown there, unless a route holds it.
    static void NachAufloesenStellen(clsElemente* element);

    // Waiting registrations at switching addresses keep the route alive:
    // the dispatcher's entries count themselves in and out here.
    void WarteAnmelden();
    void WarteAbmelden();
    // Called by the route list once the route is taken out: the holder
    // keeps it until it is destroyed from the event loop, as soon as no
    // registration waits for it.
    void Freigeben(QObject* halter);

private Q_SLOTS:
    // The start signal's aspect changed.
    void mvarStartsignal_SignalStellung(qint16 stellung);
    // The target signal's aspect changed: the contacts' way on follows it.
    void ZielsignalGestellt(qint16 stellung);

private:
    // The start signal went to stop, by whatever path, before the route's
    // train passed it: a start the route gave for later goes, and its
    // train, when it moves, is stopped at once.
    void StartsignalHalt();
    // The trains the route's start signal lets go: the one it was set for,
    // the one in its start box now and the one it started.
    QList<clsZug*> StartZuege() const;
    // The start signal as the user is told ("Signal 13").
    QString Startsignalname() const;
    // The step lists that hold cells: the way, the overlap and the flank
    // protection where found (nullptr where not).
    QList<colFsSchritte*> Listen() const;
    // The drive cells of the turnouts in those lists (from the start box
    // on), once for each step.
    QList<clsElemente*> Antriebe() const;
    // The cells the route holds: its way (from its start box on), its
    // overlap and its flank protection.
    QSet<const clsElemente*> EigeneZellen() const;
    // Gives the route's contacts the way on beyond its end (frei: its aspect
    // is clear), which counts only once the route out of the target box is
    // free on the layout (Frei) and while the target signal shows proceed.
    void FahrtFreiSetzen(bool frei);
    // The route set out of the target box, or none.
    clsFarhrstasse* Anschluss() const;
    // Commands a signal of the route to an aspect, waiting for its report.
    void SignalBefehlen(clsElemente* element, qint16 bild);
    // Whether a signal of the route still has to be commanded to the
    // aspect: not when the route's last command for it was that aspect and
    // it shows it or the command waits for its report, nor back to proceed
    // once the train has passed it.
    bool NochZuBefehlen(clsElemente* element, qint16 bild) const;

    // Whether every turnout and signal command of the route is reported.
    bool AufAnlage() const;
    // Marks the route free once the layout holds it (Frei).
    void FreigabePruefen();
    void ZugAnfahren();
    // Starts a train that is not driven by hand, with the software train
    // stop on, by the speed command (clsZugverwaltung): a moving one at
    // once, a standing one two seconds later. The
    // later start is the route's (fsKey): it goes with the route's release
    // or the end of the automatic operation it was set in. Whether the
    // train was told to move.
    static bool ZugStarten(clsZug* zug, const QString& fsKey, qint32 befehl);
    // The train that waits to go on after a connect (Verbunden) starts once
    // the route is free.
    void WeiterfahrtPruefen();
    // The train that waits so, while it stands and no start waits for it
    // already; none else.
    clsZug* Weiterfahrtzug() const;
    // The speed command (clsZugverwaltung) the fired contacts of the way
    // gave last: a train going on past them runs so.
    qint32 Wegbefehl() const;
    // The route told the train to move (ZugStarten).
    void Gestartet(clsZug* zug);
    // The trains the route may set moving: the one it was set for, the one
    // in its start box now and the one it started, and the trains of the
    // routes set into its start box.
    QList<clsZug*> EigeneZuege() const;
    // Locks (setzen) or releases the three step lists and draws their
    // cells in the colour.
    void Verschluss(qint32 farbe, bool setzen);
    // Why the route does not command the turnout of the drive cell back:
    // it was moved at the command station (LageGemeldet) and the route's
    // train is on the route (Befahren) or may be running onto it
    // (ZugUnterwegs); "" otherwise.
    QString UmgestelltUnterZug(const clsElemente* antrieb) const;
    // The dropped commands the route waits for, as the user is told.
    QStringList VerworfeneBefehle() const;
    // Fixes, for the steps of a list that have none yet, the position the
    // route needs of their turnouts: the target position they have now.
    static void LagenFestlegen(colFsSchritte* liste);
    clsZugbox* StartBox() const;
    clsZugbox* ZielBox() const;

    QString m_key;
    QPointer<clsZug> m_zug;
    std::unique_ptr<colFsSchritte> m_fsSchritte;
    std::unique_ptr<colFsSchritte> m_dWegSchritte;
    std::unique_ptr<colFsSchritte> m_flankenSchutz;
    std::unique_ptr<colWeichenSollstellungen> m_sollstellungen;
    bool m_eingetragen = false;
    bool m_befahren = false;
    bool m_frei = false;
    bool m_aufgeloest = false;
    bool m_haltAmZiel = false;
    // The route set a train moving: its start went at once, or its delayed
    // start was carried out (a start taken back before never moved it).
    // Which train it told to move (ZugStarten).
    bool m_angefahren = false;
    // A contact beyond the start signal fired (StartsignalPassiert).
    bool m_startPassiert = false;
    // Its start signal has shown proceed while it stood: only then may a
    // train it let go be beyond that signal.
    bool m_startFahrtGezeigt = false;
    // The route's train, stopped on the way when the connection went, waits
    // to go on after the connect (Loslassen, Verbunden), until it moves
    // again or stops for a reason of its own.
    bool m_weiterfahrt = false;
    // The step of the furthest contact that fired for the route; -1: none.
    // Its release keeps what lies ahead of it locked while the train may
    // still run onto it.
    qsizetype m_befahrenBis = -1;
    QPointer<clsZug> m_gestartet;
    // Released by hand while its train may move: it waits for the train to
    // stand (AnhaltenStattAufloesen). The highest speed step and momentum
    // its locomotives had, and since when they stand on the program's side.
    bool m_stillstandWarten = false;
    clsStillstand m_stillstand;
    // The signals the route commanded and the aspects.
    QList<QPair<QPointer<clsElemente>, qint16>> m_signalbefehle;
    bool m_verschlossen = false;
    // Eintragen has begun: the route may have commanded something.
    bool m_gestellt = false;
    // Why a turnout the setting had to command could not be (it was
    // locked); "" when every one went. The route's signals then stay at
    // stop.
    QString m_lageFehlt;
    // Set again while a command it waits for was dropped after a stop: the
    // setting commands no turnout.
    bool m_ohneBefehle = false;
    // Commands the route has given (its turnouts' and signals'), counted.
    int m_befehle = 0;
    // Released because its project is closed: nothing is commanded.
    bool m_schliessen = false;
    // The addresses of held turnouts reported elsewhere than the route
    // needs them (LageGemeldet).
    QSet<qint16> m_umgestellt;
    // How the route was last set: hidden (white) or in its colour.
    bool m_ausgeblendet = false;
    bool m_freigegeben = false;
    qint32 m_wartend = 0;
    qint32 m_typ = 0;
    QPointer<clsGleisbild> m_startGB;
    QPointer<clsElemente> m_startElement;
    QPointer<clsGleisbild> m_zielGB;
    QPointer<clsElemente> m_zielElement;
    qint32 m_erstelltDurch = 0;
    QDateTime m_uhrzeit;
    qint32 m_signalstellungEnde = 0;
    QPointer<clsSignalinfo> m_zielSignal;
    QPointer<clsSignalinfo> m_startVorsignal;
    QPointer<clsSignalinfo> m_zielVorsignal;
    bool m_startHVentdeckt = false;
    bool m_zielHVentdeckt = false;
    bool m_dWegOK = false;
    bool m_flankenschutzOK = false;
    QPointer<clsSignalinfo> m_startsignal;
};
