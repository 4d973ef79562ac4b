#pragma once

#include "drivers/common/Intellibox.h"
#include "drivers/common/clsMaerklin.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsIBAnzeige;
class clsSenden;

// One configured command station: a Märklin interface (kind 10), an
// Intellibox (kind 20) or an entry without hardware (any other kind). Going
// online it creates the driver of its kind from the driver libraries, hands
// it port, rate and s88 module count and switches it on; going offline it
// switches the driver off and releases it. While bound it forwards commands,
// stop and go to the driver and turns the driver's events into feedback
// numbers, position reports, locomotive states and status texts.
//
// A driver that goes offline on its own while bound (its command station
// went away; the driver has told the user) takes the device offline: the
// device lets go of the driver, releases it once the driver's own work has
// ended, and tells the router (clsSenden::GeraetVerloren).
class clsGeraet : public QObject
{
    Q_OBJECT

public:
    static constexpr qint16 KeinGeraet = 0;
    static constexpr qint16 VirtuellesInterface = 1;
    static constexpr qint16 MaerklinInterface = 10;
    static constexpr qint16 IntelliboxGeraet = 20;

    explicit clsGeraet(QObject* parent = nullptr);
    // Switches a bound driver off, then releases it.
    ~clsGeraet() override;

    // The router that keeps the device (set by the device list).
    clsSenden* ParentClass() const;
    void setParentClass(clsSenden* senden);

    // "GN" followed by the device number.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Device number: 2 to 998, or 999 for the virtual interface.
    qint32 Index() const { return m_index; }
    void setIndex(qint32 index) { m_index = index; }
    QString Bezeichnung() const { return m_bezeichnung; }
    void setBezeichnung(const QString& text) { m_bezeichnung = text; }
    // Kind of device (see the constants above).
    qint16 GTyp() const { return m_gTyp; }
    void setGTyp(qint16 typ) { m_gTyp = typ; }
    // Serial port number (1 the first port).
    qint32 Port() const { return m_port; }
    void setPort(qint32 port) { m_port = port; }
    // Baud rate; the Intellibox only.
    qint32 Baudrate() const { return m_baudrate; }
    void setBaudrate(qint32 rate) { m_baudrate = rate; }
    // Protocol choice of the device dialog; stored only.
    qint16 Protokoll() const { return m_protokoll; }
    void setProtokoll(qint16 protokoll) { m_protokoll = protokoll; }
    // The device that receives the commands.
    bool Defaultgeraet() const { return m_default; }
    void setDefaultgeraet(bool wert) { m_default = wert; }
    // Locomotive-control flag; stored and edited only.
    bool LokSteuerung() const { return m_lokSteuerung; }
    void setLokSteuerung(bool wert) { m_lokSteuerung = wert; }
    // Network address; stored and edited only.
    QString IPAdresse() const { return m_ipAdresse; }
    void setIPAdresse(const QString& text) { m_ipAdresse = text; }
    // Number of s88 modules the Märklin interface driver polls; the router
    // hands over its configured count before the device goes online.
    qint16 S88Module() const { return m_s88Module; }
    void setS88Module(qint16 anzahl) { m_s88Module = anzahl; }

    // True while the driver is connected. Setting true binds and connects
    // (a connected driver stays as it is); false disconnects and releases
    // the driver. A failure is reported in a German message and leaves the
    // device offline.
    bool Online() const;
    void setOnline(bool wert);

    // Hands one command to the driver while online: "Lok" (Wert the speed
    // step on the Märklin scale, 0 to 14; the Intellibox gets it converted,
    // and 15 becomes 0 in the caller's variable) or "Weiche" (Wert the
    // position). Anything else, or an offline device, sends nothing.
    void Senden(const QString& befehl, qint16 adresse, qint16& wert, bool richtung, bool funktion, bool f1, bool f2,
                bool f3, bool f4);
    // The turnout commands still waiting in the driver's queue, taken out
    // of it (address, output on), in queue order; none offline.
    QList<QPair<qint16, bool>> WarteschlangeAbgeben();
    // Go and emergency stop; only while online.
    void Weiter();
    void NotAus();

    // The bound drivers (nullptr when none).
    ::clsMaerklin* MaerklinTreiber() const { return m_maerklin; }
    ::Intellibox* IntelliboxTreiber() const { return m_ib; }

    // Where driver objects come from: the plugin loader, unless a test
    // installs another source (an empty function restores the loader).
    using Treiberquelle = std::function<QObject*(const QString& klasse, QString* fehler)>;
    static void setTreiberquelle(Treiberquelle quelle);
    // Makes the window that shows an Intellibox's progress while it
    // connects (installed by the main window; none: no window).
    using IBAnzeigeFabrik = std::function<std::unique_ptr<clsIBAnzeige>()>;
    static void setIBAnzeigeFabrik(IBAnzeigeFabrik fabrik);

private:
    class Treiberaufruf;

    void Binden();
    void MaerklinBinden();
    void IntelliboxBinden();
    void TreiberFreigeben();
    // Run on every status text of the bound driver: a driver that reads
    // offline while the device is online lost its command station.
    void VerlustPruefen();
    // Lets go of a driver that is offline already; it is deleted once no
    // call into it and no event of it runs.
    void VerlorenenTreiberFreigeben();
    template <class T>
    T* TreiberErzeugen(const QString& klasse);
    void Fehler(const QString& text);

    void S88Ereignis(qint16 modul, qint16 reihe1, qint16 reihe2);
    void WeicheEreignis(qint16 adresse, bool stellung);
    void LokEreignis(qint16 adresse, bool richtung, bool funktion, qint16 xF, qint16 geschwindigkeit,
                     qint16 absGeschw);
    void StatusEreignis(const QString& text);
    // An alarm of an Intellibox: shown; one that switched the track power
    // off stops the layout (clsSenden::StopGemeldet).
    void IBEreignis(IBEvents ereignis, const QString& text);
    // The Intellibox's track power was switched on at the station itself
    // while the layout stood: the layout goes on (clsSenden::Eingeschaltet).
    void EingeschaltetEreignis();

    QPointer<clsSenden> m_parent;
    QString m_key;
    qint32 m_index = 0;
    QString m_bezeichnung;
    qint16 m_gTyp = 0;
    qint32 m_port = 0;
    qint32 m_baudrate = 0;
    qint16 m_protokoll = 0;
    bool m_default = false;
    bool m_lokSteuerung = false;
    QString m_ipAdresse;
    qint16 m_s88Module = 0;
    bool m_online = false;
    // The data each module of a Märklin interface reported last: the
    // interface is polled, and only changed modules are passed on.
    QHash<qint16, QPair<qint16, qint16>> m_s88Stand;
    QPointer<::clsMaerklin> m_maerklin;
    QPointer<::Intellibox> m_ib;
    // Calls into the driver and driver events now running: a driver is not
    // deleted under them.
    int m_imTreiber = 0;
    bool m_verbindet = false;
};
