#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <memory>

class clsSymbol;
class clsSymbolgrafik;
class clsToolboxAnzeige;
class clsZeichenflaeche;

// The drawing toolbox as keeper of the symbol sheets: the ten sheets at the
// tile size that goes with the cell size, the background cell under every
// tile, the tile the renderer draws, the four pictures of tool cells and the
// caption naming the category of the chosen symbol. The toolbox window shows
// these and reports the chosen symbol; the renderer draws from them. All of
// it works without a window.
class clsSymbolblaetter : public QObject
{
    Q_OBJECT

public:
    static constexpr int Werkzeugbilder = 4;
    static constexpr int Werkzeugzeilen = 10;

    // Loads the sheets for the cell size in force (modVantrel::RasterX).
    explicit clsSymbolblaetter(QObject* parent = nullptr);
    ~clsSymbolblaetter() override;

    // Sheet i (0 to 9) at the current tile size, four tiles wide.
    const QImage& pccSymole(int index) const;
    // One tile of a sheet as a picture; a null picture for a tile that is
    // not on the sheet.
    QImage GraphicCell(int blatt, int kachel) const;
    const clsSymbolgrafik& Satz() const { return *m_satz; }
    int Kachelgroesse() const;

    // One cell in the diagram background colour; with the grid shown, its
    // top left pixel carries the grid dot.
    const QImage& picHintergrund() const { return m_hintergrund; }
    // Counts every change of the background cell.
    quint32 HintergrundStand() const { return m_stand; }
    qint32 Hintergrundfarbe() const { return m_farbe; }
    // A new background colour: the cell takes it whole; with the grid
    // setting on, the grid dot (&H404040) is set again.
    void Hitergrundfarbe(qint32 farbe);
    // Sets one pixel of the background cell (the grid dot at 0, 0).
    void HintergrundPSet(int x, int y, qint32 farbe);

    // The tile the renderer draws next.
    void setAktSymbol(int blatt, int kachel);
    QImage picAktSymbol() const;

    // Caption of the category of the chosen symbol.
    QString lblBereich() const { return m_bereich; }
    void setlblBereich(const QString& text);

    // The renderer that draws the tool cells and takes the chosen symbol.
    clsSymbol* ParentClass() const;
    void setParentClass(clsSymbol* symbol);

    // Lays the toolbox out again for the cell size in force: the sheets of
    // the tile size that goes with it, the one-cell background and the tool
    // pictures at the new size.
    void RasterAendern();
    // Draws the tool cells: in tool picture k, cell column c, row r, the
    // symbol 100 k + 4 r + c.
    void WeitereSymbole();
    clsZeichenflaeche* picTools(int index) const;

    // The toolbox window, if there is one.
    clsToolboxAnzeige* Anzeige() const { return m_anzeige; }
    void setAnzeige(clsToolboxAnzeige* anzeige) { m_anzeige = anzeige; }

    // --- choosing in the toolbox ----------------------------------------------
    // Pixels of a tool cell: the tool pictures follow the cell size, and so
    // do the frame and the mouse.
    int Werkzeugzelle() const { return Rastermass(); }
    // The tool picture shown (0 to 3).
    int SichtbaresBild() const { return m_sichtbaresBild; }
    void setSichtbaresBild(int bild);
    // The symbol chosen in the tool pictures, the main cell and the picture
    // its frame is drawn around, and whether a frame has been drawn.
    qint16 GewaehltesSymbol() const { return m_gewaehlt; }
    int AuswahlSpalte() const { return m_auswahlSpalte; }
    int AuswahlZeile() const { return m_auswahlZeile; }
    int AuswahlBild() const { return m_auswahlBild; }
    bool AuswahlGezeigt() const { return m_auswahlGezeigt; }
    // Draws the frame around the tool symbol in cell spalte, zeile of tool
    // picture bild, or takes it away when it is drawn (as an inverted frame
    // drawn twice). A companion cell of a multi-cell symbol moves spalte or
    // zeile to the symbol's main cell, and the caller sees the moved values.
    // A cell without a symbol of its own gets a frame of a single pixel.
    void Markieren(int& spalte, int& zeile, int bild);
    // The frames drawn over a tool picture, in its pixels.
    QList<QRect> Rahmen(int bild) const;
    // A press at pixel x, y of tool picture bild: the frame moves to the
    // symbol there, which becomes the chosen one (also an empty cell).
    void SymbolWaehlen(int bild, int x, int y);
    // Before the toolbox shows, a symbol is chosen when none is yet: the
    // straight track, so a drawing click always places something.
    void Vorwahl();
    // The drawing tool: 0 place, 1 erase, 2 mark (PaintMode of the root).
    // Choosing place or erase takes a shown block marking away.
    void WerkzeugWaehlen(int werkzeug);

Q_SIGNALS:
    void BereichGeaendert(const QString& text);
    // The chosen symbol, a frame or the tool picture shown changed.
    void AuswahlGeaendert();

private:
    int Rastermass() const;
    void Waehlen(int bild, int spalte, int zeile);

    // A frame over a tool picture in cells; a frame of no cells is a single
    // pixel at the top left of its cell.
    struct Rahmenzellen
    {
        int bild;
        QRect zellen;
        bool operator==(const Rahmenzellen&) const = default;
    };

    const clsSymbolgrafik* m_satz = nullptr;
    QImage m_hintergrund;
    qint32 m_farbe = 0xFFFFFF;
    quint32 m_stand = 0;
    int m_aktBlatt = 3;
    int m_aktKachel = 9;
    QString m_bereich;
    QPointer<clsSymbol> m_parent;
    std::array<std::unique_ptr<clsZeichenflaeche>, Werkzeugbilder> m_werkzeuge;
    clsToolboxAnzeige* m_anzeige = nullptr;
    int m_sichtbaresBild = 0;
    qint16 m_gewaehlt = 0;
    int m_auswahlSpalte = 0;
    int m_auswahlZeile = 0;
    int m_auswahlBild = 0;
    bool m_auswahlGezeigt = false;
    QList<Rahmenzellen> m_rahmen;
};
