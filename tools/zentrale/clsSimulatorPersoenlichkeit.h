#pragma once

#include <QByteArray>
#include <QString>

#include "tools/zentrale/clsSimAnlage.h"

#include <functional>
#include <memory>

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

    // The layout the station drives (clsSimAnlage): its trains run by the
    // commands on the wire and its contacts are reported beside the ones
    // set by hand. Given one, the station's track power is on, as its user
    // switched it on. None: only contacts set by hand (and scripted ways).
    virtual void setAnlage(std::unique_ptr<clsSimAnlage> anlage) = 0;
    // Runs f on the layout under the station's lock; false without one.
    virtual bool MitAnlage(const std::function<void(clsSimAnlage&)>& f) = 0;
    // Moves the layout's time on, and that of the scripted ways of the
    // motion model (clsSimFahrwege; nothing without a layout or a pace).
    virtual void Fortschreiten(qint64 ms) = 0;
    // The pace of the scripted ways on that time (clsSimFahrwege::setTakt;
    // 0: a train moves at every read), and whether a read is due to move a
    // train on them.
    virtual void setFahrwegtakt(qint64 ms) = 0;
    virtual bool FahrwegFaellig() const = 0;
    // Feedback reads answered so far: module reads of the Märklin
    // interface, event polls of the Intellibox.
    virtual int Lesungen() const = 0;
    // Switching commands (turnouts and signals) received so far.
    virtual int Weichenbefehle() const = 0;
    // Whether the layout's contacts differ from what the last reads
    // reported.
    bool Ungelesen()
    {
        bool ungelesen = false;
        MitAnlage([&ungelesen](clsSimAnlage& a) { ungelesen = !a.Geaendert().isEmpty(); });
        return ungelesen;
    }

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
