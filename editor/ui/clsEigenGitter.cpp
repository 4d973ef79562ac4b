/*
 * Shows a clsEigenBox as a two-column tree and passes the user's edits back to its cells.
 * Aufgefrischt leads to a full rebuild, ZelleGeaendert redraws a single row. m_zellen links cell
 * rows to their cells and serves the lookups in both directions; headings are not in it. Edits
 * reach a cell's Uebernehmen by three ways: the delegate's editors, the check box through
 * Angehakt, and the colour dialog opened in edit. m_fuellen marks the grid's own writes so that
 * they are not taken for edits.
 */
#include "editor/ui/clsEigenGitter.h"

#include "app/clsDialoge.h"
#include "app/clsFarbe.h"
#include "editor/clsEigenBox.h"
#include "editor/clsEigenGruppe.h"
#include "editor/clsEigenZelle.h"
#include "editor/colEigenGruppen.h"
#include "editor/colEigenZellen.h"
#include "editor/ui/clsEigenDelegat.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

clsEigenGitter::clsEigenGitter(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("prbEigen"));
    setColumnCount(2);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new clsEigenDelegat(this));
    header()->setStretchLastSection(true);
    setColumnWidth(0, 130);
    // itemChanged also fires when code changes a row, which is why Angehakt looks at m_fuellen.
    connect(this, &QTreeWidget::itemChanged, this, &clsEigenGitter::Angehakt);
}

clsEigenGitter::~clsEigenGitter()
{
    // Cut here because the base class would drop the connections only after m_zellen and the other
    // members are gone.
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
}

clsEigenBox* clsEigenGitter::Box() const
{
    return m_box.data();
}

void clsEigenGitter::setBox(clsEigenBox* box)
{
    // Without this the previous box would go on triggering rebuilds of a grid that shows another
    // one.
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
    m_verbindungen.clear();
    m_box = box;
    if (box) {
        m_verbindungen << connect(box, &clsEigenBox::Aufgefrischt, this, &clsEigenGitter::Planen);
        m_verbindungen << connect(box, &clsEigenBox::ZelleGeaendert, this, [this](clsEigenZelle* zelle) {
            if (QTreeWidgetItem* zeile = Zeile(zelle))
                ZeileZeigen(zeile, zelle);
        });
    }
    Neuaufbau();
}

// Several refreshes in a row end in one rebuild: the first queues it, the rest find m_geplant set
// and return.
void clsEigenGitter::Planen()
{
    if (m_geplant)
        return;
    m_geplant = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct Neuaufbau in the meantime, as from setBox, has cleared the flag, and the
            // queued call has nothing left to do.
            if (m_geplant)
                Neuaufbau();
        },
        Qt::QueuedConnection);
}

void clsEigenGitter::Neuaufbau()
{
    m_geplant = false;
    const clsEigenZelle* vorher = Zelle(currentItem());
    // The key is copied because the rows are about to be deleted; it finds the same cell again
    // among the new rows.
    const QString vorherKey = vorher ? vorher->Key() : QString();
    m_fuellen = true;
    clear();
    m_zellen.clear();
    if (m_box) {
        QHash<QString, QTreeWidgetItem*> koepfe;
        for (const clsEigenGruppe* gruppe : *m_box->Groups()) {
            auto* kopf = new QTreeWidgetItem(this);
            kopf->setText(0, gruppe->Ueberschrift());
            kopf->setToolTip(0, gruppe->Tooltip());
            QFont schrift = kopf->font(0);
            schrift.setBold(true);
            kopf->setFont(0, schrift);
            kopf->setFlags(Qt::ItemIsEnabled);
            kopf->setBackground(0, palette().window());
            // Spanning and expansion are kept by the view, so the heading must already belong to
            // the tree; constructing it with this sees to that.
            kopf->setFirstColumnSpanned(true);
            kopf->setExpanded(gruppe->Expanded());
            // Keys are case-folded here and in the lookup below, so a cell finds its heading
            // whatever the case.
            koepfe.insert(gruppe->Key().toCaseFolded(), kopf);
        }
        for (clsEigenZelle* zelle : *m_box->Cells()) {
            // A cell whose group is empty or unknown gets no heading and becomes a top-level row.
            QTreeWidgetItem* kopf = koepfe.value(zelle->Gruppe().toCaseFolded());
            auto* zeile = kopf ? new QTreeWidgetItem(kopf) : new QTreeWidgetItem(this);
            m_zellen.insert(zeile, zelle);
            ZeileZeigen(zeile, zelle);
        }
        // The box's own focus cell comes first; the row selected before the rebuild is only the
        // fallback.
        QTreeWidgetItem* fokus = Zeile(m_box->Fokus());
        if (!fokus && !vorherKey.isEmpty())
            fokus = Zeile(vorherKey);
        if (fokus)
            setCurrentItem(fokus, 1);
    }
    m_fuellen = false;
}

