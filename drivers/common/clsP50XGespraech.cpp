/*
 * Holds the P50X conversation with an Intellibox over a serial port handed in from outside.
 * Commands go through Befehl, which sends the bytes one by one and reads the first answer byte.
 * IBCommInit has to find the rate and the mode first; Auslesen then polls for events and turns the
 * lists it fetches into signals. Waits, signals and messages can run foreign code that ends the
 * conversation, so methods hold a Wache and stop once it reads false.
 */
#include "drivers/common/clsP50XGespraech.h"

#include "drivers/common/clsSerielleSchnittstelle.h"
#include "drivers/common/modP50X.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaMethod>
#include <QStringList>
#include <QTimer>

#include <cmath>

clsP50XGespraech::clsP50XGespraech(const Einstellungen& einstellungen, QObject* parent)
    : QObject(parent)
    , m_einstellungen(einstellungen)
{
}

// Takes the port to talk through, or null to let go of it; without a port, sending, reading and
// polling return at once.
void clsP50XGespraech::setSchnittstelle(clsSerielleSchnittstelle* schnittstelle)
{
    // The port let go of may be gone already: it is not touched.
    m_port = schnittstelle;
    // The number grows with each call, null included, so a loss reported late by an earlier port
    // no longer matches and raises nothing.
    const quint64 sitzung = ++m_sitzung;
    if (!m_port)
        return;
    QPointer<clsP50XGespraech> ich(this);
    m_port->setVerlustMelder([ich, sitzung] {
        if (ich && ich->m_sitzung == sitzung)
            Q_EMIT ich->Verlust();
    });
}

// ---- Waits and reports ------------------------------------------------------------

bool clsP50XGespraech::Delay(double sekunden)
{
    // The nested event loop keeps timers and handlers running, so one of them may end the
    // conversation during the wait; the result says whether it still stands. m_gewartet is raised
    // beforehand, because no member may be touched after the loop.
    Wache da(this);
    const int ms = qMax(0, int(std::lround(sekunden * 1000.0)));
    m_gewartet += ms;
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
    return bool(da);
}

// Scales the wait by the factor from the settings, 1.0 if none is set: with 0.5, Pause(0.4) lasts
// 200 ms. The waits for an answer in IBCommInit use Delay directly and keep their full length.
bool clsP50XGespraech::Pause(double sekunden)
{
    const double faktor = m_einstellungen.Pausenfaktor ? m_einstellungen.Pausenfaktor() : 1.0;
    return Delay(sekunden * faktor);
}

bool clsP50XGespraech::DoEvents()
{
    Wache da(this);
    QCoreApplication::processEvents();
    return bool(da);
}

bool clsP50XGespraech::StatusMelden(const QString& text)
{
    Wache da(this);
    Q_EMIT Status(text);
    return bool(da);
}

bool clsP50XGespraech::Meldung(const QString& text, clsTreiberMeldungen::Knoepfe knoepfe,
                               clsTreiberMeldungen::Symbol symbol, const QString& titel)
{
    Wache da(this);
    clsTreiberMeldungen::Dienst().Meldung(text, knoepfe, symbol, titel);
    return bool(da);
}

bool clsP50XGespraech::Fehlermeldung(const QString& text)
{
    return Meldung(text, m_einstellungen.Knoepfe, m_einstellungen.Symbol, m_einstellungen.Titel);
}

// Lets callers skip log texts that first have to query the port when nobody is connected to
// Protokoll.
bool clsP50XGespraech::Protokolliert() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&clsP50XGespraech::Protokoll));
}

void clsP50XGespraech::Log(const QString& eintrag, bool letzter)
{
    Q_EMIT Protokoll(eintrag, letzter);
}

bool clsP50XGespraech::Fortschritt(const QString& anzeige, const QString& status)
{
    Q_EMIT Anzeige(anzeige);
    return StatusMelden(status);
}

// ---- Serial primitives ------------------------------------------------------------

