#pragma once

#include <QString>

class clsDecoderVerwaltung;

// The decoder list "Decoder" as the decoder-type manager sees it: one row per
// type, keyed by the type's key, showing its description. The window
// implements it; clsDecoderVerwaltung::setListenFabrik installs its maker.
class clsDecoderAnzeige
{
public:
    virtual ~clsDecoderAnzeige() = default;

    // The manager the window's buttons and its closing call.
    virtual void setParentClass(clsDecoderVerwaltung* verwaltung) = 0;

    virtual void Leeren() = 0;
    // The row of a type: added at the end under the key, or its text
    // rewritten when the key has one.
    virtual void Zeile(const QString& key, const QString& text) = 0;
    virtual void ZeileEntfernen(const QString& key) = 0;
    virtual int Zeilen() const = 0;
    // Key of the selected row; "" when none is selected.
    virtual QString GewaehlteZeile() const = 0;

    // Shows the window modeless, owned by the main window, in front.
    virtual void Zeigen() = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
