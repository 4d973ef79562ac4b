#pragma once

// Test bed of the driver tests: a simulated Intellibox or Märklin interface on
// a pty mapped to a port number, a recorder of the driver's message boxes and
// a recorder of its events in the order they came.

#include "drivers/common/Intellibox.h"
#include "drivers/common/clsIntellibox.h"
#include "drivers/common/clsMaerklin.h"
#include "drivers/common/clsSerielleSchnittstelle.h"
#include "drivers/common/clsTreiberMeldungen.h"
#include "drivers/pellora/Intellibox.h"
#include "drivers/pellora/frmInterface.h"
#include "drivers/tesmora/clsIntellibox.h"
#include "drivers/tesmora/clsMaerklin.h"
#include "drivers/tesmora/colIBWeichen.h"
#include "drivers/tesmora/colMWeichen.h"
#include "drivers/tesmora/frmContainer.h"
#include "tools/zentrale/clsSimIntellibox.h"
#include "tools/zentrale/clsSimMaerklin.h"
#include "tools/zentrale/clsZentralenSimulator.h"

#include "Stationstakt.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <memory>

// Records the message boxes of the driver (installed while it lives).
class clsTestMeldungen : public clsTreiberMeldungen
{
public:
    struct Eintrag
    {
        QString text;
        Knoepfe knoepfe;
        Symbol symbol;
        QString titel;
    };

    clsTestMeldungen() { Setzen(this); }
    ~clsTestMeldungen() override { Setzen(nullptr); }

    void Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) override
    {
        Eintraege.append({ text, knoepfe, symbol, titel });
    }
    QStringList Texte() const
    {
        QStringList t;
        for (const Eintrag& e : Eintraege)
            t << e.text;
        return t;
    }

    QList<Eintrag> Eintraege;
};

// A simulated Intellibox reachable under a port number.
class clsTestIntellibox
{
public:
    explicit clsTestIntellibox(qint32 rate = 2400)
        : sim(std::make_unique<clsSimIntellibox>(rate))
        , ib(sim.Als<clsSimIntellibox>())
    {
        Stationstakt::Anmelden(&ib);
    }
    ~clsTestIntellibox() { Stationstakt::Abmelden(&ib); }
    clsTestIntellibox(const clsTestIntellibox&) = delete;
    clsTestIntellibox& operator=(const clsTestIntellibox&) = delete;

    // Starts the pty and maps the port number to it (CTS check off).
    bool Starten(qint32 port)
    {
        if (!sim.Starten())
            return false;
        Stationstakt::Leitung(&ib, &sim);
        clsSerielleSchnittstelle::setGeraetepfad(port, sim.Pfad());
        clsSerielleSchnittstelle::setOhneCTSEingestellt(port, true);
        return true;
    }

    // Commands received since the last Leeren, without the empty event polls.
    QList<QByteArray> Befehle() const { return ib.BefehleOhneAbfragen(); }
    // Only the commands with the given command byte after the escape.
    QList<QByteArray> Befehle(int befehlsbyte) const
    {
        QList<QByteArray> ergebnis;
        for (const QByteArray& b : ib.Befehle())
            if (b.size() >= 2 && b.at(0) == 'x' && quint8(b.at(1)) == befehlsbyte)
                ergebnis << b;
        return ergebnis;
    }
    void Leeren()
    {
        ib.BefehleLeeren();
        sim.ProtokollLeeren();
    }

    clsZentralenSimulator sim;
    clsSimIntellibox& ib;
};

// A simulated Märklin interface reachable under a port number.
class clsTestMaerklin
{
public:
    clsTestMaerklin()
        : sim(std::make_unique<clsSimMaerklin>())
        , m(sim.Als<clsSimMaerklin>())
    {
        Stationstakt::Anmelden(&m);
    }
    ~clsTestMaerklin() { Stationstakt::Abmelden(&m); }
    clsTestMaerklin(const clsTestMaerklin&) = delete;
    clsTestMaerklin& operator=(const clsTestMaerklin&) = delete;

    // Starts the pty and maps the port number to it (CTS check off).
    bool Starten(qint32 port)
    {
        if (!sim.Starten())
            return false;
        Stationstakt::Leitung(&m, &sim);
        clsSerielleSchnittstelle::setGeraetepfad(port, sim.Pfad());
        clsSerielleSchnittstelle::setOhneCTSEingestellt(port, true);
        return true;
    }

    // Bytes received at the right rate since the last Leeren.
    QByteArray Bytes() const { return sim.Empfangen(); }
    // Commands received, without the s88 reads.
    QList<QByteArray> Befehle() const { return m.BefehleOhneAbfragen(); }
    void Leeren()
    {
        m.BefehleLeeren();
        sim.ProtokollLeeren();
    }

