#include "drivers/tesmora/clsIntellibox.h"

#include "drivers/common/clsTreiberMeldungen.h"
#include "drivers/common/modP50X.h"
#include "drivers/tesmora/colIBWeichen.h"
#include "drivers/tesmora/frmContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace Tesmora {

namespace {
double g_pausenfaktor = 1.0;

QString RateText(qint32 rate)
{
    return QString::number(rate);
}

QString Wahr(bool wert)
{
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

bool AlsBool(const QVariant& wert)
{
    if (!wert.isValid())
        return false;
    const QString t = wert.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    return ok && d != 0;
}
}

bool clsIntellibox::Besteht(const QPointer<clsIntellibox>& ich, const QPointer<frmContainer>& form)
{
    return ich && form && ich->m_form == form;
}

clsIntellibox::clsIntellibox(QObject* parent)
    : ::clsIntellibox(parent)
{
    QSettings speicher(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ralvento"),
                       Einstellungsanwendung());
    if (!AlsBool(speicher.value(Einstellungsabschnitt() + QLatin1Char('/') + LogSchluessel())))
        return;
    const QString pfad = Logdatei();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    m_log.setFileName(pfad);
    m_logAn = m_log.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!m_logAn)
        qWarning().noquote() << QStringLiteral("Die Protokolldatei %1 lässt sich nicht anlegen: %2")
                                    .arg(pfad, m_log.errorString());
    Log(QStringLiteral("Intialize"));
}

clsIntellibox::~clsIntellibox()
{
    if (m_form) {
        m_form->Freigeben();
        m_form = nullptr;
    }
    m_weichen.reset();
    if (m_logAn) {
        Log(QStringLiteral("Terminate"));
        LogSchliessen();
    }
}

QString clsIntellibox::Logdatei()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Ralvento/IBinit.log");
}

void clsIntellibox::setPausenfaktor(double faktor)
{
    g_pausenfaktor = faktor < 0 ? 0 : faktor;
}

frmContainer* clsIntellibox::Container() const
{
    return m_form;
}

colIBWeichen& clsIntellibox::Weichenliste()
{
    if (!m_weichen)
        m_weichen = std::make_unique<colIBWeichen>();
    return *m_weichen;
}

// ---- Log ---------------------------------------------------------------------------------

void clsIntellibox::Log(const QString& text)
{
    if (!m_logAn)
        return;
    // One quoted field per line; a quote inside would end the field early.
    QString zeile = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(": ") + text;
    zeile.replace(QLatin1Char('"'), QLatin1Char('\''));
    m_log.write(QByteArray("\"") + zeile.toLatin1() + QByteArray("\"\r\n"));
    m_log.flush();
}

void clsIntellibox::LogSchliessen()
{
    m_log.close();
    m_logAn = false;
}

// ---- Properties and plain commands -----------------------------------------------------

void clsIntellibox::setComPort(qint32 wert)
{
    m_comPort = wert;
    Log(QStringLiteral("Comport: ") + QString::number(wert));
}

void clsIntellibox::setBaudrate(qint32 wert)
{
    m_baudrate = wert;
    Log(QStringLiteral("Gewünschte Baudrate: ") + QString::number(wert));
}

void clsIntellibox::Funktionsdecoder(qint16, qint16) {}

QString clsIntellibox::BefehlSenden(const QString&)
{
    return QString();
}

void clsIntellibox::Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer, bool Sperren, bool Freigeben)
{
    Weichenliste().Add(Adresse, Stellung, Schaltdauer, Freigeben, Sperren);
}

qint16 clsIntellibox::Halt()
{
    QPointer<clsIntellibox> ich(this);
    const qint16 antwort = Befehl({ modP50X::XHalt });
    if (ich)
        VerlustPruefen();
    return antwort;
}

qint16 clsIntellibox::LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, qint16 Direction, qint16 Lumiere,
                                qint16 F14)
{
    QPointer<clsIntellibox> ich(this);
    const qint16 antwort = Befehl(modP50X::LokBytes(Adresse, Geschwindigkeit, Direction, Lumiere, F14));
    if (ich)
        VerlustPruefen();
    return antwort;
}

