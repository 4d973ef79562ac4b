#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QString>

#include <memory>

class clsElemente;
class clsGleisbild;
class colMakros;

// The stored route macros, their file (rfx) and their overview window.
class clsMakros : public QObject
{
    Q_OBJECT

public:
    explicit clsMakros(QObject* parent = nullptr);
    ~clsMakros() override;

    // The macros, created on first read; a set replaces them.
    colMakros* Makros();
    void setMakros(std::unique_ptr<colMakros> makros);

    // Path of the macro file, "" when none; its file name (also the key and
    // text of its project-tree node).
    QString DateiPfad() const { return m_datei.DateiPfad(); }
    void setDateiPfad(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The macro file was not read whole: it is not written over unasked.
    bool DateiUnvollstaendig() const { return m_datei.Unvollstaendig(); }
    // Reads the macro file (an empty path: the known one, else one chosen
    // in the open dialog) and adds its macros to those there; a macro whose
    // key is taken gets a free one. Both layouts are read ("Version 1.0"
    // without protecting turnouts). Steps whose diagram or element is not
    // in the project are kept as they were read, and the user is told.
    // Enters the file under "Zusätze" in the project tree when macros are
    // held then. True when the file was read whole; a file read in part
    // keeps what was read, is reported once and not written over without
    // asking.
    virtual bool Laden(const QString& pfad);
    // Writes all macros to the macro file ("Version 1.1"): to pfad, else to
    // the known file, else to one chosen in the save dialog. False when
    // nothing was written.
    virtual bool Speichern(const QString& pfad);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }

    // Opens / closes the macro overview.
    void ShowMakrouebersicht();
    void HideMakrouebersicht();
    // Whether the overview is open.
    bool MakrouebersichtSichtbar() const { return m_sichtbar; }

    // A cell clicked in the macro mode (element none for an empty cell);
    // geschaltet tells that the click switched it. While the macro editor is
    // open the editor takes the element as a step of the macro being
    // edited; otherwise nothing happens.
    virtual void Schritt(clsGleisbild* gleisbild, clsElemente* element, bool geschaltet);

private:
    // Tells the user of the steps of the macros read (from position ab on)
    // whose diagram or element is not in the project.
    void FremdeSchritteMelden(int ab) const;

    clsDatendatei m_datei;
    std::unique_ptr<colMakros> m_makros;
    bool m_sichtbar = false;
};
