#pragma once

#include "automation/clsUnerwarteteBelegung.h"
#include "comm/clsNothalt.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class clsElemente;
class clsGeraet;
class clsKontaktMonitor;
class clsLoksteuerung;
class clsRueckmelden;
class clsRueckmeldung;
class clsWeichensteuerung;
class clsZug;
class colFehlAdressen;
class colGeraete;
class colRueckmeldungen;

// The command router: the one object through which the program reaches the
// layout. It owns the configured devices (read from the settings store when
// it is made), the turnout and signal dispatcher, the locomotive address
// registry, the feedback registry, the contact registrations of the set
// routes with their monitor window, and the re-mappings of missing device
// numbers. Every command goes at once to the default device; all devices go
// online and offline together, and stop and go reach every device.
class clsSenden : public QObject
{
    Q_OBJECT

public:
    // Reads the feedback options and the device list (migrating the device
    // of older versions first), then creates the dispatcher, the locomotive
    // registry and the feedback registry.
    explicit clsSenden(QObject* parent = nullptr);
    // Drops the registries, writes the device list, closes the contact
    // monitor and drops the registrations and the devices (each switches
    // its driver off).
    ~clsSenden() override;

    // The owned objects; a set replaces the object held.
    colGeraete* Geraete();
    void setGeraete(std::unique_ptr<colGeraete> geraete);
    colFehlAdressen* FehlAdressen();
    void setFehlAdressen(std::unique_ptr<colFehlAdressen> fehlAdressen);
    colRueckmeldungen* Rueckmeldungen();
    void setRueckmeldungen(std::unique_ptr<colRueckmeldungen> rueckmeldungen);
    clsWeichensteuerung* Weichensteuerung() const { return m_weichensteuerung.get(); }
    void setWeichensteuerung(std::unique_ptr<clsWeichensteuerung> steuerung);
    clsLoksteuerung* LokSteuerung() const { return m_lokSteuerung.get(); }
    void setLokSteuerung(std::unique_ptr<clsLoksteuerung> steuerung);
    clsRueckmelden* Rueckmelder() const { return m_rueckmelder.get(); }
    void setRueckmelder(std::unique_ptr<clsRueckmelden> rueckmelder);

    // Hands one command to one device: number 0 the first default device in
    // list order, a negative number the device keyed "GN" and that number
    // (there is none), a positive number none. Nothing is sent without a
    // device. wert may be rewritten by the device. While the layout is
    // stopped (Angehalten) the command waits for GO instead.
    void Senden(const QString& befehl, qint16 adresse, qint16& wert, bool richtung, bool funktion, bool f1, bool f2,
                bool f3, bool f4, qint16 geraeteNr);
    // The device the commands for device number 0 go to: the first device
    // in list order marked as default; nullptr when none is.
    clsGeraet* Standardgeraet();

    // Takes every configured device online or offline, with the central
    // timer stopped meanwhile, and shows the state of the default device on
    // the main window's connection controls. The timer runs again and the
    // controls are set afterwards in every case. A call while the devices
    // switch is ignored. Reads false before the first switch and keeps its
    // value while no device is the default device.
    //
    // Each connect of the default device sends again the speed, direction
    // and functions of every locomotive shown moving (the command station
    // may have lost them) and of every locomotive whose command found no
    // device online meanwhile, and says so once in the status bar. Before
    // them go again the turnout and signal commands whose reports never
    // came (the devices dropped what their drivers still queued). While the
    // layout is stopped, a connect switches the stations off first. The
    // first connect after a project was opened (and after the default
    // device lost its station) sends, before all these, every main signal
    // that no set route clears its stop aspect
    // (clsWeichensteuerung::HaltbegriffeSenden); so does a connect to
    // another default device than the one that got them last. The
    // locomotives go only once every stop aspect on its way has reached the
    // layout (the driver paces its switchings; see LoksNachHaltbegriffen),
    // unless the layout is stopped (then they wait for GO).
    bool Online() const { return m_online; }
    void setOnline(bool online);
    // Run by the central timer: the locomotives of the last connect go once
    // no stop aspect is on its way any more (or the layout is stopped). A
    // connection lost meanwhile leaves them to the next connect.
    void LoksNachHaltbegriffen();

    // A project was opened: the stop aspects of its main signals go out
    // now when connected, else with the next connect (see setOnline).
    // The inputs' last reported states go to the project's contacts as
    // their first report, and a train there that the project does not know
    // of is told (clsUnerwarteteBelegung::ZugUnbekannt).
    void ProjektGeoeffnet();

