#include "comm/clsSenden.h"

#include "app/clsDialoge.h"
#include "app/clsEinstellungsSpeicher.h"
#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsKontaktMonitor.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsTreiberDialogMeldungen.h"
#include "comm/colFehlAdressen.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsFahrerlaubnis.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokadresse.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLokadressen.h"
#include "trains/clsZug.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using Speicher = clsEinstellungsSpeicher;

QString Einstellungsname()
{
    return QString::fromLatin1(clsSettings::Anwendungsname);
}

QString Lesen(const QString& abschnitt, const QString& key, const QString& vorgabe)
{
    return Speicher::Lesen(Einstellungsname(), abschnitt, key, vorgabe);
}

void Schreiben(const QString& abschnitt, const QString& key, const QString& wert)
{
    Speicher::Schreiben(Einstellungsname(), abschnitt, key, wert);
}

QString Geraeteabschnitt(int position)
{
    return QStringLiteral("Gerät") + QString::number(position);
}

// The values of one device section; a value that cannot be read stays at 0,
// empty or False.
struct Geraetewerte
{
    QString key;
    QString bezeichnung;
    qint32 baudrate = 0;
    bool standard = false;
    qint32 index = 0;
    qint32 port = 0;
    qint16 protokoll = 0;
    qint16 typ = 0;
    bool lokSteuerung = false;
    QString ipAdresse;
};

Geraetewerte GeraetLesen(int position)
{
    const QString a = Geraeteabschnitt(position);
    Geraetewerte w;
    w.key = Lesen(a, QStringLiteral("Key"), QString());
    w.bezeichnung = Lesen(a, QStringLiteral("Bezeichnung"), QString());
    w.baudrate = Speicher::ZuLong(Lesen(a, QStringLiteral("Baudrate"), QStringLiteral("0")), 0);
    w.standard = Speicher::ZuBool(Lesen(a, QStringLiteral("Default"), QStringLiteral("0")), false);
    w.index = Speicher::ZuInteger(Lesen(a, QStringLiteral("Index"), QStringLiteral("0")), 0);
    w.port = Speicher::ZuLong(Lesen(a, QStringLiteral("Port"), QStringLiteral("0")), 0);
    w.protokoll = Speicher::ZuInteger(Lesen(a, QStringLiteral("Protokoll"), QStringLiteral("0")), 0);
    w.typ = Speicher::ZuInteger(Lesen(a, QStringLiteral("Gerät"), QStringLiteral("0")), 0);
    w.lokSteuerung = Speicher::ZuBool(Lesen(a, QStringLiteral("Loksteuerung"), QStringLiteral("0")), false);
    w.ipAdresse = Lesen(a, QStringLiteral("IPAdresse"), QString());
    // A section that lost its key still names its device by its number.
    if (w.key.isEmpty() && w.index > 0)
        w.key = colGeraete::SchluesselVon(w.index);
    return w;
}

void Uebernehmen(clsGeraet* g, const Geraetewerte& w)
{
    g->setBezeichnung(w.bezeichnung);
    g->setBaudrate(w.baudrate);
    g->setDefaultgeraet(w.standard);
    g->setIndex(w.index);
    g->setPort(w.port);
    g->setProtokoll(w.protokoll);
    g->setGTyp(w.typ);
    g->setLokSteuerung(w.lokSteuerung);
    g->setIPAdresse(w.ipAdresse);
}

clsSenden::KontaktMonitorFabrik& Kontaktmonitorfabrik()
{
    static clsSenden::KontaktMonitorFabrik fabrik;
    return fabrik;
}

}

clsSenden::clsSenden(QObject* parent) : QObject(parent)
{
    // The drivers show their messages through the program's dialogs.
    clsTreiberLader::setMeldungen(&clsTreiberDialogMeldungen::Instanz());

    Einlesen();
    m_weichensteuerung = std::make_unique<clsWeichensteuerung>();
    m_weichensteuerung->setParentClass(this);
    m_lokSteuerung = std::make_unique<clsLoksteuerung>();
    m_rueckmelder = std::make_unique<clsRueckmelden>();
    m_rueckmelder->setParentClass(this);
}

clsSenden::~clsSenden()
{
    // A stop ends with the router; the operating time runs on.
    if (m_nothalt.Angehalten())
        clsUhr::Weiterlaufen();
    m_rueckmelder.reset();
    m_lokSteuerung.reset();
    m_weichensteuerung.reset();
    m_fehlAdressen.reset();
    SettingSave();
    MonitorSchliessen();
    m_rueckmeldungen.reset();
    m_geraete.reset();
}

// --- owned objects ----------------------------------------------------------

colGeraete* clsSenden::Geraete()
{
    if (!m_geraete)
        m_geraete = std::make_unique<colGeraete>(this);
    return m_geraete.get();
}

void clsSenden::setGeraete(std::unique_ptr<colGeraete> geraete)
{
    m_geraete = std::move(geraete);
}

colFehlAdressen* clsSenden::FehlAdressen()
{
    if (!m_fehlAdressen)
        m_fehlAdressen = std::make_unique<colFehlAdressen>();
    return m_fehlAdressen.get();
}

void clsSenden::setFehlAdressen(std::unique_ptr<colFehlAdressen> fehlAdressen)
{
    m_fehlAdressen = std::move(fehlAdressen);
}

colRueckmeldungen* clsSenden::Rueckmeldungen()
{
    if (!m_rueckmeldungen)
        m_rueckmeldungen = std::make_unique<colRueckmeldungen>(this);
    return m_rueckmeldungen.get();
}

void clsSenden::setRueckmeldungen(std::unique_ptr<colRueckmeldungen> rueckmeldungen)
{
    m_rueckmeldungen = std::move(rueckmeldungen);
}

void clsSenden::setWeichensteuerung(std::unique_ptr<clsWeichensteuerung> steuerung)
{
    if (!steuerung)
        return;
    m_weichensteuerung = std::move(steuerung);
    m_weichensteuerung->setParentClass(this);
}

