#pragma once

#include "app/clsDatendatei.h"
#include "interlocking/clsMakroEditor.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class clsElemente;
class clsGleisbild;
class clsMakroEditorAnzeige;
class clsMakrouebersichtAnzeige;
class clsMakro;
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
    // The file itself: the project's save prepares it with the others.
    clsDatendatei& Datendatei() { return m_datei; }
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
    // The records of the file as a save writes them.
    void Inhalt(clsDateiSchreiber& datei);
    // Forgets the file.
    void DateiVergessen() { m_datei.Vergessen(); }

    // Opens / closes the macro overview ("Fahrwege", one row per stored
    // macro). An open editor stays open.
    void ShowMakrouebersicht();
    void HideMakrouebersicht();
    // Whether the overview is open; its window (none without a maker).
    bool MakrouebersichtSichtbar() const { return m_sichtbar; }
    clsMakrouebersichtAnzeige* Uebersicht() const;
    // The overview was closed by its close box: the macro mode ends.
    void UebersichtGeschlossen(clsMakrouebersichtAnzeige* fenster);

    // Opens the editor with a new macro ("Fahrweg" and the number of
    // stored macros plus one), or with a copy of the stored macro with that
    // key; the stored macros change only when the editor is confirmed.
    // While an editor is open it only comes to the front.
    void NewMakro();
    void EditMakro(const QString& key);
    // Deletes the macro of the overview's selected row after asking.
    void DeleteMakro();
    // Closes the editor (its OK, Abbrechen and close box come here): its
    // markers go, the positions it showed go back, and a confirmed macro
    // is stored under its key (an edited one moves to the end of the
    // list, its row keeps its place).
    void HideEditor();
    // The open editor, none when none is open; whether it holds a new
    // macro not stored yet.
    clsMakroEditor* Editor() const { return m_editor.data(); }
    bool EditorAktiv() const { return !m_editor.isNull(); }
    bool NeuAngelegt() const { return m_neuAngelegt; }

    // The makers of the two windows, installed by the main window.
    using UebersichtFabrik = std::function<clsMakrouebersichtAnzeige*(clsMakros*)>;
    using EditorFabrik = std::function<clsMakroEditorAnzeige*(clsMakroEditor*)>;
    static void setUebersichtFabrik(UebersichtFabrik fabrik);
    static void setEditorFabrik(EditorFabrik fabrik);
    static clsMakroEditorAnzeige* EditorFenster(clsMakroEditor* editor);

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
    void EditorOeffnen(std::unique_ptr<clsMakro> makro, bool neu);

    bool m_sichtbar = false;
    clsMakrouebersichtAnzeige* m_uebersicht = nullptr;
    QPointer<QObject> m_uebersichtObjekt;
    QPointer<clsMakroEditor> m_editor;
    bool m_neuAngelegt = false;
};
