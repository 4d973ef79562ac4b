/*
 * Turns a text with its colour, direction and size into a cropped picture and shares that picture
 * among callers. Holen looks the key up in a table of weak pointers and goes to Schreiben on a
 * miss; Schreiben paints on one reused sheet, searches for the set pixels and copies their
 * rectangle. Schrift supplies the font to the painting and to the bounds Laenge, Hoehe and Rand,
 * so these agree. The table and the sheet are static and have no lock, so Holen belongs on one
 * thread.
 */
#include "diagram/clsTextbild.h"

#include "app/clsFarbe.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

// Takes in the same four fields that operator== compares; a field hashed but not compared would
// let equal keys miss each other.
size_t qHash(const clsTextbild::Schluessel& schluessel, size_t saat)
{
    return qHashMulti(saat, schluessel.text, schluessel.farbe, schluessel.aufrecht, schluessel.pixel);
}

std::shared_ptr<const clsTextbild> clsTextbild::Holen(const Schluessel& schluessel)
{
    // The pictures in use; one no surface holds any more is made again
    // when it is needed again.
    static QHash<Schluessel, std::weak_ptr<const clsTextbild>> inGebrauch;
    static qsizetype aufraeumenBei = 256;
    auto it = inGebrauch.find(schluessel);
    if (it != inGebrauch.end()) {
        if (std::shared_ptr<const clsTextbild> bild = it->lock())
            return bild;
    }
    std::shared_ptr<const clsTextbild> neu = Schreiben(schluessel);
    // Replaces an expired entry of the same key. The table holds no share, so the picture lives as
    // long as callers keep the pointer.
    inGebrauch.insert(schluessel, neu);
    if (inGebrauch.size() >= aufraeumenBei) {
        inGebrauch.removeIf([](const auto& eintrag) { return eintrag.value().expired(); });
        // With 200 pictures left the next sweep comes at 400 entries, with 50 left at 256, so
        // sweeps stay rare as the table grows.
        aufraeumenBei = std::max<qsizetype>(256, 2 * inGebrauch.size());
    }
    return neu;
}

QFont clsTextbild::Schrift(int pixel)
{
    static const QFont klein = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(9);
        f.setWeight(QFont::DemiBold);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    QFont schrift = klein;
    if (pixel > 0) {
        schrift.setPixelSize(pixel);
        schrift.setWeight(QFont::Bold);
    }
    return schrift;
}

int clsTextbild::Laenge(int zeichen)
{
    static const int weite = QFontMetrics(Schrift(0)).maxWidth();
    // The 2 extra pixels are those Schreiben adds; a negative count is taken as 0 and gives 2.
    return std::max(zeichen, 0) * weite + 2;
}

int clsTextbild::Hoehe()
{
    static const int hoehe = QFontMetrics(Schrift(0)).height() + 1;
    return hoehe;
}

int clsTextbild::Rand()
{
    return Schrift(0).pixelSize() + 2;
}

std::shared_ptr<const clsTextbild> clsTextbild::Schreiben(const Schluessel& schluessel)
{
    const QFont schrift = Schrift(schluessel.pixel);
    const QFontMetrics metrik(schrift);
    const int laenge = metrik.horizontalAdvance(schluessel.text) + 2;
    const int hoehe = metrik.height() + 1;
    auto neu = std::make_shared<clsTextbild>();
    // Rising text runs upwards from the corner: length 30 and height 12 give x 0 to 11 and y -30
    // to 0.
    neu->flaeche = schluessel.aufrecht ? QRect(0, -laenge, hoehe, laenge + 1) : QRect(0, 0, laenge, hoehe);
    // The text is written once on a clear sheet with a margin around it
    // (glyphs may reach out); the rectangle of its set pixels is kept. One
    // sheet serves every text, cleared where it is written.
    const int rand = schrift.pixelSize() + 2;
    const QRect rahmen = neu->flaeche.adjusted(-rand, -rand, rand, rand);
    static QImage blatt;
    if (blatt.width() < rahmen.width() || blatt.height() < rahmen.height()) {
        blatt = QImage(std::max(blatt.width(), rahmen.width()), std::max(blatt.height(), rahmen.height()),
                       QImage::Format_ARGB32_Premultiplied);
    }
    const QRect teil(QPoint(0, 0), rahmen.size());
    {
        QPainter maler(&blatt);
        // Source replaces what an earlier text left on the sheet; laying transparent over it would
        // change nothing.
        maler.setCompositionMode(QPainter::CompositionMode_Source);
        maler.fillRect(teil, Qt::transparent);
        maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
        maler.setClipRect(teil);
        maler.setRenderHint(QPainter::TextAntialiasing, false);
        maler.setFont(schrift);
        maler.setPen(clsFarbe::ZuQColor(schluessel.farbe));
        maler.translate(-rahmen.x(), -rahmen.y());
        if (schluessel.aufrecht)
            maler.rotate(-90);
        maler.drawText(0, metrik.ascent(), schluessel.text);
    }
    int links = teil.width(), rechts = -1, oben = teil.height(), unten = -1;
    for (int py = 0; py < teil.height(); ++py) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(blatt.constScanLine(py));
        for (int px = 0; px < teil.width(); ++px) {
            if (qAlpha(zeile[px]) != 0) {
                links = std::min(links, px);
                rechts = std::max(rechts, px);
                oben = std::min(oben, py);
                unten = std::max(unten, py);
            }
        }
    }
    if (rechts >= 0) {
        const QRect gesetzt(QPoint(links, oben), QPoint(rechts, unten));
        neu->bild = blatt.copy(gesetzt);
        // From sheet to text coordinates: for horizontal text with a margin of 11, a first set
        // pixel at sheet (12, 14) gives the offset (1, 3).
        neu->versatz = gesetzt.topLeft() + rahmen.topLeft();
    }
    return neu;
}
