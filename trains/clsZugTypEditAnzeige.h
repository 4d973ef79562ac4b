#pragma once

#include <QString>
#include <QVariant>

class clsZugverwaltung;

// The modal train-type editor "Zuggattungen" as the train manager sees it.
// Its fields are reached by their names:
//   icbZugtyp: the key of the selected category;
//   txtZuggatt: the short code;
//   icmbTextFarbe, icmbHintergrund: the colour literal of the selected
//     colour (the lists hold the 17 named colours; text colour black and
//     background white are selected when the window is made).
// Setting a list to a key that none of its entries has leaves its selection
// as it is. The window implements it; clsZugverwaltung::setZugTypEditFabrik
// installs its maker.
class clsZugTypEditAnzeige
{
public:
    virtual ~clsZugTypEditAnzeige() = default;

    // The manager that OK and Abbrechen call back (HideZugTyp).
    virtual void setParentClass(clsZugverwaltung* verwaltung) = 0;
    // Appends a category to icbZugtyp; the first one is selected.
    virtual void GattungHinzu(const QString& key, const QString& name) = 0;

    virtual QVariant Wert(const QString& feld) const = 0;
    virtual void setWert(const QString& feld, const QVariant& wert) = 0;
    // True once the user picked an entry of that colour list.
    virtual bool Gewaehlt(const QString& feld) const = 0;
    // The short code can be read but not changed (an existing type).
    virtual void setKuerzelGesperrt(bool gesperrt) = 0;
    // Gives a field the focus.
    virtual void Fokus(const QString& feld) = 0;

    // Shows the window modally; returns when it is hidden or closed.
    virtual void Zeigen() = 0;
    virtual void Verbergen() = 0;
    // Hides the window and lets it go: it disposes of itself.
    virtual void Entladen() = 0;
};
