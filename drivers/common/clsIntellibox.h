#pragma once

#include "drivers/common/IBEvents.h"

#include <QObject>
#include <QString>

// Class interface of the Intellibox driver class of the Tesmora library
// (class identity clsTreiberKlassen::clsIntellibox()). It speaks P50X like the
// Pellora driver, exposes the escape state, adds XHalt and can write a log of
// its initialisation. The driver reports through the signals below, on the
// caller's thread (connected directly). Set Online to false before dropping
// the object.
class clsIntellibox : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~clsIntellibox() override = default;

    // XHalt; result the answer byte (0 when none came).
    virtual qint16 Halt() = 0;
    // Escape flag: "x" before every command.
    virtual bool P50() const = 0;
    virtual void setP50(bool wert) = 0;
    // P50X flag: set when connecting, cleared when the mode check fails.
    virtual bool P50X() const = 0;
    virtual void setP50X(bool wert) = 0;
    // Function decoder command (not served; does nothing).
    virtual void Funktionsdecoder(qint16 Adresse, qint16 F1to8) = 0;
    // Queues one turnout command (Stellung 0 red, anything else green); the
    // driver sends it on its own timer and switches the output off after the
    // queue has run empty.
    virtual void Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer, bool Sperren = false,
                               bool Freigeben = false) = 0;
    // Text command (not served; returns "").
    virtual QString BefehlSenden(const QString& Befehl) = 0;
    // Connects (true) or disconnects (false); reads true only while connected.
    virtual void setOnline(bool wert) = 0;
    // XLok at once (direction and light count by bit 0); result the answer byte.
    virtual qint16 LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, qint16 Direction, qint16 Lumiere,
                             qint16 F14) = 0;
    virtual bool Online() const = 0;
    // Track power on and off; result the answer byte.
    virtual qint16 Weiter() = 0;
    virtual qint16 NotAUS() = 0;
    // Serial port number.
    virtual qint32 ComPort() const = 0;
    virtual void setComPort(qint32 wert) = 0;
    // Rate the command station is switched to when connecting.
    virtual qint32 Baudrate() const = 0;
    virtual void setBaudrate(qint32 wert) = 0;

Q_SIGNALS:
    // Progress and state texts.
    void Status(const QString& Statusmeldung);
    // The 16 contact bits of one feedback module (contact 1 in bit 7 of Reihe1).
    void S88(qint16 Modul, qint16 Reihe1, qint16 Reihe2);
    // A turnout was switched (reported by the command station or sent from the queue).
    void Weiche(qint16 Adresse, bool Stellung);
    // A locomotive was changed on the command station.
    void Lok(qint16 Adresse, bool Richtung, bool Funktion, qint16 xF, qint16 Geschwindigkeit, qint16 AbsGeschw);
    // An alarm of the command station.
    void IB(IBEvents Ereignis, const QString& Text);
};
