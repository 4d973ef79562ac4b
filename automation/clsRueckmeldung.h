#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsKontakt;

// One contact registration of a set route: the contact waits for its
// feedback number and fires once for the passing train.
class clsRueckmeldung : public QObject
{
    Q_OBJECT

public:
    explicit clsRueckmeldung(QObject* parent = nullptr) : QObject(parent) {}

    // The contact element's key followed by its diagram's key.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // The feedback number waited for.
    qint32 Nummer() const { return m_nummer; }
    void setNummer(qint32 nummer) { m_nummer = nummer; }
    bool WarteAufFrei() const { return m_warteAufFrei; }
    void setWarteAufFrei(bool wert) { m_warteAufFrei = wert; }
    clsKontakt* Kontakt() const;
    void setKontakt(clsKontakt* kontakt);
    // Key of the route that made the registration.
    QString FahrStrKey() const { return m_fahrStrKey; }
    void setFahrStrKey(const QString& key) { m_fahrStrKey = key; }
    // The registration has fired.
    bool WurdeAusgeloest() const { return m_wurdeAusgeloest; }
    void setWurdeAusgeloest(bool wert) { m_wurdeAusgeloest = wert; }

private:
    QString m_key;
    qint32 m_nummer = 0;
    bool m_warteAufFrei = false;
    QPointer<clsKontakt> m_kontakt;
    QString m_fahrStrKey;
    bool m_wurdeAusgeloest = false;
};
