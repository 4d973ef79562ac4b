#pragma once

#include "app/clsRohfeld.h"

#include <QObject>
#include <QPointer>
#include <QString>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;
class clsZug;

// The feedback contact of a diagram element: its feedback address, its kind
// and what to do with a train passing it on either side. It registers itself
// with the feedback registry under its feedback number and unregisters when
// the number changes or the contact goes.
class clsKontakt : public QObject
{
    Q_OBJECT

public:
    explicit clsKontakt(QObject* parent = nullptr);
    ~clsKontakt() override;

    clsElemente* PClass() const;
    void setPClass(clsElemente* element);

    // Feedback module (from 1), input on that module (1 to 16) and device;
    // each change moves the registration.
    qint16 Modul() const { return m_modul; }
    void setModul(qint16 modul);
    qint16 KontaktNr() const { return m_kontaktNr; }
    // The contact has a feedback number (1 or more): module 0 counts as
    // module 1, for routes and for occupancy alike.
    bool Angeschlossen() const { return Rueckmeldenummer() >= 1; }
    void setKontaktNr(qint16 nummer);
    qint16 InterfaceNr() const { return m_interfaceNr; }
    void setInterfaceNr(qint16 nummer);
    // KontaktNr + 16 * (Modul - 1) when that product is above 0, else
    // KontaktNr; 0 (no number) while KontaktNr is 0.
    qint16 Rueckmeldenummer() const;

    // 0 momentary contact, 1 occupancy section.
    qint16 KontaktTyp() const { return m_kontaktTyp; }
    void setKontaktTyp(qint16 typ);
    // Train function for a train on the LO side (from the left or the top)
    // and on the RU side; 0 none, -1 the decision tree named by Entscheid.
    qint32 FunktionLO() const { return m_funktionLO; }
    void setFunktionLO(qint32 funktion) { m_funktionLO = funktion; }
    QString EntscheidLO() const { return m_entscheidLO; }
    void setEntscheidLO(const QString& key) { m_entscheidLO = key; }
    qint32 FunktionRU() const { return m_funktionRU; }
    void setFunktionRU(qint32 funktion) { m_funktionRU = funktion; }
    QString EntscheidRU() const { return m_entscheidRU; }
    void setEntscheidRU(const QString& key) { m_entscheidRU = key; }
    qint16 Rangierfunktion() const { return m_rangierfunktion; }
    void setRangierfunktion(qint16 wert) { m_rangierfunktion = wert; }
    qint16 SpeedLO() const { return m_speedLO; }
    void setSpeedLO(qint16 wert) { m_speedLO = wert; }
    qint16 SpeedRU() const { return m_speedRU; }
    void setSpeedRU(qint16 wert) { m_speedRU = wert; }
    qint16 Automatikmodus() const { return m_automatikmodus; }
    void setAutomatikmodus(qint16 wert) { m_automatikmodus = wert; }

    // The section is occupied; set by the feedback registry. Setting it
    // paints the occupancy.
    bool Belegt() const { return m_belegt; }
    void setBelegt(bool belegt);
    // Paints the occupancy of a section contact into its cell: the occupied
    // or the watch colour, white with loeschen. Momentary contacts and
    // sections without an address paint nothing.
    void Belegungausleuchten(bool loeschen);

    // Run-time state set by the routes.
    qint16 Richtung() const { return m_richtung; }
    void setRichtung(qint16 richtung) { m_richtung = richtung; }
    bool Ausgeloest() const { return m_ausgeloest; }
    void setAusgeloest(bool wert) { m_ausgeloest = wert; }
    bool FSAuloesung() const { return m_fsAuloesung; }
    void setFSAuloesung(bool wert) { m_fsAuloesung = wert; }
    QString FSKey() const { return m_fsKey; }
    void setFSKey(const QString& key) { m_fsKey = key; }
    // Line clear beyond the route's end. Setting it refreshes the contact's
    // row in the contact monitor.
    bool FahrtFrei() const { return m_fahrtFrei; }
    void setFahrtFrei(bool wert);
    // The contact stopped its train for the signal at stop ahead ("Halt bei
    // HP0"); its route starts the train again when the way on clears.
    // Cleared with the train.
    // Occupied, and never reported free since the contact was made (the
    // project was opened): whatever stands on it stood there then.
    bool BelegtSeitAnfang() const { return m_belegt && !m_freiGemeldet; }
    bool HaltVorSignal() const { return m_haltVorSignal; }
    void setHaltVorSignal(bool wert) { m_haltVorSignal = wert; }
    // The train the route expects here, or none. Setting none also clears
    // Ausgeloest, FahrtFrei and HaltVorSignal; the contact monitor's row
    // follows.
    clsZug* Zug() const;
    void setZug(clsZug* zug);

    // Whether a train running in a direction (1 right, 2 up, 3 left, 4
    // down; 0: the contact's own Richtung) meets an action here: the side it
    // comes from (by the cell's symbol) must have a function. seite becomes
    // 1 for the LO side, 2 for the RU side; it is left alone when false.
    // Contacts on other symbols than straight and curved track, boxes,
    // signals and distant signals act for no direction.
    bool InRichtung(qint16 richtung, qint16& seite) const;

    // Fires the contact for the train passing now, once until the route resets
    // it. With the software train stop on, a train the route expects that is
    // not driven by hand gets the speed commands of the function of the side
    // it comes from (by Richtung; -1: what that side's decision tree
    // chooses for it). Function 120 turns the running direction of the
    // element's box. A contact that releases its route releases it.
    void Ausloesen();

    // The contact record in the track diagram file.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the record (13 fields in "Version 1.1", else 11) and registers
    // the contact. True when the line was read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);

    // Enters the contact in the feedback registry under its number, or
    // takes it off (an element taken out of its grid and put back). A
    // contact that goes takes itself off, and out of the routes'
    // registrations.
    void RueckmelderEintragen();
    void RueckmelderAustragen();

private:
    // Acts on the expected train with a function (-1: the decision tree of
    // the side of Richtung decides); returns the function applied, -1 when
    // no tree chose one.
    qint32 ZugBeeinflussen(qint32 funktion);

    qint16 m_modul = 0;
    qint16 m_kontaktNr = 0;
    qint16 m_kontaktTyp = 0;
    QPointer<clsElemente> m_pclass;
    qint32 m_funktionLO = 0;
    QString m_entscheidLO;
    qint32 m_funktionRU = 0;
    QString m_entscheidRU;
    qint16 m_rangierfunktion = 0;
    qint16 m_richtung = 0;
    bool m_ausgeloest = false;
    bool m_haltVorSignal = false;
    qint16 m_interfaceNr = 0;
    qint16 m_speedLO = 0;
    qint16 m_speedRU = 0;
    qint16 m_automatikmodus = 0;
    // The reserved field of the file's line, written back as it was read.
    clsRohfeld m_frei;
    bool m_fsAuloesung = false;
    QString m_fsKey;
    bool m_belegt = false;
    bool m_freiGemeldet = false;
    bool m_fahrtFrei = false;
    QPointer<clsZug> m_zug;
};
