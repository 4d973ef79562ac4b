#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class clsZugbox;

// One timed exit: the train of a train-number box shall leave at or after
// a given time.
class clsAusfahrt : public QObject
{
    Q_OBJECT

public:
    explicit clsAusfahrt(QObject* parent = nullptr) : QObject(parent) {}

    // The box element's key followed by its diagram's key: a box has at
    // most one timed exit.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QDateTime Ausfahrzeit() const { return m_ausfahrzeit; }
    void setAusfahrzeit(const QDateTime& zeit) { m_ausfahrzeit = zeit; }
    clsZugbox* ZugBox() const { return m_zugBox.data(); }
    void setZugBox(clsZugbox* box) { m_zugBox = box; }
    // Filed for a departure the route engine refused: it ends when
    // automatic operation ends.
    bool Abfahrt() const { return m_abfahrt; }
    void setAbfahrt(bool wert) { m_abfahrt = wert; }

private:
    QString m_key;
    QDateTime m_ausfahrzeit;
    QPointer<clsZugbox> m_zugBox;
    bool m_abfahrt = false;
};
