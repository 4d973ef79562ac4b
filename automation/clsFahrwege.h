#pragma once

#include <QObject>

class clsElemente;
class clsGleisbild;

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

private:
    bool m_sichtbar = false;
};
