/*
 * Holds a project tree in memory so that a test can read back what was done to it. The nodes lie
 * flat in a map and name their parent by key; there are no child lists, so children are found by
 * comparing parents. A separate list keeps the order of insertion, which the key-sorted map can't
 * give.
 */
#pragma once

#include "app/clsProjektbaum.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Project tree fake: keeps nodes in a map and installs itself.
class clsTestProjektbaum : public clsProjektbaum
{
public:
    struct Knoten
    {
        QString eltern;
        QString text;
        QString bild;
        bool fett = false;
        bool offen = false;
        bool sortiert = false;
    };
    clsTestProjektbaum();
    ~clsTestProjektbaum() override;

    // The selection is checked when it is read, not when a node goes: after the selected node is
    // removed this gives an empty key, and adding the same key again brings the selection back.
    QString GewaehlterKnoten() const override { return Knoten_.contains(Gewaehlt) ? Gewaehlt : QString(); }
    // An unknown key gives an empty string, the same answer as for a root.
    QString Elternknoten(const QString& key) const override { return Knoten_.value(key).eltern; }
    QString Knotentext(const QString& key) const override { return Knoten_.value(key).text; }
    // Children in the order they were added.
    QStringList Kinder(const QString& key) const override
    {
        QStringList kinder;
        for (const QString& k : Reihenfolge)
            if (Knoten_.contains(k) && Knoten_.value(k).eltern == key)
                kinder << k;
        return kinder;
    }
    bool KnotenVorhanden(const QString& key) const override { return Knoten_.contains(key); }
    void KnotenHinzu(const QString& elternKey, const QString& key, const QString& text, const QString& bild) override
    {
        // A key added again keeps its old place in the order, but its node is replaced as a whole:
        // parent, text and picture are new, and the three flags fall back to false.
        if (!Knoten_.contains(key))
            Reihenfolge << key;
        Knoten_.insert(key, Knoten{elternKey, text, bild});
    }
    void KnotenBild(const QString& key, const QString& bild) override
    {
        // Without this test, operator[] would create an empty node for an unknown key.
        if (Knoten_.contains(key))
            Knoten_[key].bild = bild;
    }
    void KnotenFett(const QString& key, bool fett) override
    {
        if (Knoten_.contains(key))
            Knoten_[key].fett = fett;
    }
    void KnotenOffen(const QString& key, bool offen) override
    {
        if (Knoten_.contains(key))
            Knoten_[key].offen = offen;
    }
    void KnotenSortiert(const QString& key, bool sortiert) override
    {
        if (Knoten_.contains(key))
            Knoten_[key].sortiert = sortiert;
    }
    void KnotenText(const QString& key, const QString& text) override { Knoten_[key].text = text; }
    // Removes the node with its children.
    void KnotenEntfernen(const QString& key) override
    {
        // The recursion removes entries from the map, so the loop runs over a copy of the keys and
        // asks again whether each one is still there.
        const QStringList keys = Knoten_.keys();
        for (const QString& k : keys) {
            if (Knoten_.contains(k) && Knoten_.value(k).eltern == key)
                KnotenEntfernen(k);
        }
        Knoten_.remove(key);
        Reihenfolge.removeAll(key);
    }
    // The fixed nodes of the main window: the root and the two categories.
    void Grundknoten()
    {
        KnotenHinzu(QString(), QStringLiteral("Anlage"), QStringLiteral("Projekt:(Anlage1)"),
                    QStringLiteral("Arbeitsplatz"));
        KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Gleisbild"), QStringLiteral("Gleisbilder"),
                    QStringLiteral("OGleise"));
        KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Zusätze"), QStringLiteral("Zusätze"),
                    QStringLiteral("OADDs"));
    }
    void KnotenWaehlen(const QString& key) override
    {
        if (Knoten_.contains(key))
            Gewaehlt = key;
    }

    QMap<QString, Knoten> Knoten_;
    QStringList Reihenfolge;
    QString Gewaehlt;
};
