#pragma once

#include "interlocking/colWElemente.h"

#include <QString>

#include <memory>

// One switching address of the registry: its recorded position and the
// elements bound to it. An entry stays when its last element unbinds.
class clsWeichenadresse
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    bool Stellung() const { return m_stellung; }
    void setStellung(bool stellung) { m_stellung = stellung; }
    colWElemente* WElemente();

private:
    QString m_key;
    bool m_stellung = false;
    std::unique_ptr<colWElemente> m_welemente;
};
