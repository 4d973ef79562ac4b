#include "diagram/clsSymbolgrafik.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// The pictures are drawn pixel by pixel: a pixel's centre is its integer
// position, a cell spans -0.5 to s - 0.5. Tracks leave a cell at the middle
// of an edge; curves are quarter circles around a cell corner, so they meet
// the edge at a right angle and fit the straight track of the neighbour.
// Every track is painted from distance fields: within ri of the centre line
// white interior, up to ro black outline.

namespace {

// The sixteen colours of the tiles (the key colour is one of them).
constexpr QRgb Schwarz = 0xFF000000;
constexpr QRgb Weiss = 0xFFFFFFFF;
constexpr QRgb Rot = 0xFFFF0000;
constexpr QRgb Hellgruen = 0xFF00FF00;
constexpr QRgb Gruen = 0xFF008000;
constexpr QRgb Gelb = 0xFFFFFF00;
constexpr QRgb Blau = 0xFF0000FF;
constexpr QRgb Dunkelblau = 0xFF000080;
constexpr QRgb Grau = 0xFF808080;
constexpr QRgb Silber = 0xFFC0C0C0;
constexpr QRgb Oliv = 0xFF808000;
constexpr QRgb Braun = 0xFF800000;
constexpr QRgb Petrol = 0xFF008080;
constexpr QRgb Tuerkis = 0xFF00FFFF;
constexpr QRgb Schluessel = clsSymbolgrafik::Schluesselfarbe;
constexpr QRgb Aus = Grau; // a lamp that is dark

constexpr int kZeilen[clsSymbolgrafik::Blattanzahl] = {12, 10, 9, 6, 17, 12, 11, 10, 10, 5};
constexpr double Eps = 1e-9;

enum Seite { Links, Oben, Rechts, Unten };

Seite Gegenueber(Seite s)
{
    return Seite((int(s) + 2) % 4);
}

QPointF Einheit(QPointF p)
{
    const double l = std::hypot(p.x(), p.y());
    return l > 0 ? p / l : p;
}

double Skalar(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// A centre line: a segment or a circle around a cell corner.
struct Form
{
    bool bogen = false;
    QPointF a, b; // segment ends; for a circle a is the centre
    double r = 0;

    double Abstand(double x, double y) const
    {
        if (bogen)
            return std::fabs(std::hypot(x - a.x(), y - a.y()) - r);
        const QPointF d = b - a;
        const double l2 = Skalar(d, d);
        double t = l2 > 0 ? ((x - a.x()) * d.x() + (y - a.y()) * d.y()) / l2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(x - (a.x() + t * d.x()), y - (a.y() + t * d.y()));
    }
};

// Sizes of one tile set.
struct Mass
{
    int s;
    double M;  // centre line of the tracks
    double ri; // half width of the white interior
    double ro; // half width including the outline
    int erste; // first free row below a horizontal track
    int ende;  // last row for pictures beside a track
    int u0;    // first and last column for pictures beside a track
    int u1;
    int ls;    // edge of a signal lamp
    double sperre; // half thickness of a turnout blade
};

Mass MassFuer(int s)
{
    if (s == 21)
        return Mass{21, 10, 1.5, 2.5, 13, 20, 1, 19, 3, 0.5};
    // The 29-pixel pictures beside a track stay in rows up to 24 and columns
    // 4 to 24, so a picture cropped to 25 pixels keeps them in every turn.
    return Mass{29, 14, 2.5, 3.5, 18, 24, 4, 24, 4, 1.0};
}

// One tile being drawn, with its interior mask.
class Kachel
{
public:
    explicit Kachel(const Mass& mass) : m(mass), s(mass.s), bild(s, s, QImage::Format_RGB32), maske(std::size_t(s), 0u)
    {
        bild.fill(Schluessel);
    }

    const Mass& m;
    const int s;
    QImage bild;
    std::vector<quint32> maske;

    double R() const { return m.M + 0.5; }

    QPointF Mitte(Seite seite) const
    {
        switch (seite) {
        case Links:
            return {-0.5, m.M};
        case Oben:
            return {m.M, -0.5};
        case Rechts:
            return {s - 0.5, m.M};
        case Unten:
            return {m.M, s - 0.5};
        }
        return {};
    }
    static QPointF Hinein(Seite seite)
    {
        switch (seite) {
        case Links:
            return {1, 0};
        case Oben:
            return {0, 1};
        case Rechts:
            return {-1, 0};
        case Unten:
            return {0, -1};
        }
        return {};
    }
    QPointF Ecke(Seite a, Seite b) const
    {
        const bool links = a == Links || b == Links;
        const bool oben = a == Oben || b == Oben;
        return {links ? -0.5 : s - 0.5, oben ? -0.5 : s - 0.5};
    }

    Form Gerade(Seite seite) const
    {
        const Seite g = Gegenueber(seite);
        return Form{false, Mitte(seite) - 3 * Hinein(seite), Mitte(g) - 3 * Hinein(g), 0};
    }
    Form Bogen(Seite a, Seite b) const { return Form{true, Ecke(a, b), {}, R()}; }
    // From the edge of a side inward, ending at the given depth.
    Form Stummel(Seite seite, double tiefe) const
    {
        return Form{false, Mitte(seite) - 3 * Hinein(seite), Mitte(seite) + tiefe * Hinein(seite), 0};
    }
    // Point, direction along the track and direction across, at the
    // fraction f (0 at side a, 1 at side b) of a curve.
    void BogenPunkt(Seite a, Seite b, double f, QPointF& p, QPointF& t, QPointF& n) const
    {
        const QPointF c = Ecke(a, b);
        const QPointF ua = Einheit(Mitte(a) - c);
        const QPointF ub = Einheit(Mitte(b) - c);
        const double phi = f * M_PI / 2;
        n = std::cos(phi) * ua + std::sin(phi) * ub;
        p = c + R() * n;
        t = -std::sin(phi) * ua + std::cos(phi) * ub;
    }

    void Setzen(int x, int y, QRgb farbe)
    {
        if (x < 0 || y < 0 || x >= s || y >= s)
            return;
        reinterpret_cast<QRgb*>(bild.scanLine(y))[x] = farbe;
        maske[std::size_t(y)] &= ~(1u << x);
    }
    QRgb Farbe(int x, int y) const { return reinterpret_cast<const QRgb*>(bild.constScanLine(y))[x]; }

    // One layer of track: the outline of all forms together, then their
    // interior. Forms of one layer join; a later layer lies on top.
    void Gleis(const std::vector<Form>& formen)
    {
        for (int y = 0; y < s; ++y) {
            QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < s; ++x) {
                double d = 1e9;
                for (const Form& f : formen)
                    d = std::min(d, f.Abstand(x, y));
                if (d <= m.ri + Eps) {
                    zeile[x] = Weiss;
                    maske[std::size_t(y)] |= 1u << x;
                } else if (d <= m.ro + Eps) {
                    zeile[x] = Schwarz;
                    maske[std::size_t(y)] &= ~(1u << x);
                }
            }
        }
    }

    // A band around p: half a along t, half e across t.
    void Band(QPointF p, QPointF t, double a, double e, QRgb farbe)
    {
        t = Einheit(t);
        const QPointF n(-t.y(), t.x());
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const QPointF d(x - p.x(), y - p.y());
                if (std::fabs(Skalar(d, t)) <= a + Eps && std::fabs(Skalar(d, n)) <= e + Eps)
                    Setzen(x, y, farbe);
            }
    }