qint16 clsIntellibox::Weiter()
{
    QPointer<clsIntellibox> ich(this);
    const qint16 antwort = Befehl({ modP50X::XPwrOn });
    if (!ich || VerlustPruefen())
        return antwort;
    if (antwort == 6)
        Q_EMIT IB(IBEvents::IBOverhaetet, modP50X::UeberhitztText());
    return antwort;
}

qint16 clsIntellibox::NotAUS()
{
    QPointer<clsIntellibox> ich(this);
    const qint16 antwort = Befehl({ modP50X::XPwrOff });
    if (ich)
        VerlustPruefen();
    return antwort;
}

// ---- Waits and reports ----------------------------------------------------------------

bool clsIntellibox::StatusMelden(const QString& text)
{
    QPointer<clsIntellibox> ich(this);
    Q_EMIT Status(text);
    return !ich.isNull();
}

void clsIntellibox::Meldung(const QString& text, const QString& titel)
{
    clsTreiberMeldungen::Dienst().Meldung(text, clsTreiberMeldungen::OkAbbrechen, clsTreiberMeldungen::KeinSymbol,
                                         titel);
}

bool clsIntellibox::Delay(double sekunden)
{
    QPointer<clsIntellibox> ich(this);
    const int ms = qMax(0, int(std::lround(sekunden * 1000.0)));
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
    return !ich.isNull();
}

bool clsIntellibox::Pause(double sekunden)
{
    return Delay(sekunden * g_pausenfaktor);
}

bool clsIntellibox::DoEvents()
{
    QPointer<clsIntellibox> ich(this);
    QCoreApplication::processEvents();
    return !ich.isNull();
}

// ---- Serial primitives ----------------------------------------------------------------

