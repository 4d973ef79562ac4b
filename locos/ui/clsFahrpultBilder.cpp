/*
 * Draws the throttle's pictures with vector shapes, each call building a new pixmap. A picture
 * starts as a transparent pixmap, and a drawing function then paints on it through a shared
 * antialiased painter. Small helpers supply stars, triangles, lettering and rays, and the public
 * methods combine them or choose a picture by its number. Coordinates are pixels of the given
 * picture size with y growing downwards, so a changed size needs changed coordinates, except for
 * the stars, which are computed from it.
 */
#include "locos/ui/clsFahrpultBilder.h"

#include "locos/clsFahrpult.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <functional>

namespace {
const QColor FpSchwarz(0, 0, 0);
const QColor FpGelb(250, 220, 40);
const QColor FpRot(210, 30, 30);

QPixmap FpLeer(int breite, int hoehe)
{
    QPixmap bild(breite, hoehe);
    // A new pixmap has undefined content, so it must be filled before shapes are painted over only
    // part of it.
    bild.fill(Qt::transparent);
    return bild;
}

void FpMalen(QPixmap& bild, const std::function<void(QPainter&)>& malen)
{
    // The painter ends with this function, so the pixmap is no longer being painted on when the
    // caller returns it.
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    malen(p);
}

// A filled star with arme arms around the middle of a w x h picture.
QPixmap FpStern(int w, int h, int arme)
{
    QPixmap bild = FpLeer(w, h);
    FpMalen(bild, [&](QPainter& p) {
        const QPointF mitte(w / 2.0, h / 2.0);
        // The smaller side sets the radius, and the half pixel keeps the tips off the border: 30 x
        // 30 gives 14.5, 16 x 15 gives 7.
        const double aussen = qMin(w, h) / 2.0 - 0.5;
        const double innen = aussen * 0.42;
        QPolygonF stern;
        for (int i = 0; i < 2 * arme; ++i) {
            // Starts at the top, since y grows downwards, and moves half an arm per corner. With 8
            // arms that is 16 corners 22.5 degrees apart, tips at even i and notches at odd i.
            const double winkel = -M_PI / 2 + i * M_PI / arme;
            const double r = (i % 2 == 0) ? aussen : innen;
            stern << mitte + QPointF(r * qCos(winkel), r * qSin(winkel));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(FpSchwarz);
        p.drawPolygon(stern);
    });
    return bild;
}

// A filled triangle with its tip at spitze and its base between a and b.
void FpDreieck(QPainter& p, QPointF spitze, QPointF a, QPointF b, const QColor& farbe)
{
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPolygon(QPolygonF({spitze, a, b}));
}

// Text in the middle of a rectangle, white, bold, the given pixel size.
void FpSchrift(QPainter& p, const QRectF& r, const QString& text, int pixel)
{
    // The changed font and the white pen stay set on the painter, so callers write their text
    // last.
    QFont schrift = p.font();
    schrift.setPixelSize(pixel);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

// A square key face of the function keys with a word on it.
QPixmap FpSchalter(const QColor& farbe, const QString& wort)
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [&](QPainter& p) {
        p.setPen(QPen(farbe.darker(160), 1));
        p.setBrush(farbe);
        // The half-pixel offset lets the 1 pixel outline fill whole pixels: it covers 1 to 20, the
        // same square the word is centred in.
        p.drawRect(QRectF(1.5, 1.5, 18, 18));
        FpSchrift(p, QRectF(1, 1, 19, 19), wort, 8);
    });
    return bild;
}

// Yellow rays from a point, between two angles (degrees, 0 to the right,
// counted anticlockwise).
void FpStrahlen(QPainter& p, QPointF von, double laenge, double start, double ende, int anzahl)
{
    p.setPen(QPen(FpGelb.darker(115), 1.3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < anzahl; ++i) {
        // The first and last rays lie on the two angles: 20 to 160 with 5 rays gives steps of 35
        // degrees. qMax avoids a division by zero for a single ray.
        const double w = qDegreesToRadians(start + (ende - start) * i / qMax(1, anzahl - 1));
        // The sine is negated because y grows downwards while the angles count anticlockwise.
        const QPointF richtung(qCos(w), -qSin(w));
        // The length counts from the centre, but the first 2.5 pixels stay free, so a length of
        // 8.5 draws 6 pixels.
        p.drawLine(von + richtung * 2.5, von + richtung * laenge);
    }
}

// A headlight: a lamp at one side, its beam to the other.
QPixmap FpScheinwerfer(bool lampeLinks)
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [&](QPainter& p) {
        // The shapes below are laid out with the lamp at the left. For the other side the painter
        // maps x to 21 - x, so the lens from 3.5 to 8.5 lands at 12.5 to 17.5.
        if (!lampeLinks) {
            p.translate(21, 0);
            p.scale(-1, 1);
        }
        QPolygonF kegel({{7, 8}, {20, 3}, {20, 18}, {7, 13}});
        p.setPen(Qt::NoPen);
        // The beam is translucent and painted first, so that the lens covers its narrow end.
        p.setBrush(QColor(255, 240, 130, 170));
        p.drawPolygon(kegel);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(1.5, 6.5, 3, 8));
        p.setBrush(FpGelb);
        p.drawEllipse(QRectF(3.5, 6, 5, 9));
    });
    return bild;
}

