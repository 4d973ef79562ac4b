#pragma once

#include <QString>

class clsEntscheiden;

// The tree manager "Entscheide verwalten" as the decisions manager sees it:
// the trees of one area, one row each, keyed by the tree's key, with the
// tree's name; tabs "Fahrwege" and "Zugbeeinflussung" choose the area, the
// buttons call NewEntsch, EditEntsch and DeleteEntsch. Its close box ends
// mode 6. The window implements it; clsEntscheiden::setUebersichtFabrik
// installs its maker.
class clsEntscheidVWAnzeige
{
public:
    virtual ~clsEntscheidVWAnzeige() = default;

    virtual void setParentClass(clsEntscheiden* entscheiden) = 0;
    virtual void ZeilenLeeren() = 0;
    virtual void ZeileHinzu(const QString& key, const QString& name) = 0;
    virtual void ZeileEntfernen(const QString& key) = 0;
    virtual int Zeilen() const = 0;
    // The key of the selected row; "" when none is selected.
    virtual QString GewaehlteZeile() const = 0;

    // Shows the window modeless, owned by the main window.
    virtual void Zeigen() = 0;
    // Hides the window and lets it go: it disposes of itself.
    virtual void Entladen() = 0;
};
