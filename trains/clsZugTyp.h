#pragma once

#include <QObject>
#include <QString>

// A train type.
class clsZugTyp : public QObject
{
    Q_OBJECT

public:
    explicit clsZugTyp(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Short code shown in front of the train number.
    QString Kuerzel() const { return m_kuerzel; }
    void setKuerzel(const QString& kuerzel) { m_kuerzel = kuerzel; }

private:
    QString m_key;
    QString m_kuerzel;
};
