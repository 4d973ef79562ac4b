// The block of a train-number box lit on the real diagram picture: which
// cells take a colour when the operating modes switch the display on, in
// the monitoring colour for an empty box and the occupied colour for a
// box with a train, by the box's monitored area; a side that does not
// close stays dark, a level crossing on the way lets the block run on
// along its own track and leaves the crossing track dark, and everything
// goes white again when the display is switched off.

#include "AutomatikTestbett.h"
#include "Testumgebung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"

#include <QSet>

#include <memory>

namespace {

// A lying box between two signals, a level crossing on its right side;
// monitoring limits (G1, G2) end the coloured track beyond the signals.
const char* Liegend = R"(
    .    .     .      .    .     . . .    26:V1
    24:L 24:G1 130:S1 24:A 124:B . . 24:C 25:X  24:D 130:S2 24:G2 24:R
    .    .     .      .    .     . . .    26:V2
)";

// The same upright.
const char* Stehend = R"(
    .     26:L
    .     26:G1
    .     128:S1
    .     26:A
    .     114:B
    .     .
    .     .
    .     26:C
    24:V1 27:X 24:V2
    .     26:D
    .     129:S2
    .     26:G2
    .     26:R
)";

// The right side ends in a crossing and an open track end: it does not
// close.
const char* Offen = R"(
    .    .     .      .    .     . . .    26:V1
    24:L 24:G1 130:S1 24:A 124:B . . 24:C 25:X  24:D
    .    .     .      .    .     . . .    26:V2
)";

// A box with a train (B) and an empty box (E) after it on one track between
// monitoring limits: the occupied colour runs through the empty box.
const char* ZweiBoxen = R"(
    24:L 24:G1 130:S1 24:A 124:B . . 24:C 124:E . . 24:D 130:S2 24:G2 24:R
)";

}

class tst_Blockausleuchten : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestBildAnzeige::Fabrik> m_fabrik;
    std::unique_ptr<clsAutomatikTestbett> t;
    clsGleisbild* m_gb = nullptr;
    QImage m_vorher;

    clsTestGleisplan& P() { return *t->plan; }
    clsZeichenflaeche* Bild() const { return &clsTestBildAnzeige::Fabrik::Letzte->Flaeche; }
    int s() const { return (*t)->Symbol()->Symbolgroesse(); }
    qint32 Belegt() const { return (*t)->Settings()->FarbeBelegt(); }
    qint32 Ueberwacht() const { return (*t)->Settings()->FarbeUeberwachung(); }
    clsZugbox* Box() { return P().Box(QStringLiteral("B")); }

    // The plan at a cell size, shown in manual switching (no block lit).
    void Zeigen(const char* plan, int groesse)
    {
        (*t)->Symbol()->setSymbolgroesse(qint16(groesse));
        m_gb = P().Gleisbild(QString::fromUtf8(plan));
        for (clsElemente* e : *m_gb->Elemente())
            if (P().Name(e).startsWith(QLatin1Char('G')))
                e->setUeGrenze(-1);
        (*t)->setModus(10);
        m_gb->Anzeigen();
        Merken();
    }
    void Merken() { m_vorher = Bild()->Bild().copy(); }

    // The cells (by name; the box's cells as B0, B1, B2) with a pixel that
    // changed since Merken, and the colours those pixels have now.
    QStringList GeaenderteZellen(QSet<qint32>* farben = nullptr)
    {
        clsElemente* b = P().Element(QStringLiteral("B"));
        const bool stehend = b->Typ() == 114;
        QSet<QString> zellen;
        const QImage& jetzt = Bild()->Bild();
        for (int y = 0; y < jetzt.height(); ++y)
            for (int x = 0; x < jetzt.width(); ++x) {
                if (jetzt.pixel(x, y) == m_vorher.pixel(x, y))
                    continue;
                const int zx = x / s(), zy = y / s();
                const int i = stehend ? zy - b->y() : zx - b->x();
                QString name;
                if ((stehend ? zx == b->x() : zy == b->y()) && i >= 0 && i <= 2)
                    name = QStringLiteral("B%1").arg(i);
                else if (clsElemente* e = m_gb->Elemente()->Item(colElemente::Schluessel(qint16(zx), qint16(zy))))
                    name = P().Name(e);
                zellen.insert(name.isEmpty() ? QStringLiteral("%1,%2").arg(zx).arg(zy) : name);
                if (farben)
                    farben->insert(Bild()->Point(x, y));
            }
        QStringList liste(zellen.begin(), zellen.end());
        liste.sort();
        return liste;
    }
    static QStringList Sortiert(QStringList l)
    {
        l.sort();
        return l;
    }

