/*
 * Supplies the symbol tiles and the background cell for drawing and manages the choice of a symbol
 * in the tool pictures. RasterAendern ties everything to the cell size: it picks the tile set,
 * rebuilds the background and resizes the tool pictures, and the constructor runs it because the
 * tile accessors need m_satz. A mouse press goes from SymbolWaehlen through Waehlen, which moves
 * the frame with two calls of Markieren and passes the symbol number to the renderer. Frames are
 * kept in cells and turned into pixels only when asked for.
 */
#include "editor/clsSymbolblaetter.h"

#include "app/clsFarbe.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modBereich.h"
#include "app/modVantrel.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsSymbolgrafik.h"
#include "diagram/clsZeichenflaeche.h"
#include "editor/clsPastCopy.h"

#include <algorithm>
#include <initializer_list>

namespace {
constexpr qint32 Rasterpunktfarbe = 0x404040;

// The frame around cell i of a tool picture: its size in cells, or the way
// from a companion cell to the cell before it. No size and no way: a
// single pixel.
struct Werkzeugrahmen
{
    int breite = 0;
    int hoehe = 0;
    int dx = 0;
    int dy = 0;
};

bool EinerVon(int i, std::initializer_list<int> werte)
{
    return std::find(werte.begin(), werte.end(), i) != werte.end();
}

// The cell number i is 4 * row + column within one picture. In picture 0, cell 16 is two cells
// wide and 17 points left to it, while 18 is two cells high and 22, one row below, points up to
// it. A way has to end at a cell that has no way of its own, or the loop in Markieren would not
// stop.
Werkzeugrahmen WerkzeugrahmenFuer(int bild, int i)
{
    using modBereich::Zwischen;
    const Werkzeugrahmen zelle{1, 1}, breit{2, 1}, hoch{1, 2}, links{0, 0, -1, 0}, oben{0, 0, 0, -1};
    switch (bild) {
    case 0:
        if (Zwischen(i, 0, 15) || Zwischen(i, 24, 39))
            return zelle;
        if (EinerVon(i, {16, 20}))
            return breit;
        if (EinerVon(i, {17, 21}))
            return links;
        if (EinerVon(i, {18, 19}))
            return hoch;
        if (EinerVon(i, {22, 23}))
            return oben;
        break;
    case 1:
        if (EinerVon(i, {0, 1, 15, 19, 23, 27}) || Zwischen(i, 28, 39))
            return zelle;
        if (EinerVon(i, {4, 5, 6}))
            return hoch;
        if (EinerVon(i, {8, 9, 10, 18}))
            return oben;
        if (EinerVon(i, {12, 16, 20}))
            return breit;
        if (EinerVon(i, {13, 17, 21, 25}))
            return links;
        if (i == 14)
            return {1, 3};
        if (i == 22)
            return {0, 0, 0, -2};
        if (i == 24)
            return {3, 1};
        if (i == 26)
            return {0, 0, -2, 0};
        break;
    case 2:
        if (Zwischen(i, 0, 15) || Zwischen(i, 19, 21) || Zwischen(i, 23, 27))
            return zelle;
        break;
    case 3:
        if (Zwischen(i, 0, 9) || Zwischen(i, 12, 30))
            return zelle;
        if (i == 32)
            return {3, 1};
        if (i == 33)
            return links;
        if (i == 34)
            return {0, 0, -2, 0};
        break;
    default:
        break;
    }
    // Cells in none of the lists, such as 17 in picture 2, end here and get the single pixel.
    return {};
}

// The straight track the toolbox starts with: symbol 24, picture 0.
constexpr int VorwahlSpalte = 0;
// With four cells to a row, row 6 and column 0 give 4 * 6 + 0 = 24.
constexpr int VorwahlZeile = 6;
}

clsSymbolblaetter::clsSymbolblaetter(QObject* parent) : QObject(parent)
{
    // The pictures have to exist before RasterAendern, which sets their size.
    for (auto& bild : m_werkzeuge)
        bild = std::make_unique<clsZeichenflaeche>();
    RasterAendern();
}

clsSymbolblaetter::~clsSymbolblaetter() = default;

// Cell sizes other than 21, 25 and 29 fall back to 21, so the sheets, the background and the tool
// pictures agree on one of three sizes.
int clsSymbolblaetter::Rastermass() const
{
    const int s = modVantrel::RasterX;
    return s == 21 || s == 25 || s == 29 ? s : 21;
}

