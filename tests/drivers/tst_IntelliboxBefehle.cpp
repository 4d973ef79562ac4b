// Commands of the Pellora Intellibox driver, byte for byte as the simulated
// Intellibox receives them over the pty: locomotive, power, turnouts with
// their queue and pacing, and a CTS line that fails in the middle.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

using Pellora::frmInterface;

class tst_IntelliboxBefehle : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<Pellora::Intellibox> treiber;
    std::unique_ptr<clsEreignisProtokoll> protokoll;
    qint64 uhr = 1'000'000;

    bool Neu()
    {
        protokoll.reset();
        treiber.reset();
        ib = std::make_unique<clsTestIntellibox>(2400);
        if (!ib->Starten(1))
            return false;
        treiber = std::make_unique<Pellora::Intellibox>();
        protokoll = std::make_unique<clsEreignisProtokoll>(treiber.get());
        treiber->setComPort(1);
        treiber->setBaudrate(19200);
        treiber->setOnline(true);
        if (!treiber->Online())
            return false;
        // The first poll has run.
        if (!QTest::qWaitFor([this] { return !ib->Befehle(0xC8).isEmpty(); }, 5000))
            return false;
        ib->Leeren();
        protokoll->Leeren();
        return true;
    }

    // XTrnt frames received so far.
    QList<QByteArray> Weichen() const { return ib->Befehle(0x90); }

