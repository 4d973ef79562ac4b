// Train types and categories: the order Add keeps by short code, the numbered
// keys of taken ones, the base types, the default colours, the six fixed
// categories and the rule by which a bare figure names a category.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "trains/clsZugverwaltung.h"
#include "trains/colZugGatttungen.h"
#include "trains/colZugTypen.h"

#include <memory>

// Checks the train types through the application's own train manager, without a window or a
// diagram. Qt Test calls init and cleanup around every test function and every data row, so each
// case works on a new application. The order and key tests depend on this, since a type left over
// from an earlier case would shift positions and take keys.
class tst_ZugTypen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestAnwendung> app;
    colZugTypen* Typen() const { return (*app)->Zugverwaltung()->ZugTypen(); }
    // Walks the collection in its own order and sorts nothing, so a comparison with this list
    // checks the position Add chose.
    QStringList Kuerzel() const
    {
        QStringList liste;
        for (const clsZugTyp* typ : *Typen())
            liste << typ->Kuerzel();
        return liste;
    }

private Q_SLOTS:
    void init() { app = std::make_unique<clsTestAnwendung>(); }
    // Destroys the application here, because the assignment in init would build the next one while
    // the old one still lives.
    void cleanup() { app.reset(); }

    void reihenfolge_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("Dg hinter D") << QStringList{"D", "E"} << "Dg" << QStringList{"D", "Dg", "E"};
        // Only the first type with the same first letter is looked at.
        QTest::newRow("Dz hinter D") << QStringList{"D", "Dg"} << "Dz" << QStringList{"D", "Dz", "Dg"};
        QTest::newRow("ic am Ende") << QStringList{"D", "E"} << "ic" << QStringList{"D", "E", "ic"};
        QTest::newRow("A vorn") << QStringList{"D", "E"} << "A" << QStringList{"A", "D", "E"};
        // The first letters agree, so the second decides: C comes before R, and IC goes in front
        // of IR.
        QTest::newRow("vor dem größeren Zweiten") << QStringList{"IR", "N"} << "IC" << QStringList{"IC", "IR", "N"};
        QTest::newRow("dritter Buchstabe") << QStringList{"ICE", "N"} << "ICB" << QStringList{"ICB", "ICE", "N"};
        // Case is ignored: "re" counts as equal to "RE" and goes directly behind it. Compared by
        // character code it would land behind "S".
        QTest::newRow("gleich hinter") << QStringList{"RE", "S"} << "re" << QStringList{"RE", "re", "S"};
        QTest::newRow("leer") << QStringList{} << "Lz" << QStringList{"Lz"};
    }
    void reihenfolge()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, neu);
        QFETCH(QStringList, nachher);
        // The starting list is itself built with Add, so each "vorher" must be in an order that
        // Add reproduces.
        for (const QString& k : vorher)
            QVERIFY(Typen()->Add(k, QStringLiteral("1")));
        QVERIFY(Typen()->Add(neu, QStringLiteral("2")));
        QCOMPARE(Kuerzel(), nachher);
    }

    void basiszugarten()
    {
        (*app)->Zugverwaltung()->Basiszugarten();
        QCOMPARE(Kuerzel(), (QStringList{"D", "Dg", "E", "Lz", "N", "Ng"}));
        QCOMPARE(Typen()->Schluessel(), (QStringList{"ZD", "ZDg", "ZE", "ZLz", "ZN", "ZNg"}));
        QCOMPARE(Typen()->Item(QStringLiteral("ZNg"))->Klasse(), QStringLiteral("5"));
        for (const clsZugTyp* typ : *Typen()) {
            QCOMPARE(typ->Textfarbe(), QStringLiteral("&H00000000&"));
            QCOMPARE(typ->Hintergrundfarbe(), QStringLiteral("&H00FFFFFF&"));
        }
    }

    void vergebeneSchluessel()
    {
        // A taken key gets a number at its end; the type is always added.
        QCOMPARE(Typen()->Add(QStringLiteral("D"), QStringLiteral("1"))->Key(), QStringLiteral("ZD"));
        // A key without figures at its end gets two of them, starting at 01.
        QCOMPARE(Typen()->Add(QStringLiteral("D"), QStringLiteral("1"))->Key(), QStringLiteral("ZD01"));
        QCOMPARE(Typen()->Add(QStringLiteral("D"), QStringLiteral("1"))->Key(), QStringLiteral("ZD02"));
        QCOMPARE(Typen()->Add(QStringLiteral("E10"), QStringLiteral("2"))->Key(), QStringLiteral("ZE10"));
        // Figures already at the end are counted up instead of extended: 10 becomes 11, not 1001.
        QCOMPARE(Typen()->Add(QStringLiteral("E10"), QStringLiteral("2"))->Key(), QStringLiteral("ZE11"));
        QCOMPARE(Typen()->Add(QStringLiteral("E99"), QStringLiteral("2"))->Key(), QStringLiteral("ZE99"));
        // Counting past 99 widens the number to three figures.
        QCOMPARE(Typen()->Add(QStringLiteral("E99"), QStringLiteral("2"))->Key(), QStringLiteral("ZE100"));
        // Three D, two E10 and two E99: no Add replaced an earlier type.
        QCOMPARE(Typen()->Count(), 7);
    }

    void gattungen()
    {
        // Basiszugarten is not called here; the categories exist without it.
        colZugGatttungen* g = (*app)->Zugverwaltung()->ZugGattungen();
        QStringList liste;
        for (const clsZugGattung* gattung : *g)
            liste << QStringLiteral("%1 %2 %3").arg(gattung->Key(), gattung->Gattungsname()).arg(gattung->GrundTyp());
        QCOMPARE(liste, (QStringList{"T1 Fernverkehr 0", "T2 Regionalverkehr 0", "T3 Nahverkehr 0",
                                     "T4 Güterfernverkehr 1", "T5 Güternahverkehr 1", "T6 Sonstige Fahrten 2"}));
        // A bare figure names the category "T" and the figure.
        clsZugTyp* n = Typen()->Add(QStringLiteral("N"), QStringLiteral("3"));
        QCOMPARE(g->Item(n->Gattung())->Gattungsname(), QStringLiteral("Nahverkehr"));
        // A full category key is kept as given, with no second "T" put in front.
        clsZugTyp* ic = Typen()->Add(QStringLiteral("IC"), QStringLiteral("T1"));
        QCOMPARE(ic->Gattung(), QStringLiteral("T1"));
        QVERIFY(!g->Item(QStringLiteral("T7")));
    }
};

RALVENTO_TEST_MAIN(tst_ZugTypen)
#include "tst_ZugTypen.moc"
