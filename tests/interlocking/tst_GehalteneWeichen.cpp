// A turnout that a set route holds, in its way, its reserved overlap or its
// flank protection, is turned by the interlocking alone: a key of the
// turnout keyboard, a right click in the macro mode (3) and a click in
// operation send nothing to the layout and say why in the status bar, and
// the route's signal keeps showing proceed. Direct switching (mode 10)
// releases the route first, its signal going to stop on the wire, and
// turns the turnout then. So it stays when it was erased in the drawing
// mode, its route still set. A turnout that leaves its address while it is
// locked or held keeps the address so. Judged from the commands the driver
// gets.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestTreiber.h"
#include "tests/interlocking/BedienTestbett.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"
#include "automation/clsKontakt.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsTastenfeld.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "editor/clsUndoFunktionen.h"
#include "automation/clsZugbox.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

#include <QLabel>

#include <memory>

namespace {

// W (address 21) lies straight on the route from S1 into B2; its branch
// leads up.
const char* ImWeg = R"(
    .      .  .  .      .     28    24
    124:B1 .  .  130:S1 24:K1 4:W   24 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";
// W lies in the overlap beyond S2.
const char* ImDurchrutschweg = R"(
    .      .  .  .      .     .      . . .      .  28  24
    124:B1 .  .  130:S1 24:K1 124:B2 . . 130:S2 24 4:W 24:E 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    K1: kontakt=1/1 funktion=111/0
    B1: zug=Z1
)";
// W on the line below protects the route's flank.
const char* ImFlankenschutz = R"(
    124:B1 .  .  130:S1 24:K1 24  24 124:B2 . . 130:S2 24
    .      .  .  .      .     4:W 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    K1: kontakt=1/1 funktion=111/0
    B1: zug=Z1
)";
// W lies in the section of the section contact K.
const char* ImAbschnitt = R"(
    24:K 124:B1 . . 4:W 130:S1 24 124:B2 . . 130:S2 24
    S1: adresse=11
    S2: adresse=12
    W: adresse=21 lage=0
    K: kontakt=1/1 kontakttyp=1
)";

// As ImWeg, and X, off the route, shares W's address (wired to one
// output, as a crossover often is).
const char* ImWegGeteilt = R"(
    .      .  .  .      .     28    24
    124:B1 .  .  130:S1 24:K1 4:W   24 24:K2 124:B2 . . 130:S2 24
    24     4:X 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    X: adresse=21 lage=0
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";
// The contact K3 and W lie in the overlap beyond S2.
const char* KontaktImDurchrutschweg = R"(
    .      .  .  .      .     .      . . .      .     28  24
    124:B1 .  .  130:S1 24:K1 124:B2 . . 130:S2 24:K3 4:W 24:E 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    K1: kontakt=1/1 funktion=111/0
    K3: kontakt=1/3 funktion=201/0
    B1: zug=Z1
)";
// Two turnouts on the route from S1 into B2: W (address 21) and V (22).
const char* WegMitZweiWeichen = R"(
    .      .  .  .      .     28  24 .  28  24
    124:B1 .  .  130:S1 24:K1 4:W 24 24 4:V 24 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W: adresse=21 lage=0
    V: adresse=22 lage=0
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

}