void clsSenden::setLokSteuerung(std::unique_ptr<clsLoksteuerung> steuerung)
{
    if (steuerung)
        m_lokSteuerung = std::move(steuerung);
}

void clsSenden::setRueckmelder(std::unique_ptr<clsRueckmelden> rueckmelder)
{
    if (!rueckmelder)
        return;
    m_rueckmelder = std::move(rueckmelder);
    m_rueckmelder->setParentClass(this);
}

// --- settings store -------------------------------------------------------------

void clsSenden::Einlesen()
{
    Speicher::Stapel stapel(Einstellungsname());

    const QString rueckmeldung = QStringLiteral("Rückmeldung");
    m_rueckmelden = Speicher::ZuBool(Lesen(rueckmeldung, QStringLiteral("Rückmelden"), QStringLiteral("0")), false);
    m_s88Module = Speicher::ZuInteger(Lesen(rueckmeldung, QStringLiteral("Module"), QStringLiteral("0")), 0);

    // The single device of older versions, read once and deleted.
    const QString alt = QStringLiteral("Interface");
    m_protokoll = Speicher::ZuInteger(Lesen(alt, QStringLiteral("Protokoll"), QStringLiteral("0")), 0);
    m_port = Speicher::ZuInteger(Lesen(alt, QStringLiteral("Port"), QStringLiteral("1")), 0);
    m_baudrate = Speicher::ZuLong(Lesen(alt, QStringLiteral("Baudrate"), QStringLiteral("2400")), 0);
    m_tcpip = Lesen(alt, QStringLiteral("TCPIP"), QString());
    m_geraetetyp = Speicher::ZuInteger(Lesen(alt, QStringLiteral("Gerät"), QStringLiteral("0")), 0);
    Speicher::Loeschen(Einstellungsname(), alt);

    const qint16 anzahl =
        Speicher::ZuInteger(Lesen(QStringLiteral("Geräte"), QStringLiteral("Anzahl"), QStringLiteral("0")), 0);
    QList<Geraetewerte> gespeichert;
    for (int i = 1; i <= anzahl; ++i)
        gespeichert << GeraetLesen(i);

    colGeraete* geraete = Geraete();
    if (m_geraetetyp >= 1) {
        // The migrated device comes first; its number is drawn so that it
        // takes none of the stored devices' numbers.
        const qint32 nummer = geraete->NeueNummer([&gespeichert](qint32 n) {
            for (const Geraetewerte& w : gespeichert) {
                if (w.index == n || w.key.compare(colGeraete::SchluesselVon(n), Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        });
        if (clsGeraet* g = nummer ? geraete->Add(colGeraete::SchluesselVon(nummer)) : nullptr) {
            g->setBaudrate(m_baudrate);
            g->setPort(m_port);
            g->setProtokoll(m_protokoll);
            g->setIndex(nummer);
            g->setLokSteuerung(true);
            g->setGTyp(m_geraetetyp);
            if (m_geraetetyp == clsGeraet::MaerklinInterface)
                g->setBezeichnung(QStringLiteral("Märklin Interface"));
            else if (m_geraetetyp == clsGeraet::IntelliboxGeraet)
                g->setBezeichnung(QStringLiteral("Intellibox"));
            else
                g->setBezeichnung(QStringLiteral("Sonstiges Gerät"));
            g->setDefaultgeraet(true);
        }
    }

    // A key that is in the list already adds nothing.
    for (const Geraetewerte& w : std::as_const(gespeichert)) {
        if (clsGeraet* g = geraete->Add(w.key))
            Uebernehmen(g, w);
    }
}

void clsSenden::SettingSave()
{
    Speicher::Stapel stapel(Einstellungsname());
    colGeraete* geraete = Geraete();
    Schreiben(QStringLiteral("Geräte"), QStringLiteral("Anzahl"), QString::number(geraete->Count()));
    int i = 0;
    for (const clsGeraet* g : *geraete) {
        const QString a = Geraeteabschnitt(++i);
        Schreiben(a, QStringLiteral("Key"), g->Key());
        Schreiben(a, QStringLiteral("Bezeichnung"), g->Bezeichnung());
        Schreiben(a, QStringLiteral("Baudrate"), QString::number(g->Baudrate()));
        Schreiben(a, QStringLiteral("Default"), Speicher::AusBool(g->Defaultgeraet()));
        Schreiben(a, QStringLiteral("Index"), QString::number(g->Index()));
        Schreiben(a, QStringLiteral("Port"), QString::number(g->Port()));
        Schreiben(a, QStringLiteral("Protokoll"), QString::number(g->Protokoll()));
        Schreiben(a, QStringLiteral("Gerät"), QString::number(g->GTyp()));
        Schreiben(a, QStringLiteral("Loksteuerung"), Speicher::AusBool(g->LokSteuerung()));
        Schreiben(a, QStringLiteral("IPAdresse"), g->IPAdresse());
    }
    // The module count is what the Märklin interfaces poll: it is kept.
    const QString rueckmeldung = QStringLiteral("Rückmeldung");
    Schreiben(rueckmeldung, QStringLiteral("Rückmelden"), Speicher::AusBool(m_rueckmelden));
    Schreiben(rueckmeldung, QStringLiteral("Module"), QString::number(m_s88Module));
}

// --- commands -------------------------------------------------------------------

void clsSenden::Senden(const QString& befehl, qint16 adresse, qint16& wert, bool richtung, bool funktion, bool f1,
                       bool f2, bool f3, bool f4, qint16 geraeteNr)
{
    const bool lok = befehl == QLatin1String("Lok");
    // Movement authority: a step above 0 for a train the program drives
    // goes only while the train may move; a lower step in the same
    // direction than the layout has (a ramp down, a train braking) moves it
    // no further and always goes.
    if (lok && wert > 0 && !m_anhaltenVorDemLoslassen) {
        const auto zuletzt = m_lokGesendet.constFind(adresse);
        const bool faehrt = zuletzt != m_lokGesendet.constEnd() && zuletzt->first > 0;
        const bool langsamer = faehrt && zuletzt->second == richtung && wert < zuletzt->first;
        if (!langsamer) {
            if (const QString grund = clsFahrerlaubnis::Verweigert(adresse, faehrt); !grund.isEmpty()) {
                FahrtVerweigert(adresse, grund);
                // The program's side stands now: a step held during a stop
                // would move it at GO without the program knowing.
                m_nothalt.LokVerwerfen(adresse, geraeteNr);
                // Standing, it stays so: nothing goes. Moving, it stops.
                if (!faehrt)
                    return;
                wert = 0;
            }
        }
    }
    if (m_nothalt.Angehalten() && (befehl == QLatin1String("Lok") || befehl == QLatin1String("Weiche"))) {
        if (!(m_anhaltenVorDemLoslassen && befehl == QLatin1String("Lok") && wert == 0)) {
            clsNothalt::Befehl b{befehl, adresse, wert, richtung, funktion, f1, f2, f3, f4, geraeteNr};
            b.haltbegriff = befehl == QLatin1String("Weiche") && m_weichensteuerung
                            && m_weichensteuerung->Haltbegriff(adresse, wert != 0);
            m_nothalt.Zurueckhalten(b);
            return;
        }
        // The stop before letting go: it moves nothing, and it replaces
        // what was held for the locomotive.
        m_nothalt.LokVerwerfen(adresse, geraeteNr);
    }
    clsGeraet* ziel = nullptr;
    if (geraeteNr == 0) {
        ziel = Standardgeraet();
    } else if (geraeteNr < 0) {
        // Device keys carry positive numbers only: this finds no device.
        ziel = Geraete()->Item(colGeraete::SchluesselVon(geraeteNr));
    }
    if (ziel && ziel->Online()) {
        if (lok) {
            m_lokGesendet.insert(adresse, {wert, richtung});
            if (wert != 0) {
                m_lokHaltSeit.remove(adresse);
            } else {
                if (!m_lokHaltSeit.contains(adresse))
                    m_lokHaltSeit.insert(adresse, clsUhr::BetriebszeitGenau());
                clsFahrerlaubnis::Gestanden(adresse);
            }
        }
        ziel->Senden(befehl, adresse, wert, richtung, funktion, f1, f2, f3, f4);
    } else if (lok) {
        // Nothing heard it: the next connect sends the locomotive's state.
        m_ungesendeteLoks.insert(adresse);
    }
}

void clsSenden::FahrtVerweigert(qint16 adresse, const QString& grund)
{
    // The locomotives there stand on the program's side, as the layout
    // gets them: their ramp ends, and a new start comes from their route.
    if (m_lokSteuerung) {
        clsLokadresse* eintrag = m_lokSteuerung->Lokadressen()->Item(clsLoksteuerung::AdressSchluessel(adresse));
        const clsLok* erste = nullptr;
        if (eintrag) {
            for (const QPointer<clsLok>& l : eintrag->SteuerungLoks()->Schnappschuss()) {
                if (l && !erste)
                    erste = l.data();
            }
        }
        if (erste) {
            const clsLok::Zustand z = erste->Funktionszustand();
            m_lokSteuerung->Steuern(adresse, 0, z.richtung, z.funktion, z.f1, z.f2, z.f3, z.f4, true);
        }
    }
    modVantrel::Statusmeldung(grund, [adresse, grund] {
        const clsKelmEdit* anwendung = modVantrel::Anwendung();
        return anwendung && anwendung->Senden() && clsFahrerlaubnis::Verweigert(adresse, false) == grund;
    });
}

int clsSenden::WarteschlangeVerwerfen(const std::function<bool(qint16, bool)>& wahl)
{
    clsGeraet* standard = Standardgeraet();
    if (!standard)
        return 0;
    QPointer<clsGeraet> geraet(standard);
    const QList<QPair<qint16, bool>> liste = standard->WarteschlangeAbgeben();
    int verworfen = 0;
    for (const QPair<qint16, bool>& w : liste) {
        // One put back passes the turnout guard again.
        if (wahl(w.first, w.second)
            || (m_weichensteuerung && !m_weichensteuerung->Nachpruefung(w.first, w.second).isEmpty())) {
            ++verworfen;
            if (m_weichensteuerung)
                m_weichensteuerung->NichtGesendet(w.first);
            continue;
        }
        qint16 wert = w.second ? -1 : 0;
        if (geraet && geraet->Online())
            geraet->Senden(QStringLiteral("Weiche"), w.first, wert, false, false, false, false, false, false);
    }
    return verworfen;
}

void clsSenden::Ausfuehren(const clsNothalt::Befehl& b)
{
    // A switching held during the stop passes the turnout guard again: a
    // route set meanwhile may hold the turnout, a train may have come onto
    // it. Refused, it never reached the layout.
    if (b.befehl == QLatin1String("Weiche") && m_weichensteuerung
        && !m_weichensteuerung->Nachpruefung(b.adresse, b.wert != 0).isEmpty()) {
        m_weichensteuerung->NichtGesendet(b.adresse);
        return;
    }
    qint16 wert = b.wert;
    Senden(b.befehl, b.adresse, wert, b.richtung, b.funktion, b.f1, b.f2, b.f3, b.f4, b.geraeteNr);
}

clsGeraet* clsSenden::Standardgeraet()
{
    for (clsGeraet* g : *Geraete()) {
        if (g->Defaultgeraet())
            return g;
    }
    return nullptr;
}

void clsSenden::setOnline(bool online)
{
    // A device that connects pumps window messages; a second switch in
    // between waits for nothing and is ignored.
    if (m_schaltet)
        return;
    m_schaltet = true;
    QPointer<clsSenden> ich(this);

    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->ZentralTimer(false);

    // The timer runs again and the controls show the state whatever a
    // device does.
    struct Abschluss
    {
        QPointer<clsSenden> senden;
        ~Abschluss()
        {
            // A router dropped meanwhile (the program ended) leaves the
            // timer to the exit routine.
            if (!senden)
                return;
            senden->m_schaltet = false;
            senden->SteuerelementeSetzen();
            if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
                fenster->ZentralTimer(true);
        }
    } abschluss{ich};

    // What the devices report from now on is checked as first reports.
    if (online)
        m_unerwartet.Verbunden();
    const QList<QPointer<clsGeraet>> geraete = Geraete()->Schnappschuss();
    bool verbunden = false;
    for (const QPointer<clsGeraet>& g : geraete) {
        if (!ich)
            return;
        if (!g)
            continue;
        g->setS88Module(m_s88Module);
        g->setOnline(online);
        if (ich && g && g->Defaultgeraet()) {
            m_online = g->Online();
            verbunden = m_online;
        }
    }
    if (!ich || !online || !verbunden)
        return;
    // A stop that lasts over the connect is the station's too: its track
    // power goes off, whatever it was.
    if (m_nothalt.Angehalten()) {
        for (const QPointer<clsGeraet>& g : Geraete()->Schnappschuss()) {
            if (g && g->Online())
                g->NotAus();
            if (!ich)
                return;
        }
    }
    // The layout's signals show what they got last, maybe from a session
    // before: after a project was opened, or the station was lost, every
    // main signal that no set route clears goes to stop first. What the
    // layout holds is known again only of what is commanded from now on;
    // the commands the devices took but never reported were lost with them
    // and go again, and the routes still set command their turnouts and
    // signals anew; all before the locomotives.
    const clsGeraet* standard = Standardgeraet();
    const QString geraet = standard ? standard->Key() : QString();
    const bool haltbegriffe = m_haltbegriffeFaellig
                              || (!m_haltbegriffeGeraet.isEmpty() && m_haltbegriffeGeraet != geraet);
    if (haltbegriffe && m_weichensteuerung) {
        m_haltbegriffeFaellig = false;
        m_haltbegriffeGeraet = geraet;
    }
    if (m_weichensteuerung)
        m_weichensteuerung->Verbunden(haltbegriffe);
    if (!ich)
        return;
    // The driver sends the switchings one after the other, a locomotive's
    // command at once: a locomotive sent now would run before the signals
    // ahead of it show stop.
    m_loksWarten = true;
    LoksNachHaltbegriffen();
}

void clsSenden::LoksNachHaltbegriffen()
{
    if (!m_loksWarten)
        return;
    if (m_online && !m_nothalt.Angehalten() && m_weichensteuerung && m_weichensteuerung->HaltbegriffOffen())
        return;
    m_loksWarten = false;
    if (m_online)
        FahrendeLoksSenden();
}

void clsSenden::ProjektGeoeffnet()
{
    m_haltbegriffeFaellig = true;
    // The inputs keep what the devices reported before: the project's
    // contacts take it as their first report, and an occupied one where
    // the project knows no train is told.
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (m_online && Rueckmelder() && anwendung && anwendung->Gleisbilder()) {
        QList<qint16> belegt;
        for (clsGleisbild* gb : *anwendung->Gleisbilder())
            for (clsElemente* e : *gb->Elemente())
                if (const clsKontakt* k = e->Kontakt(); k && k->Angeschlossen()
                    && m_nothalt.EingangGesetzt(k->Rueckmeldenummer()) && !belegt.contains(k->Rueckmeldenummer()))
                    belegt << k->Rueckmeldenummer();
        std::sort(belegt.begin(), belegt.end());
        QPointer<clsSenden> ich(this);
        QString unbekannt;
        qint16 erster = 0;
        for (qint16 nummer : std::as_const(belegt)) {
            if (!ich || !Rueckmelder())
                return;
            Rueckmelder()->Status(nummer, true);
            if (const QString text = m_unerwartet.ZugUnbekannt(Rueckmelder(), nummer); !text.isEmpty() && !erster) {
                unbekannt = text;
                erster = nummer;
            }
        }
        if (erster)
            UnbekannterZugMelden(unbekannt, erster);
    }
    if (!m_online || m_schaltet || !m_weichensteuerung)
        return;
    m_haltbegriffeFaellig = false;
    const clsGeraet* standard = Standardgeraet();
    m_haltbegriffeGeraet = standard ? standard->Key() : QString();
    m_weichensteuerung->HaltbegriffeSenden();
}

void clsSenden::FahrendeLoksSenden()
{
    const QSet<qint16> ungesendet = std::exchange(m_ungesendeteLoks, {});
    const int anzahl = m_lokSteuerung ? m_lokSteuerung->FahrendeSenden(ungesendet) : 0;
    if (anzahl == 0)
        return;
    const QString loks = anzahl == 1 ? QStringLiteral("1 Lok") : QStringLiteral("%1 Loks").arg(anzahl);
    // What waits for GO is said until the stop ends or the connection goes.
    if (m_nothalt.Angehalten())
        modVantrel::Statusmeldung(QStringLiteral("Verbunden: Fahrstufe und Funktionen von %1 gehen nach \u201EGO\u201C "
                                                 "noch einmal an die Zentrale.")
                                      .arg(loks),
                                  [ich = QPointer<clsSenden>(this)] { return ich && ich->m_online && ich->Angehalten(); });
    else
        modVantrel::Statusmeldung(
            QStringLiteral("Verbunden: Fahrstufe und Funktionen von %1 noch einmal an die Zentrale gesendet.").arg(loks));
}

int clsSenden::FahrendeAnhalten(const QString& wozu)
{
    if (!m_online || !m_lokSteuerung)
        return 0;
    // A locomotive stopped during the stop shows 0, but its stop was held:
    // the station still holds the step before and would run it when
    // switched on at its own keys. That stop moves nothing; it goes now.
    QHash<QPair<qint16, qint16>, clsNothalt::Befehl> gehalten;
    for (const clsNothalt::Befehl& b : m_nothalt.Befehle()) {
        if (b.IstLok())
            gehalten.insert({b.adresse, b.geraeteNr}, b);
    }
    QPointer<clsSenden> ich(this);
    for (const clsNothalt::Befehl& b : std::as_const(gehalten)) {
        if (b.wert != 0)
            continue;
        m_anhaltenVorDemLoslassen = true;
        Ausfuehren(b);
        if (!ich)
            return 0;
        m_anhaltenVorDemLoslassen = false;
    }
    const QStringList fahrende = m_lokSteuerung ? m_lokSteuerung->Fahrende() : QStringList();
    if (fahrende.isEmpty())
        return 0;
    const QString text = QStringLiteral("%1:\n   %2\n\nSollen sie angehalten werden, bevor %3? Mit \u201ENein\u201C "
                                        "fahren sie weiter, und das Programm steuert sie nicht mehr.")
                             .arg(fahrende.size() == 1 ? QStringLiteral("Diese Lok fährt noch")
                                                       : QStringLiteral("Diese Loks fahren noch"),
                                  fahrende.join(QStringLiteral("\n   ")), wozu);
    const clsDialoge::Antwort antwort = clsDialoge::Dienst().Meldung(text, clsDialoge::JaNeinVorgabeJa, clsDialoge::Warnung);
    if (!ich || antwort != clsDialoge::Ja || !m_lokSteuerung)
        return 0;
    // The trains running on their routes go on after the next connect.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Fahrstrassen()) {
        for (clsFarhrstasse* route : *anwendung->Fahrstrassen()->Fahrstrassenliste())
            route->Loslassen();
    }
    m_anhaltenVorDemLoslassen = true;
    const int anzahl = m_lokSteuerung->AlleAnhalten();
    if (!ich)
        return anzahl;
    m_anhaltenVorDemLoslassen = false;
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Statustext(QStringLiteral("Status"),
                            QStringLiteral("Angehalten: %1 (Fahrstufe 0 an die Zentrale gesendet).")
                                .arg(anzahl == 1 ? QStringLiteral("1 Lok") : QStringLiteral("%1 Loks").arg(anzahl)));
    return anzahl;
}

void clsSenden::GeraetVerloren(clsGeraet* geraet)
{
    if (!geraet || !geraet->Defaultgeraet())
        return;
    m_online = false;
    // The station may have lost its power: its signals are not known.
    m_haltbegriffeFaellig = true;
    // A switch that is running sets the controls when it ends.
    if (!m_schaltet)
        SteuerelementeSetzen();
}

void clsSenden::SteuerelementeSetzen()
{
    clsHauptfenster* fenster = modVantrel::Hauptfenster();
    if (!fenster)
        return;
    fenster->SchaltflaecheSichtbar(QStringLiteral("Disconnect"), m_online);
    fenster->SchaltflaecheSichtbar(QStringLiteral("Connect"), !m_online);
    fenster->SchaltflaecheAktiv(QStringLiteral("Go"), m_online);
    fenster->SchaltflaecheAktiv(QStringLiteral("Stop"), m_online);
    // A window made meanwhile learns of the stop.
    if (m_nothalt.Angehalten())
        NothaltZeigen();
    if (m_online)
        fenster->PanelBild(QStringLiteral("Online"), QStringLiteral("Online"), QString());
    else
        fenster->PanelBild(QStringLiteral("Online"), QStringLiteral("Offline"), QStringLiteral("Nicht Verbunden"));
    fenster->MenueText(QStringLiteral("mnuExtra"), 30, m_online ? QStringLiteral("Trennen") : QStringLiteral("Verbinden"));
    fenster->MenueAktiv(QStringLiteral("mnuExtra"), 40, m_online);
    fenster->MenueAktiv(QStringLiteral("mnuExtra"), 42, m_online);
}

void clsSenden::NotAus(const QString& grund)
{
    const QList<QPointer<clsGeraet>> geraete = Geraete()->Schnappschuss();
    bool verbunden = false;
    for (const QPointer<clsGeraet>& g : geraete)
        verbunden = verbunden || (g && g->Online());
    // Held from here: a command that the stop itself brings about waits
    // too.
    if (verbunden)
        Anhalten(grund);
    for (const QPointer<clsGeraet>& g : geraete) {
        if (g)
            g->NotAus();
    }
}

void clsSenden::StopGemeldet(clsGeraet* geraet, const QString& text)
{
    ++m_stopMeldungen;
    const QString name = geraet ? geraet->Bezeichnung() : QString();
    Anhalten(name.isEmpty() ? text : name + QStringLiteral(": ") + text);
}

void clsSenden::Anhalten(const QString& grund)
{
    m_nothalt.Anhalten(grund);
    // What the default device's driver still queued waits for GO here, as
    // held before anything the layout reports during the stop.
    if (clsGeraet* standard = Standardgeraet()) {
        for (const QPair<qint16, bool>& w : standard->WarteschlangeAbgeben()) {
            clsNothalt::Befehl b{QStringLiteral("Weiche"), w.first, qint16(w.second ? -1 : 0)};
            b.haltbegriff = m_weichensteuerung && m_weichensteuerung->Haltbegriff(w.first, w.second);
            m_nothalt.Zurueckhalten(b);
        }
    }
    clsUhr::Anhalten();
    NothaltZeigen();
}

void clsSenden::NothaltZeigen()
{
    clsHauptfenster* fenster = modVantrel::Hauptfenster();
    if (!fenster)
        return;
    if (!m_nothalt.Angehalten())
        fenster->Nothalt(QString());
    else if (m_nothalt.Grund().isEmpty())
        fenster->Nothalt(QStringLiteral("NOTHALT"));
    else
        fenster->Nothalt(QStringLiteral("NOTHALT: ") + m_nothalt.Grund());
}

void clsSenden::Eingang(qint16 nummer, bool belegt)
{
    const bool bewegt = m_nothalt.Angehalten() && m_nothalt.EingangBekannt(nummer)
                        && m_nothalt.EingangGesetzt(nummer) != belegt;
    m_nothalt.Eingang(nummer, belegt);
    if (bewegt) {
        QPointer<clsSenden> ich(this);
        BewegungImNothalt(nummer);
        if (!ich)
            return;
    }
    const QString unbekannt = m_unerwartet.Anfangsmeldung(Rueckmelder(), nummer, belegt);
    if (!unbekannt.isEmpty())
        UnbekannterZugMelden(unbekannt, nummer);
    const QString unerwartet = m_unerwartet.Eingang(Rueckmelder(), nummer, belegt);
    if (!unerwartet.isEmpty() && !m_nothalt.Angehalten())
        NotAus(unerwartet);
}

void clsSenden::UnbekannterZugMelden(const QString& text, qint16 nummer)
{
    // Said while a box of the project is still marked for the contact.
    modVantrel::Statusmeldung(text, [nummer] { return !clsZugbox::MitUnbekanntemZug(nummer).isEmpty(); });
}

void clsSenden::BewegungImNothalt(qint16 nummer)
{
    // A station that tells when it is switched on at its own keys ends the
    // stop itself (Eingeschaltet); one that cannot (the Märklin interface)
    // gets its stop again, on every change, while the held commands stay
    // held.
    bool gesendet = false;
    QPointer<clsSenden> ich(this);
    for (const QPointer<clsGeraet>& g : Geraete()->Schnappschuss()) {
        if (!g || !g->Online() || g->GTyp() != clsGeraet::MaerklinInterface)
            continue;
        g->NotAus();
        if (!ich)
            return;
        gesendet = true;
    }
    if (!gesendet || !m_nothalt.Angehalten())
        return;
    // Said while the program holds the stop.
    modVantrel::Statusmeldung(QStringLiteral("Die Anlage bewegt sich, obwohl das Programm den Nothalt hält (Kontakt %1 "
                                             "hat sich geändert): \u201ESTOP\u201C wurde noch einmal gesendet. Das "
                                             "Märklin-Interface meldet nicht, wenn die Zentrale an ihren Tasten "
                                             "eingeschaltet wird; weiter geht es mit \u201EGO\u201C im Programm.")
                                  .arg(nummer),
                              [ich = QPointer<clsSenden>(this)] { return ich && ich->Angehalten(); });
}

void clsSenden::Weiter()
{
    Fortsetzen(false, QString());
}

void clsSenden::Eingeschaltet(clsGeraet* geraet)
{
    // A station switched on while the layout goes is as it should be.
    if (!m_nothalt.Angehalten())
        return;
    Fortsetzen(true, geraet ? geraet->Bezeichnung() : QString());
}

void clsSenden::Fortsetzen(bool vonHand, const QString& zentrale)
{
    // A second go while the first asks or sends changes nothing.
    if (m_weiterLaeuft)
        return;
    m_weiterLaeuft = true;
    QPointer<clsSenden> ich(this);
    struct Ende
    {
        QPointer<clsSenden> senden;
        ~Ende()
        {
            if (senden)
                senden->m_weiterLaeuft = false;
        }
    } ende{ich};

    const bool angehalten = m_nothalt.Angehalten();
    QStringList verworfen;
    if (angehalten)
        verworfen = NachBelegungFragen(!vonHand);
    if (!ich)
        return;
    const quint64 meldungen = m_stopMeldungen;
    for (const QPointer<clsGeraet>& g : Geraete()->Schnappschuss()) {
        if (g)
            g->Weiter();
        if (!ich)
            return;
    }
    // A command station that reports its stop again did not go on.
    if (!angehalten || m_stopMeldungen != meldungen)
        return;

    QList<clsNothalt::Befehl> befehle = m_nothalt.Beenden();
    clsUhr::Weiterlaufen();
    NothaltZeigen();
    if (vonHand) {
        if (clsHauptfenster* fenster = modVantrel::Hauptfenster()) {
            QString text = QStringLiteral("%1 wurde an der Zentrale selbst wieder eingeschaltet: weiter wie nach "
                                          "\u201EGO\u201C.")
                               .arg(zentrale.isEmpty() ? QStringLiteral("Die Zentrale")
                                                       : QStringLiteral("\u201E%1\u201C").arg(zentrale));
            if (!verworfen.isEmpty())
                text += QStringLiteral(" Nicht gesendet: %1, weil sich danach etwas bewegt hat.")
                            .arg(verworfen.join(QStringLiteral(", ")));
            fenster->Statustext(QStringLiteral("Status"), text);
        }
    }
    // Signals to stop first, then the locomotives, then the rest in the
    // order it was asked for.
    clsWeichensteuerung* weichen = m_weichensteuerung.get();
    const auto reihe = [weichen](const clsNothalt::Befehl& b) {
        if (b.IstLok())
            return 1;
        return weichen && weichen->Haltbegriff(b.adresse, b.wert != 0) ? 0 : 2;
    };
    // A switching held before a stop aspect for the same signal's other
    // address (the proceed aspect of a route released meanwhile) is
    // superseded by it: sent after it, it would clear the signal again.
    if (weichen) {
        QList<bool> ueberholt(befehle.size(), false);
        for (qsizetype j = 0; j < befehle.size(); ++j) {
            const clsNothalt::Befehl& h = befehle.at(j);
            if (reihe(h) != 0)
                continue;
            const QList<qint16> signal = weichen->Signaladressen(h.adresse);
            for (qsizetype i = 0; i < j; ++i) {
                const clsNothalt::Befehl& b = befehle.at(i);
                if (!b.IstLok() && b.adresse != h.adresse && signal.contains(b.adresse) && reihe(b) != 0)
                    ueberholt[i] = true;
            }
        }
        for (qsizetype i = befehle.size() - 1; i >= 0; --i) {
            if (ueberholt.at(i)) {
                weichen->NichtGesendet(befehle.at(i).adresse);
                befehle.removeAt(i);
            }
        }
        weichen->HaltBeendet();
    }
    for (int r = 0; r <= 2; ++r) {
        for (const clsNothalt::Befehl& b : befehle) {
            if (reihe(b) != r)
                continue;
            Ausfuehren(b);
            if (!ich)
                return;
        }
    }
}

QStringList clsSenden::NachBelegungFragen(bool fragen)
{
    clsWeichensteuerung* weichen = m_weichensteuerung.get();
    const auto halt = [weichen](const clsNothalt::Befehl& b) {
        return weichen && weichen->Haltbegriff(b.adresse, b.wert != 0);
    };
    // The inputs that reported occupied after a held switching: a route
    // whose commands are dropped is set anew only once they report free.
    const QList<qint16> belegt = m_nothalt.BelegtNachSchaltung();
    // Drops the held switchings wahl picks; the routes waiting for them say
    // so. Their names, as the user is told.
    const auto verwerfen = [this, weichen, &belegt](const std::function<bool(const clsNothalt::Befehl&)>& wahl) {
        QStringList namen;
        QSet<qint16> adressen;
        for (const clsNothalt::Befehl& b : m_nothalt.Befehle()) {
            if (weichen && !b.IstLok() && wahl(b)) {
                namen << weichen->Schaltungsname(b.adresse, b.wert != 0);
                weichen->Verwerfen(b.adresse, b.wert != 0, belegt);
                adressen.insert(b.adresse);
            }
        }
        m_nothalt.Verwerfen(wahl);
        // Another command held for an address whose command was dropped
        // still goes out: the address waits for the last of them.
        if (weichen)
            for (const clsNothalt::Befehl& b : m_nothalt.Befehle())
                if (!b.IstLok() && adressen.contains(b.adresse))
                    weichen->NochUnterwegs(b.adresse, b.wert != 0);
        return namen;
    };
    // A turnout whose section a contact reported occupied after its
    // command stays where it is, whatever the answer: a train may stand on
    // it (in every mode). The routes
    // waiting for it do not clear their signals either: the proceed aspects
    // were commanded after their turnouts and must not follow without one.
    QSet<qint16> besetzt;
    for (const clsNothalt::Befehl& b : m_nothalt.Befehle()) {
        if (weichen && !b.IstLok() && b.nachBelegung && !halt(b)
            && !weichen->AdressSperrgrund(b.adresse).isEmpty())
            besetzt.insert(b.adresse);
    }
    const QSet<qint16> signale = weichen ? weichen->WartendeSignale(besetzt) : QSet<qint16>();
    const QStringList gesperrte =
        verwerfen([&besetzt, &halt](const clsNothalt::Befehl& b) { return besetzt.contains(b.adresse) && !halt(b); });
    const QStringList wartende = verwerfen(
        [&signale, &halt](const clsNothalt::Befehl& b) { return signale.contains(b.adresse) && !halt(b); });
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster(); fenster && fragen && !gesperrte.isEmpty()) {
        QString text = QStringLiteral("Nach dem Nothalt nicht gesendet, weil ihr Gleisabschnitt besetzt ist: %1.")
                           .arg(gesperrte.join(QStringLiteral(", ")));
        if (!wartende.isEmpty())
            text += QStringLiteral(" Auch nicht die Signale der Fahrstraßen, die darauf warten: %1.")
                        .arg(wartende.join(QStringLiteral(", ")));
        fenster->Statustext(QStringLiteral("Status"), text);
    }

    QStringList zeilen;
    bool nachBelegung = false;
    for (const clsNothalt::Befehl& b : m_nothalt.Befehle()) {
        if (b.IstLok() || halt(b))
            continue;
        zeilen << QStringLiteral("   ") + (weichen ? weichen->Schaltungsname(b.adresse, b.wert != 0)
                                                  : QStringLiteral("Adresse %1").arg(b.adresse));
        nachBelegung = nachBelegung || b.nachBelegung;
    }
    if (!nachBelegung)
        return gesperrte + wartende;
    if (fragen) {
        QStringList kontakte;
        for (qint16 nummer : m_nothalt.BelegtNachSchaltung())
            kontakte << QString::number(nummer);
        const QString text =
            QStringLiteral("Während des Nothalts wurden diese Weichen- und Signalbefehle zurückgehalten:\n%1\n\n"
                           "Danach meldete die Anlage %2 belegt: ein Zug oder Wagen hat sich bewegt und kann jetzt "
                           "auf einer dieser Weichen stehen.\n\n"
                           "Sollen die Befehle jetzt gesendet werden? Mit \u201ENein\u201C werden sie verworfen; "
                           "Fahrstraßen, die auf diese Weichen warten, zeigen Halt, bis ihr Weg frei ist und kein Zug auf "
                           "sie zufährt; dann werden sie neu gestellt.")
                .arg(zeilen.join(QLatin1Char('\n')),
                     kontakte.size() == 1 ? QStringLiteral("Kontakt ") + kontakte.first()
                                          : QStringLiteral("die Kontakte ") + kontakte.join(QStringLiteral(", ")));
        QPointer<clsSenden> ich(this);
        const clsDialoge::Antwort antwort =
            clsDialoge::Dienst().Meldung(text, clsDialoge::JaNeinVorgabeNein, clsDialoge::Warnung);
        if (!ich)
            return {};
        if (antwort == clsDialoge::Ja)
            return gesperrte + wartende;
    }
    // Without a question (the station was switched on at its own keys and
    // the trains run already) the answer is the safe one: No.
    const QStringList rest = verwerfen([&halt](const clsNothalt::Befehl& b) { return !halt(b); });
    const QStringList alle = gesperrte + wartende + rest;
    if (fragen) {
        if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
            fenster->Statustext(QStringLiteral("Status"),
                                QStringLiteral("Nach dem Nothalt nicht gesendet: %1.").arg(alle.join(QStringLiteral(", "))));
    }
    return alle;
}

// --- contact registrations and the contact monitor ------------------------------

void clsSenden::Rueckmeldung(qint16 nummer)
{

    // A contact that fires may release its route, which takes its
    // registrations out: the walk goes over the registrations there were,
    // skipping those that have gone.
    const QList<QPointer<clsRueckmeldung>> liste = Rueckmeldungen()->Schnappschuss();
    for (const QPointer<clsRueckmeldung>& r : liste) {
        if (!r || r->Nummer() != nummer || r->WurdeAusgeloest())
            continue;
        r->setWurdeAusgeloest(true);
        // The route learns that a train has come onto it.
        if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Fahrstrassen()) {
            if (clsFarhrstasse* route = anwendung->Fahrstrassen()->Fahrstrassenliste()->Item(r->FahrStrKey()))
                route->KontaktBefahren(r->Kontakt() ? r->Kontakt()->PClass() : nullptr);
        }
        if (clsKontakt* k = r->Kontakt())
            k->Ausloesen();
    }
}

