#pragma once

#include <QObject>

class clsElemente;
class clsGleisbild;
class clsZug;
class clsZugbox;

// The exit rules of train-number boxes and their window.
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

    // Sends the train of a box on by the box's exit rules for the side the
    // running direction leaves by; gives the key of the route set, or "".
    // zug none: the box's own train. alternative: the rule's alternative.
    // The route engine runs it for the train of a new train route before
    // it walks the route's overlap.
    virtual QString Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholung, clsZug* zug,
                              bool alternative);

private:
    bool m_sichtbar = false;
};
