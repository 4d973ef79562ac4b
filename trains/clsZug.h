#pragma once

#include "trains/clsZugTyp.h"

#include <QObject>
#include <QPointer>
#include <QString>

class clsZugbox;

// A train: one or more locomotives under a number and a train type.
class clsZug : public QObject
{
    Q_OBJECT

public:
    explicit clsZug(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Ready to leave; run-time state, not saved.
    bool Bereit() const { return m_bereit; }
    void setBereit(bool bereit) { m_bereit = bereit; }
    qint32 Nummer() const { return m_nummer; }
    void setNummer(qint32 nummer) { m_nummer = nummer; }
    clsZugTyp* Typ() const { return m_typ; }
    void setTyp(clsZugTyp* typ) { m_typ = typ; }
    // Length in the unit of a box's track length; 0 or less: not given.
    qint16 Laenge() const { return m_laenge; }
    void setLaenge(qint16 laenge) { m_laenge = laenge; }
    // Driven by hand: automatic speed commands leave the train alone.
    bool Handgesteuert() const { return m_handgesteuert; }
    void setHandgesteuert(bool wert) { m_handgesteuert = wert; }
    // Speed limit of the train; below 1: none.
    qint16 MaxSpeed() const { return m_maxSpeed; }
    void setMaxSpeed(qint16 wert) { m_maxSpeed = wert; }

    // The type's short code, a blank and the number; "" without a type.
    QString Zugnummer() const;
    // The train-number box the train stands in, or none.
    clsZugbox* ZugBox() const;
    void setZugBox(clsZugbox* box);

private:
    QString m_key;
    bool m_bereit = true;
    qint32 m_nummer = 0;
    qint16 m_laenge = 0;
    bool m_handgesteuert = false;
    qint16 m_maxSpeed = 0;
    QPointer<clsZugTyp> m_typ;
    QPointer<clsZugbox> m_zugBox;
};
