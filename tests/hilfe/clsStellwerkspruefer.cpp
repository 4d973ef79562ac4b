#include "clsStellwerkspruefer.h"

#include "Betriebstakt.h"
#include "Weichentastatur.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"
#include "clsTestTreiber.h"
#include "clsZufallsanlage.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "app/modBereich.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "editor/clsUndoFunktionen.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsFsSchritt.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsMakro.h"
#include "interlocking/colMSchritte.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFlankenSchutz.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QCoreApplication>
#include <QHash>
#include <QHashSeed>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

using modBereich::Zwischen;

// Cells two ways can share only one at a time: turnouts, double slips and
// every kind of crossing.
bool Sperrzelle(int typ)
{
    static const QSet<int> kreuzungen{25, 27, 104, 105, 106, 108, 109, 110, 112, 113, 116, 117, 120, 121};
    return Zwischen(typ, 0, 23) || kreuzungen.contains(typ);
}

bool Weichenzelle(int typ)
{
    return Zwischen(typ, 0, 23);
}

QString Zellname(const clsElemente* e)
{
    if (!e)
        return QStringLiteral("-");
    const clsGleisbild* gb = e->ParentGBild();
    return QStringLiteral("%1(%2,%3)%4").arg(e->Typ()).arg(e->x()).arg(e->y()).arg(gb ? gb->Key() : QString());
}

// The cells in the order of their diagram, row and column: a walk over
// cells kept by pointer goes so the same way in every run.
QList<clsElemente*> NachOrt(QList<clsElemente*> zellen)
{
    std::sort(zellen.begin(), zellen.end(), [](const clsElemente* a, const clsElemente* b) {
        const QString ga = a->ParentGBild() ? a->ParentGBild()->Key() : QString();
        const QString gb = b->ParentGBild() ? b->ParentGBild()->Key() : QString();
        return std::tuple(ga, a->y(), a->x()) < std::tuple(gb, b->y(), b->x());
    });
    return zellen;
}

// What the checker knows of one route: the way from its signal to its
// target signal as the wire had the turnouts when it was set, the
// positions of those turnouts, and the overlap it reserved.
struct Route
{
    QPointer<clsElemente> signal;
    QList<clsElemente*> weg;
    QHash<clsElemente*, int> lagen;
    QList<clsElemente*> dweg; // lockable cells of the reserved overlap
    QHash<clsElemente*, int> dwegLagen;
    QString herkunft;
    // A contact of its way reported occupied since it was set: a train is
    // on it (vielleicht: a contact between its start box and its signal,
    // which a route from the box has and one from the signal has not).
    bool befahren = false;
    bool vielleichtBefahren = false;
};

// The way a train would run.
struct Weg
{
    QList<clsElemente*> zellen;
    QHash<clsElemente*, int> lagen;   // position used at each turnout cell
    clsElemente* ziel = nullptr;      // the main signal facing the way that ends it
    clsElemente* start = nullptr;     // a way from a box: the first main signal facing it
    bool prellbock = false;
    QString fehler;
    QHash<clsElemente*, int> umstellen; // turnouts a target walk would have to turn
    bool schleife = false;              // the way passes a cell twice
};

class Lauf
{
public:
    Lauf(quint32 saat, int schritte, bool geteilt, bool neu)
        : m_saat(saat), m_geteilt(geteilt), m_neu(neu), m_schritte(schritte), m_zufall(saat ^ 0x5bd1e995u), m_anlage(saat),
          m_zufallNeu(saat ^ 0x3c6ef372u)
    {
    }

    clsStellwerkspruefer::Ergebnis Ausfuehren();

private:
    // ---- Set-up -------------------------------------------------------------
    void Aufbauen();
    void Verbinden();

    // ---- The wire ----------------------------------------------------------
    struct Befehl
    {
        int adresse;
        bool ausgang;
        int index = 0; // its line in the command log
        // Not a command: the station moved the address itself and reported
        // it (a "Z:Weiche" line the checker wrote into the log when it made
        // the station report). The layout holds it there from then on.
        bool zentrale = false;
    };
    QList<Befehl> Lesen();
    bool Ausgang(int adresse) const { return m_ausgang.value(adresse, false); }
    bool Signaladresse(int adresse) const
    {
        const QList<clsElemente*> e = m_adressen.values(adresse);
        return std::any_of(e.cbegin(), e.cend(), [](const clsElemente* z) { return z->Signalinfo() != nullptr; });
    }
    int Lage(clsElemente* e, const QHash<int, bool>& ausgang) const;
    int Lage(clsElemente* e) const { return Lage(e, m_ausgang); }
    int Bild(clsSignalinfo* s) const;
    bool Fahrt(clsElemente* signal) const { return signal && signal->Signalinfo() && Bild(signal->Signalinfo()) >= 1; }

    // ---- Ways ---------------------------------------------------------------
    enum class Art { Draht, Soll };
    Weg Gehen(clsElemente* ab, qint16 richtung, Art art, int zellen = -1) const;
    // The overlap beyond a route's target signal, by the wire.
    Weg Durchrutschweg(const Weg& weg) const;
    clsElemente* Startbox(clsElemente* signal) const;
    QList<clsElemente*> Kontakte(const QList<clsElemente*>& weg) const;

    // ---- The trains the program drives, by the wire ----------------------------
    // The station moves an address itself and reports it (a turnout, or a
    // signal put to stop at its keys); the log gets a "Z:Weiche" line where
    // it happened, which the wire's replay reads as the layout's state.
    void ZentraleMeldet(int adresse, bool ausgang);
    // Marks of the program clock against the log's length, taken at every
    // tick: a line was written no earlier than ZeileFrueh and no later than
    // ZeileSpaet.
    void Zeitmarke();
    QDateTime ZeileFrueh(int index) const;
    QDateTime ZeileSpaet(int index) const;
    QList<QPair<int, QDateTime>> m_zeiten;
    // A locomotive the program set moving, from its first step above 0 on
    // the wire until it has stood for as long as its decoder's momentum may
    // take. Where it is, the checker's own model tells: it started from its
    // box towards the box's exit signal, and passes the contacts of the way
    // the wire set from that signal as the checker reports them.
    struct Bewegung
    {
        QPointer<clsZug> zug;
        clsElemente* box = nullptr;      // the box it stood in when it started
        QList<clsElemente*> ausfahrten;  // the box's exit signals
        clsElemente* signal = nullptr;   // the one that showed proceed at the start
        // Its way ahead: from that signal over the turnouts as the wire had
        // them to the target signal, and on over the target's overlap (the
        // braking overrun the momentum may take it into).
        QList<clsElemente*> weg;
        // The drives of its route's flank protection when it started: the
        // program keeps them locked until the train stands, as its overlap.
        QList<clsElemente*> flanke;
        int ab = -1;           // the last contact of weg reported
        bool vorbei = false;   // it has passed its start signal
        int stufe = 0;
        int hoechste = 0;
        int traegheit = 0;     // the locomotive's "Verzögerung"
        int haltZeile = -1;    // the line that gave it step 0
        QDateTime haltSeit;    // its start signal at stop while it moved
        int haltSignalZeile = -1;
        int stufeBeiHalt = 0;
    };
    QHash<int, Bewegung> m_bewegungen; // by locomotive address
    // Trains past the exit signal of the box they still stand in for the
    // program (a train stopped on its way): train, box.
    QHash<clsZug*, clsElemente*> m_vorbei;
    // The train each box held when the log was read last.
    QHash<clsElemente*, QPointer<clsZug>> m_boxZuege;
    // Locomotives the checker drives at the program's throttle itself: no
    // start of the program's.
    QSet<int> m_handgefahren;
    // The wire's replay: its own cursor and the layout's state.
    int m_drahtZeile = 0;
    QHash<int, bool> m_dAusgang;
    QHash<int, qint64> m_dFolge;
    qint64 m_dZaehler = 0;
    int DrahtBild(clsSignalinfo* s) const;
    // How long a locomotive may still run once the wire gave it 0.
    static qint64 Auslauf(const Bewegung& b) { return qint64(b.hoechste) * 250 * (1 + b.traegheit); }
    // Whether the train may still run onto what lies ahead at line index.
    bool Aktiv(const Bewegung& b, int index) const;
    // The turnout addresses ahead of the train.
    QSet<int> Voraus(const Bewegung& b) const;
    clsElemente* BoxVon(clsZug* zug) const;
    // Reads the log from the last line read: judges every locomotive step
    // above 0 (movement authority), every stop aspect before a moving
    // train, every turnout command (none under or before a train that may
    // still run onto it). "" or the finding.
    QString DrahtRichten();

    // ---- Steps --------------------------------------------------------------
    void Schritt();
    void Beruhigen(int takte = 3);
    QString Pruefen(const QString& was, const QList<Befehl>& befehle, const QHash<int, bool>& vorher,
                    const QHash<clsElemente*, QSet<QString>>& flankenVorher, const QSet<clsElemente*>& neuGestellt);
    QHash<clsElemente*, QSet<QString>> Flanken() const;
    // The positions the routes' flank claims need, by cell.
    QHash<clsElemente*, QSet<int>> FlankenLagen() const;
    // Whether the turnout shares an address with another one that a route
    // holds or that is locked: commanding it may have to wait.
    bool AdresseGebunden(clsElemente* e) const;
    void Fehler(const QString& text);

    // Operations; each gives its description and may set an expectation.
    QString SignalKlick();
    QString Ziehen();
    // Why a route over a way could not be set from a start box and its start
    // signal; "" when nothing holds it, "-" when that cannot be told (an
    // overlap reservation when a route runs into the start box: the way on
    // passes that route's overlap, and the wire does not tell whose it is).
    QString Hindernis(const Weg& weg, clsElemente* startbox, clsElemente* startsignal) const;
    // Every way from a box (its first cell) in a direction to a box and on
    // to the next main signal facing the way, turnouts taking every
    // position not held; unklar when they could not all be found.
    void Wege(clsElemente* ab, qint16 richtung, clsElemente* zielbox, QList<Weg>& wege, bool& unklar) const;
    QString Zugfahrt();
    QString KontaktMelden();
    // ---- Track sections and the locks after a release ------------------------
    // The cells of the track section a cell lies in: joined by track (on
    // both sides of the shared edge, in any position), through level links,
    // up to the monitoring limits.
    QList<clsElemente*> Abschnitt(clsElemente* e) const;
    // The section contact in a cell's section that is occupied: by the
    // feedback on the wire (draht), else as the diagram shows it.
    clsElemente* BesetzterKontakt(clsElemente* e, const QHash<int, bool>* draht) const;
    // The cell with the drive of a turnout cell (a double slip's first).
    clsElemente* Antrieb(clsElemente* e) const;
    // The route the program holds set from a signal (its key on the
    // signal), or none.
    clsFarhrstasse* GestellteRoute(const clsElemente* signal) const;
    // Turnouts behind a start signal, back to its box, as the wire has them.
    QList<clsElemente*> Rueckweg(clsElemente* signal) const;
    // Why a turnout of a way keeps a route from being set: "" none, "-"
    // cannot be told.
    QString Weichensperre(clsElemente* e) const;
    // The last route request was refused for a turnout the route would
    // have had to command, and the track shows that turnout locked (after
    // a release, or in an occupied section): its overlap or its flank
    // protection may need it, which does not show. Or the route was set
    // but keeps its signal at stop for such a reason.
    bool GesperrtAbgewiesen(clsElemente* signal = nullptr) const;
    // A section contact shown occupied that the wire reports free: its free
    // report is due, maybe within the step.
    bool Freigemeldet(clsElemente* k) const
    {
        return k->Kontakt()->KontaktTyp() > 0 && !m_draht.value(k->Kontakt()->Rueckmeldenummer(), false);
    }
    // How long a step ticks at most after its operation.
    static constexpr int Schrittdauer = 250;
    QString WeichenKlick();
    QString Moduswechsel();
    QString Grundstellung();
    QString ZugSetzen();
    // A key of the turnout keyboard, a typed route command, a route macro
    // run (target positions and addresses alone).
    QString Tastatur();
    // One of the switching addresses of a turnout's drive cell, drawn at
    // random; 0 when it has none.
    int Adresswahl(clsElemente* a);
    // The key of an address pressed: green (wahr) or red.
    void Taste(int adresse, bool wahr);
    // A turnout erased in the drawing mode and the erasing undone, its
    // address switched the other way by the keyboard meanwhile: what held
    // or locked the turnout still holds or locks its address, and it comes
    // back showing what it showed, not what the layout holds.
    QString ZelleZurueck();
    QString Befehlszeile();
    QString Makro();
    // Disconnected, a few operations without a connection, connected
    // again.
    QString Trennen();
    // STOP, a few operations while the layout stands (their switchings
    // are held), often a section contact reported occupied by a train that
    // rolled on (mostly one by a turnout a route set meanwhile holds), and
    // GO with either answer to the question whether the held switchings
    // shall go. Between the stop and the go nothing goes to the layout.
    QString Nothalt();
    // In semi- or fully automatic operation with the program driving the
    // trains: a contact reported occupied after a quiet while, a train
    // standing or told to move in a box of its block or none; the layout
    // must stop exactly when no train is to be expected there.
    QString Belegung();
    // The boxes (their first cells) of the block a cell lies in: the box
    // of the cell itself, else those where the track, followed from it
    // every way it leads as a train would run and through level links,
    // meets what closes a block (a turnout, a crossing, a signal, a box's
    // end).
    QList<clsElemente*> Blockboxen(clsElemente* zelle) const;
    void Melden(clsKontakt* kontakt, bool belegt);
    // A click on the signal of a route whose train the program has told to
    // move (the software train stop on), now and then before the train's
    // delayed departure went out: no turnout of its way moves while the
    // locomotive's last step on the wire is above 0, nor before its
    // decoder's momentum could have run out since the wire gave it 0 (a
    // quarter of a second per step, and a quarter more per unit of its
    // "Verzögerung"); and the wire stops the locomotive.
    QString KlickNachAnfahrt();
    // A click on the signal of a route after its train has come onto it
    // (its first contact reported, then maybe free again): the route is not
    // released, no turnout of its way moves for well over the free-report
    // delay, and its turnouts stay locked.
    QString KlickNachEinfahrt();
    // The turnout commands and locomotive steps on the wire from a line of
    // the command log on, without taking them from the step.
    struct Drahtzeile
    {
        int index = 0;
        bool lok = false;
        int adresse = 0;
        int wert = 0;
    };
    QList<Drahtzeile> Drahtzeilen(int ab) const;
    // The switching addresses of the turnouts of a way.
    QSet<int> Wegadressen(const Route& route) const;

    // ---- The command station on its own -------------------------------------
    // Drawn from a generator of its own before the step's operation: now and
    // then the station moves a turnout itself and reports it, or answers no
    // turnout command during one operation, and the next step disconnects
    // and connects.
    QString ZentralenSchritt();
    // A turnout moved at the station (mostly one a route holds, never one
    // under a train a route carries) and reported: the layout holds it there
    // until the next command.
    QString ZentraleStellt();
    QString ZentraleStumm();
    // The disconnect and connect after it: no turnout address goes out twice
    // in the connect.
    QString StummVerbinden();
    // No signal shows proceed on the wire while a turnout of its way, its
    // reserved overlap or its flank protection lies elsewhere than the route
    // needs it because the station moved it (and no command went to it
    // since).
    QString ZentralePruefen();
    bool AnDerZentraleUmgestellt(clsElemente* e) const;
    QRandomGenerator m_zufallZentrale;
    bool m_zufallZentraleBereit = false;
    // Turnout addresses the station moved, with the command count then.
    QHash<int, qint64> m_zentrale;
    // The station answers no turnout command until the next connect.
    bool m_stumm = false;
    QString m_zentraleFehler;
    // A train given its route from a box and the route on beyond its
    // target signal, told to move; the route on released by a click on
    // that signal before the train reaches the contacts of its way, which
    // it then passes one by one. While the target signal shows stop on
    // the wire, no contact may leave the train moving: it would pass the
    // signal at stop.
    QString Weiterfahrt();
    // In semi- or fully automatic operation: a train standing in a box,
    // the route out of the box set and the train not told to move, and a
    // contact behind the box (on the track before it, against the route's
    // direction) reported occupied. Nothing is expected there: the layout
    // must stop.
    QString HinterStartbox();
    // A train set moving on its route by the program (the start pending
    // for its two seconds, or carried out and the locomotive accelerating,
    // now and then with momentum), and then one of the paths that put its
    // start signal to stop: the station reports a turnout of its way, of
    // its overlap or flank protection moved, or the signal itself at stop;
    // the turnout keyboard keys the signal red; the mode goes to 10, 8 or
    // 11 and back; a disconnect and connect; a click on the signal; a
    // click on a turnout of the way in direct switching. Or the train runs
    // its way over the contacts to its target, where it stops with its
    // momentum, now and then with a turnout ahead of it clicked in direct
    // switching. The wire's replay judges it (DrahtRichten).
    QString Anfahrt();
    // A route macro step on one cell of a double slip or a three-way
    // turnout (any of its cells, held by a route or in a reserved overlap
    // mostly), then direct switching and back or the station reporting it:
    // a held element's target does not change, nor does the element move.
    QString FahrwegElement();
    // "Neues Projekt", now and then with a train just set moving on its
    // route: every signal that shows proceed on the wire gets its stop
    // aspect, and no turnout command goes out. It ends the run.
    QString NeuesProjekt();
    // The operations added later draw from a generator of their own: the
    // steps of a seed otherwise stay what they were.
    QRandomGenerator m_zufallNeu;
    // The contacts on plain track behind a route's start box, against the
    // running direction, up to the next cell that is no plain track.
    QList<clsElemente*> KontakteHinterBox(clsElemente* box, qint16 richtung) const;
    // What f finds on the wire as it stands now, the commands of the step
    // not yet read counted in (they stay unread for the step's checks).
    template <class F>
    auto Jetzt(F f)
    {
        const QHash<int, bool> ausgang = m_ausgang;
        const QHash<int, qint64> folge = m_folge;
        const qint64 zaehler = m_zaehler;
        const QStringList& p = m_quelle->Protokoll;
        for (int i = m_gelesen; i < p.size(); ++i) {
            const bool zentrale = p.at(i).startsWith(QLatin1String("Z:Weiche "));
            if (!p.at(i).startsWith(QLatin1String("M:Weiche ")) && !zentrale)
                continue;
            const QStringList teile = p.at(i).mid(9).split(QLatin1Char(','));
            m_ausgang.insert(teile.value(0).toInt(), teile.value(1).toInt() != 0);
            if (!zentrale || Signaladresse(teile.value(0).toInt()))
                m_folge.insert(teile.value(0).toInt(), ++m_zaehler);
        }
        auto ergebnis = f();
        m_ausgang = ausgang;
        m_folge = folge;
        m_zaehler = zaehler;
        return ergebnis;
    }
    bool FahrtJetzt(clsElemente* signal)
    {
        return Jetzt([&] { return Fahrt(signal) && Bild(signal->Signalinfo()) != 3; });
    }

    template <class T>
    T* Wahl(const QList<T*>& liste)
    {
        return liste.isEmpty() ? nullptr : liste.at(int(m_zufall.bounded(int(liste.size()))));
    }
    bool Zufall(int prozent) { return int(m_zufall.bounded(100)) < prozent; }
    clsElemente* E(const QString& name) const { return m_plan->Element(name); }
    bool Betrieb() const { return Zwischen((*m_app)->Modus(), 11, 13); }

    quint32 m_saat;
    bool m_geteilt = false; // a few turnouts share an address
    bool m_neu = true;      // the operations added later take part
    int m_schritte;
    QRandomGenerator m_zufall;
    clsZufallsanlage m_anlage;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestTreiberquelle> m_quelle;
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    std::unique_ptr<clsZentralTakt> m_takt;
    QPointer<clsTestMaerklinTreiber> m_treiber;

    QList<clsElemente*> m_signale, m_weichen, m_boxen, m_kontakte;
    QList<clsZug*> m_zuege;
    QMultiHash<int, clsElemente*> m_adressen;
    QHash<int, bool> m_ausgang;
    QHash<int, qint64> m_folge;
    qint64 m_zaehler = 0;
    // The wire before the step's commands.
    QHash<int, qint64> m_folgeVorher;
    qint64 m_zaehlerVorher = 0;
    // Each address's first command since the last connect (its counter
    // value); whether the device is connected.
    QHash<int, qint64> m_seitVerbinden;
    bool m_online = true;
    // The signals of routes that the diagram showed at stop while the
    // device was disconnected: the route was released then, though no stop
    // went out, and a route set again may lack the overlap it had.
    QSet<clsElemente*> m_ohneVerbindungHalt;
    // The speed step the wire gave each locomotive last (read up to the
    // line m_lokGelesen).
    QHash<int, int> m_lokStufe;
    int m_lokGelesen = 0;
    void LokstufenLesen();
    // The modules reported once (their inputs are known from then on) and
    // when each input changed last.
    QSet<int> m_gemeldeteModule;
    QHash<int, QDateTime> m_eingangGeaendert;
    QStringList m_signalnamen;
    QPointer<clsGleisbild> m_system;
    int m_makros = 0;
    int m_gelesen = 0;
    // By protocol line of a locomotive command: the box its train stood in
    // then.
    QHash<int, QPointer<clsElemente>> m_lokBoxen;
    QHash<clsElemente*, Route> m_routen;
    // The feedback on the wire by number, and this step's reports with the
    // line of the command log they came before.
    QHash<int, bool> m_draht;
    struct Meldung
    {
        int index;
        int nummer;
        bool belegt;
        QDateTime zeit;
    };
    QList<Meldung> m_meldungen;
    // The turnouts of a released route, locked from its release for the
    // free-report delay: its way's for sure, those behind its start signal
    // as far as can be told. The lock ends between frueh and spaet.
    struct Sperre
    {
        QSet<clsElemente*> sicher, vielleicht;
        QDateTime frueh, spaet;
        int index = 0;
        // The feedback number of the first contact of the way beyond each
        // turnout: while it reports the train, and for the free-report
        // delay after, the turnout may still be locked.
        QHash<clsElemente*, int> hinter;
    };
    QList<Sperre> m_sperren;
    bool HinterHaelt(const Sperre& sperre, clsElemente* a) const;
    // Whether a contact is occupied on the wire or went free no longer ago
    // than the free-report delay (and the reading after).
    bool KontaktHaelt(int nummer) const;
    // The contact the program names for keeping a turnout locked behind a
    // released route ("solange Kontakt N den Zug meldet"), or 0. Once that
    // contact is free, the program's reason names no contact any more ("bis
    // die Freimeldezeit abgelaufen ist", as for the delay after any
    // release): with nachFrei, then the one it named when the wire reported
    // it free (m_hinterFrei).
    int HinterKontakt(clsElemente* a, bool nachFrei = false) const;
    QHash<clsElemente*, int> m_hinterFrei;
    // The step holds several operations whose commands the wire carries
    // only at its end (a stop): their order does not show.
    bool m_mehrereBedienungen = false;
    // The step went through direct switching and back (mode 10 within an
    // operation): the locks that direct switching passes do not hold.
    bool m_direktImSchritt = false;
    // The turnouts of the way of each route set whose signal shows no
    // proceed, by its signal.
    QHash<clsElemente*, QSet<clsElemente*>> m_ruhend;
    // Routes a train came onto whose signal went back to stop while they
    // stay set, by their signal: the key the signal carried then and what
    // was known of the route. The train may be anywhere on its way, beyond
    // a turnout moved at the station since or not.
    QHash<clsElemente*, QPair<QString, Route>> m_befahrenGehalten;
    mutable QHash<clsElemente*, QList<clsElemente*>> m_abschnitte;
    QHash<int, bool> m_drahtVorher;
    qint16 m_modusVorher = 0;
    int m_indexAnfang = 0;
    QDateTime m_anfang;
    // What the step promised: the signal that must show or not show a
    // proceed aspect afterwards.
    struct Erwartung
    {
        QPointer<clsElemente> signal;
        int fahrt = -1; // 1 must, 0 must not, -1 no claim
        QString grund;
        Weg soll;       // a click: the way the target positions gave
        bool sollPruefen = false;
        // The click itself set a route from the signal (automatic operation
        // may set one from its box on the timer ticks after it).
        bool gestellt = false;
        // Refused for a locked turnout, right after the request.
        bool gesperrt = false;
    } m_erwartung;
    QStringList m_verlauf;
    QString m_fehler;
    // RALVENTO_PRUEFER_PROTOKOLL: every step and its commands on the output.
    const bool m_protokoll = qEnvironmentVariableIntValue("RALVENTO_PRUEFER_PROTOKOLL") != 0;
    clsStellwerkspruefer::Ergebnis m_ergebnis;
};