class tst_GehalteneWeichen : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsBedienTestbett> t;
    std::unique_ptr<clsTestTreiberquelle> quelle;
    clsGleisbild* gb = nullptr;

    clsTestGleisplan& P() { return *t->plan; }
    clsElemente* W() { return P().Element(QStringLiteral("W")); }
    QString Status() { return t->haupt->Panel(QStringLiteral("Status"))->text(); }
    // The turnout and signal commands the driver got since the last call.
    QStringList Draht()
    {
        QStringList befehle;
        for (const QString& zeile : std::as_const(quelle->Protokoll))
            if (zeile.startsWith(QLatin1String("M:Weiche ")))
                befehle << zeile.mid(9).section(QLatin1Char(','), 0, 1);
        quelle->Protokoll.clear();
        return befehle;
    }
    // The route from S1 into B2 set on the plan, W held as art says.
    clsFarhrstasse* Stellen(const QString& plan, const QString& art)
    {
        gb = P().Gleisbild(plan);
        gb->Anzeigen();
        (*t->app)->setModus(11);
        clsFarhrstasse* route = (*t->app)->Fahrstrassen()->Fahrstrassenliste()->Item(
            P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S2")})));
        if (art == QLatin1String("dweg"))
            P().Durchrutschweg(route, QStringLiteral("E"));
        else if (art == QLatin1String("flanke"))
            P().Flanke(route, {QStringLiteral("W")});
        route->Eintragen(false, false);
        return route;
    }
    // The keyboard's key for address 21 (page 2, fifth column), green.
    void Taste21()
    {
        clsTastenfeld feld((*t->app)->Senden()->Weichensteuerung());
        feld.TastaturAufbauen();
        feld.NummerWaehlen(2);
        const QPoint taste(4 * clsTastenfeld::ZellBreite + 5, 3 * clsTastenfeld::ZellHoehe + 5);
        feld.MausRunter(taste.x(), taste.y());
        feld.MausHoch(taste.x(), taste.y(), 0);
    }
    // A click in a mode; what the mode switch sends again is not counted.
    void Klick(clsElemente* e, int modus, qint16 taste)
    {
        (*t->app)->setModus(qint16(modus));
        QCoreApplication::processEvents();
        Draht();
        gb->Click(qint16(e->x()), qint16(e->y()), 0, taste);
    }

    // The route from S1 set on the plan (W held as art says) in mode 12,
    // the program driving the trains, and then the contact of the input
    // reported occupied: whether the layout stops is the row's. A contact
    // in the overlap leaves the route set; the route's last contact
    // releases it as its train's passage.
    void Belegung(const char* plantext, const QString& art, int eingang)
    {
        QFETCH(bool, umstellen);
        QFETCH(QString, zug);
        QFETCH(bool, halt);
        clsFarhrstasse* route = Stellen(QString::fromUtf8(plantext), art);
        QTRY_VERIFY(route->Frei());
        (*t->app)->setModus(12);
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        clsSenden* router = (*t->app)->Senden();
        router->setS88Module(1);
        (*t->app)->Settings()->setSoftwareZugHalt(true);
        QPointer<clsTestMaerklinTreiber> treiber = quelle->Maerklin.last();
        // The module read once: its first report is no change.
        Q_EMIT treiber->S88(1, 0, 0);
        QCoreApplication::processEvents();

        clsLok* lok = (*t->app)->Lokomotiven()->Loks()->Add(QStringLiteral("L1"));
        lok->setAdresse(3);
        lok->setMaxSpeed(14);
        P().Box(QStringLiteral("B1"))->Zug()->ZugLoks()->Add(lok, lok->Key());
        if (zug == QLatin1String("faehrt"))
            lok->setSollSpeed(5);
        else if (zug == QLatin1String("befahren"))
            route->KontaktBefahren(P().Element(QStringLiteral("K1")));
        if (umstellen) {
            Q_EMIT treiber->Weiche(21, true);
            QCoreApplication::processEvents();
            QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        }
        QVERIFY(!router->Angehalten());

        // Input 1 of the module is the highest bit of its first byte.
        Q_EMIT treiber->S88(1, qint16(1 << (8 - eingang)), 0);
        QCoreApplication::processEvents();
        QCOMPARE(router->Angehalten(), halt);
        if (halt)
            QVERIFY2(router->NothaltGrund().startsWith(QStringLiteral("Kontakt %1 meldet besetzt, wo kein Zug erwartet "
                                                                      "wird").arg(eingang)),
                     qPrintable(router->NothaltGrund()));
        if (art == QLatin1String("dweg"))
            QVERIFY(!route->Aufgeloest());
    }

private Q_SLOTS:
    void init()
    {
        // No device list left from the case before.
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        quelle = std::make_unique<clsTestTreiberquelle>();
        t = std::make_unique<clsBedienTestbett>();
        t->app->Weichen()->Schalten = true;
        clsSenden* router = (*t->app)->Senden();
        clsGeraet* g = router->Geraete()->Add(colGeraete::SchluesselVon(10));
        QVERIFY(g);
        g->setIndex(10);
        g->setGTyp(clsGeraet::MaerklinInterface);
        g->setDefaultgeraet(true);
        g->setPort(1);
        router->setOnline(true);
        QVERIFY(router->Online() && !quelle->Maerklin.isEmpty());
        // The interface reports every turnout command once it is out.
        QPointer<clsTestMaerklinTreiber> treiber = quelle->Maerklin.last();
        treiber->BeimWeichenbefehl = [treiber](qint16 adresse, qint16 stellung) {
            QMetaObject::invokeMethod(
                treiber.data(),
                [treiber, adresse, stellung] {
                    if (treiber)
                        Q_EMIT treiber->Weiche(adresse, stellung != 0);
                },
                Qt::QueuedConnection);
        };
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
    }
    void cleanup()
    {
        t.reset();
        quelle.reset();
    }

    void gehalten_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("im Weg") << ImWeg << "weg" << "gehört zu einer gestellten Fahrstraße";
        QTest::newRow("im Durchrutschweg") << ImDurchrutschweg << "dweg"
                                           << "liegt im Durchrutschweg einer gestellten Fahrstraße";
        QTest::newRow("im Flankenschutz") << ImFlankenschutz << "flanke"
                                          << "schützt die Flanke einer gestellten Fahrstraße";
    }
    void gehalten()
    {
        QFETCH(QString, plan);
        QFETCH(QString, art);
        QFETCH(QString, grund);
        clsFarhrstasse* route = Stellen(plan, art);
        QTRY_VERIFY(route->Frei());
        QVERIFY(Draht().contains(QStringLiteral("13,1")));
        const QString meldung = QStringLiteral("Die Weiche 21 %1 und wird nicht gestellt.").arg(grund);

        Taste21();
        QCOMPARE(Draht(), QStringList());
        QCOMPARE(Status(), meldung);

        // Clicks: in the macro mode (right button) and in operation.
        t->haupt->Panel(QStringLiteral("Status"))->clear();
        Klick(W(), 3, 2);
        QCOMPARE(Draht(), QStringList());
        QCOMPARE(Status(), meldung);
        t->haupt->Panel(QStringLiteral("Status"))->clear();
        Klick(W(), 13, 1);
        QCOMPARE(Draht(), QStringList());
        QCOMPARE(Status(), meldung);
        QVERIFY(!W()->Weicheninfo1()->Stellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        // Direct switching: the route goes, its signal to stop first, then
        // the turnout turns.
        Klick(W(), 10, 1);
        QCoreApplication::processEvents();
        const QStringList draht = Draht();
        QVERIFY2(draht.contains(QStringLiteral("13,0")) && draht.contains(QStringLiteral("21,1"))
                     && draht.indexOf(QStringLiteral("13,0")) < draht.indexOf(QStringLiteral("21,1")),
                 qPrintable(draht.join(QLatin1Char(' '))));
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 0);
        QTRY_VERIFY(W()->Weicheninfo1()->Stellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        // Nothing set again on the way back to operation.
        (*t->app)->setModus(11);
        QCoreApplication::processEvents();
        QVERIFY(!Draht().contains(QStringLiteral("13,1")));
    }

    // The turnout is moved at the command station (its keyboard, a
    // handheld) and reported there: the route's signal goes to stop on the
    // wire at once and the status bar says which turnout went where. The
    // route stays set; moved back at the station, it clears again. Set
    // again (a mode switch), it commands the turnout back itself and clears
    // on its report. With no route holding it, a report is only shown.
    void anDerZentraleUmgestellt_data()
    {
        gehalten_data();
        QTest::newRow("geteilte Adresse") << ImWegGeteilt << "weg" << QString();
    }
    void anDerZentraleUmgestellt()
    {
        QFETCH(QString, plan);
        QFETCH(QString, art);
        clsFarhrstasse* route = Stellen(plan, art);
        QTRY_VERIFY(route->Frei());
        QVERIFY(Draht().contains(QStringLiteral("13,1")));
        QPointer<clsTestMaerklinTreiber> treiber = quelle->Maerklin.last();
        const QString meldung = QStringLiteral("An der Zentrale umgestellt: Weiche 21 grün. Die Fahrstraße, die sie "
                                               "hält, zeigt Halt, bis die Weiche wieder richtig gemeldet wird.");

        Q_EMIT treiber->Weiche(21, true);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList{QStringLiteral("13,0")});
        QCOMPARE(Status(), meldung);
        QVERIFY(W()->Weicheninfo1()->Stellung());
        if (plan.contains(QLatin1String("X:")))
            QVERIFY(P().Element(QStringLiteral("X"))->Weicheninfo1()->Stellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QVERIFY(!route->Aufgeloest());

        // A report of the same wrong position changes nothing.
        Q_EMIT treiber->Weiche(21, true);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList());

        // Moved back at the station: the route clears again.
        Q_EMIT treiber->Weiche(21, false);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList{QStringLiteral("13,1")});
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        // Moved again, and set again by a mode switch: the route commands it
        // back, and clears once it is reported.
        Q_EMIT treiber->Weiche(21, true);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList{QStringLiteral("13,0")});
        (*t->app)->setModus(12);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), (QStringList{QStringLiteral("21,0"), QStringLiteral("13,1")}));
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY(!W()->Weicheninfo1()->Stellung());

        // Released, the turnout is the station's to move.
        (*t->app)->Fahrstrassen()->HaltendeAufloesen(W());
        QCoreApplication::processEvents();
        Draht();
        Q_EMIT treiber->Weiche(21, true);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList());
        QVERIFY(W()->Weicheninfo1()->Stellung());
    }

    // Moved at the station while the route's train is on the route (a
    // contact of its way fired) or runs towards it: set again (a mode
    // switch), the route does not command the turnout back under the train;
    // its signal stays at stop and the status bar says why. The central
    // timer sets it again only once the train stands in the start box (a
    // train on the route never before its release), and a report of the
    // turnout back at the station clears it as ever. A train standing in
    // the start box lets it command the turnout back at once.
    void umgestelltUnterDemZug_data()
    {
        QTest::addColumn<QString>("zug");
        QTest::newRow("auf der Fahrstraße") << "befahren";
        QTest::newRow("fährt zu") << "faehrt";
        QTest::newRow("steht im Startblock") << "steht";
    }
    void umgestelltUnterDemZug()
    {
        QFETCH(QString, zug);
        clsFarhrstasse* route = Stellen(QString::fromUtf8(ImWeg), QStringLiteral("weg"));
        QTRY_VERIFY(route->Frei());
        QPointer<clsTestMaerklinTreiber> treiber = quelle->Maerklin.last();
        clsLok* lok = (*t->app)->Lokomotiven()->Loks()->Add(QStringLiteral("L1"));
        lok->setAdresse(3);
        lok->setMaxSpeed(14);
        P().Box(QStringLiteral("B1"))->Zug()->ZugLoks()->Add(lok, lok->Key());
        if (zug == QLatin1String("befahren"))
            route->KontaktBefahren(P().Element(QStringLiteral("K1")));
        else if (zug == QLatin1String("faehrt"))
            lok->setSollSpeed(5);
        Q_EMIT treiber->Weiche(21, true);
        QCoreApplication::processEvents();
        Draht();
        const auto wiederStellen = [this] {
            t->haupt->Panel(QStringLiteral("Status"))->clear();
            (*t->app)->setModus(12);
            QCoreApplication::processEvents();
            (*t->app)->Senden()->Weichensteuerung()->Sperrenkontrolle();
            QCoreApplication::processEvents();
        };
        wiederStellen();
        if (zug == QLatin1String("steht")) {
            QCOMPARE(Draht(), (QStringList{QStringLiteral("21,0"), QStringLiteral("13,1")}));
            QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
            return;
        }
        QCOMPARE(Draht(), QStringList());
        QVERIFY(W()->Weicheninfo1()->Stellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QCOMPARE(Status(), QStringLiteral("Die Weiche 21 wurde an der Zentrale umgestellt und wird nicht zurückgestellt, "
                                          "solange ein Zug auf der Fahrstraße ist oder auf sie zufährt. Die Fahrstraße "
                                          "bleibt gestellt, ihr Signal auf Halt."));
        QCOMPARE(route->Sperrhalt(), Status());

        // The train stops: a route it is on still leaves the turnout; one it
        // only ran towards commands it back now.
        lok->setSollSpeed(0);
        wiederStellen();
        if (zug == QLatin1String("faehrt")) {
            QCOMPARE(Draht(), (QStringList{QStringLiteral("21,0"), QStringLiteral("13,1")}));
            QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
            return;
        }
        QCOMPARE(Draht(), QStringList());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        // Moved back at the station, the route holds its turnouts again; the
        // train has passed its signal, which stays at stop.
        Q_EMIT treiber->Weiche(21, false);
        QCoreApplication::processEvents();
        QVERIFY(!route->Umgestellt());
        QVERIFY(route->Sperrhalt().isEmpty());
        QVERIFY(!Draht().contains(QStringLiteral("21,0")));
    }

    // Moved at the station while the layout is stopped: the stop aspect is
    // held like every switching until GO, and goes first then.
    void umgestelltImNothalt()
    {
        clsFarhrstasse* route = Stellen(QString::fromUtf8(ImWeg), QStringLiteral("weg"));
        QTRY_VERIFY(route->Frei());
        Draht();
        clsSenden* router = (*t->app)->Senden();
        router->NotAus();
        QVERIFY(router->Angehalten());
        Q_EMIT quelle->Maerklin.last()->Weiche(21, true);
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList());
        QVERIFY(Status().startsWith(QStringLiteral("An der Zentrale umgestellt: Weiche 21 grün.")));
        router->Weiter();
        QCoreApplication::processEvents();
        QVERIFY(!router->Angehalten());
        QCOMPARE(Draht(), QStringList{QStringLiteral("13,0")});
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
    }

    // A route whose turnout was moved at the station keeps its signal at
    // stop: while its train stands in the start box, nothing comes into its
    // overlap, and a contact there that reports occupied stops the layout
    // as every unexpected one does. A train running towards the route, one
    // already on it, or the signal showing proceed may come there: no stop.
    void belegungImGehaltenenDurchrutschweg_data()
    {
        QTest::addColumn<bool>("umstellen");
        QTest::addColumn<QString>("zug");
        QTest::addColumn<bool>("halt");
        QTest::newRow("Signal zeigt Fahrt") << false << "steht" << false;
        QTest::newRow("umgestellt, Zug steht") << true << "steht" << true;
        QTest::newRow("umgestellt, Zug fährt zu") << true << "faehrt" << false;
        QTest::newRow("umgestellt, Zug auf der Fahrstraße") << true << "befahren" << false;
    }
    void belegungImGehaltenenDurchrutschweg() { Belegung(KontaktImDurchrutschweg, QStringLiteral("dweg"), 3); }

    // The same with the route's last contact, before its target box: a
    // route held at stop whose train stands in the start box does not make
    // its target box expect the train.
    void belegungAufGehaltenemWeg_data() { belegungImGehaltenenDurchrutschweg_data(); }
    void belegungAufGehaltenemWeg() { Belegung(ImWeg, QStringLiteral("weg"), 2); }

    // A command station that answers no turnout command (an Intellibox that
    // lost its queue): after a connect the route commands its turnouts
    // again, each once, and its proceed aspect after them.
    void verbindenWeichenVorFahrt_data()
    {
        QTest::addColumn<bool>("verloren");
        QTest::newRow("getrennt") << false;
        QTest::newRow("Zentrale verloren") << true;
    }
    void verbindenWeichenVorFahrt()
    {
        QFETCH(bool, verloren);
        quelle->Maerklin.last()->BeimWeichenbefehl = nullptr;
        gb = P().Gleisbild(QString::fromUtf8(WegMitZweiWeichen));
        gb->Anzeigen();
        (*t->app)->setModus(11);
        clsFarhrstasse* route = (*t->app)->Fahrstrassen()->Fahrstrassenliste()->Item(
            P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S2")})));
        route->Eintragen(false, false);
        QCoreApplication::processEvents();
        const QStringList gestellt{QStringLiteral("21,0"), QStringLiteral("22,0"), QStringLiteral("13,1")};
        QCOMPARE(Draht(), gestellt);

        clsSenden* router = (*t->app)->Senden();
        router->setOnline(false);
        if (verloren)
            router->GeraetVerloren(router->Standardgeraet());
        router->setOnline(true);
        QCoreApplication::processEvents();
        // After the loss of the station S2 gets its stop aspect first.
        QCOMPARE(Draht(), verloren ? QStringList{QStringLiteral("15,0")} + gestellt : gestellt);
    }

    // Erased in the drawing mode while its route stays set, the turnout is
    // bound to its address no more; the route still holds it: the key of
    // its address sends nothing and says why, and the undo puts it back.
    void geloescht_data() { gehalten_data(); }
    void geloescht()
    {
        QFETCH(QString, plan);
        QFETCH(QString, art);
        QFETCH(QString, grund);
        clsFarhrstasse* route = Stellen(plan, art);
        QTRY_VERIFY(route->Frei());
        QPointer<clsElemente> w = W();
        const QString key = w->Key();
        (*t->app)->setPaintMode(1);
        Klick(w, 1, 1);
        QVERIFY(!gb->Elemente()->Item(key));
        QVERIFY(w);

        Taste21();
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList());
        QCOMPARE(Status(), QStringLiteral("Die Weiche 21 %1 und wird nicht gestellt.").arg(grund));
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        (*t->app)->UndoFunktionen()->Undo();
        QCOMPARE(gb->Elemente()->Item(key), w.data());
        QVERIFY(!w->Weicheninfo1()->Stellung());
    }

    // A turnout that leaves address 21 while its section is occupied or a
    // route holds it (erased in the drawing mode, kept for undo; given
    // another address in the properties) keeps the address locked: the
    // turnout on the layout is still there. Erased, its section is not seen
    // any more: the address stays locked until the cell is put back, and
    // put back, its section locks it again.
    void verlassen_data()
    {
        QTest::addColumn<bool>("loeschen");
        QTest::addColumn<bool>("halten");
        QTest::addColumn<QString>("grund");
        QTest::newRow("gelöscht, besetzt")
            << true << false
            << "Die Weiche 21 wurde gelöscht, als ihr Gleisabschnitt besetzt war (Kontakt 1): Adresse 21 bleibt "
               "gesperrt.";
        QTest::newRow("neue Adresse, besetzt") << false << false
                                               << "Die Weiche 22 liegt in einem besetzten Gleisabschnitt (Kontakt 1).";
        QTest::newRow("neue Adresse, gehalten")
            << false << true << "Die Weiche 22 gehört zu einer gestellten Fahrstraße und wird nicht gestellt.";
    }
    void verlassen()
    {
        QFETCH(bool, loeschen);
        QFETCH(bool, halten);
        QFETCH(QString, grund);
        if (halten) {
            clsFarhrstasse* route = Stellen(QString::fromUtf8(ImWeg), QStringLiteral("weg"));
            QTRY_VERIFY(route->Frei());
        } else {
            gb = P().Gleisbild(QString::fromUtf8(ImAbschnitt));
            gb->Anzeigen();
            (*t->app)->setModus(11);
            P().Kontakt(QStringLiteral("K"))->setBelegt(true);
        }
        QPointer<clsElemente> w = W();
        const QString key = w->Key();
        if (loeschen) {
            (*t->app)->setPaintMode(1);
            Klick(w, 1, 1);
            QVERIFY(!gb->Elemente()->Item(key));
        } else {
            w->Weicheninfo1()->setAdresse(22);
        }
        Draht();
        Taste21();
        QCoreApplication::processEvents();
        QCOMPARE(Draht(), QStringList());
        QCOMPARE(Status(), grund);
        if (loeschen) {
            // Put back while the section is occupied, the sections worked
            // out while it was out (as a route request does): locked as
            // before. Then erased again.
            clsFahrstrassen::BelegterAbschnitt(P().Element(QStringLiteral("S1")));
            (*t->app)->UndoFunktionen()->Undo();
            QCOMPARE(gb->Elemente()->Item(key), w.data());
            Taste21();
            QCoreApplication::processEvents();
            QCOMPARE(Draht(), QStringList());
            QCOMPARE(Status(), QStringLiteral("Die Weiche 21 liegt in einem besetzten Gleisabschnitt (Kontakt 1)."));
            Klick(w, 1, 1);
            QVERIFY(!gb->Elemente()->Item(key));
        }

        // What locked or held it ends.
        if (halten)
            (*t->app)->Fahrstrassen()->HaltendeAufloesen(w);
        else
            P().Kontakt(QStringLiteral("K"))->setBelegt(false);
        QCoreApplication::processEvents();
        Draht();
        Taste21();
        QCoreApplication::processEvents();
        if (loeschen) {
            QCOMPARE(Draht(), QStringList());
            (*t->app)->UndoFunktionen()->Undo();
            QCOMPARE(gb->Elemente()->Item(key), w.data());
            Taste21();
            QCoreApplication::processEvents();
        }
        QCOMPARE(Draht(), QStringList{QStringLiteral("21,1")});
    }
};

RALVENTO_TEST_MAIN(tst_GehalteneWeichen)
#include "tst_GehalteneWeichen.moc"
