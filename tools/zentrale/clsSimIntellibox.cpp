/*
 * Simulates the serial side of an Intellibox. Empfangen collects single bytes into frames; text
 * lines go to Textzeile, binary commands through Ausfuehren to Antwort, and what they return is
 * the reply for the wire. The methods for tests and the console queue sensor, turnout and
 * locomotive news, which the host learns of by polling XEvent and then fetches with the matching
 * XEvt command. Trains move either on the ways, which advance at XEvent, or on an optional layout,
 * which advances in Fortschreiten. Public methods that touch this state take m_sperre, while the
 * private handlers expect it to be held already.
 */
#include "tools/zentrale/clsSimIntellibox.h"

#include "tools/zentrale/modSimRahmen.h"

#include <utility>

using modSimRahmen::Byte;
using modSimRahmen::Zahl;

namespace {
// Command codes that follow the escape byte 'x'. All have bit 7 set, which is how Empfangen tells
// them from escaped text.
constexpr int XLok = 0x80;
constexpr int XTrnt = 0x90;
constexpr int XSensOff = 0x99;
constexpr int XStatus = 0xA2;
constexpr int XSOGet = 0xA4;
constexpr int XHalt = 0xA5;
constexpr int XPwrOff = 0xA6;
constexpr int XPwrOn = 0xA7;
constexpr int XNop = 0xC4;
constexpr int XEvent = 0xC8;
constexpr int XEvtLok = 0xC9;
constexpr int XEvtTrn = 0xCA;
constexpr int XEvtSen = 0xCB;

// Checked by the callers that take a rate from text; setBaudrate itself accepts any number.
bool GueltigeRate(int rate)
{
    return rate == 2400 || rate == 4800 || rate == 9600 || rate == 19200 || rate == 38400;
}
}

clsSimIntellibox::clsSimIntellibox(qint32 baudrate)
    : m_baudrate(baudrate)
{
}

qint32 clsSimIntellibox::Baudrate() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_baudrate;
}

void clsSimIntellibox::setBaudrate(qint32 rate)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_baudrate = rate;
}

// Drops a half-received frame, because its remaining bytes would be read under the rules of
// another mode.
void clsSimIntellibox::setModus(Modus modus)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_modus = modus;
    m_zustand = Zustand::Frei;
}

clsSimIntellibox::Modus clsSimIntellibox::Betriebsart() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_modus;
}

// The reply to the baud rate probe in P50X mode; in text mode the one from setTextSondenAntwort is
// sent, and download mode answers with a fixed "D".
void clsSimIntellibox::setSondenAntwort(const QByteArray& antwort)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_sondenAntwort = antwort;
}

void clsSimIntellibox::setTextSondenAntwort(const QByteArray& antwort)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_textSondenAntwort = antwort;
}

// The reply to the line "X" in P50X mode; setTextAntwort sets the one for text mode.
void clsSimIntellibox::setModusAntwort(const QByteArray& antwort)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_modusAntwort = antwort;
}

void clsSimIntellibox::setTextAntwort(const QByteArray& antwort)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_textAntwort = antwort;
}

void clsSimIntellibox::setReparaturAntwort(const QByteArray& antwort)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_reparaturAntwort = antwort;
}

// Decides whether the repair command really brings the station back to P50X. Its reply is the same
// either way, so a repair that is answered but has no effect can be played.
void clsSimIntellibox::setReparaturWirkt(bool wirkt)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_reparaturWirkt = wirkt;
}

// While this is set, XPwrOn and the go key are refused. Clearing it does not bring the power back;
// that takes a new command or key.
void clsSimIntellibox::setUeberhitzt(bool ueberhitzt)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_ueberhitzt = ueberhitzt;
    // An overheated station has switched its track power off.
    if (ueberhitzt) {
        m_strom = false;
        if (m_anlage)
            m_anlage->setStrom(false);
    }
}

// Answers queue up per command code and are used once each, in order. Only escaped binary commands
// consume them, not the bare probe byte or text lines.
void clsSimIntellibox::AntwortErsetzen(int befehl, const QByteArray& antwort)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_ersatz[befehl] << antwort;
}

