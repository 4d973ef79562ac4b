// Connecting the Pellora Intellibox driver to a simulated Intellibox that is
// not ready: text-mode repair, download mode, and every failure with its
// message.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using Pellora::frmInterface;

// Puts the simulated station into an awkward state, lets the driver connect, and checks either the
// repaired connection or the exact message. The state has to be set before Verbinden, which
// returns after the attempt has ended. Where an attempt against a station fails, the form stays
// available with its port closed, so the tests can still question it. Pause factor and device
// paths are static and are set again around the tests.
class tst_IntelliboxVerbindungsfehler : public QObject
{
    Q_OBJECT

private:
    // Renewed for every test, so comparing the complete list of texts also proves that no second
    // message followed.
    std::unique_ptr<clsTestMeldungen> meldungen;

    // False does not tell one failure from another; the tests distinguish them by message, status
    // text or command log.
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
        frmInterface::setPausenfaktor(0.01);
    }

    void init()
    {
        meldungen = std::make_unique<clsTestMeldungen>();
        // With the paths reset, a port has no station until a test starts one; schnittstelleFehlt
        // relies on exactly this.
        for (int port = 1; port <= 5; ++port) {
            clsSerielleSchnittstelle::setGeraetepfad(port, FehlendesGeraet(port));
            clsSerielleSchnittstelle::setOhneCTSEingestellt(port, true);
        }
    }

    void cleanup()
    {
        meldungen.reset();
        // Keeps the short pauses for the next test even if a test changes the factor and then
        // fails early.
        frmInterface::setPausenfaktor(0.01);
    }

    void downloadModus()
    {
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Download);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(!Verbinden(treiber));
        QVERIFY(treiber.Formular());
        // A refused connection closes the port but keeps the form, unlike going offline, so label
        // and download flag remain readable.
        QVERIFY(!treiber.Formular()->Comm1().IstOffen());
        QVERIFY(treiber.Formular()->Download());
        QCOMPARE(treiber.Formular()->lblStatus->text(), QStringLiteral("Stop: IB in download mode!"));
        QCOMPARE(protokoll.Status().last(), QString());
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("top: IB in download mode!") });
        QCOMPARE(meldungen->Eintraege[0].symbol, clsTreiberMeldungen::Kritisch);
        // The poll must not have started towards a station in download mode.
        QVERIFY(ib.Befehle(0xC8).isEmpty());
    }

    void reparaturNachSonde()
    {
        // The probe is answered by one character that is not "D": the text
        // mode is repaired with "ZzA0" (no escape), then the mode is checked.
        clsTestIntellibox ib(4800);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(Verbinden(treiber));
        QVERIFY(meldungen->Eintraege.isEmpty());
        // The probe at 2400 does not show up, because the station runs at 4800 and receives it
        // garbled. The list starts with the matching probe, and a single mode check follows the
        // repair.
        QCOMPARE(ib.Befehle().mid(0, 4),
                 (QList<QByteArray>{ Bytes({ 0xC4 }), QByteArrayLiteral("ZzA0\r"), QByteArrayLiteral("X\r"),
                                     QByteArrayLiteral("xb 19200\r") }));
        QCOMPARE(treiber.Formular()->GefundeneRate(), 4800);
        QCOMPARE(ib.ib.Betriebsart(), clsSimIntellibox::Modus::P50X);
    }

    void reparaturNachModusabfrage()
    {
        // The probe finds the rate, but "X" gets the long answer of the text
        // mode: repair, then the mode check again. The long answer must not
        // be taken for the reply to the repair.
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        // Two zero bytes instead of the usual single character: the probe then counts as a rate
        // found, and the text mode is noticed only at the mode check.
        ib.ib.setTextSondenAntwort(QByteArray(2, '\0'));
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(Verbinden(treiber));
        QVERIFY2(meldungen->Eintraege.isEmpty(), qPrintable(meldungen->Texte().join(QLatin1Char('|'))));
        QCOMPARE(ib.Befehle().mid(0, 5),
                 (QList<QByteArray>{ Bytes({ 0xC4 }), QByteArrayLiteral("X\r"), QByteArrayLiteral("ZzA0\r"),
                                     QByteArrayLiteral("X\r"), QByteArrayLiteral("xb 19200\r") }));
        // One repair is enough; a second would mean that its reply had been misread.
        QCOMPARE(ib.ib.Reparaturen(), 1);
    }

    void reparaturMisslingt()
    {
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        // This reply makes the driver give up at once, while a proper reply without effect leads
        // to further repairs, as in reparaturSchleifeBegrenzt.
        ib.ib.setReparaturAntwort(QByteArrayLiteral("\r?]"));
        ib.ib.setReparaturWirkt(false);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(!Verbinden(treiber));
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("Please reset the IB!") });
        QCOMPARE(meldungen->Eintraege[0].titel, QStringLiteral("Error!"));
        QCOMPARE(meldungen->Eintraege[0].knoepfe, clsTreiberMeldungen::OkAbbrechen);
        QVERIFY(!treiber.Formular()->Comm1().IstOffen());
    }

    void reparaturSchleifeBegrenzt()
    {
        // A station that answers the repair properly but stays in text mode
        // would keep the driver repairing for ever.
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        ib.ib.setTextSondenAntwort(QByteArray(2, '\0'));
        ib.ib.setReparaturWirkt(false);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(!Verbinden(treiber));
        QCOMPARE(ib.ib.Reparaturen(), frmInterface::MaxReparaturen);
        // A mode check comes before the first repair and after each one. With the 3 repairs named
        // in the message: check, repair, check, repair, check, repair, check, which makes 4.
        QCOMPARE(ib.ib.Modusabfragen(), frmInterface::MaxReparaturen + 1);
        const QString text = QStringLiteral("Die Intellibox bleibt nach 3 Reparaturen im Textmodus. "
                                            "Bitte setzen Sie die Intellibox zurück!");
        // The same text must arrive both as the last status and as the message.
        QCOMPARE(protokoll.Status().last(), text);
        QCOMPARE(meldungen->Texte(), QStringList{ text });
        QVERIFY(!treiber.Formular()->Comm1().IstOffen());
        QVERIFY(!treiber.Online());
    }

    // Lengths on both sides of the accepted one: 0, 1, 4 and 10 bytes are refused, 3 are accepted
    // in modusabfrageMitDreiZeichen.
    void p50xAbgeschaltet_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("keine") << QByteArray();
        QTest::newRow("eins") << QByteArray(1, '\0');
        QTest::newRow("vier") << QByteArray(4, '\0');
        QTest::newRow("zehn") << QByteArray(10, 'a');
    }
    void p50xAbgeschaltet()
    {
        QFETCH(QByteArray, antwort);
        clsTestIntellibox ib(2400);
        // Replaces just the answer to the mode check; the probe before it still finds the rate, so
        // the attempt fails at this step and not in the search.
        ib.ib.setModusAntwort(antwort);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(!Verbinden(treiber));
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("Please re-enable the P50X protocol!") });
        QCOMPARE(meldungen->Eintraege[0].symbol, clsTreiberMeldungen::Information);
        QVERIFY(!treiber.Formular()->Comm1().IstOffen());
    }

    void modusabfrageMitDreiZeichen()
    {
        clsTestIntellibox ib(2400);
        // Three zero bytes pass while four zero bytes fail above, so here the length decides and
        // not the content.
        ib.ib.setModusAntwort(QByteArray(3, '\0'));
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        QVERIFY(Verbinden(treiber));
    }

    void keineRateGefunden()
    {
        clsTestIntellibox ib(2400);
        // A mute station lets every probe run out, so the search has to end by itself.
        ib.sim.setStumm(true);
        QVERIFY(ib.Starten(1));
        Pellora::Intellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(!Verbinden(treiber));
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("Kann die aktuelle Baudrate nicht indentifizieren!") });
        // 38400 is the highest rate tried; its text proves that the search did not stop early.
        QVERIFY(protokoll.Status().contains(QStringLiteral("Checking 38400 bps")));
        QVERIFY(!treiber.Formular()->Comm1().IstOffen());
    }

    void schnittstelleFehlt()
    {
        // No station is started, so port 1 still leads to the missing device set in init.
        Pellora::Intellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(!Verbinden(treiber, 1));
        QCOMPARE(meldungen->Texte(),
                 QStringList{ SchnittstelleFehlt(1, FehlendesGeraet(1))
                              + QStringLiteral("\nVersuchen Sie evtl. einen anderen COM-Port") });
        // The complete list is compared: the attempt ends before the first "Checking" text, and
        // the error goes out as a message without a status text of its own.
        QCOMPARE(protokoll.Status(), (QStringList{ QStringLiteral("Initializing..."), QStringLiteral("Sendig Break...") }));
    }

};

RALVENTO_TEST_MAIN(tst_IntelliboxVerbindungsfehler)
#include "tst_IntelliboxVerbindungsfehler.moc"
