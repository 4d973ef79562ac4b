#pragma once

#include <QString>

class clsFahrpult;
class clsLok;
class clsZug;

// A locomotive throttle window as its throttle object sees it. Controls are
// reached by their names:
//   texts: lblAdresse, lblBeschreibung, lblSoll, lblFahrstufe, lblDecoder;
//   shown or hidden: picVorwaerts, picRueckwaerts, picFunktion,
//     picF1 .. picF4, cmdFunktion;
//   keys with a tooltip: cmdFunktion, cmdF1 .. cmdF4; with a picture:
//     cmdF1 .. cmdF4.
// The window implements it; clsFahrpult::setFensterFabrik installs its maker.
class clsFahrpultAnzeige
{
public:
    virtual ~clsFahrpultAnzeige() = default;

    // The throttle object the window's unload calls back; nullptr: none.
    virtual void setParentClass(clsFahrpult* fahrpult) = 0;
    // The locomotive the window drives and follows from now on; nullptr
    // lets go of it.
    virtual void setcLok(clsLok* lok) = 0;
    virtual clsLok* cLok() const = 0;
    // Follows that train (or none) and shows its number.
    virtual void Zugeintragen(clsZug* zug) = 0;

    virtual void setTitel(const QString& text) = 0;
    virtual void setText(const QString& steuerelement, const QString& text) = 0;
    virtual void setSichtbar(const QString& steuerelement, bool sichtbar) = 0;
    virtual void setTooltip(const QString& knopf, const QString& text) = 0;
    // The picture of a function key (clsFahrpult::Tastenbild).
    virtual void setTastenbild(const QString& knopf, int bild) = 0;
    // With the additional function keys and their display strip (the taller
    // window), or without them.
    virtual void setZusatzfunktionen(bool mit) = 0;
    // Loads the locomotive's picture; false when the file cannot be read
    // (the picture area stays black).
    virtual bool BildLaden(const QString& pfad) = 0;
    // Sets the speed control; a change runs the control's own handling.
    virtual void setSpeed(qint16 stufe) = 0;

    // Shows the window as a child window of the main window.
    virtual void Zeigen() = 0;
    // Brings it to the front of its siblings.
    virtual void NachVorne() = 0;
    // Hides and closes the window for good. Its own unload runs first: it
    // lets go of the locomotive and calls HideFahrpult of its throttle
    // object (once). The window disposes of itself.
    virtual void Entladen() = 0;
};
