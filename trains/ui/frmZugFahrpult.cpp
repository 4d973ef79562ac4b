/*
 * Builds the train throttle window and links it to the controller given by setParentClass. The
 * upper panel sends named commands through ZugSteuern, and the setters bring the train's state
 * back, blocking signals where a new value would otherwise return as a command. The rows of the
 * train list carry the train key in their user data; a click enters that train, while the edit and
 * delete buttons pass the key to the train administration. A train that stands in no box can be
 * dragged out of the list. Entladen cuts the link to the controller, so later signals find
 * m_parent null.
 */
#include "trains/ui/frmZugFahrpult.h"

#include "app/clsFarbe.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsBilder.h"
#include "app/ui/modFenster.h"
#include "diagram/modZiehen.h"
#include "locos/ui/clsFahrpultBilder.h"
#include "locos/ui/clsLcdLabel.h"
#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {
using modFenster::Benannt;

// Places and sizes are given in twips, 15 to a pixel.
QRect ZfRechteck(int links, int oben, int breite, int hoehe)
{
    // Integer division drops a remainder: 120, 120, 4035, 1395 become 8, 8, 269, 93 pixels without
    // loss, because they are multiples of 15.
    return QRect(links / 15, oben / 15, breite / 15, hoehe / 15);
}

// The light symbol: a lamp with black rays, on a transparent ground.
QPixmap ZfLicht(int breite, int hoehe)
{
    QPixmap bild(breite, hoehe);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing, true);
    const QPointF mitte(breite / 2.0, hoehe / 2.0);
    // The shorter side sets the scale. For a picture of 21 by 20 the lamp has a radius of 4.4 and
    // the rays end 9.6 from the middle, just inside the half height of 10.
    const double innen = qMin(breite, hoehe) * 0.22;
    const double aussen = qMin(breite, hoehe) * 0.48;
    maler.setPen(QPen(Qt::black, 1.5));
    for (int i = 0; i < 8; ++i) {
        const double winkel = i * M_PI / 4;
        // A ray begins 2 pixels outside the lamp, which leaves a gap between them; the eight rays
        // stand 45 degrees apart.
        maler.drawLine(mitte + QPointF(std::cos(winkel), std::sin(winkel)) * (innen + 2),
                       mitte + QPointF(std::cos(winkel), std::sin(winkel)) * aussen);
    }
    maler.setBrush(Qt::black);
    maler.drawEllipse(mitte, innen, innen);
    return bild;
}

// The pictures of the three train buttons: a yellow star, a sheet with a
// pen, a red cross.
QPixmap ZfKnopfbild(int art)
{
    // The coordinates below are fixed for 16 by 16 pixels. Kind 0 is the star, 1 the sheet, and
    // any other value falls through to the cross.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing, true);
    if (art == 0) {
        QPainterPath stern;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 3.2 : 7.5;
            // Even corners are the tips and odd ones the notches between them. The walk starts at
            // minus 90 degrees, which is the top because y grows downwards, and goes on in steps
            // of 36 degrees.
            const double winkel = -M_PI / 2 + i * M_PI / 5;
            const QPointF p(8 + r * std::cos(winkel), 8 + r * std::sin(winkel));
            if (i == 0)
                stern.moveTo(p);
            else
                stern.lineTo(p);
        }
        stern.closeSubpath();
        maler.setPen(QColor(128, 96, 0));
        maler.setBrush(QColor(255, 220, 0));
        maler.drawPath(stern);
    } else if (art == 1) {
        maler.setPen(Qt::black);
        maler.setBrush(Qt::white);
        maler.drawRect(2, 1, 10, 13);
        for (int y = 4; y <= 10; y += 3)
            maler.drawLine(4, y, 8, y);
        maler.setPen(QPen(QColor(0, 0, 160), 2));
        maler.drawLine(7, 14, 15, 6);
    } else {
        maler.setPen(QPen(QColor(192, 0, 0), 2.5));
        maler.drawLine(3, 3, 13, 13);
        maler.drawLine(13, 3, 3, 13);
    }
    return bild;
}
}

