/*
 * Drives an Intellibox through a P50X conversation of its own, while the serial port and the poll
 * timer belong to a container form that exists only from setOnline(true) until the driver goes
 * offline. Once connected, Auslesen reads the events and restarts the timer, and WeichenTakt sends
 * queued turnout commands one step at a time. m_form, m_online and m_verbindet together hold the
 * connection state and change in a fixed order. Handlers may take the driver offline or delete it
 * during a call, so a Wache or QPointer is tested before members are used again.
 */
#include "drivers/tesmora/clsIntellibox.h"

#include "drivers/common/modP50X.h"
#include "drivers/tesmora/colIBWeichen.h"
#include "drivers/tesmora/frmContainer.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>

namespace Tesmora {

namespace {
// Applies to all drivers of this library at once; the other driver library keeps its own factor.
double g_pausenfaktor = 1.0;

QString Wahr(bool wert)
{
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

// A missing value is false and "True" counts in any case; other text must be a number other than
// 0, so "-1" is true while "0" and "yes" are false. The C locale keeps the reading the same on
// every system.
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

clsP50XGespraech::Einstellungen clsIntellibox::P50XEinstellungen()
{
    clsP50XGespraech::Einstellungen e;
    e.AntwortMs = AntwortMs;
    // A missing answer arrives as 0 here, which matches what Antwort returns for it.
    e.ZeitueberschreitungAlsNull = true;
    e.XSensOffZuBeginn = false;
    e.OeffnungsprobeVorDemBreak = false;
    e.MaxLokSaetze = MaxLokSaetze;
    e.Pausenfaktor = &clsIntellibox::Pausenfaktor;
    e.Breakstatus = QStringLiteral("Sending Break...");
    e.Ratenstatus = QStringLiteral("Setting %1 bps");
    e.KeineRate = QStringLiteral("Error: unable to identify the baud rate!");
    e.Porthinweis = QStringLiteral("Try the other COM Port!");
    e.Knoepfe = clsTreiberMeldungen::OkAbbrechen;
    e.Symbol = clsTreiberMeldungen::KeinSymbol;
    e.Titel = QStringLiteral("IBCommInit error");
    e.Porttitel = QStringLiteral("Error opening COM Port!");
    e.Verlusttitel = QStringLiteral("Tesmora");
    return e;
}

clsIntellibox::clsIntellibox(QObject* parent)
    : ::clsIntellibox(parent)
    , m_gespraech(P50XEinstellungen())
{
    // The events of the conversation are this object's; its log is this
    // object's log.
    connect(&m_gespraech, &clsP50XGespraech::Status, this, &::clsIntellibox::Status);
    connect(&m_gespraech, &clsP50XGespraech::S88, this, &::clsIntellibox::S88);
    connect(&m_gespraech, &clsP50XGespraech::Weiche, this, &::clsIntellibox::Weiche);
    connect(&m_gespraech, &clsP50XGespraech::Lok, this, &::clsIntellibox::Lok);
    connect(&m_gespraech, &clsP50XGespraech::IB, this, &::clsIntellibox::IB);
    connect(&m_gespraech, &clsP50XGespraech::Protokoll, this, [this](const QString& eintrag, bool letzter) {
        Log(eintrag);
        // The file is opened only in this constructor, so after the last entry Log writes nothing
        // more for the life of the object.
        if (letzter)
            LogSchliessen();
    });
    // A line lost between two polls is reported by the layer.
    connect(&m_gespraech, &clsP50XGespraech::Verlust, this, &clsIntellibox::VerlustPruefen);

    QSettings speicher(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ralvento"),
                       Einstellungsanwendung());
    // Only the log is set up after this return; other initialisation has to stand above it.
    if (!AlsBool(speicher.value(Einstellungsabschnitt() + QLatin1Char('/') + LogSchluessel())))
        return;
    const QString pfad = Logdatei();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    m_log.setFileName(pfad);
    // Each object with the log switched on empties the file first. If opening fails, Log finds
    // m_logAn false and the driver works without a log.
    m_logAn = m_log.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!m_logAn)
        qWarning().noquote() << QStringLiteral("Die Protokolldatei %1 lässt sich nicht anlegen: %2")
                                    .arg(pfad, m_log.errorString());
    Log(QStringLiteral("Intialize"));
}

clsIntellibox::~clsIntellibox()
{
    // Releases the form directly and not through Trennen, so no status event is raised by an
    // object that is being destroyed.
    ContainerFreigeben(false);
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

double clsIntellibox::Pausenfaktor()
{
    return g_pausenfaktor;
}

frmContainer* clsIntellibox::Container() const
{
    return m_form;
}

// Created on first use; WeichenTakt tests m_weichen itself, so polling alone creates no list.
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
    // Flushed after each line, so the entries written so far survive if the program ends abruptly.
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
    // Only stored, like the baud rate below: both are used at the next setOnline(true), and an
    // open port keeps its settings.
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
    // Only queued here; WeichenTakt sends the command later, so returning says nothing about the
    // station's answer.
    Weichenliste().Add(Adresse, Stellung, Schaltdauer, Freigeben, Sperren);
}

qint16 clsIntellibox::Antwort(int antwort, const QPointer<clsIntellibox>& ich)
{
    // A time-out reads as 0.
    if (ich)
        ich->VerlustPruefen();
    // An answer byte goes up to 255 and fits: 128 stays 128, while -1 becomes 0.
    return qint16(qMax(0, antwort));
}

qint16 clsIntellibox::Halt()
{
    // Created before the command goes out, because the object may be deleted during the wait;
    // Antwort then returns the value without touching it. The commands below do the same.
    QPointer<clsIntellibox> ich(this);
    return Antwort(m_gespraech.Befehl({ modP50X::XHalt }), ich);
}

qint16 clsIntellibox::LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, qint16 Direction, qint16 Lumiere,
                                qint16 F14)
{
    QPointer<clsIntellibox> ich(this);
    return Antwort(m_gespraech.Lokbefehl(Adresse, Geschwindigkeit, Direction, Lumiere, F14), ich);
}

qint16 clsIntellibox::Weiter()
{
    QPointer<clsIntellibox> ich(this);
    return Antwort(m_gespraech.Weiter(), ich);
}

qint16 clsIntellibox::NotAUS()
{
    QPointer<clsIntellibox> ich(this);
    return Antwort(m_gespraech.NotAUS(), ich);
}

// ---- Connecting --------------------------------------------------------------------------

void clsIntellibox::ContainerFreigeben(bool spaeter)
{
    frmContainer* form = m_form;
    // Cleared before the form is released, so code that runs during the release finds no form to
    // use.
    m_form = nullptr;
    // The conversation lets go of the port first: work of it still running
    // ends at its next check.
    m_gespraech.setSchnittstelle(nullptr);
    if (!form)
        return;
    if (spaeter)
        form->SpaeterFreigeben();
    else
        form->Freigeben();
}

void clsIntellibox::setOnline(bool wert)
{
    if (!wert) {
        // Also breaks off an attempt still in progress: Trennen resets the state and the waiting
        // setOnline(true) ends at its next check.
        if (m_online || m_verbindet || m_form)
            Trennen();
        return;
    }
    // Connected or connecting already: nothing.
    if (m_online || m_verbindet)
        return;

    // Stays set for the whole attempt; until it is cleared a second setOnline(true) is ignored and
    // Verbindungsverlust does nothing.
    m_verbindet = true;
    Log(QStringLiteral("Versuche Online gehen"));
    if (!m_form)
        m_form = new frmContainer();
    m_form->setIBClass(this);
    clsSerielleSchnittstelle& com = m_form->comKomunikation();
    com.setAnschluss(m_comPort);
    m_gespraech.setSchnittstelle(&com);
    // Every step below ends at once when a handler took the driver offline
    // or deleted it meanwhile.
    const clsP50XGespraech::Wache da(&m_gespraech);
    Log(QStringLiteral("Container laden"));

    // The early returns leave m_verbindet alone: Trennen has already reset it, or the object is
    // gone.
    if (!m_gespraech.StatusMelden(QStringLiteral("Initializing...")) || !m_gespraech.Pause(0.5))
        return;
    Log(QStringLiteral("Initialisierung starten"));
    const bool ergebnis = m_gespraech.IBCommInit(m_baudrate);
    if (!da)
        return;
    m_online = ergebnis && com.IstOffen();
    if (!m_gespraech.DoEvents())
        return;
    Log(QStringLiteral("Ergebnis von Initialisierung ist ") + Wahr(ergebnis));

    if (com.IstOffen()) {
        if (m_gespraech.Download()) {
            if (!m_gespraech.StatusMelden(QStringLiteral("Stop: IB in download mode!"))
                || !m_gespraech.StatusMelden(QStringLiteral("Port Closed")))
                return;
            com.Schliessen();
            // Taken back so that the check at the end releases the form, as after a failed
            // connection.
            m_online = false;
            if (!m_gespraech.Pause(3.0))
                return;
        } else {
            if (!m_gespraech.StatusMelden(QStringLiteral("Initialization complete!")))
                return;
            // Started after the last status report, so that no tick starts a poll while the
            // connection is still being set up.
            m_form->timerIntern().start();
        }
    }
    // Must be cleared before VerlustPruefen, since Verbindungsverlust returns without action while
    // it is set.
    m_verbindet = false;
    // A line lost in the last moments of connecting.
    if (m_online && VerlustPruefen())
        return;
    if (!m_online)
        ContainerFreigeben(false);
}

bool clsIntellibox::VerlustPruefen()
{
    if (!m_gespraech.Verloren())
        return false;
    // No member is used after this call, because the loss message may lead a handler to delete the
    // object. Callers that get true return at once for the same reason.
    Verbindungsverlust();
    return true;
}

void clsIntellibox::Verbindungsverlust()
{
    if (!m_online || m_verbindet)
        return;
    // Cleared first, so a loss noticed twice, by the Verlust signal and by the check after a
    // command, is handled and reported once.
    m_online = false;
    // Read while the form still exists; the release below takes the port away, and the message
    // needs its path.
    const QString pfad = m_form ? m_form->comKomunikation().Pfad() : QString();
    // This may run inside a tick of the host or a report of its port.
    ContainerFreigeben(true);
    Log(QStringLiteral("Verbindung verloren"));
    m_gespraech.VerlustMelden(m_comPort, pfad);
}

void clsIntellibox::Trennen()
{
    if (m_form)
        m_form->timerIntern().stop();
    m_online = false;
    m_verbindet = false;
    ContainerFreigeben(false);
    Log(QStringLiteral("Verbindung geschlossen"));
    // Comes last, when the state is settled, because a handler may connect again or delete the
    // object.
    m_gespraech.StatusMelden(QStringLiteral("IB disconnected"));
}

// ---- Event poll ----------------------------------------------------------------------------

void clsIntellibox::Auslesen()
{
    if (!m_form)
        return;
    const clsP50XGespraech::Wache da(&m_gespraech);
    m_form->timerIntern().stop();
    m_gespraech.Auslesen();
    // The order matters: if the driver was deleted while reading, VerlustPruefen would work on a
    // destroyed object.
    if (!da || VerlustPruefen())
        return;
    if (m_online)
        m_form->timerIntern().start();
}

// ---- Turnout step --------------------------------------------------------------------------

void clsIntellibox::WeichenTakt()
{
    const std::optional<clsIBWeichentakt::Auftrag> auftrag =
        m_takt.Takt(frmContainer::Jetzt(), [this]() -> std::optional<clsIBWeiche> {
            if (!m_weichen || m_weichen->Count() == 0)
                return std::nullopt;
            // Copied before Remove takes the entry out of the list. Items count from 1, so this is
            // the front of the queue.
            const clsIBWeiche weiche = *m_weichen->Item(1);
            m_weichen->Remove(1);
            return weiche;
        });
    if (!auftrag)
        return;
    const clsP50XGespraech::Wache da(&m_gespraech);
    const clsIBWeiche& w = auftrag->weiche;
    // The order says whether the turnout's output goes on or off, and only one marked melden leads
    // to a Weiche event.
    m_gespraech.WeicheStellen(w.Adresse(), auftrag->gruen, w.Sperren(), w.Freigeben(), auftrag->ausgangEin);
    if (!da || VerlustPruefen())
        return;
    // Reported as switched only when the command went out whole.
    if (auftrag->melden && m_gespraech.ZuletztGesendet())
        Q_EMIT Weiche(w.Adresse(), auftrag->gruen);
}

}