bool clsIntellibox::TxWait(int wert)
{
    if (!m_form)
        return false;
    switch (m_form->comKomunikation().SendeByte(wert, CtsMs)) {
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

int clsIntellibox::WaitRx()
{
    if (!m_form)
        return -1;
    return m_form->comKomunikation().LeseByte(AntwortMs);
}

bool clsIntellibox::Senden(const QList<int>& bytes)
{
    QPointer<clsIntellibox> ich(this);
    if (!m_form)
        return false;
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
    if (m_p50 && (!TxWait(modP50X::Escape) || !ich))
        return false;
    for (int b : bytes) {
        if (!TxWait(b) || !ich)
            return false;
    }
    return true;
}

int clsIntellibox::BefehlRoh(const QList<int>& bytes)
{
    QPointer<clsIntellibox> ich(this);
    if (!Senden(bytes) || !ich)
        return -1;
    return WaitRx();
}

qint16 clsIntellibox::Befehl(const QList<int>& bytes)
{
    return qint16(qMax(0, BefehlRoh(bytes)));
}

QString clsIntellibox::P50XCmd(const QString& befehl)
{
    if (!m_form)
        return QString();
    QByteArray daten;
    if (m_p50)
        daten += char(modP50X::Escape);
    daten += befehl.toLatin1();
    daten += '\r';
    m_form->comKomunikation().Schreiben(daten);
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

// ---- Connecting --------------------------------------------------------------------------

void clsIntellibox::setOnline(bool wert)
{
    if (!wert) {
        if (m_online || m_verbindet || m_form)
            Trennen();
        return;
    }
    // Connected or connecting already: nothing.
    if (m_online || m_verbindet)
        return;

    QPointer<clsIntellibox> ich(this);
    m_verbindet = true;
    Log(QStringLiteral("Versuche Online gehen"));
    if (!m_form)
        m_form = new frmContainer();
    QPointer<frmContainer> form = m_form;
    m_form->setIBClass(this);
    m_form->comKomunikation().setAnschluss(m_comPort);
    // A line lost between two polls is reported by the layer.
    m_form->comKomunikation().setVerlustMelder([ich] {
        if (ich)
            ich->VerlustPruefen();
    });
    Log(QStringLiteral("Container laden"));

    if (!StatusMelden(QStringLiteral("Initializing...")) || !Besteht(ich, form))
        return;
    if (!Pause(0.5) || !Besteht(ich, form))
        return;
    Log(QStringLiteral("Initialisierung starten"));
    const bool ergebnis = IBCommInit();
    if (!Besteht(ich, form))
        return;
    clsSerielleSchnittstelle& com = m_form->comKomunikation();
    m_online = ergebnis && com.IstOffen();
    if (!DoEvents() || !Besteht(ich, form))
        return;
    Log(QStringLiteral("Ergebnis von Initialisierung ist ") + Wahr(ergebnis));

    if (com.IstOffen()) {
        if (m_download) {
            if (!StatusMelden(QStringLiteral("Stop: IB in download mode!")) || !Besteht(ich, form))
                return;
            if (!StatusMelden(QStringLiteral("Port Closed")) || !Besteht(ich, form))
                return;
            m_form->comKomunikation().Schliessen();
            m_online = false;
            if (!Pause(3.0) || !Besteht(ich, form))
                return;
        } else {
            if (!StatusMelden(QStringLiteral("Initialization complete!")) || !Besteht(ich, form))
                return;
            m_form->timerIntern().start();
        }
    }
    m_verbindet = false;
    // A line lost in the last moments of connecting.
    if (m_online && VerlustPruefen())
        return;
    if (!m_online) {
        m_form->Freigeben();
        m_form = nullptr;
    }
}

bool clsIntellibox::VerlustPruefen()
{
    if (!m_form || !m_form->comKomunikation().Verloren())
        return false;
    Verbindungsverlust();
    return true;
}

void clsIntellibox::Verbindungsverlust()
{
    if (!m_online || m_verbindet)
        return;
    m_online = false;
    const QString pfad = m_form ? m_form->comKomunikation().Pfad() : QString();
    if (m_form) {
        // This may run inside a tick of the host or a report of its port.
        m_form->SpaeterFreigeben();
        m_form = nullptr;
    }
    Log(QStringLiteral("Verbindung verloren"));
    const QString text = QStringLiteral("Die Verbindung zur Intellibox an 'COM%1' (%2) ist abgebrochen!\n"
                                        "Überprüfen Sie den Anschluss und verbinden Sie danach neu!")
                             .arg(m_comPort)
                             .arg(pfad);
    // The user is told also when a handler of the status dropped the driver.
    StatusMelden(QStringLiteral("Verbindung zur Intellibox unterbrochen"));
    clsTreiberMeldungen::Dienst().Meldung(text, clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information,
                                          QStringLiteral("Tesmora"));
}

void clsIntellibox::Trennen()
{
    if (m_form)
        m_form->timerIntern().stop();
    m_online = false;
    m_verbindet = false;
    if (m_form) {
        m_form->Freigeben();
        m_form = nullptr;
    }
    Log(QStringLiteral("Verbindung geschlossen"));
    StatusMelden(QStringLiteral("IB disconnected"));
}

bool clsIntellibox::OeffnenGefangen()
{
    clsSerielleSchnittstelle& com = m_form->comKomunikation();
    if (com.Oeffnen())
        return true;
    Log(QStringLiteral("Com-Port ist belegt!"));
    Meldung(com.Fehlertext() + QStringLiteral("\nTry the other COM Port!"), QStringLiteral("Error opening COM Port!"));
    return false;
}

bool clsIntellibox::SendBreak()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (!form)
        return false;
    Log(QStringLiteral("Break senden... "));
    const bool warOffen = m_form->comKomunikation().IstOffen();
    if (!warOffen && !m_form->comKomunikation().Oeffnen()) {
        // The break is left out; the rate probes follow all the same.
        Log(QStringLiteral("Fehlercode: ") + QString::number(m_form->comKomunikation().Fehlernummer())
            + QStringLiteral(", ") + m_form->comKomunikation().Fehlertext());
        return true;
    }
    if (!Pause(0.4) || !Besteht(ich, form))
        return false;
    Log(QStringLiteral("CTS-Holding vor Break: ") + Wahr(m_form->comKomunikation().CTS()));
    m_form->comKomunikation().setBreak(true);
    if (!Pause(1.5) || !Besteht(ich, form))
        return false;
    m_form->comKomunikation().setBreak(false);
    Log(QStringLiteral("CTS-Holding nach Break: ") + Wahr(m_form->comKomunikation().CTS()));
    if (!Pause(0.6) || !Besteht(ich, form))
        return false;
    if (!warOffen)
        m_form->comKomunikation().Schliessen();
    Log(QStringLiteral("Break gesendet "));
    return true;
}

bool clsIntellibox::Textmodusreparatur()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    Log(QStringLiteral("Fehler 0 "));
    m_p50 = false;
    const QString antwort = P50XCmd(QStringLiteral("ZzA0"));
    if (antwort != QStringLiteral("\r]")) {
        Meldung(QStringLiteral("Please reset the IB!"), QStringLiteral("Error!"));
        if (Besteht(ich, form))
            m_form->comKomunikation().Schliessen();
        return false;
    }
    m_p50 = true;
    m_form->comKomunikation().Schliessen();
    return true;
}

bool clsIntellibox::IBCommInit()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (!form)
        return false;
    if (!StatusMelden(QStringLiteral("Sending Break...")) || !Besteht(ich, form) || !DoEvents() || !Besteht(ich, form))
        return false;
    if (!SendBreak() || !Besteht(ich, form))
        return false;

    qint32 rate = modP50X::ErsteRate;
    m_p50 = true;
    m_p50x = true;
    m_download = false;
    m_gefunden = false;
    while (rate <= modP50X::LetzteRate) {
        m_probeRate = rate;
        const QString text = QStringLiteral("Checking ") + RateText(rate) + QStringLiteral(" bps");
        if (!StatusMelden(text) || !Besteht(ich, form))
            return false;
        Log(text);
        if (!DoEvents() || !Besteht(ich, form))
            return false;
        clsSerielleSchnittstelle& com = m_form->comKomunikation();
        com.setEinstellungen(RateText(rate) + QStringLiteral(",n,8,2"));
        if (!OeffnenGefangen())
            return false;
        Log(QStringLiteral("CTS-Holding: ") + Wahr(com.CTS()));
        Log(QStringLiteral("Sende ") + QString::number(modP50X::XNop));
        com.Schreiben(QByteArray(1, char(modP50X::XNop)));
        if (!Delay(0.2) || !Besteht(ich, form))
            return false;
        const int n = m_form->comKomunikation().Eingangszahl();
        Log(QStringLiteral("Ergebnis: ") + QString::number(n) + QStringLiteral(" Zeichen"));
        if (n == 1) {
            const QByteArray zeichen = m_form->comKomunikation().Lesen(1);
            Log(QStringLiteral("Unerwartetes Ergebnis: ") + QString::number(zeichen.isEmpty() ? 0 : quint8(zeichen[0])));
            if (zeichen == QByteArray("D")) {
                m_download = true;
                return true;
            }
            if (!Textmodusreparatur())
                return false;
            m_gefunden = true;
            break;
        }
        if (n == 2) {
            Log(QStringLiteral("Aktuelle Ergbnis entspricht Erwartung "));
            m_form->comKomunikation().Schliessen();
            m_gefunden = true;
            break;
        }
        Log(QStringLiteral("Baudrate ") + RateText(rate) + QStringLiteral(" nicht gefunden"));
        m_form->comKomunikation().Schliessen();
        rate *= 2;
        if (!Pause(0.1) || !Besteht(ich, form))
            return false;
    }
    if (!m_gefunden) {
        Meldung(QStringLiteral("Error: unable to identify the baud rate!"), QStringLiteral("IBCommInit error"));
        if (!Besteht(ich, form))
            return false;
        Log(QStringLiteral("Es konnte keine gültige Baudrate gefunden werden!"));
        LogSchliessen();
        return false;
    }

    // Mode check, repeated after each repair of the text mode.
    m_gefundeneRate = rate;
    int reparaturen = 0;
    for (;;) {
        if (!OeffnenGefangen())
            return false;
        clsSerielleSchnittstelle& com = m_form->comKomunikation();
        Log(QStringLiteral("Aktuelle Baudrate ist: ") + RateText(rate));
        Log(QStringLiteral("Sende 'X' + Chr$(13)"));
        com.Schreiben(QByteArrayLiteral("X\r"));
        if (!Delay(0.2) || !Besteht(ich, form))
            return false;
        const int n = m_form->comKomunikation().Eingangszahl();
        Log(QStringLiteral("Antwort ist ") + QString::number(n) + QStringLiteral(" Zeichen lang"));
        if (n == 2 || n == 3) {
            Log(QStringLiteral("Ergebnis erwartet"));
            m_form->comKomunikation().Lesen(n);
            break;
        }
        if (n > 10) {
            Log(QStringLiteral("Ergebnis nicht erwartet"));
            // The long answer of the text mode is dropped, so the repair
            // reads the reply to its own command.
            m_form->comKomunikation().Leeren();
            if (++reparaturen > MaxReparaturen) {
                const QString text = QStringLiteral("Die Intellibox bleibt nach %1 Reparaturen im Textmodus. "
                                                    "Bitte setzen Sie die Intellibox zurück!")
                                         .arg(MaxReparaturen);
                m_form->comKomunikation().Schliessen();
                if (!StatusMelden(text) || !Besteht(ich, form))
                    return false;
                Meldung(text, QStringLiteral("IBCommInit error"));
                return false;
            }
            if (!Textmodusreparatur())
                return false;
            continue;
        }
        Meldung(QStringLiteral("Please re-enable the P50X protocol!"), QStringLiteral("IBCommInit error"));
        if (!Besteht(ich, form))
            return false;
        Log(QStringLiteral("Das erweiterte Protokoll ist nicht aktiviert"));
        m_p50x = false;
        m_online = false;
        m_form->comKomunikation().Schliessen();
        return false;
    }

    // Switch the command station to the desired rate.
    const QString neueRate = QLatin1Char(' ') + RateText(m_baudrate);
    if (!StatusMelden(QStringLiteral("Setting") + neueRate + QStringLiteral(" bps")) || !Besteht(ich, form)
        || !DoEvents() || !Besteht(ich, form))
        return false;
    if (!Pause(0.2) || !Besteht(ich, form))
        return false;
    P50XCmd(QStringLiteral("b") + neueRate);
    m_form->comKomunikation().Schliessen();
    m_form->comKomunikation().setEinstellungen(neueRate + QStringLiteral(",n,8,2"));
    if (!OeffnenGefangen())
        return false;
    Log(QStringLiteral("Setzte Baudrate auf ") + RateText(m_baudrate));
    LogSchliessen();
    return DoEvents();
}

