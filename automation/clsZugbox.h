#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Bahnhoefe;
class clsBahnhof;
class clsBlockpruefung;
class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;
class clsFarhrstasse;
class clsZug;
class colAusFahrwege;
class colEinfahrwuensche;
class colSperrliste;

// A train-number box: the block logic of one box element of a track diagram.
// It holds at most one train and what automatic operation needs to know of the
// block: exit rules, the lock list and the stations that use it as a track.
// The element owns the box; the box refers to its element, its train and its
// neighbours only.
class clsZugbox : public QObject
{
    Q_OBJECT

public:
    explicit clsZugbox(QObject* parent = nullptr);
    ~clsZugbox() override;

    QString Namen() const { return m_namen; }
    void setNamen(const QString& namen) { m_namen = namen; }
    clsElemente* PClass() const;
    void setPClass(clsElemente* element);

    // Order in which waiting entry requests are served: 310 arrival order, 320 random.
    qint16 Einfahrt() const { return m_einfahrt; }
    void setEinfahrt(qint16 wert) { m_einfahrt = wert; }
    // Simple exit rule of a side: 201 existing route, 202 free track.
    qint16 AusfahrtLO() const { return m_ausfahrtLO; }
    void setAusfahrtLO(qint16 wert) { m_ausfahrtLO = wert; }
    qint16 AusfahrtRU() const { return m_ausfahrtRU; }
    void setAusfahrtRU(qint16 wert) { m_ausfahrtRU = wert; }
    QString AusLOEntscheid() const { return m_ausLOEntscheid; }
    void setAusLOEntscheid(const QString& wert) { m_ausLOEntscheid = wert; }
    QString AusRUEntscheid() const { return m_ausRUEntscheid; }
    void setAusRUEntscheid(const QString& wert) { m_ausRUEntscheid = wert; }
    // 0 full automation, 1 semi-automation.
    qint16 Automatikmodus() const { return m_automatikmodus; }
    void setAutomatikmodus(qint32 wert) { m_automatikmodus = qint16(wert); }
    qint16 Gleislaenge() const { return m_gleislaenge; }
    void setGleislaenge(qint16 wert) { m_gleislaenge = wert; }

    bool FSZiel() const { return m_fsZiel; }
    // Set by the route engine; a box that stops being a route target and
    // has no route key lights its block again.
    void setFSZiel(bool wert);
    qint16 FahrRichtung() const { return m_fahrRichtung; }
    void setFahrRichtung(qint16 wert) { m_fahrRichtung = wert; }
    QString FSKey() const { return m_fsKey; }
    void setFSKey(const QString& key) { m_fsKey = key; }
    // On the target box of a set route: the box the route starts from.
    // Setting it decides, in advance, the next move of the train expected.
    clsZugbox* StartBox() const;
    void setStartBox(clsZugbox* box);
    // The box into which the set route out of this box leads.
    clsZugbox* Zielbox() const;
    void setZielbox(clsZugbox* box);
    // That route itself, found by its boxes: the target box's FSKey names
    // the route out of the target once a decision in advance there has set
    // one. None while no route out is set.
    clsFarhrstasse* Ausfahrstrasse() const;
    // The aspect of the box's exit. A value above 0 goes on to the route
    // that leads into the box (the one its FSKey names), as the aspect of
    // the way on beyond that route's end.
    qint16 SignalStellung() const { return m_signalStellung; }
    void setSignalStellung(qint16 stellung);

    // Boxes waiting to send their trains into this one, created on first
    // use.
    colEinfahrwuensche* Einfahrwuensche();

    // Extended exit rules of both sides, created on first use.
    colAusFahrwege* AusFahrwege();
    void setAusFahrwege(std::unique_ptr<colAusFahrwege> regeln);
    // A side uses its extended exit rules instead of AusfahrtLO/AusfahrtRU
    // exactly while it has at least one rule (Richtung 1 LO, 2 RU): read from
    // the rules on every use, so rules added or deleted count at once.
    bool AusFwLO() const { return HatRegeln(1); }
    bool AusFwRu() const { return HatRegeln(2); }

