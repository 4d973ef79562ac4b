#pragma once

#include <QStyledItemDelegate>

class clsEigenGitter;

// The editors of the property grid's value column: a text field for plain
// cells, a choice of the entries for lists. Each commits through the grid
// to its cell; a text left as it was commits nothing.
class clsEigenDelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit clsEigenDelegat(clsEigenGitter* gitter);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    clsEigenGitter* m_gitter = nullptr;
};
