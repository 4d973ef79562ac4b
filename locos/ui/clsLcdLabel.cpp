/*
 * Paints a label's text as seven-segment digits. Each character becomes a set of segment bits, and
 * each set bit becomes a pointed polygon in that character's place. Size and position are worked
 * out anew at every paint from the label's area, alignment and text, so nothing is cached.
 */
#include "locos/ui/clsLcdLabel.h"

#include <QPainter>
#include <QPolygonF>

namespace {
// Segments of a place: 1 top, 2 upper right, 4 lower right, 8 bottom,
// 16 lower left, 32 upper left, 64 middle.
int LcdSegmente(QChar zeichen)
{
    static const int ziffern[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // isDigit also accepts digits of other scripts. The limit of 128 keeps the table index within
    // 0 to 9.
    if (zeichen.isDigit() && zeichen.unicode() < 128)
        return ziffern[zeichen.unicode() - '0'];
    if (zeichen == QLatin1Char('-'))
        return 0x40;
    return 0;
}

// A segment from a to b (horizontal or vertical), dicke thick, with
// pointed ends.
QPolygonF LcdSegment(QPointF a, QPointF b, double dicke)
{
    const double h = dicke / 2;
    // Shortens both ends, so that segments meeting at a corner stay visibly apart.
    const double luecke = 0.4;
    if (a.y() == b.y()) {
        a.rx() += luecke;
        b.rx() -= luecke;
        return QPolygonF({a, {a.x() + h, a.y() - h}, {b.x() - h, b.y() - h}, b, {b.x() - h, b.y() + h},
                          {a.x() + h, a.y() + h}});
    }
    // Needs a above b, as the horizontal case needs a left of b. Swapped ends would turn the
    // points inwards.
    a.ry() += luecke;
    b.ry() -= luecke;
    return QPolygonF({a, {a.x() + h, a.y() + h}, {b.x() + h, b.y() - h}, b, {b.x() - h, b.y() - h},
                      {a.x() - h, a.y() + h}});
}
}

clsLcdLabel::clsLcdLabel(int ziffernhoehe, QWidget* parent) : QLabel(parent), m_hoehe(ziffernhoehe) {}

void clsLcdLabel::paintEvent(QPaintEvent*)
{
    const QString zeichen = text();
    if (zeichen.isEmpty())
        return;
    const QRectF flaeche = contentsRect();
    double hoehe = qMin(double(m_hoehe), flaeche.height());
    double breite = hoehe * 0.55;
    double abstand = hoehe * 0.22;
    const int n = int(zeichen.size());
    double gesamt = n * breite + (n - 1) * abstand;
    // Too many places for the label: narrower ones.
    if (gesamt > flaeche.width() && gesamt > 0) {
        // Only width and gap shrink, not the height: three digits of height 20 need 41.8 pixels,
        // so in 20.9 the width falls from 11 to 5.5.
        const double faktor = flaeche.width() / gesamt;
        breite *= faktor;
        abstand *= faktor;
        gesamt = flaeche.width();
    }
    const double dicke = qMax(1.5, hoehe / 7.0);

    double x = flaeche.left();
    if (alignment() & Qt::AlignRight)
        x = flaeche.right() - gesamt;
    else if (alignment() & Qt::AlignHCenter)
        x = flaeche.left() + (flaeche.width() - gesamt) / 2;
    // Vertically the digits are always centred, whatever the label's alignment says.
    const double oben = flaeche.top() + (flaeche.height() - hoehe) / 2;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    for (const QChar z : zeichen) {
        const int s = LcdSegmente(z);
        // The segments' centre lines are inset by half the thickness, so their outer edges stay
        // within the place.
        const double l = x + dicke / 2;
        const double r = x + breite - dicke / 2;
        const double o = oben + dicke / 2;
        const double m = oben + hoehe / 2;
        const double u = oben + hoehe - dicke / 2;
        const struct
        {
            int bit;
            QPointF a, b;
        } segmente[] = {
            {0x01, {l, o}, {r, o}}, {0x02, {r, o}, {r, m}}, {0x04, {r, m}, {r, u}}, {0x08, {l, u}, {r, u}},
            {0x10, {l, m}, {l, u}}, {0x20, {l, o}, {l, m}}, {0x40, {l, m}, {r, m}},
        };
        for (const auto& seg : segmente) {
            if (s & seg.bit)
                p.drawPolygon(LcdSegment(seg.a, seg.b, dicke));
        }
        // A character without segments still moves on by a full place.
        x += breite + abstand;
    }
}
