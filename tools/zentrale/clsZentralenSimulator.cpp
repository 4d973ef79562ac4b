/*
 * Runs a command station's protocol behind a pseudo-terminal. A thread of its own waits in Lauf
 * for bytes from the driver; Verarbeiten compares the line rate with the personality's, then
 * either passes the bytes on or files them as discarded, and Schreiben sends the collected answer.
 * Typed commands arrive through Handbefehl on the caller's thread and can write to the same line.
 * So m_sperre guards the two byte logs, and m_schreibsperre keeps one answer from mixing with
 * another. Beenden joins the thread before it closes the descriptors the thread uses.
 */
#include "tools/zentrale/clsZentralenSimulator.h"

#include "tools/zentrale/modSimRahmen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
// The rate the line has while no driver holds it open: the simulator sets
// it, and a driver's port puts it back when it closes. No driver uses it.
constexpr speed_t RuheRate = B50;

// A rate outside the table, RuheRate included, gives 0, which no personality with a positive
// Baudrate matches.
qint32 Rate(speed_t s)
{
    switch (s) {
    case B300: return 300;
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}
}

clsZentralenSimulator::clsZentralenSimulator(std::unique_ptr<clsSimulatorPersoenlichkeit> persoenlichkeit)
    : m_persoenlichkeit(std::move(persoenlichkeit))
{
}

clsZentralenSimulator::~clsZentralenSimulator()
{
    Beenden();
}

bool clsZentralenSimulator::Starten()
{
    if (m_master >= 0)
        return true;
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        // The text is built before Beenden runs, because its close calls may change errno.
        m_fehlertext = QStringLiteral("Kein Pseudo-Terminal: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        Beenden();
        return false;
    }
    const char* name = ptsname(m_master);
    if (!name) {
        m_fehlertext = QStringLiteral("Pseudo-Terminal ohne Namen");
        Beenden();
        return false;
    }
    m_pfad = QString::fromLocal8Bit(name);
    // The simulator keeps the driver's side open itself, so the pty lives on
    // while the driver closes and reopens its port; the line starts raw.
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave >= 0) {
        termios t{};
        if (tcgetattr(m_slave, &t) == 0) {
            // Raw mode stops the terminal layer from echoing, buffering by line or translating
            // bytes, which would alter a binary protocol.
            cfmakeraw(&t);
            cfsetispeed(&t, RuheRate);
            cfsetospeed(&t, RuheRate);
            tcsetattr(m_slave, TCSANOW, &t);
        }
    }
    // Non-blocking, so a write to a driver that doesn't read returns EAGAIN and Schreiben can give
    // up instead of hanging.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    if (pipe(m_wecker) != 0) {
        m_fehlertext = QStringLiteral("Keine Pipe: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        Beenden();
        return false;
    }
    // Beenden leaves the flag set; unless it is cleared before the thread starts, Lauf would
    // return at once after a restart.
    m_ende = false;
    m_faden = std::thread([this] { Lauf(); });
    return true;
}

