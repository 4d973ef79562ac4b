// The event poll of the Pellora Intellibox driver against a simulated
// Intellibox: every event from XEvent and the event lists, the first poll
// with XSensOff, bounds against a faulty command station, garbage and
// silence on the line, and event handlers that act on the driver.

#include "Testumgebung.h"
#include "tests/drivers/TreiberTestbett.h"

using Pellora::frmInterface;

class tst_IntelliboxEreignisse : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsTestMeldungen> meldungen;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<Pellora::Intellibox> treiber;
    std::unique_ptr<clsEreignisProtokoll> protokoll;

    // A new station (prepared by vorher before the driver connects) and a
    // new driver connected to it.
    bool Neu(const std::function<void(clsSimIntellibox&)>& vorher = {})
    {
        protokoll.reset();
        treiber.reset();
        ib = std::make_unique<clsTestIntellibox>(2400);
        if (vorher)
            vorher(ib->ib);
        if (!ib->Starten(1))
            return false;
        treiber = std::make_unique<Pellora::Intellibox>();
        protokoll = std::make_unique<clsEreignisProtokoll>(treiber.get());
        treiber->setComPort(1);
        treiber->setBaudrate(19200);
        treiber->setOnline(true);
        return treiber->Online();
    }

    bool Bereit()
    {
        if (!QTest::qWaitFor([this] { return !ib->Befehle(0xC8).isEmpty(); }, 5000))
            return false;
        ib->Leeren();
        protokoll->Leeren();
        return true;
    }

    // The line still works: a turnout report comes through.
    bool LeitungInOrdnung()
    {
        protokoll->Leeren();
        ib->ib.Weiche(77, true);
        return QTest::qWaitFor(
            [this] { return protokoll->Eintraege.contains(QStringLiteral("Weiche:77,1")); }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        frmInterface::setPausenfaktor(0.01);
        meldungen = std::make_unique<clsTestMeldungen>();
        QVERIFY(Neu());
        QVERIFY(Bereit());
    }

    void cleanupTestCase()
    {
        protokoll.reset();
        treiber.reset();
        ib.reset();
    }

    void init()
    {
        if (!treiber || !treiber->Online()) {
            QVERIFY(Neu());
            QVERIFY(Bereit());
        }
        protokoll->Leeren();
        ib->Leeren();
    }

    void ersteAbfrageLiestXSensOff()
    {
        // The station knows two modules before the driver connects. The first
        // poll asks for all of them with XSensOff and reads its answer byte;
        // left unread, that byte would end the sensor list at once.
        QVERIFY(Neu([](clsSimIntellibox& s) {
            s.S88(2, 0x81, 0x01);
            s.S88(3, 0x00, 0xFF);
        }));
        QTRY_COMPARE(protokoll->Art(QStringLiteral("S88")),
                     (QStringList{ QStringLiteral("S88:2,129,1"), QStringLiteral("S88:3,0,255") }));
        const QList<QByteArray> befehle = ib->Befehle();
        const qsizetype sensOff = befehle.indexOf(Bytes({ 0x78, 0x99 }));
        QVERIFY(sensOff >= 0);
        QCOMPARE(befehle.value(sensOff + 1), Bytes({ 0x78, 0xCB }));
        QCOMPARE(ib->Befehle(0x99).size(), 1);
        QVERIFY(LeitungInOrdnung());
    }

    void xsensOffFalschBeantwortet()
    {
        QVERIFY(Neu([](clsSimIntellibox& s) {
            s.S88(1, 0x80, 0);
            s.AntwortErsetzen(0x99, Bytes({ 0x05, 0x33, 0x44 }));
        }));
        QTRY_VERIFY(protokoll->Status().contains(
            QStringLiteral("Die Intellibox hat XSensOff nicht bestätigt (Antwort 5); Eingang verworfen")));
        QVERIFY(LeitungInOrdnung());
    }

    void lokMeldungen()
    {
        ib->ib.Lok(1234, 50, true, true, 0x05, 60);
        ib->ib.Lok(3, 7, false, false, 0, 9);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("Lok")),
                     (QStringList{ QStringLiteral("Lok:1234,1,1,5,50,60"), QStringLiteral("Lok:3,0,0,0,7,9") }));
    }

    void lokMitFahrstufeNullBeendetListeNicht()
    {
        // A stopped locomotive has speed 0 in its first byte; the records
        // after it still count.
        ib->ib.Lok(5, 0, true, false, 0, 0);
        ib->ib.Lok(6, 12, true, false, 0, 12);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("Lok")),
                     (QStringList{ QStringLiteral("Lok:5,1,0,0,0,0"), QStringLiteral("Lok:6,1,0,0,12,12") }));
        QVERIFY(LeitungInOrdnung());
    }

    void lokListeBegrenzt()
    {
        // 150 records without an end marker: 100 are taken, the rest is
        // dropped, the line is back in step.
        QByteArray liste;
        for (int i = 1; i <= 150; ++i)
            liste += Bytes({ 10, 0, i, 0, 10 });
        ib->ib.LokRoh(Bytes({ 1, 0, 1, 0, 1 })); // raises the flag of XEvent
        ib->ib.AntwortErsetzen(0xC9, liste);
        QTRY_VERIFY(!protokoll->Status().isEmpty());
        QCOMPARE(protokoll->Art(QStringLiteral("Lok")).size(), 100);
        QCOMPARE(protokoll->Status(),
                 QStringList{ QStringLiteral("Mehr als 100 Lokmeldungen von der Intellibox; Eingang verworfen") });
        QVERIFY(LeitungInOrdnung());
    }

    void lokListeMitHundertSaetzen()
    {
        QByteArray liste;
        for (int i = 1; i <= 100; ++i)
            liste += Bytes({ 10, 0, i, 0, 10 });
        liste += Bytes({ 0x80 });
        ib->ib.LokRoh(Bytes({ 1, 0, 1, 0, 1 }));
        ib->ib.AntwortErsetzen(0xC9, liste);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("Lok")).size(), 100);
        QVERIFY(LeitungInOrdnung());
        QVERIFY(protokoll->Status().isEmpty());
    }

    void weichenMeldungen()
    {
        ib->ib.Weiche(1, true);
        ib->ib.Weiche(2047, false);
        QTRY_COMPARE(protokoll->Eintraege, (QStringList{ QStringLiteral("Weiche:1,1"), QStringLiteral("Weiche:2047,0") }));
    }

    void zwoelfWeichenMitWartetext()
    {
        // More than ten records: a wait text before them, cleared after them;
        // address 0 raises nothing.
        ib->ib.Weiche(0, true);
        for (int a = 1; a <= 11; ++a)
            ib->ib.Weiche(a, a % 2 == 0);
        QStringList erwartet{ QStringLiteral("Status:12 Weichenrückmeldungen, bitte warte") };
        for (int a = 1; a <= 11; ++a)
            erwartet << QStringLiteral("Weiche:%1,%2").arg(a).arg(int(a % 2 == 0));
        erwartet << QStringLiteral("Status:");
        QTRY_COMPARE(protokoll->Eintraege, erwartet);
    }

    void rueckmelder()
    {
        ib->ib.Kontakt(1, true);
        QTRY_COMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("S88:1,128,0") });
        ib->ib.Kontakt(32, true);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("S88")).value(1), QStringLiteral("S88:2,0,1"));
    }

    void fahrendeLokMeldetIhreKontakte()
    {
        // The station's motion model: a locomotive with a way stands until
        // the driver gives it a speed; then each event poll moves it on to
        // its next contact and frees the one before.
        ib->ib.setFahrweg(3, {81, 82, 97});
        QTRY_VERIFY(ib->Befehle(0xC8).size() >= 3);
        QVERIFY(protokoll->Art(QStringLiteral("S88")).isEmpty());
        treiber->Lokbefehl(3, 50, true, false, 0);
        QCOMPARE(ib->Befehle(0x80).value(0).left(5), Bytes({0x78, 0x80, 3, 0, 50}));
        QTRY_COMPARE(protokoll->Art(QStringLiteral("S88")),
                     (QStringList{QStringLiteral("S88:6,128,0"), QStringLiteral("S88:6,64,0"),
                                  QStringLiteral("S88:6,0,0"), QStringLiteral("S88:7,128,0")}));
        QCOMPARE(ib->ib.Fahrweg(3), QList<int>{});
        QCOMPARE(ib->ib.Fahrstufe(3), 50);
        // The emergency stop (speed 1) stops it; a way given to the
        // standing locomotive waits for the next speed.
        treiber->Lokbefehl(3, 1, true, false, 0);
        QCOMPARE(ib->ib.Fahrstufe(3), 0);
        ib->ib.setFahrweg(3, {98, 99, 100});
        const int polls = int(ib->Befehle(0xC8).size());
        QTRY_VERIFY(ib->Befehle(0xC8).size() >= polls + 3);
        QCOMPARE(ib->ib.Fahrweg(3), (QList<int>{98, 99, 100}));
        treiber->Lokbefehl(3, 20, true, false, 0);
        QTRY_COMPARE(ib->ib.Fahrweg(3), QList<int>{});
        QTRY_COMPARE(protokoll->Art(QStringLiteral("S88")).last(), QStringLiteral("S88:7,16,0"));
        treiber->Lokbefehl(3, 0, true, false, 0);
        QCOMPARE(ib->ib.Fahrstufe(3), 0);
    }

    void sensorListeLeer()
    {
        // XEvtSen answered by its end marker alone: no event.
        ib->ib.S88(9, 1, 1);
        ib->ib.AntwortErsetzen(0xCB, Bytes({ 0 }));
        QTRY_VERIFY(!ib->Befehle(0xCB).isEmpty());
        QTest::qWait(150);
        QVERIFY(protokoll->Art(QStringLiteral("S88")).isEmpty());
    }

    void sensorListeBegrenzt()
    {
        QByteArray liste;
        for (int i = 0; i < 300; ++i)
            liste += Bytes({ 1 + i % 200, i, i });
        ib->ib.S88(1, 0, 0);
        ib->ib.AntwortErsetzen(0xCB, liste);
        QTRY_VERIFY(!protokoll->Status().isEmpty());
        QCOMPARE(protokoll->Art(QStringLiteral("S88")).size(), frmInterface::MaxSensorSaetze);
        QCOMPARE(protokoll->Status(),
                 QStringList{ QStringLiteral("Mehr als 255 Rückmeldesätze von der Intellibox; Eingang verworfen") });
        QVERIFY(LeitungInOrdnung());
    }

    void alarme_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("300") << 300 << QStringLiteral("Schnittstellenüberlauf");
        QTest::newRow("310") << 310 << QStringLiteral("Stoptaste wurde gedrückt");
        QTest::newRow("320") << 320 << QStringLiteral("Kurzschluß an einem externen Booster");
        QTest::newRow("330") << 330 << QStringLiteral("Kurzschluß im Lokmaus-Bus");
        QTest::newRow("340") << 340 << QStringLiteral("Kurzschluß am internen Booster");
        QTest::newRow("350") << 350 << QStringLiteral("Kurzschluß oder Überlast am Programmiergleis");
        QTest::newRow("360") << 360 << QStringLiteral("Illegaler elektrischer Kontakt am Progrmmeirgleis");
        QTest::newRow("370") << 370 << QStringLiteral("Intellibox überlastet/überhitzt");
    }
    void alarme()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QVERIFY(ib->ib.Alarm(code));
        QTRY_COMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("IB:%1,%2").arg(code).arg(text) });
    }

    void alleEreignisseEinerAbfrage()
    {
        // Order within one poll: the alarms by which the station switched
        // the power off (a command that a later event brings about must
        // find the layout stopped), locomotives, turnouts, contacts, the
        // other alarms.
        ib->ib.Alarm(300);
        ib->ib.Alarm(310);
        ib->ib.Alarm(370);
        ib->ib.S88(4, 1, 2);
        ib->ib.Weiche(9, true);
        ib->ib.Lok(8, 1, true, false, 0, 1);
        QTRY_COMPARE(protokoll->Eintraege,
                     (QStringList{ QStringLiteral("IB:310,Stoptaste wurde gedrückt"),
                                   QStringLiteral("IB:370,Intellibox überlastet/überhitzt"),
                                   QStringLiteral("Lok:8,1,0,0,1,1"), QStringLiteral("Weiche:9,1"),
                                   QStringLiteral("S88:4,1,2"), QStringLiteral("IB:300,Schnittstellenüberlauf") }));
    }

    void flagbyteBleibtAus_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::newRow("e1 fehlt") << QByteArray();
        QTest::newRow("e2 fehlt") << Bytes({ 0x80 });
        QTest::newRow("e3 fehlt") << Bytes({ 0x80, 0x80 });
    }
    void flagbyteBleibtAus()
    {
        // A flag byte that never comes counts as 0: no follow-up, no alarm.
        QFETCH(QByteArray, flags);
        ib->ib.AntwortErsetzen(0xC8, flags);
        QTRY_VERIFY(!ib->Befehle(0xC8).isEmpty());
        QTest::qWait(700);
        QVERIFY(protokoll->Eintraege.isEmpty());
        QVERIFY(ib->Befehle(0xC9).isEmpty());
        QVERIFY(ib->Befehle(0xCA).isEmpty());
        QVERIFY(ib->Befehle(0xCB).isEmpty());
        QVERIFY(LeitungInOrdnung());
    }

    void muellAufDerLeitung()
    {
        // Random bytes between and inside the answers: no crash, no hang; once
        // the garbage stops the line comes back.
        quint32 zufall = 12345;
        for (int runde = 0; runde < 8; ++runde) {
            QByteArray muell;
            for (int i = 0; i < 40; ++i) {
                zufall = zufall * 1103515245u + 12345u;
                muell += char((zufall >> 16) & 0xFF);
            }
            ib->sim.Senden(muell);
            QTest::qWait(20);
        }
        QVERIFY(treiber->Online());
        QVERIFY(LeitungInOrdnung());
    }

    void stilleAufDerLeitung()
    {
        ib->sim.setStumm(true);
        QTest::qWait(1200);
        QVERIFY(protokoll->Eintraege.isEmpty());
        ib->sim.setStumm(false);
        QVERIFY(LeitungInOrdnung());
    }

    void befehlAusEreignis()
    {
        // A handler that sends a locomotive command while the driver reads a
        // list: the list and the command stay whole.
        QObject kontext;
        connect(treiber.get(), &::Intellibox::S88, &kontext,
                [this](qint16 modul, qint16, qint16) { treiber->Lokbefehl(modul, 10, true, false, 0, true); });
        ib->ib.S88(1, 1, 0);
        ib->ib.S88(2, 2, 0);
        ib->ib.S88(3, 3, 0);
        QTRY_COMPARE(protokoll->Art(QStringLiteral("S88")).size(), 3);
        QCOMPARE(protokoll->Art(QStringLiteral("S88")),
                 (QStringList{ QStringLiteral("S88:1,1,0"), QStringLiteral("S88:2,2,0"), QStringLiteral("S88:3,3,0") }));
        QCOMPARE(ib->Befehle(0x80), (QList<QByteArray>{ Bytes({ 0x78, 0x80, 1, 0, 10, 0xE0 }),
                                                        Bytes({ 0x78, 0x80, 2, 0, 10, 0xE0 }),
                                                        Bytes({ 0x78, 0x80, 3, 0, 10, 0xE0 }) }));
        QVERIFY(LeitungInOrdnung());
    }

    void handlerGehtOffline()
    {
        QObject kontext;
        connect(treiber.get(), &::Intellibox::Weiche, &kontext, [this](qint16, bool) { treiber->setOnline(false); });
        ib->ib.Weiche(4, true);
        ib->ib.Weiche(5, true);
        ib->ib.Alarm(300);
        QTRY_VERIFY(!treiber->Online());
        QVERIFY(!treiber->Formular());
        QCOMPARE(protokoll->Eintraege, QStringList{ QStringLiteral("Weiche:4,1") });
    }

    void handlerGibtTreiberFrei()
    {
        QObject kontext;
        connect(treiber.get(), &::Intellibox::Lok, &kontext, [this](qint16, bool, bool, qint16, qint16, qint16) {
            protokoll.reset();
            treiber.reset();
        });
        ib->ib.Lok(1, 1, true, false, 0, 1);
        ib->ib.Lok(2, 1, true, false, 0, 1);
        QTRY_VERIFY(!treiber);
        QTest::qWait(100);
    }
};

RALVENTO_TEST_MAIN(tst_IntelliboxEreignisse)
#include "tst_IntelliboxEreignisse.moc"
