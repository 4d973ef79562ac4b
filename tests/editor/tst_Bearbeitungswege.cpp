// Drawing, erasing and pasting as the user does it, in the real main
// window, diagram window and toolbox (offscreen): a box drawn over a
// turnout and two tracks of the sample layout and undone from the edit
// menu gives the file back byte for byte; a station drawn and undone leaves
// nothing, back and forth; erasing any cell of a multi-cell symbol erases
// it whole; a paste past the edge of the picture grows the picture and
// shows what it pasted; a text field erased takes its label along.
// Testmarke: asan
#include "Testumgebung.h"

#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsTextfeld.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "editor/clsSymbolblaetter.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/colUndoSteps.h"
#include "editor/ui/frmToolbox.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhofsverwaltung.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

class tst_Bearbeitungswege : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<mdiKelm> m_haupt;
    QTemporaryDir m_ordner;

    clsKelmEdit* App() const { return m_app->Anwendung(); }
    static frmGleisbild* Fenster(clsGleisbild* gb) { return dynamic_cast<frmGleisbild*>(gb->FormVorhanden()); }
    static QPoint Mitte(int x, int y) { return QPoint(x * 21 + 10, y * 21 + 10); }
    static clsElemente* Zelle(clsGleisbild* gb, int x, int y)
    {
        return gb->Elemente()->Item(colElemente::Schluessel(x, y));
    }
    static QString Typen(clsGleisbild* gb, int x1, int x2, int y)
    {
        QStringList typen;
        for (int x = x1; x <= x2; ++x)
            typen << (Zelle(gb, x, y) ? QString::number(Zelle(gb, x, y)->Typ()) : QStringLiteral("-"));
        return typen.join(QLatin1Char(' '));
    }
    QAction* Menue(int index) const { return m_haupt->Menueeintrag(QStringLiteral("mnuEdit"), index); }
    // A menu entry as the user picks it: the menu opens first.
    void Waehlen(int index) const
    {
        QAction* eintrag = Menue(index);
        QVERIFY(eintrag->isEnabled());
        eintrag->trigger();
        QCoreApplication::processEvents();
    }
    // The toolbox: a tool of its toolbar, a symbol by its tool picture and
    // cell.
    void Werkzeug(int knopf) const { m_haupt->Toolbox()->Schaltflaeche(knopf)->trigger(); }
    void Symbol(int bild, int spalte, int zeile) const
    {
        const int s = App()->Symbol()->Blaetter()->Werkzeugzelle();
        QTest::mousePress(m_haupt->Toolbox()->picTools[std::size_t(bild)], Qt::LeftButton, {},
                          QPoint(spalte * s + s / 2, zeile * s + s / 2));
    }
    static void Klicken(clsGleisbild* gb, int x, int y)
    {
        QTest::mouseClick(Fenster(gb)->Leinwand(), Qt::LeftButton, {}, Mitte(x, y));
    }
    static void Ziehen(clsGleisbild* gb, const QPoint& von, const QPoint& bis)
    {
        QWidget* flaeche = Fenster(gb)->Leinwand();
        QTest::mousePress(flaeche, Qt::LeftButton, {}, Mitte(von.x(), von.y()));
        QMouseEvent zug(QEvent::MouseMove, QPointF(Mitte(bis.x(), bis.y())),
                        flaeche->mapToGlobal(QPointF(Mitte(bis.x(), bis.y()))), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(flaeche, &zug);
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, Mitte(bis.x(), bis.y()));
    }
    static QByteArray Lesen(const QString& pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
    static QImage Bild(clsGleisbild* gb) { return Fenster(gb)->picGleise()->Bild(); }
    static QImage Zellbild(clsGleisbild* gb, int x, int y, int breite = 1)
    {
        return Bild(gb).copy(x * 21, y * 21, breite * 21, 21);
    }

    // A diagram file read into the project, as the project loader does;
    // shown in its window.
    clsGleisbild* Laden(const QString& pfad)
    {
        auto gb = std::make_unique<clsGleisbild>();
        if (!gb->Laden(pfad))
            return nullptr;
        QString key;
        return App()->Gleisbilder()->Add(key, false, std::move(gb));
    }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        App()->Settings()->setAutosize(false);
        m_haupt = std::make_unique<mdiKelm>();
        m_haupt->setParentClass(App());
        m_haupt->resize(900, 700);
        m_haupt->show();
    }
    void cleanup()
    {
        m_haupt.reset();
        m_app.reset();
        m_dialoge.reset();
    }

    // The sample layout: a box drawn at 7,1 over the turnout there and the
    // tracks at 8,1 and 9,1 takes all three; undo brings the three back
    // whole (the turnout with its address, bound again) and the file saves
    // as it was read; redo and undo again, the same.
    void boxUeberWeicheUndGleisen()
    {
        const QString pfad = m_ordner.filePath(QStringLiteral("bahnhof.rgx"));
        QVERIFY(QFile::copy(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/bahnhof.rgx"), pfad));
        const QByteArray datei = Lesen(pfad);
        clsGleisbild* gb = Laden(pfad);
        QVERIFY(gb);
        QCOMPARE(Typen(gb, 7, 9, 1), QStringLiteral("9 24 24"));
        clsElemente* weiche = Zelle(gb, 7, 1);
        QCOMPARE(weiche->Weicheninfo1()->Adresse(), qint16(10));
        const QImage vorher = Zellbild(gb, 7, 1, 3);

        App()->setModus(1);
        Werkzeug(1);
        Symbol(1, 0, 6); // 124, the lying box
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(124));
        Klicken(gb, 7, 1);
        QCOMPARE(Typen(gb, 7, 9, 1), QStringLiteral("124 125 126"));
        QVERIFY(m_app->Weichen()->Gebunden(10).isEmpty());
        QCOMPARE(App()->UndoFunktionen()->UndoSteps()->Count(), 1);
        const QByteArray gezeichnet = [&] {
            gb->Speichern(m_ordner.filePath(QStringLiteral("gezeichnet.rgx")));
            return Lesen(m_ordner.filePath(QStringLiteral("gezeichnet.rgx")));
        }();

        for (int runde = 0; runde < 2; ++runde) {
            QCOMPARE(Menue(10)->text(), QStringLiteral("Rückgänig: Zeichnen"));
            Waehlen(10);
            QCOMPARE(Typen(gb, 7, 9, 1), QStringLiteral("9 24 24"));
            QCOMPARE(Zelle(gb, 7, 1), weiche);
            QCOMPARE(m_app->Weichen()->Gebunden(10), QStringList{gb->Key() + QStringLiteral("E007001")});
            QCOMPARE(Zellbild(gb, 7, 1, 3), vorher);
            QVERIFY(gb->Speichern(pfad));
            QCOMPARE(Lesen(pfad), datei);

            Waehlen(12);
            QCOMPARE(Typen(gb, 7, 9, 1), QStringLiteral("124 125 126"));
            QVERIFY(gb->Speichern(pfad));
            QCOMPARE(Lesen(pfad), gezeichnet);
        }
    }

    // A station drawn on empty cells and undone leaves nothing, in the grid,
    // the station list and the picture; redo brings it whole, undo again
    // leaves nothing again.
    void bahnhofZeichnenUndZurueck()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        gb->Anzeigen();
        const QImage leer = Zellbild(gb, 3, 4, 3);
        App()->setModus(1);
        Werkzeug(1);
        Symbol(3, 0, 8); // 332
        QCOMPARE(App()->Symbol()->SymbolNummer(), qint16(332));
        Klicken(gb, 3, 4);
        QCOMPARE(Typen(gb, 3, 5, 4), QStringLiteral("332 333 334"));
        const QString bahnhof = gb->Key() + QStringLiteral("E003004");
        Bahnhoefe* liste = App()->Bahnhofsverwaltung()->Bahnhoefe();
        QCOMPARE(liste->Schluessel(), QStringList{bahnhof});
        const QImage gezeichnet = Zellbild(gb, 3, 4, 3);

        for (int runde = 0; runde < 3; ++runde) {
            Waehlen(10);
            QCOMPARE(gb->Elemente()->Count(), 0);
            QVERIFY(liste->Schluessel().isEmpty());
            QCOMPARE(Zellbild(gb, 3, 4, 3), leer);
            Waehlen(12);
            QCOMPARE(Typen(gb, 3, 5, 4), QStringLiteral("332 333 334"));
            QCOMPARE(liste->Schluessel(), QStringList{bahnhof});
            QCOMPARE(Zellbild(gb, 3, 4, 3), gezeichnet);
        }
    }

    // Erasing any cell of a multi-cell symbol erases all its cells, in one
    // step that undo takes back whole.
    void jedeZelleLoeschtAlle_data()
    {
        QTest::addColumn<int>("bild");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("typen"); // of the cells 2,2 4,2 and 2,3 2,4
        QTest::addColumn<QPoint>("zelle");  // the cell erased
        QTest::newRow("Box liegend, dritte Zelle") << 1 << 0 << 6 << "124 125 126|- -" << QPoint(4, 2);
        QTest::newRow("Box stehend, dritte Zelle") << 1 << 2 << 3 << "114 - -|118 122" << QPoint(2, 4);
        QTest::newRow("Bahnhof, zweite Zelle") << 3 << 0 << 8 << "332 333 334|- -" << QPoint(3, 2);
        QTest::newRow("Doppelkreuzungsweiche, zweite Zelle") << 0 << 2 << 4 << "18 - -|22 -" << QPoint(2, 3);
        QTest::newRow("Kreuzung, erste Zelle") << 1 << 0 << 3 << "112 113 -|- -" << QPoint(2, 2);
    }
    void jedeZelleLoeschtAlle()
    {
        QFETCH(int, bild);
        QFETCH(int, spalte);
        QFETCH(int, zeile);
        QFETCH(QString, typen);
        QFETCH(QPoint, zelle);
        clsGleisbild* gb = m_app->NeuesGleisbild();
        gb->Anzeigen();
        const auto jetzt = [gb] { return Typen(gb, 2, 4, 2) + QLatin1Char('|') + Typen(gb, 2, 2, 3) + QLatin1Char(' ') + Typen(gb, 2, 2, 4); };
        App()->setModus(1);
        Werkzeug(1);
        Symbol(bild, spalte, zeile);
        Klicken(gb, 2, 2);
        QCOMPARE(jetzt(), typen);
        Werkzeug(2);
        Klicken(gb, zelle.x(), zelle.y());
        QCOMPARE(gb->Elemente()->Count(), 0);
        QCOMPARE(Menue(10)->text(), QStringLiteral("Rückgänig: Löschen"));
        Waehlen(10);
        QCOMPARE(jetzt(), typen);
        Waehlen(10);
        QCOMPARE(gb->Elemente()->Count(), 0);
    }

    // A 5 x 2 block pasted at 17,11 on a diagram whose picture is 19 x 12
    // cells: the picture grows to hold it, the pasted symbols are drawn
    // there and can be scrolled to; undo empties the cells again.
    void einfuegenUeberDenRand()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        for (int x = 1; x <= 5; ++x) {
            QString key = colElemente::Schluessel(x, 1);
            gb->Elemente()->Add(key, qint16(x == 3 ? 5 : 24), qint16(x), 1, gb);
        }
        QString key = colElemente::Schluessel(2, 2);
        gb->Elemente()->Add(key, 124, 2, 2, gb);
        gb->Anzeigen();
        frmGleisbild* fenster = Fenster(gb);
        fenster->resize(fenster->size() - fenster->contentsRect().size() + QSize(19 * 21, 12 * 21));
        QCoreApplication::processEvents();
        QVERIFY(Bild(gb).width() < 22 * 21 && Bild(gb).height() < 13 * 21);
        const QImage leer = Zellbild(gb, 16, 10);

        App()->setModus(1);
        Werkzeug(3);
        Ziehen(gb, QPoint(1, 1), QPoint(5, 2));
        Waehlen(32);
        Ziehen(gb, QPoint(17, 11), QPoint(18, 11));
        Waehlen(34);
        QCOMPARE(Typen(gb, 17, 21, 11), QStringLiteral("24 24 5 24 24"));
        QCOMPARE(Typen(gb, 17, 21, 12), QStringLiteral("- 124 125 126 -"));
        // The picture holds all of it, and its surface in the scrolled
        // window too.
        QVERIFY(Bild(gb).width() >= 22 * 21);
        QVERIFY(Bild(gb).height() >= 13 * 21);
        QCoreApplication::processEvents();
        QCOMPARE(fenster->Leinwand()->size(), Bild(gb).size());
        QVERIFY(fenster->findChild<QScrollArea*>()->horizontalScrollBar()->maximum() > 0);
        for (int x = 17; x <= 21; ++x) {
            QCOMPARE(Zellbild(gb, x, 11), Zellbild(gb, x - 16, 1));
            QVERIFY(Zellbild(gb, x, 12) != leer || x == 17 || x == 21);
        }

        Waehlen(10);
        QCOMPARE(Typen(gb, 17, 21, 11), QStringLiteral("- - - - -"));
        QCOMPARE(Typen(gb, 17, 21, 12), QStringLiteral("- - - - -"));
        for (int x = 17; x <= 21; ++x)
            QCOMPARE(Zellbild(gb, x, 11), leer);
    }

    // A text field erased takes its label off the window; undo shows it
    // again.
    void textfeldMitLabel()
    {
        clsGleisbild* gb = m_app->NeuesGleisbild();
        QString key = colElemente::Schluessel(2, 2);
        gb->Elemente()->Add(key, 328, 2, 2, gb)->Textfeld()->setCaption(QStringLiteral("Hbf"));
        gb->Anzeigen();
        const auto labels = [gb] {
            QStringList texte;
            for (const QLabel* l : Fenster(gb)->Leinwand()->findChildren<QLabel*>())
                texte << l->text();
            return texte;
        };
        QCOMPARE(labels(), QStringList{QStringLiteral("Hbf")});
        App()->setModus(1);
        Werkzeug(2);
        Klicken(gb, 2, 2);
        QVERIFY(labels().isEmpty());
        Waehlen(10);
        QCOMPARE(labels(), QStringList{QStringLiteral("Hbf")});
    }
};

RALVENTO_TEST_MAIN(tst_Bearbeitungswege)
#include "tst_Bearbeitungswege.moc"
