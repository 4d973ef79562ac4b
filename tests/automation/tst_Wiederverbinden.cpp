// Reconnecting and opening a project again on the simulated layout, with
// both driver plugins and the command-station simulator on a
// pseudo-terminal; the bytes are read from the simulator's command log.
// Each connect sends the moving locomotives again; a project opened again
// shows every signal at stop, and no mode change clears one. The first
// connect after a project was opened, and the first after the station was
// lost, sends every main signal its stop aspect before anything else is
// switched.

// Testteile: 2

#include "NothaltTestbett.h"
#include "Testumgebung.h"

#include <algorithm>

class tst_Wiederverbinden : public QObject, public clsNothaltTestbett
{
    Q_OBJECT

    // The project with its files saved into the folder (anlage.rpx).
    void Speichern(const QTemporaryDir& ordner)
    {
        gb->setPfad(ordner.filePath(QStringLiteral("plan.rgx")));
        A()->Lokomotiven()->setDateiPfad(ordner.filePath(QStringLiteral("loks.rlx")));
        A()->Zugverwaltung()->setPfadGattung(ordner.filePath(QStringLiteral("zuege.rzx")));
        A()->Speichern(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Gespeichert(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { Anfangen(); }
    void cleanup() { Aufhoeren(); }

    // The command station restarted: the device lost its line and went
    // offline. Connecting again sends the moving locomotive (not the
    // standing one, no turnout) with its direction and functions, and the
    // status bar says so once; the signals, which the station may have
    // lost too, get their stop aspects, and the locomotive runs only once
    // they have reached the station.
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
        // The Intellibox switches one command a second.
        QVERIFY2(Bis([&] { return Geschaltet().size() >= 3 && Fahrstufe(ZugLok) == 5; }, 600),
                 Hex(Bewegende()).constData());
        Takte(20);
        // The stop aspects reach the layout before the locomotive runs.
        const QList<QByteArray> bewegende = Bewegende();
        qsizetype fahrt = 0;
        while (fahrt < bewegende.size() && Leitungsbefehle::Fahrstufen(bewegende.mid(fahrt, 1), maerklin, ZugLok).isEmpty())
            ++fahrt;
        for (const QPair<int, bool>& halt : Haltbegriffe())
            QVERIFY2(bewegende.indexOf(Schaltung(halt.first, halt.second)) < fahrt, Hex(bewegende).constData());
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{5});
        QCOMPARE(Fahrstufen(ZweiteLok), QList<int>{});
        QList<QPair<int, bool>> geschaltet = Geschaltet();
        std::sort(geschaltet.begin(), geschaltet.end());
        QCOMPARE(geschaltet, Haltbegriffe());
        if (maerklin) {
            QVERIFY(z.m->m.Licht(ZugLok));
            QCOMPARE(z.m->m.Funktionen(ZugLok), 1);
        } else {
            // Forward is the direction bit set on the Intellibox; light and F1.
            QCOMPARE(quint8(bewegende.at(fahrt).at(5)), quint8(0xC0 | 0x20 | 0x10 | 0x01));
        }
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Verbunden: Fahrstufe und Funktionen von 1 Lok noch einmal an die Zentrale "
                                "gesendet."));
    }

    // The program lets go of the layout while a locomotive it drives runs:
    // a disconnect, a new project, another project. It asks first whether
    // to stop the running ones (Yes the default): Yes sends speed 0 to
    // each before it lets go, also while the layout is stopped, No sends
    // nothing. A standing locomotive is not asked about.
    void loslassenMitFahrenderLok_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<QString>("anlass");
        QTest::addColumn<bool>("anhalten");
        QTest::addColumn<bool>("nothalt");
        for (bool m : {true, false}) {
            const char* z = m ? "Märklin-Interface" : "Intellibox";
            QTest::addRow("%s, Trennen, Ja", z) << m << "Trennen" << true << false;
            QTest::addRow("%s, Trennen, Nein", z) << m << "Trennen" << false << false;
            QTest::addRow("%s, Trennen im Nothalt, Ja", z) << m << "Trennen" << true << true;
            QTest::addRow("%s, Neues Projekt, Ja", z) << m << "Neues Projekt" << true << false;
            QTest::addRow("%s, Projekt öffnen, Ja", z) << m << "Projekt öffnen" << true << false;
        }
    }
    void loslassenMitFahrenderLok()
    {
        QFETCH(bool, maerklin);
        QFETCH(QString, anlass);
        QFETCH(bool, anhalten);
        QFETCH(bool, nothalt);
        this->maerklin = maerklin;
        Anlage(11);
        Router()->LokSteuerung()->Steuern(ZugLok, 5, false, true, false, false, false, false, false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));
        if (nothalt)
            Knopf("Stop");
        Leeren();
        // The file of another project is chosen before anything happens.
        const bool oeffnen = anlass == QStringLiteral("Projekt öffnen");
        if (oeffnen)
            z.dialoge->AntworteDatei(QStringLiteral("/nicht/da/anlage.rpx"));
        const qsizetype fragen = z.dialoge->Anfragen.size() + (oeffnen ? 1 : 0);
        z.dialoge->Antworte(anhalten ? clsDialoge::Ja : clsDialoge::Nein);
        if (anlass == QLatin1String("Trennen")) {
            Knopf("Disconnect");
            QVERIFY(!Router()->Online());
        } else if (anlass == QLatin1String("Neues Projekt")) {
            z.fenster->Menueeintrag(QStringLiteral("mnuDatei"), 10)->trigger();
        } else {
            z.fenster->Menueeintrag(QStringLiteral("mnuDatei"), 12)->trigger();
        }
        QVERIFY(z.dialoge->Anfragen.size() > fragen);
        const clsSkriptDialoge::Anfrage frage = z.dialoge->Anfragen.at(fragen);
        QCOMPARE(frage.knoepfe, clsDialoge::JaNeinVorgabeJa);
        QVERIFY2(frage.text.startsWith(QStringLiteral("Diese Lok fährt noch:\n   Adr. 3, Zug IC 2019: Fahrstufe 5\n")),
                 qPrintable(frage.text));
        // Nothing more goes out meanwhile, and what went out before the
        // port closed has reached the station (however long the busy
        // machine keeps its thread from reading it).
        QTest::qWait(200);
        QVERIFY(Stationstakt::LeitungAbwarten());
        QCOMPARE(Fahrstufen(ZugLok), anhalten ? QList<int>{0} : QList<int>{});
        QCOMPARE(Fahrstufe(ZugLok), anhalten ? 0 : 5);
        QCOMPARE(Fahrstufen(ZweiteLok), QList<int>{});
    }

    // The program lets go of the project while Z1 runs on its route, S1
    // at proceed before it: a new project, another project. Answered Yes,
    // the question stops Z1; S1, which the program showed at proceed, gets
    // its stop aspect, and no turnout is commanded (W1 would go back to its
    // branch on a release). S2 and S3, never commanded since the connect,
    // may get theirs as well: the layout may show them at proceed.
    void loslassenMitFahrstrasse_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<QString>("anlass");
        for (bool m : {true, false}) {
            const char* z = m ? "Märklin-Interface" : "Intellibox";
            QTest::addRow("%s, Neues Projekt", z) << m << "Neues Projekt";
            QTest::addRow("%s, Projekt öffnen", z) << m << "Projekt öffnen";
        }
    }
    void loslassenMitFahrstrasse()
    {
        QFETCH(bool, maerklin);
        QFETCH(QString, anlass);
        this->maerklin = maerklin;
        Anlage(12);
        ZugInE1();
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 6; }, 200));
        QVERIFY(Bis([&] { return !Stationstakt::WeichenUnterwegs(Router()); }, 400));
        QCOMPARE(Signal("S1"), qint16(1));
        Leeren();
        const bool oeffnen = anlass == QStringLiteral("Projekt öffnen");
        if (oeffnen)
            z.dialoge->AntworteDatei(QStringLiteral("/nicht/da/anlage.rpx"));
        z.dialoge->Antworte(clsDialoge::Ja);
        plan.reset();
        z.fenster->Menueeintrag(QStringLiteral("mnuDatei"), oeffnen ? 12 : 10)->trigger();
        z.dialoge->AntwortenVerwerfen();
        QVERIFY(Router()->Online());
        QVERIFY(QTest::qWaitFor([&] { return Fahrstufen(ZugLok).contains(0); }, Testumgebung::Wache));
        QVERIFY2(Bis([&] { return Schaltungen().contains(Schaltung(13, false)); }, 200),
                 qPrintable(QStringLiteral("S1 bekam keinen Halt: ") + QString::fromLatin1(Hex(Bewegende()))));
        QVERIFY(Bis([&] { return !Stationstakt::WeichenUnterwegs(Router()); }, 400));
        Takte(20);
        for (const QPair<int, bool>& s : Geschaltet())
            QVERIFY2(Haltbegriffe().contains(s), Hex(Schaltungen()).constData());
        QCOMPARE(Fahrstufe(ZugLok), 0);
    }

    // Stopped during the stop, the locomotive shows 0 while its stop is
    // held and the station still holds its step: letting go sends that
    // stop first (it moves nothing), without asking; the station switched
    // on at its own keys afterwards runs nothing.
    void loslassenNachGehaltenemHalt_data() { BeideZentralen(); }
    void loslassenNachGehaltenemHalt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Router()->LokSteuerung()->Steuern(ZugLok, 5, false, true, false, false, false, false, false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));
        Knopf("Stop");
        Router()->LokSteuerung()->Steuern(ZugLok, 0, false, true, false, false, false, false, false);
        QCOMPARE(Lok(ZugLok)->IstSpeed(), qint16(0));
        Leeren();
        const qsizetype fragen = z.dialoge->Anfragen.size();
        Knopf("Disconnect");
        QVERIFY(!Router()->Online());
        QCOMPARE(z.dialoge->Anfragen.size(), fragen);
        QTest::qWait(200);
        QVERIFY(Stationstakt::LeitungAbwarten());
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{0});
        QCOMPARE(Fahrstufe(ZugLok), 0);
        QCOMPARE(Fahrstufen(ZweiteLok), QList<int>{});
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

    // A route set while the device was disconnected shows its turnout and
    // signal at once, and its train's start falls due two seconds later.
    // The next connect, just before then, commands them anew: the train
    // starts only after the layout has got W1's command and S1's proceed
    // aspect.
    void ohneVerbindungGestellt_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<bool>("angefahren");
        for (bool m : {true, false}) {
            const char* z = m ? "Märklin-Interface" : "Intellibox";
            QTest::addRow("%s, Start fällig", z) << m << false;
            QTest::addRow("%s, ohne Verbindung angefahren", z) << m << true;
        }
    }
    void ohneVerbindungGestellt()
    {
        QFETCH(bool, maerklin);
        QFETCH(bool, angefahren);
        this->maerklin = maerklin;
        Anlage(13);
        ZugInE1();
        QTest::qWait(100);
        Router()->setOnline(false);
        Klick("S1");
        QVERIFY(Route());
        QCOMPARE(Signal("S1"), qint16(1));
        // Connected when the start is all but due.
        clsUhr::Vorstellen(1950);
        if (angefahren) {
            QVERIFY(Bis([&] { return Lok(ZugLok)->SollSpeed() > 0 || Lok(ZugLok)->IstSpeed() > 0; }, 100));
        }
        Leeren();
        Knopf("Connect");
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        QVERIFY2(Bis([&] { return Fahrstufe(ZugLok) > 0; }, 600), Hex(Bewegende()).constData());
        const QList<QByteArray> befehle = Bewegende();
        bool weiche = false;
        bool signal = false;
        for (qsizetype i = 0; i < befehle.size(); ++i) {
            const QByteArray& b = befehle.at(i);
            weiche = weiche || b == Schaltung(12, false) || b == Schaltung(12, true);
            signal = signal || b == Schaltung(13, true);
            const QList<int> stufen = Leitungsbefehle::Fahrstufen(befehle.mid(0, i + 1), maerklin, ZugLok);
            if (std::any_of(stufen.cbegin(), stufen.cend(), [](int s) { return s > 0; })) {
                QVERIFY2(weiche && signal, Hex(befehle).constData());
                break;
            }
        }
        QVERIFY(weiche && signal);
    }

    // A project saved with a route set (S1 at proceed), the program ended
    // and the project opened in a new one: every signal shows stop, no
    // route is set. The first connect sends each signal its stop aspect,
    // before a route set at once (from the box E1 into H1) switches
    // anything (its turnout first, then its signal); a second connect
    // sends them no more, and going through the modes sends nothing that
    // moves.
    void projektWiederOeffnen_data() { BeideZentralen(); }
    void projektWiederOeffnen()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Klick("S1");
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        QTemporaryDir ordner;
        Speichern(ordner);
        if (QTest::currentTestFailed())
            return;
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
        // What the first run switched has gone out (an Intellibox ends its
        // last pulse a second later).
        QTest::qWait(maerklin ? 100 : 1500);
        Leeren();
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        A()->setModus(11);
        const auto s1 = [this]() -> clsElemente* {
            for (clsGleisbild* g : *A()->Gleisbilder())
                if (clsElemente* e = g->Elemente()->Item(colElemente::Schluessel(3, 1)))
                    return e;
            return nullptr;
        };
        QVERIFY(s1() && s1()->Signalinfo());
        s1()->ParentGBild()->Click(3, 1, 0, 1);
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QVERIFY2(Bis([&] { return Geschaltet().contains({13, true}); }, 800), Hex(Schaltungen()).constData());
        // The stop aspects first, each once; then the route's commands: its
        // turnout, whose position is not known since the connect, before
        // its signal's proceed aspect.
        QList<QPair<int, bool>> zuerst = Geschaltet().mid(0, 3);
        std::sort(zuerst.begin(), zuerst.end());
        QCOMPARE(zuerst, Haltbegriffe());
        const qsizetype weiche = Schaltungen().indexOf(Schaltung(12, false));
        const qsizetype route = Schaltungen().indexOf(Schaltung(13, true));
        QVERIFY2((weiche == 3 || (weiche == 4 && Schaltungen().at(3) == Schaltungen().at(2))) && route == weiche + 1,
                 Hex(Schaltungen()).constData());

        // The route released: S1 back to stop, then its turnout to its
        // position after release (no train ran, so at once); both out
        // before the connection goes.
        s1()->ParentGBild()->Click(3, 1, 0, 1);
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), 0);
        QVERIFY2(Bis(
                     [&] {
                         const QList<QByteArray> s = Schaltungen();
                         const qsizetype halt = s.lastIndexOf(Schaltung(13, false));
                         return s1()->Signalinfo()->Stellung() == 0 && halt > route
                                && s.lastIndexOf(Schaltung(12, true)) > halt;
                     },
                     800),
                 Hex(Schaltungen()).constData());
        QTest::qWait(maerklin ? 100 : 1500);

        Router()->setOnline(false);
        Leeren();
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        for (qint16 modus : {10, 11, 12, 13, 10, 13}) {
            A()->setModus(modus);
            Takte(10);
        }
        QVERIFY2(Bewegende().isEmpty(), Hex(Bewegende()).constData());

        // The project opened once more while connected: the stop aspects go
        // out at once.
        A()->setModus(11);
        A()->Schliessen();
        A()->Laden(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY(Router()->Online());
        QVERIFY2(Bis([&] { return Geschaltet().size() >= 3; }, 600), Hex(Schaltungen()).constData());
        QList<QPair<int, bool>> wieder = Geschaltet();
        std::sort(wieder.begin(), wieder.end());
        QCOMPARE(wieder, Haltbegriffe());
    }

    // A route set without a train in its start box (S1 at proceed), the
    // project closed and opened again in the same program: the closed
    // project's route goes with it, and of it only S1's stop aspect goes
    // out (no turnout: W1 would go back to its branch on a release; S1
    // must not show proceed on the layout with no project behind it; S2 and
    // S3, never commanded since the connect, may get theirs as well), and
    // the route set again from the box takes its own key.
    void schliessenMitFahrstrasse_data() { BeideZentralen(); }
    void schliessenMitFahrstrasse()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Klick("S1");
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        const QString key = A()->Fahrstrassen()->Fahrstrassenliste()->Item(1)->Key();
        QTemporaryDir ordner;
        Speichern(ordner);
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(maerklin ? 100 : 1500);
        Takte(10);
        Leeren();
        plan.reset();
        A()->Schliessen();
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), 0);
        QVERIFY2(Bis([&] { return Schaltungen().contains(Schaltung(13, false)); }, 200),
                 qPrintable(QStringLiteral("S1 bekam keinen Halt: ") + QString::fromLatin1(Hex(Schaltungen()))));
        QTest::qWait(maerklin ? 100 : 1500);
        Takte(10);
        for (const QPair<int, bool>& s : Geschaltet())
            QVERIFY2(Haltbegriffe().contains(s), Hex(Schaltungen()).constData());
        A()->Laden(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Ladefehler().isEmpty(), qPrintable(A()->Ladefehler().join(QLatin1Char('|'))));
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), 0);
        QVERIFY2(Bis([&] { return Geschaltet().contains({13, false}); }, 600), Hex(Schaltungen()).constData());
        for (clsGleisbild* g : *A()->Gleisbilder())
            if (g->Key() != QStringLiteral("System"))
                g->Anzeigen();
        A()->setModus(11);
        for (clsGleisbild* g : *A()->Gleisbilder())
            if (g->Elemente()->Item(colElemente::Schluessel(3, 1)))
                g->Click(3, 1, 0, 1);
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Item(1)->Key(), key);
    }

    // A route released and the project opened again at once, while the
    // driver still queues S1's stop aspect (the closed project leaves it
    // there): the opened project's stop aspects take its place, and S1 gets
    // its stop aspect once. The drivers pace their queues by the program
    // clock.
    void wiederOeffnenMitWartendemHalt_data() { BeideZentralen(); }
    void wiederOeffnenMitWartendemHalt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        const clsTreiberAufProgrammuhr uhr;
        Anlage(11);
        Klick("S1");
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        QTemporaryDir ordner;
        Speichern(ordner);
        if (QTest::currentTestFailed())
            return;
        Takte(30);
        Leeren();
        Klick("S1");
        QVERIFY(!Route());
        plan.reset();
        A()->Schliessen();
        A()->Laden(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Ladefehler().isEmpty(), qPrintable(A()->Ladefehler().join(QLatin1Char('|'))));
        QVERIFY2(Bis([&] { return Geschaltet().size() >= 3; }, 600), Hex(Schaltungen()).constData());
        Takte(30);
        QList<QPair<int, bool>> halt = Geschaltet();
        std::sort(halt.begin(), halt.end());
        QCOMPARE(halt, Haltbegriffe());
        QCOMPARE(Schaltungen().count(Schaltung(13, false)), 1);
    }
};

RALVENTO_TEST_MAIN(tst_Wiederverbinden)
#include "tst_Wiederverbinden.moc"
