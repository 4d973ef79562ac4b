/*
 * Runs one serial line on a QSerialPort through calls that block for a limited time instead of
 * waiting for events. Opening looks up the device path and the CTS choice in the user's settings,
 * begins a new session and clears the state of the last one. Errors of the port arrive in a
 * handler that decides whether the device is gone and merely sets a flag; the call then running,
 * or a queued report, closes the port. That report reaches the registered announcer at most once
 * per session. Accepted bytes are added to a total per device path, and those still unsent at
 * closing are taken off again.
 */
#include "drivers/common/clsSerielleSchnittstelle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QElapsedTimer>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QThread>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Builds a new settings object for each access. QSettings cannot be copied, so returning it by
// value relies on the guaranteed copy elision of C++17.
QSettings Speicher()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ralvento"),
                     clsSerielleSchnittstelle::Einstellungsanwendung());
}

// Reads a stored switch as text: "True" and "False" in any case, else a number where everything
// but 0 is true, so "-1" gives true and "0" false. A missing entry or other text such as "ja"
// gives vorgabe.
bool AlsBool(const QVariant& wert, bool vorgabe)
{
    if (!wert.isValid())
        return vorgabe;
    const QString t = wert.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? d != 0 : vorgabe;
}
}

clsSerielleSchnittstelle::clsSerielleSchnittstelle()
{
    // The port is the context object of the connection, so the handler with its captured this is
    // dropped together with the port.
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError fehler) { PortFehler(fehler); });
}

clsSerielleSchnittstelle::~clsSerielleSchnittstelle()
{
    Schliessen();
}

QString clsSerielleSchnittstelle::PortSchluessel(qint32 anschluss)
{
    return Einstellungsabschnitt() + QStringLiteral("/Port") + QString::number(anschluss);
}

QString clsSerielleSchnittstelle::OhneCTSSchluessel(qint32 anschluss)
{
    return Einstellungsabschnitt() + QStringLiteral("/OhneCTS") + QString::number(anschluss);
}

QString clsSerielleSchnittstelle::Geraetepfad(qint32 anschluss)
{
    // Numbers start at 1. The empty path returned for smaller ones is what Oeffnen recognises as
    // an invalid number.
    if (anschluss < 1)
        return QString();
    const QString pfad = Speicher().value(PortSchluessel(anschluss)).toString().trimmed();
    if (!pfad.isEmpty())
        return pfad;
    // Without a stored path the number maps to the system's serial ports, which count from 0: 1
    // gives /dev/ttyS0, 3 gives /dev/ttyS2.
    return QStringLiteral("/dev/ttyS") + QString::number(anschluss - 1);
}

bool clsSerielleSchnittstelle::OhneCTSEingestellt(qint32 anschluss)
{
    return AlsBool(Speicher().value(OhneCTSSchluessel(anschluss)), false);
}

void clsSerielleSchnittstelle::setGeraetepfad(qint32 anschluss, const QString& pfad)
{
    Speicher().setValue(PortSchluessel(anschluss), pfad);
}

void clsSerielleSchnittstelle::setOhneCTSEingestellt(qint32 anschluss, bool ohne)
{
    // Stored as the words that AlsBool recognises, so both must change together.
    Speicher().setValue(OhneCTSSchluessel(anschluss), ohne ? QStringLiteral("True") : QStringLiteral("False"));
}

// Takes "rate,parity,data bits,stop bits", for example "9600,n,8,1". All four parts are parsed
// into locals first, so a text refused at any part leaves the former settings and an open port as
// they were.
bool clsSerielleSchnittstelle::setEinstellungen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 4)
        return false;
    bool ok = false;
    const int baud = teile[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return false;
    QSerialPort::Parity paritaet;
    const QString p = teile[1].trimmed().toLower();
    if (p == QLatin1String("n"))
        paritaet = QSerialPort::NoParity;
    else if (p == QLatin1String("e"))
        paritaet = QSerialPort::EvenParity;
    else if (p == QLatin1String("o"))
        paritaet = QSerialPort::OddParity;
    else if (p == QLatin1String("m"))
        paritaet = QSerialPort::MarkParity;
    else if (p == QLatin1String("s"))
        paritaet = QSerialPort::SpaceParity;
    else
        return false;
    // The range matters for the cast further down: the values of QSerialPort::DataBits are the
    // numbers 5 to 8 themselves.
    const int daten = teile[2].trimmed().toInt(&ok);
    if (!ok || daten < 5 || daten > 8)
        return false;
    const QString s = teile[3].trimmed();
    QSerialPort::StopBits stopp;
    if (s == QLatin1String("1"))
        stopp = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5"))
        stopp = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2"))
        stopp = QSerialPort::TwoStop;
    else
        return false;

    m_einstellungen = text;
    m_baud = baud;
    m_paritaet = paritaet;
    m_datenbits = QSerialPort::DataBits(daten);
    m_stoppbits = stopp;
    // An open port takes the new values at once. Setting them can reveal that the device has
    // vanished, in which case the port is closed here.
    if (m_port.isOpen()) {
        m_port.setBaudRate(m_baud);
        m_port.setParity(m_paritaet);
        m_port.setDataBits(m_datenbits);
        m_port.setStopBits(m_stoppbits);
        VerlustAbschliessen();
    }
    return true;
}

