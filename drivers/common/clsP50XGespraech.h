#pragma once

#include "drivers/common/IBEvents.h"
#include "drivers/common/clsTreiberMeldungen.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class clsSerielleSchnittstelle;

// The P50X conversation with an Intellibox, one for the Intellibox drivers of
// both libraries: the waits, the byte send, a command with its answer, the
// text commands, the break, the rate search with the mode check and the
// repair of the text mode, the switch to the wanted rate, and the event poll
// with its lists. The bytes come from modP50X.
//
// The driver owns the serial port and binds the conversation to it
// (setSchnittstelle). The conversation reports through its signals; the
// driver passes them on as its own events. What differs between the drivers
// is a setting (Einstellungen).
//
// A handler of a signal or of a message may take the driver offline or delete
// it, and with it the conversation or its port. Every routine therefore
// checks after each wait, message and signal that the conversation is still
// there on the port it began with (Wache), and ends at once otherwise; it
// then returns false (or -1, or an empty text).
class clsP50XGespraech : public QObject
{
    Q_OBJECT

public:
    struct Einstellungen
    {
        // How long a read waits for a character, in milliseconds.
        int AntwortMs = 500;
        // A read that times out inside a locomotive or turnout record counts
        // as 0 (else as -1).
        bool ZeitueberschreitungAlsNull = false;
        // The first poll after a successful initialisation sends XSensOff,
        // so that the station reports every feedback module once.
        bool XSensOffZuBeginn = false;
        // Before the break the port is opened and closed once, and a port
        // the break cannot open ends the initialisation with the message of
        // the port. Without it a port that does not open leaves the break
        // out; the opening of the rate probes reports it.
        bool OeffnungsprobeVorDemBreak = false;
        // At most this many records of one locomotive list are taken.
        int MaxLokSaetze = 100;
        // Scale of the pure pauses (break, between rate probes, before the
        // rate change), read at every pause; nullptr is real time.
        double (*Pausenfaktor)() = nullptr;

        // Status text of the break.
        QString Breakstatus;
        // Status text of the rate change; %1 is the rate.
        QString Ratenstatus;
        // Message when no rate answers the probe.
        QString KeineRate;
        // Line below the port's error text when the port does not open.
        QString Porthinweis;
        // Buttons, symbol and title of the messages of the initialisation.
        clsTreiberMeldungen::Knoepfe Knoepfe = clsTreiberMeldungen::NurOk;
        clsTreiberMeldungen::Symbol Symbol = clsTreiberMeldungen::Information;
        QString Titel;
        // Title of the message of a port that does not open.
        QString Porttitel;
        // Title of the message of a lost command station.
        QString Verlusttitel;
    };

    // Made at the start of a piece of work: true while the conversation is
    // still there and bound to the same port.
    class Wache
    {
    public:
        explicit Wache(clsP50XGespraech* gespraech)
            : m_gespraech(gespraech)
            , m_sitzung(gespraech->m_sitzung)
        {
        }
        explicit operator bool() const { return m_gespraech && m_gespraech->m_sitzung == m_sitzung; }

    private:
        QPointer<clsP50XGespraech> m_gespraech;
        quint64 m_sitzung;
    };

    explicit clsP50XGespraech(const Einstellungen& einstellungen, QObject* parent = nullptr);

    // The port (not owned); nullptr lets go of it. Every binding begins a new
    // session: work of the one before ends at its next check. The port's loss
    // announcer is the conversation's (signal Verlust).
    void setSchnittstelle(clsSerielleSchnittstelle* schnittstelle);
    clsSerielleSchnittstelle* Schnittstelle() const { return m_port; }

    // State of the conversation.
    // Escape flag: "x" before every command.
    bool Escape() const { return m_escape; }
    void setEscape(bool wert) { m_escape = wert; }
    // P50X flag: set when the rate search begins, cleared when the mode check fails.
    bool P50X() const { return m_p50x; }
    void setP50X(bool wert) { m_p50x = wert; }
    // The probe was answered with "D": the station is in download mode.
    bool Download() const { return m_download; }
    // A rate answered the probe, and which.
    bool Gefunden() const { return m_gefunden; }
    qint32 GefundeneRate() const { return m_gefundeneRate; }
    // The next poll is the first one (see XSensOffZuBeginn).
    bool ErsteAbfrage() const { return m_ersteAbfrage; }
    // Whether the last command went out whole.
    bool ZuletztGesendet() const { return m_zuletztGesendet; }
    // The waiting the conversation has done so far, in milliseconds as it
    // meant them: its pauses, and the answers it waited for in vain (a
    // read that ran out on an open port), however long the machine took.
    qint64 Gewartet() const { return m_gewartet; }

