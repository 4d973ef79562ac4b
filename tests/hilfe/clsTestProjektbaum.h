#pragma once

#include "app/clsProjektbaum.h"

#include <QMap>
#include <QStringList>
#include <QString>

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

    bool KnotenVorhanden(const QString& key) const override { return Knoten_.contains(key); }
    void KnotenHinzu(const QString& elternKey, const QString& key, const QString& text, const QString& bild) override
    {
        Knoten_.insert(key, Knoten{elternKey, text, bild});
    }
    void KnotenBild(const QString& key, const QString& bild) override
    {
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
        const QStringList keys = Knoten_.keys();
        for (const QString& k : keys) {
            if (Knoten_.contains(k) && Knoten_.value(k).eltern == key)
                KnotenEntfernen(k);
        }
        Knoten_.remove(key);
    }
    void KnotenWaehlen(const QString& key) override
    {
        if (Knoten_.contains(key))
            Gewaehlt = key;
    }

    QMap<QString, Knoten> Knoten_;
    QString Gewaehlt;
};
