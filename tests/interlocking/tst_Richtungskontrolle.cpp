// The block direction check of a train-number box: from each end the track
// is followed to the element that closes the block (a signal, a turnout,
// another box), through level links into other diagrams, past distant
// signals, buffer stops and plain track; level crossings and the partner
// cells of links are recorded to light. Every check starts from empty
// records, so a side that no longer closes is no longer shown as closed.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "automation/clsBlockpruefung.h"
#include "automation/clsLeuchtSchritt.h"
#include "automation/clsZugbox.h"
#include "automation/colLeuchtSchritte.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"

#include <memory>

class tst_Richtungskontrolle : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;

    clsTestGleisplan& P() { return *m_plan; }
    void Pruefen(const QString& box)
    {
        QCOMPARE((*m_app)->Fahrstrassen()->RichtungsKontrolle(P().Element(box)), QString());
    }
    // A record as "OK" or "offen", then its steps as "<cell> <pattern>".
    QString Text(clsBlockpruefung* block)
    {
        QStringList teile{block->RichungOK() ? QStringLiteral("OK") : QStringLiteral("offen")};
        for (const clsLeuchtSchritt* s : *block->LeuchtSchritte())
            teile << QStringLiteral("%1 %2").arg(P().Name(s->Element())).arg(s->Symbol());
        return teile.join(QStringLiteral(", "));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
    }

    // The box B; plan2, when given, is diagram 2 for a level link.
    void block_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("plan2");
        QTest::addColumn<QString>("lo");
        QTest::addColumn<QString>("ru");

        // A one-cell level crossing (25 or 27) lights the track walked along.
        QTest::newRow("Signal") << "24 124:B . . 24 25:X 24 130:S" << "" << "offen" << "OK, X 5";
        QTest::newRow("Prellbock") << "32 124:B . . 24 27:X 32" << "" << "offen" << "offen, X 5";
        QTest::newRow("Link") << "124:B . . 24 36:L\nL: ziel=M" << "37:M 24 27:X 130:S" << "offen"
                              << "OK, M 4, X 5";
        QTest::newRow("Link ohne Partner") << "124:B . . 24 36:L\nL: ziel=0" << "" << "offen" << "offen";
        QTest::newRow("Box gegenüber") << "130:S 124:B . . 124:C . ." << "" << "OK" << "OK";
        QTest::newRow("Vorsignal") << "124:B . . 136 24 131" << "" << "offen" << "OK";
        QTest::newRow("Weiche") << "124:B . . 24 4 24" << "" << "offen" << "OK";
        QTest::newRow("Kreuzung") << "124:B . . 104" << "" << "offen" << "OK";
        QTest::newRow("Rangiersignal") << "124:B . . 132" << "" << "offen" << "OK";
        QTest::newRow("stehend") << "128:S\n26\n114:B\n.\n.\n27:X\n32" << "" << "OK" << "offen, X 10";
        // A two-cell level crossing: its cells by the track each gives.
        QTest::newRow("zweizellige Kreuzung") << "124:B . . 105:X\n. . . 109:Y 24 130:S" << "" << "offen"
                                              << "OK, X 1, Y 4";
    }
    void block()
    {
        QFETCH(QString, plan);
        QFETCH(QString, plan2);
        QFETCH(QString, lo);
        QFETCH(QString, ru);
        P().Gleisbild(plan);
        if (!plan2.isEmpty())
            P().Gleisbild(plan2, 2, QStringLiteral("Gleisbild2"));
        Pruefen(QStringLiteral("B"));
        clsZugbox* box = P().Box(QStringLiteral("B"));
        QCOMPARE(Text(box->BlockLO()), lo);
        QCOMPARE(Text(box->BlockRU()), ru);
    }

    // A circle without anything that closes it, here two links leading into
    // each other: the walk ends after 1001 cells, the side stays open.
    void kreis()
    {
        P().Gleisbild(QStringLiteral("124:B . . 24 37:L 24 36:M\nL: ziel=M\nM: ziel=L"));
        Pruefen(QStringLiteral("B"));
        clsBlockpruefung* ru = P().Box(QStringLiteral("B"))->BlockRU();
        QVERIFY(!ru->RichungOK());
        QCOMPARE(ru->LeuchtSchritte()->Count(), 500);
    }

    // Run after run, the records hold what the last check found: the same
    // cells once, and a side whose signal went is open again. A cell that
    // is not a box's first cell changes nothing.
    void jedesMalNeu()
    {
        clsGleisbild* gb = P().Gleisbild(QStringLiteral("130:S 124:B . . 25:X 130:T"));
        clsZugbox* box = P().Box(QStringLiteral("B"));
        Pruefen(QStringLiteral("B"));
        Pruefen(QStringLiteral("B"));
        QCOMPARE(Text(box->BlockLO()), QStringLiteral("OK"));
        QCOMPARE(Text(box->BlockRU()), QStringLiteral("OK, X 5"));

        QString key = QStringLiteral("E005000");
        QVERIFY(gb->Elemente()->Add(key, 24, 5, 0, gb));
        Pruefen(QStringLiteral("B"));
        QCOMPARE(Text(box->BlockRU()), QStringLiteral("offen, X 5"));
        QVERIFY(gb->Elemente()->Remove(QStringLiteral("E004000")));
        Pruefen(QStringLiteral("B"));
        QCOMPARE(Text(box->BlockRU()), QStringLiteral("offen"));
        QCOMPARE(Text(box->BlockLO()), QStringLiteral("OK"));

        // The middle cell of the box.
        box->BlockRU()->setRichungOK(true);
        QCOMPARE((*m_app)->Fahrstrassen()->RichtungsKontrolle(gb->Elemente()->Item(QStringLiteral("E002000"))),
                 QString());
        QVERIFY(box->BlockRU()->RichungOK());
    }
};

RALVENTO_TEST_MAIN(tst_Richtungskontrolle)
#include "tst_Richtungskontrolle.moc"