// ---- Set-up ------------------------------------------------------------------

void Lauf::Aufbauen()
{
    // Hashes in the same order every run: a seed runs the same steps.
    QHashSeed::setDeterministicGlobalSeed();
    clsUhr::Stellen(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    // Every layout starts from empty settings: the run before left its
    // device list there.
    {
        const QString a = QStringLiteral("KelmEdit");
        clsEinstellungsSpeicher::Stapel stapel(a);
        for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
            clsEinstellungsSpeicher::Loeschen(a, abschnitt);
    }
    m_dialoge = std::make_unique<clsSkriptDialoge>();
    m_quelle = std::make_unique<clsTestTreiberquelle>();
    m_app = std::make_unique<clsTestAnwendung>();
    m_app->Weichen()->Schalten = true;
    m_plan = std::make_unique<clsTestGleisplan>(*m_app);
    m_takt = std::make_unique<clsZentralTakt>();
    (*m_app)->Settings()->setVorBlockSchritte(qint16(m_anlage.VorBlockSchritte));
    (*m_app)->Settings()->setFreimeldezeit(m_anlage.Freimeldezeit);

    for (int i = 1; i <= 6; ++i)
        m_zuege << m_plan->Zug(QStringLiteral("Z%1").arg(i), i % 2 ? QStringLiteral("RE") : QStringLiteral("IC"), 100 + i);
    for (int i = 0; i < m_anlage.Texte.size(); ++i)
        m_plan->Gleisbild(m_anlage.Texte.at(i), i + 1, QStringLiteral("Gleisbild%1").arg(i + 1));

    for (const QString& n : std::as_const(m_anlage.Signale))
        m_signale << E(n);
    for (const QString& n : std::as_const(m_anlage.Weichen))
        m_weichen << E(n);
    for (const QString& n : std::as_const(m_anlage.Boxen)) {
        m_boxen << E(n);
        const QPair<int, int> a = m_anlage.Ausfahrten.value(n);
        E(n)->ZugBox()->setAusfahrtLO(qint16(a.first));
        E(n)->ZugBox()->setAusfahrtRU(qint16(a.second));
    }
    for (const QString& n : std::as_const(m_anlage.Kontakte))
        m_kontakte << E(n);
    // Names for the typed route commands, a locomotive for every train
    // (the program drives them only in the occupancy steps), and the hidden
    // diagram the macros' address steps live in.
    for (clsElemente* s : std::as_const(m_signale)) {
        m_signalnamen << QStringLiteral("S%1").arg(m_signalnamen.size() + 1);
        s->Signalinfo()->setNamen(m_signalnamen.last());
    }
    for (clsZug* zug : std::as_const(m_zuege)) {
        clsLok* lok = (*m_app)->Lokomotiven()->Loks()->Add(QStringLiteral("L%1").arg(zug->Key()));
        lok->setAdresse(qint16(200 + zug->Key().mid(1).toInt()));
        lok->setMaxSpeed(10);
        lok->setBeschleuigung(0);
        zug->ZugLoks()->Add(lok, lok->Key());
        lok->setZug(zug);
    }
    {
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        m_system = (*m_app)->Gleisbilder()->Add(key, false, std::move(system));
    }

    // Turnouts wired to one output, as a crossover often is: the second
    // takes the first's address, and its position. Drawn from a generator
    // of their own, the steps stay those of the seed.
    if (m_geteilt) {
        QList<clsElemente*> einfach;
        for (clsElemente* w : std::as_const(m_weichen)) {
            if (w->Weicheninfo1() && !w->Weicheninfo2() && w->Weicheninfo1()->Adresse() > 0)
                einfach << w;
        }
        QRandomGenerator zufall(m_saat ^ 0x2c1b3c6du);
        for (int paar = 1 + int(zufall.bounded(2)); paar > 0 && einfach.size() >= 2; --paar) {
            clsElemente* erste = einfach.takeAt(int(zufall.bounded(int(einfach.size()))));
            clsElemente* zweite = einfach.takeAt(int(zufall.bounded(int(einfach.size()))));
            clsWeicheninfo* a = erste->Weicheninfo1();
            clsWeicheninfo* b = zweite->Weicheninfo1();
            b->setTausche(a->Tausche());
            b->setStellung(a->Stellung());
            b->setSollStellung(a->SollStellung());
            b->setAdresse(a->Adresse());
        }
    }

    // The addresses and the positions the layout starts in: those shown.
    for (clsElemente* w : std::as_const(m_weichen)) {
        for (clsWeicheninfo* antrieb : {w->Weicheninfo1(), w->Weicheninfo2()}) {
            if (antrieb && antrieb->Adresse() > 0) {
                m_adressen.insert(antrieb->Adresse(), w);
                m_ausgang.insert(antrieb->Adresse(), antrieb->Stellung());
            }
        }
    }
    for (clsElemente* s : std::as_const(m_signale)) {
        for (const int a : {int(s->Signalinfo()->Adresse1()), int(s->Signalinfo()->Adresse2())}) {
            if (a > 0) {
                m_adressen.insert(a, s);
                m_ausgang.insert(a, false);
            }
        }
    }
    // The sections as drawn: a cell erased for a while does not cut them.
    for (clsElemente* e : m_adressen)
        Abschnitt(e);
}

void Lauf::Verbinden()
{
    clsSenden* router = (*m_app)->Senden();
    clsGeraet* g = router->Geraete()->Add(colGeraete::SchluesselVon(10));
    g->setIndex(10);
    g->setGTyp(clsGeraet::MaerklinInterface);
    g->setDefaultgeraet(true);
    g->setPort(1);
    g->setBezeichnung(QStringLiteral("Märklin"));
    router->setS88Module(4);
    // The interface reports a turnout command once its pulse is out.
    m_quelle->NeuerMaerklin = [this](clsTestMaerklinTreiber* neu) {
        QPointer<clsTestMaerklinTreiber> treiber = neu;
        // The box a locomotive's train stands in when its command goes out:
        // the replay judges the command by it, not by where the step has
        // moved the train's number since.
        neu->BeimLokbefehl = [this](qint16 adresse) {
            clsZug* zug = nullptr;
            for (clsLok* l : *(*m_app)->Lokomotiven()->Loks()) {
                if (l && l->Adresse() == adresse)
                    zug = l->Zug();
            }
            m_lokBoxen.insert(int(m_quelle->Protokoll.size()) - 1, BoxVon(zug));
        };
        neu->BeimWeichenbefehl = [treiber](qint16 adresse, qint16 stellung) {
            QMetaObject::invokeMethod(
                treiber.data(),
                [treiber, adresse, stellung] {
                    if (treiber)
                        Q_EMIT treiber->Weiche(adresse, stellung != 0);
                },
                Qt::QueuedConnection);
        };
    };
    router->setOnline(true);
    m_treiber = m_quelle->Maerklin.isEmpty() ? nullptr : m_quelle->Maerklin.last().data();
    m_online = router->Online();
    m_gelesen = int(m_quelle->Protokoll.size());
}

// ---- The wire ----------------------------------------------------------------

void Lauf::LokstufenLesen()
{
    const QStringList& p = m_quelle->Protokoll;
    for (; m_lokGelesen < p.size(); ++m_lokGelesen) {
        const QString& zeile = p.at(m_lokGelesen);
        if (zeile.startsWith(QLatin1String("M:Lok "))) {
            const QStringList teile = zeile.mid(6).split(QLatin1Char(','));
            m_lokStufe.insert(teile.value(0).toInt(), teile.value(1).toInt());
        }
    }
}

QList<Lauf::Befehl> Lauf::Lesen()
{
    QList<Befehl> befehle;
    const QStringList& p = m_quelle->Protokoll;
    for (; m_gelesen < p.size(); ++m_gelesen) {
        const QString& zeile = p.at(m_gelesen);
        const bool zentrale = zeile.startsWith(QLatin1String("Z:Weiche "));
        if (!zeile.startsWith(QLatin1String("M:Weiche ")) && !zentrale)
            continue;
        const QStringList teile = zeile.mid(9).split(QLatin1Char(','));
        const Befehl b{teile.value(0).toInt(), teile.value(1).toInt() != 0, m_gelesen, zentrale};
        befehle << b;
    }
    return befehle;
}

int Lauf::Lage(clsElemente* e, const QHash<int, bool>& ausgang) const
{
    const int typ = e->Typ();
    const auto antrieb = [&](const clsElemente* z, bool zweiter) {
        const clsWeicheninfo* w = z ? (zweiter ? z->Weicheninfo2() : z->Weicheninfo1()) : nullptr;
        if (!w)
            return false;
        return w->Adresse() > 0 ? ausgang.value(w->Adresse(), false) : w->Stellung();
    };
    if (Zwischen(typ, 0, 3))
        return antrieb(e, true) ? 2 : (antrieb(e, false) ? 1 : 0);
    if (Zwischen(typ, 4, 16) || Zwischen(typ, 18, 20))
        return antrieb(e, false) ? 1 : 0;
    clsGleisbild* gb = e->ParentGBild();
    if (typ == 17 || typ == 21)
        return antrieb(gb->Elemente()->Item(colElemente::Schluessel(e->x() - 1, e->y())), false) ? 1 : 0;
    if (typ == 22 || typ == 23)
        return antrieb(gb->Elemente()->Item(colElemente::Schluessel(e->x(), e->y() - 1)), false) ? 1 : 0;
    return 0;
}

int Lauf::Bild(clsSignalinfo* s) const
{
    const int a1 = s->Adresse1(), a2 = s->Adresse2();
    const qint64 f1 = m_folge.value(a1, 0), f2 = a2 > 0 ? m_folge.value(a2, 0) : 0;
    if (f1 == 0 && f2 == 0)
        return 0;
    if (f1 >= f2)
        return Ausgang(a1) ? 1 : 0;
    return Ausgang(a2) ? 3 : 2;
}

// ---- Ways --------------------------------------------------------------------

Weg Lauf::Gehen(clsElemente* ab, qint16 richtung, Art art, int zellen) const
{
    Weg weg;
    clsGleisbild* gb = ab->ParentGBild();
    int x = ab->x(), y = ab->y();
    // A box is left through its far cell when the walk runs right.
    if (ab->Typ() == 124 && richtung == 1)
        x += 2;
    qint16 d = richtung;
    qint16 haelfte = 0;
    int gezaehlt = 0;
    for (int n = 0; n < 400; ++n) {
        if (zellen >= 0 && gezaehlt >= zellen)
            return weg;
        clsFahrstrassensuche::Weiterruecken(x, y, d);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e) {
            weg.fehler = QStringLiteral("leere Zelle (%1,%2)").arg(x).arg(y);
            return weg;
        }
        ++gezaehlt;
        if (weg.zellen.contains(e))
            weg.schleife = true;
        int typ = e->Typ();
        if (Zwischen(typ, 36, 39)) {
            weg.zellen << e;
            clsGleisbild* gegen = nullptr;
            clsElemente* partner = clsFahrstrassensuche::LinkPartner(e, gegen);
            if (!partner) {
                weg.fehler = QStringLiteral("Link ohne Gegenstück");
                return weg;
            }
            gb = gegen;
            x = partner->x();
            y = partner->y();
            if (weg.zellen.contains(partner))
                weg.schleife = true;
            weg.zellen << partner;
            if (Zwischen(partner->Typ(), 36, 39))
                d = clsFahrstrassensuche::LinkAusfahrt(partner->Typ());
            continue;
        }
        weg.zellen << e;
        if (Zwischen(typ, 32, 35)) {
            weg.prellbock = true;
            return weg;
        }
        if (zellen < 0 && Zwischen(typ, 128, 131) && clsFahrstrassensuche::SignalLaufrichtung(typ) == d
            && e->Signalinfo() && e->Signalinfo()->Signaltyp() < 4) {
            weg.ziel = e;
            return weg;
        }
        const qint16 ein = d;
        if (Weichenzelle(typ)) {
            const int eigen = art == Art::Draht ? Lage(e) : clsFahrstrassensuche::Weichenstellung(e);
            QList<int> lagen{eigen};
            if (art == Art::Soll && Zwischen(typ, 0, 15)) {
                for (int p = 0; p <= (typ <= 3 ? 2 : 1); ++p) {
                    if (p != eigen)
                        lagen << p;
                }
            }
            bool gefunden = false;
            for (const int p : std::as_const(lagen)) {
                qint16 aus = ein, versatz = -1, h = haelfte;
                bool abzweigend = false;
                clsFahrstrassen::Gleisverbindung(qint16(typ), qint16(p), aus, versatz, h, abzweigend);
                if (versatz == -1)
                    continue;
                if (Zwischen(typ, 0, 15)) {
                    // The way back along the same track must lead where the
                    // train came from: else it ran through the turnout
                    // against its position.
                    qint16 zurueck = clsFahrstrassensuche::Umgekehrt(aus), v2 = -1, h2 = 0;
                    clsFahrstrassen::Gleisverbindung(qint16(typ), qint16(p), zurueck, v2, h2, abzweigend);
                    if (zurueck != clsFahrstrassensuche::Umgekehrt(ein))
                        continue;
                }
                d = aus;
                haelfte = h;
                weg.lagen.insert(e, p);
                if (p != eigen)
                    weg.umstellen.insert(e, p);
                gefunden = true;
                break;
            }
            if (!gefunden) {
                weg.fehler = QStringLiteral("Weiche %1 gegen ihre Lage befahren").arg(Zellname(e));
                return weg;
            }
            continue;
        }
        qint16 versatz = -1;
        bool abzweigend = false;
        clsFahrstrassen::Gleisverbindung(qint16(typ), 0, d, versatz, haelfte, abzweigend);
        if (versatz == -1 && Sperrzelle(typ)) {
            weg.fehler = QStringLiteral("Kreuzung %1 ohne Gleis in Fahrtrichtung").arg(Zellname(e));
            return weg;
        }
    }
    weg.fehler = QStringLiteral("kein Ende nach 400 Zellen");
    return weg;
}

Weg Lauf::Durchrutschweg(const Weg& weg) const
{
    clsElemente* ziel = weg.ziel;
    const int laenge = ziel && ziel->Signalinfo() ? ziel->Signalinfo()->DWeg() : 0;
    if (laenge <= 0)
        return Weg();
    return Gehen(ziel, clsFahrstrassensuche::SignalLaufrichtung(ziel->Typ()), Art::Draht, laenge);
}

clsElemente* Lauf::Startbox(clsElemente* signal) const
{
    const qint16 zurueck = clsFahrstrassensuche::Umgekehrt(clsFahrstrassensuche::SignalLaufrichtung(signal->Typ()));
    clsGleisbild* gb = signal->ParentGBild();
    int x = signal->x(), y = signal->y();
    for (int n = 0; n < 3; ++n) {
        clsFahrstrassensuche::Weiterruecken(x, y, zurueck);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e)
            return nullptr;
        if (e->Typ() == 124)
            return e;
        if (e->Typ() == 126)
            return gb->Elemente()->Item(colElemente::Schluessel(x - 2, y));
        if (e->Typ() != 24)
            return nullptr;
    }
    return nullptr;
}

QList<clsElemente*> Lauf::Kontakte(const QList<clsElemente*>& weg) const
{
    QList<clsElemente*> kontakte;
    for (clsElemente* e : weg) {
        clsKontakt* k = e->Kontakt();
        if (k && k->KontaktNr() >= 1 && k->Modul() >= 0 && !Zwischen(e->Typ(), 128, 139))
            kontakte << e;
    }
    return kontakte;
}

// The edges of a cell that its track reaches, as bits 1 << (d - 1) for the
// move d out over them. The random layouts have plain track, turnouts,
// slips, crossings, signals, boxes, buffer stops and level links.
int KantenZaehlen(int typ)
{
    if (Zwischen(typ, 124, 126) || typ == 32 || typ == 33)
        return 1 | 4;
    if (Zwischen(typ, 36, 39))
        return 1 << (clsFahrstrassensuche::LinkAusfahrt(typ) - 1);
    int kanten = 0;
    for (qint16 d = 1; d <= 4; ++d) {
        for (qint16 p = 0; p <= 2; ++p) {
            for (qint16 h = 0; h <= 1; ++h) {
                qint16 aus = d, versatz = -1, haelfte = h;
                bool abzweigend = false;
                clsFahrstrassen::Gleisverbindung(qint16(typ), p, aus, versatz, haelfte, abzweigend);
                if (versatz != -1)
                    kanten |= (1 << (aus - 1)) | (1 << (clsFahrstrassensuche::Umgekehrt(d) - 1));
            }
        }
    }
    return kanten;
}

int Kanten(int typ)
{
    static const QList<int> tafel = [] {
        QList<int> t;
        for (int i = 0; i < 256; ++i)
            t << KantenZaehlen(i);
        return t;
    }();
    return typ >= 0 && typ < 256 ? tafel.at(typ) : 0;
}

QList<clsElemente*> Lauf::Abschnitt(clsElemente* e) const
{
    // The layout does not change during a run.
    if (const auto it = m_abschnitte.constFind(e); it != m_abschnitte.constEnd())
        return it.value();
    QList<clsElemente*> zellen{e};
    QSet<clsElemente*> gesehen{e};
    for (int i = 0; i < zellen.size(); ++i) {
        clsElemente* z = zellen.at(i);
        const bool grenze = z->UeGrenze() != 0 && z->Typ() != 124;
        if (i > 0 && grenze)
            continue;
        QList<clsElemente*> nachbarn;
        if (Zwischen(z->Typ(), 36, 39)) {
            clsGleisbild* gegen = nullptr;
            nachbarn << clsFahrstrassensuche::LinkPartner(z, gegen);
        }
        for (qint16 d = 1; d <= 4; ++d) {
            if (!(Kanten(z->Typ()) & (1 << (d - 1))))
                continue;
            int x = z->x(), y = z->y();
            clsFahrstrassensuche::Weiterruecken(x, y, d);
            clsElemente* n = z->ParentGBild()->Elemente()->Item(colElemente::Schluessel(x, y));
            if (n && (Kanten(n->Typ()) & (1 << (clsFahrstrassensuche::Umgekehrt(d) - 1))))
                nachbarn << n;
        }
        for (clsElemente* n : std::as_const(nachbarn)) {
            if (n && !gesehen.contains(n)) {
                gesehen.insert(n);
                zellen << n;
            }
        }
    }
    m_abschnitte.insert(e, zellen);
    return zellen;
}

clsElemente* Lauf::BesetzterKontakt(clsElemente* e, const QHash<int, bool>* draht) const
{
    for (clsElemente* z : Abschnitt(e)) {
        const clsKontakt* k = z->Kontakt();
        if (!k || k->KontaktTyp() <= 0 || k->Rueckmeldenummer() < 1)
            continue;
        if (draht ? draht->value(k->Rueckmeldenummer(), false) : k->Belegt())
            return z;
    }
    return nullptr;
}

clsFarhrstasse* Lauf::GestellteRoute(const clsElemente* signal) const
{
    const QString key = signal ? signal->Signalinfo()->FSKey() : QString();
    return key.isEmpty() ? nullptr : (*m_app)->Fahrstrassen()->Fahrstrassenliste()->Item(key);
}

clsElemente* Lauf::Antrieb(clsElemente* e) const
{
    const int typ = e->Typ();
    int x = e->x(), y = e->y();
    if (typ == 17 || typ == 21)
        --x;
    else if (typ == 22 || typ == 23)
        --y;
    else
        return e;
    return e->ParentGBild()->Elemente()->Item(colElemente::Schluessel(x, y));
}

QList<clsElemente*> Lauf::Rueckweg(clsElemente* signal) const
{
    QList<clsElemente*> weichen;
    clsGleisbild* gb = signal->ParentGBild();
    int x = signal->x(), y = signal->y();
    qint16 d = clsFahrstrassensuche::Umgekehrt(clsFahrstrassensuche::SignalLaufrichtung(signal->Typ()));
    qint16 haelfte = 0;
    for (int n = 0; n < 60; ++n) {
        clsFahrstrassensuche::Weiterruecken(x, y, d);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e || Zwischen(e->Typ(), 124, 126) || Zwischen(e->Typ(), 32, 39))
            break;
        qint16 versatz = -1;
        bool abzweigend = false;
        if (Weichenzelle(e->Typ()))
            weichen << Antrieb(e);
        clsFahrstrassen::Gleisverbindung(qint16(e->Typ()), qint16(Weichenzelle(e->Typ()) ? Lage(e) : 0), d, versatz,
                                         haelfte, abzweigend);
    }
    return weichen;
}

bool Lauf::HinterHaelt(const Sperre& sperre, clsElemente* a) const
{
    return KontaktHaelt(sperre.hinter.value(a, 0));
}

bool Lauf::KontaktHaelt(int nummer) const
{
    if (nummer <= 0)
        return false;
    if (m_draht.value(nummer, false))
        return true;
    const QDateTime frei = m_eingangGeaendert.value(nummer);
    return frei.isValid()
           && frei.addMSecs(qint64(double(m_anlage.Freimeldezeit) * 1000.0) + 2 * Schrittdauer)
                  >= clsUhr::BetriebszeitGenau();
}

int Lauf::HinterKontakt(clsElemente* a, bool nachFrei) const
{
    static const QRegularExpression hinter(QStringLiteral("solange Kontakt (\\d+) den Zug meldet"));
    const QString grund = (*m_app)->Senden()->Weichensteuerung()->Sperrgrund(a);
    const QRegularExpressionMatch treffer = hinter.match(grund);
    if (treffer.hasMatch())
        return treffer.captured(1).toInt();
    if (nachFrei && grund.contains(QStringLiteral(" bleibt nach der Auflösung ihrer Fahrstraße gesperrt, bis die Freimeldezeit")))
        return m_hinterFrei.value(a, 0);
    return 0;
}