bool clsP50XGespraech::TxWait(int wert)
{
    if (!m_port)
        return false;
    // False stops the command in Senden. A missing CTS and a blocked output are also reported
    // through Status; other failures return without a text.
    switch (m_port->SendeByte(wert, CtsMs)) {
    case clsSerielleSchnittstelle::Sendeergebnis::Gesendet:
        return true;
    case clsSerielleSchnittstelle::Sendeergebnis::KeinCTS:
        StatusMelden(QStringLiteral("Keine CTS-Signal"));
        return false;
    case clsSerielleSchnittstelle::Sendeergebnis::AusgangBlockiert:
        StatusMelden(QStringLiteral("Die Schnittstelle nimmt keine Daten an"));
        return false;
    default:
        return false;
    }
}

int clsP50XGespraech::WaitRx()
{
    if (!m_port)
        return -1;
    const int wert = m_port->LeseByte(m_einstellungen.AntwortMs);
    // A timeout on an open port adds its full length to the time waited; a failed read on a port
    // no longer open adds nothing.
    if (wert < 0 && m_port->IstOffen())
        m_gewartet += m_einstellungen.AntwortMs;
    return wert;
}

// A byte missing inside a record becomes 0 if the settings ask for that; otherwise the negative
// value goes on to the decoder.
int clsP50XGespraech::Wert(int gelesen) const
{
    return m_einstellungen.ZeitueberschreitungAlsNull ? qMax(0, gelesen) : gelesen;
}

// Sends a text command and collects the answer up to and including its closing bracket. A timeout
// gives an empty string even if part of the answer had come; an answer that reaches
// MaxAntwortZeichen first is returned as far as it was read.
QString clsP50XGespraech::P50XCmd(const QString& befehl)
{
    if (!m_port)
        return QString();
    QByteArray daten;
    if (m_escape)
        daten += char(modP50X::Escape);
    daten += befehl.toLatin1();
    daten += '\r';
    m_port->Schreiben(daten);
    QByteArray antwort;
    while (antwort.size() < MaxAntwortZeichen) {
        const int c = WaitRx();
        if (c < 0)
            return QString();
        antwort += char(c);
        if (c == ']')
            break;
    }
    return QString::fromLatin1(antwort);
}

bool clsP50XGespraech::SendBreak()
{
    if (!m_port)
        return false;
    Wache da(this);
    const auto ctsText = [this] { return m_port->CTS() ? QStringLiteral("True") : QStringLiteral("False"); };
    Log(QStringLiteral("Break senden... "));
    const bool warOffen = m_port->IstOffen();
    if (!warOffen) {
        if (m_einstellungen.OeffnungsprobeVorDemBreak) {
            if (!OeffnenGefangen())
                return false;
        } else if (!m_port->Oeffnen()) {
            // The break is left out; the rate probes follow all the same.
            Log(QStringLiteral("Fehlercode: ") + QString::number(m_port->Fehlernummer()) + QStringLiteral(", ")
                + m_port->Fehlertext());
            return true;
        }
    }
    if (!Pause(0.4))
        return false;
    if (Protokolliert())
        Log(QStringLiteral("CTS-Holding vor Break: ") + ctsText());
    m_port->setBreak(true);
    if (!Pause(1.5))
        return false;
    m_port->setBreak(false);
    if (Protokolliert())
        Log(QStringLiteral("CTS-Holding nach Break: ") + ctsText());
    if (!Pause(0.6))
        return false;
    // Only a port opened here is closed again, so the caller finds it open or closed as before.
    if (!warOffen)
        m_port->Schliessen();
    Log(QStringLiteral("Break gesendet "));
    return bool(da);
}

// ---- Commands ------------------------------------------------------------------------

