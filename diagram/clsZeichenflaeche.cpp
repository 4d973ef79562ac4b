#include "diagram/clsZeichenflaeche.h"

#include "app/clsFarbe.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {
constexpr uchar InnenBit = 1;
constexpr uchar BesuchtBit = 2;

bool IstSchwarz(QRgb p)
{
    return (p & 0x00FFFFFFu) == 0;
}
}

clsZeichenflaeche::clsZeichenflaeche(QObject* parent) : clsZeichenflaeche(0, 0, parent) {}

clsZeichenflaeche::clsZeichenflaeche(int breite, int hoehe, QObject* parent) : QObject(parent)
{
    setGroesse(breite, hoehe);
}

void clsZeichenflaeche::setGroesse(int breite, int hoehe)
{
    breite = std::max(0, breite);
    hoehe = std::max(0, hoehe);
    if (!m_bild.isNull() && breite == m_bild.width() && hoehe == m_bild.height())
        return;
    QImage neu(breite, hoehe, QImage::Format_RGB32);
    neu.fill(clsFarbe::ZuRgb(m_backColor));
    std::vector<uchar> maske(std::size_t(breite) * std::size_t(hoehe), 0);
    const int w = std::min(breite, m_bild.width());
    const int h = std::min(hoehe, m_bild.height());
    for (int y = 0; y < h; ++y) {
        std::memcpy(neu.scanLine(y), m_bild.constScanLine(y), std::size_t(w) * sizeof(QRgb));
        std::memcpy(maske.data() + std::size_t(y) * breite, m_maske.data() + std::size_t(y) * m_bild.width(),
                    std::size_t(w));
    }
    m_bild = neu;
    m_maske = std::move(maske);
    Aendern(m_bild.rect());
}

void clsZeichenflaeche::setBackColor(qint32 farbe)
{
    m_backColor = farbe;
    m_bild.fill(clsFarbe::ZuRgb(farbe));
    std::fill(m_maske.begin(), m_maske.end(), uchar(0));
    Aendern(m_bild.rect());
}

qint32 clsZeichenflaeche::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return -1;
    return clsFarbe::VonRgb(reinterpret_cast<const QRgb*>(m_bild.constScanLine(y))[x]);
}

void clsZeichenflaeche::PSet(int x, int y, qint32 farbe)
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return;
    reinterpret_cast<QRgb*>(m_bild.scanLine(y))[x] = clsFarbe::ZuRgb(farbe);
    Aendern(QRect(x, y, 1, 1));
}

bool clsZeichenflaeche::Innen(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return false;
    return m_maske[std::size_t(y) * Breite() + x] & InnenBit;
}

void clsZeichenflaeche::ZelleSetzen(int x, int y, const QImage& zelle, const uchar* maske)
{
    const QRect ziel = QRect(x, y, zelle.width(), zelle.height()) & m_bild.rect();
    if (ziel.isEmpty())
        return;
    const int breite = Breite();
    const int dx = ziel.x() - x;
    // The lines are reached from the first one: one detach for the cell, not
    // one a line.
    uchar* const bild = m_bild.bits();
    const qsizetype bildzeile = m_bild.bytesPerLine();
    const uchar* const quelle = zelle.constBits();
    const qsizetype quellzeile = zelle.bytesPerLine();
    for (int zy = ziel.top(); zy <= ziel.bottom(); ++zy) {
        const int qy = zy - y;
        std::memcpy(reinterpret_cast<QRgb*>(bild + zy * bildzeile) + ziel.x(),
                    reinterpret_cast<const QRgb*>(quelle + qy * quellzeile) + dx,
                    std::size_t(ziel.width()) * sizeof(QRgb));
        std::memcpy(m_maske.data() + std::size_t(zy) * breite + ziel.x(), maske + std::size_t(qy) * zelle.width() + dx,
                    std::size_t(ziel.width()));
    }
    Aendern(ziel);
}

