#pragma once

#include <QObject>
#include <QString>

// A function type of the fixed catalogue: a number (negative, 0 for the
// empty entry) and its German caption. A locomotive's label of F1 to F4 may
// name one by its number.
class clsFunktionTyp : public QObject
{
    Q_OBJECT

public:
    explicit clsFunktionTyp(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint16 Index() const { return m_index; }
    void setIndex(qint16 index) { m_index = index; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

private:
    QString m_key;
    qint16 m_index = 0;
    QString m_caption;
};
