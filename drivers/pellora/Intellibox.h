#pragma once

#include "drivers/common/Intellibox.h"
#include "drivers/common/clsIBWeiche.h"
#include "drivers/common/clsIBWeichentakt.h"

#include <QPointer>

#include <deque>
#include <functional>

namespace Pellora {

class frmInterface;

// Intellibox driver of the Pellora library. Each object has its own hidden
// connection form with its own serial port and poll timer, so several command
// stations can be driven side by side. The form is created when the object
// goes online and dropped when it goes offline.
//
// An Intellibox that goes away while online (the serial layer finds its line
// lost) takes the driver offline on its own: the poll stops, the port is
// closed, Online reads false, Status carries "Verbindung zur Intellibox
// unterbrochen" and one message tells the user. Nothing more is written
// until it connects again.
//
// While the track power is off (from NotAUS, or from an alarm by which the
// command station reports it switched the power off, until Weiter) the
// turnout queue waits: no turnout command goes to the stopped layout. The
// event poll goes on, and with each poll the driver asks the station for its
// state (XStatus): once the power was seen off (read so, or reported by the
// station's alarm), or two seconds after the station acknowledged the
// driver's own power off, power on again (switched on at the station
// itself) ends the wait and raises Eingeschaltet.
class Intellibox : public ::Intellibox
{
    Q_OBJECT

public:
    explicit Intellibox(QObject* parent = nullptr);
    ~Intellibox() override;

    qint32 Baudrate() const override { return m_baudrate; }
    void setBaudrate(qint32 wert) override { m_baudrate = wert; }
    bool Funktionsbefehl(qint16 Adresse, qint16 F1_8) override;
    void Terminieren() override;
    void Weiter() override;
    void NotAUS() override;
    bool Weichenbefehl(qint16 Adresse, bool Stellung, bool Sperren, bool Freigeben, bool Stellzeit) override;
    QList<QPair<qint16, bool>> WarteschlangeAbgeben() override;
    bool Lokbefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Richtung, bool Funktion, qint16 F1_8,
                   bool Erzwingen = false) override;
    bool Online() const override { return m_online; }
    void setOnline(bool wert) override;
    qint16 ComPort() const override { return m_comPort; }
    void setComPort(qint16 wert) override { m_comPort = wert; }

    // Library-internal operations.

    // The connection form while online (nullptr otherwise).
    frmInterface* Formular() const;
    // Turnout step, run by the form's poll timer after each event poll.
    void WeichenTakt();
    // Between a power off (NotAUS, or reported) and Weiter, or the power
    // switched on at the station.
    bool Angehalten() const { return m_angehalten; }
    // Status step, run by the form's poll timer after each event poll while
    // the driver holds the power off: asks the station for its state.
    void StromPruefen();
    // Number of turnout commands waiting.
    int Warteschlangenlaenge() const { return int(m_weichen.size()); }
    // Takes the driver offline when the form's line was lost; true when it
    // was. Run by the form after its work and by the driver after each
    // command.
    bool VerlustPruefen();

    // Clock of the turnout step: the present time in whole seconds. Tests
    // replace it; an empty function restores the system clock.
    static void setUhr(std::function<qint64()> uhr);
    static qint64 Jetzt();

private:
    friend class frmInterface;

    // Raised by the form, only while it holds this object as its IBClass.
    void StatusAusloesen(const QString& text) { Q_EMIT Status(text); }
    void S88Ausloesen(qint16 modul, qint16 reihe1, qint16 reihe2) { Q_EMIT S88(modul, reihe1, reihe2); }
    void WeicheAusloesen(qint16 adresse, bool stellung) { Q_EMIT Weiche(adresse, stellung); }
    void LokAusloesen(qint16 adresse, bool richtung, bool funktion, qint16 xF, qint16 geschw, qint16 abs)
    {
        Q_EMIT Lok(adresse, richtung, funktion, xF, geschw, abs);
    }
    void IBAusloesen(IBEvents ereignis, const QString& text)
    {
        // The station's own word that its power went off: on, read after
        // it, was switched on again.
        if (StromAus(ereignis)) {
            Anhalten();
            m_ausGesehen = true;
        }
        Q_EMIT IB(ereignis, text);
    }
    // The power is held off from here; it counts as on again only after
    // the station has reported it off once, or a while after it
    // acknowledged the power off (StromPruefen).
    void Anhalten()
    {
        m_angehalten = true;
        m_ausGesehen = false;
        m_ausBestaetigt = -1;
    }

    void FormularEntladen();
    void Verbindungsverlust();

    qint16 m_comPort = 0;
    qint32 m_baudrate = 0;
    bool m_online = false;
    bool m_verbindet = false;
    bool m_terminiert = false;
    bool m_angehalten = false;
    // The station reported the power off since the driver held it off.
    bool m_ausGesehen = false;
    // When (Jetzt) the station acknowledged the driver's power off; -1
    // when it did not. A station that reads on this many seconds after it
    // was switched on again.
    qint64 m_ausBestaetigt = -1;
    static constexpr qint64 Nachlaufsekunden = 2;
    QPointer<frmInterface> m_form;

    // Turnout queue and its step: the last command is sent once more when
    // the station did not acknowledge it.
    std::deque<clsIBWeiche> m_weichen;
    clsIBWeichentakt m_takt{ clsIBWeichentakt::Pulsende::Wiederholen };
};

}
