/*
 * Paints the program's pictures in code instead of loading image files. Small drawing functions
 * for a 16 x 16 field are combined in two tables, one for the toolbar and one for the project
 * tree, that map a key to a drawing function. A lookup by key finds the function and has it paint
 * on a fresh transparent pixmap; nothing is cached, so each request draws again. The larger
 * pictures are painted directly and reuse the locomotive and train pieces through a scale factor.
 * Drawing pieces leave their pen and brush set on the painter unless they save and restore it, so
 * a caller sets its own before drawing on.
 */
#include "app/ui/clsBilder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

using Zeichner = std::function<void(QPainter&)>;

const QColor Umriss(40, 40, 40);
const QColor Ordnergelb(236, 196, 72);
const QColor Gruen(40, 160, 60);
const QColor Rot(210, 40, 40);
const QColor Blau(50, 90, 180);
const QColor Grau(150, 150, 150);

// Gives each picture its own pixmap and painter, so pen, font or translation left behind by one
// drawing cannot reach the next. The size does not scale the drawing: a 16-unit piece on a
// 32-pixel picture needs its own factor of 2.
QPixmap Malen(int groesse, const Zeichner& zeichner)
{
    QPixmap bild(groesse, groesse);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, true);
    zeichner(p);
    return bild;
}

// --- small pieces, all on a 16 x 16 field --------------------------------

void Seite(QPainter& p)
{
    // The missing corner between (10,1) and (13,4) is the folded one; the polyline below adds the
    // two edges of the fold.
    QPolygonF blatt({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}});
    p.setPen(QPen(Umriss, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(blatt);
    p.drawPolyline(QPolygonF({{10, 1}, {10, 4}, {13, 4}}));
}

void Ordner(QPainter& p, bool offen)
{
    p.setPen(QPen(Umriss, 1));
    // The back of the folder is a shade darker so that the front stays distinct from it. The open
    // front is slanted, its upper edge shifted two units to the right of its lower one.
    p.setBrush(Ordnergelb.darker(115));
    p.drawPolygon(QPolygonF({{1, 3}, {6, 3}, {7, 5}, {15, 5}, {15, 14}, {1, 14}}));
    p.setBrush(Ordnergelb);
    if (offen)
        p.drawPolygon(QPolygonF({{3, 7}, {16, 7}, {14, 14}, {1, 14}}));
    else
        p.drawRect(QRectF(1, 6, 14, 8));
}

void Gleis(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(120, 80, 40), 1.5));
    // Sleepers stand every 3 units from one unit inside the left edge. A width of 16 from 0 gives
    // x = 1, 4, 7, 10 and 13. The rails follow afterwards so that they lie on top, one unit inside
    // the upper and lower edges.
    for (qreal x = r.left() + 1; x < r.right(); x += 3)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.setPen(QPen(Umriss, 1.2));
    p.drawLine(QPointF(r.left(), r.top() + 1), QPointF(r.right(), r.top() + 1));
    p.drawLine(QPointF(r.left(), r.bottom() - 1), QPointF(r.right(), r.bottom() - 1));
}

void Lok(QPainter& p, const QColor& farbe, qreal s = 1.0)
{
    // Saving keeps the scale, pen and brush from leaking to the caller. The factor also applies to
    // line widths, so at 0.6 the outline is 0.6 wide. The wheels end at y = 15, a value Titelbild
    // relies on to place the engine on the rail.
    p.save();
    p.scale(s, s);
    p.setPen(QPen(Umriss, 1));
    p.setBrush(farbe);
    p.drawRect(QRectF(1, 6, 10, 6));  // boiler
    p.drawRect(QRectF(10, 3, 5, 9));  // cab
    p.drawRect(QRectF(3, 3, 2, 3));   // chimney
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 4.5, 3, 3)); // window
    p.setBrush(Umriss);
    p.drawEllipse(QRectF(2, 11.5, 3.5, 3.5));
    p.drawEllipse(QRectF(6.5, 11.5, 3.5, 3.5));
    p.drawEllipse(QRectF(11, 11.5, 3.5, 3.5));
    p.restore();
}

