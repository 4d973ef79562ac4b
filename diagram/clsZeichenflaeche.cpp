/*
 * Draws on a surface kept in square pieces that get pixels and an interior mask when something
 * needs them. A drawing call notes an Auftrag on a piece not yet made and paints into a made one;
 * Machen plays the notes back and keeps the result, Lesen plays them into a scratch piece. Beside
 * the pixels a grid of fields remembers which cell picture lies where, so Fuellen can paint
 * prepared areas and turns to the pixel flood Fluten where that fails. Layers from SchichtSetzen
 * wait until Nachholen runs them in order. Refresh reports the changes Aendern gathered.
 */
#include "diagram/clsZeichenflaeche.h"

#include "app/clsFarbe.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {
// A fill may enter a pixel whose mask byte has InnenBit and not BesuchtBit. Fluten sets BesuchtBit
// on what it has painted, because a painted pixel that is not black would still look free, and
// takes it back at the end.
constexpr uchar InnenBit = 1;
constexpr uchar BesuchtBit = 2;

bool IstSchwarz(QRgb p)
{
    return (p & 0x00FFFFFFu) == 0;
}
}

// Whether a cell picture laid at ox, oy has interior within teil.
const auto InnenIn = [](const auto& vorlage, int ox, int oy, const QRect& teil) {
    // teil is in picture coordinates and has to lie inside the cell picture, since the mask is
    // read without a check. GitterBemalt sees to that by cutting it to the template's innen
    // rectangle.
    const int breite = vorlage.bild.width();
    const char* maske = vorlage.maske.constData();
    for (int y = teil.top(); y <= teil.bottom(); ++y)
        for (int x = teil.left(); x <= teil.right(); ++x)
            if (maske[(y - oy) * breite + (x - ox)] & InnenBit)
                return true;
    return false;
};

// Whether grid dots every abstand pixels fall on the interior of a cell
// picture laid at ox, oy, within teil.
const auto PunkteInnen = [](int abstand) {
    return [abstand](const auto& vorlage, int ox, int oy, const QRect& teil) {
        const int breite = vorlage.bild.width();
        const char* maske = vorlage.maske.constData();
        // The dots stand on multiples of abstand counted from the picture's corner, not the
        // cell's. Rounding up finds the first one: top 10 and abstand 4 give (10 + 3) / 4 * 4 =
        // 12.
        for (int y = (teil.top() + abstand - 1) / abstand * abstand; y <= teil.bottom(); y += abstand)
            for (int x = (teil.left() + abstand - 1) / abstand * abstand; x <= teil.right(); x += abstand)
                if (maske[(y - oy) * breite + (x - ox)] & InnenBit)
                    return true;
        return false;
    };
};

clsZeichenflaeche::clsZeichenflaeche(QObject* parent) : clsZeichenflaeche(0, 0, parent) {}

clsZeichenflaeche::clsZeichenflaeche(int breite, int hoehe, QObject* parent) : QObject(parent)
{
    setGroesse(breite, hoehe);
}

clsZeichenflaeche::Stueck& clsZeichenflaeche::Machen(int sx, int sy) const
{
    // Waiting layers come first, or the built piece would lack them. While a layer is being drawn
    // this is skipped, as it would start the catching up again from inside.
    if (!m_nachholen && m_stuecke[std::size_t(Index(sx, sy))].stand < int(m_schichten.size()))
        Nachholen(QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse));
    Stueck& stueck = m_stuecke[std::size_t(Index(sx, sy))];
    if (!stueck.bild.isNull())
        return stueck;
    std::vector<Auftrag> auftraege;
    auftraege.swap(stueck.auftraege);
    if (!m_vorrat.empty()) {
        stueck.bild = std::move(m_vorrat.back().bild);
        stueck.maske = std::move(m_vorrat.back().maske);
        m_vorrat.pop_back();
    }
    Aufbauen(stueck, sx, sy, auftraege);
    return stueck;
}

// Reads a piece without making it: one with pixels is returned itself, for another the notes are
// played into kratz and stay on the piece. A result in kratz holds until kratz is used for the
// next piece.
const clsZeichenflaeche::Stueck& clsZeichenflaeche::Lesen(int sx, int sy, Stueck& kratz) const
{
    if (!m_nachholen && m_stuecke[std::size_t(Index(sx, sy))].stand < int(m_schichten.size()))
        Nachholen(QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse));
    const Stueck& stueck = m_stuecke[std::size_t(Index(sx, sy))];
    if (!stueck.bild.isNull())
        return stueck;
    Aufbauen(kratz, sx, sy, stueck.auftraege);
    return kratz;
}

void clsZeichenflaeche::Aufbauen(Stueck& stueck, int sx, int sy, const std::vector<Auftrag>& auftraege) const
{
    if (stueck.bild.isNull())
        stueck.bild = QImage(Stueckgroesse, Stueckgroesse, QImage::Format_RGB32);
    stueck.bild.fill(clsFarbe::ZuRgb(m_backColor));
    stueck.maske.assign(std::size_t(Stueckgroesse) * Stueckgroesse, 0);
    // Notes are laid on the picture as it is, also while a layer is drawn.
    const bool nachholen = m_nachholen;
    // With m_nachholen set, Bildflaeche would give the limits of the layer being drawn, and older
    // notes would be cut off at them.
    m_nachholen = false;
    for (const Auftrag& a : auftraege)
        Ausfuehren(stueck, sx, sy, a);
    m_nachholen = nachholen;
}

// The template number carries the kind of note: -1 is a dot grid whose spacing sits in x, 0 and
// above a cell template, and below -1 a stencil. Stencil 0 is stored as -2 and stencil 3 as -5,
// which -2 - vorlage turns back into 3.
void clsZeichenflaeche::Ausfuehren(Stueck& stueck, int sx, int sy, const Auftrag& auftrag) const
{
    if (auftrag.vorlage == -1)
        PunkteLegen(stueck, sx, sy, auftrag.x, auftrag.farbe);
    else if (auftrag.vorlage < -1)
        SchabloneLegen(stueck, sx, sy, auftrag.x, auftrag.y, m_schablonen[std::size_t(-2 - auftrag.vorlage)].bild->bild);
    else
        ZelleLegen(stueck, sx, sy, auftrag.x, auftrag.y, m_vorlagen[std::size_t(auftrag.vorlage)]);
}

// Copies pixels and mask of a cell without blending, cut to this piece and to the drawing limits.
// A cell lying over several pieces is laid once per piece, each call taking its share.
void clsZeichenflaeche::ZelleLegen(Stueck& stueck, int sx, int sy, int x, int y, const Vorlage& vorlage) const
{
    const QRect feld(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse);
    const QRect ziel = QRect(x, y, vorlage.bild.width(), vorlage.bild.height()) & feld & Bildflaeche();
    if (ziel.isEmpty())
        return;
    // How far into the cell the visible part begins: a cell 29 wide at x = -5 starts at column 5,
    // with 24 columns left.
    const int dx = ziel.x() - x;
    const int zx = ziel.x() - feld.x();
    uchar* const bild = stueck.bild.bits();
    const qsizetype bildzeile = stueck.bild.bytesPerLine();
    const uchar* const quelle = vorlage.bild.constBits();
    const qsizetype quellzeile = vorlage.bild.bytesPerLine();
    const uchar* const maske = reinterpret_cast<const uchar*>(vorlage.maske.constData());
    for (int py = ziel.top(); py <= ziel.bottom(); ++py) {
        const int qy = py - y;
        const int zy = py - feld.y();
        // Whole rows are copied as 32-bit pixels, so a cell picture must have such a format.
        // Picture rows follow bytesPerLine, mask rows lie close together at one byte per pixel.
        std::memcpy(reinterpret_cast<QRgb*>(bild + zy * bildzeile) + zx,
                    reinterpret_cast<const QRgb*>(quelle + qy * quellzeile) + dx,
                    std::size_t(ziel.width()) * sizeof(QRgb));
        std::memcpy(stueck.maske.data() + std::size_t(zy) * Stueckgroesse + zx,
                    maske + std::size_t(qy) * vorlage.bild.width() + dx, std::size_t(ziel.width()));
    }
}