// Two red tail lamps on a black band; an arrow above to the left (-1),
// to the right (1) or none (0).
QPixmap FpSchlusslicht(int pfeil)
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(FpSchwarz);
        p.drawRect(QRectF(0, 11, 21, 8));
        p.setBrush(FpRot);
        p.drawEllipse(QPointF(5, 15), 2.8, 2.8);
        p.drawEllipse(QPointF(16, 15), 2.8, 2.8);
        // Both arrows end at y = 9, above the band that begins at 11. They mirror each other about
        // x = 10.5, so a corner changed in one needs 21 - x in the other.
        if (pfeil != 0) {
            p.setPen(QPen(QColor(60, 60, 60), 0.8));
            p.setBrush(Qt::white);
            if (pfeil < 0)
                p.drawPolygon(QPolygonF({{2, 5}, {8, 1}, {8, 3.5}, {18, 3.5}, {18, 6.5}, {8, 6.5}, {8, 9}}));
            else
                p.drawPolygon(QPolygonF({{19, 5}, {13, 1}, {13, 3.5}, {3, 3.5}, {3, 6.5}, {13, 6.5}, {13, 9}}));
        }
    });
    return bild;
}

QPixmap FpGlocke()
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [](QPainter& p) {
        QPainterPath glocke;
        glocke.moveTo(3, 16);
        glocke.cubicTo(6, 14, 5, 4, 10.5, 3.5);
        glocke.cubicTo(16, 4, 15, 14, 18, 16);
        // Closing the path draws the straight lower rim from x = 18 back to 3.
        glocke.closeSubpath();
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(FpGelb);
        p.drawPath(glocke);
        p.drawEllipse(QPointF(10.5, 18), 2, 1.6);
        p.drawRect(QRectF(9.5, 1.5, 2, 2));
    });
    return bild;
}

QPixmap FpPfeife()
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [](QPainter& p) {
        p.setPen(QPen(QColor(20, 90, 20), 1));
        p.setBrush(QColor(40, 160, 40));
        p.drawRect(QRectF(2.5, 9.5, 4, 10));
        p.drawRect(QRectF(1.5, 7.5, 6, 2.5));
        // Without an outline the overlapping ellipses merge into one cloud.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(215, 215, 215));
        for (const auto& wolke : {QRectF(7, 4, 6, 5), QRectF(11, 2, 6, 6), QRectF(14, 5, 6, 5)})
            p.drawEllipse(wolke);
    });
    return bild;
}

QPixmap FpRauch()
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [](QPainter& p) {
        p.setPen(QPen(QColor(100, 100, 100), 0.8));
        p.setBrush(QColor(150, 150, 150));
        // Painted from bottom to top, each outlined puff covering part of the one before.
        for (const auto& wolke : {QRectF(6, 13, 6, 6), QRectF(8, 8, 7, 6), QRectF(4, 4, 7, 6), QRectF(10, 1, 8, 6)})
            p.drawEllipse(wolke);
    });
    return bild;
}

QPixmap FpLautsprecher()
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(80, 80, 80));
        p.drawPolygon(QPolygonF({{2, 8}, {6, 8}, {11, 3}, {11, 18}, {6, 13}, {2, 13}}));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
        // Qt counts arc angles in sixteenths of a degree. Starting at -50 and spanning 100 centres
        // each arc on the right, where the three reach x = 15, 18 and 20.
        p.drawArc(QRectF(9, 6, 6, 9), -50 * 16, 100 * 16);
        p.drawArc(QRectF(8, 3, 10, 15), -50 * 16, 100 * 16);
        p.drawArc(QRectF(7, 0.5, 13, 20), -50 * 16, 100 * 16);
    });
    return bild;
}

QPixmap FpInnenlicht()
{
    QPixmap bild = FpLeer(21, 21);
    FpMalen(bild, [](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 20, 20));
        // Eight rays end at 315, not 360, or the last would fall on the first. The lamp of radius
        // 3 is painted afterwards and hides their inner ends, which begin at 2.5.
        FpStrahlen(p, QPointF(10.5, 10.5), 8.5, 0, 315, 8);
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(FpGelb);
        p.drawEllipse(QPointF(10.5, 10.5), 3, 3);
    });
    return bild;
}

