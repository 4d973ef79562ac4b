// Symbol artwork: every tile of both sizes is checked for what the status
// fills rely on: exact colours, the key colour outside the symbols, closed
// white interiors, probe points inside them, interiors meeting the
// neighbour cell at the same place, and turnout blades, limit bars and
// crossings that part the interiors as their position says.
#include "Testumgebung.h"

#include "diagram/clsSymbolgrafik.h"

#include <QSet>

#include <functional>
#include <vector>

namespace {

// Probe sides as the fills name them.
enum : int { L = 1, U = 2, R = 4, O = 8, Z = 16 };

struct Pruefung
{
    int blatt;
    int kachel;
    int seiten;          // probe points that must lie in the interior
    bool auchVersatz1;   // also one pixel inward (turnout cells)
    QList<int> gruppen;  // sides that are joined; different groups are parted
};

QPoint Sonde(int seite, int s, int versatz)
{
    const int M = (s - 1) / 2, F = s - 1;
    switch (seite) {
    case L:
        return {versatz, M};
    case U:
        return {M, F - versatz};
    case R:
        return {F - versatz, M};
    case O:
        return {M, versatz};
    default:
        return {M, M};
    }
}

int Gegenseite(int seite)
{
    switch (seite) {
    case L:
        return R;
    case R:
        return L;
    case O:
        return U;
    default:
        return O;
    }
}

// Sides of the tracks of the turnouts, from the way each one is passed:
// toe, straight end (0 for Y turnouts), first and second branch.
struct Weiche
{
    int zunge, gerade, ast1, ast2;
};

Weiche WeicheVon(int nummer)
{
    static const Weiche dreiweg[4] = {{L, R, U, O}, {R, L, O, U}, {O, U, L, R}, {U, O, R, L}};
    static const Weiche einfach[8] = {{L, R, O, 0}, {R, L, U, 0}, {O, U, R, 0}, {U, O, L, 0},
                                      {L, R, U, 0}, {R, L, O, 0}, {O, U, L, 0}, {U, O, R, 0}};
    static const Weiche y[4] = {{L, 0, O, U}, {R, 0, U, O}, {O, 0, R, L}, {U, 0, L, R}};
    static const Weiche dkw[8] = {{R, L, U, 0}, {L, R, O, 0}, {U, O, L, 0}, {U, O, R, 0},
                                  {R, L, O, 0}, {L, R, U, 0}, {O, U, R, 0}, {O, U, L, 0}};
    if (nummer <= 3)
        return dreiweg[nummer];
    if (nummer <= 11)
        return einfach[nummer - 4];
    if (nummer <= 15)
        return y[nummer - 12];
    return dkw[nummer - 16];
}

// Curves of the plain tracks 28 to 31 (and of the symbols drawn like them).
int Bogen(int index)
{
    static const int tab[4] = {L | O, U | R, O | R, L | U};
    return tab[index];
}

int Gleisseiten(int richtung)
{
    return richtung <= 1 ? (O | U) : (L | R);
}

std::vector<Pruefung> Pruefungen()
{
    std::vector<Pruefung> p;
    // Turnouts in every position: toe joined to the open way only.
    for (int nummer = 0; nummer <= 23; ++nummer) {
        const Weiche w = WeicheVon(nummer);
        const int alle = w.zunge | w.gerade | w.ast1 | w.ast2;
        const int mitte = w.gerade ? Z : 0; // Y turnouts have no track through the middle
        if (nummer <= 3) {
            p.push_back({0, nummer, alle | mitte, true, {w.zunge | w.gerade | Z, w.ast1, w.ast2}});
            p.push_back({2, nummer, alle | mitte, true, {w.zunge | w.ast1, w.gerade, w.ast2}});
            p.push_back({3, nummer, alle | mitte, true, {w.zunge | w.ast2, w.gerade, w.ast1}});
        } else if (nummer >= 12 && nummer <= 15) {
            p.push_back({0, nummer, alle, true, {w.zunge | w.ast1, w.ast2}});
            p.push_back({2, nummer, alle, true, {w.zunge | w.ast2, w.ast1}});
        } else {
            p.push_back({0, nummer, alle | mitte, true, {w.zunge | w.gerade | Z, w.ast1}});
            p.push_back({2, nummer, alle | mitte, true, {w.zunge | w.ast1, w.gerade}});
        }
    }
    // Plain tracks, crossings, buffer stops and level links.
    p.push_back({0, 24, L | R | Z, false, {L | R | Z}});
    p.push_back({0, 26, O | U | Z, false, {O | U | Z}});
    p.push_back({0, 25, O | U | Z | L | R, false, {O | U | Z, L, R}});
    p.push_back({0, 27, L | R | Z | O | U, false, {L | R | Z, O, U}});
    for (int i = 0; i < 4; ++i) {
        p.push_back({0, 28 + i, Bogen(i), false, {Bogen(i)}});
        p.push_back({2, 28 + i, Bogen(i), false, {Bogen(i)}});
        const int a = Bogen(i) & (L | R), b = Bogen(i) & (O | U);
        p.push_back({2, 32 + i, Bogen(i), false, {a, b}});
    }
    p.push_back({2, 24, L | R | Z, false, {L | R | Z}});
    p.push_back({2, 26, O | U | Z, false, {O | U | Z}});
    p.push_back({2, 25, L | R | Z, false, {L | Z, R}});
    p.push_back({2, 27, O | U | Z, false, {O | Z, U}});
    static const int stumpf[4] = {L, R, O, U};
    for (int i = 0; i < 4; ++i) {
        p.push_back({0, 32 + i, stumpf[i] | Z, false, {stumpf[i] | Z}});
        for (int art = 0; art < 3; ++art)
            p.push_back({0, 36 + 4 * art + i, stumpf[i] | Z, false, {stumpf[i] | Z}});
    }
    // Sheet 1: parallel curves, crossings over two cells, boxes, signs, signals.
    p.push_back({1, 0, L | O | U | R, false, {L | O, U | R}});
    p.push_back({1, 1, O | R | L | U, false, {O | R, L | U}});
    p.push_back({1, 4, L | R | U, false, {L | R | U}});
    p.push_back({1, 8, L | R | O, false, {L | R | O}});
    p.push_back({1, 12, O | U | R, false, {O | U | R}});
    p.push_back({1, 13, O | U | L, false, {O | U | L}});
    p.push_back({1, 5, L | R | U, false, {L | U, R}});
    p.push_back({1, 6, L | R | U, false, {R | U, L}});
    p.push_back({1, 9, L | R | O, false, {O | R, L}});
    p.push_back({1, 10, L | R | O, false, {O | L, R}});
    p.push_back({1, 16, O | U | R, false, {O | R, U}});
    p.push_back({1, 20, O | U | R, false, {U | R, O}});
    p.push_back({1, 17, O | U | L, false, {L | U, O}});
    p.push_back({1, 21, O | U | L, false, {L | O, U}});
    // Closed boxes: the end track and the inside are parted by the frame.
    p.push_back({1, 14, O | Z, false, {O, Z}});
    p.push_back({1, 18, Z, false, {Z}});
    p.push_back({1, 22, U | Z, false, {U, Z}});
    p.push_back({1, 24, L | Z, false, {L, Z}});
    p.push_back({1, 25, Z, false, {Z}});
    p.push_back({1, 26, R | Z, false, {R, Z}});
    for (int i = 0; i < 4; ++i) {
        for (int basis : {15, 28, 32, 36})
            p.push_back({1, basis + (basis == 15 ? 4 * i : i), Gleisseiten(i) | Z, false, {Gleisseiten(i) | Z}});
    }
    // Signal sheets: the track runs through every signal cell.
    for (int blatt : {4, 5, 8})
        for (int k = 0; k < clsSymbolgrafik::Kacheln(blatt); ++k)
            p.push_back({blatt, k, Gleisseiten(k % 4) | Z, false, {Gleisseiten(k % 4) | Z}});
    // Empty boxes: the track runs through; a limit parts the outer end.
    p.push_back({9, 0, L | Z, false, {L, Z}});
    p.push_back({9, 4, L | Z, false, {L | Z}});
    p.push_back({9, 1, L | R | Z, false, {L | R | Z}});
    p.push_back({9, 2, R | Z, false, {R, Z}});
    p.push_back({9, 6, R | Z, false, {R | Z}});
    p.push_back({9, 8, O | Z, false, {O, Z}});
    p.push_back({9, 9, O | Z, false, {O | Z}});
    p.push_back({9, 12, O | U | Z, false, {O | U | Z}});
    p.push_back({9, 16, U | Z, false, {U, Z}});
    p.push_back({9, 17, U | Z, false, {U | Z}});
    // Tracks with signs, crossings with roads and uncouplers.
    for (int n = 200; n <= 211; ++n) {
        const int b = (n - 200) % 4;
        p.push_back({6, n - 200, Gleisseiten(b) | Z, false, {Gleisseiten(b) | Z}});
    }
    p.push_back({6, 13, L | R | Z, false, {L | R | Z}});
    p.push_back({6, 19, O | U | Z, false, {O | U | Z}});
    p.push_back({6, 20, L | R | Z, false, {L | R | Z}});
    p.push_back({6, 21, O | U | Z, false, {O | U | Z}});
    for (int i = 0; i < 4; ++i)
        p.push_back({6, 24 + i, Bogen(i), false, {Bogen(i)}});
    p.push_back({7, 0, L | R | Z, false, {L | R | Z}});
    p.push_back({7, 1, O | U | Z, false, {O | U | Z}});
    for (int i = 2; i <= 5; ++i) {
        const int seiten = i <= 3 ? (L | R) : (O | U);
        p.push_back({7, i, seiten | Z, false, {seiten | Z}});
    }
    return p;
}

class Kachelpruefer
{
public:
    Kachelpruefer(const clsSymbolgrafik& satz, int blatt, int kachel) : m_satz(satz), m_blatt(blatt), m_kachel(kachel)
    {
        m_bild = satz.Kachel(blatt, kachel);
        m_s = satz.Kachelgroesse();
    }
    bool Innen(QPoint p) const { return m_satz.Innen(m_blatt, m_kachel, p.x(), p.y()); }
    QRgb Farbe(QPoint p) const { return m_bild.pixel(p); }