frmZugFahrpult::frmZugFahrpult(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZugFahrpult"));
    setWindowTitle(QStringLiteral("Zugsteuerung"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    // The children are placed by fixed geometry without a layout, so the window must not change
    // its size of 289 by 320 pixels.
    setFixedSize(4335 / 15, 4800 / 15);

    picSteuerung = Benannt(new QWidget(this), QStringLiteral("picSteuerung"));
    picSteuerung->setGeometry(ZfRechteck(120, 120, 4035, 1395));

    lvwZuege = Benannt(new QTreeWidget(this), QStringLiteral("lvwZüge"));
    lvwZuege->setGeometry(ZfRechteck(120, 1680, 4095, 2415));
    lvwZuege->setRootIsDecorated(false);
    lvwZuege->setSortingEnabled(false);
    lvwZuege->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwZuege->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwZuege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwZuege->setHeaderLabels({QStringLiteral("Zug"), QStringLiteral("Block"), QStringLiteral("Lok 1"),
                               QStringLiteral("Lok 2"), QStringLiteral("Lok 3"), QStringLiteral("Lok 4")});
    // The columns come to 60, 90 and four times 63 pixels. That makes 402, more than the 273 of
    // the list, so it scrolls sideways.
    const int breiten[] = {900, 1350, 945, 945, 945, 945};
    for (int i = 0; i < 6; ++i)
        lvwZuege->setColumnWidth(i, breiten[i] / 15);
    // The selection stays visible while the list has no focus.
    QPalette liste = lvwZuege->palette();
    liste.setColor(QPalette::Inactive, QPalette::Highlight, liste.color(QPalette::Active, QPalette::Highlight));
    liste.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   liste.color(QPalette::Active, QPalette::HighlightedText));
    lvwZuege->setPalette(liste);
    // An item view gets its mouse events through the viewport, so the filter sits there and
    // eventFilter compares with the same object.
    lvwZuege->viewport()->installEventFilter(this);

    // The parent is a parameter because the three train buttons belong to the window and the
    // driving buttons to picSteuerung, with which they are hidden.
    const auto knopf = [](QWidget* eltern, const QString& name, const QPixmap& bild, const QString& tipp,
                          const QRect& ort) {
        auto* k = Benannt(new QToolButton(eltern), name);
        k->setIcon(QIcon(bild));
        k->setIconSize(bild.size());
        k->setToolTip(tipp);
        k->setGeometry(ort);
        return k;
    };
    cmdNeuerZug = knopf(this, QStringLiteral("cmdNeuerZug"), ZfKnopfbild(0), QStringLiteral("Neuer Zug"),
                        ZfRechteck(120, 4320, 1185, 345));
    cmdZugEdit = knopf(this, QStringLiteral("cmdZugEdit"), ZfKnopfbild(1), QStringLiteral("Zug bearbeiten"),
                       ZfRechteck(1560, 4320, 1185, 345));
    cmdZugDelete = knopf(this, QStringLiteral("cmdZugDelete"), ZfKnopfbild(2), QStringLiteral("Zug auflösen"),
                         ZfRechteck(3000, 4320, 1185, 345));
    picLokbildladen = Benannt(new QLabel(this), QStringLiteral("picLokbildladen"));
    picLokbildladen->setGeometry(ZfRechteck(120, 2160, 2055, 1455));
    picLokbildladen->hide();

    lblZugnummer = Benannt(new QLabel(picSteuerung), QStringLiteral("lblZugnummer"));
    lblZugnummer->setGeometry(ZfRechteck(0, 0, 1095, 255));
    // Without this the background colour from setZugnummer would not be painted.
    lblZugnummer->setAutoFillBackground(true);
    QFont fett = lblZugnummer->font();
    fett.setPointSizeF(8.25);
    fett.setBold(true);
    lblZugnummer->setFont(fett);
    lblLoks = Benannt(new QLabel(QStringLiteral("Lok(s):"), picSteuerung), QStringLiteral("lblLoks"));
    lblLoks->setGeometry(ZfRechteck(1080, 0, 735, 255));
    // The slots start at 120 and 192 pixels and are 73 wide, so the second overlaps the first by
    // one pixel. Longer trains are reached with hscrLokwahl.
    for (int s = 0; s < 2; ++s) {
        lblLok[s] = Benannt(new QLabel(picSteuerung), QStringLiteral("lblLok%1").arg(s));
        lblLok[s]->setGeometry(ZfRechteck(1800 + 1080 * s, 0, 1095, 255));
        lblLok[s]->hide();
        picLokbild[s] = Benannt(new QLabel(picSteuerung), QStringLiteral("picLokbild%1").arg(s));
        picLokbild[s]->setGeometry(ZfRechteck(1800 + 1080 * s, 240, 1095, 615));
        picLokbild[s]->setScaledContents(true);
        // A label takes no focus by default, but the handler of the scroll bar moves the focus to
        // picture 0.
        picLokbild[s]->setFocusPolicy(Qt::StrongFocus);
        picLokbild[s]->hide();
        lblLok[s]->installEventFilter(this);
        picLokbild[s]->installEventFilter(this);
    }
    hscrLokwahl = Benannt(new QScrollBar(Qt::Horizontal, picSteuerung), QStringLiteral("hscrLokwahl"));
    hscrLokwahl->setGeometry(ZfRechteck(1800, 1080, 2175, 255));
    hscrLokwahl->setRange(0, 0);
    hscrLokwahl->setEnabled(false);

    picTacho = Benannt(new QWidget(picSteuerung), QStringLiteral("picTacho"));
    picTacho->setGeometry(ZfRechteck(30, 300, 855, 945));
    picTacho->setAutoFillBackground(true);
    QPalette tacho = picTacho->palette();
    tacho.setColor(QPalette::Window, QColor(192, 192, 0));
    picTacho->setPalette(tacho);
    picTacho->setToolTip(QStringLiteral("Display"));
    lblFahrstufe = Benannt(new clsLcdLabel(24, picTacho), QStringLiteral("lblFahrstufe"));
    lblFahrstufe->setGeometry(ZfRechteck(0, 0, 735, 495));
    lblFahrstufe->setText(QStringLiteral("00 "));
    lblFahrstufe->setToolTip(QStringLiteral("Display - Geschwindigkeit"));
    picFunktion = Benannt(new QLabel(picTacho), QStringLiteral("picFunktion"));
    picFunktion->setPixmap(ZfLicht(21, 20));
    // Given in pixels already, not in twips like the other places, and of the same size as the
    // picture.
    picFunktion->setGeometry(16, 38, 21, 20);

    updZugSpeed = Benannt(new QSpinBox(picSteuerung), QStringLiteral("updZugSpeed"));
    updZugSpeed->setGeometry(ZfRechteck(915, 360, 240, 375));
    updZugSpeed->setRange(0, 10);
    updZugSpeed->setSingleStep(1);
    updZugSpeed->setWrapping(false);
    // A typed step goes out once the entry is finished (Enter, or the box
    // left), not with every keystroke.
    updZugSpeed->setKeyboardTracking(false);
    cmdUmschalten = knopf(picSteuerung, QStringLiteral("cmdUmschalten"), clsFahrpultBilder::Umschalten().scaled(25, 14),
                          QStringLiteral("Umschalten"), ZfRechteck(1200, 360, 495, 375));
    cmdFunktion = knopf(picSteuerung, QStringLiteral("cmdFunktion"), ZfLicht(15, 15), QStringLiteral("Funktion"),
                        ZfRechteck(915, 840, 285, 315));
    cmdStop = knopf(picSteuerung, QStringLiteral("cmdStop"), clsFahrpultBilder::Stop(), QStringLiteral("Nothalt"),
                    ZfRechteck(1230, 840, 465, 315));

    // The throttle sets the up-down without signals: a change comes from the
    // user's arrows or a finished entry.
    connect(updZugSpeed, &QSpinBox::valueChanged, this, [this](int wert) {
        // The driving handlers test m_parent because Entladen clears it while the widgets can
        // still send signals.
        if (m_parent)
            m_parent->ZugSteuern(QStringLiteral("Speed"), qint16(wert));
    });
    connect(cmdStop, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->ZugSteuern(QStringLiteral("Nothalt"), 0);
    });
    connect(cmdUmschalten, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->ZugSteuern(QStringLiteral("Umschalten"), 0);
    });
    connect(cmdFunktion, &QToolButton::clicked, this, [this] {
        if (m_parent)
            m_parent->ZugSteuern(QStringLiteral("Funktion"), 0);
    });
    connect(hscrLokwahl, &QScrollBar::valueChanged, this, [this] {
        if (!m_parent)
            return;
        // The same train is entered again. The new scroll position is not passed along; it can be
        // read through Lokwahl.
        m_parent->Zugeintragen(m_parent->Zugkey());
        // Should the call above have unloaded the window, it gets no focus any more.
        if (!m_entladen)
            picLokbild[0]->setFocus();
    });
    // Bound to the click and not to the selection, so ZeileWaehlen can mark a row without entering
    // its train.
    connect(lvwZuege, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* zeile) {
        if (m_parent && zeile)
            m_parent->Zugeintragen(zeile->data(0, Qt::UserRole).toString());
    });
    // Fetched at each click instead of being kept, so no old pointer is left behind; nullptr when
    // there is no application.
    const auto verwaltung = [] {
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        return anwendung ? anwendung->Zugverwaltung() : nullptr;
    };
    connect(cmdNeuerZug, &QToolButton::clicked, this, [verwaltung] {
        if (clsZugverwaltung* v = verwaltung())
            v->NeuZug();
    });
    connect(cmdZugEdit, &QToolButton::clicked, this, [this, verwaltung] {
        // This goes by the marked row, which need not be the train in the panel: a drag, for
        // example, marks a row without entering it. With no row marked nothing happens.
        const QString key = GewaehlteZeile();
        if (clsZugverwaltung* v = verwaltung(); v && !key.isEmpty())
            v->EditZug(key);
    });
    connect(cmdZugDelete, &QToolButton::clicked, this, [this, verwaltung] {
        const QString key = GewaehlteZeile();
        if (clsZugverwaltung* v = verwaltung(); v && !key.isEmpty())
            v->DeleteZug(key);
    });
}

