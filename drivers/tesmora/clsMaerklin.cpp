/*
 * Drives a Märklin interface with P50 bytes over a serial port owned by a frmContainer host.
 * setOnline creates the host, opens the port, waits for CTS and then starts the host's timer.
 * Locomotive, go and stop commands are written at once, while Weichenbefehl only queues a record
 * that WeichenTakt sends later; S88Abfrage asks module by module and passes the two answer bytes
 * on as a signal. A null m_form means there is no port to use. Signal handlers may disconnect or
 * delete the driver, so methods recheck m_form or a QPointer to themselves before they go on.
 */
#include "drivers/tesmora/clsMaerklin.h"

#include "drivers/common/clsTreiberMeldungen.h"
#include "drivers/tesmora/colMWeichen.h"
#include "drivers/tesmora/frmContainer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cmath>

namespace Tesmora {

namespace {
// P50 command bytes.
constexpr int Richtungswechsel = 15;
// Added to a speed or direction byte when the light is on: speed 5 then goes out as 21.
constexpr int Licht = 16;
constexpr int MagnetAus = 32;
constexpr int WeicheRot = 34;
// The function value 0 to 15 is added, giving bytes 64 to 79.
constexpr int Funktionen = 64;
constexpr int Go = 96;
constexpr int Stop = 97;
// The module number is added, so module 3 is read with 195.
constexpr int S88Lesen = 192;

QString Bibliothek()
{
    return QStringLiteral("Tesmora");
}
}

clsMaerklin::clsMaerklin(QObject* parent)
    : ::clsMaerklin(parent)
{
}

// Defined here, where colMWeichen is a complete type; the unique_ptr in the header sees only a
// forward declaration.
clsMaerklin::~clsMaerklin()
{
    // A caller may drop the object while it is online: the port is closed
    // and the timer stops with the host.
    if (m_form)
        m_form->Freigeben();
    m_weichen.reset();
}

frmContainer* clsMaerklin::Container() const
{
    return m_form;
}

colMWeichen& clsMaerklin::Weichenliste()
{
    if (!m_weichen)
        m_weichen = std::make_unique<colMWeichen>();
    return *m_weichen;
}

// The result only tells whether this object outlived its Status handlers. A handler may still have
// disconnected it, so code that goes on to use the host has to check m_form as well.
bool clsMaerklin::StatusMelden(const QString& text)
{
    QPointer<clsMaerklin> ich(this);
    Q_EMIT Status(text);
    return !ich.isNull();
}

void clsMaerklin::setS88Module(qint16 wert)
{
    // The value is kept as given and capped only while polling: with 40 set, S88Module() returns
    // 40 and modules 1 to 31 are read.
    m_s88Module = wert;
    if (wert > HoechstesModul)
        StatusMelden(QStringLiteral("Das Märklin-Interface liest höchstens %1 Rückmeldemodule; "
                                    "die Module über %1 werden nicht abgefragt.")
                         .arg(HoechstesModul));
}

void clsMaerklin::Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer)
{
    Weichenliste().Add(Adresse, Stellung, Schaltdauer);
}

QList<QPair<qint16, bool>> clsMaerklin::WarteschlangeAbgeben()
{
    // Nothing is sent: the queue is emptied and its records are handed over, so address 12 with
    // position 1 becomes (12, true).
    QList<QPair<qint16, bool>> liste;
    if (!m_weichen)
        return liste;
    for (const clsMWeiche* w : m_weichen->Objekte())
        liste.append({w->Adresse(), w->Stellung() != 0});
    m_weichen->Clear();
    return liste;
}

// ---- Connecting ----------------------------------------------------------------

