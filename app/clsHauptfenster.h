#pragma once

#include <QString>

class clsGleisbild;
class clsKelmEdit;

// The main window as the model sees it: status panels, toolbar buttons and
// menu entries by their keys, the central timer and the window itself. The
// main window implements it; modVantrel::Hauptfenster() hands it out.
class clsHauptfenster
{
public:
    virtual ~clsHauptfenster() = default;

    // The application root the window's commands work on.
    virtual void setParentClass(clsKelmEdit* anwendung) = 0;
    virtual void Zeigen() = 0;
    // Closes the window for good (exit routine).
    virtual void Entladen() = 0;
    // Gives the main window the focus.
    virtual void Fokus() = 0;

    // Text of a status panel ("Status", "XYPos", "Modus", "Port"); the
    // panel "Modus" sizes itself to its text.
    virtual void Statustext(const QString& panel, const QString& text) = 0;
    // The text a status panel shows now.
    virtual QString Panelinhalt(const QString& panel) const
    {
        Q_UNUSED(panel)
        return QString();
    }
    // Picture (a toolbar image key) and tooltip of a status panel; a null
    // tooltip keeps the one the panel has.
    virtual void PanelBild(const QString& panel, const QString& bild, const QString& tooltip) = 0;
    virtual void PanelTooltip(const QString& panel, const QString& tooltip) = 0;

    // Toolbar buttons by key.
    virtual void SchaltflaecheSichtbar(const QString& key, bool sichtbar) = 0;
    virtual void SchaltflaecheAktiv(const QString& key, bool aktiv) = 0;

    // Menu entries by their menu ("mnuModus", "mnuExtra", ...) and index.
    virtual void MenueHaken(const QString& menue, int index, bool haken) = 0;
    virtual void MenueText(const QString& menue, int index, const QString& text) = 0;
    virtual void MenueAktiv(const QString& menue, int index, bool aktiv) = 0;

    // Shows plainly that the layout is stopped, with the text given (empty:
    // the layout runs).
    virtual void Nothalt(const QString& text) { Q_UNUSED(text) }

    // Starts or stops the central timer.
    virtual void ZentralTimer(bool laufen) = 0;

    // The diagram of the active child window; none when that is no diagram
    // window or there is none.
    virtual clsGleisbild* AktivesGleisbild() const { return nullptr; }
};
