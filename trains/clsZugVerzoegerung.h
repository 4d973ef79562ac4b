#pragma once

#include <QObject>

// Delayed departures: trains that get their speed command a moment later.
class clsZugVerzoegerung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugVerzoegerung(QObject* parent = nullptr);
    ~clsZugVerzoegerung() override;

    // Starts every delayed train whose departure time has passed.
    virtual void Abfahrkontrolle();
};