    // White area that fills like a track interior (the inside of a box).
    void Flaeche(int x0, int y0, int x1, int y1)
    {
        for (int y = std::max(0, y0); y <= std::min(s - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(s - 1, x1); ++x) {
                reinterpret_cast<QRgb*>(bild.scanLine(y))[x] = Weiss;
                maske[std::size_t(y)] |= 1u << x;
            }
    }

    void Rechteck(int x0, int y0, int x1, int y1, QRgb farbe)
    {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                Setzen(x, y, farbe);
    }
    void Rahmen(int x0, int y0, int x1, int y1, QRgb farbe)
    {
        Rechteck(x0, y0, x1, y0, farbe);
        Rechteck(x0, y1, x1, y1, farbe);
        Rechteck(x0, y0, x0, y1, farbe);
        Rechteck(x1, y0, x1, y1, farbe);
    }

    void Linie(int x0, int y0, int x1, int y1, QRgb farbe)
    {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int fehler = dx + dy;
        for (;;) {
            Setzen(x0, y0, farbe);
            if (x0 == x1 && y0 == y1)
                break;
            const int f2 = 2 * fehler;
            if (f2 >= dy) {
                fehler += dy;
                x0 += sx;
            }
            if (f2 <= dx) {
                fehler += dx;
                y0 += sy;
            }
        }
    }

    // A filled shape given by a test of pixel centres; its rim (pixels with
    // a neighbour outside) in a colour of its own.
    void Figur(const std::function<bool(double, double)>& innen, QRgb fuellung, QRgb rand)
    {
        std::vector<char> drin(std::size_t(s) * s, 0);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                drin[std::size_t(y) * s + x] = innen(x, y) ? 1 : 0;
        auto ist = [&](int x, int y) { return x >= 0 && y >= 0 && x < s && y < s && drin[std::size_t(y) * s + x]; };
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                if (!ist(x, y))
                    continue;
                const bool amRand = !ist(x - 1, y) || !ist(x + 1, y) || !ist(x, y - 1) || !ist(x, y + 1);
                Setzen(x, y, amRand ? rand : fuellung);
            }
    }
    void Kreis(double cx, double cy, double r, QRgb fuellung, QRgb rand)
    {
        Figur([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + Eps; }, fuellung,
              rand);
    }
    // A filled polygon with its edges drawn as lines in the rim colour.
    void Vieleck(const std::vector<QPointF>& punkte, QRgb fuellung, QRgb rand)
    {
        Figur(
            [&](double x, double y) {
                // Crossings test on a point nudged a little, so edges through
                // pixel centres count once.
                const double px = x + 1e-4, py = y + 2e-4;
                bool drin = false;
                for (std::size_t i = 0, j = punkte.size() - 1; i < punkte.size(); j = i++) {
                    const QPointF& a = punkte[i];
                    const QPointF& b = punkte[j];
                    if ((a.y() > py) != (b.y() > py)) {
                        const double xs = a.x() + (py - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                        if (px < xs)
                            drin = !drin;
                    }
                }
                return drin;
            },
            fuellung, fuellung);
        for (std::size_t i = 0, j = punkte.size() - 1; i < punkte.size(); j = i++)
            Linie(int(std::lround(punkte[j].x())), int(std::lround(punkte[j].y())), int(std::lround(punkte[i].x())),
                  int(std::lround(punkte[i].y())), rand);
    }

    // Turns a picture drawn for a track running right into one of the four
    // running directions: 0 up, 1 down, 2 right (as drawn), 3 left.
    void Drehen(int richtung)
    {
        switch (richtung) {
        case 0:
            Umbilden([this](int x, int y) { return QPoint(s - 1 - y, x); });
            break;
        case 1:
            Umbilden([this](int x, int y) { return QPoint(y, s - 1 - x); });
            break;
        case 3:
            Umbilden([this](int x, int y) { return QPoint(s - 1 - x, s - 1 - y); });
            break;
        default:
            break;
        }
    }
    void SpiegelnOben() { Umbilden([this](int x, int y) { return QPoint(x, s - 1 - y); }); }
    void SpiegelnSeite() { Umbilden([this](int x, int y) { return QPoint(s - 1 - x, y); }); }
    void Transponieren() { Umbilden([](int x, int y) { return QPoint(y, x); }); }

    // The mask holds only white pixels that a track or box put there. The
    // top left pixel stays transparent, so the grid dot of the background
    // shows in every cell.
    void Abschliessen()
    {
        reinterpret_cast<QRgb*>(bild.scanLine(0))[0] = Schluessel;
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                if (Farbe(x, y) != Weiss)
                    maske[std::size_t(y)] &= ~(1u << x);
    }

private:
    // The new pixel x, y takes the old pixel quelle(x, y).
    void Umbilden(const std::function<QPoint(int, int)>& quelle)
    {
        QImage neu(s, s, QImage::Format_RGB32);
        std::vector<quint32> neueMaske(std::size_t(s), 0u);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const QPoint q = quelle(x, y);
                reinterpret_cast<QRgb*>(neu.scanLine(y))[x] = Farbe(q.x(), q.y());
                if ((maske[std::size_t(q.y())] >> q.x()) & 1u)
                    neueMaske[std::size_t(y)] |= 1u << x;
            }
        bild = neu;
        maske = neueMaske;
    }
};

// ---------------------------------------------------------------------------
// Tracks

// Where the track of a symbol runs, for marks at its middle.
struct Lauf
{
    QPointF p; // middle of the track in the cell
    QPointF t; // along the track
    QPointF n; // across the track
};

Lauf LaufGerade(const Kachel& k, Seite seite)
{
    const QPointF t = Kachel::Hinein(seite);
    return Lauf{{k.m.M, k.m.M}, t, {-t.y(), t.x()}};
}

Lauf LaufBogen(const Kachel& k, Seite a, Seite b)
{
    Lauf l;
    k.BogenPunkt(a, b, 0.5, l.p, l.t, l.n);
    return l;
}

// The curves of the plain tracks 28 to 31 and of the symbols drawn like them.
void BogenSeiten(int index, Seite& a, Seite& b)
{
    static const Seite tab[4][2] = {{Links, Oben}, {Unten, Rechts}, {Oben, Rechts}, {Links, Unten}};
    a = tab[index][0];
    b = tab[index][1];
}

// Contact mark: a small blue block on each side of the track.
void Kontaktmarke(Kachel& k, const Lauf& l)
{
    const double abstand = k.m.ro + 1.0;
    k.Band(l.p + abstand * l.n, l.t, k.m.ri, 0.5, Blau);
    k.Band(l.p - abstand * l.n, l.t, k.m.ri, 0.5, Blau);
}

// Monitoring limit: a black bar across the track, reaching beyond it.
void Grenzbalken(Kachel& k, const Lauf& l, double versatz)
{
    k.Band(l.p + versatz * l.t, l.t, 1.0, k.m.ro + 2, Schwarz);
}

// Uncoupler: a longer olive block on each side of the track.
void Entkupplermarke(Kachel& k, const Lauf& l)
{
    const double abstand = k.m.ro + 1.0;
    k.Band(l.p + abstand * l.n, l.t, k.m.ri + 2, 0.5, Oliv);
    k.Band(l.p - abstand * l.n, l.t, k.m.ri + 2, 0.5, Oliv);
}

// Closes the straight track of a turnout behind its toe.
void GeradeSperren(Kachel& k, Seite zunge)
{
    const double tiefe = k.s == 21 ? k.m.M + 3.5 : k.m.M + 4.0;
    const QPointF t = Kachel::Hinein(zunge);
    k.Band(k.Mitte(zunge) + tiefe * t, t, k.m.sperre, k.m.ro, Schwarz);
}

// Closes a diverging curve near its far end.
void AstSperren(Kachel& k, Seite zunge, Seite ast)
{
    QPointF p, t, n;
    k.BogenPunkt(ast, zunge, 0.25, p, t, n);
    k.Band(p, t, k.m.sperre, k.m.ro, Schwarz);
}

// Turnouts, double-slip halves: a straight track and a curve from the toe.
void Weiche(Kachel& k, Seite zunge, Seite ast, bool abzweigend)
{
    k.Gleis({k.Gerade(zunge), k.Bogen(zunge, ast)});
    if (abzweigend)
        GeradeSperren(k, zunge);
    else
        AstSperren(k, zunge, ast);
}

void EinfacheWeicheZeichnen(Kachel& k, int nummer, bool abzweigend)
{
    static const Seite tab[8][2] = {{Links, Oben}, {Rechts, Unten}, {Oben, Rechts}, {Unten, Links},
                                    {Links, Unten}, {Rechts, Oben}, {Oben, Links},  {Unten, Rechts}};
    Weiche(k, tab[nummer - 4][0], tab[nummer - 4][1], abzweigend);
}

