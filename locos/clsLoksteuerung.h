#pragma once

#include "locos/clsLok.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class colLokadressen;

// The locomotive address registry: the one road by which a locomotive state
// reaches the command station. It knows which locomotives are registered at
// each address, copies a state into all of them and sends it as one "Lok"
// command to the default device; a state the command station reported is
// copied without sending. It keeps the branch "Lokadressen" of the project
// tree. The command router owns it.
class clsLoksteuerung : public QObject
{
    Q_OBJECT

public:
    explicit clsLoksteuerung(QObject* parent = nullptr);
    ~clsLoksteuerung() override;

    // The entries by address, keyed "L" and the address; created on first
    // read, a set replaces them.
    colLokadressen* Lokadressen();
    void setLokadressen(std::unique_ptr<colLokadressen> adressen);

    // Registers a locomotive at an address (again at the end when it is
    // there already) and hangs its node into the project tree.
    virtual void Eintragen(qint16 adresse, clsLok* lok);
    // Takes it out again; false when the address has no entry or this
    // locomotive is not registered there (nothing changes then).
    virtual bool Austragen(qint16 adresse, clsLok* lok);
    // Whether the locomotive is registered at the address.
    bool Eingetragen(qint16 adresse, const clsLok* lok);

    // Copies a state to every locomotive on the address and, unless it is a
    // state the command station reported (feedback), sends it as one "Lok"
    // command to the default device, also when no locomotive is registered
    // there. The step is brought into 0 .. 14 first; the caller's value is
    // never rewritten.
    //
    // A locomotive set during the copy may ask for a command of its own for
    // the same address (its actual step changed, or it carries out a
    // pending direction change). Such a command is copied too but not sent
    // on its own: the command that is being copied takes its state and
    // goes out once, with the last state asked for. So one change goes out
    // as one command, and a direction change made during the copy is never
    // followed by the old direction.
    virtual void Steuern(qint16 adresse, qint16 geschwindigkeit, bool richtung, bool funktion, bool f1, bool f2,
                         bool f3, bool f4, bool feedback);
    // A locomotive's own command: as Steuern with its address and state,
    // where the state copied and sent is the locomotive's as it stands at
    // each moment.
    void Lokbefehl(clsLok* lok, qint16 geschwindigkeit);

    // Sends once more, for every address at which a locomotive is shown
    // moving (actual step above 0), and for the addresses given, the step,
    // direction and functions of a locomotive there (the moving one first),
    // without changing any locomotive (after a connect, when the command
    // station may have lost them). Returns the number of addresses sent.
    int FahrendeSenden(const QSet<qint16>& auch = {});

    // The locomotives shown moving (actual step above 0), one line each:
    // its running number (else "Adr. n"), its address and its train.
    QStringList Fahrende() const;
    // Stops every locomotive shown moving at once, without its ramp: its
    // wanted and actual step become 0, and speed 0 goes to the command
    // station. Returns the number of addresses stopped.
    int AlleAnhalten();

    // Key of an address's entry ("L12") and of its tree node ("L0012").
    static QString AdressSchluessel(qint16 adresse);
    static QString AdressKnoten(qint16 adresse);
    // Text of an address's tree node ("Adr:   12").
    static QString AdressText(qint16 adresse);

private:
    // The state a command copies and sends.
    struct Stand
    {
        qint16 stufe = 0;
        clsLok::Zustand zustand;
        // A locomotive asked for this state during the copy.
        bool angefordert = false;
    };

    void Ausfuehren(qint16 adresse, qint16 geschwindigkeit, const clsLok::Zustand& zustand, clsLok* quelle,
                    bool feedback);
    // Sets every locomotive on the address to the state stand() gives at
    // that moment.
    void Kopieren(qint16 adresse, const std::function<Stand()>& stand, bool feedback);

    std::unique_ptr<colLokadressen> m_lokadressen;
    // The commands being copied now, by address.
    QHash<qint16, Stand*> m_laufend;
};
