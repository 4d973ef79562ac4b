/*
 * Creates, fills and reads the editors for the value column. The grid translates an index into its
 * cell, and accepted values go back through its Uebernehmen instead of the item model, so the cell
 * stays the owner of the value. The row's text is not written here.
 */
#include "editor/ui/clsEigenDelegat.h"

#include "editor/clsEigenZelle.h"
#include "editor/ui/clsEigenGitter.h"

#include <QComboBox>
#include <QLineEdit>

clsEigenDelegat::clsEigenDelegat(clsEigenGitter* gitter) : QStyledItemDelegate(gitter), m_gitter(gitter) {}

QWidget* clsEigenDelegat::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const clsEigenZelle* zelle = m_gitter->Zelle(index);
    // Yes/no cells are changed by their check box and colours by a dialog, both handled in the
    // grid, so neither gets an editor.
    if (!zelle || !zelle->Enabled() || index.column() != 1 || zelle->Vorlage() == clsEigenZelle::JaNein ||
        zelle->Vorlage() == clsEigenZelle::Farbe)
        return nullptr;
    if (zelle->Auswahl()) {
        auto* auswahl = new QComboBox(parent);
        auswahl->setObjectName(QStringLiteral("cboWert"));
        for (const clsEigenZelle::Listeneintrag& eintrag : zelle->Listitems())
            auswahl->addItem(eintrag.text, eintrag.itemData);
        // Picking an entry commits it.
        auto* delegat = const_cast<clsEigenDelegat*>(this);
        // activated fires on a user's choice, not on setCurrentIndex, so filling the box in
        // setEditorData commits nothing. The commit comes before the close because it still reads
        // the editor.
        connect(auswahl, &QComboBox::activated, delegat, [delegat, auswahl] {
            Q_EMIT delegat->commitData(auswahl);
            Q_EMIT delegat->closeEditor(auswahl);
        });
        return auswahl;
    }
    // With a limit of 10 and a stored text of 14 characters, the field accepts 14.
    auto* text = new QLineEdit(parent);
    text->setObjectName(QStringLiteral("txtWert"));
    text->setFrame(false);
    // A stored value longer than the limit is shown whole.
    if (zelle->MaxLength() > 0)
        text->setMaxLength(qMax(zelle->MaxLength(), int(zelle->Anzeigetext().size())));
    return text;
}

void clsEigenDelegat::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const clsEigenZelle* zelle = m_gitter->Zelle(index);
    if (!zelle)
        return;
    // ListIndex counts from 1: 1 selects row 0, and 0 becomes -1, no selection.
    if (auto* auswahl = qobject_cast<QComboBox*>(editor))
        auswahl->setCurrentIndex(zelle->ListIndex() - 1);
    else if (auto* text = qobject_cast<QLineEdit*>(editor))
        text->setText(zelle->Anzeigetext());
}

void clsEigenDelegat::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const clsEigenZelle* zelle = m_gitter->Zelle(index);
    if (!zelle)
        return;
    if (auto* auswahl = qobject_cast<QComboBox*>(editor)) {
        // Without a selection there is no entry data to commit.
        if (auswahl->currentIndex() >= 0)
            m_gitter->Uebernehmen(index, auswahl->currentData());
    } else if (auto* text = qobject_cast<QLineEdit*>(editor)) {
        if (text->text() != zelle->Anzeigetext())
            m_gitter->Uebernehmen(index, text->text());
    }
}
