#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class clsTreiberMeldungen;

// Interface of a driver library (a Qt plugin). The plugin's metadata lists the
// class identities it serves under "Klassen"; the loader creates driver objects
// through Erzeugen.
class clsTreiberFabrik
{
public:
    virtual ~clsTreiberFabrik() = default;

    // Class identities served by this library.
    virtual QStringList Klassen() const = 0;
    // A new driver object of the given class identity (owned by the caller),
    // nullptr when the library does not serve it.
    virtual QObject* Erzeugen(const QString& klasse) = 0;
    // Service for the library's message boxes (not owned; nullptr: the
    // library's own).
    virtual void setMeldungen(clsTreiberMeldungen* dienst) = 0;
    // The clock in whole seconds the library's drivers pace their turnout
    // commands by (empty: the system clock).
    virtual void setUhr(std::function<qint64()> uhr) = 0;
    // Turnout steps by hand: with vonHand the Märklin interface drivers'
    // timers leave their turnout step out, and Weichentakt runs one step of
    // each such driver. For runs whose program clock is stepped by hand, so
    // that the station gets one turnout command per timer interval of that
    // clock as it does in real time. A library without such a driver does
    // nothing.
    virtual void setWeichentaktVonHand(bool vonHand) = 0;
    virtual void Weichentakt() = 0;
};

#define clsTreiberFabrik_iid "de.ralvento.Treiberfabrik/1.0"
Q_DECLARE_INTERFACE(clsTreiberFabrik, clsTreiberFabrik_iid)