void clsZeichenflaeche::PunkteLegen(Stueck& stueck, int sx, int sy, int abstand, qint32 farbe) const
{
    const QRect feld = QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse) & Bildflaeche();
    if (feld.isEmpty() || abstand <= 0)
        return;
    const QRgb rgb = clsFarbe::ZuRgb(farbe);
    // Counting from the picture's corner lets the dots of neighbouring pieces join up: a left edge
    // at 25 with abstand 10 begins at 30, and the next dots follow at 40 and 50. An abstand of 0
    // was turned away above, as it would divide by zero here.
    const int x0 = (feld.left() + abstand - 1) / abstand * abstand;
    const int y0 = (feld.top() + abstand - 1) / abstand * abstand;
    for (int y = y0; y <= feld.bottom(); y += abstand) {
        QRgb* zeile = reinterpret_cast<QRgb*>(stueck.bild.scanLine(y - sy * Stueckgroesse));
        for (int x = x0; x <= feld.right(); x += abstand)
            zeile[x - sx * Stueckgroesse] = rgb;
    }
}

// Makes the pieces that bereich touches and hands each to arbeit with its indices and its part of
// the region. That part is in picture coordinates, so arbeit has to take off sx or sy times
// Stueckgroesse to reach the piece's own columns and rows.
void clsZeichenflaeche::JedesStueck(const QRect& bereich,
                                    const std::function<void(Stueck&, int, int, const QRect&)>& arbeit) const
{
    const QRect feld = bereich.normalized() & QRect(0, 0, m_breite, m_hoehe);
    if (feld.isEmpty())
        return;
    for (int sy = feld.top() / Stueckgroesse; sy <= feld.bottom() / Stueckgroesse; ++sy)
        for (int sx = feld.left() / Stueckgroesse; sx <= feld.right() / Stueckgroesse; ++sx)
            arbeit(Machen(sx, sy), sx, sy,
                   feld & QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse));
}

// No bounds are checked; callers make sure that x and y lie in the picture. Even reading makes the
// piece, and the reference must not be kept past a call that replaces the pieces, such as
// setGroesse or setBackColor.
QRgb& clsZeichenflaeche::Pixel(int x, int y) const
{
    Stueck& stueck = Machen(x / Stueckgroesse, y / Stueckgroesse);
    return reinterpret_cast<QRgb*>(stueck.bild.scanLine(y % Stueckgroesse))[x % Stueckgroesse];
}

uchar& clsZeichenflaeche::Maskenbyte(int x, int y) const
{
    Stueck& stueck = Machen(x / Stueckgroesse, y / Stueckgroesse);
    return stueck.maske[std::size_t(y % Stueckgroesse) * Stueckgroesse + x % Stueckgroesse];
}

void clsZeichenflaeche::setGroesse(int breite, int hoehe)
{
    breite = std::max(0, breite);
    hoehe = std::max(0, hoehe);
    if (breite == m_breite && hoehe == m_hoehe)
        return;
    // What lies beyond the new edges goes: pieces cut by an edge are made
    // and cleared there, so a picture grown again shows background.
    if (breite < m_breite || hoehe < m_hoehe) {
        const QRect bleibt(0, 0, breite, hoehe);
        for (int sy = 0; sy < m_zeilen; ++sy) {
            for (int sx = 0; sx < m_spalten; ++sx) {
                const QRect feld(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse);
                if (!feld.intersects(bleibt) || bleibt.contains(feld))
                    continue;
                // A piece of nothing but background (and layers waiting,
                // which end at the new edges) needs no clearing.
                const Stueck& leer = m_stuecke[std::size_t(Index(sx, sy))];
                if (leer.bild.isNull() && leer.auftraege.empty())
                    continue;
                Stueck& stueck = Machen(sx, sy);
                const QRgb grund = clsFarbe::ZuRgb(m_backColor);
                // Within the piece: columns from rest on, rows from unten on.
                const int rest = std::clamp(breite - feld.x(), 0, Stueckgroesse);
                const int unten = std::clamp(hoehe - feld.y(), 0, Stueckgroesse);
                for (int y = 0; y < Stueckgroesse; ++y) {
                    // If a piece started at x 200 and the new width were 230, rest would be 30:
                    // rows above unten are cleared from column 30, rows from unten on are cleared
                    // entirely.
                    const int ab = y < unten ? rest : 0;
                    QRgb* zeile = reinterpret_cast<QRgb*>(stueck.bild.scanLine(y));
                    std::fill(zeile + ab, zeile + Stueckgroesse, grund);
                    uchar* m = stueck.maske.data() + std::size_t(y) * Stueckgroesse;
                    std::fill(m + ab, m + Stueckgroesse, uchar(0));
                }
            }
        }
    }
    const int spalten = (breite + Stueckgroesse - 1) / Stueckgroesse;
    const int zeilen = (hoehe + Stueckgroesse - 1) / Stueckgroesse;
    std::vector<Stueck> neu(std::size_t(spalten) * std::size_t(zeilen));
    for (int sy = 0; sy < std::min(zeilen, m_zeilen); ++sy)
        for (int sx = 0; sx < std::min(spalten, m_spalten); ++sx)
            neu[std::size_t(sy) * spalten + sx] = std::move(m_stuecke[std::size_t(Index(sx, sy))]);
    m_stuecke = std::move(neu);
    m_spalten = spalten;
    m_zeilen = zeilen;
    const QRect vorher(0, 0, m_breite, m_hoehe);
    m_breite = breite;
    m_hoehe = hoehe;
    // A layer keeps the smaller area for good: when the picture grows again, the added part shows
    // background and not the layer.
    for (Schicht& schicht : m_schichten)
        schicht.flaeche &= QRect(0, 0, m_breite, m_hoehe);
    if (m_feldgroesse > 0) {
        // Fields inside before and after keep what they knew; one cut by
        // either edge is cut again from its pixels.
        const int s = m_feldgroesse;
        const std::vector<Feld> alt = std::move(m_felder);
        const int altSpalten = m_feldspalten;
        const int altZeilen = m_feldzeilen;
        m_eigene.clear();
        m_vorGitterBemalt = false;
        GitterNeu();
        const QRect jetzt(0, 0, m_breite, m_hoehe);
        for (int fy = 0; fy < std::min(m_feldzeilen, altZeilen); ++fy) {
            for (int fx = 0; fx < std::min(m_feldspalten, altSpalten); ++fx) {
                const Feld& a = alt[std::size_t(fy * altSpalten + fx)];
                Feld& f = m_felder[std::size_t(fy * m_feldspalten + fx)];
                const QRect rechteck(fx * s, fy * s, s, s);
                // A field still missing layers keeps them to come where it
                // stays whole; cut by an edge it is cut from its pixels.
                if (vorher.contains(rechteck) && jetzt.contains(rechteck)) {
                    f.stand = a.stand;
                    if (a.zustand == Feldzustand::Leer)
                        continue;
                    if (a.zustand == Feldzustand::Vorlage) {
                        f.zustand = a.zustand;
                        f.vorlage = a.vorlage;
                        f.gefuellt = a.gefuellt;
                    } else {
                        f.zustand = Feldzustand::Schmutzig;
                    }
                } else {
                    // Counted as up to date because it will be cut from pixels, and reading those
                    // through Machen draws the layers still missing. A field that was empty with
                    // no layer to come can stay empty.
                    f.stand = int(m_schichten.size());
                    if (a.zustand == Feldzustand::Leer && a.stand >= int(m_schichten.size()))
                        continue;
                    f.zustand = Feldzustand::Schmutzig;
                }
            }
        }
    }
    m_ganzGueltig = false;
    Aendern(QRect(0, 0, m_breite, m_hoehe));
}