// ---- Event poll ----------------------------------------------------------------------------

void clsIntellibox::Auslesen()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (!form)
        return;
    m_form->timerIntern().stop();
    Abfrage();
    if (!Besteht(ich, form) || VerlustPruefen())
        return;
    if (m_online)
        m_form->timerIntern().start();
}

void clsIntellibox::Abfrage()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    const int e1 = BefehlRoh({ modP50X::XEvent });
    if (!Besteht(ich, form) || e1 < 0)
        return;
    int e2 = 0;
    int e3 = 0;
    if (e1 & 0x80)
        e2 = qMax(0, WaitRx());
    if (e2 & 0x80)
        e3 = qMax(0, WaitRx());

    if ((e1 & 0x01) && (!LokEvent() || !Besteht(ich, form)))
        return;
    if ((e1 & 0x20) && (!WeichenEvent() || !Besteht(ich, form)))
        return;
    if ((e1 & 0x04) && (!SensorEvent() || !Besteht(ich, form)))
        return;

    const int flags[] = { 0, e1, e2, e3 };
    for (const modP50X::Alarm& alarm : modP50X::Alarme()) {
        if (!(flags[alarm.flagbyte] & (1 << alarm.bit)))
            continue;
        Q_EMIT IB(alarm.ereignis, alarm.text);
        if (!Besteht(ich, form))
            return;
    }
}

