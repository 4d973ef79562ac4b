#include "comm/clsGeraet.h"

#include "app/clsDialoge.h"
#include "app/clsHauptfenster.h"
#include "app/modVantrel.h"
#include "comm/clsIBAnzeige.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsSenden.h"
#include "drivers/common/Intellibox.h"
#include "drivers/common/clsMaerklin.h"
#include "drivers/common/clsTreiberKlassen.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsLoksteuerung.h"

#include <cmath>
#include <exception>

namespace {

clsGeraet::Treiberquelle& Quelle()
{
    static clsGeraet::Treiberquelle quelle;
    return quelle;
}

clsGeraet::IBAnzeigeFabrik& Anzeigefabrik()
{
    static clsGeraet::IBAnzeigeFabrik fabrik;
    return fabrik;
}

qint16 Funktionsbits(bool f1, bool f2, bool f3, bool f4)
{
    return qint16((f1 ? 1 : 0) + (f2 ? 2 : 0) + (f3 ? 4 : 0) + (f4 ? 8 : 0));
}

// Switches a driver off and releases it; one that is busy on the stack goes
// once the event loop is back.
template <class T>
void Abschalten(QPointer<T>& treiber, bool beschaeftigt)
{
    if (!treiber)
        return;
    QPointer<T> t = treiber;
    treiber = nullptr;
    t->setOnline(false);
    if (!t)
        return;
    if (beschaeftigt)
        t->deleteLater();
    else
        delete t.data();
}

}

// Counts a call into the driver or a driver event while it runs; the device
// may be gone when it ends.
class clsGeraet::Treiberaufruf
{
public:
    explicit Treiberaufruf(clsGeraet* geraet) : m_geraet(geraet) { ++geraet->m_imTreiber; }
    ~Treiberaufruf()
    {
        if (m_geraet)
            --m_geraet->m_imTreiber;
    }
    Treiberaufruf(const Treiberaufruf&) = delete;
    Treiberaufruf& operator=(const Treiberaufruf&) = delete;

private:
    QPointer<clsGeraet> m_geraet;
};

clsGeraet::clsGeraet(QObject* parent) : QObject(parent) {}

clsGeraet::~clsGeraet()
{
    try {
        TreiberFreigeben();
    } catch (...) {
        // A driver that fails while it is switched off is gone all the same.
    }
}

clsSenden* clsGeraet::ParentClass() const
{
    return m_parent.data();
}

void clsGeraet::setParentClass(clsSenden* senden)
{
    m_parent = senden;
}

void clsGeraet::setTreiberquelle(Treiberquelle quelle)
{
    Quelle() = std::move(quelle);
}

void clsGeraet::setIBAnzeigeFabrik(IBAnzeigeFabrik fabrik)
{
    Anzeigefabrik() = std::move(fabrik);
}

bool clsGeraet::Online() const
{
    return m_online;
}

void clsGeraet::setOnline(bool wert)
{
    // A device that is connecting now finishes that first.
    if (m_verbindet)
        return;
    QPointer<clsGeraet> ich(this);
    const QString name = m_bezeichnung;
    try {
        if (wert) {
            Binden();
            if (!ich)
                return;
            // Whatever the outcome: the devices say "Verbunden" on the panel;
            // the router shows the state of the default device.
            if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
                fenster->PanelTooltip(QStringLiteral("Online"), QStringLiteral("Verbunden"));
        } else {
            TreiberFreigeben();
            if (!ich)
                return;
        }
    } catch (const std::exception& e) {
        if (!ich)
            return;
        m_verbindet = false;
        Fehler(QStringLiteral("Unerwarteter Fehler beim %1 des Geräts \u201E%2\u201C:\n%3")
                   .arg(wert ? QStringLiteral("Verbinden") : QStringLiteral("Trennen"), name,
                        QString::fromLocal8Bit(e.what())));
    } catch (...) {
        if (!ich)
            return;
        m_verbindet = false;
        Fehler(QStringLiteral("Unerwarteter Fehler beim %1 des Geräts \u201E%2\u201C.")
                   .arg(wert ? QStringLiteral("Verbinden") : QStringLiteral("Trennen"), name));
    }
    if (!ich)
        return;
    // The state comes from the driver; a device without hardware stays
    // offline.
    if (m_gTyp == MaerklinInterface)
        m_online = m_maerklin && m_maerklin->Online();
    else if (m_gTyp == IntelliboxGeraet)
        m_online = m_ib && m_ib->Online();
    else
        m_online = false;
}

