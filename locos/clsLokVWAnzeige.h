#pragma once

#include <QString>

class clsLokomotiven;

// The locomotive list "Lokverwaltung" as the locomotive manager sees it: one
// row per locomotive, keyed by the locomotive's key, with its address, running
// number and description. The window implements it;
// clsLokomotiven::setLokVWFabrik installs its maker.
class clsLokVWAnzeige
{
public:
    virtual ~clsLokVWAnzeige() = default;

    // The manager the window's buttons and its closing call.
    virtual void setParentClass(clsLokomotiven* verwaltung) = 0;

    // Removes every row.
    virtual void Leeren() = 0;
    // The row of a locomotive: added under the key, or rewritten when the key
    // has one. adresse is the text of the first column; sortAdresse is the
    // address the rows are ordered by.
    virtual void Zeile(const QString& key, const QString& adresse, const QString& loknummer,
                       const QString& beschreibung, qint16 sortAdresse) = 0;
    virtual void ZeileEntfernen(const QString& key) = 0;
    virtual int Zeilen() const = 0;
    // Key of the selected row; "" when none is selected.
    virtual QString GewaehlteZeile() const = 0;
    // Orders the rows by ascending address from now on.
    virtual void NachAdresse() = 0;

    // Moves the window to left, top (twips).
    virtual void Platzieren(float links, float oben) = 0;
    // Left and top edge of the window (twips).
    virtual void Platz(float& links, float& oben) const = 0;
    // Shows the window modeless, owned by the main window, in front.
    virtual void Zeigen() = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
