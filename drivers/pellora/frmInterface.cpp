#include "drivers/pellora/frmInterface.h"

#include "drivers/common/clsTreiberMeldungen.h"
#include "drivers/common/modP50X.h"
#include "drivers/pellora/Intellibox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace Pellora {

namespace {
double g_pausenfaktor = 1.0;

QString RateText(qint32 rate)
{
    return QString::number(rate);
}
}

void frmInterface::setPausenfaktor(double faktor)
{
    g_pausenfaktor = faktor < 0 ? 0 : faktor;
}

frmInterface::frmInterface(QWidget* parent)
    : QWidget(parent)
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

    m_timer1.setInterval(50);
    connect(&m_timer1, &QTimer::timeout, this, &frmInterface::Timer1Tick);

    // A line lost between two polls: the poll stops at once, the driver
    // takes itself offline.
    m_comm1.setVerlustMelder([this] {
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
    m_comm1.setAnschluss(text.right(1).toInt());
}

void frmInterface::cmbBaudrate_Click()
{
    if (m_comm1.IstOffen() || cmbBaudrate->currentIndex() < 0)
        return;
    m_gewuenschteRate = cmbBaudrate->currentText().toInt();
}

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
        if (ok && n == port) {
            cmbPorts->setCurrentIndex(i);
            return;
        }
    }
}

// ---- Waits and reports ------------------------------------------------------

bool frmInterface::Delay(double sekunden)
{
    QPointer<frmInterface> ich(this);
    const int ms = qMax(0, int(std::lround(sekunden * 1000.0)));
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
    return !ich.isNull();
}

bool frmInterface::Pause(double sekunden)
{
    return Delay(sekunden * g_pausenfaktor);
}

bool frmInterface::DoEvents()
{
    QPointer<frmInterface> ich(this);
    QCoreApplication::processEvents();
    return !ich.isNull();
}

bool frmInterface::StatusMelden(const QString& text)
{
    QPointer<frmInterface> ich(this);
    if (m_ibclass)
        m_ibclass->StatusAusloesen(text);
    return !ich.isNull();
}

bool frmInterface::Meldung(const QString& text, int knoepfe, int symbol, const QString& titel)
{
    QPointer<frmInterface> ich(this);
    clsTreiberMeldungen::Dienst().Meldung(text, clsTreiberMeldungen::Knoepfe(knoepfe),
                                         clsTreiberMeldungen::Symbol(symbol), titel);
    return !ich.isNull();
}

// ---- Serial primitives -----------------------------------------------------