void clsMaerklin::setOnline(bool wert)
{
    if (!wert) {
        Trennen();
        return;
    }
    // Connected or connecting already: the connection stands as it is.
    if (m_online || m_verbindet)
        return;

    QPointer<clsMaerklin> ich(this);
    // Set before the first status, so a handler that calls setOnline(true) again is turned away by
    // the check above. A handler that calls setOnline(false) clears the flag through Trennen, and
    // the attempt ends here.
    m_verbindet = true;
    if (!StatusMelden(QStringLiteral("Verbindungsaufbau")) || !m_verbindet)
        return;

    if (!m_form)
        m_form = new frmContainer();
    m_form->setMClass(this);
    clsSerielleSchnittstelle& com = m_form->comKomunikation();
    // A line lost while nobody writes or reads is reported by the layer.
    com.setVerlustMelder([ich] {
        if (ich)
            ich->VerlustPruefen();
    });
    // 2400 baud, no parity, eight data bits, two stop bits.
    com.setEinstellungen(QStringLiteral("2400,N,8,2"));
    com.setAnschluss(m_comPort);
    if (!com.Oeffnen()) {
        // The error details are copied first because the port object belongs to the host released
        // below.
        const clsSerielleSchnittstelle::Oeffnungsfehler art = com.Fehlerart();
        const int nummer = com.Fehlernummer();
        const QString text = com.Fehlertext();
        m_form->Freigeben();
        m_form = nullptr;
        m_verbindet = false;
        if (art == clsSerielleSchnittstelle::Oeffnungsfehler::NichtVorhanden) {
            // A port that does not exist is no unexpected error: the text
            // names it and where its path is set.
            m_online = false;
            clsTreiberMeldungen::Dienst().Meldung(text, clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information,
                                                  Bibliothek());
        } else if (art == clsSerielleSchnittstelle::Oeffnungsfehler::Belegt) {
            m_online = false;
            clsTreiberMeldungen::Dienst().Meldung(
                QStringLiteral("Der gewählte Anschluss 'COM") + QString::number(m_comPort)
                    + QStringLiteral("' ist bereits geöffnet (evlt. Maus)!\nBitte wählen Sie einen anderen Anschluss!"),
                clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information, Bibliothek());
        } else {
            clsTreiberMeldungen::Dienst().Meldung(QStringLiteral("Unerwarteter Fehler clsMärklin.Online ")
                                                      + QString::number(nummer) + QLatin1Char('\n') + text,
                                                  clsTreiberMeldungen::NurOk, clsTreiberMeldungen::KeinSymbol,
                                                  Bibliothek());
        }
        return;
    }

    if (WarteAufCTS()) {
        // Whatever the interface sent before belongs to no request.
        com.Lesen(com.Eingangszahl());
        // Set before the status, so that its handlers already read Online as true.
        m_online = true;
        m_verbindet = false;
        if (!StatusMelden(QStringLiteral("Verbunden")))
            return;
    } else {
        m_verbindet = false;
        if (!StatusMelden(QStringLiteral("Nicht Verbunden")))
            return;
        clsTreiberMeldungen::Dienst().Meldung(
            QStringLiteral("Das Interface reagiert nicht!\nÜberprüfen Sie den richtigen Anschluss!"),
            clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information, Bibliothek());
        if (!ich)
            return;
        // A handler of the status may have connected again successfully; that connection keeps its
        // host.
        if (m_form && !m_online) {
            m_form->Freigeben();
            m_form = nullptr;
        }
    }
    // The timer starts last, and only if the status handlers left the connection standing.
    if (m_online && m_form)
        m_form->timerMaerklin().start();
}

void clsMaerklin::Trennen()
{
    // The status goes out while the port is still open and Online has its old value. If a handler
    // deletes the driver, the destructor has released the host and nothing is left to do here.
    if (!StatusMelden(QStringLiteral("Getrennt")))
        return;
    if (m_form) {
        m_form->Freigeben();
        m_form = nullptr;
    }
    m_online = false;
    m_verbindet = false;
}

bool clsMaerklin::VerlustPruefen()
{
    // During connecting, a lost line gives true but changes nothing, because Verbindungsverlust
    // acts only when online.
    if (!m_form || !m_form->comKomunikation().Verloren())
        return false;
    Verbindungsverlust();
    return true;
}

void clsMaerklin::Verbindungsverlust()
{
    // Several callers can notice the same loss; the first one clears m_online, so the user gets
    // one message.
    if (!m_online)
        return;
    const QString anschluss = QStringLiteral("COM") + QString::number(m_comPort);
    // Read before the host, which owns the port, is let go.
    const QString pfad = m_form ? m_form->comKomunikation().Pfad() : QString();
    m_online = false;
    m_verbindet = false;
    if (m_form) {
        // This may run inside a tick of the host or a report of its port.
        m_form->SpaeterFreigeben();
        m_form = nullptr;
    }
    const QString text = QStringLiteral("Die Verbindung zum Interface an '%1' (%2) ist abgebrochen!\n"
                                        "Überprüfen Sie den Anschluss und verbinden Sie danach neu!")
                             .arg(anschluss, pfad);
    // The user is told also when a handler of the status dropped the driver.
    StatusMelden(QStringLiteral("Verbindung unterbrochen"));
    // Only the local text and constants are used here, since the driver may no longer exist.
    clsTreiberMeldungen::Dienst().Meldung(text, clsTreiberMeldungen::NurOk, clsTreiberMeldungen::Information,
                                          Bibliothek());
}

// ---- Serial primitives ------------------------------------------------------------