void Zug(QPainter& p, qreal s = 1.0)
{
    p.save();
    p.scale(s, s);
    p.setPen(QPen(Umriss, 1));
    p.setBrush(Blau);
    p.drawRoundedRect(QRectF(0.5, 5, 7, 7), 1.5, 1.5);
    p.setBrush(QColor(200, 60, 60));
    p.drawRoundedRect(QRectF(8.5, 5, 7, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 6.5, 4, 2.5));
    p.drawRect(QRectF(10, 6.5, 4, 2.5));
    p.setBrush(Umriss);
    // The first two wheels belong to the left car (0.5 to 7.5), the last two to the right one (8.5
    // to 15.5).
    for (qreal x : {1.5, 4.5, 9.5, 12.5})
        p.drawEllipse(QRectF(x, 11.5, 2.5, 2.5));
    p.restore();
}

void Kreis(QPainter& p, const QColor& farbe, const QRectF& r)
{
    // The rim is a darker tone of the fill. Both pen and brush stay changed afterwards, so callers
    // that go on drawing lines must set the pen again.
    p.setPen(QPen(farbe.darker(150), 1));
    p.setBrush(farbe);
    p.drawEllipse(r);
}

void Hauptsignal(QPainter& p)
{
    p.setPen(QPen(Umriss, 1.5));
    // The mast starts at y = 9, inside the head that reaches down to 10; drawing the head
    // afterwards hides the joint.
    p.drawLine(QPointF(8, 9), QPointF(8, 15));
    p.drawLine(QPointF(5, 15), QPointF(11, 15));
    p.setPen(QPen(Umriss, 1));
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(5, 1, 6, 9), 2, 2);
    Kreis(p, Rot, QRectF(6.3, 2, 3.4, 3.4));
    Kreis(p, Gruen, QRectF(6.3, 5.6, 3.4, 3.4));
}

void Vorsignal(QPainter& p)
{
    p.setPen(QPen(Umriss, 1.5));
    p.drawLine(QPointF(8, 10), QPointF(8, 15));
    p.drawLine(QPointF(5, 15), QPointF(11, 15));
    Kreis(p, QColor(240, 200, 40), QRectF(3, 1, 10, 10));
    // Needed again because Kreis left its own rim pen. The stroke passes through the centre of the
    // disc at (8,6).
    p.setPen(QPen(Umriss, 1.5));
    p.drawLine(QPointF(4.5, 9.5), QPointF(11.5, 2.5));
}

void Weiche(QPainter& p, const QColor& farbe)
{
    p.setPen(QPen(farbe, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 11), QPointF(15, 11));
    p.drawLine(QPointF(5, 11), QPointF(14, 3));
}

void Baustein(QPainter& p, bool aktiv, bool dip)
{
    p.setPen(QPen(Umriss, 1));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(2, 4, 12, 8));
    if (dip) {
        // Four slots at x = 3, 6, 9 and 12, the last ending at the body's right edge of 14. The
        // slider sits in the upper half for even i and in the lower half for odd i; aktiv changes
        // its colour, not its position.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3 + i * 3, 5, 2, 6));
            p.setBrush(aktiv ? Gruen : Grau);
            p.drawRect(QRectF(3 + i * 3, (i % 2) ? 8 : 5, 2, 3));
        }
    } else {
        p.setPen(QPen(Grau.lighter(130), 1));
        // Four pins each above and below the body, 2.7 units apart from x = 4 to 12.1. The lamp in
        // the middle shows the state.
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(4 + i * 2.7, 1.5), QPointF(4 + i * 2.7, 4));
            p.drawLine(QPointF(4 + i * 2.7, 12), QPointF(4 + i * 2.7, 14.5));
        }
        Kreis(p, aktiv ? Gruen : Grau, QRectF(5.5, 5.5, 5, 5));
    }
}