// The module is queued for the next poll even if the bytes equal the old ones. The list holds a
// module once and keeps the order in which modules were first queued.
void clsSimIntellibox::S88(int modul, int reihe1, int reihe2)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_module[modul] = qMakePair(reihe1 & 0xFF, reihe2 & 0xFF);
    if (!m_geaenderteModule.contains(modul))
        m_geaenderteModule << modul;
}

void clsSimIntellibox::Kontakt(int nummer, bool belegt)
{
    std::lock_guard<std::mutex> l(m_sperre);
    const int modul = modSimRahmen::KontaktSetzen(m_module, nummer, belegt);
    if (modul > 0 && !m_geaenderteModule.contains(modul))
        m_geaenderteModule << modul;
}

// Packs the message as XEvtTrn sends it: the low address byte, then the upper three address bits
// with green in bit 7. Address 300 green gives 0x2C and 0x81. It is a message only; Weichenlage
// does not change.
void clsSimIntellibox::Weiche(int adresse, bool gruen)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_weichen << qMakePair(adresse & 0xFF, ((adresse >> 8) & 7) | (gruen ? 0x80 : 0));
}

// Builds the five-byte record of XEvtLok. The fourth byte holds the upper six address bits, bit 7
// when richtung is false and bit 6 for funktion: address 1000 with both true ends in 0xE8, 0x43,
// then the absolute speed. LokRoh takes the lock, so this method must not hold it.
void clsSimIntellibox::Lok(int adresse, int geschwindigkeit, bool richtung, bool funktion, int xF, int absGeschw)
{
    QByteArray satz;
    satz += Byte(geschwindigkeit);
    satz += Byte(xF);
    satz += Byte(adresse & 0xFF);
    satz += Byte(((adresse >> 8) & 0x3F) | (richtung ? 0 : 0x80) | (funktion ? 0x40 : 0));
    satz += Byte(absGeschw);
    LokRoh(satz);
}

// The record goes out as given, without a length check, so a test can also send a malformed one.
void clsSimIntellibox::LokRoh(const QByteArray& satz)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_loks << satz;
}

// The power state is held twice: m_strom answers XStatus and stops the ways, and the layout has
// its own flag. Both must be switched together, or one set of trains would run on without power.
void clsSimIntellibox::Taste(bool go)
{
    std::lock_guard<std::mutex> l(m_sperre);
    if (!go) {
        // The stop key: the power goes off, and the next XEvent says so.
        m_alarm1 |= 0x08;
        m_strom = false;
        if (m_anlage)
            m_anlage->setStrom(false);
        Beobachten(QStringLiteral("Stop-Taste: Gleisspannung aus"));
        return;
    }
    // The go key: the power comes on unless the station is overheated; no
    // event tells of it.
    if (m_ueberhitzt) {
        Beobachten(QStringLiteral("Go-Taste: überhitzt, Gleisspannung bleibt aus"));
        return;
    }
    m_strom = true;
    if (m_anlage)
        m_anlage->setStrom(true);
    Beobachten(QStringLiteral("Go-Taste: Gleisspannung ein"));
}

// Codes that break out of the switch also cut the power; those that return at once only leave
// their bit. Bits add up until Ereignisse sends them, so two alarms before a poll arrive together.
// An unknown code changes nothing and gives false.
bool clsSimIntellibox::Alarm(int code)
{
    std::lock_guard<std::mutex> l(m_sperre);
    // The stop key, a short circuit at a booster and overheating switch the
    // track power off.
    switch (code) {
    case 300: m_alarm3 |= 0x02; return true;
    case 310: m_alarm1 |= 0x08; break;
    case 320: m_alarm2 |= 0x01; break;
    case 330: m_alarm2 |= 0x02; return true;
    case 340: m_alarm2 |= 0x04; break;
    case 350: m_alarm2 |= 0x08; return true;
    case 360: m_alarm2 |= 0x10; return true;
    case 370: m_alarm2 |= 0x20; break;
    default: return false;
    }
    m_strom = false;
    if (m_anlage)
        m_anlage->setStrom(false);
    return true;
}

QList<QByteArray> clsSimIntellibox::Befehle() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_befehle;
}

// Leaves out the bare XEvent frames, so that a test can compare commands however often the host
// polled. The fetching commands such as XEvtSen stay in the list.
QList<QByteArray> clsSimIntellibox::BefehleOhneAbfragen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    QList<QByteArray> ergebnis;
    for (const QByteArray& b : m_befehle)
        if (b != QByteArray("x\xC8", 2))
            ergebnis << b;
    return ergebnis;
}

