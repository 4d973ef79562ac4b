// Reconnecting and opening a project again on the simulated layout, with
// both driver plugins and the command-station simulator on a
// pseudo-terminal; the bytes are read from the simulator's command log.
// Each connect sends the moving locomotives again; a project opened again
// shows every signal at stop, and no mode change clears one.

#include "NothaltTestbett.h"
#include "Testumgebung.h"

class tst_Wiederverbinden : public QObject, public clsNothaltTestbett
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { Anfangen(); }
    void cleanup() { Aufhoeren(); }

    // The command station restarted: the device lost its line and went
    // offline. Connecting again sends the moving locomotive (not the
    // standing one, no turnout, no signal) with its direction and functions,
    // and the status bar says so once.
    void wiederverbinden_data() { BeideZentralen(); }
    void wiederverbinden()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Router()->LokSteuerung()->Steuern(ZugLok, 5, false, true, true, false, false, false, false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));

        if (maerklin) {
            z.m = std::make_unique<clsTestMaerklin>();
            QVERIFY(z.m->Starten(z.MaerklinPort));
        } else {
            z.ib = std::make_unique<clsTestIntellibox>(2400);
            QVERIFY(z.ib->Starten(z.IntelliboxPort));
        }
        QVERIFY(Bis([&] { return !Router()->Online(); }, 100));
        QCOMPARE(Fahrstufe(ZugLok), 0);
        z.dialoge->Anfragen.clear();

        Knopf("Connect");
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));
        Takte(20);
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{5});
        QCOMPARE(Fahrstufen(ZweiteLok), QList<int>{});
        QVERIFY(Schaltungen().isEmpty());
        if (maerklin) {
            QVERIFY(z.m->m.Licht(ZugLok));
            QCOMPARE(z.m->m.Funktionen(ZugLok), 1);
        } else {
            // Forward is the direction bit set on the Intellibox; light and F1.
            QCOMPARE(quint8(Bewegende().first().at(5)), quint8(0xC0 | 0x20 | 0x10 | 0x01));
        }
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Verbunden: Fahrstufe und Funktionen von 1 Lok noch einmal an die Zentrale "
                                "gesendet."));
    }

    // Stopped while the device was disconnected: the command went nowhere,
    // and the locomotive still runs on the layout. The next connect sends
    // it its stop (the standing one that got no command, nothing).
    void ohneVerbindungGestoppt_data() { BeideZentralen(); }
    void ohneVerbindungGestoppt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Router()->LokSteuerung()->Steuern(ZugLok, 5, false, true, false, false, false, false, false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));
        // The line drains before the port closes.
        QTest::qWait(100);
        Router()->setOnline(false);
        Router()->LokSteuerung()->Steuern(ZugLok, 0, false, true, false, false, false, false, false);
        QCOMPARE(Lok(ZugLok)->IstSpeed(), qint16(0));
        QCOMPARE(Fahrstufe(ZugLok), 5);

        Leeren();
        Knopf("Connect");
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 0; }, 40));
        Takte(10);
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{0});
        QCOMPARE(Fahrstufen(ZweiteLok), QList<int>{});
        QVERIFY(z.fenster->Panel(QStringLiteral("Status"))->text().contains(QStringLiteral("von 1 Lok")));
    }

    // A project saved with a route set (S1 at proceed), the program ended
    // and the project opened in a new one: every signal shows stop, no
    // route is set, and going through the modes sends nothing that moves.
    void projektWiederOeffnen_data() { BeideZentralen(); }
    void projektWiederOeffnen()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Klick("S1");
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        QTemporaryDir ordner;
        gb->setPfad(ordner.filePath(QStringLiteral("plan.rgx")));
        A()->Lokomotiven()->setDateiPfad(ordner.filePath(QStringLiteral("loks.rlx")));
        A()->Zugverwaltung()->setPfadGattung(ordner.filePath(QStringLiteral("zuege.rzx")));
        A()->Speichern(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Gespeichert(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        plan.reset();
        z.Aufhoeren();

        z.Anfangen();
        A()->Laden(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Ladefehler().isEmpty(), qPrintable(A()->Ladefehler().join(QLatin1Char('|'))));
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), 0);
        int signale = 0;
        for (clsGleisbild* g : *A()->Gleisbilder()) {
            for (clsElemente* e : *g->Elemente()) {
                if (e->Signalinfo()) {
                    ++signale;
                    QCOMPARE(e->Signalinfo()->Stellung(), qint16(0));
                }
            }
            if (g->Key() != QStringLiteral("System"))
                g->Anzeigen();
        }
        QCOMPARE(signale, 3);
        z.Neu(705, maerklin ? clsGeraet::MaerklinInterface : clsGeraet::IntelliboxGeraet, true,
              maerklin ? z.MaerklinPort : z.IntelliboxPort);
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        // What the first run switched has gone out (an Intellibox sends one
        // command a second).
        QTest::qWait(maerklin ? 0 : 1500);
        Leeren();
        for (qint16 modus : {10, 11, 12, 13, 10, 13}) {
            A()->setModus(modus);
            Takte(10);
        }
        QVERIFY2(Bewegende().isEmpty(), Hex(Bewegende()).constData());
    }
};

RALVENTO_TEST_MAIN(tst_Wiederverbinden)
#include "tst_Wiederverbinden.moc"
