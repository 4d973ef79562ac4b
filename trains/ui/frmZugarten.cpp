/*
 * Shows the train types as a modeless two-column list, short code and category, with buttons to
 * add and edit. Each row carries a key that identifies it in later calls; the manager is not told
 * which row is meant but can ask through GewaehlteZeile. The buttons only call the attached
 * manager, and the list changes solely through Leeren, ZeileHinzu and ZeileAendern. Closing tells
 * the manager first and then unloads the window, unless that has already happened.
 */
#include "trains/ui/frmZugarten.h"

#include "app/ui/modFenster.h"
#include "trains/clsZugverwaltung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// The short-code column: 450 twips (15 to a pixel).
constexpr int ZugartenSpalteKuerzel = 30;

// The pictures of the three buttons, drawn here: a sheet with a plus, a
// sheet with a pencil, a red cross.
QPixmap ZugartenBild(int art)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing, false);
    // Kinds 0 and 1 share the sheet as a background; any other kind gets the bare cross.
    if (art < 2) {
        maler.setPen(Qt::black);
        maler.setBrush(Qt::white);
        maler.drawRect(2, 1, 10, 13);
    }
    if (art == 0) {
        maler.setPen(QPen(QColor(0, 128, 0), 2));
        maler.drawLine(11, 6, 11, 14);
        maler.drawLine(7, 10, 15, 10);
    } else if (art == 1) {
        maler.setPen(QPen(QColor(0, 0, 160), 2));
        maler.drawLine(6, 13, 14, 5);
        maler.setPen(QPen(Qt::black, 1));
        // Gives three lines of writing on the sheet, at y = 4, 7 and 10.
        for (int y = 4; y <= 10; y += 3)
            maler.drawLine(4, y, 8, y);
    } else {
        maler.setPen(QPen(QColor(192, 0, 0), 2));
        maler.drawLine(3, 3, 13, 13);
        maler.drawLine(13, 3, 3, 13);
    }
    return bild;
}
}

frmZugarten::frmZugarten(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZugarten"));
    setWindowTitle(QStringLiteral("Zugarten"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);

    lvwZugtyp = Benannt(new QTreeWidget(this), QStringLiteral("lvwZugtyp"));
    lvwZugtyp->setColumnCount(2);
    lvwZugtyp->setHeaderHidden(true);
    lvwZugtyp->setRootIsDecorated(false);
    lvwZugtyp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwZugtyp->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the first column needs a width, as a tree view stretches its last column over the
    // remaining space.
    lvwZugtyp->setColumnWidth(0, ZugartenSpalteKuerzel);

    // Makes one picture button; the number selects the drawing in ZugartenBild and must fit the
    // button's purpose.
    const auto knopf = [this](const QString& name, int art, const QString& tipp) {
        auto* k = Benannt(new QToolButton(this), name);
        k->setIcon(QIcon(ZugartenBild(art)));
        k->setToolTip(tipp);
        return k;
    };
    cmdNew = knopf(QStringLiteral("cmdNew"), 0, QStringLiteral("Neue Zuggattung"));
    cmdEdit = knopf(QStringLiteral("cmdEdit"), 1, QStringLiteral("Zuggattung bearbeiten"));
    cmdLoeschen = knopf(QStringLiteral("cmdLoeschen"), 2, QStringLiteral("Zuggattung löschen"));
    // Deleting a type is not offered.
    cmdLoeschen->setEnabled(false);
    cmdClose = Benannt(new QPushButton(QStringLiteral("Schließen"), this), QStringLiteral("cmdClose"));
    // As the only push button it would otherwise become the dialog's default, and Enter in the
    // list would close the window.
    cmdClose->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdNew);
    knoepfe->addWidget(cmdEdit);
    knoepfe->addWidget(cmdLoeschen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwZugtyp, 1);
    layout->addLayout(knoepfe);
    resize(220, 260);

    // After the type editor the list takes the input again.
    connect(cmdNew, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->NewZugTyp();
        if (!m_entladen)
            activateWindow();
    });
    connect(cmdEdit, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->EditZugTyp();
        if (!m_entladen)
            activateWindow();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmZugarten::reject);
}

void frmZugarten::setParentClass(clsZugverwaltung* verwaltung)
{
    m_parent = verwaltung;
}

// Searches the rows from the top, ignoring case, so "IC" and "ic" name the same row. Returns
// nullptr when no row has the key.
QTreeWidgetItem* frmZugarten::Zeile(const QString& key) const
{
    for (int i = 0; i < lvwZugtyp->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwZugtyp->topLevelItem(i);
        if (zeile->data(0, Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

void frmZugarten::Leeren()
{
    // This deletes the row items, so pointers obtained from Zeile earlier must not be used
    // afterwards.
    lvwZugtyp->clear();
}

// A key that is already listed is ignored and its texts stay as they are; ZeileAendern is the way
// to change them. New rows go to the end.
void frmZugarten::ZeileHinzu(const QString& key, const QString& kuerzel, const QString& gattung)
{
    if (Zeile(key))
        return;
    auto* zeile = new QTreeWidgetItem({kuerzel, gattung});
    // The key sits in column 0 under Qt::UserRole, where Zeile and GewaehlteZeile read it.
    zeile->setData(0, Qt::UserRole, key);
    // The tree takes ownership of the item here. If nothing is selected afterwards, the first row
    // is chosen, not necessarily the new one.
    lvwZugtyp->addTopLevelItem(zeile);
    // One row is always selected, as long as there are rows.
    if (lvwZugtyp->selectedItems().isEmpty())
        lvwZugtyp->setCurrentItem(lvwZugtyp->topLevelItem(0));
}

// Replaces both texts in place, so key, position and selection are kept. An unknown key changes
// nothing.
void frmZugarten::ZeileAendern(const QString& key, const QString& kuerzel, const QString& gattung)
{
    if (QTreeWidgetItem* zeile = Zeile(key)) {
        zeile->setText(0, kuerzel);
        zeile->setText(1, gattung);
    }
}

int frmZugarten::Zeilen() const
{
    return lvwZugtyp->topLevelItemCount();
}

QString frmZugarten::GewaehlteZeile() const
{
    const QList<QTreeWidgetItem*> gewaehlt = lvwZugtyp->selectedItems();
    // Single selection allows at most one entry, so the first is the only one. With none selected
    // the result is an empty string.
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->data(0, Qt::UserRole).toString();
}

void frmZugarten::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmZugarten::Entladen()
{
    if (m_entladen)
        return;
    // Detached before unloading, so a reject arriving meanwhile does not report to the manager a
    // second time.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmZugarten::reject()
{
    // "Schließen", the close box and Escape.
    if (m_entladen)
        return;
    // HideZugGatt may itself unload this window, so m_entladen is checked again before Entladen is
    // called.
    if (m_parent)
        m_parent->HideZugGatt();
    if (!m_entladen)
        Entladen();
}
