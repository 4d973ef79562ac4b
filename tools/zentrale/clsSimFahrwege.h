#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The motion model of a simulated command station. A locomotive with a way
// runs along its places in order: the contacts the layout has (numbers 1
// and up), and the turnouts and signals it passes (by their addresses; no
// contact reports them). At each feedback read its front reaches the next
// place: a turnout, a signal or track at any read, a contact at a read of that
// contact's module; while it runs, or ran since the read before (a braking
// train rolls on to the next place). The train covers its last Zuglaenge
// places (1 unless told): the tail leaves a place only once the front has
// reached the place that many further on, and a contact reports occupied
// from the front's arrival until the tail has left it. A standing train
// keeps its places. A new way replaces the places not reached yet (those
// covered stay); given to a standing locomotive, it waits for the next
// speed. No contact is reported that no way holds.
//
// It watches what a real layout would suffer: a turnout moved while a
// train covers it, and a front passing a signal whose last command was
// red (Hp0). Each finding is told to the observer and kept (Befunde).
//
// The reads come at the driver's pace, in real time. A test that runs the
// program on a clock of its own gives the ways a pace on that clock
// (setTakt) and moves their time on with it (Fortschreiten): a locomotive
// then moves at a read only once a pace of that time has passed since it
// last moved, so a train covers the same places in the same program time
// however often the station is read, on a quiet machine as on a busy one.
// Faellig tells the test when a read is due to move a train.
//
// Not guarded: the command station that owns it calls it under its own lock.
class clsSimFahrwege
{
public:
    // One place of a way.
    struct Stelle
    {
        enum Art { Kontakt, Weiche, Signal, Gleis };
        Art art = Kontakt;
        int nummer = 0;
        // A contact by its number.
        Stelle(int kontakt = 0) : nummer(kontakt) {}
        Stelle(Art a, int n) : art(a), nummer(n) {}
        bool operator==(const Stelle& o) const { return art == o.art && nummer == o.nummer; }
    };
    static Stelle W(int adresse) { return {Stelle::Weiche, adresse}; }
    static Stelle S(int adresse) { return {Stelle::Signal, adresse}; }
    static Stelle G() { return {Stelle::Gleis, 0}; }

    void setWeg(int adresse, const QList<Stelle>& stellen);
    void setFahrweg(int adresse, const QList<int>& kontakte);
    // The contacts of the way not reached yet.
    QList<int> Fahrweg(int adresse) const;
    // The locomotive got a speed (0: it stands).
    void setFahrstufe(int adresse, int fahrstufe);
    int Fahrstufe(int adresse) const;
    // How many places the train of a locomotive covers (at least 1).
    void setZuglaenge(int adresse, int stellen);

    // The places a locomotive's train covers now, tail first.
    QList<Stelle> Belegt(int adresse) const;
    // The locomotive whose train covers a turnout, or 0.
    int ZugAufWeiche(int adresse) const;

    // An accessory address was switched to lage (1 green, 0 red) from alt
    // (-1 unknown): a turnout under a train that changes is a finding.
    void Gestellt(int adresse, int lage, int alt, const std::function<void(const QString&)>& beobachten);
    // What was found so far.
    QStringList Befunde() const { return m_befunde; }

    // The pace of the ways on the layout's time (ms above 0: a locomotive
    // moves at most once per pace; 0, as at the start: at every read).
    void setTakt(qint64 ms);
    qint64 Takt() const { return m_takt; }
    // Moves the ways' time on.
    void Fortschreiten(qint64 ms);
    // With a pace: whether the next read moves a train (one runs or rolls,
    // has a place ahead and has waited its pace). False without a pace.
    bool Faellig() const;

    // One feedback read of a module (0: of every module): every locomotive
    // that runs or rolls moves its front to its next place when that place
    // is a turnout, a signal or track, or a contact in the module read, in the
    // module states (module number: first and second data byte). lage
    // gives the last position of an accessory address (1 green, 0 red, -1
    // never switched). Returns the modules changed; each step is told to
    // beobachten.
    QList<int> Bewegen(QMap<int, QPair<int, int>>& module, int modul, const std::function<int(int)>& lage,
                       const std::function<void(const QString&)>& beobachten);

private:
    struct Weg
    {
        QList<Stelle> offen;
        QList<Stelle> belegt;
        bool gerollt = false;
        // The ways' time since it last moved (with a pace; a way that never
        // moved is due at once).
        qint64 seit = -1;
    };
    bool Bereit(const Weg& weg) const { return m_takt <= 0 || weg.seit < 0 || weg.seit >= m_takt; }
    // Whether another train than lok covers the contact.
    bool AndererAufKontakt(int lok, int kontakt) const;

    QHash<int, Weg> m_wege;
    QHash<int, int> m_fahrstufen;
    QHash<int, int> m_laengen;
    QStringList m_befunde;
    qint64 m_takt = 0;
};
