// Testmarke: asan
// The s88 poll of the Tesmora Märklin interface driver against a simulated
// interface: module reads in order on every second tick, the contact bit
// order, silence and half answers, stray bytes, and event handlers that take
// the driver away in the middle of a poll.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QElapsedTimer>

using Tesmora::frmContainer;

class tst_MaerklinRueckmeldung : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<Tesmora::clsMaerklin> treiber;
    std::unique_ptr<clsEreignisProtokoll> protokoll;

    // A new driver polling the given number of modules, online, its timer
    // stopped so the test steps the ticks itself.
    bool Neu(qint16 module)
    {
        protokoll.reset();
        treiber.reset();
        treiber = std::make_unique<Tesmora::clsMaerklin>();
        protokoll = std::make_unique<clsEreignisProtokoll>(treiber.get());
        treiber->setS88Module(module);
        treiber->setComPort(1);
        treiber->setOnline(true);
        if (!treiber->Online() || !treiber->Container())
            return false;
        treiber->Container()->timerMaerklin().stop();
        m->Leeren();
        protokoll->Leeren();
        return true;
    }

    void Takt() { treiber->Container()->timerMaerklin_Timer(); }

private Q_SLOTS:
    void initTestCase()
    {
        meldungen = std::make_unique<clsTestMeldungen>();
        m = std::make_unique<clsTestMaerklin>();
        QVERIFY(m->Starten(1));
    }

    void cleanupTestCase()
    {
        protokoll.reset();
        treiber.reset();
        m.reset();
    }

    void init()
    {
        m->m.Handbefehl(QStringLiteral("modul 1 2"));
        m->m.Handbefehl(QStringLiteral("modul 2 2"));
        m->m.Handbefehl(QStringLiteral("modul 3 2"));
        for (int modul = 1; modul <= 3; ++modul)
            m->m.S88(modul, 0, 0);
        m->sim.setStumm(false);
        meldungen->Eintraege.clear();
    }

    void dreiModule()
    {
        // Every second tick reads modules 1, 2 and 3 in order, each with two
        // answer bytes, and raises S88 for each.
        m->m.S88(1, 0x81, 0x02);
        m->m.S88(2, 0, 0xFF);
        m->m.S88(3, 0x10, 0);
        QVERIFY(Neu(3));
        QVERIFY(!treiber->Container()->Taktwechsel());
        Takt();
        const QByteArray runde = Bytes({ 193, 194, 195 });
        QCOMPARE(m->Bytes(), runde);
        const QStringList ereignisse{ QStringLiteral("S88:1,129,2"), QStringLiteral("S88:2,0,255"),
                                      QStringLiteral("S88:3,16,0") };
        QCOMPARE(protokoll->Eintraege, ereignisse);
        Takt();
        QTest::qWait(50);
        QCOMPARE(m->Bytes(), runde);
        QCOMPARE(protokoll->Eintraege, ereignisse);
        Takt();
        QCOMPARE(m->Bytes(), runde + runde);
        QCOMPARE(protokoll->Eintraege, ereignisse + ereignisse);
        // Every poll raises S88 again, changed or not.
        QCOMPARE(m->m.Abfragen(2), 2);
    }

    void kontaktBitfolge_data()
    {
        QTest::addColumn<int>("kontakt");
        QTest::addColumn<QString>("ereignis");
        QTest::newRow("1: Modul 1, höchstes Bit von Reihe1") << 1 << QStringLiteral("S88:1,128,0");
        QTest::newRow("8: niedrigstes Bit von Reihe1") << 8 << QStringLiteral("S88:1,1,0");
        QTest::newRow("9: höchstes Bit von Reihe2") << 9 << QStringLiteral("S88:1,0,128");
        QTest::newRow("16: niedrigstes Bit von Reihe2") << 16 << QStringLiteral("S88:1,0,1");
        QTest::newRow("17: Modul 2") << 17 << QStringLiteral("S88:2,128,0");
        QTest::newRow("40: Modul 3, Kontakt 8") << 40 << QStringLiteral("S88:3,1,0");
    }
    void kontaktBitfolge()
    {
        QFETCH(int, kontakt);
        QFETCH(QString, ereignis);
        QVERIFY(Neu(3));
        QCOMPARE(m->m.Handbefehl(QStringLiteral("kontakt %1 an").arg(kontakt)),
                 QStringLiteral("Kontakt %1 belegt").arg(kontakt));
        Takt();
        QCOMPARE(protokoll->Art(QStringLiteral("S88")).size(), 3);
        QVERIFY2(protokoll->Eintraege.contains(ereignis), qPrintable(protokoll->Eintraege.join(QLatin1Char(' '))));
        m->m.Kontakt(kontakt, false);
    }

    void keineModule()
    {
        // S88Module 0: no s88 bytes on any tick; the queue is still served.
        QVERIFY(Neu(0));
        treiber->Weichenbefehl(9, 1, 0);
        treiber->Container()->timerMaerklin().start();
        QTRY_COMPARE(m->Bytes(), Bytes({ 33, 9, 32 }));
        QTest::qWait(300);
        QCOMPARE(m->Bytes(), Bytes({ 33, 9, 32 }));
        QVERIFY(protokoll->Art(QStringLiteral("S88")).isEmpty());
    }

    void mehrAls31Module()
    {
        // A read command carries module numbers up to 31.
        QVERIFY(Neu(1));
        treiber->setS88Module(40);
        QCOMPARE(protokoll->Status(), QStringList{ QStringLiteral("Das Märklin-Interface liest höchstens 31 "
                                                                  "Rückmeldemodule; die Module über 31 werden "
                                                                  "nicht abgefragt.") });
        QCOMPARE(treiber->S88Module(), qint16(40));
        Takt();
        QByteArray erwartet;
        for (int modul = 1; modul <= 31; ++modul)
            erwartet += char(192 + modul);
        QCOMPARE(m->Bytes(), erwartet);
        QCOMPARE(protokoll->Art(QStringLiteral("S88")).size(), 31);
    }

    void echterTakt()
    {
        // With the host's timer the modules are read every 200 ms.
        QVERIFY(Neu(2));
        m->m.S88(2, 4, 0);
        QElapsedTimer dauer;
        dauer.start();
        treiber->Container()->timerMaerklin().start();
        QTRY_VERIFY_WITH_TIMEOUT(m->m.Abfragen(1) >= 3, Testumgebung::Wache);
        const qint64 ms = dauer.elapsed();
        const int runden = m->m.Abfragen(1);
        QVERIFY2(runden <= ms / 200 + 1, qPrintable(QStringLiteral("%1 Runden in %2 ms").arg(runden).arg(ms)));
        const QByteArray bytes = m->Bytes();
        QCOMPARE(bytes.left(4), Bytes({ 193, 194, 193, 194 }));
        QVERIFY(protokoll->Eintraege.contains(QStringLiteral("S88:2,4,0")));
    }

    void zeitueberschreitung()
    {
        // An interface that does not answer: no S88 event (no contact is
        // reported free), the modules keep their last state, and Status says
        // why.
        m->m.S88(1, 0x80, 0);
        m->m.S88(2, 0x40, 0);
        QVERIFY(Neu(2));
        Takt();
        QCOMPARE(protokoll->Art(QStringLiteral("S88")),
                 (QStringList{ QStringLiteral("S88:1,128,0"), QStringLiteral("S88:2,64,0") }));
        protokoll->Leeren();
        Takt();

        m->sim.setStumm(true);
        const qint64 vorher = treiber->Gewartet();
        QElapsedTimer dauer;
        dauer.start();
        Takt();
        // Each module's read waits out its half second, on the real line,
        // once.
        QVERIFY2(dauer.elapsed() >= 900, qPrintable(QString::number(dauer.elapsed())));
        QCOMPARE(treiber->Gewartet() - vorher, qint64(2 * Tesmora::clsMaerklin::LeseMs));
        QCOMPARE(protokoll->Eintraege,
                 (QStringList{ QStringLiteral("Status:Rückmeldemodul 1 antwortet nicht (Zeitüberschreitung); "
                                              "sein letzter Zustand bleibt."),
                               QStringLiteral("Status:Rückmeldemodul 2 antwortet nicht (Zeitüberschreitung); "
                                              "sein letzter Zustand bleibt.") }));
        QVERIFY(treiber->Online());

        // The interface answers again: the polls go on as before.
        m->sim.setStumm(false);
        protokoll->Leeren();
        Takt();
        Takt();
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("S88:1,128,0"), QStringLiteral("S88:2,64,0") }));
    }

    void halbeAntwort()
    {
        // Module 2 answers one byte only: no event for it; its late byte
        // does not shift the answers of module 3 or of the next poll.
        m->m.S88(1, 1, 2);
        m->m.S88(2, 3, 4);
        m->m.S88(3, 5, 6);
        QVERIFY(Neu(3));
        m->m.setAntwortbytes(2, 1);
        Takt();
        QCOMPARE(protokoll->Eintraege,
                 (QStringList{ QStringLiteral("S88:1,1,2"),
                               QStringLiteral("Status:Rückmeldemodul 2 antwortet nicht (Zeitüberschreitung); "
                                              "sein letzter Zustand bleibt."),
                               QStringLiteral("S88:3,5,6") }));
        protokoll->Leeren();
        m->m.setAntwortbytes(2, 2);
        Takt();
        Takt();
        QCOMPARE(protokoll->Eintraege,
                 (QStringList{ QStringLiteral("S88:1,1,2"), QStringLiteral("S88:2,3,4"), QStringLiteral("S88:3,5,6") }));
    }

    void fremdeBytes()
    {
        // Bytes the interface sent unasked are dropped before a read, so the
        // answers stay in step.
        m->m.S88(1, 0x11, 0x22);
        QVERIFY(Neu(1));
        m->sim.Senden(Bytes({ 0x55, 0x66, 0x77 }));
        QTRY_COMPARE_WITH_TIMEOUT(treiber->Container()->comKomunikation().Eingangszahl(), 3, Testumgebung::Wache);
        Takt();
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Status:3 unerwartete Bytes vom "
                                                                    "Märklin-Interface verworfen"),
                                                     QStringLiteral("S88:1,17,34") }));
    }

    void handlerGehtOffline()
    {
        // A handler of the first S88 takes the driver offline: the poll ends
        // there; no more bytes, no crash.
        QVERIFY(Neu(3));
        connect(treiber.get(), &Tesmora::clsMaerklin::S88, this, [this](qint16 modul, qint16, qint16) {
            if (modul == 1)
                treiber->setOnline(false);
        });
        treiber->Weichenbefehl(4, 1, 0);
        Takt();
        QTest::qWait(50);
        QCOMPARE(m->Bytes(), Bytes({ 193 }));
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("S88:1,0,0"), QStringLiteral("Status:Getrennt") }));
        QVERIFY(!treiber->Online());
        QVERIFY(!treiber->Container());
        QCOMPARE(treiber->Weichenliste().Count(), 1);
    }

    void handlerLoeschtTreiber()
    {
        // A handler drops the driver in the middle of a poll on the host's
        // own timer: the tick ends, the port is free for the next driver.
        QVERIFY(Neu(3));
        Tesmora::clsMaerklin* roh = treiber.get();
        connect(roh, &Tesmora::clsMaerklin::S88, this, [this](qint16 modul, qint16, qint16) {
            if (modul == 2) {
                protokoll.reset();
                treiber.reset();
            }
        });
        roh->Container()->timerMaerklin().start();
        QTRY_VERIFY(!treiber);
        QTest::qWait(250);
        QCOMPARE(m->Bytes(), Bytes({ 193, 194 }));
        QVERIFY(Neu(1));
        Takt();
        QCOMPARE(protokoll->Art(QStringLiteral("S88")).size(), 1);
    }
};

RALVENTO_TEST_MAIN(tst_MaerklinRueckmeldung)
#include "tst_MaerklinRueckmeldung.moc"
