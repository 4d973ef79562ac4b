// Automatic operation as a whole on a small layout of two diagrams: the
// layout is laid out, saved as a project and loaded again; the real driver
// plugin speaks to the command-station simulator over a pseudo-terminal,
// whose motion model reports the contacts a running locomotive passes; the
// central timer is ticked by hand on the frozen program clock. Routes are
// set and their turnouts switched on the simulated layout, locomotives
// ramp, contacts hand trains over and release routes, stations keep dwell
// times, number changes and dependencies, and the project saves and loads
// in the middle of a run; a section reported occupied lights its block on
// the shown diagram. The saved project is the sample project of the
// repository.
// Testmarke: asan

// Testteile: 2

#include "Bahnhofsregeln.h"
#include "Betriebstakt.h"
#include "Leerlauf.h"
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsAufgaben.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsAusfahrt.h"
#include "automation/clsKontakt.h"
#include "automation/colAusFahrwege.h"
#include "automation/clsEntscheiden.h"
#include "automation/colFunktionen.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "automation/colEinfahrwuensche.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "automation/clsSperrZug.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colKZuege.h"
#include "stations/colWartendeZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"

#include <QDir>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The contact in a box's exit signal cell (second s88 module, 17 to 23)
// stops a train whose signal ahead is at stop (function 111) and hands it
// over, the train standing wholly in its box; the contact right before the
// box only slows it while that signal is at stop (112); the contacts
// before it, right behind a start signal or at the start of a longer way,
// only report the train (201): a train stopped there would stand in the
// station throat.
//
// The station diagram: the entry boxes E1 and E2 come in over the level
// links Y1/Y2 from the line; E2 joins E1's track at the turnout W0, the
// turnout W1 leads straight to the station track H1 and on its branch to
// H2; both station tracks leave over the links V1/V2 to the line.
const char* Bahnhofsplan = R"(
    37:Y2 24:K4  124:E2 . . 130:S0 24:K9 31   .  .  29   24:K3 124:H2 . . 130:S3 24:K7 24:K8 36:V2
    37:Y1 24:K16 124:E1 . . 130:S1 24:K1 9:W0 24 24 4:W1 24:K2 124:H1 . . 130:S2 24:K5 24:K6 36:V1
    .
    332:BF 333 334
    S0: typ=0 adresse=11 kontakt=2/1 funktion=111/0
    S1: typ=0 adresse=13 kontakt=2/2 funktion=111/0
    S2: typ=0 adresse=15 kontakt=2/4 funktion=111/0
    S3: typ=0 adresse=17 kontakt=2/3 funktion=111/0
    W0: adresse=10 lage=0
    W1: adresse=12 lage=0
    K1: kontakt=1/1 funktion=201/0
    K2: kontakt=1/2 funktion=112/0
    K3: kontakt=1/3 funktion=112/0
    K4: kontakt=1/4 funktion=112/0
    K5: kontakt=1/5 funktion=201/0
    K6: kontakt=1/6 funktion=201/0
    K7: kontakt=1/7 funktion=201/0
    K8: kontakt=1/8 funktion=201/0
    K9: kontakt=1/9 funktion=201/0
    K16: kontakt=1/16 funktion=112/0
    Y1: ziel=Z1
    Y2: ziel=Z2
    V1: ziel=U1
    V2: ziel=U2
)";

// The line: from H1 into B1 and on into R1, from H2 into B2; R1 and B2 run
// back over Z1/Z2 into the station's entry boxes, closing the loop.
const char* Streckenplan = R"(
    37:U2 24:K12 24:K13 124:B2 . . 130:S5 24     24     36:Z2
    37:U1 24:K10 24:K11 124:B1 . . 130:S4 24:K14 24:K15 124:R1 . . 130:S6 24 36:Z1
    S4: typ=0 adresse=19 kontakt=2/6 funktion=111/0
    S5: typ=0 adresse=21 kontakt=2/5 funktion=111/0
    S6: typ=0 adresse=23 kontakt=2/7 funktion=111/0
    K10: kontakt=1/10 funktion=201/0
    K11: kontakt=1/11 funktion=112/0
    K12: kontakt=1/12 funktion=201/0
    K13: kontakt=1/13 funktion=112/0
    K14: kontakt=1/14 funktion=201/0
    K15: kontakt=1/15 funktion=112/0
    U1: ziel=V1
    U2: ziel=V2
    Z1: ziel=Y1
    Z2: ziel=Y2
)";

// The locomotives of the trains; the third train runs in the sample
// project only.
constexpr int IcLok = 3;
constexpr int RbLok = 4;
constexpr int ReLok = 5;

// The files of the project, as the sample project in the repository has them.
const QStringList Projektdateien{QStringLiteral("anlage.rpx"), QStringLiteral("bahnhof.rgx"),
                                 QStringLiteral("strecke.rgx"), QStringLiteral("loks.rlx"),
                                 QStringLiteral("zuege.rzx")};

QString BeispielOrdner()
{
    return QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/");
}

}

