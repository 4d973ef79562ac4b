/*
 * Carries one station's serial line, poll timer and P50X conversation in a window that the driver
 * uses as a container. Verbinden opens the line and starts the timer; Timer1Tick then reads events
 * and lets the driver do its power and turnout steps. What the conversation reports goes on to the
 * driver while m_ibclass is set. Handlers run in the middle of this work and may delete the form,
 * so after such calls a QPointer or the bool result of the call is checked before members are used
 * again.
 */
#include "drivers/pellora/frmInterface.h"

#include "drivers/common/clsTreiberMeldungen.h"
#include "drivers/pellora/Intellibox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Pellora {

namespace {
// Shared by all forms; the settings pass on the function Pausenfaktor and not a number, so a
// change can reach conversations already built.
double g_pausenfaktor = 1.0;
}

void frmInterface::setPausenfaktor(double faktor)
{
    // A negative factor becomes 0, so no pause gets a negative length: -2 gives 0, 0.1 stays 0.1.
    g_pausenfaktor = faktor < 0 ? 0 : faktor;
}

double frmInterface::Pausenfaktor()
{
    return g_pausenfaktor;
}

clsP50XGespraech::Einstellungen frmInterface::P50XEinstellungen()
{
    clsP50XGespraech::Einstellungen e;
    e.AntwortMs = AntwortMs;
    // Keeps a missing answer (-1) apart from the answer 0, which TestLok takes as success.
    e.ZeitueberschreitungAlsNull = false;
    e.XSensOffZuBeginn = true;
    e.OeffnungsprobeVorDemBreak = true;
    e.MaxLokSaetze = MaxLokSaetze;
    e.Pausenfaktor = &frmInterface::Pausenfaktor;
    e.Breakstatus = QStringLiteral("Sendig Break...");
    e.Ratenstatus = QStringLiteral("Setting  %1 bps");
    e.KeineRate = QStringLiteral("Kann die aktuelle Baudrate nicht indentifizieren!");
    e.Porthinweis = QStringLiteral("Versuchen Sie evtl. einen anderen COM-Port");
    e.Knoepfe = clsTreiberMeldungen::NurOk;
    e.Symbol = clsTreiberMeldungen::Information;
    return e;
}