    // Lock list and its mode: 0 none, 1 the listed trains may not enter,
    // -1 only the listed trains may enter.
    colSperrliste* Sperrliste();
    void setSperrliste(std::unique_ptr<colSperrliste> liste);
    qint16 ResSperr() const { return m_resSperr; }
    void setResSperr(qint16 wert) { m_resSperr = wert; }

    // Stations that use the box as an entry or an exit track.
    Bahnhoefe* EinfahrgleisVon();
    Bahnhoefe* AusfahrgleisVon();
    // The station of which the box is a station track: kept as its key and
    // looked up in the station list on every read.
    clsBahnhof* Bahnhof() const;
    void setBahnhof(clsBahnhof* bahnhof);
    QString BahnhofKey() const { return m_bahnhofKey; }

    // The train standing in the box, or none. Setting a train puts it into
    // the box: the train's back link, the box drawn with its number, the
    // arrival decision, the train handed to the route out of the box, the
    // look-ahead along the routes set beyond, and its block lit. Setting
    // none empties the box: drawn again, its timed exit dropped, its block
    // lit and one waiting entry request served; the former train keeps its
    // back link.
    clsZug* Zug() const;
    void setZug(clsZug* zug);
    // The key of the train the box names while no such train is loaded (it
    // was read so, or its train left the list without the box being
    // emptied): the record keeps it until a train is set or the box emptied.
    QString ZugKeyGelesen() const;
    // The box holds the train its file named when the project was opened,
    // and no train has been set since: where it really stands, the program
    // has not seen.
    bool ZugAusDatei() const { return m_zug && m_zugAusDatei; }
    // The feedback number of a contact in the box's block that reported a
    // train where the program knows none, when the project was opened or
    // the station connected (clsUnerwarteteBelegung::ZugUnbekannt); 0 when
    // none did. No route leads into the box meanwhile. Setting a train
    // (or none) into the box ends it for every box marked with that
    // contact, as does the contact's free report.
    qint16 UnbekannterZug() const { return m_unbekannterZug; }
    void setUnbekannterZug(qint16 nummer) { m_unbekannterZug = nummer; }
    // The boxes of the open project marked with that contact.
    static QList<clsZugbox*> MitUnbekanntemZug(qint16 nummer);
    // Draws the box and its train's number when the diagram is shown, or
    // always with erzwingen.
    void ZugnummerEintragen(bool erzwingen);

    // The block-check records of the LO side (left or top) and the RU side
    // (right or bottom); a read creates an empty record, setting none drops it.
    clsBlockpruefung* BlockLO();
    void setBlockLO(std::unique_ptr<clsBlockpruefung> block);
    clsBlockpruefung* BlockRU();
    void setBlockRU(std::unique_ptr<clsBlockpruefung> block);
    // Runs the block-direction check for the box, then lights its blocks
    // (aufloesen false) or paints them white (true).
    void RichtungsChek(bool aufloesen);

    // The box record in the track diagram file: its line, then one line per
    // exit rule and one per lock entry.
    void Speichern(clsDateiSchreiber& datei) const;
    // Reads the lines Speichern wrote (only the first nine fields in the
    // older layout). True when every line was read whole.
    bool Laden(clsDateiLeser& datei, const QString& version);

