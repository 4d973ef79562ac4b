// Locomotives end to end: a locomotive driven through its record ramps and
// reverses on the main window's central timer, and its commands go through
// the address registry, the router, the device and the real driver plugins
// (Tesmora's Märklin interface, Pellora's Intellibox) out as bytes onto a
// pseudo-terminal, where the command-station simulator reads them. Each
// change of the actual step is one command with the protocol's bytes, no step
// outside 0 .. 14 reaches the line, and the locomotive states the Intellibox
// reports come back into the records. The same from the throttle windows: a
// momentary function key is two commands, and a state the command station
// reports shows in every throttle on the address.

#include "Testumgebung.h"
#include "tests/locos/SimulatorTestbett.h"

#include "app/clsDateiLeser.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/clsLoksteuerung.h"
#include "locos/colLokVerzoe.h"
#include "locos/colLoks.h"
#include "locos/ui/clsLcdLabel.h"
#include "locos/ui/frmFahrpult.h"

#include <QPushButton>
#include <QSlider>

#include <QTreeWidgetItem>

#include <memory>

namespace {
constexpr int Adresse = 3;
}

class tst_LokSimulator : public QObject
{
    Q_OBJECT

private:
    clsSimulatorTestbett t;
    clsTestMaerklin* m = nullptr;
    clsTestIntellibox* ib = nullptr;
    clsSkriptDialoge* dialoge = nullptr;
    mdiKelm* fenster = nullptr;

    clsSenden* Router() { return t.Router(); }
    clsLokomotiven* Verwaltung() { return (*t.app)->Lokomotiven(); }
    bool Verbinden(bool maerklin) { return t.Verbinden(maerklin); }

    // The locomotive commands on the line since the last Leeren: the
    // Märklin interface's speed, direction and function commands (each with
    // its address byte), or the Intellibox's XLok commands.
    QList<QByteArray> Lokbefehle(bool maerklin) const
    {
        if (!maerklin)
            return ib->Befehle(0x80);
        QList<QByteArray> e;
        for (const QByteArray& b : m->Befehle())
            if (b.size() == 2 && quint8(b.at(0)) < 80)
                e << b;
        return e;
    }

    // What the protocol sends for one locomotive command at the address:
    // the Märklin interface gets the direction change (15) before a stop in
    // a new direction, the step (16 added for the light) and the functions
    // (64 and F1 to F4); the Intellibox gets step × 9 and the flags
    // 0xC0, 0x20 when the locomotive runs forward, 0x10 for the light and
    // F1 to F4.
    static QList<QByteArray> Protokoll(bool maerklin, int stufe, bool rueckwaerts, bool licht, int f, bool wende)
    {
        if (maerklin) {
            QList<QByteArray> b;
            if (wende)
                b << Bytes({15 + (licht ? 16 : 0), Adresse});
            b << Bytes({stufe + (licht ? 16 : 0), Adresse}) << Bytes({64 + f, Adresse});
            return b;
        }
        const int flags = 0xC0 + (rueckwaerts ? 0 : 0x20) + (licht ? 0x10 : 0) + f;
        return {Bytes({0x78, 0x80, Adresse, 0, stufe * 9, flags})};
    }

    static void BeideZentralen() { clsSimulatorTestbett::BeideZentralen(); }

    // A locomotive on the address of the tests, and its throttle window.
    clsLok* NeueLok(const QString& key)
    {
        clsLok* lok = Verwaltung()->Loks()->Add(key);
        lok->setMaxSpeed(14);
        lok->setDekodertyp(9);
        lok->setAdresse(Adresse);
        return lok;
    }
    frmFahrpult* Fahrpult(const QString& key)
    {
        Verwaltung()->LokSteuern(key);
        for (frmFahrpult* f : fenster->findChildren<frmFahrpult*>())
            if (f->ParentClass() && f->ParentClass()->Key() == key)
                return f;
        return nullptr;
    }

    // Waits until the line holds as many commands as expected, and a while
    // longer for any that should not come.
    QList<QByteArray> Abwarten(bool maerklin, int anzahl)
    {
        QTest::qWaitFor([&] { return Lokbefehle(maerklin).size() >= anzahl; }, 5000);
        QTest::qWait(300);
        return Lokbefehle(maerklin);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(t.Starten());
        m = t.m.get();
        ib = t.ib.get();
        dialoge = t.dialoge.get();
    }

    void cleanupTestCase() { t.Beenden(); }

    void init()
    {
        t.Vorbereiten();
        fenster = t.fenster.get();
    }

    void cleanup() { t.Aufraeumen(); }