    // Takes the switchings that the default device's driver still queues
    // out of its queue: those wahl picks (address, output on) are dropped
    // (not on their way any more, clsWeichensteuerung::NichtGesendet), the
    // others go back in their order. Returns how many were dropped.
    int WarteschlangeVerwerfen(const std::function<bool(qint16, bool)>& wahl);
    // Whether a command to the locomotive found no device online since the
    // last connect: the layout has not got its present state.
    bool LokUngesendet(qint16 adresse) const { return m_ungesendeteLoks.contains(adresse); }
    // When step 0 went to the layout for the address, on the operating
    // clock, as its last command; invalid when a step above 0 went last, or
    // nothing did.
    QDateTime LokHaltSeit(qint16 adresse) const { return m_lokHaltSeit.value(adresse); }

    // Emergency stop to every device in list order. With a device online
    // the layout counts as stopped from here until Weiter: no speed,
    // function, turnout or signal command goes out meanwhile (Senden holds
    // them), and the operating time and the work of the central timer stand
    // still. The main window shows the stop, with grund when one is given.
    void NotAus(const QString& grund = QString());
    // Before the program lets go of the layout (the exit, a disconnect,
    // another project): while it is connected and a locomotive is shown
    // moving, asks whether to stop them, Yes the default (wozu ends the
    // question: "bevor das Programm beendet wird"). On Yes every such
    // locomotive gets speed 0 at once, without its ramp, also while the
    // layout is stopped (a speed 0 moves nothing), and is shown standing;
    // the status bar says how many. Returns how many were stopped.
    int FahrendeAnhalten(const QString& wozu);

    // Go to every device in list order, and the end of a stop: the held
    // commands go out, locomotives and stop aspects at once. Turnout and
    // other signal commands held before an input of the layout reported
    // occupied may now lie under a train that moved: the user is asked
    // whether they shall go (No drops them, and with them every held
    // turnout and proceed aspect). A device that reports a stop again as it
    // goes on keeps the layout stopped.
    void Weiter();
    // Whether the layout is stopped, and why ("" for the user's STOP).
    bool Angehalten() const { return m_nothalt.Angehalten(); }
    QString NothaltGrund() const { return m_nothalt.Grund(); }
    // A command station reports that it stopped the layout (its stop key,
    // a short circuit, overheating): the layout counts as stopped as after
    // NotAus, with the station's text as the reason, until Weiter.
    void StopGemeldet(clsGeraet* geraet, const QString& text);
    // A command station reports its track power switched on again at its
    // own keys while the layout stands: the station's trains run already,
    // so the program goes on as after Weiter, at once and without a
    // question (held turnout and signal commands after which the layout
    // reported an input occupied are dropped, as the question's No would),
    // and the status bar says so.
    void Eingeschaltet(clsGeraet* geraet);
    // One input of a feedback module as a device reported it. In semi- and
    // fully automatic operation, with the program driving the trains, an
    // input newly occupied where no train is expected
    // (clsUnerwarteteBelegung) stops the layout as NotAus does, the
    // contact named as the reason: every locomotive stands at once, and
    // the user goes on with GO. An input that changes while the layout is
    // stopped means it moves although the program holds the stop: see
    // BewegungImNothalt.
    // The first report of an input after a connect is checked for a
    // train the program does not know of
    // (clsUnerwarteteBelegung::Anfangsmeldung).
    void Eingang(qint16 nummer, bool belegt);
    // Whether a device last reported the input set: the contacts on it
    // learn it right after the routes have seen it fire.
    bool EingangGesetzt(qint16 nummer) const { return m_nothalt.EingangGesetzt(nummer); }
    // A device lost its command station while online (its driver went
    // offline on its own and told the user). A default device takes the
    // router offline: the connection controls show it as when the default
    // device fails to connect; the other devices stay as they are.
    void GeraetVerloren(clsGeraet* geraet);

    // Number of s88 modules (0 to 31) handed to the Märklin interfaces.
    qint16 S88Module() const { return m_s88Module; }
    void setS88Module(qint16 anzahl) { m_s88Module = anzahl; }
    // Feedback option; stored only.
    bool Rueckmelden() const { return m_rueckmelden; }
    void setRueckmelden(bool wert) { m_rueckmelden = wert; }

    // Writes the device list and the feedback options to the settings store.
    void SettingSave();

