#pragma once

#include <QString>
#include <QStringList>

class clsZugsteuerung;

// The window "Zugsteuerung" as the train throttle sees it: the list of the
// trains (lvwZuege, one row per train, keyed by the train's key, in the
// order the rows were added), the driving panel picSteuerung with the
// number label, the locomotive chooser, two locomotive slots, the speed
// display and the function indicator. The window holds no logic: every
// user action goes to its throttle. The window implements it;
// clsZugsteuerung::setFensterFabrik installs its maker.
class clsZugsteuerungAnzeige
{
public:
    virtual ~clsZugsteuerungAnzeige() = default;

    // The throttle every handler calls; nullptr: none (the window then does
    // nothing).
    virtual void setParentClass(clsZugsteuerung* steuerung) = 0;
    // Left and top edge in twips.
    virtual void Platzieren(float links, float oben) = 0;
    virtual void Position(float& links, float& oben) const = 0;

    // Rows: the texts of the columns "Zug", "Block", "Lok 1" .. "Lok 4".
    virtual void ZeileHinzu(const QString& key, const QString& zug, const QString& block,
                            const QStringList& loks) = 0;
    virtual void setZeilentext(const QString& key, const QString& zug) = 0;
    virtual void setBlock(const QString& key, const QString& block) = 0;
    // Four cells; missing entries are emptied.
    virtual void setLoks(const QString& key, const QStringList& loks) = 0;
    virtual void ZeileEntfernen(const QString& key) = 0;
    virtual int Zeilen() const = 0;
    // The key of the row at that place (0 the first), "" beyond the end.
    virtual QString ZeilenKey(int index) const = 0;
    // The selected row's key, "" when none is selected.
    virtual QString GewaehlteZeile() const = 0;
    virtual void ZeileWaehlen(const QString& key) = 0;

    // The panel with the driving controls.
    virtual void setSteuerungSichtbar(bool sichtbar) = 0;
    // The number label, in the type's colours (0x00BBGGRR).
    virtual void setZugnummer(const QString& text, qint32 hintergrund, qint32 schrift) = 0;
    // The chooser: enabled, maximum and value; setting them sends nothing.
    virtual void setLokwahl(bool aktiv, int maximum, int wert) = 0;
    virtual int Lokwahl() const = 0;
    // A locomotive slot (0 or 1): hidden, or shown with the running number
    // and the picture of that file ("" or a file that cannot be read as a
    // picture: empty).
    virtual void setSlot(int slot, bool sichtbar, const QString& loknummer, const QString& bildPfad) = 0;
    // The target step: the display shows it; the up-down takes it when it
    // lies in its range, without sending.
    virtual void setFahrstufe(qint16 stufe) = 0;
    virtual void setFunktion(bool an) = 0;

    // Shows the window modeless, owned by the main window.
    virtual void Zeigen() = 0;
    // Hides the window for good without calling back; it disposes of
    // itself.
    virtual void Entladen() = 0;
};