// Starts the picture over: drawing, waiting layers, cell templates and the grid go, and the
// surface is plain background. Pixels and masks of made pieces move to m_vorrat, from where Machen
// takes them again.
void clsZeichenflaeche::setBackColor(qint32 farbe)
{
    m_backColor = farbe;
    for (Stueck& stueck : m_stuecke) {
        if (!stueck.bild.isNull()) {
            m_vorrat.push_back(Stueck());
            m_vorrat.back().bild = std::move(stueck.bild);
            m_vorrat.back().maske = std::move(stueck.maske);
        }
        stueck = Stueck();
    }
    m_schichten.clear();
    m_vorlagen.clear();
    m_vorlageNach.clear();
    std::vector<Schablone> schablonen;
    m_schabloneNach.clear();
    // A stencil stays if Text used it since the last call, so a text written on each new drawing
    // keeps its picture while one no longer written goes. The kept ones move up: if stencil 1
    // goes, stencil 2 becomes 1 and its note number changes from -4 to -3. This is possible
    // because the pieces, and their notes with them, were emptied first.
    for (Schablone& schablone : m_schablonen) {
        if (!schablone.benutzt)
            continue;
        schablone.benutzt = false;
        m_schabloneNach.insert(schablone.schluessel, int(schablonen.size()));
        schablonen.push_back(std::move(schablone));
    }
    m_schablonen = std::move(schablonen);
    m_feldgroesse = 0;
    m_feldspalten = m_feldzeilen = 0;
    m_felder.clear();
    m_eigene.clear();
    m_vorGitterBemalt = false;
    ++m_gitterstand;
    m_ganzGueltig = false;
    Aendern(QRect(0, 0, m_breite, m_hoehe));
}

// Composes the whole picture once and returns it from m_ganz until Aendern or a new size makes it
// stale. Pieces are made for good on the way, unlike in Ausschnitt with behalten false.
const QImage& clsZeichenflaeche::Bild() const
{
    if (!m_ganzGueltig || m_ganz.width() != m_breite || m_ganz.height() != m_hoehe) {
        // Composed again in place where the size holds.
        if (m_ganz.width() != m_breite || m_ganz.height() != m_hoehe)
            m_ganz = QImage(m_breite, m_hoehe, QImage::Format_RGB32);
        // An empty rectangle must not reach Kopieren: its bottom is -1, and -1 / Stueckgroesse is
        // 0, so the loop would visit a piece that does not exist.
        if (m_breite > 0 && m_hoehe > 0)
            Kopieren(m_ganz, QRect(0, 0, m_breite, m_hoehe), true);
        m_ganzGueltig = true;
    }
    return m_ganz;
}

QImage clsZeichenflaeche::Ausschnitt(const QRect& bereich, bool behalten) const
{
    const QRect feld = bereich.normalized() & QRect(0, 0, m_breite, m_hoehe);
    if (feld.isEmpty())
        return QImage();
    QImage bild(feld.size(), QImage::Format_RGB32);
    Kopieren(bild, feld, behalten);
    return bild;
}

void clsZeichenflaeche::Kopieren(QImage& bild, const QRect& feld, bool behalten) const
{
    // One call for the whole region lets a layer draw it in one go; left to Machen or Lesen it
    // would run again for each piece.
    Nachholen(feld);
    Stueck kratz;
    for (int sy = feld.top() / Stueckgroesse; sy <= feld.bottom() / Stueckgroesse; ++sy) {
        for (int sx = feld.left() / Stueckgroesse; sx <= feld.right() / Stueckgroesse; ++sx) {
            const Stueck& stueck = behalten ? Machen(sx, sy) : Lesen(sx, sy, kratz);
            const QRect teil = feld & QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse);
            for (int y = teil.top(); y <= teil.bottom(); ++y)
                std::memcpy(reinterpret_cast<QRgb*>(bild.scanLine(y - feld.y())) + (teil.x() - feld.x()),
                            reinterpret_cast<const QRgb*>(stueck.bild.constScanLine(y - sy * Stueckgroesse))
                                + (teil.x() - sx * Stueckgroesse),
                            std::size_t(teil.width()) * sizeof(QRgb));
        }
    }
}

int clsZeichenflaeche::GemachteStuecke() const
{
    return int(std::count_if(m_stuecke.begin(), m_stuecke.end(), [](const Stueck& s) { return !s.bild.isNull(); }));
}

qint32 clsZeichenflaeche::Point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return -1;
    return clsFarbe::VonRgb(Pixel(x, y));
}

void clsZeichenflaeche::PSet(int x, int y, qint32 farbe)
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return;
    // Layers that wait here were set earlier and belong under the pixel. Drawn afterwards they
    // would cover it; Rechteck, ZelleSetzen and Text catch up first for the same reason.
    Nachholen(QRect(x, y, 1, 1));
    Pixel(x, y) = clsFarbe::ZuRgb(farbe);
    // The mask is unchanged, so a field showing a template is cut again when the pixel lies in the
    // interior and left alone when it lies outside it.
    GitterBemalt(QRect(x, y, 1, 1), false, InnenIn);
    Aendern(QRect(x, y, 1, 1));
}

bool clsZeichenflaeche::Innen(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return false;
    return Maskenbyte(x, y) & InnenBit;
}

void clsZeichenflaeche::ZelleSetzen(int x, int y, const QImage& zelle, const uchar* maske)
{
    const QRect ziel = QRect(x, y, zelle.width(), zelle.height()) & Bildflaeche();
    if (ziel.isEmpty())
        return;
    Nachholen(ziel);
    // The same cell picture is noted once and named by its index.
    auto it = m_vorlageNach.constFind(zelle.cacheKey());
    int index;
    // cacheKey stays the same while the picture's data is unchanged. The mask is not part of the
    // key, so one picture has to come with the same mask each time.
    if (it != m_vorlageNach.constEnd()) {
        index = it.value();
    } else {
        index = int(m_vorlagen.size());
        Vorlage vorlage;
        vorlage.bild = zelle;
        vorlage.maske = QByteArray(reinterpret_cast<const char*>(maske), qsizetype(zelle.width()) * zelle.height());
        const int breite = zelle.width(), hoehe = zelle.height();
        int links = breite, rechts = -1, oben = hoehe, unten = -1;
        for (int py = 0; py < hoehe; ++py) {
            for (int px = 0; px < breite; ++px) {
                if (maske[py * breite + px] & InnenBit) {
                    links = std::min(links, px);
                    rechts = std::max(rechts, px);
                    oben = std::min(oben, py);
                    unten = std::max(unten, py);
                }
            }
        }
        if (rechts >= 0)
            vorlage.innen = QRect(QPoint(links, oben), QPoint(rechts, unten));
        m_vorlagen.push_back(std::move(vorlage));
        m_vorlageNach.insert(zelle.cacheKey(), index);
    }
    GitterZelle(x, y, index, zelle.width(), zelle.height());
    // Fetched after the push_back, which may move the vector. Notes and fields hold the index and
    // not the address for the same reason.
    const Vorlage& vorlage = m_vorlagen[std::size_t(index)];
    for (int sy = ziel.top() / Stueckgroesse; sy <= ziel.bottom() / Stueckgroesse; ++sy) {
        for (int sx = ziel.left() / Stueckgroesse; sx <= ziel.right() / Stueckgroesse; ++sx) {
            Stueck& stueck = m_stuecke[std::size_t(Index(sx, sy))];
            if (!Ziel(stueck))
                continue;
            // A piece not made notes the cell; one drawn over and over is
            // made at last.
            if (stueck.bild.isNull() && stueck.auftraege.size() < 256)
                stueck.auftraege.push_back({x, y, index, 0});
            else
                ZelleLegen(Machen(sx, sy), sx, sy, x, y, vorlage);
        }
    }
    Aendern(ziel);
}

