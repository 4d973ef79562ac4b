#pragma once

#include "drivers/common/Intellibox.h"
#include "drivers/common/clsMaerklin.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// Driver doubles for the devices: they write every call into a shared
// protocol ("M:" Märklin, "IB:" Intellibox), connect or not as told, may
// throw while connecting, and count the objects alive. The events are the
// drivers' own signals, which a test emits.
class clsTestMaerklinTreiber : public ::clsMaerklin
{
    Q_OBJECT

public:
    explicit clsTestMaerklinTreiber(QStringList* protokoll);
    ~clsTestMaerklinTreiber() override;

    qint16 S88Module() const override { return m_s88; }
    void setS88Module(qint16 wert) override;
    void Weichenbefehl(qint16 Adresse, qint16 Stellung, qint16 Schaltdauer) override;
    void setOnline(bool wert) override;
    void LokBefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Direction, bool Lumiere, qint16 F14 = 0,
                   bool UseF14 = false) override;
    bool Online() const override { return m_online; }
    void Weiter() override;
    void NotAUS() override;
    qint32 ComPort() const override { return m_port; }
    void setComPort(qint32 wert) override;

    // Whether switching on connects, by port.
    std::function<bool(qint32)> Verbindet;
    // Runs after every turnout command is recorded (address, position).
    std::function<void(qint16, qint16)> BeimWeichenbefehl;
    // Called with the address after a locomotive command is logged.
    std::function<void(qint16)> BeimLokbefehl;
    bool Wirft = false;
    // Runs while the driver connects (the real ones pump messages then).
    std::function<void()> BeimVerbinden;
    static int Lebende;

private:
    QStringList* m_protokoll;
    qint16 m_s88 = 0;
    qint32 m_port = 0;
    bool m_online = false;
};

class clsTestIntelliboxTreiber : public ::Intellibox
{
    Q_OBJECT

public:
    explicit clsTestIntelliboxTreiber(QStringList* protokoll);
    ~clsTestIntelliboxTreiber() override;

    qint32 Baudrate() const override { return m_baud; }
    void setBaudrate(qint32 wert) override;
    bool Funktionsbefehl(qint16, qint16) override { return false; }
    void Terminieren() override {}
    void Weiter() override;
    void NotAUS() override;
    bool Weichenbefehl(qint16 Adresse, bool Stellung, bool Sperren, bool Freigeben, bool Stellzeit) override;
    bool Lokbefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Richtung, bool Funktion, qint16 F1_8,
                   bool Erzwingen = false) override;
    bool Online() const override { return m_online; }
    void setOnline(bool wert) override;
    qint16 ComPort() const override { return m_port; }
    void setComPort(qint16 wert) override;

    std::function<bool(qint32)> Verbindet;
    std::function<void()> BeimVerbinden;
    // Runs after every turnout command is recorded (address, position).
    std::function<void(qint16, bool)> BeimWeichenbefehl;
    static int Lebende;

private:
    QStringList* m_protokoll;
    qint32 m_baud = 0;
    qint16 m_port = 0;
    bool m_online = false;
};

// Installs itself as the devices' driver source while it lives. What the
// next drivers do is set through the fields; every driver made is listed.
class clsTestTreiberquelle
{
public:
    clsTestTreiberquelle();
    ~clsTestTreiberquelle();

    QStringList Protokoll;
    // For the drivers made from now on: whether a port connects, and
    // whether switching on throws.
    std::function<bool(qint32)> Verbindet = [](qint32) { return true; };
    bool Wirft = false;
    std::function<void()> BeimVerbinden;
    // Runs for every Märklin driver made, before it connects.
    std::function<void(clsTestMaerklinTreiber*)> NeuerMaerklin;
    // No driver at all: the source fails with this text.
    QString Fehler;

    QList<QPointer<clsTestMaerklinTreiber>> Maerklin;
    QList<QPointer<clsTestIntelliboxTreiber>> IB;
};