// Reads and empties the list under one lock, so a command that arrives between a separate read and
// clear cannot be lost.
QList<QByteArray> clsSimIntellibox::BefehleNehmen()
{
    std::lock_guard<std::mutex> l(m_sperre);
    return std::exchange(m_befehle, {});
}

void clsSimIntellibox::BefehleLeeren()
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_befehle.clear();
}

bool clsSimIntellibox::Strom() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_strom;
}

int clsSimIntellibox::Modusabfragen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_modusabfragen;
}

int clsSimIntellibox::Reparaturen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_reparaturen;
}

// The position last set by XTrnt, or -1 if the address was not switched yet.
int clsSimIntellibox::Weichenlage(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_lagen.value(adresse, -1);
}

// An emergency stop, speed 1 on the wire, reads as 0 here.
int clsSimIntellibox::Fahrstufe(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_fahrwege.Fahrstufe(adresse);
}

void clsSimIntellibox::setFahrweg(int adresse, const QList<int>& kontakte)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setFahrweg(adresse, kontakte);
}

void clsSimIntellibox::setWeg(int adresse, const QList<clsSimFahrwege::Stelle>& stellen)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setWeg(adresse, stellen);
}

void clsSimIntellibox::setZuglaenge(int adresse, int stellen)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setZuglaenge(adresse, stellen);
}

// Findings of the ways only; those of the layout are reached through MitAnlage.
QStringList clsSimIntellibox::Befunde() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_fahrwege.Befunde();
}

void clsSimIntellibox::setAnlage(std::unique_ptr<clsSimAnlage> anlage)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_anlage = std::move(anlage);
    // Waiting commands belong to the old layout, and the due time is measured on its clock, so
    // neither may carry over to the new one.
    m_schaltungen.clear();
    m_naechsteSchaltung = 0;
    if (m_anlage) {
        m_strom = true;
        m_anlage->setStrom(true);
        // The layout calls this observer from within its own methods, which run here with m_sperre
        // held.
        m_anlage->setBeobachter([this](const QString& text) { Beobachten(text); });
    }
}

// The function runs under the lock, so it must not call a method of this class that takes
// m_sperre: the mutex is not recursive. It must not keep the reference either, since setAnlage can
// destroy the layout later. False means there is no layout and the function was not called.
bool clsSimIntellibox::MitAnlage(const std::function<void(clsSimAnlage&)>& f)
{
    std::lock_guard<std::mutex> l(m_sperre);
    if (!m_anlage)
        return false;
    f(*m_anlage);
    return true;
}

void clsSimIntellibox::setFahrwegtakt(qint64 ms)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.setTakt(ms);
}

bool clsSimIntellibox::FahrwegFaellig() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    // Without track power no train moves.
    return m_strom && m_fahrwege.Faellig();
}

// Example with two waiting commands, both clocks at 0 and 1500 ms to go: the first switches at 0,
// the layout runs 1000 ms, the second switches, and the remaining 500 ms pass in one step. A
// command that is due is carried out even when no time is left.
void clsSimIntellibox::Fortschreiten(qint64 ms)
{
    std::lock_guard<std::mutex> l(m_sperre);
    m_fahrwege.Fortschreiten(ms);
    if (!m_anlage)
        return;
    // One switching command a second; the layout runs on between them.
    while (true) {
        if (!m_schaltungen.isEmpty() && m_anlage->Zeit() >= m_naechsteSchaltung) {
            const QPair<int, int> s = m_schaltungen.takeFirst();
            m_anlage->Schalten(s.first, s.second);
            // The pause outlasts an emptied queue, so a command that arrives shortly after still
            // waits for the full second.
            m_naechsteSchaltung = m_anlage->Zeit() + 1000;
            continue;
        }
        if (ms <= 0)
            break;
        // Runs up to the next due command at most, so that it takes effect at its exact time. The
        // lower bound of 1 guarantees progress in the loop.
        const qint64 schritt = m_schaltungen.isEmpty() ? ms : qBound<qint64>(1, m_naechsteSchaltung - m_anlage->Zeit(), ms);
        m_anlage->Fortschreiten(schritt);
        ms -= schritt;
    }
}

