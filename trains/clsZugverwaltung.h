#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsElemente;
class clsLok;
class clsGleisbild;
class clsZug;
class clsZugTyp;
class clsZugTypEditAnzeige;
class clsZugboxAnzeige;
class clsZugartenAnzeige;
class clsZugeditorAnzeige;
class clsZugVerzoegerung;
class clsZugsteuerung;
class colZugGatttungen;
class colZuege;
class colZugTypen;

// The train manager: the trains, the train types, the six categories, the
// train throttle and the delayed departures, the train file (rzx), and the
// train speed commands that start, slow, stop and turn whole trains. It
// opens and closes the train editor, the type list and the type editor and
// stores what they were given; the windows are reached through
// clsZugeditorAnzeige, clsZugartenAnzeige and clsZugTypEditAnzeige, made by
// the makers the main window installs (without them nothing opens).
class clsZugverwaltung : public QObject
{
    Q_OBJECT

public:
    using ZugeditorFabrik = std::function<clsZugeditorAnzeige*()>;
    using ZugartenFabrik = std::function<clsZugartenAnzeige*()>;
    using ZugTypEditFabrik = std::function<clsZugTypEditAnzeige*()>;
    using ZugboxFabrik = std::function<clsZugboxAnzeige*()>;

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
    // Closes the windows still open, without storing.
    ~clsZugverwaltung() override;

    // The makers of the train editor, the type list and the type editor.
    static void setZugeditorFabrik(ZugeditorFabrik fabrik);
    static void setZugartenFabrik(ZugartenFabrik fabrik);
    static void setZugTypEditFabrik(ZugTypEditFabrik fabrik);
    // The maker of the train-box dialog "Blockinfos".
    static void setZugboxFabrik(ZugboxFabrik fabrik);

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

    // Opens the train-box dialog "Blockinfos" for the train-number box of an
    // element of that diagram, modally; returns when it is closed. There is
    // one at a time; an element without a box opens nothing.
    virtual void ShowZugbox(clsGleisbild* gleisbild, clsElemente* element);

    // The train editor "Zugeditor", for a new train or for the train with
    // that key (a key that names no train opens nothing). There is one
    // editor at most: while it is open, a request brings it to the front.
    // The types are made first when there is none (Basiszugarten).
    void NeuZug();
    void EditZug(const QString& zugKey);
    // Closes the train editor. After OK (Uebernommen) the train number must
    // read as a whole number in the user's locale (rounded, halves to the
    // even neighbour); otherwise "Bitte eine Zugnummer eintragen" and the
    // editor stays open. Then the train is made or changed: number (without
    // NummerAendern), type, maximum speed and length when their text
    // converts (else they keep their values), push-pull flag, and its
    // locomotives in the order listed (a key the roster lacks stays only as
    // a place of the train whose locomotive was not loaded); Zugliste
    // follows with 1 for a new train and 3 for a changed one. Without OK
    // nothing changes.
    void HideEditor();
    // The open train editor, or none.
    clsZugeditorAnzeige* Zugeditor() const;

    // Opens the type list "Zugarten", or brings it to the front; every type
    // without a row gets one.
    virtual void ShowZugGatt();
    // Closes the type list and gives the main window the focus.
    void HideZugGatt();
    // The type editor "Zuggattungen", modal: for a new type, or for the type
    // selected in the type list (nothing when the list has no rows). An
    // existing type whose category is a bare figure takes the "T" form at
    // once; its short code cannot be changed.
    void NewZugTyp();
    void EditZugTyp();
    // Closes the type editor; with uebernehmen the short code must not be
    // empty ("Bitte eine Zuggattung eintragen!", the editor stays open),
    // then the new type is made, or the type changed, and its row written.
    // A colour the user did not pick stays as it was.
    void HideZugTyp(bool uebernehmen);
    // The open type list and type editor, or none.
    clsZugartenAnzeige* Zugarten() const;
    clsZugTypEditAnzeige* ZugTypEditor() const;
    // Set when the type list is opened; kept only.
    bool VisibleZugGatt() const { return m_visibleZugGatt; }
    void setVisibleZugGatt(bool wert) { m_visibleZugGatt = wert; }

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
    // that number, under a key no other train has; none when the list did
    // not take it.
    virtual clsZug* NeuerZug(const QString& typKey, qint32 nummer);
    // Deletes the train with that key. A train that stands in a box is
    // deleted only when the user agrees, and its box is emptied. Its
    // locomotives leave it and keep their speeds; its pending delayed
    // departure goes with it, and a train editor open on it closes without
    // storing. Zugliste with code 2 follows.
    void DeleteZug(const QString& zugKey);
    // Every train's type and open locomotive places are linked to the types
    // and the locomotives of the roster with the keys kept (the locomotive
    // file was loaded after the trains, or replaced). Run once the files of
    // a load are read: the open windows of trains and types show what was
    // read, and the places still open are told in one message, every train
    // with the keys of its missing locomotives; they stay.
    void LoksVerknuepfen();
    // A locomotive that leaves the roster leaves every train it stands in
    // first: its places go (a train keeps no place for it) and it belongs
    // to no train. Zugliste with code 3 follows for each train changed, and
    // the open train editor drops it from both its lists. Nothing is sent.
    void LokAustragen(clsLok* lok);

