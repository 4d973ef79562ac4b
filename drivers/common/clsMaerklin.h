#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// Class interface of the Märklin interface driver of the Tesmora library, as
// the program binds it. The program creates the object through the plugin
// loader (class identity clsTreiberKlassen::clsMaerklin()), sets S88Module
// and ComPort, switches Online and sends its commands; the driver reports
// through the signals below, on the caller's thread and while the caller
// waits (connected directly). Set Online to false before dropping the object.
class clsMaerklin : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~clsMaerklin() override = default;

    // Number of s88 feedback modules polled, counted from 1 (0 or less: none).
    virtual qint16 S88Module() const = 0;
    virtual void setS88Module(qint16 wert) = 0;
    // Queues one turnout command (Stellung 0 red, anything else green); the
    // driver sends it on its own timer and then reports Weiche.
    virtual void Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer) = 0;
    // Takes the turnout commands still waiting in the queue out of it and
    // hands them over in queue order (address, output on): the caller holds
    // them from here. A driver without a queue hands over none.
    virtual QList<QPair<qint16, bool>> WarteschlangeAbgeben() { return {}; }
    // Connects (true) or disconnects (false). Reports the connection state
    // through Status; reads true only while connected.
    virtual void setOnline(bool wert) = 0;
    // Sends one locomotive command at once: a direction change (only at
    // speed 0), the speed with the light, and with UseF14 the function bits
    // F14 (1 = F1, 2 = F2, 4 = F3, 8 = F4).
    virtual void LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Direction, bool Lumiere, qint16 F14 = 0,
                           bool UseF14 = false) = 0;
    virtual bool Online() const = 0;
    // Go (track power on, polling runs) and emergency stop (polling stops).
    virtual void Weiter() = 0;
    virtual void NotAUS() = 0;
    // Serial port number.
    virtual qint32 ComPort() const = 0;
    virtual void setComPort(qint32 wert) = 0;

Q_SIGNALS:
    // Connection and fault texts.
    void Status(const QString& Statusmeldung);
    // The two data bytes of one polled s88 module (contact 1 in bit 7 of
    // Reihe1, contact 16 in bit 0 of Reihe2).
    void S88(qint16 Modul, qint16 Reihe1, qint16 Reihe2);
    // Declared for the interface; never raised.
    void m6050(qint32 Ereignis, const QString& Text);
    // A queued turnout command has been sent.
    void Weiche(qint16 Adresse, bool Stellung);
};