QString Lauf::Weichensperre(clsElemente* e) const
{
    clsElemente* a = Antrieb(e);
    if (!a)
        return QStringLiteral("-");
    if (clsElemente* k = BesetzterKontakt(a, nullptr))
        return Freigemeldet(k) ? QStringLiteral("-")
                               : QStringLiteral("Weiche %1 liegt im besetzten Abschnitt von %2").arg(Zellname(a), Zellname(k));
    // Occupied on the wire, not yet on the diagram (the layout was stopped
    // meanwhile): the program may count it either way.
    if (BesetzterKontakt(a, &m_draht))
        return QStringLiteral("-");
    for (const QSet<clsElemente*>& weichen : m_ruhend) {
        if (weichen.contains(a))
            return QStringLiteral("-");
    }
    // Kept locked by the program while the contact it names reports the
    // train (its tail may be on the turnout): so long as that contact is
    // occupied on the wire, or went free within the delay.
    if (KontaktHaelt(HinterKontakt(a, true)))
        return QStringLiteral("-");
    // Ahead of a train the program set moving, on its way or in its overlap,
    // while it may still run (or run out with its momentum): the program
    // keeps it locked although its route is released.
    const int zuletzt = int(m_quelle->Protokoll.size()) - 1;
    for (const Bewegung& b : m_bewegungen) {
        if (!Aktiv(b, zuletzt))
            continue;
        if (b.flanke.contains(a))
            return QStringLiteral("-");
        // The program ties a train to the route it started it on, also
        // where its number was moved since: while the train may still
        // move, whatever such a route holds stays (clsWeichensteuerung::
        // VorFahrendemZug), which this watch cannot place either.
        if (const clsWeichensteuerung* w = (*m_app)->Senden()->Weichensteuerung(); w) {
            for (const clsWeicheninfo* wi : {a->Weicheninfo1(), a->Weicheninfo2()}) {
                if (wi && wi->Adresse() > 0
                    && (!w->VorFahrendemZug(wi->Adresse(), true).isEmpty()
                        || !w->VorFahrendemZug(wi->Adresse(), false).isEmpty()))
                    return QStringLiteral("-");
            }
        }
        const QSet<int> voraus = Voraus(b);
        for (const clsWeicheninfo* w : {a->Weicheninfo1(), a->Weicheninfo2()}) {
            if (w && voraus.contains(w->Adresse()))
                return QStringLiteral("-");
        }
        // A train that never stopped may have run on over further routes
        // past the way of its start: the program keeps their turnouts
        // locked until it stands (its momentum run out after a step 0
        // too), which this watch cannot place.
        if (b.vorbei)
            if (const clsWeichensteuerung* w = (*m_app)->Senden()->Weichensteuerung();
                w && w->Sperrgrund(a).contains(QStringLiteral("solange der Zug auf sie zufahren kann")))
                return QStringLiteral("-");
    }
    if (m_sperren.isEmpty())
        return QString();
    // The step ticks on for a while: a lock that ends meanwhile may let a
    // retried departure through.
    const QDateTime jetzt = clsUhr::BetriebszeitGenau();
    for (const Sperre& sperre : m_sperren) {
        if ((sperre.sicher.contains(a) || sperre.vielleicht.contains(a)) && HinterHaelt(sperre, a))
            return QStringLiteral("-");
        if (sperre.sicher.contains(a) && jetzt.addMSecs(Schrittdauer) < sperre.frueh)
            return QStringLiteral("Weiche %1 ist nach der Auflösung noch gesperrt").arg(Zellname(a));
        if ((sperre.sicher.contains(a) || sperre.vielleicht.contains(a)) && jetzt <= sperre.spaet)
            return QStringLiteral("-");
    }
    return QString();
}

QHash<clsElemente*, QSet<QString>> Lauf::Flanken() const
{
    QHash<clsElemente*, QSet<QString>> flanken;
    for (clsElemente* w : m_weichen) {
        const QStringList keys = w->Weicheninfo1()->FlankenSchutz()->Schluessel();
        if (!keys.isEmpty())
            flanken.insert(w, QSet<QString>(keys.cbegin(), keys.cend()));
    }
    return flanken;
}

QHash<clsElemente*, QSet<int>> Lauf::FlankenLagen() const
{
    QHash<clsElemente*, QSet<int>> lagen;
    for (clsFarhrstasse* r : *(*m_app)->Fahrstrassen()->Fahrstrassenliste()) {
        if (!r->FlankenschutzOK())
            continue;
        for (clsFsSchritt* schritt : *r->FlankenSchutz()) {
            if (schritt->Element() && schritt->Lage() >= 0)
                lagen[schritt->Element()].insert(schritt->Lage());
        }
    }
    return lagen;
}

QString Lauf::Hindernis(const Weg& weg, clsElemente* startbox, clsElemente* startsignal) const
{
    // Contacts count from the start signal on.
    bool nachSignal = !weg.zellen.contains(startsignal);
    clsElemente* zielbox = nullptr;
    for (clsElemente* e : weg.zellen) {
        // Every box the way passes must be free and no route's target: the
        // last one before the target signal is the route's.
        if (e->Typ() == 124 || e->Typ() == 126) {
            zielbox =
                e->Typ() == 124 ? e : e->ParentGBild()->Elemente()->Item(colElemente::Schluessel(e->x() - 2, e->y()));
            if (zielbox->ZugBox()->Zug())
                return QStringLiteral("Box %1 besetzt").arg(Zellname(zielbox));
            if (zielbox->ZugBox()->FSZiel())
                return QStringLiteral("Box %1 ist Ziel").arg(Zellname(zielbox));
            // A contact of its block reported a train at the connect that
            // the program knows none of.
            if (zielbox->ZugBox()->UnbekannterZug())
                return QStringLiteral("Box %1: Kontakt %2 meldet einen unbekannten Zug")
                    .arg(Zellname(zielbox))
                    .arg(zielbox->ZugBox()->UnbekannterZug());
        }
        if (e->Blockiert())
            return QStringLiteral("%1 ist verschlossen").arg(Zellname(e));
        if (!e->DWegFSKey().isEmpty())
            return startbox->ZugBox()->FSZiel() ? QStringLiteral("-")
                                                : QStringLiteral("%1 liegt im Durchrutschweg %2").arg(Zellname(e), e->DWegFSKey());
        if (nachSignal && e->Kontakt() && e->Kontakt()->Belegt() && e != weg.ziel)
            return Freigemeldet(e) ? QStringLiteral("-") : QStringLiteral("%1 ist besetzt").arg(Zellname(e));
        if (e->Kontakt() && !e->Kontakt()->FSKey().isEmpty() && e != startsignal)
            return QStringLiteral("der Kontakt %1 gehört der Fahrstraße %2").arg(Zellname(e), e->Kontakt()->FSKey());
        if (weg.umstellen.contains(e) && e->Weicheninfo1() && e->Weicheninfo1()->FlankenSchutz()->Count() > 0)
            return QStringLiteral("%1 ist Flankenschutz").arg(Zellname(e));
        if (Weichenzelle(e->Typ())) {
            if (const QString sperre = Weichensperre(e); !sperre.isEmpty())
                return sperre;
            if (AdresseGebunden(e))
                return QStringLiteral("-");
        }
        if (e == startsignal)
            nachSignal = true;
    }
    if (!zielbox)
        return QStringLiteral("keine Zielbox");
    // A turnout of the overlap that the route would have to command but
    // may not move (an occupied section, a lock after a release) keeps the
    // set route's signal at stop; whether the program must command it, or
    // gives the overlap up, does not show: no claim.
    for (clsElemente* e : Durchrutschweg(weg).zellen) {
        if (Weichenzelle(e->Typ()) && !Weichensperre(e).isEmpty())
            return QStringLiteral("-");
    }
    return QString();
}

void Lauf::Wege(clsElemente* ab, qint16 richtung, clsElemente* zielbox, QList<Weg>& wege, bool& unklar) const
{
    // One walk in hand: where it stands and what it found so far.
    struct Stand
    {
        clsGleisbild* gb;
        int x, y;
        qint16 d, haelfte;
        Weg weg;
        bool imZiel;
    };
    QList<Stand> offen;
    {
        Stand s{ab->ParentGBild(), ab->x(), ab->y(), richtung, 0, Weg(), false};
        if (ab->Typ() == 124 && richtung == 1)
            s.x += 2;
        offen << s;
    }
    int schritte = 0;
    while (!offen.isEmpty()) {
        Stand s = offen.takeLast();
        for (;;) {
            if (++schritte > 20000 || wege.size() > 64) {
                unklar = true;
                return;
            }
            clsFahrstrassensuche::Weiterruecken(s.x, s.y, s.d);
            clsElemente* e = s.gb->Elemente()->Item(colElemente::Schluessel(s.x, s.y));
            if (!e || s.weg.zellen.size() > 300)
                break;
            int typ = e->Typ();
            if (Zwischen(typ, 36, 39)) {
                s.weg.zellen << e;
                clsGleisbild* gegen = nullptr;
                clsElemente* partner = clsFahrstrassensuche::LinkPartner(e, gegen);
                if (!partner)
                    break;
                s.gb = gegen;
                s.x = partner->x();
                s.y = partner->y();
                s.weg.zellen << partner;
                if (Zwischen(partner->Typ(), 36, 39))
                    s.d = clsFahrstrassensuche::LinkAusfahrt(partner->Typ());
                continue;
            }
            if (Zwischen(typ, 32, 35) || e->Blockiert())
                break;
            // Boxes: the target ends the way search, any other ends the walk;
            // from the target the route runs on to the next main signal.
            if (Zwischen(typ, 114, 126) && e->ZugBox() == nullptr && typ != 114 && typ != 124) {
                clsGleisbild* gb = e->ParentGBild();
                clsElemente* erste = typ == 125 ? gb->Elemente()->Item(colElemente::Schluessel(s.x - 1, s.y))
                                   : typ == 126 ? gb->Elemente()->Item(colElemente::Schluessel(s.x - 2, s.y))
                                                : nullptr;
                if (!erste || erste != zielbox) {
                    if (erste && !s.imZiel)
                        break;
                }
                if (erste == zielbox)
                    s.imZiel = true;
            } else if (typ == 124) {
                if (e != zielbox && !s.imZiel)
                    break;
                s.imZiel = true;
            }
            s.weg.zellen << e;
            const bool zugewandt = Zwischen(typ, 128, 131) && clsFahrstrassensuche::SignalLaufrichtung(typ) == s.d;
            if (zugewandt && !s.imZiel && !s.weg.start)
                s.weg.start = e;
            if (s.imZiel && zugewandt) {
                s.weg.ziel = e;
                wege << s.weg;
                break;
            }
            if (Zwischen(typ, 16, 23)) {
                // The way search and the slips' half states do not go well
                // together: no claim.
                unklar = true;
                return;
            }
            if (Weichenzelle(typ)) {
                const int eigen = clsFahrstrassensuche::Weichenstellung(e);
                const bool fest = clsFarhrstasse::Gehalten(e) || s.imZiel;
                QList<int> lagen{eigen};
                for (int p = 0; p <= (typ <= 3 ? 2 : 1); ++p) {
                    if (p != eigen)
                        lagen << p;
                }
                QList<QPair<int, qint16>> ausgaenge; // position, direction out
                for (const int p : std::as_const(lagen)) {
                    qint16 aus = s.d, versatz = -1, h = s.haelfte;
                    bool abzweigend = false;
                    clsFahrstrassen::Gleisverbindung(qint16(typ), qint16(p), aus, versatz, h, abzweigend);
                    if (versatz == -1)
                        continue;
                    qint16 zurueck = clsFahrstrassensuche::Umgekehrt(aus), v2 = -1, h2 = 0;
                    clsFahrstrassen::Gleisverbindung(qint16(typ), qint16(p), zurueck, v2, h2, abzweigend);
                    if (zurueck != clsFahrstrassensuche::Umgekehrt(s.d))
                        continue;
                    bool neu = true;
                    for (const auto& a : std::as_const(ausgaenge))
                        neu = neu && a.second != aus;
                    if (neu)
                        ausgaenge.append({p, aus});
                }
                if (ausgaenge.isEmpty())
                    break;
                // A turnout that only one way leads through, or that a route
                // holds, is passed as it must lie; the others branch.
                const bool facing = ausgaenge.size() > 1;
                for (int i = ausgaenge.size() - 1; i >= 0; --i) {
                    const auto& [p, aus] = ausgaenge.at(i);
                    if (facing && fest && p != eigen)
                        continue;
                    Stand weiter = s;
                    weiter.d = aus;
                    weiter.weg.lagen.insert(e, p);
                    if (p != eigen)
                        weiter.weg.umstellen.insert(e, p);
                    offen << weiter;
                }
                break;
            }
            qint16 versatz = -1;
            bool abzweigend = false;
            clsFahrstrassen::Gleisverbindung(qint16(typ), 0, s.d, versatz, s.haelfte, abzweigend);
        }
    }
}

// ---- Operations --------------------------------------------------------------

void Lauf::Melden(clsKontakt* kontakt, bool belegt)
{
    if (!m_treiber)
        return;
    // The module's bytes as the interface reads them, with every other
    // contact of the module as it stands.
    const int nummer = kontakt->Rueckmeldenummer();
    const int modul = (nummer - 1) / 16 + 1;
    if (m_draht.value(nummer, false) != belegt)
        m_eingangGeaendert.insert(nummer, clsUhr::BetriebszeitGenau());
    if (!belegt && m_draht.value(nummer, false)) {
        for (clsElemente* w : std::as_const(m_weichen)) {
            clsElemente* a = Antrieb(w);
            if (a && HinterKontakt(a) == nummer)
                m_hinterFrei.insert(a, nummer);
        }
    }
    m_gemeldeteModule.insert(modul);
    m_draht.insert(nummer, belegt);
    m_meldungen.append({int(m_quelle->Protokoll.size()), nummer, belegt, clsUhr::BetriebszeitGenau()});
    // In the log, for the wire's replay: where the trains are.
    m_quelle->Protokoll << QStringLiteral("Z:Kontakt %1,%2").arg(nummer).arg(int(belegt));
    qint16 reihe1 = 0, reihe2 = 0;
    for (clsElemente* e : std::as_const(m_kontakte)) {
        clsKontakt* k = e->Kontakt();
        const int n = k->Rueckmeldenummer();
        if ((n - 1) / 16 + 1 != modul)
            continue;
        const bool an = m_draht.value(n, false);
        if (!an)
            continue;
        const int eingang = (n - 1) % 16 + 1;
        if (eingang <= 8)
            reihe1 |= qint16(1 << (8 - eingang));
        else
            reihe2 |= qint16(1 << (16 - eingang));
    }
    Q_EMIT m_treiber->S88(qint16(modul), reihe1, reihe2);
}

bool Lauf::AdresseGebunden(clsElemente* e) const
{
    clsElemente* a = Antrieb(e);
    if (!a)
        return false;
    // A slip is held as well when a route holds its second cell only (an
    // overlap ending in it, say).
    const auto gehalten = [this](clsElemente* antrieb) {
        if (clsFarhrstasse::Gehalten(antrieb))
            return true;
        clsGleisbild* gb = antrieb->ParentGBild();
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            clsElemente* zweite = gb->Elemente()->Item(colElemente::Schluessel(antrieb->x() + dx, antrieb->y() + dy));
            if (zweite && zweite != antrieb && Zwischen(zweite->Typ(), 17, 23) && Antrieb(zweite) == antrieb
                && clsFarhrstasse::Gehalten(zweite))
                return true;
        }
        return false;
    };
    for (const clsWeicheninfo* w : {a->Weicheninfo1(), a->Weicheninfo2()}) {
        if (!w || w->Adresse() < 1)
            continue;
        for (clsElemente* andere : m_adressen.values(w->Adresse())) {
            if (andere != a && Weichenzelle(andere->Typ()) && (gehalten(andere) || !Weichensperre(andere).isEmpty()))
                return true;
        }
    }
    return false;
}

bool Lauf::GesperrtAbgewiesen(clsElemente* signal) const
{
    QString grund = (*m_app)->Fahrstrassen()->Ablehnung();
    if (const clsFarhrstasse* r = GestellteRoute(signal))
        grund = r->Sperrhalt();
    // The route needs two turnouts sharing an address the other way round
    // each (a flank turnout, say).
    if (grund.contains(QStringLiteral(" in verschiedenen Lagen."))) {
        for (const int adresse : m_adressen.uniqueKeys()) {
            int weichen = 0;
            for (clsElemente* e : m_adressen.values(adresse))
                weichen += Weichenzelle(e->Typ()) ? 1 : 0;
            if (weichen > 1 && grund.contains(QStringLiteral(" an Adresse %1 ").arg(adresse)))
                return true;
        }
    }
    // Held elsewhere, a turnout sharing the address: the command would
    // move it too.
    if (grund.endsWith(QStringLiteral(" und wird nicht gestellt."))) {
        for (clsElemente* w : std::as_const(m_weichen)) {
            if (!AdresseGebunden(w))
                continue;
            QString name = clsFahrstrassen::Zellname(Antrieb(w), true);
            name[0] = name.at(0).toUpper();
            if (grund.startsWith(name + QLatin1Char(' ')))
                return true;
        }
    }
    if (!grund.contains(QStringLiteral(" bleibt nach der Auflösung ihrer Fahrstraße gesperrt"))
        && !grund.contains(QStringLiteral(" liegt in einem besetzten Gleisabschnitt")))
        return false;
    for (clsElemente* w : std::as_const(m_weichen)) {
        clsElemente* a = Antrieb(w);
        if (!a || Weichensperre(w).isEmpty())
            continue;
        QString name = clsFahrstrassen::Zellname(a, true);
        name[0] = name.at(0).toUpper();
        if (grund.startsWith(name + QLatin1Char(' ')))
            return true;
    }
    return false;
}

QString Lauf::SignalKlick()
{
    clsElemente* s = Wahl(m_signale);
    if (!s || !Betrieb())
        return QString();
    const qint16 richtung = clsFahrstrassensuche::SignalLaufrichtung(s->Typ());
    m_erwartung.signal = s;
    // The click goes by the aspect shown, which the base positions may have
    // set back without a command.
    if (s->Signalinfo()->Stellung() != 0) {
        // A route with a train on it is not released by the click (the
        // step after the train's entry claims what it keeps).
        bool zugDarauf = false;
        if (const auto r = m_routen.constFind(s); r != m_routen.constEnd()) {
            zugDarauf = r->befahren || r->vielleichtBefahren;
            for (clsElemente* k : Kontakte(r->weg))
                zugDarauf = zugDarauf || m_draht.value(k->Kontakt()->Rueckmeldenummer(), false);
        }
        if (const clsFarhrstasse* route = GestellteRoute(s); route && route->Befahren())
            zugDarauf = true;
        if (!s->Signalinfo()->FSKey().isEmpty() && !zugDarauf)
            m_erwartung.fahrt = 0;
    } else if (Fahrt(s)) {
        // Shown at stop but at proceed on the layout: the click asks for a
        // route; whether it gets one does not show.
    } else {
        // Whether the way the target positions give is free.
        const Weg soll = Gehen(s, richtung, Art::Soll);
        clsElemente* start = Startbox(s);
        QString hindernis;
        // No claim where the way has no proper end, or comes back round a
        // loop over its own start.
        if (!start || !soll.fehler.isEmpty() || soll.prellbock || !soll.ziel || soll.schleife
            || soll.zellen.contains(s) || soll.zellen.contains(start)) {
            hindernis = QStringLiteral("-");
        } else {
            hindernis = Hindernis(soll, start, s);
        }
        // A locked turnout between the start box and the signal refuses the
        // route when the program must command it: whether it must does not
        // show.
        for (clsElemente* w : Rueckweg(s)) {
            if (hindernis.isEmpty() && !Weichensperre(w).isEmpty())
                hindernis = QStringLiteral("-");
        }
        if (m_protokoll) {
            QStringList z;
            for (clsElemente* e : soll.zellen)
                z << Zellname(e) + (soll.lagen.contains(e) ? QStringLiteral("=%1").arg(soll.lagen.value(e)) : QString());
            qInfo("    Soll: %s -> %s [%s]", qPrintable(z.join(QLatin1Char(' '))), qPrintable(Zellname(soll.ziel)),
                  qPrintable(hindernis));
        }
        if (hindernis != QStringLiteral("-")) {
            m_erwartung.fahrt = hindernis.isEmpty() ? 1 : 0;
            m_erwartung.grund = hindernis.isEmpty() ? QStringLiteral("der Weg ist frei") : hindernis;
            m_erwartung.soll = soll;
            m_erwartung.sollPruefen = hindernis.isEmpty();
        }
    }
    if (m_protokoll)
        qInfo("    Signal gezeigt %d, Draht %d, FSKey %s", s->Signalinfo()->Stellung(), Bild(s->Signalinfo()),
              qPrintable(s->Signalinfo()->FSKey()));
    const QString keyVorher = s->Signalinfo()->FSKey();
    s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
    m_erwartung.gestellt = !s->Signalinfo()->FSKey().isEmpty() && s->Signalinfo()->FSKey() != keyVorher;
    m_erwartung.gesperrt = GesperrtAbgewiesen(m_erwartung.gestellt ? s : nullptr);
    if (m_protokoll)
        qInfo("    danach gezeigt %d, FSKey %s, %s", s->Signalinfo()->Stellung(), qPrintable(s->Signalinfo()->FSKey()),
              qPrintable((*m_app)->Fahrstrassen()->Ablehnung()));
    return QStringLiteral("Klick auf %1").arg(Zellname(s));
}

QString Lauf::Ziehen()
{
    clsElemente* von = Wahl(m_boxen);
    clsElemente* nach = Wahl(m_boxen);
    if (!von || !nach || von == nach || !Betrieb())
        return QString();
    clsStartZielZuodnung* wahl = (*m_app)->StartZielZuodnung();
    if (!wahl)
        return QString();
    // The ways to the right, or if there are none to the left (as the
    // picking tries them): served when every one is free, refused when
    // none is.
    for (const qint16 r : {qint16(1), qint16(3)}) {
        QList<Weg> wege;
        bool unklar = false;
        Wege(von, r, nach, wege, unklar);
        if (wege.isEmpty() && !unklar)
            continue;
        // The start signal: the first main signal facing the way, before
        // the target box (a box with none on that side: no claim).
        clsElemente* signal = wege.isEmpty() ? nullptr : wege.first().start;
        for (const Weg& w : std::as_const(wege))
            unklar = unklar || w.start != signal;
        if (unklar || !signal || Fahrt(signal) || signal->Signalinfo()->Stellung() != 0)
            break;
        int frei = 0;
        QString grund;
        for (const Weg& w : std::as_const(wege)) {
            const QString h = Hindernis(w, von, signal);
            frei += h.isEmpty() ? 1 : 0;
            if (!h.isEmpty())
                grund = h;
            unklar = unklar || h == QStringLiteral("-");
        }
        if (unklar)
            break;
        if (frei == wege.size() || frei == 0) {
            m_erwartung.signal = signal;
            m_erwartung.fahrt = frei > 0 ? 1 : 0;
            m_erwartung.grund = frei > 0 ? QStringLiteral("%1 Wege sind frei").arg(frei) : grund;
        }
        break;
    }
    clsElemente* signal = m_erwartung.signal;
    const QString keyVorher = signal ? signal->Signalinfo()->FSKey() : QString();
    wahl->setStartFeld(von);
    wahl->setZielFeld(nach);
    const bool gestellt = signal && !signal->Signalinfo()->FSKey().isEmpty() && signal->Signalinfo()->FSKey() != keyVorher;
    m_erwartung.gesperrt = GesperrtAbgewiesen(gestellt ? signal : nullptr);
    return QStringLiteral("Ziehen von %1 nach %2").arg(Zellname(von), Zellname(nach));
}

