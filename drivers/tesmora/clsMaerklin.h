#pragma once

#include "drivers/common/clsMaerklin.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace Tesmora {

class clsMWeiche;
class colMWeichen;
class frmContainer;

// Märklin interface driver of the Tesmora library: P50 bytes on a serial line
// at 2400 baud. Locomotive, go and stop commands go out at once; turnout
// commands wait in a queue that the host's 100 ms timer serves one per tick,
// followed by the solenoid switch-off. Every second tick polls the s88
// modules. Each object has its own host with its own port and timer.
//
// Between stop (NotAUS) and go (Weiter) the queue waits, so no turnout
// command goes to the stopped layout; the s88 modules are polled all the
// same, so contacts that change meanwhile are seen.
//
// Before every byte the driver waits for an empty output buffer and for CTS
// (the go and stop bytes go out without these waits). A command whose byte
// cannot go out is stopped there and reported through Status.
//
// An interface that goes away while online (the serial layer finds its line
// lost) takes the driver offline on its own: the port is closed, the timer
// stops, Online reads false, Status carries "Verbindung unterbrochen" and one
// message tells the user. Nothing more is written until it connects again.
class clsMaerklin : public ::clsMaerklin
{
    Q_OBJECT

public:
    explicit clsMaerklin(QObject* parent = nullptr);
    ~clsMaerklin() override;

    qint16 S88Module() const override { return m_s88Module; }
    void setS88Module(qint16 wert) override;
    void Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer) override;
    QList<QPair<qint16, bool>> WarteschlangeAbgeben() override;
    void setOnline(bool wert) override;
    void LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Direction, bool Lumiere, qint16 F14 = 0,
                   bool UseF14 = false) override;
    bool Online() const override { return m_online; }
    void Weiter() override;
    void NotAUS() override;
    qint32 ComPort() const override { return m_comPort; }
    void setComPort(qint32 wert) override { m_comPort = wert; }

    // Library-internal operations.

    // Polls the s88 modules 1 to S88Module and raises S88 for each.
    void S88Abfrage();
    // Serves the turnout queue (one record, or the switch-off byte).
    void WeichenTakt();
    // The turnout queue, created when first asked for.
    colMWeichen& Weichenliste();
    // The host while online (nullptr otherwise).
    frmContainer* Container() const;
    // Moment (seconds) after which the next record may go out; 0 = none.
    qint64 Faelligkeit() const { return m_faellig; }
    // Between NotAUS and Weiter.
    bool Angehalten() const { return m_angehalten; }
    // Direction last sent with a direction change, per address.
    const QList<bool>& Richtungen() const { return m_richtungen; }

    // Line settings and waits.
    static constexpr int LeseMs = 500;
    static constexpr int CtsMs = 500;
    static constexpr int SendeCtsMs = 1000;
    static constexpr int AusgabeMs = 1000;
    // Highest module number a read command can carry.
    static constexpr int HoechstesModul = 31;
    // The waiting for the interface that came to nothing so far, in
    // milliseconds as the waits were meant (reads without an answer, CTS
    // that did not come), however long the machine took for them.
    qint64 Gewartet() const { return m_gewartet; }

private:
    bool WeicheSchalten(const clsMWeiche& weiche);
    bool MagnetartikelAus();
    bool SendeByte(int wert);
    int LeseByte();
    bool WarteAufCTS();
    void Direkt(int wert);
    // Drops bytes the interface sent unasked (false when the driver is gone).
    bool EingangVerwerfen();
    // Raises Status; false when the driver or its host is gone afterwards.
    bool StatusMelden(const QString& text);
    void Trennen();
    // Takes the driver offline when its line was lost; true when it was.
    bool VerlustPruefen();
    void Verbindungsverlust();

    qint32 m_comPort = 0;
    bool m_online = false;
    bool m_verbindet = false;
    qint64 m_faellig = 0;
    qint64 m_gewartet = 0;
    bool m_angehalten = false;
    QPointer<frmContainer> m_form;
    qint16 m_s88Module = 0;
    QList<bool> m_richtungen{ false };
    std::unique_ptr<colMWeichen> m_weichen;
};

}
