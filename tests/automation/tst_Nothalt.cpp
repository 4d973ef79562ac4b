// Emergency stop on the simulated layout, with both driver plugins and the
// command-station simulator on a pseudo-terminal; the central timer is
// ticked by hand on the frozen program clock, the bytes are read from the
// simulator's command log.
//
// Between STOP and GO nothing that moves goes out; a departure that was due
// goes on after GO from where it stood; the contacts are read throughout,
// and the turnouts and signals they switch wait for GO, or for the user's
// word when the layout reported something moving after them. A stop that
// the Intellibox reports counts as STOP.

// Testteile: 6

#include "NothaltTestbett.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/colVzZugliste.h"
#include "Testumgebung.h"
#include "trains/ui/frmZugBox.h"

#include <QToolButton>

#include <algorithm>

class tst_Nothalt : public QObject, public clsNothaltTestbett
{
    Q_OBJECT

    // The route from E1 to H1 set and released again, its commands
    // reported: the layout is known to hold S1 at stop and W1 where the
    // route needs it.
    void GestelltUndAufgeloest()
    {
        Klick("S1");
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        Klick("S1");
        QVERIFY(!Route());
        QVERIFY(Bis([&] { return !Stationstakt::WeichenUnterwegs(Router()); }, 100));
        Takte(20);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { Anfangen(); }
    void cleanup() { Aufhoeren(); }

    // The signal of a standing train cleared: its departure is due two
    // seconds later. STOP half a second after: nothing moves on the line
    // for five seconds, the contacts are still read, the main window says
    // the layout is stopped. After GO the train leaves when the rest of
    // its two seconds has passed, not at once, and ramps up as before.
    void nothaltWaehrendAbfahrt_data() { BeideZentralen(); }
    void nothaltWaehrendAbfahrt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(13);
        ZugInE1();
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        Takte(10);
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{});