QString Lauf::Zugfahrt()
{
    // In the layout's order, so that a seed runs the same steps every time.
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        if (m_routen.contains(s))
            signale << s;
    }
    clsElemente* s = Wahl(signale);
    if (!s)
        return QString();
    const Route route = m_routen.value(s);
    const QList<clsElemente*> kontakte = Kontakte(route.weg);
    // A shunting route (aspect 3) arms no contacts: a click releases it.
    const bool rangier = Bild(s->Signalinfo()) == 3;
    // Now and then the train stays on its last contact, standing in its
    // target box.
    const bool stehen = Zufall(20);
    for (clsElemente* k : kontakte) {
        Melden(k->Kontakt(), true);
        Beruhigen(1);
        if (stehen && k == kontakte.last())
            continue;
        Melden(k->Kontakt(), false);
        Beruhigen(1);
    }
    // The last contact has released the route.
    if (!kontakte.isEmpty() && !rangier) {
        m_erwartung.signal = s;
        m_erwartung.fahrt = 0;
        m_erwartung.grund = QStringLiteral("der Zug hat den letzten Kontakt %1 befahren").arg(Zellname(kontakte.last()));
    }
    ++m_ergebnis.zugfahrten;
    return QStringLiteral("Zugfahrt ab %1 über %2 Kontakte").arg(Zellname(s)).arg(kontakte.size());
}

QString Lauf::KontaktMelden()
{
    clsElemente* e = Wahl(m_kontakte);
    if (!e)
        return QString();
    const bool belegt = !m_draht.value(e->Kontakt()->Rueckmeldenummer(), false) && Zufall(70);
    Melden(e->Kontakt(), belegt);
    return QStringLiteral("Kontakt %1 %2").arg(Zellname(e), belegt ? QStringLiteral("belegt") : QStringLiteral("frei"));
}

QString Lauf::WeichenKlick()
{
    // In operation, in direct switching and (with the right button) in the
    // macro mode.
    clsElemente* w = Wahl(m_weichen);
    const qint16 modus = (*m_app)->Modus();
    if (!w || w->Typ() == 17 || w->Typ() == 21 || !(Betrieb() || modus == 3 || modus == 10))
        return QString();
    w->ParentGBild()->Click(qint16(w->x()), qint16(w->y()), 0, modus == 3 ? 2 : 1);
    m_ergebnis.direkt += modus == 3 || modus == 10 ? 1 : 0;
    return QStringLiteral("Klick (Modus %1) auf Weiche %2").arg(modus).arg(Zellname(w));
}

QString Lauf::Tastatur()
{
    clsElemente* w = Wahl(m_weichen);
    clsElemente* a = w ? Antrieb(w) : nullptr;
    if (!a)
        return QString();
    const int adresse = Adresswahl(a);
    if (adresse < 1)
        return QString();
    const bool wahr = Zufall(50);
    Taste(adresse, wahr);
    return QStringLiteral("Keybord %1 %2").arg(adresse).arg(wahr ? QStringLiteral("grün") : QStringLiteral("rot"));
}

int Lauf::Adresswahl(clsElemente* a)
{
    QList<int> adressen;
    for (const clsWeicheninfo* antrieb : {a->Weicheninfo1(), a->Weicheninfo2()}) {
        if (antrieb && antrieb->Adresse() > 0)
            adressen << antrieb->Adresse();
    }
    return adressen.isEmpty() ? 0 : adressen.at(int(m_zufall.bounded(int(adressen.size()))));
}

void Lauf::Taste(int adresse, bool wahr)
{
    Weichentastatur::Druecken((*m_app)->Senden()->Weichensteuerung(), adresse, wahr);
    ++m_ergebnis.tasten;
}

QString Lauf::ZelleZurueck()
{
    clsElemente* w = Wahl(m_weichen);
    clsElemente* a = w ? Antrieb(w) : nullptr;
    if (!a)
        return QString();
    const int adresse = Adresswahl(a);
    if (adresse < 1)
        return QString();
    const bool wahr = !Ausgang(adresse);
    // A locked turnout's section is cut while the cell is out (the program
    // knows the track only as drawn): its key is pressed, and the cell is
    // put back before the clock ticks on.
    const bool gesperrt = !(*m_app)->Senden()->Weichensteuerung()->Sperrgrund(a).isEmpty();
    // Erased in the drawing mode, the whole symbol; undone afterwards.
    const qint16 modus = (*m_app)->Modus();
    const qint32 werkzeug = (*m_app)->PaintMode();
    (*m_app)->setModus(1);
    (*m_app)->setPaintMode(1);
    clsGleisbild* gb = a->ParentGBild();
    gb->Click(a->x(), a->y(), 0, 1);
    const bool geloescht = gb->Elemente()->Item(a->Key()) != a;
    if (geloescht) {
        Taste(adresse, wahr);
        // The layout's answer comes while the cell is out.
        if (!gesperrt)
            Beruhigen(2);
        (*m_app)->UndoFunktionen()->Undo();
    }
    (*m_app)->setPaintMode(werkzeug);
    (*m_app)->setModus(modus);
    if (!geloescht)
        return QString();
    ++m_ergebnis.zurueck;
    return QStringLiteral("Weiche %1 gelöscht, Keybord %2 %3, rückgängig")
        .arg(Zellname(a))
        .arg(adresse)
        .arg(wahr ? QStringLiteral("grün") : QStringLiteral("rot"));
}

QString Lauf::Befehlszeile()
{
    clsHandeingabe* eingabe = (*m_app)->Handeingabe();
    if (!eingabe || !Betrieb() || m_signalnamen.size() < 2)
        return QString();
    const QString start = m_signalnamen.at(int(m_zufall.bounded(int(m_signalnamen.size()))));
    const QString ziel = m_signalnamen.at(int(m_zufall.bounded(int(m_signalnamen.size()))));
    eingabe->Suchen(start + QLatin1Char('.') + ziel);
    ++m_ergebnis.befehle;
    return QStringLiteral("Befehl %1.%2").arg(start, ziel);
}

QString Lauf::Makro()
{
    clsMakro makro;
    QStringList schritte;
    const int anzahl = 1 + int(m_zufall.bounded(3));
    for (int i = 0; i < anzahl; ++i) {
        clsElemente* w = Wahl(m_weichen);
        clsElemente* a = w ? Antrieb(w) : nullptr;
        if (!a || !a->Weicheninfo1())
            continue;
        const QString key = QStringLiteral("S%1_%2").arg(++m_makros).arg(i);
        if (Zufall(50) && m_system && a->Weicheninfo1()->Adresse() > 0) {
            // An address alone: switched at once.
            const qint16 stellung = Zufall(50) ? qint16(-1) : qint16(0);
            makro.MSchritte()->Add(key, m_system, nullptr, stellung, a->Weicheninfo1()->Adresse(), false);
            schritte << QStringLiteral("A%1/%2").arg(a->Weicheninfo1()->Adresse()).arg(stellung);
        } else {
            // A turnout of a diagram: its target position.
            const qint16 stellung = qint16(Zwischen(a->Typ(), 0, 3) ? m_zufall.bounded(3) : (Zufall(50) ? -1 : 0));
            makro.MSchritte()->Add(key, a->ParentGBild(), a, stellung, 0, false);
            schritte << QStringLiteral("%1/%2").arg(Zellname(a)).arg(stellung);
        }
    }
    if (schritte.isEmpty())
        return QString();
    const bool ausgefuehrt = makro.Ausfuehren();
    ++m_ergebnis.makros;
    return QStringLiteral("Fahrweg %1 (%2)").arg(schritte.join(QLatin1Char(' ')),
                                                 ausgefuehrt ? QStringLiteral("ausgeführt") : QStringLiteral("abgewiesen"));
}

QString Lauf::Trennen()
{
    clsSenden* router = (*m_app)->Senden();
    router->setOnline(false);
    m_online = false;
    QStringList was{QStringLiteral("Trennen")};
    const int anzahl = 1 + int(m_zufall.bounded(3));
    for (int i = 0; i < anzahl; ++i) {
        const int wurf = int(m_zufall.bounded(100));
        QString t;
        if (wurf < 35)
            t = SignalKlick();
        else if (wurf < 65)
            t = WeichenKlick();
        else if (wurf < 80)
            t = Tastatur();
        else if (wurf < 90)
            t = Moduswechsel();
        else
            t = Grundstellung();
        Beruhigen(1);
        if (!t.isEmpty())
            was << t;
        for (auto it = m_routen.cbegin(); it != m_routen.cend(); ++it) {
            if (it.key()->Signalinfo() && it.key()->Signalinfo()->Stellung() == 0)
                m_ohneVerbindungHalt.insert(it.key());
        }
    }
    // Without a connection nothing was promised.
    m_erwartung = Erwartung();
    router->setOnline(true);
    m_online = router->Online();
    m_treiber = m_quelle->Maerklin.isEmpty() ? nullptr : m_quelle->Maerklin.last().data();
    // Only what goes to the layout from now on counts as commanded.
    m_seitVerbinden.clear();
    was << QStringLiteral("Verbinden");
    ++m_ergebnis.trennungen;
    return was.join(QStringLiteral(", "));
}

QString Lauf::Nothalt()
{
    clsSenden* router = (*m_app)->Senden();
    if (!m_online || router->Angehalten())
        return QString();
    const qsizetype ab = m_quelle->Protokoll.size();
    router->NotAus();
    Beruhigen(1);
    m_mehrereBedienungen = true;
    QStringList was{QStringLiteral("Stop")};
    const int anzahl = 1 + int(m_zufall.bounded(3));
    for (int i = 0; i < anzahl; ++i) {
        const int wurf = int(m_zufall.bounded(100));
        QString t;
        if (wurf < 45)
            t = SignalKlick();
        else if (wurf < 60)
            t = Ziehen();
        else if (wurf < 80)
            t = WeichenKlick();
        else if (wurf < 90)
            t = Tastatur();
        else
            t = KontaktMelden();
        Beruhigen(1);
        if (!t.isEmpty())
            was << t;
    }
    // A train rolled on: a section contact by a turnout of a route set
    // now, or any section contact.
    if (Zufall(70)) {
        const auto frei = [this](clsElemente* e) {
            const clsKontakt* k = e ? e->Kontakt() : nullptr;
            return k && k->KontaktTyp() > 0 && k->Rueckmeldenummer() > 0
                   && !m_draht.value(k->Rueckmeldenummer(), false);
        };
        QList<clsElemente*> nahe;
        for (clsFarhrstasse* r : *(*m_app)->Fahrstrassen()->Fahrstrassenliste()) {
            for (clsFsSchritt* st : *r->FsSchritte()) {
                clsElemente* w = st->Element();
                if (!w || !Weichenzelle(w->Typ()))
                    continue;
                for (clsElemente* z : Abschnitt(w)) {
                    if (frei(z) && !nahe.contains(z))
                        nahe << z;
                }
            }
        }
        if (nahe.isEmpty()) {
            for (clsElemente* k : std::as_const(m_kontakte)) {
                if (frei(k))
                    nahe << k;
            }
        }
        if (clsElemente* k = Wahl(nahe)) {
            Melden(k->Kontakt(), true);
            Beruhigen(1);
            was << QStringLiteral("Kontakt %1 belegt").arg(Zellname(k));
        }
    }
    // Nothing claimed on the operations: the wire holds everything now.
    m_erwartung = Erwartung();
    const bool ja = Zufall(50);
    bool gefragt = false;
    m_dialoge->Beantworter = [&](const QString& text) -> std::optional<clsDialoge::Antwort> {
        if (!text.startsWith(QStringLiteral("Während des Nothalts")))
            return std::nullopt;
        gefragt = true;
        return ja ? clsDialoge::Ja : clsDialoge::Nein;
    };
    const qsizetype weiter = m_quelle->Protokoll.size();
    router->Weiter();
    m_dialoge->Beantworter = nullptr;
    for (qsizetype i = ab; i < weiter; ++i) {
        const QString& zeile = m_quelle->Protokoll.at(i);
        if (zeile.startsWith(QLatin1String("M:Weiche ")) || zeile.startsWith(QLatin1String("M:Lok ")))
            Fehler(QStringLiteral("Im Nothalt gesendet: %1").arg(zeile));
    }
    ++m_ergebnis.nothalte;
    m_ergebnis.nothaltFragen += gefragt ? 1 : 0;
    was << (gefragt ? QStringLiteral("Go, gefragt: %1").arg(ja ? QStringLiteral("Ja") : QStringLiteral("Nein"))
                    : QStringLiteral("Go"));
    return was.join(QStringLiteral(", "));
}

QList<clsElemente*> Lauf::Blockboxen(clsElemente* zelle) const
{
    // The first cell of the box a cell of a box symbol belongs to.
    const auto boxVon = [](clsElemente* e) -> clsElemente* {
        clsGleisbild* gb = e->ParentGBild();
        int x = e->x(), y = e->y();
        switch (e->Typ()) {
        case 125: x -= 1; break;
        case 126: x -= 2; break;
        case 118: y -= 1; break;
        case 122: y -= 2; break;
        default: break;
        }
        clsElemente* erste = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        return erste && erste->ZugBox() ? erste : nullptr;
    };
    QList<clsElemente*> boxen;
    if (clsElemente* eigene = boxVon(zelle))
        return {eigene};
    // Each way the cell's track leads, as a train would run, up to what
    // closes the block.
    for (qint16 hinein = 1; hinein <= 4; ++hinein) {
        qint16 d = hinein, versatz = -1, haelfte = 0;
        bool abzweigend = false;
        clsFahrstrassen::Gleisverbindung(qint16(zelle->Typ()), 0, d, versatz, haelfte, abzweigend);
        if (versatz < 0)
            continue;
        clsGleisbild* gb = zelle->ParentGBild();
        int x = zelle->x(), y = zelle->y();
        for (int n = 0; n <= 1000; ++n) {
            clsFahrstrassensuche::Weiterruecken(x, y, d);
            clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
            if (!e)
                break;
            const qint16 typ = e->Typ();
            if (clsFahrstrassen::Blockende(typ)) {
                clsElemente* box = boxVon(e);
                if (box && !boxen.contains(box))
                    boxen << box;
                break;
            }
            versatz = -1;
            if (Zwischen(typ, 36, 39)) {
                clsElemente* partner = clsFahrstrassensuche::LinkFolgen(e, gb, x, y, d);
                if (!partner)
                    break;
                clsFahrstrassen::Gleisverbindung(partner->Typ(), 0, d, versatz, haelfte, abzweigend);
                continue;
            }
            clsFahrstrassen::Gleisverbindung(typ, 0, d, versatz, haelfte, abzweigend);
            if (versatz < 0)
                break;
        }
    }
    return boxen;
}

QString Lauf::Belegung()
{
    const qint16 modus = (*m_app)->Modus();
    clsElemente* k = Wahl(m_kontakte);
    if ((modus != 12 && modus != 13) || !k || !m_treiber)
        return QString();
    const int nummer = k->Kontakt()->Rueckmeldenummer();
    if (m_draht.value(nummer, false))
        return QString();
    // A train in a box of the block: one put there standing, or one there
    // told to move.
    const QList<clsElemente*> boxen = Blockboxen(k);
    clsElemente* box = Wahl(boxen);
    QString zugtext;
    QPointer<clsLok> gefahren;
    if (box && box->ZugBox()->Zug() && Zufall(50)) {
        clsLok* lok = box->ZugBox()->Zug()->ZugLoks()->FuehrendeLok();
        if (lok) {
            m_handgefahren.insert(lok->Adresse());
            lok->setSollSpeed(4);
            gefahren = lok;
            zugtext = QStringLiteral(", Zug in %1 fährt").arg(Zellname(box));
        }
    } else if (box && !box->ZugBox()->Zug() && !box->ZugBox()->FSZiel() && Zufall(60)) {
        for (clsZug* zug : std::as_const(m_zuege)) {
            if (!zug->ZugBox()) {
                m_vorbei.remove(zug);
                box->ZugBox()->setZug(zug);
                zugtext = QStringLiteral(", Zug %1 steht in %2").arg(zug->Key(), Zellname(box));
                break;
            }
        }
    }
    // Long after the input last changed; the program drives the trains.
    clsUhr::Vorstellen(11000);
    Beruhigen(1);
    clsSenden* router = (*m_app)->Senden();
    (*m_app)->Settings()->setSoftwareZugHalt(true);
    LokstufenLesen();

    // Expected, as the wire and the track show it before the report: a
    // route over the cell (its way), a box of the block whose train was
    // told to move. No claim where the program may rightly expect a train
    // the wire does not show: a route holds the cell or a box of the block
    // (a route that clears no signal, the cells behind its start box, the
    // overlap beyond a cleared way), or the input is new or changed
    // lately.
    const QDateTime geaendert = m_eingangGeaendert.value(nummer);
    bool erwartet = false;
    bool klar = m_gemeldeteModule.contains((nummer - 1) / 16 + 1)
                && (!geaendert.isValid() || geaendert.msecsTo(clsUhr::BetriebszeitGenau()) > 10500);
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        const Weg dweg = Durchrutschweg(Gehen(it.key(), clsFahrstrassensuche::SignalLaufrichtung(it.key()->Typ()), Art::Draht));
        // The overlap beyond its target signal may have gone to the route on
        // from there and not come back with its release: whether the
        // program still counts on a train overrunning into it does not show.
        if (it.value().weg.contains(k))
            erwartet = true;
        else if (dweg.zellen.contains(k))
            klar = false;
        if (clsElemente* start = Startbox(it.key()); start && boxen.contains(start))
            klar = false;
    }
    if (k->Blockiert() || !k->DWegFSKey().isEmpty() || !k->Kontakt()->FSKey().isEmpty())
        klar = false;
    // Only what a route holds may expect its train: its way, and its
    // overlap once it was set (reserved); an overlap it never got expects
    // nothing.
    for (clsFarhrstasse* r : *(*m_app)->Fahrstrassen()->Fahrstrassenliste()) {
        for (colFsSchritte* liste : {r->FsSchritte(), r->DWegSchritte()}) {
            if (liste == r->DWegSchritte() && !r->DWegOK())
                continue;
            for (clsFsSchritt* st : *liste) {
                if (st->Element() == k || boxen.contains(st->Element()))
                    klar = false;
            }
        }
    }
    for (clsElemente* b : boxen) {
        if (b->ZugBox()->FSZiel())
            klar = false;
        if (clsZug* zug = b->ZugBox()->Zug()) {
            for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks()) {
                if (lok && m_lokStufe.value(lok->Adresse(), 0) > 0)
                    erwartet = true;
            }
        }
    }

    const int ab = int(m_quelle->Protokoll.size());
    Melden(k->Kontakt(), true);
    Beruhigen(1);
    const bool angehalten = m_quelle->Protokoll.mid(ab).contains(QStringLiteral("M:NotAUS"));
    const QString was = QStringLiteral("Belegung %1%2").arg(Zellname(k), zugtext);
    m_ergebnis.belegungen += klar ? 1 : 0;
    if (klar && !erwartet && !angehalten)
        Fehler(QStringLiteral("Kontakt %1 meldet besetzt, wo kein Zug zu erwarten ist, und die Anlage hält nicht an")
                   .arg(Zellname(k)));
    else if (klar && erwartet && angehalten)
        Fehler(QStringLiteral("Kontakt %1 meldet besetzt, wo ein Zug zu erwarten ist, und die Anlage hält an")
                   .arg(Zellname(k)));
    if (router->Angehalten()) {
        router->Weiter();
        Beruhigen(1);
    }
    (*m_app)->Settings()->setSoftwareZugHalt(false);
    if (gefahren)
        gefahren->setSollSpeed(0);
    return was;
}

QList<clsElemente*> Lauf::KontakteHinterBox(clsElemente* box, qint16 richtung) const
{
    QList<clsElemente*> kontakte;
    if (!box || box->Typ() != 124)
        return kontakte;
    clsGleisbild* gb = box->ParentGBild();
    const qint16 zurueck = clsFahrstrassensuche::Umgekehrt(richtung);
    int x = box->x(), y = box->y();
    for (int n = 0; n < 12; ++n) {
        clsFahrstrassensuche::Weiterruecken(x, y, zurueck);
        clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
        if (!e)
            break;
        // The box's own cells when it is left to the left.
        if (e->Typ() == 125 || e->Typ() == 126)
            continue;
        if (e->Typ() != 24)
            break;
        if (clsKontakt* k = e->Kontakt(); k && k->KontaktNr() >= 1 && k->Modul() >= 0)
            kontakte << e;
    }
    return kontakte;
}

