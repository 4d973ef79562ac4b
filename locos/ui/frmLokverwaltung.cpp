/*
 * Shows the locomotives as a sorted list in a tool window and reports what the user does to the
 * manager. Each row carries its locomotive's key, and that key is what the edit and throttle
 * buttons and the double click hand on. The manager fills the list through Zeile, which sorts it
 * again after each change by the column kept in m_sortSpalte. Position and size are given in twips
 * outside and converted to pixels here. Once Entladen has let the manager go, the buttons do
 * nothing until setParentClass sets one again.
 */
#include "locos/ui/frmLokverwaltung.h"

#include "app/ui/modFenster.h"
#include "locos/clsLokomotiven.h"
#include "locos/ui/clsLokZeile.h"
#include "locos/ui/modLokFenster.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using modFenster::Benannt;

// Lengths are kept in twips, 15 to a pixel.
constexpr int LokVWTwipsJePixel = 15;

// A small locomotive seen from the side, in the lower part of a 16 x 16
// picture.
void LokSilhouette(QPainter& p, const QColor& farbe)
{
    // The shapes lie on half pixels: a line of width 1 at 1.5 covers exactly the pixel from 1 to 2
    // and stays sharp with antialiasing. On whole numbers it would blur over two pixels.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(farbe);
    p.drawRect(QRectF(1.5, 7.5, 9, 4));   // boiler
    p.drawRect(QRectF(8.5, 4.5, 4, 7));   // cab
    p.drawRect(QRectF(2.5, 5.5, 1.5, 2)); // chimney
    p.setBrush(QColor(30, 30, 30));
    for (const double x : {3.5, 7.0, 11.0})
        p.drawEllipse(QPointF(x, 13.0), 1.6, 1.6);
}
}

// Draws the icon that belongs to a button's object name. An unknown name gives a fully transparent
// picture, so a new button needs a branch of its own here.
QPixmap frmLokverwaltung::Knopfbild(const QString& knopf)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (knopf == QStringLiteral("cmdEintragen")) {
        // A locomotive with a green plus.
        LokSilhouette(p, QColor(70, 110, 190));
        // Drawn after the locomotive so that the plus lies on top of it.
        p.setPen(QPen(QColor(20, 140, 40), 2.2));
        p.drawLine(QPointF(13, 0.5), QPointF(13, 6.5));
        p.drawLine(QPointF(10, 3.5), QPointF(16, 3.5));
    } else if (knopf == QStringLiteral("cmdVerwerfen")) {
        // A locomotive struck through in red.
        LokSilhouette(p, QColor(150, 150, 150));
        p.setPen(QPen(QColor(200, 30, 30), 2.2));
        p.drawLine(QPointF(2, 2), QPointF(14, 14));
        p.drawLine(QPointF(14, 2), QPointF(2, 14));
    } else if (knopf == QStringLiteral("cmdEdit")) {
        // A sheet with lines and a pencil.
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 10, 13));
        for (const double y : {4.5, 7.5, 10.5})
            p.drawLine(QPointF(3.5, y), QPointF(9.5, y));
        p.setPen(QPen(QColor(210, 150, 30), 2.5));
        p.drawLine(QPointF(8, 13), QPointF(14.5, 6.5));
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.drawLine(QPointF(7, 14.5), QPointF(8.2, 12.8));
    } else if (knopf == QStringLiteral("cmdFahrpult")) {
        // A throttle: a dial with its pointer.
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(QColor(225, 225, 225));
        p.drawEllipse(QPointF(8, 9), 6.5, 6.5);
        QPainterPath bogen;
        // Angles count anticlockwise, so the negative sweep goes clockwise from 200 to 200 - 220 =
        // -20 degrees: from low on the left over the top to low on the right. The rectangle has
        // its centre at (8, 9), the same as the dial. Without arcMoveTo the path would begin at
        // (0, 0) and draw a line from there to the arc.
        bogen.arcMoveTo(QRectF(3, 4, 10, 10), 200);
        bogen.arcTo(QRectF(3, 4, 10, 10), 200, -220);
        // Without this the path would be filled with the grey of the dial.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 140, 40), 1.5));
        p.drawPath(bogen);
        p.setPen(QPen(QColor(200, 30, 30), 1.8));
        p.drawLine(QPointF(8, 9), QPointF(11.5, 5.5));
    }
    return bild;
}