    // Interior part joined (over four neighbours) to p; empty when p is not interior.
    QSet<int> Teil(QPoint p) const
    {
        QSet<int> teil;
        if (!Innen(p))
            return teil;
        std::vector<QPoint> stapel{p};
        while (!stapel.empty()) {
            const QPoint q = stapel.back();
            stapel.pop_back();
            if (q.x() < 0 || q.y() < 0 || q.x() >= m_s || q.y() >= m_s || !Innen(q) || teil.contains(q.y() * m_s + q.x()))
                continue;
            teil.insert(q.y() * m_s + q.x());
            stapel.insert(stapel.end(), {q + QPoint(1, 0), q - QPoint(1, 0), q + QPoint(0, 1), q - QPoint(0, 1)});
        }
        return teil;
    }

    // Interior positions along one edge.
    QList<int> Kante(int seite) const
    {
        QList<int> liste;
        for (int i = 0; i < m_s; ++i) {
            QPoint p;
            switch (seite) {
            case L:
                p = {0, i};
                break;
            case R:
                p = {m_s - 1, i};
                break;
            case O:
                p = {i, 0};
                break;
            default:
                p = {i, m_s - 1};
                break;
            }
            if (Innen(p))
                liste << i;
        }
        return liste;
    }

    bool Leer() const
    {
        for (int y = 0; y < m_s; ++y)
            for (int x = 0; x < m_s; ++x)
                if (m_bild.pixel(x, y) != clsSymbolgrafik::Schluesselfarbe)
                    return false;
        return true;
    }