// m_comm1 is declared before m_gespraech, so the conversation is destroyed first and does not
// outlive the line it points to.
frmInterface::frmInterface(QWidget* parent)
    : QWidget(parent)
    , m_gespraech(P50XEinstellungen())
{
    setWindowTitle(QStringLiteral("Intellibox Upload Utility"));

    cmbPorts = new QComboBox(this);
    cmbBaudrate = new QComboBox(this);
    lblStatus = new QLabel(this);
    picIBSymbol = new QLabel(QStringLiteral("Intellibox"), this);
    picIBSymbol->setAlignment(Qt::AlignCenter);
    picIBSymbol->setFrameShape(QFrame::Box);
    picIBSymbol->setMinimumSize(96, 64);
    cmdVerbinden = new QPushButton(QStringLiteral("Verbinden"), this);
    cmdTrennen = new QPushButton(QStringLiteral("Trennen"), this);
    cmdWeiter = new QPushButton(QStringLiteral("Demo Weiter"), this);
    cmdStop = new QPushButton(QStringLiteral("Demo Stop"), this);
    cmdTestWeicheG = new QPushButton(QStringLiteral("Test Weiche 1 grün"), this);
    cmdTestWeicheR = new QPushButton(QStringLiteral("Test Weiche 1 rot"), this);
    cmdTestLokEin = new QPushButton(QStringLiteral("Test Lok 10 Licht ein"), this);
    cmdTestLokAus = new QPushButton(QStringLiteral("Test Lok 10 Licht aus"), this);

    auto* raster = new QGridLayout(this);
    raster->addWidget(picIBSymbol, 0, 0, 3, 1);
    raster->addWidget(new QLabel(QStringLiteral("Com-Port:"), this), 0, 1);
    raster->addWidget(cmbPorts, 0, 2);
    raster->addWidget(cmbBaudrate, 0, 3);
    raster->addWidget(new QLabel(QStringLiteral("Status:"), this), 1, 1);
    raster->addWidget(lblStatus, 1, 2, 1, 2);
    raster->addWidget(cmdVerbinden, 2, 2);
    raster->addWidget(cmdTrennen, 2, 3);
    raster->addWidget(cmdWeiter, 3, 0);
    raster->addWidget(cmdStop, 3, 1);
    raster->addWidget(cmdTestWeicheG, 3, 2);
    raster->addWidget(cmdTestWeicheR, 3, 3);
    raster->addWidget(cmdTestLokEin, 4, 2);
    raster->addWidget(cmdTestLokAus, 4, 3);

    // Connected before the boxes are filled, so the selections below run the handlers: index 1
    // sets port 2, index 3 makes 19200 the wanted rate.
    connect(cmbPorts, &QComboBox::currentIndexChanged, this, &frmInterface::cmbPorts_Click);
    connect(cmbBaudrate, &QComboBox::currentIndexChanged, this, &frmInterface::cmbBaudrate_Click);
    for (const char* p : { "COM-1", "COM-2", "COM-3", "COM-4" })
        cmbPorts->addItem(QString::fromLatin1(p));
    for (const char* r : { "2400", "4800", "9600", "19200", "38400" })
        cmbBaudrate->addItem(QString::fromLatin1(r));
    cmbPorts->setCurrentIndex(1);
    cmbBaudrate->setCurrentIndex(3);

    // The buttons act only while the form is shown; the driver never shows it.
    connect(cmdVerbinden, &QPushButton::clicked, this, [this] {
        if (isVisible())
            Verbinden();
    });
    connect(cmdTrennen, &QPushButton::clicked, this, [this] {
        if (isVisible())
            Trennen();
    });
    connect(cmdWeiter, &QPushButton::clicked, this, [this] {
        if (isVisible())
            Weiter();
    });
    connect(cmdStop, &QPushButton::clicked, this, [this] {
        if (isVisible())
            NotAUS();
    });
    connect(cmdTestWeicheG, &QPushButton::clicked, this, [this] {
        if (isVisible())
            WeicheStellen(1, true);
    });
    connect(cmdTestWeicheR, &QPushButton::clicked, this, [this] {
        if (isVisible())
            WeicheStellen(1, false);
    });
    connect(cmdTestLokEin, &QPushButton::clicked, this, [this] {
        if (isVisible())
            TestLok(true);
    });
    connect(cmdTestLokAus, &QPushButton::clicked, this, [this] {
        if (isVisible())
            TestLok(false);
    });

    // The 50 ms run from the end of one tick to the start of the next, because Timer1Tick stops
    // the timer and restarts it last.
    m_timer1.setInterval(50);
    connect(&m_timer1, &QTimer::timeout, this, &frmInterface::Timer1Tick);

    // The conversation reports to the driver while the form holds one.
    m_gespraech.setSchnittstelle(&m_comm1);
    connect(&m_gespraech, &clsP50XGespraech::Anzeige, lblStatus, &QLabel::setText);
    connect(&m_gespraech, &clsP50XGespraech::Status, this, [this](const QString& text) {
        if (m_ibclass)
            m_ibclass->StatusAusloesen(text);
    });
    connect(&m_gespraech, &clsP50XGespraech::S88, this, [this](qint16 modul, qint16 r1, qint16 r2) {
        if (m_ibclass)
            m_ibclass->S88Ausloesen(modul, r1, r2);
    });
    connect(&m_gespraech, &clsP50XGespraech::Weiche, this, [this](qint16 adresse, bool stellung) {
        if (m_ibclass)
            m_ibclass->WeicheAusloesen(adresse, stellung);
    });
    connect(&m_gespraech, &clsP50XGespraech::Lok, this,
            [this](qint16 adresse, bool richtung, bool funktion, qint16 xF, qint16 geschw, qint16 abs) {
                if (m_ibclass)
                    m_ibclass->LokAusloesen(adresse, richtung, funktion, xF, geschw, abs);
            });
    // A reported power off puts the driver on hold before IB is raised, so the same tick already
    // goes on to StromPruefen.
    connect(&m_gespraech, &clsP50XGespraech::IB, this, [this](IBEvents ereignis, const QString& text) {
        if (m_ibclass)
            m_ibclass->IBAusloesen(ereignis, text);
    });
    // A line lost between two polls: the poll stops at once, the driver
    // takes itself offline.
    connect(&m_gespraech, &clsP50XGespraech::Verlust, this, [this] {
        m_timer1.stop();
        if (m_ibclass)
            m_ibclass->VerlustPruefen();
    });
}

frmInterface::~frmInterface()
{
    m_timer1.stop();
    m_comm1.Schliessen();
}

void frmInterface::cmbPorts_Click()
{
    if (m_comm1.IstOffen() || cmbPorts->currentIndex() < 0)
        return;
    const QString text = cmbPorts->currentText();
    // Only the last character is read, so an entry must end in a one-digit port number: "COM-2"
    // gives 2.
    m_comm1.setAnschluss(text.right(1).toInt());
}

void frmInterface::cmbBaudrate_Click()
{
    if (m_comm1.IstOffen() || cmbBaudrate->currentIndex() < 0)
        return;
    m_gewuenschteRate = cmbBaudrate->currentText().toInt();
}

// A changed index runs cmbBaudrate_Click, which takes over the rate only while the line is closed.
// A rate not in the list, such as 57600, leaves the earlier choice standing.
void frmInterface::WaehleBaudrate(qint32 rate)
{
    for (int i = 0; i < cmbBaudrate->count(); ++i) {
        if (cmbBaudrate->itemText(i).toInt() == rate) {
            cmbBaudrate->setCurrentIndex(i);
            return;
        }
    }
}

