// Symbol renderer: which tile a symbol shows in the state of its element,
// how a cell is composed over the background cell, companion cells, number
// texts, grid dots, cell sizes, the toolbox's sheets and caption, and the
// redraws that elements, diagrams and settings start.
#include "Testumgebung.h"

#include "app/clsDateiLeser.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsSymbolgrafik.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "editor/clsSymbolblaetter.h"
#include "editor/clsToolboxAnzeige.h"
#include "stations/clsBahnhof.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace {

// One step off black, so that number texts can be told from track outlines and grid dots, which
// are drawn in colour 0.
constexpr qint32 Textfarbe = 0x010101;

// Stands in for the toolbox window: it records where it is shown and hands its position back when
// hidden. A case can move the "window" simply by assigning x and y between the two calls.
class TestToolbox : public clsToolboxAnzeige
{
public:
    void Zeigen(float links, float oben) override
    {
        sichtbar = true;
        x = links;
        y = oben;
        gezeigtBei << QPointF(links, oben);
    }
    // The position goes out through the reference parameters. toolboxPlatz() expects to find these
    // two values in the settings afterwards.
    void Verbergen(float& links, float& oben) override
    {
        sichtbar = false;
        links = x;
        oben = y;
    }
    bool sichtbar = false;
    float x = 0, y = 0;
    QList<QPointF> gezeigtBei;
};

} // namespace