    // The exit attempt: the train (given, else the box's own) leaves by the
    // exit rule of the side its running direction leaves on, in fully
    // automatic operation, and in semi-automatic operation when the box is
    // set to full automation. ausliste: a departure now (a retry of a timed
    // exit); false: a prepared exit, which on failure files a timed exit of
    // the box due now. A departure of the train standing here that the
    // route engine refuses files a travel request due now (a timed exit
    // that ends with automatic operation). A train standing here that its
    // station rule keeps for its dependencies waits in the station. True
    // when a route out of the box was set.
    bool Ausfahren(bool ausliste, clsZug* zug);
    // Why the last exit attempt for the train standing here set no route,
    // in German; "" after one that did, and for a new train.
    QString Ausfahrhindernis() const;
    // Why the last exit prepared in advance (for a train still on its way
    // here) set no route; "" after one that did.
    QString VorabHindernis() const { return m_vorabHindernis; }
    // What the train standing here waits for, in German, as the windows
    // show it: a route set out of the box waits for nothing; else a station
    // dependency, a dwell, a travel request and what refused it, a delayed
    // departure, an entry request at an occupied box. "" without a train.
    QString Wartegrund() const;
    // Key of the box's timed exit: its element's key followed by its
    // diagram's key.
    QString AusfahrtKey() const;
    // Key of the box's entry requests at other boxes: its diagram's key
    // followed by its element's key.
    QString EinfahrwunschKey() const;

    // The train expected to arrive here: looked for backwards along the
    // set routes, one block per route, the counter counting the blocks. None
    // when the box is no route target or the counter reaches the number of
    // blocks reserved ahead (VorBlockSchritte) + 1 on the way.
    clsZug* ErwarteterZug(qint16& zaehler);
    // The look-ahead for the train zug coming from the box vorher: passed on
    // along the set routes, up to VorBlockSchritte + 2 blocks; the first box
    // without a route out prepares the exit for the train when empty, or
    // records an entry request of vorher when occupied.
    void Zugmeldung(qint16& zaehler, clsZug* zug, clsZugbox* vorher);

    // Serves one waiting entry request: the box it came from sends its
    // train here. Called when the box empties and when it stops being the
    // target of a route without a train coming.
    void EinfahrwunschBedienen();

    // The random order of entry requests (Einfahrt 320) draws from one
    // generator; a seed makes the draws repeatable.
    static void ZufallSaeen(quint32 saat);

private:
    bool HatRegeln(qint16 seite) const;
    // The station's say over an exit: its rule's dependencies met, and a
    // train that is to stay here only once it has arrived.
    // grund: why not, when not.
    bool StationLaesstFahren(clsZug* zug, clsZugbox* einfahrbox, QString& grund);
    void Weiterfahrt();
    void EinfahrwunschAnlegen(clsZugbox* von);
    void ZugNummerGewechselt();
    void BoxZeichnen(bool erzwingen);
    void BlockAusleuchten(bool loeschen);

    QString m_namen;
    QPointer<clsElemente> m_pclass;
    qint16 m_einfahrt = 310;
    qint16 m_ausfahrtLO = 201;
    qint16 m_ausfahrtRU = 201;
    QString m_ausLOEntscheid;
    QString m_ausRUEntscheid;
    qint16 m_automatikmodus = 0;
    qint16 m_gleislaenge = 0;
    bool m_fsZiel = false;
    qint16 m_fahrRichtung = 0;
    QString m_fsKey;
    QPointer<clsZugbox> m_startBox;
    QPointer<clsZugbox> m_zielbox;
    qint16 m_signalStellung = 0;
    std::unique_ptr<colAusFahrwege> m_ausFahrwege;
    std::unique_ptr<colEinfahrwuensche> m_einfahrwuensche;
    std::unique_ptr<colSperrliste> m_sperrliste;
    qint16 m_resSperr = 0;
    std::unique_ptr<Bahnhoefe> m_einfahrgleisVon;
    std::unique_ptr<Bahnhoefe> m_ausfahrgleisVon;
    QString m_bahnhofKey;
    QPointer<clsZug> m_zug;
    QMetaObject::Connection m_nummernwechsel;
    // The train whose number the station changed on its arrival here: once
    // per arrival.
    QPointer<clsZug> m_nummerGewechselt;
    QString m_zugKeyGelesen;
    bool m_zugAusDatei = false;
    qint16 m_unbekannterZug = 0;
    QString m_hindernis;
    QString m_vorabHindernis;
    std::unique_ptr<clsBlockpruefung> m_blockLO;
    std::unique_ptr<clsBlockpruefung> m_blockRU;
};
