/*
 * Keeps a one-column list in which each row is tied to a key, and passes button clicks on to a
 * manager object. The manager has to be given through setParentClass first; without one the new,
 * edit and delete buttons do nothing and the close button unloads the window directly. Rows are
 * written, found and removed by key, so the visible text may change freely. Zeigen and Entladen
 * share m_entladen, which also tells closeEvent whether a close still has to be reported.
 */
#include "locos/ui/frmDecoder.h"

#include "app/ui/modFenster.h"
#include "locos/clsDecoderVerwaltung.h"
#include "locos/ui/modLokFenster.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// The key sits in the item's data under this role, apart from the text, so two rows with the same
// text stay distinct.
constexpr int DecoderSchluesselRolle = Qt::UserRole;
}

frmDecoder::frmDecoder(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmDecoder"));
    setWindowTitle(QStringLiteral("Decoder"));

    lvwDecoder = Benannt(new QTreeWidget(this), QStringLiteral("lvwDecoder"));
    lvwDecoder->setColumnCount(1);
    lvwDecoder->setHeaderHidden(true);
    lvwDecoder->setRootIsDecorated(false);
    lvwDecoder->setItemsExpandable(false);
    lvwDecoder->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwDecoder->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwDecoder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 2100 twips, 15 to a pixel.
    lvwDecoder->setColumnWidth(0, 2100 / 15);
    modLokFenster::AuswahlSichtbar(lvwDecoder);

    cmdNew = Benannt(new QPushButton(QStringLiteral("Neuer Decoder"), this), QStringLiteral("cmdNew"));
    cmdEdit = Benannt(new QPushButton(QStringLiteral("Decodereigenschaften"), this), QStringLiteral("cmdEdit"));
    cmdLoeschen = Benannt(new QPushButton(QStringLiteral("Decoder Löschen"), this), QStringLiteral("cmdLoeschen"));
    cmdClose = Benannt(new QPushButton(QStringLiteral("Schließen"), this), QStringLiteral("cmdClose"));

    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* k : {cmdNew, cmdEdit, cmdLoeschen})
        knoepfe->addWidget(k);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdClose);
    auto* reihe = new QHBoxLayout(this);
    reihe->addWidget(lvwDecoder, 1);
    reihe->addLayout(knoepfe);
    resize(2100 / 15 + 170, 240);

    connect(cmdNew, &QPushButton::clicked, this, [this] {
        if (m_parent)
            m_parent->NewDecoder();
    });
    connect(cmdEdit, &QPushButton::clicked, this, [this] {
        if (m_parent)
            m_parent->EditDecoder();
    });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] {
        if (m_parent)
            m_parent->DeleteDecoder();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (m_parent)
            m_parent->HideVerwaltung();
        else
            Entladen();
    });
}

frmDecoder::~frmDecoder() = default;

void frmDecoder::setParentClass(clsDecoderVerwaltung* verwaltung)
{
    m_parent = verwaltung;
}

void frmDecoder::Leeren()
{
    lvwDecoder->clear();
}

QTreeWidgetItem* frmDecoder::Zeilenelement(const QString& key) const
{
    return modLokFenster::ListenZeile(lvwDecoder, key);
}

QStringList frmDecoder::Reihenfolge() const
{
    return modLokFenster::ListenSchluessel(lvwDecoder);
}

void frmDecoder::Zeile(const QString& key, const QString& text)
{
    QTreeWidgetItem* zeile = Zeilenelement(key);
    if (!zeile) {
        // An unknown key gets a new row at the end, since the constructor appends to the tree; a
        // known key keeps its place and has just its text changed.
        zeile = new QTreeWidgetItem(lvwDecoder);
        zeile->setData(0, DecoderSchluesselRolle, key);
    }
    zeile->setText(0, text);
}

void frmDecoder::ZeileEntfernen(const QString& key)
{
    // Deleting an item takes it out of its tree, and deleting nullptr for an unknown key does
    // nothing.
    delete Zeilenelement(key);
}

int frmDecoder::Zeilen() const
{
    return lvwDecoder->topLevelItemCount();
}

QString frmDecoder::GewaehlteZeile() const
{
    return modLokFenster::GewaehlterListenSchluessel(lvwDecoder);
}

void frmDecoder::Zeigen()
{
    m_entladen = false;
    modFenster::Vorholen(this);
}

void frmDecoder::Entladen()
{
    // Cleared first, so that a close event raised while unloading finds no manager and does not
    // call HideVerwaltung.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmDecoder::closeEvent(QCloseEvent* ereignis)
{
    ereignis->accept();
    if (!m_entladen && m_parent)
        m_parent->HideVerwaltung();
}
