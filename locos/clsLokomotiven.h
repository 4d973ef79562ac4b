#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QString>

#include <memory>

class clsDecoderVerwaltung;
class clsLok;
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

    // Reads the locomotive file (an empty path: the known one, else one
    // chosen in the open dialog) into the roster, adding to what is there;
    // each locomotive registers at its address. Enters the file under
    // "Zusätze" in the project tree with the key "Lokverwaltung" when the
    // roster then holds a locomotive. A record whose key is present is read
    // and dropped. True when the file was read whole; a file read in part
    // keeps what was read, is reported once and not written over without
    // asking.
    virtual bool Laden(const QString& pfad);
    // Writes the roster to the locomotive file: to pfad, else to the known
    // file, else (and with speichernUnter always) to one chosen in the save
    // dialog. False when nothing was written.
    virtual bool Speichern(const QString& pfad, bool speichernUnter);
    // Forgets the file (the roster is emptied apart from this).
    void DateiVergessen() { m_datei.Vergessen(); }
    // Empties the roster, each locomotive leaving the address registry and
    // the ramps, and forgets the file.
    void Leeren();

    // A new locomotive in the roster, keyed "L" and the clock number of now,
    // or the next free one after it: two locomotives made within one second
    // both stay.
    clsLok* NeueLok();

    // The locomotive manager window, a throttle for a locomotive and the
    // locomotive editor (not part of the program yet).
    virtual void ShowLokVW();
    virtual void LokSteuern(const QString& key);
    virtual void EditLok(const QString& key);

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

    clsDatendatei m_datei;
    std::unique_ptr<colLoks> m_loks;
    std::unique_ptr<colLokVerzoe> m_lokVerzoe;
    std::unique_ptr<colLokUmschalVZen> m_umschaltungen;
    std::unique_ptr<colFunktionTypen> m_funktionTypen;
    std::unique_ptr<clsDecoderVerwaltung> m_decoder;
};
