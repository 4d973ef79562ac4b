// Every text of the status panel "Status" that tells of a state that passes
// stands while that state holds and goes on the next ticks of the central
// timer once it has passed, without the user's hand: each row brings the
// program to say it on a small plan with the simulated Märklin interface
// over its driver plugin (or on a copy of the sample project), holds the
// state for a while, then ends it the way the layout or the user would.
//
// Texts that tell of something done (a refusal of what cannot be, a
// command sent) stay until another one takes their place; they are not
// here.

#include "Beispielprojekt.h"
#include "NothaltTestbett.h"
#include "Testumgebung.h"

#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "comm/colGeraete.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "interlocking/clsWeichensteuerung.h"
#include "trains/ui/frmZugBox.h"

#include <QTemporaryDir>
#include <QToolButton>

class tst_Statustexte : public QObject, public clsNothaltTestbett
{
    Q_OBJECT

    // The plan of the bed, and behind H1 a further box B1 with its own
    // signal; the signals after E1 and H1 carry names the typed commands
    // reach them by. The route into H1 goes with contact 7 in the cell of
    // its signal.
    static constexpr const char* Strecke = R"(
        .      . . .      .     .  28    24:K3 24:K4 124:H2 . . 130:S3 24
        124:E1 . . 130:S1 24:K1 24 4:W1  24:K2 24:K5 124:H1 . . 130:S2 24:K6 124:B1 . . 130:S4 24
        S1: typ=0 adresse=13 name=A
        S2: typ=0 adresse=15 name=B kontakt=1/7 funktion=201/0
        S3: typ=0 adresse=17
        S4: typ=0 adresse=19
        W1: adresse=12 lage=0 nach=1
        K1: kontakt=1/1 funktion=201/0
        K2: kontakt=1/2 funktion=201/0
        K5: kontakt=1/5 funktion=111/0
        K3: kontakt=1/3 funktion=201/0
        K4: kontakt=1/4 funktion=111/0
        K6: kontakt=1/6 funktion=201/0
    )";

    QString Status() const { return z.fenster->Panel(QStringLiteral("Status"))->text(); }
    clsZugbox* Box(const char* name) { return El(name)->ZugBox(); }
    clsWeichensteuerung* Weichen() { return Router()->Weichensteuerung(); }
    // A second train, RB 4711, in a box.
    clsZug* ZweiterZugIn(const char* box)
    {
        clsZug* zug = plan->Zug(QStringLiteral("Z2"), QStringLiteral("RB"), 4711);
        Box(box)->setFahrRichtung(1);
        Box(box)->setZug(zug);
        return zug;
    }
    // The route out of E1, clicked in manual operation and reported.
    void RouteAusE1()
    {
        Klick("S1");
        QVERIFY(Route());
        QVERIFY(Bis([&] { return Signal("S1") == 1; }));
        Takte(10);
    }
    void Belegen(int kontakt, bool belegt)
    {
        Kontakt(kontakt, belegt);
        // Contact 7 lies in the cell of S2.
        const clsKontakt* k = kontakt == 7 ? El("S2")->Kontakt() : plan->Kontakt(QStringLiteral("K%1").arg(kontakt));
        QVERIFY(Bis([&] { return k->Belegt() == belegt; }, 100));
    }

    // The text the program put up begins so; it stands while its state
    // holds (ende not yet run), and once ende has ended that state it goes
    // within the ticks given, the panel left empty.
    void Geht(const QString& anfang, const std::function<void()>& ende, int takte = 200)
    {
        const QString text = Status();
        QVERIFY2(text.startsWith(anfang), qPrintable(text));
        Takte(40);
        QCOMPARE(Status(), text);
        ende();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Bis([&] { return Status() != text; }, takte), qPrintable(text));
        QVERIFY2(Status().isEmpty(), qPrintable(Status()));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { Anfangen(); }
    void cleanup() { Aufhoeren(); }

    void texteGehenMitIhremGrund_data()
    {
        QTest::addColumn<QString>("fall");
        for (const char* fall :
             {"Weiterfahrt noch nicht frei", "Klick abgelehnt", "Ziehen abgelehnt", "Eingabe abgelehnt",
              "Weiche gesperrt", "Weiche gehalten (Klick)", "Weiche gehalten (Adresse)", "Weiche gehalten (Stellung)",
              "Weiche gehalten (Fahrweg-Editor)", "nur im Gleisbild gestellt", "Fahrstraße befahren",
              "Zug wird angehalten", "an der Zentrale umgestellt", "Signal auf Halt gehalten", "vor dem Signal angehalten",
              "Ausfahrt nicht erfolgt", "Automatikbetrieb beendet", "Projekt nicht ganz gespeichert",
              "kein Gerät eingerichtet", "kein Standartgerät", "Loks nach GO", "Anlage bewegt sich im Nothalt"})
            QTest::newRow(fall) << QString::fromUtf8(fall);
    }
    void texteGehenMitIhremGrund()
    {
        QFETCH(QString, fall);
        maerklin = true;
        const auto ist = [&fall](const char* name) { return fall == QString::fromUtf8(name); };

        // Without a device, or without a default one: once there is one,
        // the text goes (it went with the connect only before).
        if (ist("kein Gerät eingerichtet") || ist("kein Standartgerät")) {
            const bool keines = ist("kein Gerät eingerichtet");
            clsGeraet* geraet = keines ? nullptr : z.Neu(705, clsGeraet::MaerklinInterface, false, z.MaerklinPort);
            Knopf("Connect");
            QVERIFY(!Router()->Online());
            z.fenster->timZentral()->setLaeuft(false);
            Geht(keines ? QStringLiteral("Keine Verbindung: es ist kein Gerät eingerichtet")
                        : QStringLiteral("Keine Verbindung: kein Gerät ist „Standartgerät“"),
                 [&] {
                     if (keines)
                         geraet = z.Neu(705, clsGeraet::MaerklinInterface, true, z.MaerklinPort);
                     else
                         geraet->setDefaultgeraet(true);
                 });
            return;
        }
        // A save that wrote not everything keeps the project open; once it
        // is saved whole, that is no longer so.
        if (ist("Projekt nicht ganz gespeichert")) {
            QTemporaryDir ordner;
            QVERIFY(Beispielprojekt::Kopieren(ordner.path()).isEmpty());
            QVERIFY(Beispielprojekt::Oeffnen(A(), ordner.path()).isEmpty());
            z.fenster->timZentral()->setLaeuft(false);
            clsZugbox* box = Beispielprojekt::Box(A(), QStringLiteral("H1"));
            box->setNamen(QStringLiteral("Łódź Hbf"));
            z.dialoge->Antworte(clsDialoge::Ja);
            A()->NeuesProjekt();
            QCOMPARE(Beispielprojekt::Box(A(), QStringLiteral("H1")), box);
            Geht(QStringLiteral("Das Projekt bleibt geöffnet: es ist nicht ganz gespeichert."), [&] {
                box->setNamen(QStringLiteral("Lodz Hbf"));
                A()->Speichern(A()->Pfad());
                QVERIFY(A()->Gespeichert());
            });
            return;
        }

        const bool automatik = ist("Weiterfahrt noch nicht frei") || ist("Zug wird angehalten")
                               || ist("vor dem Signal angehalten") || ist("Automatikbetrieb beendet");
        Anlage(automatik ? 13 : 11, Strecke);

        if (ist("Weiterfahrt noch nicht frei") || ist("vor dem Signal angehalten")) {
            // The route into H1 is set; the way on from H1 is not free while
            // B1 holds a train (nor while the route into H1 holds the signal
            // after H1). The train stops at contact 5 before that signal, but
            // for the row that asks for it: it waits for the way on, and the
            // text says why; once B1 is free, that is no longer why. Without
            // the stop the train reaches H1, and the program sets the way on.
            // The way on: a free track beyond H1 (the message the issue
            // reported), or the route from H1 on, which may be set before
            // the train has arrived.
            const bool halt = ist("vor dem Signal angehalten");
            ZugInE1();
            ZweiterZugIn("B1");
            Box("H1")->setAusfahrtRU(halt ? 201 : 202);
            Box("H1")->setAusfahrtLO(halt ? 201 : 202);
            if (!halt)
                plan->Kontakt(QStringLiteral("K5"))->setFunktionLO(201);
            Klick("S1");
            QVERIFY(Route());
            if (halt) {
                QVERIFY(Bis([&] { return Fahrstufe(ZugLok) > 0; }));
                for (int k : {1, 2, 5})
                    Belegen(k, true);
                QVERIFY(Bis([&] { return Fahrstufe(ZugLok) == 0; }));
                Geht(QStringLiteral("IC 2019: Von Kontakt 5 vor Signal B angehalten; wartet"),
                     [&] { Box("B1")->setZug(nullptr); });
            } else {
                Geht(QStringLiteral("Fahrstraße gestellt. Die Weiterfahrt ab"), [&] {
                    QVERIFY(Bis([&] { return Fahrstufe(ZugLok) > 0; }));
                    for (int k : {1, 2, 5, 7})
                        Belegen(k, true);
                    Box("B1")->setZug(nullptr);
                });
            }
            if (!halt)
                QVERIFY(Bis([&] { return Box("H1")->Zielbox() == Box("B1"); }));
            return;
        }
        if (ist("Klick abgelehnt") || ist("Ziehen abgelehnt") || ist("Eingabe abgelehnt")) {
            // H1 holds a train: no route into it until it is empty.
            ZweiterZugIn("H1");
            if (ist("Klick abgelehnt"))
                Klick("S1");
            else if (ist("Ziehen abgelehnt")) {
                A()->StartZielZuodnung()->setStartFeld(El("S1"));
                A()->StartZielZuodnung()->setZielFeld(El("S2"));
            } else {
                A()->Handeingabe()->Suchen(QStringLiteral("A.B"));
            }
            QVERIFY(!Route());
            Geht(QStringLiteral("Die Box bei X:9  Y: 1 (Gleisbild1) ist besetzt (Zug RB 4711)."),
                 [&] { Box("H1")->setZug(nullptr); });
            return;
        }
        if (ist("Weiche gesperrt")) {
            // W1's section reported occupied off the route, its position
            // not known: no route that has to command it.
            plan->Kontakt(QStringLiteral("K3"))->setKontaktTyp(1);
            Belegen(3, true);
            Klick("S1");
            QVERIFY(!Route());
            Geht(QStringLiteral("Die Weiche 12"), [&] { Belegen(3, false); });
            return;
        }
        if (ist("Signal auf Halt gehalten")) {
            // Set again on a mode switch while W1's section is occupied and
            // its position not known: the route stays, its signal at stop,
            // until the section is free.
            plan->Kontakt(QStringLiteral("K1"))->setKontaktTyp(1);
            RouteAusE1();
            Belegen(1, true);
            Weichen()->Grundstellung(false);
            A()->setModus(12);
            QCOMPARE(Signal("S1"), qint16(0));
            Geht(QStringLiteral("Die Weiche 12"), [&] { Belegen(1, false); });
            return;
        }
        if (ist("nur im Gleisbild gestellt")) {
            Router()->setOnline(false);
            QVERIFY(!Router()->Online());
            z.fenster->timZentral()->setLaeuft(false);
            Klick("W1");
            Geht(QStringLiteral("Keine Verbindung: Weiche 12"), [&] {
                Router()->setOnline(true);
                QVERIFY(Router()->Online());
                z.fenster->timZentral()->setLaeuft(false);
            });
            return;
        }
        if (ist("Anlage bewegt sich im Nothalt") || ist("Loks nach GO")) {
            if (ist("Loks nach GO")) {
                Router()->LokSteuerung()->Steuern(ZweiteLok, 5, false, true, false, false, false, false, false);
                QVERIFY(Bis([&] { return Fahrstufe(ZweiteLok) == 5; }, 40));
            } else {
                Belegen(3, true);
            }
            Knopf("Stop");
            QVERIFY(Router()->Angehalten());
            if (ist("Loks nach GO")) {
                z.dialoge->Antworte(clsDialoge::Nein);
                Knopf("Disconnect");
                QVERIFY(!Router()->Online());
                Knopf("Connect");
                QVERIFY(Router()->Online());
                z.fenster->timZentral()->setLaeuft(false);
                Geht(QStringLiteral("Verbunden: Fahrstufe und Funktionen von 1 Lok gehen nach"), [&] { Knopf("Go"); });
            } else {
                Kontakt(3, false);
                QVERIFY(Bis([&] { return Status().startsWith(QStringLiteral("Die Anlage bewegt sich")); }, 100));
                Geht(QStringLiteral("Die Anlage bewegt sich, obwohl"), [&] { Knopf("Go"); });
            }
            return;
        }

        // The route out of E1 set: its turnout is held.
        if (ist("Zug wird angehalten")) {
            ZugInE1();
            Klick("S1");
            QVERIFY(Bis([&] { return Fahrstufe(ZugLok) > 0; }));
            Klick("S1");
            Geht(QStringLiteral("Signal auf Halt, Zug IC 2019 wird angehalten."), [] {}, 400);
            QVERIFY2(!Route() || !A()->Fahrstrassen()->Fahrstrassenliste()->Item(Box("E1")->FSKey()),
                     qPrintable(Box("E1")->Wartegrund()));
            return;
        }
        if (ist("Automatikbetrieb beendet")) {
            ZugInE1();
            Klick("S1");
            QVERIFY(Bis([&] { return Fahrstufe(ZugLok) > 0; }));
            A()->setModus(11);
            Geht(QStringLiteral("Automatikbetrieb beendet:"), [&] { A()->setModus(13); });
            return;
        }
        if (ist("Ausfahrt nicht erfolgt")) {
            ZugInE1();
            RouteAusE1();
            Belegen(1, true);
            Knopf("Stop");
            frmZugBox dialog;
            dialog.setGleisbild(gb);
            dialog.setElement(El("E1"));
            dialog.findChild<QToolButton*>(QStringLiteral("cmdAusfahrtFertig"))->click();
            QVERIFY(Route());
            Geht(QStringLiteral("Die Ausfahrt ist nicht erfolgt: während des Nothalts"), [&] { Knopf("Go"); });
            return;
        }
        RouteAusE1();
        const auto aufloesen = [&] {
            Klick("S1");
            QVERIFY(!Route());
        };
        if (ist("Weiche gehalten (Klick)")) {
            Klick("W1");
            Geht(QStringLiteral("Die Weiche 12"), aufloesen);
        } else if (ist("Weiche gehalten (Adresse)")) {
            Weichen()->Stellen(12, -1, 0, false);
            Geht(QStringLiteral("Die Weiche 12"), aufloesen);
        } else if (ist("Weiche gehalten (Stellung)")) {
            Weichen()->StellungAendern(El("W1"), 0, true);
            Geht(QStringLiteral("Die Weiche 12"), aufloesen);
        } else if (ist("Weiche gehalten (Fahrweg-Editor)")) {
            A()->setModus(3);
            gb->Click(El("W1")->x(), El("W1")->y(), 0, 2);
            Geht(QStringLiteral("Die Weiche 12"), [&] {
                A()->setModus(11);
                aufloesen();
            });
        } else if (ist("Fahrstraße befahren")) {
            Belegen(2, true);
            Klick("S1");
            QVERIFY(Route());
            Geht(QStringLiteral("Die Fahrstraße wird nicht aufgelöst: Kontakt 2"), [&] { Belegen(2, false); });
        } else if (ist("an der Zentrale umgestellt")) {
            // The station reports W1 turned under the route, then back.
            Weichen()->Stellen(12, -1, 0, true);
            Geht(QStringLiteral("An der Zentrale umgestellt"), [&] { Weichen()->Stellen(12, 0, 0, true); });
        } else {
            QFAIL(qPrintable(fall));
        }
    }
};

RALVENTO_TEST_MAIN(tst_Statustexte)
#include "tst_Statustexte.moc"