clsKontaktMonitor* clsSenden::KontaktMonitor() const
{
    if (!m_monitor || (m_monitorIstObjekt && !m_monitorObjekt))
        return nullptr;
    return m_monitor;
}

void clsSenden::setKontaktMonitorFabrik(KontaktMonitorFabrik fabrik)
{
    Kontaktmonitorfabrik() = std::move(fabrik);
}

void clsSenden::MonitorSchliessen()
{
    clsKontaktMonitor* monitor = KontaktMonitor();
    m_monitor = nullptr;
    m_monitorObjekt = nullptr;
    m_monitorIstObjekt = false;
    if (monitor)
        monitor->Schliessen();
}

void clsSenden::setVisibleKontaktMoitior(bool sichtbar)
{
    m_monitorSichtbar = sichtbar;
    if (sichtbar) {
        MonitorSchliessen();
        if (Kontaktmonitorfabrik()) {
            std::unique_ptr<clsKontaktMonitor> neu = Kontaktmonitorfabrik()();
            if (neu) {
                m_monitor = neu.release();
                m_monitorObjekt = dynamic_cast<QObject*>(m_monitor);
                m_monitorIstObjekt = m_monitorObjekt != nullptr;
                for (const QPointer<clsRueckmeldung>& r : Rueckmeldungen()->Schnappschuss()) {
                    if (r)
                        AddKontakt(r);
                }
                if (clsKontaktMonitor* m = KontaktMonitor())
                    m->Zeigen();
            }
        }
    } else {
        MonitorSchliessen();
    }
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->MenueHaken(QStringLiteral("mnuAnsicht"), 52, m_monitorSichtbar);
}

