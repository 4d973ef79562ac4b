#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsElemente;
class clsFarhrstasse;
class clsFsSchritt;
class clsGleisbild;
class clsWeicheninfo;
class clsZugbox;

// One route search: walks the diagrams cell by cell from a start element
// (a main signal or the first cell of a train-number box), first against
// the running direction to find what lies behind the start (the start box,
// the start's distant signal), then in the running direction to the
// target. It follows the turnouts' target positions and the level links,
// appends one step per cell passed, and registers the route it found in
// the engine's route list.
//
// The walk does not choose between branches: it finds the one path the
// target positions describe. A turnout it passes from a branch (or whose
// position it used) gets the target positions of the track walked, for
// every drive it has, so that the turnout commanded into them leads the
// train the way the route was walked.
//
// Each pass ends within 1001 cells. The target positions the walk changes
// go back when no route results; the rest of what it changes on its way
// stays: a target box's running direction, entry requests left at an
// occupied target box, a timed exit dropped on request. A turnout that
// protects another route's flank is never turned: the walk stops there.
class clsFahrstrassensuche
{
public:
    // The outcome of a pass.
    enum Ergebniscode : qint16 {
        Unbeendet = 0,        // 1001 cells without an end
        Leer = -1,            // an empty cell, or a level link leading nowhere
        Hindernis = 1,        // locked, occupied, reserved, or the target box taken
        Prellbock = 2,        // a buffer stop with no box known
        Ende = 3,             // a box or buffer stop ends the route
        Rangiersignal = 4,    // a shunting signal facing a shunting route
        Zielsignal = 5,       // a main signal facing the running direction
        Gegenrichtung = 6,    // a main signal with the counter-direction lock
        NichtZugelassen = 7,  // the start box's train may not enter the target box
    };

    clsFahrstrassensuche();
    ~clsFahrstrassensuche();
    clsFahrstrassensuche(const clsFahrstrassensuche&) = delete;
    clsFahrstrassensuche& operator=(const clsFahrstrassensuche&) = delete;

    // Walks from the start and registers the route by the forward pass's
    // outcome; gives its key, or "" when no route was registered.
    // richtung is the running direction of a start at a box (ignored at a
    // signal); rangieren asks for a shunting route; ausfahrtLoeschen drops
    // the start box's timed exit when the target box turns out occupied.
    QString Suchen(clsElemente* start, qint16 richtung, bool rangieren, bool ausfahrtLoeschen);

    // After the walk: the element the forward pass entered last and the
    // direction there (where an overlap goes on), and the outcome of each
    // pass.
    clsElemente* LetztesElement() const { return m_element.data(); }
    qint16 LetzteRichtung() const { return m_d; }
    qint16 Ergebnis() const { return m_ergebnis; }
    qint16 ErgebnisRueckweg() const { return m_ergebnisRueckweg; }
    // Why no route was registered, in German, as the user is told; "" when
    // one was.
    QString Grund() const { return m_grund; }
    // Whether the cause of that reason still holds, for a reason that
    // names one that may go (a train in a box, a locked cell, an occupied
    // contact); none for a reason that stays (the track itself).
    std::function<bool()> GrundGilt() const { return m_grundGilt.text == m_grund ? m_grundGilt.gilt : nullptr; }
    // The walk ended at a target box that is taken, and the start box waits
    // there with an entry request.
    bool EinfahrwunschHinterlegt() const { return m_einfahrwunsch; }

    // The position (0 straight; 1 and 2 the branches of a three-way
    // turnout, 1 the branch of any other) that a turnout cell of symbol typ
    // must take so that a train entering it moving ein leaves it moving
    // aus, and one coming the other way passes back the same track: the
    // position the connectivity table gives that track for, facing as well
    // as trailing. A double slip keeps the position it was walked with
    // (genutzt), and so does a cell whose walk no position gives.
    static qint16 BenoetigteLage(qint16 typ, qint16 ein, qint16 aus, qint16 genutzt);
    // The position a walk hands the connectivity lookup for a turnout or
    // double-slip cell, by the target positions: a three-way turnout 2
    // when its second drive is to turn, else 1 when its first is; the
    // second cell of a double slip by the drive of its first cell; any
    // other 1 when its drive is to turn, else 0.
    static qint16 Weichenstellung(const clsElemente* element);
    // The same by the first drive alone: 1 when it is to turn, else 0.
    static qint16 SollLage(const clsElemente* element);
    // Gives the drives with an address of a turnout cell (symbols 0 to 15)
    // the target positions of a position (0 straight; 1 and 2 the
    // branches; a three-way turnout's two drives together). Other cells
    // keep theirs.
    static void LageSetzen(clsElemente* element, qint16 lage);

