// Testmarke: asan
// Commands, turnout queue and event poll of Tesmora's Intellibox driver class
// against a simulated Intellibox: the bytes of each command, the queue with
// its output-off step, the events of the poll, and time-outs that read as 0
// without reporting contacts as free.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

using Tesmora::frmContainer;

// Runs commands through one shared driver and checks both ends: the bytes that arrive at ib and
// the events that protokoll records. Neu() builds station, driver and event log, goes online and
// waits for the first poll; init() brings these objects back to a quiet state before each test.
// The turnout queue takes its time from uhr, so a test moves the clock itself and then lets the
// event loop run. A test that changes the flag, the timer, the CTS source or the connection puts
// it back at its end, because the same driver serves the tests after it.
class tst_TesmoraIntelliboxBefehle : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<Tesmora::clsIntellibox> treiber;
    std::unique_ptr<clsEreignisProtokoll> protokoll;
    // Clock of the driver in seconds. It stands still until a test raises it, so a step that
    // depends on time comes at a chosen point.
    qint64 uhr = 1'000'000;

    // Drops the old objects first, the log before the driver it listens to and the driver before
    // the station it talks to. Both logs are cleared after the first poll, which keeps the traffic
    // of the connection out of the tests.
    bool Neu()
    {
        protokoll.reset();
        treiber.reset();
        ib = std::make_unique<clsTestIntellibox>(2400);
        if (!ib->Starten(1))
            return false;
        treiber = std::make_unique<Tesmora::clsIntellibox>();
        protokoll = std::make_unique<clsEreignisProtokoll>(treiber.get());
        treiber->setComPort(1);
        treiber->setBaudrate(2400);
        treiber->setOnline(true);
        if (!treiber->Online())
            return false;
        if (!QTest::qWaitFor([this] { return !ib->Befehle(0xC8).isEmpty(); }, 5000))
            return false;
        ib->Leeren();
        protokoll->Leeren();
        return true;
    }

    QList<QByteArray> Weichen() const { return ib->Befehle(0x90); }

