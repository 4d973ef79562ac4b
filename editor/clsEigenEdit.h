#pragma once

#include <QObject>
#include <QPointer>

class clsElemente;
class clsGleisbild;

// The property editor of diagram elements and its window.
class clsEigenEdit : public QObject
{
    Q_OBJECT

public:
    explicit clsEigenEdit(QObject* parent = nullptr);
    ~clsEigenEdit() override;

    // Opens the property window (false: at its saved place, with the active
    // diagram's properties); HideForm closes it.
    void ShowForm(bool wert);
    void HideForm();
    // Whether the property window is open.
    bool FormSichtbar() const { return m_sichtbar; }

    // Takes a clicked element (none: the diagram itself) as the one whose
    // properties are shown.
    virtual void Eintragen(clsGleisbild* gleisbild, clsElemente* element);
    // Pairs the level link being edited with a second clicked level-link
    // element, both ways.
    virtual void Secundaer(clsGleisbild* gleisbild, clsElemente* element);

    // What the editor shows: a diagram and one of its elements (none for the
    // diagram's own properties).
    clsGleisbild* Gleisbild() const;
    clsElemente* Element() const;

private:
    bool m_sichtbar = false;
    QPointer<clsGleisbild> m_gleisbild;
    QPointer<clsElemente> m_element;
};