const QImage& clsSymbolblaetter::pccSymole(int index) const
{
    // The result is a reference, so the empty picture for a bad index has to outlive the call.
    static const QImage leer;
    if (index < 0 || index >= clsSymbolgrafik::Blattanzahl)
        return leer;
    return m_satz->Blatt(index);
}

QImage clsSymbolblaetter::GraphicCell(int blatt, int kachel) const
{
    return m_satz->Kachel(blatt, kachel);
}

int clsSymbolblaetter::Kachelgroesse() const
{
    return m_satz->Kachelgroesse();
}

void clsSymbolblaetter::Hitergrundfarbe(qint32 farbe)
{
    m_farbe = farbe;
    m_hintergrund.fill(clsFarbe::ZuRgb(farbe));
    // Without a renderer or its settings the cell stays plain, with no grid dot.
    clsSettings* einstellungen = m_parent ? m_parent->Einstellungen() : nullptr;
    if (einstellungen && einstellungen->Raster())
        m_hintergrund.setPixel(0, 0, clsFarbe::ZuRgb(Rasterpunktfarbe));
    // The counter lets a reader that kept the old number notice that the background cell is
    // different.
    ++m_stand;
}

void clsSymbolblaetter::HintergrundPSet(int x, int y, qint32 farbe)
{
    if (!m_hintergrund.rect().contains(x, y))
        return;
    m_hintergrund.setPixel(x, y, clsFarbe::ZuRgb(farbe));
    ++m_stand;
}

void clsSymbolblaetter::setAktSymbol(int blatt, int kachel)
{
    m_aktBlatt = blatt;
    m_aktKachel = kachel;
}

QImage clsSymbolblaetter::picAktSymbol() const
{
    return GraphicCell(m_aktBlatt, m_aktKachel);
}

void clsSymbolblaetter::setlblBereich(const QString& text)
{
    if (text == m_bereich)
        return;
    m_bereich = text;
    Q_EMIT BereichGeaendert(text);
}

clsSymbol* clsSymbolblaetter::ParentClass() const
{
    return m_parent.data();
}

void clsSymbolblaetter::setParentClass(clsSymbol* symbol)
{
    m_parent = symbol;
}

void clsSymbolblaetter::RasterAendern()
{
    const int s = Rastermass();
    m_satz = &clsSymbolgrafik::Satz(clsSymbolgrafik::KachelgroesseFuer(s));
    // The background cell keeps what fits (the grid dot), the rest takes the
    // background colour.
    QImage neu(s, s, QImage::Format_RGB32);
    neu.fill(clsFarbe::ZuRgb(m_farbe));
    // Going from 21 to 25 copies the old 21 by 21 pixels and leaves four new columns and rows in
    // the background colour. In the constructor the old picture is still empty, so nothing is
    // copied.
    for (int y = 0; y < std::min(s, m_hintergrund.height()); ++y)
        for (int x = 0; x < std::min(s, m_hintergrund.width()); ++x)
            neu.setPixel(x, y, m_hintergrund.pixel(x, y));
    m_hintergrund = neu;
    ++m_stand;
    // At cell size 21 a tool picture measures 84 by 210 pixels. The symbols are drawn separately
    // by WeitereSymbole.
    for (auto& bild : m_werkzeuge)
        bild->setGroesse(clsSymbolgrafik::Spalten * s, Werkzeugzeilen * s);
}

void clsSymbolblaetter::WeitereSymbole()
{
    if (!m_parent)
        return;
    for (int k = 0; k < Werkzeugbilder; ++k) {
        // Picture 2, row 3, column 1 shows symbol 213. Waehlen numbers the chosen symbol by the
        // same formula, so the two have to change together.
        for (int zeile = 0; zeile < Werkzeugzeilen; ++zeile)
            for (int spalte = 0; spalte < clsSymbolgrafik::Spalten; ++spalte)
                m_parent->SymbolZeichnen(m_werkzeuge[std::size_t(k)].get(), qint16(spalte), qint16(zeile),
                                         qint16(100 * k + 4 * zeile + spalte), nullptr, false);
        m_werkzeuge[std::size_t(k)]->Refresh();
    }
}

