// Commands of the Tesmora Märklin interface driver, byte for byte as the
// simulated interface receives them over the pty: locomotives with direction
// and functions, the turnout queue with its switch-off byte, go and stop, and
// the CTS check before every byte.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QElapsedTimer>

using Tesmora::frmContainer;

class tst_MaerklinBefehle : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<Tesmora::clsMaerklin> treiber;
    std::unique_ptr<clsEreignisProtokoll> protokoll;
    qint64 uhr = 1'000'000;

    // A new driver on the running interface, online, its timer stopped so
    // the test steps the ticks itself.
    bool Neu()
    {
        protokoll.reset();
        treiber.reset();
        treiber = std::make_unique<Tesmora::clsMaerklin>();
        protokoll = std::make_unique<clsEreignisProtokoll>(treiber.get());
        treiber->setComPort(1);
        treiber->setOnline(true);
        if (!treiber->Online() || !treiber->Container())
            return false;
        treiber->Container()->timerMaerklin().stop();
        m->Leeren();
        protokoll->Leeren();
        return true;
    }

    frmContainer* Form() const { return treiber->Container(); }
    void Takt() { Form()->timerMaerklin_Timer(); }

    // Waits until the interface has received exactly these bytes, then a
    // little longer to see that no more come.
    bool Empfangen(const QByteArray& erwartet, int nachlauf = 80)
    {
        if (!QTest::qWaitFor([&] { return m->Bytes().size() >= erwartet.size(); }, 3000))
            return m->Bytes() == erwartet;
        QTest::qWait(nachlauf);
        return m->Bytes() == erwartet;
    }

