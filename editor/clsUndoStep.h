#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class clsElemente;
class clsGleisbild;

// One step of the undo or redo stack: a change of one cell of a diagram, or
// of a block of cells.
//
// A single-cell step holds the element that stood in the cell before the
// change, taken out of the grid whole (with its records, unregistered), so
// that undoing the step puts that very element back. A block step keeps the
// content its rectangle had before the change as cells of the hidden
// diagram "System" under its block number; when the step goes, it removes
// those cells.
class clsUndoStep : public QObject
{
    Q_OBJECT

public:
    explicit clsUndoStep(QObject* parent = nullptr);
    // A block step removes its cells from "System".
    ~clsUndoStep() override;

    // The diagram that was changed.
    clsGleisbild* Gleisbild() const;
    void setGleisbild(clsGleisbild* gleisbild);
    // The element that stood in the cell before the change, held by the
    // step; none when the cell was empty (and in block steps). Its key and
    // symbol number are kept with the step as well.
    clsElemente* Element() const { return m_element.get(); }
    void setElement(std::unique_ptr<clsElemente> element);
    // Hands the held element over (undo puts it back into the grid).
    std::unique_ptr<clsElemente> ElementNehmen();
    QString ElementKey() const { return m_elementKey; }
    qint16 ElementTyp() const { return m_elementTyp; }
    // Name of the operation: "Zeichnen", "Löschen", "Einfügen",
    // "Ausschneiden", "Bereich löschen".
    QString Eigenschaft() const { return m_eigenschaft; }
    void setEigenschaft(const QString& name) { m_eigenschaft = name; }
    // The cell (a step with an element takes its cell from the element);
    // in a block step the first corner of the rectangle.
    qint16 x() const { return m_x; }
    void setx(qint16 x) { m_x = x; }
    qint16 y() const { return m_y; }
    void sety(qint16 y) { m_y = y; }
    // Block step: the second corner of the rectangle.
    qint16 zielX() const { return m_zielX; }
    void setzielX(qint16 x) { m_zielX = x; }
    qint16 zielY() const { return m_zielY; }
    void setzielY(qint16 y) { m_zielY = y; }
    // True: a block step.
    bool Feld() const { return m_feld; }
    void setFeld(bool feld) { m_feld = feld; }
    // Block step: the number under which the rectangle's former content is
    // kept in "System".
    qint32 SequenzNr() const { return m_sequenzNr; }
    void setSequenzNr(qint32 nummer) { m_sequenzNr = nummer; }

    // The key of a stored block cell: "E", the block number, then the
    // column and row offsets with three places each.
    static QString Blockschluessel(qint32 nummer, int dx, int dy);

private:
    QPointer<clsGleisbild> m_gleisbild;
    std::unique_ptr<clsElemente> m_element;
    QString m_elementKey;
    qint16 m_elementTyp = -1;
    QString m_eigenschaft;
    qint16 m_x = 0;
    qint16 m_y = 0;
    qint16 m_zielX = 0;
    qint16 m_zielY = 0;
    bool m_feld = false;
    qint32 m_sequenzNr = 0;
};
