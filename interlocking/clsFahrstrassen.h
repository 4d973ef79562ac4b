#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class clsElemente;
class clsFarhrstasse;
class clsGleisbild;
class clsZug;
class clsZugbox;
class colFahrstrassenliste;

// The route engine and the list of established routes.
class clsFahrstrassen : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrstrassen(QObject* parent = nullptr);
    ~clsFahrstrassen() override;

    // The established routes, created on first use. Routes released from
    // the list are held by the engine until nothing needs them any more.
    colFahrstrassenliste* Fahrstrassenliste();
    void setFahrstrassenliste(std::unique_ptr<colFahrstrassenliste> liste);

    // Searches a route from a start element (a main signal, or the first
    // cell of a train-number box with the running direction in schalter1),
    // registers it in the route list, builds the overlap and flank
    // protection of a train route and sets it; gives its key, or "" when no
    // route was set. rangieren asks for a shunting route; schalter2 drops
    // the start box's timed exit when the target box turns out occupied;
    // text is the overlap kind.
    virtual QString Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                                const QString& text);
    // The way finders: they give the turnouts on a way their target
    // positions through a route macro, so that the route requested next
    // follows the way; nothing is commanded.
    //
    // A way from a start (a main signal or a box's first cell) to a target
    // (a signal facing the way, or a box's first cell; the box must hold no
    // train and not be a route target). richtung 1 to 4 searches that way
    // only; 0 or less tries a box to both sides (right before left, up
    // before down) and a signal in its running direction, and receives the
    // direction of the last pass tried. True when a way was found and its
    // turnouts could take their positions.
    virtual bool StartZiel(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB, clsElemente* ziel,
                           qint16& richtung);
    // A way from a box in a running direction to the nearest box ahead that
    // holds no train, is not a route target and admits the train. True
    // when one was found and its turnouts could take their positions.
    virtual bool FreiesGleis(clsGleisbild* gleisbild, clsElemente* element, qint16& richtung, clsZug* zug);
    // Releases every route that holds the turnout of a cell (in its way,
    // its reserved overlap or its flank protection), each train staying in
    // its box: its signals go to stop first. Direct switching does so
    // before it turns a turnout. A route with a train on it stays; one
    // whose train the program set moving or may be running onto it stops
    // the train and is released once it stands, as a release by the
    // user's hand (VonHandAufloesen). Gives why a route stays, as the user
    // is told; "" when every one was released.
    QString HaltendeAufloesen(clsElemente* element);
    // The user releases the route with the key (a click on its signal in
    // operation). A route with a train on it (Befahrhindernis) stays as it
    // is; one whose train may be moving onto it puts its signals to stop,
    // stops the train and waits for it to stand
    // (clsFarhrstasse::AnhaltenStattAufloesen); any other is released, its
    // train staying in its box. Gives what the user is told, "" after a
    // release; gilt (when given) gets the check whether that still holds:
    // a train still on the route, the route still waiting for its train to
    // stand.
    QString VonHandAufloesen(const QString& key, std::function<bool()>* gilt = nullptr);
    // Every tick of the central timer: the routes that wait for their
    // train to stand are released once it stands, unless a train has come
    // onto them meanwhile (then their contacts release them).
    void Stillstandkontrolle();
    // The project is closed: every route goes with it, its train staying
    // where it is; nothing is commanded.
    void ProjektSchliessen();
    // Why the last route request (Fahrstrasse, StartZiel, FreiesGleis) set
    // up nothing, in German as the user is told; "" after one that
    // succeeded. The windows show it; the engine shows nothing itself.
    QString Ablehnung() const { return m_ablehnung; }
    // Whether the cause of that refusal still holds, when the refusal names
    // one that may go; none otherwise. It reads the layout as it is when
    // asked.
    std::function<bool()> AblehnungGilt() const { return m_ablehnungGilt; }
    // What the status bar answers the last request, which gave key (the
    // route set, "" when refused): its refusal; or, for a route set while
    // the way on beyond its target box was refused, that the route is set
    // and why the way on is not free yet ("" when nothing was refused).
    // gilt (when given) gets the check whether that answer still holds: a
    // refusal's own (none for a cause that does not go); the way on is not
    // free for as long as the route stands, no route leads on from its
    // target box, the mode is that of the request and its reason holds.
    QString Antwort(const QString& key, std::function<bool()>* gilt = nullptr);
    // How many route requests were made so far: a caller tells by it
    // whether its call reached the engine.
    qint64 Anfragen() const { return m_anfragen; }
    // The last route request ended at a target box that holds a train or
    // is a route target, and the start box waits there with an entry
    // request: that box's emptying brings the next try.
    bool EinfahrwunschHinterlegt() const { return m_einfahrwunsch; }
    // How a refusal names a cell: a box by its name (else its place), a
    // signal by its name, a turnout by its address, a contact by its
    // feedback number, any other cell by its place; with its article in
    // the nominative ("die Weiche 12"), or without ("Weiche 12").
    static QString Zellname(const clsElemente* element, bool artikel = true);

    // Block-direction check of the train-number box on an element (its
    // first cell): from each end the track is followed, whatever the
    // turnouts' positions, to the element that closes the block (a turnout,
    // crossing, signal or another box), through level links. The box's two
    // block-check records are filled anew: whether that end reaches one, and
    // the cells to light on the way (level crossings, link partners). The
    // result is not used.
    virtual QString RichtungsKontrolle(clsElemente* element);
    // The train-number boxes whose block holds a cell: the box of the cell
    // itself, else the boxes reached by following the track from it each
    // way, whatever the turnouts' positions and through level links, up to
    // the element that closes a block (a turnout, crossing, signal or box).
    static QList<clsZugbox*> BlockBoxen(clsElemente* element);
    // Whether a cell of the symbol closes a block: a turnout, a crossing, a
    // main or shunting signal, or the end cell of a box.
    static bool Blockende(qint16 typ);

    // Where the track of a cell leads on: every walk over a diagram asks it
    // for each cell it enters. typ is the cell's symbol number, stellung the
    // turnout position (0 straight; 1 or 2 the branches of a three-way
    // turnout, any other value the branch of a two-way turnout).
    // richtung comes in as the direction of the move into the cell (1 right,
    // 2 up, 3 left, 4 down) and goes out as the direction of the move out
    // of it. versatz gets the pair of cell sides the track joins (1 left and
    // top, 2 top and right, 3 right and bottom, 4 bottom and left, 5 top and
    // bottom, 6 left and right; 55 and 66 for the level crossings entered
    // along their marked track). kreuzungshaelfte carries what the first
    // cell of a double slip or two-cell crossing tells the second: the walk
    // keeps it, starts it at 0 and hands it to every call. abzweigend tells
    // whether the track takes the branch of a turnout. A cell without track
    // on the side the walk came in through, and every symbol without track
    // connections, change nothing but abzweigend.
    static void Gleisverbindung(qint16 typ, qint16 stellung, qint16& richtung, qint16& versatz,
                                qint16& kreuzungshaelfte, bool& abzweigend);

    // The track section an element lies in, as far as one feedback section
    // reaches: every cell joined to it by track, through every position of
    // the turnouts and slips and through level links, up to and including
    // the monitoring limits (a limit parts two sections and belongs to
    // both). A cell without track is a section of its own.
    static QList<clsElemente*> Gleisabschnitt(clsElemente* element);
    // The cell of a section contact (type above 0, with a feedback number)
    // that reports the element's section occupied; none when no such
    // contact does.
    static clsElemente* BelegterAbschnitt(clsElemente* element);

    // Whether a train may be sent into a train-number box: the box's track
    // must be long enough, and its lock list may refuse listed trains or
    // admit only those. Without box or train the train is admitted.
    static bool Zugzulassung(clsZugbox* box, clsZug* zug);

