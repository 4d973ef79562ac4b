/*
 * Lists the decision trees of the selected area and passes the user's requests to the manager in
 * m_parent. A tab change selects the area, and the buttons ask for a tree to be created, edited or
 * deleted; the rows themselves change through the calls of the display interface. Each row carries
 * its tree's key in the user role, and that key identifies it, not the row number. Until
 * setParentClass has supplied a manager, tabs and buttons do nothing.
 */
#include "automation/ui/frmEntscheidVW.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "automation/clsEntscheiden.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

using modFenster::Benannt;

frmEntscheidVW::frmEntscheidVW(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmEntscheidVW"));
    setWindowTitle(QStringLiteral("Entscheide verwalten"));

    tasBereich = Benannt(new QTabBar(this), QStringLiteral("tasBereich"));
    tasBereich->addTab(QStringLiteral("Fahrwege"));
    // The area is decided by the tab data, not the caption, so a caption can be reworded without
    // changing the behaviour.
    tasBereich->setTabData(0, QStringLiteral("Fahrwege"));
    tasBereich->addTab(QStringLiteral("Zugbeeinflussung"));
    tasBereich->setTabData(1, QStringLiteral("Zugbeeinflussen"));
    lvwEntscheide = Benannt(new QListWidget(this), QStringLiteral("lvwEntscheide"));
    lvwEntscheide->setViewMode(QListView::ListMode);
    lvwEntscheide->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdNeu = Benannt(new QPushButton(QStringLiteral("Neu"), this), QStringLiteral("cmdNeu"));
    cmdBearbeiten = Benannt(new QPushButton(QStringLiteral("Bearbeiten"), this), QStringLiteral("cmdBearbeiten"));
    cmdLoeschen = Benannt(new QPushButton(QStringLiteral("Löschen"), this), QStringLiteral("cmdLoeschen"));

    connect(tasBereich, &QTabBar::currentChanged, this, [this](int index) {
        if (m_parent)
            m_parent->setBereich(tasBereich->tabData(index).toString() == QLatin1String("Fahrwege") ? 0 : 1);
    });
    connect(cmdNeu, &QPushButton::clicked, this, [this] {
        if (m_parent)
            m_parent->NewEntsch();
    });
    connect(cmdBearbeiten, &QPushButton::clicked, this, [this] {
        // An empty list is stopped here, but the key can still be empty when rows exist and none
        // is current.
        if (m_parent && Zeilen() > 0)
            m_parent->EditEntsch(GewaehlteZeile());
    });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] {
        if (m_parent && Zeilen() > 0)
            m_parent->DeleteEntsch(GewaehlteZeile());
    });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdNeu);
    knoepfe->addWidget(cmdBearbeiten);
    knoepfe->addWidget(cmdLoeschen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tasBereich);
    layout->addWidget(lvwEntscheide);
    layout->addLayout(knoepfe);
}

void frmEntscheidVW::setParentClass(clsEntscheiden* entscheiden)
{
    m_parent = entscheiden;
    if (entscheiden) {
        // The tab follows the manager's area here; without the blocker the change would call
        // setBereich back on the manager.
        const QSignalBlocker sperre(tasBereich);
        tasBereich->setCurrentIndex(entscheiden->Bereich() == 0 ? 0 : 1);
    }
}

QListWidgetItem* frmEntscheidVW::Zeile(const QString& key) const
{
    for (int i = 0; i < lvwEntscheide->count(); ++i) {
        QListWidgetItem* zeile = lvwEntscheide->item(i);
        // Case is ignored, so "EO7" and "eo7" name the same row.
        if (zeile->data(Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0)
            return zeile;
    }
    return nullptr;
}

void frmEntscheidVW::ZeilenLeeren()
{
    lvwEntscheide->clear();
}

void frmEntscheidVW::ZeileHinzu(const QString& key, const QString& name)
{
    // A key already listed keeps its row and its old name.
    if (Zeile(key))
        return;
    auto* zeile = new QListWidgetItem(name, lvwEntscheide);
    zeile->setData(Qt::UserRole, key);
    // Selects a row only when none is current, so adding more rows does not move the user's
    // choice.
    if (!lvwEntscheide->currentItem())
        lvwEntscheide->setCurrentItem(zeile);
}

void frmEntscheidVW::ZeileEntfernen(const QString& key)
{
    // Deleting an item also takes it out of its list widget. For an unknown key Zeile gives
    // nullptr, and the delete does nothing.
    delete Zeile(key);
}

int frmEntscheidVW::Zeilen() const
{
    return lvwEntscheide->count();
}

QString frmEntscheidVW::GewaehlteZeile() const
{
    const QListWidgetItem* zeile = lvwEntscheide->currentItem();
    return zeile ? zeile->data(Qt::UserRole).toString() : QString();
}

void frmEntscheidVW::Zeigen()
{
    show();
    raise();
}

void frmEntscheidVW::Entladen()
{
    if (m_entladen)
        return;
    // Cleared first, so that nothing triggered by the unloading can reach the manager.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmEntscheidVW::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    // An unloading window just closes. On a close by the user, mode 6 is ended if it is active;
    // otherwise the manager is asked to hide the overview.
    if (m_entladen)
        return;
    // Closed by the user: mode 6 ends, which lets the window go.
    if (clsKelmEdit* anwendung = modVantrel::Anwendung(); anwendung && anwendung->Modus() == 6)
        anwendung->setModus(0);
    else if (m_parent)
        m_parent->HideUebersicht();
}
