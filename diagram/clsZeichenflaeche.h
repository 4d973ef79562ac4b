#pragma once

#include "diagram/clsTextbild.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

// A picture that symbols are drawn on: the drawing surface of a diagram
// window or of the toolbox. It holds the pixels, the drawing state the
// renderer sets (fill colour, fore colour, draw mode, fill style) and, for
// every pixel, whether it belongs to the white interior of a track as the
// symbol tiles drew it. Status fills are limited to that interior.
//
// The pixels are kept in square pieces, each made only when something reads
// or changes single pixels in it, or when it is shown: until then a piece
// is the background colour with the finished cells and grid dots laid on it
// noted, not drawn. So a large diagram costs memory only for what is seen
// or coloured.
//
// Whoever shows the picture listens to Neuzeichnen: it names the area that
// changed since the last refresh.
class clsZeichenflaeche : public QObject
{
    Q_OBJECT

public:
    explicit clsZeichenflaeche(QObject* parent = nullptr);
    clsZeichenflaeche(int breite, int hoehe, QObject* parent = nullptr);

    // The whole picture as one image (for tools and tests: it makes every
    // piece). Showing and printing take parts with Ausschnitt.
    const QImage& Bild() const;
    // A part of the picture (cut to it) as an image of its own. Pieces not
    // made yet are made and kept, or, without behalten, built for the copy
    // and let go (printing a large picture band by band).
    QImage Ausschnitt(const QRect& bereich, bool behalten = true) const;
    // How many pieces have their pixels made (for tests and benchmarks).
    int GemachteStuecke() const;
    int Breite() const { return m_breite; }
    int Hoehe() const { return m_hoehe; }
    // A new size: what fits stays, new pixels take the background colour.
    void setGroesse(int breite, int hoehe);

    // Setting the background colour clears the whole picture to it.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 farbe);
    qint32 FillColor() const { return m_fillColor; }
    void setFillColor(qint32 farbe) { m_fillColor = farbe; }
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 farbe) { m_foreColor = farbe; }
    qint16 DrawMode() const { return m_drawMode; }
    void setDrawMode(qint16 modus) { m_drawMode = modus; }
    qint16 FillStyle() const { return m_fillStyle; }
    void setFillStyle(qint16 stil) { m_fillStyle = stil; }

    // Colour of a pixel as 0x00BBGGRR; -1 outside the picture.
    qint32 Point(int x, int y) const;
    // Sets one pixel (outside the picture: nothing).
    void PSet(int x, int y, qint32 farbe);

    // Whether a pixel lies in the interior of a track.
    bool Innen(int x, int y) const;

    // Copies a finished cell picture with its interior mask (one byte a
    // pixel, 1 interior) to x, y; what lies outside the picture is cut off.
    void ZelleSetzen(int x, int y, const QImage& zelle, const uchar* maske);

    // Grid dots: one pixel in the colour at every multiple of abstand in
    // both directions.
    void Rastern(int abstand, qint32 farbe);

    // Fills from x, y with the colour every pixel that is connected to it,
    // not black and inside the track interior. A start on black, outside the
    // interior or outside the picture fills nothing. Returns the filled area.
    QRect Fuellen(int x, int y, qint32 farbe);

    // Text in a colour, horizontal or rising at 90 degrees; x, y is the top
    // left corner of the text as it reads. Written in the small diagram
    // font, or bold at the pixel height given.
    void Text(int x, int y, const QString& text, qint32 farbe, bool aufrecht, int pixel = 0);

    // Fills a rectangle, outline and inside, from corner to opposite corner
    // (both included) in a colour; what lies outside the picture is cut off.
    void Rechteck(const QRect& rahmen, qint32 farbe);

    // Inverts the one-pixel outline of a rectangle (picture pixels) on a
    // piece of the picture whose top left pixel lies at ursprung. Each pixel
    // of the outline is inverted once, so inverting the same outline twice
    // gives the pixels back.
    static void RahmenInvertieren(QImage& bild, const QRect& rahmen, const QPoint& ursprung = QPoint());
    // The picture as it shows with inverted frames over it.
    QImage Zeigebild(const QList<QRect>& rahmen) const;

    // A layer drawn only where the picture is first needed, not at once:
    // zeichner draws, through this surface, everything of the layer that may
    // reach into the pixel area it is given, in the order the whole layer is
    // drawn in (what it draws elsewhere is dropped). The layer lies over
    // what was drawn before and under everything drawn after, and ends at
    // the picture's edges as they are now; its cells lie on a grid of
    // zellgroesse. Whoever reads or draws a part of the picture finds the
    // layer there as if it had been drawn at once (from what zeichner draws
    // then). On no grid the surface follows, it is drawn at once.
    void SchichtSetzen(std::function<void(const QRect&)> zeichner, int zellgroesse);
    // Whether layers wait to be drawn somewhere (for tests).
    bool SchichtenOffen() const;
    // Every layer drawn at once when it is set, on every surface (for
    // comparing the late drawing with the drawing at once).
    static void setSchichtenSofort(bool sofort);

    // Marks an area as changed without drawing (after direct changes).
    void Aendern(const QRect& bereich);
    // Announces what changed since the last refresh.
    void Refresh();

