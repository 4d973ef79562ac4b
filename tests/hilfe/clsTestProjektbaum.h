#pragma once

#include "app/clsProjektbaum.h"

#include <QMap>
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
    };
    clsTestProjektbaum();
    ~clsTestProjektbaum() override;

    bool KnotenVorhanden(const QString& key) const override { return Knoten_.contains(key); }
    void KnotenHinzu(const QString& elternKey, const QString& key, const QString& text, const QString& bild) override
    {
        Knoten_.insert(key, Knoten{elternKey, text, bild});
    }
    void KnotenText(const QString& key, const QString& text) override { Knoten_[key].text = text; }
    void KnotenEntfernen(const QString& key) override { Knoten_.remove(key); }
    void KnotenWaehlen(const QString& key) override
    {
        if (Knoten_.contains(key))
            Gewaehlt = key;
    }

    QMap<QString, Knoten> Knoten_;
    QString Gewaehlt;
};
