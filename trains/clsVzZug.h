#pragma once

#include "trains/clsZug.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

// One delayed departure: a train, the speed command it gets and when.
class clsVzZug : public QObject
{
    Q_OBJECT

public:
    explicit clsVzZug(QObject* parent = nullptr) : QObject(parent) {}

    // The train's key; at most one entry per train.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The command code of the train speed commands.
    qint32 Gescwindigkeit() const { return m_geschwindigkeit; }
    void setGescwindigkeit(qint32 code) { m_geschwindigkeit = code; }
    QDateTime Abfahrzeit() const { return m_abfahrzeit; }
    void setAbfahrzeit(const QDateTime& zeit) { m_abfahrzeit = zeit; }
    // The train; none once it is gone.
    clsZug* Zug() const { return m_zug.data(); }
    void setZug(clsZug* zug) { m_zug = zug; }
    // The route whose start it is (its key); "" when no route's. The start
    // goes with the route.
    QString FSKey() const { return m_fsKey; }
    void setFSKey(const QString& key) { m_fsKey = key; }

private:
    QString m_key;
    qint32 m_geschwindigkeit = 0;
    QDateTime m_abfahrzeit;
    QPointer<clsZug> m_zug;
    QString m_fsKey;
};