        Leeren();
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        QVERIFY(clsUhr::Angehalten());
        QTRY_VERIFY(z.fenster->lblNothalt->isVisible());
        QVERIFY(z.fenster->lblNothalt->text().startsWith(QStringLiteral("NOTHALT")));
        Kontakt(3, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K3"))->Belegt(); }, 100));
        Takte(100);
        QVERIFY2(Bewegende().isEmpty(), Hex(Bewegende()).constData());
        if (maerklin)
            QVERIFY(z.m->m.Abfragen(1) >= 3);
        QCOMPARE(Lok(ZugLok)->IstSpeed(), qint16(0));

        Knopf("Go");
        QVERIFY(!Router()->Angehalten());
        QTRY_VERIFY(!z.fenster->lblNothalt->isVisible());
        int takte = 0;
        QVERIFY(Bis([&] {
            ++takte;
            return Fahrstufe(ZugLok) == 6;
        }));
        QVERIFY2(takte >= 20, qPrintable(QString::number(takte)));
        QCOMPARE(Fahrstufen(ZugLok), (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    // A contact releases a route while the layout is stopped: the route goes
    // at once (S1 is to go to stop, W1 back to its branch), the commands
    // wait. After GO the stop aspect goes first. When nothing moved after
    // them, W1 goes too; when a contact reported occupied after them, the
    // user is asked, and W1 goes only on Yes. When that contact occupies
    // W1's section, W1 stays where it is, unasked.
    void kontaktImNothalt_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<int>("danach");  // contact occupied after the release, 0 for none
        QTest::addColumn<int>("antwort"); // the user's answer when asked
        QTest::addColumn<bool>("abschnitt"); // K1 reports a section (W1's)
        QTest::newRow("Märklin-Interface, nichts bewegt") << true << 0 << int(clsDialoge::Nein) << false;
        QTest::newRow("Märklin-Interface, bewegt, Ja") << true << 3 << int(clsDialoge::Ja) << false;
        QTest::newRow("Märklin-Interface, bewegt, Nein") << true << 3 << int(clsDialoge::Nein) << false;
        QTest::newRow("Märklin-Interface, Abschnitt der Weiche besetzt") << true << 1 << int(clsDialoge::Ja) << true;
        QTest::newRow("Intellibox, nichts bewegt") << false << 0 << int(clsDialoge::Nein) << false;
        QTest::newRow("Intellibox, bewegt, Nein") << false << 3 << int(clsDialoge::Nein) << false;
        QTest::newRow("Intellibox, Abschnitt der Weiche besetzt") << false << 1 << int(clsDialoge::Ja) << true;
    }
    void kontaktImNothalt()
    {
        QFETCH(bool, maerklin);
        QFETCH(int, danach);
        QFETCH(int, antwort);
        QFETCH(bool, abschnitt);
        this->maerklin = maerklin;
        Anlage(11);
        if (abschnitt)
            plan->Kontakt(QStringLiteral("K1"))->setKontaktTyp(1);
        // No free-report delay: W1's after-release command is made at the
        // release, and held.
        A()->Settings()->setFreimeldezeit(0);
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));

        Knopf("Stop");
        NachStopLeeren();
        Kontakt(5, true);
        QVERIFY(Bis([&] { return !Route(); }, 100));
        if (danach) {
            Kontakt(danach, true);
            QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K%1").arg(danach))->Belegt(); }, 100));
        }
        Takte(20);
        QVERIFY2(Bewegende().isEmpty(), Hex(Bewegende()).constData());
        // Not yet switched on the layout, but a stop aspect counts at once:
        // the screen shows it from its command on.
        QCOMPARE(Signal("S1"), qint16(0));

        const int fragen = int(z.dialoge->Anfragen.size());
        if (danach)
            z.dialoge->Antworte(clsDialoge::Antwort(antwort));
        Knopf("Go");
        QVERIFY(!Router()->Angehalten());
        const bool gefragt = danach && !abschnitt;
        // Unasked, the answer is left over.
        QCOMPARE(z.dialoge->Offen(), danach && !gefragt ? 1 : 0);
        z.dialoge->AntwortenVerwerfen();
        QCOMPARE(int(z.dialoge->Anfragen.size()), fragen + (gefragt ? 1 : 0));
        if (gefragt) {
            const QString frage = z.dialoge->Anfragen.last().text;
            QVERIFY2(frage.contains(QStringLiteral("Weiche 12 grün")) && frage.contains(QStringLiteral("Kontakt 3")),
                     qPrintable(frage));
            QCOMPARE(z.dialoge->Anfragen.last().knoepfe, clsDialoge::JaNeinVorgabeNein);
        }
        const bool weiche = !danach || (antwort == clsDialoge::Ja && !abschnitt);
        QList<QByteArray> erwartet{Schaltung(13, false)};
        if (weiche)
            erwartet << Schaltung(12, true);
        // The Intellibox sends one turnout command a second (and once more
        // one its station did not acknowledge).
        const auto geschaltet = [this] {
            QList<QByteArray> liste = Schaltungen();
            liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
            return liste;
        };
        QVERIFY(Bis([&] { return geschaltet().size() >= erwartet.size(); }, 400));
        QTest::qWait(maerklin ? 300 : 1500);
        Takte(10);
        QCOMPARE(geschaltet(), erwartet);
        QCOMPARE(Signal("S1"), qint16(0));
        QCOMPARE(plan->Weiche(QStringLiteral("W1"))->Stellung(), weiche);
        const QString status = z.fenster->Panel(QStringLiteral("Status"))->text();
        if (abschnitt)
            QCOMPARE(status, QStringLiteral("Nach dem Nothalt nicht gesendet, weil ihr Gleisabschnitt besetzt ist: "
                                            "Weiche 12 grün."));
        else if (!weiche)
            QVERIFY(status.contains(QStringLiteral("nicht gesendet")));

        // Dropped stays dropped: the next connect sends again what the layout
        // never reported, but not W1's command.
        Router()->setOnline(false);
        Leeren();
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        QTest::qWait(maerklin ? 300 : 2500);
        Takte(10);
        QVERIFY2(weiche || !Schaltungen().contains(Schaltung(12, true)), Hex(Schaltungen()).constData());
        QCOMPARE(plan->Weiche(QStringLiteral("W1"))->Stellung(), weiche);
    }