bool clsMaerklin::SendeByte(int wert)
{
    // On false the rest of the command must not be sent. Reporting the failure can delete the
    // driver, so callers return then without touching members.
    if (!m_form)
        return false;
    switch (m_form->comKomunikation().SendeByte(wert, SendeCtsMs, AusgabeMs)) {
    case clsSerielleSchnittstelle::Sendeergebnis::Gesendet:
        return true;
    case clsSerielleSchnittstelle::Sendeergebnis::KeinCTS:
        m_gewartet += SendeCtsMs;
        StatusMelden(QStringLiteral("Das Märklin-Interface ist nicht bereit (kein CTS-Signal); "
                                    "der Befehl wurde nicht vollständig gesendet."));
        return false;
    case clsSerielleSchnittstelle::Sendeergebnis::AusgangBlockiert:
        StatusMelden(QStringLiteral("Die Schnittstelle nimmt keine Daten an; "
                                    "der Befehl wurde nicht vollständig gesendet."));
        return false;
    default:
        VerlustPruefen();
        return false;
    }
}

int clsMaerklin::LeseByte()
{
    if (!m_form)
        return -1;
    const int wert = m_form->comKomunikation().LeseByte(LeseMs);
    // A read that fails on a closed port is not counted as waiting for the interface.
    if (wert < 0 && m_form->comKomunikation().IstOffen())
        m_gewartet += LeseMs;
    // This check can raise Status and so delete the driver; afterwards only the local value is
    // returned.
    if (wert < 0)
        VerlustPruefen();
    return wert;
}

bool clsMaerklin::WarteAufCTS()
{
    if (!m_form)
        return false;
    clsSerielleSchnittstelle& com = m_form->comKomunikation();
    // CTS is polled about every 5 ms for up to 500 ms. It is asked before the deadline is looked
    // at, so a signal already present is found without a pause.
    const QDeadlineTimer frist(CtsMs);
    for (;;) {
        if (com.CTS())
            return true;
        if (frist.hasExpired()) {
            m_gewartet += CtsMs;
            return false;
        }
        QThread::msleep(5);
    }
}

void clsMaerklin::Direkt(int wert)
{
    // The caller learns nothing of a failed write directly; the check for a lost line may have
    // taken the driver offline.
    if (m_form && !m_form->comKomunikation().Schreiben(QByteArray(1, char(wert))))
        VerlustPruefen();
}

bool clsMaerklin::EingangVerwerfen()
{
    // No host counts as nothing to drop and gives true, so the poll tests m_form separately after
    // the call.
    if (!m_form)
        return true;
    clsSerielleSchnittstelle& com = m_form->comKomunikation();
    const int n = com.Eingangszahl();
    if (n <= 0)
        return true;
    com.Lesen(n);
    return StatusMelden(QStringLiteral("%1 unerwartete Bytes vom Märklin-Interface verworfen").arg(n));
}

// ---- Commands ----------------------------------------------------------------------

void clsMaerklin::LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Direction, bool Lumiere, qint16 F14,
                            bool UseF14)
{
    if (!m_form)
        return;
    // Each value must fit its place in the P50 bytes; anything else would be
    // read by the interface as another command.
    if (Adresse < 0 || Adresse > 255) {
        StatusMelden(QStringLiteral("Lokadresse %1 ist mit dem Märklin-Interface nicht erreichbar (0 bis 255); "
                                    "nichts gesendet")
                         .arg(Adresse));
        return;
    }
    if (Geschwindigkeit < 0 || Geschwindigkeit > 15) {
        StatusMelden(QStringLiteral("Fahrstufe %1 für Lok %2 ist ungültig (0 bis 14, 15 Richtungswechsel); "
                                    "nichts gesendet")
                         .arg(Geschwindigkeit)
                         .arg(Adresse));
        return;
    }
    if (UseF14 && (F14 < 0 || F14 > 15)) {
        StatusMelden(QStringLiteral("Funktionswert %1 für Lok %2 ist ungültig (0 bis 15); nichts gesendet")
                         .arg(F14)
                         .arg(Adresse));
        return;
    }

    // The list grows on demand with false entries: a first command for address 80 brings it to 81
    // entries.
    while (m_richtungen.size() <= Adresse)
        m_richtungen.append(false);

    QPointer<clsMaerklin> ich(this);
    // The direction byte goes out only with speed 0; at another speed a differing Direction is
    // neither sent nor stored. With the light on, address 5 gets 31, 5 for the change and then 16,
    // 5 for the speed.
    if (Geschwindigkeit == 0 && Direction != m_richtungen[Adresse]) {
        if (!SendeByte(Richtungswechsel + (Lumiere ? Licht : 0)) || !ich || !SendeByte(Adresse) || !ich)
            return;
        // Stored only after both bytes went out, so a change that failed is tried again with the
        // next speed 0 command that asks for it.
        m_richtungen[Adresse] = Direction;
    }
    if (!SendeByte(Geschwindigkeit + (Lumiere ? Licht : 0)) || !ich || !SendeByte(Adresse) || !ich)
        return;
    // With F14 = 5 the bytes are 69 and the address.
    if (UseF14 && SendeByte(Funktionen + F14) && ich)
        SendeByte(Adresse);
}