QString Lauf::Weiterfahrt()
{
    clsSenden* router = (*m_app)->Senden();
    if (!Betrieb() || !m_treiber || !m_online || router->Angehalten())
        return QString();
    // A signal with a box behind it that holds a train with a locomotive.
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        clsElemente* b = Startbox(s);
        clsZug* zug = b ? b->ZugBox()->Zug() : nullptr;
        if (zug && zug->ZugLoks()->FuehrendeLok() && zug->ZugLoks()->FuehrendeLok()->Adresse() > 0)
            signale << s;
    }
    clsElemente* s = Wahl(signale);
    if (!s)
        return QString();
    const qint16 richtung = clsFahrstrassensuche::SignalLaufrichtung(s->Typ());
    QPointer<clsZug> zug = Startbox(s)->ZugBox()->Zug();
    const int lok = zug->ZugLoks()->FuehrendeLok()->Adresse();
    QString was = QStringLiteral("Weiterfahrt ab %1").arg(Zellname(s));
    (*m_app)->Settings()->setSoftwareZugHalt(true);
    const auto ende = [&](const QString& text) {
        if (router->Angehalten()) {
            router->Weiter();
            Beruhigen(1);
        }
        if (zug && (*m_app)->Zugverwaltung())
            (*m_app)->Zugverwaltung()->ZugGeschwindigkeit(zug.data(), clsZugverwaltung::Halt, 0);
        // A start the program still holds for the train is withdrawn: it
        // stands for the steps after this one.
        if (clsZugVerzoegerung* vz = zug && (*m_app)->Zugverwaltung() ? (*m_app)->Zugverwaltung()->ZugVerzoegerung() : nullptr)
            vz->Entfernen(zug->Key());
        Beruhigen(1);
        (*m_app)->Settings()->setSoftwareZugHalt(false);
        return was + text;
    };
    // The route from the box and the route on from its target signal, set
    // by clicks where they are not.
    if (!FahrtJetzt(s)) {
        s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        for (int n = 0; n < 40 && !FahrtJetzt(s); ++n)
            Beruhigen(1);
    }
    if (!FahrtJetzt(s))
        return ende(QStringLiteral(", keine Zugfahrstraße (%1)").arg((*m_app)->Fahrstrassen()->Ablehnung()));
    const Weg weg = Jetzt([&] { return Gehen(s, richtung, Art::Draht); });
    clsElemente* t = weg.ziel;
    clsElemente* ziel = t ? Startbox(t) : nullptr;
    const QList<clsElemente*> kontakte = Kontakte(weg.zellen);
    if (!weg.fehler.isEmpty() || weg.prellbock || weg.schleife || !t || !ziel || ziel->ZugBox()->Zug()
        || !weg.zellen.contains(ziel) || kontakte.isEmpty())
        return ende(QStringLiteral(", kein Weg weiter"));
    for (clsElemente* k : kontakte) {
        if (m_draht.value(k->Kontakt()->Rueckmeldenummer(), false))
            return ende(QStringLiteral(", Kontakt %1 besetzt").arg(Zellname(k)));
    }
    if (!FahrtJetzt(t)) {
        t->ParentGBild()->Click(qint16(t->x()), qint16(t->y()), 0, 1);
        for (int n = 0; n < 40 && !FahrtJetzt(t); ++n)
            Beruhigen(1);
    }
    if (!FahrtJetzt(t))
        return ende(QStringLiteral(", keine Fahrstraße ab %1").arg(Zellname(t)));
    // The train told to move, the route on released before it arrives.
    if (!zug)
        return ende(QStringLiteral(", Zug fort"));
    (*m_app)->Zugverwaltung()->ZugGeschwindigkeit(zug.data(), clsZugverwaltung::Fahren, 0);
    Beruhigen(2);
    LokstufenLesen();
    if (m_lokStufe.value(lok, 0) <= 0)
        return ende(QStringLiteral(", Zug fährt nicht"));
    t->ParentGBild()->Click(qint16(t->x()), qint16(t->y()), 0, 1);
    Beruhigen(2);
    was += QStringLiteral(", %1 aufgelöst").arg(Zellname(t));
    if (Jetzt([&] { return Fahrt(t); }))
        return ende(QStringLiteral(" (nicht)"));
    ++m_ergebnis.weiterfahrten;
    // The train passes the contacts of its way; one whose report leaves it
    // moving while the target signal shows stop lets it pass the signal.
    for (clsElemente* k : kontakte) {
        Melden(k->Kontakt(), true);
        Beruhigen(2);
        LokstufenLesen();
        const bool faehrt = m_lokStufe.value(lok, 0) > 0;
        if (faehrt && !Jetzt([&] { return Fahrt(t); }) && !router->Angehalten()) {
            Fehler(QStringLiteral("Zug %1 fährt über Kontakt %2 weiter auf %3 bei Halt zu (Fahrstufe %4)")
                       .arg(zug ? zug->Key() : QString(), Zellname(k), Zellname(t))
                       .arg(m_lokStufe.value(lok, 0)));
            return ende(QString());
        }
        Melden(k->Kontakt(), false);
        Beruhigen(1);
        if (!faehrt || router->Angehalten())
            return ende(QStringLiteral(", Zug hält bei %1").arg(Zellname(k)));
    }
    return ende(QStringLiteral(", Zug fährt durch"));
}

QString Lauf::Anfahrt()
{
    clsSenden* router = (*m_app)->Senden();
    if (!Betrieb() || !m_treiber || !m_online || router->Angehalten())
        return QString();
    // A signal with a box behind it that holds a train whose locomotive
    // stands on the wire.
    LokstufenLesen();
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        clsElemente* b = Startbox(s);
        clsZug* zug = b ? b->ZugBox()->Zug() : nullptr;
        const clsLok* lok = zug ? zug->ZugLoks()->FuehrendeLok() : nullptr;
        if (lok && lok->Adresse() > 0 && m_lokStufe.value(lok->Adresse(), 0) == 0 && !m_bewegungen.contains(lok->Adresse())
            && !m_handgefahren.contains(lok->Adresse()))
            signale << s;
    }
    clsElemente* s = Wahl(signale);
    if (!s)
        return QString();
    const qint16 richtung = clsFahrstrassensuche::SignalLaufrichtung(s->Typ());
    QPointer<clsZug> zug = Startbox(s)->ZugBox()->Zug();
    QPointer<clsLok> lok = zug->ZugLoks()->FuehrendeLok();
    const int adresse = lok->Adresse();
    const qint16 traegheit = lok->Beschleuigung();
    lok->setBeschleuigung(Zufall(40) ? qint16(0) : qint16(1 + m_zufall.bounded(3)));
    QString was = QStringLiteral("Anfahrt ab %1 (Verzögerung %2)").arg(Zellname(s)).arg(lok->Beschleuigung());
    const qint16 modus = (*m_app)->Modus();
    (*m_app)->Settings()->setSoftwareZugHalt(true);
    const auto ende = [&](const QString& text) {
        // What the wire shows up to here is judged before the checker stops
        // the train itself.
        if (const QString f = DrahtRichten(); !f.isEmpty())
            Fehler(f);
        if (router->Angehalten()) {
            router->Weiter();
            Beruhigen(1);
        }
        if ((*m_app)->Modus() != modus)
            (*m_app)->setModus(modus);
        if (zug && (*m_app)->Zugverwaltung())
            (*m_app)->Zugverwaltung()->ZugGeschwindigkeit(zug.data(), clsZugverwaltung::Halt, 0);
        if (clsZugVerzoegerung* vz = zug && (*m_app)->Zugverwaltung() ? (*m_app)->Zugverwaltung()->ZugVerzoegerung() : nullptr)
            vz->Entfernen(zug->Key());
        Beruhigen(1);
        if (lok)
            lok->setBeschleuigung(traegheit);
        (*m_app)->Settings()->setSoftwareZugHalt(false);
        return was + text;
    };
    if (!FahrtJetzt(s)) {
        s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        for (int n = 0; n < 40 && !FahrtJetzt(s); ++n)
            Beruhigen(1);
    }
    if (!FahrtJetzt(s) || !zug)
        return ende(QStringLiteral(", keine Zugfahrstraße"));
    const Weg weg = Jetzt([&] { return Gehen(s, richtung, Art::Draht); });
    if (clsFarhrstasse* r = GestellteRoute(s))
        r->StehendenZugAnfahren();
    ++m_ergebnis.anfahrten;
    // The start still pending (the program starts a standing train two
    // seconds after), or carried out and the locomotive accelerating.
    const bool wartend = Zufall(40);
    if (wartend) {
        Beruhigen(int(m_zufall.bounded(30)));
    } else {
        LokstufenLesen();
        for (int i = 0; i < 60 && m_lokStufe.value(adresse, 0) == 0; ++i) {
            Beruhigen(1);
            LokstufenLesen();
        }
        Beruhigen(int(m_zufall.bounded(4)));
    }
    LokstufenLesen();
    was += (wartend ? QStringLiteral(", Abfahrt wartet (Stufe %1)") : QStringLiteral(", angefahren (Stufe %1)")).arg(m_lokStufe.value(adresse, 0));
    // Turnouts of the way, of its overlap and of its flank protection.
    QList<clsElemente*> wegWeichen, andere;
    for (clsElemente* e : weg.zellen) {
        if (clsElemente* a = Weichenzelle(e->Typ()) ? Antrieb(e) : nullptr; a && !wegWeichen.contains(a))
            wegWeichen << a;
    }
    if (clsFarhrstasse* r = GestellteRoute(s)) {
        for (colFsSchritte* liste : {r->DWegSchritte(), r->FlankenSchutz()}) {
            for (clsFsSchritt* st : *liste) {
                clsElemente* a = st->Element() && Weichenzelle(st->Element()->Typ()) ? Antrieb(st->Element()) : nullptr;
                if (a && !andere.contains(a) && !wegWeichen.contains(a))
                    andere << a;
            }
        }
    }
    const auto melden = [&](clsElemente* a) {
        const int ad = a ? Adresswahl(a) : 0;
        if (ad < 1)
            return QStringLiteral(", keine Weiche");
        const bool ausgang = !Jetzt([&] { return Ausgang(ad); });
        ZentraleMeldet(ad, ausgang);
        ++m_ergebnis.umgestellt;
        return QStringLiteral(", Zentrale meldet Adresse %1 auf %2 (%3)").arg(ad).arg(int(ausgang)).arg(Zellname(a));
    };
    const int pfad = int(m_zufall.bounded(9));
    switch (pfad) {
    case 0:
        was += melden(Wahl(wegWeichen));
        break;
    case 1:
        was += melden(Wahl(andere.isEmpty() ? wegWeichen : andere));
        break;
    case 2:
        ZentraleMeldet(s->Signalinfo()->Adresse1(), false);
        was += QStringLiteral(", Zentrale meldet %1 auf Halt").arg(Zellname(s));
        break;
    case 3:
        Taste(s->Signalinfo()->Adresse1(), false);
        was += QStringLiteral(", Keybord %1 rot").arg(s->Signalinfo()->Adresse1());
        break;
    case 4: {
        QList<qint16> modi{10, 8};
        if (modus != 11)
            modi << 11;
        const qint16 neu = modi.at(int(m_zufall.bounded(int(modi.size()))));
        (*m_app)->setModus(neu);
        m_direktImSchritt = m_direktImSchritt || neu == 10;
        Beruhigen(1 + int(m_zufall.bounded(10)));
        (*m_app)->setModus(modus);
        was += QStringLiteral(", Modus %1 und zurück").arg(neu);
        break;
    }
    case 5:
        was += QStringLiteral(", ") + Trennen();
        break;
    case 6:
        s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        was += QStringLiteral(", Klick auf %1").arg(Zellname(s));
        break;
    case 7: {
        // Direct switching: a turnout of the way clicked.
        clsElemente* a = Wahl(wegWeichen);
        if (!a)
            break;
        (*m_app)->setModus(10);
        m_direktImSchritt = true;
        a->ParentGBild()->Click(qint16(a->x()), qint16(a->y()), 0, 1);
        ++m_ergebnis.direkt;
        Beruhigen(1 + int(m_zufall.bounded(10)));
        (*m_app)->setModus(modus);
        was += QStringLiteral(", Klick (Modus 10) auf Weiche %1").arg(Zellname(a));
        break;
    }
    default: {
        // The train runs its way: the contacts one by one, the last one
        // stays occupied as the train stops at its target with its
        // momentum; now and then a turnout of the way ahead clicked in
        // direct switching on the way.
        const QList<clsElemente*> kontakte = Kontakte(weg.zellen);
        clsElemente* klick = Zufall(30) ? Wahl(wegWeichen) : nullptr;
        int n = 0;
        for (clsElemente* k : kontakte) {
            if (m_draht.value(k->Kontakt()->Rueckmeldenummer(), false))
                break;
            Melden(k->Kontakt(), true);
            Beruhigen(2 + int(m_zufall.bounded(6)));
            ++n;
            if (klick && n == 1) {
                (*m_app)->setModus(10);
                m_direktImSchritt = true;
                klick->ParentGBild()->Click(qint16(klick->x()), qint16(klick->y()), 0, 1);
                ++m_ergebnis.direkt;
                Beruhigen(1);
                (*m_app)->setModus(modus);
            }
            if (k == kontakte.last())
                break;
            Melden(k->Kontakt(), false);
            Beruhigen(1);
        }
        ++m_ergebnis.zugfahrten;
        was += QStringLiteral(", Zug über %1 von %2 Kontakten%3")
                   .arg(n)
                   .arg(kontakte.size())
                   .arg(klick ? QStringLiteral(", Klick (Modus 10) auf %1").arg(Zellname(klick)) : QString());
        break;
    }
    }
    // Past the delayed start, the program's stop and the decoder's
    // momentum.
    Beruhigen(80);
    return ende(QString());
}

QString Lauf::FahrwegElement()
{
    // Every cell of the double slips and three-way turnouts, those a route
    // holds in its way or has reserved in its overlap mostly.
    QList<clsElemente*> zellen, gehalten;
    for (clsElemente* w : std::as_const(m_weichen)) {
        if (!Zwischen(w->Typ(), 0, 3) && !Zwischen(w->Typ(), 16, 23))
            continue;
        QList<clsElemente*> teile{w};
        clsGleisbild* gb = w->ParentGBild();
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            clsElemente* zweite = gb->Elemente()->Item(colElemente::Schluessel(w->x() + dx, w->y() + dy));
            if (zweite && zweite != w && Zwischen(zweite->Typ(), 17, 23) && Antrieb(zweite) == w)
                teile << zweite;
        }
        for (clsElemente* z : std::as_const(teile)) {
            zellen << z;
            if (z->Blockiert() || !z->DWegFSKey().isEmpty())
                gehalten << z;
        }
    }
    clsElemente* e = Wahl(!gehalten.isEmpty() && Zufall(75) ? gehalten : zellen);
    if (!e)
        return QString();
    clsMakro makro;
    const qint16 stellung = qint16(Zwischen(e->Typ(), 0, 3) ? m_zufall.bounded(3) : (Zufall(50) ? -1 : 0));
    makro.MSchritte()->Add(QStringLiteral("S%1_0").arg(++m_makros), e->ParentGBild(), e, stellung, 0, false);
    const bool ausgefuehrt = makro.Ausfuehren();
    ++m_ergebnis.makros;
    ++m_ergebnis.fahrwegeTeile;
    QString was = QStringLiteral("Fahrweg %1/%2 (%3%4)")
                      .arg(Zellname(e))
                      .arg(stellung)
                      .arg(ausgefuehrt ? QStringLiteral("ausgeführt") : QStringLiteral("abgewiesen"),
                           gehalten.contains(e) ? QStringLiteral(", gehalten") : QString());
    // Then what sends the targets again: direct switching and back, or
    // the station reporting the element.
    const qint16 modus = (*m_app)->Modus();
    const int wurf = int(m_zufall.bounded(100));
    if (wurf < 40 && Betrieb()) {
        Beruhigen(2);
        (*m_app)->setModus(10);
        m_direktImSchritt = true;
        Beruhigen(1);
        (*m_app)->setModus(modus);
        was += QStringLiteral(", Modus 10 und zurück");
    } else if (wurf < 70 && m_online && m_treiber && !(*m_app)->Senden()->Angehalten()) {
        Beruhigen(2);
        if (const int ad = Adresswahl(Antrieb(e)); ad > 0) {
            const bool ausgang = !Jetzt([&] { return Ausgang(ad); });
            ZentraleMeldet(ad, ausgang);
            ++m_ergebnis.umgestellt;
            was += QStringLiteral(", Zentrale meldet Adresse %1 auf %2").arg(ad).arg(int(ausgang));
        }
    }
    return was;
}

QString Lauf::NeuesProjekt()
{
    clsSenden* router = (*m_app)->Senden();
    if (!m_online || !m_treiber || router->Angehalten())
        return QString();
    // Now and then a train set moving on its route first.
    QString was = QStringLiteral("Neues Projekt");
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        clsElemente* b = Startbox(s);
        clsZug* zug = b ? b->ZugBox()->Zug() : nullptr;
        if (zug && zug->ZugLoks()->FuehrendeLok() && zug->ZugLoks()->FuehrendeLok()->Adresse() > 0 && Betrieb())
            signale << s;
    }
    if (clsElemente* s = Zufall(70) ? Wahl(signale) : nullptr) {
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        if (!FahrtJetzt(s)) {
            s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
            for (int n = 0; n < 40 && !FahrtJetzt(s); ++n)
                Beruhigen(1);
        }
        if (clsFarhrstasse* r = GestellteRoute(s))
            r->StehendenZugAnfahren();
        Beruhigen(45);
        was = QStringLiteral("Anfahrt ab %1, ").arg(Zellname(s)) + was;
    }
    if (const QString f = DrahtRichten(); !f.isEmpty()) {
        Fehler(f);
        return was;
    }
    // The signals that show proceed on the wire, by their addresses: the
    // cells go with the project.
    struct Signal
    {
        QString name;
        int a1, a2;
    };
    QList<Signal> fahrt;
    for (clsElemente* s : std::as_const(m_signale)) {
        const int bild = DrahtBild(s->Signalinfo());
        if (bild >= 1)
            fahrt.append({Zellname(s), s->Signalinfo()->Adresse1(), s->Signalinfo()->Adresse2()});
    }
    QSet<int> weichen;
    for (auto it = m_adressen.cbegin(); it != m_adressen.cend(); ++it) {
        if (!Signaladresse(it.key()))
            weichen.insert(it.key());
    }
    m_dialoge->Beantworter = [](const QString&) -> std::optional<clsDialoge::Antwort> { return clsDialoge::Nein; };
    const int ab = int(m_quelle->Protokoll.size());
    (*m_app)->NeuesProjekt();
    m_dialoge->Beantworter = nullptr;
    Beruhigen(20);
    ++m_ergebnis.neueProjekte;
    m_ergebnis.neueProjekteFahrt += fahrt.isEmpty() ? 0 : 1;
    QHash<int, bool> ausgang = m_dAusgang;
    QHash<int, qint64> folge = m_dFolge;
    qint64 zaehler = m_dZaehler;
    QStringList zeilen;
    const QStringList& p = m_quelle->Protokoll;
    for (int i = ab; i < p.size(); ++i) {
        if (p.at(i).startsWith(QLatin1String("M:")))
            zeilen << p.at(i);
        if (!p.at(i).startsWith(QLatin1String("M:Weiche ")))
            continue;
        const QStringList teile = p.at(i).mid(9).split(QLatin1Char(','));
        const int adresse = teile.value(0).toInt();
        ausgang.insert(adresse, teile.value(1).toInt() != 0);
        folge.insert(adresse, ++zaehler);
        if (weichen.contains(adresse)) {
            Fehler(QStringLiteral("Beim neuen Projekt ging ein Weichenbefehl hinaus: %1 (%2)")
                       .arg(p.at(i), zeilen.join(QLatin1Char(' '))));
            return was;
        }
    }
    for (const Signal& s : std::as_const(fahrt)) {
        const qint64 f1 = folge.value(s.a1, 0), f2 = s.a2 > 0 ? folge.value(s.a2, 0) : 0;
        const bool halt = f1 >= f2 && f1 > 0 && !ausgang.value(s.a1, false);
        if (!halt) {
            Fehler(QStringLiteral("Signal %1 zeigt nach dem neuen Projekt weiter Fahrt auf dem Draht (gesendet: %2)")
                       .arg(s.name, zeilen.join(QLatin1Char(' '))));
            return was;
        }
    }
    return was + QStringLiteral(", %1 Signale bei Fahrt").arg(fahrt.size());
}

QString Lauf::HinterStartbox()
{
    const qint16 modus = (*m_app)->Modus();
    clsSenden* router = (*m_app)->Senden();
    if ((modus != 12 && modus != 13) || !m_treiber || !m_online || router->Angehalten())
        return QString();
    LokstufenLesen();
    // A signal with a box behind it that holds a standing train, and a
    // contact behind the box.
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        clsElemente* b = Startbox(s);
        clsZug* zug = b ? b->ZugBox()->Zug() : nullptr;
        const clsLok* lok = zug ? zug->ZugLoks()->FuehrendeLok() : nullptr;
        if (lok && lok->Adresse() > 0 && m_lokStufe.value(lok->Adresse(), 0) == 0 && lok->SollSpeed() == 0
            && !KontakteHinterBox(b, clsFahrstrassensuche::SignalLaufrichtung(s->Typ())).isEmpty())
            signale << s;
    }
    clsElemente* s = Wahl(signale);
    if (!s)
        return QString();
    clsElemente* b = Startbox(s);
    clsElemente* k = Wahl(KontakteHinterBox(b, clsFahrstrassensuche::SignalLaufrichtung(s->Typ())));
    const int nummer = k->Kontakt()->Rueckmeldenummer();
    if (m_draht.value(nummer, false))
        return QString();
    // The route out of the box set by a click while the program does not
    // drive the trains: nothing tells the train to move.
    (*m_app)->Settings()->setSoftwareZugHalt(false);
    if (!FahrtJetzt(s)) {
        s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        for (int n = 0; n < 40 && !FahrtJetzt(s); ++n)
            Beruhigen(1);
    }
    QString was = QStringLiteral("Belegung %1 hinter der Startbox %2 von %3").arg(Zellname(k), Zellname(b), Zellname(s));
    if (!FahrtJetzt(s))
        return was + QStringLiteral(", keine Fahrstraße");
    // Long after the input last changed; the program drives the trains.
    clsUhr::Vorstellen(11000);
    Beruhigen(1);
    (*m_app)->Settings()->setSoftwareZugHalt(true);
    LokstufenLesen();

    // No train to be expected, as the wire and the track show it: the
    // module read and the input quiet, no route's way or overlap over the
    // contact, no cell of its block locked or reserved (as the diagram
    // shows), no box of its block the target of a route or with a train
    // told to move.
    const QDateTime geaendert = m_eingangGeaendert.value(nummer);
    bool klar = FahrtJetzt(s) && m_gemeldeteModule.contains((nummer - 1) / 16 + 1)
                && (!geaendert.isValid() || geaendert.msecsTo(clsUhr::BetriebszeitGenau()) > 10500);
    const QList<clsElemente*> boxen = Blockboxen(k);
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        const Weg w = Jetzt([&] { return Gehen(it.key(), clsFahrstrassensuche::SignalLaufrichtung(it.key()->Typ()), Art::Draht); });
        const Weg dweg = Jetzt([&] { return Durchrutschweg(w); });
        for (clsElemente* e : w.zellen + dweg.zellen + it.value().weg)
            if (e == k || boxen.contains(e))
                klar = false;
    }
    for (auto it = m_befahrenGehalten.constBegin(); it != m_befahrenGehalten.constEnd(); ++it) {
        const Route& r = it.value().second;
        if (it.key()->Signalinfo()->FSKey() != it.value().first || r.weg.isEmpty())
            continue;
        Weg bisZiel;
        bisZiel.ziel = r.weg.last();
        const Weg dweg = Jetzt([&] { return Durchrutschweg(bisZiel); });
        for (clsElemente* e : r.weg + r.dweg + dweg.zellen)
            if (e == k || boxen.contains(e))
                klar = false;
    }
    if (k->Blockiert() || !k->DWegFSKey().isEmpty())
        klar = false;
    // A route set from another signal but held at stop may lead over the
    // contact, or have it between its box and its signal: no claim.
    for (clsElemente* sig : std::as_const(m_signale)) {
        if (sig == s || (sig->Signalinfo()->FSKey().isEmpty() && !Jetzt([&] { return Fahrt(sig); })))
            continue;
        const qint16 r = clsFahrstrassensuche::SignalLaufrichtung(sig->Typ());
        const Weg w = Jetzt([&] { return Gehen(sig, r, Art::Draht); });
        if (w.zellen.contains(k) || Jetzt([&] { return Durchrutschweg(w); }).zellen.contains(k))
            klar = false;
        int x = sig->x(), y = sig->y();
        for (int n = 0; n < 3; ++n) {
            clsFahrstrassensuche::Weiterruecken(x, y, clsFahrstrassensuche::Umgekehrt(r));
            if (sig->ParentGBild() == k->ParentGBild() && k->x() == x && k->y() == y)
                klar = false;
        }
    }
    for (clsElemente* box : boxen) {
        if (box->ZugBox()->FSZiel())
            klar = false;
        if (clsZug* zug = box->ZugBox()->Zug()) {
            for (const QPointer<clsLok>& lok : zug->ZugLoks()->Loks())
                if (lok && (m_lokStufe.value(lok->Adresse(), 0) > 0 || lok->SollSpeed() > 0))
                    klar = false;
        }
    }

    const int ab = int(m_quelle->Protokoll.size());
    Melden(k->Kontakt(), true);
    Beruhigen(1);
    const bool angehalten = m_quelle->Protokoll.mid(ab).contains(QStringLiteral("M:NotAUS"));
    m_ergebnis.hinterStartbox += klar ? 1 : 0;
    if (klar && !angehalten)
        Fehler(QStringLiteral("Kontakt %1 hinter der Startbox %2 meldet besetzt, der Zug dort steht, und die Anlage "
                              "hält nicht an")
                   .arg(Zellname(k), Zellname(b)));
    if (router->Angehalten()) {
        router->Weiter();
        Beruhigen(1);
    }
    (*m_app)->Settings()->setSoftwareZugHalt(false);
    return was;
}