// Three-way turnouts: position 0 straight, 1 first drive, 2 second drive.
void Dreiwegweiche(Kachel& k, int nummer, int stellung)
{
    static const Seite tab[4][3] = {
        {Links, Unten, Oben}, {Rechts, Oben, Unten}, {Oben, Links, Rechts}, {Unten, Rechts, Links}};
    const Seite zunge = tab[nummer][0], ast1 = tab[nummer][1], ast2 = tab[nummer][2];
    k.Gleis({k.Gerade(zunge), k.Bogen(zunge, ast1), k.Bogen(zunge, ast2)});
    if (stellung != 0)
        GeradeSperren(k, zunge);
    if (stellung != 1)
        AstSperren(k, zunge, ast1);
    if (stellung != 2)
        AstSperren(k, zunge, ast2);
}

// Y turnouts: two curves from the toe; the first is the straight position.
void YWeiche(Kachel& k, int nummer, bool abzweigend)
{
    static const Seite tab[4][3] = {
        {Links, Oben, Unten}, {Rechts, Unten, Oben}, {Oben, Rechts, Links}, {Unten, Links, Rechts}};
    const Seite zunge = tab[nummer - 12][0], gerade = tab[nummer - 12][1], ast = tab[nummer - 12][2];
    k.Gleis({k.Bogen(zunge, gerade), k.Bogen(zunge, ast)});
    AstSperren(k, zunge, abzweigend ? gerade : ast);
}

// Double slips: each cell is a turnout half whose toe lies at the edge
// shared with the other cell of the slip; small grey marks at the far
// corners tell the slip from a plain turnout.
void Doppelkreuzungsweiche(Kachel& k, int nummer, bool abzweigend)
{
    static const Seite tab[8][2] = {{Rechts, Unten}, {Links, Oben},  {Unten, Links}, {Unten, Rechts},
                                    {Rechts, Oben},  {Links, Unten}, {Oben, Rechts}, {Oben, Links}};
    const Seite zunge = tab[nummer - 16][0], ast = tab[nummer - 16][1];
    // The mark sits in the corner opposite the curve, away from every track.
    const Seite ferne = Gegenueber(zunge);
    const Seite quer = Gegenueber(ast);
    const QPointF ecke = k.Ecke(ferne, quer);
    const QPointF innen = Kachel::Hinein(ferne) + Kachel::Hinein(quer);
    const double d = k.s == 21 ? 3.0 : 4.0;
    k.Band(ecke + d * innen, {1, 0}, 1.0, 1.0, Grau);
    Weiche(k, zunge, ast, abzweigend);
}

// Crossings over two cells: two curves in each cell meet at the shared edge.
// oben: which track lies on top (0 both joined, 1 the first, 2 the second).
void Zweizellenkreuzung(Kachel& k, const Form& erste, const Form& zweite, int oben)
{
    if (oben == 0) {
        k.Gleis({erste, zweite});
    } else if (oben == 1) {
        k.Gleis({zweite});
        k.Gleis({erste});
    } else {
        k.Gleis({erste});
        k.Gleis({zweite});
    }
}

// ---------------------------------------------------------------------------
// Pictures beside a track, drawn for a track running right with the picture
// on the right-hand side (below the track), then turned.

void GleisWaagerecht(Kachel& k)
{
    k.Gleis({k.Gerade(Links)});
}

enum class Kopf { Mast, Zwerg, Vorsignal, AmMast };

// A light signal head: black plate with lamps in a row along the track.
void Lichtsignalkopf(Kachel& k, const std::vector<QRgb>& lampen, Kopf art)
{
    const Mass& m = k.m;
    const int n = int(lampen.size());
    const int breite = n * (m.ls + 1) + 1;
    const int hoehe = m.ls + 2;
    int oben = k.s == 21 ? 15 : 19;
    int links = m.u0 + 3;
    const int mast = m.u0 + 1;
    if (art == Kopf::Zwerg) {
        oben = m.erste + 1;
        links = m.u0 + 2;
    }
    const int mitte = oben + hoehe / 2;
    switch (art) {
    case Kopf::Mast:
        k.Rechteck(mast, m.erste, mast, mitte, Schwarz);
        k.Rechteck(mast, mitte, links, mitte, Schwarz);
        break;
    case Kopf::Zwerg:
        k.Rechteck(links + 1, m.erste, links + 1, oben, Schwarz);
        break;
    case Kopf::Vorsignal:
        k.Linie(mast, m.erste, links, mitte, Schwarz);
        break;
    case Kopf::AmMast:
        k.Rechteck(links + breite - 1, mitte, k.s - 1, mitte, Schwarz);
        break;
    }
    k.Rechteck(links, oben, links + breite - 1, oben + hoehe - 1, Schwarz);
    for (int i = 0; i < n; ++i) {
        const int x = links + 1 + i * (m.ls + 1);
        k.Rechteck(x, oben + 1, x + m.ls - 1, oben + m.ls, lampen[std::size_t(i)]);
    }
}

void Lichthauptsignal(Kachel& k, int bild)
{
    GleisWaagerecht(k);
    switch (bild) {
    case 0: // stop
        Lichtsignalkopf(k, {Rot}, Kopf::Mast);
        break;
    case 1: // proceed
        Lichtsignalkopf(k, {Hellgruen}, Kopf::Mast);
        break;
    case 2: // proceed, signal with a slow aspect
        Lichtsignalkopf(k, {Hellgruen, Aus}, Kopf::Mast);
        break;
    case 3: // slow
        Lichtsignalkopf(k, {Hellgruen, Gelb}, Kopf::Mast);
        break;
    case 4: // stop, also for shunting
        Lichtsignalkopf(k, {Rot, Rot, Aus}, Kopf::Mast);
        break;
    case 5: // exit signal: proceed
        Lichtsignalkopf(k, {Hellgruen, Aus, Aus}, Kopf::Mast);
        break;
    case 6: // exit signal: slow
        Lichtsignalkopf(k, {Hellgruen, Gelb, Aus}, Kopf::Mast);
        break;
    case 7: // stop, shunting allowed
        Lichtsignalkopf(k, {Rot, Aus, Weiss}, Kopf::Mast);
        break;
    case 8: // shunting stop
        Lichtsignalkopf(k, {Rot, Rot}, Kopf::Zwerg);
        break;
    case 9: // shunting allowed
        Lichtsignalkopf(k, {Weiss, Weiss}, Kopf::Zwerg);
        break;
    }
}

void Lichtvorsignal(Kachel& k, int bild)
{
    GleisWaagerecht(k);
    static const QRgb lampen[3][2] = {{Gelb, Gelb}, {Hellgruen, Hellgruen}, {Hellgruen, Gelb}};
    if (bild < 3)
        Lichtsignalkopf(k, {lampen[bild][0], lampen[bild][1]}, Kopf::Vorsignal);
    else if (bild < 6)
        Lichtsignalkopf(k, {lampen[bild - 3][0], lampen[bild - 3][1]}, Kopf::AmMast);
    else
        Lichtsignalkopf(k, {Aus, Aus}, Kopf::AmMast);
}

// Semaphore arm from the mast: flach horizontal, else turned up (toward the
// track, as far as the free rows allow).
void Fluegel(Kachel& k, int mast, int hoehe, bool flach, QRgb farbe)
{
    const int laenge = k.s == 21 ? 7 : 9;
    if (flach) {
        k.Rechteck(mast + 1, hoehe - 1, mast + laenge, hoehe, farbe);
    } else {
        const int d = std::min(laenge * 2 / 3, hoehe - k.m.erste);
        k.Linie(mast + 1, hoehe, mast + 1 + d, hoehe - d, farbe);
        k.Linie(mast + 2, hoehe, mast + 2 + d, hoehe - d, farbe);
    }
}