// The records of a list are read whole before their events are raised, so a
// command that an event handler sends cannot fall into the middle of a list.

bool clsIntellibox::LokEvent()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (!Senden({ modP50X::XEvtLok }))
        return Besteht(ich, form);
    QList<modP50X::LokMeldung> meldungen;
    bool ende = false;
    for (int i = 0; i < MaxLokSaetze; ++i) {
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
        meldungen << modP50X::LokDekodieren(b0, qMax(0, b1), qMax(0, b2), qMax(0, b3), qMax(0, b4));
    }
    bool zuViele = false;
    if (!ende && WaitRx() != 0x80) {
        zuViele = true;
        m_form->comKomunikation().Leeren();
    }
    for (const modP50X::LokMeldung& m : std::as_const(meldungen)) {
        Q_EMIT Lok(m.adresse, m.richtung, m.funktion, m.xF, m.geschwindigkeit, m.absGeschw);
        if (!Besteht(ich, form))
            return false;
    }
    if (zuViele)
        return StatusMelden(QStringLiteral("Mehr als %1 Lokmeldungen von der Intellibox; Eingang verworfen")
                                .arg(MaxLokSaetze))
               && Besteht(ich, form);
    return true;
}

bool clsIntellibox::WeichenEvent()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (!Senden({ modP50X::XEvtTrn }))
        return Besteht(ich, form);
    const int n = qMax(0, WaitRx());
    if (n > 10 && (!StatusMelden(QString::number(n) + QStringLiteral(" Weichenrückmeldungen, bitte warte"))
                   || !Besteht(ich, form)))
        return false;
    QList<modP50X::WeichenMeldung> meldungen;
    for (int i = 0; i < n; ++i) {
        const int low = WaitRx();
        const int high = WaitRx();
        if (low < 0 && high < 0)
            break;
        const modP50X::WeichenMeldung m = modP50X::WeicheDekodieren(qMax(0, low), qMax(0, high));
        if (m.adresse > 0)
            meldungen << m;
    }
    for (const modP50X::WeichenMeldung& m : std::as_const(meldungen)) {
        Q_EMIT Weiche(m.adresse, m.stellung);
        if (!Besteht(ich, form))
            return false;
    }
    if (n >= 11)
        return StatusMelden(QString()) && Besteht(ich, form);
    return true;
}

