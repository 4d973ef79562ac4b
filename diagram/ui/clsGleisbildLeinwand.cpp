/*
 * Passes the paint, mouse, key and drop events of the drawing surface on to its window and keeps
 * no state but the pointer to it. Positions go over in whole pixels of the surface, so scrolling
 * needs no correction. A drag is checked on entering and on each move.
 */
#include "diagram/ui/clsGleisbildLeinwand.h"

#include "diagram/ui/frmGleisbild.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

clsGleisbildLeinwand::clsGleisbildLeinwand(frmGleisbild* fenster, QWidget* parent)
    : QWidget(parent), m_fenster(fenster)
{
    setObjectName(QStringLiteral("picGleise"));
    // Moves arrive even while no button is held.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before painting, so the window has to fill the whole area
    // asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void clsGleisbildLeinwand::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(this);
    m_fenster->LeinwandZeichnen(maler, ereignis->rect());
}

void clsGleisbildLeinwand::mousePressEvent(QMouseEvent* ereignis)
{
    m_fenster->picGleise_MouseDown(ereignis->button(), ereignis->modifiers(), ereignis->position().toPoint());
}

void clsGleisbildLeinwand::mouseMoveEvent(QMouseEvent* ereignis)
{
    // A move reports the held buttons in buttons(); button() is empty for it.
    m_fenster->picGleise_MouseMove(ereignis->buttons(), ereignis->modifiers(), ereignis->position().toPoint());
}

void clsGleisbildLeinwand::mouseReleaseEvent(QMouseEvent* ereignis)
{
    m_fenster->picGleise_MouseUp(ereignis->button(), ereignis->modifiers(), ereignis->position().toPoint());
}

void clsGleisbildLeinwand::keyPressEvent(QKeyEvent* ereignis)
{
    // Keys without text, such as the arrows, are left to Qt's own handling.
    if (ereignis->text().isEmpty()) {
        QWidget::keyPressEvent(ereignis);
        return;
    }
    m_fenster->Form_KeyPress(ereignis->text());
}

void clsGleisbildLeinwand::dragEnterEvent(QDragEnterEvent* ereignis)
{
    if (m_fenster->AblageMoeglich(ereignis->mimeData()))
        ereignis->acceptProposedAction();
    else
        ereignis->ignore();
}

void clsGleisbildLeinwand::dragMoveEvent(QDragMoveEvent* ereignis)
{
    if (m_fenster->AblageMoeglich(ereignis->mimeData()))
        ereignis->acceptProposedAction();
    else
        ereignis->ignore();
}

void clsGleisbildLeinwand::dropEvent(QDropEvent* ereignis)
{
    m_fenster->picGleise_DragDrop(ereignis->mimeData(), ereignis->position().toPoint());
    ereignis->acceptProposedAction();
}