QPixmap FpFahrwerk()
{
    QPixmap bild = FpLeer(16, 14);
    FpMalen(bild, [](QPainter& p) {
        FpStrahlen(p, QPointF(8, 9), 7.5, 20, 160, 5);
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(FpRot);
        // The half turn from 0 to 180 degrees keeps the upper half of the ellipse, a dome with its
        // flat side at y = 11.
        p.drawChord(QRectF(3.5, 6.5, 9, 9), 0, 180 * 16);
    });
    return bild;
}
}

QPixmap clsFahrpultBilder::Tastenbild(int bild)
{
    switch (bild) {
    case clsFahrpult::BildAus:
        return FpSchalter(QColor(200, 30, 30), QStringLiteral("OFF"));
    case clsFahrpult::BildAn:
        return FpSchalter(QColor(30, 150, 40), QStringLiteral("ON"));
    case clsFahrpult::BildFahrwerk:
        return FpFahrwerk();
    // Front is to the left in these pictures: the rear headlight has its lamp at the left and
    // shines right, the front one shines left, and the tail light arrows follow the same rule.
    case clsFahrpult::BildScheinwerferHinten:
        return FpScheinwerfer(true);
    case clsFahrpult::BildScheinwerferVorn:
        return FpScheinwerfer(false);
    case clsFahrpult::BildGlocke:
        return FpGlocke();
    case clsFahrpult::BildPfeife:
        return FpPfeife();
    case clsFahrpult::BildRauch:
        return FpRauch();
    case clsFahrpult::BildSchlusslicht:
        return FpSchlusslicht(0);
    case clsFahrpult::BildHorn:
        return FpLautsprecher();
    case clsFahrpult::BildInnenlicht:
        return FpInnenlicht();
    case clsFahrpult::BildSchlusslichtVorn:
        return FpSchlusslicht(-1);
    case clsFahrpult::BildSchlusslichtHinten:
        return FpSchlusslicht(1);
    default:
        return QPixmap();
    }
}

QPixmap clsFahrpultBilder::DreieckLinks()
{
    // Both direction triangles measure 22 x 22. Only the free margin differs, which is why the
    // pictures have different widths.
    QPixmap bild = FpLeer(28, 30);
    FpMalen(bild, [](QPainter& p) { FpDreieck(p, {3, 15}, {25, 4}, {25, 26}, FpSchwarz); });
    return bild;
}

QPixmap clsFahrpultBilder::DreieckRechts()
{
    QPixmap bild = FpLeer(30, 30);
    FpMalen(bild, [](QPainter& p) { FpDreieck(p, {26, 15}, {4, 4}, {4, 26}, FpSchwarz); });
    return bild;
}

QPixmap clsFahrpultBilder::SternGross()
{
    return FpStern(30, 30, 8);
}

QPixmap clsFahrpultBilder::SternKlein()
{
    return FpStern(16, 15, 8);
}

QPixmap clsFahrpultBilder::PfeilAuf()
{
    QPixmap bild = FpLeer(14, 12);
    FpMalen(bild, [](QPainter& p) { FpDreieck(p, {7, 1}, {1, 11}, {13, 11}, FpSchwarz); });
    return bild;
}

QPixmap clsFahrpultBilder::PfeilAb()
{
    QPixmap bild = FpLeer(14, 12);
    FpMalen(bild, [](QPainter& p) { FpDreieck(p, {7, 11}, {1, 1}, {13, 1}, FpSchwarz); });
    return bild;
}

QPixmap clsFahrpultBilder::Umschalten()
{
    QPixmap bild = FpLeer(31, 17);
    FpMalen(bild, [](QPainter& p) {
        // The two triangles point outwards and mirror each other about x = 15.5, leaving a gap of
        // 5 pixels between their bases.
        FpDreieck(p, {1, 8.5}, {13, 1}, {13, 16}, FpSchwarz);
        FpDreieck(p, {30, 8.5}, {18, 1}, {18, 16}, FpSchwarz);
    });
    return bild;
}

QPixmap clsFahrpultBilder::Funktion()
{
    return FpStern(25, 25, 8);
}

QPixmap clsFahrpultBilder::Stop()
{
    QPixmap bild = FpLeer(16, 16);
    FpMalen(bild, [](QPainter& p) {
        QPolygonF achteck;
        for (int i = 0; i < 8; ++i) {
            // The offset of 22.5 degrees puts flat edges at the top, bottom and sides. The
            // outermost corners lie about 7.2 from the centre, so the outline still fits into 16
            // pixels.
            const double w = qDegreesToRadians(22.5 + 45.0 * i);
            achteck << QPointF(8 + 7.8 * qCos(w), 8 + 7.8 * qSin(w));
        }
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(FpRot);
        p.drawPolygon(achteck);
        FpSchrift(p, QRectF(0, 0, 16, 16), QStringLiteral("STOP"), 5);
    });
    return bild;
}