bool clsSerielleSchnittstelle::Oeffnen()
{
    m_fehlertext.clear();
    m_fehlerart = Oeffnungsfehler::Keiner;
    m_fehlernummer = 0;
    // A second opening is refused without touching the running session; only the error fields
    // change.
    if (m_port.isOpen()) {
        m_fehlertext = QStringLiteral("Die Schnittstelle %1 ist bereits geöffnet.").arg(m_pfad);
        m_fehlerart = Oeffnungsfehler::Belegt;
        m_fehlernummer = int(QSerialPort::OpenError);
        return false;
    }
    // The path is fixed for the whole session. A path stored later takes effect at the next
    // opening, while messages and the byte count keep using this one.
    m_pfad = Geraetepfad(m_anschluss);
    if (m_pfad.isEmpty()) {
        m_fehlertext = QStringLiteral("Ungültige Schnittstellennummer %1.").arg(m_anschluss);
        m_fehlerart = Oeffnungsfehler::NichtVorhanden;
        m_fehlernummer = int(QSerialPort::DeviceNotFoundError);
        return false;
    }
    m_ohneCTS = OhneCTSEingestellt(m_anschluss);
    // A new session: a loss of the last one is over, and its late report
    // is not for this one.
    ++m_sitzung;
    m_verloren = false;
    m_gemeldet = false;
    // While this is set, PortFehler ignores errors, so a failed opening is told through the return
    // value and the error fields and not also announced as a loss.
    m_oeffnet = true;
    // Resets the flag on every way out of the function; if it stayed set, no later loss would be
    // noticed.
    struct Ende
    {
        bool& oeffnet;
        ~Ende() { oeffnet = false; }
    } ende{ m_oeffnet };
    m_port.setPortName(m_pfad);
    m_port.setBaudRate(m_baud);
    m_port.setParity(m_paritaet);
    m_port.setDataBits(m_datenbits);
    m_port.setStopBits(m_stoppbits);
    // The port itself does not watch CTS. SendeByte asks for it before its byte, whereas Schreiben
    // sends without asking.
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // The error and its text must be fetched before clearError below, which resets both.
        const QSerialPort::SerialPortError fehler = m_port.error();
        m_fehlertext = Fehlertext(fehler);
        m_fehlernummer = int(fehler);
        switch (fehler) {
        case QSerialPort::DeviceNotFoundError:
            m_fehlerart = Oeffnungsfehler::NichtVorhanden;
            break;
        case QSerialPort::OpenError:
            m_fehlerart = Oeffnungsfehler::Belegt;
            break;
        case QSerialPort::PermissionError:
            // Refused although the user may use the device: another program
            // holds it (its lock or an exclusive opening).
            m_fehlerart = ::access(QFile::encodeName(m_pfad).constData(), R_OK | W_OK) == 0
                              ? Oeffnungsfehler::Belegt
                              : Oeffnungsfehler::KeinZugriff;
            break;
        default:
            m_fehlerart = Oeffnungsfehler::Sonstiger;
            break;
        }
        m_port.clearError();
        return false;
    }
    // A fresh session starts with empty buffers, whatever the last one left.
    m_port.clear();
    m_port.clearError();
    return true;
}