private Q_SLOTS:
    void init()
    {
        modVantrel::RasterX = modVantrel::RasterY = 21;
        m_fabrik = std::make_unique<clsTestBildAnzeige::Fabrik>(480, 480);
        t = std::make_unique<clsAutomatikTestbett>();
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
    }
    void cleanup()
    {
        t.reset();
        m_fabrik.reset();
        modVantrel::RasterX = modVantrel::RasterY = 21;
    }

    // Switched on in fully automatic operation: the cells lit and their
    // one colour. An occupied box keeps its middle to the train-number
    // label; switched off, the picture is as before.
    void geometrie_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("groesse");
        QTest::addColumn<int>("grenze"); // the box's monitored area
        QTest::addColumn<bool>("zug");
        QTest::addColumn<QStringList>("zellen");

        const QStringList lo{"G1", "S1", "A"};
        const QStringList ru{"C", "X", "D", "S2", "G2"};
        const QStringList box{"B0", "B1", "B2"};
        const QString liegend = QString::fromUtf8(Liegend);
        const QString stehend = QString::fromUtf8(Stehend);
        QTest::newRow("liegend leer") << liegend << 21 << 0 << false << lo + ru + box;
        QTest::newRow("liegend leer 29") << liegend << 29 << 0 << false << lo + ru + box;
        QTest::newRow("liegend besetzt") << liegend << 21 << 0 << true << lo + ru + QStringList{"B0", "B2"};
        QTest::newRow("liegend besetzt, links") << liegend << 21 << 1 << true << lo + QStringList{"B0"};
        QTest::newRow("liegend besetzt, rechts") << liegend << 21 << 2 << true << ru + QStringList{"B2"};
        // An empty box closes its ends towards the sides it does not
        // monitor, so the fill of its middle stays out of them.
        QTest::newRow("liegend leer, links") << liegend << 21 << 1 << false << lo + box;
        QTest::newRow("liegend leer, rechts") << liegend << 21 << 2 << false << ru + box;
        QTest::newRow("liegend leer, nur Zelle") << liegend << 21 << 3 << false << box;
        QTest::newRow("liegend besetzt, nur Zelle") << liegend << 21 << 3 << true << QStringList{};
        QTest::newRow("stehend leer") << stehend << 21 << 0 << false << lo + ru + box;
        QTest::newRow("stehend besetzt 29") << stehend << 29 << 0 << true << lo + ru + QStringList{"B0", "B2"};
        QTest::newRow("stehend leer, oben") << stehend << 21 << 1 << false << lo + box;
        QTest::newRow("stehend leer, unten") << stehend << 29 << 2 << false << ru + box;
        QTest::newRow("stehend besetzt, oben") << stehend << 21 << 1 << true << lo + QStringList{"B0"};
        QTest::newRow("stehend besetzt, unten") << stehend << 21 << 2 << true << ru + QStringList{"B2"};
        // The right side does not close: not lit, its crossing step neither.
        QTest::newRow("offene Seite") << QString::fromUtf8(Offen) << 21 << 0 << true << lo + QStringList{"B0"};
    }
    void geometrie()
    {
        QFETCH(QString, plan);
        QFETCH(int, groesse);
        QFETCH(int, grenze);
        QFETCH(bool, zug);
        QFETCH(QStringList, zellen);
        Zeigen(plan.toUtf8().constData(), groesse);
        P().Element(QStringLiteral("B"))->setUeGrenze(qint16(grenze));
        if (zug)
            Box()->setZug(t->Zug("Z1"));
        m_gb->Anzeigen();
        Merken();
        const QImage aus = m_vorher;

        (*t)->setModus(13);
        QSet<qint32> farben;
        QCOMPARE(GeaenderteZellen(&farben).join(QLatin1Char(' ')), Sortiert(zellen).join(QLatin1Char(' ')));
        if (!zellen.isEmpty())
            QCOMPARE(farben, QSet<qint32>{zug ? Belegt() : Ueberwacht()});
        // Along the middle of the track, the lit cells are coloured through
        // (the limit cells up to their bars).
        for (const QString& n : zellen) {
            if (n.startsWith(QLatin1Char('B')) || n.startsWith(QLatin1Char('G')) || n == QStringLiteral("X"))
                continue;
            clsElemente* e = P().Element(n);
            const int m = s() == 21 ? 10 : 14;
            const bool senkrecht = P().Element(QStringLiteral("B"))->Typ() == 114;
            for (int i = 0; i < s(); ++i) {
                const int px = e->x() * s() + (senkrecht ? m : i);
                const int py = e->y() * s() + (senkrecht ? i : m);
                QCOMPARE(Bild()->Point(px, py), zug ? Belegt() : Ueberwacht());
            }
        }

        (*t)->setModus(1);
        QCOMPARE(Bild()->Bild(), aus);
    }

    // The box in operation: a train placed turns its block to the occupied
    // colour, emptied the box and its block show the monitoring colour,
    // and the display switched off leaves the plain picture. A hidden
    // diagram is not painted.
    void betrieb()
    {
        Zeigen(Liegend, 21);
        const QImage leer = m_vorher;
        m_gb->setVisible(false);
        (*t)->setModus(13);
        QCOMPARE(Bild()->Bild(), leer);
        (*t)->setModus(10);
        m_gb->setVisible(true);

        (*t)->setModus(13);
        clsElemente* a = P().Element(QStringLiteral("A"));
        clsElemente* d = P().Element(QStringLiteral("D"));
        const auto mitte = [this](clsElemente* e) { return Bild()->Point(e->x() * 21 + 10, e->y() * 21 + 10); };
        QCOMPARE(mitte(a), Ueberwacht());
        QCOMPARE(mitte(d), Ueberwacht());

        Box()->setZug(t->Zug("Z1"));
        QCOMPARE(mitte(a), Belegt());
        QCOMPARE(mitte(d), Belegt());
        QCOMPARE(Bild()->Point(P().Element(QStringLiteral("V1"))->x() * 21 + 10, 10), 0xFFFFFF);

        Box()->setZug(nullptr);
        QCOMPARE(mitte(a), Ueberwacht());
        QCOMPARE(mitte(d), Ueberwacht());
        clsElemente* b = P().Element(QStringLiteral("B"));
        QCOMPARE(Bild()->Point((b->x() + 1) * 21 + 10, b->y() * 21 + 10), Ueberwacht());

        (*t)->setModus(1);
        QCOMPARE(Bild()->Bild(), leer);
    }

    // Where the block of a box with a train runs on through an empty box,
    // the track shows occupied, also when the display comes on again with
    // a change of the operating mode: every box redrawn, the empty box's
    // monitoring colour does not cover the train's.
    void besetztBleibtBeimModuswechsel()
    {
        Zeigen(ZweiBoxen, 21);
        (*t)->setModus(11);
        Box()->setZug(t->Zug("Z1"));
        const auto mitte = [this](const char* name) {
            clsElemente* e = P().Element(QString::fromUtf8(name));
            return Bild()->Point(e->x() * 21 + 10, e->y() * 21 + 10);
        };
        clsElemente* e = P().Element(QStringLiteral("E"));
        const auto leereBox = [&] { return Bild()->Point((e->x() + 1) * 21 + 10, e->y() * 21 + 10); };
        for (const char* name : {"A", "C", "D"})
            QCOMPARE(mitte(name), Belegt());
        const qint32 vorher = leereBox();
        for (const qint16 modus : {qint16(13), qint16(12), qint16(11)}) {
            (*t)->setModus(10);
            (*t)->setModus(modus);
            for (const char* name : {"A", "C", "D"})
                QVERIFY2(mitte(name) == Belegt(), qPrintable(QStringLiteral("%1 in Modus %2").arg(QLatin1String(name)).arg(modus)));
            QCOMPARE(leereBox(), vorher);
        }
    }
};

RALVENTO_TEST_MAIN(tst_Blockausleuchten)
#include "tst_Blockausleuchten.moc"
