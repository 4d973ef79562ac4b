#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class clsEBaum;
class colEBaeume;
class colFunktionen;

// The decisions manager: the decision trees and their file (rex). It holds
// the fixed catalogue of train functions that boxes, contacts and exit rules
// name by number, and the editing of trees: a new tree or a copy of a stored
// one is edited apart and taken into the list only when the editor closes
// with OK.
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
    // The known file was not read whole: saving over it asks first.
    bool DateiUnvollstaendig() const { return m_datei.Unvollstaendig(); }
    // Reads the decisions file (an empty path: the known one, else one
    // chosen in the open dialog) and adds its trees to those present; a tree
    // whose key is present already is not taken in. With at least one tree
    // the file is entered under "Zusätze" in the project tree. False when
    // the file was not read whole (what was read stays, and the user is
    // told) or there is none.
    virtual bool Laden(const QString& pfad);
    // Writes every tree to pfad, else to the known file, else (and with
    // speichernUnter always) to one chosen in the save dialog.
    virtual bool Speichern(const QString& pfad, bool speichernUnter = false);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }

    // Opens / closes the decision overview. Closing it ends an edit that
    // is still open, without storing it.
    void ShowUebersicht();
    void HideUebersicht();
    // Whether the overview is open.
    bool UebersichtSichtbar() const { return m_uebersicht; }

    // The area the overview shows: 0 route finding, 1 train influence. New
    // trees belong to it.
    qint16 Bereich() const { return m_bereich; }
    void setBereich(qint16 bereich) { m_bereich = bereich; }
    // Keys of the stored trees of the area, in list order: the rows of the
    // overview.
    QStringList EntscheideAuflisten() const;

    // Starts editing a new tree of the area: a fresh clock key, named
    // "EBaum" and the number of trees plus one. It is not in the list yet.
    void NewEntsch();
    // Starts editing the stored tree with that key (the overview's selected
    // row): on a copy with copies of its options. A key that names no
    // tree does nothing.
    void EditEntsch(const QString& key);
    // Removes the stored tree with that key, without asking.
    void DeleteEntsch(const QString& key);
    // The tree the editor works on, nullptr while no edit is open; whether
    // it is a new one.
    clsEBaum* EBaum() const { return m_bearbeitet.get(); }
    bool Neu() const { return m_neu; }
    // Ends the edit. With uebernommen (OK) the edited tree replaces the
    // stored tree with its key, or is added when new, at the end of the
    // list; otherwise it is dropped and the stored tree stays as it was.
    void HideEntscheide(bool uebernommen);

private:
    // "EB" and the clock number, the next free one when a tree has it.
    QString NeuerKey();

    clsDatendatei m_datei;
    bool m_uebersicht = false;
    qint16 m_bereich = 0;
    std::unique_ptr<colFunktionen> m_funktionen;
    std::unique_ptr<colEBaeume> m_baeume;
    std::unique_ptr<clsEBaum> m_bearbeitet;
    bool m_neu = false;
};
