#pragma once

#include <QObject>
#include <QPointer>

class clsElemente;

// Start/target picking: a way set up between two picked cells.
class clsStartZielZuodnung : public QObject
{
    Q_OBJECT

public:
    explicit clsStartZielZuodnung(QObject* parent = nullptr);
    ~clsStartZielZuodnung() override;

    // The start element of a pick (the first cell of a train-number box);
    // setting only stores it.
    clsElemente* StartFeld() const;
    void setStartFeld(clsElemente* element);
    // The target element: setting stores it, has the route engine prepare
    // a way from the stored start element to it and, when there is one,
    // requests the route from the start in the direction the way leaves
    // it. A refusal is told in the status bar.
    clsElemente* ZielFeld() const;
    virtual void setZielFeld(clsElemente* element);

private:
    QPointer<clsElemente> m_start;
    QPointer<clsElemente> m_ziel;
};
