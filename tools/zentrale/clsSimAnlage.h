#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The layout a simulated command station drives, as a real one would: its
// track as the cells of the project's track diagrams (filled in by
// clsSimAnlagenbau or by hand), the physical positions of its turnouts and
// the aspects of its main signals as the wire last set them, and trains
// standing and running on it.
//
// A train covers a stretch of track of its length (in cells) behind its
// head. Its locomotive runs by the speed step the wire gave it, with the
// decoder's momentum: the actual step follows the commanded one by one step
// per Lok::msJeStufe, so a locomotive told to stop runs on for a while. At
// a facing turnout the train takes the branch the turnout lies in; through
// a trailing turnout that lies against it, into a dead end or over a buffer
// stop it derails. Every s88 contact reports occupied while any part of a
// train covers its cell, whichever way the train runs, and a contact that
// was occupied since the last read is reported once even if it is free
// again (the s88 modules hold it). Without track power nothing moves.
//
// What a real layout would suffer is a finding (Befunde), told to the
// observer as it happens: a turnout moved under a train, a head passing a
// main signal whose last aspect on the wire is stop (or that was never set),
// two trains running into each other, a train derailed. A train that
// derails or collides stands for good.
//
// Time passes only by Fortschreiten: the tests move it on with the program
// clock, the console simulator with the real time. What the wire sends in
// between takes effect at the layout's present time.
//
// Directions are those of the diagrams: 1 right, 2 up, 3 left, 4 down.
//
// Not guarded: the command station that owns it calls it under its lock.
class clsSimAnlage
{
public:
    // One cell of a diagram, as far as the trains care.
    struct Zelle
    {
        int typ = -1;
        // Turnout drives (address 0: none); for a double slip on its first
        // cell, the second cell finds it there.
        int weiche = 0;
        bool tausche = false;
        int weiche2 = 0;
        bool tausche2 = false;
        // Main signal: its addresses.
        int signal = 0;
        bool signalTausche = false;
        int signal2 = 0;
        bool signalTausche2 = false;
        // s88 contact number (0: none).
        int kontakt = 0;
        // Level link: the partner cell (partnerBild 0: none).
        int partnerBild = 0;
        int partnerX = -1;
        int partnerY = -1;
    };
    // The diagrams by number (the number a level link names).
    void setZelle(int bild, int x, int y, const Zelle& zelle);
    const Zelle* ZelleBei(int bild, int x, int y) const;
    void setBildname(int bild, const QString& name);
    // "Bahnhof (12,1)".
    QString Zellname(int bild, int x, int y) const;

    // A locomotive: km/h at each step 0..14 and the decoder's momentum.
    struct Lok
    {
        QList<double> kmh;
        int msJeStufe = 500;
    };
    void setLok(int adresse, const Lok& lok);
    // From the speed table of a locomotive (the step of 30, 40, 80 and
    // 100 km/h and the km/h at step 14; unusable values are left out) and
    // its momentum value ("Verzögerung"): a quarter of a second per step and
    // a quarter more for each unit of momentum.
    static Lok LokAusTabelle(int s30, int s40, int s80, int s100, int vmax, int verzoegerung);
    // Cells per second at 100 km/h.
    static constexpr double ZellenJe100 = 1.0;

    // Puts a train of a locomotive onto the layout: its head on the cell,
    // running in richtung while the locomotive runs forwards, its tail
    // laenge cells behind (at least half a cell). Returns why not, or "".
    QString ZugSetzen(int lok, int bild, int x, int y, int richtung, double laenge);
    void ZugEntfernen(int lok);
    QList<int> Zuege() const;

    // The physical position of a turnout drive or signal address (1 green,
    // 0 red) before any command; a never set address lies red.
    void setLage(int adresse, int lage);
    int Lage(int adresse) const;
    // Addresses the wire has switched since the start.
    bool Geschaltet(int adresse) const { return m_folge.contains(adresse); }

    // From the wire.
    void Fahrstufe(int lok, double stufe);
    // Stops the locomotive at once, without momentum (emergency stop).
    void Nothalt(int lok);
    void NothaltAlle();
    void setVorwaerts(int lok, bool vorwaerts);
    // The Märklin interface's direction change: the locomotive stops at
    // once and turns.
    void Richtungswechsel(int lok);
    // An accessory output switched (turnouts and signals alike).
    void Schalten(int adresse, int lage);
    void setStrom(bool an);
    bool Strom() const { return m_strom; }

    // Moves time on.
    void Fortschreiten(qint64 ms);
    qint64 Zeit() const { return m_zeit; }

