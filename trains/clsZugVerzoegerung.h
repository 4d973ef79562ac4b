#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class clsZug;
class colVzZugliste;

// Delayed departures: a train speed command given for later. The central
// timer's check sends each command once its time has passed.
class clsZugVerzoegerung : public QObject
{
    Q_OBJECT

public:
    explicit clsZugVerzoegerung(QObject* parent = nullptr);
    ~clsZugVerzoegerung() override;

    // The pending departures, created on first read; a set replaces them.
    colVzZugliste* VzZugliste();
    void setVzZugliste(std::unique_ptr<colVzZugliste> liste);

    // Registers the train for the command code at that time. A train that
    // is registered already keeps its earlier code and time. fsKey names
    // the route whose start it is (RouteZuruecknehmen).
    void ZugMelden(clsZug* zug, qint32 code, const QDateTime& abfahrzeit, const QString& fsKey = QString());
    // Takes away every pending departure that the route with that key
    // registered: it was released, or the mode it was set in has ended.
    // Returns how many went.
    int RouteZuruecknehmen(const QString& fsKey);
    // Takes the pending departure of the train with that key away, so it
    // never runs (the train was deleted).
    void Entfernen(const QString& zugKey);

    // Sends the command of every departure whose time lies before the
    // present second through the train manager, the one registered last
    // first; each leaves the list before its command runs. A departure
    // whose train is gone leaves without effect.
    virtual void Abfahrkontrolle();

private:
    std::unique_ptr<colVzZugliste> m_liste;
};
