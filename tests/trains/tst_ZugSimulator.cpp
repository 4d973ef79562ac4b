// Trains end to end: the train speed commands and the delayed departures
// drive every locomotive of a train through its record, the ramps on the main
// window's central timer, the address registry, the router, the device and
// the real driver plugins (Tesmora's Märklin interface, Pellora's Intellibox)
// onto a pseudo-terminal, where the command-station simulator reads the
// bytes. A deleted train's departure never reaches the line. The train
// throttle's "Speed" ramps each locomotive with its own commands; a step
// typed into its window goes out once, when the entry is finished.

#include "Testumgebung.h"
#include "tests/locos/SimulatorTestbett.h"

#include "app/clsUhr.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLokVerzoe.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugFahrpult.h"

#include <QApplication>
#include <QSpinBox>
#include <QToolButton>

#include <memory>

class tst_ZugSimulator : public QObject
{
    Q_OBJECT

private:
    clsSimulatorTestbett t;

    clsZugverwaltung* Verwaltung() { return (*t.app)->Zugverwaltung(); }
    bool Verbinden(bool maerklin) { return t.Verbinden(maerklin); }

    // The speed steps sent for an address since the last Leeren: the
    // Märklin interface's speed commands (the function and direction
    // commands left out), the Intellibox's XLok commands (step × 9).
    QList<int> Stufen(bool maerklin, int adresse) const
    {
        QList<int> stufen;
        if (maerklin) {
            for (const QByteArray& b : t.m->Befehle())
                if (b.size() == 2 && quint8(b.at(1)) == adresse && quint8(b.at(0)) < 64 && (quint8(b.at(0)) & 15) != 15)
                    stufen << (quint8(b.at(0)) & 15);
        } else {
            for (const QByteArray& b : t.ib->Befehle(0x80))
                if (b.size() >= 6 && quint8(b.at(2)) == adresse)
                    stufen << quint8(b.at(4)) / 9;
        }
        return stufen;
    }

