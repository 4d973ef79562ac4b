#pragma once

#include <QHash>
#include <QPointer>
#include <QTreeWidget>

class clsEigenBox;
class clsEigenZelle;

// The property grid on the screen: one row per group heading, the cells
// below their heading with caption and value. It shows a clsEigenBox and
// keeps nothing of its own; a value the user commits goes to the cell.
// Plain cells are edited as text (never longer than MaxLength, and a longer
// stored value is not cut by showing it), lists by their entries, yes/no
// cells by their tick, colour cells in the colour dialog of the dialog
// service. Read-only cells are shown greyed.
class clsEigenGitter : public QTreeWidget
{
    Q_OBJECT

public:
    explicit clsEigenGitter(QWidget* parent = nullptr);
    ~clsEigenGitter() override;

    clsEigenBox* Box() const;
    void setBox(clsEigenBox* box);

    // Builds the rows from the box now. After a Refresh of the box this
    // happens once the event loop runs, so a change the user commits never
    // removes the row it comes from.
    void Neuaufbau();

    // The row of a cell (by the cell or its key); none while it is not shown.
    QTreeWidgetItem* Zeile(const clsEigenZelle* zelle) const;
    QTreeWidgetItem* Zeile(const QString& key) const;
    // The cell of a row or an index; none for a heading or a cell gone.
    clsEigenZelle* Zelle(const QTreeWidgetItem* zeile) const;
    clsEigenZelle* Zelle(const QModelIndex& index) const;

    // The user's commit of a value to the cell of an index.
    void Uebernehmen(const QModelIndex& index, const QVariant& wert);

protected:
    bool edit(const QModelIndex& index, EditTrigger ausloeser, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Planen();
    void ZeileZeigen(QTreeWidgetItem* zeile, const clsEigenZelle* zelle);
    void Angehakt(QTreeWidgetItem* zeile, int spalte);

    QPointer<clsEigenBox> m_box;
    QHash<const QTreeWidgetItem*, QPointer<clsEigenZelle>> m_zellen;
    QList<QMetaObject::Connection> m_verbindungen;
    bool m_geplant = false;
    bool m_fuellen = false;
};