void clsMaerklin::Weiter()
{
    if (!m_form)
        return;
    QPointer<clsMaerklin> ich(this);
    Direkt(Go);
    // A failed write can end in a Status handler that deletes the driver.
    if (!ich)
        return;
    m_angehalten = false;
    if (m_form && !m_form->timerMaerklin().isActive())
        m_form->timerMaerklin().start();
}

void clsMaerklin::NotAUS()
{
    if (!m_form)
        return;
    // The queue waits from here; the modules are still polled.
    m_angehalten = true;
    // Last step, because no member may be touched if a failed write leads to the driver's
    // deletion.
    Direkt(Stop);
}

// ---- Timer work ------------------------------------------------------------------------

void clsMaerklin::S88Abfrage()
{
    QPointer<clsMaerklin> ich(this);
    // With zero or a negative count the loop does not run at all.
    const int module = qMin<int>(m_s88Module, HoechstesModul);
    for (int modul = 1; modul <= module; ++modul) {
        if (!m_form)
            return;
        // The interface answers only these requests; a byte waiting now is
        // a late or stray one and would shift every answer after it.
        if (!EingangVerwerfen() || !m_form)
            return;
        // A failed send ends the whole round, whereas a module that does not answer is only
        // skipped below.
        if (!SendeByte(S88Lesen + modul))
            return;
        if (!ich)
            return;
        const int reihe1 = LeseByte();
        if (!ich)
            return;
        // Without a first byte the second is not waited for, which saves another 500 ms per silent
        // module.
        const int reihe2 = reihe1 < 0 ? -1 : LeseByte();
        // A lost line took the driver offline: nothing more to report.
        if (!ich || !m_form)
            return;
        if (reihe1 < 0 || reihe2 < 0) {
            // No answer is no contact state: the module keeps its last one.
            if (!StatusMelden(QStringLiteral("Rückmeldemodul %1 antwortet nicht (Zeitüberschreitung); "
                                             "sein letzter Zustand bleibt.")
                                  .arg(modul)))
                return;
            continue;
        }
        Q_EMIT S88(qint16(modul), qint16(reihe1), qint16(reihe2));
        if (!ich)
            return;
    }
}

bool clsMaerklin::WeicheSchalten(const clsMWeiche& weiche)
{
    QPointer<clsMaerklin> ich(this);
    // Position 0 gives 34 for red, any other value 33 for green.
    const int befehl = WeicheRot - (weiche.Stellung() != 0 ? 1 : 0);
    return SendeByte(befehl) && ich && SendeByte(weiche.Adresse());
}

bool clsMaerklin::MagnetartikelAus()
{
    return SendeByte(MagnetAus);
}

void clsMaerklin::WeichenTakt()
{
    // While stopped, neither a queued record nor the switch-off byte goes out.
    if (m_angehalten)
        return;
    const qint64 jetzt = frmContainer::Jetzt();
    // Equality still waits: with m_faellig at 100, the next step comes at 101.
    if (jetzt <= m_faellig)
        return;
    QPointer<clsMaerklin> ich(this);
    if (m_weichen && m_weichen->Count() > 0) {
        // Item counts from 1. The record is copied because its list entry is removed before the
        // values are used.
        const clsMWeiche weiche = *m_weichen->Item(1);
        m_faellig = jetzt + std::lround(weiche.Schaltdauer() / 1000.0 - 20.0);
        // Removed before sending, so a record whose bytes fail is not repeated.
        m_weichen->Remove(1);
        const bool gruen = weiche.Stellung() != 0;
        if (weiche.Adresse() < 0 || weiche.Adresse() > 255) {
            // Not switched, so not reported as switched.
            StatusMelden(QStringLiteral("Weichenadresse %1 ist mit dem Märklin-Interface nicht erreichbar "
                                        "(0 bis 255); nichts gesendet")
                             .arg(weiche.Adresse()));
            return;
        }
        if (!WeicheSchalten(weiche) || !ich)
            return;
        Q_EMIT Weiche(weiche.Adresse(), gruen);
        if (!ich)
            return;
        Q_EMIT Weiche(weiche.Adresse(), gruen);
        return;
    }
    // The queue is empty, and a nonzero moment shows that a record was taken since the last
    // switch-off, so one is sent now. Clearing the moment first keeps later idle ticks quiet, even
    // if the send fails.
    if (m_faellig != 0) {
        m_faellig = 0;
        MagnetartikelAus();
    }
}

}