int clsSimIntellibox::Lesungen() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_lesungen;
}

int clsSimIntellibox::Weichenbefehle() const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_weichenbefehle;
}

QList<int> clsSimIntellibox::Fahrweg(int adresse) const
{
    std::lock_guard<std::mutex> l(m_sperre);
    return m_fahrwege.Fahrweg(adresse);
}

// Parameter bytes after the command code. Codes not listed have none, so an unknown one is
// executed at once and gets an empty answer instead of swallowing the bytes that follow.
int clsSimIntellibox::Parameterzahl(int befehl)
{
    switch (befehl) {
    case XLok: return 4;
    case XTrnt:
    case XSOGet: return 2;
    default: return 0;
    }
}

// Takes one byte and returns the reply it completes, or nothing while a frame is still open. For
// example 'x', 0x90, 0x05, 0xC0 runs from Frei through NachEscape to Binaer with two bytes
// outstanding, and the last byte executes the command.
QByteArray clsSimIntellibox::Empfangen(quint8 b)
{
    std::lock_guard<std::mutex> l(m_sperre);
    if (m_modus == Modus::Download) {
        // Only the probe is answered, with "D".
        if (b == XNop) {
            m_befehle << Byte(b);
            Beobachten(QStringLiteral("Baudratenprobe (Download-Modus)"));
            return QByteArrayLiteral("D");
        }
        return QByteArray();
    }
    switch (m_zustand) {
    case Zustand::Frei:
        // The probe counts only between frames; inside one, the same value is an ordinary
        // parameter byte.
        if (b == XNop) {
            m_befehle << Byte(b);
            Beobachten(QStringLiteral("Baudratenprobe bei %1 bps").arg(m_baudrate));
            return m_modus == Modus::P50X ? m_sondenAntwort : m_textSondenAntwort;
        }
        // In text mode 'x' has no special meaning and starts a normal line.
        if (m_modus == Modus::P50X && b == 'x') {
            m_rahmen = Byte(b);
            m_zustand = Zustand::NachEscape;
            return QByteArray();
        }
        // Other high bytes outside a frame are logged but open no frame, so noise cannot shift the
        // frames after it.
        if (b >= 0x80) {
            m_befehle << Byte(b);
            return QByteArray();
        }
        m_rahmen = Byte(b);
        m_textEscape = false;
        // A lone carriage return is a complete, empty line and needs no further byte.
        if (b == '\r') {
            m_zustand = Zustand::Frei;
            return Textzeile(m_rahmen, false);
        }
        m_zustand = Zustand::Text;
        return QByteArray();
    case Zustand::NachEscape:
        m_rahmen += Byte(b);
        // A high byte here is a command code; a low one begins escaped text such as "xb9600",
        // which runs to the carriage return.
        if (b >= 0x80) {
            m_noch = Parameterzahl(b);
            if (m_noch == 0) {
                m_zustand = Zustand::Frei;
                return Ausfuehren(m_rahmen);
            }
            m_zustand = Zustand::Binaer;
            return QByteArray();
        }
        m_textEscape = true;
        if (b == '\r') {
            m_zustand = Zustand::Frei;
            return Textzeile(m_rahmen, true);
        }
        m_zustand = Zustand::Text;
        return QByteArray();
    case Zustand::Binaer:
        m_rahmen += Byte(b);
        if (--m_noch > 0)
            return QByteArray();
        // Back to Frei before the command is executed, so the next byte starts a new frame.
        m_zustand = Zustand::Frei;
        return Ausfuehren(m_rahmen);
    case Zustand::Text:
        m_rahmen += Byte(b);
        if (b == '\r') {
            m_zustand = Zustand::Frei;
            return Textzeile(m_rahmen, m_textEscape);
        }
        // A line that reaches 257 bytes without a carriage return is logged and dropped
        // unanswered, which keeps the buffer bounded and frees the parser.
        if (m_rahmen.size() > 256) {
            m_befehle << m_rahmen;
            m_zustand = Zustand::Frei;
        }
        return QByteArray();
    }
    return QByteArray();
}

