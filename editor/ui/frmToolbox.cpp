/*
 * Builds the toolbox window and passes what the user does on to the sheets object in m_blaetter,
 * which holds the choice. A tool button calls WerkzeugWaehlen, the scroll bar setSichtbaresBild,
 * and a press on a picture reaches SymbolWaehlen through eventFilter, which also paints the
 * pictures. The way back runs over signals: AuswahlGeaendert leads to AuswahlZeigen, Neuzeichnen
 * resizes and repaints a picture. The sheets may go before the window, so the handlers test
 * m_blaetter first. Positions go in and out in twips, 15 to a pixel.
 */
#include "editor/ui/frmToolbox.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/modFenster.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "editor/clsSymbolblaetter.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolBar>

namespace {
// Twips to a pixel.
constexpr int TwipsJePixel = 15;
constexpr int Knopfgroesse = 16;
}

QIcon frmToolbox::Werkzeugbild(int werkzeug)
{
    QPixmap bild(Knopfgroesse, Knopfgroesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    switch (werkzeug) {
    case 0: {
        // A pencil drawing a track: yellow shaft, wooden tip, black lead.
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(1, 14, 7, 14);
        QPainterPath stift;
        stift.moveTo(13, 1);
        stift.lineTo(15, 3);
        stift.lineTo(6, 12);
        stift.lineTo(3, 13);
        stift.lineTo(4, 10);
        stift.closeSubpath();
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(240, 200, 40));
        p.drawPath(stift);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(3.8, 12.2), 1.0, 1.0);
        break;
    }
    case 1: {
        // An eraser: a tilted block, red over white, over a broken track.
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(1, 14, 4, 14);
        p.drawLine(12, 14, 15, 14);
        // The origin moves to the middle of the picture, so the rotation tilts the block about its
        // own centre; the two rectangles meet at x = 1.
        p.translate(8, 8);
        p.rotate(-35);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(220, 70, 70));
        p.drawRect(QRectF(-6, -3.5, 7, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1, -3.5, 5, 7));
        break;
    }
    default: {
        // A dashed frame around two cells.
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // Edges at half coordinates put the one-pixel pen on whole pixels; on whole coordinates
        // antialiasing would smear it over two.
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.setPen(QPen(QColor(40, 90, 200), 2));
        p.drawLine(4, 8, 12, 8);
        break;
    }
    }
    return QIcon(bild);
}

