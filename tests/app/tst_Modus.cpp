// The mode switch: tool windows, status text, mode menu, last mode and the
// re-entry of routes for every mode.
// Testmarke: asan
#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestFahrstrassen.h"
#include "clsTestHauptfenster.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "interlocking/clsMakros.h"
#include "interlocking/colFahrstrassenliste.h"
#include "stations/clsBahnhofsverwaltung.h"

#include "diagram/clsSymbol.h"

// Switches an application object from mode to mode and compares the effects with what each mode
// should show. Fakes for the main window and for one route record what setModus does to them. The
// table test runs pairs of old and new mode; the others take special cases such as mode 0, the
// same mode again, values out of range and a missing main window. init builds all objects anew for
// each test and data row.
class tst_Modus : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestHauptfenster> m_fenster;
    // Not owned: the route list in m_app holds the route, so the pointer is valid only from init
    // until m_app is reset.
    clsTestFarhrstasse* m_route = nullptr;

    clsKelmEdit* A() const { return m_app->Anwendung(); }

    // Which tool windows are open now, by the mode that owns them.
    QList<int> OffeneFenster() const
    {
        // Modes not asked about here have no window in these tests. The list is built in ascending
        // order, so comparing it whole also shows that no other of these windows stayed open.
        QList<int> offen;
        if (A()->Symbol()->Toolbox())
            offen << 1;
        if (A()->EigenEdit()->FormSichtbar())
            offen << 2;
        if (A()->Makros()->MakrouebersichtSichtbar())
            offen << 3;
        if (A()->Fahrwege()->FormSichtbar())
            offen << 4;
        if (A()->Entscheiden()->UebersichtSichtbar())
            offen << 6;
        if (A()->Bahnhofsverwaltung()->VisibleBfEigen())
            offen << 8;
        return offen;
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_fenster = std::make_unique<clsTestHauptfenster>();
        auto route = std::make_unique<clsTestFarhrstasse>();
        m_route = route.get();
        A()->Fahrstrassen()->Fahrstrassenliste()->Add(std::move(route), QStringLiteral("GB1E001001"));
        // Starts from a known value, so that a later LastMode shows what the test's own switches
        // stored.
        A()->Settings()->setLastMode(0);
    }
    void cleanup()
    {
        m_fenster.reset();
        m_app.reset();
    }

    void modustabelle_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("fenster");
        QTest::addColumn<bool>("betrieb");

        const QList<QPair<int, QString>> tabelle = {
            {1, QStringLiteral("Zeichnen")},       {2, QStringLiteral("Eigenschaften")},
            {3, QStringLiteral("Fahrwege")},       {4, QStringLiteral("Fahrwege")},
            {5, QString()},                        {6, QStringLiteral("Entscheide")},
            {7, QString()},                        {8, QStringLiteral("Bahnhöfe")},
            {9, QString()},                        {10, QStringLiteral("Direkt")},
            {11, QStringLiteral("Handbetrieb")},   {12, QStringLiteral("Halbautomatik")},
            {13, QStringLiteral("Vollautomatik")},
        };
        const QList<int> mitFenster = {1, 2, 3, 4, 6, 8};
        // Four old modes against 13 new ones, less the three pairs of equal modes, give 49 rows:
        // from no mode, from two modes with a window and from operation.
        for (int vorher : {0, 2, 8, 11}) {
            for (const auto& [modus, text] : tabelle) {
                // Setting the current mode again does nothing, so such a row would find only empty
                // records.
                if (modus == vorher)
                    continue;
                QList<int> offen;
                if (mitFenster.contains(modus))
                    offen << modus;
                // Only 11 to 13 count as operation; 10 has a status text, but its routes are drawn
                // white.
                QTest::addRow("%d nach %d", vorher, modus) << vorher << modus << text << offen << (modus > 10);
            }
        }
    }
    void modustabelle()
    {
        QFETCH(int, vorher);
        QFETCH(int, modus);
        QFETCH(QString, text);
        QFETCH(QList<int>, fenster);
        QFETCH(bool, betrieb);

        A()->setModus(qint16(vorher));
        // The step into the old mode may have filled both records, and the route's calls are
        // compared below as a complete list.
        m_route->Aufrufe.clear();
        m_fenster->Protokoll->clear();

        A()->setModus(qint16(modus));
        QCOMPARE(A()->Modus(), qint16(modus));
        QCOMPARE(OffeneFenster(), fenster);
        QCOMPARE(m_fenster->Panels.value(QStringLiteral("Modus")), text);
        QCOMPARE(m_fenster->Angehakt(QStringLiteral("mnuModus")), QList<int>{modus});
        QCOMPARE(A()->Settings()->LastMode(), qint16(modus));
        // Every mode sets the routes again (first flag true). Operation
        // draws them in their colours (second flag false), every other mode
        // white; each route once.
        QCOMPARE(m_route->Aufrufe, (QList<QPair<bool, bool>>{qMakePair(true, !betrieb)}));
        // The status text comes last.
        QCOMPARE(m_fenster->Protokoll->last(), QStringLiteral("Statustext Modus=") + text);
        // Mode 0 ticks no entry, so there is none to take back. After mode 8 the record must hold
        // "Haken mnuModus 8=0".
        if (vorher > 0)
            QVERIFY(m_fenster->Protokoll->contains(QStringLiteral("Haken mnuModus %1=0").arg(vorher)));
    }

    void modusNullLeertStatusUndBehaeltLetztenModus()
    {
        A()->setModus(11);
        A()->setModus(0);
        QCOMPARE(A()->Modus(), qint16(0));
        QVERIFY(OffeneFenster().isEmpty());
        QVERIFY(m_fenster->Angehakt(QStringLiteral("mnuModus")).isEmpty());
        QCOMPARE(m_fenster->Panels.value(QStringLiteral("Modus")), QString());
        // Mode 0 isn't stored as the last mode, so the 11 from the step before remains.
        QCOMPARE(A()->Settings()->LastMode(), qint16(11));
        QCOMPARE(m_fenster->FokusAufrufe, 1);
        QCOMPARE(m_route->Aufrufe.last(), qMakePair(true, true));
    }

    void gleicherModusAendertNichts()
    {
        A()->setModus(2);
        m_route->Aufrufe.clear();
        m_fenster->Protokoll->clear();
        A()->setModus(2);
        QVERIFY(m_fenster->Protokoll->isEmpty());
        QVERIFY(m_route->Aufrufe.isEmpty());
        QCOMPARE(OffeneFenster(), QList<int>{2});
    }

    void vonZeichnenNachEigenschaftenLoeschtDieMarkierung()
    {
        A()->setModus(1);
        // The marking has to exist first; otherwise the check after the switch would pass without
        // showing that anything was cleared.
        A()->PastCopy()->Markieren(true, 1, 1, 4, 3, nullptr);
        QVERIFY(A()->PastCopy()->MarkierungVorhanden());
        A()->setModus(2);
        QVERIFY(!A()->PastCopy()->MarkierungVorhanden());
        QCOMPARE(OffeneFenster(), QList<int>{2});
        QCOMPARE(m_fenster->Panels.value(QStringLiteral("Modus")), QStringLiteral("Eigenschaften"));

        // Without a marking, leaving the draw mode marks nothing.
        A()->setModus(1);
        A()->setModus(0);
        QVERIFY(!A()->PastCopy()->MarkierungVorhanden());
    }

    void zwischenDreiUndVierWechseltNurDasFenster()
    {
        A()->setModus(3);
        QCOMPARE(OffeneFenster(), QList<int>{3});
        m_fenster->Protokoll->clear();
        A()->setModus(4);
        QCOMPARE(OffeneFenster(), QList<int>{4});
        // Modes 3 and 4 share this status text, so only the window and the menu tick tell them
        // apart.
        QCOMPARE(m_fenster->Panels.value(QStringLiteral("Modus")), QStringLiteral("Fahrwege"));
        QCOMPARE(m_fenster->Angehakt(QStringLiteral("mnuModus")), QList<int>{4});
    }

    void ungueltigeWerteSindKeinModus()
    {
        A()->setModus(12);
        m_fenster->Protokoll->clear();
        // -1 and 14 lie directly outside the range 0 to 13. Such values must be dropped before
        // anything changes: no record, no new last mode.
        for (qint16 v : {qint16(-1), qint16(14), qint16(99)})
            A()->setModus(v);
        QCOMPARE(A()->Modus(), qint16(12));
        QVERIFY(m_fenster->Protokoll->isEmpty());
        QCOMPARE(A()->Settings()->LastMode(), qint16(12));
    }

    void ohneHauptfensterGehtEsAuch()
    {
        // From here on no main window exists. The switch must do without it, yet still close the
        // tool window and store the mode. The second reset in cleanup then meets an empty pointer
        // and does nothing.
        m_fenster.reset();
        A()->setModus(8);
        A()->setModus(0);
        QVERIFY(OffeneFenster().isEmpty());
        QCOMPARE(A()->Settings()->LastMode(), qint16(8));
    }
};

RALVENTO_TEST_MAIN(tst_Modus)
#include "tst_Modus.moc"