// Handles one complete line with the lock held. The log gets the raw frame; the comparisons use
// the text without the escape byte and the carriage return. The order of the checks matters: the
// mode query and the repair must come before the general refusal of text mode.
QByteArray clsSimIntellibox::Textzeile(const QByteArray& rahmen, bool escape)
{
    m_befehle << rahmen;
    QByteArray text = rahmen;
    if (escape)
        text.remove(0, 1);
    text.chop(1);
    if (!escape && text == "X") {
        ++m_modusabfragen;
        Beobachten(QStringLiteral("Modusabfrage"));
        return m_modus == Modus::P50X ? m_modusAntwort : m_textAntwort;
    }
    // Accepted with or without the escape, and in text mode too, since that is the mode it is
    // meant to leave.
    if (text == "ZzA0") {
        ++m_reparaturen;
        Beobachten(QStringLiteral("Textmodus-Reparatur"));
        if (m_reparaturWirkt)
            m_modus = Modus::P50X;
        return m_reparaturAntwort;
    }
    if (m_modus == Modus::Textmodus)
        return QByteArrayLiteral("?\r]");
    if (escape && (text.startsWith('b') || text.startsWith('B'))) {
        bool ok = false;
        // Spaces around the number are allowed, so "b 9600" works like "b9600". An unusable rate
        // leaves the present one in force.
        const int rate = QString::fromLatin1(text.mid(1)).trimmed().toInt(&ok);
        if (ok && GueltigeRate(rate)) {
            // The reply goes out at the old rate; then the station listens at
            // the new one.
            Beobachten(QStringLiteral("Baudrate %1 bps").arg(rate));
            m_baudrate = rate;
            return QByteArrayLiteral("\r]");
        }
        return QByteArrayLiteral("?\r]");
    }
    // Other escaped lines are just acknowledged with the prompt; unescaped ones get no reply in
    // P50X mode.
    return escape ? QByteArrayLiteral("]") : QByteArray();
}

// Builds the answer to XEvent, one to three bytes long. Bit 7 of a byte announces the next one, so
// the bytes are worked out from the last to the first: alarm 300 alone gives 0x80, 0x80, 0x02. The
// alarm bits are cleared once sent, while the bits for locomotives, sensors and turnouts return at
// each poll until their lists are fetched.
QByteArray clsSimIntellibox::Ereignisse()
{
    int e1 = m_alarm1;
    if (!m_loks.isEmpty())
        e1 |= 0x01;
    if (!m_geaenderteModule.isEmpty())
        e1 |= 0x04;
    if (!m_weichen.isEmpty())
        e1 |= 0x20;
    int e2 = m_alarm2;
    const int e3 = m_alarm3;
    if (e3)
        e2 |= 0x80;
    if (e2)
        e1 |= 0x80;
    m_alarm1 = m_alarm2 = m_alarm3 = 0;
    QByteArray antwort = Byte(e1);
    if (e1 & 0x80)
        antwort += Byte(e2);
    if (e2 & 0x80)
        antwort += Byte(e3);
    return antwort;
}

// Frame index 0 is the escape and index 1 the code, so p(1) reads index 2, the first parameter.
QByteArray clsSimIntellibox::Ausfuehren(const QByteArray& rahmen)
{
    m_befehle << rahmen;
    const int befehl = quint8(rahmen.at(1));
    const std::function<int(int)> p = [&rahmen](int i) { return int(quint8(rahmen.at(i + 1))); };
    const QByteArray antwort = Antwort(befehl, p);
    if (m_ersatz.contains(befehl)) {
        // The command takes effect; only its answer is replaced.
        QList<QByteArray>& liste = m_ersatz[befehl];
        const QByteArray ersatz = liste.takeFirst();
        // An emptied list must be removed, because contains would still find it and takeFirst
        // needs an element.
        if (liste.isEmpty())
            m_ersatz.remove(befehl);
        return ersatz;
    }
    return antwort;
}

