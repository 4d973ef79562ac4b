// The keyed list shared by every collection.
#include "Testumgebung.h"

#include "app/colSammlung.h"

class clsEintragTest : public QObject
{
    Q_OBJECT
public:
    explicit clsEintragTest(int w, int* zerstoert = nullptr) : wert(w), m_zerstoert(zerstoert) {}
    ~clsEintragTest() override
    {
        if (m_zerstoert)
            ++*m_zerstoert;
    }
    int wert;

private:
    int* m_zerstoert;
};

class tst_Sammlung : public QObject
{
    Q_OBJECT

    static std::unique_ptr<clsEintragTest> E(int w, int* z = nullptr) { return std::make_unique<clsEintragTest>(w, z); }

private Q_SLOTS:
    void zugriffUeberSchluesselUndPosition()
    {
        colSammlung<clsEintragTest> c;
        c.Add(E(1), QStringLiteral("GB1"));
        c.Add(E(2), QStringLiteral("GB2"));
        c.Add(E(3)); // no key
        c.Add(E(0), QStringLiteral("GB0"), 1); // before the first
        QCOMPARE(c.Count(), 4);
        QCOMPARE(c.Item(1)->wert, 0);
        QCOMPARE(c.Item(4)->wert, 3);
        QCOMPARE(c.Item("gb2")->wert, 2); // keys ignore case
        QVERIFY(!c.Item(0));
        QVERIFY(!c.Item(5));
        QVERIFY(!c.Item("fehlt"));
        QVERIFY(!c.Item(QString()));
        QCOMPARE(c.Position("GB1"), 2);
        QCOMPARE(c.Key(3), QStringLiteral("GB2"));
        QList<int> reihe;
        for (clsEintragTest* e : c)
            reihe << e->wert;
        QCOMPARE(reihe, (QList<int>{0, 1, 2, 3}));
    }

    // Keys compare without regard to case, in ASCII and beyond; the signs
    // between the capitals and the small letters are no letters.
    void schluesselOhneGrossUndKleinschreibung_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<bool>("gefunden");
        QTest::newRow("ASCII") << "E003001" << "e003001" << true;
        QTest::newRow("ohne Grossbuchstaben") << "e003001" << "E003001" << true;
        QTest::newRow("Umlaut") << QStringLiteral("Weiche Ä1") << QStringLiteral("WEICHE ä1") << true;
        QTest::newRow("Klammer ist kein Buchstabe") << "A[" << "a{" << false;
        QTest::newRow("At ist kein Buchstabe") << "@" << "`" << false;
        QTest::newRow("anderer Schluessel") << "GB1" << "GB10" << false;
    }
    void schluesselOhneGrossUndKleinschreibung()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, gesucht);
        QFETCH(bool, gefunden);
        colSammlung<clsEintragTest> c;
        c.Add(E(1), gespeichert);
        QCOMPARE(c.Item(gesucht) != nullptr, gefunden);
        QCOMPARE(c.Exists(gesucht), gefunden);
        QCOMPARE(c.Position(gesucht), gefunden ? 1 : 0);
        // The same key in other case is the same entry.
        QCOMPARE(c.Add(E(2), gesucht) == nullptr, gefunden);
    }

    void entfernenZerstoertUndVerschiebt()
    {
        int zerstoert = 0;
        colSammlung<clsEintragTest> c;
        c.Add(E(1, &zerstoert), QStringLiteral("a"));
        c.Add(E(2, &zerstoert), QStringLiteral("b"));
        c.Add(E(3, &zerstoert), QStringLiteral("c"));
        QVERIFY(c.Remove("B"));
        QCOMPARE(zerstoert, 1);
        QVERIFY(!c.Remove("b"));
        QVERIFY(c.Remove(1));
        QCOMPARE(c.Item(1)->wert, 3);
        auto genommen = c.Take(QStringLiteral("c"));
        QCOMPARE(genommen->wert, 3);
        QCOMPARE(c.Count(), 0);
        QCOMPARE(zerstoert, 2);
    }

    void doppelteSchluesselNachRegel_data()
    {
        QTest::addColumn<int>("regel");
        QTest::addColumn<bool>("ergebnisIstNeu");
        QTest::addColumn<bool>("ergebnisNull");
        QTest::addColumn<QList<int>>("reihe");
        QTest::newRow("ablehnen") << int(DoppelterSchluessel::Ablehnen) << false << true << QList<int>{1, 2};
        QTest::newRow("alten behalten") << int(DoppelterSchluessel::AltenBehalten) << false << false << QList<int>{1, 2};
        QTest::newRow("ersetzen") << int(DoppelterSchluessel::Ersetzen) << true << false << QList<int>{9, 2};
        QTest::newRow("am Ende ersetzen") << int(DoppelterSchluessel::AmEndeErsetzen) << true << false << QList<int>{2, 9};
    }
    void doppelteSchluesselNachRegel()
    {
        QFETCH(int, regel);
        QFETCH(bool, ergebnisIstNeu);
        QFETCH(bool, ergebnisNull);
        QFETCH(QList<int>, reihe);
        colSammlung<clsEintragTest> c{DoppelterSchluessel(regel)};
        c.Add(E(1), QStringLiteral("k"));
        c.Add(E(2), QStringLiteral("x"));
        clsEintragTest* r = c.Add(E(9), QStringLiteral("K"));
        QCOMPARE(r == nullptr, ergebnisNull);
        if (r)
            QCOMPARE(r->wert == 9, ergebnisIstNeu);
        QList<int> ist;
        for (clsEintragTest* e : c)
            ist << e->wert;
        QCOMPARE(ist, reihe);
        QCOMPARE(c.Item("k")->wert, reihe.contains(9) ? 9 : 1);
    }

    void entfernenWaehrendEinesGangsUeberSchnappschuss()
    {
        colSammlung<clsEintragTest> c;
        for (int i = 1; i <= 5; ++i)
            c.Add(E(i), QStringLiteral("k%1").arg(i));
        // A handler removes the entry after the present one.
        QList<int> besucht;
        for (const QPointer<clsEintragTest>& e : c.Schnappschuss()) {
            if (!e)
                continue;
            besucht << e->wert;
            if (e->wert == 2)
                c.Remove(QStringLiteral("k3"));
        }
        QCOMPARE(besucht, (QList<int>{1, 2, 4, 5}));
        // Walking the keys is safe too.
        for (const QString& k : c.Schluessel())
            c.Remove(k);
        QCOMPARE(c.Count(), 0);
    }

    void verweiseBesitzenNicht()
    {
        auto a = E(1);
        colVerweise<clsEintragTest> v;
        v.Add(QPointer<clsEintragTest>(a.get()), QStringLiteral("a"));
        v.Clear();
        QCOMPARE(a->wert, 1); // still alive
        v.Add(QPointer<clsEintragTest>(a.get()), QStringLiteral("a"));
        a.reset();
        QVERIFY(!v.Item("a")); // destroyed elsewhere: reads as null
    }
};

RALVENTO_TEST_MAIN(tst_Sammlung)
#include "tst_Sammlung.moc"