void frmInterface::WaehlePort(qint32 port)
{
    for (int i = 0; i < cmbPorts->count(); ++i) {
        bool ok = false;
        const int n = cmbPorts->itemText(i).right(1).toInt(&ok);
        // A last character that is no digit converts to 0; without ok such an entry would match
        // port 0.
        if (ok && n == port) {
            cmbPorts->setCurrentIndex(i);
            return;
        }
    }
}

// ---- Commands ----------------------------------------------------------------

int frmInterface::NotAUS()
{
    return m_gespraech.NotAUS();
}

int frmInterface::Weiter()
{
    return m_gespraech.Weiter();
}

int frmInterface::WeicheStellen(int Adresse, bool Stellung, bool Sperren, bool Freigeben)
{
    return m_gespraech.WeicheStellen(Adresse, Stellung, Sperren, Freigeben);
}

int frmInterface::Lokbefehl(int Adresse, int Vitesse, int Direction, int Lumiere, int F14)
{
    return m_gespraech.Lokbefehl(Adresse, Vitesse, Direction, Lumiere, F14);
}

void frmInterface::TestLok(bool licht)
{
    QPointer<frmInterface> ich(this);
    lblStatus->setText(licht ? QStringLiteral("Loco #10, Lights on") : QStringLiteral("Loco #10, Lights off"));
    const int antwort = Lokbefehl(10, 0, 1, licht ? 1 : 0, 0);
    // Any answer but 0 is shown as an error, including -1 when none came. The form may have been
    // deleted during the wait, so ich is tested before the label is used.
    if (ich && antwort != 0)
        lblStatus->setText(QStringLiteral("Error: ") + QString::number(antwort));
}

// ---- Connecting --------------------------------------------------------------

void frmInterface::CloseCOM()
{
    // The port is closed before the selectors are enabled, because their handlers ignore a choice
    // while it is open.
    m_comm1.Schliessen();
    cmdVerbinden->setEnabled(true);
    cmbPorts->setEnabled(true);
    cmbBaudrate->setEnabled(true);
}

bool frmInterface::OpenCOM()
{
    QPointer<frmInterface> ich(this);
    const bool ok = m_gespraech.IBCommInit(m_gewuenschteRate);
    if (!ich)
        return false;
    if (ok) {
        cmdVerbinden->setEnabled(false);
        cmbPorts->setEnabled(false);
        cmbBaudrate->setEnabled(false);
    }
    return ok;
}

void frmInterface::Trennen()
{
    m_timer1.stop();
    // Trennen may be called by a handler inside a running tick, when the timer is stopped anyway;
    // without this flag Timer1Tick would start it again at its end.
    m_verbunden = false;
    CloseCOM();
}

bool frmInterface::Verbinden()
{
    QPointer<frmInterface> ich(this);
    setCursor(Qt::WaitCursor);
    const QString start = QStringLiteral("Initializing...");
    lblStatus->setText(start);
    // A false result from StatusMelden, Pause or DoEvents ends the attempt without touching a
    // member, since the form may no longer exist.
    if (!m_gespraech.StatusMelden(start) || !m_gespraech.Pause(0.5))
        return false;
    OpenCOM();
    if (!ich || !m_gespraech.DoEvents())
        return false;
    unsetCursor();
    // The state of the port decides here, not the result of OpenCOM, since a handler run by
    // DoEvents may have closed it meanwhile.
    if (!m_comm1.IstOffen())
        return false;
    if (!m_gespraech.Download()) {
        const QString fertig = QStringLiteral("Initialization complete!");
        lblStatus->setText(fertig);
        if (!m_gespraech.StatusMelden(fertig))
            return false;
        // With this flag false the timer would tick once and then stay stopped.
        m_verbunden = true;
        m_timer1.start();
        return true;
    }
    lblStatus->setText(QStringLiteral("Stop: IB in download mode!"));
    if (!m_gespraech.StatusMelden(QString()))
        return false;
    // Closed before the pause and the message, so the port is not held while the user reads.
    CloseCOM();
    if (!m_gespraech.Pause(3.0))
        return false;
    m_gespraech.Meldung(QStringLiteral("top: IB in download mode!"), clsTreiberMeldungen::NurOk,
                        clsTreiberMeldungen::Kritisch);
    return false;
}

// ---- Event poll ----------------------------------------------------------------

void frmInterface::Timer1Tick()
{
    QPointer<frmInterface> ich(this);
    // Stopped for the whole tick: events are handled during the work below, and another timeout
    // could start a second poll inside this one.
    m_timer1.stop();
    m_gespraech.Auslesen();
    if (!ich)
        return;
    if (m_comm1.Verloren()) {
        // The line is gone: no turnout step and no further poll.
        if (m_ibclass)
            m_ibclass->VerlustPruefen();
        return;
    }
    // Comes before the turnout step, so that power found on again can release the queue within the
    // same tick.
    if (m_ibclass && m_ibclass->Angehalten()) {
        m_ibclass->StromPruefen();
        if (!ich)
            return;
    }
    if (m_ibclass) {
        m_ibclass->WeichenTakt();
        if (!ich)
            return;
    }
    if (m_verbunden)
        m_timer1.start();
}

}