bool frmInterface::TxWait(int wert)
{
    switch (m_comm1.SendeByte(wert, CtsMs)) {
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

int frmInterface::WaitRx()
{
    return m_comm1.LeseByte(AntwortMs);
}

bool frmInterface::Senden(const QList<int>& bytes)
{
    QPointer<frmInterface> ich(this);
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
    if (m_escape && !TxWait(modP50X::Escape))
        return false;
    if (!ich)
        return false;
    for (int b : bytes) {
        if (!TxWait(b))
            return false;
        if (!ich)
            return false;
    }
    return true;
}

int frmInterface::Befehl(const QList<int>& bytes)
{
    QPointer<frmInterface> ich(this);
    const bool gesendet = Senden(bytes);
    if (!ich)
        return -1;
    m_zuletztGesendet = gesendet;
    if (!gesendet)
        return -1;
    return WaitRx();
}

QString frmInterface::P50XCmd(const QString& befehl)
{
    QByteArray daten;
    if (m_escape)
        daten += char(modP50X::Escape);
    daten += befehl.toLatin1();
    daten += '\r';
    m_comm1.Schreiben(daten);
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

bool frmInterface::SendBreak()
{
    QPointer<frmInterface> ich(this);
    const bool warOffen = m_comm1.IstOffen();
    if (!warOffen && !OeffnenGefangen())
        return false;
    if (!Pause(0.4))
        return false;
    m_comm1.setBreak(true);
    if (!Pause(1.5))
        return false;
    m_comm1.setBreak(false);
    if (!Pause(0.6))
        return false;
    if (!warOffen)
        m_comm1.Schliessen();
    return true;
}

// ---- Commands ----------------------------------------------------------------

int frmInterface::NotAUS()
{
    return Befehl({ modP50X::XPwrOff });
}

int frmInterface::Weiter()
{
    QPointer<frmInterface> ich(this);
    const int antwort = Befehl({ modP50X::XPwrOn });
    if (ich && antwort == 6 && m_ibclass)
        m_ibclass->IBAusloesen(IBEvents::IBOverhaetet, modP50X::UeberhitztText());
    return antwort;
}

int frmInterface::WeicheStellen(int Adresse, bool Stellung, bool Sperren, bool Freigeben)
{
    return Befehl(modP50X::WeicheBytes(Adresse, Stellung, Sperren, Freigeben, true));
}

int frmInterface::Lokbefehl(int Adresse, int Vitesse, int Direction, int Lumiere, int F14)
{
    return Befehl(modP50X::LokBytes(Adresse, Vitesse, Direction, Lumiere, F14));
}

int frmInterface::SOGet(int option, int& ergebnis)
{
    QPointer<frmInterface> ich(this);
    const int status = Befehl({ modP50X::XSOGet, option & 255, (option / 256) & 255 });
    if (!ich)
        return -1;
    ergebnis = status == 0 ? WaitRx() : status;
    return status;
}

void frmInterface::TestLok(bool licht)
{
    QPointer<frmInterface> ich(this);
    lblStatus->setText(licht ? QStringLiteral("Loco #10, Lights on") : QStringLiteral("Loco #10, Lights off"));
    const int antwort = Lokbefehl(10, 0, 1, licht ? 1 : 0, 0);
    if (ich && antwort != 0)
        lblStatus->setText(QStringLiteral("Error: ") + QString::number(antwort));
}

// ---- Connecting --------------------------------------------------------------

void frmInterface::CloseCOM()
{
    m_comm1.Schliessen();
    cmdVerbinden->setEnabled(true);
    cmbPorts->setEnabled(true);
    cmbBaudrate->setEnabled(true);
}

bool frmInterface::OpenCOM()
{
    QPointer<frmInterface> ich(this);
    const bool ok = IBCommInit();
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
    m_verbunden = false;
    CloseCOM();
}

bool frmInterface::Verbinden()
{
    QPointer<frmInterface> ich(this);
    setCursor(Qt::WaitCursor);
    const QString start = QStringLiteral("Initializing...");
    lblStatus->setText(start);
    if (!StatusMelden(start) || !Pause(0.5))
        return false;
    OpenCOM();
    if (!ich || !DoEvents())
        return false;
    unsetCursor();
    if (!m_comm1.IstOffen())
        return false;
    if (!m_download) {
        const QString fertig = QStringLiteral("Initialization complete!");
        lblStatus->setText(fertig);
        if (!StatusMelden(fertig))
            return false;
        m_ersteAbfrage = true;
        m_verbunden = true;
        m_timer1.start();
        return true;
    }
    lblStatus->setText(QStringLiteral("Stop: IB in download mode!"));
    if (!StatusMelden(QString()))
        return false;
    CloseCOM();
    if (!Pause(3.0))
        return false;
    Meldung(QStringLiteral("top: IB in download mode!"), clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Kritisch);
    return false;
}

bool frmInterface::OeffnenGefangen()
{
    if (m_comm1.Oeffnen())
        return true;
    Meldung(m_comm1.Fehlertext() + QLatin1Char('\n') + QStringLiteral("Versuchen Sie evtl. einen anderen COM-Port"),
            clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information);
    return false;
}

bool frmInterface::Textmodusreparatur()
{
    QPointer<frmInterface> ich(this);
    m_escape = false;
    const QString antwort = P50XCmd(QStringLiteral("ZzA0"));
    if (antwort != QStringLiteral("\r]")) {
        Meldung(QStringLiteral("Please reset the IB!"), clsTreiberMeldungen::OkAbbrechen, clsTreiberMeldungen::KeinSymbol,
                QStringLiteral("Error!"));
        if (ich)
            m_comm1.Schliessen();
        return false;
    }
    m_escape = true;
    m_comm1.Schliessen();
    return true;
}

bool frmInterface::IBCommInit()
{
    QPointer<frmInterface> ich(this);
    lblStatus->setText(QStringLiteral("Sending Break..."));
    if (!StatusMelden(QStringLiteral("Sendig Break...")) || !DoEvents())
        return false;

    // From here on a port that cannot be opened ends the initialisation with
    // a message.
    if (!OeffnenGefangen())
        return false;
    m_comm1.Schliessen();
    if (!SendBreak())
        return false;

    qint32 rate = modP50X::ErsteRate;
    m_escape = true;
    m_download = false;
    bool gefunden = false;
    while (rate <= modP50X::LetzteRate) {
        const QString text = QStringLiteral("Checking ") + RateText(rate) + QStringLiteral(" bps");
        lblStatus->setText(text);
        if (!StatusMelden(text) || !DoEvents())
            return false;
        m_comm1.setEinstellungen(RateText(rate) + QStringLiteral(",n,8,2"));
        if (!OeffnenGefangen())
            return false;
        m_comm1.Schreiben(QByteArray(1, char(modP50X::XNop)));
        if (!Delay(0.2))
            return false;
        const int n = m_comm1.Eingangszahl();
        if (n == 1) {
            if (m_comm1.Lesen(1) == QByteArray("D")) {
                m_download = true;
                return true;
            }
            if (!Textmodusreparatur())
                return false;
            gefunden = true;
            break;
        }
        if (n == 2) {
            m_comm1.Schliessen();
            gefunden = true;
            break;
        }
        m_comm1.Schliessen();
        rate *= 2;
        if (!Pause(0.1))
            return false;
    }
    if (!gefunden) {
        Meldung(QStringLiteral("Kann die aktuelle Baudrate nicht indentifizieren!"), clsTreiberMeldungen::NurOk,
                clsTreiberMeldungen::Information);
        return false;
    }

    // Mode check, repeated after each repair of the text mode.
    m_gefundeneRate = rate;
    int reparaturen = 0;
    for (;;) {
        if (!OeffnenGefangen())
            return false;
        m_comm1.Schreiben(QByteArrayLiteral("X\r"));
        if (!Delay(0.2))
            return false;
        const int n = m_comm1.Eingangszahl();
        if (n == 2 || n == 3) {
            m_comm1.Lesen(n);
            break;
        }
        if (n > 10) {
            // The long answer of the text mode is dropped, so the repair
            // reads the reply to its own command.
            m_comm1.Leeren();
            if (++reparaturen > MaxReparaturen) {
                const QString text =
                    QStringLiteral("Die Intellibox bleibt nach %1 Reparaturen im Textmodus. "
                                   "Bitte setzen Sie die Intellibox zurück!")
                        .arg(MaxReparaturen);
                if (!StatusMelden(text))
                    return false;
                m_comm1.Leeren();
                m_comm1.Schliessen();
                Meldung(text, clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information);
                return false;
            }
            if (!Textmodusreparatur())
                return false;
            continue;
        }
        Meldung(QStringLiteral("Please re-enable the P50X protocol!"), clsTreiberMeldungen::NurOk,
                clsTreiberMeldungen::Information);
        if (ich)
            m_comm1.Schliessen();
        return false;
    }

    // Switch the command station to the desired rate.
    const QString neueRate = QLatin1Char(' ') + RateText(m_gewuenschteRate);
    lblStatus->setText(QStringLiteral("Setting") + neueRate + QStringLiteral(" bps"));
    if (!StatusMelden(QStringLiteral("Setting ") + neueRate + QStringLiteral(" bps")) || !DoEvents())
        return false;
    if (!Pause(0.2))
        return false;
    P50XCmd(QStringLiteral("b") + neueRate);
    m_comm1.Schliessen();
    m_comm1.setEinstellungen(neueRate + QStringLiteral(",n,8,2"));
    if (!OeffnenGefangen())
        return false;
    return DoEvents();
}

// ---- Event poll ----------------------------------------------------------------

void frmInterface::Timer1Tick()
{
    QPointer<frmInterface> ich(this);
    m_timer1.stop();
    Auslesen();
    if (!ich)
        return;
    if (m_comm1.Verloren()) {
        // The line is gone: no turnout step and no further poll.
        if (m_ibclass)
            m_ibclass->VerlustPruefen();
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

void frmInterface::Auslesen()
{
    QPointer<frmInterface> ich(this);
    if (m_ersteAbfrage) {
        m_ersteAbfrage = false;
        // XSensOff is answered by one byte; it is read, so that the sensor
        // list that follows starts clean.
        const int antwort = Befehl({ modP50X::XSensOff });
        if (!ich || m_comm1.Verloren())
            return;
        if (antwort != 0) {
            m_comm1.Leeren();
            if (!StatusMelden(QStringLiteral("Die Intellibox hat XSensOff nicht bestätigt (Antwort %1); "
                                             "Eingang verworfen")
                                  .arg(antwort)))
                return;
        }
        if (!SensorEvent())
            return;
    }

    const int e1 = Befehl({ modP50X::XEvent });
    if (!ich || e1 < 0)
        return;
    int e2 = 0;
    int e3 = 0;
    if (e1 & 0x80)
        e2 = qMax(0, WaitRx());
    if (e2 & 0x80)
        e3 = qMax(0, WaitRx());

    if ((e1 & 0x01) && !LokEvent())
        return;
    if ((e1 & 0x20) && !WeichenEvent())
        return;
    if ((e1 & 0x04) && !SensorEvent())
        return;

    const int flags[] = { 0, e1, e2, e3 };
    for (const modP50X::Alarm& alarm : modP50X::Alarme()) {
        if (!(flags[alarm.flagbyte] & (1 << alarm.bit)))
            continue;
        if (m_ibclass)
            m_ibclass->IBAusloesen(alarm.ereignis, alarm.text);
        if (!ich)
            return;
    }
}

// The records of a list are read whole before their events are raised, so a
// command that an event handler sends cannot fall into the middle of a list.

bool frmInterface::LokEvent()
{
    QPointer<frmInterface> ich(this);
    if (!Senden({ modP50X::XEvtLok }))
        return !ich.isNull();
    QList<modP50X::LokMeldung> meldungen;
    bool ende = false;
    for (int i = 0; i < MaxLokSaetze && !ende; ++i) {
        const int b0 = WaitRx();
        // The list ends at its end marker or when the command station falls
        // silent; a record with speed 0 is a record like any other.
        if (b0 < 0 || b0 == 0x80) {
            ende = true;
            break;
        }
        if (b0 > 0x80)
            continue;
        const int b1 = WaitRx();
        const int b2 = WaitRx();
        const int b3 = WaitRx();
        const int b4 = WaitRx();
        if (b1 < 0 && b2 < 0 && b3 < 0 && b4 < 0) {
            ende = true;
            break;
        }
        meldungen << modP50X::LokDekodieren(b0, b1, b2, b3, b4);
    }
    bool zuViele = false;
    if (!ende && WaitRx() != 0x80) {
        zuViele = true;
        m_comm1.Leeren();
    }
    for (const modP50X::LokMeldung& m : std::as_const(meldungen)) {
        if (m_ibclass)
            m_ibclass->LokAusloesen(m.adresse, m.richtung, m.funktion, m.xF, m.geschwindigkeit, m.absGeschw);
        if (!ich)
            return false;
    }
    if (zuViele)
        return StatusMelden(QStringLiteral("Mehr als %1 Lokmeldungen von der Intellibox; Eingang verworfen")
                                .arg(MaxLokSaetze));
    return true;
}

bool frmInterface::WeichenEvent()
{
    QPointer<frmInterface> ich(this);
    if (!Senden({ modP50X::XEvtTrn }))
        return !ich.isNull();
    const int n = WaitRx();
    if (n > 10 && !StatusMelden(QString::number(n) + QStringLiteral(" Weichenrückmeldungen, bitte warte")))
        return false;
    QList<modP50X::WeichenMeldung> meldungen;
    for (int i = 0; i < n; ++i) {
        const int low = WaitRx();
        const int high = WaitRx();
        if (low < 0 && high < 0)
            break;
        const modP50X::WeichenMeldung m = modP50X::WeicheDekodieren(low, high);
        if (m.adresse > 0)
            meldungen << m;
    }
    for (const modP50X::WeichenMeldung& m : std::as_const(meldungen)) {
        if (m_ibclass)
            m_ibclass->WeicheAusloesen(m.adresse, m.stellung);
        if (!ich)
            return false;
    }
    if (n >= 11)
        return StatusMelden(QString());
    return true;
}

bool frmInterface::SensorEvent()
{
    QPointer<frmInterface> ich(this);
    if (!Senden({ modP50X::XEvtSen }))
        return !ich.isNull();
    struct Satz
    {
        int modul, r1, r2;
    };
    QList<Satz> saetze;
    bool ende = false;
    for (int i = 0; i < MaxSensorSaetze; ++i) {
        const int modul = WaitRx();
        if (modul <= 0) {
            ende = true;
            break;
        }
        const int r1 = WaitRx();
        const int r2 = WaitRx();
        if (r1 < 0 && r2 < 0) {
            ende = true;
            break;
        }
        saetze << Satz{ modul, r1, r2 };
    }
    bool zuViele = false;
    if (!ende && WaitRx() != 0) {
        zuViele = true;
        m_comm1.Leeren();
    }
    for (const Satz& s : std::as_const(saetze)) {
        if (m_ibclass)
            m_ibclass->S88Ausloesen(qint16(s.modul), qint16(s.r1), qint16(s.r2));
        if (!ich)
            return false;
    }
    if (zuViele)
        return StatusMelden(QStringLiteral("Mehr als %1 Rückmeldesätze von der Intellibox; Eingang verworfen")
                                .arg(MaxSensorSaetze));
    return true;
}

}