Q_SIGNALS:
    void Neuzeichnen(const QRect& bereich);

private:
    static constexpr int Stueckgroesse = 128;
    // What is noted for a piece not made yet, in order: a cell picture laid
    // at x, y (vorlage: its index in m_vorlagen), grid dots (vorlage -1, x
    // the spacing), or a written text (vorlage -2 - its stencil's index in
    // m_schablonen, x, y the stencil's top left corner).
    struct Auftrag
    {
        int x, y;
        int vorlage;
        qint32 farbe;
    };
    struct Stueck
    {
        // The layers drawn into it (or noted): those of m_schichten before
        // this index.
        int stand = 0;
        bool ziel = false; // takes the layer being drawn
        QImage bild;
        // One byte a pixel: bit 0 track interior, bit 1 reached by a running
        // fill.
        std::vector<uchar> maske;
        std::vector<Auftrag> auftraege;
    };
    // Fills are found on the cell grid, not pixel by pixel: a cell picture
    // is cut once into its fill areas (pixels connected over four
    // neighbours, interior, not black), each with its rows of pixels and
    // where it touches the cell's four edges; a fill joins the areas of
    // neighbouring cells that touch across an edge. A cell something else
    // was drawn onto is cut from its pixels when a fill first reaches it.
    struct Lauf
    {
        qint16 y, x0, x1;
    };
    enum Seite { Links, Rechts, Oben, Unten };
    struct Gebiet
    {
        // Rows (left, right) or columns (top, bottom) where the area
        // touches that edge of its cell, one bit each.
        quint64 rand[4] = {0, 0, 0, 0};
        QRect box;
        int ersterLauf = 0;
        int laeufe = 0;
        QPoint muster; // one of its pixels
    };
    struct Zerlegung
    {
        int breite = 0;
        int hoehe = 0;
        std::vector<uchar> gebiet; // a pixel's area + 1, 0 for none
        std::vector<Gebiet> gebiete;
        std::vector<Lauf> laeufe;
    };
    struct Vorlage
    {
        QImage bild;
        QByteArray maske;
        // Where its interior lies (cell pixels): drawing elsewhere leaves
        // its areas as they are.
        QRect innen;
        // Cut when a fill first needs it; null if the cell has more areas
        // than the grid can follow.
        mutable std::shared_ptr<const Zerlegung> zerlegung;
        mutable bool zerlegt = false;
    };
    enum class Feldzustand : uchar
    {
        Leer,      // background only: no area
        Vorlage,   // a cell picture, then fills in colours not black
        Eigen,     // cut from its pixels (m_eigene)
        Schmutzig, // drawn onto since: to be cut from its pixels
    };
    struct Feld
    {
        int stand = 0;     // as for pieces
        bool ziel = false; // takes the layer being drawn
        int vorlage = -1;
        Feldzustand zustand = Feldzustand::Leer;
        quint32 lauf = 0;     // the walk that last reached it
        quint64 besucht = 0;  // areas that walk reached
        quint64 gefuellt = 0; // areas known to be one colour (a fill's)
    };
    struct Knoten
    {
        int feld;
        int gebiet;
        const Zerlegung* zerlegung;
    };
    int Index(int sx, int sy) const { return sy * m_spalten + sx; }
    // A layer waiting: drawn by its zeichner, or grid dots (abstand, farbe)
    // without one; flaeche is the picture it covers.
    struct Schicht
    {
        std::function<void(const QRect&)> zeichner;
        int abstand = 0;
        qint32 farbe = 0;
        QRect flaeche;
    };
    // Draws the layers the pieces and fields within bereich are missing.
    void Nachholen(const QRect& bereich) const;
    void SchichtenNachholen(const QRect& bereich);
    // The picture as drawing sees it: while a layer is drawn late, the
    // picture it covers.
    QRect Bildflaeche() const;
    // Whether drawing reaches a piece or field: while a layer is drawn
    // late, only those that take it.
    bool Ziel(const Stueck& stueck) const { return !m_nachholen || stueck.ziel; }
    bool Ziel(const Feld& feld) const { return !m_nachholen || feld.ziel; }
    // A field, with the layers it is missing drawn.
    Feld& FeldHolen(int index);
    // The piece with its pixels made; sx, sy must lie in the picture.
    Stueck& Machen(int sx, int sy) const;
    // The piece as it shows: made, or else built into kratz from its notes.
    const Stueck& Lesen(int sx, int sy, Stueck& kratz) const;
    void Aufbauen(Stueck& stueck, int sx, int sy, const std::vector<Auftrag>& auftraege) const;
    // Copies the part feld (within the picture) into ziel, of its size.
    void Kopieren(QImage& ziel, const QRect& feld, bool behalten) const;
    void Ausfuehren(Stueck& stueck, int sx, int sy, const Auftrag& auftrag) const;
    void ZelleLegen(Stueck& stueck, int sx, int sy, int x, int y, const Vorlage& vorlage) const;
    void PunkteLegen(Stueck& stueck, int sx, int sy, int abstand, qint32 farbe) const;
    void SchabloneLegen(Stueck& stueck, int sx, int sy, int x, int y, const QImage& schablone) const;
    // Calls arbeit for every piece that bereich touches, made, with the
    // part of bereich in it (picture pixels).
    void JedesStueck(const QRect& bereich, const std::function<void(Stueck&, int, int, const QRect&)>& arbeit) const;
    QRgb& Pixel(int x, int y) const;
    uchar& Maskenbyte(int x, int y) const;

    // The fill pixel by pixel: on a surface without a cell grid, or where
    // the grid cannot follow a cell the fill reaches.
    QRect Fluten(int x, int y, QRgb neu);
    // The fill on the cell grid; false if a cell reached cannot be followed
    // there (nothing is painted then).
    bool GitterFuellen(int x, int y, QRgb neu, QRect& bereich);
    // The areas of a field; nullptr if it cannot be followed on the grid.
    const Zerlegung* Zerlegen(int feld);
    static bool ZerlegungBauen(Zerlegung& z, int breite, int hoehe, const std::function<bool(int, int)>& frei);
    // Paints the pixels x0..x1 of row y (within the picture).
    void ZeileMalen(int y, int x0, int x1, QRgb farbe);
    // The grid after a cell picture laid at x, y.
    void GitterZelle(int x, int y, int index, int breite, int hoehe);
    // The grid after other drawing over bereich. maske: the interior mask
    // changed there too. beruehrt tells for a cell picture laid at ox, oy
    // whether the drawing reaches its interior within teil (picture
    // pixels); without it every such cell counts as reached.
    void GitterBemalt(const QRect& bereich, bool maske,
                      const std::function<bool(const Vorlage&, int, int, const QRect&)>& beruehrt);
    void Verschmutzen(Feld& feld, int index);
    void GitterNeu();
    QRect FeldRechteck(int index) const;

    int m_breite = 0;
    int m_hoehe = 0;
    int m_spalten = 0;
    int m_zeilen = 0;
    mutable std::vector<Stueck> m_stuecke;
    // Pixels of pieces let go, to be used again (a picture cleared and
    // drawn anew takes no new memory).
    mutable std::vector<Stueck> m_vorrat;
    std::vector<Schicht> m_schichten;
    mutable bool m_nachholen = false;
    QRect m_grenze;
    std::vector<Vorlage> m_vorlagen;
    QHash<qint64, int> m_vorlageNach;
    // Written texts: the picture of each (its set pixels, shared with every
    // surface that writes the same text alike), kept once per text, colour
    // and form. Clearing the picture keeps the texts written since the
    // clearing before (a picture drawn anew writes the same texts).
    struct Schablone
    {
        clsTextbild::Schluessel schluessel;
        std::shared_ptr<const clsTextbild> bild;
        bool benutzt = true;
    };
    std::vector<Schablone> m_schablonen;
    QHash<clsTextbild::Schluessel, int> m_schabloneNach;
    // The whole picture as Bild last gave it, and whether it still holds.
    mutable QImage m_ganz;
    mutable bool m_ganzGueltig = false;
    // The cell grid for fills: its cell size (0: none yet), fields and the
    // areas of fields cut from their pixels.
    int m_feldgroesse = 0;
    int m_feldspalten = 0;
    int m_feldzeilen = 0;
    std::vector<Feld> m_felder;
    std::unordered_map<int, Zerlegung> m_eigene;
    // Drawn on since the last clearing before the grid was set up.
    bool m_vorGitterBemalt = false;
    quint32 m_lauf = 0;
    // The areas the last walk reached and their bounds, while the grid has
    // not changed since (m_gitterstand counts its changes and everything
    // else that may change those areas' pixels), and the colour a fill last
    // gave all of them (a black fill changes the grid).
    std::vector<Knoten> m_letzteKnoten;
    QRect m_letzterBereich;
    QRgb m_letzteFarbe = 0;
    quint64 m_gitterstand = 0;
    quint64 m_letzterStand = ~quint64(0);
    qint32 m_backColor = 0xFFFFFF;
    qint32 m_fillColor = 0;
    qint32 m_foreColor = 0;
    qint16 m_drawMode = 13;
    qint16 m_fillStyle = 1;
    QRect m_geaendert;
};
