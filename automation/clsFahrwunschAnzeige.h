#pragma once

#include <QString>
#include <QStringList>

// The list window of timed exits ("Fahrwünsche") as the travel-request
// manager sees it: one row per timed exit, keyed by the exit's key, and one
// per train waiting in a station, in the columns "Zugbox", "Zug", "Zeit"
// and "Wartet auf".
class clsFahrwunschAnzeige
{
public:
    virtual ~clsFahrwunschAnzeige() = default;
    // Shows the window without waiting, owned by the main window.
    virtual void Zeigen() = 0;
    // Hides the window and lets it go: the object disposes of itself.
    virtual void Schliessen() = 0;
    // Adds a row at the end; a key that has a row already changes nothing.
    virtual void ZeileHinzu(const QString& key, const QStringList& spalten) = 0;
    // Removes the row of the key; a key without row changes nothing.
    virtual void ZeileEntfernen(const QString& key) = 0;
    // Writes the texts of the row of the key anew; a key without row adds
    // one at the end.
    virtual void ZeileSetzen(const QString& key, const QStringList& spalten) = 0;
    // The rows in their order: their keys, and the texts of one, counted
    // from 1.
    virtual QStringList Zeilenschluessel() const = 0;
    virtual QStringList Zeile(int zeile) const = 0;
};