frmLokverwaltung::frmLokverwaltung(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmLokverwaltung"));
    setWindowTitle(QStringLiteral("Lokverwaltung"));

    // Loading: the four columns and the list's options.
    lvwLoks = Benannt(new QTreeWidget(this), QStringLiteral("lvwLoks"));
    lvwLoks->setColumnCount(4);
    lvwLoks->setHeaderLabels({QStringLiteral("Adr"), QStringLiteral("Loknummer"), QStringLiteral("Beschreibung"),
                              QString()});
    lvwLoks->setRootIsDecorated(false);
    lvwLoks->setItemsExpandable(false);
    lvwLoks->setUniformRowHeights(true);
    lvwLoks->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwLoks->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLoks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwLoks->setAllColumnsShowFocus(true);
    modLokFenster::AuswahlSichtbar(lvwLoks);
    // 510 / 15 gives 34 pixels, and 1170 / 15 gives 78 for each of the next two columns.
    lvwLoks->setColumnWidth(clsLokZeile::SpalteAdr, 510 / LokVWTwipsJePixel);
    lvwLoks->setColumnWidth(clsLokZeile::SpalteNr, 1170 / LokVWTwipsJePixel);
    lvwLoks->setColumnWidth(clsLokZeile::SpalteBeschreibung, 1170 / LokVWTwipsJePixel);
    // This column serves only for sorting by address; the user sees the text in SpalteAdr instead.
    lvwLoks->setColumnHidden(clsLokZeile::SpalteSadr, true);
    // The list orders itself; a header click never turns the order round.
    lvwLoks->setSortingEnabled(false);
    // Has to come after setSortingEnabled(false), which also makes the header unclickable. Without
    // it sectionClicked would never arrive and KopfGeklickt would not run.
    lvwLoks->header()->setSectionsClickable(true);
    lvwLoks->header()->setSortIndicatorShown(false);
    lvwLoks->header()->setStretchLastSection(false);
    lvwLoks->header()->setSectionsMovable(false);
    connect(lvwLoks->header(), &QHeaderView::sectionClicked, this, [this](int spalte) { KopfGeklickt(spalte); });
    // Mouse events of a tree widget go to its viewport, so the filter sits there and not on the
    // list itself.
    lvwLoks->viewport()->installEventFilter(this);

    // The name serves twice, as the object name and as the key by which Knopfbild picks the
    // drawing.
    const auto knopf = [this](const QString& name, const QString& tipp) {
        auto* k = Benannt(new QToolButton(this), name);
        k->setIcon(QIcon(Knopfbild(name)));
        k->setIconSize(QSize(16, 16));
        k->setToolTip(tipp);
        k->setAutoRaise(false);
        return k;
    };
    cmdEintragen = knopf(QStringLiteral("cmdEintragen"), QStringLiteral("Neue Lok"));
    cmdVerwerfen = knopf(QStringLiteral("cmdVerwerfen"), QStringLiteral("Lok Löschen"));
    cmdEdit = knopf(QStringLiteral("cmdEdit"), QStringLiteral("Lokeigenschaften"));
    cmdFahrpult = knopf(QStringLiteral("cmdFahrpult"), QStringLiteral("Fahrpult anzeigen"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(2);
    knoepfe->addWidget(cmdEintragen);
    knoepfe->addWidget(cmdVerwerfen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdEdit);
    knoepfe->addWidget(cmdFahrpult);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(4);
    spalte->addWidget(lvwLoks, 1);
    spalte->addLayout(knoepfe);
    // 3000 / 15 by 3600 / 15, that is 200 x 240 pixels.
    resize(3000 / LokVWTwipsJePixel, 3600 / LokVWTwipsJePixel);

    connect(cmdEintragen, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->NewLok();
    });
    // No key is passed here, unlike with the two buttons below.
    connect(cmdVerwerfen, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->DeleteLok();
    });
    connect(cmdEdit, &QToolButton::clicked, this, [this] {
        // The key is fetched at the moment of the click. With no row selected it is empty and
        // nothing happens.
        const QString key = GewaehlteZeile();
        if (m_parent && !key.isEmpty())
            m_parent->EditLok(key);
    });
    connect(cmdFahrpult, &QToolButton::clicked, this, [this] {
        const QString key = GewaehlteZeile();
        if (m_parent && !key.isEmpty())
            m_parent->LokSteuern(key);
    });
}

frmLokverwaltung::~frmLokverwaltung() = default;

void frmLokverwaltung::setParentClass(clsLokomotiven* verwaltung)
{
    m_parent = verwaltung;
}

void frmLokverwaltung::Leeren()
{
    // Deletes all rows, so a pointer obtained from Zeilenelement before this must not be used
    // afterwards.
    lvwLoks->clear();
}

QTreeWidgetItem* frmLokverwaltung::Zeilenelement(const QString& key) const
{
    return modLokFenster::ListenZeile(lvwLoks, key);
}

QStringList frmLokverwaltung::Reihenfolge() const
{
    return modLokFenster::ListenSchluessel(lvwLoks);
}

