#pragma once

// The send monitor window as the dispatcher sees it: it shows the
// dispatcher's list of logged switchings.
class clsSendemonitorAnzeige
{
public:
    virtual ~clsSendemonitorAnzeige() = default;
    // Shows the window without waiting, owned by the main window.
    virtual void Zeigen() = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
