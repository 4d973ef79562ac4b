// Testmarke: asan
// The P50X conversation of both Intellibox drivers on its own, with the
// settings of each library, bound to a real serial port on a pty with the
// simulated Intellibox at the other end: the read time-out of each library,
// a feedback record whose data bytes time out, and a port let go of in the
// middle of a poll.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

#include "drivers/common/clsP50XGespraech.h"

#include <QElapsedTimer>

#include <memory>

namespace {
// A conversation with the settings of one library, on a port open at the
// station's rate, with the escape set as after connecting; its events are
// recorded as in the driver tests.
struct Gespraechsstand
{
    clsTestIntellibox ib{ 2400 };
    clsSerielleSchnittstelle port;
    std::unique_ptr<clsP50XGespraech> gespraech;
    QStringList eintraege;

    bool Starten(const clsP50XGespraech::Einstellungen& einstellungen)
    {
        if (!ib.Starten(1))
            return false;
        port.setAnschluss(1);
        port.setEinstellungen(QStringLiteral("2400,n,8,2"));
        if (!port.Oeffnen())
            return false;
        gespraech = std::make_unique<clsP50XGespraech>(einstellungen);
        gespraech->setSchnittstelle(&port);
        gespraech->setEscape(true);
        QObject::connect(gespraech.get(), &clsP50XGespraech::Status, gespraech.get(),
                         [this](const QString& t) { eintraege << QStringLiteral("Status:") + t; });
        QObject::connect(gespraech.get(), &clsP50XGespraech::S88, gespraech.get(),
                         [this](qint16 m, qint16 r1, qint16 r2) {
                             eintraege << QStringLiteral("S88:%1,%2,%3").arg(m).arg(r1).arg(r2);
                         });
        QObject::connect(gespraech.get(), &clsP50XGespraech::IB, gespraech.get(),
                         [this](IBEvents e, const QString& t) {
                             eintraege << QStringLiteral("IB:%1,%2").arg(int(e)).arg(t);
                         });
        return true;
    }
};

clsP50XGespraech::Einstellungen Vorgaben(const QString& bibliothek)
{
    return bibliothek == QLatin1String("Pellora") ? Pellora::frmInterface::P50XEinstellungen()
                                                  : Tesmora::clsIntellibox::P50XEinstellungen();
}
}

class tst_P50XGespraech : public QObject
{
    Q_OBJECT

private:
    static void Bibliotheken()
    {
        QTest::addColumn<QString>("bibliothek");
        QTest::newRow("Pellora") << QStringLiteral("Pellora");
        QTest::newRow("Tesmora") << QStringLiteral("Tesmora");
    }

private Q_SLOTS:
    void zeitueberschreitung_data()
    {
        QTest::addColumn<QString>("bibliothek");
        QTest::addColumn<int>("ms");
        QTest::newRow("Pellora") << QStringLiteral("Pellora") << 500;
        QTest::newRow("Tesmora") << QStringLiteral("Tesmora") << 300;
    }
    void zeitueberschreitung()
    {
        // Pellora waits 0.5 s for an answer, Tesmora 0.3 s; the conversation
        // reads a missing answer as -1 for both (Tesmora's driver makes it 0).
        QFETCH(QString, bibliothek);
        QFETCH(int, ms);
        Gespraechsstand s;
        QVERIFY(s.Starten(Vorgaben(bibliothek)));
        QCOMPARE(s.gespraech->NotAUS(), 0);
        s.ib.sim.setStumm(true);
        const qint64 vorher = s.gespraech->Gewartet();
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(s.gespraech->NotAUS(), -1);
        // It waits out its time, on the real line, once.
        QVERIFY2(uhr.elapsed() >= ms - 20, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(s.gespraech->Gewartet() - vorher, qint64(ms));
        QVERIFY(s.gespraech->ZuletztGesendet());
        QCOMPARE(s.ib.Befehle(), (QList<QByteArray>{ Bytes({ 'x', 0xA6 }), Bytes({ 'x', 0xA6 }) }));
    }

    void rueckmeldungUnvollstaendig_data()
    {
        QTest::addColumn<QString>("bibliothek");
        QTest::addColumn<QByteArray>("antwort");
        for (const char* b : { "Pellora", "Tesmora" }) {
            QTest::addRow("%s, ohne Datenbytes", b) << QString::fromLatin1(b) << Bytes({ 1 });
            QTest::addRow("%s, ein Datenbyte", b) << QString::fromLatin1(b) << Bytes({ 1, 0x80 });
        }
    }
    void rueckmeldungUnvollstaendig()
    {
        // The data bytes of a module time out: no S88 with the time-out in it
        // (as -1 it would report contacts occupied, as 0 free); the module
        // keeps its last state, and the line is back in step.
        QFETCH(QString, bibliothek);
        QFETCH(QByteArray, antwort);
        Gespraechsstand s;
        QVERIFY(s.Starten(Vorgaben(bibliothek)));
        s.ib.ib.AntwortErsetzen(0xCB, antwort);
        s.ib.ib.Kontakt(1, true);
        s.gespraech->Auslesen();
        QCOMPARE(s.eintraege, QStringList{ QStringLiteral("Status:Rückmeldemodul 1 antwortet nicht vollständig "
                                                          "(Zeitüberschreitung); sein letzter Zustand bleibt.") });
        s.eintraege.clear();
        s.ib.ib.S88(4, 0x12, 0x34);
        s.gespraech->Auslesen();
        QCOMPARE(s.eintraege, QStringList{ QStringLiteral("S88:4,18,52") });
    }

    void portLosgelassenImPoll_data() { Bibliotheken(); }
    void portLosgelassenImPoll()
    {
        // A handler lets go of the port in the middle of a poll (the driver
        // went offline): the poll ends there; nothing more is read, written
        // or reported, and the next poll does nothing.
        QFETCH(QString, bibliothek);
        Gespraechsstand s;
        QVERIFY(s.Starten(Vorgaben(bibliothek)));
        clsP50XGespraech* g = s.gespraech.get();
        QObject::connect(g, &clsP50XGespraech::S88, g, [g] { g->setSchnittstelle(nullptr); });
        s.ib.ib.S88(1, 1, 0);
        s.ib.ib.S88(2, 2, 0);
        s.ib.ib.Alarm(300);
        s.ib.Leeren();
        s.gespraech->Auslesen();
        QCOMPARE(s.eintraege, QStringList{ QStringLiteral("S88:1,1,0") });
        s.gespraech->Auslesen();
        QCOMPARE(s.gespraech->NotAUS(), -1);
        QTest::qWait(50);
        QCOMPARE(s.ib.ib.Befehle(), (QList<QByteArray>{ Bytes({ 'x', 0xC8 }), Bytes({ 'x', 0xCB }) }));
        QCOMPARE(s.eintraege.size(), 1);
    }
};

RALVENTO_TEST_MAIN(tst_P50XGespraech)
#include "tst_P50XGespraech.moc"