private Q_SLOTS:
    void initTestCase()
    {
        meldungen = std::make_unique<clsTestMeldungen>();
        frmContainer::setUhr([this] { return uhr; });
        m = std::make_unique<clsTestMaerklin>();
        QVERIFY(m->Starten(1));
    }

    void cleanupTestCase()
    {
        protokoll.reset();
        treiber.reset();
        m.reset();
        frmContainer::setUhr({});
    }

    void init()
    {
        QVERIFY(Neu());
        meldungen->Eintraege.clear();
    }

    void lokbefehl_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("geschwindigkeit");
        QTest::addColumn<bool>("richtung");
        QTest::addColumn<bool>("licht");
        QTest::addColumn<int>("f14");
        QTest::addColumn<bool>("useF14");
        QTest::addColumn<QByteArray>("bytes");
        // The first call for an address: every stored direction starts False.
        QTest::newRow("Beispiel: Wechsel mit Licht und F1, F2")
            << 5 << 0 << true << true << 3 << true << Bytes({ 0x1F, 0x05, 0x10, 0x05, 0x43, 0x05 });
        QTest::newRow("Wechsel ohne Licht") << 5 << 0 << true << false << 0 << false << Bytes({ 15, 5, 0, 5 });
        QTest::newRow("kein Wechsel bei Richtung False") << 5 << 0 << false << false << 0 << false << Bytes({ 0, 5 });
        QTest::newRow("Richtung bei Fahrt nicht gesendet")
            << 5 << 5 << true << true << 0 << true << Bytes({ 21, 5, 64, 5 });
        QTest::newRow("Funktionen F2 und F4") << 3 << 0 << false << false << 10 << true << Bytes({ 0, 3, 74, 3 });
        QTest::newRow("ohne UseF14 keine Funktionen") << 3 << 7 << false << false << 10 << false << Bytes({ 7, 3 });
        QTest::newRow("Adresse 255, Fahrstufe 14") << 255 << 14 << false << true << 15 << true
                                                   << Bytes({ 30, 255, 79, 255 });
        QTest::newRow("Adresse 0") << 0 << 1 << false << false << 0 << false << Bytes({ 1, 0 });
        // 15 is the interface's own direction-change code; it passes as given.
        QTest::newRow("Fahrstufe 15") << 9 << 15 << false << true << 0 << false << Bytes({ 31, 9 });
    }
    void lokbefehl()
    {
        QFETCH(int, adresse);
        QFETCH(int, geschwindigkeit);
        QFETCH(bool, richtung);
        QFETCH(bool, licht);
        QFETCH(int, f14);
        QFETCH(bool, useF14);
        QFETCH(QByteArray, bytes);
        treiber->LokBefehl(qint16(adresse), qint16(geschwindigkeit), richtung, licht, qint16(f14), useF14);
        QVERIFY2(Empfangen(bytes), m->Bytes().toHex(' ').constData());
        QVERIFY(protokoll->Eintraege.isEmpty());
    }

    void richtungNurImStillstand()
    {
        QCOMPARE(treiber->Richtungen(), QList<bool>{ false });
        // At speed 5 the new direction is ignored and not stored.
        treiber->LokBefehl(5, 5, true, false, 0, true);
        QCOMPARE(treiber->Richtungen().size(), 6);
        QCOMPARE(treiber->Richtungen().at(5), false);
        // At speed 0 it goes out, once.
        treiber->LokBefehl(5, 0, true, false, 0, true);
        treiber->LokBefehl(5, 0, true, false, 0, true);
        QCOMPARE(treiber->Richtungen().at(5), true);
        // Back with the light on.
        treiber->LokBefehl(5, 0, false, true, 0, true);
        QVERIFY2(Empfangen(Bytes({ 5, 5, 64, 5, 15, 5, 0, 5, 64, 5, 0, 5, 64, 5, 31, 5, 16, 5, 64, 5 })),
                 m->Bytes().toHex(' ').constData());
        QCOMPARE(treiber->Richtungen().at(5), false);
        // The array grows keeping its contents; other addresses are separate.
        treiber->LokBefehl(2, 0, true, false, 0, false);
        treiber->LokBefehl(40, 0, false, false, 0, false);
        QCOMPARE(treiber->Richtungen().size(), 41);
        QCOMPARE(treiber->Richtungen().at(2), true);
        QCOMPARE(treiber->Richtungen().at(5), false);
        // The interface turned locomotive 5 twice and 2 once.
        QTRY_COMPARE(m->m.Vorwaerts(2), false);
        QCOMPARE(m->m.Vorwaerts(5), true);
    }

    void ungueltigeWerte_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("geschwindigkeit");
        QTest::addColumn<int>("f14");
        QTest::addColumn<QString>("status");
        QTest::newRow("Adresse 256") << 256 << 3 << 0
                                     << QStringLiteral("Lokadresse 256 ist mit dem Märklin-Interface nicht "
                                                       "erreichbar (0 bis 255); nichts gesendet");
        QTest::newRow("Adresse -1") << -1 << 3 << 0
                                    << QStringLiteral("Lokadresse -1 ist mit dem Märklin-Interface nicht "
                                                      "erreichbar (0 bis 255); nichts gesendet");
        QTest::newRow("Fahrstufe 16") << 3 << 16 << 0
                                      << QStringLiteral("Fahrstufe 16 für Lok 3 ist ungültig (0 bis 14, "
                                                        "15 Richtungswechsel); nichts gesendet");
        QTest::newRow("Fahrstufe 33") << 3 << 33 << 0
                                      << QStringLiteral("Fahrstufe 33 für Lok 3 ist ungültig (0 bis 14, "
                                                        "15 Richtungswechsel); nichts gesendet");
        QTest::newRow("Funktionen 32") << 3 << 0 << 32
                                       << QStringLiteral("Funktionswert 32 für Lok 3 ist ungültig (0 bis 15); "
                                                         "nichts gesendet");
    }
    void ungueltigeWerte()
    {
        // Values that do not fit their place in the P50 bytes would be read as
        // other commands (33 as a turnout, 64 + 32 as go): nothing is sent.
        QFETCH(int, adresse);
        QFETCH(int, geschwindigkeit);
        QFETCH(int, f14);
        QFETCH(QString, status);
        treiber->LokBefehl(qint16(adresse), qint16(geschwindigkeit), true, true, qint16(f14), true);
        QCOMPARE(protokoll->Status(), QStringList{ status });
        QVERIFY(Empfangen(QByteArray()));
        QCOMPARE(treiber->Richtungen().size(), 1);
    }

    void weichenWarteschlange()
    {
        // Two turnouts queued together: one per tick, then the switch-off
        // byte; each raises Weiche twice as it goes out.
        treiber->Weichenbefehl(12, 1, 0);
        treiber->Weichenbefehl(13, 0, 0);
        QCOMPARE(treiber->Weichenliste().Count(), 2);
        QVERIFY(Empfangen(QByteArray()));

        Takt();
        QVERIFY(Empfangen(Bytes({ 0x21, 0x0C })));
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Weiche:12,1"), QStringLiteral("Weiche:12,1") }));
        QVERIFY(treiber->Faelligkeit() != 0);
        Takt();
        QVERIFY(Empfangen(Bytes({ 0x21, 0x0C, 0x22, 0x0D })));
        Takt();
        QVERIFY(Empfangen(Bytes({ 0x21, 0x0C, 0x22, 0x0D, 0x20 })));
        QCOMPARE(treiber->Faelligkeit(), qint64(0));
        Takt();
        Takt();
        QVERIFY(Empfangen(Bytes({ 0x21, 0x0C, 0x22, 0x0D, 0x20 })));
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Weiche:12,1"), QStringLiteral("Weiche:12,1"),
                                                     QStringLiteral("Weiche:13,0"), QStringLiteral("Weiche:13,0") }));
        QCOMPARE(m->m.Weiche(12), 1);
        QCOMPARE(m->m.Weiche(13), 0);
        QVERIFY(!m->m.MagnetAn());
    }

    void weichenImEchtenTakt()
    {
        // The host's own timer: one record per 100 ms tick.
        QElapsedTimer dauer;
        Form()->timerMaerklin().start();
        dauer.start();
        treiber->Weichenbefehl(12, 1, 0);
        treiber->Weichenbefehl(13, 0, 0);
        QVERIFY(Empfangen(Bytes({ 0x21, 0x0C, 0x22, 0x0D, 0x20 }), 250));
        QVERIFY2(dauer.elapsed() >= 200, qPrintable(QString::number(dauer.elapsed())));
        QCOMPARE(protokoll->Art(QStringLiteral("Weiche")).size(), 4);
    }

    void stellungNichtNullIstGruen_data()
    {
        QTest::addColumn<int>("stellung");
        QTest::addColumn<int>("befehl");
        QTest::addColumn<int>("gemeldet");
        QTest::newRow("1") << 1 << 33 << 1;
        QTest::newRow("0") << 0 << 34 << 0;
        // The program's True: the same rule for the byte and the event.
        QTest::newRow("-1") << -1 << 33 << 1;
        QTest::newRow("2") << 2 << 33 << 1;
    }
    void stellungNichtNullIstGruen()
    {
        QFETCH(int, stellung);
        QFETCH(int, befehl);
        QFETCH(int, gemeldet);
        treiber->Weichenbefehl(7, qint16(stellung), 0);
        Takt();
        QVERIFY(Empfangen(Bytes({ befehl, 7 })));
        QCOMPARE(protokoll->Eintraege, QStringList(2, QStringLiteral("Weiche:7,%1").arg(gemeldet)));
    }

    void weicheOhneP50Adresse_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::newRow("300") << 300;
        QTest::newRow("256") << 256;
        QTest::newRow("-4") << -4;
    }
    void weicheOhneP50Adresse()
    {
        // Nothing written, so nothing reported as switched; the next record
        // and the switch-off byte follow as usual.
        QFETCH(int, adresse);
        treiber->Weichenbefehl(qint16(adresse), 1, 0);
        treiber->Weichenbefehl(20, 0, 0);
        Takt();
        QVERIFY(Empfangen(QByteArray()));
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Status:Weichenadresse %1 ist mit dem "
                                                                   "Märklin-Interface nicht erreichbar (0 bis 255); "
                                                                   "nichts gesendet")
                                                        .arg(adresse) });
        protokoll->Leeren();
        Takt();
        Takt();
        QVERIFY(Empfangen(Bytes({ 34, 20, 32 })));
        QCOMPARE(protokoll->Eintraege, QStringList(2, QStringLiteral("Weiche:20,0")));
    }

    void schaltdauer()
    {
        // The due time is now + (Schaltdauer / 1000 - 20) s: 25 s give 5 s.
        treiber->Weichenbefehl(1, 1, 25000);
        treiber->Weichenbefehl(2, 1, 0);
        Takt();
        QVERIFY(Empfangen(Bytes({ 33, 1 })));
        QCOMPARE(treiber->Faelligkeit(), uhr + 5);
        Takt();
        uhr += 5;
        Takt();
        QVERIFY(Empfangen(Bytes({ 33, 1 })));
        uhr += 1;
        Takt();
        QVERIFY(Empfangen(Bytes({ 33, 1, 33, 2 })));
        // Below 20 s the due time lies in the past: the very next tick.
        QCOMPARE(treiber->Faelligkeit(), uhr - 20);
        Takt();
        QVERIFY(Empfangen(Bytes({ 33, 1, 33, 2, 32 })));
    }

    void handlerStelltWeitereWeiche()
    {
        // A handler of Weiche queues a turnout: it goes to the end of the
        // queue and does not disturb the record being served.
        bool einmal = true;
        connect(treiber.get(), &Tesmora::clsMaerklin::Weiche, this, [&](qint16 adresse, bool) {
            if (adresse == 1 && einmal) {
                einmal = false;
                treiber->Weichenbefehl(3, 0, 0);
            }
        });
        treiber->Weichenbefehl(1, 1, 0);
        treiber->Weichenbefehl(2, 1, 0);
        for (int i = 0; i < 4; ++i)
            Takt();
        QVERIFY(Empfangen(Bytes({ 33, 1, 33, 2, 34, 3, 32 })));
    }

    void stopUndWeiter()
    {
        // Stop: queued turnouts wait for go, while the s88 modules are still
        // polled, so a contact that changes meanwhile is seen; the stop and
        // go bytes go out at once.
        treiber->setS88Module(2);
        Form()->timerMaerklin().start();
        QTRY_VERIFY(m->m.Abfragen(2) >= 1);
        treiber->NotAUS();
        QVERIFY(treiber->Angehalten());
        QTRY_COMPARE(m->Befehle(), QList<QByteArray>{ Bytes({ 97 }) });
        const int abfragen = m->m.Abfragen(1);
        treiber->Weichenbefehl(4, 1, 0);
        m->m.Kontakt(3, true);
        QTRY_VERIFY(protokoll->Eintraege.contains(QStringLiteral("S88:1,32,0")));
        QVERIFY(m->m.Abfragen(1) > abfragen);
        QTest::qWait(250);
        QCOMPARE(m->Befehle(), QList<QByteArray>{ Bytes({ 97 }) });
        QVERIFY(!m->m.Strom());

        treiber->Weiter();
        QVERIFY(!treiber->Angehalten());
        QVERIFY(Form()->timerMaerklin().isActive());
        QTRY_COMPARE(m->Befehle(), (QList<QByteArray>{ Bytes({ 97 }), Bytes({ 96 }), Bytes({ 33, 4 }), Bytes({ 32 }) }));
        QVERIFY(m->m.Strom());
    }

    void ctsVorJedemByte()
    {
        // Every byte of a command asks for CTS; go and stop do not.
        int abfragen = 0;
        Form()->comKomunikation().setCTSQuelle([&abfragen] {
            ++abfragen;
            return true;
        });
        treiber->LokBefehl(5, 0, true, true, 3, true);
        QCOMPARE(abfragen, 6);
        treiber->Weichenbefehl(8, 1, 0);
        Takt();
        QCOMPARE(abfragen, 8);
        treiber->NotAUS();
        treiber->Weiter();
        Form()->timerMaerklin().stop();
        QCOMPARE(abfragen, 8);
        Takt();
        QCOMPARE(abfragen, 9);
        QVERIFY(Empfangen(Bytes({ 0x1F, 5, 0x10, 5, 0x43, 5, 33, 8, 97, 96, 32 })));
    }

    void ohneCTS()
    {
        // CTS stays off: a command stops at its first byte, a turnout that
        // was not written is not reported as switched; stop and go still go out.
        Form()->comKomunikation().setCTSQuelle([] { return false; });
        QElapsedTimer dauer;
        dauer.start();
        treiber->LokBefehl(5, 3, false, false, 0, true);
        QVERIFY(dauer.elapsed() >= 900);
        const QString kein = QStringLiteral("Das Märklin-Interface ist nicht bereit (kein CTS-Signal); "
                                            "der Befehl wurde nicht vollständig gesendet.");
        QCOMPARE(protokoll->Status(), QStringList{ kein });
        treiber->Weichenbefehl(8, 1, 0);
        Takt();
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Status:") + kein, QStringLiteral("Status:") + kein }));
        QCOMPARE(treiber->Weichenliste().Count(), 0);
        treiber->NotAUS();
        treiber->Weiter();
        Form()->timerMaerklin().stop();
        QVERIFY(Empfangen(Bytes({ 97, 96 })));

        // A command cut off by CTS mid-way: the bytes before the cut only.
        int erlaubt = 3;
        Form()->comKomunikation().setCTSQuelle([&erlaubt] { return erlaubt-- > 0; });
        m->Leeren();
        treiber->LokBefehl(6, 0, true, false, 2, true);
        QVERIFY(Empfangen(Bytes({ 15, 6, 0 })));
        Form()->comKomunikation().setCTSQuelle({});
    }

    void befehleOhneVerbindung()
    {
        Tesmora::clsMaerklin offline;
        clsEreignisProtokoll p(&offline);
        offline.LokBefehl(3, 5, true, false, 0, true);
        offline.Weiter();
        offline.NotAUS();
        offline.Weichenbefehl(1, 1, 0);
        QCOMPARE(offline.Weichenliste().Count(), 1);
        QVERIFY(!offline.Online());
        QVERIFY(!offline.Container());
        QVERIFY(p.Eintraege.isEmpty());
        QVERIFY(Empfangen(QByteArray()));
    }
};

RALVENTO_TEST_MAIN(tst_MaerklinBefehle)
#include "tst_MaerklinBefehle.moc"