void clsZeichenflaeche::Rastern(int abstand, qint32 farbe)
{
    if (abstand <= 0)
        return;
    if (!m_schichten.empty()) {
        // Over a layer still waiting somewhere the dots wait too, as a layer
        // of their own.
        m_schichten.push_back({{}, abstand, farbe, QRect(0, 0, m_breite, m_hoehe)});
        Aendern(QRect(0, 0, m_breite, m_hoehe));
        return;
    }
    for (int sy = 0; sy < m_zeilen; ++sy) {
        for (int sx = 0; sx < m_spalten; ++sx) {
            Stueck& stueck = m_stuecke[std::size_t(Index(sx, sy))];
            if (stueck.bild.isNull() && stueck.auftraege.size() < 256)
                stueck.auftraege.push_back({abstand, 0, -1, farbe});
            else
                PunkteLegen(Machen(sx, sy), sx, sy, abstand, farbe);
        }
    }
    GitterBemalt(QRect(0, 0, m_breite, m_hoehe), false, PunkteInnen(abstand));
    Aendern(QRect(0, 0, m_breite, m_hoehe));
}

// Fills the connected interior round x, y up to black pixels or the mask's end and returns the
// rectangle of what was reached, empty when the start is not free. The grid is tried first; its
// false means a field could not be cut into areas, and Fluten then works on the pixels.
QRect clsZeichenflaeche::Fuellen(int x, int y, qint32 farbe)
{
    if (x < 0 || y < 0 || x >= Breite() || y >= Hoehe())
        return QRect();
    const QRgb neu = clsFarbe::ZuRgb(farbe);
    QRect bereich;
    if (m_feldgroesse > 0 && GitterFuellen(x, y, neu, bereich))
        return bereich;
    bereich = Fluten(x, y, neu);
    if (m_feldgroesse > 0 && IstSchwarz(neu) && !bereich.isEmpty()) {
        // The flood painted whole areas; black ones change what later fills
        // reach.
        const int s = m_feldgroesse;
        for (int fy = bereich.top() / s; fy <= bereich.bottom() / s; ++fy) {
            for (int fx = bereich.left() / s; fx <= bereich.right() / s; ++fx) {
                const int index = fy * m_feldspalten + fx;
                Feld& feld = FeldHolen(index);
                if (feld.zustand != Feldzustand::Leer)
                    Verschmutzen(feld, index);
            }
        }
    }
    return bereich;
}

bool clsZeichenflaeche::GitterFuellen(int x, int y, QRgb neu, QRect& bereich)
{
    const int s = m_feldgroesse;
    const int start = y / s * m_feldspalten + x / s;
    const Zerlegung* z = Zerlegen(start);
    if (!z)
        return false;
    const int k = z->gebiet.empty() ? 0 : z->gebiet[std::size_t((y % s) * z->breite + x % s)];
    // Area numbers begin at 1, and 0 means wall or outside. There is nothing to fill then, yet the
    // answer is true, as the question is settled and a flood would find the same.
    if (k == 0) {
        bereich = QRect();
        return true;
    }
    // The areas a fill from here reaches: known from the last walk while the
    // grid stands as it was, else walked across the cell edges.
    const Feld& anfang = m_felder[std::size_t(start)];
    // Three things must hold: the grid has not changed since the walk, the start field was visited
    // in that walk, and the start's own area was among those reached. The bit for area k is k - 1.
    const bool bekannt = m_letzterStand == m_gitterstand && anfang.lauf == m_lauf && ((anfang.besucht >> (k - 1)) & 1);
    // Those areas all of the colour already (a route's cells filled one by
    // one reach the same areas again and again).
    if (bekannt && m_letzteFarbe == neu) {
        bereich = m_letzterBereich;
        return true;
    }
    if (!bekannt) {
        // Raising the number makes the marks of earlier walks stale without touching the fields.
        // When it wraps round to 0, the fields are reset once, so that an old mark cannot match a
        // new number.
        if (++m_lauf == 0) {
            for (Feld& f : m_felder)
                f.lauf = 0;
            m_lauf = 1;
        }
        // No valid stand while the walk is under way: if it breaks off, the half-finished list
        // must not be taken for a known one.
        m_letzterStand = ~quint64(0);
        m_letzteKnoten.clear();
        Feld& f0 = m_felder[std::size_t(start)];
        f0.lauf = m_lauf;
        f0.besucht = quint64(1) << (k - 1);
        m_letzteKnoten.push_back({start, k - 1, z});
        // m_letzteKnoten is the result and the queue at once: areas found are added at the end
        // while the loop moves forward. The index and the copy of the entry are needed because
        // push_back may move the list.
        for (std::size_t i = 0; i < m_letzteKnoten.size(); ++i) {
            const Knoten knoten = m_letzteKnoten[i];
            const Gebiet& gebiet = knoten.zerlegung->gebiete[std::size_t(knoten.gebiet)];
            const int kx = knoten.feld % m_feldspalten, ky = knoten.feld / m_feldspalten;
            for (int seite = Links; seite <= Unten; ++seite) {
                const quint64 rand = gebiet.rand[seite];
                if (!rand)
                    continue;
                const int nx = kx + (seite == Rechts) - (seite == Links);
                const int ny = ky + (seite == Unten) - (seite == Oben);
                if (nx < 0 || ny < 0 || nx >= m_feldspalten || ny >= m_feldzeilen)
                    continue;
                const int nachbar = ny * m_feldspalten + nx;
                const Zerlegung* zn = Zerlegen(nachbar);
                if (!zn) {
                    m_letzteKnoten.clear();
                    return false;
                }
                // Turns a side into the one opposite by its lowest bit, so Links and Rechts must
                // be numbered as a pair, such as 0 and 1, and Oben and Unten likewise.
                const int gegenueber = seite ^ 1;
                Feld& nf = m_felder[std::size_t(nachbar)];
                if (nf.lauf != m_lauf) {
                    nf.lauf = m_lauf;
                    nf.besucht = 0;
                }
                for (int q = 0; q < int(zn->gebiete.size()); ++q) {
                    // Bit i of rand stands for pixel i along the edge. Edges 0110 and 0100 share a
                    // bit, so free pixels meet there and the fill crosses; 0110 and 1000 share
                    // none. The visited bit keeps an area from entering the list twice.
                    if ((zn->gebiete[std::size_t(q)].rand[gegenueber] & rand) && !((nf.besucht >> q) & 1)) {
                        nf.besucht |= quint64(1) << q;
                        m_letzteKnoten.push_back({nachbar, q, zn});
                    }
                }
            }
        }
        m_letzterBereich = QRect();
        for (const Knoten& knoten : m_letzteKnoten)
            m_letzterBereich |= knoten.zerlegung->gebiete[std::size_t(knoten.gebiet)].box.translated(
                knoten.feld % m_feldspalten * s, knoten.feld / m_feldspalten * s);
        m_letzterStand = m_gitterstand;
    }

    // Areas already of the colour stay as they are.
    const bool schwarz = IstSchwarz(neu);
    QRect gemalt;
    std::vector<int> geschwaerzt;
    for (const Knoten& knoten : m_letzteKnoten) {
        const Gebiet& gebiet = knoten.zerlegung->gebiete[std::size_t(knoten.gebiet)];
        const int ox = knoten.feld % m_feldspalten * s, oy = knoten.feld / m_feldspalten * s;
        const QRect box = gebiet.box.translated(ox, oy);
        Feld& feld = m_felder[std::size_t(knoten.feld)];
        const quint64 bit = quint64(1) << knoten.gebiet;
        // gefuellt says that the area was filled with some colour, and the sample pixel tells
        // which one it has now. Since a fill colours a whole area, one pixel can speak for it.
        // Black is left out, as it sets no such bit.
        if (!schwarz && (feld.gefuellt & bit) && Pixel(ox + gebiet.muster.x(), oy + gebiet.muster.y()) == neu)
            continue;
        const Lauf* lauf = knoten.zerlegung->laeufe.data() + gebiet.ersterLauf;
        for (int i = 0; i < gebiet.laeufe; ++i, ++lauf)
            ZeileMalen(oy + lauf->y, ox + lauf->x0, ox + lauf->x1, neu);
        gemalt |= box;
        // Collected and dealt with after the loop: Verschmutzen erases a field's own areas, which
        // later entries of the list may still point to. It also raises m_gitterstand, so the list
        // is not used again for the next fill.
        if (schwarz)
            geschwaerzt.push_back(knoten.feld);
        else
            feld.gefuellt |= bit;
    }
    // Black areas end fills that ran through them: those fields are cut
    // again from their pixels.
    for (int index : geschwaerzt)
        if (m_felder[std::size_t(index)].zustand != Feldzustand::Schmutzig)
            Verschmutzen(m_felder[std::size_t(index)], index);
    bereich = m_letzterBereich;
    m_letzteFarbe = neu;
    if (!gemalt.isEmpty())
        Aendern(gemalt);
    return true;
}

