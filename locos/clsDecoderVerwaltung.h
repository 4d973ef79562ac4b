#pragma once

#include "app/clsPlatzhalterDatei.h"

#include <QObject>
#include <QString>

#include <memory>

class colDecodertypen;

// The decoder-type manager: the catalogue and its file (rcx).
class clsDecoderVerwaltung : public QObject
{
    Q_OBJECT

public:
    explicit clsDecoderVerwaltung(QObject* parent = nullptr);
    ~clsDecoderVerwaltung() override;

    // The catalogue, created on first read; a set replaces it.
    colDecodertypen* Decodertypen();
    void setDecodertypen(std::unique_ptr<colDecodertypen> typen);

    // Path of the decoder file, "" when none; its file name.
    QString DateiPfad() const { return m_datei.DateiPfad(); }
    void setDateiPfad(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The file is held without its types read: it stays as it is.
    bool DateiUngelesen() const { return m_datei.Ungelesen(); }

    // Takes the decoder file (an empty path: the known one, else one chosen
    // in the open dialog) and enters it under "Zusätze" in the project tree
    // with the key "Decoder". The types themselves are not read yet: the file
    // is kept as it is. False when there is no such file or none was chosen.
    virtual bool Laden(const QString& pfad);
    // Saves the decoder file: to pfad, else to the known file, else (and with
    // speichernUnter always) to one chosen in the save dialog. A file held
    // unread is copied to a new place.
    virtual bool Speichern(const QString& pfad, bool speichernUnter);
    // Forgets the file; the catalogue stays.
    void DateiVergessen() { m_datei.Vergessen(); }

    // Shows the decoder-type manager window (not part of the program yet).
    virtual void ShowVerwaltung();

private:
    clsPlatzhalterDatei m_datei;
    std::unique_ptr<colDecodertypen> m_typen;
};