// Carries out one command with the lock held and returns its reply; the leading 0 in many replies
// stands for success. An unknown code gives an empty reply.
QByteArray clsSimIntellibox::Antwort(int befehl, const std::function<int(int)>& p)
{
    switch (befehl) {
    case XLok: {
        // The address comes low byte first: 0xE8, 0x03 is 232 + 768 = 1000.
        const int adresse = p(1) + 256 * p(2);
        const int flags = p(4);
        // Speed 1 is the emergency stop.
        m_fahrwege.setFahrstufe(adresse, p(3) > 1 ? p(3) : 0);
        // The layout counts in steps 0 to 14, so the wire speed is divided by 9: 63 gives 7 and
        // 126 gives 14. Speed 0 brakes with momentum, speed 1 stops at once.
        if (m_anlage) {
            m_anlage->setVorwaerts(adresse, (flags & 0x20) != 0);
            if (p(3) == 1)
                m_anlage->Nothalt(adresse);
            else
                m_anlage->Fahrstufe(adresse, p(3) / 9.0);
        }
        Beobachten(QStringLiteral("XLok Adresse %1, Fahrstufe %2, Richtung %3, Licht %4, F1-F4 %5")
                       .arg(adresse)
                       .arg(p(3))
                       .arg((flags & 0x20) ? QStringLiteral("1") : QStringLiteral("0"),
                            (flags & 0x10) ? QStringLiteral("an") : QStringLiteral("aus"))
                       .arg(flags & 0x0F));
        return Byte(0);
    }
    case XTrnt: {
        // The second byte holds the upper three address bits, bit 6 for output on and bit 7 for
        // green: 0x05, 0xC1 switches address 261 to green.
        const int adresse = p(1) + 256 * (p(2) & 0x07);
        ++m_weichenbefehle;
        // Switching an output off is acknowledged and counted, but moves nothing.
        if (p(2) & 0x40) {
            // The old position must be read before it is overwritten, as Gestellt compares the
            // two.
            const int alt = m_lagen.value(adresse, -1);
            m_lagen[adresse] = (p(2) & 0x80) ? 1 : 0;
            m_fahrwege.Gestellt(adresse, m_lagen[adresse], alt, [this](const QString& text) { Beobachten(text); });
            // Not switched at once: Fortschreiten passes the queue on at one command a second,
            // while Weichenlage shows the new position immediately.
            if (m_anlage)
                m_schaltungen << qMakePair(adresse, m_lagen[adresse]);
        }
        Beobachten(QStringLiteral("XTrnt Weiche %1 %2%3")
                       .arg(adresse)
                       .arg((p(2) & 0x80) ? QStringLiteral("grün") : QStringLiteral("rot"),
                            (p(2) & 0x40) ? QStringLiteral("") : QStringLiteral(" (Ausgang aus)")));
        return Byte(0);
    }
    case XSOGet:
        // An option that has no value reads as 0, with the same success byte in front.
        return Byte(0) + Byte(m_optionen.value(p(1) + 256 * p(2), 0));
    case XStatus:
        // One status byte; bit 3 is the track power. Bit 7 clear: no
        // further byte follows.
        return Byte(m_strom ? 0x08 : 0x00);
    case XHalt:
        if (m_anlage)
            m_anlage->NothaltAlle();
        Beobachten(QStringLiteral("XHalt"));
        return Byte(0);
    case XPwrOff:
        m_strom = false;
        if (m_anlage)
            m_anlage->setStrom(false);
        Beobachten(QStringLiteral("XPwrOff: Gleisspannung aus"));
        return Byte(0);
    case XPwrOn:
        // The refusal leaves the power state as it is and answers with 6 instead of 0.
        if (m_ueberhitzt) {
            Beobachten(QStringLiteral("XPwrOn abgelehnt: überhitzt"));
            return Byte(6);
        }
        m_strom = true;
        if (m_anlage)
            m_anlage->setStrom(true);
        Beobachten(QStringLiteral("XPwrOn: Gleisspannung ein"));
        return Byte(0);
    case XSensOff:
        // Queues each module in m_module, so the next XEvtSen sends their states again even if
        // nothing changed.
        for (auto it = m_module.cbegin(); it != m_module.cend(); ++it)
            if (!m_geaenderteModule.contains(it.key()))
                m_geaenderteModule << it.key();
        return Byte(0);
    case XNop:
        return Byte(0);
    // The poll itself drives the ways: trains move first, then changed modules are collected, and
    // only then is the answer built, so a contact reached in this poll is already announced by it.
    case XEvent: {
        // Without track power no train moves.
        const QList<int> bewegt
            = !m_strom ? QList<int>()
                       : m_fahrwege.Bewegen(
                           m_module, 0, [this](int a) { return m_lagen.value(a, -1); },
                           [this](const QString& text) { Beobachten(text); });
        // Bewegen can name a module twice, once for the tail and once for the front, hence the
        // check.
        for (int modul : bewegt)
            if (!m_geaenderteModule.contains(modul))
                m_geaenderteModule << modul;
        if (m_anlage)
            for (int modul : m_anlage->Geaendert())
                if (!m_geaenderteModule.contains(modul))
                    m_geaenderteModule << modul;
        // A poll without news ends a read; one with news ends with the
        // read of the modules.
        if (m_geaenderteModule.isEmpty())
            ++m_lesungen;
        return Ereignisse();
    }
    case XEvtLok: {
        QByteArray antwort;
        for (const QByteArray& satz : std::as_const(m_loks))
            antwort += satz;
        m_loks.clear();
        // 0x80 ends the list, and is the whole answer when nothing is waiting.
        return antwort + Byte(0x80);
    }
    case XEvtTrn: {
        // The count must fit one byte. Of 300 messages 255 go out now, and the other 45 keep the
        // turnout bit set for the next poll.
        const int n = int(qMin<qsizetype>(m_weichen.size(), 255));
        QByteArray antwort = Byte(n);
        for (int i = 0; i < n; ++i) {
            const QPair<int, int> w = m_weichen.takeFirst();
            antwort += Byte(w.first) + Byte(w.second);
        }
        return antwort;
    }
    case XEvtSen: {
        QByteArray antwort;
        for (int modul : std::as_const(m_geaenderteModule)) {
            // Works on a copy, so contacts set by hand and those covered by layout trains are
            // merged for the reply without changing the stored state.
            QPair<int, int> w = m_module.value(modul);
            if (m_anlage) {
                // Reading lets go the contacts the layout holds, so it is done only for modules
                // whose bytes are sent here.
                const QPair<int, int> zuege = m_anlage->Lesen(modul);
                w.first |= zuege.first;
                w.second |= zuege.second;
            }
            antwort += Byte(modul) + Byte(w.first) + Byte(w.second);
        }
        m_geaenderteModule.clear();
        ++m_lesungen;
        // A module number of 0 ends the list.
        return antwort + Byte(0);
    }
    default:
        return QByteArray();
    }
}

