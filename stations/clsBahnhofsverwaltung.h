#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QString>

#include <functional>
#include <memory>

class Bahnhoefe;
class clsBFZug;
class clsBahnhofAnzeige;
class clsNeueNummerAnzeige;
class clsSperrZug;
class clsZugAusschlussAnzeige;
class clsZugBeinAnzeige;
class clsZugTyp;
class colKZuege;
class clsBahnhof;
class clsBahnhofsgleis;
class clsElemente;
class clsGleisbild;
class colBahnhofsgleise;

// The station manager: the list of all stations of the project, the station
// loaded for editing with the changes made to it, and the departure check
// of the waiting trains.
//
// The editing (mode 8) runs in the window "Bahnhofsverwaltung", the rule
// dialog "Zugbeinflussung" with its number picker "Neue Nummer", and the
// dependency dialog "Anschluss"; they are reached through their interfaces,
// made by the factory the main window installs, and report the user's
// actions to the slots below. One rule dialog and one dependency dialog are
// open at a time: the rule dialog belongs to the station it was opened for,
// the dependency dialog to the rule dialog's working list; closing the rule
// dialog or leaving the mode cancels the dependency dialog first.
class clsBahnhofsverwaltung : public QObject
{
    Q_OBJECT

public:
    struct FensterFabrik
    {
        std::function<clsBahnhofAnzeige*(clsBahnhofsverwaltung*)> editor;
        // The owner is the window object the dialog belongs to.
        std::function<clsZugBeinAnzeige*(clsBahnhofsverwaltung*, QObject* eigner)> regel;
        std::function<clsZugAusschlussAnzeige*(clsBahnhofsverwaltung*, QObject* eigner)> abhaengigkeit;
        std::function<clsNeueNummerAnzeige*(QObject* eigner)> nummer;
    };

    explicit clsBahnhofsverwaltung(QObject* parent = nullptr);
    ~clsBahnhofsverwaltung() override;

    static void setFensterFabrik(FensterFabrik fabrik);

    // Created on first read.
    ::Bahnhoefe* Bahnhoefe();

    // The station departure check of the central timer: in automatic
    // operation every station checks its waiting trains again, so a train
    // that waits to be overtaken goes once the other train has left.
    virtual void Abfahrtkontrolle();
    // Opens (true) or closes the station editor.
    bool VisibleBfEigen() const { return m_bfEigen; }
    void setVisibleBfEigen(bool sichtbar);

    // A station element clicked in the station mode (any of its three
    // cells): its station becomes the loaded one. An empty cell (none) or
    // another element does nothing.
    virtual void BahnhofEintragen(clsGleisbild* gleisbild, clsElemente* element);
    // The train-number box whose drag began on a diagram; the station editor
    // takes it when the drag is dropped on it.
    clsElemente* NewBoxDD() const;
    void setNewBoxDD(clsElemente* element);

    // The loaded station, the element that carries it and its diagram.
    clsBahnhof* AktuellerBahnhof() const;
    clsElemente* AktuellesElement() const;
    clsGleisbild* AktuellesGleisbild() const;
    // The track area being edited: "Bahnhofsgleise", "Einfahrgleise" or
    // "Ausfahrgleise".
    QString AktuellerGleisbereich() const { return m_gleisbereich; }
    // The tracks of the loaded station in the area being edited; none
    // without a loaded station.
    colBahnhofsgleise* Gleisliste() const;

    // The editor's changes to the loaded station; each takes effect at once.
    void fBHF_Bereichswechsel(const QString& bereich);
    // Adds the box of NewBoxDD to the area being edited. A box that is a
    // station track of another station moves here when the user agrees.
    // An entry or exit track is registered with its box at once. Returns
    // the new track, none when nothing was added.
    clsBahnhofsgleis* fBhf_NewGleis();
    // Removes the track under the key from the area being edited and
    // unregisters it from its box.
    void fBHF_DeleteGleis(const QString& key);
    void fBhf_NameChange(const QString& name, const QString& kuerzel);
    void fBHF_DeleteZug(const QString& key);

