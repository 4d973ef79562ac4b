#pragma once

#include <QObject>
#include <QString>

// A stored route macro.
class clsMakro : public QObject
{
    Q_OBJECT

public:
    explicit clsMakro(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

private:
    QString m_key;
};