bool clsP50XGespraech::Senden(const QList<int>& bytes)
{
    if (!m_port)
        return false;
    Wache da(this);
    if (!modP50X::Gueltig(bytes)) {
        // A value that does not fit a byte: the command is refused whole, so
        // no truncated command reaches the command station.
        QStringList werte;
        for (int b : bytes)
            werte << QString::number(b);
        StatusMelden(QStringLiteral("Ungültiger Wert im Befehl an die Intellibox (%1), nichts gesendet")
                         .arg(werte.join(QStringLiteral(", "))));
        return false;
    }
    // The command stops at the first byte that cannot be sent.
    if (m_escape && (!TxWait(modP50X::Escape) || !da))
        return false;
    for (int b : bytes) {
        if (!TxWait(b) || !da)
            return false;
    }
    return true;
}

// Returns the first answer byte, or a negative value when there is none. m_zuletztGesendet then
// tells the reasons apart: false if the command did not go out whole, true if the station stayed
// silent. Further answer bytes are left for the caller to read.
int clsP50XGespraech::Befehl(const QList<int>& bytes)
{
    Wache da(this);
    const bool gesendet = Senden(bytes);
    if (!da)
        return -1;
    m_zuletztGesendet = gesendet;
    if (!gesendet)
        return -1;
    return WaitRx();
}

int clsP50XGespraech::NotAUS()
{
    return Befehl({ modP50X::XPwrOff });
}

// Passes the answer on unchanged; an answer of 6 is also raised as the overheating alarm before
// the caller sees it.
int clsP50XGespraech::Weiter()
{
    Wache da(this);
    const int antwort = Befehl({ modP50X::XPwrOn });
    if (da && antwort == 6)
        Q_EMIT IB(IBEvents::IBOverhaetet, modP50X::UeberhitztText());
    return antwort;
}

int clsP50XGespraech::WeicheStellen(int adresse, bool gruen, bool sperren, bool freigeben, bool ausgangEin)
{
    return Befehl(modP50X::WeicheBytes(adresse, gruen, sperren, freigeben, ausgangEin));
}

int clsP50XGespraech::Lokbefehl(int adresse, int geschwindigkeit, int richtung, int licht, int f14)
{
    return Befehl(modP50X::LokBytes(adresse, geschwindigkeit, richtung, licht, f14));
}

int clsP50XGespraech::StatusAbfrage()
{
    // The answers of the poll before are read; a byte still waiting is a
    // stray one (a late answer, noise) and would be taken for the status,
    // and the status for the next poll's flags.
    if (m_port)
        m_port->Leeren(5, 20);
    return Befehl({ modP50X::XStatus });
}

// The option number goes out low byte first: 291 is sent as 35 and 1. A value byte is read only
// after status 0; any other status, timeout included, is copied into ergebnis. If the conversation
// ends during the command, ergebnis keeps its old value.
int clsP50XGespraech::SOGet(int option, int& ergebnis)
{
    Wache da(this);
    const int status = Befehl({ modP50X::XSOGet, option & 255, (option / 256) & 255 });
    if (!da)
        return -1;
    ergebnis = status == 0 ? WaitRx() : status;
    return status;
}

// ---- Initialisation -------------------------------------------------------------------

bool clsP50XGespraech::OeffnenGefangen()
{
    // A refused port is logged and shown to the user here, so callers only have to stop on false.
    if (m_port->Oeffnen())
        return true;
    Log(QStringLiteral("Com-Port ist belegt!"));
    Meldung(m_port->Fehlertext() + QLatin1Char('\n') + m_einstellungen.Porthinweis, m_einstellungen.Knoepfe,
            m_einstellungen.Symbol, m_einstellungen.Porttitel);
    return false;
}

// Tries to bring the station out of text mode with one text command, sent without the escape byte.
// Only the exact answer of carriage return and closing bracket counts as success; then the escape
// is on again and the port closed, so the caller has to open it anew.
bool clsP50XGespraech::Textmodusreparatur()
{
    Wache da(this);
    Log(QStringLiteral("Fehler 0 "));
    m_escape = false;
    const QString antwort = P50XCmd(QStringLiteral("ZzA0"));
    if (antwort != QStringLiteral("\r]")) {
        Meldung(QStringLiteral("Please reset the IB!"), clsTreiberMeldungen::OkAbbrechen, clsTreiberMeldungen::KeinSymbol,
                QStringLiteral("Error!"));
        if (da)
            m_port->Schliessen();
        return false;
    }
    m_escape = true;
    m_port->Schliessen();
    return true;
}

