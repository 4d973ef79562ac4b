#pragma once

#include <QString>
#include <QStringList>

// The project tree as the model sees it. The main window implements it;
// modVantrel::ProjektBaum() hands it out.
class clsProjektbaum
{
public:
    virtual ~clsProjektbaum() = default;

    // Reading the tree: the selected node ("" for none), a node's parent
    // ("" for a top-level node or no node), its text and its children in
    // order. A key without node reads as empty.
    virtual QString GewaehlterKnoten() const { return QString(); }
    virtual QString Elternknoten(const QString& key) const { return QString(); }
    virtual QString Knotentext(const QString& key) const { return QString(); }
    virtual QStringList Kinder(const QString& key) const { return QStringList(); }

    virtual bool KnotenVorhanden(const QString& key) const = 0;
    // Adds a child under the node elternKey ("" for a top-level node).
    virtual void KnotenHinzu(const QString& elternKey, const QString& key, const QString& text,
                             const QString& bild) = 0;
    virtual void KnotenText(const QString& key, const QString& text) = 0;
    virtual void KnotenEntfernen(const QString& key) = 0;
    // Selects the node; a key without node changes nothing.
    virtual void KnotenWaehlen(const QString& key) = 0;

    // Look of a node: its image, bold text, expanded or collapsed, and
    // whether its children are kept in order of their texts. A key without
    // node changes nothing.
    virtual void KnotenBild(const QString& key, const QString& bild) {}
    virtual void KnotenFett(const QString& key, bool fett) {}
    virtual void KnotenOffen(const QString& key, bool offen) {}
    virtual void KnotenSortiert(const QString& key, bool sortiert) {}
};