void clsSenden::KontaktMonitorGeschlossen(clsKontaktMonitor* monitor)
{
    if (!monitor || monitor != m_monitor)
        return;
    m_monitor = nullptr;
    m_monitorObjekt = nullptr;
    m_monitorIstObjekt = false;
    m_monitorSichtbar = false;
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->MenueHaken(QStringLiteral("mnuAnsicht"), 52, false);
}

void clsSenden::AddKontakt(clsRueckmeldung* rueckmeldung)
{
    clsKontaktMonitor* monitor = KontaktMonitor();
    if (!m_monitorSichtbar || !monitor || !rueckmeldung)
        return;
    // A value that cannot be reached leaves its column empty.
    QStringList spalten;
    for (int i = 0; i < clsKontaktMonitor::Spaltenzahl; ++i)
        spalten << QString();
    clsKontakt* kontakt = rueckmeldung->Kontakt();
    clsElemente* element = kontakt ? kontakt->PClass() : nullptr;
    if (element) {
        if (clsGleisbild* gb = element->ParentGBild())
            spalten[clsKontaktMonitor::Gleisbild] = gb->Caption();
        spalten[clsKontaktMonitor::X] = QString::number(element->x());
        spalten[clsKontaktMonitor::Y] = QString::number(element->y());
        if (clsSignalinfo* signal = element->Signalinfo())
            spalten[clsKontaktMonitor::Box] = signal->Namen().isEmpty() ? QStringLiteral("Signal") : signal->Namen();
        else if (clsZugbox* box = element->ZugBox())
            spalten[clsKontaktMonitor::Box] = box->Namen().isEmpty() ? QStringLiteral("ZugBox") : box->Namen();
    }
    spalten[clsKontaktMonitor::Nr] = QString::number(rueckmeldung->Nummer());
    if (kontakt) {
        if (clsZug* zug = kontakt->Zug())
            spalten[clsKontaktMonitor::Zug] = zug->Zugnummer();
        if (kontakt->FahrtFrei())
            spalten[clsKontaktMonitor::AF] = QStringLiteral("ok");
        if (kontakt->FSAuloesung())
            spalten[clsKontaktMonitor::EK] = QStringLiteral("ok");
    }
    monitor->ZeileHinzu(rueckmeldung->Key(), spalten);
}