QString clsSimIntellibox::Hilfe() const
{
    bool anlage = false;
    {
        std::lock_guard<std::mutex> l(m_sperre);
        anlage = m_anlage != nullptr;
    }
    return QStringLiteral("Befehle der Intellibox:\n") + modSimRahmen::Rueckmeldehilfe()
           + (anlage ? clsSimAnlage::Hilfe() : QString())
           + QStringLiteral(
               "  weiche <adr> gruen|rot    Weichenmeldung vom Stellpult\n"
               "  lok <adr> <fahrstufe> vor|rueck [licht] [f <bits>]   Lokmeldung vom Handregler\n"
               "  alarm <code>              300 Überlauf, 310 Stoptaste, 320..370 Kurzschlüsse, Überhitzung\n"
               "  stop                      Stop-Taste: Gleisspannung aus (gemeldet wie alarm 310)\n"
               "  go                        Go-Taste: Gleisspannung wieder ein (nicht gemeldet, nur XStatus zeigt es)\n"
               "  ueberhitzt an|aus         XPwrOn mit 6 beantworten\n"
               "  modus p50x|text|download  Betriebsart\n"
               "  rate <bps>                eigene Baudrate (2400..38400)\n"
               "  zustand                   Baudrate, Betriebsart, Gleisspannung");
}

