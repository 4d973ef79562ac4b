#pragma once

#include <QString>
#include <QStringList>

// The window "Bahnhofsverwaltung" as the station manager sees it. The
// window hands the user's actions to the manager as signals; through here
// the manager only writes what it shows.
class clsBahnhofAnzeige
{
public:
    virtual ~clsBahnhofAnzeige() = default;

    // Shows the window modeless, owned by the main window, at the stored
    // position (twips).
    virtual void Zeigen(float x, float y) = 0;
    // Closes the window for good without reporting a close; the window
    // disposes of itself.
    virtual void Entladen() = 0;

    // Hides the hint panel and writes name and short name into fields and
    // heading, without reporting a name change.
    virtual void BahnhofZeigen(const QString& name, const QString& kuerzel) = 0;
    // The track list of the chosen track tab.
    virtual void GleiseLeeren() = 0;
    virtual void GleisHinzu(const QString& key, const QString& text) = 0;
    virtual void GleisEntfernen(const QString& key) = 0;
    // The rule list: a row replaces the row of its key and is selected.
    virtual void ZuegeLeeren() = 0;
    virtual void ZugZeile(const QString& key, const QStringList& spalten) = 0;
    virtual void ZugEntfernen(const QString& key) = 0;
    // Brings the window forward (after the rule dialog closed).
    virtual void Aktivieren() = 0;
};
