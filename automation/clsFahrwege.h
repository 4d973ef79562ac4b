#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class clsAlternativAnzeige;
class clsAusFahrweg;
class clsAusfahrtRegelAnzeige;
class clsBelegungsAnzeige;
class clsElemente;
class clsFahrwegeAnzeige;
class clsFunktion;
class clsGleisbild;
class clsZug;
class clsZugbox;

// The exit rules of train-number boxes ("Fahrwege" here are the per-box
// exit rules, not the route macros of clsMakros, which the project file
// and the macro windows call "Fahrwege"): the editing of the rules in their
// window, and at run time the choice of the rule that fits a leaving train
// and the route it names.
//
// The editing (mode 4) works on one current box, chosen by a click on the
// diagram and framed there. An edit (a rule, or a condition of the box's
// lock or reservation list) belongs to the box and the side it was opened
// on until it ends, whatever is clicked or shown meanwhile; while a rule is
// edited, clicks on boxes pick its target, shown by the diagram window's
// marker. The window and its dialogs are reached through their interfaces,
// made by the factory the main window installs; they report the user's
// actions to the slots below.
class clsFahrwege : public QObject
{
    Q_OBJECT

public:
    struct FensterFabrik
    {
        std::function<clsFahrwegeAnzeige*(clsFahrwege*)> fahrwege;
        std::function<clsAusfahrtRegelAnzeige*(clsFahrwege*)> regel;
        std::function<clsAlternativAnzeige*(clsFahrwege*)> alternative;
        std::function<clsBelegungsAnzeige*(clsFahrwege*)> belegung;
    };

    explicit clsFahrwege(QObject* parent = nullptr);
    // Ends an open edit and unloads the window and dialogs.
    ~clsFahrwege() override;

    static void setFensterFabrik(FensterFabrik fabrik);

    // Entering mode 4: opens the window on the side "LO", no box chosen.
    void ShowForm();
    // Leaving mode 4: cancels an open edit, erases the frame, forgets the
    // box and unloads the window.
    void HideForm();
    // Whether the window is open.
    bool FormSichtbar() const { return m_sichtbar; }

    // A left click in mode 4 (element none for an empty cell). A companion
    // cell stands for its box. While a rule is edited the box becomes the
    // rule's target (or alternative target) and is checked for a way from
    // the edited box; otherwise it becomes the current box. Anything but a
    // box does nothing.
    virtual void Eintragen(clsGleisbild* gleisbild, clsElemente* element);

    // The current box (none before a click on one) and the area shown.
    clsElemente* Zugbox() const;
    QString Bereich() const { return m_bereich; }
    // The target picked for the rule being edited; none when none.
    clsElemente* AktuellesZiel() const;
    // Whether a rule or a condition is being edited.
    bool RegelOffen() const { return m_edit == Edit::Regel; }
    bool BedingungOffen() const { return m_edit == Edit::Belegung; }
    // The alternative of the rule being edited: a target box or a function.
    clsElemente* ZielElement2() const;
    void setZielElement2(clsElemente* element);
    clsFunktion* Funktion2() const;
    void setFunktion2(clsFunktion* funktion);

public Q_SLOTS:
    // The window: another tab, "Neue Option", "Option bearbeiten", "Option
    // löschen" (with the selected row's key), an occupancy option (0, 1,
    // -1), and its close box (leaves mode 4).
    void fWege_Bereichswechsel(const QString& key);
    void fWege_NewItme();
    void fWege_EditItem(const QString& key);
    void fWege_DeleteItem(const QString& key);
    void fWege_Regeltyp(qint16 wert);
    void fWege_Geschlossen();
    // The rule dialog: "OK" (checks, then stores), "Abbrechen" or its close
    // box, "Bearbeiten".
    void RegelOK();
    void HideEdit(bool ok);
    void ShowAlternative();
    // The alternative dialog: "OK", "Abbrechen" or its close box.
    void HideAlternative(bool ok);
    // The condition dialog: "OK" (checks, then stores), "Abbrechen" or its
    // close box.
    void BedingungOK();
    void fResSper_FormClose(bool ok);

public:

