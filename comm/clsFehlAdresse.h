#pragma once

#include <QString>

// A device number that names no configured device, and the number used in
// its place for the rest of the program run (0: the default device).
class clsFehlAdresse
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 adresse) { m_adresse = adresse; }
    qint16 NeueAdresse() const { return m_neueAdresse; }
    void setNeueAdresse(qint16 adresse) { m_neueAdresse = adresse; }

private:
    QString m_key;
    qint16 m_adresse = 0;
    qint16 m_neueAdresse = 0;
};
