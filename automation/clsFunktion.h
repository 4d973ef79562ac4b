/*
 * Keeps one train function as plain values: the setters store what they are given, without a check
 * or a signal, so setting the number leaves the key as it was and the two have to be set to match.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// One entry of the fixed catalogue of train functions, keyed "F" followed by
// its number.
class clsFunktion : public QObject
{
    Q_OBJECT

public:
    // A parent given here deletes the entry along with itself, as for every QObject.
    explicit clsFunktion(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    qint16 FunktionID() const { return m_id; }
    void setFunktionID(qint16 id) { m_id = id; }
    QString Beschreibung() const { return m_beschreibung; }
    void setBeschreibung(const QString& text) { m_beschreibung = text; }
    // 1 train influence, 2 exit path, 3 entry order, 0 the empty entry.
    qint16 Typ() const { return m_typ; }
    void setTyp(qint16 typ) { m_typ = typ; }
    // Dwell time in seconds.
    qint16 Aufenthalt() const { return m_aufenthalt; }
    void setAufenthalt(qint16 sekunden) { m_aufenthalt = sekunden; }
    bool Richtungswechsel() const { return m_richtungswechsel; }
    void setRichtungswechsel(bool wechsel) { m_richtungswechsel = wechsel; }
    qint16 Geschwindigkeit() const { return m_geschwindigkeit; }
    void setGeschwindigkeit(qint16 wert) { m_geschwindigkeit = wert; }
    qint16 Ueberholungen() const { return m_ueberholungen; }
    void setUeberholungen(qint16 wert) { m_ueberholungen = wert; }
    QDateTime Abfahrzeit() const { return m_abfahrzeit; }
    void setAbfahrzeit(const QDateTime& zeit) { m_abfahrzeit = zeit; }

    // Puts the sign and digits of the number behind the letter: 112 gives "F112", -1 gives "F-1".
    // It looks nothing up, so the key of a number without an entry is built just the same.
    static QString Schluessel(qint32 id) { return QStringLiteral("F") + QString::number(id); }

private:
    QString m_key;
    qint16 m_id = 0;
    QString m_beschreibung;
    qint16 m_typ = 0;
    qint16 m_aufenthalt = 0;
    bool m_richtungswechsel = false;
    qint16 m_geschwindigkeit = 0;
    qint16 m_ueberholungen = 0;
    // Stays an invalid QDateTime until a time is set.
    QDateTime m_abfahrzeit;
};