void clsGeraet::Binden()
{
    if (m_gTyp == MaerklinInterface)
        MaerklinBinden();
    else if (m_gTyp == IntelliboxGeraet)
        IntelliboxBinden();
}

template <class T>
T* clsGeraet::TreiberErzeugen(const QString& klasse)
{
    QString fehler;
    QObject* objekt = Quelle() ? Quelle()(klasse, &fehler) : clsTreiberLader::Erzeugen(klasse, &fehler);
    if (objekt && !objekt->inherits(T::staticMetaObject.className())) {
        fehler = QStringLiteral("Das Treiberobjekt hat nicht die Schnittstelle %1.")
                     .arg(QString::fromLatin1(T::staticMetaObject.className()));
        delete objekt;
        objekt = nullptr;
    }
    if (!objekt) {
        Fehler(QStringLiteral("Der Treiber für das Gerät \u201E%1\u201C kann nicht geladen werden.\n%2")
                   .arg(m_bezeichnung, fehler));
        return nullptr;
    }
    // The type was checked by its class name: every library has its own
    // copy of the class interfaces.
    return static_cast<T*>(objekt);
}

void clsGeraet::MaerklinBinden()
{
    // A connected driver stays; one that failed before is replaced.
    if (m_maerklin && m_maerklin->Online())
        return;
    TreiberFreigeben();
    ::clsMaerklin* treiber = TreiberErzeugen<::clsMaerklin>(clsTreiberKlassen::clsMaerklin());
    if (!treiber)
        return;
    m_maerklin = treiber;
    m_s88Stand.clear();
    connect(treiber, &::clsMaerklin::S88, this, &clsGeraet::S88Ereignis);
    connect(treiber, &::clsMaerklin::Weiche, this, &clsGeraet::WeicheEreignis);
    // Its texts are not shown; they tell when the interface went away.
    connect(treiber, &::clsMaerklin::Status, this, &clsGeraet::VerlustPruefen);

    QPointer<clsGeraet> ich(this);
    QPointer<::clsMaerklin> t(treiber);
    m_verbindet = true;
    {
        Treiberaufruf aufruf(this);
        t->setS88Module(m_s88Module);
        t->setComPort(m_port);
        t->setOnline(true);
    }
    if (ich)
        m_verbindet = false;
}

void clsGeraet::IntelliboxBinden()
{
    if (m_ib && m_ib->Online())
        return;
    TreiberFreigeben();
    ::Intellibox* treiber = TreiberErzeugen<::Intellibox>(clsTreiberKlassen::Intellibox());
    if (!treiber)
        return;
    m_ib = treiber;
    connect(treiber, &::Intellibox::S88, this, &clsGeraet::S88Ereignis);
    connect(treiber, &::Intellibox::Weiche, this, &clsGeraet::WeicheEreignis);
    connect(treiber, &::Intellibox::Lok, this, &clsGeraet::LokEreignis);
    connect(treiber, &::Intellibox::Status, this, &clsGeraet::StatusEreignis);
    connect(treiber, &::Intellibox::IB, this, &clsGeraet::IBEreignis);
    connect(treiber, &::Intellibox::Eingeschaltet, this, &clsGeraet::EingeschaltetEreignis);

    QPointer<clsGeraet> ich(this);
    QPointer<::Intellibox> t(treiber);
    std::unique_ptr<clsIBAnzeige> anzeige;
    if (Anzeigefabrik())
        anzeige = Anzeigefabrik()();
    // A window may go with the main window that owns it.
    QPointer<QObject> anzeigeObjekt = dynamic_cast<QObject*>(anzeige.get());
    const bool anzeigeIstObjekt = anzeigeObjekt != nullptr;
    if (anzeige)
        anzeige->setIB(treiber);

    m_verbindet = true;
    {
        Treiberaufruf aufruf(this);
        t->setComPort(qint16(qBound<qint32>(-32768, m_port, 32767)));
        t->setBaudrate(m_baudrate);
        t->setOnline(true);
    }
    if (anzeigeIstObjekt && !anzeigeObjekt)
        (void)anzeige.release();
    if (anzeige)
        anzeige->setIB(nullptr);
    anzeige.reset();
    if (ich)
        m_verbindet = false;
}

