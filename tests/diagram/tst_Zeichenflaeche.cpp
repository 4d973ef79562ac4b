// The drawing surface keeps its pixels in pieces made only when they are
// read, changed pixel by pixel or shown. What it shows must be what a
// picture made whole from the start shows: random diagrams at every cell
// size, drawn by the renderer with grid dots, status fills, texts, redrawn
// signals and size changes, on a surface whose pieces are all made at once
// (as the whole picture used to be) and on one that makes them late; every
// part of the window asked for, and the whole at the end, is the same pixel
// for pixel.
// Testmarke: asan
#include "Testumgebung.h"

#include "app/modVantrel.h"
#include "clsTestAnwendung.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"

#include <QRandomGenerator>
#include <QSet>

#include <functional>

class tst_Zeichenflaeche : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
    }
    void cleanup()
    {
        m_app.reset();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    void spaetGleichGanz_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<quint32>("saat");
        for (int groesse : {21, 25, 29})
            for (quint32 saat : {1u, 2u, 3u, 4u})
                QTest::addRow("%d px, Saat %u", groesse, saat) << groesse << saat;
    }
    void spaetGleichGanz()
    {
        QFETCH(int, groesse);
        QFETCH(quint32, saat);
        clsSymbol* symbol = (*m_app)->Symbol();
        symbol->setSymbolgroesse(groesse);
        clsGleisbild* gb = m_app->NeuesGleisbild();
        QRandomGenerator zufall(saat);

        // A random diagram of 40 x 30 cells, a third of them empty.
        static const int typen[] = {24,  26,  28,  29,  30,  31,  25,  27,  4,   5,   8,   9,   6,   7,  100,
                                    101, 104, 112, 116, 120, 124, 114, 128, 129, 130, 131, 136, 32, 33,  212};
        constexpr int Spalten = 40, Reihen = 30;
        for (int y = 0; y < Reihen; ++y) {
            for (int x = 0; x < Spalten; ++x) {
                if (zufall.bounded(3) == 0 || gb->Elemente()->Item(colElemente::Schluessel(x, y)))
                    continue;
                const int typ = typen[zufall.bounded(int(std::size(typen)))];
                QString key = colElemente::Schluessel(x, y);
                clsElemente* e = gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb);
                if (e->Weicheninfo1())
                    e->Weicheninfo1()->setNamen(QString::number(x * 100 + y));
                if (e->Signalinfo())
                    e->Signalinfo()->setNamen(QStringLiteral("S%1").arg(x + y));
            }
        }
        QList<clsElemente*> elemente;
        for (clsElemente* e : *gb->Elemente())
            elemente << e;

        // The same steps on both surfaces; the whole one makes every piece
        // after each step that may leave one unmade.
        clsZeichenflaeche ganz, spaet;
        const auto beide = [&](const std::function<void(clsZeichenflaeche&)>& schritt) {
            schritt(ganz);
            ganz.Bild();
            schritt(spaet);
        };
        const int s = groesse;
        const auto vergleichen = [&](const char* wo) {
            for (int i = 0; i < 4; ++i) {
                const QRect teil(zufall.bounded(ganz.Breite()), zufall.bounded(ganz.Hoehe()),
                                 1 + zufall.bounded(400), 1 + zufall.bounded(300));
                if (spaet.Ausschnitt(teil) != ganz.Ausschnitt(teil))
                    QFAIL(qPrintable(QStringLiteral("%1: Ausschnitt %2,%3 %4x%5 weicht ab")
                                         .arg(QLatin1String(wo))
                                         .arg(teil.x())
                                         .arg(teil.y())
                                         .arg(teil.width())
                                         .arg(teil.height())));
            }
        };
        const auto zeichnen = [&](clsZeichenflaeche& f) {
            for (clsElemente* e : elemente)
                symbol->SymbolZeichnen(&f, e->x(), e->y(), e->Typ(), e, false);
            symbol->Rastern(&f, true);
        };
        beide([&](clsZeichenflaeche& f) { f.setGroesse(Spalten * s + 7, Reihen * s + 5); });
        beide([&](clsZeichenflaeche& f) { f.setBackColor(0xFFFFFF); });
        beide(zeichnen);
        vergleichen("gezeichnet");

        // Status fills from the probe points of random cells, and signals
        // drawn again keeping their colour.
        const int M = s == 21 ? 10 : 14;
        for (int i = 0; i < 60; ++i) {
            const int x = zufall.bounded(Spalten), y = zufall.bounded(Reihen);
            const qint32 farbe = i % 2 ? 0x0000FF : 0x408000;
            const int px = x * s + (i % 3 == 0 ? 2 : M), py = y * s + M;
            // What the fill must reach, found pixel by pixel on the whole
            // picture: connected over four neighbours, interior, not black.
            QImage erwartet = ganz.Bild().copy();
            const QRgb neu = 0xFF000000u | qRgb(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
            const auto frei = [&](int fx, int fy) {
                return fx >= 0 && fy >= 0 && fx < erwartet.width() && fy < erwartet.height() && ganz.Innen(fx, fy)
                       && (erwartet.pixel(fx, fy) & 0xFFFFFFu) != 0;
            };
            std::vector<QPoint> offen;
            QSet<QPoint> gesehen;
            if (frei(px, py))
                offen.push_back(QPoint(px, py));
            while (!offen.empty()) {
                const QPoint p = offen.back();
                offen.pop_back();
                if (gesehen.contains(p) || !frei(p.x(), p.y()))
                    continue;
                gesehen.insert(p);
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                    offen.push_back(p + d);
            }
            for (const QPoint& p : std::as_const(gesehen))
                erwartet.setPixel(p, neu);
            beide([&](clsZeichenflaeche& f) { f.Fuellen(px, py, farbe); });
            QCOMPARE(ganz.Bild(), erwartet);
        }
        vergleichen("gefuellt");
        for (clsElemente* e : elemente) {
            if (e->Signalinfo())
                beide([&](clsZeichenflaeche& f) { symbol->SymbolZeichnen(&f, e->x(), e->y(), e->Typ(), e, true); });
        }
        beide([&](clsZeichenflaeche& f) {
            f.Text(3 * s, 5 * s, QStringLiteral("Zug 4711"), 0x0000FF, false, 14);
            f.Text(9 * s, 20 * s, QStringLiteral("aufrecht"), 0x010101, true);
            f.Rechteck(QRect(120, 100, 200, 9), 0x00FF00);
            f.PSet(127, 255, 0xFF0000);
        });
        vergleichen("beschrieben");

        // Smaller, then larger again: what was cut off comes back as
        // background; then drawn again on a cleared picture.
        beide([&](clsZeichenflaeche& f) { f.setGroesse(17 * s + 3, 11 * s); });
        vergleichen("verkleinert");
        beide([&](clsZeichenflaeche& f) { f.setGroesse(Spalten * s + 40, Reihen * s + 30); });
        vergleichen("vergroessert");
        QCOMPARE(spaet.Bild(), ganz.Bild());
        for (const QRect& neu : {QRect(17 * s + 3, 0, 40, 11 * s), QRect(0, 11 * s, 17 * s + 3, 40)}) {
            QImage weiss(neu.size(), QImage::Format_RGB32);
            weiss.fill(0xFFFFFFFFu);
            QCOMPARE(spaet.Ausschnitt(neu), weiss);
        }
        beide([&](clsZeichenflaeche& f) { f.setBackColor(0xC0C0C0); });
        beide(zeichnen);
        vergleichen("neu gezeichnet");
        QCOMPARE(spaet.Bild(), ganz.Bild());
    }

    // Pieces are made only where the picture is read or shown; printing
    // makes none.
    void nurGezeigtesWirdGemacht()
    {
        clsSymbol* symbol = (*m_app)->Symbol();
        clsGleisbild* gb = m_app->NeuesGleisbild();
        clsZeichenflaeche flaeche;
        flaeche.setGroesse(400 * 21, 250 * 21);
        flaeche.setBackColor(0xFFFFFF);
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 400; ++x) {
                QString key = colElemente::Schluessel(x, y);
                clsElemente* e = gb->Elemente()->Add(key, qint16(24), qint16(x), qint16(y), gb);
                symbol->SymbolZeichnen(&flaeche, e->x(), e->y(), e->Typ(), e, false);
            }
        symbol->Rastern(&flaeche, true);
        QCOMPARE(flaeche.GemachteStuecke(), 0);
        // A band for printing is built and let go.
        const QImage band = flaeche.Ausschnitt(QRect(0, 256, 400 * 21, 256), false);
        QCOMPARE(flaeche.GemachteStuecke(), 0);
        const QImage fenster = flaeche.Ausschnitt(QRect(0, 0, 800, 600));
        QCOMPARE(band.copy(0, 0, 800, 256), fenster.copy(0, 256, 800, 256));
        QCOMPARE(fenster.size(), QSize(800, 600));
        QVERIFY(flaeche.GemachteStuecke() <= 7 * 5);
        QCOMPARE(flaeche.Point(8000, 5000), flaeche.Point(21 * 2 + 8000 % 21, 21 * 2 + 5000 % 21));
    }

private:
    std::unique_ptr<clsTestAnwendung> m_app;
};

RALVENTO_TEST_MAIN(tst_Zeichenflaeche)
#include "tst_Zeichenflaeche.moc"