    clsZentralenSimulator sim;
    clsSimMaerklin& m;
};

// Records the events of a driver object as texts, in order:
// "Status:<text>", "S88:<m>,<r1>,<r2>", "Weiche:<adr>,<0|1>",
// "Lok:<adr>,<richtung>,<funktion>,<xF>,<geschw>,<abs>", "IB:<code>,<text>",
// "m6050:<code>,<text>".
class clsEreignisProtokoll
{
public:
    explicit clsEreignisProtokoll(::Intellibox* ib) { Verbinden(ib); }
    explicit clsEreignisProtokoll(::clsIntellibox* ib) { Verbinden(ib); }
    explicit clsEreignisProtokoll(::clsMaerklin* m) { Verbinden(m); }
    clsEreignisProtokoll() = default;

    void Verbinden(::Intellibox* ib)
    {
        VerbindenIB(ib);
        QObject::connect(ib, &::Intellibox::Eingeschaltet, &m_kontext,
                         [this] { Eintraege << QStringLiteral("Eingeschaltet:"); });
    }
    void Verbinden(::clsIntellibox* ib) { VerbindenIB(ib); }
    void Verbinden(::clsMaerklin* m)
    {
        Gemeinsam(m);
        QObject::connect(m, &::clsMaerklin::m6050, &m_kontext, [this](qint32 e, const QString& t) {
            Eintraege << QStringLiteral("m6050:%1,%2").arg(e).arg(t);
        });
    }

    template <class T>
    void Gemeinsam(T* ib)
    {
        QObject::connect(ib, &T::Status, &m_kontext,
                         [this](const QString& t) { Eintraege << QStringLiteral("Status:") + t; });
        QObject::connect(ib, &T::S88, &m_kontext, [this](qint16 m, qint16 r1, qint16 r2) {
            Eintraege << QStringLiteral("S88:%1,%2,%3").arg(m).arg(r1).arg(r2);
        });
        QObject::connect(ib, &T::Weiche, &m_kontext, [this](qint16 a, bool s) {
            Eintraege << QStringLiteral("Weiche:%1,%2").arg(a).arg(int(s));
        });
    }

    template <class T>
    void VerbindenIB(T* ib)
    {
        Gemeinsam(ib);
        QObject::connect(ib, &T::Lok, &m_kontext,
                         [this](qint16 a, bool r, bool f, qint16 xF, qint16 g, qint16 abs) {
                             Eintraege << QStringLiteral("Lok:%1,%2,%3,%4,%5,%6")
                                              .arg(a)
                                              .arg(int(r))
                                              .arg(int(f))
                                              .arg(xF)
                                              .arg(g)
                                              .arg(abs);
                         });
        QObject::connect(ib, &T::IB, &m_kontext, [this](IBEvents e, const QString& t) {
            Eintraege << QStringLiteral("IB:%1,%2").arg(int(e)).arg(t);
        });
    }

    // Entries that start with the given kind ("Status", "S88", ...).
    QStringList Art(const QString& art) const
    {
        QStringList e;
        for (const QString& s : Eintraege)
            if (s.startsWith(art + QLatin1Char(':')))
                e << s;
        return e;
    }
    QStringList Status() const
    {
        QStringList e;
        for (const QString& s : Art(QStringLiteral("Status")))
            e << s.mid(7);
        return e;
    }
    void Leeren() { Eintraege.clear(); }

    QStringList Eintraege;

private:
    QObject m_kontext;
};

// Path of a device that does not exist. Its name is unique to this test run:
// the serial port takes a lock file named after the device, shared by every
// process.
inline QString FehlendesGeraet(int nummer)
{
    return QStringLiteral("/nicht/vorhanden/tty%1-%2").arg(nummer).arg(QCoreApplication::applicationPid());
}

// What the serial layer says of the port number's path that is not there:
// which it is, and where its path is set.
inline QString SchnittstelleFehlt(int nummer, const QString& pfad)
{
    return QStringLiteral("Die Schnittstelle %1 des Anschlusses 'Comm %2' gibt es nicht. Ihren Pfad tragen Sie unter "
                          "'Einstellungen' im Men\u00FC 'Extras', Seite 'Ger\u00E4te', beim Ger\u00E4t als 'Ger\u00E4tedatei:' "
                          "ein.")
        .arg(pfad)
        .arg(nummer);
}

inline QByteArray Bytes(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int w : werte)
        b += char(w & 0xFF);
    return b;
}
