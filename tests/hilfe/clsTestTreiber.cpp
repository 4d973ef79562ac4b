/*
 * Stands in for the device drivers and for the source that creates them. The source installs a
 * function in clsGeraet; when asked for a driver class, it builds a double, copies the current
 * settings into it and lists it. From then on the double logs its commands and settings into the
 * source's protocol and keeps values such as the port in plain fields. The doubles hold a bare
 * pointer to that protocol and write to it even in their destructors, so the source must outlive
 * them.
 */
#include "clsTestTreiber.h"

#include "comm/clsGeraet.h"
#include "drivers/common/clsTreiberKlassen.h"

#include <stdexcept>

// Static, so the count runs across all sources in the program and doesn't start again with a new
// one.
int clsTestMaerklinTreiber::Lebende = 0;
int clsTestIntelliboxTreiber::Lebende = 0;

clsTestMaerklinTreiber::clsTestMaerklinTreiber(QStringList* protokoll) : m_protokoll(protokoll)
{
    ++Lebende;
}

clsTestMaerklinTreiber::~clsTestMaerklinTreiber()
{
    --Lebende;
    *m_protokoll << QStringLiteral("M:weg");
}

void clsTestMaerklinTreiber::setS88Module(qint16 wert)
{
    m_s88 = wert;
    *m_protokoll << QStringLiteral("M:S88Module=%1").arg(wert);
}

void clsTestMaerklinTreiber::setComPort(qint32 wert)
{
    m_port = wert;
    *m_protokoll << QStringLiteral("M:ComPort=%1").arg(wert);
}

void clsTestMaerklinTreiber::Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer)
{
    *m_protokoll << QStringLiteral("M:Weiche %1,%2,%3").arg(Adresse).arg(Stellung).arg(Schaltdauer);
    if (BeimWeichenbefehl)
        BeimWeichenbefehl(Adresse, Stellung);
}

void clsTestMaerklinTreiber::setOnline(bool wert)
{
    *m_protokoll << QStringLiteral("M:Online=%1").arg(int(wert));
    // Thrown after the attempt is logged but before the state changes, so Online() keeps its
    // former value. Switching off never throws.
    if (wert && Wirft)
        throw std::runtime_error("Leitung gestört");
    // Online() still gives the old state while this hook runs; the new one is set below.
    if (wert && BeimVerbinden)
        BeimVerbinden();
    // Decided by the port set so far, so setComPort must come before. With no Verbindet function
    // every port connects; switching off doesn't ask it.
    m_online = wert && (!Verbindet || Verbindet(m_port));
}

void clsTestMaerklinTreiber::LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Direction, bool Lumiere,
                                       qint16 F14, bool UseF14)
{
    *m_protokoll << QStringLiteral("M:Lok %1,%2,%3,%4,%5,%6")
                        .arg(Adresse)
                        .arg(Geschwindigkeit)
                        .arg(int(Direction))
                        .arg(int(Lumiere))
                        .arg(F14)
                        .arg(int(UseF14));
    if (BeimLokbefehl)
        BeimLokbefehl(Adresse);
}

void clsTestMaerklinTreiber::Weiter()
{
    *m_protokoll << QStringLiteral("M:Weiter");
}

void clsTestMaerklinTreiber::NotAUS()
{
    *m_protokoll << QStringLiteral("M:NotAUS");
}

clsTestIntelliboxTreiber::clsTestIntelliboxTreiber(QStringList* protokoll) : m_protokoll(protokoll)
{
    ++Lebende;
}

clsTestIntelliboxTreiber::~clsTestIntelliboxTreiber()
{
    --Lebende;
    *m_protokoll << QStringLiteral("IB:weg");
}

void clsTestIntelliboxTreiber::setBaudrate(qint32 wert)
{
    m_baud = wert;
    *m_protokoll << QStringLiteral("IB:Baudrate=%1").arg(wert);
}

