// Connecting the Pellora Intellibox driver to a simulated Intellibox over a
// real serial port on a pseudo-terminal: rate detection, real waiting times,
// selection of port and rate, two devices side by side, and going offline.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using Pellora::frmInterface;

// Runs one connection attempt per case and compares what the driver's form, its status texts and
// the simulated station's command log say about it. A station has to be started on a port before
// Verbinden, because setOnline(true) works through the whole attempt before it returns. Status
// handlers run inside that call, and two tests use this to interrupt it. The pause factor and the
// device paths are static and outlive a test, so init and cleanup set them again.
class tst_IntelliboxVerbindung : public QObject
{
    Q_OBJECT

private:
    // Lives from init to cleanup, so its entries belong to one test and an empty list means that
    // this connection raised no message.
    std::unique_ptr<clsTestMeldungen> meldungen;

    // Port and rate go in before setOnline(true), which starts the attempt with them. The result
    // is read straight from Online(), so the driver must still exist when setOnline returns.
    static bool Verbinden(Pellora::Intellibox& treiber, qint16 port = 1, qint32 rate = 19200)
    {
        treiber.setComPort(port);
        treiber.setBaudrate(rate);
        treiber.setOnline(true);
        return treiber.Online();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Scales the driver's pauses to a hundredth: the 0.5 s before the start becomes 5 ms.
        frmInterface::setPausenfaktor(0.01);
    }

    void init()
    {
        meldungen = std::make_unique<clsTestMeldungen>();
        // Points the ports at missing devices, so a driver that picks a port without a station
        // fails instead of reaching something real. Port 5 is included because one test asks for
        // it, though the form offers four.
        for (int port = 1; port <= 5; ++port) {
            clsSerielleSchnittstelle::setGeraetepfad(port, FehlendesGeraet(port));
            clsSerielleSchnittstelle::setOhneCTSEingestellt(port, true);
        }
    }

    void cleanup()
    {
        meldungen.reset();
        // Restored here and not in echteWartezeiten, because a failing QVERIFY leaves the test
        // function at once while cleanup still runs.
        frmInterface::setPausenfaktor(0.01);
    }

    // The search doubles the rate from 2400 upwards, so fehlversuche is the number of steps below
    // the station's rate: for 9600 these are 2400 and 4800, hence 2.
    void rateAusJederStartrate_data()
    {
        QTest::addColumn<int>("startrate");
        QTest::addColumn<int>("fehlversuche");
        QTest::newRow("2400") << 2400 << 0;
        QTest::newRow("4800") << 4800 << 1;
        QTest::newRow("9600") << 9600 << 2;
        QTest::newRow("19200") << 19200 << 3;
        QTest::newRow("38400") << 38400 << 4;
    }
    void rateAusJederStartrate()
    {
        QFETCH(int, startrate);
        QFETCH(int, fehlversuche);
        clsTestIntellibox ib(startrate);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        // Attached before connecting, otherwise the first status texts would be missed.
        clsEreignisProtokoll protokoll(&treiber);

        QVERIFY(Verbinden(treiber, 1, 19200));
        QVERIFY(meldungen->Eintraege.isEmpty());
        QCOMPARE(ib.ib.Baudrate(), 19200);
        frmInterface* form = treiber.Formular();
        QVERIFY(form);
        // The rate found in the search is kept apart from the rate set afterwards: a station
        // starting at 4800 still gives 4800 here while the port already runs at 19200.
        QCOMPARE(form->GefundeneRate(), startrate);
        QCOMPARE(form->Comm1().Einstellungen(), QStringLiteral(" 19200,n,8,2"));
        QVERIFY(form->Comm1().IstOffen());
        QVERIFY(form->Escape());
        QVERIFY(!form->isVisible());

        // The probes at the lower rates reached the station garbled.
        QCOMPARE(ib.sim.Verworfen(), QByteArray(fehlversuche, char(0xC4)));
        const QList<QByteArray> befehle = ib.Befehle();
        QVERIFY(befehle.size() >= 3);
        // Garbled probes are counted as discarded, so the first command is the probe that matched,
        // followed by the mode check and the rate change.
        QCOMPARE(befehle.mid(0, 3),
                 (QList<QByteArray>{ Bytes({ 0xC4 }), QByteArrayLiteral("X\r"), QByteArrayLiteral("xb 19200\r") }));

        QStringList erwartet{ QStringLiteral("Initializing..."), QStringLiteral("Sendig Break...") };
        // For startrate 9600 this adds 2400, 4800 and 9600; the matching rate is announced too,
        // and nothing above it.
        for (int r = 2400; r <= startrate; r *= 2)
            erwartet << QStringLiteral("Checking %1 bps").arg(r);
        erwartet << QStringLiteral("Setting  19200 bps") << QStringLiteral("Initialization complete!");
        QCOMPARE(protokoll.Status().mid(0, erwartet.size()), erwartet);
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Initialization complete!"));
    }

