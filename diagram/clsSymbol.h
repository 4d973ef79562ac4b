#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class clsElemente;
class clsSettings;
class clsSymbolblaetter;
class clsZeichenflaeche;

// Turns symbol numbers into pixels: draws one cell of a diagram in the
// state of its element, colours tracks in a status colour, draws the grid
// dots, and keeps the cell size and the symbol chosen in the toolbox.
//
// The tiles come from the symbol sheets of the toolbox (clsSymbolblaetter),
// which the renderer owns. Each tile is laid over the background cell once
// and kept, so drawing a cell is one copy of a finished cell.
class clsSymbol : public QObject
{
    Q_OBJECT

public:
    // Key colour of transparent tile pixels (&HFF00FF).
    static constexpr qint32 Transparenzfarbe = 0xFF00FF;

    // Without settings the renderer draws with the defaults (white
    // background, grid shown, no interlocking symbols).
    explicit clsSymbol(clsSettings* einstellungen = nullptr, QObject* parent = nullptr);
    ~clsSymbol() override;

    // Cell size in pixels: 21, 25 or 29 (other values are refused). Setting it
    // sets modVantrel::RasterX and RasterY, lays out the toolbox again and
    // composes the tiles anew at the new size.
    qint32 Symbolgroesse() const { return m_groesse; }
    void setSymbolgroesse(qint32 groesse);
    // The symbol chosen in the toolbox; setting it shows its category.
    qint16 SymbolNummer() const { return m_nummer; }
    void setSymbolNummer(qint16 nummer);
    // Whether a symbol has been chosen at all: until then drawing places
    // nothing (0 is a symbol of its own, the three-way turnout).
    bool SymbolGewaehlt() const { return m_gewaehlt; }
    // Whether the toolbox was last asked to be shown. Showing places it at
    // the remembered place; hiding remembers where it was.
    bool Toolbox() const { return m_toolbox; }
    void setToolbox(bool zeigen);

    // Category text of a symbol number; "" for numbers without one.
    static QString Bereichstext(int nummer);
    // Sheet and tile of a number before the state of an element is looked at.
    static void Adresse(int nummer, int& blatt, int& kachel);

    clsSymbolblaetter* Blaetter() const { return m_blaetter.get(); }
    clsSettings* Einstellungen() const;

    // Draws (true) or paints over (false) the grid dots of a whole picture.
    void Rastern(clsZeichenflaeche* Bild, bool Anzeigen);
    // Draws cell x, y of the picture: the symbol Nummer in the state of
    // Element (none for toolbox cells and erasing; 999 erases), its companion
    // cells and its number text. FarbeErhalten keeps the status colour around
    // a signal that is redrawn.
    void SymbolZeichnen(clsZeichenflaeche* Bild, qint16 x, qint16 y, qint16 Nummer, clsElemente* Element,
                        bool FarbeErhalten);
    // Colours the track of cell x, y on the window of the element's diagram
    // from the probe points in Bereiche: 1 left, 2 bottom, 4 right, 8 top,
    // 16 centre; edge probes lie Versatz pixels inward.
    void Ausleuchten(clsElemente* Element, int Bereiche, qint32 Farbe, qint32 x, qint32 y, qint16 Versatz);

    // The tile a number shows in the state of an element at cell x, y, and
    // the partner signal that is drawn again with it (none when none).
    struct Kachelwahl
    {
        int Blatt = 0;
        int Kachel = 0;
        clsElemente* Partner = nullptr;
    };
    Kachelwahl KachelWaehlen(qint16 x, qint16 y, qint16 Nummer, clsElemente* Element) const;

    // The finished cell picture of a tile at the current size, as it is
    // copied into a picture; a null picture for a tile that does not exist.
    QImage Zellbild(int Blatt, int Kachel);

    // How far the drawing of one element of a diagram (SymbolZeichnen) can
    // reach beyond its own cell, at most, when no name is longer than
    // zeichen characters (see clsTextbild::Laenge): its companion cells, a
    // partner signal drawn with it, its name.
    QMargins Reichweite(int zeichen) const;

private:
    struct Zelle
    {
        QImage bild;
        std::vector<uchar> maske;
        bool fertig = false;
    };

    void Zeichnen(clsZeichenflaeche* Bild, qint16 x, qint16 y, qint16 Nummer, clsElemente* Element, bool FarbeErhalten);
    void KachelZeichnen(clsZeichenflaeche* Bild, int Blatt, int Kachel, int x, int y);
    Zelle* ZelleHolen(int Blatt, int Kachel);
    void DCsAnlegen();
    void DCsFreigeben();
    qint16 Modus() const;
    void RasterGesetzt(bool raster);
    void HintergrundGesetzt(qint32 farbe);

    QPointer<clsSettings> m_einstellungen;
    std::unique_ptr<clsSymbolblaetter> m_blaetter;
    qint32 m_groesse = 21;
    qint16 m_nummer = 0;
    bool m_gewaehlt = false;
    bool m_toolbox = false;
    // The finished tiles, a set for each cell size used: a change back to a
    // size finds its tiles made, unless the background cell they lie on
    // changed meanwhile.
    struct Zellsatz
    {
        std::vector<std::vector<Zelle>> zellen;
        QImage hintergrund;
    };
    std::map<int, Zellsatz> m_zellsaetze;
    Zellsatz* m_zellsatz = nullptr;
    quint32 m_hintergrundStand = 0;
    int m_tiefe = 0;
    QList<clsElemente*> m_partnerKette;
};