void frmZugFahrpult::setParentClass(clsZugsteuerung* steuerung)
{
    m_parent = steuerung;
}

void frmZugFahrpult::Platzieren(float links, float oben)
{
    // Rounded to the nearest pixel: 1000 twips give 67, and Position then reports 1005. A place
    // that came from Position is met exactly.
    move(qRound(links / 15), qRound(oben / 15));
}

void frmZugFahrpult::Position(float& links, float& oben) const
{
    links = float(x() * 15);
    oben = float(y() * 15);
}

QTreeWidgetItem* frmZugFahrpult::Zeile(const QString& key) const
{
    for (int i = 0; i < lvwZuege->topLevelItemCount(); ++i) {
        QTreeWidgetItem* zeile = lvwZuege->topLevelItem(i);
        // The stored key is compared, not the visible text, which setZeilentext may change. The
        // first match counts.
        if (zeile->data(0, Qt::UserRole).toString() == key)
            return zeile;
    }
    return nullptr;
}

void frmZugFahrpult::ZeileHinzu(const QString& key, const QString& zug, const QString& block, const QStringList& loks)
{
    // A key that is listed already keeps its row and texts unchanged.
    if (Zeile(key))
        return;
    auto* zeile = new QTreeWidgetItem({zug, block});
    zeile->setData(0, Qt::UserRole, key);
    lvwZuege->addTopLevelItem(zeile);
    // setLoks finds the row by its key, so the key must be set and the row in the list by now.
    setLoks(key, loks);
}

