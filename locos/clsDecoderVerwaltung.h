#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QString>

#include <memory>

class clsDecoder;
class colDecodertypen;

// The decoder-type manager: the catalogue with its nine built-in types and
// the types the user made, and the decoder file (rcx) that holds the latter.
class clsDecoderVerwaltung : public QObject
{
    Q_OBJECT

public:
    // Makes the built-in types.
    explicit clsDecoderVerwaltung(QObject* parent = nullptr);
    ~clsDecoderVerwaltung() override;

    // The catalogue, created on first read; a set replaces it.
    colDecodertypen* Decodertypen();
    void setDecodertypen(std::unique_ptr<colDecodertypen> typen);

    // Path of the decoder file, "" when none; its file name.
    QString DateiPfad() const { return m_datei.DateiPfad(); }
    void setDateiPfad(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The decoder file was not read whole: it is not written over unasked.
    bool DateiUnvollstaendig() const { return m_datei.Unvollstaendig(); }

    // Reads the decoder file (an empty path: the known one, else one chosen
    // in the open dialog) and adds its types; enters it under "Zusätze" in
    // the project tree with the key "Decoder". A type whose key is present
    // is read and dropped. True when the file was read whole; a file read in
    // part keeps what was read, is reported once and not written over
    // without asking.
    virtual bool Laden(const QString& pfad);
    // Writes the types the user made to the decoder file: to pfad, else to
    // the known file, else (and with speichernUnter always) to one chosen in
    // the save dialog. False when nothing was written.
    virtual bool Speichern(const QString& pfad, bool speichernUnter);
    // Forgets the file; the catalogue stays.
    void DateiVergessen() { m_datei.Vergessen(); }
    // Empties the catalogue of what a decoder file brought (the types the
    // user made) and forgets the file: the built-in types stay.
    void Leeren();

    // A new type made by the user: its number is the clock number of now,
    // or the next free one after it, so two types made within one second
    // both stay.
    clsDecoder* NeuerDecoder(const QString& kuerzel);
    // The catalogue holds types the user made.
    bool EigeneTypen();

    // Shows the decoder-type manager window (not part of the program yet).
    virtual void ShowVerwaltung();

private:
    void DecodertypenAnlegen();

    clsDatendatei m_datei;
    std::unique_ptr<colDecodertypen> m_typen;
};