    // Sends a train out of a box by the box's exit rules and gives the key
    // of the route set, "" when none was set. The side searched follows the
    // running direction (1 and 4 the RU side, any other the LO side); the
    // direction is handed to the route engine, which may change it. zug
    // none: the box's own train; without a train nothing is tried. The
    // rule is the first of the side whose criterion is the train's display
    // number, else its type's key, else its category's key, else the
    // side's first "otherwise" rule. Its target box is prepared and the
    // route requested; an occupied target queues an entry request of the
    // box there and gives "". Without a target box the rule's function
    // decides: 201 (also none) the route along the present target
    // positions, 202 the way to the next free box first. A failed 201 route
    // or a target route that failed to set tries the rule's alternative
    // (alternative true) once. wiederholen goes to the route engine
    // unchanged (non-zero: drop the box's timed exit when the route ends
    // in an entry request).
    // The route engine runs it for the train of a new train route before
    // it walks the route's overlap; tests replace it.
    virtual QString Ausfahren(clsZugbox* box, qint16& richtung, qint16 wiederholen, clsZug* zug,
                              bool alternative);

private:
    enum class Edit { Keine, Regel, Belegung };

    clsFahrwegeAnzeige* Fenster() const;
    clsAusfahrtRegelAnzeige* Regeldialog() const;
    clsAlternativAnzeige* Alternativdialog() const;
    clsBelegungsAnzeige* Belegungsdialog() const;
    void FormularFuellen();
    void RahmenZeigen(bool zeigen);
    void setAktuellesZiel(clsElemente* element);
    void ZielPruefen();
    bool RegelOeffnen();
    bool BedingungOeffnen();
    void BelegungBeenden();
    // Shows a message when no box is chosen; true when one is.
    bool BoxGewaehlt() const;
    // The replace question for a criterion; true for "Ja".
    bool Ersetzen(const QString& text) const;
    // The checks of both dialogs' "OK" for the condition; true when passed.
    bool BedingungGueltig(qint16 art, const QString& key, const QString& nummer) const;
    clsZugbox* EditBox() const;

    clsAusFahrweg* RegelFinden(qint16 seite, clsZugbox* box, clsZug* zug) const;
    // The route out of the box by a function (none: 201): "" when none.
    QString NachFunktion(qint16 id, clsZugbox* box, qint16& richtung, qint16 wiederholen, clsZug* zug) const;

    bool m_sichtbar = false;
    // The window and dialogs, while they exist (the object beside the
    // interface tells when the main window took one with it).
    clsFahrwegeAnzeige* m_fWege = nullptr;
    QPointer<QObject> m_fWegeObjekt;
    clsAusfahrtRegelAnzeige* m_fRegeln = nullptr;
    QPointer<QObject> m_fRegelnObjekt;
    clsAlternativAnzeige* m_fAlternative = nullptr;
    QPointer<QObject> m_fAlternativeObjekt;
    clsBelegungsAnzeige* m_fResSper = nullptr;
    QPointer<QObject> m_fResSperObjekt;

    QPointer<clsElemente> m_zugbox;
    QPointer<clsGleisbild> m_gleisbild;
    QString m_bereich = QStringLiteral("LO");
    // The frame as it was drawn, so that it comes off exactly.
    QPointer<clsGleisbild> m_rahmenGleisbild;
    QRect m_rahmen;

    // The open edit: its kind, the box and side it belongs to, new or the
    // key of the entry edited.
    Edit m_edit = Edit::Keine;
    QPointer<clsElemente> m_editBox;
    qint16 m_editSeite = 0;
    bool m_neu = false;
    QString m_schluessel;
    QPointer<clsElemente> m_ziel;
    QPointer<clsGleisbild> m_markeGleisbild;
    bool m_alternative = false;
    QPointer<clsElemente> m_geparkt;
    QPointer<clsElemente> m_ziel2;
    QPointer<clsFunktion> m_funktion2;
};
