// Block marking and the clipboard: which cells a copy takes and how it
// keeps them in the hidden diagram, pasting into the same and another
// diagram, and the block steps of delete, cut and paste with their undo and
// redo, compared record by record and in the grid's order; what the
// operations do without their precondition, and the cells of the hidden
// diagram as steps come and go.
// Testmarke: asan
#include "Testumgebung.h"

#include "Modellbeschreibung.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/colUndoSteps.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"

class tst_Zwischenablage : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestBildAnzeige::Fabrik> m_fabrik;
    std::unique_ptr<clsTestAnwendung> m_app;
    clsGleisbild* m_gb = nullptr;
    clsGleisbild* m_system = nullptr;

    clsKelmEdit* App() const { return m_app->Anwendung(); }
    clsPastCopy* Ablage() const { return App()->PastCopy(); }
    clsUndoFunktionen* Undo() const { return App()->UndoFunktionen(); }
    static clsElemente* Setzen(clsGleisbild* gb, qint16 typ, qint16 x, qint16 y)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, typ, x, y, gb);
    }
    static clsElemente* Zelle(clsGleisbild* gb, int x, int y)
    {
        return gb->Elemente()->Item(colElemente::Schluessel(x, y));
    }
    static QImage Bild(clsGleisbild* gb) { return gb->FormVorhanden()->picGleise()->Bild(); }
    void Markieren(clsGleisbild* gb, int x1, int y1, int x2, int y2)
    {
        if (Ablage()->MarkierungVorhanden())
            Ablage()->Markieren(false, 0, 0, 0, 0, nullptr);
        Ablage()->Markieren(true, qint16(x1), qint16(y1), qint16(x2), qint16(y2), gb);
    }
    QStringList Systemschluessel() const
    {
        QStringList keys = m_system->Elemente()->colSammlung<clsElemente>::Schluessel();
        keys.sort();
        return keys;
    }
    // Every cell of a rectangle as "typ" ("-" for an empty cell).
    static QStringList Zellen(clsGleisbild* gb, int x1, int y1, int x2, int y2)
    {
        QStringList z;
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                z << (Zelle(gb, x, y) ? QString::number(Zelle(gb, x, y)->Typ()) : QStringLiteral("-"));
        return z;
    }
    QStringList Zustand(clsGleisbild* gb) const
    {
        return GleisbildBeschreibung(gb)
               << QStringLiteral("Bahnhöfe: ") + App()->Bahnhofsverwaltung()->Bahnhoefe()->Schluessel().join(' ')
               << QStringLiteral("Adresse 12: ") + m_app->Weichen()->Gebunden(12).join(' ')
               << QStringLiteral("Rückmeldung 19: ") + m_app->Rueckmelder()->Gebunden(19).join(' ');
    }

    // The block (2,3)-(4,5): column 2 a turnout on address 12 and a signal
    // of type 3 with a contact on feedback number 19; column 3 a track with
    // a contact and an empty cell; column 4 a double slip with its
    // companion below it, and a station whose companions run off the block.
    void Anlage()
    {
        clsWeicheninfo* w = Setzen(m_gb, 4, 2, 3)->Weicheninfo1();
        w->setAdresse(12);
        w->setNamen(QStringLiteral("W12"));
        clsElemente* signal = Setzen(m_gb, 130, 2, 4);
        signal->Signalinfo()->setSignaltyp(3);
        signal->Kontakt()->setModul(2);
        signal->Kontakt()->setKontaktNr(3);
        Setzen(m_gb, 24, 3, 3)->setMitKontakt(true);
        Setzen(m_gb, 18, 4, 3); // 22 below it
        clsBahnhof* bf = Setzen(m_gb, 332, 4, 5)->Bahnhof();
        bf->setBezeichnung(QStringLiteral("Nordheim"));
    }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_fabrik = std::make_unique<clsTestBildAnzeige::Fabrik>(420, 315);
        m_app = std::make_unique<clsTestAnwendung>();
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        m_system = App()->Gleisbilder()->Add(key, false, std::move(system));
        m_gb = m_app->NeuesGleisbild();
        Anlage();
        m_gb->Anzeigen();
        App()->setModus(1);
        App()->setPaintMode(2);
    }
    void cleanup()
    {
        m_app.reset();
        m_fabrik.reset();
    }

    // Both ways of dragging give the nine cells with their offsets; empty
    // cells are placeholders; the copies have the type, the signal type and
    // a contact of their own, no address, no station and no companions.
    void neunZellen_data()
    {
        QTest::addColumn<QPoint>("von");
        QTest::addColumn<QPoint>("bis");
        QTest::newRow("nach rechts unten") << QPoint(2, 3) << QPoint(4, 5);
        QTest::newRow("nach links oben") << QPoint(4, 5) << QPoint(2, 3);
        QTest::newRow("über Kreuz") << QPoint(2, 5) << QPoint(4, 3);
    }
    void neunZellen()
    {
        QFETCH(QPoint, von);
        QFETCH(QPoint, bis);
        const QStringList bahnhoefe = App()->Bahnhofsverwaltung()->Bahnhoefe()->Schluessel();
        const QStringList vorher = Zustand(m_gb);
        Markieren(m_gb, von.x(), von.y(), bis.x(), bis.y());
        QCOMPARE(Ablage()->Markierung(), QRect(QPoint(2, 3), QPoint(4, 5)));
        QCOMPARE(m_gb->InvertierteRahmen(), QList<QRect>{QRect(QPoint(2, 3), QPoint(4, 5))});

        Ablage()->Kopieren(QString());
        QVERIFY(!Ablage()->MarkierungVorhanden());
        QVERIFY(m_gb->InvertierteRahmen().isEmpty());
        QVERIFY(Ablage()->HabeDaten());
        QCOMPARE(Ablage()->KopieDX(), qint16(2));
        QCOMPARE(Ablage()->KopieDY(), qint16(2));
        QCOMPARE(Systemschluessel(), (QStringList{"EZ000000", "EZ000001", "EZ000002", "EZ001000", "EZ001001",
                                                  "EZ001002", "EZ002000", "EZ002001", "EZ002002"}));
        QStringList typen;
        for (const QString& key : Systemschluessel())
            typen << QString::number(m_system->Elemente()->Item(key)->Typ());
        QCOMPARE(typen, (QStringList{"4", "130", "9999", "24", "9999", "9999", "18", "22", "332"}));
        const clsElemente* weiche = m_system->Elemente()->Item(QStringLiteral("EZ000000"));
        QCOMPARE(weiche->Weicheninfo1()->Adresse(), qint16(0));
        QCOMPARE(QPoint(weiche->x(), weiche->y()), QPoint(2, 3));
        QCOMPARE(m_system->Elemente()->Item(QStringLiteral("EZ000001"))->Signalinfo()->Signaltyp(), qint16(3));
        const clsElemente* gleis = m_system->Elemente()->Item(QStringLiteral("EZ001000"));
        QVERIFY(gleis->MitKontakt() && gleis->Kontakt() && gleis->Kontakt() != Zelle(m_gb, 3, 3)->Kontakt());
        // Copying changes nothing else: the station list and the diagram.
        QCOMPARE(App()->Bahnhofsverwaltung()->Bahnhoefe()->Schluessel(), bahnhoefe);
        QCOMPARE(Zustand(m_gb), vorher);
        // The operations of the menu want a marking.
        QCOMPARE(Undo()->UndoSteps()->Count(), 0);
    }

    // Pasting at (10,10) in another diagram fills (10,10)-(12,12): types
    // only, an empty copied cell empties its target, a symbol copied only
    // in part is not pasted; undo gives the target diagram back whole, redo
    // pastes again.
    void einfuegenInAnderesGleisbild()
    {
        clsGleisbild* ziel = m_app->NeuesGleisbild(1215304013, QStringLiteral("Süd"));
        Setzen(ziel, 5, 11, 11); // under a pasted placeholder
        Setzen(ziel, 5, 13, 13); // outside the block
        ziel->Anzeigen();
        const QStringList vorher = Zustand(ziel);
        const QImage bildVorher = Bild(ziel);
        Markieren(m_gb, 2, 3, 4, 5);
        Ablage()->Kopieren(QString());

        Markieren(ziel, 10, 10, 11, 11);
        Ablage()->Einfuegen(QString());
        QVERIFY(!Ablage()->MarkierungVorhanden());
        // The double slip lay whole in the block and comes whole; of the
        // station only the main cell was copied: none of it comes, nothing
        // lands outside the block.
        QCOMPARE(Zellen(ziel, 10, 10, 12, 12), (QStringList{"4", "130", "-", "24", "-", "-", "18", "22", "-"}));
        QCOMPARE(Zelle(ziel, 13, 13)->Typ(), qint16(5));
        QVERIFY(!Zelle(ziel, 13, 12) && !Zelle(ziel, 14, 12));
        QCOMPARE(Zelle(ziel, 10, 10)->Weicheninfo1()->Adresse(), qint16(0));
        QCOMPARE(Zelle(ziel, 10, 11)->Signalinfo()->Signaltyp(), qint16(3));
        QCOMPARE(Zelle(ziel, 10, 11)->Kontakt()->Rueckmeldenummer(), qint16(0));
        QVERIFY(Zelle(ziel, 11, 10)->Kontakt());
        QVERIFY(!App()->Bahnhofsverwaltung()->Bahnhoefe()->Exists(ziel->Key() + QStringLiteral("E012012")));
        QCOMPARE(Undo()->UndoSteps()->Item(1)->Eigenschaft(), QStringLiteral("Einfügen"));
        QCOMPARE(Undo()->UndoSteps()->Item(1)->Gleisbild(), ziel);
        const QStringList eingefuegt = Zustand(ziel);

        for (int runde = 0; runde < 2; ++runde) {
            Undo()->Undo();
            QCOMPARE(Zustand(ziel), vorher);
            QCOMPARE(Bild(ziel), bildVorher);
            Undo()->Redo();
            QCOMPARE(Zustand(ziel), eingefuegt);
        }
    }

    // Delete, cut and paste each give back the whole diagram on undo and
    // the changed one on redo, again and again; the source keeps its
    // registrations through it all.
    void blockschritte_data()
    {
        QTest::addColumn<int>("art"); // 0 delete, 1 cut, 2 paste over the block
        QTest::addColumn<QString>("name");
        QTest::newRow("Bereich löschen") << 0 << "Bereich löschen";
        QTest::newRow("Ausschneiden") << 1 << "Ausschneiden";
        QTest::newRow("Einfügen") << 2 << "Einfügen";
    }
    void blockschritte()
    {
        QFETCH(int, art);
        QFETCH(QString, name);
        if (art == 2) {
            // The clipboard: a double slip, pasted over the turnout and the
            // signal.
            Setzen(m_gb, 18, 9, 8);
            Markieren(m_gb, 9, 8, 9, 9);
            Ablage()->Kopieren(QString());
        }
        // The pixels of the cells the step changes (the paste covers the
        // clipboard's two cells). A number text may reach into the cell
        // right of its own, which only a redraw of that cell covers again.
        const QRect zellen = art == 2 ? QRect(2, 3, 1, 2) : QRect(2, 3, 3, 3);
        const auto block = [this, zellen] {
            return Bild(m_gb).copy(zellen.x() * 21, zellen.y() * 21, zellen.width() * 21, zellen.height() * 21);
        };
        const QStringList vorher = Zustand(m_gb);
        const QImage bildVorher = block();
        Markieren(m_gb, 2, 3, 4, 5);
        if (art == 0)
            Ablage()->Loeschen(0);
        else if (art == 1)
            Ablage()->Ausschneiden();
        else
            Ablage()->Einfuegen(QString());
        QCOMPARE(Undo()->UndoSteps()->Count(), 1);
        QCOMPARE(Undo()->UndoSteps()->Item(1)->Eigenschaft(), name);
        QVERIFY(!Ablage()->MarkierungVorhanden());
        if (art < 2) {
            QCOMPARE(Zellen(m_gb, 2, 3, 4, 5), QStringList(9, QStringLiteral("-")));
            // The station reaching out of the block goes whole.
            QVERIFY(!Zelle(m_gb, 5, 5) && !Zelle(m_gb, 6, 5));
            QVERIFY(!App()->Bahnhofsverwaltung()->Bahnhoefe()->Exists(m_gb->Key() + QStringLiteral("E004005")));
        }
        QVERIFY(m_app->Weichen()->Gebunden(12).isEmpty());
        QVERIFY(m_app->Rueckmelder()->Gebunden(19).isEmpty());
        const QStringList nachher = Zustand(m_gb);
        const QImage bildNachher = block();

        for (int runde = 0; runde < 3; ++runde) {
            Undo()->Undo();
            QCOMPARE(Zustand(m_gb), vorher);
            QCOMPARE(block(), bildVorher);
            QCOMPARE(Undo()->RedoSteps()->Item(1)->Eigenschaft(), name);
            Undo()->Redo();
            QCOMPARE(Zustand(m_gb), nachher);
            QCOMPARE(block(), bildNachher);
        }
    }

    // Cut and paste elsewhere moves the symbols (the station, cut whole but
    // copied in part, does not come along); two undos give both places
    // back.
    void ausschneidenUndEinfuegen()
    {
        const QStringList vorher = Zustand(m_gb);
        Markieren(m_gb, 2, 3, 4, 5);
        Ablage()->Ausschneiden();
        Markieren(m_gb, 10, 10, 10, 10);
        Ablage()->Einfuegen(QString());
        QCOMPARE(Zellen(m_gb, 10, 10, 12, 12), (QStringList{"4", "130", "-", "24", "-", "-", "18", "22", "-"}));
        QCOMPARE(Zellen(m_gb, 2, 3, 4, 5), QStringList(9, QStringLiteral("-")));
        Undo()->Undo();
        QCOMPARE(Zellen(m_gb, 10, 10, 12, 12), QStringList(9, QStringLiteral("-")));
        Undo()->Undo();
        QCOMPARE(Zustand(m_gb), vorher);
        QCOMPARE(m_app->Weichen()->Gebunden(12), QStringList{m_gb->Key() + QStringLiteral("E002003")});
    }

    // Without a marking cut, copy, delete and paste do nothing, whatever
    // the menu showed last; paste also wants copied cells, which delete
    // and cut's storing never count as.
    void ohneVoraussetzungNichts()
    {
        const QStringList vorher = Zustand(m_gb);
        Ablage()->Ausschneiden();
        Ablage()->Kopieren(QString());
        Ablage()->Loeschen(0);
        Ablage()->Einfuegen(QString());
        QCOMPARE(Zustand(m_gb), vorher);
        QVERIFY(!Ablage()->HabeDaten());
        QCOMPARE(Undo()->UndoSteps()->Count(), 0);

        Markieren(m_gb, 2, 3, 2, 3);
        Ablage()->Loeschen(0);
        QVERIFY(!Ablage()->HabeDaten());
        Markieren(m_gb, 2, 3, 2, 3);
        Ablage()->Einfuegen(QString());
        QCOMPARE(Undo()->UndoSteps()->Count(), 1);
        QVERIFY(Ablage()->MarkierungVorhanden());
    }

    // The steps hold what they replaced themselves: the hidden diagram
    // holds the clipboard and nothing else while steps come and go, and
    // after a redo stack is emptied or the stacks go with the project.
    void systemWieZuvor()
    {
        Markieren(m_gb, 3, 3, 3, 4);
        Ablage()->Kopieren(QString());
        const QStringList system = GleisbildBeschreibung(m_system);

        Markieren(m_gb, 2, 3, 4, 5);
        Ablage()->Loeschen(0);
        Markieren(m_gb, 10, 10, 10, 10);
        Ablage()->Einfuegen(QString());
        QCOMPARE(GleisbildBeschreibung(m_system), system);
        Undo()->Undo();
        Undo()->Undo();
        QCOMPARE(Undo()->RedoSteps()->Count(), 2);
        Undo()->RedoClear();
        QCOMPARE(GleisbildBeschreibung(m_system), system);

        Markieren(m_gb, 2, 3, 4, 5);
        Ablage()->Ausschneiden();
        Undo()->Undo();
        Undo()->Redo();
        App()->NeuesProjekt();
        // The cut's copy is the clipboard now.
        const QStringList keys = Systemschluessel();
        QCOMPARE(keys.filter(QStringLiteral("EZ")), keys);
        QCOMPARE(keys.size(), 9);
    }

    // Block numbers go on past 32767.
    void blocknummernUeber32767()
    {
        Setzen(m_gb, 24, 1, 1);
        for (int i = 0; i < 32768; ++i) {
            Markieren(m_gb, 1, 1, 1, 1);
            Ablage()->Loeschen(0);
            Undo()->UndoSteps()->Remove(1);
        }
        QCOMPARE(Ablage()->BlockNr(), 32768);
        Markieren(m_gb, 2, 3, 2, 3);
        Ablage()->Loeschen(0);
        QCOMPARE(Undo()->UndoSteps()->Item(1)->SequenzNr(), 32769);
        Undo()->Undo();
        QCOMPARE(Zelle(m_gb, 2, 3)->Weicheninfo1()->Adresse(), qint16(12));
    }
};

RALVENTO_TEST_MAIN(tst_Zwischenablage)
#include "tst_Zwischenablage.moc"
