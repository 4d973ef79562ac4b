/*
 * Lists the stored macros one per row and passes the buttons on to the macro manager, which in
 * turn adds, renames and removes rows by key. The key is kept as hidden data in column 0, apart
 * from the visible text, so renaming a row does not affect finding it. The static row helpers hold
 * no window state and work on any tree list whose keys were set through setZeilenKey.
 */
#include "interlocking/ui/frmFahrstrassen.h"

#include "app/ui/modFenster.h"
#include "interlocking/clsMakros.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The key of a row lies in its data.
constexpr int MakroKeyRolle = Qt::UserRole;
}

frmFahrstrassen::frmFahrstrassen(clsMakros* makros, QWidget* parent) : QWidget(parent, Qt::Tool), m_makros(makros)
{
    setObjectName(QStringLiteral("frmFahrstrassen"));
    setWindowTitle(QStringLiteral("Fahrwege"));

    lvwMakros = new QTreeWidget(this);
    lvwMakros->setObjectName(QStringLiteral("lvwMakros"));
    lvwMakros->setRootIsDecorated(false);
    lvwMakros->setColumnCount(1);
    lvwMakros->setHeaderLabels({QString()});
    lvwMakros->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdNeu = new QPushButton(QStringLiteral("Neu"), this);
    cmdNeu->setObjectName(QStringLiteral("cmdNeu"));
    cmdEdit = new QPushButton(QStringLiteral("Bearbeiten"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdDelete = new QPushButton(QStringLiteral("Löschen"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdNeu);
    knoepfe->addWidget(cmdEdit);
    knoepfe->addWidget(cmdDelete);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(lvwMakros);
    aufbau->addLayout(knoepfe);
    resize(260, 300);

    connect(cmdNeu, &QPushButton::clicked, this, [this] {
        if (m_makros)
            m_makros->NewMakro();
    });
    // The key is fetched as a copy before the manager is called, so row changes during the call
    // cannot alter it. An empty list gives an empty key and the click does nothing.
    connect(cmdEdit, &QPushButton::clicked, this, [this] {
        const QString key = GewaehlterKey();
        if (m_makros && !key.isEmpty())
            m_makros->EditMakro(key);
    });
    // No key is passed along, unlike for editing.
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        if (m_makros)
            m_makros->DeleteMakro();
    });
}

frmFahrstrassen::~frmFahrstrassen() = default;

// Walks the top rows in order and returns the first match, ignoring case; child rows are not
// searched. The cost grows with the number of rows.
QTreeWidgetItem* frmFahrstrassen::KeyZeile(const QTreeWidget* liste, const QString& key)
{
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = liste->topLevelItem(i);
        if (zeile->data(0, MakroKeyRolle).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

QString frmFahrstrassen::GewaehlteZeile(const QTreeWidget* liste)
{
    if (liste->topLevelItemCount() == 0)
        return QString();
    // With rows but no current one, the first row counts as selected, so the result is empty only
    // for an empty list or a row without a key.
    const QTreeWidgetItem* zeile = liste->currentItem() ? liste->currentItem() : liste->topLevelItem(0);
    return zeile->data(0, MakroKeyRolle).toString();
}

void frmFahrstrassen::setZeilenKey(QTreeWidgetItem* zeile, const QString& key)
{
    zeile->setData(0, MakroKeyRolle, key);
}

void frmFahrstrassen::ZeileHinzu(const QString& key, const QString& text)
{
    auto* zeile = new QTreeWidgetItem(lvwMakros, {text});
    setZeilenKey(zeile, key);
    // Only the first row added becomes current this way; later rows leave the user's selection
    // alone.
    if (!lvwMakros->currentItem())
        lvwMakros->setCurrentItem(zeile);
}

void frmFahrstrassen::setZeilentext(const QString& key, const QString& text)
{
    if (QTreeWidgetItem* zeile = Zeile(key))
        zeile->setText(0, text);
}

void frmFahrstrassen::ZeileEntfernen(const QString& key)
{
    // Deleting the item removes it from the list; an unknown key gives nullptr and nothing
    // happens.
    delete Zeile(key);
}

QString frmFahrstrassen::GewaehlterKey() const
{
    return GewaehlteZeile(lvwMakros);
}

void frmFahrstrassen::Zeigen()
{
    show();
    raise();
}

// closeEvent tests the same flag, which keeps an unload by the program from being reported as a
// close by the user.
void frmFahrstrassen::Entladen()
{
    modFenster::Entladen(this, m_entladen);
}

void frmFahrstrassen::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen) {
        // Closed by its close box: the macro mode ends, which closes the
        // window through the manager.
        m_entladen = true;
        // m_entladen is set before this call, so a close event raised during it skips this branch.
        if (m_makros)
            m_makros->UebersichtGeschlossen(this);
        // The window is still handling its close event, so it is destroyed only once control is
        // back in the event loop.
        deleteLater();
    }
}

void frmFahrstrassen::resizeEvent(QResizeEvent* ereignis)
{
    // A list 260 pixels wide gets a column of 236. Below 24 pixels the difference would be
    // negative, so qMax holds it at 0.
    QWidget::resizeEvent(ereignis);
    // One column: the list's width less 360 twips.
    lvwMakros->setColumnWidth(0, qMax(0, lvwMakros->width() - 24));
}
