#include "app/clsZentralTakt.h"

#include "app/clsAufgaben.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwuensche.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsSenden.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsLokomotiven.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"

clsZentralTakt::clsZentralTakt(QObject* parent) : QObject(parent)
{
    m_timer.setObjectName(QStringLiteral("timZentral"));
    m_timer.setInterval(Intervall);
    connect(&m_timer, &QTimer::timeout, this, &clsZentralTakt::Tick);
}

clsZentralTakt::~clsZentralTakt() = default;

void clsZentralTakt::setLaeuft(bool laeuft)
{
    if (laeuft)
        m_timer.start();
    else
        m_timer.stop();
}

void clsZentralTakt::Tick()
{
    ++m_phase;
    const qint32 phase = m_phase;
    if (m_phase >= 8)
        m_phase = 0;

    clsKelmEdit* a = modVantrel::Anwendung();
    if (!a)
        return;
    clsSenden* senden = a->Senden();
    // While the layout is stopped, operation stands still where it stood:
    // the ramps, reversals, station departures, delayed departures and
    // timed exits. The feedback, the blinking and the markers go on.
    const bool betrieb = !(senden && senden->Angehalten());

    if (betrieb && a->Lokomotiven())
        a->Lokomotiven()->LokSpeed();
    if (senden && senden->Rueckmelder())
        senden->Rueckmelder()->FreiPruefen();
    if (senden)
        senden->LoksNachHaltbegriffen();
    // The locks count on the operating time: while the layout is stopped
    // only those due before end (their commands wait for GO).
    if (senden && senden->Weichensteuerung())
        senden->Weichensteuerung()->Sperrenkontrolle();
    // Routes released by hand wait for their trains to stand.
    if (a->Fahrstrassen())
        a->Fahrstrassen()->Stillstandkontrolle();
    a->Zeigerkontrolle();
    // A refusal in the status bar goes once its cause has gone.
    modVantrel::StatusPruefen();

    switch (phase) {
    case 1:
    case 5:
        if (senden && senden->Weichensteuerung())
            senden->Weichensteuerung()->Weichenlagekontrolle();
        break;
    case 2:
        if (betrieb && a->Lokomotiven())
            a->Lokomotiven()->Umschaltkontrolle();
        break;
    case 4:
        if (betrieb && a->Bahnhofsverwaltung())
            a->Bahnhofsverwaltung()->Abfahrtkontrolle();
        break;
    case 6:
        if (a->Aufgaben())
            a->Aufgaben()->Aufgabenkontrolle();
        break;
    case 7:
        if (betrieb && a->Zugverwaltung() && a->Zugverwaltung()->ZugVerzoegerung())
            a->Zugverwaltung()->ZugVerzoegerung()->Abfahrkontrolle();
        break;
    case 8:
        if (betrieb && a->Fahrwuensche())
            a->Fahrwuensche()->Fahrversuch();
        break;
    default:
        break;
    }
}