    // A route set and released by its train while the layout is stopped:
    // after GO its signal shows stop, also when its proceed aspect has an
    // address of its own (the stop aspect goes first at GO, and the proceed
    // held before it must not follow).
    void freigabeImNothalt_data() { BeideZentralen(); }
    void freigabeImNothalt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        // S1 clears to aspect 2 (address 14) for the branch to H2.
        QString text = QString::fromUtf8(Plan);
        text.replace(QStringLiteral("S1: typ=0 adresse=13"), QStringLiteral("S1: typ=2 adresse=13 adresse2=14"));
        text.replace(QStringLiteral("W1: adresse=12 lage=0"), QStringLiteral("W1: adresse=12 lage=1"));
        const QByteArray plantext = text.toUtf8();
        Anlage(11, plantext.constData());
        A()->Settings()->setFreimeldezeit(0);
        Knopf("Stop");
        NachStopLeeren();
        Klick("S1");
        QVERIFY(Route());
        Kontakt(4, true);
        QVERIFY(Bis([&] { return !Route(); }, 100));
        Takte(20);
        QVERIFY(Bewegende().isEmpty());

        z.dialoge->Antworte(clsDialoge::Ja);
        Knopf("Go");
        z.dialoge->AntwortenVerwerfen();
        QTest::qWait(maerklin ? 300 : 4000);
        Takte(10);
        // The signal's last command on the wire is its stop aspect.
        QByteArray letzte;
        for (const QByteArray& b : Schaltungen()) {
            for (int adresse : {13, 14})
                for (bool gruen : {false, true})
                    if (b == Schaltung(adresse, gruen))
                        letzte = b;
        }
        QCOMPARE(letzte.toHex(' '), Schaltung(13, false).toHex(' '));
        QCOMPARE(Signal("S1"), qint16(0));
    }

    // A route set while the layout is stopped, whose turnout W1 lies in the
    // section a contact off its way (K3, on the branch) then reports
    // occupied: after GO, "Ja" or not, W1 stays where it is, and S1, held
    // after it, stays at stop; the route waits, and the status bar names
    // both.
    void abschnittImNothalt_data() { BeideZentralen(); }
    void abschnittImNothalt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
        Knopf("Stop");
        NachStopLeeren();
        Klick("S1");
        QVERIFY(Route());
        Kontakt(3, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K3"))->Belegt(); }, 100));
        Takte(20);
        QVERIFY(Bewegende().isEmpty());

        z.dialoge->Antworte(clsDialoge::Ja);
        Knopf("Go");
        z.dialoge->AntwortenVerwerfen();
        QTest::qWait(maerklin ? 300 : 2500);
        Takte(10);
        QVERIFY2(Schaltungen().isEmpty(), Hex(Schaltungen()).constData());
        QVERIFY(Route());
        QCOMPARE(Signal("S1"), qint16(0));
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Nach dem Nothalt nicht gesendet, weil ihr Gleisabschnitt besetzt ist: Weiche 12 rot. "
                                "Auch nicht die Signale der Fahrstraßen, die darauf warten: Signal 13 grün."));
    }

    // The Intellibox reports its stop key: the layout stands as after STOP,
    // with the station's reason on the main window; a speed given meanwhile
    // waits. A go the overheated station refuses keeps it stopped; the next
    // one sends the speed.
    void zentraleMeldetNothalt()
    {
        maerklin = false;
        Anlage(11);
        z.ib->ib.Alarm(310);
        QVERIFY(Bis([&] { return Router()->Angehalten(); }, 40));
        QVERIFY(z.fenster->lblNothalt->text().contains(QStringLiteral("Stoptaste wurde gedrückt")));
        Router()->LokSteuerung()->Steuern(ZugLok, 5, false, true, false, false, false, false, false);
        Takte(20);
        QVERIFY(Bewegende().isEmpty());

        z.ib->ib.setUeberhitzt(true);
        Knopf("Go");
        z.ib->ib.setUeberhitzt(false);
        QVERIFY(Router()->Angehalten());
        Takte(20);
        QVERIFY(Bewegende().isEmpty());
        Knopf("Go");
        QVERIFY(!Router()->Angehalten());
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{5});
    }

    // The Intellibox's stop key, then its power switched on again at the
    // station itself: the program goes on at once as after GO, without a
    // question (the station's trains run already): the banner goes, the
    // clock runs, the speed given meanwhile and the signals' stop aspects
    // go out, and the switchings held before a contact reported occupied
    // are dropped. The status bar says the station was switched on by hand;
    // the route that waits for them says so, and names the contact that
    // still reports the wagon. The wagon stands in the
    // section of the route's turnout, or on the route's way: while it
    // does, neither a mode switch nor a new connection sends anything of
    // the route, nor a second stop aspect to its signal, whose dropped
    // proceed aspect never reached the layout. Once the wagon is gone, the
    // route is set anew by itself.
    void vonHandEingeschaltet_data()
    {
        QTest::addColumn<int>("kontakt");
        QTest::addColumn<QString>("verworfen");
        QTest::newRow("im Abschnitt der Weiche") << 3 << QStringLiteral("Weiche 12 rot, Signal 13 grün");
        // The wagon came onto the route past its signal, which never
        // showed proceed for it: no train of the route, and the route is
        // set anew once the wagon is gone.
        QTest::newRow("auf dem Weg") << 2 << QStringLiteral("Weiche 12 rot, Signal 13 grün");
    }
    void vonHandEingeschaltet()
    {
        QFETCH(int, kontakt);
        QFETCH(QString, verworfen);
        const QString name = QStringLiteral("K%1").arg(kontakt);
        maerklin = false;
        Anlage(11);
        // K3, on the branch, reports the section of the turnout.
        plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
        Router()->LokSteuerung()->Steuern(ZugLok, 5, false, true, false, false, false, false, false);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 5; }, 40));
        // S1's stop aspect sent (as from the keyboard) and reported: the
        // layout's is known.
        Router()->Weichensteuerung()->Stellen(13, 0, 0, false);
        QVERIFY(z.SchaltungenAbwarten());
        QVERIFY(Router()->Weichensteuerung()->LageGewiss(13));
        z.ib->ib.Taste(false);
        QVERIFY(Bis([&] { return Router()->Angehalten(); }, 40));
        QVERIFY(!z.ib->ib.Strom());
        Leeren();
        // Meanwhile: a speed, a route (its turnout and proceed aspect
        // held), then a wagon pushed over the contact.
        Router()->LokSteuerung()->Steuern(ZweiteLok, 4, false, true, false, false, false, false, false);
        Klick("S1");
        QVERIFY(Route());
        Kontakt(kontakt, true);
        QVERIFY(Bis([&] { return plan->Kontakt(name)->Belegt(); }, 100));
        Takte(20);
        QVERIFY2(Bewegende().isEmpty(), Hex(Bewegende()).constData());
        const int fragen = int(z.dialoge->Anfragen.size());

        Leeren();
        z.ib->ib.Taste(true);
        QVERIFY(Bis([&] { return !Router()->Angehalten(); }, 40));
        QCOMPARE(int(z.dialoge->Anfragen.size()), fragen);
        QVERIFY(!clsUhr::Angehalten());
        QTRY_VERIFY(!z.fenster->lblNothalt->isVisible());
        const QString status = z.fenster->Panel(QStringLiteral("Status"))->text();
        QVERIFY2(status.contains(QStringLiteral("an der Zentrale selbst wieder eingeschaltet"))
                     && status.contains(QStringLiteral("Nicht gesendet:")),
                 qPrintable(status));
        QVERIFY(Bis([&] { return Fahrstufe(ZweiteLok) == 4; }, 40));
        QCOMPARE(Fahrstufen(ZweiteLok), QList<int>{4});
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{});
        Takte(40);
        for (const QByteArray& b : Schaltungen())
            QVERIFY2(b == Schaltung(13, false), b.toHex(' ').constData());
        // The route stays set and says what it waits for.
        QPointer<clsFarhrstasse> route = A()->Fahrstrassen()->Fahrstrassenliste()->Item(1);
        QVERIFY(route && !route->Frei());
        QCOMPARE(route->Verworfen(),
                 QStringLiteral("Nach dem Nothalt nicht gesendet: %1. Die Fahrstraße bleibt gestellt, ihr Signal auf "
                                "Halt, bis ihr Weg frei ist und kein Zug auf sie zufährt; dann wird sie neu gestellt. "
                                "Kontakt %2 meldet noch besetzt.")
                     .arg(verworfen)
                     .arg(kontakt));
        // While the wagon stands there: a mode switch or a new connection
        // sets it again on the screen, but sends nothing of it.
        Leeren();
        A()->setModus(12);
        A()->setModus(11);
        Takte(10);
        QVERIFY2(Schaltungen().isEmpty(), Hex(Schaltungen()).constData());
        Router()->setOnline(false);
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        QTest::qWait(2500);
        Takte(40);
        for (const QByteArray& b : Schaltungen())
            QVERIFY2(b == Schaltung(13, false), b.toHex(' ').constData());
        QVERIFY(!route->Frei());
        QVERIFY(!route->Verworfen().isEmpty());
        QCOMPARE(Signal("S1"), qint16(0));

        // The wagon gone from the section, the route commands its turnout,
        // then its signal.
        Leeren();
        Kontakt(kontakt, false);
        QVERIFY(Bis([&] { return route && route->Frei() && Signal("S1") == 1; }, 200));
        QVERIFY(route->Verworfen().isEmpty());
        QCOMPARE(Hex(Schaltungen()), Hex({Schaltung(12, false), Schaltung(13, true)}));
    }

    // The start a route gives its standing train two seconds after the
    // station reported its signal at proceed belongs to the route: the
    // route released by a click on its signal before then, the train never
    // starts, and the signal's last word on the wire is its stop aspect.
    void startGehtMitDerFahrstrasse_data() { BeideZentralen(); }
    void startGehtMitDerFahrstrasse()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        ZugInE1();
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        QVERIFY(A()->Zugverwaltung()->ZugVerzoegerung()->VzZugliste()->Item(QStringLiteral("Z1")));
        // The click withdraws the start at once; the route goes once the
        // train is seen standing.
        Klick("S1");
        QVERIFY(!A()->Zugverwaltung()->ZugVerzoegerung()->VzZugliste()->Item(QStringLiteral("Z1")));
        QVERIFY(Bis([&] { return !Route(); }));
        QVERIFY(Bis([&] { return Signal("S1") == 0; }));
        Takte(60);
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{});
        QCOMPARE(Lok(ZugLok)->SollSpeed(), qint16(0));
        QByteArray letzte;
        for (const QByteArray& b : Schaltungen())
            for (bool gruen : {false, true})
                if (b == Schaltung(13, gruen))
                    letzte = b;
        QCOMPARE(letzte.toHex(' '), Schaltung(13, false).toHex(' '));
    }

    // Automatic operation left (for the stations, direct switching or
    // operation by hand) while the station still works through the
    // commands of a route out of the train's box: its report comes after
    // the switch, and the train does not start on it. Back in automatic
    // operation it does.
    void automatikEndeVorDerMeldung_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<int>("nachModus");
        for (bool m : {true, false}) {
            const char* name = m ? "Märklin-Interface" : "Intellibox";
            for (int modus : {8, 10, 11})
                QTest::newRow(qPrintable(QStringLiteral("%1, Modus %2").arg(QString::fromUtf8(name)).arg(modus)))
                    << m << modus;
        }
    }
    void automatikEndeVorDerMeldung()
    {
        QFETCH(bool, maerklin);
        QFETCH(int, nachModus);
        this->maerklin = maerklin;
        Anlage(13);
        ZugInE1();
        Klick("S1");
        QVERIFY(Route());
        QPointer<clsFarhrstasse> route = A()->Fahrstrassen()->Fahrstrassenliste()->Item(1);
        QVERIFY(route && !route->Frei());
        A()->setModus(qint16(nachModus));
        QVERIFY(Route());
        QVERIFY(Bis([&] { return route && route->Frei() && Signal("S1") == 1; }));
        // No start waits for its time, and none comes.
        QVERIFY(!A()->Zugverwaltung()->ZugVerzoegerung()->VzZugliste()->Item(QStringLiteral("Z1")));
        Takte(60);
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{});
        QCOMPARE(Lok(ZugLok)->SollSpeed(), qint16(0));

        A()->setModus(13);
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 6; }));
    }

    // STOP while the train runs on its route between E1 and H1 (contact 1
    // passed, H1's contacts free): "Ausfahrt ist erfolgt" in "Blockinfos"
    // is refused with its reason, the train's number stays in E1 and its
    // route stays set. After GO the train runs on and its route's last
    // contact brings it into H1 as always.
    void ausfahrtImNothalt_data() { BeideZentralen(); }
    void ausfahrtImNothalt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        clsZugbox* e1 = El("E1")->ZugBox();
        clsZugbox* h1 = El("H1")->ZugBox();
        clsZug* zug = ZugInE1();
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Fahrstufe(ZugLok) >= 2; }));
        Kontakt(1, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K1"))->Belegt(); }, 100));
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());

        frmZugBox dialog;
        dialog.setGleisbild(gb);
        dialog.setElement(El("E1"));
        auto* knopf = dialog.findChild<QToolButton*>(QStringLiteral("cmdAusfahrtFertig"));
        QVERIFY(knopf && knopf->isEnabled());
        knopf->click();
        QVERIFY(Route());
        QCOMPARE(e1->Zug(), zug);
        QVERIFY(!h1->Zug());
        QCOMPARE(e1->Zielbox(), h1);
        const QString text = QStringLiteral("Die Ausfahrt ist nicht erfolgt: während des Nothalts ist nicht bekannt, "
                                            "wo IC 2019 steht. Die Fahrstraße bleibt gestellt.");
        QCOMPARE(z.dialoge->Meldungen().last(), text);
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(), text);

        Knopf("Go");
        QVERIFY(!Router()->Angehalten());
        Kontakt(1, false);
        Kontakt(2, true);
        Kontakt(5, true);
        QVERIFY(Bis([&] { return !Route(); }, 200));
        QCOMPARE(h1->Zug(), zug);
        QVERIFY(!e1->Zug());
    }

    // STOP right after a route was set, while the driver still queues its
    // switchings (the Intellibox's one a second, the Märklin interface's one
    // a tick of its timer); a contact reports the section of the route's
    // turnout occupied during the stop. However the stop ends (GO in the
    // program answered "Nein", or the power switched on at the Intellibox
    // itself), the queued proceed aspect and turnout never go out while the
    // section is occupied: only stop aspects do, and the status bar names
    // what was dropped.
    void warteschlangeImNothalt_data()
    {
        QTest::addColumn<bool>("maerklin");
        QTest::addColumn<bool>("vonHand");
        QTest::newRow("Intellibox, GO im Programm") << false << false;
        QTest::newRow("Intellibox, an der Zentrale eingeschaltet") << false << true;
        QTest::newRow("Märklin-Interface, GO im Programm") << true << false;
    }
    void warteschlangeImNothalt()
    {
        QFETCH(bool, maerklin);
        QFETCH(bool, vonHand);
        this->maerklin = maerklin;
        Anlage(11);
        plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
        Klick("S1");
        QVERIFY(Route());
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        Leeren();
        Kontakt(3, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K3"))->Belegt(); }, 100));
        Takte(20);
        QVERIFY2(Bewegende().isEmpty(), Hex(Bewegende()).constData());

        if (vonHand) {
            z.ib->ib.Taste(true);
            QVERIFY(Bis([&] { return !Router()->Angehalten(); }, 40));
        } else {
            z.dialoge->Antworte(clsDialoge::Nein);
            Knopf("Go");
            z.dialoge->AntwortenVerwerfen();
            QVERIFY(!Router()->Angehalten());
        }
        QTest::qWait(2500);
        Takte(40);
        for (const QByteArray& b : Schaltungen())
            QVERIFY2(b == Schaltung(13, false), Hex(Schaltungen()).constData());
        QCOMPARE(Signal("S1"), qint16(0));
        const QString status = z.fenster->Panel(QStringLiteral("Status"))->text();
        QVERIFY2(status.contains(QStringLiteral("Signal 13 grün")), qPrintable(status));
    }

    // The same, but the power switched on at the station right after STOP,
    // before the driver read the station's state once (the contact
    // reported with it): the program's stop follows the station's a moment
    // later, once the station cannot still be on its way off. Nothing that
    // moves goes out before; then as above.
    void eingeschaltetVorDerAbfrage()
    {
        maerklin = false;
        const clsTreiberAufProgrammuhr uhr;
        Anlage(11);
        plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
        Klick("S1");
        QVERIFY(Route());
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        Leeren();
        Kontakt(3, true);
        z.ib->ib.Taste(true);
        bool imHalt = false;
        QVERIFY2(Bis([&] {
                     if (!Router()->Angehalten())
                         return true;
                     imHalt = imHalt || !Bewegende().isEmpty();
                     return false;
                 }, 100),
                 qPrintable(z.fenster->lblNothalt->text()));
        QVERIFY2(!imHalt, Hex(Bewegende()).constData());
        QVERIFY(plan->Kontakt(QStringLiteral("K3"))->Belegt());
        QVERIFY(!clsUhr::Angehalten());
        QTest::qWait(2500);
        Takte(40);
        for (const QByteArray& b : Schaltungen())
            QVERIFY2(b == Schaltung(13, false), Hex(Schaltungen()).constData());
        QCOMPARE(Signal("S1"), qint16(0));
        const QString status = z.fenster->Panel(QStringLiteral("Status"))->text();
        QVERIFY2(status.contains(QStringLiteral("an der Zentrale selbst wieder eingeschaltet"))
                     && status.contains(QStringLiteral("Signal 13 grün")),
                 qPrintable(status));
    }

    // The same with S1 known at stop on the layout before the route was set
    // (a route set and released before, its commands reported; the drivers
    // pace their queues by the program clock): the dropped commands never
    // reached the layout, which holds what it held. Nothing is switched
    // while the section stays occupied, and S1 needs no stop aspect when
    // its route is released then either.
    void verworfenHaeltDieLage_data() { BeideZentralen(); }
    void verworfenHaeltDieLage()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        const clsTreiberAufProgrammuhr uhr;
        Anlage(11);
        plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
        GestelltUndAufgeloest();
        if (QTest::currentTestFailed())
            return;
        Klick("S1");
        QVERIFY(Route());
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        Leeren();
        Kontakt(3, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K3"))->Belegt(); }, 100));
        z.dialoge->Antworte(clsDialoge::Nein);
        Knopf("Go");
        z.dialoge->AntwortenVerwerfen();
        QVERIFY(!Router()->Angehalten());
        Takte(40);
        QVERIFY2(Schaltungen().isEmpty(), Hex(Schaltungen()).constData());
        QCOMPARE(Signal("S1"), qint16(0));
        Klick("S1");
        QVERIFY(!Route());
        Takte(40);
        QVERIFY2(!Schaltungen().contains(Schaltung(13, false)), Hex(Schaltungen()).constData());
        QCOMPARE(Signal("S1"), qint16(0));
    }

    // W1 known in the route's position on the layout (a route over it set
    // and released, its commands reported). During a stop W1 is clicked
    // over in mode 10, then the route is set again in mode 11: its command
    // for W1 takes the click's place. A wagon reported on K3, in W1's
    // section: GO drops the held commands, and the layout still holds W1
    // where the route needs it. The route waits while K3 reports the wagon
    // (nothing goes out), and once K3 is free it is set anew and comes
    // clear without W1 commanded again: its earlier wait for W1 ends with
    // it.
    void verworfeneWeicheSchonInLage_data() { BeideZentralen(); }
    void verworfeneWeicheSchonInLage()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        const clsTreiberAufProgrammuhr uhr;
        Anlage(11);
        plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
        plan->Weiche(QStringLiteral("W1"))->setNachAufloesenStellung(-1);
        GestelltUndAufgeloest();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Router()->Weichensteuerung()->LageGewiss(12));
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        A()->setModus(10);
        Klick("W1");
        A()->setModus(11);
        Klick("S1");
        QPointer<clsFarhrstasse> route = A()->Fahrstrassen()->Fahrstrassenliste()->Item(1);
        QVERIFY(route);
        NachStopLeeren();
        Kontakt(3, true);
        QVERIFY(Bis([&] { return plan->Kontakt(QStringLiteral("K3"))->Belegt(); }, 100));
        Knopf("Go");
        QVERIFY(!Router()->Angehalten());
        Takte(40);
        QVERIFY2(Schaltungen().isEmpty(), Hex(Schaltungen()).constData());
        QVERIFY(route && !route->Frei());
        QCOMPARE(Signal("S1"), qint16(0));
        Kontakt(3, false);
        QVERIFY(Bis([&] { return !plan->Kontakt(QStringLiteral("K3"))->Belegt(); }, 100));
        QVERIFY2(Bis([&] { return route && route->Frei() && Signal("S1") == 1; }, 200),
                 qPrintable(route ? QStringLiteral("frei %1, S1 %2, %3")
                                        .arg(route->Frei())
                                        .arg(Signal("S1"))
                                        .arg(QString::fromLatin1(Hex(Schaltungen())))
                                  : QStringLiteral("aufgelöst")));
        QCOMPARE(Hex(Schaltungen()), Hex({Schaltung(13, true)}));
    }

    // A contact reported during a stop releases the route of the train that
    // stands in E1 (its start two seconds after the signal cleared never
    // came): the train's number stays in E1 and H1 stays empty.
    void kontaktImNothaltBewegtKeineNummer_data() { BeideZentralen(); }
    void kontaktImNothaltBewegtKeineNummer()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        clsZugbox* e1 = El("E1")->ZugBox();
        clsZugbox* h1 = El("H1")->ZugBox();
        clsZug* zug = ZugInE1();
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        Kontakt(5, true);
        QVERIFY(Bis([&] { return !Route(); }, 100));
        QCOMPARE(e1->Zug(), zug);
        QVERIFY(!h1->Zug());
        Kontakt(5, false);
        Knopf("Go");
        Takte(40);
        QCOMPARE(e1->Zug(), zug);
        QVERIFY(!h1->Zug());
        QCOMPARE(Fahrstufen(ZugLok), QList<int>{});
    }

    // A route released by a click on its signal right after it was set,
    // while the Intellibox's driver still queues its switchings (one a
    // second): its proceed aspect never goes out. A signal whose aspect the
    // layout has not reported since the connect gets its stop aspect; one
    // the layout is known to hold at stop gets nothing: its last route
    // released and reported, or its stop aspect reported while the proceed
    // aspect waited behind it.
    void aufgeloestVorDemSenden_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::newRow("Lage unbekannt") << QString();
        QTest::newRow("Halt gemeldet") << QStringLiteral("gemeldet");
        QTest::newRow("Halt vor der Fahrt unterwegs") << QStringLiteral("unterwegs");
    }
    void aufgeloestVorDemSenden()
    {
        QFETCH(QString, vorher);
        maerklin = false;
        Anlage(11);
        if (vorher == QLatin1String("gemeldet")) {
            Klick("S1");
            QVERIFY(Bis([&] { return Signal("S1") == 1; }));
            Klick("S1");
            QVERIFY(!Route());
            QVERIFY(Bis([&] { return Signal("S1") == 0 && Router()->Weichensteuerung()->LageGewiss(13); }));
            QTest::qWait(3500);
            Takte(40);
            Leeren();
        }
        if (vorher == QLatin1String("unterwegs"))
            Router()->Weichensteuerung()->Stellen(13, 0, 0, false);
        Klick("S1");
        QVERIFY(Route());
        if (vorher == QLatin1String("unterwegs")) {
            // The stop aspect goes out and is reported; the proceed aspect
            // still waits behind W1.
            QVERIFY(Bis([&] { return Schaltungen().contains(Schaltung(13, false)); }));
            Takte(2);
            for (const QByteArray& b : Schaltungen())
                QVERIFY2(b != Schaltung(13, true), Hex(Schaltungen()).constData());
        }
        Klick("S1");
        QVERIFY(!Route());
        QTest::qWait(3500);
        Takte(40);
        for (const QByteArray& b : Schaltungen())
            QVERIFY2(b != Schaltung(13, true), Hex(Schaltungen()).constData());
        QCOMPARE(Schaltungen().count(Schaltung(13, false)), vorher == QLatin1String("gemeldet") ? 0 : 1);
        QCOMPARE(Signal("S1"), qint16(0));
    }

    // A stop that lasts over a disconnect: connecting again switches the
    // station off as well; on the Intellibox its power switched on at the
    // station then ends the stop.
    void verbindenImNothalt_data() { BeideZentralen(); }
    void verbindenImNothalt()
    {
        QFETCH(bool, maerklin);
        this->maerklin = maerklin;
        Anlage(11);
        Knopf("Stop");
        QVERIFY(Router()->Angehalten());
        Router()->setOnline(false);
        // Switched on at the station while the program was not connected.
        if (!maerklin)
            z.ib->ib.Taste(true);
        Leeren();
        Knopf("Connect");
        QVERIFY(Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        QVERIFY(Router()->Angehalten());
        const auto stop = [this] {
            for (const QByteArray& b : Befehle())
                if (Leitungsbefehle::ArtVon(b, this->maerklin) == Leitungsbefehle::Art::Stop)
                    return true;
            return false;
        };
        QVERIFY(Bis(stop, 40));
        QVERIFY(maerklin ? !z.m->m.Strom() : !z.ib->ib.Strom());
        Takte(20);
        QVERIFY(Router()->Angehalten());
        if (maerklin)
            return;
        z.ib->ib.Taste(true);
        QVERIFY(Bis([&] { return !Router()->Angehalten(); }, 40));
    }
};

RALVENTO_TEST_MAIN(tst_Nothalt)
#include "tst_Nothalt.moc"