void clsZeichenflaeche::ZeileMalen(int y, int x0, int x1, QRgb farbe)
{
    constexpr int S = Stueckgroesse;
    const int sy = y / S, ry = y % S;
    for (int a = x0; a <= x1;) {
        const int sx = a / S;
        Stueck& stueck = Machen(sx, sy);
        const int e = std::min(x1, sx * S + S - 1);
        QRgb* zeile = reinterpret_cast<QRgb*>(stueck.bild.scanLine(ry)) - sx * S;
        std::fill(zeile + a, zeile + e + 1, farbe);
        a = e + 1;
    }
}

// Cuts a field into areas of free pixels joined side to side, and gathers for each its runs, its
// box and the edge pixels where it can pass into a neighbour. False means the field does not fit
// the scheme, and z may then be half filled.
bool clsZeichenflaeche::ZerlegungBauen(Zerlegung& z, int breite, int hoehe,
                                       const std::function<bool(int, int)>& frei)
{
    // Areas and edge pixels are kept as bits of a quint64, one bit each, so 64 is the limit for
    // sides and areas alike. A field with a 65th area is given up.
    constexpr int Hoechstens = 64;
    if (breite <= 0 || hoehe <= 0 || breite > Hoechstens || hoehe > Hoechstens)
        return false;
    z.breite = breite;
    z.hoehe = hoehe;
    z.gebiet.assign(std::size_t(breite) * hoehe, 0);
    z.gebiete.clear();
    z.laeufe.clear();
    std::vector<uchar> offen(std::size_t(breite) * hoehe);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            offen[std::size_t(y * breite + x)] = frei(x, y) ? 1 : 0;
    int anzahl = 0;
    std::vector<int> stapel;
    for (int i = 0; i < breite * hoehe; ++i) {
        if (!offen[std::size_t(i)] || z.gebiet[std::size_t(i)])
            continue;
        if (++anzahl > Hoechstens)
            return false;
        z.gebiet[std::size_t(i)] = uchar(anzahl);
        stapel.assign(1, i);
        while (!stapel.empty()) {
            const int p = stapel.back();
            stapel.pop_back();
            const int px = p % breite, py = p / breite;
            const auto nehmen = [&](int q) {
                // Numbered when it goes on the stack and not when it comes off, so a pixel is
                // stacked once.
                if (offen[std::size_t(q)] && !z.gebiet[std::size_t(q)]) {
                    z.gebiet[std::size_t(q)] = uchar(anzahl);
                    stapel.push_back(q);
                }
            };
            if (px > 0)
                nehmen(p - 1);
            if (px + 1 < breite)
                nehmen(p + 1);
            if (py > 0)
                nehmen(p - breite);
            if (py + 1 < hoehe)
                nehmen(p + breite);
        }
    }
    z.gebiete.resize(std::size_t(anzahl));
    std::vector<std::vector<Lauf>> je(static_cast<std::size_t>(anzahl));
    for (int y = 0; y < hoehe; ++y) {
        const uchar* zeile = z.gebiet.data() + std::size_t(y) * breite;
        for (int x = 0; x < breite;) {
            // A row with the area numbers 0 1 1 0 2 gives area 1 the run 1 to 2 and area 2 the run
            // 4 to 4.
            const int k = zeile[x];
            if (!k) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < breite && zeile[x] == k)
                ++x;
            je[std::size_t(k - 1)].push_back({qint16(y), qint16(x0), qint16(x - 1)});
        }
        if (const int k = zeile[0])
            z.gebiete[std::size_t(k - 1)].rand[Links] |= quint64(1) << y;
        if (const int k = zeile[breite - 1])
            z.gebiete[std::size_t(k - 1)].rand[Rechts] |= quint64(1) << y;
    }
    for (int x = 0; x < breite; ++x) {
        if (const int k = z.gebiet[std::size_t(x)])
            z.gebiete[std::size_t(k - 1)].rand[Oben] |= quint64(1) << x;
        if (const int k = z.gebiet[std::size_t((hoehe - 1) * breite + x)])
            z.gebiete[std::size_t(k - 1)].rand[Unten] |= quint64(1) << x;
    }
    // Puts the runs in one list, sorted by area: if area 1 has three runs, those of area 2 begin
    // at index 3. An area has at least one pixel, so front() exists, and that pixel serves as the
    // sample GitterFuellen compares.
    for (int k = 0; k < anzahl; ++k) {
        Gebiet& g = z.gebiete[std::size_t(k)];
        const std::vector<Lauf>& laeufe = je[std::size_t(k)];
        g.ersterLauf = int(z.laeufe.size());
        g.laeufe = int(laeufe.size());
        g.muster = QPoint(laeufe.front().x0, laeufe.front().y);
        for (const Lauf& l : laeufe) {
            g.box |= QRect(QPoint(l.x0, l.y), QPoint(l.x1, l.y));
            z.laeufe.push_back(l);
        }
    }
    return true;
}

// Gives the areas of a field, or null when they do not fit. Empty fields share one empty list, a
// template's areas are cut once for the fields that show it, and a field painted otherwise is cut
// from its own pixels and kept in m_eigene.
const clsZeichenflaeche::Zerlegung* clsZeichenflaeche::Zerlegen(int index)
{
    static const Zerlegung leer;
    Feld& feld = FeldHolen(index);
    switch (feld.zustand) {
    case Feldzustand::Leer:
        return &leer;
    case Feldzustand::Vorlage: {
        const Vorlage& vorlage = m_vorlagen[std::size_t(feld.vorlage)];
        if (!vorlage.zerlegt) {
            const int breite = vorlage.bild.width();
            const uchar* maske = reinterpret_cast<const uchar*>(vorlage.maske.constData());
            auto z = std::make_shared<Zerlegung>();
            if (ZerlegungBauen(*z, breite, vorlage.bild.height(), [&](int px, int py) {
                    return (maske[py * breite + px] & (InnenBit | BesuchtBit)) == InnenBit
                           && !IstSchwarz(reinterpret_cast<const QRgb*>(vorlage.bild.constScanLine(py))[px]);
                }))
                vorlage.zerlegung = std::move(z);
            // Set after a failure too, so a template that does not fit is not tried again; its
            // null pointer then sends Fuellen to the flood.
            vorlage.zerlegt = true;
        }
        return vorlage.zerlegung.get();
    }
    case Feldzustand::Eigen: {
        auto it = m_eigene.find(index);
        if (it != m_eigene.end())
            return &it->second;
        break;
    }
    case Feldzustand::Schmutzig:
        break;
    }
    const QRect rechteck = FeldRechteck(index);
    Zerlegung z;
    if (!ZerlegungBauen(z, rechteck.width(), rechteck.height(), [&](int px, int py) {
            const int bx = rechteck.x() + px, by = rechteck.y() + py;
            return (Maskenbyte(bx, by) & (InnenBit | BesuchtBit)) == InnenBit && !IstSchwarz(Pixel(bx, by));
        }))
        return nullptr;
    feld.zustand = Feldzustand::Eigen;
    feld.gefuellt = 0;
    return &m_eigene.insert_or_assign(index, std::move(z)).first->second;
}

