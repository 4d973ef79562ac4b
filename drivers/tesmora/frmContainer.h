#pragma once

#include "drivers/common/clsSerielleSchnittstelle.h"
#include "drivers/tesmora/clsIntellibox.h"
#include "drivers/tesmora/clsMaerklin.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace Tesmora {

// Hidden host of a Tesmora driver object: the serial line and the two 100 ms
// timers, timerMaerklin for the Märklin interface driver and timerIntern for
// the Intellibox driver class. Every driver object loads its own host when it
// goes online and unloads it when it goes offline, so several command
// stations can be driven side by side, each on its own port.
//
// Event handlers of the driver may take the driver offline or delete it
// during a tick; the host then ends the tick at once.
class frmContainer : public QObject
{
    Q_OBJECT

public:
    explicit frmContainer(QObject* parent = nullptr);
    ~frmContainer() override;

    // The driver objects whose timer work the host runs.
    clsMaerklin* MClass() const { return m_mclass; }
    void setMClass(clsMaerklin* m) { m_mclass = m; }
    clsIntellibox* IBClass() const { return m_ibclass; }
    void setIBClass(clsIntellibox* ib) { m_ibclass = ib; }

    clsSerielleSchnittstelle& comKomunikation() { return m_com; }
    QTimer& timerMaerklin() { return m_timerMaerklin; }
    QTimer& timerIntern() { return m_timerIntern; }
    // Alternates on every tick of timerMaerklin; false when loaded.
    bool Taktwechsel() const { return m_taktwechsel; }

    // Tick handlers (public for tests that step the timers by hand).
    // timerMaerklin: s88 poll on every second tick, turnout step on every tick.
    void timerMaerklin_Timer();
    // timerIntern: event poll, then turnout step.
    void timerIntern_Timer();

    // Stops the timers, closes the port and drops the driver references.
    void Entladen();
    // Entladen, then the host deletes itself once no tick of it runs.
    void Freigeben();
    // Entladen, then the host deletes itself once the event loop is back:
    // for a driver that lets go of its host from inside a tick or a report
    // of the host's port.
    void SpaeterFreigeben();

    // Clock of the turnout steps: the present time in whole seconds. Tests
    // replace it; an empty function restores the system clock.
    static void setUhr(std::function<qint64()> uhr);
    static qint64 Jetzt();
    // Turnout steps of the Märklin interface driver by hand: timerMaerklin
    // then only polls, and Weichentakte runs one turnout step on every host
    // (for runs on a program clock stepped by hand).
    static void setWeichentaktVonHand(bool vonHand);
    static void Weichentakte();

private:
    clsSerielleSchnittstelle m_com;
    QTimer m_timerMaerklin;
    QTimer m_timerIntern;
    QPointer<clsMaerklin> m_mclass;
    QPointer<clsIntellibox> m_ibclass;
    bool m_taktwechsel = false;
    int m_imTakt = 0;
    bool m_freigegeben = false;

    void Weichenschritt();
};

}