    // A train with a locomotive at address 3 (no momentum, MaxSpeed 14) and
    // one at address 4 (momentum 1, MinSpeed 3, MaxSpeed 6), its maximum 5.
    clsZug* Zug(qint32 nummer, qint16 erste, qint16 zweite)
    {
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), nummer);
        zug->setMaxSpeed(5);
        colLoks* loks = (*t.app)->Lokomotiven()->Loks();
        clsLok* a = loks->Add(QStringLiteral("L%1").arg(erste));
        a->setMaxSpeed(14);
        a->setAdresse(erste);
        clsLok* b = loks->Add(QStringLiteral("L%1").arg(zweite));
        b->setMinSpeed(3);
        b->setMaxSpeed(6);
        b->setBeschleuigung(1);
        b->setAdresse(zweite);
        for (clsLok* lok : {a, b}) {
            zug->ZugLoks()->Add(lok, lok->Key());
            lok->setZug(zug);
        }
        return zug;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(t.Starten()); }
    void cleanupTestCase() { t.Beenden(); }

    void init()
    {
        t.Vorbereiten();
        Verwaltung()->Basiszugarten();
    }

    void cleanup() { t.Aufraeumen(); }

    void zugFaehrtUndHaelt_data() { clsSimulatorTestbett::BeideZentralen(); }
    void zugFaehrtUndHaelt()
    {
        // Code 6: the first locomotive to the train's maximum at once, the
        // second up its ramp to its own; code 1 stops both, the second down
        // its ramp. Each step one command.
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(t.dialoge->Meldungen().join(QLatin1Char('|'))));
        clsZug* zug = Zug(203, 3, 4);
        clsLok* b = zug->ZugLoks()->Lok(2);

        Verwaltung()->ZugGeschwindigkeit(zug, clsZugverwaltung::Fahren, 0);
        QTRY_COMPARE(b->IstSpeed(), qint16(5));
        QTRY_COMPARE((*t.app)->Lokomotiven()->LokVerzoe()->Count(), 0);
        QTRY_COMPARE(Stufen(maerklin, 4), (QList<int>{3, 4, 5}));
        QCOMPARE(Stufen(maerklin, 3), QList<int>{5});

        t.Leeren();
        Verwaltung()->ZugGeschwindigkeit(zug, clsZugverwaltung::Halt, 0);
        QTRY_COMPARE(b->IstSpeed(), qint16(0));
        QTRY_COMPARE(Stufen(maerklin, 4), (QList<int>{4, 3, 0}));
        QCOMPARE(Stufen(maerklin, 3), QList<int>{0});
        QVERIFY(t.dialoge->Meldungen().isEmpty());
    }

    void zugsteuerungSpeed_data() { clsSimulatorTestbett::BeideZentralen(); }
    void zugsteuerungSpeed()
    {
        // "Speed" of the train throttle: the first locomotive to 8 at once,
        // the second up its ramp to its own maximum 6, each with its own
        // commands.
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(t.dialoge->Meldungen().join(QLatin1Char('|'))));
        clsZug* zug = Zug(204, 3, 4);
        clsLok* b = zug->ZugLoks()->Lok(2);
        clsZugsteuerung* steuerung = Verwaltung()->Zugsteuerung();
        steuerung->Zugeintragen(zug->Key());
        steuerung->ZugSteuern(QStringLiteral("Speed"), 8);
        QTRY_COMPARE(b->IstSpeed(), qint16(6));
        QTRY_COMPARE((*t.app)->Lokomotiven()->LokVerzoe()->Count(), 0);
        QTRY_COMPARE(Stufen(maerklin, 4), (QList<int>{3, 4, 5, 6}));
        QCOMPARE(Stufen(maerklin, 3), QList<int>{8});
        QVERIFY(t.dialoge->Meldungen().isEmpty());
    }

    void tippenInDieFahrstufe_data() { clsSimulatorTestbett::BeideZentralen(); }
    void tippenInDieFahrstufe()
    {
        // "10" typed into the speed box of the window "Zugsteuerung": one
        // command with step 10 once Enter is pressed, none while typing;
        // a step typed and the box left goes out once too.
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(t.dialoge->Meldungen().join(QLatin1Char('|'))));
        clsZug* zug = Zug(205, 3, 4);
        clsZugsteuerung* steuerung = Verwaltung()->Zugsteuerung();
        steuerung->Zugeintragen(zug->Key());
        auto* f = dynamic_cast<frmZugFahrpult*>(steuerung->Fenster());
        QVERIFY(f);
        QApplication::setActiveWindow(f);
        f->updZugSpeed->setFocus();
        f->updZugSpeed->selectAll();
        QTest::keyClicks(f->updZugSpeed, QStringLiteral("10"));
        QTest::qWait(300);
        QVERIFY(Stufen(maerklin, 3).isEmpty());
        QTest::keyClick(f->updZugSpeed, Qt::Key_Return);
        QTRY_COMPARE(Stufen(maerklin, 3), QList<int>{10});
        QTest::qWait(300);
        QCOMPARE(Stufen(maerklin, 3), QList<int>{10});

        t.Leeren();
        f->updZugSpeed->selectAll();
        QTest::keyClicks(f->updZugSpeed, QStringLiteral("4"));
        f->cmdStop->setFocus();
        QTRY_COMPARE(Stufen(maerklin, 3), QList<int>{4});
        QTest::qWait(300);
        QCOMPARE(Stufen(maerklin, 3), QList<int>{4});
        QVERIFY(t.dialoge->Meldungen().isEmpty());
    }

    void verzoegerteAbfahrt_data() { clsSimulatorTestbett::BeideZentralen(); }
    void verzoegerteAbfahrt()
    {
        // Two trains registered to start a second from now; one is deleted
        // meanwhile. The other starts on the main window's timer once its
        // time has passed; nothing of the deleted one reaches the line.
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(t.dialoge->Meldungen().join(QLatin1Char('|'))));
        clsZug* faehrt = Zug(1, 3, 4);
        clsZug* geloescht = Zug(2, 5, 6);
        const QDateTime abfahrt = clsUhr::Jetzt().addSecs(1);
        Verwaltung()->ZugVerzoegerung()->ZugMelden(faehrt, clsZugverwaltung::Schleichen, abfahrt);
        Verwaltung()->ZugVerzoegerung()->ZugMelden(geloescht, clsZugverwaltung::Fahren, abfahrt);
        Verwaltung()->DeleteZug(geloescht->Key());
        QVERIFY(Stufen(maerklin, 3).isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(Stufen(maerklin, 3), QList<int>{2}, Testumgebung::Wache);
        QVERIFY(clsUhr::Jetzt() > abfahrt);
        QTRY_COMPARE(Stufen(maerklin, 4), (QList<int>{3, 4, 5}));
        QCOMPARE(Verwaltung()->ZugVerzoegerung()->VzZugliste()->Count(), 0);
        QTest::qWait(600);
        QVERIFY(Stufen(maerklin, 5).isEmpty());
        QVERIFY(Stufen(maerklin, 6).isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_ZugSimulator)
#include "tst_ZugSimulator.moc"
