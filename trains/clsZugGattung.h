#pragma once

#include <QObject>
#include <QString>

// A train category: one of the six fixed categories "T1" to "T6" that the
// train manager makes; never saved.
class clsZugGattung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugGattung(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // 0 passenger, 1 freight, 2 other.
    qint32 GrundTyp() const { return m_grundTyp; }
    void setGrundTyp(qint32 wert) { m_grundTyp = wert; }
    QString Gattungsname() const { return m_gattungsname; }
    void setGattungsname(const QString& name) { m_gattungsname = name; }

private:
    QString m_key;
    qint32 m_grundTyp = 0;
    QString m_gattungsname;
};
