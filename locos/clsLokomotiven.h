#pragma once

#include <QObject>

// The locomotive roster with its speed ramps and scheduled direction changes.
class clsLokomotiven : public QObject
{
    Q_OBJECT

public:
    explicit clsLokomotiven(QObject* parent = nullptr);
    ~clsLokomotiven() override;

    // One step of every locomotive's speed ramp (every tick of the central
    // timer).
    virtual void LokSpeed();
    // Applies the scheduled direction changes that are due.
    virtual void Umschaltkontrolle();
};