void Formhauptsignal(Kachel& k, int bild)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const int mast = m.u0 + 2;
    const int oberer = m.ende - 1;
    const int unterer = oberer - (k.s == 21 ? 3 : 4);
    if (bild >= 5) {
        // Track-lock signal: a white disc with a black bar.
        const double r = k.s == 21 ? 2.5 : 3.0;
        const double cx = mast + 3, cy = m.erste + 1 + r;
        k.Kreis(cx, cy, r, Weiss, Schwarz);
        if (bild == 5)
            k.Rechteck(int(cx) - 1, int(cy), int(cx) + 1, int(cy), Schwarz);
        else
            k.Linie(int(cx) - 1, int(cy) + 1, int(cx) + 1, int(cy) - 1, Schwarz);
        return;
    }
    k.Rechteck(mast, m.erste, mast, m.ende, Schwarz);
    switch (bild) {
    case 0:
        Fluegel(k, mast, oberer, true, Rot);
        break;
    case 1:
        Fluegel(k, mast, oberer, false, Rot);
        break;
    case 2: // two arms, stop: the second arm hangs at the mast
        Fluegel(k, mast, oberer, true, Rot);
        k.Rechteck(mast + 1, unterer - 1, mast + 1, unterer + 1, Grau);
        break;
    case 3:
        Fluegel(k, mast, oberer, false, Rot);
        k.Rechteck(mast + 1, unterer - 1, mast + 1, unterer + 1, Grau);
        break;
    case 4:
        Fluegel(k, mast, oberer, false, Rot);
        Fluegel(k, mast, unterer, false, Gelb);
        break;
    }
}

void Formvorsignal(Kachel& k, int bild)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const int mast = m.u0 + 2;
    k.Rechteck(mast, m.erste, mast, m.ende, Schwarz);
    const double r = k.s == 21 ? 2.5 : 3.0;
    const double cx = mast + 2 + r, cy = m.ende - r;
    const bool scheibe = bild == 0 || bild == 2 || bild == 3;
    if (scheibe) {
        k.Kreis(cx, cy, r, Gelb, Schwarz);
    } else {
        k.Rechteck(mast + 1, int(cy) - 1, int(cx + r), int(cy), Gelb);
        k.Rahmen(mast + 1, int(cy) - 2, int(cx + r) + 1, int(cy) + 1, Schwarz);
    }
    // The additional arm beside the disc: lying, turned, or folded away.
    const int ax = int(cx + r) + 3;
    const int ay = int(cy);
    const int laenge = k.s == 21 ? 4 : 6;
    if (bild == 2) {
        k.Rechteck(ax, ay, ax + laenge, ay, Gelb);
        k.Rechteck(ax, ay + 1, ax + laenge, ay + 1, Schwarz);
    } else if (bild == 3) {
        const int oben = std::max(m.erste, ay + 2 - laenge);
        k.Linie(ax, ay + 1, ax + ay + 1 - oben, oben, Gelb);
        k.Linie(ax + 1, ay + 1, ax + ay + 2 - oben, oben, Schwarz);
    } else if (bild == 4) {
        k.Rechteck(ax, ay - laenge / 2, ax, ay + 1, Gelb);
        k.Rechteck(ax + 1, ay - laenge / 2, ax + 1, ay + 1, Schwarz);
    }
}

// Electronic-interlocking symbols: a triangle for the main aspect, a disc
// for the distant aspect, a square for shunting.
void Stellwerkssignal(Kachel& k, int bild)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const int unten = m.ende;
    const int oben = unten - 6;
    const double mitte = (oben + unten) / 2.0;
    const double x0 = m.u0 + 1;
    auto dreieck = [&](QRgb farbe) {
        k.Vieleck({{x0, double(oben)}, {x0, double(unten)}, {x0 + 6, mitte}}, farbe, Schwarz);
    };
    auto scheibe = [&](QRgb farbe) { k.Kreis(x0 + 10, mitte, 3.2, farbe, Schwarz); };
    auto quadrat = [&](double x, bool frei) {
        k.Rechteck(int(x), oben + 1, int(x) + 4, oben + 5, frei ? Weiss : Rot);
        k.Rahmen(int(x), oben + 1, int(x) + 4, oben + 5, Schwarz);
        if (frei)
            k.Linie(int(x) + 1, oben + 4, int(x) + 3, oben + 2, Schwarz);
    };
    switch (bild) {
    case 0:
        dreieck(Rot);
        break;
    case 1:
        dreieck(Rot);
        k.Rechteck(int(x0) + 8, oben + 2, int(x0) + 9, unten - 2, Rot);
        break;
    case 2:
        dreieck(Hellgruen);
        break;
    case 3:
        dreieck(Hellgruen);
        scheibe(Hellgruen);
        break;
    case 4:
        dreieck(Hellgruen);
        scheibe(Gelb);
        break;
    case 5:
        scheibe(Gelb);
        break;
    case 6:
        scheibe(Hellgruen);
        break;
    case 7:
        dreieck(Rot);
        quadrat(x0 + 8, true);
        break;
    case 8:
        quadrat(x0 + 2, false);
        break;
    case 9:
        quadrat(x0 + 2, true);
        break;
    }
}

// Speed sign: a white triangle pointing away from the track.
void Geschwindigkeitstafel(Kachel& k)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const double mx = m.u0 + (k.s == 21 ? 5 : 6);
    const double b = k.s == 21 ? 3.5 : 4.5;
    k.Rechteck(int(mx), m.erste, int(mx), m.erste + 1, Schwarz);
    k.Vieleck({{mx - b, m.erste + 1.6}, {mx + b, m.erste + 1.6}, {mx, double(m.ende) + 0.4}}, Weiss, Schwarz);
}

// Shunting sign: a white board with a black half disc.
void Rangiertafel(Kachel& k)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const int x0 = m.u0 + 2, x1 = x0 + (k.s == 21 ? 7 : 9);
    const int y0 = m.erste + 2, y1 = m.ende;
    k.Rechteck(x0 + 1, m.erste, x0 + 1, y0, Schwarz);
    k.Rechteck(x0, y0, x1, y1, Weiss);
    k.Rahmen(x0, y0, x1, y1, Schwarz);
    const double cx = (x0 + x1) / 2.0;
    const double r = (x1 - x0) / 2.0 - 1.5;
    k.Figur([=](double x, double y) { return y >= y1 - r - 1 && (x - cx) * (x - cx) + (y - y1 + 1) * (y - y1 + 1) <= r * r; },
            Schwarz, Schwarz);
}

// Trapezoid board: narrow toward the track.
void Trapeztafel(Kachel& k)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const double mx = m.u0 + (k.s == 21 ? 5 : 6);
    const double e = k.s == 21 ? 2 : 3;
    const double w = k.s == 21 ? 4.5 : 5.5;
    k.Rechteck(int(mx), m.erste, int(mx), m.erste + 1, Schwarz);
    k.Vieleck({{mx - e, m.erste + 1.6}, {mx + e, m.erste + 1.6}, {mx + w, double(m.ende) + 0.4}, {mx - w, double(m.ende) + 0.4}},
              Weiss, Schwarz);
}

// Waiting sign: a yellow diamond.
void Wartezeichen(Kachel& k)
{
    GleisWaagerecht(k);
    const Mass& m = k.m;
    const double mx = m.u0 + (k.s == 21 ? 5 : 6);
    const double r = k.s == 21 ? 3.2 : 3.6;
    const double cy = m.ende - r;
    k.Rechteck(int(mx), m.erste, int(mx), int(cy - r), Schwarz);
    k.Vieleck({{mx, cy - r}, {mx + r, cy}, {mx, cy + r}, {mx - r, cy}}, Gelb, Schwarz);
}

// Buffer stop: the track ends behind the middle at a black buffer.
void Prellbock(Kachel& k, int richtung)
{
    const Mass& m = k.m;
    k.Gleis({k.Stummel(Links, m.M + 3.5)});
    k.Band({m.M + 4.5, m.M}, {1, 0}, 1.0, m.ro + 2, Schwarz);
    k.Drehen(richtung);
}