// Offers the line to the feedback commands first, then to the layout, then to the station's own;
// the first text that is not empty is the answer, and an empty one means nobody knew the command.
// The lock is not held throughout, because the methods called here take it themselves.
QString clsSimIntellibox::Handbefehl(const QString& zeile)
{
    const QStringList w = modSimRahmen::Woerter(zeile);
    if (w.isEmpty())
        return QString();
    const QString rueckmeldung = modSimRahmen::Rueckmeldebefehl(
        w, 255, [this](int nr, bool an) { Kontakt(nr, an); }, [this](int m, int r1, int r2) { S88(m, r1, r2); },
        QStringLiteral("gemeldet"));
    if (!rueckmeldung.isEmpty())
        return rueckmeldung;
    {
        // This lock must end with its block: the branches below call Weiche, Lok, Alarm and
        // others, which lock again.
        std::lock_guard<std::mutex> l(m_sperre);
        if (m_anlage) {
            const QString anlage = m_anlage->Handbefehl(w);
            if (!anlage.isEmpty())
                return anlage;
        }
    }
    const QString befehl = w[0].toLower();
    bool ok1 = false, ok2 = false, ok3 = false;
    if (befehl == QLatin1String("weiche") && w.size() == 3) {
        const int adr = Zahl(w[1], &ok1);
        // 2047 is the largest address that fits the eleven bits Weiche packs.
        if (!ok1 || adr < 1 || adr > 2047)
            return QStringLiteral("Ungültige Weichenadresse");
        const bool gruen = w[2].toLower() != QLatin1String("rot");
        Weiche(adr, gruen);
        return QStringLiteral("Weiche %1 %2 gemeldet").arg(adr).arg(gruen ? QStringLiteral("grün") : QStringLiteral("rot"));
    }
    if (befehl == QLatin1String("lok") && w.size() >= 4) {
        const int adr = Zahl(w[1], &ok1), fs = Zahl(w[2], &ok2);
        // The address limit matches the fourteen bits of the locomotive record.
        if (!ok1 || !ok2 || adr < 0 || adr > 16383 || fs < 0 || fs > 127)
            return QStringLiteral("Ungültige Werte");
        // Any word but "rueck" means forwards, just as any word but "rot" means green for a
        // turnout.
        const bool vor = w[3].toLower() != QLatin1String("rueck");
        bool licht = false;
        int f = 0;
        for (int i = 4; i < w.size(); ++i) {
            if (w[i].toLower() == QLatin1String("licht"))
                licht = true;
            else if (w[i].toLower() == QLatin1String("f") && i + 1 < w.size())
                f = Zahl(w[++i], &ok3);
        }
        // The typed speed serves as both the reported and the absolute speed.
        Lok(adr, fs, vor, licht, f, fs);
        return QStringLiteral("Lok %1 gemeldet").arg(adr);
    }
    if (befehl == QLatin1String("alarm") && w.size() == 2) {
        const int code = Zahl(w[1], &ok1);
        return ok1 && Alarm(code) ? QStringLiteral("Alarm %1 gemeldet").arg(code) : QStringLiteral("Unbekannter Alarm");
    }
    if ((befehl == QLatin1String("go") || befehl == QLatin1String("stop")) && w.size() == 1) {
        const bool go = befehl == QLatin1String("go");
        Taste(go);
        // The answer reads the actual state, since an overheated station ignores the go key.
        return Strom() ? QStringLiteral("Gleisspannung ein") : QStringLiteral("Gleisspannung aus");
    }
    if (befehl == QLatin1String("ueberhitzt") && w.size() == 2) {
        setUeberhitzt(w[1].toLower() == QLatin1String("an"));
        return QStringLiteral("Überhitzung %1").arg(w[1]);
    }
    if (befehl == QLatin1String("modus") && w.size() == 2) {
        const QString m = w[1].toLower();
        if (m == QLatin1String("p50x"))
            setModus(Modus::P50X);
        else if (m == QLatin1String("text"))
            setModus(Modus::Textmodus);
        else if (m == QLatin1String("download"))
            setModus(Modus::Download);
        else
            return QStringLiteral("Unbekannte Betriebsart");
        return QStringLiteral("Betriebsart %1").arg(m);
    }
    if (befehl == QLatin1String("rate") && w.size() == 2) {
        const int rate = Zahl(w[1], &ok1);
        if (!ok1 || !GueltigeRate(rate))
            return QStringLiteral("Ungültige Baudrate");
        setBaudrate(rate);
        return QStringLiteral("Baudrate %1 bps").arg(rate);
    }
    if (befehl == QLatin1String("zustand")) {
        // Locked once for all three values, so they belong to the same moment.
        std::lock_guard<std::mutex> l(m_sperre);
        const char* modus = m_modus == Modus::P50X ? "P50X" : m_modus == Modus::Textmodus ? "Textmodus" : "Download";
        return QStringLiteral("Baudrate %1 bps, Betriebsart %2, Gleisspannung %3")
            .arg(m_baudrate)
            .arg(QString::fromLatin1(modus), m_strom ? QStringLiteral("ein") : QStringLiteral("aus"));
    }
    return QString();
}
