#pragma once

#include "app/clsLadeschutz.h"
#include "app/clsRohfeld.h"
#include "diagram/clsZellindex.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class clsDateiSchreiber;
class clsElemente;
class clsFahrstrassen;
class clsGleisbildAnzeige;
class clsZeichenflaeche;
class colElemente;

// One track diagram: its element grid, its file and its window. The window
// is reached through clsGleisbildAnzeige only; without a window factory
// (tools, tests) a diagram has none.
class clsGleisbild : public QObject
{
    Q_OBJECT

public:
    using AnzeigeFabrik = std::function<std::unique_ptr<clsGleisbildAnzeige>(clsGleisbild*)>;

    explicit clsGleisbild(QObject* parent = nullptr);
    // Drops the grid (every element unregisters), then the window.
    ~clsGleisbild() override;

    // "GB" followed by IDNummer, or "System" for the hidden diagram.
    QString Key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    // Storing the name also sets the window title and the project-tree node,
    // unless the name is "System" or the diagram has no key yet.
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    qint32 IDNummer() const { return m_idNummer; }
    void setIDNummer(qint32 nummer) { m_idNummer = nummer; }
    // Full path of the diagram's file, "" until loaded or saved.
    QString Pfad() const { return m_pfad; }
    void setPfad(const QString& pfad) { m_pfad = pfad; }
    qint32 maxX() const { return m_maxX; }
    void setmaxX(qint32 x) { m_maxX = x; }
    qint32 maxY() const { return m_maxY; }
    void setmaxY(qint32 y) { m_maxY = y; }
    // The largest column and row in use: maxX and maxY, or further out
    // where an element lies beyond them.
    QPoint GroessteZelle() const;
    bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool BeimMarkiern() const { return m_beimMarkiern; }
    void setBeimMarkiern(bool wert) { m_beimMarkiern = wert; }
    qint32 Hintergrundfarbe() const { return m_hintergrundfarbe; }
    void setHintergrundfarbe(qint32 farbe) { m_hintergrundfarbe = farbe; }
    qint16 Interface() const { return m_interface; }
    void setInterface(qint16 wert) { m_interface = wert; }

    // The element grid, created on first use. Setting none drops every element.
    colElemente* Elemente();
    void setElemente(std::unique_ptr<colElemente> elemente);

    // The window, created on first use through the installed factory;
    // nullptr without one.
    clsGleisbildAnzeige* Form();
    // The window if one exists, without making one.
    clsGleisbildAnzeige* FormVorhanden() const { return m_form.get(); }
    static void setAnzeigeFabrik(AnzeigeFabrik fabrik);
    // A second cell of a turnout, crossing or box symbol and the way to the
    // cell before it (a third cell reaches its main cell in two steps).
    static bool ZweiteZelle(int typ, int& dx, int& dy);
    // A window that closes or is destroyed by its owner gives itself up: the
    // diagram forgets it without destroying it, counts as not shown, and
    // its text fields lose their labels (the next display makes them anew).
    void FormFreigeben(clsGleisbildAnzeige* fenster);

    // Reads the track diagram file (an empty path reads Pfad again, or asks
    // for a file when there is none) and shows the diagram. False when the
    // file was refused (not a diagram, or a group cut off or damaged): the
    // diagram is then not shown, and Ladefehler() says why. A file that
    // loads but holds groups the writer would not write back (no key, a key
    // twice, lines past the counted groups) gives true, is reported once in
    // Ladefehler() and counts as Unvollstaendig().
    bool Laden(const QString& pfad = QString());
    // Writes the track diagram file: to pfad, else to Pfad, else (and with
    // speichernUnter always) to a file chosen in the save dialog. A file that
    // was not read whole is overwritten only after the user agrees.
    bool Speichern(const QString& pfad = QString(), bool speichernUnter = false);
    // Speichern in its two steps, for a save of several files that writes
    // none before each one can be written. SpeichernVorbereiten chooses the
    // file as Speichern does (ziel gets it) and does all but the last step
    // into datei, each failure told as Speichern tells it; false when the
    // file cannot be written. SpeichernAbschliessen puts the file in place
    // of the old one (false, and told, when that fails).
    bool SpeichernVorbereiten(const QString& pfad, bool speichernUnter, clsDateiSchreiber& datei, QString& ziel);
    bool SpeichernAbschliessen(clsDateiSchreiber& datei, const QString& ziel);
    // The records of the file as a save writes them.
    void Inhalt(clsDateiSchreiber& datei);
    // Opens and draws the window: background, title, saved place, every
    // element, the text fields, the largest used cells (the window widens
    // and heightens to them), the boxes with their trains, the size of the
    // grid when the settings ask for it; in an operating mode the occupancy
    // and, once for each route that touches this diagram, the routes; the
    // grid dots; then the window comes to the front.
    void Anzeigen();
    // Draws cells whose content changed (an edit or its undo) on the
    // window, if there is one: the element each cell holds now in its
    // state, with the number of the train a box holds, or the empty cell.
    // The diagram first grows to hold the cells (Ausdehnen).
    void ZellenZeichnen(const QList<QPoint>& zellen);
    // Makes a cell part of what the window shows: the window's picture,
    // scrolled in its window, grows so that the cell can be seen.
    void Ausdehnen(int x, int y);
    // Switches the occupancy display of the diagram's boxes and contacts off
    // (aus true) or on. Where blocks and sections meet, what is occupied
    // shows: it is drawn after what is free. A block reaches into other
    // diagrams too; to switch them all on, each is drawn with NurFreie, then
    // each with NurBelegte.
    enum class Belegung { Alle, NurFreie, NurBelegte };
    void Belegungausleuchten(bool aus, Belegung welche = Belegung::Alle);

