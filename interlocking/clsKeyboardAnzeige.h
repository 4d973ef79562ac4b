#pragma once

#include <QtGlobal>

// The turnout keyboard window as the dispatcher sees it.
class clsKeyboardAnzeige
{
public:
    virtual ~clsKeyboardAnzeige() = default;
    // Chooses the keyboard number (lays out its page) and shows the window
    // without waiting, owned by the main window.
    virtual void Oeffnen(qint16 nummer) = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
    // Shows the output of one address when it lies on the page shown.
    virtual void StellungAnzeigen(qint16 adresse, bool stellung) = 0;
};
