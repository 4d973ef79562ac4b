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

    // The type's short code, a blank and the number; "" without a type.
    QString Zugnummer() const;
    // The train-number box the train stands in, or none.
    clsZugbox* ZugBox() const;
    void setZugBox(clsZugbox* box);

private:
    QString m_key;
    bool m_bereit = true;
    qint32 m_nummer = 0;
    QPointer<clsZugTyp> m_typ;
    QPointer<clsZugbox> m_zugBox;
};