    // Path of the train file, "" when none; its file name.
    QString PfadGattung() const { return m_datei.DateiPfad(); }
    void setPfadGattung(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The train file was not read whole: it is not written over unasked.
    bool DateiUnvollstaendig() const { return m_datei.Unvollstaendig(); }
    // The file itself: the project's save prepares it with the others.
    clsDatendatei& Datendatei() { return m_datei; }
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
    // The records of the file as a save writes them.
    void Inhalt(clsDateiSchreiber& datei);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }
    // Empties the types and the trains (their locomotives leave them) and
    // forgets the file.
    void Leeren();

Q_SIGNALS:
    // The trains changed: 1 a new train stored, 2 a train deleted (already
    // gone), 3 a train changed, 4 a train entered or left a box.
    void Zugliste(qint32 code, const QString& zugKey);

private:
    // Makes the new train or changes the edited one from the editor and
    // gives its key; "" when there is no train to store into.
    QString ZugUebernehmen(clsZugeditorAnzeige* editor, qint32 nummer);
    // Makes the train editor and fills its lists (the types, made first
    // when there is none, and the roster); none without a maker.
    clsZugeditorAnzeige* ZugeditorLaden();
    // Fills the editor's type list, and its roster list: every locomotive
    // with the train it belongs to, the train being changed counting as
    // none.
    void ZugeditorTypen(clsZugeditorAnzeige* editor);
    void ZugeditorLoks(clsZugeditorAnzeige* editor);
    // A row in the type list for every type.
    void ZugartenZeilen(clsZugartenAnzeige* liste);
    // The trains, types or locomotives were read anew: the type list, the
    // train editor (closed when its train is gone) and the train throttle
    // show those of now.
    void FensterAuffrischen();
    // The name of a type's category; "" when it names none.
    QString Gattungsname(const clsZugTyp* typ);
    void ZugeditorSchliessen();
    void ZugartenSchliessen();
    // Makes the type editor with the categories; none while one is open or
    // without a maker.
    clsZugTypEditAnzeige* ZugTypEditorLaden();
    // Shows it modally; lets it go when it was closed another way.
    void ZugTypEditorZeigen(clsZugTypEditAnzeige* editor);
    void ZugTypEditorSchliessen();

    clsDatendatei m_datei;
    std::unique_ptr<clsZugsteuerung> m_zugsteuerung;
    std::unique_ptr<colZugGatttungen> m_gattungen;
    std::unique_ptr<clsZugVerzoegerung> m_verzoegerung;
    std::unique_ptr<colZuege> m_zuege;
    std::unique_ptr<colZugTypen> m_typen;

    // The windows dispose of themselves; the guards tell whether they are
    // still there.
    clsZugeditorAnzeige* m_zugeditor = nullptr;
    QPointer<QObject> m_zugeditorObjekt;
    // The train the editor was opened on (none for a new one).
    QPointer<clsZug> m_editorZug;
    clsZugartenAnzeige* m_zugarten = nullptr;
    QPointer<QObject> m_zugartenObjekt;
    clsZugTypEditAnzeige* m_typEditor = nullptr;
    QPointer<QObject> m_typEditorObjekt;
    QPointer<QObject> m_zugboxObjekt;
    // The key of the type being edited; "" for a new type.
    QString m_typKey;
    bool m_visibleZugGatt = false;
};
