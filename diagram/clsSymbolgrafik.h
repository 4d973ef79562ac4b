#pragma once

#include <QImage>

#include <array>
#include <vector>

// The artwork of the ten symbol sheets, drawn in code for one tile size (21 or
// 29 pixels). Each sheet is four tiles wide; tile k lies in row k / 4 and
// column k % 4. Pixels in the key colour are transparent. Tracks are tubes:
// black outlines around a white interior; next to every tile the set keeps a
// one-bit interior mask, to which the status fills are limited.
//
// A set is drawn once per tile size and kept for the life of the process.
class clsSymbolgrafik
{
public:
    static constexpr int Blattanzahl = 10;
    static constexpr int Spalten = 4;
    // Key colour of transparent pixels (&HFF00FF).
    static constexpr QRgb Schluesselfarbe = 0xFFFF00FF;

    // The set of one tile size, drawn on first use. Sizes other than 21 get
    // the 29-pixel set.
    static const clsSymbolgrafik& Satz(int kachelgroesse);
    // Tile size that serves a cell size: 21 for 21, 29 for 25 and 29.
    static int KachelgroesseFuer(int rastermass);
    static int Zeilen(int blatt);
    static int Kacheln(int blatt);
    static bool Gueltig(int blatt, int kachel);

    int Kachelgroesse() const { return m_s; }
    const QImage& Blatt(int blatt) const { return m_blaetter[blatt]; }
    // One tile as a picture of its own.
    QImage Kachel(int blatt, int kachel) const;
    // Row y of a tile's interior mask: bit x is set where the tile shows the
    // white interior of a track (or of a closed box).
    quint32 Maskenzeile(int blatt, int kachel, int y) const
    {
        return m_masken[blatt][std::size_t(kachel) * m_s + y];
    }
    bool Innen(int blatt, int kachel, int x, int y) const
    {
        return (Maskenzeile(blatt, kachel, y) >> x) & 1u;
    }

private:
    explicit clsSymbolgrafik(int kachelgroesse);

    int m_s;
    std::array<QImage, Blattanzahl> m_blaetter;
    std::array<std::vector<quint32>, Blattanzahl> m_masken;
};
