// What a click, a mouse move, a drop and a key on a diagram do in each mode:
// the click dispatch against recording stand-ins of the other subsystems,
// drawing and erasing with undo steps, and the window's mouse handling
// without a window (pixels to cells, click detection, drag start, drops).
// Testmarke: asan
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "clsTestDienste.h"
#include "clsTestHauptfenster.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildEingabe.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/colUndoSteps.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZug.h"

// Every test runs on its own application: init() builds it with the layout, cleanup() takes it
// down. A click or mouse event goes into the diagram or into clsGleisbildEingabe, the replaced
// services write what they are asked to do as text lines into m_protokoll, and the test compares
// those lines or the resulting elements, trains, undo steps and pictures. Nothing may carry over
// from one data row to the next.
class tst_Klick : public QObject
{
    Q_OBJECT

private:
    // The diagram and the trains below are plain pointers obtained from this object in init(), so
    // they are of no use once cleanup() has reset it.
    std::unique_ptr<clsTestAnwendung> m_app;
    clsGleisbild* m_gb = nullptr;
    // The services and the route in Anlage() are given the address of this list, so between steps
    // it is cleared in place. The order of the lines is part of what the tests check.
    QStringList m_protokoll;
    clsZug* m_z1 = nullptr;
    clsZug* m_z2 = nullptr;

    // Places an element by its main cell. Types that cover several cells get their companion cells
    // from Add() as well: type 16 at (1, 3) also fills (2, 3).
    clsElemente* Setzen(qint16 typ, qint16 x, qint16 y)
    {
        QString key = colElemente::Schluessel(x, y);
        return m_gb->Elemente()->Add(key, typ, x, y, m_gb);
    }
    // Gives null for a cell without an element; the tests for erasing and for empty cells rely on
    // that.
    clsElemente* Zelle(int x, int y) const { return m_gb->Elemente()->Item(colElemente::Schluessel(x, y)); }
    // Replaces the @ in expected texts by the key of the current diagram. Qt Test runs a data
    // function before init(), so the rows cannot name that key themselves. If the key were GB1,
    // "Eintragen @E001001" would become "Eintragen GB1E001001".
    QString Voll(const QString& text) const { return QString(text).replace(QLatin1Char('@'), m_gb->Key()); }
    QStringList Voll(const QStringList& liste) const
    {
        QStringList v;
        for (const QString& s : liste)
            v << Voll(s);
        return v;
    }
    // The type must be one of a turnout: the record is used without a null check, and other
    // elements have none. Address 0 stands for a turnout without an address.
    clsWeicheninfo* Weiche(qint16 typ, qint16 x, qint16 y, qint16 adresse)
    {
        clsWeicheninfo* w = Setzen(typ, x, y)->Weicheninfo1();
        w->setAdresse(adresse);
        return w;
    }
    // Needs a signal type for the same reason. The position matters to the dispatch: 0 is stop,
    // and the signal set to 1 in the layout is the one that carries a route.
    clsSignalinfo* Signal(qint16 typ, qint16 x, qint16 y, qint16 adresse, qint16 stellung, qint16 signaltyp)
    {
        clsSignalinfo* s = Setzen(typ, x, y)->Signalinfo();
        s->setAdresse1(adresse);
        s->setSignaltyp(signaltyp);
        s->setStellung(stellung);
        return s;
    }

