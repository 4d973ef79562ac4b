// The throttle set: which throttle makes room when the limit of open
// throttles is reached, on a set clock. The earliest last use closes, among
// equal times the throttle opened first, one never used before all others;
// exactly at the limit even a request for an open locomotive closes one
// (and reopens it when it was the one closed); above the limit nothing
// closes. A limit below 1 counts as 1, and a key that names no locomotive
// does nothing at all. Real throttle windows in the main window (offscreen).

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"

#include "locos/clsFahrpult.h"
#include "locos/colFahrpulte.h"

#include <QMdiArea>
#include <QPointer>

class tst_Fahrpulte : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsLokFensterTestbett> t;

private Q_SLOTS:
    void init() { t = std::make_unique<clsLokFensterTestbett>(); }
    void cleanup() { t.reset(); }

    void platzMachen_data()
    {
        // zeiten: the last use of each open throttle (L1, L2, ... in the
        // order they were opened), in seconds after ten o'clock; -1 never.
        QTest::addColumn<int>("grenze");
        QTest::addColumn<QList<int>>("zeiten");
        QTest::addColumn<QString>("anfrage");
        QTest::addColumn<QStringList>("danach");
        QTest::addColumn<QString>("geschlossen");
        QTest::addColumn<bool>("neu");
        using L = QList<int>;
        using S = QStringList;
        QTest::newRow("ein fünftes bei vier: das früheste")
            << 4 << L{30, 10, 20, 40} << "L5" << S{"L1", "L3", "L4", "L5"} << "L2" << true;
        QTest::newRow("gleiche Zeiten: das zuerst geöffnete")
            << 4 << L{20, 10, 30, 10} << "L5" << S{"L1", "L3", "L4", "L5"} << "L2" << true;
        QTest::newRow("nie benutzt: vor allen anderen")
            << 4 << L{10, -1, 5, -1} << "L5" << S{"L1", "L3", "L4", "L5"} << "L2" << true;
        QTest::newRow("am Limit ein offenes verlangt")
            << 4 << L{20, 10, 30, 40} << "L3" << S{"L1", "L3", "L4"} << "L2" << false;
        QTest::newRow("am Limit das zu schließende verlangt")
            << 4 << L{20, 10, 30, 40} << "L2" << S{"L1", "L3", "L4", "L2"} << "L2" << true;
        QTest::newRow("unter dem Limit") << 4 << L{10, 20} << "L5" << S{"L1", "L2", "L5"} << "" << true;
        QTest::newRow("unter dem Limit ein offenes verlangt")
            << 4 << L{10, 20} << "L1" << S{"L1", "L2"} << "" << false;
        QTest::newRow("über dem Limit (es wurde gesenkt)")
            << 2 << L{10, 20, 30} << "L5" << S{"L1", "L2", "L3", "L5"} << "" << true;
        QTest::newRow("Limit 0 zählt als 1") << 0 << L{10} << "L5" << S{"L5"} << "L1" << true;
        QTest::newRow("Limit 0, keines offen") << 0 << L{} << "L5" << S{"L5"} << "" << true;
        QTest::newRow("Limit -3 zählt als 1") << -3 << L{-1} << "L2" << S{"L2"} << "L1" << true;
        QTest::newRow("unbekannter Schlüssel")
            << 4 << L{10, 20, 30, 40} << "L99" << S{"L1", "L2", "L3", "L4"} << "" << false;
        QTest::newRow("unbekannter Schlüssel bei Limit 0") << 0 << L{10} << "L99" << S{"L1"} << "" << false;
        QTest::newRow("leerer Schlüssel") << 1 << L{10} << "" << S{"L1"} << "" << false;
        QTest::newRow("Schlüssel anders geschrieben")
            << 4 << L{10, 20} << "l2" << S{"L1", "L2"} << "" << false;
    }
    void platzMachen()
    {
        QFETCH(int, grenze);
        QFETCH(QList<int>, zeiten);
        QFETCH(QString, anfrage);
        QFETCH(QStringList, danach);
        QFETCH(QString, geschlossen);
        QFETCH(bool, neu);
        for (int i = 1; i <= 5; ++i)
            t->Lok(QStringLiteral("L") + QString::number(i), qint16(i));
        clsLokomotiven* v = t->Verwaltung();
        t->App()->Settings()->setFahrpulte(99);
        QMap<QString, QPointer<frmFahrpult>> fenster;
        for (int i = 1; i <= zeiten.size(); ++i) {
            const QString key = QStringLiteral("L") + QString::number(i);
            v->LokSteuern(key);
            fenster.insert(key, t->Fahrpultfenster(key));
            QVERIFY(fenster.value(key));
            const int zeit = zeiten.at(i - 1);
            v->Fahrpulte()->Item(key)->setLetzterZugriff(zeit < 0 ? QDateTime() : clsUhr::Jetzt().addSecs(zeit));
        }
        t->App()->Settings()->setFahrpulte(grenze);
        clsUhr::Vorstellen(60000);

        v->LokSteuern(anfrage);
        QCOMPARE(v->Fahrpulte()->Schluessel(), danach);
        QCOMPARE(t->Anzahl<frmFahrpult>(), int(danach.size()));
        for (auto it = fenster.cbegin(); it != fenster.cend(); ++it) {
            // The throttle closed has gone with its window; every other
            // window is still the one it was.
            QCOMPARE(it.value().isNull(), it.key() == geschlossen);
            if (it.value())
                QCOMPARE(t->Fahrpultfenster(it.key()), it.value().data());
        }
        // The locomotive's own key, however the request wrote it.
        const QString lokKey = anfrage.toUpper();
        if (danach.contains(lokKey)) {
            frmFahrpult* f = t->Fahrpultfenster(lokKey);
            QVERIFY(f);
            QCOMPARE(t->haupt->Arbeitsbereich()->activeSubWindow(), f);
            QCOMPARE(!fenster.contains(lokKey) || f != fenster.value(lokKey), neu);
            // Brought to the front, its last use stays as it was.
            if (!neu) {
                const int zeit = zeiten.at(lokKey.mid(1).toInt() - 1);
                QCOMPARE(v->Fahrpulte()->Item(lokKey)->LetzterZugriff(), clsUhr::Jetzt().addSecs(-60 + zeit));
            }
        }
        QVERIFY(t->dialoge->Meldungen().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_Fahrpulte)
#include "tst_Fahrpulte.moc"
