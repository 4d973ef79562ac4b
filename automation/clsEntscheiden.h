#pragma once

#include "app/clsDatendatei.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QList>

#include <functional>
#include <memory>

class clsEBaum;
class clsEOption;
class clsEntscheidVWAnzeige;
class clsEntscheideAnzeige;
class colEBaeume;
class colFunktionen;

// The decisions manager: the decision trees and their file (rex). It holds
// the fixed catalogue of train functions that boxes, contacts and exit rules
// name by number, and the editing of trees: a new tree or a copy of a stored
// one is edited apart and taken into the list only when the editor closes
// with OK. In mode 6 it shows the tree manager "Entscheide verwalten" and
// the tree editor "Entscheiden"; the windows are reached through
// clsEntscheidVWAnzeige and clsEntscheideAnzeige, made by the makers the
// main window installs (without them the editing runs without windows).
class clsEntscheiden : public QObject
{
    Q_OBJECT

public:
    using UebersichtFabrik = std::function<clsEntscheidVWAnzeige*()>;
    // The editor is owned by the manager window given.
    using EditorFabrik = std::function<clsEntscheideAnzeige*(clsEntscheidVWAnzeige* besitzer)>;

    explicit clsEntscheiden(QObject* parent = nullptr);
    // Closes the windows still open, without storing.
    ~clsEntscheiden() override;

    static void setUebersichtFabrik(UebersichtFabrik fabrik);
    static void setEditorFabrik(EditorFabrik fabrik);
    // The open windows, or none.
    clsEntscheidVWAnzeige* Uebersicht() const;
    clsEntscheideAnzeige* Editor() const;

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
    // The file itself: the project's save prepares it with the others.
    clsDatendatei& Datendatei() { return m_datei; }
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
    // The records of the file as a save writes them.
    void Inhalt(clsDateiSchreiber& datei);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }

    // Opens / closes the decision overview (the tree manager window, with
    // the trees of the area). Closing it ends an edit that is still open,
    // without storing it.
    void ShowUebersicht();
    void HideUebersicht();
    // Whether the overview is open.
    bool UebersichtSichtbar() const { return m_uebersicht; }

    // The area the overview shows: 0 route finding, 1 train influence. New
    // trees belong to it. Setting it lists that area's trees anew.
    qint16 Bereich() const { return m_bereich; }
    void setBereich(qint16 bereich);
    // Keys of the stored trees of the area, in list order: the rows of the
    // overview.
    QStringList EntscheideAuflisten() const;

    // Starts editing a new tree of the area: a fresh clock key, named
    // "EBaum" and the number of trees plus one. It is not in the list yet.
    // With windows, the editor opens on it. While an editor is open, this
    // and EditEntsch only bring it to the front.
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
    // The manager's rows follow; the editor window goes.
    void HideEntscheide(bool uebernommen);

    // The option edit area of the editor, on the tree being edited.
    // An option's fields as the edit area shows them.
    struct OptionFelder
    {
        qint32 wenn = 0;        // 0 category, 1 type, 2 number, 3 otherwise
        QString kriterium;      // the key of a category or type, or a number
        qint16 befehltyp = 1;   // 1 function, 2 route macro, 3 tree
        qint32 befehl = 0;      // the consequence's number
    };
    struct Eintrag
    {
        QString key;   // a category or type key; the number as text
        QString text;
    };
    // What can be tested for wenn: the categories (0) or the train types
    // (1) with their keys; nothing for the others.
    QList<Eintrag> Bedingungen(qint32 wenn) const;
    // The consequences of a kind in the edited tree's area: the train
    // functions of groups 0 and 2 (route finding) or 0 and 1 (train
    // influence); the route macros; the stored trees of the same area but
    // the edited one. Empty when there is none (the editor then shows
    // "-keine-" and refuses to store).
    QList<Eintrag> Konsequenzen(qint16 befehltyp) const;
    // The edited tree's option with that key; false when there is none.
    bool OptionLesen(const QString& key, OptionFelder& felder) const;
    // Stores the edit area: into the option under zeilenKey, or, with neu,
    // into a new option under a key no option of the tree has. A second
    // "otherwise" option is refused with a message. Writes the option's row.
    // The option's key; "" when nothing was stored.
    QString OptionEintragen(bool neu, const QString& zeilenKey, const OptionFelder& felder);
    // Removes the edited tree's option with that key.
    void OptionLoeschen(const QString& key);
    // The four texts of an option's row: test, value, kind, consequence.
    QStringList ZeilenTexte(const clsEOption* option) const;
    // Writes an option's row in the editor: with ersetzen the selected row.
    void ItemEdit(const clsEOption* option, bool ersetzen);
    // "OK" of the editor: takes name and description; an empty name is
    // refused with a message and the edit stays open (false).
    bool EditorOK(const QString& name, const QString& beschreibung);

private:
    // "EB" and the clock number, the next free one when a tree has it.
    QString NeuerKey();
    // Opens the editor window on the edited tree, when there is a maker.
    void EditorOeffnen();
    void EditorSchliessen();
    // The area of the edited tree, else the overview's.
    qint16 EditBereich() const;

    clsDatendatei m_datei;
    bool m_uebersicht = false;
    qint16 m_bereich = 0;
    std::unique_ptr<colFunktionen> m_funktionen;
    std::unique_ptr<colEBaeume> m_baeume;
    std::unique_ptr<clsEBaum> m_bearbeitet;
    bool m_neu = false;

    // The windows dispose of themselves; the guards tell whether they are
    // still there.
    clsEntscheidVWAnzeige* m_uebersichtFenster = nullptr;
    QPointer<QObject> m_uebersichtObjekt;
    clsEntscheideAnzeige* m_editor = nullptr;
    QPointer<QObject> m_editorObjekt;
};
