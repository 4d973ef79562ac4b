#pragma once

#include <QString>

class clsMakros;

// The overview window of the macro mode ("Fahrwege") as the macro manager
// sees it: one row per stored macro, keyed by the macro's key and showing
// its name. The window implements it; clsMakros::setUebersichtFabrik
// installs its maker.
class clsMakrouebersichtAnzeige
{
public:
    virtual ~clsMakrouebersichtAnzeige() = default;

    // Appends a row; sets the text of a row; removes a row (a key without a
    // row changes nothing).
    virtual void ZeileHinzu(const QString& key, const QString& text) = 0;
    virtual void setZeilentext(const QString& key, const QString& text) = 0;
    virtual void ZeileEntfernen(const QString& key) = 0;
    // The key of the selected row; "" when the list has no rows.
    virtual QString GewaehlterKey() const = 0;
    // Shows the window without waiting, owned by the main window.
    virtual void Zeigen() = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
