#include "trains/clsZugsteuerung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

clsZugsteuerung::clsZugsteuerung(QObject* parent) : QObject(parent) {}

clsZugsteuerung::~clsZugsteuerung() = default;

clsZug* clsZugsteuerung::AktiverZug() const
{
    return m_aktiverZug.data();
}

clsLok* clsZugsteuerung::Lok() const
{
    return m_lok.data();
}

void clsZugsteuerung::Zugeintragen(const QString& zugKey)
{
    clsZugverwaltung* verwaltung = m_pClass.data();
    if (!verwaltung) {
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr;
    }
    colZuege* zuege = verwaltung ? verwaltung->Zuege() : nullptr;
    m_zugkey = zugKey;
    if (zugKey.isEmpty()) {
        // The first train of the list, as the window selects it; none
        // without trains.
        clsZug* erster = zuege ? zuege->Item(1) : nullptr;
        if (!erster)
            return;
        m_zugkey = erster->Key();
    }
    m_aktiverZug = zuege ? zuege->Item(m_zugkey) : nullptr;
    m_lok = m_aktiverZug ? m_aktiverZug->ZugLoks()->Lok(1) : nullptr;
}

void clsZugsteuerung::ZugSteuern(const QString& befehl, qint16 wert)
{
    if (!m_aktiverZug)
        return;
    const bool funktion = m_lok ? !m_lok->Funktion() : false;
    clsSenden* senden = modVantrel::Senden();
    clsLoksteuerung* register_ = senden ? senden->LokSteuerung() : nullptr;
    for (const QPointer<clsLok>& lok : m_aktiverZug->ZugLoks()->Loks()) {
        if (!lok)
            continue;
        if (befehl == QStringLiteral("Speed")) {
            lok->setSollSpeed(wert);
        } else if (befehl == QStringLiteral("Funktion")) {
            if (register_)
                register_->Steuern(lok->Adresse(), lok->IstSpeed(), lok->Richtung(), funktion, lok->F1(), lok->F2(),
                                   lok->F3(), lok->F4(), false);
        } else if (befehl == QStringLiteral("Nothalt")) {
            lok->Nothalt();
        } else if (befehl == QStringLiteral("Umschalten")) {
            lok->setSollRichtungWechseln(true);
        } else {
            return;
        }
    }
}

void clsZugsteuerung::LokfahrpultZeigen(qint16 position)
{
    clsLok* lok = m_aktiverZug ? m_aktiverZug->ZugLoks()->Lok(position) : nullptr;
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (lok && anwendung && anwendung->Lokomotiven())
        anwendung->Lokomotiven()->LokSteuern(lok->Key());
}
