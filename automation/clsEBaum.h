#pragma once

#include <QObject>
#include <QString>

// A decision tree.
class clsEBaum : public QObject
{
    Q_OBJECT

public:
    explicit clsEBaum(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

private:
    QString m_key;
};
