#include "app/ui/clsStatusfeld.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

clsStatusfeld::clsStatusfeld(QWidget* parent) : QLabel(parent) {}

void clsStatusfeld::Anzeigen(const QString& text)
{
    setText(text);
    TooltipSetzen();
}

QRect clsStatusfeld::Textfeld() const
{
    // As a label with a frame leaves room: half an "x" on either side.
    QRect feld = contentsRect();
    const int rand = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return feld.adjusted(rand, 0, -rand, 0);
}

QString clsStatusfeld::Angezeigt() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, Textfeld().width()));
}

QSize clsStatusfeld::sizeHint() const
{
    return minimumSizeHint();
}

QSize clsStatusfeld::minimumSizeHint() const
{
    // The height a label of one line asks for; no width for the text (a
    // panel of fixed width keeps its width).
    return QSize(qMax(minimumWidth(), 2 * frameWidth()), QLabel::minimumSizeHint().height());
}

void clsStatusfeld::paintEvent(QPaintEvent* ereignis)
{
    if (!pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(ereignis);
        return;
    }
    QPainter maler(this);
    drawFrame(&maler);
    maler.setPen(palette().color(foregroundRole()));
    maler.drawText(Textfeld(), int(alignment()) | Qt::TextSingleLine, Angezeigt());
}

void clsStatusfeld::resizeEvent(QResizeEvent* ereignis)
{
    QLabel::resizeEvent(ereignis);
    TooltipSetzen();
}

void clsStatusfeld::TooltipSetzen()
{
    if (!pixmap().isNull())
        return;
    const bool gekuerzt = !text().isEmpty() && Angezeigt() != text();
    if (gekuerzt) {
        m_eigenerTooltip = text();
        setToolTip(text());
    } else if (!m_eigenerTooltip.isNull() && toolTip() == m_eigenerTooltip) {
        m_eigenerTooltip.clear();
        setToolTip(QString());
    }
}
