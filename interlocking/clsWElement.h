#pragma once

#include <QPointer>
#include <QString>

class clsElemente;

// One diagram element bound to a switching address, with the output of the
// element that the address drives.
class clsWElement
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // 1 first turnout drive, 2 second drive of a three-way turnout,
    // 3 first signal address, 4 second signal address.
    qint32 AdressTyp() const { return m_adressTyp; }
    void setAdressTyp(qint32 typ) { m_adressTyp = typ; }
    clsElemente* Element() const;
    void setElement(clsElemente* element);

private:
    QString m_key;
    qint32 m_adressTyp = 0;
    QPointer<clsElemente> m_element;
};
