#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <functional>

// The serial line of a driver, over QSerialPort.
//
// The drivers name a port by its number (1 for the first port). The number is
// turned into a device path through the settings store: organisation
// "Ralvento", application "KelmEdit", section "Schnittstellen", key "Port<n>"
// (for example Port1=/dev/ttyUSB0); without an entry the path is
// /dev/ttyS<n-1>. Beside it, "OhneCTS<n>" (True/False, default False) skips the
// CTS check for ports without a CTS line (pseudo-terminals, many USB
// adapters).
//
// Bytes pass unchanged in both directions (raw line, zero bytes kept). Opening
// the port drops whatever an earlier session left in its buffers.
//
// A device that goes away while the port is open (the line hangs up, a read
// finds the end of the line, a write fails for want of the device) is lost:
// the layer closes the port at once, so nothing waits or polls on a dead
// line, Verloren() reads true until the next opening, and the loss
// announcer runs once, from the event loop. The loss is found by every call
// of the layer and, while nobody calls, by the event loop itself.
class clsSerielleSchnittstelle
{
public:
    enum class Sendeergebnis { Gesendet, KeinCTS, AusgangBlockiert, NichtOffen, UngueltigerWert, Verloren };
    // Why the last opening failed: the device is missing, taken by another
    // program (or this one), not accessible to the user, or something else.
    enum class Oeffnungsfehler { Keiner, NichtVorhanden, Belegt, KeinZugriff, Sonstiger };

    clsSerielleSchnittstelle();
    ~clsSerielleSchnittstelle();
    clsSerielleSchnittstelle(const clsSerielleSchnittstelle&) = delete;
    clsSerielleSchnittstelle& operator=(const clsSerielleSchnittstelle&) = delete;

    // Settings store entries of the port map.
    static QString Einstellungsanwendung() { return QStringLiteral("KelmEdit"); }
    static QString Einstellungsabschnitt() { return QStringLiteral("Schnittstellen"); }
    static QString PortSchluessel(qint32 anschluss);
    static QString OhneCTSSchluessel(qint32 anschluss);
    // Device path of port number n ("" for numbers below 1).
    static QString Geraetepfad(qint32 anschluss);
    // Whether the CTS check is skipped for port number n.
    static bool OhneCTSEingestellt(qint32 anschluss);
    // Writes the map entries (used by tests and tools).
    static void setGeraetepfad(qint32 anschluss, const QString& pfad);
    static void setOhneCTSEingestellt(qint32 anschluss, bool ohne);

    // Port number; takes effect at the next opening.
    void setAnschluss(qint32 anschluss) { m_anschluss = anschluss; }
    qint32 Anschluss() const { return m_anschluss; }

    // Line settings "rate,parity,data bits,stop bits", e.g. "2400,n,8,2".
    // Blanks around the parts are allowed. False for a text it cannot use.
    bool setEinstellungen(const QString& text);
    QString Einstellungen() const { return m_einstellungen; }
    qint32 Baudrate() const { return m_baud; }

    // Opens the port of the number set; false with Fehlertext() on failure.
    bool Oeffnen();
    void Schliessen();
    bool IstOffen() const;
    // German text of the last failure to open.
    QString Fehlertext() const { return m_fehlertext; }
    // Kind and number (QSerialPort::SerialPortError) of the last failure to
    // open.
    Oeffnungsfehler Fehlerart() const { return m_fehlerart; }
    int Fehlernummer() const { return m_fehlernummer; }
    // Device path of the last opening.
    QString Pfad() const { return m_pfad; }
    // Bytes handed to the line of a device path so far, by every driver of
    // the process (each plugin has its own copy of this class: the count
    // lives on the application object). A count for the tests, which move a
    // simulated layout on only once its station has received them all; it
    // decides nothing. Bytes still waiting in the port when it closes are
    // taken off again.
    static qint64 Geschrieben(const QString& pfad);
    // Whether the CTS check is skipped (from the settings at opening).
    bool OhneCTS() const { return m_ohneCTS; }

    // Number of received characters waiting to be read.
    int Eingangszahl();
    // Number of characters not yet written to the line.
    int Ausgangszahl() const;
    // Reads up to n waiting characters.
    QByteArray Lesen(int n);
    // Waits up to ms milliseconds for one character and returns its value
    // 0..255, or -1 when none came. Window messages are not processed.
    int LeseByte(int ms);
    // Writes the bytes at once, without waits for the line.
    bool Schreiben(const QByteArray& daten);
    // Waits up to ausgabeMs for an empty output buffer, then up to ctsMs for
    // CTS, then writes the one byte. Nothing is written when a wait runs out.
    Sendeergebnis SendeByte(int wert, int ctsMs = 1000, int ausgabeMs = 1000);
    // State of the CTS line (true when the CTS check is skipped).
    bool CTS();
    bool setBreak(bool an);
    // Reads and drops input until the line has been quiet for ruheMs, at
    // most hoechstMs in all.
    void Leeren(int ruheMs = 50, int hoechstMs = 500);

    // Whether the device was lost while the port was open (see above); the
    // port is closed then. Cleared by the next successful opening.
    bool Verloren() const { return m_verloren; }
    // Runs once per loss, from the event loop and never inside a call of
    // this layer, after the port was closed; not when the port was opened
    // again meanwhile. It runs inside an event of the port: it may take
    // the owner of the layer down only by deferring its deletion.
    void setVerlustMelder(std::function<void()> melder) { m_verlustMelder = std::move(melder); }

    // Replaces the CTS line by a function (tests of lines whose CTS cannot be
    // steered, such as pseudo-terminals). An empty function restores the line.
    void setCTSQuelle(std::function<bool()> quelle) { m_ctsQuelle = std::move(quelle); }

private:
    void Einlesen();
    // Error report of the port: marks the loss when the error means one.
    void PortFehler(QSerialPort::SerialPortError fehler);
    // Whether the line has hung up (or the descriptor is no longer valid).
    bool Aufgelegt() const;
    // Closes the port after a loss (outside every call of the port itself);
    // true when the device is lost.
    bool VerlustAbschliessen();
    // Runs the announcer of the loss of session sitzung, once.
    void VerlustMelden(quint64 sitzung);
    QString Fehlertext(QSerialPort::SerialPortError fehler) const;

    QSerialPort m_port;
    qint32 m_anschluss = 1;
    QString m_einstellungen = QStringLiteral("9600,n,8,1");
    qint32 m_baud = 9600;
    QSerialPort::Parity m_paritaet = QSerialPort::NoParity;
    QSerialPort::DataBits m_datenbits = QSerialPort::Data8;
    QSerialPort::StopBits m_stoppbits = QSerialPort::OneStop;
    QString m_fehlertext;
    Oeffnungsfehler m_fehlerart = Oeffnungsfehler::Keiner;
    int m_fehlernummer = 0;
    QString m_pfad;
    bool m_ohneCTS = false;
    std::function<bool()> m_ctsQuelle;
    // Counts the openings: a late report of a loss belongs to its session.
    quint64 m_sitzung = 0;
    bool m_oeffnet = false;
    bool m_verloren = false;
    bool m_gemeldet = false;
    std::function<void()> m_verlustMelder;
};