void frmZugFahrpult::setZeilentext(const QString& key, const QString& zug)
{
    if (QTreeWidgetItem* zeile = Zeile(key))
        zeile->setText(0, zug);
}

void frmZugFahrpult::setBlock(const QString& key, const QString& block)
{
    if (QTreeWidgetItem* zeile = Zeile(key))
        zeile->setText(1, block);
}

void frmZugFahrpult::setLoks(const QString& key, const QStringList& loks)
{
    // value gives an empty text past the end of the list. With two locomotives the last two
    // columns are therefore cleared, and a fifth locomotive is not shown.
    if (QTreeWidgetItem* zeile = Zeile(key))
        for (int i = 0; i < 4; ++i)
            zeile->setText(2 + i, loks.value(i));
}

void frmZugFahrpult::ZeileEntfernen(const QString& key)
{
    // Deleting an item also takes it out of the tree. For an unknown key Zeile gives nullptr, and
    // deleting that does nothing.
    delete Zeile(key);
}

int frmZugFahrpult::Zeilen() const
{
    return lvwZuege->topLevelItemCount();
}

QString frmZugFahrpult::ZeilenKey(int index) const
{
    // Counted from 0, unlike the positions in the collections; an index outside the list gives an
    // empty key.
    const QTreeWidgetItem* zeile = lvwZuege->topLevelItem(index);
    return zeile ? zeile->data(0, Qt::UserRole).toString() : QString();
}

