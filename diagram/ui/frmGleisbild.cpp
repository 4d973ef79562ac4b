/*
 * Runs the MDI window of one track diagram: a scrollable picture, text fields laid over it as
 * labels, and marker frames. Painting copies a part of m_bild and draws the frames on top, so
 * moving a frame leaves the picture untouched. Text fields live as records sorted into bands of
 * rows, and labels are made for those near the view as it scrolls or changes size. Mouse, key and
 * drop input goes to m_eingabe as long as a diagram is set in m_parent. The owner in m_besitzer is
 * told when the window closes or is destroyed.
 */
#include "diagram/ui/frmGleisbild.h"

#include "app/clsFarbe.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/clsBilder.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/modZiehen.h"
#include "diagram/ui/clsGleisbildLeinwand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Pixels times this give twips: 400 x 300 pixels are 6000 x 4500 twips.
constexpr int Twips = 15;

// Turns Qt's buttons into a bit sum: left 1, right 2, middle 4, so left and right together give 3.
// It takes the single button of a press as well as the set held during a move.
qint16 Knopf(Qt::MouseButtons knoepfe)
{
    qint16 wert = 0;
    if (knoepfe & Qt::LeftButton)
        wert |= 1;
    if (knoepfe & Qt::RightButton)
        wert |= 2;
    if (knoepfe & Qt::MiddleButton)
        wert |= 4;
    return wert;
}

// The same for the modifier keys: Shift 1, Control 2, Alt 4.
qint16 Umschalt(Qt::KeyboardModifiers tasten)
{
    qint16 wert = 0;
    if (tasten & Qt::ShiftModifier)
        wert |= 1;
    if (tasten & Qt::ControlModifier)
        wert |= 2;
    if (tasten & Qt::AltModifier)
        wert |= 4;
    return wert;
}
}

