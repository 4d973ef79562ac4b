#pragma once

#include <QString>

class clsMakroEditor;

// The macro editor window ("Fahrweg") as the editor sees it: the name and
// description boxes and the list of steps, one row per step keyed by the
// step's key, with the columns "Gleisbild", "X", "Y" and "Stellung". The
// window implements it; clsMakros::setEditorFabrik installs its maker.
class clsMakroEditorAnzeige
{
public:
    virtual ~clsMakroEditorAnzeige() = default;

    // Fills the boxes "Name" and "Beschreibung" (no change is reported back).
    virtual void setTexte(const QString& namen, const QString& beschreibung) = 0;
    // Appends a row with the diagram's text and the columns X and Y.
    virtual void ZeileHinzu(const QString& key, const QString& gleisbild, const QString& x, const QString& y) = 0;
    // Selects a row and writes its position text.
    virtual void ZeileStellung(const QString& key, const QString& stellung) = 0;
    virtual void ZeileEntfernen(const QString& key) = 0;
    // The key of the selected row; "" when the list has no rows.
    virtual QString GewaehlterKey() const = 0;
    // Asks for an address-only step in the dialog "Schritthandeingabe" and
    // waits for it: the address text as typed and whether "Rot /
    // Abzweigen" was chosen. False when it was cancelled.
    virtual bool Handschritt(QString& adresse, bool& abzweigen) = 0;

    // Shows the window without waiting, owned by the main window; hides it.
    virtual void Zeigen() = 0;
    virtual void Verbergen() = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
