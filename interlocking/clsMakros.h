#pragma once

#include "app/clsPlatzhalterDatei.h"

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
    // The file is held without its macros read: it stays as it is.
    bool DateiUngelesen() const { return m_datei.Ungelesen(); }
    // Takes the macro file (an empty path: the known one, else one chosen in
    // the open dialog) and enters it under "Zusätze" in the project tree. The
    // macros are not read yet: the file is kept as it is. False when there
    // is no such file or none was chosen.
    virtual bool Laden(const QString& pfad);
    // Saves the macro file: to pfad, else to the known file, else to one
    // chosen in the save dialog. A file held unread is copied to a new place.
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
    clsPlatzhalterDatei m_datei;
    std::unique_ptr<colMakros> m_makros;
    bool m_sichtbar = false;
};