    void echteWartezeiten()
    {
        // Break and pauses at their real length: 0.5 s before the start,
        // 0.4 + 1.5 + 0.6 s of break, then probe, mode check and rate change.
        frmInterface::setPausenfaktor(1.0);
        clsTestIntellibox ib(2400);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QElapsedTimer uhr;
        uhr.start();
        // Station and request share the lowest rate, so the first probe matches and no failed
        // probes lengthen the time. The rate command is still sent, as the last check shows.
        QVERIFY(Verbinden(treiber, 1, 2400));
        QVERIFY2(uhr.elapsed() >= 3500, qPrintable(QString::number(uhr.elapsed())));
        // What the connection meant to wait (pauses, answers that did not
        // come), however long the machine took for it.
        QVERIFY(treiber.Formular());
        const qint64 gewartet = treiber.Formular()->Gespraech().Gewartet();
        // The upper limit applies to the intended waiting time only; the elapsed time above can
        // grow without bound on a busy machine. Start pause and break make 3.0 s, the steps after
        // them the rest.
        QVERIFY2(gewartet >= 3500 && gewartet < 6000, qPrintable(QString::number(gewartet)));
        QCOMPARE(ib.ib.Baudrate(), 2400);
        QVERIFY(ib.Befehle().contains(QByteArrayLiteral("xb 2400\r")));
    }

    // comPort and baudrate are the request, port and rate the expected result. A value the form
    // does not offer leaves its default, COM-2 or 19200, in place.
    void auswahlVonPortUndRate_data()
    {
        QTest::addColumn<int>("comPort");
        QTest::addColumn<int>("baudrate");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("rate");
        QTest::newRow("COM-3, 9600") << 3 << 9600 << 3 << 9600;
        QTest::newRow("Port 5 bleibt COM-2") << 5 << 19200 << 2 << 19200;
        QTest::newRow("1200 bleibt 19200") << 1 << 1200 << 1 << 19200;
        QTest::newRow("keine Angaben") << 0 << 0 << 2 << 19200;
    }
    void auswahlVonPortUndRate()
    {
        QFETCH(int, comPort);
        QFETCH(int, baudrate);
        QFETCH(int, port);
        QFETCH(int, rate);
        clsTestIntellibox ib(2400);
        // The station sits on the expected port, not the requested one: if port 5 were not turned
        // into COM-2, the driver would meet a missing device and fail to connect.
        QVERIFY(ib.Starten(port));
        Pellora::Intellibox treiber;
        QVERIFY(Verbinden(treiber, qint16(comPort), baudrate));
        frmInterface* form = treiber.Formular();
        QCOMPARE(form->Comm1().Anschluss(), port);
        QCOMPARE(form->cmbPorts->currentText(), QStringLiteral("COM-%1").arg(port));
        QCOMPARE(form->cmbBaudrate->currentText(), QString::number(rate));
        QCOMPARE(form->GewuenschteRate(), rate);
        QCOMPARE(ib.ib.Baudrate(), rate);
        QCOMPARE(form->Comm1().Baudrate(), rate);
        // The selectors are locked while connected.
        QVERIFY(!form->cmbPorts->isEnabled());
        QVERIFY(!form->cmdVerbinden->isEnabled());
    }

    void formularBeimLaden()
    {
        // No driver is involved: these are the defaults that the rows with unusable values above
        // fall back to.
        frmInterface form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Intellibox Upload Utility"));
        QCOMPARE(form.cmbPorts->count(), 4);
        QCOMPARE(form.cmbPorts->currentText(), QStringLiteral("COM-2"));
        QCOMPARE(form.cmbBaudrate->count(), 5);
        QCOMPARE(form.cmbBaudrate->currentText(), QStringLiteral("19200"));
        QCOMPARE(form.Comm1().Anschluss(), 2);
        QCOMPARE(form.GewuenschteRate(), 19200);
        QVERIFY(!form.Timer1().isActive());
        QCOMPARE(form.Timer1().interval(), 50);
    }

