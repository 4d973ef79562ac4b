#pragma once

#include <QObject>
#include <QString>

// A train type.
class clsZugTyp : public QObject
{
    Q_OBJECT

public:
    explicit clsZugTyp(QObject* parent = nullptr) : QObject(parent) {}

    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Short code shown in front of the train number.
    QString Kuerzel() const { return m_kuerzel; }
    void setKuerzel(const QString& kuerzel) { m_kuerzel = kuerzel; }
    // The category as stored: "T1" to "T6", or the bare number "1" to "6"
    // for the built-in base types and types read from older files.
    QString Klasse() const { return m_klasse; }
    void setKlasse(const QString& klasse) { m_klasse = klasse; }

private:
    QString m_key;
    QString m_kuerzel;
    QString m_klasse;
};
