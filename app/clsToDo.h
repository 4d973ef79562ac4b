#pragma once

#include "trains/clsZug.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

// One task of the task list.
class clsToDo
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    clsZug* Zug() const { return m_zug; }
    void setZug(clsZug* zug) { m_zug = zug; }
    bool Richtungswechsel() const { return m_richtungswechsel; }
    void setRichtungswechsel(bool wert) { m_richtungswechsel = wert; }
    bool Erledigt() const { return m_erledigt; }
    void setErledigt(bool wert) { m_erledigt = wert; }
    // Moment after which the task goes; null while it is not ticked.
    QDateTime Uhrzeit() const { return m_uhrzeit; }
    void setUhrzeit(const QDateTime& zeit) { m_uhrzeit = zeit; }

private:
    QString m_key;
    QPointer<clsZug> m_zug;
    bool m_richtungswechsel = false;
    bool m_erledigt = false;
    QDateTime m_uhrzeit;
};