void clsTestIntelliboxTreiber::setComPort(qint16 wert)
{
    m_port = wert;
    *m_protokoll << QStringLiteral("IB:ComPort=%1").arg(wert);
}

void clsTestIntelliboxTreiber::Weiter()
{
    *m_protokoll << QStringLiteral("IB:Weiter");
}

void clsTestIntelliboxTreiber::NotAUS()
{
    *m_protokoll << QStringLiteral("IB:NotAUS");
}

bool clsTestIntelliboxTreiber::Weichenbefehl(qint16 Adresse, bool Stellung, bool Sperren, bool Freigeben,
                                             bool Stellzeit)
{
    *m_protokoll << QStringLiteral("IB:Weiche %1,%2,%3,%4,%5")
                        .arg(Adresse)
                        .arg(int(Stellung))
                        .arg(int(Sperren))
                        .arg(int(Freigeben))
                        .arg(int(Stellzeit));
    if (BeimWeichenbefehl)
        BeimWeichenbefehl(Adresse, Stellung);
    // The same answer for every command: a test reads from the protocol, not from the result, that
    // it arrived.
    return false;
}

bool clsTestIntelliboxTreiber::Lokbefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Richtung, bool Funktion,
                                         qint16 F1_8, bool Erzwingen)
{
    *m_protokoll << QStringLiteral("IB:Lok %1,%2,%3,%4,%5,%6")
                        .arg(Adresse)
                        .arg(Geschwindigkeit)
                        .arg(int(Richtung))
                        .arg(int(Funktion))
                        .arg(F1_8)
                        .arg(int(Erzwingen));
    return false;
}

void clsTestIntelliboxTreiber::setOnline(bool wert)
{
    *m_protokoll << QStringLiteral("IB:Online=%1").arg(int(wert));
    // Emitted before the connection is decided, so directly connected slots still see the former
    // Online() state.
    if (wert)
        Q_EMIT Status(QStringLiteral("Initializing..."));
    if (wert && BeimVerbinden)
        BeimVerbinden();
    m_online = wert && (!Verbindet || Verbindet(m_port));
}

clsTestTreiberquelle::clsTestTreiberquelle()
{
    // The function captures this and reads the fields at each request, so a changed field affects
    // the next driver, not those already made.
    clsGeraet::setTreiberquelle([this](const QString& klasse, QString* fehler) -> QObject* {
        // Checked before the class name, so a set text refuses every class, and neither the list
        // nor the protocol gets an entry.
        if (!Fehler.isEmpty()) {
            if (fehler)
                *fehler = Fehler;
            return nullptr;
        }
        if (klasse == clsTreiberKlassen::clsMaerklin()) {
            auto* m = new clsTestMaerklinTreiber(&Protokoll);
            m->Verbindet = Verbindet;
            m->Wirft = Wirft;
            m->BeimVerbinden = BeimVerbinden;
            // The list doesn't own the driver. Its QPointer turns null when the driver is deleted,
            // but the entry stays, so the size still tells how many were made.
            Maerklin << m;
            Protokoll << QStringLiteral("M:neu");
            // Runs after the copies above, so it can override them for this one driver, and what
            // it makes the driver log follows "M:neu".
            if (NeuerMaerklin)
                NeuerMaerklin(m);
            return m;
        }
        if (klasse == clsTreiberKlassen::Intellibox()) {
            auto* ib = new clsTestIntelliboxTreiber(&Protokoll);
            ib->Verbindet = Verbindet;
            ib->BeimVerbinden = BeimVerbinden;
            IB << ib;
            Protokoll << QStringLiteral("IB:neu");
            return ib;
        }
        if (fehler)
            *fehler = QStringLiteral("unbekannte Klasse");
        return nullptr;
    });
}

clsTestTreiberquelle::~clsTestTreiberquelle()
{
    // The installed function holds this, which would dangle if it stayed behind.
    clsGeraet::setTreiberquelle(nullptr);
}
