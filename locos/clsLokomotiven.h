#pragma once

#include "app/clsPlatzhalterDatei.h"

#include <QObject>
#include <QString>

#include <memory>

class clsDecoderVerwaltung;
class colLoks;

// The locomotive roster with its speed ramps and scheduled direction changes,
// the locomotive file (rlx) and the decoder-type manager.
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

    // One step of every locomotive's speed ramp (every tick of the central
    // timer).
    virtual void LokSpeed();
    // Applies the scheduled direction changes that are due.
    virtual void Umschaltkontrolle();

private:
    clsPlatzhalterDatei m_datei;
    std::unique_ptr<colLoks> m_loks;
    std::unique_ptr<clsDecoderVerwaltung> m_decoder;
};
