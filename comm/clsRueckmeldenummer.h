#pragma once

#include "comm/colRueckmelderliste.h"

#include <QString>

#include <memory>

// The registrations of one feedback number. A record stays when its list
// becomes empty.
class clsRueckmeldenummer
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    colRueckmelderliste* Rueckmelderliste();

private:
    QString m_key;
    std::unique_ptr<colRueckmelderliste> m_liste;
};