bool clsIntellibox::SensorEvent()
{
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (!Senden({ modP50X::XEvtSen }))
        return Besteht(ich, form);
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
        const int r2 = r1 < 0 ? -1 : WaitRx();
        if (r1 < 0 || r2 < 0) {
            // No answer is no contact state: the module keeps its last one.
            unvollstaendig = modul;
            ende = true;
            m_form->comKomunikation().Leeren();
            break;
        }
        saetze << Satz{ modul, r1, r2 };
    }
    bool zuViele = false;
    if (!ende && WaitRx() != 0) {
        zuViele = true;
        m_form->comKomunikation().Leeren();
    }
    for (const Satz& s : std::as_const(saetze)) {
        Q_EMIT S88(qint16(s.modul), qint16(s.r1), qint16(s.r2));
        if (!Besteht(ich, form))
            return false;
    }
    if (unvollstaendig
        && (!StatusMelden(QStringLiteral("Rückmeldemodul %1 antwortet nicht vollständig (Zeitüberschreitung); "
                                         "sein letzter Zustand bleibt.")
                              .arg(unvollstaendig))
            || !Besteht(ich, form)))
        return false;
    if (zuViele)
        return StatusMelden(QStringLiteral("Mehr als %1 Rückmeldesätze von der Intellibox; Eingang verworfen")
                                .arg(MaxSensorSaetze))
               && Besteht(ich, form);
    return true;
}

// ---- Turnout step --------------------------------------------------------------------------

void clsIntellibox::WeichenTakt()
{
    const qint64 jetzt = frmContainer::Jetzt();
    if (jetzt <= m_endzeit)
        return;
    QPointer<clsIntellibox> ich(this);
    QPointer<frmContainer> form = m_form;
    if (m_weichen && m_weichen->Count() > 0) {
        const clsIBWeiche weiche = *m_weichen->Item(1);
        m_weichen->Remove(1);
        // One rule for the bytes and the event: not 0 is green.
        const bool gruen = weiche.Stellung() != 0;
        m_letzteAdresse = weiche.Adresse();
        m_letzteGruen = gruen;
        m_letzteSperren = weiche.Sperren();
        m_letzteFreigeben = weiche.Freigeben();
        m_endzeit = jetzt + std::lround(weiche.Schaltdauer() / 1000.0 - 0.02);
        const bool gesendet =
            Senden(modP50X::WeicheBytes(weiche.Adresse(), gruen, weiche.Sperren(), weiche.Freigeben(), true));
        if (!Besteht(ich, form))
            return;
        if (gesendet)
            WaitRx();
        if (!Besteht(ich, form) || VerlustPruefen() || !gesendet)
            return;
        // Reported as switched only when the command went out whole.
        Q_EMIT Weiche(weiche.Adresse(), gruen);
        return;
    }
    if (m_endzeit != 0) {
        m_endzeit = 0;
        Befehl(modP50X::WeicheBytes(m_letzteAdresse, m_letzteGruen, m_letzteSperren, m_letzteFreigeben, false));
        if (Besteht(ich, form))
            VerlustPruefen();
    }
}

}