protected:
    // The overlap beyond the target signal (letztes) of a registered train
    // route, walked on in the direction the search left it: one overlap
    // step per cell up to the signal's overlap length, the turnouts on it
    // given target positions. When the route's train is known (in its
    // start box, or coming to it), facing turnouts keep their positions
    // and the exit rules of the box holding the train run first. art is
    // the overlap kind: "L" or "R" turns the first facing left or right
    // turnout, "K" asks for none. True when the overlap can be used.
    virtual bool Durchrutschweg(clsFarhrstasse* route, clsElemente* letztes, qint16 richtung, const QString& art,
                                const QString& key);
    // The flank protection of a registered train route: for every turnout
    // of its steps and its overlap, the turnout that turns away what comes
    // from the branch the route does not use, set away and recorded as a
    // flank step.
    virtual void Flankenschutzaufbau(clsFarhrstasse* route, const QString& key);

private:
    // The search walk and the registration: gives the key or "", and where
    // the walk ended.
    QString Fahrstrassensuche(clsElemente* start, clsElemente*& letztes, qint16& letzteRichtung, qint16 richtung,
                              qint16 rangieren, qint16 ausfahrtLoeschen);

    // The protecting turnout for one turnout of the route (or its
    // overlap), walked from the turnout's toe out along the branch the
    // route does not use; richtung is the step's direction, replaced by the
    // toe's for turnouts. True when one with an address was found and lies
    // away from the route (a free one is set so); muster is the pattern of
    // the track it is set to.
    static bool Schutzweichensuche(clsElemente* weiche, clsElemente*& schutz, qint16& muster, qint16& richtung,
                                   clsFarhrstasse* route);
    // Runs the exit rules of the box that holds the train of a new train
    // route (its start box, or the box a set route into the start box
    // comes from); true when the train is known.
    bool Verketten(clsFarhrstasse* route, qint16 richtung);

    // The two way searches of StartZiel and FreiesGleis: "" when a way was
    // found whose turnouts take their positions (set only with stellen),
    // else why not, as the user is told. Without stellen nothing changes:
    // a refusal asked again tells whether its cause still holds.
    static QString StartZielWeg(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB, clsElemente* ziel,
                                qint16& richtung, bool stellen);
    static QString FreiesGleisWeg(clsGleisbild* gleisbild, clsElemente* element, qint16 richtung, clsZug* zug,
                                  bool stellen);

    // A request begins (counted, its refusal cleared); and ends refused.
    void Anfrage();
    void Abgelehnt(const QString& grund, std::function<bool()> gilt = {});

    std::unique_ptr<colFahrstrassenliste> m_liste;
    QString m_ablehnung;
    std::function<bool()> m_ablehnungGilt;
    qint64 m_anfragen = 0;
    bool m_einfahrwunsch = false;
    // Boxes whose exit rules run from an overlap just now: they do not run
    // again inside.
    QList<const clsZugbox*> m_verkettet;
};
