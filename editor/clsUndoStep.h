#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class clsElemente;
class clsGleisbild;

// One step of the undo or redo stack: a change of one cell of a diagram
// (or of a block of cells).
class clsUndoStep : public QObject
{
    Q_OBJECT

public:
    explicit clsUndoStep(QObject* parent = nullptr);
    ~clsUndoStep() override;

    // The diagram that was changed.
    clsGleisbild* Gleisbild() const;
    void setGleisbild(clsGleisbild* gleisbild);
    // The element that stood in the cell before the change; none when the
    // cell was empty. Its key and symbol number are kept with the step, as
    // the element itself may leave the grid.
    clsElemente* Element() const;
    void setElement(clsElemente* element);
    QString ElementKey() const { return m_elementKey; }
    qint16 ElementTyp() const { return m_elementTyp; }
    // Name of the operation: "Zeichnen", "Löschen", "Einfügen",
    // "Ausschneiden", "Bereich löschen".
    QString Eigenschaft() const { return m_eigenschaft; }
    void setEigenschaft(const QString& name) { m_eigenschaft = name; }
    // The cell (set for "Zeichnen").
    qint16 x() const { return m_x; }
    void setx(qint16 x) { m_x = x; }
    qint16 y() const { return m_y; }
    void sety(qint16 y) { m_y = y; }

private:
    QPointer<clsGleisbild> m_gleisbild;
    QPointer<clsElemente> m_element;
    QString m_elementKey;
    qint16 m_elementTyp = -1;
    QString m_eigenschaft;
    qint16 m_x = 0;
    qint16 m_y = 0;
};
