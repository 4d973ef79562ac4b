#pragma once

#include "locos/colSteuerungLoks.h"

#include <QObject>
#include <QString>

#include <memory>

// One address of the locomotive address registry with the locomotives
// registered there. It stays when its last locomotive leaves.
class clsLokadresse : public QObject
{
    Q_OBJECT

public:
    explicit clsLokadresse(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

    // Created on first read; a set replaces it.
    colSteuerungLoks* SteuerungLoks()
    {
        if (!m_loks)
            m_loks = std::make_unique<colSteuerungLoks>();
        return m_loks.get();
    }
    void setSteuerungLoks(std::unique_ptr<colSteuerungLoks> loks) { m_loks = std::move(loks); }

private:
    QString m_key;
    std::unique_ptr<colSteuerungLoks> m_loks;
};
