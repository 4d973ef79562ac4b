#pragma once

#include <QDateTime>
#include <QObject>

class clsZug;

// Delayed departures: trains that get their speed command a moment later.
class clsZugVerzoegerung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugVerzoegerung(QObject* parent = nullptr);
    ~clsZugVerzoegerung() override;

    // Enters a speed command for the train, carried out once the departure
    // time has passed.
    // Stand-in: delayed departures are not built yet, nothing is entered.
    virtual void ZugMelden(clsZug* zug, qint32 kommando, const QDateTime& abfahrzeit);

    // Starts every delayed train whose departure time has passed.
    virtual void Abfahrkontrolle();
};
