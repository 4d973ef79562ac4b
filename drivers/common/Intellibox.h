#pragma once

#include "drivers/common/IBEvents.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// Class interface of the Intellibox driver of the Pellora library, as the
// program binds it. The program creates the object through the plugin loader
// (class identity clsTreiberKlassen::Intellibox()), sets ComPort and Baudrate,
// switches Online and sends its commands; the driver reports through the
// signals below, on the caller's thread and while the caller waits (connected
// directly).
class Intellibox : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Intellibox() override = default;

    // Rate the command station is switched to when connecting.
    virtual qint32 Baudrate() const = 0;
    virtual void setBaudrate(qint32 wert) = 0;
    // Function decoder command (not served by this driver; returns false).
    virtual bool Funktionsbefehl(qint16 Adresse, qint16 F1_8) = 0;
    // Ends the object's work: disconnects and drops queued turnout commands.
    virtual void Terminieren() = 0;
    // Track power on and off.
    virtual void Weiter() = 0;
    virtual void NotAUS() = 0;
    // Queues one turnout command; the driver sends it on its own timer.
    virtual bool Weichenbefehl(qint16 Adresse, bool Stellung, bool Sperren, bool Freigeben, bool Stellzeit) = 0;
    // Takes the turnout commands still waiting in the queue out of it and
    // hands them over in queue order (address, output on): the caller holds
    // them from here. A driver without a queue hands over none.
    virtual QList<QPair<qint16, bool>> WarteschlangeAbgeben() { return {}; }
    // Sends one locomotive command at once.
    virtual bool Lokbefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Richtung, bool Funktion, qint16 F1_8,
                           bool Erzwingen = false) = 0;
    // Connects (true) or disconnects (false); reads true only while connected.
    virtual bool Online() const = 0;
    virtual void setOnline(bool wert) = 0;
    // Serial port number.
    virtual qint16 ComPort() const = 0;
    virtual void setComPort(qint16 wert) = 0;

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
    // The track power was switched on again at the command station itself
    // (its go key) while the driver held it off (after NotAUS, or an alarm
    // by which the station switched it off). The station reports that by no
    // event: the driver asks for its state while it holds the power off.
    void Eingeschaltet();
};