QList<Lauf::Drahtzeile> Lauf::Drahtzeilen(int ab) const
{
    QList<Drahtzeile> zeilen;
    const QStringList& p = m_quelle->Protokoll;
    for (int i = qMax(0, ab); i < p.size(); ++i) {
        const QString& zeile = p.at(i);
        const bool weiche = zeile.startsWith(QLatin1String("M:Weiche "));
        const bool lok = zeile.startsWith(QLatin1String("M:Lok "));
        if (!weiche && !lok)
            continue;
        const QStringList teile = zeile.mid(weiche ? 9 : 6).split(QLatin1Char(','));
        zeilen.append({i, lok, teile.value(0).toInt(), teile.value(1).toInt()});
    }
    return zeilen;
}

QSet<int> Lauf::Wegadressen(const Route& route) const
{
    QSet<int> adressen;
    for (auto l = route.lagen.constBegin(); l != route.lagen.constEnd(); ++l) {
        clsElemente* a = Antrieb(l.key());
        for (const clsWeicheninfo* w : {a ? a->Weicheninfo1() : nullptr, a ? a->Weicheninfo2() : nullptr}) {
            if (w && w->Adresse() > 0)
                adressen.insert(w->Adresse());
        }
    }
    return adressen;
}

QString Lauf::KlickNachAnfahrt()
{
    clsSenden* router = (*m_app)->Senden();
    if (!Betrieb() || !m_online || router->Angehalten())
        return QString();
    // Routes whose signal shows proceed on the wire, in the layout's order;
    // a start box without a train gets one that stands in no box.
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        clsElemente* box = m_routen.contains(s) && Fahrt(s) && Bild(s->Signalinfo()) != 3 ? Startbox(s) : nullptr;
        if (box && box->ZugBox() && GestellteRoute(s) && GestellteRoute(s)->Frei())
            signale << s;
    }
    clsElemente* s = Wahl(signale);
    if (!s)
        return QString();
    clsZugbox* startbox = Startbox(s)->ZugBox();
    if (!startbox->Zug()) {
        for (clsZug* z : std::as_const(m_zuege)) {
            if (!z->ZugBox()) {
                m_vorbei.remove(z);
                startbox->setZug(z);
                break;
            }
        }
    }
    clsZug* zug = startbox->Zug();
    if (!zug || !zug->ZugLoks()->FuehrendeLok())
        return QString();
    const Route route = m_routen.value(s);
    QPointer<clsLok> lok = zug->ZugLoks()->FuehrendeLok();
    const int adresse = lok->Adresse();
    const QSet<int> weichen = Wegadressen(route);
    // Now and then the locomotive has momentum: the program's ramp, and the
    // decoder's after it.
    const qint16 traegheit = lok->Beschleuigung();
    lok->setBeschleuigung(Zufall(50) ? qint16(0) : qint16(1 + m_zufall.bounded(3)));
    (*m_app)->Settings()->setSoftwareZugHalt(true);
    if (clsFarhrstasse* r = GestellteRoute(s))
        r->StehendenZugAnfahren();
    // Now and then the click comes before the departure reached the wire.
    LokstufenLesen();
    const bool frueh = Zufall(30);
    for (int i = 0; i < 60 && !frueh && m_lokStufe.value(adresse, 0) == 0; ++i) {
        Beruhigen(1);
        LokstufenLesen();
    }
    // The wire as it stands before the click.
    QHash<int, bool> ausgang = m_ausgang;
    int stufe = m_lokStufe.value(adresse, 0);
    for (const Drahtzeile& z : Drahtzeilen(m_indexAnfang)) {
        if (z.lok && z.adresse == adresse)
            stufe = z.wert;
        else if (!z.lok)
            ausgang.insert(z.adresse, z.wert != 0);
    }
    const int klick = int(m_quelle->Protokoll.size());
    const int verzoegerung = qMax<int>(0, lok->Beschleuigung());
    ++m_ergebnis.klicksNachAbfahrt;
    int hoechste = stufe;
    const int stufeBeimKlick = stufe;
    QDateTime halt = stufe == 0 ? clsUhr::BetriebszeitGenau() : QDateTime();
    s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
    int gelesen = klick;
    QString fehler;
    QDateTime vorher = clsUhr::BetriebszeitGenau();
    for (int takt = 0; takt < 140 && fehler.isEmpty(); ++takt) {
        for (const Drahtzeile& z : Drahtzeilen(gelesen)) {
            gelesen = z.index + 1;
            if (z.lok) {
                if (z.adresse != adresse)
                    continue;
                stufe = z.wert;
                hoechste = qMax(hoechste, stufe);
                // Stopped at the latest at the tick before it was seen.
                halt = stufe == 0 ? (halt.isValid() ? halt : vorher) : QDateTime();
                continue;
            }
            const bool alt = ausgang.value(z.adresse, false);
            ausgang.insert(z.adresse, z.wert != 0);
            if (!weichen.contains(z.adresse) || alt == (z.wert != 0))
                continue;
            const qint64 auslauf = qint64(hoechste) * 250 * (1 + verzoegerung);
            if (!halt.isValid() || halt.msecsTo(clsUhr::BetriebszeitGenau()) < auslauf)
                fehler = QStringLiteral("Weiche (Adresse %1) der Fahrstraße ab %2 wurde nach dem Klick auf ihr "
                                        "Signal umgestellt, während der Zug (Lok %3, zuletzt Stufe %4) noch fahren "
                                        "kann")
                             .arg(z.adresse)
                             .arg(Zellname(s))
                             .arg(adresse)
                             .arg(hoechste);
        }
        // Within a second the wire slows the locomotive down, and it stands
        // before the end.
        if (((takt == 20 && stufe >= stufeBeimKlick) || takt == 139) && stufe > 0 && fehler.isEmpty())
            fehler = QStringLiteral("Nach dem Klick auf %1 fährt die Lok %2 auf dem Draht weiter (Stufe %3)")
                         .arg(Zellname(s))
                         .arg(adresse)
                         .arg(stufe);
        vorher = clsUhr::BetriebszeitGenau();
        Beruhigen(1);
    }
    if (!fehler.isEmpty())
        Fehler(fehler);
    // The train stands for the steps after this one, none waits to depart.
    if (lok) {
        lok->setSollSpeed(0);
        lok->setBeschleuigung(traegheit);
    }
    if (clsZugVerzoegerung* vz = (*m_app)->Zugverwaltung()->ZugVerzoegerung())
        vz->Entfernen(zug->Key());
    (*m_app)->Settings()->setSoftwareZugHalt(false);
    return QStringLiteral("Klick auf %1 nach der Abfahrt%2").arg(Zellname(s), frueh ? QStringLiteral(" (früh)") : QString());
}

QString Lauf::KlickNachEinfahrt()
{
    clsSenden* router = (*m_app)->Senden();
    if (!Betrieb() || !m_online || router->Angehalten())
        return QString();
    QList<clsElemente*> signale;
    for (clsElemente* s : std::as_const(m_signale)) {
        if (m_routen.contains(s) && Fahrt(s) && Bild(s->Signalinfo()) != 3 && Kontakte(m_routen.value(s).weg).size() >= 2
            && !m_draht.value(Kontakte(m_routen.value(s).weg).first()->Kontakt()->Rueckmeldenummer(), false))
            signale << s;
    }
    clsElemente* s = Wahl(signale);
    if (!s)
        return QString();
    const Route route = m_routen.value(s);
    const QSet<int> weichen = Wegadressen(route);
    clsElemente* k = Kontakte(route.weg).first();
    Melden(k->Kontakt(), true);
    Beruhigen(1);
    if (Zufall(50)) {
        Melden(k->Kontakt(), false);
        Beruhigen(1);
    }
    // The wire before the click.
    QHash<int, bool> ausgang = m_ausgang;
    for (const Drahtzeile& z : Drahtzeilen(m_indexAnfang)) {
        if (!z.lok)
            ausgang.insert(z.adresse, z.wert != 0);
    }
    const int klick = int(m_quelle->Protokoll.size());
    s->ParentGBild()->Click(qint16(s->x()), qint16(s->y()), 0, 1);
    ++m_ergebnis.klicksNachEinfahrt;
    // Well past the free-report delay.
    Beruhigen(int(m_anlage.Freimeldezeit * 1000 / clsZentralTakt::Intervall) + 40);
    for (const Drahtzeile& z : Drahtzeilen(klick)) {
        if (z.lok)
            continue;
        const bool alt = ausgang.value(z.adresse, false);
        ausgang.insert(z.adresse, z.wert != 0);
        if (weichen.contains(z.adresse) && alt != (z.wert != 0)) {
            Fehler(QStringLiteral("Weiche (Adresse %1) der Fahrstraße ab %2 wurde nach dem Klick auf ihr Signal "
                                  "umgestellt, während ihr Zug auf ihr ist (Kontakt %3)")
                       .arg(z.adresse)
                       .arg(Zellname(s), Zellname(k)));
            break;
        }
    }
    const qsizetype ab = route.weg.indexOf(k);
    for (qsizetype i = ab; i >= 0 && i < route.weg.size() && m_fehler.isEmpty(); ++i) {
        clsElemente* e = route.weg.at(i);
        if (Sperrzelle(e->Typ()) && !e->Blockiert())
            Fehler(QStringLiteral("%1 der Fahrstraße ab %2 ist nach dem Klick auf ihr Signal nicht mehr verschlossen, "
                                  "während ihr Zug auf ihr ist")
                       .arg(Zellname(e), Zellname(s)));
    }
    return QStringLiteral("Klick auf %1, Zug auf Kontakt %2").arg(Zellname(s), Zellname(k));
}

QString Lauf::Moduswechsel()
{
    static const QList<qint16> modi{2, 3, 10, 11, 11, 12, 13, 13};
    const qint16 modus = modi.at(int(m_zufall.bounded(int(modi.size()))));
    (*m_app)->setModus(modus);
    return QStringLiteral("Modus %1").arg(modus);
}

QString Lauf::Grundstellung()
{
    const bool nurSignale = Zufall(30);
    (*m_app)->Senden()->Weichensteuerung()->Grundstellung(nurSignale);
    return nurSignale ? QStringLiteral("Signale in Grundstellung") : QStringLiteral("Alles in Grundstellung");
}

QString Lauf::ZugSetzen()
{
    clsElemente* b = Wahl(m_boxen);
    if (!b)
        return QString();
    clsZugbox* box = b->ZugBox();
    if (box->Zug()) {
        box->setZug(nullptr);
        return QStringLiteral("Zug aus %1 genommen").arg(Zellname(b));
    }
    if (box->FSZiel())
        return QString();
    QList<clsZug*> frei;
    for (clsZug* z : std::as_const(m_zuege)) {
        if (!z->ZugBox())
            frei << z;
    }
    clsZug* zug = Wahl(frei);
    if (!zug)
        return QString();
    m_vorbei.remove(zug);
    box->setZug(zug);
    return QStringLiteral("Zug %1 in %2").arg(zug->Key(), Zellname(b));
}

// ---- The command station on its own -----------------------------------------

QString Lauf::ZentralenSchritt()
{
    if (!m_zufallZentraleBereit) {
        m_zufallZentrale.seed(m_saat ^ 0x7f4a7c15u);
        m_zufallZentraleBereit = true;
    }
    if (m_stumm)
        return StummVerbinden();
    const int wurf = int(m_zufallZentrale.bounded(100));
    if (wurf < 4)
        return ZentraleStellt();
    if (wurf < 6)
        return ZentraleStumm();
    return QString();
}

QString Lauf::ZentraleStellt()
{
    if (!m_online || !m_treiber || (*m_app)->Senden()->Angehalten())
        return QString();
    // The reports of the commands sent so far come first: the station moves
    // the turnout after it switched them.
    QCoreApplication::processEvents();
    // The turnouts of a route a train is on (its way and its overlap) stay:
    // that the layout lies otherwise under it is no doing of the program's,
    // nor is the route on from its target signal turning its overlap back.
    QSet<int> befahren;
    for (auto it = m_routen.cbegin(); it != m_routen.cend(); ++it) {
        if (!it.value().befahren && !it.value().vielleichtBefahren)
            continue;
        for (clsElemente* e : it.value().weg + it.value().dwegLagen.keys()) {
            clsElemente* a = Weichenzelle(e->Typ()) ? Antrieb(e) : nullptr;
            for (const clsWeicheninfo* w : {a ? a->Weicheninfo1() : nullptr, a ? a->Weicheninfo2() : nullptr}) {
                if (w && w->Adresse() > 0)
                    befahren.insert(w->Adresse());
            }
        }
    }
    // Addresses of turnouts alone; those a route holds drawn mostly.
    QList<int> gehalten, frei;
    QList<int> adressen = m_adressen.uniqueKeys();
    std::sort(adressen.begin(), adressen.end());
    for (const int a : std::as_const(adressen)) {
        bool weichen = true;
        bool halt = false;
        for (clsElemente* e : m_adressen.values(a)) {
            if (e->Signalinfo() || !e->Weicheninfo1())
                weichen = false;
            else
                halt = halt || clsFarhrstasse::Gehalten(e);
        }
        if (weichen && !befahren.contains(a))
            (halt ? gehalten : frei) << a;
    }
    const QList<int>& liste = !gehalten.isEmpty() && m_zufallZentrale.bounded(100) < 75 ? gehalten : frei;
    if (liste.isEmpty())
        return QString();
    const int adresse = liste.at(int(m_zufallZentrale.bounded(int(liste.size()))));
    const bool ausgang = !Jetzt([&] { return Ausgang(adresse); });
    // The layout holds it there now; the station's report makes it known
    // to the program as a command's would.
    QStringList namen;
    for (clsElemente* e : m_adressen.values(adresse))
        namen << Zellname(e);
    ZentraleMeldet(adresse, ausgang);
    ++m_ergebnis.umgestellt;
    return QStringLiteral("Zentrale stellt Adresse %1 auf %2 und meldet es (%3)")
        .arg(adresse)
        .arg(int(ausgang))
        .arg(namen.join(QLatin1Char(' ')));
}

QString Lauf::ZentraleStumm()
{
    if (!m_online || !m_treiber || (*m_app)->Senden()->Angehalten())
        return QString();
    m_treiber->BeimWeichenbefehl = nullptr;
    m_stumm = true;
    const int wurf = int(m_zufallZentrale.bounded(100));
    QString t;
    if (wurf < 55)
        t = SignalKlick();
    else if (wurf < 75)
        t = Ziehen();
    else if (wurf < 90)
        t = WeichenKlick();
    else
        t = Befehlszeile();
    return QStringLiteral("Zentrale antwortet nicht: %1").arg(t.isEmpty() ? QStringLiteral("-") : t);
}

QString Lauf::StummVerbinden()
{
    m_stumm = false;
    const qsizetype ab = m_quelle->Protokoll.size();
    const QString t = Trennen();
    ++m_ergebnis.stumm;
    // The disconnect sends nothing: what the log got since is the connect's.
    QHash<int, int> anzahl;
    for (qsizetype i = ab; i < m_quelle->Protokoll.size() && m_zentraleFehler.isEmpty(); ++i) {
        const QString& zeile = m_quelle->Protokoll.at(i);
        if (!zeile.startsWith(QLatin1String("M:Weiche ")))
            continue;
        const int adresse = zeile.mid(9).section(QLatin1Char(','), 0, 0).toInt();
        bool weiche = m_adressen.contains(adresse);
        for (clsElemente* e : m_adressen.values(adresse))
            weiche = weiche && !e->Signalinfo() && e->Weicheninfo1();
        if (weiche && ++anzahl[adresse] == 2)
            m_zentraleFehler = QStringLiteral("Weichenadresse %1 ging beim Verbinden zweimal hinaus").arg(adresse);
    }
    return QStringLiteral("Nach unbeantworteten Befehlen: %1").arg(t);
}

bool Lauf::AnDerZentraleUmgestellt(clsElemente* e) const
{
    // Moved at the station, and no command went to it since.
    clsElemente* a = Antrieb(e);
    for (const clsWeicheninfo* w : {a ? a->Weicheninfo1() : nullptr, a ? a->Weicheninfo2() : nullptr}) {
        if (!w || w->Adresse() <= 0)
            continue;
        const auto it = m_zentrale.constFind(w->Adresse());
        if (it != m_zentrale.constEnd() && m_folge.value(w->Adresse(), 0) <= it.value())
            return true;
    }
    return false;
}

QString Lauf::ZentralePruefen()
{
    if (!m_zentraleFehler.isEmpty())
        return std::exchange(m_zentraleFehler, QString());
    if (m_zentrale.isEmpty())
        return QString();
    const auto umgestellt = [this](clsElemente* e) { return AnDerZentraleUmgestellt(e); };
    const auto meldung = [](clsElemente* s, clsElemente* w, const QString& teil) {
        return QStringLiteral("Signal %1 zeigt Fahrt, obwohl die Weiche %2 %3 an der Zentrale umgestellt wurde und "
                              "anders liegt, als die Fahrstraße sie braucht")
            .arg(Zellname(s), Zellname(w), teil);
    };
    for (auto it = m_routen.cbegin(); it != m_routen.cend(); ++it) {
        clsElemente* s = it.key();
        if (!Fahrt(s))
            continue;
        const Route& r = it.value();
        for (auto l = r.lagen.cbegin(); l != r.lagen.cend(); ++l) {
            if (Weichenzelle(l.key()->Typ()) && umgestellt(l.key()) && Lage(l.key()) != l.value())
                return meldung(s, l.key(), QStringLiteral("ihres Weges"));
        }
        // The overlap gives way to the route on from the target signal.
        if (!r.weg.isEmpty() && !Fahrt(r.weg.last())) {
            for (auto l = r.dwegLagen.cbegin(); l != r.dwegLagen.cend(); ++l) {
                if (Weichenzelle(l.key()->Typ()) && umgestellt(l.key()) && Lage(l.key()) != l.value())
                    return meldung(s, l.key(), QStringLiteral("ihres Durchrutschwegs"));
            }
        }
        clsFarhrstasse* route = GestellteRoute(s);
        if (!route || !route->FlankenschutzOK())
            continue;
        for (clsFsSchritt* schritt : *route->FlankenSchutz()) {
            clsElemente* e = schritt->Element();
            if (e && schritt->Lage() >= 0 && Weichenzelle(e->Typ()) && umgestellt(e) && Lage(e) != schritt->Lage())
                return meldung(s, e, QStringLiteral("ihres Flankenschutzes"));
        }
    }
    return QString();
}

// ---- The trains the program drives, by the wire ----------------------------------

void Lauf::ZentraleMeldet(int adresse, bool ausgang)
{
    m_quelle->Protokoll << QStringLiteral("Z:Weiche %1,%2").arg(adresse).arg(int(ausgang));
    if (!m_treiber)
        return;
    // The interface carried out every command it got before; their reports
    // come first, as a real station's come in the order it switched.
    QCoreApplication::sendPostedEvents(m_treiber, QEvent::MetaCall);
    if (m_treiber)
        Q_EMIT m_treiber->Weiche(qint16(adresse), ausgang);
}

int Lauf::DrahtBild(clsSignalinfo* s) const
{
    const int a1 = s->Adresse1(), a2 = s->Adresse2();
    const qint64 f1 = m_dFolge.value(a1, 0), f2 = a2 > 0 ? m_dFolge.value(a2, 0) : 0;
    if (f1 == 0 && f2 == 0)
        return 0;
    if (f1 >= f2)
        return m_dAusgang.value(a1, false) ? 1 : 0;
    return m_dAusgang.value(a2, false) ? 3 : 2;
}

bool Lauf::Aktiv(const Bewegung& b, int index) const
{
    if (b.stufe > 0)
        return true;
    if (b.haltZeile < 0)
        return false;
    const QDateTime halt = ZeileFrueh(b.haltZeile);
    return !halt.isValid() || halt.msecsTo(ZeileSpaet(index)) < Auslauf(b);
}

QSet<int> Lauf::Voraus(const Bewegung& b) const
{
    QSet<int> adressen;
    for (int i = qMax(0, b.ab + 1); i < b.weg.size(); ++i) {
        clsElemente* a = Weichenzelle(b.weg.at(i)->Typ()) ? Antrieb(b.weg.at(i)) : nullptr;
        for (const clsWeicheninfo* w : {a ? a->Weicheninfo1() : nullptr, a ? a->Weicheninfo2() : nullptr}) {
            if (w && w->Adresse() > 0)
                adressen.insert(w->Adresse());
        }
    }
    return adressen;
}

clsElemente* Lauf::BoxVon(clsZug* zug) const
{
    const clsZugbox* box = zug ? zug->ZugBox() : nullptr;
    for (clsElemente* b : m_boxen) {
        if (box && b->ZugBox() == box)
            return b;
    }
    return nullptr;
}

