#pragma once

#include "drivers/common/clsP50XGespraech.h"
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
// and the P50X conversation (the one of both driver libraries, with Pellora's
// settings). The driver creates one per object, keeps it hidden and drops it
// when going offline.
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
    bool ZuletztGesendet() const { return m_gespraech.ZuletztGesendet(); }
    // XLok; result the answer byte.
    int Lokbefehl(int Adresse, int Vitesse, int Direction, int Lumiere, int F14);

    // Selects the first rate entry equal to rate and the first port entry
    // whose last character is port; nothing when none matches.
    void WaehleBaudrate(qint32 rate);
    void WaehlePort(qint32 port);

    // State, for the driver and for tests.
    clsSerielleSchnittstelle& Comm1() { return m_comm1; }
    QTimer& Timer1() { return m_timer1; }
    clsP50XGespraech& Gespraech() { return m_gespraech; }
    qint32 GewuenschteRate() const { return m_gewuenschteRate; }
    qint32 GefundeneRate() const { return m_gespraech.GefundeneRate(); }
    bool Escape() const { return m_gespraech.Escape(); }
    bool Download() const { return m_gespraech.Download(); }
    bool ErsteAbfrage() const { return m_gespraech.ErsteAbfrage(); }

    // Scales the pure pauses (break, the pauses before connecting, between
    // rate probes, before the rate change and after the download message).
    // The waits for an answer keep their length. For tests; 1 is real time.
    static void setPausenfaktor(double faktor);
    static double Pausenfaktor();

    // Bounds against a faulty command station.
    static constexpr int MaxLokSaetze = 100;
    static constexpr int MaxSensorSaetze = clsP50XGespraech::MaxSensorSaetze;
    static constexpr int MaxReparaturen = clsP50XGespraech::MaxReparaturen;
    static constexpr int MaxAntwortZeichen = clsP50XGespraech::MaxAntwortZeichen;
    static constexpr int AntwortMs = 500;
    static constexpr int CtsMs = clsP50XGespraech::CtsMs;
    // The settings of Pellora's conversation.
    static clsP50XGespraech::Einstellungen P50XEinstellungen();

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
    void IBStatus() {}

    void Timer1Tick();
    void cmbPorts_Click();
    void cmbBaudrate_Click();
    void TestLok(bool licht);

    QPointer<Intellibox> m_ibclass;
    clsSerielleSchnittstelle m_comm1;
    clsP50XGespraech m_gespraech;
    QTimer m_timer1;
    qint32 m_gewuenschteRate = 0;
    bool m_verbunden = false;
};

}