// Level link: the track ends behind the middle at a blue sign: a diamond for
// both ways, an arrow away from the track into the other diagram, an arrow
// toward the track out of it.
void Fortsetzung(Kachel& k, int richtung, int art)
{
    const Mass& m = k.m;
    k.Gleis({k.Stummel(Links, m.M + 2.5)});
    const double xa = m.M + (k.s == 21 ? 5 : 6), xb = m.M + 10;
    const double hh = k.s == 21 ? 3.2 : 4.2;
    const double y = m.M;
    if (art == 0)
        k.Vieleck({{xa, y}, {(xa + xb) / 2, y - hh}, {xb, y}, {(xa + xb) / 2, y + hh}}, Blau, Dunkelblau);
    else if (art == 1)
        k.Vieleck({{xa, y - hh}, {xa, y + hh}, {xb, y}}, Blau, Dunkelblau);
    else
        k.Vieleck({{xb, y - hh}, {xb, y + hh}, {xa, y}}, Blau, Dunkelblau);
    k.Drehen(richtung);
}

// ---------------------------------------------------------------------------
// Train-number boxes, drawn lying (left, middle, right), turned for upright.

int Boxrand(const Kachel& k)
{
    return k.s == 21 ? 1 : 2;
}

// The closed box that holds a train number: a black frame around a white
// inside; outside it the track ends.
void GeschlosseneBox(Kachel& k, int teil)
{
    const int f = Boxrand(k);
    const int s = k.s;
    if (teil == 0) {
        k.Gleis({k.Stummel(Links, f + 0.5)});
        k.Flaeche(f + 1, f + 1, s - 1, s - 2 - f);
        k.Rechteck(f, f, f, s - 1 - f, Schwarz);
        k.Rechteck(f, f, s - 1, f, Schwarz);
        k.Rechteck(f, s - 1 - f, s - 1, s - 1 - f, Schwarz);
    } else if (teil == 1) {
        k.Flaeche(0, f + 1, s - 1, s - 2 - f);
        k.Rechteck(0, f, s - 1, f, Schwarz);
        k.Rechteck(0, s - 1 - f, s - 1, s - 1 - f, Schwarz);
    } else {
        GeschlosseneBox(k, 0);
        k.SpiegelnSeite();
    }
}

// The empty box: a dotted frame with the track running through; grenze
// closes the track at the outer end.
void LeereBox(Kachel& k, int teil, bool grenze)
{
    const int f = Boxrand(k);
    const int s = k.s;
    if (teil == 2) {
        LeereBox(k, 0, grenze);
        k.SpiegelnSeite();
        return;
    }
    for (int x = teil == 0 ? f : 0; x < s; x += 2) {
        k.Setzen(x, f, Grau);
        k.Setzen(x, s - 1 - f, Grau);
    }
    if (teil == 0)
        for (int y = f; y <= s - 1 - f; y += 2)
            k.Setzen(f, y, Grau);
    GleisWaagerecht(k);
    if (teil == 0 && grenze)
        k.Band({f + 2.5, k.m.M}, {1, 0}, 1.0, k.m.ro + 2, Schwarz);
}

// ---------------------------------------------------------------------------
// Roads, barriers and other pictures.

// Roads: grey bands with darker edges, in the manner of the tracks.
void Strasse(Kachel& k, const std::vector<Form>& formen)
{
    const double innen = k.s == 21 ? 3.5 : 4.5;
    const double aussen = innen + 1;
    for (int y = 0; y < k.s; ++y)
        for (int x = 0; x < k.s; ++x) {
            double d = 1e9;
            for (const Form& f : formen)
                d = std::min(d, f.Abstand(x, y));
            if (d <= innen + Eps)
                k.Setzen(x, y, Silber);
            else if (d <= aussen + Eps)
                k.Setzen(x, y, Grau);
        }
}

// Barrier beam across the road, red and white, with its post.
void Schranke(Kachel& k, bool waagerecht, int lage)
{
    const int s = k.s;
    const int b0 = int(k.m.M) - (s == 21 ? 5 : 6), b1 = int(k.m.M) + (s == 21 ? 5 : 6);
    for (int i = b0; i <= b1; ++i) {
        const QRgb farbe = ((i - b0) / 2) % 2 ? Weiss : Rot;
        if (waagerecht) {
            k.Setzen(i, lage, farbe);
            k.Setzen(i, lage + 1, farbe);
        } else {
            k.Setzen(lage, i, farbe);
            k.Setzen(lage + 1, i, farbe);
        }
    }
    if (waagerecht)
        k.Rechteck(b0 - 2, lage - 1, b0 - 1, lage + 2, Schwarz);
    else
        k.Rechteck(lage - 1, b0 - 2, lage + 2, b0 - 1, Schwarz);
}

void Baum(Kachel& k, double cx, double cy, double r)
{
    k.Rechteck(int(cx), int(cy + r * 0.6), int(cx), int(cy + r + 1), Braun);
    k.Kreis(cx, cy, r, Gruen, Schwarz);
    k.Setzen(int(cx - r / 3), int(cy - r / 3), Hellgruen);
}

void Nadelbaum(Kachel& k, double cx, double oben, double hoehe)
{
    k.Vieleck({{cx, oben}, {cx + hoehe * 0.4, oben + hoehe}, {cx - hoehe * 0.4, oben + hoehe}}, Gruen, Schwarz);
    k.Rechteck(int(cx), int(oben + hoehe) + 1, int(cx), int(oben + hoehe) + 2, Braun);
}

void Haus(Kachel& k, int x0, int y0, int x1, int y1, QRgb dach)
{
    const int first = y0 + (y1 - y0) / 3;
    k.Vieleck({{double(x0) - 0.4, double(first)}, {(x0 + x1) / 2.0, double(y0)}, {double(x1) + 0.4, double(first)}}, dach,
              Schwarz);
    k.Rechteck(x0, first, x1, y1, Silber);
    k.Rahmen(x0, first, x1, y1, Schwarz);
    const int w = std::max(1, (x1 - x0) / 4);
    k.Rechteck(x0 + w, first + 2, x0 + w + 1, first + 3, Dunkelblau);
    k.Rechteck(x1 - w - 1, first + 2, x1 - w, first + 3, Dunkelblau);
    k.Rechteck((x0 + x1) / 2, y1 - 3, (x0 + x1) / 2 + 1, y1 - 1, Braun);
}

void Wasser(Kachel& k, bool waagerecht)
{
    const int s = k.s;
    const int a = int(k.m.M) - (s == 21 ? 6 : 8), b = int(k.m.M) + (s == 21 ? 6 : 8);
    for (int i = 0; i < s; ++i)
        for (int j = a; j <= b; ++j) {
            const bool welle = (j - a) % 4 == 2 && (i + j) % 6 < 2;
            const QRgb farbe = j == a || j == b ? Dunkelblau : welle ? Tuerkis : Blau;
            if (waagerecht)
                k.Setzen(i, j, farbe);
            else
                k.Setzen(j, i, farbe);
        }
}

void Zaun(Kachel& k, bool waagerecht)
{
    const int s = k.s;
    const int m = int(k.m.M);
    for (int i = 0; i < s; ++i) {
        if (waagerecht) {
            k.Setzen(i, m - 1, Braun);
            k.Setzen(i, m + 1, Braun);
        } else {
            k.Setzen(m - 1, i, Braun);
            k.Setzen(m + 1, i, Braun);
        }
    }
    for (int i = 2; i < s; i += 5) {
        if (waagerecht)
            k.Rechteck(i, m - 2, i, m + 2, Schwarz);
        else
            k.Rechteck(m - 2, i, m + 2, i, Schwarz);
    }
}

// A track on a bridge: railings on both sides.
void Bruecke(Kachel& k, bool waagerecht)
{
    const Mass& m = k.m;
    const int a = int(m.M - m.ro) - 3, b = int(m.M + m.ro) + 3;
    for (int i = 0; i < k.s; ++i) {
        for (int j : {a, a + 1, b - 1, b}) {
            const QRgb farbe = j == a || j == b ? Schwarz : Silber;
            if (waagerecht)
                k.Setzen(i, j, farbe);
            else
                k.Setzen(j, i, farbe);
        }
    }
    k.Gleis({k.Gerade(waagerecht ? Links : Oben)});
}

