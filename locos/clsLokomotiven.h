#pragma once

#include "app/clsPlatzhalterDatei.h"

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
    // The file is held without its locomotives read: it stays as it is.
    bool DateiUngelesen() const { return m_datei.Ungelesen(); }

    // Takes the locomotive file (an empty path: the known one, else one
    // chosen in the open dialog) and enters it under "Zusätze" in the
    // project tree with the key "Lokverwaltung". The locomotives themselves
    // are not read yet: the file is kept as it is. False when there is no
    // such file or none was chosen.
    virtual bool Laden(const QString& pfad);
    // Saves the locomotive file: to pfad, else to the known file, else (and
    // with speichernUnter always) to one chosen in the save dialog. A file
    // held unread is copied to a new place.
    virtual bool Speichern(const QString& pfad, bool speichernUnter);
    // Forgets the file (the roster is emptied apart from this).
    void DateiVergessen() { m_datei.Vergessen(); }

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

    clsPlatzhalterDatei m_datei;
    std::unique_ptr<colLoks> m_loks;
    std::unique_ptr<colLokVerzoe> m_lokVerzoe;
    std::unique_ptr<colLokUmschalVZen> m_umschaltungen;
    std::unique_ptr<colFunktionTypen> m_funktionTypen;
    std::unique_ptr<clsDecoderVerwaltung> m_decoder;
};