void clsSenden::RemoveKontakt(const QString& key)
{
    clsKontaktMonitor* monitor = KontaktMonitor();
    if (m_monitorSichtbar && monitor)
        monitor->ZeileEntfernen(key);
}

void clsSenden::KontaktZugRefresh(clsElemente* element, clsZug* zug)
{
    clsKontaktMonitor* monitor = KontaktMonitor();
    if (!m_monitorSichtbar || !monitor || !element || !element->Kontakt())
        return;
    clsKontakt* kontakt = element->Kontakt();
    // The number its registration carries (module 0 counts as module 1).
    const qint32 nummer = kontakt->Rueckmeldenummer();
    for (int zeile = 1; zeile <= monitor->Zeilenzahl(); ++zeile) {
        bool ok = false;
        const qint32 nr = monitor->Text(zeile, clsKontaktMonitor::Nr).toInt(&ok);
        if (!ok || nr != nummer)
            continue;
        monitor->setText(zeile, clsKontaktMonitor::Zug, zug ? zug->Zugnummer() : QString());
        monitor->setText(zeile, clsKontaktMonitor::AF, kontakt->FahrtFrei() ? QStringLiteral("X") : QString());
        monitor->setText(zeile, clsKontaktMonitor::EK, kontakt->FSAuloesung() ? QStringLiteral("X") : QString());
        return;
    }
}
