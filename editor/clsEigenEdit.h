#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class clsEigenAnzeige;
class clsEigenBox;
class clsElemente;
class clsGleisbild;

// The property editor of the properties mode. Its grid (prbEigen) shows the
// data of one diagram element by the element's kind, or the diagram's own
// cells; the edited element carries a selection mark on its diagram; a
// right click on a second level link pairs it with the edited one. The grid
// lives here, so the editor works without a window. The window
// "Eigenschaften" shows the grid and is reached through clsEigenAnzeige,
// made by the factory the main window installs.
class clsEigenEdit : public QObject
{
    Q_OBJECT

public:
    using AnzeigeFabrik = std::function<clsEigenAnzeige*(clsEigenEdit*)>;

    explicit clsEigenEdit(QObject* parent = nullptr);
    // Unloads the window.
    ~clsEigenEdit() override;

    // Makes the property window (installed by the main window; none: no
    // window).
    static void setAnzeigeFabrik(AnzeigeFabrik fabrik);

    // False (entering mode 2): makes the window on first use and shows it at
    // PropEditX, PropEditY, with the cells of the diagram in the active
    // diagram window; when the active window is none, the grid is empty.
    // True (the window is unloaded): erases the selection mark, forgets the
    // element and keeps the window's place. It does not close the window.
    void ShowForm(bool wert);
    // Leaving mode 2: hides the window, keeping its place, and unloads it
    // as above.
    void HideForm();
    // Whether the property window is open (between ShowForm(false) and
    // HideForm, also without a window).
    bool FormSichtbar() const { return m_sichtbar; }
    // The user closed the window, which stood at left, top (twips): in mode
    // 2 the mode ends (which hides the window); otherwise the place is kept
    // and the window unloaded.
    void FormGeschlossen(float links, float oben);

    // A left click in mode 2: the clicked element (none: the diagram itself)
    // becomes the one shown. A companion cell of a multi-cell symbol stands
    // for its main cell; one whose main cell is empty shows the diagram.
    virtual void Eintragen(clsGleisbild* gleisbild, clsElemente* element);
    // A right click in mode 2 on a level link while a level link is edited:
    // each of the two leads to the other from then on.
    virtual void Secundaer(clsGleisbild* gleisbild, clsElemente* element);
    // The user changed the cell with this key to wert: the value goes into
    // the field of the shown element's record that the key names, and the
    // element is drawn again where the field shows. A value that is no
    // whole number of the field's range is refused with a message, the cell
    // set back and the record left as it was. With no element shown only
    // "FormCaption" (the diagram's name) applies.
    void Aenderungen(const QString& key, const QVariant& wert);

    // What the editor shows: a diagram and one of its elements (none for the
    // diagram's own properties).
    clsGleisbild* Gleisbild() const;
    clsElemente* Element() const;
    // The grid.
    clsEigenBox* prbEigen() const { return m_box.get(); }
    // The window, while it exists.
    clsEigenAnzeige* Form() const;
    // Help topic of the shown element's kind (0: none); F1 in the window
    // opens it.
    int Hilfethema() const { return m_hilfethema; }
    // The selection mark shown: its rectangle in pixels on the picture of
    // its diagram; empty while none is shown.
    QRect Markierung() const { return m_markeGezeigt ? m_marke : QRect(); }

private:
    void Entladen();
    void GleisbildZellen(clsGleisbild* gleisbild);
    void ElementZellen(clsElemente* element);
    void RahmenZeichnen();
    void KontaktZellen(bool zeigen, clsElemente* element);
    void StellinterfaceZelle(clsElemente* element);
    void RueckinterfaceZelle(clsElemente* element);
    void Stellung(clsElemente* element, const QString& key, const QVariant& wert);
    void Signaltyp(clsElemente* element, const QVariant& wert);
    void KontaktOderGrenze(clsElemente* element, const QString& key, const QVariant& wert);
    void Ablehnen(const QString& key, qint64 kleinste, qint64 groesste, const QVariant& alt);
    // A signal's or a box's name that another signal or box of the project
    // has already: one warning naming that element; the name stays.
    void NamenPruefen(clsElemente* element, const QString& namen);
    // The mark over the shown element, once, after the element was drawn.
    void MarkeZeigen();
    void PlatzMerken(float links, float oben);

    std::unique_ptr<clsEigenBox> m_box;
    clsEigenAnzeige* m_form = nullptr;
    QPointer<QObject> m_formObjekt;
    bool m_sichtbar = false;
    QPointer<clsGleisbild> m_gleisbild;
    QPointer<clsElemente> m_element;
    int m_hilfethema = 0;
    // The mark as it was put on the picture, so that it comes off exactly.
    bool m_markeGezeigt = false;
    QPointer<clsGleisbild> m_markeGleisbild;
    QRect m_marke;
};