// Qt Test runs each private slot between init() and cleanup(), so each case gets its own
// application, window factory and empty diagram. All cases draw into the one picture that Bild()
// returns and compare pixels or tile numbers. Coordinates passed to the helpers are cells unless a
// QRect or a call to Point() says pixels.
class tst_Symbol : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;
    // Its static Letzte is how Bild() reaches the window, so the factory has to live as long as a
    // case draws.
    std::unique_ptr<clsTestBildAnzeige::Fabrik> m_fabrik;
    // Not deleted here; init() sets it anew for each case.
    clsGleisbild* m_gb = nullptr;
    QTemporaryDir m_ordner;

    clsSymbol* Symbol() const { return (*m_app)->Symbol(); }
    clsSettings* Einstellungen() const { return (*m_app)->Settings(); }
    clsZeichenflaeche* Bild() const { return &clsTestBildAnzeige::Fabrik::Letzte->Flaeche; }

    // The key is built from the cell, so an element is found again by its coordinates alone.
    // Placing an element draws nothing, and several cases rely on that: the picture changes only
    // with SymbolZeichnen(), a state change or Anzeigen().
    clsElemente* Setzen(int typ, int x, int y)
    {
        QString key = colElemente::Schluessel(x, y);
        return m_gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), m_gb);
    }
    clsElemente* Element(int x, int y) const { return m_gb->Elemente()->Item(colElemente::Schluessel(x, y)); }

    // Puts a train into a box the way the diagram file links it.
    void ZugEinstellen(clsElemente* box)
    {
        // kachelwahl() calls this more than once within one application, so the train is created
        // only if it is not there yet. It has to exist before the record below is read, because
        // the record refers to it by its name "Z1" only.
        if (!(*m_app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1")))
            m_app->NeuerZug(QStringLiteral("Z1"), m_app->NeuerZugTyp(QStringLiteral("IC")), 123);
        const QString pfad = m_ordner.filePath(QStringLiteral("box.txt"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("310,201,\"\",201,\"\",\"\",0,0,\"Z1\",0,0\r\n");
        // QFile buffers its writes; without closing first, the reader could open a file that is
        // still empty.
        datei.close();
        clsDateiLeser leser;
        QVERIFY(leser.Oeffnen(pfad));
        QVERIFY(box->ZugBox()->Laden(leser, QStringLiteral("Version 1.1")));
        // Loading may succeed without the link being made, so the train itself is checked too.
        QVERIFY(box->ZugBox()->Zug());
    }

    // Cuts one cell out of the picture. The current symbol size is used, so it follows a change of
    // size: at 21 pixels cell 2,2 starts at pixel 42,42, at 25 pixels at 50,50.
    QImage Zelle(int x, int y) const
    {
        const int s = Symbol()->Symbolgroesse();
        return Bild()->Bild().copy(x * s, y * s, s, s);
    }
    // Compares a whole cell pixel by pixel with the composed tile, background and grid dot
    // included. The check macros return from this function only, so the calling case runs on after
    // a failure, and a helper that uses them must return void.
    void ZelleIst(int x, int y, int blatt, int kachel)
    {
        const QImage soll = Symbol()->Zellbild(blatt, kachel);
        // A null image means that there is no such tile. It is reported on its own, so that a
        // wrong expectation is not mistaken for a wrong drawing.
        QVERIFY2(!soll.isNull(), qPrintable(QStringLiteral("Blatt %1 Kachel %2").arg(blatt).arg(kachel)));
        QVERIFY2(Zelle(x, y) == soll,
                 qPrintable(QStringLiteral("Zelle %1,%2 ist nicht Blatt %3 Kachel %4").arg(x).arg(y).arg(blatt).arg(kachel)));
    }
    // Pixels of the text colour in a rectangle of the picture.
    int Textpunkte(const QRect& r) const
    {
        int n = 0;
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive bounds: top 34 and height 8 covers rows 34 to 41.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (Bild()->Point(x, y) == Textfarbe)
                    ++n;
        return n;
    }

private Q_SLOTS:
    void init()
    {
        // The cell size is global and outlives the application; groessen() changes it. It is reset
        // before the application is built.
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        // 420 by 315 pixels are 20 by 15 cells of 21 pixels, so the valid cells run from 0,0 to
        // 19,14.
        m_fabrik = std::make_unique<clsTestBildAnzeige::Fabrik>(420, 315);
        m_gb = m_app->NeuesGleisbild();
        m_gb->Anzeigen();
        // If a check in init() fails, Qt Test does not run the case, so no case draws without a
        // visible window.
        QVERIFY(m_gb->Visible());
    }
    void cleanup()
    {
        // The settings go to the store with the root: every case leaves the
        // defaults behind for the next one.
        if (m_app) {
            clsSettings* st = Einstellungen();
            st->setESTWSignale(false);
            st->setRaster(true);
            st->setFarbeGleisbildhintergrund(0xFFFFFF);
            st->setToolBoxX(1000);
            st->setToolBoxY(1000);
        }
        // The reverse of the order in init(): the application goes while the window factory still
        // exists.
        m_app.reset();
        m_fabrik.reset();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    // The tile each symbol shows in each state, from the examples of the
    // drawing rules.
    void kachelwahl()
    {
        // One row of the table: how to build the situation, what to ask for and which sheet and
        // tile must come out.
        struct Fall
        {
            const char* name;
            // Called in the loop and not while the table is built, because each row needs the
            // diagram to itself. It may return null, but then the row has to give number and cell
            // itself, since -1 is resolved through the element.
            std::function<clsElemente*()> aufbau; // returns the element to draw
            int nummer;                           // -1: the element's type
            int x, y;                             // -1: the element's cell
            int blatt, kachel;
        };
        // Returns a function that builds the turnout later. It captures by value because typ and
        // stellung are gone by the time the loop calls it.
        auto weiche = [this](int typ, bool stellung) {
            return [=, this] {
                clsElemente* e = Setzen(typ, 2, 2);
                e->Weicheninfo1()->setStellung(stellung);
                return e;
            };
        };
        // Signal tiles lie in rows of four with one column per direction, and the column is the
        // type modulo 4. Type 130 with tile 30: 130 % 4 = 2 and 30 = 7 * 4 + 2. Signal type and
        // aspect choose the row. Type 9 on signal 129 and aspect 3 on distant signal 137 both end
        // in the first row, at tile 1.
        auto signal = [this](int typ, int art, int signaltyp, int stellung) {
            return [=, this] {
                clsElemente* e = Setzen(typ, 5, 5);
                e->Signalinfo()->setSignalArt(qint16(art));
                e->Signalinfo()->setSignaltyp(qint16(signaltyp));
                e->Signalinfo()->setStellung(qint16(stellung));
                return e;
            };
        };
        // A distant signal 137 above its main signal 129.
        auto vorsignalPaar = [this](int hauptStellung, int vorStellung, int vorTyp) {
            // The distant signal is returned, so the rows state its tile and not that of the main
            // signal. Under a main signal with aspect 0 it gets the dark tile 65 although its own
            // aspect is 1; with aspect 1 on the main signal the same distant signal gets 57.
            return [=, this] {
                clsElemente* haupt = Setzen(129, 5, 5);
                clsElemente* vor = Setzen(137, 5, 4);
                haupt->Signalinfo()->setStellung(qint16(hauptStellung));
                vor->Signalinfo()->setSignaltyp(qint16(vorTyp));
                vor->Signalinfo()->setStellung(qint16(vorStellung));
                vor->Signalinfo()->setHVKombination(true);
                return vor;
            };
        };
        // In the plain cases the tile is the symbol number within its hundred: 5 is tile 5 of
        // sheet 0, 210 is tile 10 of sheet 6 and 332 is tile 32 of sheet 7. A thrown turnout keeps
        // its tile number and moves to sheet 2.
        const QList<Fall> faelle{
            {"Weiche 5 gerade", weiche(5, false), -1, -1, -1, 0, 5},
            {"Weiche 5 abzweigend", weiche(5, true), -1, -1, -1, 2, 5},
            {"DKW 16 abzweigend", weiche(16, true), -1, -1, -1, 2, 16},
            {"3-Weg 2 erster Antrieb",
             [this] {
                 clsElemente* e = Setzen(2, 2, 2);
                 e->Weicheninfo1()->setStellung(true);
                 return e;
             },
             -1, -1, -1, 2, 2},
            {"3-Weg 2 zweiter Antrieb",
             [this] {
                 // Both drives are set and the second one decides: sheet 3 instead of the sheet 2
                 // of the row above.
                 clsElemente* e = Setzen(2, 2, 2);
                 e->Weicheninfo1()->setStellung(true);
                 e->Weicheninfo2()->setStellung(true);
                 return e;
             },
             -1, -1, -1, 3, 2},
            {"3-Weg 2 gerade", [this] { return Setzen(2, 2, 2); }, -1, -1, -1, 0, 2},
            {"Gleis 24", [this] { return Setzen(24, 1, 1); }, -1, -1, -1, 0, 24},
            {"Gleis 28 mit Kontakt",
             [this] {
                 clsElemente* e = Setzen(28, 1, 1);
                 e->setMitKontakt(true);
                 return e;
             },
             -1, -1, -1, 2, 28},
            {"Gleis 28 mit Grenze",
             [this] {
                 // The distance to the tile with a boundary depends on the track: type 28 moves on
                 // by four to 32, type 24 in the next row by one to 25. A contact, in contrast,
                 // keeps the track's own tile number on sheet 2.
                 clsElemente* e = Setzen(28, 1, 1);
                 e->setUeGrenze(-1);
                 return e;
             },
             -1, -1, -1, 2, 32},
            {"Gleis 24 mit Grenze",
             [this] {
                 clsElemente* e = Setzen(24, 1, 1);
                 e->setUeGrenze(-1);
                 return e;
             },
             -1, -1, -1, 2, 25},
            {"Gleis 26 mit Kontakt",
             [this] {
                 clsElemente* e = Setzen(26, 1, 1);
                 e->setMitKontakt(true);
                 return e;
             },
             -1, -1, -1, 2, 26},
            {"Fortsetzung 37 heraus",
             [this] {
                 // The direction shifts the tile by whole rows of four: direction 2 adds 8 (37
                 // becomes 45), direction 1 adds 4 (36 becomes 40 in the next row).
                 clsElemente* e = Setzen(37, 1, 1);
                 e->Verkuepfen()->setRichtung(2);
                 return e;
             },
             -1, -1, -1, 0, 45},
            {"Fortsetzung 36 hinein",
             [this] {
                 clsElemente* e = Setzen(36, 1, 1);
                 e->Verkuepfen()->setRichtung(1);
                 return e;
             },
             -1, -1, -1, 0, 40},
            // An empty box closes the ends whose side it does not monitor.
            {"Box 114 leer, Bereich unten, oben",
             [this] {
                 // With 2 the box monitors its lower end, so the top end is closed: tile 8. With
                 // the value left alone, neuZeichnen() expects the open top, tile 9.
                 clsElemente* e = Setzen(114, 3, 1);
                 e->setUeGrenze(2);
                 return e;
             },
             114, 3, 1, 9, 8},
            {"Box 114 leer, Bereich unten, Mitte",
             [this] {
                 // The main element is passed together with the number and cell of one of its
                 // other parts: 114, 118 and 122 are the three cells of an upright box from top to
                 // bottom, 124, 125 and 126 those of a lying one from left to right.
                 clsElemente* e = Setzen(114, 3, 1);
                 e->setUeGrenze(2);
                 return e;
             },
             118, 3, 2, 9, 12},
            {"Box 114 leer, Bereich unten, unten",
             [this] {
                 clsElemente* e = Setzen(114, 3, 1);
                 e->setUeGrenze(2);
                 return e;
             },
             122, 3, 3, 9, 17},
            {"Box 114 besetzt, oben",
             [this] {
                 // An occupied box leaves sheet 9 and shows the tile of its own number on sheet 1:
                 // 114 gives 14 and 122 gives 22.
                 clsElemente* e = Setzen(114, 3, 1);
                 ZugEinstellen(e);
                 return e;
             },
             114, 3, 1, 1, 14},
            {"Box 114 besetzt, unten",
             [this] {
                 clsElemente* e = Setzen(114, 3, 1);
                 ZugEinstellen(e);
                 return e;
             },
             122, 3, 3, 1, 22},
            {"Box 124 leer, Bereich links, links",
             [this] {
                 clsElemente* e = Setzen(124, 1, 6);
                 e->setUeGrenze(1);
                 return e;
             },
             124, 1, 6, 9, 4},
            {"Box 124 leer, Bereich links, rechts",
             [this] {
                 // With 1 the box monitors its left end, so the right end is closed and gets tile
                 // 2. The open right end is tile 6, as in begleitzellen().
                 clsElemente* e = Setzen(124, 1, 6);
                 e->setUeGrenze(1);
                 return e;
             },
             126, 3, 6, 9, 2},
            {"Box 124 leer, beide Grenzen, rechts",
             [this] {
                 // The value -1 gives the right end the same closed tile 2 as the value 1 does.
                 clsElemente* e = Setzen(124, 1, 6);
                 e->setUeGrenze(-1);
                 return e;
             },
             126, 3, 6, 9, 2},
            {"Boxzelle 118 ohne Hauptzelle", [this] { return Setzen(118, 8, 8); }, -1, -1, -1, 9, 12},
            {"Boxzelle 122 ohne Hauptzelle", [this] { return Setzen(122, 8, 8); }, -1, -1, -1, 9, 16},
            {"Boxzelle 125 ohne Hauptzelle", [this] { return Setzen(125, 8, 8); }, -1, -1, -1, 9, 1},
            {"Boxzelle 126 ohne Hauptzelle", [this] { return Setzen(126, 8, 8); }, -1, -1, -1, 9, 2},
            {"Lichtsignal 130 Typ 3 Stellung 3", signal(130, 0, 3, 3), -1, -1, -1, 4, 30},
            {"Lichtsignal 128 Typ 1 Stellung 1", signal(128, 0, 1, 1), -1, -1, -1, 4, 12},
            {"Lichtsignal 131 Typ 4 Stellung 1", signal(131, 0, 4, 1), -1, -1, -1, 4, 39},
            {"Lichtsignal 129 Typ 9 Stellung 1", signal(129, 0, 9, 1), -1, -1, -1, 4, 1},
            {"Formsignal 131 Typ 2 Stellung 2", signal(131, 1, 2, 2), -1, -1, -1, 5, 19},
            {"Formsignal 130 Typ 3 Stellung 1", signal(130, 1, 3, 1), -1, -1, -1, 5, 2},
            {"Formvorsignal 139 Typ 1 Stellung 1", signal(139, 1, 1, 1), -1, -1, -1, 5, 43},
            {"Formvorsignal 136 Typ 0 Stellung 0", signal(136, 1, 0, 0), -1, -1, -1, 5, 28},
            {"Lichtvorsignal 138 Stellung 2", signal(138, 0, 0, 2), -1, -1, -1, 4, 50},
            {"Lichtvorsignal 137 Stellung 3", signal(137, 0, 0, 3), -1, -1, -1, 4, 1},
            {"Lichtvorsignal am dunklen Hauptsignal", vorsignalPaar(0, 1, 0), -1, -1, -1, 4, 65},
            {"Lichtvorsignal am Hauptsignal Fahrt", vorsignalPaar(1, 1, 0), -1, -1, -1, 4, 57},
            {"Lichtvorsignal kombiniert ohne Partner",
             [this] {
                 // A missing partner does not make the distant signal dark. Tile 52 lies in the
                 // same row as the 53 that partnerNeuZeichnen() expects for 137 under a main
                 // signal with aspect 1, while the dark row is the one with 65.
                 clsElemente* e = Setzen(136, 5, 5);
                 e->Signalinfo()->setHVKombination(true);
                 return e;
             },
             -1, -1, -1, 4, 52},
            {"Löschen", [] { return nullptr; }, 999, 3, 3, 3, 9},
            {"Symbol 0 ohne Element", [] { return nullptr; }, 0, 3, 3, 0, 0},
            {"Symbol 210", [] { return nullptr; }, 210, 3, 3, 6, 10},
            {"Symbol 310", [] { return nullptr; }, 310, 3, 3, 7, 10},
            {"Bahnhof", [this] { return Setzen(332, 1, 9); }, -1, -1, -1, 7, 32},
        };
        for (const Fall& f : faelle) {
            // Throws out the elements of the previous row; a signal left standing could be taken
            // as a partner and change the choice. Setzen() adds to Elemente() right afterwards, so
            // the diagram has to provide a new collection after null.
            m_gb->setElemente(nullptr);
            clsElemente* e = f.aufbau();
            const int nummer = f.nummer >= 0 ? f.nummer : e->Typ();
            const int x = f.x >= 0 ? f.x : e->x();
            const int y = f.y >= 0 ? f.y : e->y();
            const clsSymbol::Kachelwahl w = Symbol()->KachelWaehlen(qint16(x), qint16(y), qint16(nummer), e);
            const QString ist = QStringLiteral("%1: Blatt %2 Kachel %3").arg(QString::fromUtf8(f.name)).arg(w.Blatt).arg(w.Kachel);
            // The choice is checked before the drawing, so a failure tells which of the two is
            // wrong. It also ends the whole case, so the rows after it are not run.
            QVERIFY2(w.Blatt == f.blatt && w.Kachel == f.kachel, qPrintable(ist));
            // The cell is drawn with that tile.
            Symbol()->SymbolZeichnen(Bild(), qint16(x), qint16(y), qint16(nummer), e, false);
            ZelleIst(x, y, f.blatt, f.kachel);
        }
    }

    void stellwerkssymbole()
    {
        // With this setting signals take their tiles from sheet 8; row and column work as on the
        // other signal sheets.
        Einstellungen()->setESTWSignale(true);
        // Asks for the choice afresh on each call, so a state can be changed and checked without
        // drawing. The QPoint merely holds the pair of sheet and tile.
        auto kachel = [this](clsElemente* e) {
            const clsSymbol::Kachelwahl w = Symbol()->KachelWaehlen(e->x(), e->y(), e->Typ(), e);
            return QPoint(w.Blatt, w.Kachel);
        };
        clsElemente* haupt = Setzen(130, 5, 5);
        haupt->Signalinfo()->setSignaltyp(3);
        haupt->Signalinfo()->setStellung(3);
        // 130 % 4 gives column 2, so the tiles expected for this signal are all 4 * row + 2: 30 is
        // row 7, 6 is row 1 and 10 is row 2.
        QCOMPARE(kachel(haupt), QPoint(8, 30));
        haupt->Signalinfo()->setStellung(0);
        QCOMPARE(kachel(haupt), QPoint(8, 6));
        haupt->Signalinfo()->setSignaltyp(0);
        QCOMPARE(kachel(haupt), QPoint(8, 2));
        haupt->Signalinfo()->setStellung(1);
        QCOMPARE(kachel(haupt), QPoint(8, 10));
        // Combined without partner record: as with a partner at stop.
        haupt->Signalinfo()->setHVKombination(true);
        QCOMPARE(kachel(haupt), QPoint(8, 18));
        haupt->Signalinfo()->setSignaltyp(4);
        QCOMPARE(kachel(haupt), QPoint(8, 38));

        // A combined distant signal is plain track; its main signal is drawn again.
        haupt->Signalinfo()->setSignaltyp(0);
        // The cell left of main signal 130 is one where the two find each other. The next check
        // makes sure of the link before the tiles that depend on it are compared.
        clsElemente* vor = Setzen(138, 4, 5);
        vor->Signalinfo()->setHVKombination(true);
        QCOMPARE(vor->Signalinfo()->HVParnter(), haupt->Signalinfo());
        const clsSymbol::Kachelwahl w = Symbol()->KachelWaehlen(4, 5, 138, vor);
        QCOMPARE(QPoint(w.Blatt, w.Kachel), QPoint(0, 24));
        // Besides the tile, the choice names the element that SymbolZeichnen() has to draw again
        // along with this one.
        QCOMPARE(w.Partner, haupt);
        QCOMPARE(kachel(haupt), QPoint(8, 18)); // the distant signal shows 0
        vor->Signalinfo()->setStellung(1);
        QCOMPARE(kachel(haupt), QPoint(8, 14));
        // Only the distant signal is drawn. That the main signal's cell 5,5 shows its new tile 14
        // afterwards proves the redraw of the partner.
        Symbol()->SymbolZeichnen(Bild(), 4, 5, 138, vor, false);
        ZelleIst(4, 5, 0, 24);
        ZelleIst(5, 5, 8, 14);
        // Not combined: own distant tiles.
        clsElemente* allein = Setzen(136, 9, 9);
        QCOMPARE(kachel(allein), QPoint(8, 20));
        allein->Signalinfo()->setStellung(1);
        QCOMPARE(kachel(allein), QPoint(8, 24));
        clsElemente* oben = Setzen(136, 8, 9);
        oben->Signalinfo()->setHVKombination(true);
        // The combination alone makes it plain track, even with no main signal beside it. The
        // track tile follows the signal's direction: 24 for 138 and 26 for 136.
        QCOMPARE(kachel(oben), QPoint(0, 26));
    }

    // A light main signal that is combined draws its distant signal again
    // with its new aspect; two signals paired with each other stop after one
    // round.
    void partnerNeuZeichnen()
    {
        clsElemente* haupt = Setzen(129, 5, 5);
        clsElemente* vor = Setzen(137, 5, 4);
        vor->Signalinfo()->setHVKombination(true);
        haupt->Signalinfo()->setHVKombination(true);
        haupt->Signalinfo()->setStellung(0); // redraws through the window
        // Nothing has drawn cell 5,4 directly, so it can show tile 65 only if the main signal's
        // setter drew the partner as well.
        ZelleIst(5, 4, 4, 65);
        haupt->Signalinfo()->setStellung(1);
        ZelleIst(5, 5, 4, 5);
        // The distant signal's own aspect has not changed. Tile 53 in place of the dark 65 comes
        // from the main signal's new aspect alone.
        ZelleIst(5, 4, 4, 53);

        // Two main signals, each the partner of the other: drawing one asks for the other, which
        // asks for the first again. Without a stop this would recurse without end.
        clsElemente* a = Setzen(128, 9, 9);
        clsElemente* b = Setzen(129, 9, 10);
        a->Signalinfo()->setHVKombination(true);
        b->Signalinfo()->setHVKombination(true);
        QCOMPARE(a->Signalinfo()->HVParnter(), b->Signalinfo());
        Symbol()->SymbolZeichnen(Bild(), 9, 9, 128, a, false);
        ZelleIst(9, 9, 4, 0);
        // The second signal was not drawn by the case itself, so the one round did reach it.
        ZelleIst(9, 10, 4, 1);
    }

    // Transparent pixels show the background cell: its colour and the grid
    // dot at the top left pixel; erasing leaves just that.
    void hintergrundUndLoeschen()
    {
        const int s = 21;
        Symbol()->SymbolZeichnen(Bild(), 2, 2, 24, nullptr, false);
        QCOMPARE(Bild()->Point(2 * s, 2 * s), 0);        // grid dot
        QCOMPARE(Bild()->Point(2 * s + 3, 2 * s + 3), 0xFFFFFF);
        // At 21 pixels the track's interior runs through row 10 of the cell and its outline
        // through row 8. Later checks use the same two rows.
        QCOMPARE(Bild()->Point(2 * s + 5, 2 * s + 10), 0xFFFFFF); // track interior
        QCOMPARE(Bild()->Point(2 * s + 5, 2 * s + 8), 0);        // outline
        // Interior and background are both white here, so colour cannot tell them apart; the
        // picture keeps its own mark for interior pixels.
        QVERIFY(Bild()->Innen(2 * s + 5, 2 * s + 10));
        Symbol()->SymbolZeichnen(Bild(), 2, 2, 999, nullptr, false);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                QCOMPARE(Bild()->Point(2 * s + x, 2 * s + y), x == 0 && y == 0 ? 0 : 0xFFFFFF);
        // Erasing has to clear the interior mark too, which the colour check above could not
        // notice.
        QVERIFY(!Bild()->Innen(2 * s + 5, 2 * s + 10));

        // A new background colour: the toolbox cell takes it with the grey
        // grid dot; a drawn cell shows it.
        Einstellungen()->setFarbeGleisbildhintergrund(0x00FFFF);
        QCOMPARE(Symbol()->Blaetter()->Hintergrundfarbe(), 0x00FFFF);
        // The cell was drawn by number with no element behind it in the diagram, so the case draws
        // it again itself after each setting.
        Symbol()->SymbolZeichnen(Bild(), 2, 2, 24, nullptr, false);
        QCOMPARE(Bild()->Point(2 * s + 3, 2 * s + 3), 0x00FFFF);
        // On the new background the grid dot is grey, while on white it was black.
        QCOMPARE(Bild()->Point(2 * s, 2 * s), 0x404040);
        QCOMPARE(Bild()->Point(2 * s + 5, 2 * s + 10), 0xFFFFFF);
        // Grid off: the dot takes the background colour.
        Einstellungen()->setRaster(false);
        Symbol()->SymbolZeichnen(Bild(), 2, 2, 24, nullptr, false);
        QCOMPARE(Bild()->Point(2 * s, 2 * s), 0x00FFFF);
    }

    // Numbers without a tile and cells outside the picture draw nothing
    // and break nothing.
    void ungueltigesZeichnetNichts()
    {
        Symbol()->SymbolZeichnen(Bild(), 2, 2, 24, nullptr, false);
        // A deep copy, so that later drawing cannot change the reference as well.
        const QImage vorher = Bild()->Bild().copy();
        // Numbers below zero, in a gap and far above the symbols. The last term is -1, and all of
        // them fit into qint16, so none turns into a valid number by the cast.
        for (int nummer : {-5, 1234, 9999, 340, 999 - 1000})
            Symbol()->SymbolZeichnen(Bild(), 2, 2, qint16(nummer), nullptr, false);
        Symbol()->SymbolZeichnen(Bild(), -1, -1, 24, nullptr, false);
        // Symbol 124 has two companion cells, which lie outside the picture as well.
        Symbol()->SymbolZeichnen(Bild(), 500, 2, 124, nullptr, false);
        Symbol()->SymbolZeichnen(nullptr, 1, 1, 24, nullptr, false);
        clsElemente* e = Setzen(24, 1, 1);
        Symbol()->Ausleuchten(e, 31, 0x0000FF, 500, 500, 0);
        Symbol()->Ausleuchten(e, 31, 0x0000FF, -3, -3, 1);
        // Compares the whole picture, so a stray pixel in any cell would show. It also holds
        // Setzen() to drawing nothing, since an element was placed after the copy was taken.
        QCOMPARE(Bild()->Bild(), vorher);
        // The last cell in the corner of the picture.
        Symbol()->SymbolZeichnen(Bild(), 19, 14, 24, nullptr, false);
        // Column 19 * 21 + 20 = 419 is the last one of the picture, so a cell that just fits must
        // not be refused or cut off.
        QCOMPARE(Bild()->Point(19 * 21 + 20, 14 * 21 + 10), 0xFFFFFF);
        QCOMPARE(Bild()->Point(19 * 21 + 20, 14 * 21 + 8), 0);
    }

    void zeichnenMeldetBereich()
    {
        clsTestBildAnzeige* fenster = clsTestBildAnzeige::Fabrik::Letzte;
        // Showing the diagram in init() may have reported areas already; they must not count here.
        fenster->Neuzeichnungen.clear();
        clsElemente* e = Setzen(124, 2, 3);
        Symbol()->SymbolZeichnen(Bild(), 2, 3, 124, e, false);
        QCOMPARE(fenster->Neuzeichnungen.size(), 1);
        // One report covers the box with its companion cells: it starts at 2 * 21 = 42 and 3 * 21
        // = 63 and is 3 * 21 = 63 pixels wide and one cell high.
        QCOMPARE(fenster->Neuzeichnungen.first(), QRect(42, 63, 63, 21));
    }

    void begleitzellen()
    {
        // Only the main cell is placed and drawn; the other two cells have no element of their own
        // and must appear with it. Companion numbers go up by 1 to the right and by 4 downwards,
        // as the tiles 14, 18 and 22 of the upright box show.
        clsElemente* box = Setzen(124, 1, 1);
        Symbol()->SymbolZeichnen(Bild(), 1, 1, 124, box, false);
        ZelleIst(1, 1, 9, 4);
        ZelleIst(2, 1, 9, 1);
        ZelleIst(3, 1, 9, 6);
        clsElemente* stehend = Setzen(114, 6, 1);
        ZugEinstellen(stehend);
        Symbol()->SymbolZeichnen(Bild(), 6, 1, 114, stehend, false);
        ZelleIst(6, 1, 1, 14);
        ZelleIst(6, 2, 1, 18);
        ZelleIst(6, 3, 1, 22);
        // The second cell of a slip is drawn in the state of the main cell.
        clsElemente* dkw = Setzen(16, 1, 5);
        dkw->Weicheninfo1()->setStellung(true);
        Symbol()->SymbolZeichnen(Bild(), 1, 5, 16, dkw, false);
        ZelleIst(1, 5, 2, 16);
        ZelleIst(2, 5, 2, 17);
        // This crossing continues in the cell below, so its second tile is 5 + 4 = 9.
        clsElemente* kreuzung = Setzen(105, 8, 5);
        Symbol()->SymbolZeichnen(Bild(), 8, 5, 105, kreuzung, false);
        ZelleIst(8, 5, 1, 5);
        ZelleIst(8, 6, 1, 9);
    }

    // Number texts: in the text colour, where each symbol leaves room.
    void nummerntexte()
    {
        // h is half a cell, rounded down. Texts are checked by counting pixels in a region and not
        // against an image, because glyph shapes depend on the font in use.
        const int s = 21, h = 10;
        clsElemente* w4 = Setzen(4, 1, 1);
        w4->Weicheninfo1()->setNamen(QStringLiteral("12"));
        Symbol()->SymbolZeichnen(Bild(), 1, 1, 4, w4, false);
        // The region is the lowest eight rows of the cell, 34 to 41; the next check covers the
        // thirteen rows above it, so together they take in the whole cell.
        QVERIFY(Textpunkte(QRect(s, s + h + 3, s, s - h - 3)) > 4);
        QCOMPARE(Textpunkte(QRect(s, s, s, h + 3)), 0);
        QCOMPARE(Bild()->ForeColor(), Textfarbe);

        clsElemente* dkw = Setzen(16, 4, 1);
        dkw->Weicheninfo1()->setNamen(QStringLiteral("7"));
        Symbol()->SymbolZeichnen(Bild(), 4, 1, 16, dkw, false);
        // The number of slip 16 stands in its second cell on the right, that of slip 18 below in
        // the cell underneath. The first cell has to stay free of text in both cases.
        QVERIFY(Textpunkte(QRect(5 * s, s, s, s)) > 2);
        QCOMPARE(Textpunkte(QRect(4 * s, s, s, s)), 0);

        clsElemente* dkw2 = Setzen(18, 8, 1);
        dkw2->Weicheninfo1()->setNamen(QStringLiteral("8"));
        Symbol()->SymbolZeichnen(Bild(), 8, 1, 18, dkw2, false);
        QVERIFY(Textpunkte(QRect(8 * s, 2 * s, s, s)) > 2);
        QCOMPARE(Textpunkte(QRect(8 * s, s, s, s)), 0);

        // Upright beside the track of signal 128, rising from the cell's bottom.
        clsElemente* sig = Setzen(128, 1, 5);
        sig->Signalinfo()->setNamen(QStringLiteral("A1"));
        Symbol()->SymbolZeichnen(Bild(), 1, 5, 128, sig, false);
        // The text has to lie in the left nine columns and the right nine must be empty; the three
        // columns between them are left open.
        QVERIFY(Textpunkte(QRect(s, 5 * s, 9, s)) > 4);
        QCOMPARE(Textpunkte(QRect(s + 12, 5 * s, s - 12, s)), 0);

        // The short name of a station, at the top left of its first cell.
        clsElemente* bf = Setzen(332, 4, 7);
        bf->Bahnhof()->setKuerzel(QStringLiteral("Hbf"));
        Symbol()->SymbolZeichnen(Bild(), 4, 7, 332, bf, false);
        QVERIFY(Textpunkte(QRect(4 * s, 7 * s, s, 11)) > 4);

        // No element or an empty name: no text.
        Symbol()->SymbolZeichnen(Bild(), 8, 7, 4, nullptr, false);
        // The name is left as it is on a new element. The region in the last check is three cells
        // high, so it takes in this cell and the one drawn without an element.
        clsElemente* ohne = Setzen(5, 8, 9);
        Symbol()->SymbolZeichnen(Bild(), 8, 9, 5, ohne, false);
        QCOMPARE(Textpunkte(QRect(8 * s, 7 * s, s, 3 * s)), 0);
    }

    void rastern()
    {
        // A picture of its own, apart from the window: 210 by 105 pixels are 10 by 5 cells, so 50
        // dots are expected.
        clsZeichenflaeche bild(210, 105);
        Symbol()->Rastern(&bild, true);
        int punkte = 0;
        for (int y = 0; y < 105; ++y)
            for (int x = 0; x < 210; ++x) {
                const bool raster = x % 21 == 0 && y % 21 == 0;
                QCOMPARE(bild.Point(x, y), raster ? 0 : 0xFFFFFF);
                punkte += raster;
            }
        QCOMPARE(punkte, 10 * 5);
        // Painted over in the background colour in force now.
        Einstellungen()->setFarbeGleisbildhintergrund(0xFF0000);
        Symbol()->Rastern(&bild, false);
        QCOMPARE(bild.Point(0, 0), 0xFF0000);
        QCOMPARE(bild.Point(189, 84), 0xFF0000);
        // Only the dots are painted over. The pixel beside one keeps the old white although the
        // background colour has changed.
        QCOMPARE(bild.Point(1, 0), 0xFFFFFF);
    }

    void groessen()
    {
        Symbol()->setSymbolgroesse(25);
        QCOMPARE(modVantrel::RasterX, 25);
        QCOMPARE(modVantrel::RasterY, 25);
        // There is no tile set of 25 pixels; this size uses the tiles of 29 pixels and cuts them
        // off at the right and bottom.
        QCOMPARE(Symbol()->Blaetter()->Kachelgroesse(), 29);
        QCOMPARE(Symbol()->Blaetter()->picHintergrund().size(), QSize(25, 25));
        // Four columns by ten rows of cells, so 4 * 25 by 10 * 25.
        QCOMPARE(Symbol()->Blaetter()->picTools(0)->Bild().size(), QSize(100, 250));
        // The top left 25 pixels of the 29-pixel tile, over the background.
        Symbol()->SymbolZeichnen(Bild(), 2, 2, 130, nullptr, false);
        const QImage kachel = clsSymbolgrafik::Satz(29).Kachel(1, 30);
        const QImage zelle = Zelle(2, 2);
        QCOMPARE(zelle.size(), QSize(25, 25));
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x) {
                const QRgb p = kachel.pixel(x, y);
                // Builds the expected pixel by hand: the key colour stands for transparent and
                // lets the background through, which is the black grid dot at 0,0 and white
                // elsewhere. Other pixels are taken from the tile unchanged.
                const QRgb soll = p == clsSymbolgrafik::Schluesselfarbe ? (x == 0 && y == 0 ? 0xFF000000 : 0xFFFFFFFF) : p;
                QCOMPARE(zelle.pixel(x, y), soll);
            }
        // Other sizes are refused.
        Symbol()->setSymbolgroesse(30);
        // A refused size leaves the old one in force.
        QCOMPARE(Symbol()->Symbolgroesse(), 25);
        Symbol()->setSymbolgroesse(29);
        Symbol()->SymbolZeichnen(Bild(), 1, 1, 24, nullptr, false);
        QCOMPARE(Zelle(1, 1), Symbol()->Zellbild(0, 24));
        QCOMPARE(Symbol()->Zellbild(0, 24).size(), QSize(29, 29));
        QVERIFY(Bild()->Innen(29 + 3, 29 + 14));
    }

    void bereichUndWerkzeuge()
    {
        clsSymbolblaetter* blaetter = Symbol()->Blaetter();
        QSignalSpy spion(blaetter, &clsSymbolblaetter::BereichGeaendert);
        Symbol()->setSymbolNummer(0);
        QCOMPARE(blaetter->lblBereich(), QStringLiteral("3-Weg-Weiche"));
        Symbol()->setSymbolNummer(213);
        QCOMPARE(blaetter->lblBereich(), QStringLiteral("Bahnübergang"));
        Symbol()->setSymbolNummer(310);
        QCOMPARE(blaetter->lblBereich(), QString());
        Symbol()->setSymbolNummer(331);
        QCOMPARE(Symbol()->SymbolNummer(), qint16(331));
        // Four numbers were set but three signals are expected, so not each call emits one.
        QCOMPARE(spion.count(), 3);
        // 116 still belongs to the crossings while 117, just behind it, has no caption.
        QCOMPARE(clsSymbol::Bereichstext(117), QString());
        QCOMPARE(clsSymbol::Bereichstext(116), QStringLiteral("niv. Kreuzung"));
        QCOMPARE(clsSymbol::Bereichstext(330), QStringLiteral("Blockstelle"));
        QCOMPARE(blaetter->ParentClass(), Symbol());

        // The tool cells: symbol 100 k + 4 row + column.
        const QImage werkzeuge = blaetter->picTools(1)->Bild();
        QCOMPARE(werkzeuge.size(), QSize(84, 210));
        // Column 2 and row 7 of tool sheet 1 give symbol 100 + 4 * 7 + 2 = 130, which is tile 30
        // of sheet 1. In the next check row 8 of tool sheet 3 gives 300 + 32 = 332, tile 32 of
        // sheet 7.
        QCOMPARE(werkzeuge.copy(2 * 21, 7 * 21, 21, 21), Symbol()->Zellbild(1, 30));
        QCOMPARE(blaetter->picTools(3)->Bild().copy(0, 8 * 21, 21, 21), Symbol()->Zellbild(7, 32));
        QCOMPARE(blaetter->pccSymole(4).size(), QSize(84, 17 * 21));
        QCOMPARE(blaetter->GraphicCell(0, 5), clsSymbolgrafik::Satz(21).Kachel(0, 5));
        Symbol()->SymbolZeichnen(Bild(), 1, 1, 208, nullptr, false);
        // Drawing a symbol also puts its tile into the toolbox as the current one: the plain tile,
        // not composed over a background cell.
        QCOMPARE(blaetter->picAktSymbol(), clsSymbolgrafik::Satz(21).Kachel(6, 8));
    }

    void toolboxPlatz()
    {
        TestToolbox fenster;
        Symbol()->Blaetter()->setAnzeige(&fenster);
        Einstellungen()->setToolBoxX(1200);
        Einstellungen()->setToolBoxY(800);
        Symbol()->setToolbox(true);
        QVERIFY(Symbol()->Toolbox());
        QVERIFY(fenster.sichtbar);
        QCOMPARE(fenster.gezeigtBei.last(), QPointF(1200, 800));
        // Plays the user moving the window. Hiding must fetch this position and store it in the
        // settings, and showing it again must use it.
        fenster.x = 300;
        fenster.y = 450;
        Symbol()->setToolbox(false);
        QVERIFY(!fenster.sichtbar);
        QCOMPARE(Einstellungen()->ToolBoxX(), 300.0f);
        QCOMPARE(Einstellungen()->ToolBoxY(), 450.0f);
        Symbol()->setToolbox(true);
        QCOMPARE(fenster.gezeigtBei.last(), QPointF(300, 450));
        // The window is a local object and the application lives on until cleanup(), so the
        // pointer has to be taken back before the case ends.
        Symbol()->Blaetter()->setAnzeige(nullptr);
    }

    // Elements redraw themselves through their window when a turnout or a
    // signal changes; showing a diagram draws every element and the grid.
    void neuZeichnen()
    {
        clsElemente* w = Setzen(7, 3, 3);
        Symbol()->SymbolZeichnen(Bild(), 3, 3, 7, w, false);
        ZelleIst(3, 3, 0, 7);
        w->Weicheninfo1()->setStellung(true);
        // No drawing call comes between the change and this check; the turnout's setter has to
        // redraw the cell itself.
        ZelleIst(3, 3, 2, 7);

        Setzen(24, 5, 5);
        Setzen(114, 7, 2);
        clsElemente* l = Setzen(39, 9, 9);
        l->Verkuepfen()->setRichtung(1);
        // A colour that no check expects, so a spot that Anzeigen() failed to repaint would stand
        // out.
        Bild()->setBackColor(0x123456);
        m_gb->Anzeigen();
        ZelleIst(3, 3, 2, 7);
        ZelleIst(5, 5, 0, 24);
        ZelleIst(7, 2, 9, 9);
        ZelleIst(7, 3, 9, 12);
        ZelleIst(7, 4, 9, 17);
        ZelleIst(9, 9, 0, 43);
        QCOMPARE(Bild()->Point(0, 0), 0);
        QCOMPARE(Bild()->Point(21, 0), 0);
        QCOMPARE(Bild()->Point(1, 1), 0xFFFFFF);

        // Settings: grid painted over and back, a new background redraws.
        Einstellungen()->setRaster(false);
        // Pixel 21,21 is the grid dot of a cell with no element. The change has to show at once,
        // without another Anzeigen().
        QCOMPARE(Bild()->Point(21, 21), 0xFFFFFF);
        Einstellungen()->setRaster(true);
        QCOMPARE(Bild()->Point(21, 21), 0);
        Einstellungen()->setFarbeGleisbildhintergrund(0x00FF00);
        QCOMPARE(Bild()->Point(1, 1), 0x00FF00);
        // The interior of the track keeps its white when the background is redrawn in the new
        // colour.
        QCOMPARE(Bild()->Point(5 * 21 + 5, 5 * 21 + 10), 0xFFFFFF);
    }

    // A signal redrawn after an aspect change keeps the colour around its
    // centre in the operating modes; in the editing modes only the picture's
    // fill colour takes it.
    void farbeErhalten()
    {
        const int s = 21;
        // Track, signal and track lie side by side in one row, so that a colour put on the signal
        // can run on into the neighbouring cell.
        Setzen(24, 3, 4);
        clsElemente* sig = Setzen(130, 4, 4);
        Setzen(24, 5, 4);
        m_gb->Anzeigen();
        Symbol()->Ausleuchten(sig, 16, 0x0000FF, 4, 4, 0);
        QCOMPARE(Bild()->Point(4 * s + 10, 4 * s + 10), 0x0000FF);
        // The colour was applied at the signal's cell only and has spread along the connected
        // interior into the track on the left.
        QCOMPARE(Bild()->Point(3 * s + 10, 4 * s + 10), 0x0000FF);
        (*m_app)->setModus(11);
        sig->Signalinfo()->setStellung(1);
        // The tile has changed to that of aspect 1 and the colour is still there. ZelleIst()
        // cannot be used, because its expected image has a white interior.
        ZelleIstBisAufFarbe(4, 4, 4, 6, 0x0000FF);
        QCOMPARE(Bild()->Point(4 * s + 10, 4 * s + 10), 0x0000FF);
        (*m_app)->setModus(1);
        sig->Signalinfo()->setStellung(0);
        QCOMPARE(Bild()->Point(4 * s + 10, 4 * s + 10), 0xFFFFFF);
        // In the editing mode the redraw leaves the cell white, and the colour is found only in
        // the picture's fill colour.
        QCOMPARE(Bild()->FillColor(), 0x0000FF);
        // Without FarbeErhalten no colour is kept.
        (*m_app)->setModus(11);
        // The redraw in the editing mode took the colour off, so it is put on again before the
        // next check.
        Symbol()->Ausleuchten(sig, 16, 0x0000FF, 4, 4, 0);
        Symbol()->SymbolZeichnen(Bild(), 4, 4, 130, sig, false);
        QCOMPARE(Bild()->Point(4 * s + 10, 4 * s + 10), 0xFFFFFF);
    }

private:
    // The cell shows the tile, with the interior in the given colour.
    void ZelleIstBisAufFarbe(int x, int y, int blatt, int kachel, qint32 farbe)
    {
        const QImage soll = Symbol()->Zellbild(blatt, kachel);
        const QImage ist = Zelle(x, y);
        const int s = Symbol()->Symbolgroesse();
        for (int py = 0; py < s; ++py)
            for (int px = 0; px < s; ++px) {
                // Interior pixels are taken from the picture's own marks and must have the given
                // colour; all others must match the tile, so outline and background are still
                // checked. Innen() and Point() take pixels of the whole picture, the images pixels
                // of the cell.
                if (Bild()->Innen(x * s + px, y * s + py))
                    QCOMPARE(Bild()->Point(x * s + px, y * s + py), farbe);
                else
                    QCOMPARE(ist.pixel(px, py), soll.pixel(px, py));
            }
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, which is why the
// generated moc code has to be included below.
RALVENTO_TEST_MAIN(tst_Symbol)
#include "tst_Symbol.moc"
