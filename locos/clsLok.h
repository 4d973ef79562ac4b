#pragma once

#include <QObject>
#include <QString>

// A locomotive of the roster.
class clsLok : public QObject
{
    Q_OBJECT

public:
    explicit clsLok(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

private:
    QString m_key;
};
