/*
 * Shows waiting entries as rows of a table, each found by a key stored in the item data of its
 * first column. The manager adds, updates and removes rows by key and can read them back. The
 * window can end in two ways, by Schliessen() or by the user, and m_geschlossen keeps the two from
 * being handled twice.
 */
#include "automation/ui/frmTimerliste.h"

#include "app/clsHauptfenster.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwuensche.h"

#include <QCloseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int FahrwunschRolle = Qt::UserRole;
}

frmTimerliste::frmTimerliste(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmTimerliste"));
    setWindowTitle(QStringLiteral("Fahrwünsche"));

    lvwWarte = new QTreeWidget(this);
    lvwWarte->setObjectName(QStringLiteral("lvwWarte"));
    lvwWarte->setRootIsDecorated(false);
    lvwWarte->setUniformRowHeights(true);
    lvwWarte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwWarte->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwWarte->setHeaderLabels(
        {QStringLiteral("Zugbox"), QStringLiteral("Zug"), QStringLiteral("Zeit"), QStringLiteral("Wartet auf")});
    // 1200, 750 and 750 twips, 15 to a pixel; the reason takes the rest.
    lvwWarte->setColumnWidth(0, 80);
    lvwWarte->setColumnWidth(1, 50);
    lvwWarte->setColumnWidth(2, 50);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(lvwWarte);
    resize(480, 180);
}

void frmTimerliste::Zeigen()
{
    show();
    raise();
}

// Closing from the program's side, so AnzeigeGeschlossen() is not called. The flag is set first so
// that a close event arriving before the deferred deletion does not report back either.
void frmTimerliste::Schliessen()
{
    m_geschlossen = true;
    hide();
    deleteLater();
}

void frmTimerliste::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_geschlossen) {
        // Closed by the user: the manager no longer shows it.
        m_geschlossen = true;
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        if (anwendung && anwendung->Fahrwuensche())
            anwendung->Fahrwuensche()->AnzeigeGeschlossen(this);
        deleteLater();
    }
    if (clsHauptfenster* fenster = modVantrel::Hauptfenster())
        fenster->Fokus();
}

// Searches row by row and ignores case, so "a1" and "A1" are the same entry. Returns null if the
// key is absent.
QTreeWidgetItem* frmTimerliste::Eintrag(const QString& key) const
{
    for (int i = 0; i < lvwWarte->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwWarte->topLevelItem(i);
        if (zeile->data(0, FahrwunschRolle).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

// Ignores an empty key and one already present, which keeps keys unique; an existing row keeps its
// texts.
void frmTimerliste::ZeileHinzu(const QString& key, const QStringList& spalten)
{
    if (key.isEmpty() || Eintrag(key))
        return;
    auto* zeile = new QTreeWidgetItem(spalten);
    zeile->setData(0, FahrwunschRolle, key);
    lvwWarte->addTopLevelItem(zeile);
}

void frmTimerliste::ZeileEntfernen(const QString& key)
{
    // Deleting the item also takes it out of the tree. With an unknown key this deletes null,
    // which does nothing.
    delete Eintrag(key);
}

// Updates the row or adds it if it is missing. Cells whose text is unchanged are not written,
// which spares needless change signals and repaints, and columns beyond the end of spalten keep
// their text.
void frmTimerliste::ZeileSetzen(const QString& key, const QStringList& spalten)
{
    QTreeWidgetItem* zeile = Eintrag(key);
    if (!zeile) {
        ZeileHinzu(key, spalten);
        return;
    }
    for (int i = 0; i < spalten.size(); ++i) {
        if (zeile->text(i) != spalten.at(i))
            zeile->setText(i, spalten.at(i));
    }
}

QStringList frmTimerliste::Zeilenschluessel() const
{
    QStringList keys;
    for (int i = 0; i < lvwWarte->topLevelItemCount(); ++i)
        keys << lvwWarte->topLevelItem(i)->data(0, FahrwunschRolle).toString();
    return keys;
}

// Rows count from 1 here, so 1 reads item 0 of the tree. A number out of range gives an empty
// list.
QStringList frmTimerliste::Zeile(int zeile) const
{
    QStringList texte;
    if (QTreeWidgetItem* z = lvwWarte->topLevelItem(zeile - 1)) {
        for (int i = 0; i < z->columnCount(); ++i)
            texte << z->text(i);
    }
    return texte;
}
