// Loading the Pellora library as a plugin and creating its driver by class
// identity, as the program does; the driver then works through its class
// interface alone.

#include "Testumgebung.h"
#include "drivers/common/clsTreiberKlassen.h"
#include "drivers/common/clsTreiberLader.h"
#include "tests/drivers/TreiberTestbett.h"

#include <QDir>
#include <QFileInfo>

// A class interface that no library serves.
class clsTreiberLaderTest : public QObject
{
    Q_OBJECT
};

class tst_TreiberPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suchordner()
    {
        const QStringList ordner = clsTreiberLader::Suchordner();
        QVERIFY(!ordner.isEmpty());
        QCOMPARE(ordner.first(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
        QVERIFY(ordner.contains(QDir(QStringLiteral(RALVENTO_BINORDNER)).absolutePath()));
    }

    void intelliboxNachKlassenidentitaet()
    {
        const QString bibliothek = clsTreiberLader::Bibliothek(clsTreiberKlassen::Intellibox());
        QVERIFY2(!bibliothek.isEmpty(), "Pellora nicht gefunden");
        QCOMPARE(QFileInfo(bibliothek).fileName(), QStringLiteral("libpellora.so"));

        QString fehler;
        std::unique_ptr<::Intellibox> ib(clsTreiberLader::Erzeugen<::Intellibox>(clsTreiberKlassen::Intellibox(), &fehler));
        QVERIFY2(ib, qPrintable(fehler));
        QCOMPARE(QString::fromLatin1(ib->metaObject()->className()), QStringLiteral("Pellora::Intellibox"));
        QVERIFY(!ib->Online());
        QCOMPARE(ib->ComPort(), qint16(0));
        QCOMPARE(ib->Baudrate(), 0);
        // Lower case identity works as well.
        std::unique_ptr<QObject> zweites(clsTreiberLader::Erzeugen(clsTreiberKlassen::Intellibox().toLower()));
        QVERIFY(zweites);
    }

    void unbekannteKlasse()
    {
        QString fehler;
        QVERIFY(!clsTreiberLader::Erzeugen(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), &fehler));
        QVERIFY2(fehler.startsWith(QStringLiteral("Für die Treiberklasse {00000000-0000-0000-0000-000000000000} "
                                                  "wurde keine Treiberbibliothek gefunden.")),
                 qPrintable(fehler));
    }

    void falscheSchnittstelle()
    {
        // The object of a class identity that is not an Intellibox is refused
        // by the typed creation.
        QString fehler;
        QVERIFY(!clsTreiberLader::Erzeugen<clsTreiberLaderTest>(clsTreiberKlassen::Intellibox(), &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("hat nicht die Schnittstelle clsTreiberLaderTest")), qPrintable(fehler));
    }

    void treiberAusDemPluginFaehrt()
    {
        // Through the plugin: connect to the simulator, send a command, get an
        // event; the program's message service reaches the library.
        clsTestIntellibox sim(2400);
        QVERIFY(sim.Starten(1));
        clsTestMeldungen meldungen;
        clsTreiberLader::setMeldungen(&meldungen);

        std::unique_ptr<::Intellibox> ib(clsTreiberLader::Erzeugen<::Intellibox>(clsTreiberKlassen::Intellibox()));
        QVERIFY(ib);
        clsEreignisProtokoll protokoll(ib.get());
        ib->setComPort(1);
        ib->setBaudrate(9600);
        ib->setOnline(true);
        QVERIFY(ib->Online());
        QVERIFY(protokoll.Status().contains(QStringLiteral("Initialization complete!")));
        QCOMPARE(sim.ib.Baudrate(), 9600);
        sim.Leeren();
        ib->Lokbefehl(3, 20, true, false, 5, true);
        QCOMPARE(sim.Befehle(0x80), QList<QByteArray>{ Bytes({ 0x78, 0x80, 0x03, 0x00, 0x14, 0xE5 }) });
        sim.ib.Kontakt(3, true);
        QTRY_VERIFY(protokoll.Eintraege.contains(QStringLiteral("S88:1,32,0")));
        ib->setOnline(false);

        // A failure inside the library shows its message through the
        // program's service.
        clsSerielleSchnittstelle::setGeraetepfad(2, FehlendesGeraet(2));
        ib->setComPort(2);
        ib->setOnline(true);
        QVERIFY(!ib->Online());
        QCOMPARE(meldungen.Texte(), QStringList{ QStringLiteral("Die Schnittstelle %1 gibt es nicht.\n"
                                                                "Versuchen Sie evtl. einen anderen COM-Port")
                                                 .arg(FehlendesGeraet(2)) });
        ib.reset();
        clsTreiberLader::setMeldungen(nullptr);
    }
};

RALVENTO_TEST_MAIN(tst_TreiberPlugin)
#include "tst_TreiberPlugin.moc"