private Q_SLOTS:
    void initTestCase()
    {
        frmInterface::setPausenfaktor(0.01);
        meldungen = std::make_unique<clsTestMeldungen>();
        Pellora::Intellibox::setUhr([this] { return uhr; });
        QVERIFY(Neu());
    }

    void cleanupTestCase()
    {
        protokoll.reset();
        treiber.reset();
        ib.reset();
        Pellora::Intellibox::setUhr({});
    }

    void init()
    {
        ib->Leeren();
        protokoll->Leeren();
        meldungen->Eintraege.clear();
    }

    void lokbefehl_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("geschwindigkeit");
        QTest::addColumn<bool>("richtung");
        QTest::addColumn<bool>("funktion");
        QTest::addColumn<int>("f1_8");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Beispiel") << 3 << 20 << true << false << 5 << Bytes({ 0x78, 0x80, 0x03, 0x00, 0x14, 0xE5 });
        QTest::newRow("Licht, rückwärts") << 10 << 0 << false << true << 0 << Bytes({ 0x78, 0x80, 10, 0, 0, 0xD0 });
        QTest::newRow("hohe Adresse, F5-F8 fallen weg")
            << 300 << 126 << true << true << 0xFF << Bytes({ 0x78, 0x80, 0x2C, 0x01, 126, 0xFF });
        QTest::newRow("Adresse 0") << 0 << 1 << false << false << 8 << Bytes({ 0x78, 0x80, 0, 0, 1, 0xC8 });
    }
    void lokbefehl()
    {
        QFETCH(int, adresse);
        QFETCH(int, geschwindigkeit);
        QFETCH(bool, richtung);
        QFETCH(bool, funktion);
        QFETCH(int, f1_8);
        QFETCH(QByteArray, bytes);
        QCOMPARE(treiber->Lokbefehl(qint16(adresse), qint16(geschwindigkeit), richtung, funktion, qint16(f1_8), true),
                 false);
        QCOMPARE(ib->Befehle(), QList<QByteArray>{ bytes });
    }

    void lokbefehlMitUngueltigerFahrstufe()
    {
        // 256 does not fit the speed byte: nothing of the command goes out.
        treiber->Lokbefehl(3, 256, true, false, 0, true);
        QVERIFY(ib->Befehle().isEmpty());
        QCOMPARE(protokoll->Status(),
                 QStringList{ QStringLiteral("Ungültiger Wert im Befehl an die Intellibox (128, 3, 0, 256, 224), "
                                             "nichts gesendet") });
        // The line is still in step.
        treiber->Lokbefehl(3, 0, true, false, 0, true);
        QCOMPARE(ib->Befehle(), QList<QByteArray>{ Bytes({ 0x78, 0x80, 3, 0, 0, 0xE0 }) });
    }

    void funktionsbefehl()
    {
        QCOMPARE(treiber->Funktionsbefehl(3, 1), false);
        QTest::qWait(100);
        QVERIFY(ib->Befehle().isEmpty());
    }

    void stromAusUndEin()
    {
        treiber->Weiter();
        QVERIFY(ib->ib.Strom());
        treiber->NotAUS();
        QVERIFY(!ib->ib.Strom());
        QCOMPARE(ib->Befehle(), (QList<QByteArray>{ Bytes({ 0x78, 0xA7 }), Bytes({ 0x78, 0xA6 }) }));
        QVERIFY(protokoll->Art(QStringLiteral("IB")).isEmpty());

        // Without power the turnout queue waits; the poll goes on.
        QVERIFY(treiber->Angehalten());
        treiber->Weichenbefehl(7, true, false, false, false);
        uhr += 1;
        ib->Leeren();
        QTRY_VERIFY(!ib->ib.Befehle().isEmpty());
        QTest::qWait(150);
        QVERIFY(Weichen().isEmpty());
        treiber->Weiter();
        QVERIFY(!treiber->Angehalten());
        QTRY_COMPARE(Weichen(), QList<QByteArray>{ Bytes({ 0x78, 0x90, 7, 0xC0 }) });
        // Acknowledged, it does not go out again. A stop the station
        // reports (its stop key) holds the queue too.
        uhr += 1;
        QTest::qWait(150);
        QCOMPARE(Weichen().size(), 1);
        ib->ib.Alarm(310);
        QTRY_VERIFY(treiber->Angehalten());
        treiber->Weiter();
        QVERIFY(!treiber->Angehalten());
    }

    // The power switched on again at the station's own go key while the
    // driver holds it off: the station reports that by no event, so each
    // poll asks for its state. On after off ends the hold, once; the turnout
    // queue goes on. A state still on right after the power off (the
    // station had not switched yet) counts for nothing; while the power is
    // on, no state is asked.
    void eingeschaltetAnDerZentrale_data()
    {
        QTest::addColumn<bool>("stoptaste");
        QTest::newRow("Stop-Taste der Intellibox") << true;
        QTest::newRow("NotAUS des Treibers") << false;
    }
    void eingeschaltetAnDerZentrale()
    {
        QFETCH(bool, stoptaste);
        treiber->Weiter();
        QTest::qWait(200);
        QVERIFY(ib->Befehle(0xA2).isEmpty());
        QVERIFY(!treiber->Angehalten());
        if (stoptaste) {
            ib->ib.Taste(false);
            QTRY_VERIFY(treiber->Angehalten());
            QCOMPARE(protokoll->Art(QStringLiteral("IB")),
                     QStringList{QStringLiteral("IB:310,Stoptaste wurde gedrückt")});
        } else {
            ib->ib.AntwortErsetzen(0xA2, Bytes({0x08}));
            treiber->NotAUS();
        }
        QVERIFY(!ib->ib.Strom());
        QTRY_VERIFY(ib->Befehle(0xA2).size() >= 3);
        QVERIFY(protokoll->Art(QStringLiteral("Eingeschaltet")).isEmpty());
        treiber->Weichenbefehl(7, true, false, false, false);
        uhr += 1;
        QTest::qWait(150);
        QVERIFY(Weichen().isEmpty());
        QVERIFY(treiber->Angehalten());

        ib->ib.Taste(true);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("Eingeschaltet")).size(), 1);
        QVERIFY(!treiber->Angehalten());
        QTRY_COMPARE(Weichen(), QList<QByteArray>{Bytes({0x78, 0x90, 7, 0xC0})});
        ib->Leeren();
        QTest::qWait(200);
        QVERIFY(ib->Befehle(0xA2).isEmpty());
        QCOMPARE(protokoll->Art(QStringLiteral("Eingeschaltet")).size(), 1);
        // Held through the stop, it went out once; acknowledged, it does not
        // go out a second time.
        for (int i = 0; i < 2; ++i) {
            uhr += 1;
            QTest::qWait(150);
        }
        QVERIFY(Weichen().isEmpty());
    }

    // Switched on at the station before the driver read its state once
    // after the power went off (both between two polls). After the stop
    // key the station's alarm said the power went off: on ends the hold at
    // once. After the driver's own power off, acknowledged, on counts once
    // the station cannot still be on its way off, two seconds on; until
    // then the hold stays.
    void eingeschaltetVorDerAbfrage_data()
    {
        QTest::addColumn<bool>("stoptaste");
        QTest::newRow("Stop-Taste der Intellibox") << true;
        QTest::newRow("NotAUS des Treibers") << false;
    }
    void eingeschaltetVorDerAbfrage()
    {
        QFETCH(bool, stoptaste);
        treiber->Weiter();
        QTest::qWait(100);
        QVERIFY(!treiber->Angehalten());
        ib->Leeren();
        if (stoptaste) {
            ib->ib.Taste(false);
            ib->ib.Taste(true);
        } else {
            treiber->NotAUS();
            QVERIFY(treiber->Angehalten());
            ib->ib.Taste(true);
            QTRY_VERIFY(ib->Befehle(0xA2).size() >= 3);
            uhr += 1;
            const qsizetype gelesen = ib->Befehle(0xA2).size();
            QTRY_VERIFY(ib->Befehle(0xA2).size() >= gelesen + 3);
            QVERIFY(protokoll->Art(QStringLiteral("Eingeschaltet")).isEmpty());
            QVERIFY(treiber->Angehalten());
            uhr += 1;
        }
        QTRY_COMPARE(protokoll->Art(QStringLiteral("Eingeschaltet")).size(), 1);
        QVERIFY(!treiber->Angehalten());
        QVERIFY(ib->ib.Strom());
    }

    // The station's trains run only with track power: stopped by its stop
    // key a train stands; switched on again it runs on.
    void ohneStromFaehrtNichts()
    {
        treiber->Weiter();
        ib->ib.setFahrweg(9, {33});
        ib->ib.Taste(false);
        treiber->Lokbefehl(9, 50, true, false, 0, true);
        QTest::qWait(300);
        QCOMPARE(ib->ib.Fahrweg(9), QList<int>{33});
        ib->ib.Taste(true);
        QTRY_COMPARE(ib->ib.Fahrweg(9), QList<int>{});
        treiber->Lokbefehl(9, 0, true, false, 0, true);
        treiber->Weiter();
    }

    void ueberhitzt()
    {
        // Overheated, the station refuses the power: the queue keeps
        // waiting until power comes on.
        ib->ib.setUeberhitzt(true);
        treiber->Weiter();
        ib->ib.setUeberhitzt(false);
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("IB:370,Intellibox überhitzt") });
        QVERIFY(treiber->Angehalten());
        treiber->Weiter();
        QVERIFY(!treiber->Angehalten());
    }

    void weichenWarteschlange()
    {
        // Three commands at once: the first at the next tick, each further one
        // at the first tick of a later second; each acknowledged, none goes
        // out a second time.
        QCOMPARE(treiber->Weichenbefehl(1, true, false, false, false), false);
        QCOMPARE(treiber->Weichenbefehl(2, false, false, false, false), false);
        QCOMPARE(treiber->Weichenbefehl(3, true, false, false, false), false);
        QVERIFY(Weichen().isEmpty());
        QCOMPARE(treiber->Warteschlangenlaenge(), 3);

        const QByteArray w1 = Bytes({ 0x78, 0x90, 1, 0xC0 });
        const QByteArray w2 = Bytes({ 0x78, 0x90, 2, 0x40 });
        const QByteArray w3 = Bytes({ 0x78, 0x90, 3, 0xC0 });
        uhr += 1;
        QTRY_COMPARE(Weichen(), QList<QByteArray>{ w1 });
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Weiche:1,1") });
        QTest::qWait(200); // several ticks in the same second
        QCOMPARE(Weichen().size(), 1);

        uhr += 1;
        QTRY_COMPARE(Weichen(), (QList<QByteArray>{ w1, w2 }));
        QTest::qWait(150);
        QCOMPARE(Weichen().size(), 2);
        uhr += 1;
        QTRY_COMPARE(Weichen(), (QList<QByteArray>{ w1, w2, w3 }));
        QCOMPARE(treiber->Warteschlangenlaenge(), 0);
        for (int i = 0; i < 2; ++i) {
            uhr += 1;
            QTest::qWait(150);
        }
        QCOMPARE(Weichen(), (QList<QByteArray>{ w1, w2, w3 }));
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Weiche:1,1"), QStringLiteral("Weiche:2,0"),
                                                     QStringLiteral("Weiche:3,1") }));
    }

    // A command the station does not acknowledge (an error code, or no
    // answer at all) goes out once more, byte for byte, at the next second,
    // without a second event.
    void unquittierteWeicheNochEinmal_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("Fehlercode") << QByteArray(1, char(0x0B));
        QTest::newRow("keine Antwort") << QByteArray();
    }
    void unquittierteWeicheNochEinmal()
    {
        QFETCH(QByteArray, antwort);
        uhr += 10;
        QTest::qWait(120);
        ib->Leeren();
        protokoll->Leeren();
        ib->ib.AntwortErsetzen(0x90, antwort);
        treiber->Weichenbefehl(4, true, false, false, false);
        const QByteArray w4 = Bytes({ 0x78, 0x90, 4, 0xC0 });
        uhr += 1;
        QTRY_COMPARE(Weichen(), QList<QByteArray>{ w4 });
        uhr += 1;
        QTRY_COMPARE(Weichen(), (QList<QByteArray>{ w4, w4 }));
        uhr += 1;
        QTest::qWait(200);
        QCOMPARE(Weichen().size(), 2);
        QCOMPARE(protokoll->Art(QStringLiteral("Weiche")).size(), 1);
    }

    void weicheMitMerkmalen_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<bool>("stellung");
        QTest::addColumn<bool>("sperren");
        QTest::addColumn<bool>("freigeben");
        QTest::addColumn<bool>("stellzeit");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("gesperrt") << 5 << true << true << false << false << Bytes({ 0x78, 0x90, 5, 0xE0 });
        QTest::newRow("freigegeben") << 5 << false << false << true << false << Bytes({ 0x78, 0x90, 5, 0x50 });
        QTest::newRow("Adresse 1000") << 1000 << true << false << false << false << Bytes({ 0x78, 0x90, 0xE8, 0xC3 });
        QTest::newRow("mit Stellzeit") << 7 << false << false << false << true << Bytes({ 0x78, 0x90, 7, 0x40 });
    }
    void weicheMitMerkmalen()
    {
        QFETCH(int, adresse);
        QFETCH(bool, stellung);
        QFETCH(bool, sperren);
        QFETCH(bool, freigeben);
        QFETCH(bool, stellzeit);
        QFETCH(QByteArray, bytes);
        uhr += 10;
        QTest::qWait(120);
        ib->Leeren();
        protokoll->Leeren();
        treiber->Weichenbefehl(qint16(adresse), stellung, sperren, freigeben, stellzeit);
        uhr += 1;
        QTRY_COMPARE(Weichen(), QList<QByteArray>{ bytes });
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Weiche:%1,%2").arg(adresse).arg(int(stellung)) });
        // Acknowledged: a switching time of -1 ms ends in the same second,
        // and nothing follows.
        QTest::qWait(120);
        uhr += 1;
        QTest::qWait(120);
        QCOMPARE(Weichen(), QList<QByteArray>{ bytes });
    }

    void weicheAusserhalbDesAdressraums()
    {
        // Eleven bits of address: 2048 would run into the flag bits. Nothing
        // goes out, and the turnout is not reported as switched.
        uhr += 10;
        QTest::qWait(120);
        ib->Leeren();
        protokoll->Leeren();
        treiber->Weichenbefehl(2048, true, false, false, false);
        uhr += 1;
        QTRY_VERIFY(!protokoll->Status().isEmpty());
        QTest::qWait(120);
        QVERIFY(Weichen().isEmpty());
        QVERIFY(protokoll->Art(QStringLiteral("Weiche")).isEmpty());
    }

    void ctsFehltMittenImBefehl()
    {
        // CTS stays low after the escape and the command byte: the command
        // stops there; no later byte of it goes out.
        int erlaubt = 2;
        treiber->Formular()->Timer1().stop();
        treiber->Formular()->Comm1().setCTSQuelle([&erlaubt] { return erlaubt-- > 0; });
        treiber->Lokbefehl(3, 20, true, false, 5, true);
        treiber->Formular()->Comm1().setCTSQuelle({});
        QTest::qWait(50);
        QCOMPARE(ib->sim.Empfangen(), Bytes({ 0x78, 0x80 }));
        QCOMPARE(protokoll->Status(), QStringList{ QStringLiteral("Keine CTS-Signal") });

        // CTS low from the start: nothing at all.
        QVERIFY(Neu());
        treiber->Formular()->Timer1().stop();
        treiber->Formular()->Comm1().setCTSQuelle([] { return false; });
        treiber->NotAUS();
        treiber->Formular()->Comm1().setCTSQuelle({});
        QTest::qWait(50);
        QVERIFY(ib->sim.Empfangen().isEmpty());
        QCOMPARE(protokoll->Status(), QStringList{ QStringLiteral("Keine CTS-Signal") });
        QVERIFY(Neu());
    }

    void terminieren()
    {
        treiber->Weichenbefehl(1, true, false, false, false);
        treiber->Terminieren();
        QVERIFY(!treiber->Online());
        QVERIFY(!treiber->Formular());
        QCOMPARE(treiber->Warteschlangenlaenge(), 0);
        QCOMPARE(treiber->Weichenbefehl(2, true, false, false, false), false);
        QCOMPARE(treiber->Warteschlangenlaenge(), 0);
        uhr += 1;
        QTest::qWait(150);
        QVERIFY(ib->sim.Empfangen().isEmpty());
        // Commands after the end reach nothing and do no harm.
        treiber->Lokbefehl(3, 20, true, false, 0, true);
        treiber->Weiter();
        QVERIFY(Neu());
    }

    void freigabeMitWartendenWeichen()
    {
        treiber->Weichenbefehl(1, true, false, false, false);
        treiber->Weichenbefehl(2, true, false, false, false);
        protokoll.reset();
        treiber.reset();
        uhr += 1;
        QTest::qWait(150);
        QVERIFY(Weichen().isEmpty());
        QVERIFY(Neu());
    }

    void befehleOhneVerbindung()
    {
        Pellora::Intellibox offline;
        QCOMPARE(offline.Lokbefehl(3, 20, true, false, 0, true), false);
        offline.Weiter();
        offline.NotAUS();
        QCOMPARE(offline.Weichenbefehl(1, true, false, false, false), false);
        QCOMPARE(offline.Warteschlangenlaenge(), 1);
        QVERIFY(!offline.Online());
    }
};

RALVENTO_TEST_MAIN(tst_IntelliboxBefehle)
#include "tst_IntelliboxBefehle.moc"