    void rampeUndRichtungswechsel_data() { BeideZentralen(); }
    void rampeUndRichtungswechsel()
    {
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        clsLok* lok = Verwaltung()->Loks()->Add(QStringLiteral("L1"));
        lok->setLoknummer(QStringLiteral("V 100 1023"));
        lok->setMinSpeed(3);
        lok->setMaxSpeed(12);
        lok->setBeschleuigung(1);
        lok->setAdresse(Adresse);
        lok->setF2(true);

        // The address in the main window's tree.
        QTreeWidgetItem* knoten = fenster->Knoten(QStringLiteral("L0003"));
        QVERIFY(knoten);
        QCOMPARE(knoten->text(0), QStringLiteral("Adr:    3"));
        QCOMPARE(knoten->parent(), fenster->Knoten(QStringLiteral("Loks")));
        QCOMPARE(fenster->Knoten(QStringLiteral("L1"))->text(0), QStringLiteral("V 100 1023"));

        // Up to 6 on the central timer: one command per step.
        lok->setSollSpeed(6);
        QTRY_COMPARE(lok->IstSpeed(), qint16(6));
        QTRY_COMPARE(Verwaltung()->LokVerzoe()->Count(), 0);
        QList<QByteArray> erwartet;
        for (int stufe : {3, 4, 5, 6})
            erwartet << Protokoll(maerklin, stufe, false, false, 2, false);
        QCOMPARE(Abwarten(maerklin, int(erwartet.size())), erwartet);

        // A direction change brakes along the ramp; at standstill the one
        // command for step 0 carries the new direction.
        m->Leeren();
        ib->Leeren();
        lok->setSollRichtungWechseln(true);
        QTRY_VERIFY(lok->Richtung());
        QTRY_COMPARE(Verwaltung()->LokVerzoe()->Count(), 0);
        erwartet.clear();
        for (int stufe : {5, 4, 3})
            erwartet << Protokoll(maerklin, stufe, false, false, 2, false);
        erwartet << Protokoll(maerklin, 0, true, false, 2, true);
        QCOMPARE(Abwarten(maerklin, int(erwartet.size())), erwartet);
        if (maerklin) {
            QVERIFY(!m->m.Vorwaerts(Adresse));
            QCOMPARE(m->m.Fahrstufe(Adresse), 0);
            QCOMPARE(m->m.Funktionen(Adresse), 2);
        }

        // Off again backwards, with the light.
        m->Leeren();
        ib->Leeren();
        lok->setFunktion(true);
        lok->setSollSpeed(4);
        QTRY_COMPARE(lok->IstSpeed(), qint16(4));
        erwartet = Protokoll(maerklin, 3, true, true, 2, false) + Protokoll(maerklin, 4, true, true, 2, false);
        QCOMPARE(Abwarten(maerklin, int(erwartet.size())), erwartet);
        if (maerklin) {
            QCOMPARE(m->m.Fahrstufe(Adresse), 4);
            QVERIFY(m->m.Licht(Adresse));
        }
        QVERIFY(dialoge->Meldungen().isEmpty());
    }

