#pragma once

#include "drivers/common/clsIntellibox.h"

#include <QFile>
#include <QList>
#include <QPointer>

#include <memory>

namespace Tesmora {

class colIBWeichen;
class frmContainer;

// Intellibox driver class of the Tesmora library. It speaks P50X like the
// Pellora driver, with its own copies of the routines: a read waits at most
// 0.3 s, answers of commands read as 0 after a time-out, the first poll sends
// no XSensOff, and turnout commands are switched off again after the queue
// has run empty. Each object has its own host with its own port and timer.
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
    bool P50() const override { return m_p50; }
    void setP50(bool wert) override { m_p50 = wert; }
    bool P50X() const override { return m_p50x; }
    void setP50X(bool wert) override { m_p50x = wert; }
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
    bool Download() const { return m_download; }
    bool Gefunden() const { return m_gefunden; }
    qint32 GefundeneRate() const { return m_gefundeneRate; }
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

    static constexpr int AntwortMs = 300;
    static constexpr int CtsMs = 1000;
    // Bounds against a faulty command station.
    static constexpr int MaxLokSaetze = 1000;
    static constexpr int MaxSensorSaetze = 255;
    static constexpr int MaxReparaturen = 3;
    static constexpr int MaxAntwortZeichen = 1024;

private:
    // The object and its host are still there after a wait or an event,
    // and the host is still its own.
    static bool Besteht(const QPointer<clsIntellibox>& ich, const QPointer<frmContainer>& form);
    void Trennen();
    // Takes the driver offline when its line was lost; true when it was.
    bool VerlustPruefen();
    void Verbindungsverlust();
    bool IBCommInit();
    bool Textmodusreparatur();
    bool SendBreak();
    bool OeffnenGefangen();
    void Abfrage();
    bool LokEvent();
    bool WeichenEvent();
    bool SensorEvent();

    bool TxWait(int wert);
    int WaitRx();
    bool Delay(double sekunden);
    bool Pause(double sekunden);
    bool DoEvents();
    QString P50XCmd(const QString& befehl);
    // Writes a command (escape first when set); false when not all went out.
    bool Senden(const QList<int>& bytes);
    // Writes a command and reads its answer byte (-1: none came).
    int BefehlRoh(const QList<int>& bytes);
    // The same, with a time-out read as 0.
    qint16 Befehl(const QList<int>& bytes);

    bool StatusMelden(const QString& text);
    void Meldung(const QString& text, const QString& titel);
    void Log(const QString& text);
    void LogSchliessen();

    qint32 m_comPort = 0;
    qint32 m_baudrate = 0;
    bool m_online = false;
    bool m_verbindet = false;
    bool m_logAn = false;
    QFile m_log;
    QPointer<frmContainer> m_form;
    bool m_p50 = false;
    bool m_p50x = false;
    bool m_gefunden = false;
    bool m_download = false;
    qint32 m_gefundeneRate = 0;
    qint32 m_probeRate = 0;

    std::unique_ptr<colIBWeichen> m_weichen;
    qint64 m_endzeit = 0;
    qint16 m_letzteAdresse = 0;
    bool m_letzteGruen = false;
    bool m_letzteSperren = false;
    bool m_letzteFreigeben = false;
};

}