void Stecker(QPainter& p, bool verbunden)
{
    // The gap is taken from the inner ends of both halves, so the outer edges stay at 1 and 15.
    // Connected, the prongs run from 6 to 8 and touch the right half. Apart, they end at 5.5 and
    // the right half begins at 10.5, which leaves room for the red stroke.
    const qreal spalt = verbunden ? 0 : 2.5;
    p.setPen(QPen(Umriss, 1));
    p.setBrush(verbunden ? Gruen : Grau);
    p.drawRect(QRectF(1, 5, 5 - spalt, 6));
    p.drawLine(QPointF(6 - spalt, 6.5), QPointF(8 - spalt, 6.5));
    p.drawLine(QPointF(6 - spalt, 9.5), QPointF(8 - spalt, 9.5));
    p.setBrush(verbunden ? Gruen : Rot);
    p.drawRect(QRectF(8 + spalt, 5, 7 - spalt, 6));
    if (!verbunden) {
        p.setPen(QPen(Rot, 1.5));
        p.drawLine(QPointF(6.5, 2), QPointF(9.5, 14));
    }
}

void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& farbe, int pixel)
{
    QFont schrift = p.font();
    // A pixel size keeps the letters fitted to the small field; a size in points would vary with
    // the screen resolution.
    schrift.setPixelSize(pixel);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(farbe);
    p.drawText(r, Qt::AlignCenter, text);
}

void Adresse(QPainter& p, const QColor& farbe, const QString& zeichen)
{
    p.setPen(QPen(farbe.darker(140), 1));
    p.setBrush(farbe);
    p.drawRoundedRect(QRectF(1, 3, 14, 10), 2, 2);
    Text(p, QRectF(1, 3, 14, 10), zeichen, Qt::white, 8);
}

const std::map<QString, Zeichner>& Werkzeuge()
{
    // Built on the first call and shared by later ones. A new picture needs an entry here and its
    // key in WerkzeugSchluessel, since that list is written out separately.
    static const std::map<QString, Zeichner> tabelle = {
        {QStringLiteral("Neu"),
         [](QPainter& p) {
             Seite(p);
             // Three strokes crossing at (14,11) form a star over the lower right corner of the
             // page.
             p.setPen(QPen(QColor(230, 170, 0), 1.5));
             p.drawLine(QPointF(12, 9), QPointF(16, 13));
             p.drawLine(QPointF(16, 9), QPointF(12, 13));
             p.drawLine(QPointF(14, 8), QPointF(14, 14));
         }},
        {QStringLiteral("Öffnen"), [](QPainter& p) { Ordner(p, true); }},
        {QStringLiteral("Speichern"),
         [](QPainter& p) {
             p.setPen(QPen(Umriss, 1));
             p.setBrush(Blau);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 2, 8, 5));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(4, 9.5, 8, 5));
         }},
        {QStringLiteral("Drucken"),
         [](QPainter& p) {
             p.setPen(QPen(Umriss, 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 1, 8, 5));
             p.setBrush(QColor(170, 170, 170));
             p.drawRoundedRect(QRectF(1, 6, 14, 6), 1.5, 1.5);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 10, 8, 5));
         }},
        {QStringLiteral("Go"),
         [](QPainter& p) {
             Kreis(p, Gruen, QRectF(1, 1, 14, 14));
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygonF({{6, 4.5}, {12, 8}, {6, 11.5}}));
         }},
        {QStringLiteral("Stop"),
         [](QPainter& p) {
             QPolygonF acht;
             for (int i = 0; i < 8; ++i) {
                 // The offset of 22.5 degrees turns the octagon so that it has flat sides at the
                 // top, bottom, left and right. With radius 7 around (8,8) the first corner lies
                 // at about (14.5, 10.7).
                 const qreal w = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
                 acht << QPointF(8 + 7 * std::cos(w), 8 + 7 * std::sin(w));
             }
             p.setPen(QPen(Rot.darker(150), 1));
             p.setBrush(Rot);
             p.drawPolygon(acht);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 7, 8, 2));
         }},
        {QStringLiteral("Online"),
         [](QPainter& p) {
             Kreis(p, Gruen, QRectF(2, 2, 12, 12));
             // A small lighter spot in the upper left serves as a highlight.
             Kreis(p, Gruen.lighter(150), QRectF(5, 4, 4, 4));
         }},
        {QStringLiteral("Offline"),
         [](QPainter& p) {
             Kreis(p, QColor(120, 120, 120), QRectF(2, 2, 12, 12));
             p.setPen(QPen(Rot, 1.8));
             p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
         }},
        {QStringLiteral("Disconnect"), [](QPainter& p) { Stecker(p, false); }},
        {QStringLiteral("Connect"), [](QPainter& p) { Stecker(p, true); }},
        {QStringLiteral("Lok"), [](QPainter& p) { Lok(p, QColor(40, 110, 60)); }},
        {QStringLiteral("Zug"), [](QPainter& p) { Zug(p); }},
    };
    return tabelle;
}