    // Waits and reports; false when the conversation ended meanwhile.
    // Waits the time with the event loop running.
    bool Delay(double sekunden);
    // A pure pause: Delay scaled by the Pausenfaktor.
    bool Pause(double sekunden);
    bool DoEvents();
    bool StatusMelden(const QString& text);
    bool Meldung(const QString& text, clsTreiberMeldungen::Knoepfe knoepfe, clsTreiberMeldungen::Symbol symbol,
                 const QString& titel = QString());

    // Serial primitives.
    // Writes one byte after the output buffer is empty and CTS is on.
    bool TxWait(int wert);
    // One character 0..255, or -1 after AntwortMs without one.
    int WaitRx();
    // A text command (the escape first when set) and its reply up to "]";
    // the empty text when the reply stops.
    QString P50XCmd(const QString& befehl);
    bool SendBreak();

    // Commands. Senden writes the bytes (the escape first when set) and
    // refuses a command with a value beyond a byte whole; Befehl adds the
    // read of the one answer byte (-1: none).
    bool Senden(const QList<int>& bytes);
    int Befehl(const QList<int>& bytes);
    int NotAUS();
    // XPwrOn; an answer of 6 raises IB(IBOverhaetet).
    int Weiter();
    int WeicheStellen(int adresse, bool gruen, bool sperren, bool freigeben, bool ausgangEin = true);
    int Lokbefehl(int adresse, int geschwindigkeit, int richtung, int licht, int f14);
    // XStatus: the station's status byte, -1 when none came (modP50X::StromEin
    // reads the track power from it).
    int StatusAbfrage();
    // XSOGet; result the status byte, ergebnis the value (or the status when not 0).
    int SOGet(int option, int& ergebnis);

    // The initialisation: break, rate search, mode check, rate change to
    // gewuenschteRate. True when connected (port open at the new rate) or
    // when the station is in download mode (Download(), port left open).
    bool IBCommInit(qint32 gewuenschteRate);

    // The event poll: XEvent and the lists it names; raises the events.
    void Auslesen();

    // Whether the device of the bound port was lost.
    bool Verloren() const;
    // Tells of a lost command station: the status text and one message (with
    // Verlusttitel), also when a handler of the status ends the conversation.
    void VerlustMelden(qint32 anschluss, const QString& pfad);

    static constexpr int CtsMs = 1000;
    // Bounds against a faulty command station.
    static constexpr int MaxSensorSaetze = 255;
    static constexpr int MaxReparaturen = 3;
    static constexpr int MaxAntwortZeichen = 1024;

Q_SIGNALS:
    // The events of the drivers.
    void Status(const QString& Statusmeldung);
    void S88(qint16 Modul, qint16 Reihe1, qint16 Reihe2);
    void Weiche(qint16 Adresse, bool Stellung);
    void Lok(qint16 Adresse, bool Richtung, bool Funktion, qint16 xF, qint16 Geschwindigkeit, qint16 AbsGeschw);
    void IB(IBEvents Ereignis, const QString& Text);
    // Progress of the initialisation in a status label's words. Its handler
    // must not end the conversation.
    void Anzeige(const QString& text);
    // One entry of the log of the initialisation; letzter: the log ends with
    // it. Its handler must not end the conversation.
    void Protokoll(const QString& eintrag, bool letzter);
    // The device of the bound port was lost (from the event loop, once).
    void Verlust();

private:
    bool OeffnenGefangen();
    bool Textmodusreparatur();
    bool Fehlermeldung(const QString& text);
    // Anzeige and Status of one step of the initialisation.
    bool Fortschritt(const QString& anzeige, const QString& status);
    bool LokEvent();
    bool WeichenEvent();
    bool SensorEvent();
    // A read inside a record, with the time-out as the setting says.
    int Wert(int gelesen) const;
    void Log(const QString& eintrag, bool letzter = false);
    // Whether anyone keeps the log (entries that read the line are made only then).
    bool Protokolliert() const;

    Einstellungen m_einstellungen;
    clsSerielleSchnittstelle* m_port = nullptr;
    quint64 m_sitzung = 0;
    bool m_escape = false;
    bool m_p50x = false;
    bool m_download = false;
    bool m_gefunden = false;
    qint32 m_gefundeneRate = 0;
    bool m_ersteAbfrage = false;
    bool m_zuletztGesendet = false;
    qint64 m_gewartet = 0;
};