// A track entering a tunnel: the mountain on one half, the portal in the
// middle; the track runs through the whole cell.
void Tunnel(Kachel& k, int richtung)
{
    const Mass& m = k.m;
    const int s = k.s;
    const int portal = int(m.M) + 1;
    for (int y = 0; y < s; ++y)
        for (int x = portal; x < s; ++x)
            k.Setzen(x, y, (x + y) % 3 == 0 ? Braun : Oliv);
    k.Rechteck(portal - 1, int(m.M - m.ro) - 3, portal, int(m.M + m.ro) + 3, Schwarz);
    k.Gleis({k.Gerade(Links)});
    k.Drehen(richtung);
}

void Bahnsteig(Kachel& k, int art)
{
    // 0 lying, 1 upright, 2 lying end at the left, 3 lying end at the right.
    const int s = k.s;
    const int a = int(k.m.M) - (s == 21 ? 5 : 7), b = int(k.m.M) + (s == 21 ? 5 : 7);
    int x0 = 0, x1 = s - 1;
    if (art == 2)
        x0 = int(k.m.M) - 2;
    if (art == 3)
        x1 = int(k.m.M) + 2;
    k.Rechteck(x0, a, x1, b, Silber);
    k.Rechteck(x0, a, x1, a, Schwarz);
    k.Rechteck(x0, b, x1, b, Schwarz);
    if (art == 2)
        k.Rechteck(x0, a, x0, b, Schwarz);
    if (art == 3)
        k.Rechteck(x1, a, x1, b, Schwarz);
    for (int x = x0 + 2; x < x1; x += 4)
        k.Setzen(x, (a + b) / 2, Grau);
    if (art == 1)
        k.Transponieren();
}

void Textfeldbild(Kachel& k, bool erweiterung)
{
    const int s = k.s;
    const int y0 = s == 21 ? 4 : 5, y1 = s - 1 - y0;
    const int x0 = erweiterung ? 0 : 1, x1 = s - 2;
    k.Rechteck(x0, y0, x1, y1, Weiss);
    k.Rechteck(x0, y0, x1, y0, Schwarz);
    k.Rechteck(x0, y1, x1, y1, Schwarz);
    k.Rechteck(x1, y0, x1, y1, Schwarz);
    if (erweiterung) {
        for (int y = y0; y <= y1; y += 2)
            k.Setzen(x0, y, Grau);
    } else {
        k.Rechteck(x0, y0, x0, y1, Schwarz);
    }
    for (int y = y0 + 3; y < y1 - 1; y += 3)
        k.Rechteck(x0 + 3, y, x1 - 3 - (y % 2) * 3, y, Grau);
}

void Blockstelle(Kachel& k)
{
    const int s = k.s;
    const int m = int(k.m.M);
    const int r = s == 21 ? 6 : 8;
    k.Rechteck(m - r, m - r + 2, m + r, m + r, Silber);
    k.Rahmen(m - r, m - r + 2, m + r, m + r, Schwarz);
    k.Vieleck({{double(m - r), double(m - r + 2)}, {double(m + r), double(m - r + 2)}, {double(m - r), double(m + r)}},
              Dunkelblau, Schwarz);
    k.Rechteck(m + 2, m + 2, m + r - 2, m + r - 2, Gelb);
    k.Rahmen(m + 2, m + 2, m + r - 2, m + r - 2, Schwarz);
}

// The station building over three cells; the station's short name is
// written into its first cell at the top left.
void Bahnhofsgebaeude(Kachel& k, int teil)
{
    const int s = k.s;
    const int y0 = s == 21 ? 1 : 1, y1 = s == 21 ? 19 : 24;
    const int x0 = teil == 0 ? 1 : 0;
    const int x1 = teil == 2 ? (s == 21 ? 19 : 24) : s - 1;
    k.Rechteck(x0, y0, x1, y1, Weiss);
    k.Rechteck(x0, y0, x1, y0, Schwarz);
    k.Rechteck(x0, y1, x1, y1, Schwarz);
    if (teil == 0)
        k.Rechteck(x0, y0, x0, y1, Schwarz);
    if (teil == 2)
        k.Rechteck(x1, y0, x1, y1, Schwarz);
    const int fy0 = s == 21 ? 13 : 16, fy1 = s == 21 ? 16 : 20;
    if (teil == 1) {
        const int m = int(k.m.M);
        k.Rechteck(m - 2, fy0 - 1, m + 2, y1 - 1, Braun);
    } else {
        const int start = teil == 0 ? x0 + 3 : x0 + 2;
        for (int x = start; x + 2 <= x1 - 2; x += 5)
            k.Rechteck(x, fy0, x + 2, fy1, Dunkelblau);
    }
}

