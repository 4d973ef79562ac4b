// Loading the Pellora and Tesmora libraries as plugins and creating their
// drivers by class identity, as the program does; the drivers then work
// through their class interfaces alone.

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

// Asks the loader for libraries and drivers by class identity and checks what comes back through
// the class interfaces. The slots that run a driver start a simulator on port 1, set the port at
// the driver, go online and compare the bytes the simulator received and the events the protocol
// recorded. Two of them lend the loader a message service that lives on their own stack and
// withdraw it at the end.
class tst_TreiberPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suchordner()
    {
        const QStringList ordner = clsTreiberLader::Suchordner();
        QVERIFY(!ordner.isEmpty());
        // The application's own folder has to come first, while the build's binary folder may
        // stand at any place. Both are made absolute because the entries are compared as text.
        QCOMPARE(ordner.first(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
        QVERIFY(ordner.contains(QDir(QStringLiteral(RALVENTO_BINORDNER)).absolutePath()));
    }

    void intelliboxNachKlassenidentitaet()
    {
        const QString bibliothek = clsTreiberLader::Bibliothek(clsTreiberKlassen::Intellibox());
        QVERIFY2(!bibliothek.isEmpty(), "Pellora nicht gefunden");
        QCOMPARE(QFileInfo(bibliothek).fileName(), QStringLiteral("libpellora.so"));

        QString fehler;
        // On failure the pointer is null and fehler holds the reason, which QVERIFY2 prints. The
        // caller owns the object.
        std::unique_ptr<::Intellibox> ib(clsTreiberLader::Erzeugen<::Intellibox>(clsTreiberKlassen::Intellibox(), &fehler));
        QVERIFY2(ib, qPrintable(fehler));
        // The pointer has the type of the interface; the meta object names the class that was
        // really created, here the library's own.
        QCOMPARE(QString::fromLatin1(ib->metaObject()->className()), QStringLiteral("Pellora::Intellibox"));
        QVERIFY(!ib->Online());
        // A new driver has neither port nor speed, so the slots that go online set both first. The
        // cast gives both sides of QCOMPARE the same type.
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
        // Just the beginning is compared, so the message may go on after this sentence.
        QVERIFY2(fehler.startsWith(QStringLiteral("Für die Treiberklasse {00000000-0000-0000-0000-000000000000} "
                                                  "wurde keine Treiberbibliothek gefunden.")),
                 qPrintable(fehler));
    }

    void falscheSchnittstelle()
    {
        // The object of a class identity that is not an Intellibox is refused
        // by the typed creation.
        QString fehler;
        // The same identity yields a driver when ::Intellibox is asked for, so the requested type
        // alone causes the refusal.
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
        // Attached before going online, as the status texts of the connection would be missed
        // otherwise.
        clsEreignisProtokoll protokoll(ib.get());
        ib->setComPort(1);
        ib->setBaudrate(9600);
        ib->setOnline(true);
        QVERIFY(ib->Online());
        QVERIFY(protokoll.Status().contains(QStringLiteral("Initialization complete!")));
        // The simulator was made with 2400 and now has to report the speed set at the driver.
        QCOMPARE(sim.ib.Baudrate(), 9600);
        sim.Leeren();
        ib->Lokbefehl(3, 20, true, false, 5, true);
        // Address 3 arrives as 0x03 0x00, low byte first, and the value 20 as 0x14. Befehle()
        // selects by the byte that follows 0x78.
        QCOMPARE(sim.Befehle(0x80), QList<QByteArray>{ Bytes({ 0x78, 0x80, 0x03, 0x00, 0x14, 0xE5 }) });
        sim.ib.Kontakt(3, true);
        // Contact 3 shows as 32, which is 0x80 shifted right by two. The event comes in through
        // the event loop, hence the waiting check.
        QTRY_VERIFY(protokoll.Eintraege.contains(QStringLiteral("S88:1,32,0")));
        ib->setOnline(false);

        // A failure inside the library shows its message through the
        // program's service.
        clsSerielleSchnittstelle::setGeraetepfad(2, FehlendesGeraet(2));
        // The driver is offline by now, and port 2 has just been pointed at a missing device, so
        // this connection must fail.
        ib->setComPort(2);
        ib->setOnline(true);
        QVERIFY(!ib->Online());
        // The whole list is compared: the successful connection before must have left no message.
        QCOMPARE(meldungen.Texte(), QStringList{ SchnittstelleFehlt(2, FehlendesGeraet(2))
                                                 + QStringLiteral("\nVersuchen Sie evtl. einen anderen COM-Port") });
        // The driver goes first, while the service still exists; then the loader gives up its
        // pointer before the local object ends.
        ib.reset();
        clsTreiberLader::setMeldungen(nullptr);
    }

    void tesmoraNachKlassenidentitaet()
    {
        // One library serves both classes.
        const QString bibliothek = clsTreiberLader::Bibliothek(clsTreiberKlassen::clsMaerklin());
        QVERIFY2(!bibliothek.isEmpty(), "Tesmora nicht gefunden");
        QCOMPARE(QFileInfo(bibliothek).fileName(), QStringLiteral("libtesmora.so"));
        QCOMPARE(clsTreiberLader::Bibliothek(clsTreiberKlassen::clsIntellibox()), bibliothek);

        QString fehler;
        std::unique_ptr<::clsMaerklin> m(
            clsTreiberLader::Erzeugen<::clsMaerklin>(clsTreiberKlassen::clsMaerklin(), &fehler));
        QVERIFY2(m, qPrintable(fehler));
        QCOMPARE(QString::fromLatin1(m->metaObject()->className()), QStringLiteral("Tesmora::clsMaerklin"));
        QVERIFY(!m->Online());
        QCOMPARE(m->S88Module(), qint16(0));
        QCOMPARE(m->ComPort(), 0);

        std::unique_ptr<::clsIntellibox> ib(
            clsTreiberLader::Erzeugen<::clsIntellibox>(clsTreiberKlassen::clsIntellibox(), &fehler));
        QVERIFY2(ib, qPrintable(fehler));
        QCOMPARE(QString::fromLatin1(ib->metaObject()->className()), QStringLiteral("Tesmora::clsIntellibox"));
        QVERIFY(!ib->Online());
        QCOMPARE(ib->Baudrate(), 0);

        // The two classes and Pellora's driver are not interchangeable.
        QVERIFY(!clsTreiberLader::Erzeugen<::Intellibox>(clsTreiberKlassen::clsIntellibox(), &fehler));
        // This identity has just produced a ::clsIntellibox, so null means the wrong type and not
        // a missing library.
        QVERIFY(!clsTreiberLader::Erzeugen<::clsMaerklin>(clsTreiberKlassen::clsIntellibox(), &fehler));
        QVERIFY(!clsTreiberLader::Erzeugen<::clsIntellibox>(clsTreiberKlassen::Intellibox(), &fehler));
    }

    void maerklinAusDemPluginFaehrt()
    {
        clsTestMaerklin sim;
        QVERIFY(sim.Starten(1));
        // The contact is set before the driver connects. 0x40 on module 2 is the 64 in the event
        // expected below.
        sim.m.S88(2, 0x40, 0);
        clsTestMeldungen meldungen;
        clsTreiberLader::setMeldungen(&meldungen);

        std::unique_ptr<::clsMaerklin> m(clsTreiberLader::Erzeugen<::clsMaerklin>(clsTreiberKlassen::clsMaerklin()));
        QVERIFY(m);
        clsEreignisProtokoll protokoll(m.get());
        // The contact sits on module 2, so the driver has to know of two modules.
        m->setS88Module(2);
        m->setComPort(1);
        m->setOnline(true);
        QVERIFY(m->Online());
        QCOMPARE(protokoll.Status(), (QStringList{ QStringLiteral("Verbindungsaufbau"), QStringLiteral("Verbunden") }));
        m->LokBefehl(5, 0, true, true, 3, true);
        m->Weichenbefehl(12, 1, 0);
        // The locomotive command becomes three commands ending in address 5, the turnout command
        // two: 0x21 with 0x0C for turnout 12, then 0x20 alone. Comparing the whole list also
        // checks the order and that nothing else was sent.
        QTRY_COMPARE(sim.Befehle(), (QList<QByteArray>{ Bytes({ 0x1F, 0x05 }), Bytes({ 0x10, 0x05 }),
                                                        Bytes({ 0x43, 0x05 }), Bytes({ 0x21, 0x0C }), Bytes({ 0x20 }) }));
        QTRY_VERIFY(protokoll.Eintraege.contains(QStringLiteral("S88:2,64,0")));
        // One turnout command is reported twice with the same values; the list constructor makes
        // two equal entries.
        QCOMPARE(protokoll.Art(QStringLiteral("Weiche")), QStringList(2, QStringLiteral("Weiche:12,1")));
        m->setOnline(false);
        QVERIFY(!m->Online());

        // A failure inside the library shows its message through the
        // program's service.
        clsSerielleSchnittstelle::setOhneCTSEingestellt(1, false);
        // The simulator still runs on port 1. Since the connection that worked, just the CTS
        // setting of the port has changed.
        m->setOnline(true);
        QVERIFY(!m->Online());
        QCOMPARE(meldungen.Texte(), QStringList{ QStringLiteral("Das Interface reagiert nicht!\n"
                                                                "Überprüfen Sie den richtigen Anschluss!") });
        QCOMPARE(meldungen.Eintraege[0].titel, QStringLiteral("Tesmora"));
        m.reset();
        clsTreiberLader::setMeldungen(nullptr);
    }

    void tesmoraIntelliboxAusDemPluginFaehrt()
    {
        // Real pauses: the library's own copy of the driver is not scaled.
        clsTestIntellibox sim(2400);
        QVERIFY(sim.Starten(1));
        std::unique_ptr<::clsIntellibox> ib(
            clsTreiberLader::Erzeugen<::clsIntellibox>(clsTreiberKlassen::clsIntellibox()));
        QVERIFY(ib);
        clsEreignisProtokoll protokoll(ib.get());
        ib->setComPort(1);
        ib->setBaudrate(9600);
        ib->setOnline(true);
        QVERIFY(ib->Online());
        QVERIFY(ib->P50());
        // Other status texts may come before it, so the last one is compared.
        QCOMPARE(protokoll.Status().last(), QStringLiteral("Initialization complete!"));
        QCOMPARE(sim.ib.Baudrate(), 9600);
        sim.Leeren();
        QCOMPARE(ib->Halt(), qint16(0));
        QCOMPARE(sim.Befehle(0xA5), QList<QByteArray>{ Bytes({ 0x78, 0xA5 }) });
        sim.ib.Kontakt(3, true);
        QTRY_VERIFY(protokoll.Eintraege.contains(QStringLiteral("S88:1,32,0")));
        ib->setOnline(false);
        QCOMPARE(protokoll.Status().last(), QStringLiteral("IB disconnected"));
    }
};

// The .moc include has to follow the classes: they are declared with Q_OBJECT in a source file,
// and their meta objects are compiled in here.
RALVENTO_TEST_MAIN(tst_TreiberPlugin)
#include "tst_TreiberPlugin.moc"
