#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class clsElemente;
class clsGleisbild;

// One step of the undo or redo stack: a change of the cells of a diagram,
// made by drawing or erasing a symbol (a single-cell step) or by a block
// operation of the clipboard (a block step).
//
// The step records the change as it is made, in order: every element taken
// out of the grid, whole (with its records, unregistered) and with its
// place in the grid's order, which the step then holds; and every element
// put in. Taking the step back undoes these in reverse order, so the very
// elements come back to their cells and to their places in the order, and
// what the step put in goes into the inverse step; taking that one back
// makes the change again. A multi-cell symbol is always taken out whole.
class clsUndoStep : public QObject
{
    Q_OBJECT

public:
    explicit clsUndoStep(QObject* parent = nullptr);
    // Drops the elements the step holds.
    ~clsUndoStep() override;

    // The diagram that was changed.
    clsGleisbild* Gleisbild() const;
    void setGleisbild(clsGleisbild* gleisbild);

    // Recording the change, in the order it is made. Herausnehmen takes the
    // element under the key out of the diagram and holds it (nothing for an
    // empty cell); SymbolHerausnehmen does so with every cell of the symbol
    // that the cell x, y belongs to. Eingesetzt notes an element that the
    // change put into the diagram.
    void Herausnehmen(const QString& key);
    void SymbolHerausnehmen(int x, int y);
    void Eingesetzt(const clsElemente* element);
    // Takes the change back on the diagram and records what that does into
    // gegen, the inverse step. Afterwards this step holds nothing.
    void Umkehren(clsUndoStep* gegen);
    // The cells the change touched.
    QList<QPoint> Zellen() const;

    // The element that stood in the step's cell (x, y) before the change,
    // held by the step; none when the cell was empty (and in block steps).
    clsElemente* Element() const;
    QString ElementKey() const;
    qint16 ElementTyp() const;

    // Name of the operation: "Zeichnen", "Löschen", "Einfügen",
    // "Ausschneiden", "Bereich löschen".
    QString Eigenschaft() const { return m_eigenschaft; }
    void setEigenschaft(const QString& name) { m_eigenschaft = name; }
    // The cell clicked; in a block step the first corner of the rectangle.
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
    // Block step: its number.
    qint32 SequenzNr() const { return m_sequenzNr; }
    void setSequenzNr(qint32 nummer) { m_sequenzNr = nummer; }

private:
    // One change of the grid: an element taken out (held here, with its
    // place in the order before it went) or put in.
    struct Aktion
    {
        bool heraus = false;
        int position = 0;
        QString key;
        QPoint zelle;
        std::unique_ptr<clsElemente> element;
    };
    const Aktion* Vorher() const;

    QPointer<clsGleisbild> m_gleisbild;
    std::vector<Aktion> m_aktionen;
    QString m_eigenschaft;
    qint16 m_x = 0;
    qint16 m_y = 0;
    qint16 m_zielX = 0;
    qint16 m_zielY = 0;
    bool m_feld = false;
    qint32 m_sequenzNr = 0;
};