    // What a click on cell x, y does in the current mode: draw, erase or
    // mark (mode 1), the property editor (2), macro steps (3), exit rules
    // (4), stations (8), direct switching (10), or in operation (11 to 13)
    // switching turnouts, setting and releasing routes and the boxes.
    // button 1 left, 2 right; shift is passed on.
    void Click(qint16 x, qint16 y, qint16 shift, qint16 button);

    // Marking a rectangle of cells with the mouse: the press (a marking that
    // exists is cleared instead), each move (the frame follows, the status
    // bar shows the cell) and the release (the rectangle goes to the
    // clipboard's marking).
    void MausStart(qint16 x, qint16 y);
    void MausInBewegung(qint16 x, qint16 y);
    void MausIstFertig(qint16 x, qint16 y);
    // The cell where the marking drag began; 0, 0 outside a drag.
    QPoint MarkierungsStart() const { return QPoint(m_markX, m_markY); }

    // Inverted frames over the picture (marked blocks, selections), in
    // cells. Drawing a frame that is present takes it away again, as a
    // second inverted drawing would. The frames lie apart from the picture,
    // so drawing the diagram again neither loses a frame nor leaves one.
    void RahmenUmschalten(const QRect& zellen);
    QList<QRect> InvertierteRahmen() const { return m_rahmen; }
    // A frame given in pixels, toggled the same way; it keeps its pixels
    // when the cell size changes (the property editor's selection mark).
    void RahmenUmschaltenPixel(const QRect& pixel);
    // Every frame in pixels: those in cells at the present cell size, then
    // those given in pixels.
    QList<QRect> InvertierteRahmenPixel() const;

    // The grid's elements by cell (with its text fields and boxes), made
    // anew when the grid changed.
    const clsZellindex& Zellindex();

    // Why the last Laden failed; "" when it read the file whole.
    QString Ladefehler() const { return m_ladefehler; }
    // The file the diagram was read from when it was refused or read with
    // groups that a save would lose; saving over it asks first.
    QString Unvollstaendig() const { return m_schutz.Unvollstaendig(); }

private:
    void Zeichnen(clsElemente* element, qint16 x, qint16 y);
    void Loeschen(clsElemente* element, qint16 x, qint16 y);
    void Betrieb(clsElemente* element, qint16 button);
    // What the status bar says after a route request by a click, and the
    // check whether it still holds (clsFahrstrassen::Antwort): the refusal
    // (with what to do when its cause may go), or for a route that was set
    // the refusal of the route beyond its target, said as such ("" when
    // there is none).
    static QString KlickErgebnis(clsFahrstrassen* engine, const QString& key, std::function<bool()>& gilt);
    void Auffrischen();
    void RahmenNeuzeichnen(const QRect& pixel);
    // Draws every element whose drawing may reach into a pixel area of the
    // window's picture, in the grid's order (the picture's element layer).
    void ElementeZeichnen(clsZeichenflaeche* bild, const QRect& bereich);

    QString m_key;
    std::unique_ptr<clsGleisbildAnzeige> m_form;
    std::unique_ptr<colElemente> m_elemente;
    QString m_pfad;
    QString m_caption;
    qint32 m_idNummer = 0;
    qint32 m_maxX = 0;
    qint32 m_maxY = 0;
    bool m_visible = false;
    bool m_beimMarkiern = false;
    qint16 m_markX = 0;
    qint16 m_markY = 0;
    QList<QRect> m_rahmen;
    QList<QRect> m_rahmenPixel;
    qint32 m_hintergrundfarbe = 0;
    qint16 m_interface = 0;
    // The reserved field of the file's second line, written back as it was
    // read.
    clsRohfeld m_frei;
    QString m_ladefehler;
    clsLadeschutz m_schutz{QStringLiteral("Gleisbilddatei")};
    clsZellindex m_zellindex;
};