void clsEigenGitter::ZeileZeigen(QTreeWidgetItem* zeile, const clsEigenZelle* zelle)
{
    // The old state is restored at the end instead of false, since Neuaufbau calls this in the
    // middle of its own filling and still needs the flag set.
    const bool vorher = m_fuellen;
    m_fuellen = true;
    const int vorlage = zelle->Vorlage();
    zeile->setText(0, zelle->Caption());
    zeile->setText(1, zelle->Anzeigetext());
    zeile->setToolTip(0, zelle->Tooltip());
    zeile->setToolTip(1, zelle->Tooltip());
    // A disabled cell stays selectable but can be neither ticked nor edited. Colour cells lack the
    // editable flag because edit opens their dialog.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (zelle->Enabled() && (vorlage == clsEigenZelle::JaNein))
        flags |= Qt::ItemIsUserCheckable;
    else if (zelle->Enabled() && vorlage != clsEigenZelle::Farbe)
        flags |= Qt::ItemIsEditable;
    zeile->setFlags(flags);
    if (vorlage == clsEigenZelle::JaNein) {
        qint64 zahl = 0;
        // Any nonzero number ticks the box, so 1 and -1 both do; 0 or a value Zahl rejects leaves
        // it empty.
        zeile->setCheckState(1, clsEigenZelle::Zahl(zelle->Value(), zahl) && zahl != 0 ? Qt::Checked : Qt::Unchecked);
    }
    if (vorlage == clsEigenZelle::Farbe) {
        qint64 farbe = 0;
        QPixmap muster(12, 12);
        muster.fill(clsEigenZelle::Zahl(zelle->Value(), farbe) ? clsFarbe::ZuQColor(qint32(farbe)) : QColor(Qt::white));
        // The one-pixel outline of an 11 by 11 rectangle covers pixels 0 to 11, just the edge of
        // the 12 by 12 swatch.
        QPainter(&muster).drawRect(0, 0, 11, 11);
        zeile->setIcon(1, QIcon(muster));
    }
    // The row itself stays enabled, so Qt would not grey it; the disabled text colour is set by
    // hand.
    const QPalette::ColorGroup gruppe = zelle->Enabled() ? QPalette::Active : QPalette::Disabled;
    zeile->setForeground(0, palette().brush(gruppe, QPalette::Text));
    zeile->setForeground(1, palette().brush(gruppe, QPalette::Text));
    m_fuellen = vorher;
}

QTreeWidgetItem* clsEigenGitter::Zeile(const clsEigenZelle* zelle) const
{
    if (!zelle)
        return nullptr;
    // The map is keyed by row, so finding the row of a cell means walking through it.
    for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it) {
        if (it.value() == zelle)
            return const_cast<QTreeWidgetItem*>(it.key());
    }
    return nullptr;
}

QTreeWidgetItem* clsEigenGitter::Zeile(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it) {
        if (it.value() && it.value()->Key().compare(key, Qt::CaseInsensitive) == 0)
            return const_cast<QTreeWidgetItem*>(it.key());
    }
    return nullptr;
}

clsEigenZelle* clsEigenGitter::Zelle(const QTreeWidgetItem* zeile) const
{
    // Headings yield nullptr, which callers use to tell them from cell rows.
    return zeile ? m_zellen.value(zeile).data() : nullptr;
}

clsEigenZelle* clsEigenGitter::Zelle(const QModelIndex& index) const
{
    return Zelle(itemFromIndex(index));
}

void clsEigenGitter::Uebernehmen(const QModelIndex& index, const QVariant& wert)
{
    clsEigenZelle* zelle = Zelle(index);
    // Checked again here because the cell may have been disabled while its editor was open.
    if (zelle && zelle->Enabled())
        zelle->Uebernehmen(wert);
}

bool clsEigenGitter::edit(const QModelIndex& index, EditTrigger ausloeser, QEvent* ereignis)
{
    clsEigenZelle* zelle = Zelle(index);
    if (!zelle)
        return QTreeWidget::edit(index, ausloeser, ereignis);
    // AllEditTriggers is what Qt passes when code calls edit(index), so that counts as wanted even
    // though it is no user trigger.
    const bool gewollt = ausloeser == QAbstractItemView::AllEditTriggers || (editTriggers() & ausloeser);
    if (zelle->Vorlage() == clsEigenZelle::Farbe) {
        if (gewollt && zelle->Enabled()) {
            qint64 farbe = 0;
            clsEigenZelle::Zahl(zelle->Value(), farbe);
            const qint32 neu = clsDialoge::Dienst().Farbe(qint32(farbe), true);
            // A negative result leaves the colour as it was.
            if (neu >= 0)
                zelle->Uebernehmen(neu);
        }
        // No editor widget was opened in the row, whatever the dialog returned.
        return false;
    }
    // The caption column edits the value too.
    if (index.column() == 0)
        return QTreeWidget::edit(index.siblingAtColumn(1), ausloeser, ereignis);
    return QTreeWidget::edit(index, ausloeser, ereignis);
}

void clsEigenGitter::keyPressEvent(QKeyEvent* ereignis)
{
    // F1 belongs to the window (help).
    if (ereignis->key() == Qt::Key_F1) {
        // An ignored key event travels on to the parent widget.
        ereignis->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(ereignis);
}

void clsEigenGitter::Angehakt(QTreeWidgetItem* zeile, int spalte)
{
    // Column 1 holds the check box; changes made while filling are the grid's own and must not be
    // written back to the cell.
    if (m_fuellen || spalte != 1)
        return;
    clsEigenZelle* zelle = Zelle(zeile);
    if (!zelle || zelle->Vorlage() != clsEigenZelle::JaNein || !zelle->Enabled())
        return;
    zelle->Uebernehmen(zeile->checkState(1) == Qt::Checked);
}
