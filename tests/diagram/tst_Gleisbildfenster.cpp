// The diagram window as a real child window of the main window (offscreen):
// its saved place, the picture with the marker frame and the inverted
// frames, pixels to cells under the mouse, text labels passing presses on,
// drags between boxes and trains dropped into boxes, typed keys, and the
// redraw on a new cell size, grid or background colour.
// Testmarke: asan
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/colFensterPositionen.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsZugbox.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestDienste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsTextfeld.h"
#include "diagram/colElemente.h"
#include "diagram/modZiehen.h"
#include "diagram/ui/frmGleisbild.h"
#include "editor/clsPastCopy.h"
#include "interlocking/clsHandeingabe.h"
#include "trains/clsZug.h"

#include <QDrag>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

namespace {
constexpr int Twips = 15;
}

class tst_Gleisbildfenster : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<mdiKelm> m_haupt;
    QStringList m_protokoll;

    clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }
    static frmGleisbild* Fenster(clsGleisbild* gb) { return dynamic_cast<frmGleisbild*>(gb->FormVorhanden()); }
    static QPoint Mitte(int x, int y, int zelle = 21) { return QPoint(x * zelle + zelle / 2, y * zelle + zelle / 2); }

    // Drag enter and drop of the data at a point of a window's surface;
    // whether the surface took the drag.
    static bool Ablegen(frmGleisbild* ziel, const QPoint& punkt, QMimeData* daten)
    {
        QWidget* flaeche = ziel->Leinwand();
        QDragEnterEvent hinein(punkt, Qt::CopyAction | Qt::LinkAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &hinein);
        QDropEvent ab(QPointF(punkt), Qt::CopyAction | Qt::LinkAction, daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &ab);
        return hinein.isAccepted();
    }
    // A move with buttons held, as the platform sends it.
    static void Bewegen(QWidget* w, const QPoint& punkt, Qt::MouseButtons knoepfe)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(punkt), w->mapToGlobal(QPointF(punkt)), Qt::NoButton, knoepfe,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static QDrag* Gezogen(frmGleisbild* f) { return f->Leinwand()->findChild<QDrag*>(); }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        DiensteEinsetzen(*m_app, &m_protokoll);
        (*m_app)->Settings()->setAutosize(false);
        (*m_app)->Settings()->setRaster(true);
        (*m_app)->Settings()->setFarbeGleisbildhintergrund(0xFFFFFF);
        (*m_app)->Settings()->setFensterPositionen(std::make_unique<colFensterPositionen>());
        m_haupt = std::make_unique<mdiKelm>();
        m_haupt->setParentClass(m_app->Anwendung());
        m_haupt->resize(900, 700);
        m_haupt->show();
    }
    void cleanup()
    {
        m_app.reset();
        m_haupt.reset();
        m_protokoll.clear();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    void gespeicherterOrt()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        Setzen(gb, 24, 2, 2);
        (*m_app)->Settings()->FensterPositionen()->Add(gb->Key(), 1500, 6000, 4500, 750);
        gb->Anzeigen();
        frmGleisbild* f = Fenster(gb);
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->ParentClass(), gb);
        // Without a saved place the window has its own size.
        clsGleisbild* neu = m_app->NeuesGleisbild(1215304013, QStringLiteral("Neu"));
        neu->Anzeigen();
        QCOMPARE(Fenster(neu)->size(), QSize(400, 300));
        QCOMPARE(f->mdiArea(), m_haupt->Arbeitsbereich());
        QCOMPARE(f->windowTitle(), gb->Caption());
        QCOMPARE(f->geometry(), QRect(100, 50, 400, 300));
        // The picture fills the inner area.
        QCOMPARE(f->Leinwand()->size(), f->contentsRect().size());

        // A new size is remembered in twips.
        f->resize(500, 350);
        const clsFensterPos* p = (*m_app)->Settings()->FensterPositionen()->Item(gb->Key());
        QCOMPARE(QRect(p->pLeft(), p->pTop(), p->pWidth(), p->pHeight()), QRect(1500, 750, 7500, 5250));

        // Closed: the diagram is hidden and forgets its window; shown again,
        // a new window opens where the old one was left.
        QPointer<frmGleisbild> zu(f);
        f->close();
        QVERIFY(!gb->Visible());
        QVERIFY(!gb->FormVorhanden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!zu);
        QCOMPARE(m_haupt->Arbeitsbereich()->subWindowList().size(), 1);
        gb->Anzeigen();
        QCOMPARE(Fenster(gb)->geometry(), QRect(100, 50, 500, 350));
    }

    // The active window selects its diagram's tree node; the window left
    // behind remembers its place.
    void aktivierung()
    {
        clsGleisbild* a = m_app->NeuesGleisbild(1215304012, QStringLiteral("Nord"));
        clsGleisbild* b = m_app->NeuesGleisbild(1215304013, QStringLiteral("Süd"));
        a->Anzeigen();
        QCOMPARE(m_haupt->Arbeitsbereich()->activeSubWindow(), Fenster(a));
        QCOMPARE(m_haupt->tvwProjekt->currentItem(), m_haupt->Knoten(a->Key()));
        Fenster(a)->move(30, 40);
        b->Anzeigen();
        QCOMPARE(m_haupt->tvwProjekt->currentItem(), m_haupt->Knoten(b->Key()));
        const clsFensterPos* p = (*m_app)->Settings()->FensterPositionen()->Item(a->Key());
        QVERIFY(p);
        QCOMPARE(QPoint(p->pLeft(), p->pTop()), QPoint(30 * Twips, 40 * Twips));
    }

    void mausZuZelle_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QString>("zelle");
        QTest::newRow("21 links") << 21 << QPoint(41, 20) << "E001000";
        QTest::newRow("21 rechts") << 21 << QPoint(42, 20) << "E002000";
        QTest::newRow("29 links") << 29 << QPoint(57, 28) << "E001000";
        QTest::newRow("29 rechts") << 29 << QPoint(58, 28) << "E002000";
        QTest::newRow("29 unten") << 29 << QPoint(30, 29) << "E001001";
    }
    void mausZuZelle()
    {
        QFETCH(int, groesse);
        QFETCH(QPoint, punkt);
        QFETCH(QString, zelle);
        clsGleisbild* gb = m_app->NeuesGleisbild();
        for (qint16 x : {1, 2})
            for (qint16 y : {0, 1})
                Setzen(gb, 24, x, y);
        (*m_app)->setRastermass(qint16(groesse));
        gb->Anzeigen();
        (*m_app)->setModus(2);
        m_protokoll.clear();
        QTest::mouseClick(Fenster(gb)->Leinwand(), Qt::LeftButton, Qt::NoModifier, punkt);
        QCOMPARE(m_protokoll, QStringList{"Eintragen " + gb->Key() + zelle});

        // Pressed in one cell and let go in the next: no click.
        m_protokoll.clear();
        QTest::mousePress(Fenster(gb)->Leinwand(), Qt::LeftButton, Qt::NoModifier, Mitte(1, 1, groesse));
        QTest::mouseRelease(Fenster(gb)->Leinwand(), Qt::LeftButton, Qt::NoModifier, Mitte(2, 1, groesse));
        QVERIFY(m_protokoll.isEmpty());
    }

    // A text label passes presses and releases on as presses on the cells
    // under it; moves over it are not passed on. A move over the picture
    // shows the cell in the status bar.
    void textLabelUndStatus()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        clsElemente* text = Setzen(gb, 328, 5, 2);
        Setzen(gb, 329, 6, 2);
        text->Textfeld()->setCaption(QStringLiteral("Bahnhof Süd"));
        text->Textfeld()->setRahmen(true);
        gb->Anzeigen();
        frmGleisbild* f = Fenster(gb);
        QLabel* label = f->lblTextfeld(text->Textfeld()->LabelIndex());
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(105, 42, 42, 21));
        QCOMPARE(label->text(), QStringLiteral("Bahnhof Süd"));
        QCOMPARE(label->frameShape(), QFrame::Box);

        (*m_app)->setModus(2);
        m_protokoll.clear();
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
        QCOMPARE(m_protokoll, (QStringList{"Eintragen " + gb->Key() + "E005002", "Eintragen " + gb->Key() + "E006002"}));

        QLabel* xy = m_haupt->Panel(QStringLiteral("XYPos"));
        Bewegen(f->Leinwand(), QPoint(12 * 21 + 3, 3 * 21 + 3), Qt::NoButton);
        QCOMPARE(xy->text(), QStringLiteral("x 12, y 3"));
        Bewegen(label, QPoint(3, 3), Qt::NoButton);
        QCOMPARE(xy->text(), QStringLiteral("x 12, y 3"));
    }

    // Only the labels near the part in view are made; scrolling makes those
    // that come near and lets go of those far off. What the window shows is
    // what it shows with every label made: same labels, same pixels, the
    // later label over the earlier where they overlap.
    void labelsNurImBlick()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        QList<clsElemente*> texte;
        for (int i = 0; i < 40; ++i) {
            clsElemente* e = Setzen(gb, 328, qint16(2 + (i % 4) * 7), qint16(3 + (i / 4) * 12));
            e->Textfeld()->setCaption(QStringLiteral("Bahnhof %1").arg(i));
            e->Textfeld()->setRahmen(i % 3 == 0);
            e->Textfeld()->setHintergrundfarbe(i % 2 ? 0xFFFFFF : 0x80FFFF);
            texte << e;
        }
        Setzen(gb, 329, 3, 3);
        Setzen(gb, 329, 4, 3);
        gb->Anzeigen();
        frmGleisbild* f = Fenster(gb);
        f->showMaximized();
        QCoreApplication::processEvents();
        const auto gemacht = [f] {
            QStringList namen;
            for (const QLabel* l : f->Leinwand()->findChildren<QLabel*>())
                if (!l->isHidden())
                    namen << l->text();
            namen.sort();
            return namen;
        };
        const auto sicht = [f] {
            auto* rollen = f->findChild<QScrollArea*>();
            return rollen->viewport()->grab().toImage();
        };
        // The rows far below are not made.
        QVERIFY(gemacht().contains(QStringLiteral("Bahnhof 0")));
        QVERIFY(!gemacht().contains(QStringLiteral("Bahnhof 39")));
        QVERIFY(gemacht().size() < texte.size());

        // A label of a field with another text over it: overlapping, the
        // later index lies on top.
        texte[1]->Textfeld()->setCaption(QStringLiteral("Vorne"));
        QRect ueber = f->lblTextfeld(texte[0]->Textfeld()->LabelIndex())->geometry();
        f->TextfeldZeigen(texte[1]->Textfeld()->LabelIndex(), ueber.translated(10, 5), QStringLiteral("Vorne"), 0xFFFFFF,
                          0x0000FF, true);

        auto* rollen = f->findChild<QScrollArea*>();
        QList<QImage> spaet;
        for (int schritt = 0; schritt <= 8; ++schritt) {
            rollen->verticalScrollBar()->setValue(schritt * rollen->verticalScrollBar()->maximum() / 8);
            QCoreApplication::processEvents();
            spaet << sicht();
        }
        QVERIFY(gemacht().contains(QStringLiteral("Bahnhof 39")));
        QVERIFY(!gemacht().contains(QStringLiteral("Bahnhof 0")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Every label made, the later ones first: the same pictures at every
        // step.
        const auto alleMachen = [&] {
            for (auto it = texte.crbegin(); it != texte.crend(); ++it)
                QVERIFY(f->lblTextfeld((*it)->Textfeld()->LabelIndex()));
        };
        alleMachen();
        QCOMPARE(f->Leinwand()->findChildren<QLabel*>().size(), texte.size());
        for (int schritt = 0; schritt <= 8; ++schritt) {
            rollen->verticalScrollBar()->setValue(schritt * rollen->verticalScrollBar()->maximum() / 8);
            QCoreApplication::processEvents();
            alleMachen();
            QCOMPARE(sicht(), spaet.at(schritt));
        }
    }

    // In operation a drag from a box (here its third cell) picks the box's
    // first cell as the start; dropped on a box of another window it picks
    // the target there. A train dropped from a train list goes into a box.
    void ziehenUndAblegen()
    {
        clsGleisbild* a = m_app->NeuesGleisbild(1215304012, QStringLiteral("Nord"));
        clsGleisbild* b = m_app->NeuesGleisbild(1215304013, QStringLiteral("Süd"));
        clsElemente* start = Setzen(a, 124, 1, 1);
        clsElemente* ziel = Setzen(b, 114, 3, 2);
        clsZugTyp* typ = m_app->NeuerZugTyp(QStringLiteral("IC"));
        clsZug* z1 = m_app->NeuerZug(QStringLiteral("Z1"), typ, 1);
        clsZug* z2 = m_app->NeuerZug(QStringLiteral("Z2"), typ, 2);
        ziel->ZugBox()->setZug(z1);
        a->Anzeigen();
        b->Anzeigen();
        frmGleisbild* fa = Fenster(a);
        frmGleisbild* fb = Fenster(b);
        (*m_app)->setModus(11);
        m_protokoll.clear();

        QTest::mousePress(fa->Leinwand(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * 21 + 2, 21 + 5));
        Bewegen(fa->Leinwand(), QPoint(3 * 21 + 18, 21 + 15), Qt::LeftButton);
        QCOMPARE((*m_app)->StartZielZuodnung()->StartFeld(), start);
        QDrag* drag = Gezogen(fa);
        QVERIFY(drag);
        QCOMPARE(modZiehen::BoxSchluessel(drag->mimeData()), start->VollerKey());
        QVERIFY(!drag->pixmap().isNull());

        QVERIFY(Ablegen(fb, Mitte(3, 3), drag->mimeData())); // the box's middle cell
        QCOMPARE(m_protokoll, QStringList{"ZielFeld " + ziel->VollerKey()});

        // A train from a list: into a box when it stands in none.
        std::unique_ptr<QMimeData> zug(modZiehen::ZugDaten(QStringLiteral("Z2")));
        QVERIFY(Ablegen(fa, Mitte(2, 1), zug.get()));
        QCOMPARE(start->ZugBox()->Zug(), z2);
        QCOMPARE(z2->ZugBox(), start->ZugBox());
        start->ZugBox()->setZug(nullptr);
        std::unique_ptr<QMimeData> steht(modZiehen::ZugDaten(QStringLiteral("Z1")));
        Ablegen(fa, Mitte(1, 1), steht.get());
        QVERIFY(!start->ZugBox()->Zug());
        QCOMPARE(ziel->ZugBox()->Zug(), z1);

        // Outside operation the surface takes no drop.
        (*m_app)->setModus(1);
        m_protokoll.clear();
        QVERIFY(!Ablegen(fb, Mitte(3, 2), drag->mimeData()));
        QVERIFY(!Ablegen(fa, Mitte(1, 1), zug.get()));
        QVERIFY(m_protokoll.isEmpty());
        QVERIFY(!start->ZugBox()->Zug());
    }

    void keinZiehen_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<int>("weite"); // pixels moved from the press
        QTest::newRow("Modus 10") << 10 << int(Qt::LeftButton) << 15;
        QTest::newRow("Modus 2") << 2 << int(Qt::LeftButton) << 15;
        QTest::newRow("rechte Taste") << 11 << int(Qt::RightButton) << 15;
        QTest::newRow("kaum bewegt") << 11 << int(Qt::LeftButton) << 1;
    }
    void keinZiehen()
    {
        QFETCH(int, modus);
        QFETCH(int, knopf);
        QFETCH(int, weite);
        clsGleisbild* gb = m_app->NeuesGleisbild();
        Setzen(gb, 124, 1, 1);
        gb->Anzeigen();
        (*m_app)->setModus(qint16(modus));
        frmGleisbild* f = Fenster(gb);
        const Qt::MouseButton taste = Qt::MouseButton(knopf);
        QTest::mousePress(f->Leinwand(), taste, Qt::NoModifier, QPoint(21 + 2, 21 + 2));
        Bewegen(f->Leinwand(), QPoint(21 + 2 + weite, 21 + 2), taste);
        QVERIFY(!Gezogen(f));
        QTest::mouseRelease(f->Leinwand(), taste, Qt::NoModifier, QPoint(21 + 2 + weite, 21 + 2));
    }

    void tasten()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        gb->Anzeigen();
        clsHandeingabe* hand = (*m_app)->Handeingabe();
        hand->setVisible(true);
        QWidget* flaeche = Fenster(gb)->Leinwand();
        (*m_app)->setModus(1);
        QTest::keyClicks(flaeche, QStringLiteral("ab"));
        QCOMPARE(hand->Befehlszeile(), QString());
        (*m_app)->setModus(11);
        QTest::keyClicks(flaeche, QStringLiteral("f1"));
        QCOMPARE(hand->Befehlszeile(), QStringLiteral("F1"));
    }

    // The marker frame and the inverted frames are drawn over the picture;
    // a redraw keeps a live frame, and a frame that goes leaves nothing.
    void rahmenUeberDemBild()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        Setzen(gb, 24, 2, 2);
        gb->Anzeigen();
        frmGleisbild* f = Fenster(gb);
        const QImage leer = f->Leinwand()->grab().toImage();

        f->setMarkeRechteck(QRect(21, 42, 21, 21));
        f->MarkeRahmenfarbe(0x0000FF);
        f->MarkeRahmenbreite(5);
        f->MarkeSichtbar(true);
        QImage bild = f->Leinwand()->grab().toImage();
        QCOMPARE(bild.pixelColor(21, 42), QColor(Qt::red));
        QCOMPARE(bild.pixelColor(25, 50), QColor(Qt::red));
        QCOMPARE(bild.pixelColor(26, 52), leer.pixelColor(26, 52));
        f->MarkeSichtbar(false);
        QCOMPARE(f->Leinwand()->grab().toImage(), leer);

        (*m_app)->PastCopy()->Markieren(true, 1, 1, 2, 2, gb);
        const QImage markiert = f->Leinwand()->grab().toImage();
        for (const QPoint& p : {QPoint(21, 21), QPoint(30, 21), QPoint(62, 40), QPoint(40, 62)})
            QCOMPARE(markiert.pixel(p) & 0xFFFFFFu, ~leer.pixel(p) & 0xFFFFFFu);
        QCOMPARE(markiert.pixel(50, 50), leer.pixel(50, 50));
        gb->Anzeigen();
        QCOMPARE(f->Leinwand()->grab().toImage(), markiert);
        (*m_app)->PastCopy()->Markieren(false, 0, 0, 0, 0, nullptr);
        QCOMPARE(f->Leinwand()->grab().toImage(), leer);
    }

    // A new cell size redraws the shown diagram at that size and sizes its
    // window to the grid when the settings ask for it; the grid dots and the
    // background colour follow the settings.
    void rasterUndHintergrund()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        Setzen(gb, 24, 10, 5);
        (*m_app)->Settings()->setAutosize(true);
        gb->Anzeigen();
        frmGleisbild* f = Fenster(gb);
        QCOMPARE(f->contentsRect().size(), QSize(12 * 21, 7 * 21));

        (*m_app)->setRastermass(29);
        QCOMPARE(f->contentsRect().size(), QSize(12 * 29, 7 * 29));
        QCOMPARE(f->picGleise()->Breite(), 12 * 29);
        QCOMPARE(f->picGleise()->Point(29, 29), 0); // grid dot at the new size
        QCOMPARE(f->picGleise()->Point(21, 21), 0xFFFFFF);

        (*m_app)->Settings()->setRaster(false);
        QCOMPARE(f->picGleise()->Point(29, 29), 0xFFFFFF);
        (*m_app)->Settings()->setFarbeGleisbildhintergrund(0xC0FFC0);
        QCOMPARE(f->picGleise()->Point(3 * 29 + 5, 3 * 29 + 5), 0xC0FFC0);
        QCOMPARE(f->picGleise()->Point(29, 29), 0xC0FFC0);
    }

    // The main window going first takes the diagram windows with it; the
    // diagrams forget them.
    void hauptfensterZuerst()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        clsElemente* text = Setzen(gb, 328, 1, 1);
        text->Textfeld()->setCaption(QStringLiteral("A"));
        gb->Anzeigen();
        QVERIFY(gb->FormVorhanden());
        m_haupt.reset();
        QVERIFY(!gb->FormVorhanden());
        QVERIFY(!gb->Visible());
        gb->Anzeigen(); // no window to show in: nothing happens
        QVERIFY(!gb->FormVorhanden());
    }
};

RALVENTO_TEST_MAIN(tst_Gleisbildfenster)
#include "tst_Gleisbildfenster.moc"
