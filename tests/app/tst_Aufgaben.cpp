// The task list: direction-change tasks, ticking and timed removal.
#include "Testumgebung.h"

#include "app/clsAufgaben.h"
#include "app/clsUhr.h"
#include "trains/clsZug.h"

#include <QSignalSpy>

// Drives clsAufgaben with one train and a hand-set clock, watching its row signals, its list and
// the train's Bereit flag. Ticking a row sets the flag at once and starts a delay; the row goes
// only when a later Aufgabenkontrolle finds the delay over. The train is shared by the slots, so
// init puts it back to not ready before each one.
class tst_Aufgaben : public QObject
{
    Q_OBJECT

    clsZugTyp m_typ;
    // Keeps a pointer to m_typ, which is declared first and so is destroyed after it.
    clsZug m_zug;

    // Steps are whole, so a time is rounded up: 5200 gives 13 checks, 500 would give 2 and move
    // the clock by 800 ms.
    void Laufen(clsAufgaben& a, qint64 ms)
    {
        // The central timer checks every 400 ms.
        for (qint64 t = 0; t < ms; t += 400) {
            clsUhr::Vorstellen(400);
            a.Aufgabenkontrolle();
        }
    }

private Q_SLOTS:
    void init()
    {
        m_typ.setKuerzel(QStringLiteral("IC"));
        m_zug.setTyp(&m_typ);
        m_zug.setNummer(601);
        m_zug.setBereit(false);
        clsUhr::Stellen(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)).addMSecs(300));
    }
    void cleanup() { clsUhr::Freigeben(); }

    void schluesselZaehltAuchOhneZeile()
    {
        clsAufgaben a;
        QSignalSpy zeilen(&a, &clsAufgaben::ZeileHinzu);
        a.AddZug(&m_zug, false);
        a.AddZug(&m_zug, false);
        // The two calls with false add no row but use up E1 and E2, so this one becomes E3.
        a.AddZug(&m_zug, true);
        QCOMPARE(zeilen.count(), 1);
        QCOMPARE(zeilen.at(0).at(0).toString(), QStringLiteral("E3"));
        QCOMPARE(zeilen.at(0).at(1).toString(), QStringLiteral("IC 601 Richtungswechsel"));
        QCOMPARE(a.ToDoListe()->Count(), 1);
        QVERIFY(a.ToDoListe()->Item("E3")->Richtungswechsel());
    }

    void angehaktGehtNachFuenfBisSechsSekunden()
    {
        clsAufgaben a;
        QSignalSpy weg(&a, &clsAufgaben::ZeileEntfernen);
        a.AddZug(&m_zug, true);
        a.ItemClick(QStringLiteral("E1"), true);
        QCOMPARE(m_zug.Bereit(), true);
        // The clock now reads 05.500 after a start at 00.300, still too early; the next 1200 ms
        // bring it to 06.700.
        Laufen(a, 5200);
        QCOMPARE(weg.count(), 0);
        Laufen(a, 1200);
        QCOMPARE(weg.count(), 1);
        QCOMPARE(weg.at(0).at(0).toString(), QStringLiteral("E1"));
        QCOMPARE(a.ToDoListe()->Count(), 0);
        QCOMPARE(m_zug.Bereit(), true);
    }

    void abgehaktBleibt()
    {
        clsAufgaben a;
        QSignalSpy weg(&a, &clsAufgaben::ZeileEntfernen);
        a.AddZug(&m_zug, true);
        a.ItemClick(QStringLiteral("E1"), true);
        Laufen(a, 2000);
        // Unticking after 2 seconds has to clear the stored time as well, or the row would go
        // during the 10 seconds that follow.
        a.ItemClick(QStringLiteral("E1"), false);
        QCOMPARE(m_zug.Bereit(), false);
        Laufen(a, 10000);
        QCOMPARE(weg.count(), 0);
        QCOMPARE(a.ToDoListe()->Count(), 1);
        QVERIFY(!a.ToDoListe()->Item(1)->Uhrzeit().isValid());
    }

    void zweiInDerselbenSekundeGehenZusammen()
    {
        clsAufgaben a;
        QSignalSpy weg(&a, &clsAufgaben::ZeileEntfernen);
        a.AddZug(&m_zug, true);
        a.AddZug(&m_zug, true);
        a.AddZug(&m_zug, true);
        a.ItemClick(QStringLiteral("E1"), true);
        // The clock stands still between the two clicks, so both rows fall due in the same check.
        // Removing E1 moves the later entries up, and E3 must not be skipped because of it.
        a.ItemClick(QStringLiteral("E3"), true);
        Laufen(a, 6400);
        QCOMPARE(weg.count(), 2);
        QCOMPARE(a.ToDoListe()->Count(), 1);
        QCOMPARE(a.ToDoListe()->Item(1)->Key(), QStringLiteral("E2"));
    }
};

RALVENTO_TEST_MAIN(tst_Aufgaben)
#include "tst_Aufgaben.moc"