QString Lauf::DrahtRichten()
{
    const QStringList& p = m_quelle->Protokoll;
    QString fehler;
    // The layout as the replay has it, for the walks over its turnouts.
    const auto aufDraht = [this](auto f) {
        std::swap(m_ausgang, m_dAusgang);
        std::swap(m_folge, m_dFolge);
        auto ergebnis = f();
        std::swap(m_ausgang, m_dAusgang);
        std::swap(m_folge, m_dFolge);
        return ergebnis;
    };
    const auto fahrtAn = [this](const Bewegung& b) -> clsElemente* {
        for (clsElemente* s : b.ausfahrten) {
            if (DrahtBild(s->Signalinfo()) == 1 || DrahtBild(s->Signalinfo()) == 2)
                return s;
        }
        return nullptr;
    };
    for (; m_drahtZeile < p.size() && fehler.isEmpty(); ++m_drahtZeile) {
        const int index = m_drahtZeile;
        const QString& zeile = p.at(index);
        if (m_protokoll && (zeile.startsWith(QLatin1String("M:Lok ")) || zeile.startsWith(QLatin1String("Z:Kontakt "))))
            qInfo("    [%d] %s", index, qPrintable(zeile));
        const bool befehl = zeile.startsWith(QLatin1String("M:Weiche "));
        const bool zentrale = zeile.startsWith(QLatin1String("Z:Weiche "));
        if (befehl || zentrale) {
            const QStringList teile = zeile.mid(9).split(QLatin1Char(','));
            const int adresse = teile.value(0).toInt();
            const bool wert = teile.value(1).toInt() != 0;
            const bool alt = m_dAusgang.value(adresse, false);
            m_dAusgang.insert(adresse, wert);
            const bool signal = Signaladresse(adresse);
            if (befehl || signal)
                m_dFolge.insert(adresse, ++m_dZaehler);
            if (signal) {
                // A start signal at stop before a train that moves towards
                // it: the program must stop the train.
                for (Bewegung& b : m_bewegungen) {
                    if (b.vorbei || b.stufe <= 0)
                        continue;
                    if (fahrtAn(b)) {
                        b.haltSeit = QDateTime();
                    } else if (!b.haltSeit.isValid()) {
                        b.haltSeit = ZeileSpaet(index);
                        b.haltSignalZeile = index;
                        b.stufeBeiHalt = b.stufe;
                    }
                }
                continue;
            }
            if (!befehl || alt == wert)
                continue;
            for (auto it = m_bewegungen.cbegin(); it != m_bewegungen.cend(); ++it) {
                const Bewegung& b = it.value();
                if (!Aktiv(b, index))
                    continue;
                ++m_ergebnis.weichenVorZug;
                if (!Voraus(b).contains(adresse))
                    continue;
                QStringList namen;
                for (clsElemente* e : m_adressen.values(adresse))
                    namen << Zellname(e);
                fehler = QStringLiteral("Weiche %1 (Adresse %2) wurde gestellt, während der Zug %3 (Lok %4, %5) "
                                        "noch auf sie fahren kann: sie liegt auf seinem Weg ab %6 vor ihm")
                             .arg(namen.join(QLatin1Char(' ')))
                             .arg(adresse)
                             .arg(b.zug ? b.zug->Key() : QStringLiteral("?"))
                             .arg(it.key())
                             .arg(b.stufe > 0 ? QStringLiteral("Stufe %1").arg(b.stufe)
                                              : QStringLiteral("seit %1 ms auf 0, Auslauf bis %2 ms")
                                                    .arg(ZeileFrueh(b.haltZeile).msecsTo(ZeileSpaet(index)))
                                                    .arg(Auslauf(b)),
                                  Zellname(b.signal));
                break;
            }
            continue;
        }
        if (zeile.startsWith(QLatin1String("Z:Kontakt "))) {
            const QStringList teile = zeile.mid(10).split(QLatin1Char(','));
            const int nummer = teile.value(0).toInt();
            if (teile.value(1).toInt() == 0)
                continue;
            // A contact on the way of a route whose signal shows proceed: the
            // train of its start box is on it, past the signal.
            for (clsElemente* s : std::as_const(m_signale)) {
                const int bild = DrahtBild(s->Signalinfo());
                clsElemente* box = bild >= 1 ? Startbox(s) : nullptr;
                // The program may have moved the train on by the time the
                // log is read: then it is the one the box held before.
                clsZug* zug = box ? box->ZugBox()->Zug() : nullptr;
                if (!zug && box)
                    zug = m_boxZuege.value(box).data();
                if (!zug)
                    continue;
                const Weg weg = aufDraht([&] { return Gehen(s, clsFahrstrassensuche::SignalLaufrichtung(s->Typ()), Art::Draht); });
                for (clsElemente* k : Kontakte(weg.zellen)) {
                    if (k->Kontakt()->Rueckmeldenummer() == nummer)
                        m_vorbei.insert(zug, box);
                }
            }
            for (Bewegung& b : m_bewegungen) {
                b.vorbei = b.vorbei || (b.zug && m_vorbei.value(b.zug.data()) == b.box);
                for (int i = qMax(0, b.ab + 1); i < b.weg.size(); ++i) {
                    const clsKontakt* k = b.weg.at(i)->Kontakt();
                    if (!k || k->Rueckmeldenummer() != nummer || Zwischen(b.weg.at(i)->Typ(), 128, 139))
                        continue;
                    b.ab = i;
                    b.vorbei = true;
                    b.haltSeit = QDateTime();
                    if (b.zug && b.box)
                        m_vorbei.insert(b.zug.data(), b.box);
                    break;
                }
            }
            continue;
        }
        if (!zeile.startsWith(QLatin1String("M:Lok ")))
            continue;
        const QStringList teile = zeile.mid(6).split(QLatin1Char(','));
        const int adresse = teile.value(0).toInt();
        const int stufe = teile.value(1).toInt();
        if (m_handgefahren.contains(adresse)) {
            if (stufe == 0) {
                m_handgefahren.remove(adresse);
                // A run the program began ends with the hand's stop as well.
                if (auto b = m_bewegungen.find(adresse); b != m_bewegungen.end() && b->stufe > 0) {
                    b->stufe = 0;
                    b->haltZeile = index;
                    b->haltSeit = QDateTime();
                }
            }
            continue;
        }
        clsLok* lok = nullptr;
        for (clsLok* l : *(*m_app)->Lokomotiven()->Loks()) {
            if (l && l->Adresse() == adresse)
                lok = l;
        }
        clsZug* zug = lok ? lok->Zug() : nullptr;
        auto it = m_bewegungen.find(adresse);
        if (stufe <= 0) {
            if (it != m_bewegungen.end() && it->stufe > 0) {
                it->stufe = 0;
                it->haltZeile = index;
                it->haltSeit = QDateTime();
            }
            continue;
        }
        const bool neu = it == m_bewegungen.end();
        if (neu) {
            Bewegung b;
            b.zug = zug;
            b.box = m_lokBoxen.contains(index) ? m_lokBoxen.value(index).data() : BoxVon(zug);
            b.traegheit = lok ? qMax<int>(0, lok->Beschleuigung()) : 0;
            for (clsElemente* s : std::as_const(m_signale)) {
                if (b.box && Startbox(s) == b.box)
                    b.ausfahrten << s;
            }
            // Where the model does not know the train: no claim.
            b.vorbei = !b.box || b.ausfahrten.isEmpty() || m_vorbei.value(zug) == b.box;
            it = m_bewegungen.insert(adresse, b);
        }
        Bewegung& b = it.value();
        b.traegheit = qMax(b.traegheit, lok ? int(lok->Beschleuigung()) : 0);
        if (!b.vorbei && b.stufe == 0) {
            // A start, or a restart: only towards a start signal at proceed
            // over a whole way.
            ++m_ergebnis.lokAnfahrten;
            clsElemente* s = fahrtAn(b);
            if (!s) {
                QStringList halt;
                for (clsElemente* a : std::as_const(b.ausfahrten))
                    halt << QStringLiteral("%1 (Bild %2)").arg(Zellname(a)).arg(DrahtBild(a->Signalinfo()));
                fehler = QStringLiteral("Lok %1 (Zug %2 in %3) erhält Fahrstufe %4, doch kein Ausfahrsignal ihrer Box "
                                        "zeigt Fahrt: %5")
                             .arg(adresse)
                             .arg(zug ? zug->Key() : QStringLiteral("?"), Zellname(b.box))
                             .arg(stufe)
                             .arg(halt.join(QStringLiteral(", ")));
            } else {
                const Weg weg = aufDraht([&] { return Gehen(s, clsFahrstrassensuche::SignalLaufrichtung(s->Typ()), Art::Draht); });
                if (!weg.fehler.isEmpty())
                    fehler = QStringLiteral("Lok %1 (Zug %2) erhält Fahrstufe %3 vor %4, dessen Weg nicht befahrbar ist: %5")
                                 .arg(adresse)
                                 .arg(zug ? zug->Key() : QStringLiteral("?"))
                                 .arg(stufe)
                                 .arg(Zellname(s), weg.fehler);
                b.signal = s;
                b.weg = weg.zellen;
                if (weg.fehler.isEmpty() && weg.ziel)
                    b.weg += aufDraht([&] { return Durchrutschweg(weg); }).zellen;
                b.ab = -1;
                b.flanke.clear();
                if (clsFarhrstasse* r = GestellteRoute(s); r && r->FlankenschutzOK()) {
                    for (const clsFsSchritt* st : *r->FlankenSchutz()) {
                        if (clsElemente* a = st->Element() && Weichenzelle(st->Element()->Typ()) ? Antrieb(st->Element()) : nullptr)
                            b.flanke << a;
                    }
                }
            }
        }
        b.stufe = stufe;
        b.hoechste = qMax(b.hoechste, stufe);
        b.haltZeile = -1;
    }
    if (!fehler.isEmpty())
        return fehler;

    // A train moving towards its start signal at stop gets step 0 within a
    // second and its own ramp.
    const QDateTime jetzt = clsUhr::BetriebszeitGenau();
    for (auto it = m_bewegungen.cbegin(); it != m_bewegungen.cend(); ++it) {
        const Bewegung& b = it.value();
        if (b.vorbei || b.stufe <= 0 || !b.haltSeit.isValid())
            continue;
        // Within a second the wire slows it down, and its own ramp (a tick
        // per unit of momentum and step) takes it to 0.
        const qint64 seit = b.haltSeit.msecsTo(jetzt);
        if ((seit > 1000 && b.stufe >= b.stufeBeiHalt)
            || seit > 1000 + qint64(b.hoechste) * (1 + b.traegheit) * clsZentralTakt::Intervall)
            return QStringLiteral("Lok %1 (Zug %2) fährt mit Stufe %3 weiter auf %4 zu, das seit %5 ms Halt zeigt "
                                  "(Zeile %6 des Protokolls)")
                .arg(it.key())
                .arg(b.zug ? b.zug->Key() : QStringLiteral("?"))
                .arg(b.stufe)
                .arg(Zellname(b.signal ? b.signal : b.ausfahrten.value(0)))
                .arg(seit)
                .arg(b.haltSignalZeile);
    }
    // Those that stand for good are forgotten; so are passings of trains
    // that left their box since.
    for (auto it = m_bewegungen.begin(); it != m_bewegungen.end();) {
        if (!Aktiv(it.value(), int(p.size())))
            it = m_bewegungen.erase(it);
        else
            ++it;
    }
    for (clsLok* lok : *(*m_app)->Lokomotiven()->Loks()) {
        if (lok && m_handgefahren.contains(lok->Adresse()) && lok->SollSpeed() == 0 && lok->IstSpeed() == 0)
            m_handgefahren.remove(lok->Adresse());
    }
    for (auto it = m_vorbei.begin(); it != m_vorbei.end();) {
        if (BoxVon(it.key()) != it.value())
            it = m_vorbei.erase(it);
        else
            ++it;
    }
    m_boxZuege.clear();
    for (clsElemente* b : m_boxen)
        m_boxZuege.insert(b, b->ZugBox()->Zug());
    return QString();
}

// ---- Steps -------------------------------------------------------------------

void Lauf::Beruhigen(int takte)
{
    for (int i = 0; i < takte; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        clsUhr::Vorstellen(clsZentralTakt::Intervall);
        Zeitmarke();
        m_takt->Tick();
        QCoreApplication::processEvents();
    }
}

void Lauf::Zeitmarke()
{
    const int zeilen = int(m_quelle->Protokoll.size());
    const QDateTime jetzt = clsUhr::BetriebszeitGenau();
    if (!m_zeiten.isEmpty() && m_zeiten.last().first == zeilen)
        m_zeiten.last().second = jetzt;
    else
        m_zeiten.append({zeilen, jetzt});
}

QDateTime Lauf::ZeileFrueh(int index) const
{
    // The last mark the line was not yet in the log at.
    const auto it = std::upper_bound(m_zeiten.cbegin(), m_zeiten.cend(), index,
                                     [](int i, const QPair<int, QDateTime>& m) { return i < m.first; });
    return it == m_zeiten.cbegin() ? QDateTime() : std::prev(it)->second;
}

QDateTime Lauf::ZeileSpaet(int index) const
{
    const auto it = std::upper_bound(m_zeiten.cbegin(), m_zeiten.cend(), index,
                                     [](int i, const QPair<int, QDateTime>& m) { return i < m.first; });
    return it == m_zeiten.cend() ? clsUhr::BetriebszeitGenau() : it->second;
}

void Lauf::Fehler(const QString& text)
{
    if (!m_fehler.isEmpty())
        return;
    m_fehler = QStringLiteral("Saat %1, Schritt %2: %3\nLetzte Schritte:\n  %4\n%5")
                   .arg(m_saat)
                   .arg(m_ergebnis.schritte)
                   .arg(text, m_verlauf.mid(qMax(0, int(m_verlauf.size()) - 12)).join(QStringLiteral("\n  ")),
                        m_anlage.Beschreibung());
}

void Lauf::Schritt()
{
    m_erwartung = Erwartung();
    m_mehrereBedienungen = false;
    m_direktImSchritt = false;
    m_meldungen.clear();
    m_drahtVorher = m_draht;
    m_indexAnfang = int(m_quelle->Protokoll.size());
    m_modusVorher = (*m_app)->Modus();
    // Locks over for good are forgotten.
    const QDateTime anfang = clsUhr::BetriebszeitGenau();
    m_anfang = anfang;
    m_sperren.erase(std::remove_if(m_sperren.begin(), m_sperren.end(),
                                   [&](const Sperre& sperre) {
                                       for (auto h = sperre.hinter.cbegin(); h != sperre.hinter.cend(); ++h)
                                           if (HinterHaelt(sperre, h.key()))
                                               return false;
                                       return sperre.spaet.addSecs(1) < anfang;
                                   }),
                    m_sperren.end());
    const QHash<int, bool> vorher = m_ausgang;
    m_folgeVorher = m_folge;
    m_zaehlerVorher = m_zaehler;
    const QHash<clsElemente*, QSet<QString>> flankenVorher = Flanken();

    QString was = ZentralenSchritt();
    if (was.isEmpty() && m_neu) {
        const int wurf = int(m_zufallNeu.bounded(100));
        if (wurf < 8) {
            std::swap(m_zufall, m_zufallNeu);
            was = wurf < 5 ? Anfahrt() : FahrwegElement();
            std::swap(m_zufall, m_zufallNeu);
        }
    }
    for (int versuch = 0; versuch < 5 && was.isEmpty(); ++versuch) {
        const int wurf = int(m_zufall.bounded(106));
        if (wurf < 3)
            was = Nothalt();
        else if (wurf < 26)
            was = SignalKlick();
        else if (wurf < 36)
            was = Ziehen();
        else if (wurf < 51)
            was = Zugfahrt();
        else if (wurf < 57)
            was = KontaktMelden();
        else if (wurf < 65)
            was = WeichenKlick();
        else if (wurf < 71)
            was = Moduswechsel();
        else if (wurf < 74)
            was = Grundstellung();
        else if (wurf < 79)
            was = ZugSetzen();
        else if (wurf < 82)
            was = Tastatur();
        else if (wurf < 83)
            was = ZelleZurueck();
        else if (wurf < 86)
            was = Befehlszeile();
        else if (wurf < 89)
            was = Makro();
        else if (wurf < 93)
            was = Trennen();
        else if (wurf < 100)
            was = Belegung();
        else if (wurf < 101)
            was = KlickNachAnfahrt();
        else if (wurf < 103)
            was = KlickNachEinfahrt();
        else if (wurf < 105)
            was = Weiterfahrt();
        else
            was = HinterStartbox();
    }
    Beruhigen();
    m_verlauf << was;
    if (m_protokoll) {
        qInfo("%d: %s", m_ergebnis.schritte, qPrintable(was));
        if (qEnvironmentVariableIntValue("RALVENTO_PRUEFER_ROUTEN")) {
            for (clsFarhrstasse* r : *(*m_app)->Fahrstrassen()->Fahrstrassenliste()) {
                QStringList teile;
                for (colFsSchritte* l : {r->FsSchritte(), r->DWegSchritte(), r->FlankenSchutz()}) {
                    QStringList z;
                    for (clsFsSchritt* st : *l)
                        if (st->Element() && st->Element()->Weicheninfo1())
                            z << QStringLiteral("%1=%2%3r%4").arg(Zellname(st->Element())).arg(st->Lage())
                                     .arg(st->Beruecksichtigen() ? "" : "x").arg(st->Richtung());
                    teile << z.join(QLatin1Char(' '));
                }
                qInfo("    Route %s dweg=%d flanke=%d: %s | %s | %s", qPrintable(r->Key()), int(r->DWegOK()),
                      int(r->FlankenschutzOK()), qPrintable(teile.at(0)), qPrintable(teile.at(1)), qPrintable(teile.at(2)));
            }
        }
    }

    // The commands of the step, in order; a signal that showed stop on the
    // way holds a new route afterwards.
    const QList<Befehl> befehle = Lesen();
    QSet<clsElemente*> neuGestellt;
    for (const Befehl& b : befehle) {
        if (m_protokoll) {
            QStringList wer;
            for (clsElemente* e : m_adressen.values(b.adresse))
                wer << Zellname(e);
            qInfo("    [%d] %s%d=%d %s", b.index, b.zentrale ? "Zentrale " : "", b.adresse, int(b.ausgang),
                  qPrintable(wer.join(QLatin1Char(' '))));
        }
        m_ausgang.insert(b.adresse, b.ausgang);
        // A turnout the station moved: the layout holds it there, and no
        // command went to it; a signal it put to stop shows stop.
        if (b.zentrale && !Signaladresse(b.adresse))
            m_zentrale.insert(b.adresse, m_zaehler);
        else
            m_folge.insert(b.adresse, ++m_zaehler);
        if (!m_seitVerbinden.contains(b.adresse))
            m_seitVerbinden.insert(b.adresse, qMax<qint64>(1, m_zaehler));
        for (clsElemente* e : m_adressen.values(b.adresse)) {
            if (e->Signalinfo() && Bild(e->Signalinfo()) == 0)
                neuGestellt.insert(e);
        }
    }
    // A route whose signal the diagram showed at stop while disconnected
    // was released then and may have been set again without its overlap:
    // no claim on the overlap it had.
    for (clsElemente* s : std::exchange(m_ohneVerbindungHalt, {})) {
        if (const auto r = m_routen.find(s); r != m_routen.end()) {
            r->dweg.clear();
            r->dwegLagen.clear();
        }
    }
    const QString fehler = Pruefen(was, befehle, vorher, flankenVorher, neuGestellt);
    if (!fehler.isEmpty())
        Fehler(fehler);
    else if (const QString zentrale = ZentralePruefen(); !zentrale.isEmpty())
        Fehler(zentrale);
    else if (const QString draht = DrahtRichten(); !draht.isEmpty())
        Fehler(draht);
}