frmGleisbild::frmGleisbild(clsGleisbild* besitzer, QWidget* parent) : QMdiSubWindow(parent), m_besitzer(besitzer)
{
    setObjectName(QStringLiteral("frmGleisbild"));
    setWindowTitle(QStringLiteral("Gleisbild"));
    setWindowIcon(clsBilder::Programmsymbol());
    // Closing also deletes the window, so the destructor runs after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's own size (6000 x 4500 twips) until a place is stored.
    resize(400, 300);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("Rollbereich"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size BildGroesse gives it, and scroll bars appear once it exceeds the
    // view.
    m_scroll->setWidgetResizable(false);
    m_leinwand = new clsGleisbildLeinwand(this, m_scroll);
    m_scroll->setWidget(m_leinwand);
    // Focus given to the scroll area goes on to the canvas, where the key events are handled.
    m_scroll->setFocusProxy(m_leinwand);
    setWidget(m_scroll);

    connect(&m_bild, &clsZeichenflaeche::Neuzeichnen, m_leinwand, [this](const QRect& bereich) {
        if (!bereich.isEmpty())
            m_leinwand->update(bereich);
    });
    // The labels follow the view.
    for (QScrollBar* leiste : {m_scroll->horizontalScrollBar(), m_scroll->verticalScrollBar()})
        connect(leiste, &QScrollBar::valueChanged, this, &frmGleisbild::LabelsAuffrischen);
    // A change of the view's size need not move a scroll bar, so it is watched separately in
    // eventFilter.
    m_scroll->viewport()->installEventFilter(this);
    connect(this, &QMdiSubWindow::windowStateChanged, this, &frmGleisbild::Zustand);
}

frmGleisbild::~frmGleisbild()
{
    // The child window announces its last state while it is taken down; by
    // then this part of it is gone.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, &frmGleisbild::Zustand);
    // From here on late events find no diagram and do nothing with it.
    m_parent = nullptr;
    m_eingabe.setParentClass(nullptr);
    delete m_ziehen;
    // closeEvent releases the window too; this also covers a window destroyed without being
    // closed.
    if (m_besitzer)
        m_besitzer->FormFreigeben(this);
}

clsGleisbild* frmGleisbild::ParentClass() const
{
    return m_parent.data();
}

void frmGleisbild::setParentClass(clsGleisbild* gleisbild)
{
    // Both references have to change together: the input handlers here test m_parent and then call
    // m_eingabe.
    m_parent = gleisbild;
    m_eingabe.setParentClass(gleisbild);
}

QWidget* frmGleisbild::Leinwand() const
{
    return m_leinwand;
}

// --- what the diagram asks of its window ------------------------------------

void frmGleisbild::Titel(const QString& text)
{
    setWindowTitle(text);
}

void frmGleisbild::Zeigen()
{
    show();
}

void frmGleisbild::NachVorne()
{
    raise();
    // raise alone does not make the window the active one; outside an MDI area there is nothing to
    // activate.
    if (QMdiArea* bereich = mdiArea())
        bereich->setActiveSubWindow(this);
}

QRect frmGleisbild::Lage() const
{
    const QRect g = geometry();
    return QRect(g.x() * Twips, g.y() * Twips, g.width() * Twips, g.height() * Twips);
}

void frmGleisbild::setLage(const QRect& lage)
{
    // Fractions of a pixel are cut off: 6007 twips become 400 pixels, which Lage reports as 6000.
    setGeometry(lage.x() / Twips, lage.y() / Twips, lage.width() / Twips, lage.height() / Twips);
}

QSize frmGleisbild::Innengroesse() const
{
    return contentsRect().size() * Twips;
}

void frmGleisbild::BildAnpassen(const QSize& mindestens)
{
    // Width and height are chosen separately: an inner area of 400 x 300 and a minimum of 600 x
    // 200 give 600 x 300. The present picture size is not considered, so the picture can shrink
    // here, unlike in resizeEvent.
    const QSize innen = contentsRect().size();
    BildGroesse(qMax(innen.width(), mindestens.width()), qMax(innen.height(), mindestens.height()));
}

void frmGleisbild::BildGroesse(int breite, int hoehe)
{
    m_bild.setGroesse(breite, hoehe);
    // The size is read back from the picture so that canvas and picture agree.
    m_leinwand->setFixedSize(m_bild.Breite(), m_bild.Hoehe());
    m_leinwand->update();
}

qint16 frmGleisbild::TextfeldLaden()
{
    // One above the largest index in use, starting at 1. Gaps are not filled: with 1, 2 and 5
    // taken the next is 6. The empty case is handled apart because lastKey needs an entry.
    const qint16 index = qint16((m_textfelder.isEmpty() ? 0 : m_textfelder.lastKey()) + 1);
    // Only a record so far; it enters the bands and can get a label in TextfeldZeigen.
    m_textfelder.insert(index, Textfeld());
    return index;
}

void frmGleisbild::TextfeldZeigen(qint16 index, const QRect& rechteck, const QString& text, qint32 hintergrundfarbe,
                                  qint32 textfarbe, bool rahmen)
{
    auto it = m_textfelder.find(index);
    if (it == m_textfelder.end())
        return;
    // Has to run before the record is overwritten, since the old rectangle tells which bands to
    // leave. A field not yet shown stands in none and passes an empty one.
    Einordnen(index, it->gezeigt ? it->rechteck : QRect(), rechteck);
    it->rechteck = rechteck;
    it->text = text;
    it->hintergrundfarbe = hintergrundfarbe;
    it->textfarbe = textfarbe;
    it->rahmen = rahmen;
    it->gezeigt = true;
    // A label that exists takes the new values at once; the check after it makes a missing one or
    // drops one that has moved out of view.
    if (it->label)
        LabelEinrichten(it->label, *it);
    LabelPruefen(it, Sichtbereich());
}

void frmGleisbild::LabelEinrichten(QLabel* label, const Textfeld& feld)
{
    label->setGeometry(feld.rechteck);
    label->setText(feld.text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, clsFarbe::ZuQColor(feld.hintergrundfarbe));
    palette.setColor(QPalette::WindowText, clsFarbe::ZuQColor(feld.textfarbe));
    label->setPalette(palette);
    label->setFrameShape(feld.rahmen ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
    label->show();
}

void frmGleisbild::TextfeldEntladen(qint16 index)
{
    auto it = m_textfelder.find(index);
    if (it != m_textfelder.end()) {
        // The bands are cleared first, while the record still knows its rectangle.
        Einordnen(index, it->gezeigt ? it->rechteck : QRect(), QRect());
        m_textfelder.erase(it);
    }
    // take gives nullptr for a field without a label, and deleting that does nothing.
    delete m_labels.take(index);
}

QLabel* frmGleisbild::lblTextfeld(qint16 index)
{
    if (QLabel* label = m_labels.value(index))
        return label;
    // Makes the label even if the field is out of view. The next refresh may drop it again, so the
    // pointer is not for keeping.
    return m_textfelder.contains(index) ? LabelMachen(index) : nullptr;
}

QRect frmGleisbild::Sichtbereich() const
{
    // The margin in pixels makes labels ready before they scroll into view. With the canvas at
    // -300, -100 and a view of 400 x 300 the result starts at 44, -156 and measures 912 x 812.
    constexpr int Rand = 256;
    return QRect(-m_leinwand->pos(), m_scroll->viewport()->size()).adjusted(-Rand, -Rand, Rand, Rand);
}

void frmGleisbild::LabelPruefen(QMap<qint16, Textfeld>::iterator feld, const QRect& sicht)
{
    const bool nahe = feld->gezeigt && feld->rechteck.intersects(sicht);
    if (nahe && !feld->label) {
        LabelMachen(feld.key());
    } else if (!nahe && feld->label) {
        // Out of view: it goes once its events are through.
        QLabel* label = feld->label;
        // Record and map forget the label before it is deleted, so a new one can be made for the
        // same index in the meantime.
        feld->label = nullptr;
        m_labels.remove(feld.key());
        label->hide();
        label->deleteLater();
    }
}

void frmGleisbild::LabelsAuffrischen()
{
    // The labels made, and the text fields in the bands of rows in view:
    // not every text field of the diagram.
    const QRect sicht = Sichtbereich();
    // keys gives a copy, which is needed because LabelPruefen changes m_labels. Labels already
    // made must be in the list so that those out of view are dropped. An index that appears twice
    // does no harm, as its second check finds nothing left to do.
    QList<qint16> pruefen = m_labels.keys();
    for (int band = Band(sicht.top()); band <= Band(sicht.bottom()); ++band) {
        const auto in = m_baender.constFind(band);
        if (in != m_baender.constEnd())
            pruefen += QList<qint16>(in->cbegin(), in->cend());
    }
    for (qint16 index : std::as_const(pruefen)) {
        auto it = m_textfelder.find(index);
        if (it != m_textfelder.end())
            LabelPruefen(it, sicht);
    }
}

int frmGleisbild::Band(int y)
{
    // Division rounded down, also below zero: -1 and -Bandhoehe both fall into band -1. Plain
    // division would put -1 into band 0 beside the first rows. Negative rows do occur, because
    // Sichtbereich adds its margin above the top.
    return y >= 0 ? y / Bandhoehe : -((Bandhoehe - 1 - y) / Bandhoehe);
}

void frmGleisbild::Einordnen(qint16 index, const QRect& alt, const QRect& neu)
{
    // Nothing to move; this also covers a field that was not shown and gets no place.
    if (alt == neu)
        return;
    // An empty rectangle stands for no place. The bands are found by the same sum as when the
    // field was entered, so alt must be exactly the rectangle passed as neu back then.
    if (!alt.isEmpty()) {
        for (int band = Band(alt.top()); band <= Band(alt.bottom()); ++band) {
            auto in = m_baender.find(band);
            // A band that loses its last field is erased, so the map holds only bands in use.
            if (in != m_baender.end() && in->remove(index) && in->isEmpty())
                m_baender.erase(in);
        }
    }
    if (!neu.isEmpty()) {
        // A field reaching over several bands is entered in each, so any of them coming into view
        // finds it.
        for (int band = Band(neu.top()); band <= Band(neu.bottom()); ++band)
            m_baender[band].insert(index);
    }
}

QLabel* frmGleisbild::LabelMachen(qint16 index)
{
    auto feld = m_textfelder.find(index);
    if (feld == m_textfelder.end())
        return nullptr;
    auto* label = new QLabel(m_leinwand);
    label->setObjectName(QStringLiteral("lblTextfeld_%1").arg(index));
    label->setAutoFillBackground(true);
    // The labels' template font: small enough for a cell's height.
    QFont schrift = label->font();
    schrift.setPixelSize(11);
    label->setFont(schrift);
    // Presses on the label come to eventFilter, which passes them on as presses on the canvas.
    label->installEventFilter(this);
    label->hide();
    // A label made later lies over those of smaller indices, under those of
    // larger ones, as if all had been made in order.
    auto danach = m_labels.upperBound(index);
    // A new child widget starts on top of its siblings. With labels 2 and 5 present, label 3 is
    // put under 5 and so lies between them.
    if (danach != m_labels.end())
        label->stackUnder(danach.value());
    m_labels.insert(index, label);
    feld->label = label;
    // A field never shown keeps its label hidden, without place or text.
    if (feld->gezeigt)
        LabelEinrichten(label, *feld);
    return label;
}

void frmGleisbild::MarkeSichtbar(bool sichtbar)
{
    m_marke.sichtbar = sichtbar;
    m_leinwand->update(m_marke.rechteck);
}

void frmGleisbild::MarkeRahmenbreite(qint16 breite)
{
    m_marke.breite = breite;
    m_leinwand->update(m_marke.rechteck);
}

void frmGleisbild::MarkeRahmenfarbe(qint32 farbe)
{
    m_marke.farbe = farbe;
    m_leinwand->update(m_marke.rechteck);
}

void frmGleisbild::setMarkeRechteck(const QRect& rechteck)
{
    // Both places need repainting: the old one to remove the frame, the new one to draw it.
    m_leinwand->update(m_marke.rechteck);
    m_marke.rechteck = rechteck;
    m_leinwand->update(rechteck);
}

void frmGleisbild::SchrittmarkeLaden(qint16 index, const QRect& rechteck)
{
    // An index used again moves its marker, so the old place has to be repainted as well.
    if (m_schrittmarken.contains(index))
        m_leinwand->update(m_schrittmarken.value(index));
    m_schrittmarken.insert(index, rechteck);
    m_leinwand->update(rechteck);
}

void frmGleisbild::SchrittmarkeEntladen(qint16 index)
{
    // take removes the marker before the repaint comes, which then draws the cell without it.
    if (m_schrittmarken.contains(index))
        m_leinwand->update(m_schrittmarken.take(index));
}

// --- drawing ----------------------------------------------------------------

void frmGleisbild::LeinwandZeichnen(QPainter& maler, const QRect& bereich)
{
    // Only the part asked for is made and copied.
    const QRect feld = bereich & QRect(0, 0, m_bild.Breite(), m_bild.Hoehe());
    if (!feld.isEmpty()) {
        QImage stueck = m_bild.Ausschnitt(feld);
        if (m_parent) {
            // The frames are inverted in the copied piece only, so a repaint without them restores
            // the view. They are in picture coordinates, hence the offset of the piece.
            for (const QRect& rahmen : m_parent->InvertierteRahmenPixel())
                clsZeichenflaeche::RahmenInvertieren(stueck, rahmen, feld.topLeft());
        }
        maler.drawImage(feld.topLeft(), stueck);
    }
    if (m_marke.sichtbar && m_marke.rechteck.width() > 0 && m_marke.rechteck.height() > 0) {
        // Width 0 is Qt's pen of one pixel at any scale; thicker frames are drawn as nested
        // rectangles.
        maler.setPen(QPen(clsFarbe::ZuQColor(m_marke.farbe), 0));
        maler.setBrush(Qt::NoBrush);
        const QRect r = m_marke.rechteck;
        // Stops when the nested frames have no room left: a width of 3 on 4 x 4 pixels draws k 0
        // and 1, and 2 * 2 < 4 ends it. The extra -1 is there because drawRect's outline reaches
        // one pixel beyond the given width and height.
        for (int k = 0; k < m_marke.breite && 2 * k < qMin(r.width(), r.height()); ++k)
            maler.drawRect(r.adjusted(k, k, -1 - k, -1 - k));
    }
    // The step markers: a red frame, two pixels wide, over the cell.
    maler.setBrush(Qt::NoBrush);
    maler.setPen(QPen(QColor(Qt::red), 0));
    for (const QRect& r : std::as_const(m_schrittmarken)) {
        maler.drawRect(r.adjusted(0, 0, -1, -1));
        maler.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

// --- window events ----------------------------------------------------------

void frmGleisbild::Zustand(Qt::WindowStates alt, Qt::WindowStates neu)
{
    const bool warAktiv = alt.testFlag(Qt::WindowActive);
    const bool istAktiv = neu.testFlag(Qt::WindowActive);
    // Only a real change of the active state counts; maximizing or minimizing alone passes through
    // without effect.
    if (!warAktiv && istAktiv) {
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        if (m_parent && anwendung)
            anwendung->AktivesFenster(m_parent->Key());
    } else if (warAktiv && !istAktiv) {
        // Losing activity stores the place, which also catches a window that was only moved, since
        // resizeEvent covers changes of size.
        PositionMerken();
    }
}

void frmGleisbild::PositionMerken()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!m_parent || !anwendung || !anwendung->Settings())
        return;
    const QRect lage = Lage();
    // The arguments run x, width, height, y.
    anwendung->Settings()->FensterPos(m_parent->Key(), lage.x(), lage.width(), lage.height(), lage.y());
}

void frmGleisbild::resizeEvent(QResizeEvent* ereignis)
{
    QMdiSubWindow::resizeEvent(ereignis);
    // The picture takes the inner area; what it had stays. A larger picture
    // gets the grid dots in its new part.
    const QSize innen = contentsRect().size();
    // The picture only grows here, each direction for itself. A smaller window leaves it as it is
    // and scrolls.
    if (innen.width() > m_bild.Breite() || innen.height() > m_bild.Hoehe()) {
        BildGroesse(qMax(innen.width(), m_bild.Breite()), qMax(innen.height(), m_bild.Hoehe()));
        clsKelmEdit* anwendung = modVantrel::Anwendung();
        if (m_parent && m_parent->Key() != QStringLiteral("System") && anwendung && anwendung->Settings()
            && anwendung->Settings()->Raster() && anwendung->Symbol())
            anwendung->Symbol()->Rastern(&m_bild, true);
    }
    PositionMerken();
}

void frmGleisbild::closeEvent(QCloseEvent* ereignis)
{
    // The diagram stays in the project; it is no longer shown, and the next
    // display makes a new window.
    if (m_parent)
        m_parent->setVisible(false);
    // The owner lets go of the window now, before the deletion that follows the close.
    if (m_besitzer)
        m_besitzer->FormFreigeben(this);
    QMdiSubWindow::closeEvent(ereignis);
}

bool frmGleisbild::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Not consumed: the viewport still gets the event after the labels are refreshed.
    if (objekt == m_scroll->viewport() && (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Show))
        LabelsAuffrischen();
    auto* label = qobject_cast<QLabel*>(objekt);
    if (label && label->parent() == m_leinwand) {
        switch (ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            // The position is relative to the label, so its place on the canvas is added: a click
            // at 5, 6 in a label at 100, 40 becomes 105, 46. A double click counts as another
            // press.
            picGleise_MouseDown(maus->button(), maus->modifiers(), maus->position().toPoint() + label->pos());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* maus = static_cast<QMouseEvent*>(ereignis);
            picGleise_MouseUp(maus->button(), maus->modifiers(), maus->position().toPoint() + label->pos());
            return true;
        }
        case QEvent::MouseMove:
            // Moves over a label are not passed on.
            return true;
        default:
            break;
        }
    }
    return QMdiSubWindow::eventFilter(objekt, ereignis);
}

