/*
 * Draws the symbols of the track diagram cell by cell from tile sheets and lights up track
 * sections by filling them with colour. SymbolZeichnen leads to Zeichnen, where KachelWaehlen
 * picks sheet and tile from the number and the element's state, and ZelleHolen makes the tile over
 * the background cell on first use. Finished tiles are kept in one set per symbol size, which
 * DCsAnlegen selects. A change of background marks them stale through a counter compared at the
 * next drawing. Size changes and settings signals must therefore update the background before
 * tiles are drawn.
 */
#include "diagram/clsSymbol.h"

#include "app/modBereich.h"
#include "app/clsFarbe.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbolgrafik.h"
#include "diagram/clsTextbild.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsSymbolblaetter.h"
#include "editor/clsToolboxAnzeige.h"
#include "stations/clsBahnhof.h"

#include <QPoint>

namespace {

constexpr qint32 Textfarbe = 0x010101;

using modBereich::Zwischen;

// Main signals are 128 to 131 and distant signals 136 to 139; the shunting signs between them do
// not count.
bool IstSignalnummer(int nummer)
{
    return Zwischen(nummer, 128, 131) || Zwischen(nummer, 136, 139);
}

bool GueltigeGroesse(int groesse)
{
    return groesse == 21 || groesse == 25 || groesse == 29;
}

// Tile offsets of the light main signal by aspect (rows) and type (columns).
int LichtHaupt(int stellung, int typ)
{
    // The offsets are multiples of 4, because each picture exists in four directions and the
    // caller adds the direction 0 to 3. Aspect 1 with type 2 gives 8, so a 129 shows tile 9.
    static const int tab[4][5] = {{0, 0, 0, 16, 32}, {4, 12, 8, 20, 36}, {0, 0, 12, 24, 0}, {28, 28, 28, 28, 28}};
    // Values outside the table fall back to offset 0, the stop picture of type 0.
    if (!Zwischen(stellung, 0, 3) || !Zwischen(typ, 0, 4))
        return 0;
    return tab[stellung][typ];
}

// The same for the semaphore main signal.
int FormHaupt(int stellung, int typ)
{
    static const int tab[3][5] = {{0, 8, 8, 0, 20}, {4, 16, 12, 0, 24}, {0, 0, 16, 0, 0}};
    if (!Zwischen(stellung, 0, 2) || !Zwischen(typ, 0, 4))
        return 0;
    return tab[stellung][typ];
}

// A box cell: where its main element lies and which empty-box tile it shows.
struct Boxzelle
{
    int kachel; // tile of the closed box on sheet 1
    int dx, dy; // main element relative to the cell
    // The flag of the main element's monitored area that closes this end:
    // an end is closed where the side beyond it is not monitored (area 1
    // "cell and the first side" closes the last end, 2 the first end, 3
    // and True both), so that the fill of an empty box runs out only into
    // the sides it monitors. 0: no end.
    int bit;
    // Tile on sheet 9 for the empty box with this end closed.
    int mitGrenze;
    // Tile on sheet 9 with the end open; middle cells have no end and carry the same tile in both
    // fields.
    int ohneGrenze;
};

const Boxzelle* BoxzelleFuer(int kachel)
{
    // The rows are the upright box 14, 18, 22 and the level box 24, 25, 26, each from the main
    // cell to the far end.
    static const Boxzelle tab[] = {{14, 0, 0, 2, 8, 9},   {18, 0, -1, 0, 12, 12}, {22, 0, -2, 1, 16, 17},
                                   {24, 0, 0, 2, 0, 4},   {25, -1, 0, 0, 1, 1},   {26, -2, 0, 1, 2, 6}};
    for (const Boxzelle& z : tab)
        if (z.kachel == kachel)
            return &z;
    return nullptr;
}

// Numbers the joined parts of a tile's interior (over four neighbours);
// pixels outside the interior get -1.
std::vector<int> Innenteile(const clsSymbolgrafik& satz, int blatt, int kachel)
{
    const int t = satz.Kachelgroesse();
    std::vector<int> teile(std::size_t(t) * t, -1);
    int naechster = 0;
    std::vector<QPoint> stapel;
    for (int y0 = 0; y0 < t; ++y0)
        for (int x0 = 0; x0 < t; ++x0) {
            // A number from 0 up means the pixel was reached from an earlier start, so each joined
            // part gets just one number.
            if (teile[std::size_t(y0) * t + x0] >= 0 || !satz.Innen(blatt, kachel, x0, y0))
                continue;
            stapel.assign(1, QPoint(x0, y0));
            while (!stapel.empty()) {
                const QPoint p = stapel.back();
                stapel.pop_back();
                // Neighbours are pushed unchecked, so the bounds are tested here, before the pixel
                // is used as an index.
                if (p.x() < 0 || p.y() < 0 || p.x() >= t || p.y() >= t)
                    continue;
                int& nr = teile[std::size_t(p.y()) * t + p.x()];
                if (nr >= 0 || !satz.Innen(blatt, kachel, p.x(), p.y()))
                    continue;
                nr = naechster;
                stapel.insert(stapel.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
            }
            ++naechster;
        }
    return teile;
}

} // namespace

clsSymbol::clsSymbol(clsSettings* einstellungen, QObject* parent) : QObject(parent), m_einstellungen(einstellungen)
{
    // A raster size that is not 21, 25 or 29 is replaced by 21, as no other size can be set later
    // either.
    m_groesse = GueltigeGroesse(modVantrel::RasterX) ? modVantrel::RasterX : 21;
    m_blaetter = std::make_unique<clsSymbolblaetter>();
    m_blaetter->setParentClass(this);
    if (clsSettings* st = Einstellungen()) {
        m_blaetter->Hitergrundfarbe(st->FarbeGleisbildhintergrund());
        // The cell's first pixel carries the grid point: black with the grid on, background colour
        // with it off.
        m_blaetter->HintergrundPSet(0, 0, st->Raster() ? 0 : st->FarbeGleisbildhintergrund());
        connect(st, &clsSettings::RasterGesetzt, this, &clsSymbol::RasterGesetzt);
        connect(st, &clsSettings::GleisbildhintergrundGesetzt, this, &clsSymbol::HintergrundGesetzt);
    }
    // Needs m_blaetter with its background already coloured, because a new tile set copies that
    // background.
    DCsAnlegen();
    m_blaetter->WeitereSymbole();
}

clsSymbol::~clsSymbol()
{
    DCsFreigeben();
}

clsSettings* clsSymbol::Einstellungen() const
{
    // Settings handed to the constructor win; the application's are asked for only when those are
    // missing or gone.
    if (m_einstellungen)
        return m_einstellungen.data();
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Settings() : nullptr;
}

qint16 clsSymbol::Modus() const
{
    clsKelmEdit* anwendung = modVantrel::Anwendung();
    return anwendung ? anwendung->Modus() : 0;
}

void clsSymbol::setSymbolgroesse(qint32 groesse)
{
    // Other sizes are ignored without notice and the present one stays.
    if (!GueltigeGroesse(groesse))
        return;
    m_groesse = groesse;
    modVantrel::RasterX = groesse;
    modVantrel::RasterY = groesse;
    // The sheets and their background follow the new raster first; only then is the tile set for
    // this size selected, which compares itself with that background.
    m_blaetter->RasterAendern();
    DCsFreigeben();
    DCsAnlegen();
    m_blaetter->WeitereSymbole();
}

void clsSymbol::setSymbolNummer(qint16 nummer)
{
    m_nummer = nummer;
    m_gewaehlt = true;
    m_blaetter->setlblBereich(Bereichstext(nummer));
}

void clsSymbol::setToolbox(bool zeigen)
{
    m_toolbox = zeigen;
    clsSettings* st = Einstellungen();
    clsToolboxAnzeige* fenster = m_blaetter->Anzeige();
    if (zeigen) {
        m_blaetter->setParentClass(this);
        if (fenster)
            fenster->Zeigen(st ? st->ToolBoxX() : 1000.0f, st ? st->ToolBoxY() : 1000.0f);
    } else if (fenster) {
        float links = st ? st->ToolBoxX() : 1000.0f;
        float oben = st ? st->ToolBoxY() : 1000.0f;
        fenster->Verbergen(links, oben);
        if (st) {
            // The position held after hiding goes to the settings, where the next showing reads
            // it.
            st->setToolBoxX(links);
            st->setToolBoxY(oben);
        }
    }
}

QString clsSymbol::Bereichstext(int n)
{
    // The ranges do not overlap, so their order is free. Numbers in none of them, such as 118 or
    // 125, give an empty text.
    if (Zwischen(n, 0, 3))
        return QStringLiteral("3-Weg-Weiche");
    if (Zwischen(n, 4, 11))
        return QStringLiteral("Weiche");
    if (Zwischen(n, 12, 15))
        return QStringLiteral("Y-Weiche");
    if (Zwischen(n, 16, 23))
        return QStringLiteral("DKW");
    if (n == 24 || n == 26 || Zwischen(n, 28, 31) || n == 100 || n == 101)
        return QStringLiteral("Gleise");
    if (n == 25 || n == 27 || n == 105 || n == 106 || n == 116 || n == 120)
        return QStringLiteral("niv. Kreuzung");
    if (Zwischen(n, 32, 35))
        return QStringLiteral("Prellbock");
    if (Zwischen(n, 36, 39))
        return QStringLiteral("Fortsetzung");
    if (n == 104 || n == 112)
        return QStringLiteral("Kreuzung");
    if (n == 114 || n == 124)
        return QStringLiteral("Zugnummernbox");
    if (n == 115 || n == 119 || n == 123 || n == 127)
        return QStringLiteral("Geschwindigkeit");
    if (Zwischen(n, 128, 131))
        return QStringLiteral("Signal");
    if (Zwischen(n, 132, 135))
        return QStringLiteral("Rangierzeichen");
    if (Zwischen(n, 136, 139))
        return QStringLiteral("Vorsignal");
    if (Zwischen(n, 201, 203))
        return QStringLiteral("Trapeztafel");
    if (Zwischen(n, 204, 211))
        return QStringLiteral("Wartezeichen");
    if (n == 212 || n == 214 || n == 215 || n == 223)
        return QStringLiteral("Schranke");
    if (n == 213 || n == 219)
        return QStringLiteral("Bahnübergang");
    if (n == 220 || n == 221 || Zwischen(n, 224, 227))
        return QStringLiteral("Entkuppler");
    if (Zwischen(n, 300, 309) || Zwischen(n, 312, 327))
        return QStringLiteral("Sonstiges");
    if (n == 328)
        return QStringLiteral("Textfeld");
    if (n == 329)
        return QStringLiteral("Texterweiterung");
    if (n == 330)
        return QStringLiteral("Blockstelle");
    if (n == 332)
        return QStringLiteral("Bahnhof");
    return QString();
}

void clsSymbol::Adresse(int nummer, int& blatt, int& kachel)
{
    // Must come before the division, which would give sheet 9, tile 99.
    if (nummer == 999) {
        blatt = 3;
        kachel = 9;
        return;
    }
    // The hundreds name the sheet and the rest the tile, with sheets 2 and 3 moved to 6 and 7: 114
    // is tile 14 on sheet 1, 328 is tile 28 on sheet 7.
    blatt = nummer / 100;
    kachel = nummer - 100 * blatt;
    if (blatt == 2)
        blatt = 6;
    else if (blatt == 3)
        blatt = 7;
}

clsSymbol::Kachelwahl clsSymbol::KachelWaehlen(qint16 x, qint16 y, qint16 Nummer, clsElemente* Element) const
{
    Kachelwahl w;
    Adresse(Nummer, w.Blatt, w.Kachel);
    // Without an element there is no state to show, so the plain tile of the number is taken.
    if (!Element)
        return w;

    // Contact mark and monitoring limit of plain tracks.
    const bool gerade = Nummer == 24 || Nummer == 26;
    const bool bogen = Zwischen(Nummer, 28, 31);
    // Contact and limit add up: a 24 with both goes from sheet 0 to sheet 4, tile 25, while a 30
    // with a limit alone shows tile 34 on sheet 2.
    if (Element->Kontakt() && (gerade || bogen))
        w.Blatt += 2;
    if (Element->UeGrenze() != 0) {
        if (gerade) {
            w.Blatt += 2;
            w.Kachel += 1;
        } else if (bogen) {
            w.Blatt += 2;
            w.Kachel += 4;
        }
    }
    // Turnout positions.
    if (clsWeicheninfo* w1 = Element->Weicheninfo1())
        w.Blatt = w1->Stellung() ? 2 : 0;
    if (clsWeicheninfo* w2 = Element->Weicheninfo2(); w2 && w2->Stellung())
        w.Blatt = 3;
    // Direction of a level link.
    if (clsVerkuepfen* link = Element->Verkuepfen())
        w.Kachel += 4 * link->Richtung();

    // A box shows the dotted empty box while it holds no train. When the
    // main element cannot be found, the cell shows the empty box with its
    // end closed.
    if (w.Blatt == 1) {
        if (const Boxzelle* zelle = BoxzelleFuer(w.Kachel)) {
            clsGleisbild* gb = Element->ParentGBild();
            // The main cell is looked up from the drawn cell, because Zeichnen passes the same
            // element on for companion cells. Tile 22 at (5, 7) leads to (5, 5).
            clsElemente* haupt = gb ? gb->Elemente()->Item(colElemente::Schluessel(x + zelle->dx, y + zelle->dy)) : nullptr;
            if (!haupt || !haupt->ZugBox()) {
                w.Blatt = 9;
                w.Kachel = zelle->mitGrenze;
            } else if (!haupt->ZugBox()->Zug()) {
                w.Blatt = 9;
                // With a limit of 1, tile 22 (bit 1) shows 16, closed, and tile 14 (bit 2) shows
                // 9, open. A box that holds a train keeps its tile on sheet 1.
                w.Kachel = zelle->bit && (haupt->UeGrenze() & zelle->bit) ? zelle->mitGrenze : zelle->ohneGrenze;
            }
        }
    }

    // Signals, from the element's own type.
    clsSignalinfo* signal = Element->Signalinfo();
    const int typ = Element->Typ();
    const bool haupt = Zwischen(typ, 128, 131);
    const bool vor = Zwischen(typ, 136, 139);
    if (!signal || (!haupt && !vor))
        return w;
    // The direction 0 to 3 within the group of four; it is added to each tile offset below.
    const int b = haupt ? typ - 128 : typ - 136;
    const int st = signal->Stellung();
    const int t = signal->Signaltyp();
    clsSignalinfo* partner = signal->HVParnter();
    clsElemente* partnerElement = partner ? partner->PClass() : nullptr;
    clsSettings* einstellungen = Einstellungen();

    if (einstellungen && einstellungen->ESTWSignale()) {
        w.Blatt = 8;
        if (haupt) {
            // Types from 4 up are decided before the aspect and know just stop and not stop.
            if (t >= 4)
                w.Kachel = b + (st == 0 ? 32 : 36);
            else if (st == 0)
                w.Kachel = b + (t == 3 ? 4 : 0);
            else if (st == 3)
                w.Kachel = b + 28;
            else if (signal->HVKombination())
                w.Kachel = b + (!partner || partner->Stellung() == 0 ? 16 : 12);
            else
                w.Kachel = b + 8;
        } else if (signal->HVKombination()) {
            // The distant aspect shows on the main signal; this cell is plain track.
            w.Blatt = 0;
            w.Kachel = typ == 136 || typ == 137 ? 26 : 24;
            // Has the main signal drawn again, since its tile depends on this signal's aspect.
            w.Partner = partnerElement;
        } else {
            w.Kachel = b + (st == 0 ? 20 : 24);
        }
        return w;
    }

    const bool licht = signal->SignalArt() == 0;
    // Sheet 4 holds light signals, sheet 5 semaphores.
    w.Blatt = licht ? 4 : 5;
    if (haupt) {
        w.Kachel = b + (licht ? LichtHaupt(st, t) : FormHaupt(st, t));
        // The distant signal's tile depends on this aspect, so its cell is drawn again too.
        // Semaphores have no such dependence.
        if (licht && signal->HVKombination())
            w.Partner = partnerElement;
        return w;
    }
    if (licht) {
        if (st == 0)
            w.Kachel = b + 40;
        else if (st == 1)
            w.Kachel = b + (t == 1 ? 48 : 44);
        else if (st == 2)
            w.Kachel = b + 48;
        else
            w.Kachel = b;
        // A 138 (direction 2) at aspect 1 and type 0 has tile 46. With the main signal at aspect 1
        // it becomes 58; with the main signal at 0 or 3 it becomes 46 % 4 + 64 = 66. The remainder
        // gives back the direction because the offsets are multiples of 4. A missing partner
        // counts as the lit case.
        if (signal->HVKombination()) {
            if (partner && partner->Stellung() != 1 && partner->Stellung() != 2)
                w.Kachel = w.Kachel % 4 + 64; // dark while the main signal shows stop
            else
                w.Kachel += 12; // on the main signal's mast
        }
    } else {
        // Aspect 0 has one picture for type 0 and another for the other types; aspect 1
        // distinguishes types 0, 1 and 2 and falls back to the plain direction for others.
        if (st == 0)
            w.Kachel = b + (t == 0 ? 28 : 36);
        else if (st == 1)
            w.Kachel = b + (t == 0 ? 32 : t == 1 ? 40 : t == 2 ? 44 : 0);
        else if (st == 2)
            w.Kachel = b + 40;
        else
            w.Kachel = b;
    }
    return w;
}

void clsSymbol::SymbolZeichnen(clsZeichenflaeche* Bild, qint16 x, qint16 y, qint16 Nummer, clsElemente* Element,
                               bool FarbeErhalten)
{
    if (!Bild)
        return;
    // Partner and companion cells go through Zeichnen, which does not refresh, so a symbol over
    // several cells is refreshed once, at the end of the outermost call.
    ++m_tiefe;
    Zeichnen(Bild, x, y, Nummer, Element, FarbeErhalten);
    if (--m_tiefe == 0)
        Bild->Refresh();
}

void clsSymbol::Zeichnen(clsZeichenflaeche* Bild, qint16 x, qint16 y, qint16 Nummer, clsElemente* Element,
                         bool FarbeErhalten)
{
    const int s = m_groesse;
    // The middle pixel of the cell: 10 for size 21, 12 for 25, 14 for 29.
    const int h = (s - 1) / 2;

    const Kachelwahl w = KachelWaehlen(x, y, Nummer, Element);
    // The partner of a combined signal is drawn again first. A pair that
    // would draw each other in turn is drawn once each.
    if (w.Partner && w.Partner != Element && !m_partnerKette.contains(w.Partner)) {
        // While the partner is drawn this element stands in the chain, so the partner's own
        // reference back to it is passed over and the recursion ends.
        m_partnerKette.append(Element);
        Zeichnen(Bild, w.Partner->x(), w.Partner->y(), w.Partner->Typ(), w.Partner, false);
        m_partnerKette.removeLast();
    }

    qint32 farbe = 0;
    // The colour has to be read before the new tile covers it. A negative result becomes 0, and 0
    // means that nothing is filled again.
    if (FarbeErhalten && IstSignalnummer(Nummer))
        farbe = std::max(0, Bild->Point(x * s + h, y * s + h));

    KachelZeichnen(Bild, w.Blatt, w.Kachel, x, y);

    if (farbe != 0) {
        Bild->setFillColor(farbe);
        Bild->setForeColor(farbe);
        // The colour is filled in again only in the modes above 10; in the others the fresh tile
        // stays unlit.
        if (Modus() > 10)
            Bild->Fuellen(x * s + h, y * s + h, farbe);
    }

    // Companion cells of symbols over several cells.
    switch (Nummer) {
    // Each cell draws the next one by recursion: 124 leads to 125 and that to 126, while 114 leads
    // to 118 and then to 122. A number without a case, such as 17, ends the row.
    case 16:
    case 20:
    case 112:
    case 116:
    case 120:
    case 124:
    case 125:
        ++x;
        Zeichnen(Bild, x, y, qint16(Nummer + 1), Element, false);
        break;
    case 18:
    case 19:
    case 104:
    case 105:
    case 106:
    case 114:
    case 118:
        ++y;
        Zeichnen(Bild, x, y, qint16(Nummer + 4), Element, false);
        break;
    default:
        break;
    }

    if (!Element)
        return;
    // x and y may have been moved to the companion cell above, so the name of a double slip stands
    // in its second cell.
    int tx = x * s, ty = y * s;
    bool aufrecht = false;
    QString text;
    clsWeicheninfo* w1 = Element->Weicheninfo1();
    clsSignalinfo* signal = Element->Signalinfo();
    switch (Nummer) {
    case 4:
    case 9:
    case 15:
        text = w1 ? w1->Namen() : QString();
        // Starts the text just below the middle line: 13 pixels down for size 21.
        ty += h + 3;
        break;
    case 5:
    case 8:
    case 14:
    case 0:
    case 1:
    case 2:
    case 3:
    case 16:
    case 18:
    case 19:
    case 20:
        text = w1 ? w1->Namen() : QString();
        break;
    case 6:
    case 11:
    case 13:
        text = w1 ? w1->Namen() : QString();
        aufrecht = true;
        // Upright text rises from its start point, so it begins at the lower edge of the cell.
        ty += s;
        break;
    case 7:
    case 10:
    case 12:
        text = w1 ? w1->Namen() : QString();
        aufrecht = true;
        tx += h + 3;
        ty += s;
        break;
    case 128:
        text = signal ? signal->Namen() : QString();
        aufrecht = true;
        ty += s;
        break;
    case 129:
        text = signal ? signal->Namen() : QString();
        aufrecht = true;
        tx += h + 3;
        ty += s;
        break;
    case 130:
        text = signal ? signal->Namen() : QString();
        break;
    case 131:
        text = signal ? signal->Namen() : QString();
        ty += h + 3;
        break;
    case 332:
        text = Element->Bahnhof() ? Element->Bahnhof()->Kuerzel() : QString();
        tx += 1;
        ty += 1;
        break;
    default:
        break;
    }
    if (text.isEmpty())
        return;
    Bild->setForeColor(Textfarbe);
    Bild->Text(tx, ty, text, Textfarbe, aufrecht);
}

QMargins clsSymbol::Reichweite(int zeichen) const
{
    const int s = m_groesse;
    const int h = (s - 1) / 2;
    const int rand = clsTextbild::Rand();
    const int laenge = clsTextbild::Laenge(zeichen);
    const int hoehe = clsTextbild::Hoehe();
    // Its own drawing: companion cells up to two cells right and below; a
    // name written from the left edge of the cell (or of its companion
    // right of it or below it, for double slips) or h + 3 in, level at its
    // top or h + 3 down, or rising from its bottom (Zeichnen).
    const int links = rand;
    // Upright text starts at the bottom of the cell and passes its top by its length less one
    // cell: a length of 60 at size 21 reaches 39 pixels above, plus the margin.
    const int oben = std::max(rand, laenge + rand - s);
    // The larger of two companion cells and a text that starts h + 3 in. Level text needs its
    // length there and upright text its height, so the longer one counts.
    const int rechts = std::max(2 * s, h + 3 + std::max(laenge, hoehe) + rand);
    const int unten = std::max(2 * s, std::max(h + 3 + hoehe, s + 1) + rand);
    // A combined signal draws its neighbour first: one cell further.
    return QMargins(links + s, oben + s, rechts + s, unten + s);
}

void clsSymbol::Rastern(clsZeichenflaeche* Bild, bool Anzeigen)
{
    if (!Bild)
        return;
    clsSettings* st = Einstellungen();
    // Removing the grid paints its points in the background colour, white when there are no
    // settings.
    const qint32 farbe = Anzeigen ? 0 : (st ? st->FarbeGleisbildhintergrund() : 0xFFFFFF);
    Bild->Rastern(m_groesse, farbe);
    Bild->Refresh();
}

void clsSymbol::Ausleuchten(clsElemente* Element, int Bereiche, qint32 Farbe, qint32 x, qint32 y, qint16 Versatz)
{
    clsGleisbild* gb = Element ? Element->ParentGBild() : nullptr;
    // A diagram that is hidden or has no window is left alone; there is no surface to fill.
    if (!gb || !gb->Visible())
        return;
    clsGleisbildAnzeige* fenster = gb->FormVorhanden();
    clsZeichenflaeche* bild = fenster ? fenster->picGleise() : nullptr;
    if (!bild)
        return;
    bild->setFillColor(Farbe);
    bild->setForeColor(Farbe);
    bild->setDrawMode(13);
    bild->setFillStyle(0);
    const int s = m_groesse;
    const int x0 = x * s, y0 = y * s;
    const int M = s == 21 ? 10 : 14;
    const int F = s == 21 ? 20 : 28;
    // The bits can be combined: 1 is the left side, 2 the bottom, 4 the right, 8 the top and 16
    // the middle. Versatz moves the start point inward from the edge, so at size 21 with an offset
    // of 2 the right side starts at pixel 18.
    if (Bereiche & 1)
        bild->Fuellen(x0 + Versatz, y0 + M, Farbe);
    if (Bereiche & 2)
        bild->Fuellen(x0 + M, y0 + F - Versatz, Farbe);
    if (Bereiche & 4)
        bild->Fuellen(x0 + F - Versatz, y0 + M, Farbe);
    if (Bereiche & 8)
        bild->Fuellen(x0 + M, y0 + Versatz, Farbe);
    if (Bereiche & 16)
        bild->Fuellen(x0 + M, y0 + M, Farbe);
    bild->Refresh();
}

QImage clsSymbol::Zellbild(int Blatt, int Kachel)
{
    Zelle* z = ZelleHolen(Blatt, Kachel);
    return z ? z->bild : QImage();
}

clsSymbol::Zelle* clsSymbol::ZelleHolen(int Blatt, int Kachel)
{
    // Also protects the indexing below from a wrong sheet or tile, and returns nothing while no
    // tile set is selected.
    if (!clsSymbolgrafik::Gueltig(Blatt, Kachel) || !m_zellsatz)
        return nullptr;
    // The counter is the cheap test; the images are compared only when it has moved, so a
    // background set to the same picture keeps the finished tiles.
    if (m_hintergrundStand != m_blaetter->HintergrundStand()) {
        // Tiles over another background cell are made again.
        if (m_blaetter->picHintergrund() != m_zellsatz->hintergrund) {
            for (auto& blatt : m_zellsatz->zellen)
                for (Zelle& z : blatt)
                    z.fertig = false;
            m_zellsatz->hintergrund = m_blaetter->picHintergrund();
        }
        m_hintergrundStand = m_blaetter->HintergrundStand();
    }
    // Each tile is made once, at its first drawing, and then reused until its mark is taken away.
    Zelle& z = m_zellsatz->zellen[std::size_t(Blatt)][std::size_t(Kachel)];
    if (z.fertig)
        return &z;

    // The tile over the background cell: transparent pixels show the
    // background. A cell smaller than the tile takes its top left part;
    // there an interior keeps the cut edge only where it runs on to the
    // tile's own edge, so a cut-off box or track end does not take the fill
    // of its neighbour.
    const clsSymbolgrafik& satz = m_blaetter->Satz();
    const int s = m_groesse;
    const int t = satz.Kachelgroesse();
    const QImage& blatt = satz.Blatt(Blatt);
    const QImage& grund = m_blaetter->picHintergrund();
    // Tiles lie row by row on the sheet, Spalten to a row; the remainder gives the column and the
    // quotient the row.
    const int kx = (Kachel % clsSymbolgrafik::Spalten) * t;
    const int ky = (Kachel / clsSymbolgrafik::Spalten) * t;
    std::vector<int> teile;
    // The parts are needed for cut tiles only. For uncut ones the list stays empty, and teil must
    // not be called.
    if (s < t)
        teile = Innenteile(satz, Blatt, Kachel);
    auto teil = [&](int x, int y) { return teile[std::size_t(y) * t + x]; };
    if (z.bild.width() != s || z.bild.height() != s)
        z.bild = QImage(s, s, QImage::Format_RGB32);
    z.maske.assign(std::size_t(s) * s, 0);
    for (int y = 0; y < s; ++y) {
        const QRgb* quelle = reinterpret_cast<const QRgb*>(blatt.constScanLine(ky + y)) + kx;
        QRgb* ziel = reinterpret_cast<QRgb*>(z.bild.scanLine(y));
        const bool grundZeile = y < grund.height();
        for (int x = 0; x < s; ++x) {
            const QRgb p = quelle[x];
            // The alpha byte is masked out on both sides, so the key colour is found whatever
            // alpha the sheet carries. Pixels beyond the background cell become white.
            if ((p & 0x00FFFFFFu) == (clsSymbolgrafik::Schluesselfarbe & 0x00FFFFFFu))
                ziel[x] = grundZeile && x < grund.width() ? grund.pixel(x, y) : clsFarbe::ZuRgb(0xFFFFFF);
            else
                ziel[x] = p;
            bool innen = satz.Innen(Blatt, Kachel, x, y);
            if (innen && s < t) {
                // The last column kept is compared with the tile's true last column in the same
                // row. If that pixel lies outside the interior its number is -1, the two differ
                // and the edge is closed to the fill.
                if (x == s - 1 && teil(x, y) != teil(t - 1, y))
                    innen = false;
                if (y == s - 1 && teil(x, y) != teil(x, t - 1))
                    innen = false;
            }
            // The mask marks interior pixels with 1, row by row at cell size, and goes to the
            // surface together with the picture.
            z.maske[std::size_t(y) * s + x] = innen ? 1 : 0;
        }
    }
    z.fertig = true;
    return &z;
}

void clsSymbol::KachelZeichnen(clsZeichenflaeche* Bild, int Blatt, int Kachel, int x, int y)
{
    if (!Bild)
        return;
    // A number without a tile draws nothing, and the old picture of the cell stays.
    Zelle* z = ZelleHolen(Blatt, Kachel);
    if (!z)
        return;
    m_blaetter->setAktSymbol(Blatt, Kachel);
    Bild->ZelleSetzen(x * m_groesse, y * m_groesse, z->bild, z->maske.data());
}

void clsSymbol::DCsAnlegen()
{
    // A size used before finds its set with the tiles already made; only a new size gets empty
    // lists, sized by the tile count of each sheet.
    auto [it, neu] = m_zellsaetze.try_emplace(m_groesse);
    m_zellsatz = &it->second;
    if (neu) {
        m_zellsatz->zellen.assign(clsSymbolgrafik::Blattanzahl, {});
        for (int blatt = 0; blatt < clsSymbolgrafik::Blattanzahl; ++blatt)
            m_zellsatz->zellen[std::size_t(blatt)].resize(std::size_t(clsSymbolgrafik::Kacheln(blatt)));
        m_zellsatz->hintergrund = m_blaetter->picHintergrund();
    }
    // The background is compared with the set's when a tile is drawn next.
    m_hintergrundStand = m_blaetter->HintergrundStand() - 1;
}

void clsSymbol::DCsFreigeben()
{
    // Lets go of the selection only: the sets stay in m_zellsaetze for a return to their size.
    // Until DCsAnlegen runs again ZelleHolen gives nothing.
    m_zellsatz = nullptr;
}

void clsSymbol::RasterGesetzt(bool raster)
{
    clsSettings* st = Einstellungen();
    if (clsKelmEdit* anwendung = modVantrel::Anwendung()) {
        for (clsGleisbild* gb : anwendung->Gleisbilder()->Schnappschuss()) {
            if (!gb || !gb->Visible() || !gb->FormVorhanden())
                continue;
            // The grid points are painted straight onto the open windows, without drawing the
            // symbols anew.
            Rastern(gb->FormVorhanden()->picGleise(), raster);
        }
    }
    // The background cell gets the same point, because tiles made later take their transparent
    // pixels from it.
    m_blaetter->HintergrundPSet(0, 0, raster ? 0 : (st ? st->FarbeGleisbildhintergrund() : 0xFFFFFF));
}

void clsSymbol::HintergrundGesetzt(qint32 farbe)
{
    // The colour must change before the diagrams are shown again, so that their tiles are made
    // over the new background.
    m_blaetter->Hitergrundfarbe(farbe);
    if (clsKelmEdit* anwendung = modVantrel::Anwendung()) {
        for (clsGleisbild* gb : anwendung->Gleisbilder()->Schnappschuss())
            if (gb && gb->Visible())
                gb->Anzeigen();
    }
}
