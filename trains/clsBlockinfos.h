#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class clsEinfahrwunsch;
class clsElemente;
class clsGleisbild;
class clsZug;
class clsZugbox;
class clsZugboxAnzeige;

// What the train-box dialog "Blockinfos" shows and does, apart from its
// window: it fills the dialog from one train-number box, marks the box on
// its diagram while the dialog is open, and carries out the buttons. Every
// button ends the dialog.
//
// The central timer runs on while the modal dialog is open, so trains may
// move, routes go and requests be served meanwhile. The dialog shows what
// was there when it opened; a button acts only where the state at the click
// still allows it, and otherwise does nothing:
//   - a train is put in only while it stands in no box;
//   - the box's train is deleted only while it is still the train shown;
//   - an exit is completed or dissolved only while the route shown still
//     leads out of the box;
//   - a request is dropped only while it is still queued.
class clsBlockinfos
{
public:
    explicit clsBlockinfos(clsZugboxAnzeige* anzeige);
    ~clsBlockinfos();

    void setGleisbild(clsGleisbild* gleisbild);
    // Fills the dialog for the box of the element and marks the box.
    void setElement(clsElemente* element);

    // The buttons.
    void Einsetzen();
    void ZugLoeschen();
    // Completes (flag false: the route hands its train over to the target
    // box) or dissolves (true: the train stays) the exit.
    void AusfahrtFreigeben(bool zugBleibt);
    void ZufahrtLoeschen();
    void Abbrechen();

    // The dialog closes, whichever way: the marker goes, element and
    // diagram are dropped. Runs once.
    void Beenden();

private:
    clsZugbox* Box() const;
    void Marke(bool sichtbar);
    void Schliessen();

    clsZugboxAnzeige* m_anzeige;
    QPointer<clsGleisbild> m_gleisbild;
    QPointer<clsElemente> m_element;
    // What the dialog shows.
    QPointer<clsZug> m_zug;
    QString m_fsKey;
    QHash<QString, QPointer<clsEinfahrwunsch>> m_zufahrten;
    bool m_markiert = false;
};