const std::map<QString, Zeichner>& Projekt()
{
    // Kept apart from the toolbar table because a key may mean different pictures: "Lok" is green
    // there and reddish here, where "Loks" is the green one. Pairs such as "ADig" and "Dig" or
    // "ADip" and "Dip" differ just in the aktiv flag. Keys added here also belong in
    // ProjektSchluessel.
    static const std::map<QString, Zeichner> tabelle = {
        {QStringLiteral("Züge"), [](QPainter& p) { Zug(p); }},
        {QStringLiteral("Gleise"), [](QPainter& p) { Gleis(p, QRectF(0, 4, 16, 8)); }},
        {QStringLiteral("Loks"), [](QPainter& p) { Lok(p, QColor(40, 110, 60)); }},
        {QStringLiteral("OGleise"),
         [](QPainter& p) {
             Ordner(p, true);
             // Three sleepers fit into this width, at x = 6, 9 and 12, on the front of the folder.
             Gleis(p, QRectF(5, 8, 10, 5));
         }},
        {QStringLiteral("OLoks"),
         [](QPainter& p) {
             Ordner(p, true);
             // Moves the origin first, so that the piece shrunk to 0.6 covers 6 to 15.6 and stays
             // inside the picture. The shift need not be undone, as the painter ends with this
             // picture.
             p.translate(6, 6);
             Lok(p, QColor(40, 110, 60), 0.6);
         }},
        {QStringLiteral("OZüge"),
         [](QPainter& p) {
             Ordner(p, true);
             p.translate(6, 6);
             Zug(p, 0.6);
         }},
        {QStringLiteral("Open"), [](QPainter& p) { Ordner(p, true); }},
        {QStringLiteral("Closed"), [](QPainter& p) { Ordner(p, false); }},
        {QStringLiteral("OADDs"),
         [](QPainter& p) {
             Ordner(p, true);
             p.setPen(QPen(Blau, 2));
             p.drawLine(QPointF(10, 8), QPointF(10, 13));
             p.drawLine(QPointF(7.5, 10.5), QPointF(12.5, 10.5));
         }},
        {QStringLiteral("Arbeitsplatz"),
         [](QPainter& p) {
             p.setPen(QPen(Umriss, 1));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(1.5, 1.5, 13, 10));
             p.setBrush(QColor(70, 130, 200));
             p.drawRect(QRectF(3, 3, 10, 7));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(5, 12, 6, 1.5));
             p.drawRect(QRectF(2.5, 13.5, 11, 1.5));
             // Drawn last so that the track appears on the screen area.
             Gleis(p, QRectF(3.5, 5, 9, 3));
         }},
        {QStringLiteral("ADDs"),
         [](QPainter& p) {
             Seite(p);
             p.setPen(QPen(Grau, 1));
             for (int y = 6; y <= 12; y += 2)
                 p.drawLine(QPointF(5, y), QPointF(11, y));
         }},
        {QStringLiteral("ADig"), [](QPainter& p) { Baustein(p, true, false); }},
        {QStringLiteral("Dig"), [](QPainter& p) { Baustein(p, false, false); }},
        {QStringLiteral("ADip"), [](QPainter& p) { Baustein(p, true, true); }},
        {QStringLiteral("Dip"), [](QPainter& p) { Baustein(p, false, true); }},
        {QStringLiteral("HSignal"), [](QPainter& p) { Hauptsignal(p); }},
        {QStringLiteral("VSignal"), [](QPainter& p) { Vorsignal(p); }},
        {QStringLiteral("Weiche"), [](QPainter& p) { Weiche(p, Umriss); }},
        {QStringLiteral("Lok"), [](QPainter& p) { Lok(p, QColor(180, 60, 40)); }},
        {QStringLiteral("WAdr"), [](QPainter& p) { Adresse(p, QColor(90, 90, 90), QStringLiteral("W")); }},
        {QStringLiteral("LAdr"), [](QPainter& p) { Adresse(p, QColor(40, 110, 60), QStringLiteral("L")); }},
        {QStringLiteral("ARAdr"), [](QPainter& p) { Adresse(p, QColor(200, 120, 0), QStringLiteral("R")); }},
        {QStringLiteral("RAdr"), [](QPainter& p) { Adresse(p, QColor(130, 130, 130), QStringLiteral("R")); }},
        {QStringLiteral("S88"),
         [](QPainter& p) {
             p.setPen(QPen(Umriss, 1));
             p.setBrush(QColor(40, 90, 40));
             p.drawRect(QRectF(0.5, 2.5, 15, 11));
             Text(p, QRectF(0.5, 2.5, 15, 11), QStringLiteral("88"), QColor(250, 220, 80), 8);
         }},
        {QStringLiteral("Kontakt"),
         [](QPainter& p) {
             // The track comes first; the disc is centred on it at (8,8) and covers its middle.
             Gleis(p, QRectF(0, 4, 16, 8));
             Kreis(p, QColor(230, 160, 0), QRectF(5, 5, 6, 6));
         }},
        {QStringLiteral("Impuls"),
         [](QPainter& p) {
             p.setPen(QPen(Blau, 1.6));
             p.setBrush(Qt::NoBrush);
             // A square wave between y = 4 and y = 12, running from the low level to the high one.
             p.drawPolyline(QPolygonF({{1, 12}, {4, 12}, {4, 4}, {8, 4}, {8, 12}, {11, 12}, {11, 4}, {15, 4}}));
         }},
        {QStringLiteral("Gerät"),
         [](QPainter& p) {
             p.setPen(QPen(Umriss, 1));
             p.setBrush(QColor(90, 90, 110));
             p.drawRoundedRect(QRectF(1, 3, 14, 10), 2, 2);
             Kreis(p, QColor(220, 220, 220), QRectF(3, 5, 6, 6));
             // The pen is set anew after Kreis. The pointer starts at the dial's centre, (6,8).
             p.setPen(QPen(Umriss, 1.2));
             p.drawLine(QPointF(6, 8), QPointF(7.8, 6));
             Kreis(p, Gruen, QRectF(11, 5, 2.5, 2.5));
             Kreis(p, Rot, QRectF(11, 8.5, 2.5, 2.5));
         }},
    };
    return tabelle;
}