frmToolbox::frmToolbox(clsSymbolblaetter* blaetter, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_blaetter(blaetter)
{
    setObjectName(QStringLiteral("frmToolbox"));
    setWindowTitle(QStringLiteral("Toolbox"));

    tobMode = modFenster::Benannt(new QToolBar(this), QStringLiteral("tobMode"));
    tobMode->setIconSize(QSize(Knopfgroesse, Knopfgroesse));
    m_werkzeuge = new QActionGroup(this);
    m_werkzeuge->setExclusive(true);
    const QStringList namen{QStringLiteral("Zeichnen"), QStringLiteral("Löschen"), QStringLiteral("Markieren")};
    for (int i = 0; i < namen.size(); ++i) {
        QAction* knopf = tobMode->addAction(Werkzeugbild(i), namen.at(i));
        knopf->setToolTip(namen.at(i));
        knopf->setCheckable(true);
        knopf->setData(i + 1);
        m_werkzeuge->addAction(knopf);
        // triggered comes from a click, not from setChecked, so WerkzeugZeigen can mark a button
        // without choosing the tool again. The call passes tool 0 to 2, while the action's data
        // holds button 1 to 3.
        connect(knopf, &QAction::triggered, this, [this, i] {
            if (m_blaetter)
                m_blaetter->WerkzeugWaehlen(i);
        });
    }

    auto* bilder = new QWidget(this);
    auto* stapel = new QGridLayout(bilder);
    stapel->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < clsSymbolblaetter::Werkzeugbilder; ++i) {
        QWidget* bild = modFenster::Benannt(new QWidget(bilder), QStringLiteral("picTools%1").arg(i));
        bild->setAttribute(Qt::WA_OpaquePaintEvent);
        bild->setFocusPolicy(Qt::ClickFocus);
        bild->installEventFilter(this);
        // All pictures share one grid cell and lie over each other; AuswahlZeigen leaves one
        // visible.
        stapel->addWidget(bild, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        picTools[std::size_t(i)] = bild;
        if (m_blaetter) {
            connect(m_blaetter->picTools(i), &clsZeichenflaeche::Neuzeichnen, bild, [this, bild, i] {
                if (m_blaetter)
                    bild->setFixedSize(m_blaetter->picTools(i)->Breite(), m_blaetter->picTools(i)->Hoehe());
                bild->update();
            });
            bild->setFixedSize(m_blaetter->picTools(i)->Breite(), m_blaetter->picTools(i)->Hoehe());
        }
    }

    scrSchieber = modFenster::Benannt(new QScrollBar(Qt::Vertical, this), QStringLiteral("scrSchieber"));
    scrSchieber->setRange(0, clsSymbolblaetter::Werkzeugbilder - 1);
    scrSchieber->setPageStep(1);
    scrSchieber->setFocusPolicy(Qt::StrongFocus);
    scrSchieber->installEventFilter(this);
    connect(scrSchieber, &QScrollBar::valueChanged, this, [this](int wert) {
        if (!m_blaetter)
            return;
        m_blaetter->setSichtbaresBild(wert);
        // The index is read back, so the focus goes to the picture the sheets now hold visible,
        // whatever wert was.
        QWidget* bild = picTools[std::size_t(m_blaetter->SichtbaresBild())];
        bild->setFocus();
        bild->raise();
    });

    lblTool = modFenster::Benannt(new QLabel(this), QStringLiteral("lblTool"));
    lblBereich = modFenster::Benannt(new QLabel(this), QStringLiteral("lblBereich"));
    lblBereich->setWordWrap(true);

    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(2, 2, 2, 2);
    raster->setSpacing(2);
    raster->addWidget(tobMode, 0, 0, 1, 2);
    raster->addWidget(bilder, 1, 0);
    raster->addWidget(scrSchieber, 1, 1);
    raster->addWidget(lblTool, 2, 0, 1, 2);
    raster->addWidget(lblBereich, 3, 0, 1, 2);
    // Ties the window to the layout's size hint: the user cannot resize it, and it follows when a
    // redraw gives a picture another size.
    raster->setSizeConstraint(QLayout::SetFixedSize);

    if (m_blaetter) {
        m_blaetter->setAnzeige(this);
        lblBereich->setText(m_blaetter->lblBereich());
        connect(m_blaetter, &clsSymbolblaetter::BereichGeaendert, lblBereich, &QLabel::setText);
        connect(m_blaetter, &clsSymbolblaetter::AuswahlGeaendert, this, &frmToolbox::AuswahlZeigen);
    }
    AuswahlZeigen();
    WerkzeugZeigen();
}

frmToolbox::~frmToolbox()
{
    // Withdraws the window only while it is still the registered one, so a display set since then
    // stays.
    if (m_blaetter && m_blaetter->Anzeige() == this)
        m_blaetter->setAnzeige(nullptr);
}

clsSymbolblaetter* frmToolbox::Blaetter() const
{
    return m_blaetter.data();
}

// Button 1 is action 0, in the order the constructor added them; 0 or 4 gives nullptr.
QAction* frmToolbox::Schaltflaeche(int index) const
{
    const QList<QAction*> knoepfe = m_werkzeuge->actions();
    return index >= 1 && index <= knoepfe.size() ? knoepfe.at(index - 1) : nullptr;
}

void frmToolbox::AuswahlZeigen()
{
    if (!m_blaetter)
        return;
    const int sichtbar = m_blaetter->SichtbaresBild();
    for (int i = 0; i < clsSymbolblaetter::Werkzeugbilder; ++i) {
        picTools[std::size_t(i)]->setVisible(i == sichtbar);
        picTools[std::size_t(i)]->update();
    }
    if (scrSchieber->value() != sichtbar) {
        // Unblocked, setValue would run the valueChanged handler, which sets the picture again and
        // pulls the focus to it.
        const QSignalBlocker sperre(scrSchieber);
        scrSchieber->setValue(sichtbar);
    }
    lblTool->setText(m_blaetter->AuswahlGezeigt() ? QString::number(m_blaetter->GewaehltesSymbol()) : QString());
}

// Checks the button for the current PaintMode: mode 2 gives button 3, and the exclusive group
// releases the others. Without an application button 1 is taken; a mode outside 0 to 2 leaves the
// buttons as they are.
void frmToolbox::WerkzeugZeigen()
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (QAction* knopf = Schaltflaeche(anwendung ? anwendung->PaintMode() + 1 : 1))
        knopf->setChecked(true);
}

