// The serial layer of the drivers: the port map in the settings store, the
// line settings text, unchanged bytes in both directions over a real pty,
// the CTS check, failures to open, a fresh start on every opening, and the
// loss of the device when the other end goes away.

#include "Leerlauf.h"
#include "Testumgebung.h"
#include "drivers/common/clsSerielleSchnittstelle.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
// A bare pty: the test itself is the other end of the line.
class Pty
{
public:
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            pfad = QString::fromLocal8Bit(ptsname(master));
        // Keep the line alive while the port closes, and raw.
        slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    ~Pty()
    {
        ::close(slave);
        ::close(master);
    }
    void Schreiben(const QByteArray& daten) const
    {
        [[maybe_unused]] const ssize_t n = ::write(master, daten.constData(), size_t(daten.size()));
    }
    QByteArray Lesen(int anzahl, int ms = 20000) const
    {
        QByteArray daten;
        QElapsedTimer uhr;
        uhr.start();
        while (daten.size() < anzahl && uhr.elapsed() < ms) {
            pollfd p{ master, POLLIN, 0 };
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char puffer[512];
                const ssize_t n = ::read(master, puffer, sizeof puffer);
                if (n > 0)
                    daten.append(puffer, n);
            }
        }
        return daten;
    }
    // Waits (up to ms) until what the test wrote has reached the line's
    // input, without reading it.
    bool Angekommen(int ms = 20000) const
    {
        pollfd p{ slave, POLLIN, 0 };
        return ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
    }
    int master = -1;
    int slave = -1;
    QString pfad;
};

// A time limit no call on a sound line comes near, however busy the
// machine: a call that waits it out (or half of it) did not find what it
// should have found at once.
constexpr int Lange = 20000;

QByteArray AlleBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b += char(i);
    return b;
}
}