QString Lauf::Pruefen(const QString& was, const QList<Befehl>& befehle, const QHash<int, bool>& vorher,
                      const QHash<clsElemente*, QSet<QString>>& flankenVorher, const QSet<clsElemente*>& neuGestellt)
{
    // No turnout is commanded while its section reports occupied on the
    // wire, nor moved while the released route it belongs to keeps it
    // locked (a command to the position it was last sent moves nothing);
    // but in direct switching.
    const QDateTime ende = clsUhr::BetriebszeitGenau();
    const bool direkt = m_modusVorher == 10 || (*m_app)->Modus() == 10 || m_direktImSchritt;
    QHash<int, bool> draht = m_drahtVorher;
    QHash<int, bool> gesendet = vorher;
    int meldung = 0;
    for (const Befehl& b : befehle) {
        for (; meldung < m_meldungen.size() && m_meldungen.at(meldung).index <= b.index; ++meldung)
            draht.insert(m_meldungen.at(meldung).nummer, m_meldungen.at(meldung).belegt);
        const bool bewegt = !gesendet.contains(b.adresse) || gesendet.value(b.adresse) != b.ausgang;
        gesendet.insert(b.adresse, b.ausgang);
        if (direkt || b.zentrale)
            continue;
        for (clsElemente* e : m_adressen.values(b.adresse)) {
            if (!Weichenzelle(e->Typ()))
                continue;
            if (clsElemente* k = BesetzterKontakt(e, &draht))
                return QStringLiteral("Weiche %1 wurde gestellt, während der Kontakt %2 ihren Abschnitt besetzt meldet")
                    .arg(Zellname(e), Zellname(k));
            for (const Sperre& sperre : std::as_const(m_sperren)) {
                if (!bewegt || !sperre.sicher.contains(e) || b.index <= sperre.index)
                    continue;
                ++m_ergebnis.sperrbefehle;
                if (ende < sperre.frueh)
                    return QStringLiteral("Weiche %1 wurde %2 ms nach der Auflösung ihrer Fahrstraße gestellt, vor "
                                          "Ablauf der Freimeldezeit")
                        .arg(Zellname(e))
                        .arg(sperre.frueh.msecsTo(ende) + qint64(m_anlage.Freimeldezeit * 1000));
            }
        }
    }

    // A turnout kept locked behind a released route while a contact beyond
    // it reports the train: that contact is occupied on the wire, or went
    // free no longer ago than the free-report delay (and the reading after).
    if (!direkt) {
        QSet<clsElemente*> gesehen;
        for (clsElemente* w : std::as_const(m_weichen)) {
            clsElemente* a = Antrieb(w);
            if (!a || gesehen.contains(a))
                continue;
            gesehen.insert(a);
            const int nummer = HinterKontakt(a);
            if (nummer <= 0 || KontaktHaelt(nummer))
                continue;
            const QDateTime frei = m_eingangGeaendert.value(nummer);
            return QStringLiteral("Weiche %1 bleibt gesperrt, solange Kontakt %2 den Zug meldet, doch der Kontakt "
                                  "ist frei%3")
                .arg(Zellname(a))
                .arg(nummer)
                .arg(frei.isValid() ? QStringLiteral(" seit %1 ms").arg(frei.msecsTo(ende)) : QString());
        }
    }

    // A route stays on while its train is on it (a contact of its way
    // reported) and its cells are still locked, though its signal fell
    // back to stop behind the train: the route is released by its last
    // contact. Only the cells past its start signal and short of its last
    // contact that no other route's way holds tell: the start and target
    // signals and what lies between the last contact and the target signal
    // may be locked by the routes into its start box and out of its target
    // box as well, and a crossing by the route over it set once this one
    // was released.
    QHash<clsElemente*, QSet<clsElemente*>> gehalten;
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        for (clsElemente* e : it.value().weg)
            gehalten[e].insert(it.key());
    }
    for (clsElemente* s : std::as_const(m_signale)) {
        if (!Fahrt(s) || m_routen.contains(s))
            continue;
        for (clsElemente* e : Gehen(s, clsFahrstrassensuche::SignalLaufrichtung(s->Typ()), Art::Draht).zellen)
            gehalten[e].insert(s);
    }
    // Cells of routes set whose signal shows no proceed (kept at stop, or
    // waiting for commands dropped after a stop): locked, but not by a
    // route the wire shows.
    QSet<clsElemente*> ruhendGehalten;
    for (clsElemente* s : std::as_const(m_signale)) {
        clsFarhrstasse* route = m_routen.contains(s) || Fahrt(s) ? nullptr : GestellteRoute(s);
        if (!route)
            continue;
        // The cells the search walked behind its start box are none of it.
        for (clsFsSchritt* st : *route->FsSchritte()) {
            if (st->Element() && !st->HinterStartbox())
                ruhendGehalten.insert(st->Element());
        }
    }
    const auto befahrenGesperrt = [&](clsElemente* signal, const Route& r) {
        const QList<clsElemente*> kontakte = Kontakte(r.weg);
        const bool befahren =
            r.befahren || std::any_of(m_meldungen.cbegin(), m_meldungen.cend(), [&](const Meldung& m) {
                return m.belegt && std::any_of(kontakte.cbegin(), kontakte.cend(), [&](clsElemente* k) {
                           return k->Kontakt()->Rueckmeldenummer() == m.nummer;
                       });
            });
        if (!befahren || kontakte.isEmpty())
            return false;
        // The route the signal holds now runs another way (the user
        // released r and set a new one from the same signal, both during a
        // stop): its cells are locked for it, not for r's train.
        QSet<clsElemente*> neueRoute;
        if (clsFarhrstasse* jetzt = GestellteRoute(signal)) {
            bool anders = false;
            for (clsFsSchritt* st : *jetzt->FsSchritte()) {
                if (st->Element() && !st->HinterStartbox()) {
                    neueRoute.insert(st->Element());
                    anders = anders || (st->AbStartsignal() && !r.weg.contains(st->Element()));
                }
            }
            if (!anders)
                neueRoute.clear();
        }
        const qsizetype von = r.weg.indexOf(signal) + 1;
        const qsizetype bis = r.weg.lastIndexOf(kontakte.last());
        for (qsizetype i = von; i < bis; ++i) {
            clsElemente* e = r.weg.at(i);
            const QSet<clsElemente*> halter = gehalten.value(e);
            const bool fremd = ruhendGehalten.contains(e) || neueRoute.contains(e)
                               || std::any_of(halter.cbegin(), halter.cend(), [signal](clsElemente* h) { return h != signal; });
            if (Sperrzelle(e->Typ()) && e->Blockiert() && !fremd)
                return true;
        }
        return false;
    };
    // A route stands while its signal shows proceed, and on while its train
    // is on it with its cells locked.
    const auto steht = [&](clsElemente* signal, const Route& r) {
        return (Fahrt(signal) && !neuGestellt.contains(signal)) || befahrenGesperrt(signal, r);
    };

    // Replay the commands: no turnout held by a route (its way or reserved
    // overlap) is moved while the route's signal shows proceed and has not
    // shown stop since the step began, or while its train is on it with
    // its cells locked; no flank claim held before and after is moved.
    QHash<int, bool> ausgang = vorher;
    QHash<int, qint64> folge = m_folgeVorher;
    qint64 zaehler = m_zaehlerVorher;
    QSet<clsElemente*> haltGezeigt;
    // Signals the step's commands cleared at some point.
    QSet<clsElemente*> fahrtGezeigt;
    const auto bildJetzt = [&](clsSignalinfo* s) {
        const int a1 = s->Adresse1(), a2 = s->Adresse2();
        const qint64 f1 = folge.value(a1, 0), f2 = a2 > 0 ? folge.value(a2, 0) : 0;
        if (f1 == 0 && f2 == 0)
            return 0;
        if (f1 >= f2)
            return ausgang.value(a1, false) ? 1 : 0;
        return ausgang.value(a2, false) ? 3 : 2;
    };
    const QHash<clsElemente*, QSet<QString>> flankenNachher = Flanken();
    const QHash<clsElemente*, QSet<int>> flankenLagen = FlankenLagen();
    QString fehler;
    for (qsizetype i = 0; i < befehle.size(); ++i) {
        const Befehl& b = befehle.at(i);
        const bool alt = ausgang.value(b.adresse, false);
        ausgang.insert(b.adresse, b.ausgang);
        if (!b.zentrale || Signaladresse(b.adresse))
            folge.insert(b.adresse, ++zaehler);
        for (clsElemente* e : m_adressen.values(b.adresse)) {
            if (e->Signalinfo() && bildJetzt(e->Signalinfo()) == 0)
                haltGezeigt.insert(e);
            else if (e->Signalinfo() && m_signale.contains(e))
                fahrtGezeigt.insert(e);
        }
        // The station's own move is no command of the program's.
        if (alt == b.ausgang || !fehler.isEmpty() || b.zentrale)
            continue;
        for (clsElemente* e : m_adressen.values(b.adresse)) {
            if (!Weichenzelle(e->Typ()))
                continue;
            for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
                const Route& r = it.value();
                // The overlap gives way to the route on from the target
                // signal.
                // A double slip is one element: a route holding either of its
                // cells holds the drive the command moves.
                const auto haelt = [&](const QHash<clsElemente*, int>& lagen) {
                    for (auto l = lagen.constBegin(); l != lagen.constEnd(); ++l) {
                        if (l.key() == e || Antrieb(l.key()) == e)
                            return true;
                    }
                    return false;
                };
                const bool dweg = haelt(r.dwegLagen) && !(bildJetzt(r.weg.last()->Signalinfo()) >= 1);
                if (!haelt(r.lagen) && !dweg)
                    continue;
                if ((bildJetzt(it.key()->Signalinfo()) < 1 || haltGezeigt.contains(it.key())) && !befahrenGesperrt(it.key(), r))
                    continue;
                fehler = QStringLiteral("Weiche %1 der Fahrstraße ab %2 (%3) wurde umgestellt, während ihr Signal "
                                        "Fahrt zeigt")
                             .arg(Zellname(e), Zellname(it.key()), r.herkunft);
            }
            // A claim held before and after the step by the same route: a
            // route whose signal showed stop during the step is a new one,
            // even under its old key.
            QSet<QString> davor = flankenVorher.value(e);
            for (clsElemente* s : neuGestellt) {
                if (clsElemente* box = Startbox(s))
                    davor.remove(box->VollerKey());
            }
            const QSet<QString> danach = flankenNachher.value(e);
            if (!fehler.isEmpty() || !davor.intersects(danach))
                continue;
            // A move is a change of the position the drives give together.
            // A three-way turnout's two commands count as one, and a turnout
            // commanded into the position its claim needs is not moved away.
            QHash<int, bool> davorAusgang = ausgang;
            davorAusgang.insert(b.adresse, alt);
            QHash<int, bool> danachAusgang = ausgang;
            if (clsElemente* antrieb = Antrieb(e); antrieb && antrieb->Weicheninfo2() && i + 1 < befehle.size()) {
                const Befehl& n = befehle.at(i + 1);
                if (n.adresse != b.adresse
                    && (n.adresse == antrieb->Weicheninfo1()->Adresse() || n.adresse == antrieb->Weicheninfo2()->Adresse()))
                    danachAusgang.insert(n.adresse, n.ausgang);
            }
            const int neu = Lage(e, danachAusgang);
            if (neu != Lage(e, davorAusgang) && !flankenLagen.value(e).contains(neu))
                fehler = QStringLiteral("Flankenschutzweiche %1 wurde umgestellt").arg(Zellname(e));
        }
    }
    if (!fehler.isEmpty())
        return fehler;

    // Routes that ended, and those that go on. A route released after a
    // contact of its way reported occupied locks its turnouts from then on.
    const qint64 ms = qint64(double(m_anlage.Freimeldezeit) * 1000.0);
    for (clsElemente* signal : NachOrt(m_routen.keys())) {
        const auto it = m_routen.find(signal);
        Route& r = it.value();
        const QList<clsElemente*> kontakte = Kontakte(r.weg);
        QList<clsElemente*> davor; // between the start box and the signal
        if (clsElemente* box = Startbox(it.key())) {
            const qint16 richtung = clsFahrstrassensuche::SignalLaufrichtung(it.key()->Typ());
            const int zellen = richtung == 1 ? it.key()->x() - box->x() - 2 : box->x() - it.key()->x();
            davor = Kontakte(Gehen(box, richtung, Art::Draht, zellen).zellen);
        }
        const auto nummer = [](const QList<clsElemente*>& liste, int n) {
            return std::any_of(liste.cbegin(), liste.cend(),
                               [n](clsElemente* k) { return k->Kontakt()->Rueckmeldenummer() == n; });
        };
        const Meldung* erste = nullptr;
        bool davorBelegt = false;
        for (const Meldung& m : std::as_const(m_meldungen)) {
            if (!m.belegt)
                continue;
            if (!erste && nummer(kontakte, m.nummer))
                erste = &m;
            davorBelegt = davorBelegt || nummer(davor, m.nummer);
        }
        const bool beendet = !steht(it.key(), r);
        if (m_protokoll && (erste || davorBelegt))
            qInfo("    befahren ab %s: %d (davor %d)", qPrintable(Zellname(it.key())), erste ? erste->nummer : 0,
                  int(davorBelegt));
        if (!beendet) {
            r.befahren = r.befahren || erste;
            r.vielleichtBefahren = r.vielleichtBefahren || davorBelegt;
            continue;
        }
        if ((r.befahren || erste || r.vielleichtBefahren || davorBelegt) && !signal->Signalinfo()->FSKey().isEmpty())
            m_befahrenGehalten.insert(signal, {signal->Signalinfo()->FSKey(), r});
        if (r.befahren || erste || r.vielleichtBefahren || davorBelegt) {
            // Sure only of a route released in the step its contact was
            // reported in, and not set again: the train on its way released
            // it. One released later (a click on its signal) after a train
            // came onto it is locked as well, but not claimed: whether the
            // contact still counts as fired then is not shown. Nor is the
            // order in a step of several operations during a stop: the wire
            // carries them all at its end.
            const bool sicher = erste && !steht(it.key(), r) && !m_mehrereBedienungen;
            Sperre sperre;
            for (auto l = r.lagen.constBegin(); l != r.lagen.constEnd(); ++l) {
                if (clsElemente* a = Antrieb(l.key()))
                    (sicher ? sperre.sicher : sperre.vielleicht).insert(a);
            }
            for (clsElemente* w : Rueckweg(it.key()))
                sperre.vielleicht.insert(w);
            for (qsizetype i = 0; i < r.weg.size(); ++i) {
                clsElemente* a = r.lagen.contains(r.weg.at(i)) ? Antrieb(r.weg.at(i)) : nullptr;
                if (!a)
                    continue;
                for (qsizetype j = i + 1; j < r.weg.size(); ++j) {
                    const clsKontakt* k = r.weg.at(j)->Kontakt();
                    if (k && k->Rueckmeldenummer() > 0) {
                        sperre.hinter.insert(a, k->Rueckmeldenummer());
                        break;
                    }
                }
            }
            // Released at the latest by the contact, at the earliest as the
            // step began.
            sperre.frueh = (sicher ? erste->zeit : m_anfang).addMSecs(ms);
            sperre.index = sicher ? erste->index : m_indexAnfang;
            sperre.spaet = ende.addMSecs(ms);
            m_sperren << sperre;
            ++m_ergebnis.nachlaeufe;
        }
        m_routen.erase(it);
    }
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        const Route& r = it.value();
        for (clsElemente* e : r.weg) {
            if (Sperrzelle(e->Typ()) && !e->Blockiert())
                return QStringLiteral("%1 der Fahrstraße ab %2 ist nicht mehr verschlossen").arg(Zellname(e), Zellname(it.key()));
        }
        for (clsElemente* e : r.dweg) {
            if (e->DWegFSKey().isEmpty())
                return QStringLiteral("%1 im Durchrutschweg ab %2 ist nicht mehr reserviert").arg(Zellname(e), Zellname(it.key()));
        }
        // A turnout moved at the station under a route its train is on is
        // the station's doing; the program must not move it back (the
        // replay above) and its signals show stop (ZentralePruefen).
        for (auto l = r.lagen.constBegin(); l != r.lagen.constEnd(); ++l) {
            if (Lage(l.key()) != l.value() && !AnDerZentraleUmgestellt(l.key()))
                return QStringLiteral("Weiche %1 der Fahrstraße ab %2 liegt anders").arg(Zellname(l.key()), Zellname(it.key()));
        }
    }

    // New routes.
    for (clsElemente* s : std::as_const(m_signale)) {
        if (!Fahrt(s) || m_routen.contains(s))
            continue;
        ++m_ergebnis.fahrstrassen;
        const Weg weg = Gehen(s, clsFahrstrassensuche::SignalLaufrichtung(s->Typ()), Art::Draht);
        const bool rangier = Bild(s->Signalinfo()) == 3;
        if (!weg.fehler.isEmpty())
            return QStringLiteral("Signal %1 zeigt Fahrt, der Weg ist nicht befahrbar: %2").arg(Zellname(s), weg.fehler);
        if (!weg.ziel && !(rangier && weg.prellbock))
            return QStringLiteral("Signal %1 zeigt Fahrt, der Weg endet an keinem Zielsignal").arg(Zellname(s));
        Route route;
        route.signal = s;
        route.weg = weg.zellen;
        route.lagen = weg.lagen;
        route.herkunft = was;
        for (clsElemente* e : weg.zellen) {
            if (Sperrzelle(e->Typ()) && !e->Blockiert())
                return QStringLiteral("Signal %1 zeigt Fahrt, %2 auf dem Weg ist nicht verschlossen").arg(Zellname(s), Zellname(e));
        }
        // The overlap counts as the route's when its lockable cells carry
        // the route's key: its start box's (with "a" appended when a second
        // route from the box got it).
        const Weg dweg = Durchrutschweg(weg);
        clsElemente* startbox = Startbox(s);
        const QString key = startbox ? startbox->VollerKey() : QString();
        const auto eigen = [&key](const QString& k) {
            return !key.isEmpty() && k.startsWith(key) && k.mid(key.size()).count(QLatin1Char('a')) == k.size() - key.size();
        };
        bool reserviert = true;
        QList<clsElemente*> dwegZellen;
        for (clsElemente* e : dweg.zellen) {
            if (!Sperrzelle(e->Typ()))
                continue;
            dwegZellen << e;
            reserviert = reserviert && eigen(e->DWegFSKey());
        }
        if (reserviert && dweg.fehler.isEmpty()) {
            route.dweg = dwegZellen;
            for (clsElemente* e : dwegZellen) {
                if (dweg.lagen.contains(e))
                    route.dwegLagen.insert(e, dweg.lagen.value(e));
            }
        }
        if (m_erwartung.signal == s && m_erwartung.sollPruefen && m_erwartung.soll.zellen != weg.zellen)
            return QStringLiteral("Signal %1 zeigt Fahrt, der Weg führt nicht dorthin, wohin die Sollstellungen zeigten "
                                  "(%2 statt %3 Zellen, Ende %4)")
                .arg(Zellname(s))
                .arg(weg.zellen.size())
                .arg(m_erwartung.soll.zellen.size())
                .arg(Zellname(weg.zellen.isEmpty() ? nullptr : weg.zellen.last()));
        m_routen.insert(s, route);
    }

    // A route set and released within the step (the program driving, a
    // contact reported): its contacts may have locked its turnouts for the
    // release time; no claim on them. During a stop such a route never
    // shows proceed on the wire: any signal may have had one.
    for (clsElemente* s : std::as_const(m_signale)) {
        if (!(fahrtGezeigt.contains(s) || m_mehrereBedienungen) || m_routen.contains(s))
            continue;
        const Weg weg = Gehen(s, clsFahrstrassensuche::SignalLaufrichtung(s->Typ()), Art::Draht);
        Sperre sperre;
        for (clsElemente* e : weg.zellen) {
            if (clsElemente* a = Weichenzelle(e->Typ()) ? Antrieb(e) : nullptr)
                sperre.vielleicht.insert(a);
        }
        sperre.frueh = m_anfang.addMSecs(ms);
        sperre.index = m_indexAnfang;
        sperre.spaet = ende.addMSecs(ms);
        m_sperren << sperre;
        // Still set, its signal back at stop behind a train that came onto
        // it in the step.
        const QList<clsElemente*> kontakte = Kontakte(weg.zellen);
        const bool befahren = std::any_of(m_meldungen.cbegin(), m_meldungen.cend(), [&kontakte](const Meldung& m) {
            return m.belegt && std::any_of(kontakte.cbegin(), kontakte.cend(), [&m](clsElemente* k) {
                       return k->Kontakt()->Rueckmeldenummer() == m.nummer;
                   });
        });
        if (befahren && !weg.zellen.isEmpty() && !s->Signalinfo()->FSKey().isEmpty()) {
            Route route;
            route.signal = s;
            route.weg = weg.zellen;
            route.befahren = true;
            m_befahrenGehalten.insert(s, {s->Signalinfo()->FSKey(), route});
        }
    }

    // A route set whose signal shows no proceed (kept at stop, or set where
    // signals are not cleared) arms the contacts of its way all the same: a
    // report releases it and may lock its turnouts for the release time.
    // Whether it did does not show; no claim on them meanwhile.
    for (clsElemente* s : std::as_const(m_signale)) {
        // Released, or cleared again and known as set now.
        if (s->Signalinfo()->FSKey().isEmpty() || m_routen.contains(s))
            m_befahrenGehalten.remove(s);
        if (!s->Signalinfo()->FSKey().isEmpty() && !m_routen.contains(s)) {
            QSet<clsElemente*>& weichen = m_ruhend[s];
            for (clsElemente* e : Gehen(s, clsFahrstrassensuche::SignalLaufrichtung(s->Typ()), Art::Draht).zellen) {
                if (clsElemente* a = Weichenzelle(e->Typ()) ? Antrieb(e) : nullptr)
                    weichen.insert(a);
            }
            // A route whose commands were dropped after a stop runs where
            // the wire does not: its own turnouts are locked on release.
            if (clsFarhrstasse* route = GestellteRoute(s)) {
                for (clsFsSchritt* st : *route->FsSchritte()) {
                    if (clsElemente* e = st->Element(); e && Weichenzelle(e->Typ()) && Antrieb(e))
                        weichen.insert(Antrieb(e));
                }
            }
        } else if (m_ruhend.contains(s)) {
            // Cleared now: a contact may have fired while it stood at stop.
            if (m_routen.contains(s))
                m_routen[s].vielleichtBefahren = true;
            Sperre sperre;
            sperre.vielleicht = m_ruhend.take(s);
            sperre.frueh = m_anfang.addMSecs(ms);
            sperre.index = m_indexAnfang;
            sperre.spaet = ende.addMSecs(ms);
            m_sperren << sperre;
        }
    }

    // No cell in two ways (plain track and boxes included), no lockable
    // cell in one way and another's overlap.
    QHash<clsElemente*, clsElemente*> inhaber;
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        for (clsElemente* e : it.value().weg) {
            if (clsElemente* anderer = inhaber.value(e); anderer && anderer != it.key())
                return QStringLiteral("%1 liegt in den Fahrstraßen ab %2 und ab %3")
                    .arg(Zellname(e), Zellname(anderer), Zellname(it.key()));
            inhaber.insert(e, it.key());
        }
    }
    // Every turnout of a cleared way and its reserved overlap was commanded
    // since the connection was made, before the proceed aspect.
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        // A route whose signal fell back to stop behind its train clears
        // nothing any more.
        if (!Fahrt(it.key()))
            continue;
        const clsSignalinfo* s = it.key()->Signalinfo();
        const qint64 fahrt = qMax(m_folge.value(s->Adresse1(), 0), s->Adresse2() > 0 ? m_folge.value(s->Adresse2(), 0) : 0);
        QList<clsElemente*> weichen = it.value().lagen.keys();
        weichen += it.value().dwegLagen.keys();
        for (clsElemente* w : std::as_const(weichen)) {
            clsElemente* a = Antrieb(w);
            for (const clsWeicheninfo* antrieb : {a ? a->Weicheninfo1() : nullptr, a ? a->Weicheninfo2() : nullptr}) {
                if (!antrieb || antrieb->Adresse() <= 0)
                    continue;
                const qint64 gestellt = m_seitVerbinden.value(antrieb->Adresse(), 0);
                if (gestellt == 0 || gestellt > fahrt)
                    return QStringLiteral("Signal %1 zeigt Fahrt, ohne dass die Weiche %2 (Adresse %3) seit dem "
                                          "Verbinden davor gestellt wurde")
                        .arg(Zellname(it.key()), Zellname(w))
                        .arg(antrieb->Adresse());
            }
        }
    }
    for (auto it = m_routen.constBegin(); it != m_routen.constEnd(); ++it) {
        for (clsElemente* e : it.value().dweg) {
            // The route on from the target signal runs through the overlap.
            clsElemente* anderer = inhaber.value(e);
            if (anderer && anderer != it.key() && anderer != it.value().weg.last())
                return QStringLiteral("%1 liegt im Durchrutschweg ab %2 und in der Fahrstraße ab %3")
                    .arg(Zellname(e), Zellname(it.key()), Zellname(anderer));
        }
    }

    // What the step promised.
    if (m_erwartung.signal && m_erwartung.fahrt >= 0) {
        const bool fahrt = Fahrt(m_erwartung.signal);
        if (m_erwartung.fahrt == 1 && !fahrt && !m_erwartung.gesperrt)
            return QStringLiteral("Fahrstraße ab %1 abgewiesen, obwohl %2 (Grund: %3)")
                .arg(Zellname(m_erwartung.signal), m_erwartung.grund, (*m_app)->Fahrstrassen()->Ablehnung());
        if (m_erwartung.fahrt == 0 && fahrt && !neuGestellt.contains(m_erwartung.signal)
            && (m_erwartung.gestellt || (*m_app)->Modus() == 11))
            return QStringLiteral("Signal %1 zeigt Fahrt, obwohl %2").arg(Zellname(m_erwartung.signal), m_erwartung.grund);
        if (m_erwartung.fahrt == 1 || (m_erwartung.fahrt == 0 && !fahrt))
            m_ergebnis.abgewiesen += fahrt ? 0 : 1;
    }
    return QString();
}

clsStellwerkspruefer::Ergebnis Lauf::Ausfuehren()
{
    Aufbauen();
    Verbinden();
    m_drahtZeile = m_gelesen;
    m_dAusgang = m_ausgang;
    Zeitmarke();
    (*m_app)->setModus(11);
    Beruhigen();
    Lesen();
    for (int i = 0; i < m_schritte && m_fehler.isEmpty(); ++i) {
        ++m_ergebnis.schritte;
        Schritt();
    }
    // Every fourth layout ends with a new project.
    if (m_fehler.isEmpty() && m_neu && m_zufallNeu.bounded(4) == 0) {
        ++m_ergebnis.schritte;
        std::swap(m_zufall, m_zufallNeu);
        const QString was = NeuesProjekt();
        std::swap(m_zufall, m_zufallNeu);
        m_verlauf << was;
        if (m_protokoll)
            qInfo("%d: %s", m_ergebnis.schritte, qPrintable(was));
    }
    m_ergebnis.fehler = m_fehler;
    (*m_app)->Senden()->setOnline(false);
    m_takt.reset();
    m_plan.reset();
    m_app.reset();
    m_quelle.reset();
    m_dialoge.reset();
    clsUhr::Freigeben();
    return m_ergebnis;
}

}

clsStellwerkspruefer::Ergebnis clsStellwerkspruefer::Lauf(quint32 saat, int schritte, bool geteilt, bool neu)
{
    ::Lauf lauf(saat, schritte, geteilt, neu);
    return lauf.Ausfuehren();
}
