#pragma once

#include <QObject>
#include <QString>

class clsAusFahrweg;
class clsElemente;
class clsGleisbild;
class clsZug;
class clsZugbox;

// The exit rules of train-number boxes ("Fahrwege" here are the per-box
// exit rules, not the route macros of clsMakros, which the project file
// and the macro windows call "Fahrwege"): the editing of the rules in their
// window, and at run time the choice of the rule that fits a leaving train
// and the route it names.
class clsFahrwege : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrwege(QObject* parent = nullptr);
    ~clsFahrwege() override;

    // Opens / closes the window of exit rules.
    void ShowForm();
    void HideForm();
    // Whether the window is open.
    bool FormSichtbar() const { return m_sichtbar; }

    // A cell clicked while the window is open: its element becomes the
    // target box of the exit rule being chosen. An empty cell (none) does
    // nothing.
    virtual void Eintragen(clsGleisbild* gleisbild, clsElemente* element);

    // Sends a train out of a box by the box's exit rules and gives the key
    // of the route set, "" when none was set. The side searched follows the
    // running direction (1 and 4 the RU side, any other the LO side); the
    // direction is handed to the route engine, which may change it. zug
    // none: the box's own train; without a train nothing is tried. The
    // rule is the first of the side whose criterion is the train's display
    // number, else its type's key, else its category's key, else the
    // side's first "otherwise" rule. Its target box is prepared and the
    // route requested; an occupied target queues an entry request of the
    // box there and gives "". Without a target box the rule's function
    // decides: 201 (also none) the route along the present target
    // positions, 202 the way to the next free box first. A failed 201 route
    // or a target route that failed to set tries the rule's alternative
    // (alternative true) once. wiederholen goes to the route engine
    // unchanged (non-zero: drop the box's timed exit when the route ends
    // in an entry request).
    // The route engine runs it for the train of a new train route before
    // it walks the route's overlap; tests replace it.
    virtual QString Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholen, clsZug* zug,
                              bool alternative);

private:
    clsAusFahrweg* RegelFinden(qint16 seite, clsZugbox* box, clsZug* zug) const;
    // The route out of the box by a function (none: 201): "" when none.
    QString NachFunktion(qint16 id, clsZugbox* box, qint16& richtung, qint16 wiederholen, clsZug* zug) const;

    bool m_sichtbar = false;
};
