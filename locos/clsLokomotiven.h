#pragma once

#include "app/clsDatendatei.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsDateiSchreiber;
class clsDecoderVerwaltung;
class clsLok;
class clsLokEditorAnzeige;
class clsLokVWAnzeige;
class colFahrpulte;
class colFunktionTypen;
class colLokUmschalVZen;
class colLokVerzoe;
class colLoks;

// The locomotive roster with its speed ramps and scheduled direction changes,
// the function types, the locomotive file (rlx) and the decoder-type manager.
class clsLokomotiven : public QObject
{
    Q_OBJECT

public:
    explicit clsLokomotiven(QObject* parent = nullptr);
    ~clsLokomotiven() override;

    // The roster, created on first read; a set replaces it.
    colLoks* Loks();
    void setLoks(std::unique_ptr<colLoks> loks);
    // The decoder-type manager, created with the roster.
    clsDecoderVerwaltung* DecoderVerwaltung() const { return m_decoder.get(); }
    void setDecoderVerwaltung(std::unique_ptr<clsDecoderVerwaltung> verwaltung);
    // The fixed catalogue of function types, made with the manager; a set
    // replaces it.
    colFunktionTypen* FunktionTypen();
    void setFunktionTypen(std::unique_ptr<colFunktionTypen> typen);
    // The ramp set: the locomotives whose ramp runs. Created on first read;
    // a set replaces it.
    colLokVerzoe* LokVerzoe();
    void setLokVerzoe(std::unique_ptr<colLokVerzoe> verzoe);
    // Takes a locomotive out of the ramp set, when there is one.
    void RampeVerlassen(const clsLok* lok);
    // The scheduled direction changes, created on first read; a set replaces
    // them.
    colLokUmschalVZen* LokUmschalVZen();
    void setLokUmschalVZen(std::unique_ptr<colLokUmschalVZen> umschaltungen);