// Runs break, rate search, mode check and rate switch in this order. True leaves the port open,
// either at the wanted rate or, in the download state, at the rate just probed; m_download tells
// the two apart. False means a failure or a conversation that ended meanwhile.
bool clsP50XGespraech::IBCommInit(qint32 gewuenschteRate)
{
    if (!m_port)
        return false;
    Wache da(this);
    if (!Fortschritt(QStringLiteral("Sending Break..."), m_einstellungen.Breakstatus) || !DoEvents())
        return false;
    if (m_einstellungen.OeffnungsprobeVorDemBreak) {
        // From here on a port that cannot be opened ends the initialisation
        // with a message.
        if (!OeffnenGefangen())
            return false;
        m_port->Schliessen();
    }
    if (!SendBreak())
        return false;

    qint32 rate = modP50X::ErsteRate;
    m_escape = true;
    m_p50x = true;
    m_download = false;
    m_gefunden = false;
    while (rate <= modP50X::LetzteRate) {
        const QString text = QStringLiteral("Checking ") + QString::number(rate) + QStringLiteral(" bps");
        if (!Fortschritt(text, text))
            return false;
        Log(text);
        if (!DoEvents())
            return false;
        m_port->setEinstellungen(QString::number(rate) + QStringLiteral(",n,8,2"));
        if (!OeffnenGefangen())
            return false;
        if (Protokolliert())
            Log(QStringLiteral("CTS-Holding: ") + (m_port->CTS() ? QStringLiteral("True") : QStringLiteral("False")));
        Log(QStringLiteral("Sende ") + QString::number(modP50X::XNop));
        // Bypasses Senden: XNop goes out without escape byte and CTS wait, and the 0.2 seconds
        // after it are the time the station has to answer.
        m_port->Schreiben(QByteArray(1, char(modP50X::XNop)));
        if (!Delay(0.2))
            return false;
        // The number of characters decides: two confirm the rate, exactly one is looked at more
        // closely, and any other number, none included, moves on to the next rate.
        const int n = m_port->Eingangszahl();
        Log(QStringLiteral("Ergebnis: ") + QString::number(n) + QStringLiteral(" Zeichen"));
        if (n == 1) {
            const QByteArray zeichen = m_port->Lesen(1);
            Log(QStringLiteral("Unerwartetes Ergebnis: ") + QString::number(zeichen.isEmpty() ? 0 : quint8(zeichen[0])));
            // This answer marks the download state: the method returns with the port open, without
            // mode check or rate switch, and m_gefunden stays false.
            if (zeichen == QByteArray("D")) {
                m_download = true;
                return true;
            }
            if (!Textmodusreparatur())
                return false;
            // A repaired station counts as found at this rate; the port is closed here too, and
            // the mode check opens it again.
            m_gefunden = true;
            break;
        }
        if (n == 2) {
            Log(QStringLiteral("Aktuelle Ergbnis entspricht Erwartung "));
            m_port->Schliessen();
            m_gefunden = true;
            break;
        }
        Log(QStringLiteral("Baudrate ") + QString::number(rate) + QStringLiteral(" nicht gefunden"));
        m_port->Schliessen();
        rate *= 2;
        if (!Pause(0.1))
            return false;
    }
    if (!m_gefunden) {
        if (!Fehlermeldung(m_einstellungen.KeineRate))
            return false;
        Log(QStringLiteral("Es konnte keine gültige Baudrate gefunden werden!"), true);
        return false;
    }

    // Mode check, repeated after each repair of the text mode.
    m_gefundeneRate = rate;
    // Each long answer costs one repair and a new pass; the one after MaxReparaturen repairs gives
    // up instead of looping forever.
    int reparaturen = 0;
    for (;;) {
        if (!OeffnenGefangen())
            return false;
        Log(QStringLiteral("Aktuelle Baudrate ist: ") + QString::number(rate));
        Log(QStringLiteral("Sende 'X' + Chr$(13)"));
        m_port->Schreiben(QByteArrayLiteral("X\r"));
        if (!Delay(0.2))
            return false;
        const int n = m_port->Eingangszahl();
        Log(QStringLiteral("Antwort ist ") + QString::number(n) + QStringLiteral(" Zeichen lang"));
        if (n == 2 || n == 3) {
            Log(QStringLiteral("Ergebnis erwartet"));
            // The characters are taken out so that they cannot pass for the answer to the next
            // command.
            m_port->Lesen(n);
            break;
        }
        if (n > 10) {
            Log(QStringLiteral("Ergebnis nicht erwartet"));
            // The long answer of the text mode is dropped, so the repair
            // reads the reply to its own command.
            m_port->Leeren();
            if (++reparaturen > MaxReparaturen) {
                const QString text = QStringLiteral("Die Intellibox bleibt nach %1 Reparaturen im Textmodus. "
                                                    "Bitte setzen Sie die Intellibox zurück!")
                                         .arg(MaxReparaturen);
                m_port->Schliessen();
                if (!StatusMelden(text))
                    return false;
                Fehlermeldung(text);
                return false;
            }
            if (!Textmodusreparatur())
                return false;
            continue;
        }
        // Reached with 0, 1 or 4 to 10 characters, which is taken to mean that the extended
        // protocol is switched off.
        if (!Fehlermeldung(QStringLiteral("Please re-enable the P50X protocol!")))
            return false;
        Log(QStringLiteral("Das erweiterte Protokoll ist nicht aktiviert"));
        m_p50x = false;
        m_port->Schliessen();
        return false;
    }

    // Switch the command station to the wanted rate.
    const QString neueRate = QString::number(gewuenschteRate);
    if (!Fortschritt(QStringLiteral("Setting ") + neueRate + QStringLiteral(" bps"),
                     m_einstellungen.Ratenstatus.arg(neueRate))
        || !DoEvents())
        return false;
    if (!Pause(0.2))
        return false;
    // The command has to go out at the old rate, where the station still listens; only then is the
    // port closed and opened at the new one. For 19200 the command text is "b 19200" and the
    // settings are " 19200,n,8,2".
    P50XCmd(QStringLiteral("b ") + neueRate);
    m_port->Schliessen();
    m_port->setEinstellungen(QLatin1Char(' ') + neueRate + QStringLiteral(",n,8,2"));
    if (!OeffnenGefangen())
        return false;
    Log(QStringLiteral("Setzte Baudrate auf ") + neueRate, true);
    // If set, the first Auslesen sends XSensOff and fetches the sensor list without waiting for an
    // event flag.
    m_ersteAbfrage = m_einstellungen.XSensOffZuBeginn;
    return DoEvents();
}

