#pragma once

#include <QString>

// The modal dialog "Neue Nummer": a train type and a number.
class clsNeueNummerAnzeige
{
public:
    virtual ~clsNeueNummerAnzeige() = default;

    // Shows the dialog modal with the type and number given (none: the
    // first type, an empty number) and waits. True for "OK" with a number;
    // then typKey, typText and nummer hold the choice. The dialog disposes
    // of itself.
    virtual bool Waehlen(QString& typKey, QString& typText, qint32& nummer) = 0;
};