// Fields at the right and bottom edge are cut: in a picture 100 wide with fields of 29, column 3
// covers x 87 to 99 and is 13 wide.
QRect clsZeichenflaeche::FeldRechteck(int index) const
{
    const int s = m_feldgroesse;
    return QRect(index % m_feldspalten * s, index / m_feldspalten * s, s, s) & QRect(0, 0, m_breite, m_hoehe);
}

// Forgets what was known of a field without touching its pixels; the next Zerlegen cuts it anew.
// The raised m_gitterstand makes GitterFuellen walk again instead of using the last reach.
void clsZeichenflaeche::Verschmutzen(Feld& feld, int index)
{
    if (feld.zustand == Feldzustand::Eigen)
        m_eigene.erase(index);
    feld.zustand = Feldzustand::Schmutzig;
    feld.vorlage = -1;
    feld.gefuellt = 0;
    ++m_gitterstand;
}

// Needs m_feldgroesse above 0. Fields start as dirty when something was painted before there was a
// grid, since no field recorded it, and as empty otherwise.
void clsZeichenflaeche::GitterNeu()
{
    const int s = m_feldgroesse;
    m_feldspalten = (m_breite + s - 1) / s;
    m_feldzeilen = (m_hoehe + s - 1) / s;
    Feld feld;
    feld.zustand = m_vorGitterBemalt ? Feldzustand::Schmutzig : Feldzustand::Leer;
    m_felder.assign(std::size_t(m_feldspalten) * std::size_t(m_feldzeilen), feld);
    m_eigene.clear();
    ++m_gitterstand;
}

void clsZeichenflaeche::GitterZelle(int x, int y, int index, int breite, int hoehe)
{
    const int groesse = breite == hoehe ? breite : -1;
    if (m_feldgroesse == 0) {
        // The first square, aligned cell of up to 64 pixels sets the field size. One of 29 by 29
        // at (58, 29) fits, as both are multiples of 29, while (60, 29) does not; such a cell
        // before there is a grid leaves the note that something was painted.
        if (groesse <= 0 || groesse > 64 || x % groesse != 0 || y % groesse != 0) {
            m_vorGitterBemalt = true;
            return;
        }
        m_feldgroesse = groesse;
        GitterNeu();
    }
    const int s = m_feldgroesse;
    const QRect bild = Bildflaeche();
    // A field can stand for a template when the cell covers it exactly and lies wholly within the
    // drawing limits; a cell cut by an edge would show less than the template's areas.
    if (groesse == s && x % s == 0 && y % s == 0 && x >= 0 && y >= 0 && x + s <= bild.right() + 1
        && y + s <= bild.bottom() + 1) {
        const int feldindex = y / s * m_feldspalten + x / s;
        Feld& feld = m_nachholen ? m_felder[std::size_t(feldindex)] : FeldHolen(feldindex);
        if (!Ziel(feld))
            return;
        if (feld.zustand == Feldzustand::Eigen)
            m_eigene.erase(feldindex);
        feld.gefuellt = 0;
        feld.zustand = Feldzustand::Vorlage;
        feld.vorlage = index;
        ++m_gitterstand;
        return;
    }
    GitterBemalt(QRect(x, y, breite, hoehe), true, nullptr);
}

// Tells the grid that bereich was painted. maske means the interior mask changed too; beruehrt
// answers for a template whether the painting meets its interior, and null counts meeting the
// innen rectangle as enough. Painting beside the interior cannot change a fill, so the field keeps
// its prepared areas.
void clsZeichenflaeche::GitterBemalt(const QRect& bereich, bool maske,
                                     const std::function<bool(const Vorlage&, int, int, const QRect&)>& beruehrt)
{
    const QRect feld = bereich.normalized() & Bildflaeche();
    if (feld.isEmpty())
        return;
    if (m_feldgroesse == 0) {
        m_vorGitterBemalt = true;
        return;
    }
    const int s = m_feldgroesse;
    for (int fy = feld.top() / s; fy <= feld.bottom() / s; ++fy) {
        for (int fx = feld.left() / s; fx <= feld.right() / s; ++fx) {
            const int index = fy * m_feldspalten + fx;
            Feld& f = m_nachholen ? m_felder[std::size_t(index)] : FeldHolen(index);
            if (!Ziel(f))
                continue;
            switch (f.zustand) {
            case Feldzustand::Leer:
                // Background has no interior: only a new mask changes it.
                if (maske)
                    Verschmutzen(f, index);
                break;
            case Feldzustand::Vorlage: {
                const Vorlage& vorlage = m_vorlagen[std::size_t(f.vorlage)];
                const QRect teil = feld & vorlage.innen.translated(fx * s, fy * s);
                if (maske || (!teil.isEmpty() && (!beruehrt || beruehrt(vorlage, fx * s, fy * s, teil))))
                    Verschmutzen(f, index);
                break;
            }
            case Feldzustand::Eigen:
                Verschmutzen(f, index);
                break;
            case Feldzustand::Schmutzig:
                break;
            }
        }
    }
}

// Fills pixel by pixel from x, y: takes a free run as far left and right as it goes, paints and
// marks it, and puts starting points for the rows above and below on a stack.
QRect clsZeichenflaeche::Fluten(int x, int y, QRgb neu)
{
    const int breite = Breite(), hoehe = Hoehe();
    constexpr int S = Stueckgroesse;
    // A row of pixels is walked piece by piece: for each piece the row's
    // pixels and mask bytes, indexed by the picture's x.
    struct Zeile
    {
        QRgb* pixel;
        uchar* maske;
        int ende; // last x in this piece
    };
    const auto zeile = [this](int px, int py) {
        Stueck& stueck = Machen(px / S, py / S);
        const int links = px / S * S;
        // Both pointers are set back by links, so z.pixel[px] works with the picture's x; they
        // hold for px from links to ende.
        return Zeile{reinterpret_cast<QRgb*>(stueck.bild.scanLine(py % S)) - links,
                     stueck.maske.data() + std::size_t(py % S) * S - links, links + S - 1};
    };
    const auto frei = [](const Zeile& z, int px) {
        return (z.maske[px] & (InnenBit | BesuchtBit)) == InnenBit && !IstSchwarz(z.pixel[px]);
    };
    if (!frei(zeile(x, y), x))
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
        Zeile z = zeile(p.x(), py);
        if (!frei(z, p.x()))
            continue;
        int x0 = p.x(), x1 = p.x();
        while (x0 > 0) {
            // z.ende + 1 - S is the first x of the current piece; one step further left the row
            // lies in another piece.
            if (x0 - 1 < z.ende + 1 - S)
                z = zeile(x0 - 1, py);
            if (!frei(z, x0 - 1))
                break;
            --x0;
        }
        z = zeile(p.x(), py);
        while (x1 + 1 < breite) {
            if (x1 + 1 > z.ende)
                z = zeile(x1 + 1, py);
            if (!frei(z, x1 + 1))
                break;
            ++x1;
        }
        for (int a = x0; a <= x1;) {
            const Zeile t = zeile(a, py);
            const int e = std::min(x1, t.ende);
            for (int px = a; px <= e; ++px) {
                t.pixel[px] = neu;
                // Without the mark a run filled in a colour other than black would still be free,
                // and neighbouring rows would keep stacking each other.
                t.maske[px] |= BesuchtBit;
            }
            a = e + 1;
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
            for (int a = x0; a <= x1;) {
                const Zeile t = zeile(a, ny);
                const int e = std::min(x1, t.ende);
                for (int px = a; px <= e; ++px) {
                    // One starting point per free stretch is enough, since the run found from it
                    // takes in the rest. imLauf is kept across piece edges, so a stretch that
                    // crosses one is not stacked twice.
                    if (frei(t, px)) {
                        if (!imLauf)
                            stapel.push_back(QPoint(px, ny));
                        imLauf = true;
                    } else {
                        imLauf = false;
                    }
                }
                a = e + 1;
            }
        }
    }
    for (const Lauf& l : laeufe) {
        for (int a = l.x0; a <= l.x1;) {
            const Zeile t = zeile(a, l.y);
            const int e = std::min(l.x1, t.ende);
            for (int px = a; px <= e; ++px)
                t.maske[px] &= uchar(~BesuchtBit);
            a = e + 1;
        }
    }
    const QRect bereich(QPoint(links, oben), QPoint(rechts, unten));
    Aendern(bereich);
    return bereich;
}