void Deko(Kachel& k, int art)
{
    const int s = k.s;
    const double m = k.m.M;
    const double r = s == 21 ? 5 : 6.5;
    switch (art) {
    case 0: // tree
        Baum(k, m, m - 1, r);
        break;
    case 1: // two trees
        Baum(k, m - r + 1, m + 1, r - 1.5);
        Baum(k, m + r - 1, m - 3, r - 1.5);
        break;
    case 2: // conifer
        Nadelbaum(k, m, 2, s - 6);
        break;
    case 3: // two conifers
        Nadelbaum(k, m - r + 1, 3, s - 8);
        Nadelbaum(k, m + r - 1, 1, s - 8);
        break;
    case 4: // house with a red roof
        Haus(k, 3, 2, s - 4, s - 3, Braun);
        break;
    case 5: // house with a blue roof
        Haus(k, 3, 2, s - 4, s - 3, Dunkelblau);
        break;
    case 6: { // church
        const int x = int(m);
        k.Rechteck(x - 2, 3, x + 2, s - 3, Silber);
        k.Rahmen(x - 2, 3, x + 2, s - 3, Schwarz);
        k.Rechteck(x, 0, x, 2, Schwarz);
        k.Rechteck(x - 1, 1, x + 1, 1, Schwarz);
        Haus(k, 1, s / 2 - 2, x - 3, s - 3, Braun);
        Haus(k, x + 3, s / 2 - 2, s - 2, s - 3, Braun);
        break;
    }
    case 7: // factory with a chimney
        k.Rechteck(s - 7, 1, s - 5, s / 2, Braun);
        k.Rahmen(s - 7, 1, s - 5, s / 2, Schwarz);
        k.Rechteck(2, s / 2 - 2, s - 3, s - 3, Silber);
        k.Rahmen(2, s / 2 - 2, s - 3, s - 3, Schwarz);
        for (int x = 4; x < s - 4; x += 4)
            k.Rechteck(x, s / 2, x + 1, s / 2 + 2, Dunkelblau);
        break;
    case 8:
        Wasser(k, true);
        break;
    case 9:
        Wasser(k, false);
        break;
    case 10: // pond
        k.Figur([=](double x, double y) { return (x - m) * (x - m) / (r * r * 3) + (y - m) * (y - m) / (r * r) <= 1.0; },
                Blau, Dunkelblau);
        k.Setzen(int(m) - 2, int(m), Tuerkis);
        k.Setzen(int(m) + 2, int(m) - 1, Tuerkis);
        break;
    case 11:
        Zaun(k, true);
        break;
    case 12:
        Zaun(k, false);
        break;
    case 13: // street lamp
        k.Rechteck(int(m), 4, int(m), s - 3, Schwarz);
        k.Rechteck(int(m) - 2, s - 3, int(m) + 2, s - 3, Schwarz);
        k.Kreis(m, 3, 2.2, Gelb, Schwarz);
        break;
    case 14: // bushes
        k.Kreis(m - 4, m + 2, 3.2, Gruen, Schwarz);
        k.Kreis(m + 2, m + 3, 3.6, Gruen, Schwarz);
        k.Kreis(m - 1, m - 2, 3.2, Gruen, Schwarz);
        break;
    case 15: // field
        for (int y = 2; y < s - 2; ++y)
            for (int x = 2; x < s - 2; ++x)
                k.Setzen(x, y, (y % 3 == 0) ? Oliv : ((x + y) % 5 == 0 ? Gelb : Gruen));
        break;
    case 16: // rocks
        k.Kreis(m - 3, m + 2, 4, Silber, Schwarz);
        k.Kreis(m + 3, m - 1, 3.5, Grau, Schwarz);
        break;
    case 17: // flowers
        for (int i = 0; i < 9; ++i) {
            const int x = 3 + (i * 7) % (s - 6), y = 3 + (i * 11) % (s - 6);
            k.Setzen(x, y + 1, Gruen);
            k.Setzen(x, y, i % 3 == 0 ? Rot : (i % 3 == 1 ? Gelb : Weiss));
        }
        break;
    case 18: // platform roof
        k.Rechteck(0, int(m) - 4, s - 1, int(m) + 4, Grau);
        k.Rechteck(0, int(m), s - 1, int(m), Schwarz);
        for (int x = 3; x < s; x += 7)
            k.Rechteck(x, int(m) - 1, x + 1, int(m) + 1, Schwarz);
        break;
    case 19: { // parking place
        const int a = 3, b = s - 4;
        k.Rechteck(a, a, b, b, Silber);
        k.Rahmen(a, a, b, b, Grau);
        for (int x = a + 3; x < b; x += 4)
            k.Rechteck(x, a + 1, x, a + 4, Weiss);
        k.Rechteck(int(m) - 2, int(m), int(m) + 2, int(m) + 4, Dunkelblau);
        break;
    }
    case 20: // small house
        Haus(k, 5, 5, s - 6, s - 4, Braun);
        break;
    case 21: // signal mast with a lattice
        k.Rechteck(int(m) - 1, 2, int(m) + 1, s - 3, Grau);
        for (int y = 3; y < s - 3; y += 3)
            k.Setzen(int(m), y, Schwarz);
        k.Rechteck(int(m) - 4, s - 3, int(m) + 4, s - 3, Schwarz);
        break;
    case 22: // signpost
        k.Rechteck(int(m), 6, int(m), s - 3, Schwarz);
        k.Rechteck(int(m) - 5, 3, int(m) + 5, 6, Gelb);
        k.Rahmen(int(m) - 5, 3, int(m) + 5, 6, Schwarz);
        break;
    case 23: // trees in a row
        Baum(k, 4, m, 3.2);
        Baum(k, m, m - 1, 3.2);
        Baum(k, s - 5, m, 3.2);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The sheets

void Blatt0(Kachel& k, int i)
{
    if (i <= 3) {
        Dreiwegweiche(k, i, 0);
    } else if (i <= 11) {
        EinfacheWeicheZeichnen(k, i, false);
    } else if (i <= 15) {
        YWeiche(k, i, false);
    } else if (i <= 23) {
        Doppelkreuzungsweiche(k, i, false);
    } else if (i == 24) {
        k.Gleis({k.Gerade(Links)});
    } else if (i == 25) { // crossing, the upright track on top
        k.Gleis({k.Gerade(Links)});
        k.Gleis({k.Gerade(Oben)});
    } else if (i == 26) {
        k.Gleis({k.Gerade(Oben)});
    } else if (i == 27) { // crossing, the lying track on top
        k.Gleis({k.Gerade(Oben)});
        k.Gleis({k.Gerade(Links)});
    } else if (i <= 31) {
        Seite a, b;
        BogenSeiten(i - 28, a, b);
        k.Gleis({k.Bogen(a, b)});
    } else if (i <= 35) {
        static const int richtung[4] = {2, 3, 1, 0};
        Prellbock(k, richtung[i - 32]);
    } else {
        static const int richtung[4] = {2, 3, 1, 0};
        Fortsetzung(k, richtung[(i - 36) % 4], (i - 36) / 4);
    }
}

void Blatt1(Kachel& k, int i)
{
    const int nummer = 100 + i;
    switch (nummer) {
    case 100:
        k.Gleis({k.Bogen(Links, Oben)});
        k.Gleis({k.Bogen(Unten, Rechts)});
        return;
    case 101:
        k.Gleis({k.Bogen(Oben, Rechts)});
        k.Gleis({k.Bogen(Links, Unten)});
        return;
    case 102:
        Bahnsteig(k, 0);
        return;
    case 103:
        Bahnsteig(k, 1);
        return;
    case 107:
        Bahnsteig(k, 2);
        return;
    case 111:
        Bahnsteig(k, 3);
        return;
    // Crossings over two cells, upper cells and lower cells.
    case 104:
    case 105:
    case 106:
        Zweizellenkreuzung(k, k.Bogen(Links, Unten), k.Bogen(Rechts, Unten), nummer - 104);
        return;
    case 108:
    case 109:
    case 110:
        Zweizellenkreuzung(k, k.Bogen(Oben, Rechts), k.Bogen(Oben, Links), nummer - 108);
        return;
    // Crossings over two cells side by side, left cells and right cells.
    case 112:
    case 116:
    case 120:
        Zweizellenkreuzung(k, k.Bogen(Oben, Rechts), k.Bogen(Unten, Rechts), (nummer - 112) / 4);
        return;
    case 113:
    case 117:
    case 121:
        Zweizellenkreuzung(k, k.Bogen(Links, Unten), k.Bogen(Links, Oben), (nummer - 113) / 4);
        return;
    case 114:
    case 118:
    case 122:
        GeschlosseneBox(k, (nummer - 114) / 4);
        k.Transponieren();
        return;
    case 124:
    case 125:
    case 126:
        GeschlosseneBox(k, nummer - 124);
        return;
    case 115:
    case 119:
    case 123:
    case 127:
        Geschwindigkeitstafel(k);
        k.Drehen((nummer - 115) / 4);
        return;
    default:
        break;
    }
    if (nummer >= 128 && nummer <= 131) {
        Lichthauptsignal(k, 0);
        k.Drehen(nummer - 128);
    } else if (nummer >= 132 && nummer <= 135) {
        Rangiertafel(k);
        k.Drehen(nummer - 132);
    } else if (nummer >= 136 && nummer <= 139) {
        Lichtvorsignal(k, 0);
        k.Drehen(nummer - 136);
    }
}

void Blatt2(Kachel& k, int i)
{
    if (i <= 3) {
        Dreiwegweiche(k, i, 1);
    } else if (i <= 11) {
        EinfacheWeicheZeichnen(k, i, true);
    } else if (i <= 15) {
        YWeiche(k, i, true);
    } else if (i <= 23) {
        Doppelkreuzungsweiche(k, i, true);
    } else if (i <= 27) {
        const Seite seite = i <= 25 ? Links : Oben;
        k.Gleis({k.Gerade(seite)});
        const Lauf l = LaufGerade(k, seite);
        if (i % 2 == 0)
            Kontaktmarke(k, l);
        else
            Grenzbalken(k, l, 4.5);
    } else {
        Seite a, b;
        BogenSeiten((i - 28) % 4, a, b);
        k.Gleis({k.Bogen(a, b)});
        const Lauf l = LaufBogen(k, a, b);
        if (i <= 31)
            Kontaktmarke(k, l);
        else
            Grenzbalken(k, l, 0);
    }
}

void Blatt3(Kachel& k, int i)
{
    if (i <= 3)
        Dreiwegweiche(k, i, 2);
}

void Blatt4(Kachel& k, int i)
{
    if (i < 40)
        Lichthauptsignal(k, i / 4);
    else
        Lichtvorsignal(k, (i - 40) / 4);
    k.Drehen(i % 4);
}

void Blatt5(Kachel& k, int i)
{
    if (i < 28)
        Formhauptsignal(k, i / 4);
    else
        Formvorsignal(k, (i - 28) / 4);
    k.Drehen(i % 4);
}

void Blatt6(Kachel& k, int i)
{
    const int nummer = 200 + i;
    const double M = k.m.M;
    if (nummer <= 203) {
        Trapeztafel(k);
        k.Drehen(nummer - 200);
        return;
    }
    if (nummer <= 211) {
        Wartezeichen(k);
        if (nummer >= 208)
            k.SpiegelnOben();
        k.Drehen((nummer - 204) % 4);
        return;
    }
    const int nah = k.s == 21 ? 2 : 3;
    const int fern = k.s - 1 - nah - 1;
    switch (nummer) {
    case 212: // barrier above a crossing road
        Strasse(k, {k.Gerade(Oben)});
        Schranke(k, true, fern);
        return;
    case 214: // barrier below
        Strasse(k, {k.Gerade(Oben)});
        Schranke(k, true, nah);
        return;
    case 215: // barrier left of the crossing
        Strasse(k, {k.Gerade(Links)});
        Schranke(k, false, fern);
        return;
    case 223: // barrier right
        Strasse(k, {k.Gerade(Links)});
        Schranke(k, false, nah);
        return;
    case 213: // lying track over a road
        Strasse(k, {k.Gerade(Oben)});
        GleisWaagerecht(k);
        return;
    case 219: // upright track over a road
        Strasse(k, {k.Gerade(Links)});
        k.Gleis({k.Gerade(Oben)});
        return;
    case 216:
        Strasse(k, {k.Gerade(Oben)});
        return;
    case 217:
        Strasse(k, {k.Gerade(Links)});
        return;
    case 218:
        Strasse(k, {k.Gerade(Oben), k.Gerade(Links)});
        return;
    case 222:
        Strasse(k, {k.Stummel(Oben, M)});
        return;
    case 220:
        GleisWaagerecht(k);
        Entkupplermarke(k, LaufGerade(k, Links));
        return;
    case 221:
        k.Gleis({k.Gerade(Oben)});
        Entkupplermarke(k, LaufGerade(k, Oben));
        return;
    default:
        break;
    }
    if (nummer >= 224 && nummer <= 227) {
        Seite a, b;
        BogenSeiten(nummer - 224, a, b);
        k.Gleis({k.Bogen(a, b)});
        Entkupplermarke(k, LaufBogen(k, a, b));
    } else if (nummer >= 228 && nummer <= 231) {
        static const Seite tab[4][2] = {{Links, Oben}, {Oben, Rechts}, {Rechts, Unten}, {Unten, Links}};
        Strasse(k, {k.Bogen(tab[nummer - 228][0], tab[nummer - 228][1])});
    } else if (nummer >= 232 && nummer <= 235) {
        const Seite fehlt = Seite(nummer - 232);
        std::vector<Form> formen;
        for (int sd = 0; sd < 4; ++sd)
            if (Seite(sd) != fehlt)
                formen.push_back(k.Stummel(Seite(sd), M + 0.5));
        Strasse(k, formen);
    } else if (nummer == 236) {
        Strasse(k, {k.Stummel(Links, M)});
    } else if (nummer == 237) {
        Deko(k, 19);
    } else {
        static const int deko[6] = {23, 14, 0, 2, 17, 16};
        Deko(k, deko[(nummer - 238) % 6]);
    }
}

void Blatt7(Kachel& k, int i)
{
    const int nummer = 300 + i;
    switch (nummer) {
    case 300:
        Bruecke(k, true);
        return;
    case 301:
        Bruecke(k, false);
        return;
    case 302:
    case 303:
    case 304:
    case 305: {
        static const int richtung[4] = {2, 3, 1, 0};
        Tunnel(k, richtung[nummer - 302]);
        return;
    }
    case 328:
        Textfeldbild(k, false);
        return;
    case 329:
        Textfeldbild(k, true);
        return;
    case 330:
        Blockstelle(k);
        return;
    case 332:
    case 333:
    case 334:
        Bahnhofsgebaeude(k, nummer - 332);
        return;
    default:
        break;
    }
    // The other pictures of the sheet.
    static const int deko[40] = {-1, -1, -1, -1, -1, -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 14, 15, 16, 17, 18, 19, 20, 21, -1, -1, -1, 22, -1, -1, -1, 23, 0,  2,  14, 17};
    Deko(k, deko[i]);
}

void Blatt8(Kachel& k, int i)
{
    Stellwerkssignal(k, i / 4);
    k.Drehen(i % 4);
}

void Blatt9(Kachel& k, int i)
{
    switch (i) {
    case 0:
        LeereBox(k, 0, true);
        break;
    case 1:
        LeereBox(k, 1, false);
        break;
    case 2:
        LeereBox(k, 2, true);
        break;
    case 4:
        LeereBox(k, 0, false);
        break;
    case 6:
        LeereBox(k, 2, false);
        break;
    case 8:
        LeereBox(k, 0, true);
        k.Transponieren();
        break;
    case 9:
        LeereBox(k, 0, false);
        k.Transponieren();
        break;
    case 12:
        LeereBox(k, 1, false);
        k.Transponieren();
        break;
    case 16:
        LeereBox(k, 2, true);
        k.Transponieren();
        break;
    case 17:
        LeereBox(k, 2, false);
        k.Transponieren();
        break;
    default:
        break;
    }
}

void KachelZeichnen(Kachel& k, int blatt, int kachel)
{
    switch (blatt) {
    case 0:
        Blatt0(k, kachel);
        break;
    case 1:
        Blatt1(k, kachel);
        break;
    case 2:
        Blatt2(k, kachel);
        break;
    case 3:
        Blatt3(k, kachel);
        break;
    case 4:
        Blatt4(k, kachel);
        break;
    case 5:
        Blatt5(k, kachel);
        break;
    case 6:
        Blatt6(k, kachel);
        break;
    case 7:
        Blatt7(k, kachel);
        break;
    case 8:
        Blatt8(k, kachel);
        break;
    case 9:
        Blatt9(k, kachel);
        break;
    default:
        break;
    }
    k.Abschliessen();
}

} // namespace

const clsSymbolgrafik& clsSymbolgrafik::Satz(int kachelgroesse)
{
    static std::unique_ptr<clsSymbolgrafik> klein;
    static std::unique_ptr<clsSymbolgrafik> gross;
    if (kachelgroesse == 21) {
        if (!klein)
            klein.reset(new clsSymbolgrafik(21));
        return *klein;
    }
    if (!gross)
        gross.reset(new clsSymbolgrafik(29));
    return *gross;
}

int clsSymbolgrafik::KachelgroesseFuer(int rastermass)
{
    return rastermass == 21 ? 21 : 29;
}

int clsSymbolgrafik::Zeilen(int blatt)
{
    return blatt >= 0 && blatt < Blattanzahl ? kZeilen[blatt] : 0;
}

int clsSymbolgrafik::Kacheln(int blatt)
{
    return Spalten * Zeilen(blatt);
}

bool clsSymbolgrafik::Gueltig(int blatt, int kachel)
{
    return blatt >= 0 && blatt < Blattanzahl && kachel >= 0 && kachel < Kacheln(blatt);
}

QImage clsSymbolgrafik::Kachel(int blatt, int kachel) const
{
    if (!Gueltig(blatt, kachel))
        return QImage();
    return m_blaetter[blatt].copy((kachel % Spalten) * m_s, (kachel / Spalten) * m_s, m_s, m_s);
}

clsSymbolgrafik::clsSymbolgrafik(int kachelgroesse) : m_s(kachelgroesse)
{
    const Mass mass = MassFuer(m_s);
    for (int blatt = 0; blatt < Blattanzahl; ++blatt) {
        QImage bild(Spalten * m_s, Zeilen(blatt) * m_s, QImage::Format_RGB32);
        bild.fill(Schluesselfarbe);
        std::vector<quint32> masken(std::size_t(Kacheln(blatt)) * m_s, 0u);
        for (int kachel = 0; kachel < Kacheln(blatt); ++kachel) {
            ::Kachel k(mass);
            KachelZeichnen(k, blatt, kachel);
            const int x0 = (kachel % Spalten) * m_s;
            const int y0 = (kachel / Spalten) * m_s;
            for (int y = 0; y < m_s; ++y) {
                std::copy_n(reinterpret_cast<const QRgb*>(k.bild.constScanLine(y)), m_s,
                            reinterpret_cast<QRgb*>(bild.scanLine(y0 + y)) + x0);
                masken[std::size_t(kachel) * m_s + y] = k.maske[std::size_t(y)];
            }
        }
        m_blaetter[blatt] = bild;
        m_masken[blatt] = std::move(masken);
    }
}
