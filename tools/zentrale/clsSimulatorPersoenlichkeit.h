#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What a simulated command station does with the bytes it receives: the
// protocol side of clsZentralenSimulator. The simulator calls Empfangen from
// its own thread; an implementation guards its state, because tests and the
// console change it from another thread.
class clsSimulatorPersoenlichkeit
{
public:
    virtual ~clsSimulatorPersoenlichkeit() = default;

    // Name shown to the user ("Intellibox").
    virtual QString Name() const = 0;
    // Rate the command station listens and answers at. Bytes the driver
    // sends at another rate do not reach Empfangen.
    virtual qint32 Baudrate() const = 0;
    // One byte received at the right rate; returns the bytes to answer.
    virtual QByteArray Empfangen(quint8 byte) = 0;
    // One line typed on the console; returns the text to show, or an empty
    // text when the command is unknown.
    virtual QString Handbefehl(const QString& zeile) = 0;
    // Help text of the console commands of this command station.
    virtual QString Hilfe() const = 0;

    // Told of every command worth showing on the console (may be called from
    // the simulator's thread).
    void setBeobachter(std::function<void(const QString&)> beobachter) { m_beobachter = std::move(beobachter); }

protected:
    void Beobachten(const QString& text) const
    {
        if (m_beobachter)
            m_beobachter(text);
    }

private:
    std::function<void(const QString&)> m_beobachter;
};
