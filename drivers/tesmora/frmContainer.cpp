#include "drivers/tesmora/frmContainer.h"

#include "drivers/tesmora/clsIntellibox.h"
#include "drivers/tesmora/clsMaerklin.h"

#include <QDateTime>

namespace Tesmora {

namespace {
std::function<qint64()>& UhrFunktion()
{
    static std::function<qint64()> uhr;
    return uhr;
}
bool g_weichentaktVonHand = false;
// Every host alive, for the turnout steps by hand.
QList<QPointer<frmContainer>>& Wirte()
{
    static QList<QPointer<frmContainer>> wirte;
    return wirte;
}
}

frmContainer::frmContainer(QObject* parent)
    : QObject(parent)
{
    m_timerMaerklin.setInterval(100);
    m_timerIntern.setInterval(100);
    connect(&m_timerMaerklin, &QTimer::timeout, this, &frmContainer::timerMaerklin_Timer);
    connect(&m_timerIntern, &QTimer::timeout, this, &frmContainer::timerIntern_Timer);
    Wirte().append(this);
}

frmContainer::~frmContainer()
{
    Wirte().removeAll(this);
    m_timerMaerklin.stop();
    m_timerIntern.stop();
    m_com.Schliessen();
}

void frmContainer::setUhr(std::function<qint64()> uhr)
{
    UhrFunktion() = std::move(uhr);
}

qint64 frmContainer::Jetzt()
{
    if (UhrFunktion())
        return UhrFunktion()();
    return QDateTime::currentSecsSinceEpoch();
}

void frmContainer::timerMaerklin_Timer()
{
    // A tick that falls due while an event handler of this one waits in an
    // event loop is left out: the line carries one conversation at a time.
    if (m_imTakt > 0 || m_freigegeben)
        return;
    QPointer<frmContainer> ich(this);
    ++m_imTakt;
    m_taktwechsel = !m_taktwechsel;
    if (m_taktwechsel && m_mclass)
        m_mclass->S88Abfrage();
    if (ich && m_mclass && !m_freigegeben && !g_weichentaktVonHand)
        m_mclass->WeichenTakt();
    if (!ich)
        return;
    --m_imTakt;
    if (m_freigegeben && m_imTakt == 0)
        deleteLater();
}

void frmContainer::setWeichentaktVonHand(bool vonHand)
{
    g_weichentaktVonHand = vonHand;
}

void frmContainer::Weichentakte()
{
    if (!g_weichentaktVonHand)
        return;
    // A step may take a driver offline and so end its host: walk a copy.
    const QList<QPointer<frmContainer>> wirte = Wirte();
    for (const QPointer<frmContainer>& wirt : wirte)
        if (wirt)
            wirt->Weichenschritt();
}

void frmContainer::Weichenschritt()
{
    // Not inside a tick of this host: the line carries one conversation at
    // a time.
    if (m_imTakt > 0 || m_freigegeben || !m_mclass || !m_timerMaerklin.isActive())
        return;
    QPointer<frmContainer> ich(this);
    ++m_imTakt;
    m_mclass->WeichenTakt();
    if (!ich)
        return;
    --m_imTakt;
    if (m_freigegeben && m_imTakt == 0)
        deleteLater();
}

void frmContainer::timerIntern_Timer()
{
    if (m_imTakt > 0 || m_freigegeben)
        return;
    QPointer<frmContainer> ich(this);
    ++m_imTakt;
    if (m_ibclass)
        m_ibclass->Auslesen();
    if (ich && m_ibclass && !m_freigegeben)
        m_ibclass->WeichenTakt();
    if (!ich)
        return;
    --m_imTakt;
    if (m_freigegeben && m_imTakt == 0)
        deleteLater();
}

void frmContainer::Entladen()
{
    m_timerMaerklin.stop();
    m_timerIntern.stop();
    m_com.Schliessen();
    m_mclass = nullptr;
    m_ibclass = nullptr;
}

void frmContainer::Freigeben()
{
    Entladen();
    m_freigegeben = true;
    setParent(nullptr);
    if (m_imTakt == 0)
        delete this;
}

void frmContainer::SpaeterFreigeben()
{
    Entladen();
    m_freigegeben = true;
    setParent(nullptr);
    deleteLater();
}

}
