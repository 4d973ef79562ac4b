// The fixed catalogue of function types that the locomotive manager makes:
// its entries in the order of the editor's choice lists, and looking a
// label up by its number.

#include "Testumgebung.h"

#include "locos/clsLokomotiven.h"
#include "locos/colFunktionTypen.h"

// Reaches the entries in two ways: katalog() walks them by position, nachNummer() asks for them by
// key, which is "F" followed by the number. Each case and each data row builds its own
// clsLokomotiven, so an Add tried in one row cannot be seen in the next.
class tst_FunktionTypen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void katalog()
    {
        clsLokomotiven verwaltung;
        colFunktionTypen* typen = verwaltung.FunktionTypen();
        const QList<QPair<int, QString>> erwartet = {
            {0, QString()},
            {-100, QStringLiteral("Innenbeleuchtung")},
            {-110, QStringLiteral("Fernscheinwerfer vorn")},
            {-120, QStringLiteral("Fernscheinwerfer hinten")},
            {-130, QStringLiteral("Signalhorn")},
            {-900, QStringLiteral("Rangiergang")},
            {-150, QStringLiteral("Rauchgenerator")},
            {-160, QStringLiteral("Telex-Kupplung")},
            {-180, QStringLiteral("Lichtwechsel hell/rot")},
            {-190, QStringLiteral("Fahrwerksbeleuchtung")},
            {-200, QStringLiteral("Glocke")},
            {-210, QStringLiteral("Pfeife")},
            {-220, QStringLiteral("Schlusslicht")},
            {-221, QStringLiteral("Schlusslicht vorn")},
            {-222, QStringLiteral("Schlusslicht hinten")},
            {-230, QStringLiteral("Motorgeräusch")},
            {-240, QStringLiteral("Dampfgeräusch")},
        };
        // QCOMPARE leaves the function when it fails, so the loop runs only over lists of equal
        // length.
        QCOMPARE(typen->Count(), int(erwartet.size()));
        for (int i = 0; i < erwartet.size(); ++i) {
            // Positions count from 1: i = 0 reads Item(1), the empty entry. The order is not
            // numeric; -900 stands at position 6, between -130 and -150.
            const clsFunktionTyp* typ = typen->Item(i + 1);
            QVERIFY(typ);
            QCOMPARE(int(typ->Index()), erwartet.at(i).first);
            QCOMPARE(typ->Caption(), erwartet.at(i).second);
            // The minus sign is part of the key: -100 gives "F-100", 0 gives "F0".
            QCOMPARE(typ->Key(), QStringLiteral("F") + QString::number(erwartet.at(i).first));
        }
    }

    void nachNummer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("caption");
        QTest::newRow("-900") << "-900" << true << "Rangiergang";
        QTest::newRow("-130") << "-130" << true << "Signalhorn";
        QTest::newRow("0 ist der leere Eintrag") << "0" << true << "";
        QTest::newRow("-170 gibt es nicht") << "-170" << false << "";
        QTest::newRow("5 gibt es nicht") << "5" << false << "";
    }
    void nachNummer()
    {
        QFETCH(QString, text);
        QFETCH(bool, vorhanden);
        QFETCH(QString, caption);
        clsLokomotiven verwaltung;
        const clsFunktionTyp* typ = verwaltung.FunktionTypen()->Item(QStringLiteral("F") + text);
        // An empty caption alone does not tell a missing entry from entry 0: "F0" is found and has
        // no text, "F-170" gives null.
        QCOMPARE(typ != nullptr, vorhanden);
        if (typ)
            QCOMPARE(typ->Caption(), caption);
        // A key is taken once.
        QVERIFY(!verwaltung.FunktionTypen()->Add(QStringLiteral("F-900"), QStringLiteral("doppelt"), -900));
        // The refused Add must leave the first entry under the key unchanged.
        QCOMPARE(verwaltung.FunktionTypen()->Item(QStringLiteral("F-900"))->Caption(), QStringLiteral("Rangiergang"));
    }
};

RALVENTO_TEST_MAIN(tst_FunktionTypen)
#include "tst_FunktionTypen.moc"