void clsZeichenflaeche::Rechteck(const QRect& rahmen, qint32 farbe)
{
    const QRect feld = rahmen.normalized() & QRect(0, 0, m_breite, m_hoehe);
    if (feld.isEmpty())
        return;
    Nachholen(feld);
    const QRgb rgb = clsFarbe::ZuRgb(farbe);
    JedesStueck(feld, [&](Stueck& stueck, int sx, int sy, const QRect& teil) {
        for (int y = teil.top(); y <= teil.bottom(); ++y) {
            QRgb* zeile = reinterpret_cast<QRgb*>(stueck.bild.scanLine(y - sy * Stueckgroesse)) - sx * Stueckgroesse;
            std::fill(zeile + teil.left(), zeile + teil.right() + 1, rgb);
        }
    });
    GitterBemalt(feld, false, InnenIn);
    Aendern(feld);
}

void clsZeichenflaeche::SchabloneLegen(Stueck& stueck, int sx, int sy, int x, int y, const QImage& schablone) const
{
    // The small font is not smoothed: a stencil pixel is the pen colour or
    // clear.
    const QRect teil = QRect(x, y, schablone.width(), schablone.height())
                       & QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse) & Bildflaeche();
    for (int py = teil.top(); py <= teil.bottom(); ++py) {
        const QRgb* quelle = reinterpret_cast<const QRgb*>(schablone.constScanLine(py - y)) - x;
        QRgb* ziel = reinterpret_cast<QRgb*>(stueck.bild.scanLine(py - sy * Stueckgroesse)) - sx * Stueckgroesse;
        for (int px = teil.left(); px <= teil.right(); ++px) {
            const QRgb q = quelle[px];
            const uint a = qAlpha(q);
            if (a == 255) {
                ziel[px] = q;
            } else if (a != 0) {
                // A smoothed edge (larger fonts): laid over as painting does.
                const QRgb d = ziel[px];
                // The stencil is premultiplied, so its part is added as it is and the ground is
                // weighted with what alpha leaves: 128 over 200 at alpha 128 gives 128 + 200 * 127
                // / 255 = 227.
                ziel[px] = qRgb(qRed(q) + qRed(d) * (255 - a) / 255, qGreen(q) + qGreen(d) * (255 - a) / 255,
                                qBlue(q) + qBlue(d) * (255 - a) / 255);
            }
        }
    }
}

// Writes through a stencil shared by key. m_schabloneNach finds the one this surface holds, else
// clsTextbild::Holen supplies it, and the entry in m_schablonen keeps it alive for the notes that
// name it by number.
void clsZeichenflaeche::Text(int x, int y, const QString& text, qint32 farbe, bool aufrecht, int pixel)
{
    if (text.isEmpty() || m_breite <= 0 || m_hoehe <= 0)
        return;
    const clsTextbild::Schluessel schluessel{text, farbe, aufrecht, pixel};
    int index = m_schabloneNach.value(schluessel, -1);
    if (index < 0) {
        index = int(m_schablonen.size());
        m_schablonen.push_back({schluessel, clsTextbild::Holen(schluessel), true});
        m_schabloneNach.insert(schluessel, index);
    }
    Schablone& eintrag = m_schablonen[std::size_t(index)];
    eintrag.benutzt = true;
    // Bound to the shared picture and not to the entry, so it stays good if a layer drawn by
    // Nachholen writes texts and m_schablonen grows.
    const clsTextbild& textbild = *eintrag.bild;
    const QImage& schablone = textbild.bild;
    const QRect flaeche = textbild.flaeche.translated(x, y);
    // Its set pixels go into the pieces made, and are noted for the others.
    const QRect rahmen = textbild.Gesetzt().translated(x, y);
    const QRect feld = rahmen & Bildflaeche();
    if (!feld.isEmpty()) {
        Nachholen(feld);
        for (int sy = feld.top() / Stueckgroesse; sy <= feld.bottom() / Stueckgroesse; ++sy) {
            for (int sx = feld.left() / Stueckgroesse; sx <= feld.right() / Stueckgroesse; ++sx) {
                Stueck& stueck = m_stuecke[std::size_t(Index(sx, sy))];
                if (!Ziel(stueck))
                    continue;
                if (stueck.bild.isNull() && stueck.auftraege.size() < 256)
                    stueck.auftraege.push_back({rahmen.x(), rahmen.y(), -2 - index, 0});
                else
                    SchabloneLegen(Machen(sx, sy), sx, sy, rahmen.x(), rahmen.y(), schablone);
            }
        }
        // A template field is dirtied when a set glyph pixel falls on interior; letters passing
        // beside it leave the prepared areas usable.
        GitterBemalt(feld, false, [&](const Vorlage& vorlage, int ox, int oy, const QRect& teil) {
            const int breite = vorlage.bild.width();
            const char* maske = vorlage.maske.constData();
            for (int py = teil.top(); py <= teil.bottom(); ++py) {
                const QRgb* zeile = reinterpret_cast<const QRgb*>(schablone.constScanLine(py - rahmen.y())) - rahmen.x();
                for (int px = teil.left(); px <= teil.right(); ++px)
                    if (qAlpha(zeile[px]) != 0 && (maske[(py - oy) * breite + (px - ox)] & InnenBit))
                        return true;
            }
            return false;
        });
    }
    Aendern(flaeche);
}

// Inverts the one-pixel outline of rahmen. ursprung is the place of the picture's top left corner
// in the coordinates of rahmen, so a cut-out can be given along with frames of the whole. Doing it
// twice restores the picture.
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
        // Alpha stays and the colours turn round: 0xFF102030 becomes 0xFFEFDFCF.
        p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
    };
    const int l = rahmen.left(), r = rahmen.right(), o = rahmen.top(), u = rahmen.bottom();
    for (int x = l; x <= r; ++x) {
        umkehren(x, o);
        // For a frame one pixel high both edges are the same row, and a second inversion would
        // undo the first. The loop for the sides leaves out the corners for the same reason.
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
    QImage bild = Bild().copy();
    for (const QRect& r : rahmen)
        RahmenInvertieren(bild, r);
    return bild;
}

namespace {
bool SchichtenSofort = false;
}

void clsZeichenflaeche::setSchichtenSofort(bool sofort)
{
    SchichtenSofort = sofort;
}

