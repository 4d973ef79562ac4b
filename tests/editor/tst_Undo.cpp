// Undo and redo of drawing and erasing: every round trip compares the whole
// diagram record by record, the station list, the registrations of
// switching addresses and feedback numbers, and the picture; the stacks go
// with the project and with a removed diagram; the edit menu names the step
// on top at every turn.
// Testmarke: asan
#include "Testumgebung.h"

#include "Modellbeschreibung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "clsTestProjektbaum.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colSperrliste.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/colUndoSteps.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsgleis.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBahnhofsgleise.h"
#include "trains/clsZug.h"

#include <QAction>

class tst_Undo : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestBildAnzeige::Fabrik> m_fabrik;
    std::unique_ptr<clsTestAnwendung> m_app;
    clsGleisbild* m_gb = nullptr;
    clsZug* m_zug = nullptr;

    clsKelmEdit* App() const { return m_app->Anwendung(); }
    clsUndoFunktionen* Undo() const { return App()->UndoFunktionen(); }
    clsElemente* Setzen(qint16 typ, qint16 x, qint16 y)
    {
        QString key = colElemente::Schluessel(x, y);
        return m_gb->Elemente()->Add(key, typ, x, y, m_gb);
    }
    clsElemente* Zelle(int x, int y) const { return m_gb->Elemente()->Item(colElemente::Schluessel(x, y)); }
    QImage Bild() const { return m_gb->FormVorhanden()->picGleise()->Bild(); }
    void Klick(qint32 werkzeug, qint16 x, qint16 y, qint16 symbol = -1)
    {
        App()->setPaintMode(werkzeug);
        if (symbol >= 0)
            App()->Symbol()->setSymbolNummer(symbol);
        m_gb->Click(x, y, 0, 1);
    }

    // The layout every test starts from, drawn in its window:
    //   a turnout 5 at 2,2 on address 12, diverging, named and timed;
    //   a box 124-126 at 4,4 with train RE 4711, an exit rule, a lock
    //   entry and a contact on feedback number 19;
    //   a station 332-334 at 6,6 whose track is that box;
    //   a main signal 128 at 8,2 (addresses 20, 21) combined with its
    //   distant signal 136 at 8,3 (address 22).
    void Anlage()
    {
        clsWeicheninfo* w = Setzen(5, 2, 2)->Weicheninfo1();
        w->setAdresse(12);
        w->setNamen(QStringLiteral("W7"));
        w->setSchaltdauer(250);
        w->setNachAufloesenStellung(1);
        w->setStellung(true);

        clsElemente* boxElement = Setzen(124, 4, 4);
        clsZugbox* box = boxElement->ZugBox();
        box->setNamen(QStringLiteral("Gleis 1"));
        clsAusFahrweg* regel = box->AusFahrwege()->Add(QStringLiteral("R1"));
        regel->setRichtung(2);
        regel->setBedingung(1);
        regel->setKriterium(QStringLiteral("RE"));
        box->Sperrliste()->Add(QStringLiteral("S1"))->setKriterium(QStringLiteral("IC"));
        boxElement->Kontakt()->setModul(2);
        boxElement->Kontakt()->setKontaktNr(3);
        boxElement->Kontakt()->setKontaktTyp(1);
        m_zug = m_app->NeuerZug(QStringLiteral("Z1"), m_app->NeuerZugTyp(QStringLiteral("RE")), 4711);
        box->setZug(m_zug);

        clsBahnhof* bf = Setzen(332, 6, 6)->Bahnhof();
        bf->setBezeichnung(QStringLiteral("Nordheim"));
        bf->setKuerzel(QStringLiteral("NH"));
        clsBahnhofsgleis* gleis = bf->Bahnhofsgleise()->Add(QStringLiteral("G1"));
        gleis->setGleisBildKey(m_gb->Key());
        gleis->setZugBoxKey(QStringLiteral("E004004"));
        gleis->setZugBox(box);
        gleis->setBinBfGleis(true);

        clsSignalinfo* haupt = Setzen(128, 8, 2)->Signalinfo();
        haupt->setAdresse1(20);
        haupt->setAdresse2(21);
        haupt->setSignaltyp(2);
        haupt->setNamen(QStringLiteral("A"));
        clsSignalinfo* vor = Setzen(136, 8, 3)->Signalinfo();
        vor->setAdresse1(22);
        vor->setHVKombination(true);
        haupt->setHVKombination(true);
    }

    // Who is bound to the layout's addresses and numbers, and the stations.
    QStringList Bindungen() const
    {
        QStringList z;
        for (qint16 a : {12, 20, 21, 22})
            z << QStringLiteral("Adresse %1: %2").arg(a).arg(m_app->Weichen()->Gebunden(a).join(' '));
        z << QStringLiteral("Rückmeldung 19: ") + m_app->Rueckmelder()->Gebunden(19).join(' ');
        z << QStringLiteral("Bahnhöfe: ") + App()->Bahnhofsverwaltung()->Bahnhoefe()->Schluessel().join(' ');
        z << QStringLiteral("Zug in: ")
                 + (m_zug->ZugBox() && m_zug->ZugBox()->PClass() ? m_zug->ZugBox()->PClass()->VollerKey()
                                                                 : QStringLiteral("-"));
        return z;
    }
    // The whole state a round trip must give back, the elements in the
    // grid's order: an element put back takes its old place, so the file
    // is written as before.
    QStringList Zustand() const { return GleisbildBeschreibung(m_gb) + Bindungen(); }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_fabrik = std::make_unique<clsTestBildAnzeige::Fabrik>(420, 315);
        m_app = std::make_unique<clsTestAnwendung>();
        m_gb = m_app->NeuesGleisbild();
        Anlage();
        m_gb->Anzeigen();
        App()->setModus(1);
    }
    void cleanup()
    {
        m_app.reset();
        m_fabrik.reset();
    }

    // Erasing, undoing and redoing gives back every record, registration
    // and pixel of what was erased, each time.
    void loeschenUndZurueck_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QStringList>("frei"); // lines of Bindungen() the erase empties
        QTest::newRow("Weiche mit Adresse") << 2 << 2 << QStringList{"Adresse 12: "};
        QTest::newRow("Zugbox mit Regeln und Zug")
            << 4 << 4 << QStringList{"Rückmeldung 19: ", "Zug in: -"};
        QTest::newRow("Bahnhof mit Gleisen") << 6 << 6 << QStringList{"Bahnhöfe: "};
        QTest::newRow("Vorsignal mit Hauptsignal") << 8 << 3 << QStringList{"Adresse 22: "};
    }
    void loeschenUndZurueck()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QStringList, frei);
        const QStringList vorher = Zustand();
        const QImage bildVorher = Bild();
        clsElemente* element = Zelle(x, y);

        Klick(1, qint16(x), qint16(y));
        QVERIFY(!Zelle(x, y));
        const QStringList geloescht = Zustand();
        for (const QString& zeile : frei)
            QVERIFY2(Bindungen().contains(zeile), qPrintable(Bindungen().join('\n')));
        // The held element is no partner of anything left in the grid.
        if (x == 8)
            QVERIFY(!Zelle(8, 2)->Signalinfo()->HVParnter());

        for (int runde = 0; runde < 3; ++runde) {
            Undo()->Undo();
            QCOMPARE(Zustand(), vorher);
            QCOMPARE(Zelle(x, y), element); // the very element, not a new one
            QCOMPARE(Bild(), bildVorher);
            Undo()->Redo();
            QCOMPARE(Zustand(), geloescht);
            QVERIFY(!Zelle(x, y));
        }
    }

    void zeichnenUeberEinemElement()
    {
        const QStringList vorher = Zustand();
        const QImage bildVorher = Bild();
        Klick(0, 2, 2, 24);
        QCOMPARE(Zelle(2, 2)->Typ(), qint16(24));
        QVERIFY(m_app->Weichen()->Gebunden(12).isEmpty());
        const QStringList gezeichnet = Zustand();
        const QImage bildGezeichnet = Bild();

        Undo()->Undo();
        QCOMPARE(Zustand(), vorher);
        QCOMPARE(Bild(), bildVorher);
        QCOMPARE(Undo()->RedoSteps()->Item(1)->Eigenschaft(), QStringLiteral("Zeichnen"));
        Undo()->Redo();
        QCOMPARE(Zustand(), gezeichnet);
        QCOMPARE(Bild(), bildGezeichnet);

        // On an empty cell: undo empties it, redo brings the same element.
        Klick(0, 12, 12, 16);
        clsElemente* neu = Zelle(12, 12);
        Undo()->Undo();
        QVERIFY(!Zelle(12, 12));
        Undo()->Redo();
        QCOMPARE(Zelle(12, 12), neu);
    }

    // While erased, position reports and feedback for the element's address
    // and number reach nothing; after the undo they reach it again.
    void adresseErreichtErstNachUndo()
    {
        clsElemente* weiche = Zelle(2, 2);
        clsElemente* box = Zelle(4, 4);
        Klick(1, 2, 2);
        Klick(1, 4, 4);
        m_app->Weichen()->Stellen(12, 0, 0, true);
        m_app->Rueckmelder()->Status(19, true);
        QVERIFY(weiche->Weicheninfo1()->Stellung());
        QVERIFY(!box->Kontakt()->Belegt());

        Undo()->Undo();
        Undo()->Undo();
        m_app->Weichen()->Stellen(12, 0, 0, true);
        m_app->Rueckmelder()->Status(19, true);
        QVERIFY(!weiche->Weicheninfo1()->Stellung());
        QVERIFY(box->Kontakt()->Belegt());
    }

    // A train set into another box while its box was erased stays there;
    // the box comes back empty.
    void zugInAndererBox()
    {
        Klick(1, 4, 4);
        clsZugbox* andere = Setzen(124, 1, 10)->ZugBox();
        andere->setZug(m_zug);
        Undo()->Undo();
        QCOMPARE(m_zug->ZugBox(), andere);
        QVERIFY(!Zelle(4, 4)->ZugBox()->Zug());
    }

    void leereStapelTunNichts()
    {
        const QStringList vorher = Zustand();
        Undo()->Undo();
        Undo()->Redo();
        QCOMPARE(Zustand(), vorher);
        QCOMPARE(Undo()->UndoSteps()->Count(), 0);
        QCOMPARE(Undo()->RedoSteps()->Count(), 0);
    }

    // A new operation empties the redo stack; undo and redo never do.
    void neueOperationLeertRedo()
    {
        Klick(1, 2, 2);
        Klick(1, 4, 4);
        Undo()->Undo();
        Undo()->Undo();
        QCOMPARE(Undo()->RedoSteps()->Count(), 2);
        Klick(0, 12, 12, 24);
        QCOMPARE(Undo()->RedoSteps()->Count(), 0);
        QCOMPARE(Undo()->UndoSteps()->Count(), 1);
    }

    // The stacks belong to the project: a new project empties both, and a
    // diagram that leaves the project takes its steps along (the elements
    // they hold unregister on the way).
    void stapelGehenMitDemProjekt()
    {
        clsTestProjektbaum baum;
        baum.Grundknoten();
        clsGleisbild* zweites = m_app->NeuesGleisbild(1215304013, QStringLiteral("Süd"));
        QString key = colElemente::Schluessel(1, 1);
        zweites->Elemente()->Add(key, 5, 1, 1, zweites)->Weicheninfo1()->setAdresse(30);
        zweites->Click(1, 1, 0, 1); // PaintMode 0, no symbol: nothing
        App()->setPaintMode(1);
        zweites->Click(1, 1, 0, 1);
        Klick(1, 2, 2);
        QCOMPARE(Undo()->UndoSteps()->Count(), 2);

        baum.KnotenWaehlen(zweites->Key());
        App()->DateiEntfernen(false);
        QVERIFY(!App()->Gleisbilder()->Item(QStringLiteral("GB1215304013")));
        QCOMPARE(Undo()->UndoSteps()->Count(), 1);
        QCOMPARE(Undo()->UndoSteps()->Item(1)->Gleisbild(), m_gb);
        QVERIFY(m_app->Weichen()->Gebunden(30).isEmpty());

        Undo()->Undo();
        QCOMPARE(Undo()->RedoSteps()->Count(), 1);
        App()->NeuesProjekt();
        QCOMPARE(Undo()->UndoSteps()->Count(), 0);
        QCOMPARE(Undo()->RedoSteps()->Count(), 0);
    }

    // Undo and redo back and forth: the edit menu names the operation on
    // top of each stack at every turn, without being opened.
    void hinUndHerMitMenue()
    {
        clsSkriptDialoge dialoge;
        mdiKelm fenster;
        fenster.setParentClass(App());
        QAction* rueck = fenster.Menueeintrag(QStringLiteral("mnuEdit"), 10);
        QAction* wieder = fenster.Menueeintrag(QStringLiteral("mnuEdit"), 12);
        const auto menue = [&] {
            return QStringList{rueck->text(), QString::number(rueck->isEnabled()), wieder->text(),
                               QString::number(wieder->isEnabled())};
        };

        Klick(0, 12, 12, 24);
        Klick(1, 2, 2);
        QCOMPARE(menue(), (QStringList{"Rückgänig: Löschen", "1", "Wiederholen: nicht möglich", "0"}));
        const QStringList ende = Zustand();
        Undo()->Undo();
        Undo()->Undo();
        const QStringList anfang = Zustand();
        QCOMPARE(menue(), (QStringList{"Rückgänig: nicht möglich", "0", "Wiederholen: Zeichnen", "1"}));

        for (int runde = 0; runde < 20; ++runde) {
            fenster.Menueeintrag(QStringLiteral("mnuEdit"), 12)->trigger();
            QCOMPARE(menue(), (QStringList{"Rückgänig: Zeichnen", "1", "Wiederholen: Löschen", "1"}));
            wieder->trigger();
            QCOMPARE(menue(), (QStringList{"Rückgänig: Löschen", "1", "Wiederholen: nicht möglich", "0"}));
            QCOMPARE(Zustand(), ende);
            rueck->trigger();
            QCOMPARE(menue(), (QStringList{"Rückgänig: Zeichnen", "1", "Wiederholen: Löschen", "1"}));
            rueck->trigger();
            QCOMPARE(menue(), (QStringList{"Rückgänig: nicht möglich", "0", "Wiederholen: Zeichnen", "1"}));
            QCOMPARE(Zustand(), anfang);
        }
        fenster.setParentClass(nullptr);
    }
};

RALVENTO_TEST_MAIN(tst_Undo)
#include "tst_Undo.moc"
