// Testmarke: asan
// A command station that goes away while its driver is online: the
// simulator's side of the pseudo-terminal is closed. Each driver finds it,
// by its poll, by the event loop while it is idle, or by the next command,
// takes itself offline with one status text and one message, spins no
// more, and connects again once a command station is back on the port.

#include "Leerlauf.h"
#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include <functional>
#include <memory>

namespace {
constexpr qint32 Port = 1;

// One driver under test with its simulated command station.
struct Pruefling
{
    std::unique_ptr<QObject> treiber;
    std::unique_ptr<clsTestMaerklin> maerklin;
    std::unique_ptr<clsTestIntellibox> ib;
    clsEreignisProtokoll protokoll;
    std::function<bool()> online;
    std::function<void(bool)> setOnline;
    // A locomotive command for address 3, and its bytes as received.
    std::function<void()> lok;
    std::function<int()> lokBefehle;
    QString status;
    QString titel;
    QString geraet;

    bool SimulatorStarten()
    {
        if (geraet == QLatin1String("zum Interface")) {
            maerklin = std::make_unique<clsTestMaerklin>();
            return maerklin->Starten(Port);
        }
        ib = std::make_unique<clsTestIntellibox>(2400);
        return ib->Starten(Port);
    }
    QString Pfad() const { return maerklin ? maerklin->sim.Pfad() : ib->sim.Pfad(); }
    // The other end goes away: the simulator closes its side of the pty.
    void SimulatorBeenden()
    {
        if (maerklin)
            maerklin->sim.Beenden();
        else
            ib->sim.Beenden();
    }
    QString Meldungstext(const QString& pfad) const
    {
        return QStringLiteral("Die Verbindung %1 an 'COM%2' (%3) ist abgebrochen!\n"
                              "Überprüfen Sie den Anschluss und verbinden Sie danach neu!")
            .arg(geraet)
            .arg(Port)
            .arg(pfad);
    }
};

std::unique_ptr<Pruefling> Machen(const QString& art, qint16 module)
{
    auto p = std::make_unique<Pruefling>();
    if (art == QLatin1String("Märklin")) {
        auto* m = new Tesmora::clsMaerklin();
        p->treiber.reset(m);
        p->protokoll.Verbinden(m);
        m->setS88Module(module);
        m->setComPort(Port);
        p->online = [m] { return m->Online(); };
        p->setOnline = [m](bool w) { m->setOnline(w); };
        p->lok = [m] { m->LokBefehl(3, 5, false, false, 0, true); };
        Pruefling* roh = p.get();
        p->lokBefehle = [roh] { return int(roh->maerklin->Befehle().count(Bytes({ 5, 3 }))); };
        p->status = QStringLiteral("Verbindung unterbrochen");
        p->titel = QStringLiteral("Tesmora");
        p->geraet = QStringLiteral("zum Interface");
    } else if (art == QLatin1String("Pellora")) {
        auto* ib = new Pellora::Intellibox();
        p->treiber.reset(ib);
        p->protokoll.Verbinden(static_cast<::Intellibox*>(ib));
        ib->setComPort(Port);
        ib->setBaudrate(19200);
        p->online = [ib] { return ib->Online(); };
        p->setOnline = [ib](bool w) { ib->setOnline(w); };
        p->lok = [ib] { ib->Lokbefehl(3, 20, true, false, 0, true); };
        Pruefling* roh = p.get();
        p->lokBefehle = [roh] { return int(roh->ib->Befehle(0x80).size()); };
        p->status = QStringLiteral("Verbindung zur Intellibox unterbrochen");
        p->geraet = QStringLiteral("zur Intellibox");
    } else {
        auto* ib = new Tesmora::clsIntellibox();
        p->treiber.reset(ib);
        p->protokoll.Verbinden(static_cast<::clsIntellibox*>(ib));
        ib->setComPort(Port);
        ib->setBaudrate(19200);
        p->online = [ib] { return ib->Online(); };
        p->setOnline = [ib](bool w) { ib->setOnline(w); };
        p->lok = [ib] { ib->LokBefehl(3, 20, 1, 0, 0); };
        Pruefling* roh = p.get();
        p->lokBefehle = [roh] { return int(roh->ib->Befehle(0x80).size()); };
        p->status = QStringLiteral("Verbindung zur Intellibox unterbrochen");
        p->titel = QStringLiteral("Tesmora");
        p->geraet = QStringLiteral("zur Intellibox");
    }
    return p;
}
}