    // The rule dialog: opens it for the loaded station's rule under the key
    // ("": a new rule); while it is open, brings it forward instead.
    void BfZugBearbeiten(const QString& key);
    // The dependency dialog: opens it for the entry of the working list
    // under the key ("": a new one); while it is open, brings it forward.
    void AbhaengigkeitBearbeiten(const QString& key);
    bool RegelOffen() const;
    bool AbhaengigkeitOffen() const;
    // The station and key of the rule being edited and its working list of
    // dependencies; none while no rule dialog is open.
    clsBahnhof* RegelBahnhof() const;
    QString RegelKey() const { return m_regelKey; }
    colKZuege* KZuegeInArbeit() const { return m_kzInArbeit.get(); }

    // The texts of a rule's row in the editor's rule list and of a
    // dependency's row in the rule dialog's list (with the entry tracks of
    // the station for its direction).
    static QStringList RegelSpalten(const clsBFZug* regel);
    static QStringList AbhaengigkeitSpalten(const clsSperrZug* abh, clsBahnhof* bahnhof);

public Q_SLOTS:
    // The editor window: a track dropped on the track list, the delete
    // buttons (with the selected row's key), another track tab, a name
    // field left, "OK"/"Abbrechen" (nothing: every change is made at
    // once), and its close box (leaves mode 8).
    void fBHF_NewGleis();
    void fBHF_GleisLoeschen(const QString& key);
    void fBHF_ZugLoeschen(const QString& key);
    void fBHF_Bereich(const QString& bereich);
    void fBHF_Name(const QString& name, const QString& kuerzel);
    void fBHF_NewZug();
    void fBHF_EditZug(const QString& key);
    void fBHF_FormClose(bool ok);
    void fBHF_Geschlossen();
    // The rule dialog: "OK" (checks the dwell, then stores), "Abbrechen" or
    // its close box, the dependency buttons, and a new number asked for.
    void fBFahr_OK();
    void fBFahr_FormClose(bool ok);
    void fBFahr_NewZug();
    void fBFahr_EditZug(const QString& key);
    void fBFahr_DeleteZug(const QString& key);
    void fBFahr_NeueNummer();
    // The dependency dialog: "OK" (checks the criterion, then stores),
    // "Abbrechen" or its close box.
    void fAZug_OK();
    void fAZug_FormClose(bool ok);

Q_SIGNALS:
    // Another station was loaded for editing.
    void BahnhofGeladen();

private:
    colBahnhofsgleise* Gleise(clsBahnhof* bahnhof, const QString& bereich) const;
    clsBahnhofAnzeige* Fenster() const;
    clsZugBeinAnzeige* Regeldialog() const;
    clsZugAusschlussAnzeige* Abhaengigkeitsdialog() const;
    void GleiseFuellen();
    void BfZugAnzeigen(const clsBFZug* regel);
    void BahnhofRahmen(bool zeigen);

    bool m_bfEigen = false;
    QPointer<clsElemente> m_newBoxDD;
    QPointer<clsBahnhof> m_aktuellerBahnhof;
    QPointer<clsElemente> m_aktuellesElement;
    QPointer<clsGleisbild> m_aktuellesGleisbild;
    QString m_gleisbereich = QStringLiteral("Bahnhofsgleise");
    std::unique_ptr<::Bahnhoefe> m_bahnhoefe;

    // The windows while they exist (the object beside the interface tells
    // when its owner took one with it).
    clsBahnhofAnzeige* m_fBHF = nullptr;
    QPointer<QObject> m_fBHFObjekt;
    clsZugBeinAnzeige* m_fBFahr = nullptr;
    QPointer<QObject> m_fBFahrObjekt;
    clsZugAusschlussAnzeige* m_fAZug = nullptr;
    QPointer<QObject> m_fAZugObjekt;
    // The frame as it was drawn, so that it comes off exactly.
    QPointer<clsGleisbild> m_rahmenGleisbild;
    QRect m_rahmen;

    // The rule being edited: its station and key, the new number chosen,
    // the working list of its dependencies; the dependency being edited.
    QPointer<clsBahnhof> m_regelBahnhof;
    QString m_regelKey;
    QPointer<clsZugTyp> m_neuTyp;
    qint32 m_neuNummer = 0;
    std::unique_ptr<colKZuege> m_kzInArbeit;
    QString m_abhKey;
    // The waiting time the dependency dialog showed when it opened.
    QString m_abhZeit;
};