// Keys must match exactly, including case and umlauts. An unknown key gives a null pixmap, which
// callers can detect with isNull().
QPixmap Aus(const std::map<QString, Zeichner>& tabelle, const QString& key)
{
    const auto it = tabelle.find(key);
    if (it == tabelle.end())
        return QPixmap();
    return Malen(16, it->second);
}

}

QStringList clsBilder::WerkzeugSchluessel()
{
    // The order is written out because the map would return its keys sorted. The entries must
    // match the keys of Werkzeuge: a name without a table entry yields an empty picture.
    return {QStringLiteral("Neu"),    QStringLiteral("Öffnen"),     QStringLiteral("Speichern"),
            QStringLiteral("Drucken"), QStringLiteral("Go"),         QStringLiteral("Stop"),
            QStringLiteral("Online"),  QStringLiteral("Offline"),    QStringLiteral("Disconnect"),
            QStringLiteral("Connect"), QStringLiteral("Lok"),        QStringLiteral("Zug")};
}

QStringList clsBilder::ProjektSchluessel()
{
    // Has to stay in step with the table in Projekt in the same way, entry for entry.
    return {QStringLiteral("Züge"),   QStringLiteral("Gleise"),  QStringLiteral("Loks"),
            QStringLiteral("OGleise"), QStringLiteral("OLoks"),   QStringLiteral("OZüge"),
            QStringLiteral("Open"),    QStringLiteral("Closed"),  QStringLiteral("OADDs"),
            QStringLiteral("Arbeitsplatz"), QStringLiteral("ADDs"), QStringLiteral("ADig"),
            QStringLiteral("Dig"),     QStringLiteral("ADip"),    QStringLiteral("Dip"),
            QStringLiteral("HSignal"), QStringLiteral("VSignal"), QStringLiteral("Weiche"),
            QStringLiteral("Lok"),     QStringLiteral("WAdr"),    QStringLiteral("LAdr"),
            QStringLiteral("ARAdr"),   QStringLiteral("RAdr"),    QStringLiteral("S88"),
            QStringLiteral("Kontakt"), QStringLiteral("Impuls"),  QStringLiteral("Gerät")};
}

