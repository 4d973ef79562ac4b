#pragma once

#include <QObject>

// The locomotive address registry: the one road by which a locomotive state
// reaches the command station. The command router owns it.
class clsLoksteuerung : public QObject
{
    Q_OBJECT

public:
    explicit clsLoksteuerung(QObject* parent = nullptr);
    ~clsLoksteuerung() override;

    // Copies a state to the locomotives on the address and, unless it is a
    // state the command station reported (feedback), sends it as one "Lok"
    // command to the default device. The caller's speed is never rewritten.
    virtual void Steuern(qint16 adresse, qint16 geschwindigkeit, bool richtung, bool funktion, bool f1, bool f2,
                         bool f3, bool f4, bool feedback);
};
