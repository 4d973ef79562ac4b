// The train record: its display number, a number change, the box it stands
// in, its locomotive list, and the keys of new trains (two made within one
// second both stay).

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "app/clsUhr.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZugTypen.h"
#include "trains/colZuege.h"

#include <QSignalSpy>

#include <memory>

class tst_Zug : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> app;
    clsZugverwaltung* Verwaltung() const { return (*app)->Zugverwaltung(); }

private Q_SLOTS:
    void init()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        app = std::make_unique<clsTestAnwendung>();
        Verwaltung()->Basiszugarten();
    }
    void cleanup()
    {
        app.reset();
        clsUhr::Freigeben();
    }

    void zugnummer_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<qint32>("nummer");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("D 123") << "ZD" << 123 << "D 123";
        QTest::newRow("negativ") << "ZLz" << -5 << "Lz -5";
        QTest::newRow("ohne Typ") << "ZX" << 7 << "";
    }
    void zugnummer()
    {
        QFETCH(QString, typ);
        QFETCH(qint32, nummer);
        QFETCH(QString, anzeige);
        clsZug* zug = Verwaltung()->NeuerZug(typ, nummer);
        QVERIFY(zug);
        QCOMPARE(zug->Zugnummer(), anzeige);
        QCOMPARE(zug->Nummer(), nummer);
        // The month 5 loses its leading zero: nine figures.
        QCOMPARE(zug->Key(), QStringLiteral("ZN510000017"));
        QVERIFY(zug->Bereit() && !zug->Aktiviert() && !zug->Wendezug() && !zug->Handgesteuert());
        QCOMPARE(zug->MaxSpeed(), qint16(10));
        QCOMPARE(zug->Laenge(), qint16(0));
    }

    void zweiZuegeImSelbenSchlag()
    {
        // Both stay, each under a key of its own: the second takes the next
        // free second.
        clsZug* a = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 1);
        clsZug* b = Verwaltung()->NeuerZug(QStringLiteral("ZE"), 2);
        QVERIFY(a && b && a != b);
        QCOMPARE(Verwaltung()->Zuege()->Schluessel(), (QStringList{"ZN510000017", "ZN510000117"}));
        QCOMPARE(Verwaltung()->Zuege()->Item(QStringLiteral("ZN510000117")), b);
        // A locomotive tied to the second train is tied to a train in the list.
        clsLok* lok = (*app)->Lokomotiven()->Loks()->Add(QStringLiteral("L1"));
        b->ZugLoks()->Add(lok, lok->Key());
        lok->setZug(b);
        QCOMPARE(Verwaltung()->Zuege()->Item(lok->Zug()->Key()), b);
    }

    void nummerAendern()
    {
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 1);
        QSignalSpy wechsel(zug, &clsZug::Nummernwechsel);
        zug->NummerAendern(5, nullptr);
        QCOMPARE(wechsel.count(), 1);
        QCOMPARE(zug->Zugnummer(), QStringLiteral("D 5"));
        zug->NummerAendern(6, Verwaltung()->ZugTypen()->Item(QStringLiteral("ZE")));
        QCOMPARE(wechsel.count(), 2);
        QCOMPARE(zug->Zugnummer(), QStringLiteral("E 6"));
        QCOMPARE(zug->TypKey(), QStringLiteral("ZE"));
    }

    void zugboxMeldetBewegung()
    {
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 1);
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        zug->setZugBox(nullptr);
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 4);
        QCOMPARE(liste.at(0).at(1).toString(), zug->Key());
    }

    void lokliste()
    {
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), 1);
        colZugLoks* loks = zug->ZugLoks();
        QVERIFY(loks);
        QCOMPARE(loks->Count(), 0);
        colLoks* bestand = (*app)->Lokomotiven()->Loks();
        clsLok* a = bestand->Add(QStringLiteral("L1"));
        clsLok* b = bestand->Add(QStringLiteral("L2"));
        clsLok* c = bestand->Add(QStringLiteral("L3"));
        QCOMPARE(loks->Add(a, QStringLiteral("L1")), a);
        // Without a key: reached by position only.
        QCOMPARE(loks->Add(b, QString()), b);
        // A key that is present leaves the list as it is.
        QCOMPARE(loks->Add(c, QStringLiteral("L1")), c);
        QCOMPARE(loks->Count(), 2);
        QCOMPARE(loks->Lok(1), a);
        QCOMPARE(loks->Lok(2), b);
        QVERIFY(!loks->Lok(QStringLiteral("L2")));
        QCOMPARE(loks->Lok(QStringLiteral("L1")), a);

        // A locomotive that leaves the roster leaves its key in the train;
        // one under that key takes the place again.
        bestand->Remove(QStringLiteral("L1"));
        QVERIFY(!loks->Lok(1));
        QCOMPARE(loks->Item(1)->Key(), QStringLiteral("L1"));
        QCOMPARE(loks->Loks().size(), 1);
        clsLok* wieder = bestand->Add(QStringLiteral("L1"));
        Verwaltung()->LoksVerknuepfen();
        QCOMPARE(loks->Lok(1), wieder);
        QCOMPARE(wieder->Zug(), zug);
    }
};

RALVENTO_TEST_MAIN(tst_Zug)
#include "tst_Zug.moc"