// --- the drawing surface ------------------------------------------------------

void frmGleisbild::picGleise_MouseDown(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, const QPoint& punkt)
{
    if (!m_parent)
        return;
    // Kept for picGleise_MouseMove, which measures the drag distance from here.
    m_druckpunkt = punkt;
    m_eingabe.MouseDown(Knopf(knopf), Umschalt(tasten), punkt.x(), punkt.y());
}

void frmGleisbild::picGleise_MouseMove(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten, const QPoint& punkt)
{
    if (!m_parent)
        return;
    // A box comes back when the move could start a drag; otherwise the result is null and the move
    // is finished.
    clsElemente* box = m_eingabe.MouseMove(Knopf(knoepfe), Umschalt(tasten), punkt.x(), punkt.y());
    // A drag begins once the pointer has left the press point by the
    // platform's drag distance.
    if (box && (punkt - m_druckpunkt).manhattanLength() >= QApplication::startDragDistance())
        ZiehenBeginnen(box);
}

void frmGleisbild::picGleise_MouseUp(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, const QPoint& punkt)
{
    if (!m_parent)
        return;
    m_eingabe.MouseUp(Knopf(knopf), Umschalt(tasten), punkt.x(), punkt.y());
}

void frmGleisbild::ZiehenBeginnen(clsElemente* box)
{
    // Clears away what is left of an earlier drag.
    delete m_ziehen;
    auto* ziehen = new QDrag(m_leinwand);
    m_ziehen = ziehen;
    // The drag takes over ownership of the data.
    ziehen->setMimeData(modZiehen::BoxDaten(box));
    const QPixmap bild = clsBilder::StartZielIcon();
    ziehen->setPixmap(bild);
    // The pointer holds the picture at its centre.
    ziehen->setHotSpot(QPoint(bild.width() / 2, bild.height() / 2));
    // Runs until the drag ends. Events are handled meanwhile, so nothing of this window is used
    // after it.
    ziehen->exec(Qt::LinkAction | Qt::CopyAction | Qt::MoveAction, Qt::LinkAction);
}

bool frmGleisbild::AblageMoeglich(const QMimeData* daten) const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    // Modus has to be above 10, whichever kind of data is dragged.
    if (!m_parent || !daten || !anwendung || anwendung->Modus() <= 10)
        return false;
    return daten->hasFormat(modZiehen::BoxTyp()) || daten->hasFormat(modZiehen::ZugTyp());
}

void frmGleisbild::picGleise_DragDrop(const QMimeData* daten, const QPoint& punkt)
{
    if (!m_parent || !daten)
        return;
    // Data carrying both types counts as a box. For a box only the drop point is passed on, for a
    // train its key as well.
    if (daten->hasFormat(modZiehen::BoxTyp()))
        m_eingabe.BoxAbgelegt(punkt.x(), punkt.y());
    else if (daten->hasFormat(modZiehen::ZugTyp()))
        m_eingabe.ZugAbgelegt(punkt.x(), punkt.y(), modZiehen::ZugSchluessel(daten));
}

void frmGleisbild::Form_KeyPress(const QString& text)
{
    if (!m_parent || text.isEmpty())
        return;
    // Only the first UTF-16 unit of the text is used.
    m_eingabe.KeyPress(qint16(text.at(0).unicode()));
}
