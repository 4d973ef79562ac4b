#pragma once

#include <QPointer>
#include <QString>

class clsKontakt;

// One contact registered on a feedback number.
class clsRueckmelder
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    clsKontakt* Kontakt() const;
    void setKontakt(clsKontakt* kontakt);

private:
    QString m_key;
    QPointer<clsKontakt> m_kontakt;
};
