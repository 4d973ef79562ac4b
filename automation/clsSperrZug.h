#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>
#include <QString>

class clsBFZug;

// A train condition: all trains of a category, of a type, or one train
// number. Serves the lock list of a train-number box and the dependencies of
// a station train rule.
class clsSperrZug : public QObject
{
    Q_OBJECT

public:
    explicit clsSperrZug(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QString Kriterium() const { return m_kriterium; }
    void setKriterium(const QString& kriterium) { m_kriterium = kriterium; }
    // 0 category, 1 train type, 2 train number, 3 any train.
    qint16 Bedingung() const { return m_bedingung; }
    void setBedingung(qint16 bedingung) { m_bedingung = bedingung; }
    qint16 Funktion() const { return m_funktion; }
    void setFunktion(qint16 funktion) { m_funktion = funktion; }
    bool SchonImBf() const { return m_schonImBf; }
    void setSchonImBf(bool wert) { m_schonImBf = wert; }
    QString Richtung() const { return m_richtung; }
    void setRichtung(const QString& richtung) { m_richtung = richtung; }
    qint32 WarteZeit() const { return m_warteZeit; }
    void setWarteZeit(qint32 sekunden) { m_warteZeit = sekunden; }
    clsBFZug* ParentClass() const;
    void setParentClass(clsBFZug* regel);
    // The reserved fields of the file's line, written back as they were read.
    const clsRohfelder<4>& Reserviert() const { return m_reserviert; }
    void setReserviert(const clsRohfelder<4>& felder) { m_reserviert = felder; }

private:
    QString m_key;
    QString m_kriterium;
    qint16 m_bedingung = 0;
    qint16 m_funktion = 0;
    bool m_schonImBf = true;
    QString m_richtung;
    qint32 m_warteZeit = 0;
    QPointer<clsBFZug> m_parent;
    clsRohfelder<4> m_reserviert;
};