class tst_Verbindungsverlust : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;

private Q_SLOTS:
    void initTestCase()
    {
        Pellora::frmInterface::setPausenfaktor(0.01);
        Tesmora::clsIntellibox::setPausenfaktor(0.01);
    }

    void init() { meldungen = std::make_unique<clsTestMeldungen>(); }
    void cleanup() { meldungen.reset(); }

    void gegenstelleVerschwindet_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("module");
        // Who finds the loss: "Abfrage" the driver's own poll or the event
        // loop while the driver waits, "Befehl" the next command.
        QTest::addColumn<QString>("wer");
        QTest::newRow("Märklin, Abfrage der Module") << QStringLiteral("Märklin") << 2 << QStringLiteral("Abfrage");
        QTest::newRow("Märklin ohne Module, im Leerlauf") << QStringLiteral("Märklin") << 0 << QStringLiteral("Abfrage");
        QTest::newRow("Märklin, Lokbefehl") << QStringLiteral("Märklin") << 0 << QStringLiteral("Befehl");
        QTest::newRow("Pellora-Intellibox, Abfrage") << QStringLiteral("Pellora") << 0 << QStringLiteral("Abfrage");
        QTest::newRow("Pellora-Intellibox, Lokbefehl") << QStringLiteral("Pellora") << 0 << QStringLiteral("Befehl");
        QTest::newRow("Tesmora-Intellibox, Abfrage") << QStringLiteral("Tesmora") << 0 << QStringLiteral("Abfrage");
        QTest::newRow("Tesmora-Intellibox, Lokbefehl") << QStringLiteral("Tesmora") << 0 << QStringLiteral("Befehl");
    }
    void gegenstelleVerschwindet()
    {
        QFETCH(QString, art);
        QFETCH(int, module);
        QFETCH(QString, wer);
        std::unique_ptr<Pruefling> p = Machen(art, qint16(module));
        QVERIFY(p->SimulatorStarten());
        p->setOnline(true);
        QVERIFY(p->online());
        p->lok();
        QTRY_COMPARE(p->lokBefehle(), 1);
        QVERIFY(meldungen->Eintraege.isEmpty());
        const QString pfad = p->Pfad();
        p->protokoll.Leeren();

        p->SimulatorBeenden();
        if (wer == QLatin1String("Befehl")) {
            // Found by the command itself: offline when it returns.
            p->lok();
            QVERIFY(!p->online());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!p->online(), Testumgebung::Wache);
        }
        QCOMPARE(p->protokoll.Status(), QStringList{ p->status });
        QCOMPARE(meldungen->Texte(), QStringList{ p->Meldungstext(pfad) });
        QCOMPARE(meldungen->Eintraege.first().titel, p->titel);
        QCOMPARE(meldungen->Eintraege.first().symbol, clsTreiberMeldungen::Information);

        // Nothing spins and nothing more is reported, also when commands
        // keep coming.
        const double runden = Leerlauf::RundenJeTakt();
        QVERIFY2(runden < Leerlauf::Ruhig,
                 qPrintable(QStringLiteral("%1 Runden der Ereignisschleife je Takt").arg(runden)));
        p->lok();
        QTest::qWait(50);
        QVERIFY(!p->online());
        QCOMPARE(meldungen->Eintraege.size(), 1);
        QCOMPARE(p->protokoll.Status(), QStringList{ p->status });

        // A command station is back on the port (a new pty, which may get
        // the number of the old one): the driver connects again.
        QVERIFY(p->SimulatorStarten());
        p->setOnline(true);
        QVERIFY(p->online());
        p->lok();
        QTRY_COMPARE(p->lokBefehle(), 1);
        QCOMPARE(meldungen->Eintraege.size(), 1);
        p->setOnline(false);
        QVERIFY(!p->online());
    }
};

RALVENTO_TEST_MAIN(tst_Verbindungsverlust)
#include "tst_Verbindungsverlust.moc"
