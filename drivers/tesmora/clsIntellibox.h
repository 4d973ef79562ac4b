#pragma once

#include "drivers/common/clsIBWeichentakt.h"
#include "drivers/common/clsIntellibox.h"
#include "drivers/common/clsP50XGespraech.h"

#include <QFile>
#include <QList>
#include <QPointer>

#include <memory>

namespace Tesmora {

class colIBWeichen;
class frmContainer;

// Intellibox driver class of the Tesmora library. It speaks P50X through the
// conversation of both driver libraries, with Tesmora's settings: a read
// waits at most 0.3 s, answers of commands read as 0 after a time-out, the
// first poll sends no XSensOff, and turnout commands are switched off again
// after the queue has run empty. Each object has its own host with its own
// port and timer.
//
// An Intellibox that goes away while online (the serial layer finds its line
// lost) takes the driver offline on its own: the poll stops, the port is
// closed, Online reads false, Status carries "Verbindung zur Intellibox
// unterbrochen" and one message tells the user. Nothing more is written
// until it connects again.
//
// With "StartLogFile" set (settings application "RalventoInterface", section
// "Settings") the object writes a log of its initialisation to IBinit.log in
// the user's data folder (Logdatei()).
class clsIntellibox : public ::clsIntellibox
{
    Q_OBJECT

public:
    explicit clsIntellibox(QObject* parent = nullptr);
    ~clsIntellibox() override;

    qint16 Halt() override;
    bool P50() const override { return m_gespraech.Escape(); }
    void setP50(bool wert) override { m_gespraech.setEscape(wert); }
    bool P50X() const override { return m_gespraech.P50X(); }
    void setP50X(bool wert) override { m_gespraech.setP50X(wert); }
    void Funktionsdecoder(qint16 Adresse, qint16 F1to8) override;
    void Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer, bool Sperren = false,
                       bool Freigeben = false) override;
    QString BefehlSenden(const QString& Befehl) override;
    void setOnline(bool wert) override;
    qint16 LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, qint16 Direction, qint16 Lumiere, qint16 F14) override;
    bool Online() const override { return m_online; }
    qint16 Weiter() override;
    qint16 NotAUS() override;
    qint32 ComPort() const override { return m_comPort; }
    void setComPort(qint32 wert) override;
    qint32 Baudrate() const override { return m_baudrate; }
    void setBaudrate(qint32 wert) override;

    // Library-internal operations.

    // Event poll, run by timerIntern of the host.
    void Auslesen();
    // Turnout step, run by timerIntern after each event poll.
    void WeichenTakt();
    // The turnout queue, created when first asked for.
    colIBWeichen& Weichenliste();
    // The host while online or connecting (nullptr otherwise).
    frmContainer* Container() const;
    bool Download() const { return m_gespraech.Download(); }
    bool Gefunden() const { return m_gespraech.Gefunden(); }
    qint32 GefundeneRate() const { return m_gespraech.GefundeneRate(); }
    // Whether the log is being written.
    bool Protokolliert() const { return m_logAn; }

    // The settings entry that switches the log on, and the log file.
    static QString Einstellungsanwendung() { return QStringLiteral("RalventoInterface"); }
    static QString Einstellungsabschnitt() { return QStringLiteral("Settings"); }
    static QString LogSchluessel() { return QStringLiteral("StartLogFile"); }
    static QString Logdatei();

    // Scales the pure pauses (break, the pause before initialising, between
    // rate probes, before the rate change and after the download message).
    // The waits for an answer keep their length. For tests; 1 is real time.
    static void setPausenfaktor(double faktor);
    static double Pausenfaktor();

    static constexpr int AntwortMs = 300;
    static constexpr int CtsMs = clsP50XGespraech::CtsMs;
    // Bounds against a faulty command station.
    static constexpr int MaxLokSaetze = 1000;
    static constexpr int MaxSensorSaetze = clsP50XGespraech::MaxSensorSaetze;
    static constexpr int MaxReparaturen = clsP50XGespraech::MaxReparaturen;
    static constexpr int MaxAntwortZeichen = clsP50XGespraech::MaxAntwortZeichen;
    // The settings of Tesmora's conversation.
    static clsP50XGespraech::Einstellungen P50XEinstellungen();

private:
    // Lets go of the host: the conversation first, then the host is
    // released, later when this may run inside a tick or a report of its
    // port.
    void ContainerFreigeben(bool spaeter);
    void Trennen();
    // Takes the driver offline when its line was lost; true when it was.
    bool VerlustPruefen();
    void Verbindungsverlust();
    // The answer of a command for the caller (a time-out reads as 0), after
    // the check for a lost line.
    static qint16 Antwort(int antwort, const QPointer<clsIntellibox>& ich);

    void Log(const QString& text);
    void LogSchliessen();

    qint32 m_comPort = 0;
    qint32 m_baudrate = 0;
    bool m_online = false;
    bool m_verbindet = false;
    bool m_logAn = false;
    QFile m_log;
    QPointer<frmContainer> m_form;
    clsP50XGespraech m_gespraech;

    // Turnout queue and its step: the last command is switched off to end
    // its pulse; 0.02 s come off each switching time.
    std::unique_ptr<colIBWeichen> m_weichen;
    clsIBWeichentakt m_takt{ clsIBWeichentakt::Pulsende::AusgangAus, 0.02 };
};

}