void frmLokverwaltung::Zeile(const QString& key, const QString& adresse, const QString& loknummer,
                             const QString& beschreibung, qint16 sortAdresse)
{
    // A known key updates its row in place, and only an unknown one adds a row, so repeated calls
    // for one locomotive make no duplicates.
    QTreeWidgetItem* zeile = Zeilenelement(key);
    if (!zeile) {
        zeile = new clsLokZeile(lvwLoks);
        // Doppelklick reads the key from the same column and role.
        zeile->setData(0, clsLokZeile::SchluesselRolle, key);
    }
    zeile->setText(clsLokZeile::SpalteAdr, adresse);
    zeile->setText(clsLokZeile::SpalteNr, loknummer);
    zeile->setText(clsLokZeile::SpalteBeschreibung, beschreibung);
    zeile->setText(clsLokZeile::SpalteSadr, clsLokZeile::Sortiertext(sortAdresse));
    // The number is kept beside its text form, because the address shown in SpalteAdr is only
    // text, and as plain text "10" would come before "9".
    zeile->setData(clsLokZeile::SpalteSadr, clsLokZeile::AdressRolle, int(sortAdresse));
    Sortieren();
}

void frmLokverwaltung::ZeileEntfernen(const QString& key)
{
    // Deleting an item also takes it out of the list. For an unknown key the pointer is null and
    // the delete does nothing. The other rows keep their order, so no sorting is needed.
    delete Zeilenelement(key);
}

int frmLokverwaltung::Zeilen() const
{
    return lvwLoks->topLevelItemCount();
}

QString frmLokverwaltung::GewaehlteZeile() const
{
    return modLokFenster::GewaehlterListenSchluessel(lvwLoks);
}

void frmLokverwaltung::NachAdresse()
{
    // Uses the hidden column, as a click on the header "Adr" does. The choice is remembered, so
    // rows added later are sorted by address too.
    m_sortSpalte = clsLokZeile::SpalteSadr;
    Sortieren();
}

void frmLokverwaltung::KopfGeklickt(int spalte)
{
    // A click on "Loknummer" sorts by that column, a click on "Adr" by the hidden address column.
    // A click on "Beschreibung" keeps the present order.
    if (spalte == clsLokZeile::SpalteNr)
        m_sortSpalte = clsLokZeile::SpalteNr;
    else if (spalte == clsLokZeile::SpalteAdr)
        m_sortSpalte = clsLokZeile::SpalteSadr;
    else
        return;
    Sortieren();
}

void frmLokverwaltung::Sortieren()
{
    // Runs in ascending order each time, so a second click on the same header gives the same order
    // again.
    lvwLoks->sortItems(m_sortSpalte, Qt::AscendingOrder);
}

void frmLokverwaltung::Platzieren(float links, float oben)
{
    // Rounds to the nearest pixel: 1507 twips are 100.47 and become 100, 1508 are 100.53 and
    // become 101.
    move(qRound(links / LokVWTwipsJePixel), qRound(oben / LokVWTwipsJePixel));
}

void frmLokverwaltung::Platz(float& links, float& oben) const
{
    // x() and y() include the window frame, just as move() does, so a place read here and given
    // back to Platzieren puts the window at the same spot. The result is a whole multiple of 15: a
    // window placed at 1508 reports 1515.
    links = float(x() * LokVWTwipsJePixel);
    oben = float(y() * LokVWTwipsJePixel);
}

void frmLokverwaltung::Zeigen()
{
    // Cleared so that a window unloaded before counts as open again; otherwise closeEvent would no
    // longer tell the manager.
    m_entladen = false;
    modFenster::Vorholen(this);
}

void frmLokverwaltung::Entladen()
{
    // Must come first: closing the window can run closeEvent, which would otherwise call HideLokVW
    // on the manager in the middle of unloading.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmLokverwaltung::closeEvent(QCloseEvent* ereignis)
{
    // The window may close in any case; the manager is told only when it did not start the
    // unloading itself.
    ereignis->accept();
    // The close box unloads the window: the manager keeps its place.
    if (!m_entladen && m_parent)
        m_parent->HideLokVW();
}

void frmLokverwaltung::Doppelklick()
{
    // The row where the mouse was pressed last, not the one selected.
    QTreeWidgetItem* zeile = lvwLoks->itemAt(m_mausPunkt);
    // A double click on the empty area below the rows has no row and does nothing.
    if (!zeile)
        return;
    // The row is made current before the manager is called, so the list already shows the
    // locomotive that is about to be driven.
    lvwLoks->setCurrentItem(zeile);
    zeile->setSelected(true);
    const QString key = zeile->data(0, clsLokZeile::SchluesselRolle).toString();
    if (m_parent)
        m_parent->LokSteuern(key);
}

bool frmLokverwaltung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Qt reports the second press of a double click as MouseButtonDblClick and not as another
    // press, so m_mausPunkt still holds the first one. The point is in viewport coordinates, as
    // itemAt() expects.
    if (objekt == lvwLoks->viewport()) {
        if (ereignis->type() == QEvent::MouseButtonPress)
            m_mausPunkt = static_cast<QMouseEvent*>(ereignis)->position().toPoint();
        else if (ereignis->type() == QEvent::MouseButtonDblClick)
            Doppelklick();
    }
    // The events are only watched and go on to the list, which does its usual selecting.
    return QWidget::eventFilter(objekt, ereignis);
}