// ---- Event poll ---------------------------------------------------------------------------

void clsP50XGespraech::Auslesen()
{
    if (!m_port)
        return;
    Wache da(this);
    if (m_ersteAbfrage) {
        // Cleared before the command, so a failed or nested poll does not send XSensOff again.
        m_ersteAbfrage = false;
        // XSensOff is answered by one byte; it is read, so that the sensor
        // list that follows starts clean.
        const int antwort = Befehl({ modP50X::XSensOff });
        if (!da || Verloren())
            return;
        if (antwort != 0) {
            m_port->Leeren();
            if (!StatusMelden(QStringLiteral("Die Intellibox hat XSensOff nicht bestätigt (Antwort %1); "
                                             "Eingang verworfen")
                                  .arg(antwort)))
                return;
        }
        if (!SensorEvent())
            return;
    }

    const int e1 = Befehl({ modP50X::XEvent });
    if (!da || e1 < 0)
        return;
    int e2 = 0;
    int e3 = 0;
    // Bit 7 of a flag byte announces another one. With e1 = 0xA1 a second byte is read, and bits 0
    // and 5 ask for the locomotive and turnout lists. A byte announced but not received counts as
    // 0 and raises nothing.
    if (e1 & 0x80)
        e2 = qMax(0, WaitRx());
    if (e2 & 0x80)
        e3 = qMax(0, WaitRx());

    // An alarm by which the station switched the track power off is
    // raised before the lists: a command that an event of the lists brings
    // about must find the layout stopped already. The other alarms follow
    // the lists.
    const int flags[] = { 0, e1, e2, e3 };
    // Goes through the alarm table and raises the set alarms on one side of StromAus, so the two
    // calls below split them without overlap. Index 0 of flags is a filler: flagbyte 1 stands for
    // e1.
    const auto alarme = [&](bool stromAus) {
        for (const modP50X::Alarm& alarm : modP50X::Alarme()) {
            if (!(flags[alarm.flagbyte] & (1 << alarm.bit)) || StromAus(alarm.ereignis) != stromAus)
                continue;
            Q_EMIT IB(alarm.ereignis, alarm.text);
            if (!da)
                return false;
        }
        return true;
    };
    if (!alarme(true))
        return;

    if ((e1 & 0x01) && !LokEvent())
        return;
    if ((e1 & 0x20) && !WeichenEvent())
        return;
    if ((e1 & 0x04) && !SensorEvent())
        return;
    alarme(false);
}