namespace {
QByteArray ZaehlerName(const QString& pfad)
{
    return QByteArrayLiteral("ralvento.geschrieben:") + pfad.toUtf8();
}

// The total is a dynamic property of the application object, so all users of the same path in the
// process share one count, whichever library they sit in. Negative numbers take bytes back: 10
// accepted and 3 unsent at closing leave 7. Without an application object nothing is counted.
void Zaehlen(const QString& pfad, qint64 bytes)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || bytes == 0 || pfad.isEmpty())
        return;
    const QByteArray name = ZaehlerName(pfad);
    app->setProperty(name.constData(), app->property(name.constData()).toLongLong() + bytes);
}
}

// Includes bytes that still wait in the port's buffer, since they are counted when accepted. A
// path never written to gives 0.
qint64 clsSerielleSchnittstelle::Geschrieben(const QString& pfad)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property(ZaehlerName(pfad).constData()).toLongLong() : 0;
}

void clsSerielleSchnittstelle::Schliessen()
{
    if (m_port.isOpen()) {
        // What was written goes out before the port closes (the last
        // command before a disconnect, say a locomotive's stop), unless
        // the line is gone or hangs.
        const QDeadlineTimer frist(500);
        // An error during the wait sets m_verloren through PortFehler, which ends the loop early.
        while (m_port.bytesToWrite() > 0 && !frist.hasExpired() && !m_verloren)
            m_port.waitForBytesWritten(int(qMax<qint64>(1, frist.remainingTime())));
        // bytesToWrite covers only the port's own buffer; tcdrain waits for what the system's
        // driver still holds.
        if (m_port.isOpen() && !m_verloren && m_port.handle() >= 0)
            ::tcdrain(int(m_port.handle()));
        if (m_port.isOpen()) {
            // Must come before close, which discards the buffer and with it the number of unsent
            // bytes.
            Zaehlen(m_pfad, -m_port.bytesToWrite());
            m_port.close();
        }
    }
    m_port.clearError();
}

bool clsSerielleSchnittstelle::IstOffen() const
{
    return m_port.isOpen();
}

// ---- Loss of the device -----------------------------------------------------------

void clsSerielleSchnittstelle::PortFehler(QSerialPort::SerialPortError fehler)
{
    // Errors count only for an open port in a running session, and only until the first loss, so
    // one session queues at most one report.
    if (m_oeffnet || m_verloren || !m_port.isOpen())
        return;
    // The system reports a vanished device as a resource error (a write or
    // a line setting fails with EIO). A read that gets nothing although the
    // line was readable, or a failed write, is the end of the line when the
    // line has hung up.
    bool weg = false;
    if (fehler == QSerialPort::ResourceError)
        weg = true;
    else if (fehler == QSerialPort::ReadError || fehler == QSerialPort::WriteError)
        weg = Aufgelegt();
    // Time-outs and other errors that do not prove a loss end here; the port stays open.
    if (!weg)
        return;
    m_verloren = true;
    // The port reports from inside its own work: it is closed afterwards,
    // by the call of this layer that is running or else by the event loop
    // (a dead line left open keeps the event loop busy for ever).
    const quint64 sitzung = m_sitzung;
    // The session number travels with the queued call, so VerlustMelden can tell a report that
    // arrives after a reopening.
    QMetaObject::invokeMethod(&m_port, [this, sitzung] { VerlustMelden(sitzung); }, Qt::QueuedConnection);
}

