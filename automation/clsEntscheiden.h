#pragma once

#include "app/clsPlatzhalterDatei.h"

#include <QObject>
#include <QString>

#include <memory>

class colEBaeume;
class colFunktionen;

// The decisions manager: the decision trees and their file (rex). It holds
// the fixed catalogue of train functions that boxes, contacts and exit rules
// name by number.
class clsEntscheiden : public QObject
{
    Q_OBJECT

public:
    explicit clsEntscheiden(QObject* parent = nullptr);
    ~clsEntscheiden() override;

    colFunktionen* Funktionen();
    void setFunktionen(std::unique_ptr<colFunktionen> funktionen);

    // The decision trees, created on first read; a set replaces them.
    colEBaeume* EBaeume();
    void setEBaeume(std::unique_ptr<colEBaeume> baeume);

    // Path of the decisions file, "" when none; its file name (also the key
    // and text of its project-tree node).
    QString DateiPfad() const { return m_datei.DateiPfad(); }
    void setDateiPfad(const QString& pfad) { m_datei.setDateiPfad(pfad); }
    QString Datei() const { return m_datei.Datei(); }
    // The file is held without its trees read: it stays as it is.
    bool DateiUngelesen() const { return m_datei.Ungelesen(); }
    // Takes the decisions file (an empty path: the known one, else one
    // chosen in the open dialog) and enters it under "Zusätze" in the
    // project tree. The trees are not read yet: the file is kept as it is.
    // False when there is no such file or none was chosen.
    virtual bool Laden(const QString& pfad);
    // Saves the decisions file: to pfad, else to the known file, else to one
    // chosen in the save dialog. A file held unread is copied to a new place.
    virtual bool Speichern(const QString& pfad);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }

    // Opens / closes the decision overview.
    void ShowUebersicht();
    void HideUebersicht();
    // Whether the overview is open.
    bool UebersichtSichtbar() const { return m_uebersicht; }

private:
    clsPlatzhalterDatei m_datei;
    bool m_uebersicht = false;
    std::unique_ptr<colFunktionen> m_funktionen;
    std::unique_ptr<colEBaeume> m_baeume;
};