    // The layout every test starts from (cell size 21):
    //   row 1: turnouts with address 5 at 1, without address at 3, held as
    //          flank protection at 5, in an overlap at 7, locked at 9
    //   row 3: double slips 16/17 at 1-2 and 18/22 at 4 (rows 3-4)
    //   row 6: main signals: at stop, type 3 at 1; at stop, type 2 at 3;
    //          cleared with a route at 5; without address at 7; a distant
    //          signal at 9
    //   row 8: horizontal box 124-126 at 1-3 with train Z1; vertical box
    //          114/118/122 at 6 (rows 8-10), empty
    void Anlage()
    {
        Weiche(4, 1, 1, 5);
        Weiche(5, 3, 1, 0);
        // Here a single entry in the list makes the turnout count as held: in mode 11 a click on
        // it must log nothing.
        Weiche(8, 5, 1, 6)->FlankenSchutz()->Add(QStringLiteral("GB9E001001"));
        Weiche(9, 7, 1, 7);
        Zelle(7, 1)->setDWegFSKey(QStringLiteral("GB9E001001"));
        Weiche(10, 9, 1, 8);
        Zelle(9, 1)->setBlockiert(true);
        // The two double slips lie differently: type 16 spans (1, 3) and (2, 3) side by side, type
        // 18 spans (4, 3) and (4, 4) one above the other. Clicks on the second cell therefore test
        // the way back to the main cell in both directions.
        Weiche(16, 1, 3, 9);
        Weiche(18, 4, 3, 10);
        Signal(128, 1, 6, 3, 0, 3);
        Signal(129, 3, 6, 4, 0, 2);
        clsSignalinfo* frei = Signal(130, 5, 6, 5, 1, 3);
        // Voll() can be used here because init() has already set m_gb. The key joins the diagram's
        // key and the cell key of the signal itself.
        frei->setFSKey(Voll(QStringLiteral("@E005006")));
        // The route has to stand in the list under exactly the key the signal holds, since a click
        // on the cleared signal is expected to release it. Ownership passes to the list, so the
        // key for Add() is read from the signal and not from the moved pointer.
        auto route = std::make_unique<clsTestRoute>();
        route->setKey(frei->FSKey());
        route->Protokoll = &m_protokoll;
        (*m_app)->Fahrstrassen()->Fahrstrassenliste()->Add(std::move(route), frei->FSKey());
        Signal(131, 7, 6, 0, 0, 3);
        Setzen(136, 9, 6);
        Setzen(124, 1, 8);
        Setzen(114, 6, 8);
        clsZugTyp* typ = m_app->NeuerZugTyp(QStringLiteral("RE"));
        m_z1 = m_app->NeuerZug(QStringLiteral("Z1"), typ, 4711);
        m_z2 = m_app->NeuerZug(QStringLiteral("Z2"), typ, 815);
        // Putting the train into the box also sets the train's own link to the box. Z2 is left
        // without a box on purpose of the drop test, which needs a train that is free.
        Zelle(1, 8)->ZugBox()->setZug(m_z1);
    }

private Q_SLOTS:
    void init()
    {
        // The cell size is static and outlives the application, while the pixel positions in the
        // tests are reckoned with 21. It is set before anything is built.
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_app = std::make_unique<clsTestAnwendung>();
        DiensteEinsetzen(*m_app, &m_protokoll);
        m_gb = m_app->NeuesGleisbild();
        Anlage();
        // Cleared last, so that lines written while the layout was being placed cannot show up in
        // a test.
        m_protokoll.clear();
    }
    void cleanup()
    {
        // The application goes first and the log is emptied after it, because the services inside
        // hold the log's address.
        m_app.reset();
        m_protokoll.clear();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    // The rows sit on both sides of a cell border, where an error by one pixel shows: at size 21,
    // pixel 41 is the last of cell 1 and pixel 42 the first of cell 2. The last row, 290 at size
    // 29, checks that nothing adds up over ten cells.
    void pixelZuZelle_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("zelle");
        QTest::newRow("21: 0") << 21 << 0 << 0;
        QTest::newRow("21: 20") << 21 << 20 << 0;
        QTest::newRow("21: 21") << 21 << 21 << 1;
        QTest::newRow("21: 41") << 21 << 41 << 1;
        QTest::newRow("21: 42") << 21 << 42 << 2;
        QTest::newRow("29: 28") << 29 << 28 << 0;
        QTest::newRow("29: 29") << 29 << 29 << 1;
        QTest::newRow("29: 57") << 29 << 57 << 1;
        QTest::newRow("29: 58") << 29 << 58 << 2;
        QTest::newRow("29: 290") << 29 << 290 << 10;
    }
    void pixelZuZelle()
    {
        QFETCH(int, groesse);
        QFETCH(int, pixel);
        QFETCH(int, zelle);
        (*m_app)->Symbol()->setSymbolgroesse(groesse);
        QCOMPARE(clsGleisbildEingabe::Zelle(pixel), zelle);
    }

    // Each row gives mode, button (1 left, 2 right), clicked cell and the log lines expected in
    // order. A "-" in a line means that the service was called without an element, which differs
    // from an empty list, where it was not called at all.
    void verteilung_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QPoint>("zelle");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList nichts;
        const QPoint weiche(1, 1), leer(12, 12), signal(1, 6), box(1, 8);

        QTest::newRow("0: nichts") << 0 << 1 << weiche << nichts;
        for (int m : {5, 6, 7, 9})
            QTest::newRow(qPrintable(QStringLiteral("%1: nichts").arg(m))) << m << 1 << weiche << nichts;