// Notes a drawer to be run later, for the parts that are needed. It may run several times, each
// with another region, so it has to draw the same content whenever called, and what it refers to
// must live until setBackColor drops the layers.
void clsZeichenflaeche::SchichtSetzen(std::function<void(const QRect&)> zeichner, int zellgroesse)
{
    const QRect bild(0, 0, m_breite, m_hoehe);
    if (!zeichner || bild.isEmpty() || m_nachholen)
        return;
    // Besides the switch, a layer is drawn at once when its cells cannot form the grid: a size
    // outside 1 to 64, or a grid of another size already standing.
    if (SchichtenSofort || zellgroesse <= 0 || zellgroesse > 64 || (m_feldgroesse != 0 && m_feldgroesse != zellgroesse)) {
        zeichner(bild);
        return;
    }
    if (m_feldgroesse == 0) {
        // The grid the layer's first cell would set up.
        m_feldgroesse = zellgroesse;
        GitterNeu();
    }
    m_schichten.push_back({std::move(zeichner), 0, 0, bild});
    Aendern(bild);
}

// n is the number of layers; stand counts those a piece or field already has, so a smaller stand
// means some are still to come.
bool clsZeichenflaeche::SchichtenOffen() const
{
    const int n = int(m_schichten.size());
    return std::any_of(m_stuecke.begin(), m_stuecke.end(), [n](const Stueck& s) { return s.stand < n; })
           || std::any_of(m_felder.begin(), m_felder.end(), [n](const Feld& f) { return f.stand < n; });
}

QRect clsZeichenflaeche::Bildflaeche() const
{
    // While a layer is drawn, m_grenze holds it to the area it was set for, which can be smaller
    // than the picture after it has grown.
    return m_nachholen ? m_grenze : QRect(0, 0, m_breite, m_hoehe);
}

clsZeichenflaeche::Feld& clsZeichenflaeche::FeldHolen(int index)
{
    if (!m_nachholen && m_felder[std::size_t(index)].stand < int(m_schichten.size())) {
        // The pieces the field lies on are drawn with it.
        const QRect rechteck = FeldRechteck(index);
        Nachholen(QRect(QPoint(rechteck.left() / Stueckgroesse * Stueckgroesse,
                               rechteck.top() / Stueckgroesse * Stueckgroesse),
                        QPoint(rechteck.right() / Stueckgroesse * Stueckgroesse + Stueckgroesse - 1,
                               rechteck.bottom() / Stueckgroesse * Stueckgroesse + Stueckgroesse - 1)));
    }
    return m_felder[std::size_t(index)];
}

void clsZeichenflaeche::Nachholen(const QRect& bereich) const
{
    if (m_schichten.empty() || m_nachholen)
        return;
    // Drawing what was set to be drawn changes nothing the picture shows.
    const_cast<clsZeichenflaeche*>(this)->SchichtenNachholen(bereich);
}

// Brings the pieces and fields on bereich up to the last layer, working layer by layer. The ziel
// marks name those that still lack the layer at hand, so it is not drawn twice on the others.
void clsZeichenflaeche::SchichtenNachholen(const QRect& bereich)
{
    const QRect feld = bereich.normalized() & QRect(0, 0, m_breite, m_hoehe);
    if (feld.isEmpty())
        return;
    const int n = int(m_schichten.size());
    // The pieces within bereich that miss layers, and the fields on them or
    // on bereich that do.
    std::vector<int> stuecke, felder;
    // Grows to the full size of pieces that miss layers, so that the fields on them are brought
    // along and pixels and grid stay in step.
    QRect flaeche = feld;
    int von = n;
    for (int sy = feld.top() / Stueckgroesse; sy <= feld.bottom() / Stueckgroesse; ++sy) {
        for (int sx = feld.left() / Stueckgroesse; sx <= feld.right() / Stueckgroesse; ++sx) {
            const Stueck& stueck = m_stuecke[std::size_t(Index(sx, sy))];
            if (stueck.stand < n) {
                stuecke.push_back(Index(sx, sy));
                flaeche |= QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse);
                von = std::min(von, stueck.stand);
            }
        }
    }
    flaeche &= QRect(0, 0, m_breite, m_hoehe);
    if (m_feldgroesse > 0) {
        const int s = m_feldgroesse;
        for (int fy = flaeche.top() / s; fy <= flaeche.bottom() / s && fy < m_feldzeilen; ++fy) {
            for (int fx = flaeche.left() / s; fx <= flaeche.right() / s && fx < m_feldspalten; ++fx) {
                const int index = fy * m_feldspalten + fx;
                if (m_felder[std::size_t(index)].stand < n) {
                    felder.push_back(index);
                    von = std::min(von, m_felder[std::size_t(index)].stand);
                }
            }
        }
    }
    if (von >= n)
        return;

    const qint32 fillColor = m_fillColor, foreColor = m_foreColor;
    const qint16 drawMode = m_drawMode, fillStyle = m_fillStyle;
    // With three layers, a piece at stand 0 and one at stand 2, von is 0: layers 0 and 1 are drawn
    // for the first piece, layer 2 for both.
    for (int j = von; j < n; ++j) {
        QRect ziel;
        for (int i : stuecke) {
            Stueck& stueck = m_stuecke[std::size_t(i)];
            if (stueck.stand <= j) {
                stueck.ziel = true;
                ziel |= QRect(i % m_spalten * Stueckgroesse, i / m_spalten * Stueckgroesse, Stueckgroesse,
                              Stueckgroesse);
            }
        }
        for (int i : felder) {
            Feld& f = m_felder[std::size_t(i)];
            if (f.stand <= j) {
                f.ziel = true;
                ziel |= FeldRechteck(i);
            }
        }
        const Schicht schicht = m_schichten[std::size_t(j)];
        m_nachholen = true;
        m_grenze = schicht.flaeche & QRect(0, 0, m_breite, m_hoehe);
        // Outside its limits a layer has nothing to draw. If no target is left it is skipped, yet
        // the stand still moves on below.
        ziel &= m_grenze;
        if (!ziel.isEmpty()) {
            if (schicht.zeichner) {
                schicht.zeichner(ziel);
            } else {
                for (int i : stuecke) {
                    Stueck& stueck = m_stuecke[std::size_t(i)];
                    const int sx = i % m_spalten, sy = i / m_spalten;
                    if (!stueck.ziel
                        || !m_grenze.intersects(
                            QRect(sx * Stueckgroesse, sy * Stueckgroesse, Stueckgroesse, Stueckgroesse)))
                        continue;
                    if (stueck.bild.isNull() && stueck.auftraege.size() < 256)
                        stueck.auftraege.push_back({schicht.abstand, 0, -1, schicht.farbe});
                    else
                        PunkteLegen(Machen(sx, sy), sx, sy, schicht.abstand, schicht.farbe);
                }
                GitterBemalt(m_grenze, false, PunkteInnen(schicht.abstand));
            }
        }
        m_nachholen = false;
        for (int i : stuecke) {
            Stueck& stueck = m_stuecke[std::size_t(i)];
            if (stueck.ziel) {
                stueck.ziel = false;
                stueck.stand = j + 1;
            }
        }
        for (int i : felder) {
            Feld& f = m_felder[std::size_t(i)];
            if (f.ziel) {
                f.ziel = false;
                f.stand = j + 1;
            }
        }
    }
    m_fillColor = fillColor;
    m_foreColor = foreColor;
    m_drawMode = drawMode;
    m_fillStyle = fillStyle;
}

void clsZeichenflaeche::Aendern(const QRect& bereich)
{
    // A layer drawn late changes nothing the picture showed.
    if (m_nachholen)
        return;
    const QRect feld = bereich & QRect(0, 0, m_breite, m_hoehe);
    if (!feld.isEmpty())
        m_ganzGueltig = false;
    m_geaendert |= feld;
}

void clsZeichenflaeche::Refresh()
{
    if (m_nachholen)
        return;
    // Taken and cleared before the signal, so changes made by a receiver go into the next Refresh.
    const QRect bereich = m_geaendert;
    m_geaendert = QRect();
    Q_EMIT Neuzeichnen(bereich);
}
