#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsDecoder;
class clsDecoderAnzeige;
class clsDecoderEigenschaftenAnzeige;
class colDecodertypen;

// The decoder-type manager: the catalogue with its nine built-in types and
// the types the user made, and the decoder file (rcx) that holds the latter.
class clsDecoderVerwaltung : public QObject
{
    Q_OBJECT

public:
    // Makes the built-in types.
    explicit clsDecoderVerwaltung(QObject* parent = nullptr);
    // Closes its windows.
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
    // The file itself: the project's save prepares it with the others.
    clsDatendatei& Datendatei() { return m_datei; }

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
    // The records of the file as a save writes them.
    void Inhalt(clsDateiSchreiber& datei);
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

    // The list window "Decoder": every type but "Keiner", by description,
    // in catalogue order. Opened (made on the first call), or, when it is
    // open, its rows built anew and the window brought to the front.
    virtual void ShowVerwaltung();
    // Closes the list window; the main window gets the focus.
    void HideVerwaltung();
    // The list window while it is open.
    clsDecoderAnzeige* Verwaltung() const;

    // The dialog "Decoderdefinition", empty, for a new type.
    void NewDecoder();
    // The dialog for the type of the selected row; nothing without one.
    void EditDecoder();
    // Deletes the type of the selected row once the user agrees; nothing
    // without one. Locomotives of that type read it as "Keiner".
    void DeleteDecoder();
    // The dialog's OK: its entries go into the type edited (its list row
    // takes the description), or into a new type under a free clock
    // number, which gets a row. A type deleted meanwhile takes nothing.
    void EditUpdate();
    // Closes the dialog (after OK, or by Abbrechen or its close box).
    void DefinitionEntladen();
    // The dialog while it is open.
    clsDecoderEigenschaftenAnzeige* Definition() const;

    // The makers of the two windows; the main window installs them.
    using ListenFabrik = std::function<clsDecoderAnzeige*()>;
    using DefinitionFabrik = std::function<clsDecoderEigenschaftenAnzeige*()>;
    static void setListenFabrik(ListenFabrik fabrik);
    static void setDefinitionFabrik(DefinitionFabrik fabrik);

private:
    void DecodertypenAnlegen();
    // The dialog, made when there is none, emptied.
    clsDecoderEigenschaftenAnzeige* DefinitionLeer();
    // The type of the list's selected row.
    clsDecoder* GewaehlterTyp() const;

    clsDatendatei m_datei;
    std::unique_ptr<colDecodertypen> m_typen;
    // The windows dispose of themselves; the guards tell when they went.
    clsDecoderAnzeige* m_liste = nullptr;
    QPointer<QObject> m_listeObjekt;
    clsDecoderEigenschaftenAnzeige* m_definition = nullptr;
    QPointer<QObject> m_definitionObjekt;
};