void clsGeraet::TreiberFreigeben()
{
    Treiberaufruf aufruf(this);
    // The call counted here is this one; a driver busy further down the
    // stack is released later.
    const bool beschaeftigt = m_imTreiber > 1;
    Abschalten(m_maerklin, beschaeftigt);
    Abschalten(m_ib, beschaeftigt);
    m_online = false;
}

void clsGeraet::VerlustPruefen()
{
    // Runs inside an event of the driver.
    Treiberaufruf aufruf(this);
    // While the device connects or switches off, the driver's state is the
    // device's own doing; a driver let go of already is no longer asked.
    if (!m_online || m_verbindet)
        return;
    if (m_gTyp == MaerklinInterface) {
        if (!m_maerklin || m_maerklin->Online())
            return;
    } else if (m_gTyp == IntelliboxGeraet) {
        if (!m_ib || m_ib->Online())
            return;
    } else {
        return;
    }
    m_online = false;
    VerlorenenTreiberFreigeben();
    if (m_parent)
        m_parent->GeraetVerloren(this);
}

void clsGeraet::VerlorenenTreiberFreigeben()
{
    Treiberaufruf aufruf(this);
    // The driver went offline on its own and reports it from inside its own
    // work: nothing is switched off, and it goes when that work has ended.
    const bool beschaeftigt = m_imTreiber > 1;
    for (QPointer<QObject> t : {QPointer<QObject>(m_maerklin.data()), QPointer<QObject>(m_ib.data())}) {
        if (!t)
            continue;
        QObject::disconnect(t, nullptr, this, nullptr);
        if (beschaeftigt)
            t->deleteLater();
        else
            delete t.data();
    }
    m_maerklin = nullptr;
    m_ib = nullptr;
}

void clsGeraet::Fehler(const QString& text)
{
    clsDialoge::Dienst().Meldung(text, clsDialoge::NurOk, clsDialoge::Kritisch);
}

void clsGeraet::Senden(const QString& befehl, qint16 adresse, qint16& wert, bool richtung, bool funktion, bool f1,
                       bool f2, bool f3, bool f4)
{
    if (!Online())
        return;
    const bool weiche = befehl == QLatin1String("Weiche");
    const bool lok = befehl == QLatin1String("Lok");
    if (!weiche && !lok)
        return;
    Treiberaufruf aufruf(this);
    if (m_gTyp == MaerklinInterface && m_maerklin) {
        if (weiche)
            m_maerklin->Weichenbefehl(adresse, wert, 0);
        else
            m_maerklin->LokBefehl(adresse, wert, richtung, funktion, Funktionsbits(f1, f2, f3, f4), true);
    } else if (m_gTyp == IntelliboxGeraet && m_ib) {
        if (weiche) {
            m_ib->Weichenbefehl(adresse, wert != 0, false, false, false);
        } else {
            // The Intellibox counts 126 steps: step 15 (the direction change
            // of the Märklin scale) becomes a stop.
            if (wert == 15)
                wert = 0;
            const double stufe = std::nearbyint(double(wert) / 2.0 * 18.0);
            const qint16 geschwindigkeit = qint16(qBound(-32768.0, stufe, 32767.0));
            m_ib->Lokbefehl(adresse, geschwindigkeit, !richtung, funktion, Funktionsbits(f1, f2, f3, f4), true);
        }
    }
}

QList<QPair<qint16, bool>> clsGeraet::WarteschlangeAbgeben()
{
    if (!Online())
        return {};
    Treiberaufruf aufruf(this);
    if (m_gTyp == MaerklinInterface && m_maerklin)
        return m_maerklin->WarteschlangeAbgeben();
    if (m_gTyp == IntelliboxGeraet && m_ib)
        return m_ib->WarteschlangeAbgeben();
    return {};
}