    // The tables the walk marks its steps by (the fixture builder of the
    // tests walks by them too).
    // The running direction of a main, shunting or distant signal symbol
    // (128 to 139), and the opposite of a direction.
    static qint16 SignalLaufrichtung(int typ);
    static qint16 Umgekehrt(qint16 richtung);
    // The next cell in a direction.
    static void Weiterruecken(int& x, int& y, qint16 richtung);
    // Symbols whose pattern comes from the offset code of their cell, and
    // that a route locks and offsets.
    static bool NachVersatzGefaerbt(int typ);
    // The pattern of a cell the walk leaves, by its symbol, the offset code
    // its lookup gave and the direction it leaves in; 0: none (signals
    // have rules of their own).
    static qint16 Zellmuster(int typ, qint16 versatz, qint16 richtung);
    // A level link (36 to 39): the direction the walk goes on in, and the
    // pattern of its cell.
    static qint16 LinkAusfahrt(int typ);
    static qint16 LinkMuster(int typ);
    // The partner cell of a level link and its diagram; none when the
    // link leads nowhere (no partner number, no such diagram or cell).
    static clsElemente* LinkPartner(const clsElemente* link, clsGleisbild*& gegen);
    // A walk entering a level link goes on from its partner: gleisbild, x
    // and y become the partner's, richtung the one a partner link gives (a
    // partner of another symbol keeps it). The partner, or nullptr (and
    // nothing changed) when the link leads nowhere.
    static clsElemente* LinkFolgen(const clsElemente* link, clsGleisbild*& gleisbild, int& x, int& y,
                                   qint16& richtung);

private:
    // One cell of a pass; true when the pass ends.
    bool Zelle(bool ersteZelle);
    // The marks on the step of the cell being left.
    void Marken(clsFsSchritt* schritt, bool ersteZelle);
    // The rule of the entered cell's symbol; true when the pass ends at once.
    bool Zellregel();
    bool Weichenlage();
    bool Prellbockregel();
    // Takes the cell on as the route's next step; false (the result set)
    // where the way has passed it already.
    bool SchrittAufnehmen(clsElemente* e, clsGleisbild* gb);
    bool Linkregel();
    bool Boxregel();
    bool Hauptsignalregel();
    bool Rangiersignalregel();
    bool Vorsignalregel();
    void Kontaktregel();
    // After the connectivity lookup; true when the pass ends.
    bool Weichenregel(qint16 ein);
    // An entry request of the start box at a target box.
    void Einfahrwunsch(clsZugbox* ziel);
    QString Registrieren();

    clsZugbox* Startbox() const;
    // The cell's contact is armed for a set route.
    bool KontaktVergeben(const clsElemente* e) const;
    // The forward pass ends at an obstacle: why, for the user.
    void Hindernisgrund(const QString& grund, std::function<bool()> gilt = {});
    bool Vorwaerts() const { return m_pass == 1; }

    std::unique_ptr<clsFarhrstasse> m_route;
    QPointer<clsElemente> m_start;
    QPointer<clsGleisbild> m_startGB;
    bool m_rangieren = false;
    bool m_ausfahrtLoeschen = false;

    int m_pass = 0;
    // The position of the first step of the forward pass in the route's
    // steps (counted from 1).
    int m_ersterVorwaerts = 0;
    QPointer<clsGleisbild> m_gb;
    int m_x = 0;
    int m_y = 0;
    qint16 m_d = 0;
    qint16 m_typ = 0;
    QPointer<clsElemente> m_element;
    QPointer<clsFsSchritt> m_hand;
    clsFsSchritt* m_schritt = nullptr;
    qint16 m_lage = 0;
    qint16 m_versatz = 0;
    qint16 m_haelfte = 0;
    bool m_halt = false;
    // The forward walk has met no turnout, crossing or free contact yet:
    // an occupied contact may be the start box's train.
    bool m_eigeneStrecke = true;
    qint16 m_ergebnis = 0;
    qint16 m_ergebnisRueckweg = 0;
    QString m_grund;
    // The check of the reason set with it (see GrundGilt).
    struct
    {
        QString text;
        std::function<bool()> gilt;
    } m_grundGilt;
    bool m_einfahrwunsch = false;
    // The target positions the walk changed, with the ones they had.
    QList<QPair<QPointer<clsWeicheninfo>, bool>> m_gedreht;
};
