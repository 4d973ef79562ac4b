// Connecting the Tesmora Märklin interface driver to a simulated interface
// over a real serial port on a pseudo-terminal: line settings and status
// texts, an interface without CTS, a port taken by another program, a missing
// device, going offline with turnouts waiting, and two interfaces side by
// side.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QElapsedTimer>
#include <QSerialPort>

using Tesmora::frmContainer;

class tst_MaerklinVerbindung : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;

    static QString Belegt(int port)
    {
        return QStringLiteral("Der gewählte Anschluss 'COM%1' ist bereits geöffnet (evlt. Maus)!\n"
                              "Bitte wählen Sie einen anderen Anschluss!")
            .arg(port);
    }

private Q_SLOTS:
    void init()
    {
        meldungen = std::make_unique<clsTestMeldungen>();
        for (int port = 1; port <= 3; ++port) {
            clsSerielleSchnittstelle::setGeraetepfad(port, FehlendesGeraet(port));
            clsSerielleSchnittstelle::setOhneCTSEingestellt(port, true);
        }
    }

    void cleanup() { meldungen.reset(); }

    void verbinden()
    {
        clsTestMaerklin m;
        QVERIFY(m.Starten(1));
        // What the interface sent before the connection is dropped.
        m.sim.Senden(Bytes({ 0x55, 0x66 }));
        m.m.S88(1, 0x80, 0x01);
        Tesmora::clsMaerklin treiber;
        clsEreignisProtokoll protokoll(&treiber);
        treiber.setS88Module(1);
        treiber.setComPort(1);
        QCOMPARE(treiber.ComPort(), 1);
        QVERIFY(!treiber.Online());
        treiber.setOnline(true);
        QVERIFY(treiber.Online());
        QCOMPARE(protokoll.Status(), (QStringList{ QStringLiteral("Verbindungsaufbau"), QStringLiteral("Verbunden") }));
        QVERIFY(meldungen->Eintraege.isEmpty());

        frmContainer* form = treiber.Container();
        QVERIFY(form);
        QCOMPARE(form->MClass(), &treiber);
        QCOMPARE(form->comKomunikation().Einstellungen(), QStringLiteral("2400,N,8,2"));
        QCOMPARE(form->comKomunikation().Pfad(), m.sim.Pfad());
        QVERIFY(form->timerMaerklin().isActive());
        QCOMPARE(form->timerMaerklin().interval(), 100);
        QVERIFY(!form->timerIntern().isActive());

        // The first poll reads the module's own two bytes at 2400 baud.
        QTRY_VERIFY(!protokoll.Art(QStringLiteral("S88")).isEmpty());
        QCOMPARE(protokoll.Art(QStringLiteral("S88")).first(), QStringLiteral("S88:1,128,1"));
        QCOMPARE(m.sim.Leitungsrate(), 2400);
        QVERIFY(m.sim.Verworfen().isEmpty());

        // A second Online True leaves the connection as it is.
        protokoll.Leeren();
        treiber.setOnline(true);
        QVERIFY(treiber.Online());
        QCOMPARE(treiber.Container(), form);
        QVERIFY(protokoll.Status().isEmpty());
        QVERIFY(meldungen->Eintraege.isEmpty());
    }

    void trennen()
    {
        clsTestMaerklin m;
        QVERIFY(m.Starten(1));
        Tesmora::clsMaerklin treiber;
        clsEreignisProtokoll protokoll(&treiber);
        treiber.setComPort(1);
        treiber.setOnline(true);
        QVERIFY(treiber.Online());
        treiber.Container()->timerMaerklin().stop();
        treiber.Weichenbefehl(5, 1, 0);
        protokoll.Leeren();

        // Offline: the port closes, the timer stops with the host; queued
        // turnouts stay in the queue.
        treiber.setOnline(false);
        QVERIFY(!treiber.Online());
        QVERIFY(!treiber.Container());
        QCOMPARE(protokoll.Status(), QStringList{ QStringLiteral("Getrennt") });
        QCOMPARE(treiber.Weichenliste().Count(), 1);
        QSerialPort frei(m.sim.Pfad());
        QVERIFY2(frei.open(QIODevice::ReadWrite), qPrintable(frei.errorString()));
        frei.close();
        QTest::qWait(250);
        QVERIFY(m.Bytes().isEmpty());

        // Online again: the waiting turnout goes out.
        treiber.setOnline(true);
        QVERIFY(treiber.Online());
        QTRY_COMPARE(m.Bytes(), Bytes({ 33, 5, 32 }));
        QCOMPARE(protokoll.Art(QStringLiteral("Weiche")).size(), 2);
    }

    void keinCTS()
    {
        // An interface that is switched off (no CTS): after 0.5 s "Nicht
        // Verbunden", the message, the port closed.
        clsTestMaerklin m;
        QVERIFY(m.Starten(1));
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, false);
        Tesmora::clsMaerklin treiber;
        clsEreignisProtokoll protokoll(&treiber);
        treiber.setComPort(1);
        QElapsedTimer dauer;
        dauer.start();
        treiber.setOnline(true);
        // It waits out the half second, on the real line, once.
        QVERIFY2(dauer.elapsed() >= 450, qPrintable(QString::number(dauer.elapsed())));
        QCOMPARE(treiber.Gewartet(), qint64(Tesmora::clsMaerklin::CtsMs));
        QVERIFY(!treiber.Online());
        QVERIFY(!treiber.Container());
        QCOMPARE(protokoll.Status(),
                 (QStringList{ QStringLiteral("Verbindungsaufbau"), QStringLiteral("Nicht Verbunden") }));
        QCOMPARE(meldungen->Eintraege.size(), 1);
        QCOMPARE(meldungen->Eintraege[0].text,
                 QStringLiteral("Das Interface reagiert nicht!\nÜberprüfen Sie den richtigen Anschluss!"));
        QCOMPARE(meldungen->Eintraege[0].titel, QStringLiteral("Tesmora"));
        QCOMPARE(meldungen->Eintraege[0].symbol, clsTreiberMeldungen::Information);
        QSerialPort frei(m.sim.Pfad());
        QVERIFY2(frei.open(QIODevice::ReadWrite), qPrintable(frei.errorString()));
    }

    void anschlussBelegt()
    {
        // Another program holds the port.
        clsTestMaerklin m;
        QVERIFY(m.Starten(2));
        QSerialPort andere(m.sim.Pfad());
        QVERIFY(andere.open(QIODevice::ReadWrite));
        Tesmora::clsMaerklin treiber;
        clsEreignisProtokoll protokoll(&treiber);
        treiber.setComPort(2);
        treiber.setOnline(true);
        QVERIFY(!treiber.Online());
        QVERIFY(!treiber.Container());
        QCOMPARE(meldungen->Texte(), QStringList{ Belegt(2) });
        QCOMPARE(meldungen->Eintraege[0].symbol, clsTreiberMeldungen::Information);
        QCOMPARE(protokoll.Status(), QStringList{ QStringLiteral("Verbindungsaufbau") });
        andere.close();

        // A second driver on the port of one that is online.
        meldungen->Eintraege.clear();
        Tesmora::clsMaerklin erster;
        erster.setComPort(2);
        erster.setOnline(true);
        QVERIFY(erster.Online());
        treiber.setOnline(true);
        QVERIFY(!treiber.Online());
        QCOMPARE(meldungen->Texte(), QStringList{ Belegt(2) });
        QVERIFY(erster.Online());
    }

    // A port whose path does not exist is no unexpected error: the message
    // names the path and the port, and where the path is set.
    void geraetFehlt()
    {
        Tesmora::clsMaerklin treiber;
        clsEreignisProtokoll protokoll(&treiber);
        treiber.setComPort(3);
        treiber.setOnline(true);
        QVERIFY(!treiber.Online());
        QVERIFY(!treiber.Container());
        QCOMPARE(meldungen->Texte(), QStringList{ SchnittstelleFehlt(3, FehlendesGeraet(3)) });
        QCOMPARE(meldungen->Eintraege[0].symbol, clsTreiberMeldungen::Information);
    }

    void zweiInterfaces()
    {
        // Two interfaces, two drivers: each on its own port with its own
        // timer.
        clsTestMaerklin a;
        clsTestMaerklin b;
        QVERIFY(a.Starten(1));
        QVERIFY(b.Starten(2));
        a.m.S88(1, 1, 0);
        b.m.S88(1, 2, 0);
        Tesmora::clsMaerklin ta;
        Tesmora::clsMaerklin tb;
        clsEreignisProtokoll pa(&ta);
        clsEreignisProtokoll pb(&tb);
        ta.setComPort(1);
        tb.setComPort(2);
        ta.setS88Module(1);
        tb.setS88Module(1);
        ta.setOnline(true);
        tb.setOnline(true);
        QVERIFY(ta.Online());
        QVERIFY(tb.Online());
        QVERIFY(ta.Container() != tb.Container());

        ta.Weichenbefehl(10, 1, 0);
        tb.Weichenbefehl(20, 0, 0);
        ta.LokBefehl(3, 4, false, false, 0, false);
        tb.LokBefehl(6, 7, false, false, 0, false);
        QTRY_COMPARE(a.Befehle(), (QList<QByteArray>{ Bytes({ 4, 3 }), Bytes({ 33, 10 }), Bytes({ 32 }) }));
        QTRY_COMPARE(b.Befehle(), (QList<QByteArray>{ Bytes({ 7, 6 }), Bytes({ 34, 20 }), Bytes({ 32 }) }));
        QTRY_VERIFY(pa.Eintraege.contains(QStringLiteral("S88:1,1,0")));
        QTRY_VERIFY(pb.Eintraege.contains(QStringLiteral("S88:1,2,0")));
        QVERIFY(!pa.Eintraege.contains(QStringLiteral("S88:1,2,0")));
        QVERIFY(!pb.Eintraege.contains(QStringLiteral("Weiche:10,1")));

        // One goes offline, the other keeps working.
        ta.setOnline(false);
        tb.NotAUS();
        tb.Weiter();
        QTRY_VERIFY(b.Befehle().contains(Bytes({ 96 })));
        QVERIFY(!a.Befehle().contains(Bytes({ 96 })));
    }

    void freigabeWaehrendOnline()
    {
        // The program may drop a driver without taking it offline: the port
        // closes with it.
        clsTestMaerklin m;
        QVERIFY(m.Starten(1));
        auto treiber = std::make_unique<Tesmora::clsMaerklin>();
        treiber->setComPort(1);
        treiber->setS88Module(2);
        treiber->setOnline(true);
        QVERIFY(treiber->Online());
        QTRY_VERIFY(m.m.Abfragen(2) > 0);
        treiber.reset();
        QTest::qWait(100);
        const int abfragen = m.m.Abfragen(1);
        QTest::qWait(250);
        QCOMPARE(m.m.Abfragen(1), abfragen);
        Tesmora::clsMaerklin naechster;
        naechster.setComPort(1);
        naechster.setOnline(true);
        QVERIFY(naechster.Online());
        QVERIFY(meldungen->Eintraege.isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_MaerklinVerbindung)
#include "tst_MaerklinVerbindung.moc"