    // A read of a feedback module: the contacts occupied now or since the
    // last read of the module (first and second data byte); the held ones
    // are let go.
    QPair<int, int> Lesen(int modul);
    // The modules whose reading would differ from the last one.
    QList<int> Geaendert() const;
    bool KontaktBelegt(int nummer) const;

    // State.
    double Istfahrstufe(int lok) const;
    double Sollfahrstufe(int lok) const;
    bool Entgleist(int lok) const;
    // The cells a train covers, head first, by name.
    QStringList Zellen(int lok) const;
    // The contacts a train covers.
    QList<int> Kontakte(int lok) const;
    // The turnout addresses that move track a train covers.
    QList<int> Weichen(int lok) const;
    // The locomotive whose train covers a cell, or 0.
    int ZugAuf(int bild, int x, int y) const;
    // Cells of track a train has run since it was put on.
    double Gefahren(int lok) const;
    QStringList Befunde() const { return m_befunde; }
    // One line per train.
    QString Zustand() const;

    void setBeobachter(std::function<void(const QString&)> beobachter) { m_beobachter = std::move(beobachter); }

    // Console: the words of one typed line; the text to show, or "" when
    // they are no command of the layout.
    QString Handbefehl(const QStringList& w);
    static QString Hilfe();

private:
    // One cell a train covers, in the train's forward orientation: the
    // direction it runs into the cell and out of it, and for a level link
    // whether it came there from its partner.
    struct Platz
    {
        int bild = 0;
        int x = 0;
        int y = 0;
        int ein = 0;
        int aus = 0;
        bool gesprungen = false;
    };
    struct Zug
    {
        int lok = 0;
        double laenge = 1;
        // Tail first; plaetze[i] spans [basis + i, basis + i + 1).
        QList<Platz> plaetze;
        double basis = 0;
        double kopf = 0;
        bool vorwaerts = true;
        double ist = 0;
        double soll = 0;
        bool entgleist = false;
        double gefahren = 0;
    };
    // A step of a walk: the cell entered, or why there is none.
    struct Schritt
    {
        Platz platz;
        QString befund;
    };

    static qint64 Schluessel(int bild, int x, int y) { return (qint64(bild) << 40) | (qint64(x & 0xFFFFF) << 20) | (y & 0xFFFFF); }
    static int Gegen(int richtung) { return richtung == 0 ? 0 : (richtung + 1) % 4 + 1; }

    // The values werte gives for the cells a train covers, each once.
    QList<int> Gedeckt(int lok, const std::function<QList<int>(const Platz&, const Zelle&)>& werte) const;
    // The position of a turnout cell (0 straight, 1 or 2 a branch).
    int Stellung(int bild, int x, int y, const Zelle& zelle) const;
    // The addresses that move a cell's track.
    QList<int> Antriebe(int bild, int x, int y, const Zelle& zelle) const;
    bool SignalHalt(const Zelle& zelle) const;
    // Through a cell entered moving richtung: the direction out and the
    // crossing half, or why not.
    bool Durchfahrt(int bild, int x, int y, const Zelle& zelle, int richtung, int& aus, int& haelfte,
                    QString& befund) const;
    // The next cell from a walk standing in p (entered moving ein, leaving
    // moving aus, gesprungen: come over its level link).
    Schritt Weiter(const Platz& p) const;
    // The same in the forward orientation of a train, forwards or back.
    Schritt Vor(const Platz& p) const;
    Schritt Zurueck(const Platz& p) const;

    QList<int> Bedeckt(const Zug& zug) const;
    void Bewegen(Zug& zug, double strecke);
    bool Verlaengern(Zug& zug, bool vorn);
    void Stillstand(Zug& zug, const QString& befund);
    void Befund(const QString& text);
    void Melden(const QString& text) const;
    void KontakteAuffrischen();
    double Geschwindigkeit(const Zug& zug) const;

    QHash<qint64, Zelle> m_zellen;
    QHash<int, QString> m_bildnamen;
    QHash<int, Lok> m_loks;
    QMap<int, Zug> m_zuege;
    QHash<int, int> m_lagen;
    // The order of the commands per address (the later of a signal's two
    // addresses gives its aspect).
    QHash<int, qint64> m_folge;
    qint64 m_befehle = 0;
    bool m_strom = true;
    qint64 m_zeit = 0;
    QSet<int> m_belegt;
    // Per module: the bits held since the last read and the last reading.
    QHash<int, QPair<int, int>> m_gehalten;
    QHash<int, QPair<int, int>> m_gelesen;
    QStringList m_befunde;
    std::function<void(const QString&)> m_beobachter;
};
