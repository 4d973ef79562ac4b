#pragma once

#include "drivers/common/clsSerielleSchnittstelle.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace Pellora {

class Intellibox;

// Connection form of the Intellibox driver: it carries the serial line, the
// 50 ms poll timer, the port and rate selectors, a status label, test buttons
// and the whole P50X conversation. The driver creates one per object, keeps it
// hidden and drops it when going offline.
//
// Event handlers of the driver may take the driver offline or delete it; the
// form then ends its work at once (it checks itself after every wait and
// every event it raises).
class frmInterface : public QWidget
{
    Q_OBJECT

public:
    explicit frmInterface(QWidget* parent = nullptr);
    ~frmInterface() override;

    // The driver object the form reports to (the back reference).
    Intellibox* IBClass() const { return m_ibclass; }
    void setIBClass(Intellibox* ib) { m_ibclass = ib; }

    // XPwrOff and XPwrOn; result the answer byte, -1 when none came.
    int NotAUS();
    int Weiter();
    // Disconnect: stops the poll and closes the port.
    void Trennen();
    // Connect: initialises the Intellibox; true when connected.
    bool Verbinden();
    // XTrnt with the output on; result the answer byte.
    int WeicheStellen(int Adresse, bool Stellung, bool Sperren = false, bool Freigeben = false);
    // Whether the last command went out whole.
    bool ZuletztGesendet() const { return m_zuletztGesendet; }
    // XLok; result the answer byte.
    int Lokbefehl(int Adresse, int Vitesse, int Direction, int Lumiere, int F14);

    // Selects the first rate entry equal to rate and the first port entry
    // whose last character is port; nothing when none matches.
    void WaehleBaudrate(qint32 rate);
    void WaehlePort(qint32 port);

    // State, for the driver and for tests.
    clsSerielleSchnittstelle& Comm1() { return m_comm1; }
    QTimer& Timer1() { return m_timer1; }
    qint32 GewuenschteRate() const { return m_gewuenschteRate; }
    qint32 GefundeneRate() const { return m_gefundeneRate; }
    bool Escape() const { return m_escape; }
    bool Download() const { return m_download; }
    bool ErsteAbfrage() const { return m_ersteAbfrage; }

    // Scales the pure pauses (break, the pauses before connecting, between
    // rate probes, before the rate change and after the download message).
    // The waits for an answer keep their length. For tests; 1 is real time.
    static void setPausenfaktor(double faktor);

    // Bounds against a faulty command station.
    static constexpr int MaxLokSaetze = 100;
    static constexpr int MaxSensorSaetze = 255;
    static constexpr int MaxReparaturen = 3;
    static constexpr int MaxAntwortZeichen = 1024;
    static constexpr int AntwortMs = 500;
    static constexpr int CtsMs = 1000;

    QComboBox* cmbPorts = nullptr;
    QComboBox* cmbBaudrate = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* picIBSymbol = nullptr;
    QPushButton* cmdVerbinden = nullptr;
    QPushButton* cmdTrennen = nullptr;
    QPushButton* cmdWeiter = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdTestWeicheG = nullptr;
    QPushButton* cmdTestWeicheR = nullptr;
    QPushButton* cmdTestLokEin = nullptr;
    QPushButton* cmdTestLokAus = nullptr;

private:
    void CloseCOM();
    bool OpenCOM();
    bool IBCommInit();
    bool Textmodusreparatur();
    bool OeffnenGefangen();
    void Auslesen();
    bool LokEvent();
    bool WeichenEvent();
    bool SensorEvent();
    int SOGet(int option, int& ergebnis);
    QString P50XCmd(const QString& befehl);
    bool SendBreak();
    bool TxWait(int wert);
    int WaitRx();
    bool Delay(double sekunden);
    bool Pause(double sekunden);
    bool DoEvents();
    void IBStatus() {}

    // Writes a command (escape first when set); false when not all went out.
    bool Senden(const QList<int>& bytes);
    bool m_zuletztGesendet = false;
    // Writes a command and reads its one answer byte (-1: none).
    int Befehl(const QList<int>& bytes);
    // Reports to the driver; false when the form is gone afterwards.
    bool StatusMelden(const QString& text);
    bool Meldung(const QString& text, int knoepfe, int symbol, const QString& titel = QString());

    void Timer1Tick();
    void cmbPorts_Click();
    void cmbBaudrate_Click();
    void TestLok(bool licht);

    QPointer<Intellibox> m_ibclass;
    clsSerielleSchnittstelle m_comm1;
    QTimer m_timer1;
    qint32 m_gewuenschteRate = 0;
    qint32 m_gefundeneRate = 0;
    bool m_escape = false;
    bool m_download = false;
    bool m_ersteAbfrage = false;
    bool m_verbunden = false;
};

}