    void keineStufeAusserhalb_data() { BeideZentralen(); }
    void keineStufeAusserhalb()
    {
        // A locomotive file with MaxSpeed 20: on the Märklin interface step
        // 15 would turn the locomotive, and 17 with the light (33) would
        // throw turnout 3. Every step goes out as 14 at most.
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        clsDateiLeser datei;
        datei.Inhalt("\"L7\",3,0,\"E 94\",0,2,20,\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,#FALSE#,\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                     "#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n");
        clsLok* lok = Verwaltung()->Loks()->Add(colLoks::Laden, &datei);
        QVERIFY(lok);
        QCOMPARE(lok->MaxSpeed(), qint16(14));
        lok->setFunktion(true);
        lok->setSollSpeed(17);
        QCOMPARE(lok->IstSpeed(), qint16(14));
        // A throttle that asks the registry directly fares no different.
        Router()->LokSteuerung()->Steuern(Adresse, 17, false, true, false, false, false, false, false);
        const QList<QByteArray> erwartet = Protokoll(maerklin, 14, false, true, 0, false);
        QCOMPARE(Abwarten(maerklin, 2 * int(erwartet.size())), erwartet + erwartet);
        if (maerklin) {
            // Nothing else reached the interface: no turnout, stop or go.
            QCOMPARE(m->Befehle(), erwartet + erwartet);
            QCOMPARE(m->m.Weiche(Adresse), -1);
            QCOMPARE(m->m.Fahrstufe(Adresse), 14);
        }
    }

    void gemeldeterZustand()
    {
        // The Intellibox reports a locomotive that was driven on its own
        // keys: both records on the address take the state, and nothing is
        // sent back.
        QVERIFY2(Verbinden(false), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        clsLok* a = Verwaltung()->Loks()->Add(QStringLiteral("L1"));
        a->setMinSpeed(2);
        a->setMaxSpeed(14);
        a->setBeschleuigung(2);
        a->setAdresse(Adresse);
        clsLok* b = Verwaltung()->Loks()->Add(QStringLiteral("L2"));
        b->setMaxSpeed(14);
        b->setAdresse(Adresse);
        ib->ib.Lok(Adresse, 63, false, true, 0b0101, 8);
        QTRY_COMPARE(a->IstSpeed(), qint16(7));
        for (clsLok* lok : {a, b}) {
            QCOMPARE(lok->SollSpeed(), qint16(7));
            QCOMPARE(lok->IstSpeed(), qint16(7));
            QVERIFY(!lok->Richtung());
            QVERIFY(lok->Funktion());
            QVERIFY(lok->F1() && !lok->F2() && lok->F3() && !lok->F4());
        }
        ib->ib.Lok(Adresse, 0, true, false, 0, 0);
        QTRY_VERIFY(b->Richtung());
        QCOMPARE(a->IstSpeed(), qint16(0));
        QVERIFY(!a->Funktion() && !a->F1());
        QTest::qWait(300);
        QVERIFY(Lokbefehle(false).isEmpty());
        QCOMPARE(Verwaltung()->LokVerzoe()->Count(), 0);
    }

    void momentfunktionImFahrpult_data() { BeideZentralen(); }
    void momentfunktionImFahrpult()
    {
        // F2 is a momentary function: one click, two commands (F2 on, then
        // off again), and it ends as it was.
        QFETCH(bool, maerklin);
        QVERIFY2(Verbinden(maerklin), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        clsLok* lok = NeueLok(QStringLiteral("L1"));
        lok->setMomentF2(true);
        lok->setF1(true);
        frmFahrpult* f = Fahrpult(QStringLiteral("L1"));
        QVERIFY(f);
        f->cmdF[1]->click();
        const QList<QByteArray> erwartet =
            Protokoll(maerklin, 0, false, false, 3, false) + Protokoll(maerklin, 0, false, false, 1, false);
        QCOMPARE(Abwarten(maerklin, int(erwartet.size())), erwartet);
        QVERIFY(!lok->F2());
        QVERIFY(f->picF[1]->isHidden());
        QVERIFY(!f->picF[0]->isHidden());
        if (maerklin)
            QCOMPARE(m->m.Funktionen(Adresse), 1);

        // The speed control drives the locomotive on the line.
        m->Leeren();
        ib->Leeren();
        f->updSpeed->setValue(5);
        QCOMPARE(Abwarten(maerklin, int(Protokoll(maerklin, 5, false, false, 1, false).size())),
                 Protokoll(maerklin, 5, false, false, 1, false));
        QVERIFY(dialoge->Meldungen().isEmpty());
    }

    void gemeldeterZustandInBeidenFahrpulten()
    {
        // Two locomotives on one address, both throttles open: what the
        // Intellibox reports shows in both, and nothing is sent back.
        QVERIFY2(Verbinden(false), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        NeueLok(QStringLiteral("L1"));
        NeueLok(QStringLiteral("L2"));
        frmFahrpult* a = Fahrpult(QStringLiteral("L1"));
        frmFahrpult* b = Fahrpult(QStringLiteral("L2"));
        QVERIFY(a && b && a != b);
        ib->ib.Lok(Adresse, 63, true, true, 0b0101, 8);
        QTRY_COMPARE(b->lblFahrstufe->text(), QStringLiteral("7 "));
        for (frmFahrpult* f : {a, b}) {
            QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("7 "));
            QCOMPARE(f->lblSoll->text(), QStringLiteral("7"));
            QCOMPARE(f->updSpeed->value(), 7);
            QVERIFY(f->lblUp->isHidden() && f->lblDown->isHidden());
            QVERIFY(f->picVorwaerts->isHidden() && !f->picRueckwaerts->isHidden());
            QVERIFY(!f->picFunktion->isHidden());
            QCOMPARE((QList<bool>{!f->picF[0]->isHidden(), !f->picF[1]->isHidden(), !f->picF[2]->isHidden(),
                                  !f->picF[3]->isHidden()}),
                     (QList<bool>{true, false, true, false}));
            QCOMPARE(f->Tastenbild(1), int(clsFahrpult::BildAn));
        }
        QTest::qWait(300);
        QVERIFY(Lokbefehle(false).isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_LokSimulator)
#include "tst_LokSimulator.moc"