// The records of a list are read whole before their events are raised, so a
// command that an event handler sends cannot fall into the middle of a list.
// Each list returns false when the conversation ended meanwhile.

bool clsP50XGespraech::LokEvent()
{
    Wache da(this);
    // A list that could not be requested is skipped, and the poll goes on as long as the
    // conversation stands.
    if (!Senden({ modP50X::XEvtLok }))
        return bool(da);
    QList<modP50X::LokMeldung> meldungen;
    bool ende = false;
    for (int i = 0; i < m_einstellungen.MaxLokSaetze; ++i) {
        const int b0 = WaitRx();
        // The list ends at its end marker or when the command station falls
        // silent; a record with speed 0 is a record like any other.
        if (b0 < 0 || b0 == 0x80) {
            ende = true;
            break;
        }
        // Such a value starts no record and is skipped, though it uses up one pass.
        if (b0 > 0x80)
            continue;
        const int b1 = WaitRx();
        const int b2 = WaitRx();
        const int b3 = WaitRx();
        const int b4 = WaitRx();
        // Silence on all four bytes ends the list without a record; if just some are missing, Wert
        // treats them as the settings say.
        if (b1 < 0 && b2 < 0 && b3 < 0 && b4 < 0) {
            ende = true;
            break;
        }
        meldungen << modP50X::LokDekodieren(b0, Wert(b1), Wert(b2), Wert(b3), Wert(b4));
    }
    bool zuViele = false;
    // After the last permitted pass the end marker may still follow; anything else, silence
    // included, counts as too many, and the input is discarded.
    if (!ende && WaitRx() != 0x80) {
        zuViele = true;
        m_port->Leeren();
    }
    for (const modP50X::LokMeldung& m : std::as_const(meldungen)) {
        Q_EMIT Lok(m.adresse, m.richtung, m.funktion, m.xF, m.geschwindigkeit, m.absGeschw);
        if (!da)
            return false;
    }
    if (zuViele)
        return StatusMelden(QStringLiteral("Mehr als %1 Lokmeldungen von der Intellibox; Eingang verworfen")
                                .arg(m_einstellungen.MaxLokSaetze));
    return true;
}