void frmToolbox::Zeigen(float links, float oben)
{
    // A drawing click always has a symbol to place.
    if (m_blaetter)
        m_blaetter->Vorwahl();
    // Besides the constructor this is the one place that brings the buttons in line with
    // PaintMode, so a tool changed elsewhere shows here.
    WerkzeugZeigen();
    move(qRound(links / TwipsJePixel), qRound(oben / TwipsJePixel));
    show();
    raise();
}

void frmToolbox::Verbergen(float& links, float& oben)
{
    links = float(x() * TwipsJePixel);
    oben = float(y() * TwipsJePixel);
    hide();
}

void frmToolbox::closeEvent(QCloseEvent* ereignis)
{
    // The program only hides the toolbox; closing it is the user's: the
    // draw mode ends (which hides it and keeps its place).
    ereignis->accept();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (anwendung && anwendung->Modus() == 1) {
        anwendung->setModus(0);
        return;
    }
    // Outside mode 1 there is no mode change to end, so the place is written to the settings
    // directly, in twips. If the sheets, their symbol or its settings are missing, it is not
    // stored.
    clsSymbol* symbol = m_blaetter ? m_blaetter->ParentClass() : nullptr;
    if (clsSettings* einstellungen = symbol ? symbol->Einstellungen() : nullptr) {
        einstellungen->setToolBoxX(float(x() * TwipsJePixel));
        einstellungen->setToolBoxY(float(y() * TwipsJePixel));
    }
}

// Paint and press events of the pictures are handled here in place of a widget class of their own;
// returning true keeps them from the plain widget. Events of other kinds, and all events once the
// sheets are gone, take the normal way.
bool frmToolbox::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == scrSchieber && ereignis->type() == QEvent::FocusIn && m_blaetter) {
        // The scroll bar hands the focus on to the picture it shows.
        picTools[std::size_t(m_blaetter->SichtbaresBild())]->setFocus();
        return false;
    }
    for (int i = 0; i < clsSymbolblaetter::Werkzeugbilder; ++i) {
        if (objekt != picTools[std::size_t(i)] || !m_blaetter)
            continue;
        if (ereignis->type() == QEvent::Paint) {
            QPainter maler(picTools[std::size_t(i)]);
            maler.drawImage(0, 0, m_blaetter->picTools(i)->Zeigebild(m_blaetter->Rahmen(i)));
            return true;
        }
        if (ereignis->type() == QEvent::MouseButtonPress) {
            raise();
            // The position is relative to the picture widget, whose image is drawn from 0, 0, so
            // it is also the place within the image.
            const QPoint punkt = static_cast<QMouseEvent*>(ereignis)->position().toPoint();
            m_blaetter->SymbolWaehlen(i, punkt.x(), punkt.y());
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
