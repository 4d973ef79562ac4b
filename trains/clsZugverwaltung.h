#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QString>

#include <memory>

class clsElemente;
class clsLok;
class clsGleisbild;
class clsZug;
class clsZugVerzoegerung;
class clsZugsteuerung;
class colZugGatttungen;
class colZuege;
class colZugTypen;

// The train manager: the trains, the train types, the six categories, the
// train throttle and the delayed departures, the train file (rzx), and the
// train speed commands that start, slow, stop and turn whole trains.
class clsZugverwaltung : public QObject
{
    Q_OBJECT

public:
    // The commands of ZugGeschwindigkeit.
    enum Befehl : qint32 {
        Halt = 1,         // stop
        Schleichen = 3,   // creep: MinSpeed + 2
        Schleichen2 = 4,  // creep a step faster: MinSpeed + 3
        Fahren = 6,       // the allowed travel speed
        Umkehren = 120    // reverse
    };

    // Makes the train throttle, the six categories and the delayed
    // departures.
    explicit clsZugverwaltung(QObject* parent = nullptr);
    ~clsZugverwaltung() override;

    // Created on first read; a set replaces them.
    colZuege* Zuege();
    void setZuege(std::unique_ptr<colZuege> zuege);
    colZugTypen* ZugTypen();
    void setZugTypen(std::unique_ptr<colZugTypen> typen);
    colZugGatttungen* ZugGattungen();
    void setZugGattungen(std::unique_ptr<colZugGatttungen> gattungen);

    // The delayed departures, created with the train manager.
    clsZugVerzoegerung* ZugVerzoegerung() const { return m_verzoegerung.get(); }
    void setZugVerzoegerung(std::unique_ptr<clsZugVerzoegerung> verzoegerung);

    // The train throttle controller, created with the train manager.
    clsZugsteuerung* Zugsteuerung() const { return m_zugsteuerung.get(); }
    void setZugsteuerung(std::unique_ptr<clsZugsteuerung> steuerung);

    // Opens the train-box dialog for the train-number box of an element.
    virtual void ShowZugbox(clsGleisbild* gleisbild, clsElemente* element);
    // Shows the train-type window (not part of the program yet).
    virtual void ShowZugGatt();

    // A train speed command for every locomotive of the train, in train
    // order: 1 target 0, 3 MinSpeed + 2, 4 MinSpeed + 3, 6 the allowed
    // travel speed, 120 the direction turned; any other code nothing. The
    // travel speed of a locomotive with maximum M in a train with maximum T
    // for a value V is the smaller of M and V when 1 <= V < T, else the
    // smaller of M and T when T >= 1, else M. A place whose locomotive is
    // not loaded is skipped.
    void ZugGeschwindigkeit(clsZug* zug, qint32 code, qint16 wert);
    // A train entered or left a train-number box: Zugliste with code 4.
    void Zugbewegung(const QString& zugKey);
    // Adds the six base types D, E, N, Dg, Ng and Lz.
    void Basiszugarten();
    // A new train of the type with that key (none when no type has it) and
    // that number, under a key no other train has.
    clsZug* NeuerZug(const QString& typKey, qint32 nummer);
    // Deletes the train with that key. A train that stands in a box is
    // deleted only when the user agrees, and its box is emptied. Its
    // locomotives leave it and keep their speeds; its pending delayed
    // departure goes with it. Zugliste with code 2 follows.
    void DeleteZug(const QString& zugKey);
    // Every train's type and open locomotive places are linked to the types
    // and the locomotives of the roster with the keys kept (the locomotive
    // file was loaded after the trains, or replaced).
    void LoksVerknuepfen();
    // A locomotive that leaves the roster leaves every train it stands in
    // first: its places go (a train keeps no place for it) and it belongs
    // to no train. Zugliste with code 3 follows for each train changed.
    // Nothing is sent.
    void LokAustragen(clsLok* lok);

    // Path of the train file, "" when none; its file name.
    QString PfadGattung() const { return m_datei.DateiPfad(); }
    void setPfadGattung(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The train file was not read whole: it is not written over unasked.
    bool DateiUnvollstaendig() const { return m_datei.Unvollstaendig(); }
    // Reads the train file (an empty path: the known one, else one chosen in
    // the open dialog) in its layout, older ones included, and adds its
    // types and trains; enters it under "Zusätze" in the project tree with
    // the key "Zugverwaltung" when a type is then present. A type whose key
    // is taken gets a numbered key; a train whose key is present is read
    // and dropped without effect. A train's locomotives are taken from the
    // roster by key. True when the file was read whole; a file read in part
    // keeps what was read, is reported once and not written over without
    // asking.
    virtual bool TypenLaden(const QString& pfad);
    // Writes the types and trains to the train file: to pfad, else to the
    // known file, else (and with speichernUnter always) to one chosen in
    // the save dialog. False when nothing was written.
    virtual bool TypenSpeichern(const QString& pfad, bool speichernUnter);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }
    // Empties the types and the trains and forgets the file.
    void Leeren();

Q_SIGNALS:
    // The trains changed: 1 a new train stored, 2 a train deleted (already
    // gone), 3 a train changed, 4 a train entered or left a box.
    void Zugliste(qint32 code, const QString& zugKey);

private:
    clsDatendatei m_datei;
    std::unique_ptr<clsZugsteuerung> m_zugsteuerung;
    std::unique_ptr<colZugGatttungen> m_gattungen;
    std::unique_ptr<clsZugVerzoegerung> m_verzoegerung;
    std::unique_ptr<colZuege> m_zuege;
    std::unique_ptr<colZugTypen> m_typen;
};
