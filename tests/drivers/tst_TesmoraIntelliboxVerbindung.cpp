// Connecting Tesmora's Intellibox driver class to a simulated Intellibox over
// a real serial port on a pseudo-terminal: the P50X initialisation with its
// differences, every failure with its message, and the optional log of the
// initialisation.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSettings>


// Connects a new driver object in each test and compares the traces of the run: status texts,
// commands that reached the simulated station, messages and the log file. init() first points the
// ports to missing devices, removes the log switch and deletes the log, so a test starts from a
// known state and sets what it needs before it creates the driver. Verbinden() then runs the whole
// connection in one call, and its result is read at once. Tests of a failed connection also check
// that no container is left, and some open the port again to show that it was released.
class tst_TesmoraIntelliboxVerbindung : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;

    // Writes the switch that the driver reads when it is created, so it has to be called before
    // the object exists. An invalid QVariant removes the key instead of storing an empty value.
    // The local QSettings writes its changes when it goes out of scope.
    static void LogSchalten(const QVariant& wert)
    {
        QSettings speicher(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ralvento"),
                           QStringLiteral("RalventoInterface"));
        if (wert.isValid())
            speicher.setValue(QStringLiteral("Settings/StartLogFile"), wert);
        else
            speicher.remove(QStringLiteral("Settings/StartLogFile"));
    }

    // The entries of the log without their time; every line must be one
    // quoted field "hh:mm:ss: entry" ended by CR LF.
    static QStringList Logeintraege()
    {
        QFile datei(Tesmora::clsIntellibox::Logdatei());
        if (!datei.open(QIODevice::ReadOnly))
            return { QStringLiteral("<keine Datei>") };
        const QString text = QString::fromLatin1(datei.readAll());
        QStringList zeilen = text.split(QStringLiteral("\r\n"));
        if (zeilen.last().isEmpty())
            zeilen.removeLast();
        static const QRegularExpression muster(QStringLiteral("^\"\\d\\d:\\d\\d:\\d\\d: (.*)\"$"));
        QStringList eintraege;
        for (const QString& zeile : std::as_const(zeilen)) {
            const QRegularExpressionMatch treffer = muster.match(zeile);
            // A line in another form is kept and marked as falsch rather than skipped, so the
            // comparison in the test fails and shows it. A quoted 12:30:05: Terminate gives
            // Terminate.
            eintraege << (treffer.hasMatch() ? treffer.captured(1) : QStringLiteral("<falsch: %1>").arg(zeile));
        }
        return eintraege;
    }

    // Port and rate are set first, because going online uses them at once. The call returns when
    // the connection stands or has failed, so Online() right after it is the result.
    static bool Verbinden(Tesmora::clsIntellibox& treiber, qint32 port = 1, qint32 rate = 19200)
    {
        treiber.setComPort(port);
        treiber.setBaudrate(rate);
        treiber.setOnline(true);
        return treiber.Online();
    }