void clsZentralenSimulator::Beenden()
{
    // The flag is set before the wake byte is written, so the thread finds it set when poll
    // returns.
    m_ende = true;
    if (m_wecker[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const ssize_t n = ::write(m_wecker[1], &c, 1);
    }
    if (m_faden.joinable())
        m_faden.join();
    // Setting each descriptor to -1 lets a second call, such as the destructor's after an explicit
    // Beenden, find nothing to close, and lets Starten open a new pty.
    for (int* fd : { &m_wecker[0], &m_wecker[1], &m_slave, &m_master }) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void clsZentralenSimulator::Lauf()
{
    unsigned char puffer[512];
    while (!m_ende) {
        pollfd fds[2] = { { m_master, POLLIN, 0 }, { m_wecker[0], POLLIN, 0 } };
        // The pipe ends the wait early; the 200 ms limit makes the loop look at m_ende even
        // without a wake byte.
        const int r = ::poll(fds, 2, 200);
        if (m_ende)
            break;
        if (r <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(m_master, puffer, sizeof puffer);
            if (n > 0) {
                Verarbeiten(puffer, int(n));
                // Counted only after Verarbeiten, so a caller that sees the total reach the bytes
                // written knows they were handled.
                m_erhalten += n;
            }
            else if (n < 0 && errno != EAGAIN && errno != EINTR)
                ::usleep(20000);
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            ::usleep(20000);
        }
    }
}

void clsZentralenSimulator::Verarbeiten(const unsigned char* daten, int anzahl)
{
    termios t{};
    qint32 rate = 0;
    bool ruhe = false;
    // If the query fails, rate stays 0 and ruhe false, so the block is treated as sent at a wrong
    // rate.
    if (tcgetattr(m_master, &t) == 0) {
        rate = Rate(cfgetispeed(&t));
        ruhe = cfgetispeed(&t) == RuheRate;
    }
    // Bytes read after the driver closed its port were written before, at
    // the rate the line had then (a real line sends them before it closes).
    if (ruhe)
        rate = m_leitungsrate;
    // Kept for the next block: if the driver sent at 2400 and closed, the line reads B50, and the
    // stored 2400 still lets the late bytes match a 2400 personality.
    m_leitungsrate = rate;
    QByteArray antwort;
    {
        // Held while the personality handles the block, so nothing it calls from there may use
        // Empfangen, Verworfen or ProtokollLeeren of this class: std::mutex is not recursive.
        std::lock_guard<std::mutex> l(m_sperre);
        const bool passt = rate == m_persoenlichkeit->Baudrate();
        for (int i = 0; i < anzahl; ++i) {
            if (!passt) {
                m_verworfen += char(daten[i]);
                continue;
            }
            m_empfangen += char(daten[i]);
            antwort += m_persoenlichkeit->Empfangen(daten[i]);
        }
    }
    // Muting drops only the answer; the personality has already acted on the bytes. The write
    // happens outside m_sperre, so a slow driver doesn't hold up readers of the logs.
    if (!antwort.isEmpty() && !m_stumm)
        Schreiben(antwort);
}

void clsZentralenSimulator::Schreiben(const QByteArray& daten)
{
    std::lock_guard<std::mutex> l(m_schreibsperre);
    if (m_master < 0)
        return;
    qsizetype geschrieben = 0;
    int versuche = 0;
    // Only tries without progress count, and they are not reset: after 100 of them, about 100 ms
    // of sleep, the rest is dropped.
    while (geschrieben < daten.size() && versuche < 100) {
        const ssize_t n = ::write(m_master, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (n > 0) {
            geschrieben += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        ++versuche;
        ::usleep(1000);
    }
}

QByteArray clsZentralenSimulator::Empfangen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_empfangen;
}

QByteArray clsZentralenSimulator::Verworfen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_verworfen;
}

void clsZentralenSimulator::ProtokollLeeren()
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_empfangen.clear();
    m_verworfen.clear();
}

void clsZentralenSimulator::Senden(const QByteArray& daten)
{
    Schreiben(daten);
}

QString clsZentralenSimulator::Handbefehl(const QString& zeile)
{
    const QStringList w = modSimRahmen::Woerter(zeile);
    if (w.isEmpty())
        return QString();
    const QString befehl = w[0].toLower();
    if (befehl == QLatin1String("hilfe") || befehl == QLatin1String("?")) {
        return m_persoenlichkeit->Hilfe()
               + QStringLiteral("\n  roh <hex> <hex> ...       Bytes sofort an den Treiber senden"
                                "\n  stumm an|aus              keine Antworten mehr / wieder antworten"
                                "\n  ende                      Simulator beenden");
    }
    if (befehl == QLatin1String("roh")) {
        QByteArray daten;
        for (int i = 1; i < w.size(); ++i) {
            bool ok = false;
            const int b = w[i].toInt(&ok, 16);
            // One bad word ends the command before anything is sent: "roh 61 zz" writes no byte,
            // "roh 61 c0" writes two.
            if (!ok || b < 0 || b > 255)
                return QStringLiteral("Kein Byte: %1").arg(w[i]);
            daten += char(b);
        }
        Senden(daten);
        return QStringLiteral("%1 Bytes gesendet").arg(daten.size());
    }
    if (befehl == QLatin1String("stumm") && w.size() == 2) {
        setStumm(w[1].toLower() == QLatin1String("an"));
        return Stumm() ? QStringLiteral("Der Simulator antwortet nicht mehr") : QStringLiteral("Der Simulator antwortet");
    }
    // The personality gets the whole line and splits it itself.
    return m_persoenlichkeit->Handbefehl(zeile);
}
