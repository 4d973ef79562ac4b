// The drawing toolbox as a real window under the offscreen platform: a
// press on a tool cell frames its symbol (a companion cell frames and
// chooses its main cell) and chooses it; the scroll bar shows one picture;
// the toolbar sets the drawing tool and ends a block marking; the close box
// leaves the draw mode, a mode change only hides; the place is kept; the
// first showing chooses a symbol; the cells follow the cell size; the main
// window makes the toolbox its own.
#include "Testumgebung.h"

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "editor/clsPastCopy.h"
#include "editor/clsSymbolblaetter.h"
#include "editor/ui/frmToolbox.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>

class tst_Toolbox : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<frmToolbox> m_box;

    clsKelmEdit* App() const { return m_app->Anwendung(); }
    clsSymbolblaetter* Blaetter() const { return App()->Symbol()->Blaetter(); }
    // A press on cell spalte, zeile of tool picture bild, a little inside it.
    void Druecken(int bild, int spalte, int zeile)
    {
        const int s = Blaetter()->Werkzeugzelle();
        QTest::mousePress(m_box->picTools[std::size_t(bild)], Qt::LeftButton, {},
                          QPoint(spalte * s + s / 2, zeile * s + s - 2));
    }
    QImage Gezeigt(int bild) const { return m_box->picTools[std::size_t(bild)]->grab().toImage(); }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        m_box = std::make_unique<frmToolbox>(Blaetter());
    }
    void cleanup()
    {
        m_box.reset();
        m_app.reset();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    // The right half of the two-cell crossing turnout frames both cells
    // and chooses 16; the frame shows inverted over the tool picture.
    void doppelkreuzungsweiche()
    {
        App()->setModus(1);
        QVERIFY(m_box->isVisible());
        Druecken(0, 1, 4);
        QCOMPARE(Blaetter()->Rahmen(0), QList<QRect>{QRect(0, 84, 42, 21)});
        QCOMPARE(Blaetter()->GewaehltesSymbol(), qint16(16));
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(16));
        QCOMPARE(m_box->lblTool->text(), QStringLiteral("16"));
        QCOMPARE(m_box->lblBereich->text(), QStringLiteral("DKW"));

        const QImage werkzeug = Blaetter()->picTools(0)->Bild();
        const QImage gezeigt = Gezeigt(0).convertToFormat(werkzeug.format());
        const auto invertiert = [&](int x, int y) { return gezeigt.pixel(x, y) == (werkzeug.pixel(x, y) ^ 0xFFFFFF); };
        for (const QPoint& p : {QPoint(0, 84), QPoint(41, 84), QPoint(0, 104), QPoint(41, 104), QPoint(20, 104)})
            QVERIFY2(invertiert(p.x(), p.y()), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        for (const QPoint& p : {QPoint(42, 84), QPoint(10, 95), QPoint(0, 83), QPoint(0, 105)})
            QCOMPARE(gezeigt.pixel(p), werkzeug.pixel(p));
    }

    // The lowest cell of the upright box on picture 1 chooses 114 and
    // frames the box from its top cell; the frame on picture 0 goes.
    void zugnummernbox()
    {
        App()->setModus(1);
        Druecken(0, 1, 4);
        m_box->scrSchieber->setValue(1);
        QVERIFY(m_box->picTools[1]->isVisible());
        for (int i : {0, 2, 3})
            QVERIFY(!m_box->picTools[std::size_t(i)]->isVisible());
        Druecken(1, 2, 5);
        QCOMPARE(Blaetter()->GewaehltesSymbol(), qint16(114));
        QCOMPARE(Blaetter()->Rahmen(1), QList<QRect>{QRect(42, 63, 21, 63)});
        QVERIFY(Blaetter()->Rahmen(0).isEmpty());
        QCOMPARE(m_box->lblBereich->text(), QStringLiteral("Zugnummernbox"));
    }

    // Companion cells lead to their main cell; cells without a symbol of
    // their own get a one-pixel frame and are chosen as they are.
    void rahmen_data()
    {
        QTest::addColumn<int>("bild");
        QTest::addColumn<QPoint>("zelle");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QRect>("rahmen"); // in cells; width 0: one pixel
        QTest::newRow("Gleis 24") << 0 << QPoint(0, 6) << 24 << QRect(0, 6, 1, 1);
        QTest::newRow("DKW 18 unten") << 0 << QPoint(2, 5) << 18 << QRect(2, 4, 1, 2);
        QTest::newRow("DKW 23 unten") << 0 << QPoint(3, 5) << 19 << QRect(3, 4, 1, 2);
        QTest::newRow("Kreuzung 109") << 1 << QPoint(1, 2) << 105 << QRect(1, 1, 1, 2);
        QTest::newRow("Box 125") << 1 << QPoint(1, 6) << 124 << QRect(0, 6, 3, 1);
        QTest::newRow("Box 126") << 1 << QPoint(2, 6) << 124 << QRect(0, 6, 3, 1);
        QTest::newRow("Box 118") << 1 << QPoint(2, 4) << 114 << QRect(2, 3, 1, 3);
        QTest::newRow("Bahnhof 334") << 3 << QPoint(2, 8) << 332 << QRect(0, 8, 3, 1);
        QTest::newRow("Texterweiterung 329") << 3 << QPoint(1, 7) << 329 << QRect(1, 7, 1, 1);
        QTest::newRow("leer 102") << 1 << QPoint(2, 0) << 102 << QRect(2, 0, 0, 0);
        QTest::newRow("leer 216") << 2 << QPoint(0, 4) << 216 << QRect(0, 4, 0, 0);
    }
    void rahmen()
    {
        QFETCH(int, bild);
        QFETCH(QPoint, zelle);
        QFETCH(int, symbol);
        QFETCH(QRect, rahmen);
        App()->setModus(1);
        m_box->scrSchieber->setValue(bild);
        Druecken(bild, zelle.x(), zelle.y());
        QCOMPARE(Blaetter()->GewaehltesSymbol(), qint16(symbol));
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(symbol));
        const QRect pixel = rahmen.width() == 0 ? QRect(rahmen.x() * 21, rahmen.y() * 21, 1, 1)
                                                : QRect(rahmen.x() * 21, rahmen.y() * 21, rahmen.width() * 21,
                                                        rahmen.height() * 21);
        QCOMPARE(Blaetter()->Rahmen(bild), QList<QRect>{pixel});
    }

    // The place tool and the erase tool end a block marking; the mark tool
    // keeps it.
    void werkzeugUndMarkierung()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        App()->setModus(1);
        clsPastCopy* ablage = App()->PastCopy();
        const auto markieren = [&] {
            if (!ablage->MarkierungVorhanden())
                ablage->Markieren(true, 1, 1, 3, 3, gb);
        };
        markieren();
        m_box->Schaltflaeche(3)->trigger();
        QCOMPARE(App()->PaintMode(), 2);
        QVERIFY(ablage->MarkierungVorhanden());
        QVERIFY(m_box->Schaltflaeche(3)->isChecked());
        m_box->Schaltflaeche(1)->trigger();
        QCOMPARE(App()->PaintMode(), 0);
        QVERIFY(!ablage->MarkierungVorhanden());
        QVERIFY(gb->InvertierteRahmen().isEmpty());
        markieren();
        m_box->Schaltflaeche(2)->trigger();
        QCOMPARE(App()->PaintMode(), 1);
        QVERIFY(!ablage->MarkierungVorhanden());
        QCOMPARE(m_box->Schaltflaeche(2)->text(), QStringLiteral("Löschen"));
        QVERIFY(!m_box->Schaltflaeche(1)->isChecked());
    }

    // The close box leaves the draw mode and keeps the place; a mode change
    // hides the toolbox, keeps the place and leaves the new mode alone; the
    // next showing puts it back there.
    void schliessenUndVerbergen()
    {
        clsSettings* st = App()->Settings();
        st->setToolBoxX(1500);
        st->setToolBoxY(3000);
        App()->setModus(1);
        QVERIFY(m_box->isVisible());
        QCOMPARE(m_box->pos(), QPoint(100, 200));
        m_box->move(120, 240);
        QVERIFY(m_box->close());
        QCOMPARE(App()->Modus(), qint16(0));
        QVERIFY(!m_box->isVisible());
        QCOMPARE(st->ToolBoxX(), 1800.0f);
        QCOMPARE(st->ToolBoxY(), 3600.0f);

        App()->setModus(1);
        QCOMPARE(m_box->pos(), QPoint(120, 240));
        m_box->move(60, 30);
        App()->setModus(2);
        QCOMPARE(App()->Modus(), qint16(2));
        QVERIFY(!m_box->isVisible());
        QCOMPARE(st->ToolBoxX(), 900.0f);
        QCOMPARE(st->ToolBoxY(), 450.0f);
    }

    // Showing the toolbox chooses the straight track when nothing is
    // chosen, so the first drawing click places it; a later showing keeps
    // the choice.
    void vorwahl()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        QVERIFY(!App()->Symbol()->SymbolGewaehlt());
        App()->setModus(1);
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(24));
        QCOMPARE(m_box->lblBereich->text(), QStringLiteral("Gleise"));
        QCOMPARE(m_box->lblTool->text(), QStringLiteral("24"));
        QCOMPARE(Blaetter()->Rahmen(0), QList<QRect>{QRect(0, 126, 21, 21)});
        QVERIFY(m_box->Schaltflaeche(1)->isChecked());
        gb->Click(5, 5, 0, 1);
        QCOMPARE(gb->Elemente()->Item(colElemente::Schluessel(5, 5))->Typ(), qint16(24));

        Druecken(0, 1, 0);
        App()->setModus(0);
        App()->setModus(1);
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(1));
        QCOMPARE(Blaetter()->Rahmen(0), QList<QRect>{QRect(21, 0, 21, 21)});
    }

    // At another cell size the tool pictures, the frame and the mouse take
    // the new cell alike.
    void zellgroesse()
    {
        App()->setModus(1);
        Druecken(0, 1, 4);
        App()->setRastermass(29);
        QCOMPARE(m_box->picTools[0]->size(), QSize(4 * 29, 10 * 29));
        QCOMPARE(Blaetter()->Rahmen(0), QList<QRect>{QRect(0, 4 * 29, 2 * 29, 29)});
        Druecken(0, 2, 5);
        QCOMPARE(Blaetter()->GewaehltesSymbol(), qint16(18));
        QCOMPARE(Blaetter()->Rahmen(0), QList<QRect>{QRect(2 * 29, 4 * 29, 29, 2 * 29)});
        QCOMPARE(Gezeigt(0).size(), QSize(4 * 29, 10 * 29));
    }

    // The main window makes the toolbox for the root it serves and owns it;
    // the draw mode shows it.
    void imHauptfenster()
    {
        m_box.reset();
        QVERIFY(!Blaetter()->Anzeige());
        clsSkriptDialoge dialoge;
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(App());
        frmToolbox* box = haupt->Toolbox();
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), haupt.get());
        QCOMPARE(box->windowTitle(), QStringLiteral("Toolbox"));
        QCOMPARE(Blaetter()->Anzeige(), static_cast<clsToolboxAnzeige*>(box));
        App()->setModus(1);
        QVERIFY(box->isVisible());
        App()->setModus(0);
        QVERIFY(!box->isVisible());
        // The window goes first: the renderer no longer knows it.
        haupt.reset();
        QVERIFY(!Blaetter()->Anzeige());
        App()->setModus(1);
        QVERIFY(App()->Symbol()->Toolbox());
    }
};

RALVENTO_TEST_MAIN(tst_Toolbox)
#include "tst_Toolbox.moc"