bool clsP50XGespraech::WeichenEvent()
{
    Wache da(this);
    if (!Senden({ modP50X::XEvtTrn }))
        return bool(da);
    const int n = qMax(0, WaitRx());
    // From 11 records on, a text asks for patience and is cleared after the signals: for a count
    // of 12, up to 24 bytes are read before the empty status follows.
    if (n > 10 && !StatusMelden(QString::number(n) + QStringLiteral(" Weichenrückmeldungen, bitte warte")))
        return false;
    QList<modP50X::WeichenMeldung> meldungen;
    for (int i = 0; i < n; ++i) {
        const int low = WaitRx();
        const int high = WaitRx();
        if (low < 0 && high < 0)
            break;
        const modP50X::WeichenMeldung m = modP50X::WeicheDekodieren(Wert(low), Wert(high));
        // A record without a positive address names no turnout and is dropped.
        if (m.adresse > 0)
            meldungen << m;
    }
    for (const modP50X::WeichenMeldung& m : std::as_const(meldungen)) {
        Q_EMIT Weiche(m.adresse, m.stellung);
        if (!da)
            return false;
    }
    if (n >= 11)
        return StatusMelden(QString());
    return true;
}

bool clsP50XGespraech::SensorEvent()
{
    Wache da(this);
    if (!Senden({ modP50X::XEvtSen }))
        return bool(da);
    struct Satz
    {
        int modul, r1, r2;
    };
    QList<Satz> saetze;
    bool ende = false;
    int unvollstaendig = 0;
    for (int i = 0; i < MaxSensorSaetze; ++i) {
        const int modul = WaitRx();
        if (modul <= 0) {
            ende = true;
            break;
        }
        const int r1 = WaitRx();
        // After a missed first byte the second is not waited for, which saves a timeout.
        const int r2 = r1 < 0 ? -1 : WaitRx();
        if (r1 < 0 || r2 < 0) {
            // No answer is no contact state: the module keeps its last one.
            unvollstaendig = modul;
            ende = true;
            m_port->Leeren();
            break;
        }
        saetze << Satz{ modul, r1, r2 };
    }
    bool zuViele = false;
    if (!ende && WaitRx() != 0) {
        zuViele = true;
        m_port->Leeren();
    }
    // Modules read completely before the list broke off are still reported; the texts about what
    // is missing follow them.
    for (const Satz& s : std::as_const(saetze)) {
        Q_EMIT S88(qint16(s.modul), qint16(s.r1), qint16(s.r2));
        if (!da)
            return false;
    }
    if (unvollstaendig
        && !StatusMelden(QStringLiteral("Rückmeldemodul %1 antwortet nicht vollständig (Zeitüberschreitung); "
                                        "sein letzter Zustand bleibt.")
                             .arg(unvollstaendig)))
        return false;
    if (zuViele)
        return StatusMelden(QStringLiteral("Mehr als %1 Rückmeldesätze von der Intellibox; Eingang verworfen")
                                .arg(MaxSensorSaetze));
    return true;
}

// ---- Loss of the command station ---------------------------------------------------------

bool clsP50XGespraech::Verloren() const
{
    return m_port && m_port->Verloren();
}

void clsP50XGespraech::VerlustMelden(qint32 anschluss, const QString& pfad)
{
    const QString text = QStringLiteral("Die Verbindung zur Intellibox an 'COM%1' (%2) ist abgebrochen!\n"
                                        "Überprüfen Sie den Anschluss und verbinden Sie danach neu!")
                             .arg(anschluss)
                             .arg(pfad);
    // Copied before the signal, because a handler may end the conversation. For the same reason
    // the message goes straight to the service and not through Meldung, which works on this
    // object.
    const QString titel = m_einstellungen.Verlusttitel;
    // The user is told also when a handler of the status ends the
    // conversation: nothing of it is touched afterwards.
    Q_EMIT Status(QStringLiteral("Verbindung zur Intellibox unterbrochen"));
    clsTreiberMeldungen::Dienst().Meldung(text, clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information, titel);
}
