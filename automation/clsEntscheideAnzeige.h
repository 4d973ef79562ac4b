#pragma once

#include <QString>
#include <QStringList>

class clsEntscheiden;

// The tree editor "Entscheiden" as the decisions manager sees it: the
// tree's name and description (txtNamen, txtBeschreibung) and its option
// list, one row per option keyed by the option's key. The option edit area
// is the window's own; what it offers and stores comes from the manager
// (Bedingungen, Konsequenzen, OptionLesen, OptionEintragen). The window
// implements it; clsEntscheiden::setEditorFabrik installs its maker.
class clsEntscheideAnzeige
{
public:
    virtual ~clsEntscheideAnzeige() = default;

    virtual void setParentClass(clsEntscheiden* entscheiden) = 0;
    virtual void setText(const QString& feld, const QString& text) = 0;
    // The area: the heading and the consequence kinds offered.
    virtual void setBereich(qint16 bereich) = 0;
    // Writes an option's row: with ersetzen the selected row is rewritten,
    // otherwise a row is added under the key.
    virtual void ZeileSchreiben(const QString& key, const QStringList& spalten, bool ersetzen) = 0;

    // Shows the window modeless, owned by the manager window, or brings it
    // to the front.
    virtual void Zeigen() = 0;
    // Hides the window and lets it go: it disposes of itself.
    virtual void Entladen() = 0;
};