QPixmap clsBilder::Werkzeugbild(const QString& key)
{
    return Aus(Werkzeuge(), key);
}

QPixmap clsBilder::Projektbild(const QString& key)
{
    return Aus(Projekt(), key);
}

QPixmap clsBilder::Programmbild(int groesse)
{
    return Malen(groesse, [groesse](QPainter& p) {
        // All coordinates below refer to a 64 x 64 field. At 16 pixels the factor is 0.25, so the
        // 6-unit track line becomes 1.5 pixels wide.
        p.scale(groesse / 64.0, groesse / 64.0);
        // Ground plate.
        QLinearGradient verlauf(0, 0, 0, 64);
        verlauf.setColorAt(0, QColor(60, 120, 200));
        verlauf.setColorAt(1, QColor(30, 70, 140));
        p.setPen(QPen(QColor(20, 40, 90), 2));
        p.setBrush(verlauf);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        // A track curving off into a turnout.
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 46), QPointF(54, 46));
        QPainterPath bogen;
        bogen.moveTo(20, 46);
        // The first control point is level with the starting point on the straight track, so the
        // curve leaves it without a kink.
        bogen.cubicTo(34, 46, 38, 24, 54, 22);
        // Without this the path would be filled with the ground plate's gradient that is still set
        // as brush.
        p.setBrush(Qt::NoBrush);
        p.drawPath(bogen);
        // A signal showing green.
        p.setPen(QPen(Qt::white, 2.5));
        // The upper end of the mast disappears under the head, which reaches down to y = 24.
        p.drawLine(QPointF(16, 38), QPointF(16, 22));
        p.setPen(QPen(QColor(20, 20, 20), 1.5));
        p.setBrush(QColor(25, 25, 25));
        p.drawRoundedRect(QRectF(10, 6, 12, 18), 4, 4);
        p.setPen(Qt::NoPen);
        // The upper lamp is a dull red and looks unlit beside the bright green one below.
        p.setBrush(QColor(90, 30, 30));
        p.drawEllipse(QRectF(13, 8.5, 6, 6));
        p.setBrush(QColor(80, 240, 100));
        p.drawEllipse(QRectF(13, 15.5, 6, 6));
    });
}

QIcon clsBilder::Programmsymbol()
{
    QIcon symbol;
    // Each size is painted separately, so the icon need not enlarge or shrink one bitmap for these
    // sizes.
    for (int g : {16, 24, 32, 48, 64, 128})
        symbol.addPixmap(Programmbild(g));
    return symbol;
}

