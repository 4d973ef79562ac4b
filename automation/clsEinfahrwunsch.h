#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsZugbox;

// One entry request waiting at a train-number box: another box whose train
// wants to enter this one but cannot yet.
class clsEinfahrwunsch : public QObject
{
    Q_OBJECT

public:
    explicit clsEinfahrwunsch(QObject* parent = nullptr) : QObject(parent) {}

    // The requesting box's diagram key followed by its element key: a box
    // waits at most once at another.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The requesting box.
    clsZugbox* ZugBox() const { return m_zugBox.data(); }
    void setZugBox(clsZugbox* box) { m_zugBox = box; }
    // Kept only.
    qint16 Prioritaet() const { return m_prioritaet; }
    void setPrioritaet(qint16 wert) { m_prioritaet = wert; }

private:
    QString m_key;
    QPointer<clsZugbox> m_zugBox;
    qint16 m_prioritaet = 0;
};