void clsGeraet::Weiter()
{
    if (!Online())
        return;
    Treiberaufruf aufruf(this);
    if (m_gTyp == MaerklinInterface && m_maerklin)
        m_maerklin->Weiter();
    else if (m_gTyp == IntelliboxGeraet && m_ib)
        m_ib->Weiter();
}

void clsGeraet::NotAus()
{
    if (!Online())
        return;
    Treiberaufruf aufruf(this);
    if (m_gTyp == MaerklinInterface && m_maerklin)
        m_maerklin->NotAUS();
    else if (m_gTyp == IntelliboxGeraet && m_ib)
        m_ib->NotAUS();
}

void clsGeraet::S88Ereignis(qint16 modul, qint16 reihe1, qint16 reihe2)
{
    // The Märklin interface is asked for every module again and again; a
    // module that reports what it reported last changed nothing (a section
    // reported free again and again would never come to its free report).
    if (m_gTyp == MaerklinInterface) {
        const QPair<qint16, qint16> stand(reihe1, reihe2);
        auto it = m_s88Stand.constFind(modul);
        if (it != m_s88Stand.constEnd() && it.value() == stand)
            return;
        m_s88Stand.insert(modul, stand);
    }
    QPointer<clsGeraet> ich(this);
    Treiberaufruf aufruf(this);
    // The highest bit of the first byte is contact 1 of the module, the
    // lowest bit of the second byte contact 16.
    const qint32 basis = (qint32(modul) - 1) * 16;
    for (int i = 0; i <= 7; ++i) {
        const struct
        {
            qint16 reihe;
            qint32 nummer;
        } eingaenge[2] = {{reihe1, basis + 8 - i}, {reihe2, basis + 16 - i}};
        for (const auto& e : eingaenge) {
            if (!ich || !m_parent)
                return;
            if (e.nummer < -32768 || e.nummer > 32767)
                continue;
            const qint16 nummer = qint16(e.nummer);
            const bool gesetzt = (e.reihe & (1 << i)) != 0;
            m_parent->Eingang(nummer, gesetzt);
            if (gesetzt)
                m_parent->Rueckmeldung(nummer);
            if (!ich || !m_parent)
                return;
            if (clsRueckmelden* r = m_parent->Rueckmelder())
                r->Status(nummer, gesetzt);
        }
    }
}

void clsGeraet::WeicheEreignis(qint16 adresse, bool stellung)
{
    Treiberaufruf aufruf(this);
    if (m_parent && m_parent->Weichensteuerung())
        m_parent->Weichensteuerung()->Stellen(adresse, qint16(stellung ? -1 : 0),
                                              qint16(qBound<qint32>(-32768, m_index, 32767)), true);
}

void clsGeraet::LokEreignis(qint16 adresse, bool richtung, bool funktion, qint16 xF, qint16 geschwindigkeit,
                            qint16 absGeschw)
{
    Q_UNUSED(geschwindigkeit)
    Treiberaufruf aufruf(this);
    if (!m_parent || !m_parent->LokSteuerung())
        return;
    const qint16 stufe = absGeschw == 0 ? qint16(0) : qint16(absGeschw - 1);
    m_parent->LokSteuerung()->Steuern(adresse, stufe, richtung, funktion, (xF & 1) != 0, (xF & 2) != 0,
                                      (xF & 4) != 0, (xF & 8) != 0, true);
}

void clsGeraet::IBEreignis(IBEvents ereignis, const QString& text)
{
    Treiberaufruf aufruf(this);
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Statustext(QStringLiteral("XYPos"), text);
    // The command station switched the track power off: the layout stands.
    if (StromAus(ereignis) && m_parent)
        m_parent->StopGemeldet(this, text);
}

void clsGeraet::EingeschaltetEreignis()
{
    Treiberaufruf aufruf(this);
    if (m_parent)
        m_parent->Eingeschaltet(this);
}

void clsGeraet::StatusEreignis(const QString& text)
{
    Treiberaufruf aufruf(this);
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Statustext(QStringLiteral("XYPos"), text);
    VerlustPruefen();
}
