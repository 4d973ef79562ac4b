#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class clsZug;
class clsZugbox;

// A train present in a station, or approaching it: where it came in, on
// which station track it stands or stood last, and when it arrived and
// left. The times are null (the zero date) while not stamped.
class clsBahnhofszug : public QObject
{
    Q_OBJECT

public:
    explicit clsBahnhofszug(QObject* parent = nullptr) : QObject(parent) {}

    // The train's key.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    clsZug* Zug() const;
    void setZug(clsZug* zug);
    clsZugbox* Bahnhofsgleis() const;
    void setBahnhofsgleis(clsZugbox* box);
    clsZugbox* EinfahrGleis() const;
    void setEinfahrGleis(clsZugbox* box);
    QDateTime Einfahrzeit() const { return m_einfahrzeit; }
    void setEinfahrzeit(const QDateTime& zeit) { m_einfahrzeit = zeit; }
    QDateTime Ausfahrzeit() const { return m_ausfahrzeit; }
    void setAusfahrzeit(const QDateTime& zeit) { m_ausfahrzeit = zeit; }

private:
    QString m_key;
    QPointer<clsZug> m_zug;
    QPointer<clsZugbox> m_bahnhofsgleis;
    QPointer<clsZugbox> m_einfahrGleis;
    QDateTime m_einfahrzeit;
    QDateTime m_ausfahrzeit;
};