QPixmap clsBilder::ZugCur()
{
    // Factor 2 stretches the 16-unit train over the full 32 pixels.
    return Malen(32, [](QPainter& p) { Zug(p, 2.0); });
}

QPixmap clsBilder::StartZielIcon()
{
    return Malen(32, [](QPainter& p) {
        // Start flag on the left, target flag on the right, an arrow between.
        const auto fahne = [&p](qreal x, const QColor& farbe) {
            p.setPen(QPen(Umriss, 2));
            p.drawLine(QPointF(x, 6), QPointF(x, 28));
            p.setPen(QPen(farbe.darker(140), 1));
            p.setBrush(farbe);
            p.drawPolygon(QPolygonF({{x + 1, 6}, {x + 9, 9.5}, {x + 1, 13}}));
        };
        fahne(3, Gruen);
        fahne(21, Rot);
        p.setPen(QPen(Blau, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 22), QPointF(18, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(Blau);
        // The tip at 19.5 stops short of the right pole at 21, and the head covers the end of the
        // shaft.
        p.drawPolygon(QPolygonF({{19.5, 22}, {14.5, 18}, {14.5, 26}}));
    });
}

QPixmap clsBilder::Titelbild(const QSize& groesse)
{
    // Painted without Malen, since this picture is rectangular and has an opaque ground. Most
    // positions are fractions of the width or height, while line widths, sleeper spacing and the
    // signal's width and lamps are fixed in pixels.
    QPixmap bild(groesse);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = groesse.width();
    const qreal h = groesse.height();

    QLinearGradient himmel(0, 0, 0, h);
    himmel.setColorAt(0, QColor(120, 170, 230));
    himmel.setColorAt(0.65, QColor(210, 230, 250));
    // Two stops only 0.01 apart make a sharp horizon: at a height of 300 the sky turns into meadow
    // between y = 195 and 198.
    himmel.setColorAt(0.66, QColor(110, 160, 90));
    himmel.setColorAt(1, QColor(80, 130, 70));
    p.fillRect(bild.rect(), himmel);

    // Track along the bottom with sleepers.
    const qreal gleis = h * 0.82;
    p.setPen(QPen(QColor(110, 80, 50), 4));
    for (qreal x = 4; x < w; x += 12)
        p.drawLine(QPointF(x, gleis - 7), QPointF(x, gleis + 7));
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.drawLine(QPointF(0, gleis - 5), QPointF(w, gleis - 5));
    p.drawLine(QPointF(0, gleis + 5), QPointF(w, gleis + 5));

    // A locomotive.
    p.save();
    const qreal massstab = h * 0.022;
    // Sets the wheels on the upper rail: the engine's lowest point is 15 units down, so the origin
    // goes that far above it. At a height of 300 the scale is 6.6, the origin lies at 142, and 142
    // + 99 gives 241.
    p.translate(w * 0.18, gleis - 5 - 15 * massstab);
    Lok(p, QColor(40, 110, 60), massstab);
    // Ends the shift made here, which Lok does not undo, so the signal is again placed in picture
    // coordinates.
    p.restore();

    // A main signal showing green at the right.
    const qreal sx = w * 0.82;
    p.setPen(QPen(QColor(50, 50, 50), 4));
    // The mast reaches up to 0.3 of the height, inside the head that spans 0.12 to 0.38, and is
    // covered when the head is drawn over it.
    p.drawLine(QPointF(sx, gleis - 12), QPointF(sx, h * 0.3));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(25, 25, 25));
    const QRectF schirm(sx - 12, h * 0.12, 24, h * 0.26);
    p.drawRoundedRect(schirm, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 30, 30));
    // This overload takes centre and radii, unlike the rectangles used for the other circles. The
    // lamps sit at 30 and 70 percent of the head's height.
    p.drawEllipse(QPointF(sx, schirm.top() + schirm.height() * 0.3), 6, 6);
    p.setBrush(QColor(80, 240, 100));
    p.drawEllipse(QPointF(sx, schirm.top() + schirm.height() * 0.7), 6, 6);
    return bild;
}
