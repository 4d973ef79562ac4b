#pragma once

#include <QString>

class clsZugverwaltung;

// The train-type list "Zugarten" as the train manager sees it: one row per
// type, keyed by the type's key, with its short code and the name of its
// category. Its buttons call the manager's NewZugTyp and EditZugTyp. The
// window implements it; clsZugverwaltung::setZugartenFabrik installs its
// maker.
class clsZugartenAnzeige
{
public:
    virtual ~clsZugartenAnzeige() = default;

    virtual void setParentClass(clsZugverwaltung* verwaltung) = 0;
    // Removes every row.
    virtual void Leeren() = 0;
    // Appends a row; a key that has a row already gets no second one.
    virtual void ZeileHinzu(const QString& key, const QString& kuerzel, const QString& gattung) = 0;
    // Rewrites the texts of the row with that key, when there is one.
    virtual void ZeileAendern(const QString& key, const QString& kuerzel, const QString& gattung) = 0;
    virtual int Zeilen() const = 0;
    // The key of the selected row; "" when none is selected.
    virtual QString GewaehlteZeile() const = 0;

    // Shows the window modeless, or brings it to the front.
    virtual void Zeigen() = 0;
    // Hides the window and lets it go: it disposes of itself.
    virtual void Entladen() = 0;
};
