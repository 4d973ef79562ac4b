#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;
class clsZug;

// A locomotive of the roster: decoder address and type, speed-step limits
// and momentum, target and actual speed step, direction, main function and
// F1 to F4 with their labels, picture and train. Every change of its driving
// state goes through the properties here; a change of the actual step goes
// out as one command through the locomotive address registry, and the
// changes are told to throttles through the signals.
//
// Speed steps are those of the program's scale, 0 to 14: every step and
// every limit stored here is brought into that range first, so no other
// value can reach a command station (on the Märklin interface 15 is the
// direction change, and larger values are other commands).
class clsLok : public QObject
{
    Q_OBJECT

public:
    static constexpr qint16 HoechsteFahrstufe = 14;
    // A value (a sum may be passed as it is) brought into 0 .. 14.
    static qint16 Fahrstufe(qint64 wert);

    // The state that goes out with every command for the address besides
    // the speed step.
    struct Zustand
    {
        bool richtung = false;
        bool funktion = false;
        bool f1 = false;
        bool f2 = false;
        bool f3 = false;
        bool f4 = false;
    };

    explicit clsLok(QObject* parent = nullptr);
    // Leaves the address registry and the ramp set.
    ~clsLok() override;

    // "L" followed by a clock number; also the key in the ramp set, the
    // address registry, the project tree and the throttle set.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }

    // Decoder address. Setting it leaves the registration at the old
    // address and registers at the new one (also when it is the same).
    qint16 Adresse() const { return m_adresse; }
    void setAdresse(qint16 adresse);
    // Number of the decoder type (0 "Keiner").
    qint32 Dekodertyp() const { return m_dekodertyp; }
    void setDekodertyp(qint32 typ) { m_dekodertyp = typ; }
    QString Loknummer() const { return m_loknummer; }
    void setLoknummer(const QString& text) { m_loknummer = text; }
    // How the windows name the locomotive: its running number, else
    // "Adr. " and its address.
    QString Anzeigename() const
    {
        return m_loknummer.isEmpty() ? QStringLiteral("Adr. %1").arg(Adresse()) : m_loknummer;
    }
    QString Beschreibung() const { return m_beschreibung; }
    void setBeschreibung(const QString& text) { m_beschreibung = text; }

    // Lowest running step and highest step (each kept within 0 .. 14).
    qint16 MinSpeed() const { return m_minSpeed; }
    void setMinSpeed(qint32 wert) { m_minSpeed = Fahrstufe(wert); }
    qint16 MaxSpeed() const { return m_maxSpeed; }
    void setMaxSpeed(qint32 wert) { m_maxSpeed = Fahrstufe(wert); }

    // Target step. A raised target is never between 0 and MinSpeed nor
    // above MaxSpeed; a target lowered below MinSpeed is a stop. With
    // momentum the ramp set takes the locomotive, else the actual step
    // follows at once.
    qint16 SollSpeed() const { return m_sollSpeed; }
    void setSollSpeed(qint32 wert);
    // Actual step: the step last commanded. A change sends the state
    // through the address registry.
    qint16 IstSpeed() const { return m_istSpeed; }
    void setIstSpeed(qint32 wert);
    // The program set the target (a route, a contact, a delayed departure
    // of the train driven by the program), not the user at a throttle: its
    // steps above 0 go only with the train's movement authority
    // (clsFahrerlaubnis). Run-time state, not saved.
    bool ProgrammFahrt() const { return m_programmFahrt; }
    void setProgrammFahrt(bool wert) { m_programmFahrt = wert; }
    // The highest actual step since the locomotive last started from 0: the
    // step its decoder may still run out from once it shows 0 again; and
    // the highest momentum it had meanwhile.
    qint16 AuslaufStufe() const { return m_auslaufStufe; }
    qint16 AuslaufVerzoegerung() const { return qMax(m_auslaufVerzoegerung, m_beschleuigung); }
    // How long a decoder may run on after it got step 0 on the layout,
    // from the step it ran at and its momentum (the step 0 reaches the
    // station with the driver's next poll: a tick more).
    static qint64 Auslaufzeit(qint32 stufe, qint32 verzoegerung);
    // Momentum: timer ticks between two steps of the ramp; 0 no ramp.
    qint16 Beschleuigung() const { return m_beschleuigung; }
    void setBeschleuigung(qint16 wert)
    {
        if (m_istSpeed > 0)
            m_auslaufVerzoegerung = qMax(m_auslaufVerzoegerung, m_beschleuigung);
        m_beschleuigung = wert;
    }
    // Countdown of the ramp.
    qint16 Verzoegerunswert() const { return m_verzoegerunswert; }
    void setVerzoegerunswert(qint16 wert) { m_verzoegerunswert = wert; }

