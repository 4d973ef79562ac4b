#pragma once

#include <QString>

// One flank claim on a turnout drive: the key of the route that holds the
// turnout as flank protection.
class clsFanken
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

private:
    QString m_key;
};
