#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

class clsElemente;
class clsGleisbild;
class clsMakro;
class clsSchritt;
class clsZug;
class colMSchritte;

// One pass of the way searches of the route engine: from a box or a signal,
// cell by cell in one direction, depth first, to a goal (the first free box
// that admits a train, or a given target box or signal). Every turnout with
// an address that the walk meets is recorded with the position it is
// walked in as a step of the search's macro; the steps are the search's
// stack. At a dead end the walk goes back to the last turnout with a
// position still to be tried (a three-way turnout has two) and walks on
// from there in that position;
// the turnouts recorded after it leave the stack, so that when the goal is
// found the macro holds exactly the positions of the way found. A turnout
// whose other position leads the same way (one passed from a branch), and
// one that a set route holds in its overlap or as flank protection, is no
// place to go back to.
//
// The walk follows the target positions of the turnouts it does not go back
// to, as the route search will. A turnout given up (every position tried)
// is a dead end when the walk enters it again from the same side, unless
// what lay behind it depended on a turnout recorded before it. It ends
// within 1001 cells, cells walked after going back included.
class clsWegsuche
{
public:
    // The outcome of a pass.
    enum Ergebniscode : qint16 {
        Leer = -1,            // a cell without element, or a level link leading nowhere
        Unbeendet = 0,        // 1001 cells without an end
        Sackgasse = 1,        // dead end, or no turnout left to go back to
        Prellbock = 2,        // a buffer stop on the way to a free box
        Gefunden = 3,         // the goal
        Ruecklings = 6,       // the target signal met from behind
        NichtZugelassen = 7,  // a free box that does not admit the train
        ZielBelegt = 9,       // the target box holds a train or is a route target
    };

    // The free-track search: the goal is the first box that holds no train,
    // is not the target of a set route and admits the train (none: any).
    explicit clsWegsuche(clsZug* zug);
    // The start/target search: the goal is the target cell in its diagram,
    // a box's first cell or a signal. On the way, other boxes are dead ends
    // when the target is a box; when it is a signal they are passed, as are
    // shunting-only signals and signals facing the other way, while a
    // signal facing the walk is a dead end.
    clsWegsuche(clsGleisbild* zielGB, clsElemente* ziel);

    // Walks one pass from the start cell (a signal or a box's first cell,
    // a box left through its far end when richtung leads right or down) in
    // richtung, recording into the macro's steps; gives the outcome.
    qint16 Gehen(clsGleisbild* gleisbild, clsElemente* start, qint16 richtung, clsMakro* makro);
    // The first obstacle the passes met (a cell another route locks, a box
    // that holds a train, is a route target or does not admit the train),
    // as the user is told; "" for none.
    QString Hindernis() const { return m_hindernis; }

    // The turnout to go back to: the last step with a position still to be
    // tried, now counted as tried (marked once none is left); the steps
    // after it are taken off. nullptr (and no step left) when there is
    // none.
    static clsSchritt* Ruecksprung(clsMakro* makro);

private:
    // Records a turnout cell entered moving richtung, unless it has no
    // address or is recorded already.
    static void Aufnehmen(clsGleisbild* gleisbild, clsElemente* element, qint16 richtung, colMSchritte* stapel);
    // The position a step takes when the walk goes back to it.
    static qint16 AndereStellung(const clsElemente* element, qint16 stellung);
    // The position the connectivity lookup takes for a step's position.
    static qint16 Lookuplage(qint16 typ, qint16 stellung);
    // The code of a box cell (its first cell erste) and of a main signal
    // cell entered moving richtung; 0 to pass.
    qint16 Boxregel(clsGleisbild* gleisbild, clsElemente* erste) const;
    qint16 Signalregel(clsGleisbild* gleisbild, clsElemente* signal, qint16 richtung) const;

    clsZug* m_zug = nullptr;
    QPointer<clsGleisbild> m_zielGB;
    QPointer<clsElemente> m_ziel;
    bool m_startZiel = false;
    bool m_zielSignal = false;
    QString m_hindernis;
};
