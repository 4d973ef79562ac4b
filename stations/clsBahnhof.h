#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsDateiLeser;
class clsDateiSchreiber;
class clsElemente;
class clsBFZug;
class clsWarteZug;
class clsZug;
class clsZugbox;
class colBFZuege;
class colBahnhofsgleise;
class colBahnhofzuege;
class colWartendeZuege;

// A station: carried by a station element of a diagram, it groups
// train-number boxes of any diagram into station, entry and exit tracks and
// owns its train rules.
class clsBahnhof : public QObject
{
    Q_OBJECT

public:
    explicit clsBahnhof(QObject* parent = nullptr);
    ~clsBahnhof() override;

    // Key in the station list: the diagram's key followed by the element's key.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QString Bezeichnung() const { return m_bezeichnung; }
    void setBezeichnung(const QString& text) { m_bezeichnung = text; }
    QString Kuerzel() const { return m_kuerzel; }
    void setKuerzel(const QString& text);
    // Width of the station symbol in cells; not part of the record.
    qint16 Laenge() const { return m_laenge; }
    void setLaenge(qint16 zellen) { m_laenge = zellen; }
    QString Pfad() const { return m_pfad; }
    void setPfad(const QString& pfad) { m_pfad = pfad; }
    clsElemente* ParentClass() const;
    void setParentClass(clsElemente* element);

    // The lists, each created empty on first read.
    colBahnhofsgleise* Bahnhofsgleise();
    colBahnhofsgleise* EinfahrGleise();
    colBahnhofsgleise* AusfahrGleise();
    colBFZuege* BFZuege();
    // The trains present (and those that were) and the trains waiting for
    // their rules' dependencies; not part of the record.
    colBahnhofzuege* Bahnhofzuege();
    colWartendeZuege* WartendeZuege();

    // The track choice: the rule for the train, by its number, else its
    // type, else a rule for all trains, narrowed by the entry box and the
    // station-track box when both are given (else by the train's present
    // entry). True when a rule was chosen; it comes back in regel.
    bool ZugPruefen(clsZug* zug, clsBFZug*& regel, clsZugbox* einfahrbox, clsZugbox* bhfbox);
    // Checks the waiting trains again: those whose dependencies are met
    // leave at the end of their dwell, or at once when it is over; an entry
    // whose train has left its box is dropped. A train whose rule was
    // deleted is checked again under the rules that remain, in automatic
    // operation (until then it keeps waiting).
    void ZugAnkunft();
    // The train in the box waits under the rule for its dependencies (each
    // train under a rule on its own).
    clsWarteZug* ZugWarten(clsBFZug* regel, clsZugbox* box, clsZug* zug);
    // The trains present, rebuilt from the boxes of the station tracks and
    // entry tracks after a project was loaded: a train on a station track
    // arrived now, one on an entry track is approaching. Entries there are
    // already stay as they are.
    void AnwesendeAufbauen();

    // The station record in the track diagram file.
    void Speichern(clsDateiSchreiber& datei);
    // Reads the record into this station. False when a line is not read
    // whole, and when the record's version is unknown: its further lines
    // cannot be told apart from the diagram's then.
    bool Laden(clsDateiLeser& datei);

private:
    bool BoxenPassen(const clsBFZug* regel, clsZug* zug, clsZugbox* einfahrbox, clsZugbox* bhfbox);
    // The train in the box as if it had just arrived, under the rules there
    // are now: it leaves, is parked, or waits.
    void NeuPruefen(clsZugbox* box, clsZug* zug);

    QString m_key;
    QString m_bezeichnung;
    QString m_kuerzel;
    qint16 m_laenge = 3;
    QString m_pfad;
    QPointer<clsElemente> m_parent;
    std::unique_ptr<colBahnhofsgleise> m_bahnhofsgleise;
    std::unique_ptr<colBahnhofsgleise> m_einfahrGleise;
    std::unique_ptr<colBahnhofsgleise> m_ausfahrGleise;
    std::unique_ptr<colBFZuege> m_bfZuege;
    std::unique_ptr<colBahnhofzuege> m_bahnhofzuege;
    std::unique_ptr<colWartendeZuege> m_wartendeZuege;
};
