#include "comm/clsSenden.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsHauptfenster.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "comm/clsRueckmelden.h"
#include "interlocking/clsWeichensteuerung.h"

clsSenden::clsSenden(QObject* parent)
    : QObject(parent),
      m_weichensteuerung(std::make_unique<clsWeichensteuerung>()),
      m_rueckmelder(std::make_unique<clsRueckmelden>())
{
}

clsSenden::~clsSenden() = default;

void clsSenden::setWeichensteuerung(std::unique_ptr<clsWeichensteuerung> steuerung)
{
    if (steuerung)
        m_weichensteuerung = std::move(steuerung);
}

void clsSenden::setRueckmelder(std::unique_ptr<clsRueckmelden> rueckmelder)
{
    if (rueckmelder)
        m_rueckmelder = std::move(rueckmelder);
}

void clsSenden::setOnline(bool online)
{
    clsHauptfenster* fenster = modVantrel::Hauptfenster();
    if (fenster)
        fenster->ZentralTimer(false);

    // The state is the default device's; without a configured device
    // (there is no device list yet) it stays offline.
    m_online = false;

    if (fenster) {
        fenster->SchaltflaecheSichtbar(QStringLiteral("Disconnect"), m_online);
        fenster->SchaltflaecheSichtbar(QStringLiteral("Connect"), !m_online);
        fenster->SchaltflaecheAktiv(QStringLiteral("Go"), m_online);
        fenster->SchaltflaecheAktiv(QStringLiteral("Stop"), m_online);
        if (m_online)
            fenster->PanelBild(QStringLiteral("Online"), QStringLiteral("Online"), QStringLiteral("Verbunden"));
        else
            fenster->PanelBild(QStringLiteral("Online"), QStringLiteral("Offline"), QStringLiteral("Nicht Verbunden"));
        fenster->MenueText(QStringLiteral("mnuExtra"), 30,
                           m_online ? QStringLiteral("Trennen") : QStringLiteral("Verbinden"));
        fenster->MenueAktiv(QStringLiteral("mnuExtra"), 40, m_online);
        fenster->MenueAktiv(QStringLiteral("mnuExtra"), 42, m_online);
        fenster->ZentralTimer(true);
    }
}

void clsSenden::SettingSave()
{
    // The device list: its count, then one section per device (none are
    // configured yet).
    clsEinstellungsSpeicher::Schreiben(QString::fromLatin1(clsSettings::Anwendungsname), QStringLiteral("Geräte"),
                                       QStringLiteral("Anzahl"), QString::number(0));
}
