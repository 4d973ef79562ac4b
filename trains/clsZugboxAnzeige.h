#pragma once

#include <QString>

class clsElemente;
class clsGleisbild;

// The modal train-box dialog "Blockinfos" as the train manager and the
// dialog's logic (clsBlockinfos) see it. Its fields are reached by their
// names:
//   lblBoxname (with lblBox), lblBelegung, lblStatus: labels;
//   lvwZufahrten: the waiting entry requests, rows keyed by the request's
//     key; the first row added is selected;
//   icobZuege: the free trains, entries keyed by the train's key; the
//     first entry added is chosen;
//   cmdEinsetzen, cmdZugEntfernen, cmdAusfahrtFertig,
//   cmdAusfahrtZerstoeren, cmdDeletZufahrt: the five tool buttons, which
//     start disabled, as do the list and the combo.
// The window implements it; clsZugverwaltung::setZugboxFabrik installs its
// maker.
class clsZugboxAnzeige
{
public:
    virtual ~clsZugboxAnzeige() = default;

    // The diagram that shows the box; set first.
    virtual void setGleisbild(clsGleisbild* gleisbild) = 0;
    // The box element: fills the dialog and marks the box on the diagram.
    virtual void setElement(clsElemente* element) = 0;
    // Shows the dialog modally; returns when it is closed.
    virtual void Zeigen() = 0;
    // Lets the window go: it disposes of itself.
    virtual void Entladen() = 0;

    virtual void setText(const QString& feld, const QString& text) = 0;
    virtual void setSichtbar(const QString& feld, bool sichtbar) = 0;
    virtual void setFreigabe(const QString& feld, bool frei) = 0;
    virtual void ZufahrtHinzu(const QString& key, const QString& text, const QString& gleisbild) = 0;
    virtual void ZugHinzu(const QString& key, const QString& text) = 0;
    // The key of the selected row or entry of lvwZufahrten or icobZuege;
    // "" when none.
    virtual QString Gewaehlt(const QString& feld) const = 0;
    // Ends the dialog.
    virtual void Schliessen() = 0;
};