private Q_SLOTS:
    void initTestCase()
    {
        Tesmora::clsIntellibox::setPausenfaktor(0.01);
    }

    void init()
    {
        meldungen = std::make_unique<clsTestMeldungen>();
        // A port leads to a missing device until Starten() puts the simulator on it, so a test
        // never depends on hardware of the machine. A pseudo-terminal has no CTS line, hence the
        // setting for working without it.
        for (int port = 1; port <= 3; ++port) {
            clsSerielleSchnittstelle::setGeraetepfad(port, FehlendesGeraet(port));
            clsSerielleSchnittstelle::setOhneCTSEingestellt(port, true);
        }
        LogSchalten(QVariant());
        QFile::remove(Tesmora::clsIntellibox::Logdatei());
    }

    void cleanup() { meldungen.reset(); }

    void verbinden_data()
    {
        QTest::addColumn<int>("startrate");
        QTest::newRow("2400") << 2400;
        QTest::newRow("9600") << 9600;
        QTest::newRow("38400") << 38400;
    }
    void verbinden()
    {
        QFETCH(int, startrate);
        clsTestIntellibox ib(startrate);
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        // Attached before connecting, so that the first status text is recorded; declared after
        // the driver, so that it is destroyed before it.
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(Verbinden(treiber, 1, 19200));
        QVERIFY(meldungen->Eintraege.isEmpty());
        QCOMPARE(ib.ib.Baudrate(), 19200);
        QVERIFY(treiber.P50());
        QVERIFY(treiber.P50X());
        QVERIFY(treiber.Gefunden());
        QVERIFY(!treiber.Download());
        // The rate found and the rate in use differ: the station is found at its own startrate and
        // then switched to the requested 19200.
        QCOMPARE(treiber.GefundeneRate(), startrate);
        Tesmora::frmContainer* form = treiber.Container();
        QVERIFY(form);
        QCOMPARE(form->IBClass(), &treiber);
        QCOMPARE(form->comKomunikation().Einstellungen(), QStringLiteral(" 19200,n,8,2"));
        QVERIFY(form->comKomunikation().IstOffen());
        QVERIFY(form->timerIntern().isActive());
        QVERIFY(!form->timerMaerklin().isActive());

        QStringList erwartet{ QStringLiteral("Initializing..."), QStringLiteral("Sending Break...") };
        // Rates are tried by doubling from 2400 up to the one that answers. For startrate 9600
        // this adds the texts for 2400, 4800 and 9600.
        for (int r = 2400; r <= startrate; r *= 2)
            erwartet << QStringLiteral("Checking %1 bps").arg(r);
        erwartet << QStringLiteral("Setting 19200 bps") << QStringLiteral("Initialization complete!");
        QCOMPARE(protokoll.Status().mid(0, erwartet.size()), erwartet);
        // One probe 0xC4 is recorded even for 38400, where five rates were tried: those sent at a
        // wrong rate do not arrive as commands. After it come the mode check and the change of
        // rate, in that order.
        QCOMPARE(ib.Befehle().mid(0, 3),
                 (QList<QByteArray>{ Bytes({ 0xC4 }), QByteArrayLiteral("X\r"), QByteArrayLiteral("xb 19200\r") }));

        // The poll runs; the first one sends no XSensOff.
        QTRY_VERIFY(!ib.Befehle(0xC8).isEmpty());
        QVERIFY(ib.Befehle(0x99).isEmpty());
        QVERIFY(!QFile::exists(Tesmora::clsIntellibox::Logdatei()));

        // A second Online True does nothing; Online False disconnects.
        protokoll.Leeren();
        treiber.setOnline(true);
        QVERIFY(treiber.Online());
        QCOMPARE(treiber.Container(), form);
        QVERIFY(protokoll.Eintraege.isEmpty());
        treiber.setOnline(false);
        QVERIFY(!treiber.Online());
        QVERIFY(!treiber.Container());
        QCOMPARE(protokoll.Status(), QStringList{ QStringLiteral("IB disconnected") });
        treiber.setOnline(false);
        QCOMPARE(protokoll.Status().size(), 1);
        // QSerialPort opens a port exclusively, so a second one can open it here only if the
        // driver has let go of it.
        QSerialPort frei(ib.sim.Pfad());
        QVERIFY2(frei.open(QIODevice::ReadWrite), qPrintable(frei.errorString()));
    }

    void log()
    {
        // With StartLogFile set, the initialisation is logged; the log ends
        // after the successful initialisation.
        LogSchalten(QStringLiteral("True"));
        clsTestIntellibox ib(4800);
        QVERIFY(ib.Starten(1));
        // Held by pointer so that it can be destroyed before the file is read. Since the log
        // closed with the successful initialisation, neither going offline nor the end of the
        // object adds an entry, and "Terminate" is not in the list.
        auto treiber = std::make_unique<Tesmora::clsIntellibox>();
        QVERIFY(treiber->Protokolliert());
        QVERIFY(Verbinden(*treiber, 1, 19200));
        QVERIFY(!treiber->Protokolliert());
        treiber->setOnline(false);
        treiber.reset();
        // The texts are compared character by character, with their spelling and trailing blanks.
        // 196 is the probe 0xC4; at 2400 it brings 0 characters, at 4800 the 2 that count as
        // found.
        const QStringList erwartet{
            QStringLiteral("Intialize"),
            QStringLiteral("Comport: 1"),
            QStringLiteral("Gewünschte Baudrate: 19200"),
            QStringLiteral("Versuche Online gehen"),
            QStringLiteral("Container laden"),
            QStringLiteral("Initialisierung starten"),
            QStringLiteral("Break senden... "),
            QStringLiteral("CTS-Holding vor Break: True"),
            QStringLiteral("CTS-Holding nach Break: True"),
            QStringLiteral("Break gesendet "),
            QStringLiteral("Checking 2400 bps"),
            QStringLiteral("CTS-Holding: True"),
            QStringLiteral("Sende 196"),
            QStringLiteral("Ergebnis: 0 Zeichen"),
            QStringLiteral("Baudrate 2400 nicht gefunden"),
            QStringLiteral("Checking 4800 bps"),
            QStringLiteral("CTS-Holding: True"),
            QStringLiteral("Sende 196"),
            QStringLiteral("Ergebnis: 2 Zeichen"),
            QStringLiteral("Aktuelle Ergbnis entspricht Erwartung "),
            QStringLiteral("Aktuelle Baudrate ist: 4800"),
            QStringLiteral("Sende 'X' + Chr$(13)"),
            QStringLiteral("Antwort ist 2 Zeichen lang"),
            QStringLiteral("Ergebnis erwartet"),
            QStringLiteral("Setzte Baudrate auf 19200"),
        };
        QCOMPARE(Logeintraege(), erwartet);

        // Each new object with logging on starts the file anew; its end is
        // logged while the log is still open.
        {
            Tesmora::clsIntellibox zweites;
        }
        QCOMPARE(Logeintraege(), (QStringList{ QStringLiteral("Intialize"), QStringLiteral("Terminate") }));
    }

    void logAus_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::newRow("ohne Schlüssel") << QVariant();
        QTest::newRow("False") << QVariant(QStringLiteral("False"));
        QTest::newRow("0") << QVariant(QStringLiteral("0"));
    }
    void logAus()
    {
        QFETCH(QVariant, wert);
        LogSchalten(wert);
        clsTestIntellibox ib(2400);
        QVERIFY(ib.Starten(1));
        {
            // The block ends the driver before the check, so a file written as late as in its
            // destructor would be found too.
            Tesmora::clsIntellibox treiber;
            QVERIFY(!treiber.Protokolliert());
            QVERIFY(Verbinden(treiber));
        }
        QVERIFY(!QFile::exists(Tesmora::clsIntellibox::Logdatei()));
    }

    void textmodus()
    {
        // The probe is answered by one character that is not "D": "ZzA0"
        // without the escape repairs the mode, then the mode is checked.
        LogSchalten(QStringLiteral("True"));
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        QVERIFY(Verbinden(treiber, 1, 2400));
        QVERIFY(meldungen->Eintraege.isEmpty());
        QCOMPARE(ib.Befehle().mid(0, 3),
                 (QList<QByteArray>{ Bytes({ 0xC4 }), QByteArrayLiteral("ZzA0\r"), QByteArrayLiteral("X\r") }));
        QVERIFY(treiber.P50());
        const QStringList log = Logeintraege();
        // 63 is the character code of "?", the station's answer to the probe. The two entries that
        // must follow directly show that the repair worked and that 2400 was kept, without trying
        // a further rate.
        const qsizetype i = log.indexOf(QStringLiteral("Unerwartetes Ergebnis: 63"));
        QVERIFY2(i > 0, qPrintable(log.join(QLatin1Char('|'))));
        QCOMPARE(log.at(i + 1), QStringLiteral("Fehler 0 "));
        QCOMPARE(log.at(i + 2), QStringLiteral("Aktuelle Baudrate ist: 2400"));
    }

    void langeAntwortAufX()
    {
        // A text-mode answer of more than 10 characters: repair, then the
        // check again.
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        // Two zero bytes pass the probe although the station is in text mode, so the wrong mode
        // shows up no earlier than in the answer to X. That gives one repair and two mode checks,
        // one before and one after it.
        ib.ib.setTextSondenAntwort(QByteArray(2, '\0'));
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        QVERIFY(Verbinden(treiber, 1, 2400));
        QCOMPARE(ib.ib.Reparaturen(), 1);
        QCOMPARE(ib.ib.Modusabfragen(), 2);
    }

    void downloadModus()
    {
        LogSchalten(QStringLiteral("True"));
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Download);
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        // Download mode is not treated as an error: no message appears and the log gives the
        // result of the initialisation as True, yet the port is closed and the driver stays
        // offline. Callers have to look at Online() or Download(). The 68 in the log is the
        // character code of "D".
        QVERIFY(!Verbinden(treiber));
        QVERIFY(treiber.Download());
        QVERIFY(!treiber.Container());
        QCOMPARE(protokoll.Status().mid(protokoll.Status().size() - 2),
                 (QStringList{ QStringLiteral("Stop: IB in download mode!"), QStringLiteral("Port Closed") }));
        QVERIFY(meldungen->Eintraege.isEmpty());
        QVERIFY(ib.Befehle(0xC8).isEmpty());
        const QStringList log = Logeintraege();
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{ QStringLiteral("Unerwartetes Ergebnis: 68"),
                               QStringLiteral("Ergebnis von Initialisierung ist True") }));
    }

    void keineRate()
    {
        // A silent station: no rate found; the log ends with the search.
        LogSchalten(QStringLiteral("True"));
        clsTestIntellibox ib(2400);
        ib.sim.setStumm(true);
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(!Verbinden(treiber));
        QVERIFY(!treiber.Container());
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("Error: unable to identify the baud rate!") });
        QCOMPARE(meldungen->Eintraege[0].titel, QStringLiteral("IBCommInit error"));
        QCOMPARE(meldungen->Eintraege[0].knoepfe, clsTreiberMeldungen::OkAbbrechen);
        QCOMPARE(protokoll.Status().last(), QStringLiteral("Checking 38400 bps"));
        QVERIFY(!treiber.Protokolliert());
        const QStringList log = Logeintraege();
        QCOMPARE(log.last(), QStringLiteral("Es konnte keine gültige Baudrate gefunden werden!"));
        // One entry for each of 2400, 4800, 9600, 19200 and 38400. The closing line of the log
        // reads "gefunden werden", so this filter does not count it.
        QCOMPARE(log.filter(QStringLiteral("nicht gefunden")).size(), 5);
    }

    void modusFalsch()
    {
        LogSchalten(QStringLiteral("True"));
        clsTestIntellibox ib(2400);
        // Five characters are neither the two of a good answer nor more than the 10 that lead to a
        // repair, so the driver gives up with a message.
        ib.ib.setModusAntwort(QByteArray(5, 'x'));
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        QVERIFY(!Verbinden(treiber));
        QVERIFY(!treiber.P50X());
        QVERIFY(!treiber.Container());
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("Please re-enable the P50X protocol!") });
        QCOMPARE(meldungen->Eintraege[0].titel, QStringLiteral("IBCommInit error"));
        const QStringList log = Logeintraege();
        QCOMPARE(log.mid(log.size() - 3), (QStringList{ QStringLiteral("Antwort ist 5 Zeichen lang"),
                                                        QStringLiteral("Das erweiterte Protokoll ist nicht aktiviert"),
                                                        QStringLiteral("Ergebnis von Initialisierung ist False") }));
        QSerialPort frei(ib.sim.Pfad());
        QVERIFY2(frei.open(QIODevice::ReadWrite), qPrintable(frei.errorString()));
    }

    void reparaturScheitert()
    {
        clsTestIntellibox ib(2400);
        ib.ib.setModus(clsSimIntellibox::Modus::Textmodus);
        // The repair is sent, but its answer is not the expected one. The driver then stops with a
        // message of its own, titled "Error!" and not "IBCommInit error".
        ib.ib.setReparaturAntwort(QByteArrayLiteral("?\r]"));
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        QVERIFY(!Verbinden(treiber));
        QCOMPARE(meldungen->Texte(), QStringList{ QStringLiteral("Please reset the IB!") });
        QCOMPARE(meldungen->Eintraege[0].titel, QStringLiteral("Error!"));
        QVERIFY(!treiber.Container());
    }

    void anschlussFehlt()
    {
        LogSchalten(QStringLiteral("True"));
        Tesmora::clsIntellibox treiber;
        clsEreignisProtokoll protokoll(&treiber);
        QVERIFY(!Verbinden(treiber, 3));
        QVERIFY(!treiber.Container());
        // The same error text is expected twice: in the log after its code, and in the message
        // with a second line added.
        const QString fehler = SchnittstelleFehlt(3, FehlendesGeraet(3));
        QCOMPARE(meldungen->Texte(), QStringList{ fehler + QStringLiteral("\nTry the other COM Port!") });
        QCOMPARE(meldungen->Eintraege[0].titel, QStringLiteral("Error opening COM Port!"));
        QCOMPARE(meldungen->Eintraege[0].knoepfe, clsTreiberMeldungen::OkAbbrechen);
        const QStringList log = Logeintraege();
        QVERIFY2(log.contains(QStringLiteral("Fehlercode: %1, ").arg(int(QSerialPort::DeviceNotFoundError)) + fehler),
                 qPrintable(log.join(QLatin1Char('|'))));
        QCOMPARE(log.mid(log.size() - 3), (QStringList{ QStringLiteral("Checking 2400 bps"),
                                                        QStringLiteral("Com-Port ist belegt!"),
                                                        QStringLiteral("Ergebnis von Initialisierung ist False") }));
        // The list ends with 2400: a port that cannot be opened stops the search at once, whereas
        // a silent station is probed at five rates.
        QCOMPARE(protokoll.Status(), (QStringList{ QStringLiteral("Initializing..."), QStringLiteral("Sending Break..."),
                                                   QStringLiteral("Checking 2400 bps") }));
    }

    void offlineWaehrendDesVerbindens()
    {
        // A handler of a status text takes the driver offline: the
        // initialisation ends there and the port is free.
        clsTestIntellibox ib(2400);
        QVERIFY(ib.Starten(1));
        Tesmora::clsIntellibox treiber;
        // The handler runs inside setOnline(true), in the middle of the search, so the driver has
        // to notice afterwards that its connection is gone. No message may appear, since going
        // offline was asked for.
        connect(&treiber, &Tesmora::clsIntellibox::Status, this, [&treiber](const QString& text) {
            if (text == QLatin1String("Checking 2400 bps"))
                treiber.setOnline(false);
        });
        QVERIFY(!Verbinden(treiber));
        QVERIFY(!treiber.Container());
        QSerialPort frei(ib.sim.Pfad());
        QVERIFY2(frei.open(QIODevice::ReadWrite), qPrintable(frei.errorString()));
        frei.close();
        QVERIFY(meldungen->Eintraege.isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_TesmoraIntelliboxVerbindung)
#include "tst_TesmoraIntelliboxVerbindung.moc"