class tst_Gesamtbetrieb : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<QTemporaryDir> ordner;
    // The cells by their names: diagram key and element key, for the
    // project loaded again.
    QHash<QString, QPair<QString, QString>> namen;

    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsSimMaerklin& Sim() const { return z.m->m; }
    QString Pfad(const QString& name) const { return ordner->filePath(name); }

    clsElemente* El(const char* name)
    {
        const QPair<QString, QString> ort = namen.value(QString::fromUtf8(name));
        clsGleisbild* gb = A()->Gleisbilder()->Item(ort.first);
        return gb ? gb->Elemente()->Item(ort.second) : nullptr;
    }
    clsZugbox* Box(const char* name) { return El(name)->ZugBox(); }
    clsZug* Zug(const char* key) { return A()->Zugverwaltung()->Zuege()->Item(QString::fromUtf8(key)); }
    bool Route(const char* box) { return A()->Fahrstrassen()->Fahrstrassenliste()->Item(El(box)->VollerKey()); }
    qint16 Signal(const char* name) { return El(name)->Signalinfo()->Stellung(); }
    clsBahnhof* Bf() { return El("BF")->Bahnhof(); }
    colAusfahrten* Ausfahrten() { return A()->Fahrwuensche()->Ausfahrten(); }

    // The station's rules.
    clsBFZug* Regel(const char* key, qint16 kriterium, const QString& bedingung, qint16 funktion, qint16 zeit)
    {
        return BahnhofsRegel(Bf(), key, kriterium, bedingung, funktion, zeit);
    }
    clsSperrZug* Abhaengigkeit(clsBFZug* regel, qint16 bedingung, const QString& kriterium, qint16 funktion)
    {
        return RegelAbhaengigkeit(regel, bedingung, kriterium, funktion);
    }

    // The central timer ticked by hand on the frozen program clock.
    void Takt() { Betriebstakt::Takt(z.fenster->timZentral()); }
    void Takte(int n) { Betriebstakt::Takte(z.fenster->timZentral(), n); }
    // Ticks of the free-report delay, for which a released route's
    // turnouts stay locked behind its train.
    int Nachlauf() const
    {
        return int(z.app->Anwendung()->Settings()->Freimeldezeit() * 1000 / clsZentralTakt::Intervall) + 1;
    }
    bool Bis(const std::function<bool()>& bedingung, int hoechstens = 800)
    {
        return Betriebstakt::Bis(z.fenster->timZentral(), bedingung, hoechstens);
    }
    // The speed steps the locomotive got on the line, in order.
    QList<int> Fahrstufen(int adresse) const
    {
        QList<int> stufen;
        for (const QByteArray& b : Sim().Befehle())
            if (b.size() == 2 && quint8(b.at(1)) == adresse && quint8(b.at(0)) < 32 && (quint8(b.at(0)) & 15) != 15)
                stufen << (quint8(b.at(0)) & 15);
        return stufen;
    }
    int Richtungswechsel(int adresse) const
    {
        int n = 0;
        for (const QByteArray& b : Sim().Befehle())
            n += b.size() == 2 && quint8(b.at(1)) == adresse && quint8(b.at(0)) < 32 && (quint8(b.at(0)) & 15) == 15;
        return n;
    }

    // Lays the layout out with its trains and station (and the further
    // record lines for the station diagram), saves it as a project and
    // loads it again; then the device goes online. The sample project has
    // a third train, the station's rule for it and the exit rule of E1
    // beside.
    void Anlage(bool online = true, const QString& zusatz = QString(), bool beispiel = false)
    {
        {
            clsTestGleisplan plan(*z.app);
            // The trains are two cells long: on the layout built from the
            // diagrams none covers more.
            const qint16 laenge = 2;
            clsZug* ic = plan.Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 2019, laenge, QStringLiteral("1"));
            clsZug* rb = plan.Zug(QStringLiteral("Z2"), QStringLiteral("RB"), 4711, laenge, QStringLiteral("3"));
            ic->setWendezug(true);
            QList<std::pair<clsZug*, int>> zuege{{ic, IcLok}, {rb, RbLok}};
            if (beispiel)
                zuege.append(
                    {plan.Zug(QStringLiteral("Z3"), QStringLiteral("RE"), 7, laenge, QStringLiteral("2")), ReLok});
            for (auto [zug, adresse] : zuege) {
                clsLok* lok = A()->Lokomotiven()->Loks()->Add(QStringLiteral("L%1").arg(adresse));
                lok->setAdresse(qint16(adresse));
                lok->setMaxSpeed(6);
                lok->setBeschleuigung(1);
                zug->ZugLoks()->Add(lok, lok->Key());
                lok->setZug(zug);
            }
            clsGleisbild* bahnhof = plan.Gleisbild(QString::fromUtf8(Bahnhofsplan) + zusatz, 1,
                                                   QStringLiteral("Bahnhof"));
            clsGleisbild* strecke = plan.Gleisbild(QString::fromUtf8(Streckenplan), 2, QStringLiteral("Strecke"));
            namen.clear();
            for (clsGleisbild* gb : {bahnhof, strecke})
                for (clsElemente* e : *gb->Elemente())
                    if (!plan.Name(e).isEmpty())
                        namen.insert(plan.Name(e), {gb->Key(), e->Key()});
            // The entry boxes send a train to the first free station track.
            for (const char* box : {"E1", "E2"})
                Box(box)->setAusfahrtRU(202);
            clsBahnhofsverwaltung* v = A()->Bahnhofsverwaltung();
            for (auto [bereich, box] : {std::pair{"Einfahrgleise", "E1"}, std::pair{"Einfahrgleise", "E2"},
                                        std::pair{"Bahnhofsgleise", "H1"}, std::pair{"Bahnhofsgleise", "H2"}}) {
                v->BahnhofEintragen(bahnhof, El("BF"));
                v->fBHF_Bereichswechsel(QString::fromUtf8(bereich));
                v->setNewBoxDD(El(box));
                QVERIFY(v->fBhf_NewGleis());
            }
            if (beispiel) {
                // The RE dwells 15 seconds on its station track and waits
                // for the IC to come into the station, at most 40 seconds.
                Regel("R7", 1, QStringLiteral("RE 7"), 1, 15);
                Abhaengigkeit(Bf()->BFZuege()->Item(QStringLiteral("R7")), 2, QStringLiteral("IC 2019"), 0)
                    ->setWarteZeit(40);
                // Every train from E1 runs into H1.
                clsAusFahrweg* r = Box("E1")->AusFahrwege()->Add(QStringLiteral("R1"));
                r->setRichtung(2);
                r->setBedingung(3);
                r->setZielElement(El("H1"));
            }
            bahnhof->setPfad(Pfad(QStringLiteral("bahnhof.rgx")));
            strecke->setPfad(Pfad(QStringLiteral("strecke.rgx")));
            A()->Lokomotiven()->setDateiPfad(Pfad(QStringLiteral("loks.rlx")));
            A()->Zugverwaltung()->setPfadGattung(Pfad(QStringLiteral("zuege.rzx")));
            A()->Speichern(Pfad(QStringLiteral("anlage.rpx")));
            QVERIFY(A()->Gespeichert());
        }
        Neuladen();
        if (online) {
            z.Router()->setS88Module(2);
            z.Neu(705, clsGeraet::MaerklinInterface, true, z.MaerklinPort);
            z.Router()->setOnline(true);
            QVERIFY2(z.Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
            z.fenster->timZentral()->setLaeuft(false);
            // The project was opened: the signals' stop aspects go first.
            QVERIFY(z.SchaltungenAbwarten());
        }
        A()->setModus(13);
        z.m->Leeren();
    }
    void Neuladen()
    {
        A()->Schliessen();
        A()->Laden(Pfad(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Ladefehler().isEmpty(), qPrintable(A()->Ladefehler().join(QLatin1Char('|'))));
        QVERIFY(El("BF") && El("B1") && Zug("Z1") && Zug("Z2"));
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System"))
                gb->Anzeigen();
    }

    // The train placed into a box, heading right (the running direction is
    // not kept in the files), the locomotive told the way it will run: the
    // contacts it passes, and after the stop contact of a box it is to stop
    // in the track a braking train rolls onto (G), clear of that contact.
    void Setzen(const char* zug, const char* box, int lok, const QList<clsSimFahrwege::Stelle>& weg)
    {
        Sim().setWeg(lok, weg);
        Box(box)->setFahrRichtung(1);
        Box(box)->setZug(Zug(zug));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(z.Starten());
    }
    void cleanupTestCase() { z.Beenden(); }
    void init()
    {
        ordner = std::make_unique<QTemporaryDir>();
        // A fresh layout: no locomotive running, no contact occupied.
        z.m = std::make_unique<clsTestMaerklin>();
        QVERIFY(z.m->Starten(z.MaerklinPort));
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)));
        z.Anfangen();
        A()->Settings()->setSoftwareZugHalt(true);
    }
    void cleanup()
    {
        z.Aufhoeren();
        clsUhr::Freigeben();
        ordner.reset();
    }

    // The project written is the sample project of the repository, byte for
    // byte, and it loads whole. With RALVENTO_BEISPIEL_NEU set in the
    // environment the test writes the sample project anew.
    void beispielprojekt()
    {
        Anlage(false, QString(), true);
        if (qEnvironmentVariableIsSet("RALVENTO_BEISPIEL_NEU")) {
            QDir().mkpath(BeispielOrdner());
            for (const QString& datei : Projektdateien)
                QVERIFY(Testdateien::Schreiben(BeispielOrdner() + datei, Testdateien::Inhalt(Pfad(datei))));
        }
        for (const QString& datei : Projektdateien) {
            QByteArray erwartet = Testdateien::Inhalt(BeispielOrdner() + datei);
            QVERIFY2(!erwartet.isEmpty(), qPrintable(datei));
            QCOMPARE(Testdateien::Inhalt(Pfad(datei)), erwartet);
        }
        A()->Schliessen();
        A()->Laden(BeispielOrdner() + QStringLiteral("anlage.rpx"));
        QVERIFY(A()->Ladefehler().isEmpty());
        QCOMPARE(Bf()->Bahnhofsgleise()->Count(), 2);
        QCOMPARE(Zug("Z1")->Zugnummer(), QStringLiteral("IC 2019"));
        QVERIFY(Zug("Z1")->Wendezug());
        QVERIFY(!Zug("Z2")->Wendezug());
        QCOMPARE(Zug("Z3")->Zugnummer(), QStringLiteral("RE 7"));
        QCOMPARE(Bf()->BFZuege()->Count(), 1);
        QCOMPARE(Bf()->BFZuege()->Item(QStringLiteral("R7"))->KZuege()->Item(1)->WarteZeit(), 40);
        QCOMPARE(Box("E1")->AusFahrwege()->Count(), 1);
        QCOMPARE(Box("E1")->AusFahrwege()->Item(1)->ZielElement(), El("H1"));
    }

    // One block in fully automatic operation: with H1 occupied, the
    // route request of E1 finds the free station track H2, its turnout is
    // switched to the branch on the layout, the signal clears and the
    // locomotive ramps up step by step; its contacts hand the train over
    // and release the route, and H2 sends it on over the level link into
    // the other diagram.
    void einBlock()
    {
        Anlage();
        Box("H1")->setZug(Zug("Z1"));
        Setzen("Z2", "E1", RbLok, {1, 3, 19, clsSimFahrwege::G(), 7, 8, 12, 13, 21});
        QVERIFY(!Route("E1"));
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Route("E1"));
        QCOMPARE(Box("H2")->StartBox(), Box("E1"));
        QVERIFY(Bis([&] { return Sim().Weiche(12) == 1; }));
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        QVERIFY(Bis([&] { return Sim().Fahrstufe(RbLok) == 6; }));
        QCOMPARE(Fahrstufen(RbLok).mid(0, 6), (QList<int>{1, 2, 3, 4, 5, 6}));

        QVERIFY(Bis([&] { return Box("H2")->Zug() == Zug("Z2"); }));
        QVERIFY(!Box("E1")->Zug());
        QVERIFY(Bis([&] { return !Route("E1") && Signal("S1") == 0; }));
        // On over the link into B2 on the line.
        QVERIFY(Bis([&] { return Route("H2"); }));
        QCOMPARE(Box("B2")->StartBox(), Box("H2"));
        QVERIFY(Bis([&] { return Box("B2")->Zug() == Zug("Z2"); }));
        QVERIFY(Bis([&] { return !Route("H2"); }));
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QCOMPARE(Sim().Fahrstufe(IcLok), 0);
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    // An entry request at an occupied target: the exit of H1 finds B1
    // occupied and leaves its request there; when the train in B1 has left
    // for R1, the request sets the route and the waiting train follows.
    void einfahrwunsch()
    {
        Anlage();
        Setzen("Z1", "B1", IcLok, {14, 15, 23});
        Setzen("Z2", "H1", RbLok, {5, 6, 10, 11, 22});
        Box("H1")->Ausfahren(true, nullptr);
        QVERIFY(!Route("H1"));
        QVERIFY(Box("B1")->Einfahrwuensche()->Item(Box("H1")->EinfahrwunschKey()));
        Takte(40);
        QCOMPARE(Sim().Fahrstufe(RbLok), 0);

        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Box("R1")->Zug() == Zug("Z1"); }));
        QVERIFY(Bis([&] { return Route("H1"); }));
        QVERIFY(!Box("B1")->Einfahrwuensche()->Item(Box("H1")->EinfahrwunschKey()));
        QVERIFY(Bis([&] { return Signal("S2") == 1; }));
        QVERIFY(Bis([&] { return Box("B1")->Zug() == Zug("Z2"); }));
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    // A timed exit is retried on every eighth tick only. While the route of
    // the first train holds W0 straight, the exit of E2 fails and stays;
    // once that route is released by the train's arrival in H1, the route
    // from E2 is set (by the retry or by the entry request the failed
    // retry left at the taken station track) over W0's branch.
    void zeitausfahrtWiederholt()
    {
        Anlage();
        Setzen("Z1", "E1", IcLok, {1, 2, 20, clsSimFahrwege::G()});
        Setzen("Z2", "E2", RbLok, {9, 3, 19, clsSimFahrwege::G()});
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Ausfahrten()->Add(Box("E2")->AusfahrtKey(), clsUhr::Jetzt().addSecs(-1), Box("E2")));
        int versuche = 0;
        while (Route("E1")) {
            Takt();
            if (z.fenster->timZentral()->Phase() == 0) {
                ++versuche;
                QVERIFY(Ausfahrten()->Item(Box("E2")->AusfahrtKey()));
            }
            QVERIFY(!Route("E2"));
            QVERIFY(versuche < 100);
        }
        QVERIFY(versuche >= 2);
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        // Released: W0 stays locked behind the IC until it has left the
        // contact behind the turnouts and for the free-report delay after;
        // the exit of E2 goes within eight ticks after it.
        QVERIFY(Bis([&] { return !z.Router()->EingangGesetzt(2); }));
        Takte(Nachlauf() - 2);
        QVERIFY(!Route("E2"));
        QVERIFY(Bis([&] { return Route("E2"); }, 10));
        QVERIFY(!Ausfahrten()->Item(Box("E2")->AusfahrtKey()));
        QVERIFY(Bis([&] { return Sim().Weiche(10) == 1; }));
    }

    // The IC comes round into E1 while the RB's route from E2 into H1
    // holds W0: its exit to the first free station track fails on arrival.
    // The failed departure becomes a travel request, shown with what
    // refuses it, and its retry on the central timer sends the IC into H2
    // once the RB is in H1 and W0 is free; with or without a contact
    // function on E1's own cell ("Halt bei HP0", whose timed exit due now
    // the travel request is already).
    void einfahrtBeiGehaltenerWeiche_data()
    {
        QTest::addColumn<QString>("zusatz"); // record line for E1
        QTest::addColumn<QList<int>>("weg");  // the IC's contacts from B1
        QTest::newRow("ohne Kontaktfunktion") << "" << QList<int>{14, 15, 23, 16, 18};
        QTest::newRow("Halt bei HP0") << "E1: kontakt=1/4 funktion=111/0" << QList<int>{14, 15, 23, 16, 4, 18};
    }
    void einfahrtBeiGehaltenerWeiche()
    {
        QFETCH(QString, zusatz);
        QFETCH(QList<int>, weg);
        Anlage(true, zusatz);
        Regel("R1", 1, QStringLiteral("RB 4711"), 2, 5);
        Setzen("Z1", "B1", IcLok, QList<clsSimFahrwege::Stelle>(weg.cbegin(), weg.cend()));
        // The RB runs on the layout only once the IC is in E1.
        Setzen("Z2", "E2", RbLok, {});
        // The routes of the IC two blocks ahead, then the RB's over W0.
        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        QCOMPARE(Box("E1")->StartBox(), Box("R1"));
        QVERIFY(Box("E2")->Ausfahren(true, nullptr));
        QCOMPARE(Box("H1")->StartBox(), Box("E2"));

        QVERIFY(Bis([&] { return Box("E1")->Zug() == Zug("Z1"); }));
        QVERIFY(El("W0")->Blockiert());
        QVERIFY(!Route("E1"));
        QVERIFY(Bis([&] { return Sim().Fahrstufe(IcLok) == 0; }));
        Sim().setFahrweg(IcLok, {1, 3, 19});
        clsAusfahrt* wunsch = Ausfahrten()->Item(Box("E1")->AusfahrtKey());
        QVERIFY(wunsch && wunsch->Abfahrt());
        Takte(40);
        QVERIFY(!Route("E1"));
        QCOMPARE(Box("E1")->Wartegrund(),
                 QStringLiteral("Fahrwunsch: Kein freies Gleis in Fahrtrichtung, etwa: die Weiche 10 ist von einer "
                                "anderen Fahrstraße gesperrt."));

        // The RB in H1, reversed and not ready, clear of the contact behind
        // W1 (it stops at S2's contact 20); its route released: the next retry
        // sends the IC over W0's branch into H2.
        Sim().setWeg(RbLok, {9, 2, 20, clsSimFahrwege::G()});
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("Z2") && !El("W0")->Blockiert(); }));
        QVERIFY(!Zug("Z2")->Bereit());
        // W0 stays locked behind the RB for the free-report delay, and the
        // IC's travel request says so.
        Takte(10);
        QVERIFY(!Route("E1"));
        QVERIFY2(Box("E1")->Wartegrund().contains(QStringLiteral("bis die Freimeldezeit abgelaufen ist")),
                 qPrintable(Box("E1")->Wartegrund()));
        QVERIFY(Bis([&] { return Route("E1"); }, Nachlauf() + 16));
        QCOMPARE(Box("H2")->StartBox(), Box("E1"));
        QVERIFY(!Ausfahrten()->Item(Box("E1")->AusfahrtKey()));
        QVERIFY(Bis([&] { return Box("H2")->Zug() == Zug("Z1"); }));
        QCOMPARE(Sim().Weiche(12), 1);
    }

    // Exit rules of the entry box E1: the RB's rule comes first and sends it
    // to H2; every other train takes the route ahead (function 201, over W1
    // straight into H1), or the alternative H2 when H1 is occupied.
    void ausfahrregeln_data()
    {
        QTest::addColumn<QString>("zug");
        QTest::addColumn<int>("lok");
        QTest::addColumn<bool>("h1Besetzt");
        QTest::addColumn<QString>("gleis");

        QTest::newRow("IC nach H1") << "Z1" << IcLok << false << "H1";
        QTest::newRow("RB nach eigener Regel") << "Z2" << RbLok << false << "H2";
        QTest::newRow("IC, H1 besetzt: Alternative") << "Z1" << IcLok << true << "H2";
    }
    void ausfahrregeln()
    {
        QFETCH(QString, zug);
        QFETCH(int, lok);
        QFETCH(bool, h1Besetzt);
        QFETCH(QString, gleis);
        Anlage();
        const auto regel = [this](qint16 bedingung, const QString& kriterium, const char* ziel,
                                  const char* alternative) {
            clsAusFahrweg* r = Box("E1")->AusFahrwege()->Add(
                QStringLiteral("R%1").arg(Box("E1")->AusFahrwege()->Count() + 1));
            r->setRichtung(2);
            r->setBedingung(bedingung);
            r->setKriterium(kriterium);
            if (ziel)
                r->setZielElement(El(ziel));
            else
                r->setFunktion(A()->Entscheiden()->Funktionen()->Item(QStringLiteral("F201")));
            if (alternative)
                r->setZielElmentZwei(El(alternative));
        };
        regel(1, QStringLiteral("ZRB"), "H2", nullptr);
        regel(3, QString(), nullptr, "H2");
        QVERIFY(Box("E1")->AusFwRu());
        if (h1Besetzt)
            Box("H1")->setZug(Zug("Z2"));

        const QByteArray key = zug.toUtf8();
        const QByteArray ziel = gleis.toUtf8();
        Setzen(key.constData(), "E1", lok, {1, gleis == QStringLiteral("H1") ? 2 : 3,
               gleis == QStringLiteral("H1") ? 20 : 19});
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QCOMPARE(Box(ziel.constData())->StartBox(), Box("E1"));
        QVERIFY(Bis([&] { return Box(ziel.constData())->Zug() == Zug(key.constData()); }));
        // W1 is commanded either way: where it lies was not known since
        // the connection was made.
        QCOMPARE(Sim().Weiche(12), gleis == QStringLiteral("H2") ? 1 : 0);
    }

    // A station track's rule: the train stops on arrival, gets its new
    // number once, and leaves at the end of its dwell.
    void aufenthaltUndNummer()
    {
        Anlage();
        Regel("R1", 2, QString(), 1, 60)->setZugnummerAendern(1);
        Setzen("Z1", "E1", IcLok, {1, 2, 20, clsSimFahrwege::G(), 5, 6});
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("Z1"); }));
        const QDateTime an = clsUhr::Jetzt();
        QCOMPARE(Zug("Z1")->Zugnummer(), QStringLiteral("IC 2010"));
        QVERIFY(Bis([&] { return Sim().Fahrstufe(IcLok) == 0; }));
        QCOMPARE(Sim().Fahrweg(IcLok), (QList<int>{5, 6}));
        QVERIFY(!Route("H1"));
        clsAusfahrt* ausfahrt = Ausfahrten()->Item(Box("H1")->AusfahrtKey());
        QVERIFY(ausfahrt);
        QCOMPARE(ausfahrt->Ausfahrzeit(), an.addSecs(60));

        // Not before the dwell is over, then at the next retry.
        clsUhr::Vorstellen(clsUhr::Jetzt().msecsTo(an.addSecs(59)));
        Takte(16);
        QVERIFY(!Route("H1"));
        QVERIFY(Bis([&] { return Route("H1"); }, 40));
        QVERIFY(clsUhr::Jetzt() > an.addSecs(60));
        QVERIFY(Bis([&] { return Sim().Fahrstufe(IcLok) > 0; }));
        QVERIFY(Bis([&] { return Sim().Fahrweg(IcLok).isEmpty(); }));
        QCOMPARE(Zug("Z1")->Zugnummer(), QStringLiteral("IC 2010"));
    }

    // The IC waits on H1 for the RB: for its arrival ("Ankunft abwarten")
    // or for its departure ("Überholung abwarten"), released by the
    // station's departure check on the central timer.
    void abhaengigkeiten_data()
    {
        QTest::addColumn<int>("funktion");
        QTest::newRow("Ankunft abwarten") << 0;
        QTest::newRow("Überholung abwarten") << 1;
    }
    void abhaengigkeiten()
    {
        QFETCH(int, funktion);
        Anlage();
        Abhaengigkeit(Regel("R1", 1, QStringLiteral("IC 2019"), 1, 0), 2, QStringLiteral("RB 4711"),
                      qint16(funktion));
        Setzen("Z1", "E1", IcLok, {1, 2, 20, clsSimFahrwege::G(), 5, 6});
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("Z1"); }));
        QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        Takte(40);
        QVERIFY(!Route("H1"));

        Setzen("Z2", "E2", RbLok, {9, 3, 19, clsSimFahrwege::G(), 7, 8, 12, 13, 21});
        // W0 is locked behind the IC until the free-report delay is over.
        Takte(Nachlauf());
        QVERIFY(Box("E2")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Route("H1"); }));
        QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
        if (funktion == 0) {
            // Every present train counts, one announced by its entry track
            // as well: the RB is on its way into H2, not there yet.
            QCOMPARE(Box("H2")->StartBox(), Box("E2"));
            QVERIFY(!Box("H2")->Zug());
        } else {
            QVERIFY(!Box("H2")->Zug());
            QCOMPARE(Zug("Z2")->ZugBox(), Box("B2"));
        }
    }

    // A reversal on the station track: the push-pull train's locomotive is
    // turned five seconds after its arrival (at standstill, so the next
    // command carries the direction); the other train is not ready, its
    // driver gets a task and its locomotive keeps its direction.
    void wenden_data()
    {
        QTest::addColumn<QString>("zug");
        QTest::addColumn<int>("lok");
        QTest::addColumn<bool>("wendezug");
        QTest::newRow("Wendezug") << "Z1" << IcLok << true;
        QTest::newRow("ohne Wendezug") << "Z2" << RbLok << false;
    }
    void wenden()
    {
        QFETCH(QString, zug);
        QFETCH(int, lok);
        QFETCH(bool, wendezug);
        Anlage();
        Regel("R1", 2, QString(), 2, 30);
        const QByteArray key = zug.toUtf8();
        clsLok* l = A()->Lokomotiven()->Loks()->Item(QStringLiteral("L%1").arg(lok));
        const bool richtung = l->Richtung();
        Setzen(key.constData(), "E1", lok, {1, 2, 20});
        QSignalSpy aufgaben(A()->Aufgaben(), &clsAufgaben::ZeileHinzu);
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug(key.constData()); }));
        QCOMPARE(Box("H1")->FahrRichtung(), qint16(3));
        QCOMPARE(aufgaben.count(), wendezug ? 0 : 1);
        QCOMPARE(Zug(key.constData())->Bereit(), wendezug);
        QVERIFY(Bis([&] { return Sim().Fahrstufe(lok) == 0; }));

        clsUhr::Vorstellen(3000);
        Takte(16);
        QCOMPARE(l->Richtung(), richtung);
        clsUhr::Vorstellen(3000);
        Takte(16);
        QCOMPARE(l->Richtung(), wendezug ? !richtung : richtung);
        QCOMPARE(Sim().Fahrstufe(lok), 0);
        QCOMPARE(Richtungswechsel(lok), 0);
    }

    // Manual operation sends no train: a due exit stays and the line stays
    // quiet; fully automatic operation sends it at the next retry.
    void modusSchaltet()
    {
        Anlage();
        A()->setModus(11);
        Setzen("Z1", "E1", IcLok, {1, 2, 20});
        QVERIFY(Ausfahrten()->Add(Box("E1")->AusfahrtKey(), clsUhr::Jetzt().addSecs(-1), Box("E1")));
        Takte(40);
        QVERIFY(!Route("E1"));
        QVERIFY(Ausfahrten()->Item(Box("E1")->AusfahrtKey()));
        QByteArrayList befehle;
        for (const QByteArray& b : Sim().BefehleOhneAbfragen())
            befehle << b.toHex(' ');
        QVERIFY2(Sim().BefehleOhneAbfragen().isEmpty(), befehle.join(" | ").constData());
        A()->setModus(13);
        Takte(8);
        QVERIFY(Route("E1"));
        // The signal S1 (address 13) clears on the layout.
        QVERIFY(Bis([&] { return Sim().Weiche(13) == 1; }));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("Z1"); }));
    }

    // Saved and loaded again while a train dwells on its station track:
    // the files are whole, the train stands where it stood with its new
    // number, and sent on it runs into B1.
    void speichernImLauf()
    {
        Anlage();
        Regel("R1", 2, QString(), 1, 60)->setZugnummerAendern(1);
        Setzen("Z1", "E1", IcLok, {1, 2, 20, clsSimFahrwege::G(), 5, 6, 10, 11, 22});
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("Z1"); }));
        QVERIFY(Bis([&] { return Sim().Fahrstufe(IcLok) == 0; }));

        A()->Speichern(A()->Pfad());
        QVERIFY(A()->Gespeichert());
        Neuladen();
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QCOMPARE(Zug("Z1")->Zugnummer(), QStringLiteral("IC 2010"));
        QCOMPARE(Bf()->BFZuege()->Count(), 1);
        // The running direction is not kept: a click on S2 sends it on.
        clsElemente* s2 = El("S2");
        s2->ParentGBild()->Click(s2->x(), s2->y(), 0, 1);
        QVERIFY(Route("H1"));
        QVERIFY(Bis([&] { return Box("B1")->Zug() == Zug("Z1"); }));
        QCOMPARE(Zug("Z1")->Zugnummer(), QStringLiteral("IC 2010"));
    }
    // The lock and reservation lists of the station tracks: the entry box
    // sends the train to the first track that admits it, none when neither
    // does.
    void sperrlisten_data()
    {
        QTest::addColumn<QString>("sperren"); // record lines for H1 and H2
        QTest::addColumn<QString>("gleis");   // the track taken, "" none
        QTest::addColumn<int>("weiche");      // W1 on the layout afterwards (-1 never switched)

        QTest::newRow("frei") << "" << "H1" << 0;
        QTest::newRow("H1 sperrt IC") << "H1: sperr=1 sperre=1/ZIC" << "H2" << 1;
        QTest::newRow("H1 nur für RB") << "H1: sperr=-1 sperre=1/ZRB" << "H2" << 1;
        QTest::newRow("beide sperren IC") << "H1: sperr=1 sperre=1/ZIC\nH2: sperr=1 sperre=1/ZIC" << "" << -1;
    }
    void sperrlisten()
    {
        QFETCH(QString, sperren);
        QFETCH(QString, gleis);
        QFETCH(int, weiche);
        Anlage(true, sperren);
        Setzen("Z1", "E1", IcLok, {1, gleis == QStringLiteral("H1") ? 2 : 3,
               gleis == QStringLiteral("H1") ? 20 : 19});
        QCOMPARE(Box("E1")->Ausfahren(true, nullptr), !gleis.isEmpty());
        if (gleis.isEmpty()) {
            Takte(40);
            QVERIFY(!Route("E1"));
            QCOMPARE(Sim().Fahrstufe(IcLok), 0);
            return;
        }
        const QByteArray name = gleis.toUtf8();
        QCOMPARE(Box(name.constData())->StartBox(), Box("E1"));
        QVERIFY(Bis([&] { return Box(name.constData())->Zug() == Zug("Z1"); }));
        QCOMPARE(Sim().Weiche(12), weiche);
    }

    // The section contact K14 in the block between B1 and R1 reported
    // occupied and then free by the simulator: the contact follows, and on
    // the shown diagram the block between the two box ends takes the
    // occupied colour and goes back to the monitoring colour, while the
    // blocks beyond the closed box ends keep theirs.
    void abschnittBelegt()
    {
        Anlage();
        El("B1")->setUeGrenze(2);
        El("R1")->setUeGrenze(1);
        El("K14")->Kontakt()->setKontaktTyp(1);
        clsGleisbild* strecke = El("K14")->ParentGBild();
        strecke->Anzeigen();
        clsZeichenflaeche* bild = strecke->FormVorhanden()->picGleise();
        const auto farbe = [&](const char* name) {
            return bild->Point(El(name)->x() * 21 + 10, El(name)->y() * 21 + 10);
        };
        const qint32 belegt = A()->Settings()->FarbeBelegt();
        const qint32 ueberwacht = A()->Settings()->FarbeUeberwachung();
        const auto block = [&](qint32 soll) {
            for (const char* name : {"S4", "K14", "K15"})
                if (farbe(name) != soll)
                    return false;
            // Beyond the box ends: B1's other side and the block of B2.
            return farbe("K11") == 0xFFFFFF && farbe("K12") == ueberwacht;
        };
        QVERIFY(block(ueberwacht));
        Sim().Kontakt(14, true);
        QVERIFY(Bis([&] { return El("K14")->Kontakt()->Belegt(); }, 100));
        QVERIFY(block(belegt));
        Sim().Kontakt(14, false);
        QVERIFY(Bis([&] { return !El("K14")->Kontakt()->Belegt(); }, 200));
        QVERIFY(block(ueberwacht));
    }

    // A train route into E2 with E2's contacts taken off (the one before it
    // and the stop contact in its signal's cell): refused with its reason
    // while the program drives the trains in modes 12 and 13; in manual
    // operation, or with the trains driven by hand, set.
    void ohneKontaktAbgewiesen_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("programm");
        QTest::addColumn<bool>("abgewiesen");
        QTest::newRow("Modus 13") << 13 << true << true;
        QTest::newRow("Modus 12") << 12 << true << true;
        QTest::newRow("Modus 11") << 11 << true << false;
        QTest::newRow("Züge von Hand") << 13 << false << false;
    }
    void ohneKontaktAbgewiesen()
    {
        QFETCH(int, modus);
        QFETCH(bool, programm);
        QFETCH(bool, abgewiesen);
        Anlage(false);
        A()->setModus(qint16(modus));
        A()->Settings()->setSoftwareZugHalt(programm);
        El("K4")->Kontakt()->setKontaktNr(0);
        El("S0")->Kontakt()->setKontaktNr(0);
        Setzen("Z2", "B2", RbLok, {});
        // As a click on B2's exit signal S5 asks for it.
        A()->Fahrstrassen()->Fahrstrasse(El("S5"), 0, 0, 0, QString());
        QCOMPARE(Route("B2"), !abgewiesen);
        if (abgewiesen)
            QCOMPARE(A()->Fahrstrassen()->Ablehnung(),
                     QStringLiteral("Die Fahrstraße in die Box bei X:2  Y: 0 (Bahnhof) hat keinen Kontakt: nichts "
                                    "hielte den Zug dort an oder löste sie auf."));
    }

    // A contact that reports occupied in operation where no train is
    // expected stops the layout and is named; one where a train is expected
    // (a set route over it, a train in the box of its block that has been
    // told to move, an input that changed a moment ago) does not, and
    // neither does any outside of modes 12 and 13 or while the program does
    // not drive the trains. A train standing in the box expects nothing: the
    // report is another train running into the block.
    void unerwarteteBelegung_data()
    {
        QTest::addColumn<int>("kontakt");
        QTest::addColumn<QString>("lage");
        QTest::addColumn<bool>("halt");
        QTest::newRow("kein Zug erwartet") << 9 << "" << true;
        QTest::newRow("Fahrstraße darüber") << 9 << "route" << false;
        QTest::newRow("Zug steht in der Box") << 16 << "box" << true;
        QTest::newRow("Zug fährt aus der Box") << 16 << "faehrt" << false;
        QTest::newRow("eben geändert") << 9 << "eben" << false;
        QTest::newRow("Modus 11") << 9 << "modus" << false;
        QTest::newRow("Züge von Hand") << 9 << "hand" << false;
    }
    void unerwarteteBelegung()
    {
        QFETCH(int, kontakt);
        QFETCH(QString, lage);
        QFETCH(bool, halt);
        Anlage(true);
        if (lage == QLatin1String("route")) {
            Setzen("Z2", "E2", RbLok, {});
            QVERIFY(Box("E2")->Ausfahren(true, nullptr));
            QVERIFY(Route("E2"));
        } else if (lage == QLatin1String("box")) {
            Setzen("Z1", "E1", IcLok, {});
        } else if (lage == QLatin1String("faehrt")) {
            Setzen("Z1", "E1", IcLok, {});
            // Driven at its throttle: the program gives no train of its own
            // a step without a route whose signal lets it go.
            Zug("Z1")->ZugLoks()->FuehrendeLok()->setSollSpeed(10);
            QVERIFY(Bis([&] { return Sim().Fahrstufe(IcLok) > 0; }));
        } else if (lage == QLatin1String("modus")) {
            A()->setModus(11);
        } else if (lage == QLatin1String("hand")) {
            A()->Settings()->setSoftwareZugHalt(false);
        }
        // The inputs read once: their first report is no change.
        QVERIFY(Bis([&] { return z.m->m.Abfragen(1) >= 2; }, 100));
        if (lage == QLatin1String("eben")) {
            Sim().Kontakt(kontakt, true);
            QVERIFY(Bis([&] { return z.Router()->Angehalten(); }, 40));
            Sim().Kontakt(kontakt, false);
            Takte(20);
            z.m->Leeren();
            z.Router()->Weiter();
            QVERIFY(Bis([&] { return !z.Router()->Angehalten(); }, 40));
            // The line keeps its order: once GO has crossed it, so has every
            // stop sent before, also the one the falling input sent again.
            QTRY_VERIFY_WITH_TIMEOUT(z.m->Bytes().contains(char(96)), Testumgebung::Wache);
        }
        z.m->Leeren();
        Sim().Kontakt(kontakt, true);
        // The stop is the program's at once, the station's once its byte
        // has crossed the line.
        Bis([&] { return z.Router()->Angehalten(); }, 40);
        QCOMPARE(z.Router()->Angehalten(), halt);
        if (halt)
            QTRY_VERIFY_WITH_TIMEOUT(z.m->Bytes().contains(char(97)), Testumgebung::Wache);
        else
            QCOMPARE(z.m->Bytes().contains(char(97)), false);
        if (halt)
            QVERIFY2(z.Router()->NothaltGrund().startsWith(QStringLiteral("Kontakt %1 meldet besetzt").arg(kontakt)),
                     qPrintable(z.Router()->NothaltGrund()));
    }

    // The command station goes away in the middle of a run: the user is
    // told once, the program goes offline, nothing spins while the central
    // timer goes on, and the project still saves whole.
    void zentraleWeg()
    {
        Anlage();
        Regel("R1", 2, QString(), 1, 60)->setZugnummerAendern(1);
        Setzen("Z1", "E1", IcLok, {1, 2, 20, clsSimFahrwege::G()});
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("Z1"); }));
        Setzen("Z2", "E2", RbLok, {9, 3, 19, clsSimFahrwege::G()});
        QVERIFY(Bis([&] { return !z.Router()->EingangGesetzt(2); }));
        Takte(Nachlauf());
        QVERIFY(Box("E2")->Ausfahren(true, nullptr));
        QVERIFY(Bis([&] { return Sim().Fahrstufe(RbLok) > 0; }));
        QVERIFY(z.dialoge->Meldungen().isEmpty());

        z.m->sim.Beenden();
        QVERIFY(Bis([&] { return !z.Router()->Online(); }, 300));
        Takte(100);
        QCOMPARE(z.dialoge->Meldungen().size(), 1);
        QVERIFY2(z.dialoge->Meldungen().first().contains(QStringLiteral("ist abgebrochen!")),
                 qPrintable(z.dialoge->Meldungen().first()));
        const double runden = Leerlauf::RundenJeTakt();
        QVERIFY2(runden < Leerlauf::Ruhig,
                 qPrintable(QStringLiteral("%1 Runden der Ereignisschleife je Takt").arg(runden)));
        QVERIFY(!z.Router()->Online());
        QCOMPARE(z.dialoge->Meldungen().size(), 1);

        A()->Speichern(A()->Pfad());
        QVERIFY(A()->Gespeichert());
        Neuladen();
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QCOMPARE(Box("E2")->Zug(), Zug("Z2"));
        QCOMPARE(Zug("Z1")->Zugnummer(), QStringLiteral("IC 2010"));
        QCOMPARE(Bf()->BFZuege()->Count(), 1);
        QCOMPARE(z.dialoge->Meldungen().size(), 1);
    }
};

RALVENTO_TEST_MAIN(tst_Gesamtbetrieb)
#include "tst_Gesamtbetrieb.moc"