    // Path of the locomotive file, "" when none; its file name.
    QString DateiPfad() const { return m_datei.DateiPfad(); }
    void setDateiPfad(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The locomotive file was not read whole: it is not written over
    // unasked.
    bool DateiUnvollstaendig() const { return m_datei.Unvollstaendig(); }
    // The file itself: the project's save prepares it with the others.
    clsDatendatei& Datendatei() { return m_datei; }

    // Reads the locomotive file (an empty path: the known one, else one
    // chosen in the open dialog) into the roster, adding to what is there;
    // each locomotive registers at its address. Enters the file under
    // "Zusätze" in the project tree with the key "Lokverwaltung" when the
    // roster then holds a locomotive. A record whose key is present is read
    // and dropped; a value out of range is taken corrected (clsLok::Laden).
    // True when the file was read whole and as it stands; a file read in
    // part, or with values corrected, keeps what was read, is reported once
    // (naming each locomotive and value corrected) and not written over
    // without asking.
    virtual bool Laden(const QString& pfad);
    // Writes the roster to the locomotive file: to pfad, else to the known
    // file, else (and with speichernUnter always) to one chosen in the save
    // dialog. False when nothing was written.
    virtual bool Speichern(const QString& pfad, bool speichernUnter);
    // The records of the file as a save writes them.
    void Inhalt(clsDateiSchreiber& datei);
    // Forgets the file (the roster is emptied apart from this).
    void DateiVergessen() { m_datei.Vergessen(); }
    // Empties the roster, each locomotive leaving the address registry and
    // the ramps, and forgets the file. The open list window follows, as it
    // does a load.
    void Leeren();

    // A new locomotive in the roster, keyed "L" and the clock number of now,
    // or the next free one after it: two locomotives made within one second
    // both stay.
    clsLok* NeueLok();

    // Takes a locomotive out of the program: out of every train it stands
    // in, the ramps, the scheduled direction changes and the address
    // registry, then out of the roster, which destroys it. Nothing is sent.
    void LokEntfernen(clsLok* lok);

    // The list window "Lokverwaltung": opened (made on the first call), or
    // refreshed when open: every row built anew, the window moved to the
    // place kept in the settings and brought to the front.
    virtual void ShowLokVW();
    // Closes the list window (its closing calls it): its place goes to the
    // settings, the main window gets the focus.
    void HideLokVW();
    // Deletes the locomotive of the selected row once the user agrees.
    void DeleteLok();
    // The list window while it is open.
    clsLokVWAnzeige* LokVW() const;

    // Opens the throttle of the locomotive with that key, or brings it to
    // the front when it is open. When as many throttles are open as the
    // settings allow (a limit below 1 counts as 1), the one used least
    // recently closes first, even when it is the one asked for (which then
    // opens anew). A key the roster does not have does nothing, and without
    // a window maker nothing opens.
    virtual void LokSteuern(const QString& key);
    // The open throttles, created on first read; a set replaces them.
    colFahrpulte* Fahrpulte();
    void setFahrpulte(std::unique_ptr<colFahrpulte> fahrpulte);

    // The editor "Lokomotive bearbeiten" for a new locomotive, or for the
    // one with that key (a key the roster does not have opens nothing).
    // Returns when the editor is closed.
    virtual void NewLok();
    virtual void EditLok(const QString& key);
    // Closes the editor (its OK, Abbrechen and close box call it). After OK
    // the entries are checked first: an address must convert to a whole
    // number of 1 or more, the speed steps lie within 0 .. 14 with the
    // lowest not above the highest, the momentum is not negative. A refused
    // entry is named, the editor stays open and a later Abbrechen stores
    // nothing. Accepted entries go into the locomotive (a new one under a
    // free clock key) and its list row.
    void HideLokEditor();
    // The editor while it is open.
    clsLokEditorAnzeige* LokEditor() const;

    // The whole number a text box holds: read as a number and rounded; false
    // for an empty text, one that is not a number, or a value outside
    // -32768 .. 32767.
    static bool Ganzzahl(const QString& text, qint16& wert);

    // The makers of the list window and the editor; the main window
    // installs them. Without them the windows do not open.
    using LokVWFabrik = std::function<clsLokVWAnzeige*()>;
    using EditorFabrik = std::function<clsLokEditorAnzeige*()>;
    static void setLokVWFabrik(LokVWFabrik fabrik);
    static void setEditorFabrik(EditorFabrik fabrik);

    // One ramp pass over the ramp set (every tick of the central timer): a
    // locomotive whose countdown has run down makes one step towards its
    // target, or changes its direction when it stands with a change
    // pending, and its countdown is loaded with its momentum again.
    virtual void LokSpeed();
    // Carries out the scheduled direction changes whose time lies before
    // the present second: a locomotive that has not the wanted direction
    // yet brakes and changes it at standstill. Each due entry goes.
    virtual void Umschaltkontrolle();

private:
    void FunktionTypenAnlegen();
    // The editor made and filled with the lists; nullptr without a maker.
    clsLokEditorAnzeige* EditorMachen();
    // The editor's entries are acceptable; else the entry refused is named
    // and gets the focus.
    bool EditorPruefen(clsLokEditorAnzeige* editor);
    // The number boxes as the editor opened with them: a refused box shows
    // its value again.
    void EditorAnfangMerken(clsLokEditorAnzeige* editor);
    QHash<QString, QVariant> m_editorAnfang;
    void EditorSpeichern(clsLokEditorAnzeige* editor);
    void LokVWZeile(const clsLok* lok, const QString& adresse);
    // The open list window's rows built anew from the roster.
    void LokVWFuellen();

    clsDatendatei m_datei;
    std::unique_ptr<colLoks> m_loks;
    std::unique_ptr<colLokVerzoe> m_lokVerzoe;
    std::unique_ptr<colLokUmschalVZen> m_umschaltungen;
    std::unique_ptr<colFunktionTypen> m_funktionTypen;
    std::unique_ptr<clsDecoderVerwaltung> m_decoder;
    std::unique_ptr<colFahrpulte> m_fahrpulte;
    // The windows dispose of themselves; the guards tell when they went.
    clsLokVWAnzeige* m_lokVW = nullptr;
    QPointer<QObject> m_lokVWObjekt;
    clsLokEditorAnzeige* m_editor = nullptr;
    QPointer<QObject> m_editorObjekt;
};