QRect clsZeichenflaeche::Fuellen(int x, int y, qint32 farbe)
{
    const int breite = Breite(), hoehe = Hoehe();
    if (x < 0 || y < 0 || x >= breite || y >= hoehe)
        return QRect();
    const QRgb neu = clsFarbe::ZuRgb(farbe);
    QRgb* const pixel = reinterpret_cast<QRgb*>(m_bild.bits());
    const std::size_t zeile = std::size_t(m_bild.bytesPerLine() / sizeof(QRgb));
    uchar* const maske = m_maske.data();
    auto frei = [&](int px, int py) {
        const uchar m = maske[std::size_t(py) * breite + px];
        return (m & (InnenBit | BesuchtBit)) == InnenBit && !IstSchwarz(pixel[std::size_t(py) * zeile + px]);
    };
    if (!frei(x, y))
        return QRect();

    // Scan-line fill over four-neighbours; every filled run is remembered so
    // the marks can be taken back afterwards.
    struct Lauf
    {
        int y, x0, x1;
    };
    std::vector<Lauf> laeufe;
    std::vector<QPoint> stapel{QPoint(x, y)};
    int links = x, rechts = x, oben = y, unten = y;
    while (!stapel.empty()) {
        const QPoint p = stapel.back();
        stapel.pop_back();
        const int py = p.y();
        if (!frei(p.x(), py))
            continue;
        int x0 = p.x(), x1 = p.x();
        while (x0 > 0 && frei(x0 - 1, py))
            --x0;
        while (x1 + 1 < breite && frei(x1 + 1, py))
            ++x1;
        QRgb* z = pixel + std::size_t(py) * zeile;
        uchar* m = maske + std::size_t(py) * breite;
        for (int px = x0; px <= x1; ++px) {
            z[px] = neu;
            m[px] |= BesuchtBit;
        }
        laeufe.push_back({py, x0, x1});
        links = std::min(links, x0);
        rechts = std::max(rechts, x1);
        oben = std::min(oben, py);
        unten = std::max(unten, py);
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= hoehe)
                continue;
            bool imLauf = false;
            for (int px = x0; px <= x1; ++px) {
                if (frei(px, ny)) {
                    if (!imLauf)
                        stapel.push_back(QPoint(px, ny));
                    imLauf = true;
                } else {
                    imLauf = false;
                }
            }
        }
    }
    for (const Lauf& l : laeufe) {
        uchar* m = maske + std::size_t(l.y) * breite;
        for (int px = l.x0; px <= l.x1; ++px)
            m[px] &= uchar(~BesuchtBit);
    }
    const QRect bereich(QPoint(links, oben), QPoint(rechts, unten));
    Aendern(bereich);
    return bereich;
}

void clsZeichenflaeche::Rechteck(const QRect& rahmen, qint32 farbe)
{
    const QRect feld = rahmen.normalized().intersected(m_bild.rect());
    if (feld.isEmpty())
        return;
    const QRgb rgb = clsFarbe::ZuRgb(farbe);
    for (int y = feld.top(); y <= feld.bottom(); ++y) {
        QRgb* zeile = reinterpret_cast<QRgb*>(m_bild.scanLine(y));
        std::fill(zeile + feld.left(), zeile + feld.right() + 1, rgb);
    }
    Aendern(feld);
}

void clsZeichenflaeche::Text(int x, int y, const QString& text, qint32 farbe, bool aufrecht, int pixel)
{
    if (text.isEmpty() || m_bild.isNull())
        return;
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
    QPainter maler(&m_bild);
    maler.setRenderHint(QPainter::TextAntialiasing, false);
    maler.setFont(schrift);
    maler.setPen(clsFarbe::ZuQColor(farbe));
    const QFontMetrics metrik(schrift);
    maler.translate(x, y);
    if (aufrecht)
        maler.rotate(-90);
    maler.drawText(0, metrik.ascent(), text);
    maler.end();
    const int laenge = metrik.horizontalAdvance(text) + 2;
    const int hoehe = metrik.height() + 1;
    Aendern(aufrecht ? QRect(x, y - laenge, hoehe, laenge + 1) : QRect(x, y, laenge, hoehe));
}

void clsZeichenflaeche::RahmenInvertieren(QImage& bild, const QRect& rahmen, const QPoint& ursprung)
{
    if (bild.isNull() || rahmen.width() <= 0 || rahmen.height() <= 0)
        return;
    const QRect feld(ursprung, bild.size());
    const auto umkehren = [&](int x, int y) {
        if (!feld.contains(x, y))
            return;
        QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y - ursprung.y()));
        QRgb& p = zeile[x - ursprung.x()];
        p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
    };
    const int l = rahmen.left(), r = rahmen.right(), o = rahmen.top(), u = rahmen.bottom();
    for (int x = l; x <= r; ++x) {
        umkehren(x, o);
        if (u != o)
            umkehren(x, u);
    }
    for (int y = o + 1; y < u; ++y) {
        umkehren(l, y);
        if (r != l)
            umkehren(r, y);
    }
}

QImage clsZeichenflaeche::Zeigebild(const QList<QRect>& rahmen) const
{
    QImage bild = m_bild.copy();
    for (const QRect& r : rahmen)
        RahmenInvertieren(bild, r);
    return bild;
}

void clsZeichenflaeche::Aendern(const QRect& bereich)
{
    m_geaendert |= bereich & m_bild.rect();
}

void clsZeichenflaeche::Refresh()
{
    const QRect bereich = m_geaendert;
    m_geaendert = QRect();
    Q_EMIT Neuzeichnen(bereich);
}