clsZeichenflaeche* clsSymbolblaetter::picTools(int index) const
{
    if (index < 0 || index >= Werkzeugbilder)
        return nullptr;
    return m_werkzeuge[std::size_t(index)].get();
}

void clsSymbolblaetter::setSichtbaresBild(int bild)
{
    if (bild < 0 || bild >= Werkzeugbilder || bild == m_sichtbaresBild)
        return;
    m_sichtbaresBild = bild;
    Q_EMIT AuswahlGeaendert();
}

void clsSymbolblaetter::Markieren(int& spalte, int& zeile, int bild)
{
    Werkzeugrahmen rahmen = WerkzeugrahmenFuer(bild, zeile * clsSymbolgrafik::Spalten + spalte);
    // Follows the ways to the main cell. In picture 1, column 2, row 5 is cell 22, whose way leads
    // two rows up to cell 14, the main cell of a symbol three cells high.
    while (rahmen.dx != 0 || rahmen.dy != 0) {
        spalte += rahmen.dx;
        zeile += rahmen.dy;
        rahmen = WerkzeugrahmenFuer(bild, zeile * clsSymbolgrafik::Spalten + spalte);
    }
    const Rahmenzellen neu{bild, QRect(spalte, zeile, rahmen.breite, rahmen.hoehe)};
    // A frame already in the list is removed, otherwise it is added. Since companion cells were
    // resolved first, any cell of a symbol toggles the same frame.
    if (!m_rahmen.removeOne(neu))
        m_rahmen.append(neu);
    Q_EMIT AuswahlGeaendert();
}

QList<QRect> clsSymbolblaetter::Rahmen(int bild) const
{
    const int s = Werkzeugzelle();
    QList<QRect> pixel;
    for (const Rahmenzellen& r : m_rahmen) {
        if (r.bild != bild)
            continue;
        const QRect& z = r.zellen;
        // A frame two cells wide at column 0, row 4 becomes 42 by 21 pixels at 0, 84 when the cell
        // size is 21.
        pixel << (z.width() > 0 ? QRect(z.x() * s, z.y() * s, z.width() * s, z.height() * s)
                                : QRect(z.x() * s, z.y() * s, 1, 1));
    }
    return pixel;
}

void clsSymbolblaetter::SymbolWaehlen(int bild, int x, int y)
{
    const int s = Werkzeugzelle();
    // Negative positions have to be refused before the division, which rounds towards zero and
    // would put -5 into the first column. At cell size 21, pixel 50, 130 falls in column 2, row 6.
    if (bild < 0 || bild >= Werkzeugbilder || x < 0 || y < 0 || x >= clsSymbolgrafik::Spalten * s
        || y >= Werkzeugzeilen * s)
        return;
    Waehlen(bild, x / s, y / s);
}

void clsSymbolblaetter::Waehlen(int bild, int spalte, int zeile)
{
    // Toggling the old frame a second time removes it. This also holds when the same symbol is
    // chosen again: its frame goes and comes back.
    if (m_auswahlGezeigt)
        Markieren(m_auswahlSpalte, m_auswahlZeile, m_auswahlBild);
    Markieren(spalte, zeile, bild);
    // Markieren may have moved spalte and zeile, so the number is that of the main cell: a press
    // on cell 22 of picture 1 chooses symbol 114.
    m_gewaehlt = qint16(zeile * clsSymbolgrafik::Spalten + spalte + bild * 100);
    m_auswahlSpalte = spalte;
    m_auswahlZeile = zeile;
    m_auswahlBild = bild;
    m_auswahlGezeigt = true;
    if (m_parent)
        m_parent->setSymbolNummer(m_gewaehlt);
    // Markieren has already raised this signal, but before the new number was stored; this one
    // reports the finished choice.
    Q_EMIT AuswahlGeaendert();
}

void clsSymbolblaetter::Vorwahl()
{
    if (m_parent && !m_parent->SymbolGewaehlt())
        Waehlen(0, VorwahlSpalte, VorwahlZeile);
}

void clsSymbolblaetter::WerkzeugWaehlen(int werkzeug)
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    if (!anwendung || werkzeug < 0 || werkzeug > 2)
        return;
    anwendung->setPaintMode(werkzeug);
    clsPastCopy* ablage = anwendung->PastCopy();
    if (werkzeug != 2 && ablage && ablage->MarkierungVorhanden())
        ablage->Markieren(false, 0, 0, 0, 0, nullptr);
}