QString frmZugFahrpult::GewaehlteZeile() const
{
    const QList<QTreeWidgetItem*> gewaehlt = lvwZuege->selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->data(0, Qt::UserRole).toString();
}

void frmZugFahrpult::ZeileWaehlen(const QString& key)
{
    // In single selection this selects the row as well, so GewaehlteZeile then returns its key.
    if (QTreeWidgetItem* zeile = Zeile(key))
        lvwZuege->setCurrentItem(zeile);
}

void frmZugFahrpult::setSteuerungSichtbar(bool sichtbar)
{
    picSteuerung->setVisible(sichtbar);
}

void frmZugFahrpult::setZugnummer(const QString& text, qint32 hintergrund, qint32 schrift)
{
    QPalette farben = lblZugnummer->palette();
    farben.setColor(QPalette::Window, clsFarbe::ZuQColor(hintergrund));
    farben.setColor(QPalette::WindowText, clsFarbe::ZuQColor(schrift));
    lblZugnummer->setPalette(farben);
    lblZugnummer->setText(text);
}

void frmZugFahrpult::setLokwahl(bool aktiv, int maximum, int wert)
{
    // A change of range or value would otherwise run the scroll bar's handler, which enters the
    // train again and could lead back here.
    const QSignalBlocker sperre(hscrLokwahl);
    // The range comes before the value, because a value is cut to the range in force: with the old
    // range 0 to 0, a 2 would become 0.
    hscrLokwahl->setRange(0, maximum);
    hscrLokwahl->setValue(wert);
    hscrLokwahl->setEnabled(aktiv);
}

int frmZugFahrpult::Lokwahl() const
{
    return hscrLokwahl->value();
}

