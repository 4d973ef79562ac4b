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
#include "diagram/clsTextbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"

#include <QFontMetrics>
#include <QPainter>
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

    // Fills are found on the cell grid; what they paint must be what a fill
    // pixel by pixel paints, whatever was drawn before: random dense
    // diagrams, then fills along rows (the same areas again and again, as
    // a route is coloured cell by cell) mixed with cells drawn again, texts,
    // rectangles and pixels over the interiors, black fills, cells laid off
    // the grid or of another size, grid dots and size changes. Every fill is
    // compared, picture and bounds, with a flood over the whole picture.
    void fuellenWieGeflutet_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<quint32>("saat");
        for (int groesse : {21, 29})
            for (quint32 saat : {11u, 12u, 13u})
                QTest::addRow("%d px, Saat %u", groesse, saat) << groesse << saat;
    }
    void fuellenWieGeflutet()
    {
        QFETCH(int, groesse);
        QFETCH(quint32, saat);
        const int s = groesse;
        clsSymbol* symbol = (*m_app)->Symbol();
        symbol->setSymbolgroesse(s);
        clsGleisbild* gb = m_app->NeuesGleisbild();
        QRandomGenerator zufall(saat);
        static const int typen[] = {24, 24, 24, 26, 28, 29, 30, 31, 25, 27, 4, 5, 8, 9, 6, 7, 100, 101, 104, 112, 116,
                                    120, 124, 130, 131, 32, 33};
        constexpr int Spalten = 20, Reihen = 12;
        for (int y = 0; y < Reihen; ++y) {
            for (int x = 0; x < Spalten; ++x) {
                if (zufall.bounded(8) == 0 || gb->Elemente()->Item(colElemente::Schluessel(x, y)))
                    continue;
                // Every other row a long line: large areas across many cells.
                const int typ = y % 2 ? 24 : typen[zufall.bounded(int(std::size(typen)))];
                QString key = colElemente::Schluessel(x, y);
                clsElemente* e = gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb);
                if (e->Signalinfo())
                    e->Signalinfo()->setNamen(QStringLiteral("S%1").arg(x + y));
            }
        }
        QList<clsElemente*> elemente;
        for (clsElemente* e : *gb->Elemente())
            elemente << e;

        clsZeichenflaeche f;
        f.setGroesse(Spalten * s + 5, Reihen * s + 3);
        f.setBackColor(0xFFFFFF);
        for (clsElemente* e : elemente)
            symbol->SymbolZeichnen(&f, e->x(), e->y(), e->Typ(), e, false);
        symbol->Rastern(&f, true);

        static const qint32 farben[] = {0x408000, 0x0000FF, 0xFFFFFF, 0x00FFFF, 0x408000, 0x0000FF, 0, 0};
        // The interior, read once for the fills between two other steps
        // (fills leave it as it is).
        std::vector<char> innen;
        const auto fuellen = [&](int px, int py, qint32 farbe) {
            const QString fehler = FuellenPruefen(f, innen, px, py, farbe);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        };
        const int M = s == 21 ? 10 : 14;
        // A cell of the grid's size with a random interior, and one of
        // another size.
        QImage fremd(s, s, QImage::Format_RGB32);
        fremd.fill(0xFFFFFFFFu);
        QByteArray fremdMaske(s * s, 0);
        for (int i = 0; i < s * s; ++i) {
            fremdMaske[i] = char(zufall.bounded(5) != 0);
            if (zufall.bounded(9) == 0)
                fremd.setPixel(i % s, i / s, 0xFF000000u);
        }
        // Its corner, where grid dots fall, inside.
        for (int i : {0, 1, s}) {
            fremdMaske[i] = 1;
            fremd.setPixel(i % s, i / s, 0xFFFFFFFFu);
        }
        // One with more separate interior pieces than the grid follows:
        // fills reaching it go pixel by pixel.
        QByteArray zerstreutMaske(s * s, 0);
        for (int i = 0; i < s * s; ++i)
            zerstreutMaske[i] = char((i % s + i / s) % 2 == 0 || i / s == s / 2);
        QImage klein(7, 5, QImage::Format_RGB32);
        klein.fill(0xFFFFFFFFu);
        const QByteArray kleinMaske(7 * 5, 1);

        struct
        {
            int x, bis, y;
            qint32 farbe;
        } reihe = {0, 0, 0, 0};
        const auto reiheFuellen = [&] {
            for (int zx = reihe.x; zx < reihe.bis; ++zx)
                fuellen(zx * s + (zx % 3 ? M : 1), reihe.y * s + M, reihe.farbe);
        };
        const auto farbe = [&] { return farben[zufall.bounded(int(std::size(farben)))]; };
        for (int schritt = 0; schritt < 120; ++schritt) {
            const int x = zufall.bounded(Spalten), y = zufall.bounded(Reihen);
            const int wahl = zufall.bounded(100);
            if (wahl < 40) {
                // A row coloured cell by cell.
                reihe = {x, std::min(Spalten, x + 1 + zufall.bounded(6)), y, farben[zufall.bounded(6)]};
                reiheFuellen();
                continue;
            }
            innen.clear();
            if (wahl < 45) {
                fuellen(x * s + zufall.bounded(s), y * s + zufall.bounded(s), 0);
            } else if (wahl < 58) {
                if (clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y)))
                    symbol->SymbolZeichnen(&f, e->x(), e->y(), e->Typ(), e, zufall.bounded(2));
            } else if (wahl < 68) {
                f.Text(x * s + zufall.bounded(s), y * s + zufall.bounded(s), QStringLiteral("W%1").arg(schritt), farbe(),
                       zufall.bounded(2), zufall.bounded(2) ? 0 : 12);
            } else if (wahl < 75) {
                f.Rechteck(QRect(x * s + zufall.bounded(s), y * s + zufall.bounded(s), 1 + zufall.bounded(2 * s),
                                 1 + zufall.bounded(4)),
                           farbe());
            } else if (wahl < 83) {
                f.PSet(x * s + zufall.bounded(s), y * s + zufall.bounded(s), farbe());
            } else if (wahl < 87) {
                f.ZelleSetzen(x * s, y * s, fremd,
                              reinterpret_cast<const uchar*>(zufall.bounded(3) ? fremdMaske.constData()
                                                                                : zerstreutMaske.constData()));
            } else if (wahl < 90) {
                const bool k = zufall.bounded(2);
                f.ZelleSetzen(x * s + zufall.bounded(s), y * s + zufall.bounded(s), k ? klein : fremd,
                              reinterpret_cast<const uchar*>(k ? kleinMaske.constData() : fremdMaske.constData()));
            } else if (wahl < 95) {
                symbol->Rastern(&f, zufall.bounded(2));
            } else {
                f.setGroesse((Spalten - zufall.bounded(6)) * s + zufall.bounded(s),
                             (Reihen - zufall.bounded(4)) * s + zufall.bounded(s));
            }
            // The row coloured last, once more in its colour, over what was
            // drawn since; or a step in that row, drawn over.
            if (zufall.bounded(3)) {
                const int zx = reihe.x + zufall.bounded(std::max(1, reihe.bis - reihe.x));
                const int px = zx * s + zufall.bounded(s), py = reihe.y * s + M - 2 + zufall.bounded(5);
                switch (zufall.bounded(5)) {
                case 0:
                    f.Text(px, reihe.y * s + M - 4, QStringLiteral("x"), farbe(), false);
                    break;
                case 1:
                    if (clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(zx, reihe.y)))
                        symbol->SymbolZeichnen(&f, e->x(), e->y(), e->Typ(), e, false);
                    break;
                case 2:
                    f.PSet(px, py, zufall.bounded(2) ? 0 : 0xFFFFFF);
                    break;
                case 3:
                    f.Rechteck(QRect(px, py, 2, 2), farbe());
                    break;
                default:
                    // Grid dots over a cell whose corner is interior.
                    f.ZelleSetzen(zx * s, reihe.y * s, fremd, reinterpret_cast<const uchar*>(fremdMaske.constData()));
                    symbol->Rastern(&f, zufall.bounded(2));
                    break;
                }
            }
            innen.clear();
            reiheFuellen();
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A black fill that goes pixel by pixel (it reaches a cell with more
    // separate interior pieces than the grid follows) leaves the cells it
    // blackened to be cut again from their pixels: once that cell is drawn
    // anew and the grid follows the line again, fills over the black cells
    // still reach only what the pixels let through.
    void schwarzeFlut()
    {
        clsSymbol* symbol = (*m_app)->Symbol();
        clsGleisbild* gb = m_app->NeuesGleisbild();
        constexpr int s = 21, M = 10;
        clsZeichenflaeche f;
        f.setGroesse(8 * s, 3 * s);
        f.setBackColor(0xFFFFFF);
        for (int x = 0; x < 8; ++x) {
            QString key = colElemente::Schluessel(x, 1);
            clsElemente* e = gb->Elemente()->Add(key, qint16(24), qint16(x), qint16(1), gb);
            symbol->SymbolZeichnen(&f, e->x(), e->y(), e->Typ(), e, false);
        }
        QImage zerstreut(s, s, QImage::Format_RGB32);
        zerstreut.fill(0xFFFFFFFFu);
        QByteArray maske(s * s, 0);
        for (int i = 0; i < s * s; ++i)
            maske[i] = char((i % s + i / s) % 2 == 0 || i / s == M);
        f.ZelleSetzen(3 * s, s, zerstreut, reinterpret_cast<const uchar*>(maske.constData()));
        std::vector<char> innen;
        QCOMPARE(FuellenPruefen(f, innen, s + M, s + M, 0x408000), QString());
        QVERIFY(f.Point(6 * s + M, s + M) == 0x408000);
        QCOMPARE(FuellenPruefen(f, innen, 6 * s + M, s + M, 0), QString());
        QVERIFY(f.Point(s + M, s + M) == 0);
        clsElemente* dritte = gb->Elemente()->Item(colElemente::Schluessel(3, 1));
        symbol->SymbolZeichnen(&f, 3, 1, dritte->Typ(), dritte, false);
        innen.clear();
        for (int x : {1, 3, 6})
            QCOMPARE(FuellenPruefen(f, innen, x * s + M, s + M, 0x0000FF), QString());
        QCOMPARE(f.Point(s + M, s + M), 0);
        QCOMPARE(f.Point(3 * s + M, s + M), 0x0000FF);
    }

    // Texts written before a clearing are written again from what was kept:
    // the same picture as on a surface that never held them.
    void texteUeberLoeschen()
    {
        const auto schreiben = [](clsZeichenflaeche& f, int runde) {
            f.setBackColor(0xFFFFFF);
            f.Text(10 + runde, 20, QStringLiteral("W12"), 0, false);
            f.Text(60, 90 - runde, QStringLiteral("Zug 4711"), 0x0000FF, true, 14);
            if (runde % 2)
                f.Text(5, 5 + runde, QStringLiteral("A%1").arg(runde), 0x408000, false, 12);
        };
        clsZeichenflaeche alt(200, 120);
        for (int runde = 0; runde < 5; ++runde) {
            schreiben(alt, runde);
            clsZeichenflaeche neu(200, 120);
            schreiben(neu, runde);
            QCOMPARE(alt.Bild(), neu.Bild());
        }
    }

    // A text's picture keeps only its set pixels and serves every surface
    // that writes the same text alike: laid where it belongs it gives the
    // pixels of the text written on its own clear sheet (as it was done for
    // every text of every surface), in every colour, size and direction.
    void textbildWieFrischGeschrieben_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("farbe");
        QTest::addColumn<bool>("aufrecht");
        QTest::addColumn<int>("pixel");
        const QStringList texte = {"W12", "S1", "Zug 4711", "Äjgq|", " ", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
        for (const QString& text : texte)
            for (bool aufrecht : {false, true})
                for (int pixel : {0, 12, 21})
                    QTest::addRow("%s %s %d", qPrintable(text), aufrecht ? "aufrecht" : "waagrecht", pixel)
                        << text << qint32(pixel == 12 ? 0x0000FF : 0x010101) << aufrecht << pixel;
    }
    void textbildWieFrischGeschrieben()
    {
        QFETCH(QString, text);
        QFETCH(qint32, farbe);
        QFETCH(bool, aufrecht);
        QFETCH(int, pixel);
        // Written as before: a sheet of its own around the text.
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPixelSize(9);
        schrift.setWeight(QFont::DemiBold);
        schrift.setStyleStrategy(QFont::NoAntialias);
        if (pixel > 0) {
            schrift.setPixelSize(pixel);
            schrift.setWeight(QFont::Bold);
        }
        const QFontMetrics metrik(schrift);
        const int laenge = metrik.horizontalAdvance(text) + 2;
        const QRect flaeche = aufrecht ? QRect(0, -laenge, metrik.height() + 1, laenge + 1)
                                       : QRect(0, 0, laenge, metrik.height() + 1);
        const int rand = schrift.pixelSize() + 2;
        const QRect rahmen = flaeche.adjusted(-rand, -rand, rand, rand);
        QImage frisch(rahmen.size(), QImage::Format_ARGB32_Premultiplied);
        frisch.fill(Qt::transparent);
        QPainter maler(&frisch);
        maler.setRenderHint(QPainter::TextAntialiasing, false);
        maler.setFont(schrift);
        maler.setPen(QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
        maler.translate(-rahmen.x(), -rahmen.y());
        if (aufrecht)
            maler.rotate(-90);
        maler.drawText(0, metrik.ascent(), text);
        maler.end();

        // Another text in between uses the sheet that texts are written on.
        clsTextbild::Holen({QStringLiteral("Dazwischen %1").arg(text), 0x123456, !aufrecht, 30});
        const std::shared_ptr<const clsTextbild> bild = clsTextbild::Holen({text, farbe, aufrecht, pixel});
        QCOMPARE(bild->flaeche, flaeche);
        QImage gelegt(rahmen.size(), QImage::Format_ARGB32_Premultiplied);
        gelegt.fill(Qt::transparent);
        if (!bild->bild.isNull()) {
            QVERIFY(rahmen.contains(bild->Gesetzt()));
            QPainter p(&gelegt);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(bild->versatz - rahmen.topLeft(), bild->bild);
        }
        QCOMPARE(gelegt, frisch);
        // One picture for one text while it is in use.
        QCOMPARE(clsTextbild::Holen({text, farbe, aufrecht, pixel}).get(), bild.get());
    }

    // Two surfaces writing the same texts share their pictures and show
    // the same pixels as one writing them alone.
    void texteGeteilt()
    {
        clsZeichenflaeche a(120, 80), b(120, 80), allein(120, 80);
        for (clsZeichenflaeche* f : {&a, &b, &allein})
            f->setBackColor(0xFFFFFF);
        a.Text(10, 10, QStringLiteral("W7"), 0x010101, false);
        b.Text(10, 10, QStringLiteral("W7"), 0x010101, false);
        b.Text(50, 70, QStringLiteral("S12"), 0x010101, true);
        a.Text(50, 70, QStringLiteral("S12"), 0x010101, true);
        allein.Text(50, 70, QStringLiteral("S12"), 0x010101, true);
        allein.Text(10, 10, QStringLiteral("W7"), 0x010101, false);
        QCOMPARE(a.Bild(), allein.Bild());
        QCOMPARE(b.Bild(), allein.Bild());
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
    // Fills from px, py on the surface and compares picture and bounds with
    // a flood over the whole picture (four neighbours, interior, not
    // black); innen holds the interior read once for fills in a row, or is
    // empty. What differs, or nothing.
    static QString FuellenPruefen(clsZeichenflaeche& f, std::vector<char>& innen, int px, int py, qint32 farbe)
    {
        QImage erwartet = f.Bild().copy();
        const int b = erwartet.width(), h = erwartet.height();
        if (innen.empty()) {
            innen.resize(std::size_t(b) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < b; ++x)
                    innen[std::size_t(y * b + x)] = f.Innen(x, y);
        }
        std::vector<char> frei(std::size_t(b) * h), gesehen(std::size_t(b) * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* zeile = reinterpret_cast<const QRgb*>(erwartet.constScanLine(y));
            for (int x = 0; x < b; ++x)
                frei[std::size_t(y * b + x)] = innen[std::size_t(y * b + x)] && (zeile[x] & 0xFFFFFFu) != 0;
        }
        const QRgb neu = 0xFF000000u | qRgb(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
        QRect reich;
        std::vector<QPoint> offen;
        if (px >= 0 && py >= 0 && px < b && py < h)
            offen.push_back(QPoint(px, py));
        while (!offen.empty()) {
            const QPoint p = offen.back();
            offen.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= b || p.y() >= h)
                continue;
            const std::size_t i = std::size_t(p.y() * b + p.x());
            if (!frei[i] || gesehen[i])
                continue;
            gesehen[i] = 1;
            erwartet.setPixel(p, neu);
            reich |= QRect(p, QSize(1, 1));
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                offen.push_back(p + d);
        }
        const QRect bereich = f.Fuellen(px, py, farbe);
        if (bereich != reich || f.Bild() != erwartet)
            return (QStringLiteral("Füllung bei %1,%2 in %3 weicht ab (Bereich %4,%5 %6x%7, erwartet "
                                            "%8,%9 %10x%11)")
                                 .arg(px)
                                 .arg(py)
                                 .arg(farbe, 6, 16, QLatin1Char('0'))
                                 .arg(bereich.x())
                                 .arg(bereich.y())
                                 .arg(bereich.width())
                                 .arg(bereich.height())
                                 .arg(reich.x())
                                 .arg(reich.y())
                                 .arg(reich.width())
                                 .arg(reich.height()));
        return QString();
    }

    std::unique_ptr<clsTestAnwendung> m_app;
};

RALVENTO_TEST_MAIN(tst_Zeichenflaeche)
#include "tst_Zeichenflaeche.moc"
