#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The stop of the layout, from STOP (the user's, or one a command station
// reports) to GO. Meanwhile no speed, function, turnout or signal command
// may go to the layout: the router hands each such command here, and they
// wait for GO. A locomotive address keeps only its last state and a
// switching address only its last position, each in the place of its last
// command (a switching given again unchanged in the place of the first, so
// that what was held after it still goes after it; a stop aspect followed
// by a proceed aspect is kept beside it), so what goes out after GO is what
// the program wants then, in an order that keeps each route's signals
// behind its turnouts and a released route's stop aspect before all.
//
// It also follows the inputs of the layout (the feedback modules): a held
// switching after which some input newly reported occupied was held before
// something moved on the layout, and may now lie under a train.
class clsNothalt
{
public:
    // One held command, with the arguments of clsSenden::Senden.
    struct Befehl
    {
        QString befehl;
        qint16 adresse = 0;
        qint16 wert = 0;
        bool richtung = false;
        bool funktion = false;
        bool f1 = false;
        bool f2 = false;
        bool f3 = false;
        bool f4 = false;
        qint16 geraeteNr = 0;
        // An input reported occupied after the command was held.
        bool nachBelegung = false;
        // A main signal's stop aspect (it goes first at GO).
        bool haltbegriff = false;

        bool IstLok() const { return befehl == QLatin1String("Lok"); }
    };

    bool Angehalten() const { return m_angehalten; }
    // Why: empty for the user's STOP, else the command station's text.
    QString Grund() const { return m_grund; }
    // Starts the stop, or gives a running one its new reason.
    void Anhalten(const QString& grund);

    // Holds a command until GO.
    void Zurueckhalten(const Befehl& befehl);
    // The commands held now, in order, marked as they stand.
    QList<Befehl> Befehle() const;
    // Drops the held switchings (no locomotive command) for which
    // verwerfen is true.
    void Verwerfen(const std::function<bool(const Befehl&)>& verwerfen);
    // Drops the command held for a locomotive address (its speed 0 went
    // out at once).
    void LokVerwerfen(qint16 adresse, qint16 geraeteNr);
    // Ends the stop and hands over the commands held, in order.
    QList<Befehl> Beenden();

    // One input of a feedback module as a device reported it.
    void Eingang(qint16 nummer, bool belegt);
    // Whether a device last reported the input set.
    bool EingangGesetzt(qint16 nummer) const { return m_eingaenge.value(nummer, false); }
    // Whether a device has reported the input at all.
    bool EingangBekannt(qint16 nummer) const { return m_eingaenge.contains(nummer); }
    // The inputs that newly reported occupied while a switching was held
    // (each once, in the order they came).
    QList<qint16> BelegtNachSchaltung() const;

private:
    struct Eintrag
    {
        Befehl befehl;
        // The count of occupied reports when it was held.
        quint64 stand = 0;
    };
    Befehl Markiert(const Eintrag& eintrag) const;

    bool m_angehalten = false;
    QString m_grund;
    QList<Eintrag> m_befehle;
    // Last state of each input, and the number of occupied reports so far
    // (a report of an input that was free or unknown).
    QHash<qint16, bool> m_eingaenge;
    quint64 m_belegungen = 0;
    // The occupied reports of this stop: count after it, and its input.
    QList<QPair<quint64, qint16>> m_belegtWaehrend;
};