    // Direction of travel; true is backwards. Setting it sends nothing: the
    // next command for the address carries it.
    bool Richtung() const { return m_zustand.richtung; }
    void setRichtung(bool wert);
    // A direction change waits for standstill. True also sets the target
    // to 0.
    bool SollRichtungWechseln() const { return m_sollRichtungWechseln; }
    void setSollRichtungWechseln(bool wert);

    // Main function and F1 to F4; setting one sends nothing.
    bool Funktion() const { return m_zustand.funktion; }
    void setFunktion(bool wert);
    bool F1() const { return m_zustand.f1; }
    void setF1(bool wert);
    bool F2() const { return m_zustand.f2; }
    void setF2(bool wert);
    bool F3() const { return m_zustand.f3; }
    void setF3(bool wert);
    bool F4() const { return m_zustand.f4; }
    void setF4(bool wert);
    Zustand Funktionszustand() const { return m_zustand; }

    // Labels: free text or the number of a function type ("-130").
    QString FunkText() const { return m_funkText; }
    void setFunkText(const QString& text) { m_funkText = text; }
    QString F1Text() const { return m_fText[0]; }
    void setF1Text(const QString& text) { m_fText[0] = text; }
    QString F2Text() const { return m_fText[1]; }
    void setF2Text(const QString& text) { m_fText[1] = text; }
    QString F3Text() const { return m_fText[2]; }
    void setF3Text(const QString& text) { m_fText[2] = text; }
    QString F4Text() const { return m_fText[3]; }
    void setF4Text(const QString& text) { m_fText[3] = text; }
    // Momentary function keys.
    bool MomentF1() const { return m_moment[0]; }
    void setMomentF1(bool wert) { m_moment[0] = wert; }
    bool MomentF2() const { return m_moment[1]; }
    void setMomentF2(bool wert) { m_moment[1] = wert; }
    bool MomentF3() const { return m_moment[2]; }
    void setMomentF3(bool wert) { m_moment[2] = wert; }
    bool MomentF4() const { return m_moment[3]; }
    void setMomentF4(bool wert) { m_moment[3] = wert; }

    // The speed table: the step of 30, 40, 80 and 100 km/h, and the km/h at
    // the highest step. Kept and saved only.
    qint16 Speed30() const { return m_speed30; }
    void setSpeed30(qint16 wert) { m_speed30 = wert; }
    qint16 Speed40() const { return m_speed40; }
    void setSpeed40(qint16 wert) { m_speed40 = wert; }
    qint16 Speed80() const { return m_speed80; }
    void setSpeed80(qint16 wert) { m_speed80 = wert; }
    qint16 Speed100() const { return m_speed100; }
    void setSpeed100(qint16 wert) { m_speed100 = wert; }
    qint16 SpeedMax() const { return m_speedMax; }
    void setSpeedMax(qint16 wert) { m_speedMax = wert; }
    // Kept (and the first one saved) only.
    bool xFtOff() const { return m_xFtOff; }
    void setxFtOff(bool wert) { m_xFtOff = wert; }
    bool F1Toff() const { return m_fToff[0]; }
    void setF1Toff(bool wert) { m_fToff[0] = wert; }
    bool F2Toff() const { return m_fToff[1]; }
    void setF2Toff(bool wert) { m_fToff[1] = wert; }
    bool F3Toff() const { return m_fToff[2]; }
    void setF3Toff(bool wert) { m_fToff[2] = wert; }
    bool F4Toff() const { return m_fToff[3]; }
    void setF4Toff(bool wert) { m_fToff[3] = wert; }
    // Read from the file and written back unchanged.
    QString Reserviert() const { return m_reserviert; }
    void setReserviert(const QString& text) { m_reserviert = text; }