void frmZugFahrpult::setSlot(int slot, bool sichtbar, const QString& loknummer, const QString& bildPfad)
{
    // There are two slots, and another number would reach past the arrays.
    if (slot < 0 || slot > 1)
        return;
    lblLok[slot]->setVisible(sichtbar);
    picLokbild[slot]->setVisible(sichtbar);
    lblLok[slot]->setText(loknummer);
    // The file is read into the hidden loader first; what does not read as
    // a picture leaves the slot empty.
    QPixmap bild;
    if (sichtbar && !bildPfad.isEmpty()) {
        QImageReader leser(bildPfad);
        // The content decides the format, so a picture with a wrong file ending can still be read.
        leser.setDecideFormatFromContent(true);
        bild = QPixmap::fromImage(leser.read());
    }
    picLokbildladen->setPixmap(bild);
    // Without the clear, the slot would go on showing the locomotive it held before. A picture
    // that was read is stretched to the slot's 73 by 41 pixels, whatever its proportions.
    if (bild.isNull())
        picLokbild[slot]->clear();
    else
        picLokbild[slot]->setPixmap(bild.scaled(picLokbild[slot]->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void frmZugFahrpult::setFahrstufe(qint16 stufe)
{
    lblFahrstufe->setText(QString::number(stufe) + QLatin1Char(' '));
    // A step the user is typing is not written over (a ramp reports every
    // step); the finished entry sends it, and the box follows again.
    const bool getippt = updZugSpeed->text() != QString::number(updZugSpeed->value());
    // If the box holds 3 and a 7 is typed but not finished, text and value differ and the box is
    // left alone. A step outside 0 to 10 appears in the display only, since the box would cut it
    // to its nearest limit.
    if (!getippt && stufe >= updZugSpeed->minimum() && stufe <= updZugSpeed->maximum()) {
        // Unblocked, the reported step would go out again as a speed command.
        const QSignalBlocker sperre(updZugSpeed);
        updZugSpeed->setValue(stufe);
    }
}

void frmZugFahrpult::setFunktion(bool an)
{
    picFunktion->setVisible(an);
}

void frmZugFahrpult::Zeigen()
{
    modFenster::Vorholen(this);
}

void frmZugFahrpult::Entladen()
{
    if (m_entladen)
        return;
    // Dropped first, so that signals set off by the unloading do not reach the controller.
    m_parent = nullptr;
    modFenster::Entladen(this, m_entladen);
}

void frmZugFahrpult::reject()
{
    // Escape and the close box arrive here. The base method is not called; the window is unloaded
    // instead of merely hidden.
    if (m_entladen)
        return;
    if (m_parent)
        m_parent->HideFahrpult();
    // The flag is asked again, in case HideFahrpult has unloaded the window already.
    if (!m_entladen)
        Entladen();
    if (QWidget* haupt = parentWidget())
        haupt->activateWindow();
}

QDrag* frmZugFahrpult::Ziehen() const
{
    return m_ziehen.data();
}

QString frmZugFahrpult::FreierZug(const QPoint& punkt) const
{
    // The key comes back only for a row whose train is found and stands in no box; in the other
    // cases the text is empty, which eventFilter takes as nothing to drag.
    const QTreeWidgetItem* zeile = lvwZuege->itemAt(punkt);
    if (!zeile)
        return QString();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    clsZugverwaltung* verwaltung = anwendung ? anwendung->Zugverwaltung() : nullptr;
    const QString key = zeile->data(0, Qt::UserRole).toString();
    const clsZug* zug = verwaltung && verwaltung->Zuege() ? verwaltung->Zuege()->Item(key) : nullptr;
    return zug && !zug->ZugBox() ? key : QString();
}

void frmZugFahrpult::LokKlick(int slot)
{
    // Slot and scroll position together give the place in the train, counted from 1: the right
    // slot, 1, with the bar at 2 means place 4.
    if (m_parent)
        m_parent->LokfahrpultZeigen(qint16(slot + 1 + hscrLokwahl->value()));
}

bool frmZugFahrpult::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        for (int s = 0; s < 2; ++s)
            if (objekt == lblLok[s] || objekt == picLokbild[s]) {
                if (static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton)
                    LokKlick(s);
                // The result false lets the label handle the release as well.
                return false;
            }
    }
    if (objekt != lvwZuege->viewport())
        return QDialog::eventFilter(objekt, ereignis);
    if (ereignis->type() == QEvent::MouseButtonPress) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() == Qt::LeftButton) {
            // The press only notes the point and whether a free train lies there. It is passed on,
            // so an ordinary click still reaches the list.
            m_druckpunkt = maus->position().toPoint();
            m_ziehbar = !FreierZug(m_druckpunkt).isEmpty();
        }
    } else if (ereignis->type() == QEvent::MouseMove) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        const QPoint punkt = maus->position().toPoint();
        // A shorter movement remains a click. The way is the sum of both directions: with a drag
        // distance of 10, 6 across and 3 down make 9 and start nothing.
        if (!(maus->buttons() & Qt::LeftButton) || !m_ziehbar
            || (punkt - m_druckpunkt).manhattanLength() < QApplication::startDragDistance())
            return false;
        // The train is looked up again at the point now reached. The row under the pointer is the
        // one dragged, even if the press was on another, and a train put into a box meanwhile is
        // refused.
        const QString key = FreierZug(punkt);
        if (key.isEmpty())
            return false;
        // Cleared before exec, which does not return until the drag ends; a move handled meanwhile
        // must not start a second one.
        m_ziehbar = false;
        ZeileWaehlen(key);
        delete m_ziehen;
        auto* ziehen = new QDrag(lvwZuege->viewport());
        m_ziehen = ziehen;
        ziehen->setMimeData(modZiehen::ZugDaten(key));
        const QPixmap bild = clsBilder::ZugCur();
        ziehen->setPixmap(bild);
        // The pointer holds the picture at its middle.
        ziehen->setHotSpot(QPoint(bild.width() / 2, bild.height() / 2));
        ziehen->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        // The move is used up here, so the list does not take it for a change of selection.
        return true;
    }
    return false;
}
