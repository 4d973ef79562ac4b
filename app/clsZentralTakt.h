#pragma once

#include <QObject>
#include <QTimer>

// The central timer of the main window (timZentral): every 50 ms the speed
// ramps, the due free reports and the locator marker, and one of eight phase
// jobs in turn. While the layout is stopped (clsSenden::Angehalten) the
// work of operation stands still; the feedback and the markers go on. The
// phase counter moves on at the very start of a tick, so a
// tick that runs inside another (a job waiting with messages pumped) runs the
// next phase, never the same one twice.
class clsZentralTakt : public QObject
{
    Q_OBJECT

public:
    static constexpr int Intervall = 50;

    explicit clsZentralTakt(QObject* parent = nullptr);
    ~clsZentralTakt() override;

    // Starts or stops the timer; the phase counter stays where it is.
    void setLaeuft(bool laeuft);
    bool Laeuft() const { return m_timer.isActive(); }
    const QTimer& Timer() const { return m_timer; }

    // One tick, on the root held by modVantrel.
    void Tick();
    // The phase counter: 0 at creation and after phase 8, else the phase of
    // the last tick.
    qint32 Phase() const { return m_phase; }

private:
    QTimer m_timer;
    qint32 m_phase = 0;
};