    void zweiGeraeteGetrennt()
    {
        // Two drivers in one process each keep their own form, port and poll.
        clsTestIntellibox a(2400);
        clsTestIntellibox b(2400);
        QVERIFY(a.Starten(1));
        QVERIFY(b.Starten(3));
        Pellora::Intellibox ta;
        Pellora::Intellibox tb;
        QVERIFY(Verbinden(ta, 1));
        QVERIFY(Verbinden(tb, 3));
        QVERIFY(ta.Formular() != tb.Formular());
        QVERIFY(ta.Formular()->Comm1().IstOffen());
        QVERIFY(tb.Formular()->Comm1().IstOffen());
        // Drops the connection traffic, so that the filter on 0x80 finds just the one locomotive
        // command.
        a.Leeren();
        b.Leeren();
        ta.Lokbefehl(3, 20, true, false, 5, true);
        tb.Lokbefehl(4, 10, false, true, 0, true);
        // Both last bytes share 0xC0. The third argument adds 0x20, the fourth 0x10 and the fifth
        // fills the low bits: 0xC0 + 0x20 + 5 = 0xE5 here, 0xC0 + 0x10 = 0xD0 for the other
        // driver.
        QCOMPARE(a.Befehle(0x80), QList<QByteArray>{ Bytes({ 'x', 0x80, 3, 0, 20, 0xE5 }) });
        QCOMPARE(b.Befehle(0x80), QList<QByteArray>{ Bytes({ 'x', 0x80, 4, 0, 10, 0xD0 }) });
        // Both polls run.
        QTRY_VERIFY(!a.Befehle(0xC8).isEmpty() && !b.Befehle(0xC8).isEmpty());
        ta.setOnline(false);
        QVERIFY(!ta.Formular());
        QVERIFY(tb.Formular()->Comm1().IstOffen());
    }

    void zweimalOnline()
    {
        clsTestIntellibox ib(2400);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(Verbinden(treiber));
        ib.Leeren();
        treiber.setOnline(true);
        QVERIFY(treiber.Online());
        // Looks for the probe byte rather than an empty log, since the running poll may have sent
        // something meanwhile. No probe means that no second connection was started.
        QVERIFY(!ib.Befehle().contains(Bytes({ 0xC4 })));
    }

    void trennen()
    {
        clsTestIntellibox ib(2400);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(Verbinden(treiber));
        // The poll must have been seen running first, or the silence checked below would prove
        // nothing.
        QTRY_VERIFY(!ib.Befehle(0xC8).isEmpty());
        treiber.setOnline(false);
        QVERIFY(!treiber.Online());
        QVERIFY(!treiber.Formular());
        ib.Leeren();
        QTest::qWait(200);
        QVERIFY(ib.sim.Empfangen().isEmpty());
        // And again.
        QVERIFY(Verbinden(treiber));
    }

    void offlineWaehrendDesVerbindens()
    {
        // At 9600 the search passes 4800 without an answer, so the handler goes offline in the
        // middle of the search.
        clsTestIntellibox ib(9600);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QObject kontext;
        connect(&treiber, &::Intellibox::Status, &kontext, [&treiber](const QString& text) {
            if (text == QLatin1String("Checking 4800 bps"))
                treiber.setOnline(false);
        });
        // Going offline from the handler ends the outer attempt quietly: no form remains and no
        // error message appears.
        QVERIFY(!Verbinden(treiber));
        QVERIFY(!treiber.Formular());
        QVERIFY(meldungen->Eintraege.isEmpty());
        kontext.disconnect();
        // Cuts the connection from the sender's side. With the handler still attached, the next
        // search would be cancelled at 4800 again.
        disconnect(&treiber, nullptr, &kontext, nullptr);
        QVERIFY(Verbinden(treiber));
    }

    void freigabeWaehrendDesVerbindens()
    {
        clsTestIntellibox ib(2400);
        QVERIFY(ib.Starten(1));
        // A plain pointer, because the handler deletes the driver inside its own setOnline.
        // Verbinden cannot be used here: it would call Online() on the deleted object.
        auto* treiber = new Pellora::Intellibox;
        QPointer<Pellora::Intellibox> beobachter(treiber);
        QObject kontext;
        connect(treiber, &::Intellibox::Status, &kontext, [treiber](const QString& text) {
            if (text.startsWith(QLatin1String("Setting")))
                delete treiber;
        });
        treiber->setComPort(1);
        treiber->setOnline(true);
        // QPointer turns null when its object is destroyed, which shows that the handler ran and
        // that setOnline returned after the deletion.
        QVERIFY(beobachter.isNull());
        // The port was given back: a new driver connects.
        Pellora::Intellibox zweiter;
        QVERIFY(Verbinden(zweiter));
    }
};

RALVENTO_TEST_MAIN(tst_IntelliboxVerbindung)
#include "tst_IntelliboxVerbindung.moc"
