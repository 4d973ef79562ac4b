#include "drivers/pellora/Intellibox.h"

#include "drivers/common/modP50X.h"
#include "drivers/pellora/frmInterface.h"

#include <QDateTime>

namespace Pellora {

namespace {
std::function<qint64()>& UhrFunktion()
{
    static std::function<qint64()> uhr;
    return uhr;
}
}

Intellibox::Intellibox(QObject* parent)
    : ::Intellibox(parent)
{
}

Intellibox::~Intellibox()
{
    FormularEntladen();
    m_weichen.clear();
}

void Intellibox::setUhr(std::function<qint64()> uhr)
{
    UhrFunktion() = std::move(uhr);
}

qint64 Intellibox::Jetzt()
{
    if (UhrFunktion())
        return UhrFunktion()();
    return QDateTime::currentSecsSinceEpoch();
}

frmInterface* Intellibox::Formular() const
{
    return m_form;
}

void Intellibox::FormularEntladen()
{
    frmInterface* form = m_form;
    m_form = nullptr;
    if (!form)
        return;
    form->Trennen();
    form->setIBClass(nullptr);
    // The form may be inside its own connect or poll (an event handler took
    // the driver offline); it notices its end through its guards.
    delete form;
}

bool Intellibox::Funktionsbefehl(qint16, qint16)
{
    return false;
}

void Intellibox::Terminieren()
{
    FormularEntladen();
    m_online = false;
    m_verbindet = false;
    m_weichen.clear();
    m_takt.Vergessen();
    m_terminiert = true;
}

bool Intellibox::VerlustPruefen()
{
    if (!m_form || !m_form->Gespraech().Verloren())
        return false;
    Verbindungsverlust();
    return true;
}

void Intellibox::Verbindungsverlust()
{
    if (!m_online)
        return;
    m_online = false;
    // Online, the driver always has its form.
    if (!m_form)
        return;
    const QString pfad = m_form->Comm1().Pfad();
    // The form stays (this may run inside its poll); it is dropped when the
    // driver goes offline or ends.
    m_form->Trennen();
    m_form->Gespraech().VerlustMelden(m_comPort, pfad);
}

void Intellibox::Weiter()
{
    if (!m_form)
        return;
    QPointer<Intellibox> ich(this);
    // Cleared first: an overheated station that refuses the power on
    // reports it at once and stops the queue again.
    m_angehalten = false;
    m_form->Weiter();
    if (ich)
        VerlustPruefen();
}

void Intellibox::NotAUS()
{
    if (!m_form)
        return;
    QPointer<Intellibox> ich(this);
    Anhalten();
    const int antwort = m_form->NotAUS();
    if (!ich)
        return;
    // Acknowledged: the station has switched the power off.
    if (antwort == 0 && m_angehalten)
        m_ausBestaetigt = Jetzt();
    VerlustPruefen();
}

bool Intellibox::Weichenbefehl(qint16 Adresse, bool Stellung, bool Sperren, bool Freigeben, bool Stellzeit)
{
    if (m_terminiert)
        return false;
    m_weichen.emplace_back(Adresse, qint16(Stellung ? -1 : 0), qint16(Stellzeit ? -1 : 0), Freigeben, Sperren);
    return false;
}

QList<QPair<qint16, bool>> Intellibox::WarteschlangeAbgeben()
{
    QList<QPair<qint16, bool>> liste;
    for (const clsIBWeiche& w : m_weichen)
        liste.append({w.Adresse(), w.Stellung() != 0});
    m_weichen.clear();
    return liste;
}

bool Intellibox::Lokbefehl(qint16 Adresse, qint16 Geschwindigkeit, bool Richtung, bool Funktion, qint16 F1_8,
                           bool Erzwingen)
{
    Q_UNUSED(Erzwingen)
    if (!m_form)
        return false;
    QPointer<Intellibox> ich(this);
    m_form->Lokbefehl(Adresse, Geschwindigkeit, Richtung ? 1 : 0, Funktion ? 1 : 0, F1_8);
    if (ich)
        VerlustPruefen();
    return false;
}

void Intellibox::setOnline(bool wert)
{
    if (!wert) {
        FormularEntladen();
        m_online = false;
        m_verbindet = false;
        return;
    }
    // Already connected or connecting: the connection stands as it is.
    if (m_online || m_verbindet)
        return;

    QPointer<Intellibox> ich(this);
    if (!m_form)
        m_form = new frmInterface();
    m_form->setIBClass(this);
    m_form->WaehleBaudrate(m_baudrate);
    m_form->WaehlePort(m_comPort);
    m_verbindet = true;
    const bool verbunden = m_form->Verbinden();
    if (!ich)
        return;
    m_verbindet = false;
    m_online = verbunden && m_form;
    // A line lost in the last moments of connecting.
    if (m_online)
        VerlustPruefen();
}

void Intellibox::StromPruefen()
{
    if (!m_angehalten || !m_form)
        return;
    QPointer<Intellibox> ich(this);
    const int status = m_form->Gespraech().StatusAbfrage();
    if (!ich || VerlustPruefen() || status < 0 || !m_angehalten)
        return;
    // A station that took the power off a moment ago may still read on:
    // on counts after off was read, or once the station acknowledged the
    // power off a while ago (it was switched on again at its own keys
    // before a poll could read it off).
    if (!modP50X::StromEin(status)) {
        m_ausGesehen = true;
        return;
    }
    if (!m_ausGesehen && (m_ausBestaetigt < 0 || Jetzt() - m_ausBestaetigt < Nachlaufsekunden))
        return;
    m_angehalten = false;
    m_ausGesehen = false;
    Q_EMIT Eingeschaltet();
}

void Intellibox::WeichenTakt()
{
    if (m_angehalten)
        return;
    const std::optional<clsIBWeichentakt::Auftrag> auftrag =
        m_takt.Takt(Jetzt(), [this]() -> std::optional<clsIBWeiche> {
            if (m_weichen.empty())
                return std::nullopt;
            const clsIBWeiche weiche = m_weichen.front();
            m_weichen.pop_front();
            return weiche;
        });
    if (!auftrag)
        return;
    QPointer<Intellibox> ich(this);
    const clsIBWeiche& w = auftrag->weiche;
    bool gesendet = false;
    if (m_form) {
        const int antwort =
            m_form->Gespraech().WeicheStellen(w.Adresse(), auftrag->gruen, w.Sperren(), w.Freigeben(), auftrag->ausgangEin);
        gesendet = m_form && m_form->ZuletztGesendet();
        if (ich && auftrag->melden)
            m_takt.Beantwortet(gesendet && antwort == 0);
    }
    if (!ich || VerlustPruefen())
        return;
    // Reported as switched only when the command went out whole.
    if (auftrag->melden && gesendet)
        WeicheAusloesen(w.Adresse(), auftrag->gruen);
}

}
