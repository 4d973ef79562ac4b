#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class clsElemente;
class clsFarhrstasse;
class clsFsSchritt;
class clsGleisbild;
class clsKontakt;
class clsLok;
class clsSignalinfo;
class clsTestAnwendung;
class clsWeicheninfo;
class clsZug;
class clsZugbox;
class colFsSchritte;

// Lays out track diagrams for route tests from a few lines of text, with
// the records of their cells, and builds routes over them the way the route
// search walks.
//
// The text of one diagram:
//
//     # a comment runs to the end of the line
//     124:B1 .   .   130:S1  24  4:W1  24   24      131:S2
//     .      .   .   .       .   .     11   24:K  .
//     B1: zug=Z1 laenge=12
//     S1: typ=2 adresse=13 adresse2=14 dweg=3
//     W1: adresse=12 lage=0 soll=1 nach=0
//     K:  kontakt=1/5
//
// Grid lines: one token per cell, from column 0, one line per row from row
// 0 ("." leaves the cell empty). A token is a symbol number, optionally
// followed by ":" and a name for the records and the tests. Multi-cell
// symbols (boxes 114 and 124, double slips, crossings) place their
// companion cells themselves: leave those cells "." (or name them by their
// own numbers). Blank lines do not count as rows.
//
// Record lines: a name with ":" and then key=value pairs for that cell.
// Turnouts: adresse, lage (shown and target position, 0 or 1), soll (the
// target alone), nach (after-release position -1, 0 or 1), tausche, geraet;
// the second drive of a three-way turnout: adresse2, lage2, soll2,
// tausche2. Main and distant signals: typ (signal type), adresse, adresse2,
// bild (the aspect shown), hv (combined with the neighbouring signal),
// gegen (counter-direction lock), dweg (overlap length), tausche1,
// tausche2, name. Train-number boxes (on their first cell): zug (the key of
// a train made with Zug before), laenge (track length), sperr (lock-list
// mode 1 or -1), sperre=<kind>/<criterion> (repeatable: 0 category, 1 train
// type, 2 train number), name. Level links: ziel=<name of the partner link
// cell, in this or another diagram of the plan> or ziel=0 (no partner).
// Stations: name. Text fields: text (the caption, without blanks). Any
// cell: grenze (the monitoring limit, -1, or a box's monitored area).
// Any cell: kontakt=<module>/<input> makes its contact, kontakttyp (1 a
// section), belegt, funktion=<LO>/<RU> (the train functions of its two
// sides; a contact acts for a running direction only where the side the
// train comes from has one, 201 moves no train).
//
// A mistake in the text stops the test program with a message naming it.
class clsTestGleisplan
{
public:
    explicit clsTestGleisplan(clsTestAnwendung& anwendung);
    ~clsTestGleisplan();

    // A new diagram of the plan laid out from the text.
    clsGleisbild* Gleisbild(const QString& text, qint32 id = 1, const QString& caption = QStringLiteral("Gleisbild1"));

    // The cells by their names, and their records.
    clsElemente* Element(const QString& name) const;
    clsWeicheninfo* Weiche(const QString& name, int antrieb = 1) const;
    clsSignalinfo* Signal(const QString& name) const;
    clsZugbox* Box(const QString& name) const;
    clsKontakt* Kontakt(const QString& name) const;

    // A train in the train manager, of a type (made once per short code,
    // with its category as given).
    clsZug* Zug(const QString& key, const QString& kuerzel, qint32 nummer, qint16 laenge = 0,
                const QString& klasse = QString());
    // A locomotive in the roster at its address (top step 14), appended to
    // the train and knowing it.
    clsLok* Lok(clsZug* zug, const QString& key, qint16 adresse);

    // A route from a start cell to its last cell, as the route search
    // finds it: von is a main signal (or the first cell of a box, then with
    // the running direction), bis the target signal. The walk follows the
    // target positions of the turnouts and the level links.
    //
    // Steps as the search leaves them: each with the direction it was
    // entered in, its highlight pattern and offset, the lock mark on
    // turnouts, slips and crossings, the branch mark, signals facing the
    // running direction marked, and the contacts that act for the running
    // direction (a function on the side the train comes from) marked. From a signal the walk first goes
    // back to the box behind it (the start box; its cells and those between
    // are locked, not coloured), unless mitStartbox is false. The first box
    // met on the way is the target box. Normal two-way turnouts (4 to 11)
    // with an address get the target position of the track walked; the
    // other turnouts keep the one the plan gives them.
    //
    // tst_FahrstrassenSuche::wieDerBaukasten checks this walk against the
    // route search: the same cells and marks, except that the search goes
    // on back behind the start box (the builder stops there), takes the
    // last box before the target signal as the target box (the builder the
    // first), and sets the turnouts of every kind.
    struct Weg
    {
        QString von;
        QString bis;
        qint16 richtung = 0; // 0: the start signal's running direction
        qint32 typ = 1;      // 1 train route, 2 shunting route
        bool mitStartbox = true;
    };
    std::unique_ptr<clsFarhrstasse> Route(const Weg& weg);
    // Registers the route in the engine's list under the key the search
    // gives it (the start box's for a train route, else the start cell's),
    // with the box marks and links of a train route; returns the key.
    QString Registrieren(std::unique_ptr<clsFarhrstasse> route);
    // Route, Registrieren and the first setting (Eintragen false, false).
    clsFarhrstasse* Fahrstrasse(const Weg& weg);

    // Overlap steps of a registered route: the cells after its target
    // signal up to bis, in the running direction (DWegOK is set).
    void Durchrutschweg(clsFarhrstasse* route, const QString& bis);
    // Flank steps of a registered route: the named turnouts (FlankenschutzOK
    // is set).
    void Flanke(clsFarhrstasse* route, const QStringList& weichen);

    // Colour runs on along connected track, so a probe shows the last fill
    // of the whole stretch. To see what a route does with some cells alone,
    // every other step of its three lists gets no cell parts to fill.
    void NurZeichnen(clsFarhrstasse* route, const QStringList& namen) const;

    // The layout reports every turnout drive of the plan in the position
    // shown: from then on the program knows where they lie, as after a
    // command since the connection was made, and a route commands only
    // those it needs turned.
    void LagenMelden() const;

    // Names of the cells of a step list, in order (the element key for
    // unnamed cells).
    QStringList Namen(colFsSchritte* schritte) const;
    // The name of a cell, "" when it has none.
    QString Name(const clsElemente* element) const;

private:
    struct Offen
    {
        QPointer<clsElemente> link;
        QString ziel;
    };
    void Eintrag(clsElemente* element, const QString& name, const QString& schluessel, const QString& wert);
    void LinksAufloesen();
    // How a walk marks its steps: back from the start signal to the start
    // box, forward along the route, or on along the overlap.
    enum class Gangart { Zurueck, Vor, Durchrutschweg };
    // Walks from a cell in a direction, appending a step for each cell
    // entered, until the cell ende has been entered (going back: until a
    // box cell); returns the last cell.
    clsElemente* Gehen(clsFarhrstasse* route, colFsSchritte* liste, const QString& suffix, clsElemente* ab,
                       qint16 richtung, clsElemente* ende, Gangart art);

    clsTestAnwendung& m_app;
    QHash<QString, QPointer<clsElemente>> m_namen;
    QList<Offen> m_offen;
};
