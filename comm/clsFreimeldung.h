#pragma once

#include <QDateTime>
#include <QString>

// A delayed free report of a contact section: the feedback number and the
// moment it is due.
class clsFreimeldung
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 adresse) { m_adresse = adresse; }
    QDateTime MeldeZeit() const { return m_meldeZeit; }
    void setMeldeZeit(const QDateTime& zeit) { m_meldeZeit = zeit; }

private:
    QString m_key;
    qint16 m_adresse = 0;
    QDateTime m_meldeZeit;
};