bool clsSerielleSchnittstelle::Aufgelegt() const
{
    const qintptr handle = m_port.handle();
    // Without a handle there is no line left to ask, which counts as hung up.
    if (handle < 0)
        return true;
    // Time-out 0 only looks and does not wait. The three conditions tested below are reported by
    // poll without being requested; a poll that itself fails proves nothing and counts as not hung
    // up.
    pollfd p{ int(handle), POLLIN, 0 };
    if (::poll(&p, 1, 0) < 0)
        return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Closes a port marked as lost and tells whether it was. The methods here call it after their work
// on the port, outside the port's own signal. It may run repeatedly: m_verloren stays set until
// the next successful start of a session in Oeffnen.
bool clsSerielleSchnittstelle::VerlustAbschliessen()
{
    if (!m_verloren)
        return false;
    if (m_port.isOpen()) {
        Zaehlen(m_pfad, -m_port.bytesToWrite());
        m_port.close();
    }
    m_port.clearError();
    return true;
}

void clsSerielleSchnittstelle::VerlustMelden(quint64 sitzung)
{
    // Schliessen does not clear m_verloren, so a loss is still announced when the port was closed
    // in the meantime, but not once a new session has begun.
    if (sitzung != m_sitzung || !m_verloren || m_gemeldet)
        return;
    VerlustAbschliessen();
    // Set before the announcer runs, so that a report arriving while it is still at work is not
    // given twice.
    m_gemeldet = true;
    if (m_verlustMelder) {
        // The announcer may see to the end of the owner of this layer:
        // nothing of it is touched afterwards.
        const std::function<void()> melder = m_verlustMelder;
        // Called through the local copy, because m_verlustMelder would be destroyed in the middle
        // of its own call if the owner goes.
        melder();
    }
}

void clsSerielleSchnittstelle::Einlesen()
{
    // Moves what the system has received into the port's buffer.
    if (!m_port.isOpen())
        return;
    // Each round fetches what is there without waiting. The limit of 64 keeps a device that sends
    // without pause from holding the caller here.
    for (int i = 0; i < 64 && m_port.waitForReadyRead(0); ++i) {
    }
    VerlustAbschliessen();
}

int clsSerielleSchnittstelle::Eingangszahl()
{
    Einlesen();
    return m_port.isOpen() ? int(m_port.bytesAvailable()) : 0;
}

int clsSerielleSchnittstelle::Ausgangszahl() const
{
    return m_port.isOpen() ? int(m_port.bytesToWrite()) : 0;
}

QByteArray clsSerielleSchnittstelle::Lesen(int n)
{
    if (!m_port.isOpen() || n <= 0)
        return QByteArray();
    Einlesen();
    // Asked again because Einlesen closes the port when it finds the device lost.
    if (!m_port.isOpen())
        return QByteArray();
    // Returns at most n bytes, fewer or none when less has arrived; it does not wait for the rest.
    return m_port.read(n);
}

// Returns the next byte as 0 to 255, or -1 when the port is closed, the device is lost or the time
// runs out. With ms at 0 only a byte already in the port's buffer is delivered.
int clsSerielleSchnittstelle::LeseByte(int ms)
{
    if (!m_port.isOpen())
        return -1;
    if (m_port.bytesAvailable() == 0) {
        const QDeadlineTimer frist(ms);
        while (m_port.bytesAvailable() == 0) {
            const qint64 rest = frist.remainingTime();
            if (rest <= 0)
                break;
            if (!m_port.waitForReadyRead(int(rest)) && m_port.bytesAvailable() == 0) {
                if (VerlustAbschliessen())
                    return -1;
                // A line that fails at once must not turn the wait into a
                // busy loop.
                m_port.clearError();
                const qint64 nochRest = frist.remainingTime();
                // Sleeps no longer than the time left: with 3 ms remaining it sleeps 3, not 10.
                if (nochRest > 0)
                    QThread::msleep(ulong(qMin<qint64>(nochRest, 10)));
            }
        }
    }
    char c = 0;
    if (m_port.bytesAvailable() == 0 || !m_port.getChar(&c))
        return -1;
    // The step through unsigned char keeps a received 0xFF at 255; as a signed char it would
    // become -1 and look like no answer.
    return int(static_cast<unsigned char>(c));
}

bool clsSerielleSchnittstelle::Schreiben(const QByteArray& daten)
{
    if (!m_port.isOpen())
        return false;
    const qint64 n = m_port.write(daten);
    const bool geschrieben = n == daten.size();
    // write returns -1 on failure, which must not lower the total.
    Zaehlen(m_pfad, qMax<qint64>(n, 0));
    // Hands the bytes to the system now, without needing the event loop. A true result means the
    // port accepted them all, not that they have left the line.
    m_port.flush();
    if (VerlustAbschliessen())
        return false;
    return geschrieben;
}

// Sends one byte in a fixed order: earlier output must be gone, CTS must be on, then the byte is
// written. Both waits block the thread, together for up to about ausgabeMs plus ctsMs.
clsSerielleSchnittstelle::Sendeergebnis clsSerielleSchnittstelle::SendeByte(int wert, int ctsMs, int ausgabeMs)
{
    if (wert < 0 || wert > 255)
        return Sendeergebnis::UngueltigerWert;
    if (!m_port.isOpen())
        return Sendeergebnis::NichtOffen;
    if (m_port.bytesToWrite() > 0) {
        const QDeadlineTimer frist(ausgabeMs);
        while (m_port.bytesToWrite() > 0 && !frist.hasExpired() && !m_verloren)
            m_port.waitForBytesWritten(int(qMax<qint64>(1, frist.remainingTime())));
        if (VerlustAbschliessen())
            return Sendeergebnis::Verloren;
        if (m_port.bytesToWrite() > 0)
            return Sendeergebnis::AusgangBlockiert;
    }
    if (!CTS()) {
        const QDeadlineTimer frist(ctsMs);
        bool da = false;
        while (!frist.hasExpired()) {
            if (CTS()) {
                da = true;
                break;
            }
            if (m_verloren)
                break;
            QThread::msleep(1);
        }
        // The loss is tested before the missing CTS, since a vanished device also shows no CTS and
        // would otherwise be reported as KeinCTS.
        if (VerlustAbschliessen())
            return Sendeergebnis::Verloren;
        if (!da)
            return Sendeergebnis::KeinCTS;
    }
    const char c = char(static_cast<unsigned char>(wert));
    const bool geschrieben = m_port.write(&c, 1) == 1;
    // If the device is lost before the byte leaves the buffer, VerlustAbschliessen takes it off
    // the count again.
    if (geschrieben)
        Zaehlen(m_pfad, 1);
    m_port.flush();
    if (VerlustAbschliessen())
        return Sendeergebnis::Verloren;
    if (!geschrieben)
        return Sendeergebnis::AusgangBlockiert;
    return Sendeergebnis::Gesendet;
}

bool clsSerielleSchnittstelle::CTS()
{
    // A set source decides alone, ahead of the stored choice and even with the port closed. Next
    // comes the choice to do without CTS, which counts as always on.
    if (m_ctsQuelle)
        return m_ctsQuelle();
    if (m_ohneCTS)
        return true;
    if (!m_port.isOpen())
        return false;
    const bool an = m_port.pinoutSignals().testFlag(QSerialPort::ClearToSendSignal);
    // Clearing loses no loss: PortFehler has already seen the error through the signal.
    m_port.clearError();
    if (VerlustAbschliessen())
        return false;
    return an;
}

// The break stays on until a call with false, so the caller determines its length.
bool clsSerielleSchnittstelle::setBreak(bool an)
{
    if (!m_port.isOpen())
        return false;
    const bool ok = m_port.setBreakEnabled(an);
    m_port.clearError();
    if (VerlustAbschliessen())
        return false;
    return ok;
}

// Discards input until the line has been quiet for ruheMs, but for no longer than about hoechstMs
// in all. With 50 and 200, after 180 ms the next wait lasts only 20.
void clsSerielleSchnittstelle::Leeren(int ruheMs, int hoechstMs)
{
    if (!m_port.isOpen())
        return;
    QElapsedTimer uhr;
    uhr.start();
    m_port.readAll();
    while (uhr.elapsed() < hoechstMs) {
        const int warten = int(qMin<qint64>(ruheMs, hoechstMs - uhr.elapsed()));
        // Time passes between the loop's test and the calculation, so warten can fall below 0;
        // waitForReadyRead would take -1 as a wait without limit.
        if (warten <= 0 || !m_port.waitForReadyRead(warten))
            break;
        m_port.readAll();
    }
    if (VerlustAbschliessen())
        return;
    m_port.readAll();
}

QString clsSerielleSchnittstelle::Fehlertext(QSerialPort::SerialPortError fehler) const
{
    switch (fehler) {
    case QSerialPort::DeviceNotFoundError:
        // Where the port's path is set, so the user can put it right; in
        // Latin-1 alone, as the drivers' logs take it.
        return QStringLiteral("Die Schnittstelle %1 des Anschlusses 'Comm %2' gibt es nicht. Ihren Pfad tragen Sie "
                              "unter 'Einstellungen' im Menü 'Extras', Seite 'Geräte', beim Gerät als 'Gerätedatei:' "
                              "ein.")
            .arg(m_pfad)
            .arg(m_anschluss);
    case QSerialPort::PermissionError:
        return QStringLiteral("Die Schnittstelle %1 ist belegt oder nicht freigegeben.").arg(m_pfad);
    case QSerialPort::OpenError:
        return QStringLiteral("Die Schnittstelle %1 ist bereits geöffnet.").arg(m_pfad);
    default:
        // The two-argument form of arg replaces both places in one pass, so a percent sign in the
        // path is not taken for a placeholder.
        return QStringLiteral("Die Schnittstelle %1 lässt sich nicht öffnen (%2).").arg(m_pfad, m_port.errorString());
    }
}