    // While true (during the registry's copy of a state) a speed change is
    // only stored: no command, no ramp.
    bool Syncronisieren() const { return m_syncronisieren; }
    void setSyncronisieren(bool wert) { m_syncronisieren = wert; }

    // Picture file. A file inside the program folder is kept relative to
    // it; reading gives the full path, or "" with a message when the file
    // is not there.
    QString BildPfad() const;
    void setBildPfad(const QString& pfad);
    // The path as stored (relative ones begin with "\").
    QString BildPfadGespeichert() const { return m_bildPfad; }

    // The train the locomotive belongs to.
    clsZug* Zug() const;
    void setZug(clsZug* zug);

    // Emergency stop: the actual step to 0 at once, then the target.
    void Nothalt();

    // The record in the locomotive file (four lines). Laden stores the
    // values as they are read, without the setters' effects; limits and
    // steps are brought into 0 .. 14, a negative momentum becomes 0, and
    // korrigiert (when given) names each value so corrected, with the value
    // read and the value taken ("" when none was). It does not register the
    // address (AdresseEintragen does). False when the record was not read
    // whole.
    void Speichern(clsDateiSchreiber& datei) const;
    bool Laden(clsDateiLeser& datei, QString* korrigiert = nullptr);
    // Registers the locomotive at its address, as read from the file.
    void AdresseEintragen();

Q_SIGNALS:
    void Richtungswechsel(bool richtung);
    void Geschwindigkeit(qint16 sollSpeed, qint16 istSpeed);
    void StatusFunktion(bool wert);
    void StatusF1(bool wert);
    void StatusF2(bool wert);
    void StatusF3(bool wert);
    void StatusF4(bool wert);
    void Zugwechsel(clsZug* zug);

private:
    // Its decoder may still run out from its last run.
    bool LaeuftNochAus() const;
    // Carries out a pending direction change.
    void RichtungWechselnAusfuehren();
    // The state to the registry, with this speed step.
    void Senden(qint16 stufe);

    QString m_key;
    qint16 m_adresse = 0;
    qint32 m_dekodertyp = 0;
    QString m_loknummer;
    QString m_beschreibung;
    qint16 m_minSpeed = 0;
    qint16 m_maxSpeed = 0;
    qint16 m_sollSpeed = 0;
    qint16 m_istSpeed = 0;
    qint16 m_beschleuigung = 0;
    qint16 m_verzoegerunswert = 0;
    Zustand m_zustand;
    bool m_sollRichtungWechseln = false;
    QString m_funkText;
    QString m_fText[4];
    bool m_moment[4] = {false, false, false, false};
    qint16 m_speed30 = 3;
    qint16 m_speed40 = 4;
    qint16 m_speed80 = 8;
    qint16 m_speed100 = 10;
    qint16 m_speedMax = 160;
    bool m_xFtOff = false;
    // The reserved fields of the speed table's line, written back as they
    // were read.
    clsRohfelder<6> m_frei;
    bool m_fToff[4] = {false, false, false, false};
    bool m_syncronisieren = false;
    bool m_programmFahrt = false;
    qint16 m_auslaufStufe = 0;
    qint16 m_auslaufVerzoegerung = 0;
    QString m_bildPfad;
    QPointer<clsZug> m_zug;
    QString m_reserviert;
};
