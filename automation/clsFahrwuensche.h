#pragma once

#include <QObject>

// Travel and entry requests of train-number boxes and their timed retries.
class clsFahrwuensche : public QObject
{
    Q_OBJECT

public:
    explicit clsFahrwuensche(QObject* parent = nullptr);
    ~clsFahrwuensche() override;

    // Retries every pending timed exit of a train-number box.
    virtual void Fahrversuch();
};