        // With the left button the service is called even for an empty cell; with the right button
        // only when an element is there.
        QTest::newRow("2 links") << 2 << 1 << weiche << QStringList{"Eintragen @E001001"};
        QTest::newRow("2 links leer") << 2 << 1 << leer << QStringList{"Eintragen -"};
        QTest::newRow("2 rechts") << 2 << 2 << weiche << QStringList{"Secundaer @E001001"};
        QTest::newRow("2 rechts leer") << 2 << 2 << leer << nichts;

        // The number at the end of a "Schritt" line follows the button: 0 for left, 1 for right. A
        // right click on a turnout throws it first and then records the step, so the order of the
        // two lines matters.
        QTest::newRow("3 links") << 3 << 1 << weiche << QStringList{"Schritt @E001001 0"};
        QTest::newRow("3 links leer") << 3 << 1 << leer << QStringList{"Schritt - 0"};
        QTest::newRow("3 rechts Weiche")
            << 3 << 2 << weiche << QStringList{"StellungAendern @E001001 0 1", "Schritt @E001001 1"};
        // The click hits the companion cell. The double slip is thrown once, under its main cell
        // E001003, but a step is recorded for each of its two cells, main cell first.
        QTest::newRow("3 rechts DKW 17")
            << 3 << 2 << QPoint(2, 3)
            << QStringList{"StellungAendern @E001003 0 1", "Schritt @E001003 1", "Schritt @E002003 1"};
        QTest::newRow("3 rechts DKW 22")
            << 3 << 2 << QPoint(4, 4)
            << QStringList{"StellungAendern @E004003 0 1", "Schritt @E004003 1", "Schritt @E004004 1"};
        // Unlike a turnout, a signal is entered without being switched.
        QTest::newRow("3 rechts Signal") << 3 << 2 << signal << QStringList{"Schritt @E001006 1"};
        QTest::newRow("3 rechts leer") << 3 << 2 << leer << nichts;

        QTest::newRow("4 links") << 4 << 1 << box << QStringList{"Fahrwege @E001008"};
        QTest::newRow("4 links leer") << 4 << 1 << leer << QStringList{"Fahrwege -"};
        QTest::newRow("4 rechts") << 4 << 2 << box << nichts;

        QTest::newRow("8 links") << 8 << 1 << weiche << QStringList{"Bahnhof @E001001"};
        QTest::newRow("8 links leer") << 8 << 1 << leer << QStringList{"Bahnhof -"};
        QTest::newRow("8 rechts") << 8 << 2 << weiche << nichts;

        // This mode switches regardless of what would hold an element back in operation: the
        // turnout without an address and the locked one are thrown too, as is the distant signal.
        // The same cells log nothing in mode 11.
        QTest::newRow("10 Weiche") << 10 << 1 << weiche << QStringList{"StellungAendern @E001001 0 1"};
        QTest::newRow("10 Weiche ohne Adresse") << 10 << 1 << QPoint(3, 1)
                                                << QStringList{"StellungAendern @E003001 0 1"};
        QTest::newRow("10 Weiche gesperrt") << 10 << 1 << QPoint(9, 1)
                                            << QStringList{"StellungAendern @E009001 0 1"};
        QTest::newRow("10 rechts") << 10 << 2 << weiche << nichts;
        QTest::newRow("10 Signal") << 10 << 1 << signal << QStringList{"StellungAendern @E001006 0 1"};
        QTest::newRow("10 Vorsignal") << 10 << 1 << QPoint(9, 6) << QStringList{"StellungAendern @E009006 0 1"};
        QTest::newRow("10 DKW 17") << 10 << 1 << QPoint(2, 3) << QStringList{"StellungAendern @E001003 0 1"};
        QTest::newRow("10 Box") << 10 << 1 << box << nichts;
        QTest::newRow("10 leer") << 10 << 1 << leer << nichts;