    const QImage& Bild() const { return m_bild; }
    int s() const { return m_s; }

private:
    const clsSymbolgrafik& m_satz;
    int m_blatt, m_kachel, m_s;
    QImage m_bild;
};

QString Name(int s, int blatt, int kachel)
{
    return QStringLiteral("%1 px, Blatt %2, Kachel %3").arg(s).arg(blatt).arg(kachel);
}

} // namespace

class tst_Symbolgrafik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groessen_data()
    {
        QTest::addColumn<int>("s");
        QTest::newRow("21") << 21;
        QTest::newRow("29") << 29;
    }

    void blattformat_data() { groessen_data(); }
    void blattformat()
    {
        QFETCH(int, s);
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(s);
        QCOMPARE(satz.Kachelgroesse(), s);
        const int zeilen[10] = {12, 10, 9, 6, 17, 12, 11, 10, 10, 5};
        for (int blatt = 0; blatt < 10; ++blatt) {
            QCOMPARE(satz.Blatt(blatt).width(), 4 * s);
            QCOMPARE(satz.Blatt(blatt).height(), zeilen[blatt] * s);
        }
        QCOMPARE(clsSymbolgrafik::KachelgroesseFuer(21), 21);
        QCOMPARE(clsSymbolgrafik::KachelgroesseFuer(25), 29);
        QCOMPARE(clsSymbolgrafik::KachelgroesseFuer(29), 29);
        QVERIFY(satz.Kachel(3, 24).isNull());
        QVERIFY(satz.Kachel(10, 0).isNull());
    }

    // Sixteen exact colours, the key colour among them; the interior is
    // white and closed: every neighbour of an interior pixel is interior or
    // black. The top left pixel is transparent for the grid dot.
    void farbenUndInnenraum_data() { groessen_data(); }
    void farbenUndInnenraum()
    {
        QFETCH(int, s);
        const QSet<QRgb> palette{0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                 0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(s);
        for (int blatt = 0; blatt < 10; ++blatt) {
            for (int kachel = 0; kachel < clsSymbolgrafik::Kacheln(blatt); ++kachel) {
                const Kachelpruefer k(satz, blatt, kachel);
                QVERIFY2(k.Farbe({0, 0}) == clsSymbolgrafik::Schluesselfarbe, qPrintable(Name(s, blatt, kachel)));
                for (int y = 0; y < s; ++y)
                    for (int x = 0; x < s; ++x) {
                        const QPoint p(x, y);
                        const QString wo = Name(s, blatt, kachel) + QStringLiteral(" bei %1,%2").arg(x).arg(y);
                        QVERIFY2(palette.contains(k.Farbe(p)), qPrintable(wo));
                        if (!k.Innen(p))
                            continue;
                        QVERIFY2(k.Farbe(p) == 0xFFFFFFFF, qPrintable(wo));
                        for (QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                            if (n.x() < 0 || n.y() < 0 || n.x() >= s || n.y() >= s)
                                continue;
                            QVERIFY2(k.Innen(n) || k.Farbe(n) == 0xFF000000, qPrintable(wo));
                        }
                    }
            }
        }
    }

    // Every tile the renderer can choose shows something; the empty tile
    // and the unused places are transparent through and through.
    void belegteKacheln_data() { groessen_data(); }
    void belegteKacheln()
    {
        QFETCH(int, s);
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(s);
        const QSet<int> leereBoxen{0, 1, 2, 4, 6, 8, 9, 12, 16, 17};
        for (int blatt = 0; blatt < 10; ++blatt)
            for (int kachel = 0; kachel < clsSymbolgrafik::Kacheln(blatt); ++kachel) {
                bool belegt = true;
                if (blatt == 3)
                    belegt = kachel <= 3;
                else if (blatt == 9)
                    belegt = leereBoxen.contains(kachel);
                QVERIFY2(Kachelpruefer(satz, blatt, kachel).Leer() != belegt, qPrintable(Name(s, blatt, kachel)));
            }
    }

    // Probe points lie in the interior; the sides of one way are joined,
    // different ways are parted (blades, limit bars, crossings on top).
    void sondenUndWege_data() { groessen_data(); }
    void sondenUndWege()
    {
        QFETCH(int, s);
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(s);
        for (const Pruefung& p : Pruefungen()) {
            const Kachelpruefer k(satz, p.blatt, p.kachel);
            const QString name = Name(s, p.blatt, p.kachel);
            for (int seite : {L, U, R, O, Z}) {
                if (!(p.seiten & seite))
                    continue;
                QVERIFY2(k.Innen(Sonde(seite, s, 0)), qPrintable(name + QStringLiteral(" Sonde %1").arg(seite)));
                if (p.auchVersatz1 && seite != Z)
                    QVERIFY2(k.Innen(Sonde(seite, s, 1)), qPrintable(name + QStringLiteral(" Sonde %1 +1").arg(seite)));
            }
            QList<QSet<int>> teile;
            for (int gruppe : p.gruppen) {
                QSet<int> teil;
                for (int seite : {L, U, R, O, Z}) {
                    if (!(gruppe & seite))
                        continue;
                    const QSet<int> hier = k.Teil(Sonde(seite, s, 0));
                    QVERIFY2(!hier.isEmpty(), qPrintable(name));
                    if (teil.isEmpty())
                        teil = hier;
                    QVERIFY2(teil == hier, qPrintable(name + QStringLiteral(": Seite %1 nicht verbunden").arg(seite)));
                }
                for (const QSet<int>& anderer : teile)
                    QVERIFY2(!anderer.intersects(teil), qPrintable(name + QStringLiteral(": Wege nicht getrennt")));
                teile << teil;
            }
        }
    }

    // Where an interior reaches an edge it is the track's cross-section, so
    // it meets the neighbour's track; inside a box the edges of its cells
    // meet each other.
    void kanten_data() { groessen_data(); }
    void kanten()
    {
        QFETCH(int, s);
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(s);
        const int M = (s - 1) / 2;
        const int ri = s == 21 ? 1 : 2;
        QList<int> querschnitt;
        for (int i = M - ri; i <= M + ri; ++i)
            querschnitt << i;
        // Edges inside a box: tile, side, tile on the other side.
        struct Innenkante
        {
            int blatt, kachel, seite, nachbar;
        };
        const QList<Innenkante> innen{{1, 24, R, 25}, {1, 25, R, 26}, {1, 14, U, 18}, {1, 18, U, 22}};
        auto istInnenkante = [&](int blatt, int kachel, int seite) {
            for (const Innenkante& i : innen)
                if ((i.blatt == blatt && i.kachel == kachel && i.seite == seite)
                    || (i.blatt == blatt && i.nachbar == kachel && Gegenseite(i.seite) == seite))
                    return true;
            return false;
        };
        for (int blatt = 0; blatt < 10; ++blatt)
            for (int kachel = 0; kachel < clsSymbolgrafik::Kacheln(blatt); ++kachel) {
                const Kachelpruefer k(satz, blatt, kachel);
                for (int seite : {L, U, R, O}) {
                    const QList<int> kante = k.Kante(seite);
                    if (istInnenkante(blatt, kachel, seite))
                        continue;
                    QVERIFY2(kante.isEmpty() || kante == querschnitt,
                             qPrintable(Name(s, blatt, kachel) + QStringLiteral(" Kante %1").arg(seite)));
                }
            }
        for (const Innenkante& i : innen) {
            const QList<int> a = Kachelpruefer(satz, i.blatt, i.kachel).Kante(i.seite);
            QVERIFY(!a.isEmpty());
            QCOMPARE(a, Kachelpruefer(satz, i.blatt, i.nachbar).Kante(Gegenseite(i.seite)));
        }
    }

    // At cell size 25 the 29-pixel tile is cut to its top left 25 pixels:
    // the pictures beside a track stay whole.
    void beschnittBleibtLesbar()
    {
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(29);
        for (int blatt : {1, 4, 5, 8})
            for (int kachel = 0; kachel < clsSymbolgrafik::Kacheln(blatt); ++kachel) {
                if (blatt == 1 && kachel < 28 && !(kachel == 15 || kachel == 19 || kachel == 23 || kachel == 27))
                    continue;
                const QImage bild = satz.Kachel(blatt, kachel);
                for (int y = 0; y < 29; ++y)
                    for (int x = 0; x < 29; ++x) {
                        if (x < 25 && y < 25)
                            continue;
                        const QRgb p = bild.pixel(x, y);
                        // Beyond the cut only track (and the mast of a signal on
                        // the main signal's mast, which runs to the edge) may lie.
                        const bool gleis = p == 0xFFFFFFFF || p == 0xFF000000 || p == clsSymbolgrafik::Schluesselfarbe;
                        QVERIFY2(gleis, qPrintable(Name(29, blatt, kachel) + QStringLiteral(" bei %1,%2").arg(x).arg(y)));
                    }
            }
    }
};

RALVENTO_TEST_MAIN(tst_Symbolgrafik)
#include "tst_Symbolgrafik.moc"