    // One feedback number reported set: fires every registration waiting
    // for it that has not fired yet, in list order, each once.
    void Rueckmeldung(qint16 nummer);
    // Opens (true) or closes the contact monitor.
    bool VisibleKontaktMoitior() const { return m_monitorSichtbar; }
    void setVisibleKontaktMoitior(bool sichtbar);
    // Rows of the contact monitor, while it is open.
    void AddKontakt(clsRueckmeldung* rueckmeldung);
    void RemoveKontakt(const QString& key);
    void KontaktZugRefresh(clsElemente* element, clsZug* zug);
    // The open contact monitor, or nullptr.
    clsKontaktMonitor* KontaktMonitor() const;
    // The monitor window was closed by the user: the router lets go of it
    // (the window deletes itself) and the flag is cleared.
    void KontaktMonitorGeschlossen(clsKontaktMonitor* monitor);
    // Makes the contact monitor window (installed by the main window).
    using KontaktMonitorFabrik = std::function<std::unique_ptr<clsKontaktMonitor>()>;
    static void setKontaktMonitorFabrik(KontaktMonitorFabrik fabrik);

private:
    void Einlesen();
    void SteuerelementeSetzen();
    void MonitorSchliessen();
    void Anhalten(const QString& grund);
    // An input changed while the layout is stopped: something moves. The
    // stop goes again to every Märklin interface (it cannot report that its
    // station was switched on at its own keys), and the status bar says so.
    void BewegungImNothalt(qint16 nummer);
    // The main window's picture of the stop.
    void NothaltZeigen();
    // Says in the status bar that the input shows a train the program does
    // not know of, for as long as a box is marked for it.
    void UnbekannterZugMelden(const QString& text, qint16 nummer);
    void Ausfuehren(const clsNothalt::Befehl& befehl);
    // The end of a stop: GO (Weiter), or the station switched on at its
    // own keys (vonHand; zentrale its name for the status bar).
    void Fortsetzen(bool vonHand, const QString& zentrale);
    // Asks whether the held switchings shall go after a stop in which the
    // layout reported occupied inputs after them; No drops them, as does
    // not asking (fragen false). Returns the names of those dropped, as the
    // user is told.
    QStringList NachBelegungFragen(bool fragen);
    // Sends the state of every locomotive shown moving or not heard (on a
    // connect).
    void FahrendeLoksSenden();
    // A step above 0 for the locomotives at the address was refused for
    // want of movement authority (clsFahrerlaubnis): they stand on the
    // program's side, and the status bar says why while it holds.
    void FahrtVerweigert(qint16 adresse, const QString& grund);

    bool m_online = false;
    bool m_schaltet = false;
    // The next connect sends every main signal that no set route clears
    // its stop aspect: the first after a project was opened and the first
    // after the default device lost its station; so does a connect to
    // another default device than the one they went to last (its layout's
    // signals are not known either).
    bool m_haltbegriffeFaellig = false;
    // The locomotives of the last connect wait for its stop aspects.
    bool m_loksWarten = false;
    QString m_haltbegriffeGeraet;
    clsNothalt m_nothalt;
    clsUnerwarteteBelegung m_unerwartet;
    // Stops reported so far, and whether Weiter runs.
    quint64 m_stopMeldungen = 0;
    bool m_weiterLaeuft = false;
    // While FahrendeAnhalten stops the locomotives: their speed 0 passes a
    // stop.
    bool m_anhaltenVorDemLoslassen = false;
    // Locomotive addresses whose command found no device online.
    QSet<qint16> m_ungesendeteLoks;
    // The step and direction last handed to a device, by locomotive
    // address.
    QHash<qint16, QPair<qint16, bool>> m_lokGesendet;
    QHash<qint16, QDateTime> m_lokHaltSeit;
    qint16 m_s88Module = 0;
    bool m_rueckmelden = false;
    // Connection values of the single device of older versions.
    qint16 m_protokoll = 0;
    qint16 m_port = 0;
    qint32 m_baudrate = 0;
    QString m_tcpip;
    qint16 m_geraetetyp = 0;

    std::unique_ptr<colGeraete> m_geraete;
    std::unique_ptr<colFehlAdressen> m_fehlAdressen;
    std::unique_ptr<colRueckmeldungen> m_rueckmeldungen;
    std::unique_ptr<clsWeichensteuerung> m_weichensteuerung;
    std::unique_ptr<clsLoksteuerung> m_lokSteuerung;
    std::unique_ptr<clsRueckmelden> m_rueckmelder;

    bool m_monitorSichtbar = false;
    // The open monitor; it disposes of itself when closed. A window may also
    // go with the main window that owns it.
    clsKontaktMonitor* m_monitor = nullptr;
    QPointer<QObject> m_monitorObjekt;
    bool m_monitorIstObjekt = false;
};
