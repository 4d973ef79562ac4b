#pragma once

#include "locos/clsLok.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

// A direction change scheduled for a moment: when it is due the locomotive
// shall have the direction Sollrichtung (true backwards).
class clsLokUmschaltVZ : public QObject
{
    Q_OBJECT

public:
    explicit clsLokUmschaltVZ(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    clsLok* Lok() const { return m_lok; }
    void setLok(clsLok* lok) { m_lok = lok; }
    bool Sollrichtung() const { return m_sollrichtung; }
    void setSollrichtung(bool wert) { m_sollrichtung = wert; }
    QDateTime Zeitpunkt() const { return m_zeitpunkt; }
    void setZeitpunkt(const QDateTime& zeit) { m_zeitpunkt = zeit; }

private:
    QString m_key;
    QPointer<clsLok> m_lok;
    bool m_sollrichtung = false;
    QDateTime m_zeitpunkt;
};
