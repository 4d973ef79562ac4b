#pragma once

#include <QString>

// The window "Erweiterte Zugboxeingenschaften" as the exit-rule editor
// (clsFahrwege) sees it. The window hands the user's actions to the editor
// as signals; through here the editor only writes what it shows.
class clsFahrwegeAnzeige
{
public:
    virtual ~clsFahrwegeAnzeige() = default;

    // Shows the window modeless, owned by the main window.
    virtual void Zeigen() = 0;
    // Closes the window for good without reporting a close; the window
    // disposes of itself.
    virtual void Entladen() = 0;

    // The four value labels: diagram caption, box location text, column
    // and row.
    virtual void setBox(const QString& gleisbild, const QString& zugbox, const QString& x, const QString& y) = 0;
    // Captions of the tabs "LO" and "RU".
    virtual void setSeiten(const QString& lo, const QString& ru) = 0;
    // Key of the tab shown: "LO", "RU" or "Belegung".
    virtual QString Bereich() const = 0;
    // Shows the rule list ("LO", "RU") or the occupancy frame ("Belegung").
    virtual void BereichZeigen(const QString& key) = 0;

    // The rule list: rows with key, criterion text and target.
    virtual void RegelnLeeren() = 0;
    virtual void RegelHinzu(const QString& key, const QString& text, const QString& ziel) = 0;
    // Key of the selected row; "" when none.
    virtual QString GewaehlteRegel() const = 0;

    // The occupancy frame: the option of the mode (0, 1, -1; the condition
    // list shows when it is not 0), without reporting a change; the
    // condition list.
    virtual void setBelegung(qint16 wert) = 0;
    virtual void ZuglisteLeeren() = 0;
    virtual void ZuglisteHinzu(const QString& key, const QString& text) = 0;
    virtual QString GewaehlterZug() const = 0;
};