class tst_SerielleSchnittstelle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portzuordnung()
    {
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(1), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(4), QStringLiteral("/dev/ttyS3"));
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(0), QString());
        QVERIFY(!clsSerielleSchnittstelle::OhneCTSEingestellt(1));

        clsSerielleSchnittstelle::setGeraetepfad(2, QStringLiteral("/dev/ttyUSB0"));
        clsSerielleSchnittstelle::setOhneCTSEingestellt(2, true);
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(2), QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(clsSerielleSchnittstelle::OhneCTSEingestellt(2));
        QVERIFY(!clsSerielleSchnittstelle::OhneCTSEingestellt(3));

        // Where and how the map is kept: beside the program's settings.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ralvento"), QStringLiteral("KelmEdit"));
        s.sync();
        QFile datei(s.fileName());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY(inhalt.contains("[Schnittstellen]"));
        QVERIFY(inhalt.contains("Port2=/dev/ttyUSB0"));
        QVERIFY(inhalt.contains("OhneCTS2=True"));

        // Typed by hand.
        s.setValue(QStringLiteral("Schnittstellen/OhneCTS5"), QStringLiteral("1"));
        s.setValue(QStringLiteral("Schnittstellen/OhneCTS6"), QStringLiteral("false"));
        s.setValue(QStringLiteral("Schnittstellen/Port7"), QStringLiteral("  /dev/ttyACM0 "));
        s.sync();
        QVERIFY(clsSerielleSchnittstelle::OhneCTSEingestellt(5));
        QVERIFY(!clsSerielleSchnittstelle::OhneCTSEingestellt(6));
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(7), QStringLiteral("/dev/ttyACM0"));
    }

    void einstellungen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gilt");
        QTest::addColumn<int>("rate");
        QTest::newRow("2400,n,8,2") << QStringLiteral("2400,n,8,2") << true << 2400;
        QTest::newRow("mit Leerzeichen") << QStringLiteral(" 19200,n,8,2") << true << 19200;
        QTest::newRow("gross") << QStringLiteral("2400,N,8,2") << true << 2400;
        QTest::newRow("ohne Rate") << QStringLiteral(",n,8,2") << false << 9600;
        QTest::newRow("Parität x") << QStringLiteral("2400,x,8,2") << false << 9600;
        QTest::newRow("9 Bits") << QStringLiteral("2400,n,9,2") << false << 9600;
        QTest::newRow("zu kurz") << QStringLiteral("2400,n,8") << false << 9600;
    }
    void einstellungen()
    {
        QFETCH(QString, text);
        QFETCH(bool, gilt);
        QFETCH(int, rate);
        clsSerielleSchnittstelle s;
        QCOMPARE(s.setEinstellungen(text), gilt);
        QCOMPARE(s.Baudrate(), rate);
    }

    void alleBytesUnveraendert()
    {
        Pty pty;
        QVERIFY(!pty.pfad.isEmpty());
        clsSerielleSchnittstelle::setGeraetepfad(1, pty.pfad);
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, true);
        clsSerielleSchnittstelle s;
        s.setAnschluss(1);
        QVERIFY(s.setEinstellungen(QStringLiteral("2400,n,8,2")));
        QVERIFY2(s.Oeffnen(), qPrintable(s.Fehlertext()));
        QCOMPARE(s.Pfad(), pty.pfad);

        // In: every value 0..255, CR, LF, XON/XOFF and 0 included.
        pty.Schreiben(AlleBytes());
        QByteArray gelesen;
        for (int i = 0; i < 256; ++i) {
            const int b = s.LeseByte(1000);
            QVERIFY(b >= 0);
            gelesen += char(b);
        }
        QCOMPARE(gelesen, AlleBytes());
        QCOMPARE(s.LeseByte(50), -1);

        // Out, byte by byte and in one write.
        for (int i = 0; i < 256; ++i)
            QCOMPARE(s.SendeByte(i), clsSerielleSchnittstelle::Sendeergebnis::Gesendet);
        QCOMPARE(pty.Lesen(256), AlleBytes());
        QVERIFY(s.Schreiben(AlleBytes()));
        QCOMPARE(pty.Lesen(256), AlleBytes());
        QCOMPARE(s.SendeByte(256), clsSerielleSchnittstelle::Sendeergebnis::UngueltigerWert);
        QCOMPARE(s.SendeByte(-1), clsSerielleSchnittstelle::Sendeergebnis::UngueltigerWert);

        // The line settings reach the other end.
        termios t{};
        QCOMPARE(tcgetattr(pty.master, &t), 0);
        QCOMPARE(cfgetispeed(&t), speed_t(B2400));
        QVERIFY(t.c_cflag & CSTOPB);
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QVERIFY(!(t.c_cflag & PARENB));
        QVERIFY(s.setEinstellungen(QStringLiteral("19200,n,8,2")));
        QCOMPARE(tcgetattr(pty.master, &t), 0);
        QCOMPARE(cfgetispeed(&t), speed_t(B19200));
    }

    void oeffnenBeginntLeer()
    {
        // What the other end sent while the port was closed is not read as
        // the answer to the next command.
        Pty pty;
        clsSerielleSchnittstelle::setGeraetepfad(1, pty.pfad);
        clsSerielleSchnittstelle s;
        s.setAnschluss(1);
        QVERIFY(s.Oeffnen());
        s.Schliessen();
        pty.Schreiben(QByteArrayLiteral("alt"));
        QVERIFY(pty.Angekommen());
        QVERIFY(s.Oeffnen());
        QCOMPARE(s.Eingangszahl(), 0);
        pty.Schreiben(QByteArrayLiteral("neu"));
        QTRY_COMPARE(s.Eingangszahl(), 3);
        QCOMPARE(s.Lesen(3), QByteArrayLiteral("neu"));
    }

    void leeren()
    {
        Pty pty;
        clsSerielleSchnittstelle::setGeraetepfad(1, pty.pfad);
        clsSerielleSchnittstelle s;
        s.setAnschluss(1);
        QVERIFY(s.Oeffnen());
        pty.Schreiben(QByteArray(300, 'a'));
        // It stops once the line is quiet, not at its limit (which only
        // stops a line that never goes quiet).
        QElapsedTimer uhr;
        uhr.start();
        s.Leeren(50, Lange);
        QVERIFY2(uhr.elapsed() < Lange / 2, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(s.Eingangszahl(), 0);
    }

    void ctsPruefung()
    {
        Pty pty;
        clsSerielleSchnittstelle::setGeraetepfad(1, pty.pfad);
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, false);
        clsSerielleSchnittstelle s;
        s.setAnschluss(1);
        QVERIFY(s.Oeffnen());
        QVERIFY(!s.OhneCTS());
        // A pty has no CTS line: with the check on, nothing goes out.
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(s.SendeByte(0x41, 100), clsSerielleSchnittstelle::Sendeergebnis::KeinCTS);
        QVERIFY(uhr.elapsed() >= 100);
        QVERIFY(pty.Lesen(1, 100).isEmpty());
        // CTS that comes within the wait.
        int runden = 0;
        s.setCTSQuelle([&runden] { return ++runden > 5; });
        QCOMPARE(s.SendeByte(0x42, 1000), clsSerielleSchnittstelle::Sendeergebnis::Gesendet);
        QCOMPARE(pty.Lesen(1), QByteArrayLiteral("B"));
        s.setCTSQuelle({});
        // Skipped by the setting.
        s.Schliessen();
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, true);
        QVERIFY(s.Oeffnen());
        QVERIFY(s.OhneCTS());
        QCOMPARE(s.SendeByte(0x43), clsSerielleSchnittstelle::Sendeergebnis::Gesendet);
        QCOMPARE(pty.Lesen(1), QByteArrayLiteral("C"));
    }

    void fehlerBeimOeffnen()
    {
        // Unique name: the serial port's lock file is named after the device.
        const QString fehlt = QStringLiteral("/nicht/da/tty-%1").arg(QCoreApplication::applicationPid());
        clsSerielleSchnittstelle::setGeraetepfad(3, fehlt);
        clsSerielleSchnittstelle s;
        s.setAnschluss(3);
        QVERIFY(!s.Oeffnen());
        QCOMPARE(s.Fehlertext(), SchnittstelleFehlt(3, fehlt));
        QVERIFY(!s.IstOffen());
        s.setAnschluss(0);
        QVERIFY(!s.Oeffnen());
        QCOMPARE(s.Fehlertext(), QStringLiteral("Ungültige Schnittstellennummer 0."));

        // The same device twice.
        Pty pty;
        clsSerielleSchnittstelle::setGeraetepfad(1, pty.pfad);
        clsSerielleSchnittstelle erste;
        clsSerielleSchnittstelle zweite;
        erste.setAnschluss(1);
        zweite.setAnschluss(1);
        QVERIFY(erste.Oeffnen());
        QVERIFY(!erste.Oeffnen());
        QVERIFY(!zweite.Oeffnen());
        QVERIFY2(zweite.Fehlertext().startsWith(QStringLiteral("Die Schnittstelle %1").arg(pty.pfad)),
                 qPrintable(zweite.Fehlertext()));

        // Commands on a closed port write nothing and wait for nothing.
        clsSerielleSchnittstelle zu;
        QCOMPARE(zu.SendeByte(1), clsSerielleSchnittstelle::Sendeergebnis::NichtOffen);
        QCOMPARE(zu.LeseByte(1000), -1);
        QCOMPARE(zu.Eingangszahl(), 0);
        QVERIFY(!zu.Schreiben(QByteArrayLiteral("x")));
    }

    // The other end goes away while the port is open. Whoever finds it (a
    // read, a write, the CTS query, or the event loop while nobody calls),
    // the port is closed at once, the loss is announced once from the event
    // loop, and nothing spins.
    void gegenstelleVerschwindet_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::newRow("Lesen") << QStringLiteral("Lesen");
        QTest::newRow("Schreiben") << QStringLiteral("Schreiben");
        QTest::newRow("CTS") << QStringLiteral("CTS");
        QTest::newRow("Ereignisschleife") << QStringLiteral("Ereignisschleife");
    }
    void gegenstelleVerschwindet()
    {
        QFETCH(QString, wer);
        auto pty = std::make_unique<Pty>();
        clsSerielleSchnittstelle::setGeraetepfad(1, pty->pfad);
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, wer != QLatin1String("CTS"));
        clsSerielleSchnittstelle s;
        int meldungen = 0;
        s.setVerlustMelder([&meldungen] { ++meldungen; });
        s.setAnschluss(1);
        QVERIFY(s.Oeffnen());
        QVERIFY(!s.Verloren());
        pty->Schreiben(QByteArrayLiteral("a"));
        QCOMPARE(s.LeseByte(1000), int('a'));
        pty.reset();

        QElapsedTimer uhr;
        uhr.start();
        if (wer == QLatin1String("Lesen")) {
            QCOMPARE(s.LeseByte(Lange), -1);
        } else if (wer == QLatin1String("Schreiben")) {
            QCOMPARE(s.SendeByte(1, Lange, Lange), clsSerielleSchnittstelle::Sendeergebnis::Verloren);
        } else if (wer == QLatin1String("CTS")) {
            QCOMPARE(s.SendeByte(1, Lange, Lange), clsSerielleSchnittstelle::Sendeergebnis::Verloren);
        }
        if (wer == QLatin1String("Ereignisschleife")) {
            QTRY_VERIFY_WITH_TIMEOUT(s.Verloren(), Lange);
        } else {
            // Found by the call itself: the call does not wait out its time.
            QVERIFY2(uhr.elapsed() < Lange / 2, qPrintable(QString::number(uhr.elapsed())));
            QVERIFY(s.Verloren());
            QVERIFY(!s.IstOffen());
            // Announced from the event loop, not inside the call.
            QCOMPARE(meldungen, 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(meldungen, 1, Lange);
        QVERIFY(!s.IstOffen());

        // Nothing spins, and nothing more is announced.
        const double runden = Leerlauf::RundenJeTakt();
        QVERIFY2(runden < Leerlauf::Ruhig,
                 qPrintable(QStringLiteral("%1 Runden der Ereignisschleife je Takt").arg(runden)));
        QCOMPARE(meldungen, 1);
        QCOMPARE(s.SendeByte(1), clsSerielleSchnittstelle::Sendeergebnis::NichtOffen);
        QCOMPARE(s.LeseByte(1000), -1);
        QVERIFY(!s.Schreiben(QByteArrayLiteral("x")));
        QVERIFY(s.Verloren());

        // A device that is back: the next opening starts a sound session.
        Pty neu;
        clsSerielleSchnittstelle::setGeraetepfad(1, neu.pfad);
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, true);
        QVERIFY(s.Oeffnen());
        QVERIFY(!s.Verloren());
        QCOMPARE(s.SendeByte(0x44), clsSerielleSchnittstelle::Sendeergebnis::Gesendet);
        QCOMPARE(neu.Lesen(1), QByteArrayLiteral("D"));
        s.Schliessen();
        QVERIFY(!s.Verloren());
        QCOMPARE(meldungen, 1);
    }

    void verlustVorDemNeuenOeffnen()
    {
        // A loss found by a call and a new opening before the event loop
        // ran: the late announcement of the old session is dropped and the
        // new session stays open.
        auto pty = std::make_unique<Pty>();
        clsSerielleSchnittstelle::setGeraetepfad(1, pty->pfad);
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, true);
        clsSerielleSchnittstelle s;
        int meldungen = 0;
        s.setVerlustMelder([&meldungen] { ++meldungen; });
        s.setAnschluss(1);
        QVERIFY(s.Oeffnen());
        pty.reset();
        QCOMPARE(s.LeseByte(500), -1);
        QVERIFY(s.Verloren());
        Pty neu;
        clsSerielleSchnittstelle::setGeraetepfad(1, neu.pfad);
        QVERIFY(s.Oeffnen());
        QTest::qWait(100);
        QCOMPARE(meldungen, 0);
        QVERIFY(s.IstOffen());
        QVERIFY(!s.Verloren());
    }

    void gesundeLeitungIstNichtVerloren()
    {
        // Time-outs, a pty without modem lines and a closed port are no loss.
        Pty pty;
        clsSerielleSchnittstelle::setGeraetepfad(1, pty.pfad);
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, false);
        clsSerielleSchnittstelle s;
        int meldungen = 0;
        s.setVerlustMelder([&meldungen] { ++meldungen; });
        s.setAnschluss(1);
        QVERIFY(s.Oeffnen());
        QCOMPARE(s.LeseByte(50), -1);
        QCOMPARE(s.SendeByte(1, 50), clsSerielleSchnittstelle::Sendeergebnis::KeinCTS);
        QVERIFY(s.setBreak(true));
        QVERIFY(s.setBreak(false));
        s.Leeren(20, 100);
        QTest::qWait(100);
        QVERIFY(s.IstOffen());
        QVERIFY(!s.Verloren());
        s.Schliessen();
        QTest::qWait(50);
        QVERIFY(!s.Verloren());
        QCOMPARE(meldungen, 0);
    }
};

RALVENTO_TEST_MAIN(tst_SerielleSchnittstelle)
#include "tst_SerielleSchnittstelle.moc"