        // In operation both buttons throw a turnout, but any one of four conditions stops it: no
        // address, flank protection, an overlap or a lock. Each has its own turnout in row 1, so
        // each row fails for one reason only.
        QTest::newRow("11 Weiche links") << 11 << 1 << weiche << QStringList{"StellungAendern @E001001 0 1"};
        QTest::newRow("11 Weiche rechts") << 11 << 2 << weiche << QStringList{"StellungAendern @E001001 0 1"};
        QTest::newRow("11 ohne Adresse") << 11 << 1 << QPoint(3, 1) << nichts;
        QTest::newRow("11 Flankenschutz") << 11 << 1 << QPoint(5, 1) << nichts;
        QTest::newRow("11 Durchrutschweg") << 11 << 1 << QPoint(7, 1) << nichts;
        QTest::newRow("11 gesperrt") << 11 << 1 << QPoint(9, 1) << nichts;
        QTest::newRow("11 DKW 17") << 11 << 2 << QPoint(2, 3) << QStringList{"StellungAendern @E001003 0 1"};
        QTest::newRow("11 DKW 22") << 11 << 1 << QPoint(4, 4) << QStringList{"StellungAendern @E004003 0 1"};
        // The button chooses the kind of route: left gives 0, a train route, and right gives 1, a
        // shunting route. The signal of type 2 accepts only the left button.
        QTest::newRow("11 Zugfahrstrasse") << 11 << 1 << signal << QStringList{"Fahrstrasse @E001006 0"};
        QTest::newRow("11 Rangierstrasse") << 11 << 2 << signal << QStringList{"Fahrstrasse @E001006 1"};
        QTest::newRow("11 Typ 2 rechts") << 11 << 2 << QPoint(3, 6) << nichts;
        QTest::newRow("11 Typ 2 links") << 11 << 1 << QPoint(3, 6) << QStringList{"Fahrstrasse @E003006 0"};
        // A signal that already has a route does not start another: either button releases the
        // existing one, and the line comes from the route itself.
        QTest::newRow("11 aufloesen links") << 11 << 1 << QPoint(5, 6) << QStringList{"Aufgeloest @E005006"};
        QTest::newRow("11 aufloesen rechts") << 11 << 2 << QPoint(5, 6) << QStringList{"Aufgeloest @E005006"};
        QTest::newRow("11 Signal ohne Adresse") << 11 << 1 << QPoint(7, 6) << nichts;
        QTest::newRow("11 Vorsignal") << 11 << 1 << QPoint(9, 6) << nichts;
        // For boxes the right button opens the train box and the left one enters the train
        // standing there. Whichever cell is hit, the main cell is reported: (3, 8) gives E001008
        // and (6, 10) gives E006008. An empty box has no train to enter, so a left click on it
        // logs nothing.
        QTest::newRow("11 Box rechts") << 11 << 2 << box << QStringList{"ShowZugbox @E001008"};
        QTest::newRow("11 Box 126 rechts") << 11 << 2 << QPoint(3, 8) << QStringList{"ShowZugbox @E001008"};
        QTest::newRow("11 Box links") << 11 << 1 << box << QStringList{"Zugeintragen Z1"};
        QTest::newRow("11 Box 125 links") << 11 << 1 << QPoint(2, 8) << QStringList{"Zugeintragen Z1"};
        QTest::newRow("11 leere Box links") << 11 << 1 << QPoint(6, 8) << nichts;
        QTest::newRow("11 leere Box rechts") << 11 << 2 << QPoint(6, 10) << QStringList{"ShowZugbox @E006008"};
        QTest::newRow("11 leer") << 11 << 1 << leer << nichts;
        // Modes 12 and 13 are sampled with one click each and are expected to act as mode 11 does.
        QTest::newRow("12 Zugfahrstrasse") << 12 << 1 << signal << QStringList{"Fahrstrasse @E001006 0"};
        QTest::newRow("13 Weiche") << 13 << 1 << weiche << QStringList{"StellungAendern @E001001 0 1"};
    }
    void verteilung()
    {
        QFETCH(int, modus);
        QFETCH(int, knopf);
        QFETCH(QPoint, zelle);
        QFETCH(QStringList, erwartet);
        (*m_app)->setModus(qint16(modus));
        // Emptied after the mode is set, so only the click itself can leave lines. Click() takes
        // cells, not pixels.
        m_protokoll.clear();
        m_gb->Click(qint16(zelle.x()), qint16(zelle.y()), 0, qint16(knopf));
        QCOMPARE(m_protokoll, Voll(erwartet));
        // The log line alone would not show that the route is gone; the layout starts with one
        // route in the list, so the count must drop to 0.
        if (erwartet.value(0).startsWith(QStringLiteral("Aufgeloest")))
            QCOMPARE((*m_app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 0);
    }

    void zeichnenOhneGewaehltesSymbol()
    {
        // Until a symbol is chosen, a click in drawing mode leaves the cell
        // and its records as they are, and pushes no undo step.
        (*m_app)->setModus(1);
        (*m_app)->setPaintMode(0);
        clsElemente* weiche = Zelle(1, 1);
        QVERIFY(weiche);
        // The layout gave this turnout address 5. With a different value, a record that was
        // replaced or reset would be noticed.
        weiche->Weicheninfo1()->setAdresse(7);
        for (qint16 knopf : {qint16(1), qint16(2)}) {
            m_gb->Click(1, 1, 0, knopf);
            m_gb->Click(12, 12, 0, knopf);
        }
        // Compares pointers: the same object must still stand there, not a new one of the same
        // type.
        QCOMPARE(Zelle(1, 1), weiche);
        QCOMPARE(weiche->Typ(), qint16(4));
        QCOMPARE(weiche->Weicheninfo1()->Adresse(), qint16(7));
        QVERIFY(!Zelle(12, 12));
        QCOMPARE((*m_app)->UndoFunktionen()->UndoSteps()->Count(), 0);
    }

    void zeichnen_data()
    {
        QTest::addColumn<int>("knopf");
        QTest::newRow("links") << 1;
        QTest::newRow("rechts") << 2;
    }
    void zeichnen()
    {
        QFETCH(int, knopf);
        // Must exist before Anzeigen(), which gets its window from it. The 420 by 315 pixels hold
        // 20 by 15 cells of 21, so cell (12, 12) lies inside the picture.
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        m_gb->Anzeigen();
        clsZeichenflaeche* bild = m_gb->FormVorhanden()->picGleise();
        (*m_app)->setModus(1);
        (*m_app)->setPaintMode(0);
        clsUndoFunktionen* undo = (*m_app)->UndoFunktionen();
        // A step put into the redo list beforehand, so that the later count of 0 proves that
        // drawing empties it.
        undo->RedoSteps()->Add(m_gb);
        // The pixels of cell (12, 12) start at 12 * 21 = 252. The copy keeps its own pixels and
        // does not follow later drawing.
        const QImage vorher = bild->Bild().copy(12 * 21, 12 * 21, 21, 21);

        (*m_app)->Symbol()->setSymbolNummer(16);
        m_gb->Click(12, 12, 0, qint16(knopf));
        QCOMPARE(Zelle(12, 12)->Typ(), qint16(16));
        QCOMPARE(Zelle(13, 12)->Typ(), qint16(17)); // the companion cell
        QCOMPARE(undo->UndoSteps()->Count(), 1);
        clsUndoStep* schritt = undo->UndoSteps()->Item(1);
        QCOMPARE(schritt->Eigenschaft(), QStringLiteral("Zeichnen"));
        QCOMPARE(schritt->x(), qint16(12));
        QCOMPARE(schritt->y(), qint16(12));
        QCOMPARE(schritt->ElementTyp(), qint16(-1)); // the cell was empty
        QCOMPARE(schritt->Gleisbild(), m_gb);
        QCOMPARE(undo->RedoSteps()->Count(), 0);
        QVERIFY(bild->Bild().copy(12 * 21, 12 * 21, 21, 21) != vorher);

        // Over a turnout: the step keeps what stood there, and goes on top.
        (*m_app)->Symbol()->setSymbolNummer(24);
        m_gb->Click(1, 1, 0, qint16(knopf));
        QCOMPARE(Zelle(1, 1)->Typ(), qint16(24));
        QCOMPARE(undo->UndoSteps()->Count(), 2);
        // The newest step is always at position 1, so the step for the empty cell has moved to 2.
        // The element key in a step is the cell key alone, without the diagram's key that the log
        // lines carry.
        QCOMPARE(undo->UndoSteps()->Item(1)->ElementTyp(), qint16(4));
        QCOMPARE(undo->UndoSteps()->Item(1)->ElementKey(), QStringLiteral("E001001"));
    }

    void loeschen()
    {
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        m_gb->Anzeigen();
        clsZeichenflaeche* bild = m_gb->FormVorhanden()->picGleise();
        (*m_app)->setModus(1);
        (*m_app)->setPaintMode(1);
        clsUndoFunktionen* undo = (*m_app)->UndoFunktionen();

        // An empty cell: no step.
        m_gb->Click(12, 12, 0, 1);
        // Erasing nothing must not leave a step that an undo would then go through without effect.
        QCOMPARE(undo->UndoSteps()->Count(), 0);

        // The main cell of a double slip goes with its companion; the
        // picture shows the empty cells.
        m_gb->Click(1, 3, 0, 2);
        QVERIFY(!Zelle(1, 3));
        QVERIFY(!Zelle(2, 3));
        QCOMPARE(undo->UndoSteps()->Count(), 1);
        QCOMPARE(undo->UndoSteps()->Item(1)->Eigenschaft(), QStringLiteral("Löschen"));
        QCOMPARE(undo->UndoSteps()->Item(1)->ElementTyp(), qint16(16));
        // Cell (12, 12) is empty here and serves as the pattern of an erased cell. Both cells of
        // the double slip must match it, or remains of the symbol would stay in the picture.
        QCOMPARE(bild->Bild().copy(21, 3 * 21, 21, 21), bild->Bild().copy(12 * 21, 12 * 21, 21, 21));
        QCOMPARE(bild->Bild().copy(2 * 21, 3 * 21, 21, 21), bild->Bild().copy(12 * 21, 12 * 21, 21, 21));

        // A station leaves the station list.
        Setzen(332, 10, 10);
        ::Bahnhoefe* liste = (*m_app)->Bahnhofsverwaltung()->Bahnhoefe();
        // The station list covers all diagrams, so its key is the diagram's key followed by the
        // cell key. The entry is checked before the click, as otherwise its absence afterwards
        // would prove nothing.
        const QString bahnhof = m_gb->Key() + QStringLiteral("E010010");
        QVERIFY(liste->Exists(bahnhof));
        m_gb->Click(10, 10, 0, 1);
        QVERIFY(!liste->Exists(bahnhof));
        QVERIFY(!Zelle(10, 10));
    }

    void markierKlick()
    {
        (*m_app)->setModus(1);
        (*m_app)->setPaintMode(2);
        clsPastCopy* pc = (*m_app)->PastCopy();

        m_gb->Click(4, 5, 0, 2); // marking needs the left button
        QVERIFY(!m_gb->BeimMarkiern());
        m_gb->Click(4, 5, 0, 1);
        QVERIFY(m_gb->BeimMarkiern());
        QCOMPARE(m_gb->MarkierungsStart(), QPoint(4, 5));

        // Ends the marking at a cell, as the release of the mouse does; only then does a marking
        // exist that the next click can clear.
        m_gb->MausIstFertig(6, 7);
        QVERIFY(pc->MarkierungVorhanden());
        // This click does one thing only: it removes the marking with its inverted frames and does
        // not begin a new one at (1, 1).
        m_gb->Click(1, 1, 0, 1); // a marking exists: it is cleared
        QVERIFY(!pc->MarkierungVorhanden());
        QVERIFY(!m_gb->BeimMarkiern());
        QVERIFY(m_gb->InvertierteRahmen().isEmpty());
    }

    // --- the window's mouse handling, without a window -----------------------

    void klickNurInDerselbenZelle()
    {
        (*m_app)->setModus(2);
        m_protokoll.clear();
        clsGleisbildEingabe eingabe;
        eingabe.setParentClass(m_gb);
        // Pixel 68 lies in cell 3 and the release at pixel 89 in cell 4. Press and release in
        // different cells are no click, even with the same row.
        eingabe.MouseDown(1, 0, 3 * 21 + 5, 4 * 21 + 5);
        eingabe.MouseUp(1, 0, 4 * 21 + 5, 4 * 21 + 5);
        QVERIFY(m_protokoll.isEmpty());
        // Both points lie in cell (1, 1), the release at its outermost pixels: 41 is the last
        // column and 21 the first row. The pointer may move within the cell and it still counts as
        // a click.
        eingabe.MouseDown(1, 0, 1 * 21 + 5, 1 * 21 + 5);
        eingabe.MouseUp(2, 1, 1 * 21 + 20, 1 * 21); // the release's button counts
        QCOMPARE(m_protokoll, Voll(QStringList{"Secundaer @E001001"}));

        // No window shown yet (no diagram): nothing at all.
        clsGleisbildEingabe ohne;
        m_protokoll.clear();
        ohne.MouseDown(1, 0, 25, 25);
        ohne.MouseUp(1, 0, 25, 25);
        QVERIFY(m_protokoll.isEmpty());
    }

    void markierenMitDerMaus()
    {
        // Takes the texts meant for the main window's panels, so the position shown there can be
        // read back below.
        clsTestHauptfenster haupt;
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        m_gb->Anzeigen();
        (*m_app)->setModus(11); // the marking tool does not depend on the mode
        (*m_app)->setPaintMode(2);
        clsGleisbildEingabe eingabe;
        eingabe.setParentClass(m_gb);

        eingabe.MouseDown(1, 0, 2 * 21 + 3, 3 * 21 + 3);
        QVERIFY(m_gb->BeimMarkiern());
        clsTestBildAnzeige* fenster = clsTestBildAnzeige::Fabrik::Letzte;
        eingabe.MouseMove(1, 0, 5 * 21 + 3, 4 * 21 + 3);
        QCOMPARE(haupt.Panels.value(QStringLiteral("XYPos")), QStringLiteral("x 5, y 4"));
        QVERIFY(fenster->MarkeGezeigt);
        // The frame is in pixels and includes the cells at both ends: from (2, 3) to (5, 4) it
        // begins at 42, 63 and is (5 - 2 + 1) * 21 = 84 wide and (4 - 3 + 1) * 21 = 42 high.
        QCOMPARE(fenster->Marke, QRect(42, 63, 84, 42));
        // Left of and above the start the frame keeps its extent there.
        eingabe.MouseMove(1, 0, 0 * 21 + 3, 1 * 21 + 3);
        QCOMPARE(fenster->Marke, QRect(42, 63, 84, 42));
        eingabe.MouseMove(1, 0, 3 * 21 + 3, 1 * 21 + 3);
        // The two axes are handled separately: column 3 lies right of the start, so the width
        // becomes 2 * 21 = 42, while row 1 lies above it and leaves the height as it was.
        QCOMPARE(fenster->Marke, QRect(42, 63, 42, 42));
        eingabe.MouseMove(1, 0, 5 * 21 + 3, 4 * 21 + 3);
        eingabe.MouseUp(1, 0, 5 * 21 + 3, 4 * 21 + 3);
        QVERIFY(!fenster->MarkeGezeigt);
        clsPastCopy* pc = (*m_app)->PastCopy();
        QVERIFY(pc->MarkierungVorhanden());
        // The stored marking is in cells, not pixels. QRect built from two points includes both,
        // here 4 columns and 2 rows.
        QCOMPARE(pc->Markierung(), QRect(QPoint(2, 3), QPoint(5, 4)));
        QCOMPARE(pc->MarkierungGleisbild(), m_gb);
        QCOMPARE(m_gb->MarkierungsStart(), QPoint(0, 0));

        // The next press clears the marking and starts none.
        eingabe.MouseDown(1, 0, 10, 10);
        QVERIFY(!pc->MarkierungVorhanden());
        QVERIFY(!m_gb->BeimMarkiern());
    }

    // A drag may begin only with the left button alone, on a box, in operation or in the station
    // mode. The start is always the box's main cell, whichever of its cells the pointer is on.
    void ziehenBeginnt_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QPoint>("zelle");
        QTest::addColumn<QPoint>("start"); // (-1, -1): none
        QTest::addColumn<bool>("ziehen");
        const QPoint keins(-1, -1);
        for (int m : {0, 1, 2, 3, 4, 5, 6, 7, 10})
            QTest::newRow(qPrintable(QStringLiteral("Modus %1").arg(m))) << m << 1 << QPoint(3, 8) << keins << false;
        QTest::newRow("11 dritte Zelle") << 11 << 1 << QPoint(3, 8) << QPoint(1, 8) << true;
        QTest::newRow("12 senkrecht Mitte") << 12 << 1 << QPoint(6, 9) << QPoint(6, 8) << true;
        QTest::newRow("13 senkrecht unten") << 13 << 1 << QPoint(6, 10) << QPoint(6, 8) << true;
        QTest::newRow("11 rechte Taste") << 11 << 2 << QPoint(3, 8) << keins << false;
        // The button value is a mask here: 3 is left and right held together, and that must not
        // count as left.
        QTest::newRow("11 beide Tasten") << 11 << 3 << QPoint(3, 8) << keins << false;
        QTest::newRow("11 keine Box") << 11 << 1 << QPoint(1, 1) << keins << false;
        QTest::newRow("8 Bahnhof") << 8 << 1 << QPoint(2, 8) << QPoint(1, 8) << true;
    }
    void ziehenBeginnt()
    {
        QFETCH(int, modus);
        QFETCH(int, knopf);
        QFETCH(QPoint, zelle);
        QFETCH(QPoint, start);
        QFETCH(bool, ziehen);
        (*m_app)->setModus(qint16(modus));
        clsGleisbildEingabe eingabe;
        eingabe.setParentClass(m_gb);
        // The returned element is what the window would drag. No press is needed first, since the
        // move itself carries the buttons held. Adding 10 puts the pointer near the middle of the
        // cell.
        clsElemente* gezogen = eingabe.MouseMove(qint16(knopf), 0, zelle.x() * 21 + 10, zelle.y() * 21 + 10);
        clsElemente* erwartet = start.x() < 0 ? nullptr : Zelle(start.x(), start.y());
        QCOMPARE(gezogen, ziehen ? erwartet : nullptr);
        // The mode decides where the start is noted: mode 8 hands it to the station administration
        // and must leave the start field alone, the other modes use the start field. Where no drag
        // begins, the expected element is null.
        if (modus == 8) {
            QCOMPARE((*m_app)->Bahnhofsverwaltung()->NewBoxDD(), erwartet);
            QVERIFY(!(*m_app)->StartZielZuodnung()->StartFeld());
        } else {
            QCOMPARE((*m_app)->StartZielZuodnung()->StartFeld(), erwartet);
        }
    }

    void ablegen()
    {
        clsGleisbildEingabe eingabe;
        eingabe.setParentClass(m_gb);
        // Pixels 136 and 199 give cell (6, 9), a companion cell, so every drop below also has to
        // find the main cell (6, 8).
        const int mitteX = 6 * 21 + 10, mitteY = 9 * 21 + 10; // the vertical box's middle cell

        // Outside operation nothing is dropped.
        (*m_app)->setModus(10);
        m_protokoll.clear();
        eingabe.BoxAbgelegt(mitteX, mitteY);
        eingabe.ZugAbgelegt(mitteX, mitteY, QStringLiteral("Z2"));
        QVERIFY(m_protokoll.isEmpty());
        QVERIFY(!Zelle(6, 8)->ZugBox()->Zug());

        (*m_app)->setModus(11);
        m_protokoll.clear();
        eingabe.BoxAbgelegt(mitteX, mitteY);
        QCOMPARE(m_protokoll, Voll(QStringList{"ZielFeld @E006008"}));
        m_protokoll.clear();
        eingabe.BoxAbgelegt(21 + 5, 21 + 5); // not a box
        QVERIFY(m_protokoll.isEmpty());

        // A train in no box goes into the box under the drop.
        eingabe.ZugAbgelegt(mitteX, mitteY, QStringLiteral("Z2"));
        // Both directions of the link are checked, because a box and its train each point to the
        // other.
        QCOMPARE(Zelle(6, 8)->ZugBox()->Zug(), m_z2);
        QCOMPARE(m_z2->ZugBox(), Zelle(6, 8)->ZugBox());
        // An occupied box takes no other train: the one there keeps it.
        clsZug* z3 = m_app->NeuerZug(QStringLiteral("Z3"), m_z2->Typ(), 3);
        eingabe.ZugAbgelegt(mitteX, mitteY, QStringLiteral("Z3"));
        QCOMPARE(Zelle(6, 8)->ZugBox()->Zug(), m_z2);
        QVERIFY(!z3->ZugBox());
        // A train standing in a box stays there; an unknown key does nothing.
        Zelle(6, 8)->ZugBox()->setZug(nullptr);
        eingabe.ZugAbgelegt(mitteX, mitteY, QStringLiteral("Z1"));
        eingabe.ZugAbgelegt(mitteX, mitteY, QStringLiteral("Z9"));
        QVERIFY(!Zelle(6, 8)->ZugBox()->Zug());
        QCOMPARE(m_z1->ZugBox(), Zelle(1, 8)->ZugBox());
    }

    // A key reaches the command line only if the mode is one of operation and the manual input is
    // visible. Each condition is broken once while the other holds.
    void tasten()
    {
        clsGleisbildEingabe eingabe;
        eingabe.setParentClass(m_gb);
        clsHandeingabe* hand = (*m_app)->Handeingabe();
        hand->setVisible(true);
        (*m_app)->setModus(2);
        eingabe.KeyPress('a');
        QCOMPARE(hand->Befehlszeile(), QString());
        (*m_app)->setModus(12);
        eingabe.KeyPress('a');
        eingabe.KeyPress('7');
        // Letters arrive in upper case and keys are appended, so "a" and "7" make "A7".
        QCOMPARE(hand->Befehlszeile(), QStringLiteral("A7"));
        hand->setVisible(false);
        eingabe.KeyPress('b');
        // Hiding the input keeps the text entered so far; the further key is dropped.
        QCOMPARE(hand->Befehlszeile(), QStringLiteral("A7"));
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it; without that its meta-object would be missing at link time.
RALVENTO_TEST_MAIN(tst_Klick)
#include "tst_Klick.moc"