private Q_SLOTS:
    void initTestCase()
    {
        Tesmora::clsIntellibox::setPausenfaktor(0.01);
        meldungen = std::make_unique<clsTestMeldungen>();
        frmContainer::setUhr([this] { return uhr; });
        QVERIFY(Neu());
    }

    void cleanupTestCase()
    {
        protokoll.reset();
        treiber.reset();
        ib.reset();
        frmContainer::setUhr({});
    }

    void init()
    {
        if (!treiber || !treiber->Online())
            QVERIFY(Neu());
        // Ten seconds carry the clock past a switching time still running, the longest here being
        // 2 s. The wait has to follow, since the output-off step needs the later clock and a run
        // of the timer; clearing comes last to drop its bytes.
        uhr += 10;
        QTest::qWait(150); // an output-off step left from the test before
        ib->Leeren();
        protokoll->Leeren();
        meldungen->Eintraege.clear();
    }

    void halt()
    {
        QCOMPARE(treiber->Halt(), qint16(0));
        QCOMPARE(ib->Befehle(), QList<QByteArray>{ Bytes({ 0x78, 0xA5 }) });
        // Without the escape flag the command byte goes alone.
        treiber->setP50(false);
        // The next check compares the raw byte stream, in which a poll would show up, so the timer
        // rests until the flag is set again.
        treiber->Container()->timerIntern().stop();
        ib->Leeren();
        QCOMPARE(treiber->Halt(), qint16(0));
        QTRY_COMPARE(ib->sim.Empfangen(), Bytes({ 0xA5 }));
        treiber->setP50(true);
        treiber->Container()->timerIntern().start();
    }

    // The last byte is 0xC0 plus 0x20 for direction, 0x10 for light and the low four bits of f14.
    // The first row gives 0xC0 + 0x20 + 5 = 0xE5.
    void lokbefehl_data()
    {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("geschwindigkeit");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<int>("licht");
        QTest::addColumn<int>("f14");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Beispiel") << 3 << 20 << 1 << 0 << 5 << Bytes({ 0x78, 0x80, 0x03, 0x00, 0x14, 0xE5 });
        // Direction and light count by bit 0: True (-1) and 3 are on, 2 is off.
        QTest::newRow("True als -1") << 10 << 0 << -1 << -1 << 0 << Bytes({ 0x78, 0x80, 10, 0, 0, 0xF0 });
        QTest::newRow("nur Bit 0 zählt") << 10 << 0 << 2 << 3 << 0 << Bytes({ 0x78, 0x80, 10, 0, 0, 0xD0 });
        // 300 is 0x012C and goes out low byte first. Of f14 = 0xFF the low four bits remain, so
        // with direction and light off the last byte is 0xCF.
        QTest::newRow("hohe Adresse") << 300 << 126 << 0 << 0 << 0xFF << Bytes({ 0x78, 0x80, 0x2C, 0x01, 126, 0xCF });
    }
    void lokbefehl()
    {
        QFETCH(int, adresse);
        QFETCH(int, geschwindigkeit);
        QFETCH(int, richtung);
        QFETCH(int, licht);
        QFETCH(int, f14);
        QFETCH(QByteArray, bytes);
        QCOMPARE(treiber->LokBefehl(qint16(adresse), qint16(geschwindigkeit), qint16(richtung), qint16(licht),
                                    qint16(f14)),
                 qint16(0));
        QCOMPARE(ib->Befehle(), QList<QByteArray>{ bytes });
    }

    // Speed 256 does not fit into one byte, so the whole command is dropped instead of going out
    // with a wrapped value. The return value is 0, as after a sent command; the status text tells
    // the difference. Its last number, 224, is 0xC0 + 0x20 for direction 1.
    void lokbefehlMitUngueltigerFahrstufe()
    {
        QCOMPARE(treiber->LokBefehl(3, 256, 1, 0, 0), qint16(0));
        QVERIFY(ib->Befehle().isEmpty());
        QCOMPARE(protokoll->Status(),
                 QStringList{ QStringLiteral("Ungültiger Wert im Befehl an die Intellibox (128, 3, 0, 256, 224), "
                                             "nichts gesendet") });
    }

    void stromUndUeberhitzung()
    {
        treiber->Weiter();
        QVERIFY(ib->ib.Strom());
        treiber->NotAUS();
        QVERIFY(!ib->ib.Strom());
        QCOMPARE(ib->Befehle(), (QList<QByteArray>{ Bytes({ 0x78, 0xA7 }), Bytes({ 0x78, 0xA6 }) }));
        QVERIFY(protokoll->Eintraege.isEmpty());
        ib->ib.setUeberhitzt(true);
        QCOMPARE(treiber->Weiter(), qint16(6));
        // Cleared before the log is compared: a failing QCOMPARE leaves the function at once, and
        // the flag would stay set for the next tests.
        ib->ib.setUeberhitzt(false);
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("IB:370,Intellibox überhitzt") });
    }

    void nichtBediente()
    {
        treiber->Funktionsdecoder(3, 1);
        QCOMPARE(treiber->BefehlSenden(QStringLiteral("XYZ")), QString());
        QTest::qWait(100);
        QVERIFY(ib->Befehle().isEmpty());
    }

    void weicheUndAusgangAus()
    {
        // Queued; sent green with the output on at the next step, switched
        // off at the step after the queue ran empty.
        treiber->Weichenbefehl(5, 1, 0);
        QCOMPARE(treiber->Weichenliste().Count(), 1);
        QVERIFY(Weichen().isEmpty());
        // In the last byte 0x80 stands for green and 0x40 for the output, so 0xC0 switches on and
        // 0x80 switches off.
        QTRY_COMPARE(Weichen(), QList<QByteArray>{ Bytes({ 0x78, 0x90, 5, 0xC0 }) });
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Weiche:5,1") });
        QCOMPARE(treiber->Weichenliste().Count(), 0);
        QTest::qWait(150);
        QCOMPARE(Weichen().size(), 1);
        uhr += 1;
        QTRY_COMPARE(Weichen(), (QList<QByteArray>{ Bytes({ 0x78, 0x90, 5, 0xC0 }), Bytes({ 0x78, 0x90, 5, 0x80 }) }));
        uhr += 1;
        QTest::qWait(150);
        QCOMPARE(Weichen().size(), 2);
        QCOMPARE(protokoll->Eintraege.size(), 1);
    }

    void dreiBefehle()
    {
        // The first at the next step, the others each on a later second, then
        // the output-off command of the third.
        treiber->Weichenbefehl(1, 1, 0);
        treiber->Weichenbefehl(2, 0, 0);
        treiber->Weichenbefehl(3, 1, 0);
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 1);
        QTest::qWait(150);
        QCOMPARE(Weichen().size(), 1);
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 2);
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 3);
        // The queue is empty now, so this step switches off turnout 3. Turnouts 1 and 2 get no
        // output-off command of their own, which makes four commands and not six.
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 4);
        QCOMPARE(Weichen(), (QList<QByteArray>{ Bytes({ 0x78, 0x90, 1, 0xC0 }), Bytes({ 0x78, 0x90, 2, 0x40 }),
                                                Bytes({ 0x78, 0x90, 3, 0xC0 }), Bytes({ 0x78, 0x90, 3, 0x80 }) }));
        QCOMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Weiche:1,1"), QStringLiteral("Weiche:2,0"),
                                                     QStringLiteral("Weiche:3,1") }));
    }

    // hoch is the last byte while the output is on: 0x80 for green, 0x40 for the output, 0x20 for
    // sperren, 0x10 for freigeben. Green with sperren gives 0x80 + 0x40 + 0x20 = 0xE0; position 0
    // with freigeben gives 0x40 + 0x10 = 0x50.
    void stellungUndMerkmale_data()
    {
        QTest::addColumn<int>("stellung");
        QTest::addColumn<bool>("sperren");
        QTest::addColumn<bool>("freigeben");
        QTest::addColumn<int>("hoch");
        QTest::addColumn<int>("gemeldet");
        // The program's True: sent green, as Weiche reports it.
        QTest::newRow("Stellung -1") << -1 << false << false << 0xC0 << 1;
        QTest::newRow("Stellung 0") << 0 << false << false << 0x40 << 0;
        QTest::newRow("gesperrt") << 1 << true << false << 0xE0 << 1;
        QTest::newRow("freigegeben") << 0 << false << true << 0x50 << 0;
    }
    void stellungUndMerkmale()
    {
        QFETCH(int, stellung);
        QFETCH(bool, sperren);
        QFETCH(bool, freigeben);
        QFETCH(int, hoch);
        QFETCH(int, gemeldet);
        treiber->Weichenbefehl(7, qint16(stellung), 0, sperren, freigeben);
        uhr += 1;
        QTRY_COMPARE(Weichen(), QList<QByteArray>{ Bytes({ 0x78, 0x90, 7, hoch }) });
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Weiche:7,%1").arg(gemeldet) });
        // Off: the same command without the output bit.
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 2);
        QCOMPARE(Weichen().at(1), Bytes({ 0x78, 0x90, 7, hoch & ~0x40 }));
    }

    void schaltdauer()
    {
        // 2000 ms less 0.02 s round to 2 s: the next command waits until the
        // clock is past that.
        treiber->Weichenbefehl(1, 1, 2000);
        treiber->Weichenbefehl(2, 1, 0);
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 1);
        // The first command went out at second 1 of this test. At second 3 exactly 2 s have
        // passed, which is not yet more than 2; at second 4 the next command goes.
        uhr += 2;
        QTest::qWait(200);
        QCOMPARE(Weichen().size(), 1);
        uhr += 1;
        QTRY_COMPARE(Weichen().size(), 2);
    }

    void ohneCTSKeineWeichenmeldung()
    {
        // The command does not go out: it is not reported as switched.
        treiber->Container()->timerIntern().stop();
        treiber->Container()->comKomunikation().setCTSQuelle([] { return false; });
        treiber->Weichenbefehl(9, 1, 0);
        uhr += 1;
        treiber->WeichenTakt();
        treiber->Container()->comKomunikation().setCTSQuelle({});
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Status:Keine CTS-Signal") });
        // The command has left the queue although it was not sent, so no later step repeats it.
        QCOMPARE(treiber->Weichenliste().Count(), 0);
        treiber->Container()->timerIntern().start();
    }

    void ereignisse()
    {
        // The four changes are made without returning to the event loop, so one poll finds them
        // together; they are reported in the reverse of this order. Contact 3 is the third bit
        // from the top of the first data byte, 0x80 >> 2 = 32.
        ib->ib.Kontakt(3, true);
        ib->ib.Weiche(12, false);
        ib->ib.Lok(1234, 55, true, true, 0x0A, 56);
        ib->ib.Alarm(310);
        QTRY_COMPARE(protokoll->Eintraege.size(), 4);
        // The stop key switched the power off: its alarm comes before the
        // lists.
        QCOMPARE(protokoll->Eintraege,
                 (QStringList{ QStringLiteral("IB:310,Stoptaste wurde gedrückt"), QStringLiteral("Lok:1234,1,1,10,55,56"),
                               QStringLiteral("Weiche:12,0"), QStringLiteral("S88:1,32,0") }));
        // The poll stops its timer while it runs and starts it again.
        QVERIFY(treiber->Container()->timerIntern().isActive());
    }

    void rueckmeldungUnvollstaendig_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("ohne Datenbytes") << Bytes({ 1 });
        QTest::newRow("ein Datenbyte") << Bytes({ 1, 0x80 });
    }
    void rueckmeldungUnvollstaendig()
    {
        // The data bytes of a module time out: no S88 with zeros (that would
        // report every contact free); the module keeps its last state.
        QFETCH(QByteArray, antwort);
        // The replacement serves one request: the report of module 4 below arrives whole without a
        // reset.
        ib->ib.AntwortErsetzen(0xCB, antwort);
        ib->ib.Kontakt(1, true);
        QTRY_VERIFY(!protokoll->Status().isEmpty());
        QCOMPARE(protokoll->Eintraege,
                 QStringList{ QStringLiteral("Status:Rückmeldemodul 1 antwortet nicht vollständig "
                                             "(Zeitüberschreitung); sein letzter Zustand bleibt.") });
        // The next report comes through whole.
        ib->ib.S88(4, 0x12, 0x34);
        QTRY_VERIFY2(protokoll->Eintraege.contains(QStringLiteral("S88:4,18,52")),
                     qPrintable(protokoll->Eintraege.join(QLatin1Char('|'))));
    }

    void lokZeitueberschreitung()
    {
        // XEvtLok without an answer: the time-out ends the list, no record of
        // zeros is reported.
        ib->ib.AntwortErsetzen(0xC9, QByteArray());
        ib->ib.Lok(3, 10, true, false, 0, 11);
        QTRY_VERIFY(!ib->Befehle(0xC9).isEmpty());
        QTest::qWait(600);
        QVERIFY(protokoll->Art(QStringLiteral("Lok")).isEmpty());
        ib->ib.Lok(4, 10, true, false, 0, 11);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("Lok")), QStringList{ QStringLiteral("Lok:4,1,0,0,10,11") });
    }

    // The 0 of a time-out is the same value as that of a command carried out, so the caller cannot
    // see from it that the station was silent.
    void antwortNachZeitueberschreitungIstNull()
    {
        ib->sim.setStumm(true);
        QCOMPARE(treiber->NotAUS(), qint16(0));
        QCOMPARE(treiber->Halt(), qint16(0));
        ib->sim.setStumm(false);
    }

    void befehleOhneVerbindung()
    {
        Tesmora::clsIntellibox offline;
        QCOMPARE(offline.LokBefehl(3, 20, 1, 0, 0), qint16(0));
        QCOMPARE(offline.Weiter(), qint16(0));
        QCOMPARE(offline.NotAUS(), qint16(0));
        QCOMPARE(offline.Halt(), qint16(0));
        offline.Weichenbefehl(1, 1, 0);
        QCOMPARE(offline.Weichenliste().Count(), 1);
        QVERIFY(!offline.Online());
        offline.setOnline(false);
        QVERIFY(!offline.Online());
    }

    // Destroying the driver with two commands queued must end its timer too. The clock moves on
    // and the event loop runs for 250 ms, in which a timer left over would still send; ib stays
    // alive to record it.
    void freigabeMitWartendenWeichen()
    {
        treiber->Weichenbefehl(1, 1, 0);
        treiber->Weichenbefehl(2, 1, 0);
        protokoll.reset();
        treiber.reset();
        uhr += 1;
        QTest::qWait(250);
        QVERIFY(Weichen().isEmpty());
        QVERIFY(Neu());
    }

    void handlerGehtOfflineImPoll()
    {
        // The handler takes the container away in the middle of the poll that raised the event, so
        // the poll must not use it afterwards. The connection ends with this driver, which Neu()
        // replaces.
        connect(treiber.get(), &Tesmora::clsIntellibox::S88, this, [this] { treiber->setOnline(false); });
        ib->ib.Kontakt(5, true);
        ib->ib.Weiche(6, true);
        QTRY_VERIFY(!treiber->Online());
        QVERIFY(!treiber->Container());
        QCOMPARE(protokoll->Eintraege.last(), QStringLiteral("Status:IB disconnected"));
        QVERIFY(Neu());
    }
};

RALVENTO_TEST_MAIN(tst_TesmoraIntelliboxBefehle)
#include "tst_TesmoraIntelliboxBefehle.moc"
