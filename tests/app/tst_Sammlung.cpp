// The keyed list shared by every collection.
#include "Testumgebung.h"

#include "app/colSammlung.h"

#include <QRandomGenerator>

// Tests an owning list whose entries are reached by key or by position counted from 1, and a
// second list that merely refers to objects. clsEintragTest is the entry: a number to recognise it
// by and, if wanted, a counter its destructor raises, which shows when a list destroys it. The
// tests build entries with E() and hand them over as unique_ptr. Tables repeat the same steps for
// different keys, list lengths and rules for duplicate keys, and a random test runs two lists side
// by side.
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
    // Not owned and may be null, which means no counting. The counter must outlive the entry, so a
    // test declares it before the list.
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
        // The third argument is the position to insert before. Everything moves up by one: GB1
        // goes from 1 to 2 and GB2 from 2 to 3, as checked below.
        c.Add(E(0), QStringLiteral("GB0"), 1); // before the first
        QCOMPARE(c.Count(), 4);
        QCOMPARE(c.Item(1)->wert, 0);
        QCOMPARE(c.Item(4)->wert, 3);
        QCOMPARE(c.Item("gb2")->wert, 2); // keys ignore case
        // With four entries, 0 and 5 lie just outside the valid positions 1 to 4 and give null.
        QVERIFY(!c.Item(0));
        QVERIFY(!c.Item(5));
        QVERIFY(!c.Item("fehlt"));
        // An empty key finds nothing, although an entry without a key is in the list.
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
    // A short list is searched entry by entry, a long one through its
    // index: both find alike.
    void schluesselOhneGrossUndKleinschreibung_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<bool>("gefunden");
        QTest::addColumn<int>("weitere");
        // Each case runs twice, once with the sought entry alone and once among 41 entries.
        for (int weitere : {0, 40}) {
            const QString lang = weitere ? QStringLiteral(", lange Liste") : QString();
            QTest::newRow(qPrintable("ASCII" + lang)) << "E003001" << "e003001" << true << weitere;
            QTest::newRow(qPrintable("ohne Grossbuchstaben" + lang)) << "e003001" << "E003001" << true << weitere;
            QTest::newRow(qPrintable("Umlaut" + lang))
                << QStringLiteral("Weiche Ä1") << QStringLiteral("WEICHE ä1") << true << weitere;
            // '[' is 0x5B and '{' is 0x7B: they differ by 0x20, just as 'A' and 'a' do. A
            // comparison that simply ignored that bit would take them for equal. The same holds
            // for '@' (0x40) and '`' (0x60).
            QTest::newRow(qPrintable("Klammer ist kein Buchstabe" + lang)) << "A[" << "a{" << false << weitere;
            QTest::newRow(qPrintable("At ist kein Buchstabe" + lang)) << "@" << "`" << false << weitere;
            // The stored key is the beginning of the sought one; a match must cover the whole key.
            QTest::newRow(qPrintable("anderer Schluessel" + lang)) << "GB1" << "GB10" << false << weitere;
        }
    }
    void schluesselOhneGrossUndKleinschreibung()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, gesucht);
        QFETCH(bool, gefunden);
        QFETCH(int, weitere);
        colSammlung<clsEintragTest> c;
        c.Add(E(1), gespeichert);
        // The fillers come after the first entry, so the sought one stays at position 1, and their
        // keys match none of the cases.
        for (int i = 0; i < weitere; ++i)
            c.Add(E(100 + i), QStringLiteral("Weiter%1").arg(i));
        QCOMPARE(c.Item(gesucht) != nullptr, gefunden);
        QCOMPARE(c.Exists(gesucht), gefunden);
        // Position 0 stands for not found, as positions count from 1.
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
        // Destroys entry 2 and raises the counter to 1; the second try finds nothing. Remove(1)
        // then goes by position and destroys entry 1, so entry 3 moves up to position 1.
        QVERIFY(c.Remove("B"));
        QCOMPARE(zerstoert, 1);
        QVERIFY(!c.Remove("b"));
        QVERIFY(c.Remove(1));
        QCOMPARE(c.Item(1)->wert, 3);
        // Take() hands the entry over instead of destroying it. The list is empty, yet the counter
        // stays at 2 while genommen holds the entry.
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
        // The list holds k=1 and x=2 when 9 arrives under "K". Ablehnen returns null,
        // AltenBehalten returns entry 1, and both leave 1, 2. Ersetzen puts 9 in the old place,
        // giving 9, 2; AmEndeErsetzen drops the old entry and appends, giving 2, 9.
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
        // The key has to lead to whichever entry survived: 9 if the row expects it in the list,
        // otherwise the old 1.
        QCOMPARE(c.Item("k")->wert, reihe.contains(9) ? 9 : 1);
    }

    // The same steps on a list that keeps an index from the start and on
    // one that makes it only when it grows long: the same entries, found
    // alike, also after they shrink again.
    void mitUndOhneIndexGleich_data()
    {
        QTest::addColumn<int>("regel");
        // Takes AmEndeErsetzen as the highest value; a rule numbered above it would go untested
        // here.
        for (int regel = 0; regel <= int(DoppelterSchluessel::AmEndeErsetzen); ++regel)
            QTest::newRow(qPrintable(QString::number(regel))) << regel;
    }
    void mitUndOhneIndexGleich()
    {
        QFETCH(int, regel);
        // A fixed seed for each rule, so a failing step comes up again at the same place in the
        // next run.
        QRandomGenerator z(quint32(regel) + 7);
        colSammlung<clsEintragTest> mit{DoppelterSchluessel(regel)}, ohne{DoppelterSchluessel(regel)};
        // The one difference between the two lists; all later steps are the same for both.
        mit.Reservieren(200);
        // Twelve names with twelve numbers make 144 keys, but just 96 when case is ignored, so
        // duplicates turn up often. The number also keeps the key from being empty when the name
        // is.
        const QStringList namen = {"a", "A", "b", "Ä", "ä", "E001002", "e001002", "GB1", "gb1", "x", "", "ß"};
        const auto schluessel = [&] {
            return namen.at(int(z.bounded(quint32(namen.size())))) + QString::number(z.bounded(12u));
        };
        for (int schritt = 0; schritt < 2000; ++schritt) {
            const QString key = schluessel();
            const int art = int(z.bounded(10u));
            // Of ten draws, 0 to 5 add, 6 and 7 remove by key, 8 and 9 remove by position.
            if (art < 6) {
                const int wert = schritt;
                // Zero in about three of four steps, otherwise drawn from 0 to Count() + 1. With
                // five entries that is 0 to 6, so a place beyond the end is tried too.
                const int vor = z.bounded(4u) ? 0 : int(z.bounded(quint32(mit.Count() + 2)));
                // Each list owns its entries and needs its own object, so the results are compared
                // by wert and not by pointer.
                clsEintragTest* a = mit.Add(E(wert), key, vor);
                clsEintragTest* b = ohne.Add(E(wert), key, vor);
                QCOMPARE(a ? a->wert : -1, b ? b->wert : -1);
            } else if (art < 8) {
                QCOMPARE(mit.Remove(key), ohne.Remove(key));
            } else {
                // Can be 0, which names no entry; both lists must then answer alike.
                const int position = int(z.bounded(quint32(mit.Count() + 1)));
                QCOMPARE(mit.Remove(position), ohne.Remove(position));
            }
            QCOMPARE(mit.Count(), ohne.Count());
            // Asks for all 144 keys after each step, present or not, so an index that has gone
            // wrong shows at the step that spoiled it.
            for (const QString& n : namen) {
                for (int i = 0; i < 12; ++i) {
                    const QString k = n + QString::number(i);
                    clsEintragTest* a = mit.Item(k);
                    clsEintragTest* b = ohne.Item(k);
                    QCOMPARE(a ? a->wert : -1, b ? b->wert : -1);
                }
            }
            for (int p = 1; p <= mit.Count(); ++p)
                QCOMPARE(mit.Item(p)->wert, ohne.Item(p)->wert);
        }
    }

    void entfernenWaehrendEinesGangsUeberSchnappschuss()
    {
        colSammlung<clsEintragTest> c;
        for (int i = 1; i <= 5; ++i)
            c.Add(E(i), QStringLiteral("k%1").arg(i));
        // A handler removes the entry after the present one.
        QList<int> besucht;
        // Walks a copy made of QPointers, so removing from c does not disturb the loop. When entry
        // 2 is visited, k3 is destroyed and its pointer turns null; the loop skips it and goes on
        // to 4 and 5.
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
        // The test owns the object; Clear() on the references must leave it alive, and reset()
        // destroys it while v still has an entry for it.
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
