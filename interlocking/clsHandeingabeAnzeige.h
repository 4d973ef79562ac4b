#pragma once

#include <QPoint>
#include <QString>

class clsHandeingabe;

// The window "Steuerung" for typed route commands as its handler sees it:
// the command line (EIN), the last command run (VQ) and its status (ST).
// The window implements it; clsHandeingabe::setFensterFabrik installs its
// maker. The window hands every key typed in its command line to
// clsHandeingabe::Taste first and reports the line's text back.
class clsHandeingabeAnzeige
{
public:
    virtual ~clsHandeingabeAnzeige() = default;

    // The command line's text; the caret goes after its last character.
    virtual void setBefehlszeile(const QString& text) = 0;
    // Gives the command line the focus.
    virtual void Fokus() = 0;
    virtual void setVQ(const QString& text) = 0;
    virtual void setST(const QString& text) = 0;
    // While a command runs the command line takes no input.
    virtual void Sperren(bool gesperrt) = 0;
    // Left and top of the window in twips.
    virtual QPoint Lage() const = 0;
    virtual void setLage(const QPoint& lage) = 0;
    // Shows the window without waiting, owned by the main window.
    virtual void Zeigen() = 0;
    // Closes the window for good; the window disposes of itself.
    virtual void Entladen() = 0;
};
