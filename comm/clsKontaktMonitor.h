#pragma once

#include <QString>
#include <QStringList>

// The contact monitor window ("Kontaktwächter") as the router sees it: one
// row per contact registration, keyed by the registration's key, in the
// columns "Gleisbild", "X", "Y", "Nr", "Box", "Zug", "AF", "EK".
class clsKontaktMonitor
{
public:
    enum Spalte { Gleisbild, X, Y, Nr, Box, Zug, AF, EK, Spaltenzahl };

    virtual ~clsKontaktMonitor() = default;
    // Shows the window without waiting, owned by the main window.
    virtual void Zeigen() = 0;
    // Hides the window and lets it go: the object disposes of itself.
    virtual void Schliessen() = 0;
    // Adds a row at the end; a key that has a row already changes nothing.
    virtual void ZeileHinzu(const QString& key, const QStringList& spalten) = 0;
    // Removes the row of the key; a key without row changes nothing.
    virtual void ZeileEntfernen(const QString& key) = 0;
    // Rows in their order, counted from 1.
    virtual int Zeilenzahl() const = 0;
    virtual QString Text(int zeile, Spalte spalte) const = 0;
    virtual void setText(int zeile, Spalte spalte, const QString& text) = 0;
};
