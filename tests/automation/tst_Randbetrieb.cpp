// The sample project in fully automatic operation at the edges of its
// running: a stop that the layout does not keep, trains whose routes were
// set or withdrawn when the mode changed or the connection went, and the
// turnouts behind a train that has just come into its box. The layout of
// the command-station simulator is built from the project's own diagrams
// (clsSimAnlage): the trains have length and decoder momentum, every
// contact reports whatever covers it, and the layout finds every signal
// passed at stop, turnout moved under a train and derailment. The central
// timer is ticked by hand on the frozen program clock at its own rate, the
// layout moving half a second of program time at a time (clsAnlagentakt).

// Testteile: 13

#include "Anlagentakt.h"
#include "Beispielprojekt.h"
#include "Leitungsbefehle.h"
#include "Testumgebung.h"
#include "clsTestZentralen.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsZugbox.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colGleisbilder.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "trains/clsZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugLok.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugBox.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Where a train stands at the start: its box, its length in cells, the
// cell of the box its head is in (3: the signal's), and whether the
// program has it in that box too (else only the layout has it there).
struct RandZug
{
    const char* nummer;
    const char* box;
    double laenge;
    int kopf = 2;
    bool imProgramm = true;
};

}

class tst_Randbetrieb : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<clsAnlagentakt> takt;
    bool maerklin = true;
    // The wire as judged so far: stopped by a STOP byte until GO.
    bool angehalten = false;

    clsKelmEdit* A() { return z.app->Anwendung(); }
    // The command station a row runs on, as the row names it.
    static QString Stationsname(bool maerklin)
    {
        return maerklin ? QStringLiteral("Märklin-Interface") : QStringLiteral("Intellibox");
    }
    clsSenden* Router() { return z.Router(); }
    clsSimulatorPersoenlichkeit& Station() const { return z.Station(maerklin); }
    template <class T>
    T Anlage(const std::function<T(clsSimAnlage&)>& f) const
    {
        return z.MitAnlage<T>(maerklin, f);
    }
    double Ist(int lok) const { return Anlage<double>([lok](clsSimAnlage& a) { return a.Istfahrstufe(lok); }); }
    bool Strom() const { return Anlage<bool>([](clsSimAnlage& a) { return a.Strom(); }); }
    QStringList Befunde() const { return Anlage<QStringList>([](clsSimAnlage& a) { return a.Befunde(); }); }
    QStringList Zellen(int lok) const
    {
        return Anlage<QStringList>([lok](clsSimAnlage& a) { return a.Zellen(lok); });
    }
    QList<int> Kontakte(int lok) const
    {
        return Anlage<QList<int>>([lok](clsSimAnlage& a) { return a.Kontakte(lok); });
    }
    QList<int> Weichen(int lok) const
    {
        return Anlage<QList<int>>([lok](clsSimAnlage& a) { return a.Weichen(lok); });
    }
    QString Statusleiste() const { return z.fenster->Panel(QStringLiteral("Status"))->text(); }

    clsGleisbild* Bild(const QString& caption) { return Beispielprojekt::Bild(A(), caption); }
    clsZugbox* Box(const QString& name) { return Beispielprojekt::Box(A(), name); }
    QString Name(const clsZugbox* box) { return Beispielprojekt::Name(A(), box); }
    clsZug* Zug(const QString& nummer) { return Beispielprojekt::Zug(A(), nummer); }
    int Lok(const QString& nummer)
    {
        if (clsZug* zug = Zug(nummer))
            for (clsZugLok* l : *zug->ZugLoks())
                if (l->Lok())
                    return l->Lok()->Adresse();
        return 0;
    }
    // The status line of "Blockinfos" for a box, as the dialog shows it.
    QString Blockinfo(clsZugbox* box) { return Beispielprojekt::Blockinfostatus(box); }

    // The state for a finding: the trains, their boxes and what they say,
    // the set routes, the layout.
    QString Zustand()
    {
        QStringList t;
        for (const char* nummer : {"IC 2019", "RB 4711", "RE 7"}) {
            clsZug* zug = Zug(QString::fromUtf8(nummer));
            clsZugbox* box = zug ? zug->ZugBox() : nullptr;
            t << QStringLiteral("%1 in %2 (\"%3\")")
                     .arg(QString::fromUtf8(nummer), Name(box), box ? box->Wartegrund() : QString());
        }
        for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
            t << QStringLiteral("Fahrstraße %1 für %2, Signal %3, Halt \"%4\"")
                     .arg(r->Key(), r->Zug() ? r->Zug()->Zugnummer() : QString())
                     .arg(r->Startsignal() ? r->Startsignal()->Stellung() : -1)
                     .arg(r->Haltgrund());
        t << Anlage<QString>([](clsSimAnlage& a) { return a.Zustand(); }).split(QLatin1Char('\n'));
        t << QStringLiteral("Statusleiste \"%1\"").arg(Statusleiste());
        return t.join(QStringLiteral("; "));
    }

    // What the layout suffered, and nothing that moves sent between STOP
    // and GO.
    void Pruefen()
    {
        QStringList befunde = Befunde();
        befunde.removeIf([this](const QString& b) { return m_erlaubt.contains(b); });
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(QLatin1Char('|')) + QStringLiteral(". ") + Zustand()));
        const QList<QByteArray> befehle = maerklin ? z.m->m.BefehleNehmen() : z.ib->ib.BefehleNehmen();
        m_leitung << befehle;
        if (qEnvironmentVariableIsSet("RAND_PROTOKOLL"))
            for (const QByteArray& b : befehle)
                if (Leitungsbefehle::ArtVon(b, maerklin) != Leitungsbefehle::Art::Sonstiges)
                    qInfo("%lld: %s", clsUhr::BetriebszeitGenau().toMSecsSinceEpoch() % 1000000, b.toHex(' ').constData());
        m_stops += int(std::count_if(befehle.cbegin(), befehle.cend(), [this](const QByteArray& b) {
            return Leitungsbefehle::ArtVon(b, maerklin) == Leitungsbefehle::Art::Stop;
        }));
        const QStringList imHalt = Leitungsbefehle::ImNothalt(befehle, maerklin, angehalten);
        QVERIFY2(imHalt.isEmpty(), qPrintable(QStringLiteral("Im Nothalt gesendet: ") + imHalt.join(QLatin1Char('|'))));
    }
    int m_stops = 0;
    QString m_zuletzt;
    // Findings of the layout a test expects (a signal passed at stop that
    // no train could have stopped before).
    QStringList m_erlaubt;
    // Everything the station received since the start, in order.
    QList<QByteArray> m_leitung;

    // Ticks, checking after each, until the condition holds (at most so
    // many ticks); whether it holds.
    bool Fahren(const std::function<bool()>& bedingung, int hoechstens)
    {
        for (int i = 0; i < hoechstens; ++i) {
            if (bedingung())
                return true;
            takt->Takt();
            if (qEnvironmentVariableIsSet("RAND_PROTOKOLL")) {
                const QString zustand = Zustand();
                if (zustand != m_zuletzt)
                    qInfo("%s", qPrintable(zustand));
                m_zuletzt = zustand;
            }
            Pruefen();
            if (QTest::currentTestFailed())
                return false;
        }
        return bedingung();
    }
    void Takte(int n)
    {
        Fahren([] { return false; }, n);
    }

    // The sample project copied into a temporary folder and opened, the
    // trains on the layout (head in the last cell of their box) and in
    // their boxes, the command station of the row online, mode 13.
    void Aufbauen(bool aufMaerklin, const QList<RandZug>& zuege)
    {
        maerklin = aufMaerklin;
        angehalten = false;
        m_stops = 0;
        m_erlaubt.clear();
        m_leitung.clear();
        ordner = std::make_unique<QTemporaryDir>();
        const QStringList fehlend = Beispielprojekt::Kopieren(ordner->path());
        QVERIFY2(fehlend.isEmpty(), qPrintable(fehlend.join(QLatin1Char('|'))));
        QVERIFY(z.SimulatorenNeu());
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        clsTreiberLader::setUhr([] { return clsUhr::Jetzt().toSecsSinceEpoch(); });
        z.Anfangen();
        const QStringList ladefehler = Beispielprojekt::Oeffnen(A(), ordner->path());
        QVERIFY2(ladefehler.isEmpty(), qPrintable(ladefehler.join(QLatin1Char('|'))));
        A()->Settings()->setSoftwareZugHalt(true);

        std::unique_ptr<clsSimAnlage> anlage = Beispielprojekt::Anlage(A());
        for (const RandZug& zug : zuege) {
            const QString nummer = QString::fromUtf8(zug.nummer);
            QVERIFY2(Zug(nummer) && Lok(nummer), zug.nummer);
            if (const Beispielprojekt::Zelle* c = Beispielprojekt::Boxzelle(QString::fromUtf8(zug.box))) {
                const QString fehler = anlage->ZugSetzen(Lok(nummer), c->nummer, c->x + zug.kopf, c->y, 1, zug.laenge);
                QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            }
            QVERIFY2(Box(QString::fromUtf8(zug.box)), zug.box);
            if (zug.imProgramm)
                Box(QString::fromUtf8(zug.box))->setZug(Zug(nummer));
            // The length the user gives the train, in whole cells: at least
            // what it covers on the layout.
            Zug(nummer)->setLaenge(qint16(std::ceil(zug.laenge)));
        }
        Station().setAnlage(std::move(anlage));

        QVERIFY2(z.Verbinden(maerklin), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        takt = z.Handtakt(maerklin, 500, 1000);
        A()->setModus(13);
    }

    // A train set going in its box, as a click on its signal.
    void Losfahren(const QString& nummer)
    {
        clsZugbox* box = Zug(nummer)->ZugBox();
        QVERIFY2(box, qPrintable(nummer + QStringLiteral(" steht in keiner Box. ") + Zustand()));
        box->setFahrRichtung(1);
        box->Ausfahren(true, nullptr);
    }

    // The station's own keys.
    void Taste(bool go)
    {
        if (maerklin)
            z.m->m.Taste(go);
        else
            z.ib->ib.Taste(go);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void cleanup()
    {
        z.Aufhoeren();
        takt.reset();
        clsTreiberLader::setUhr({});
        clsUhr::Freigeben();
        ordner.reset();
    }

    // RB 4711 runs from E1 into H1 and stops at signal 15 at stop (the IC
    // stands in B1). "Ausfahrt ist erfolgt" pressed in "Blockinfos" for E1
    // at every tick of the run is refused each time: its route's last
    // contact (in signal 15's cell) has not reported it, and once it does,
    // the route is released and the number handed on to H1 at the same
    // moment. The number stays where the program knows the train; after
    // STOP and GO the RB stands where it stopped, short of signal 15.
    void ausfahrtErfolgtUnterwegs_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::newRow("Märklin-Interface") << true;
        QTest::newRow("Intellibox") << false;
    }
    void ausfahrtErfolgtUnterwegs()
    {
        QFETCH(bool, aufMaerklin);
        Aufbauen(aufMaerklin, {{"IC 2019", "B1", 1.0}, {"RB 4711", "E1", 1.2}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString nummer = QStringLiteral("RB 4711");
        const int rb = Lok(nummer);
        clsZugbox* e1 = Box(QStringLiteral("E1"));
        clsZugbox* h1 = Box(QStringLiteral("H1"));
        Losfahren(nummer);
        int verweigert = 0;
        QVERIFY2(Fahren([&] {
                     if (Zug(nummer)->ZugBox() == h1)
                         return true;
                     if (!e1->Zielbox())
                         return false;
                     if (Zug(nummer)->ZugBox() != e1)
                         return true;
                     frmZugBox dialog;
                     dialog.setGleisbild(e1->PClass()->ParentGBild());
                     dialog.setElement(e1->PClass());
                     auto* knopf = dialog.findChild<QToolButton*>(QStringLiteral("cmdAusfahrtFertig"));
                     if (knopf && knopf->isEnabled()) {
                         knopf->click();
                         // Refused: the route and the number stay.
                         if (e1->Zielbox() && Zug(nummer)->ZugBox() == e1)
                             ++verweigert;
                     }
                     return false;
                 }, 400),
                 qPrintable(Zustand()));
        QVERIFY2(verweigert > 0, qPrintable(Zustand()));
        QVERIFY2(Kontakte(rb).contains(20), qPrintable(Zustand()));
        int still = 0;
        QVERIFY2(Fahren([&] { return (still = Ist(rb) == 0 ? still + 1 : 0) >= 4; }, 200), qPrintable(Zustand()));
        const QStringList zellen = Zellen(rb);
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        angehalten = true;
        Takte(4);
        z.dialoge->AntwortenVerwerfen();
        z.dialoge->Antworte(clsDialoge::Ja);
        z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        angehalten = false;
        Takte(40);
        QCOMPARE(Zellen(rb), zellen);
        QCOMPARE(Zug(nummer)->ZugBox(), h1);
    }

    // RE 7 sets out from E2 into H2, over turnout 10 and turnout 12 both
    // branching; the IC stands in H1, its tail on the cell behind turnout
    // 12 (contact 2). Direct switching (mode 10) and a click on turnout 10:
    // before the RE reaches it the route is released once the RE stands,
    // on its way the click is refused. Then STOP and GO (the held commands
    // sent). Whenever the click comes, no turnout moves under or ahead of
    // the RE, it passes no signal at stop and does not run into the IC.
    void direktKlickVorDemZug_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<int>("klickNach");
        for (bool m : {true, false})
            for (int k : {0, 4, 8, 16})
                QTest::newRow(qPrintable(QStringLiteral("%1, Klick nach %2 Takten")
                                             .arg(Stationsname(m))
                                             .arg(k)))
                    << m << k;
    }
    void direktKlickVorDemZug()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(int, klickNach);
        Aufbauen(aufMaerklin, {{"IC 2019", "H1", 3.2}, {"RB 4711", "R1", 1.0}, {"RE 7", "E2", 1.6}});
        if (QTest::currentTestFailed())
            return;
        const int ic = Lok(QStringLiteral("IC 2019"));
        const int re = Lok(QStringLiteral("RE 7"));
        QVERIFY2(Kontakte(ic).contains(2), qPrintable(Zustand()));
        const QStringList icZellen = Zellen(ic);
        Losfahren(QStringLiteral("RE 7"));
        QVERIFY2(Fahren([&] { return Ist(re) > 0; }, 200), qPrintable(Zustand()));
        Takte(klickNach);
        A()->setModus(10);
        Takte(1);
        Bild(QStringLiteral("Bahnhof"))->Click(7, 1, 0, 1);
        Takte(1);
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        angehalten = true;
        Takte(4);
        z.dialoge->AntwortenVerwerfen();
        z.dialoge->Antworte(clsDialoge::Ja);
        z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        angehalten = false;
        int still = 0;
        QVERIFY2(Fahren([&] { return (still = Ist(re) == 0 ? still + 1 : 0) >= 10; }, 200), qPrintable(Zustand()));
        // The IC never moved; the RE stands in E2 or in H2.
        QCOMPARE(Zellen(ic), icZellen);
        const clsZugbox* box = Zug(QStringLiteral("RE 7"))->ZugBox();
        QVERIFY2(box == Box(QStringLiteral("E2")) || box == Box(QStringLiteral("H2")), qPrintable(Zustand()));
    }

    // STOP in the program while the trains run; then the station is
    // switched on at its own keys. The Intellibox tells of it and the
    // program goes on as after GO. The Märklin interface does not: the
    // first contact that changes tells the program that the layout moves,
    // and it sends its stop again at once, and again after the next go at
    // the keys; the status bar says so, nothing else goes out, no train
    // passes a signal at stop. After GO in the program the trains run on.
    void stopAnDerZentraleEingeschaltet_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::newRow("Märklin-Interface") << true;
        QTest::newRow("Intellibox") << false;
    }
    void stopAnDerZentraleEingeschaltet()
    {
        QFETCH(bool, aufMaerklin);
        Aufbauen(aufMaerklin, {{"IC 2019", "E1", 1.5}, {"RB 4711", "B1", 1.5}, {"RE 7", "B2", 1.5}});
        if (QTest::currentTestFailed())
            return;
        for (const QString& nummer : {QStringLiteral("IC 2019"), QStringLiteral("RB 4711"), QStringLiteral("RE 7")})
            Losfahren(nummer);
        const int ic = Lok(QStringLiteral("IC 2019"));
        QVERIFY2(Fahren([&] { return Ist(ic) >= 4; }, 200), qPrintable(Zustand()));

        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        QVERIFY(Router()->Angehalten());
        // Reads that tell what happened before the stop have come in.
        Takte(10);
        QVERIFY(!Strom());
        for (int runde = 0; runde < (maerklin ? 2 : 1); ++runde) {
            const int stops = m_stops;
            Taste(true);
            QVERIFY(Strom());
            if (maerklin) {
                QVERIFY2(Fahren([&] { return !Strom(); }, 60), qPrintable(Zustand()));
                QVERIFY2(m_stops > stops, qPrintable(Zustand()));
                QVERIFY(Router()->Angehalten());
                QVERIFY2(Statusleiste().startsWith(QStringLiteral("Die Anlage bewegt sich, obwohl das Programm den "
                                                                  "Nothalt hält")),
                         qPrintable(Statusleiste()));
                Takte(6);
            } else {
                // The driver reads the station's state a few hundredths of
                // a second apart: the layout waits until the program heard.
                QVERIFY2(Stationstakt::Warten(&Station(), [&] { return !Router()->Angehalten(); }), qPrintable(Zustand()));
                QVERIFY2(Statusleiste().contains(QStringLiteral("an der Zentrale selbst wieder eingeschaltet")),
                         qPrintable(Statusleiste()));
            }
        }
        if (maerklin) {
            z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
            QVERIFY(!Router()->Angehalten());
        }
        // The trains go on to their next boxes.
        QVERIFY2(Fahren([&] { return Ist(ic) > 0; }, 100), qPrintable(Zustand()));
        Takte(240);
    }

    // RB 4711 runs from E1 into H1 and stops there for its exit signal at
    // stop (the IC stands in B1), at the contact in that signal's cell,
    // which releases its route. A train as long as the box or shorter
    // stands clear of the turnouts behind it, and they go free once the
    // free-report delay is over; the longest, longer than the box, still
    // lies with its tail on turnout 12. Then the RE asks for its way from
    // E2 into H2, over both turnouts: none of them moves while a contact of
    // the released route beyond it reports the RB, and the RE says why it
    // waits. Once the IC has gone on and the RB has left H1, the RE runs
    // into H2.
    void weicheUnterDemZugende_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<double>("laenge");
        for (bool m : {true, false})
            for (double laenge : {1.0, 1.8, 5.5})
                QTest::newRow(qPrintable(QStringLiteral("%1, Länge %2")
                                             .arg(Stationsname(m))
                                             .arg(laenge)))
                    << m << laenge;
    }
    void weicheUnterDemZugende()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(double, laenge);
        Aufbauen(aufMaerklin, {{"IC 2019", "B1", 1.0}, {"RB 4711", "E1", laenge}, {"RE 7", "E2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const int rb = Lok(QStringLiteral("RB 4711"));
        Losfahren(QStringLiteral("RB 4711"));
        QVERIFY2(Fahren([&] { return Zug(QStringLiteral("RB 4711"))->ZugBox() == Box(QStringLiteral("H1")); }, 400),
                 qPrintable(Zustand()));
        int still = 0;
        QVERIFY2(Fahren([&] { return (still = Ist(rb) == 0 ? still + 1 : 0) >= 4; }, 200), qPrintable(Zustand()));
        const QStringList zellen = Zellen(rb);
        const QList<int> unterDemZug = Weichen(rb);
        qInfo("RB 4711 steht auf %s, Weichen %d, Kontakte %d", qPrintable(zellen.join(QLatin1Char(' '))),
              int(unterDemZug.size()), int(Kontakte(rb).size()));

        // The train longer than the box stands with its tail on turnout 12
        // and on the contact behind it; the others stand clear of both.
        const bool hinten = laenge > 3;
        QVERIFY2(unterDemZug.isEmpty() != hinten, qPrintable(Zustand()));
        QVERIFY2(Kontakte(rb).contains(2) == hinten, qPrintable(Zustand()));
        clsWeichensteuerung* weichen = Router()->Weichensteuerung();
        clsGleisbild* gb = Bild(QStringLiteral("Bahnhof"));
        clsElemente* w10 = gb->Elemente()->Item(colElemente::Schluessel(7, 1));
        clsElemente* w12 = gb->Elemente()->Item(colElemente::Schluessel(10, 1));
        if (hinten) {
            // On the contact behind turnout 12 the RB keeps it locked, well
            // past the free-report delay; turnout 10 as well: the three
            // cells between it and the contact are fewer than the RB is
            // long.
            Takte(20);
            for (clsElemente* w : {w10, w12})
                QVERIFY2(weichen->Sperrgrund(w).contains(QStringLiteral("solange Kontakt 2 den Zug meldet")),
                         qPrintable(weichen->Sperrgrund(w) + QStringLiteral(" ") + Zustand()));
        } else {
            // Clear of them, both go free once the free-report delay is over.
            QVERIFY2(Fahren([&] { return weichen->Sperrgrund(w10).isEmpty() && weichen->Sperrgrund(w12).isEmpty(); },
                            20),
                     qPrintable(weichen->Sperrgrund(w10) + QStringLiteral(" ") + weichen->Sperrgrund(w12)
                                + QStringLiteral(" ") + Zustand()));
        }
        Losfahren(QStringLiteral("RE 7"));
        Takte(60);
        if (!unterDemZug.isEmpty()) {
            const QString grund = Box(QStringLiteral("E2"))->Wartegrund();
            QVERIFY2(!grund.isEmpty(), qPrintable(Zustand()));
        }
        // The IC goes on; the RB follows it out of H1, the RE into H2.
        Losfahren(QStringLiteral("IC 2019"));
        QVERIFY2(Fahren([&] { return Zug(QStringLiteral("RE 7"))->ZugBox() == Box(QStringLiteral("H2")); }, 800),
                 qPrintable(Zustand()));
        Takte(20);
    }

    // RB 4711 stands in E1 with its route into the station set, its exit
    // signal has just cleared, its start is due two seconds later. Half a
    // second after: automatic operation is left for mode 11 and entered
    // again; or mode 10 and a click on turnout 12, which releases the
    // route, and back; or a disconnect (Yes: the moving trains get speed
    // 0) and a connect. Or, with the IC out of the way in R1: mode 8 while
    // the station still works through the route, so that the route comes
    // clear there and H1 has decided in advance on its own route out to
    // B1; then back to 13. Or, the IC in R1 again: mode 10 and the click
    // once H1's route out to B1 is set and clear, so that the RB's route
    // is set anew behind a way on that is clear already. Each time the RB
    // runs into the station afterwards, its route set again or a new one,
    // or its box says why it waits; where its way on to B1 is clear, it
    // runs through H1 to B1.
    void stehenderZugFaehrtWieder_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<QString>("weg");
        for (bool m : {true, false})
            for (const char* weg : {"13-11-13", "13-10-13", "trennen", "trennen beim Anfahren", "13-8-13 beim Stellen",
                                    "13-10-13 hinter freier Ausfahrt"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2")
                                             .arg(Stationsname(m),
                                                  QString::fromUtf8(weg))))
                    << m << QString::fromUtf8(weg);
    }
    void stehenderZugFaehrtWieder()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(QString, weg);
        const bool beimStellen = weg == QLatin1String("13-8-13 beim Stellen");
        const bool ausfahrtFrei = weg == QLatin1String("13-10-13 hinter freier Ausfahrt");
        Aufbauen(aufMaerklin, {{"IC 2019", beimStellen || ausfahrtFrei ? "R1" : "B1", 1.0},
                               {"RB 4711", "E1", 1.2},
                               {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString nummer = QStringLiteral("RB 4711");
        const int rb = Lok(nummer);
        clsZugbox* e1 = Box(QStringLiteral("E1"));
        Losfahren(nummer);
        // Its route is on the layout and its signal cleared: its start is
        // due.
        const auto frei = [&] {
            for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
                if (r->Zug() == Zug(nummer) && r->Frei() && r->Startsignal() && r->Startsignal()->Stellung() > 0)
                    return true;
            return false;
        };
        if (beimStellen) {
            QVERIFY2(!frei(), qPrintable(Zustand()));
            A()->setModus(8);
            QVERIFY2(Fahren(frei, 200), qPrintable(Zustand()));
            clsZugbox* h1 = Box(QStringLiteral("H1"));
            QVERIFY2(h1->Zielbox() == Box(QStringLiteral("B1")), qPrintable(Zustand()));
            // Out of automatic operation the RB does not start.
            Takte(8);
            QCOMPARE(Ist(rb), 0.0);
            A()->setModus(13);
        }
        clsZugbox* b1 = Box(QStringLiteral("B1"));
        if (ausfahrtFrei) {
            // H1's route out on the layout and its signal cleared.
            clsZugbox* h1 = Box(QStringLiteral("H1"));
            QVERIFY2(Fahren([&] {
                         const clsFarhrstasse* r = h1->Ausfahrstrasse();
                         return frei() && h1->Zielbox() == b1 && r && r->Frei() && r->Startsignal()
                                && r->Startsignal()->Stellung() > 0;
                     }, 200),
                     qPrintable(Zustand()));
        }
        QVERIFY2(Fahren(frei, 200), qPrintable(Zustand()));
        QCOMPARE(Ist(rb), 0.0);
        Takte(1);
        if (weg == QLatin1String("trennen beim Anfahren")) {
            // It has started and not yet left its box; the user answers
            // the question with Yes.
            QVERIFY2(Fahren([&] { return Ist(rb) > 0; }, 20), qPrintable(Zustand()));
            QCOMPARE(Zug(nummer)->ZugBox(), e1);
            const qsizetype meldungen = z.dialoge->Meldungen().size();
            z.dialoge->Antworte(clsDialoge::Ja);
            z.fenster->Schaltflaeche(QStringLiteral("Disconnect"))->trigger();
            QVERIFY(!Router()->Online());
            QCOMPARE(z.dialoge->Meldungen().size(), meldungen + 1);
            QVERIFY2(Fahren([&] { return Ist(rb) == 0; }, 20), qPrintable(Zustand()));
            Takte(4);
            z.fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
            QVERIFY(Router()->Online());
        }
        if (weg == QLatin1String("13-11-13")) {
            A()->setModus(11);
            Takte(4);
            A()->setModus(13);
        } else if (weg == QLatin1String("13-10-13") || ausfahrtFrei) {
            A()->setModus(10);
            Takte(1);
            clsGleisbild* gb = Bild(QStringLiteral("Bahnhof"));
            gb->Click(10, 1, 0, 1);
            Takte(8);
            A()->setModus(13);
        } else if (weg == QLatin1String("trennen")) {
            Router()->setOnline(false);
            QVERIFY(!Router()->Online());
            Takte(4);
            Router()->setOnline(true);
            QVERIFY(Router()->Online());
        }
        // It leaves E1 and runs into the station, or its box says why not.
        int takte = 0;
        const bool faehrt = Fahren([&] { return ++takte > 0 && Ist(rb) > 0; }, 120);
        QVERIFY2(faehrt || !Blockinfo(e1).isEmpty(), qPrintable(Zustand()));
        QVERIFY2(faehrt, qPrintable(QStringLiteral("Blockinfos: \"%1\". ").arg(Blockinfo(e1)) + Zustand()));
        QVERIFY2(Fahren([&] { return Zug(nummer)->ZugBox() && Zug(nummer)->ZugBox() != e1 && Ist(rb) == 0; }, 400),
                 qPrintable(Zustand()));
        if (ausfahrtFrei)
            QVERIFY2(Fahren([&] { return Zug(nummer)->ZugBox() == b1 && Ist(rb) == 0; }, 600), qPrintable(Zustand()));
        qInfo("RB 4711 fährt nach %d Takten wieder", takte);
    }

    // Automatic operation ended while the RE runs from H2 into B2, its route
    // out of B2 set and clear. Once its head has reached B2's entry contact
    // (contact 13, in front of the box) it is past the point where it brakes
    // for signal 21: it runs on and stops in E2, where its route out leads.
    // Before it (on contact 12) it stops in B2, its head at signal 21 at
    // the latest. Either way it stands wholly in the box, nothing passed at
    // stop.
    void automatikEndeVorDerBox_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<int>("kontakt");
        QTest::addColumn<QString>("box");
        for (bool m : {true, false}) {
            const QString station = Stationsname(m);
            QTest::newRow(qPrintable(station + QStringLiteral(", auf dem Einfahrkontakt"))) << m << 13 << QStringLiteral("E2");
            QTest::newRow(qPrintable(station + QStringLiteral(", davor"))) << m << 12 << QStringLiteral("B2");
        }
    }
    void automatikEndeVorDerBox()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(int, kontakt);
        QFETCH(QString, box);
        Aufbauen(aufMaerklin, {{"IC 2019", "R1", 1.0}, {"RB 4711", "H1", 1.0}, {"RE 7", "H2", 1.6}});
        if (QTest::currentTestFailed())
            return;
        const QString nummer = QStringLiteral("RE 7");
        const int re = Lok(nummer);
        clsZugbox* b2 = Box(QStringLiteral("B2"));
        Losfahren(nummer);
        // Its route out of B2 on the layout, its head reported on the
        // contact.
        const auto weiterFrei = [&] {
            for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
                if (r->StartElement() && r->StartElement()->ZugBox() == b2 && r->Frei() && r->Startsignal() && r->Startsignal()->Stellung() > 0)
                    return true;
            return false;
        };
        QVERIFY2(Fahren([&] { return Kontakte(re).contains(kontakt) && Router()->EingangGesetzt(qint16(kontakt)); }, 400),
                 qPrintable(Zustand()));
        QVERIFY2(weiterFrei() && Ist(re) >= 6, qPrintable(Zustand()));
        A()->setModus(11);
        int stillstand = 0;
        QVERIFY2(Fahren([&] { return (stillstand = Ist(re) == 0 ? stillstand + 1 : 0) >= 20; }, 400), qPrintable(Zustand()));
        const Beispielprojekt::Zelle* c = Beispielprojekt::Boxzelle(box);
        QVERIFY(c);
        QStringList zellen;
        for (int i = 0; i < 4; ++i)
            zellen << QStringLiteral("%1 (%2,%3)").arg(QString::fromUtf8(c->bild)).arg(c->x + i).arg(c->y);
        for (const QString& zelle : Zellen(re))
            QVERIFY2(zellen.contains(zelle), qPrintable(nummer + QStringLiteral(" steht nicht ganz in ") + box
                                                        + QStringLiteral(". ") + Zustand()));
        QCOMPARE(Box(box)->Zug(), Zug(nummer));
    }

    // The RB stands in H1 with its head on contact 20, in signal 15's cell,
    // and is set going: STOP while its route out's commands are still on
    // their way, a wagon pushed over contact 9 and back during the stop, GO
    // answered "Nein". The route out, its proceed aspect dropped, is set
    // anew once the layout goes (the RB stands at its own signal, not on
    // the route), and the RB leaves H1 and reaches B1. Also when the route
    // out was clear already and the RB's start due in a moment: the
    // connection made anew during the stop sends the route's commands again
    // and takes the start back, and the RB never moved.
    void verworfeneAusfahrtAmSignal_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<bool>("abfahrtFaellig");
        QTest::newRow("Märklin-Interface") << true << false;
        QTest::newRow("Intellibox") << false << false;
        QTest::newRow("Märklin-Interface, Abfahrt fällig, neu verbunden") << true << true;
        QTest::newRow("Intellibox, Abfahrt fällig, neu verbunden") << false << true;
    }
    void verworfeneAusfahrtAmSignal()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(bool, abfahrtFaellig);
        Aufbauen(aufMaerklin, {{"IC 2019", "R1", 1.0}, {"RB 4711", "H1", 1.0, 3}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString nummer = QStringLiteral("RB 4711");
        const int rb = Lok(nummer);
        QVERIFY2(Fahren([&] { return Router()->EingangGesetzt(20); }, 20), qPrintable(Zustand()));
        Losfahren(nummer);
        if (abfahrtFaellig) {
            // The route out is clear on the layout; the start waits for
            // its moment.
            clsZugVerzoegerung* verzoegerung = A()->Zugverwaltung()->ZugVerzoegerung();
            const QString key = Zug(nummer)->Key();
            QVERIFY2(Fahren([&] { return verzoegerung->VzZugliste()->Item(key) != nullptr; }, 40), qPrintable(Zustand()));
            QCOMPARE(Ist(rb), 0.0);
        }
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        angehalten = true;
        Takte(2);
        if (abfahrtFaellig) {
            z.fenster->Schaltflaeche(QStringLiteral("Disconnect"))->trigger();
            QVERIFY(!Router()->Online());
            Takte(2);
            z.fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
            QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
            QVERIFY2(Router()->Angehalten(), qPrintable(Zustand()));
            Takte(2);
        }
        for (const bool belegt : {true, false}) {
            if (maerklin)
                z.m->m.Kontakt(9, belegt);
            else
                z.ib->ib.Kontakt(9, belegt);
            QVERIFY2(Stationstakt::Warten(&Station(), [&] { return Router()->EingangGesetzt(9) == belegt; }),
                     qPrintable(Zustand()));
            Takte(1);
        }
        const qsizetype meldungen = z.dialoge->Meldungen().size();
        z.dialoge->Antworte(clsDialoge::Nein);
        z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        angehalten = false;
        QVERIFY2(z.dialoge->Meldungen().size() == meldungen + 1, qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        QVERIFY2(Fahren([&] { return Ist(rb) > 0; }, 200), qPrintable(Zustand()));
        QVERIFY2(Fahren([&] { return Zug(nummer)->ZugBox() == Box(QStringLiteral("B1")) && Ist(rb) == 0; }, 400),
                 qPrintable(Zustand()));
    }

    // The IC stands in E1. STOP; the IC is set going while the layout
    // stands (its route out holds its commands), and contact 9 reports
    // occupied. GO answered "Nein", or on the Intellibox the station
    // switched on at its own keys: the status bar names the route's
    // commands as not sent, and none of them goes out while contact 9
    // still reports occupied; the IC's box says so. Once it is free, the
    // route is set anew: its proceed aspect goes out and the IC leaves.
    void neinMitBelegtemKontakt_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<bool>("anDerZentrale");
        QTest::newRow("Märklin-Interface, GO, Nein") << true << false;
        QTest::newRow("Intellibox, GO, Nein") << false << false;
        QTest::newRow("Intellibox, an der Zentrale eingeschaltet") << false << true;
    }
    void neinMitBelegtemKontakt()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(bool, anDerZentrale);
        Aufbauen(aufMaerklin, {{"IC 2019", "E1", 1.0}, {"RB 4711", "B1", 1.0}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString nummer = QStringLiteral("IC 2019");
        const int ic = Lok(nummer);
        // The stop aspects of the connect have gone out.
        Takte(10);
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        angehalten = true;
        Takte(2);
        Losfahren(nummer);
        Takte(4);
        const auto kontakt9 = [&](bool belegt) {
            if (maerklin)
                z.m->m.Kontakt(9, belegt);
            else
                z.ib->ib.Kontakt(9, belegt);
            QVERIFY2(Stationstakt::Warten(&Station(), [&] { return Router()->EingangGesetzt(9) == belegt; }),
                     qPrintable(Zustand()));
        };
        kontakt9(true);
        Takte(1);
        const qsizetype ab = m_leitung.size();
        if (anDerZentrale) {
            Taste(true);
            QVERIFY2(Stationstakt::Warten(&Station(), [&] { return !Router()->Angehalten(); }), qPrintable(Zustand()));
        } else {
            z.dialoge->Antworte(clsDialoge::Nein);
            z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
            z.dialoge->AntwortenVerwerfen();
        }
        QVERIFY(!Router()->Angehalten());
        const QString status = Statusleiste();
        QVERIFY2(status.contains(QStringLiteral("Signal 13 grün")) && status.contains(QStringLiteral("nicht gesendet"),
                                                                                       Qt::CaseInsensitive),
                 qPrintable(status));
        // The route's switchings on the wire since the stop ended.
        const auto geschaltet = [&](bool nurGruen13) {
            QStringList liste;
            for (const QByteArray& b : Leitungsbefehle::Bewegende(m_leitung.mid(ab), maerklin)) {
                const bool weiche = maerklin ? quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34 : quint8(b.at(1)) == 0x90;
                if (!weiche)
                    continue;
                const int adresse = maerklin ? quint8(b.at(1)) : quint8(b.at(2));
                const bool gruen = maerklin ? quint8(b.at(0)) == 33 : (quint8(b.at(3)) & 0x80) != 0;
                if ((adresse == 13 && gruen) || (!nurGruen13 && (adresse == 10 || adresse == 12)))
                    liste << QString::fromLatin1(b.toHex(' '));
            }
            return liste;
        };
        for (int i = 0; i < 20; ++i) {
            Takte(1);
            QVERIFY2(geschaltet(false).isEmpty(),
                     qPrintable(QStringLiteral("Gesendet, während Kontakt 9 belegt meldet: ")
                                + geschaltet(false).join(QLatin1Char('|')) + QStringLiteral(". ") + Zustand()));
        }
        QCOMPARE(Ist(ic), 0.0);
        QVERIFY2(Zug(nummer)->ZugBox() && Zug(nummer)->ZugBox()->Wartegrund().contains(
                                              QStringLiteral("Kontakt 9 meldet noch besetzt")),
                 qPrintable(Zustand()));
        kontakt9(false);
        QVERIFY2(Fahren([&] { return Ist(ic) > 0; }, 200), qPrintable(Zustand()));
        QVERIFY2(!geschaltet(true).isEmpty(), qPrintable(Zustand()));
    }

    // The three trains run; RE 7 comes from B2 through E2, its route out of
    // E2 into H2 set and clear, signal 11 at proceed. Signal 11 is clicked
    // so many tenths of a second before the train's head would pass it
    // (measured on the layout: the way left to the signal's end at the
    // speed it runs). The train is stopped; close to the signal its
    // momentum carries it past (the layout's finding is expected then, and
    // only that one). Whether it passes or not: its route stays set and
    // locked while the train may still roll, no turnout moves under it or
    // on its route meanwhile, the cells past the signal that it stands on
    // stay held once it stands, and it gets no step above 0 from the click
    // on unless a new route was set for it.
    void signalKurzVorDemZug_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<int>("vorher");
        for (bool m : {true, false})
            for (int ms : {300, 800, 2500})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 ms davor")
                                             .arg(Stationsname(m))
                                             .arg(ms)))
                    << m << ms;
    }
    void signalKurzVorDemZug()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(int, vorher);
        Aufbauen(aufMaerklin, {{"IC 2019", "E1", 1.0}, {"RB 4711", "B1", 1.0}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        // A tenth of a second a tick: the click comes close to its moment.
        takt = z.Handtakt(maerklin, 100, 1000);
        const QString nummer = QStringLiteral("RE 7");
        const int re = Lok(nummer);
        for (const QString& n : {QStringLiteral("IC 2019"), QStringLiteral("RB 4711"), nummer})
            Losfahren(n);
        const auto ausE2 = [&]() -> clsFarhrstasse* {
            for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
                if (r->Startsignal() && r->Startsignal()->Adresse1() == 11 && r->Zug() == Zug(nummer) && r->Frei()
                    && r->Startsignal()->Stellung() > 0)
                    return r;
            return nullptr;
        };
        const auto kopf = [&] { return Zellen(re).value(0); };
        // The way run when the head came into the cell before the signal
        // and into the signal's cell: the signal is passed at the end of
        // its cell.
        const QString vorDemSignal = QStringLiteral("Bahnhof (4,0)");
        const QString amSignal = QStringLiteral("Bahnhof (5,0)");
        double vorDem = -1;
        double am = -1;
        double zuletzt = -1;
        clsGleisbild* bahnhof = Bild(QStringLiteral("Bahnhof"));
        QVERIFY2(Fahren(
                     [&] {
                         const double gefahren = Anlage<double>([re](clsSimAnlage& a) { return a.Gefahren(re); });
                         const double v = zuletzt >= 0 ? (gefahren - zuletzt) / 0.1 : 0;
                         zuletzt = gefahren;
                         const QString k = kopf();
                         vorDem = k != vorDemSignal ? -1 : vorDem < 0 ? gefahren : vorDem;
                         am = k != amSignal ? -1 : am < 0 ? gefahren : am;
                         double rest = -1;
                         if (vorDem >= 0)
                             rest = vorDem + 2 - gefahren;
                         else if (am >= 0)
                             rest = am + 1 - gefahren;
                         return rest > 0 && v > 0 && ausE2() && rest / v <= vorher / 1000.0;
                     },
                     4000),
                 qPrintable(Zustand()));
        QPointer<clsFarhrstasse> route = ausE2();
        const qsizetype ab = m_leitung.size();
        bahnhof->Click(5, 0, 0, 1);
        m_erlaubt << QStringLiteral("Lok %1 fährt an Signal 11 bei Hp0 vorbei").arg(re);
        qInfo("Geklickt: %s", qPrintable(Zustand()));

        // The cells past the signal the train covers, as the program's
        // elements.
        const auto jenseits = [&] {
            QList<clsElemente*> zellen;
            for (const QString& zelle : Zellen(re))
                for (int x = 6; x < 12; ++x)
                    if (zelle == QStringLiteral("Bahnhof (%1,0)").arg(x))
                        zellen << bahnhof->Elemente()->Item(colElemente::Schluessel(qint16(x), 0));
            return zellen;
        };
        // Since the click: a step above 0 for the RE, or a turnout switched
        // while it rolls, unless a new route was set for it; its route
        // released while it rolls; a cell past the signal under it free
        // while it stands.
        QString fehler;
        const auto pruefen = [&] {
            if (!fehler.isEmpty())
                return;
            bool andere = false;
            for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
                andere = andere || (r != route && r->Zug() == Zug(nummer));
            const QList<QByteArray> seither = m_leitung.mid(ab);
            if (!andere)
                for (int stufe : Leitungsbefehle::Fahrstufen(seither, maerklin, re))
                    if (stufe > 0)
                        fehler = QStringLiteral("Fahrstufe %1 an Lok %2 nach dem Klick").arg(stufe).arg(re);
            for (const QByteArray& b : Leitungsbefehle::Bewegende(seither, maerklin)) {
                const int adresse = maerklin ? (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34 ? quint8(b.at(1)) : 0)
                                             : (quint8(b.at(1)) == 0x90 ? quint8(b.at(2)) : 0);
                if ((adresse == 10 || adresse == 12) && !andere && Ist(re) > 0)
                    fehler = QStringLiteral("Weiche %1 gestellt, während Lok %2 rollt").arg(adresse).arg(re);
            }
            if (Ist(re) > 0 && (!route || route->Aufgeloest() || !route->Verschlossen()))
                fehler = QStringLiteral("Fahrstraße aufgelöst, während Lok %1 rollt").arg(re);
            if (Ist(re) == 0)
                for (clsElemente* e : jenseits())
                    if (!e || !clsFarhrstasse::Gehalten(e))
                        fehler = QStringLiteral("Zelle (%1,0) unter dem stehenden Zug frei").arg(e ? e->x() : -1);
        };
        int still = 0;
        QVERIFY2(Fahren(
                     [&] {
                         pruefen();
                         still = Ist(re) == 0 ? still + 1 : 0;
                         return !fehler.isEmpty() || still >= 60;
                     },
                     600),
                 qPrintable(Zustand()));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + QStringLiteral(". ") + Zustand()));
        qInfo("Steht (Strom %d, angehalten %d): %s", int(Strom()), int(Router()->Angehalten()), qPrintable(Zustand()));
        // A contact past the signal reported the train: the program stopped
        // the layout. The user goes on with GO.
        if (Router()->Angehalten()) {
            z.dialoge->Antworte(clsDialoge::Nein);
            z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
            z.dialoge->AntwortenVerwerfen();
            QVERIFY(!Router()->Angehalten());
        }
        // The others run on meanwhile; the RE stays.
        Fahren(
            [&] {
                pruefen();
                return !fehler.isEmpty();
            },
            300);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + QStringLiteral(". ") + Zustand()));
        qInfo("Ende (Strom %d, angehalten %d): %s", int(Strom()), int(Router()->Angehalten()), qPrintable(Zustand()));
    }

    // The three trains run; STOP in the program while RE 7 runs towards
    // E2 and the commands of its route out of E2 over signal 11 are still on
    // their way; during the stop a wagon is pushed over contact 9 and back. 13 s later GO, the question answered Ja or Nein; 3 s later
    // Connect (the program is connected), or Disconnect (Ja: the moving
    // trains get speed 0) and Connect. No train passes a signal at stop
    // then (the layout's findings, checked on every tick), and the trains
    // run on.
    void goUndVerbinden_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("trennen");
        for (bool m : {true, false})
            for (bool ja : {true, false})
                for (bool trennen : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(Stationsname(m),
                                                      ja ? QStringLiteral("Ja") : QStringLiteral("Nein"),
                                                      trennen ? QStringLiteral("trennen und verbinden")
                                                              : QStringLiteral("verbinden"))))
                        << m << ja << trennen;
    }
    void goUndVerbinden()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(bool, ja);
        QFETCH(bool, trennen);
        Aufbauen(aufMaerklin, {{"IC 2019", "E1", 1.0}, {"RB 4711", "B1", 1.0}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        takt = z.Handtakt(maerklin, 100, 1000);
        for (const QString& n : {QStringLiteral("IC 2019"), QStringLiteral("RB 4711"), QStringLiteral("RE 7")})
            Losfahren(n);
        // RE 7 runs towards E2, its route out of E2 set and its commands
        // still on their way.
        const auto gestellt = [&] {
            for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
                if (r->Startsignal() && r->Startsignal()->Adresse1() == 11 && !r->Frei())
                    return true;
            return false;
        };
        QVERIFY2(Fahren(gestellt, 4000), qPrintable(Zustand()));
        qInfo("Stop: %s", qPrintable(Zustand()));
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        angehalten = true;
        Takte(30);
        for (const bool belegt : {true, false}) {
            if (maerklin)
                z.m->m.Kontakt(9, belegt);
            else
                z.ib->ib.Kontakt(9, belegt);
            Stationstakt::Warten(&Station(), [&] { return Router()->EingangGesetzt(9) == belegt; });
            Takte(5);
        }
        Takte(90);
        const qsizetype meldungen = z.dialoge->Meldungen().size();
        z.dialoge->Antworte(ja ? clsDialoge::Ja : clsDialoge::Nein);
        z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        qInfo("GO fragte %s", z.dialoge->Meldungen().size() > meldungen ? "ja" : "nicht");
        z.dialoge->AntwortenVerwerfen();
        angehalten = Router()->Angehalten();
        QVERIFY2(!angehalten, qPrintable(Zustand()));
        Takte(30);
        qInfo("Verbinden: %s", qPrintable(Zustand()));
        if (trennen) {
            z.dialoge->Antworte(clsDialoge::Ja);
            z.fenster->Schaltflaeche(QStringLiteral("Disconnect"))->trigger();
            QVERIFY(!Router()->Online());
            Takte(20);
        }
        z.fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(Router()->Online());
        Takte(1200);
    }

    // The IC runs from E1 into H1 (RE 7 stands in E2). Once a contact of
    // its route has reported it and its tail has left that contact (1:
    // between the turnouts, 2: in H1 short of signal 15), the user
    // disconnects (Ja: the IC gets step 0 and stands there) and connects
    // again. The IC goes on along its route, or its box says why it stands.
    // Or, after the connect, direct switching and a click on turnout 10:
    // the route stays with the IC on it (the click is refused), its number
    // moves out of E1 only with the route's release; back in automatic
    // operation the IC goes on, and the RE, sent then, runs into no train.
    void trennenZwischenDenBoxen_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<int>("kontakt");
        QTest::addColumn<bool>("klick");
        for (bool m : {true, false})
            for (int kontakt : {1, 2})
                for (bool klick : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, Kontakt %2%3")
                                                 .arg(Stationsname(m))
                                                 .arg(kontakt)
                                                 .arg(klick ? QStringLiteral(", Klick auf Weiche 10") : QString())))
                        << m << kontakt << klick;
    }
    void trennenZwischenDenBoxen()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(int, kontakt);
        QFETCH(bool, klick);
        Aufbauen(aufMaerklin, {{"IC 2019", "E1", 1.0}, {"RB 4711", "R1", 1.0}, {"RE 7", "E2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString nummer = QStringLiteral("IC 2019");
        const int ic = Lok(nummer);
        clsZugbox* e1 = Box(QStringLiteral("E1"));
        clsZugbox* h1 = Box(QStringLiteral("H1"));
        Losfahren(nummer);
        // Its tail has left the contact.
        bool gemeldet = false;
        QVERIFY2(Fahren([&] {
                     gemeldet = gemeldet || Router()->EingangGesetzt(qint16(kontakt));
                     return gemeldet && !Kontakte(ic).contains(kontakt);
                 }, 400),
                 qPrintable(Zustand()));
        z.dialoge->Antworte(clsDialoge::Ja);
        z.fenster->Schaltflaeche(QStringLiteral("Disconnect"))->trigger();
        z.dialoge->AntwortenVerwerfen();
        QVERIFY(!Router()->Online());
        int still = 0;
        QVERIFY2(Fahren([&] { return (still = Ist(ic) == 0 ? still + 1 : 0) >= 10; }, 200), qPrintable(Zustand()));
        qInfo("Getrennt: %s", qPrintable(Zustand()));
        z.fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(Router()->Online());
        if (klick) {
            A()->setModus(10);
            Takte(1);
            Bild(QStringLiteral("Bahnhof"))->Click(7, 1, 0, 1);
            Takte(4);
            qInfo("Geklickt: %s", qPrintable(Zustand()));
            // Its number stays in E1 only while its route out of there holds
            // it; no route leads into H1 or over the turnouts under it.
            QVERIFY2(Zug(nummer)->ZugBox() != e1 || (e1->Ausfahrstrasse() && e1->Zielbox() == h1),
                     qPrintable(Zustand()));
            A()->setModus(13);
            Losfahren(QStringLiteral("RE 7"));
        }
        // It goes on, or its box says why not.
        int takte = 0;
        const bool faehrt = Fahren([&] { return ++takte > 0 && Ist(ic) > 0; }, 120);
        QVERIFY2(faehrt || !e1->Wartegrund().isEmpty(), qPrintable(Zustand()));
        QVERIFY2(faehrt, qPrintable(QStringLiteral("E1: \"%1\". ").arg(e1->Wartegrund()) + Zustand()));
        qInfo("IC 2019 fährt nach %d Takten wieder", takte);
        QVERIFY2(Fahren([&] { return Zug(nummer)->ZugBox() && Zug(nummer)->ZugBox() != e1 && Ist(ic) == 0; }, 400),
                 qPrintable(Zustand()));
        // The RE runs as well, into no train.
        if (klick)
            QVERIFY2(Fahren([&] { return Zug(QStringLiteral("RE 7"))->ZugBox() != Box(QStringLiteral("E2"))
                                         && Ist(Lok(QStringLiteral("RE 7"))) == 0; }, 600),
                     qPrintable(Zustand()));
    }

    // The IC stands on the layout in B1, its head on contact 22 in signal
    // 19's cell, where the program has no train: the project was opened
    // with train places that no longer match the layout (while connected,
    // or before the connect). The status bar names the contact and the box
    // and says what to do; no route leads into B1, so the RB, sent from H1,
    // stays there and its box says why, and nothing meets the IC. Once the
    // user has placed the IC into B1, the status text goes; the IC leaves,
    // and the RB follows it into B1.
    void unbekannterZugImBlock_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<bool>("beimOeffnen");
        for (bool m : {true, false})
            for (bool oeffnen : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2")
                                             .arg(Stationsname(m),
                                                  oeffnen ? QStringLiteral("verbunden geöffnet")
                                                          : QStringLiteral("nach dem Öffnen verbunden"))))
                    << m << oeffnen;
    }
    void unbekannterZugImBlock()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(bool, beimOeffnen);
        Aufbauen(aufMaerklin, {{"IC 2019", "B1", 1.5, 3, beimOeffnen}, {"RB 4711", "H1", 1.0}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString ic = QStringLiteral("IC 2019"), rb = QStringLiteral("RB 4711");
        clsZugbox* b1 = Box(QStringLiteral("B1"));
        if (beimOeffnen) {
            Takte(4);
            QVERIFY2(Router()->EingangGesetzt(22), qPrintable(Zustand()));
            // The sample's files place no train: the user places RB and RE
            // where they stand, the IC not.
            const QStringList ladefehler = Beispielprojekt::Oeffnen(A(), ordner->path());
            QVERIFY2(ladefehler.isEmpty(), qPrintable(ladefehler.join(QLatin1Char('|'))));
            QVERIFY(Router()->Online());
            A()->setModus(13);
            b1 = Box(QStringLiteral("B1"));
            Box(QStringLiteral("H1"))->setZug(Zug(rb));
            Box(QStringLiteral("B2"))->setZug(Zug(QStringLiteral("RE 7")));
        }
        QVERIFY2(Fahren([&] { return Statusleiste().contains(QStringLiteral("Kontakt 22")); }, 20), qPrintable(Zustand()));
        QVERIFY2(Statusleiste().contains(clsFahrstrassen::Zellname(b1->PClass(), false)), qPrintable(Statusleiste()));
        QVERIFY(!b1->Zug());

        clsZugbox* h1 = Box(QStringLiteral("H1"));
        Losfahren(rb);
        Takte(40);
        QVERIFY2(!b1->FSZiel() && Zug(rb)->ZugBox() == h1 && Ist(Lok(rb)) == 0, qPrintable(Zustand()));
        QVERIFY2(h1->Wartegrund().contains(QStringLiteral("Kontakt 22")), qPrintable(Zustand()));

        // The user places the IC where it stands.
        b1->setZug(Zug(ic));
        Takte(1);
        QVERIFY2(!Statusleiste().contains(QStringLiteral("Kontakt 22")), qPrintable(Statusleiste()));
        Losfahren(ic);
        QVERIFY2(Fahren([&] { return Zug(ic)->ZugBox() == Box(QStringLiteral("R1")) && Ist(Lok(ic)) == 0; }, 400),
                 qPrintable(Zustand()));
        Losfahren(rb);
        QVERIFY2(Fahren([&] { return Zug(rb)->ZugBox() == b1 && Ist(Lok(rb)) == 0; }, 400), qPrintable(Zustand()));
    }

    // STOP; the IC's signal 13 clicked, the commands of its route held; a
    // wagon pushed over contact 1 on that route's way and back; GO, the
    // question answered Ja or Nein (on the Intellibox also: the stop and the
    // power on at the station's own keys, with no question). The way is free
    // again: the route is set anew, and the IC leaves E1 and runs into H1.
    void kontaktAufDemWegImNothalt_data()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<QString>("weiter");
        for (bool m : {true, false})
            for (const char* weiter : {"Ja", "Nein", "Zentrale"})
                if (!m || qstrcmp(weiter, "Zentrale") != 0)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(Stationsname(m), QString::fromLatin1(weiter))))
                        << m << QString::fromLatin1(weiter);
    }
    void kontaktAufDemWegImNothalt()
    {
        QFETCH(bool, aufMaerklin);
        QFETCH(QString, weiter);
        Aufbauen(aufMaerklin, {{"IC 2019", "E1", 1.0}, {"RB 4711", "B1", 1.0}, {"RE 7", "B2", 1.0}});
        if (QTest::currentTestFailed())
            return;
        const QString ic = QStringLiteral("IC 2019");
        const bool zentrale = weiter == QStringLiteral("Zentrale");
        if (zentrale) {
            Taste(false);
            QVERIFY2(Stationstakt::Warten(&Station(), [&] { return Router()->Angehalten(); }), qPrintable(Zustand()));
        } else {
            z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        }
        angehalten = true;
        Takte(4);
        Losfahren(ic);
        Takte(4);
        for (const bool belegt : {true, false}) {
            if (maerklin)
                z.m->m.Kontakt(1, belegt);
            else
                z.ib->ib.Kontakt(1, belegt);
            Stationstakt::Warten(&Station(), [&] { return Router()->EingangGesetzt(1) == belegt; });
            Takte(4);
        }
        if (zentrale) {
            Taste(true);
            QVERIFY2(Stationstakt::Warten(&Station(), [&] { return !Router()->Angehalten(); }), qPrintable(Zustand()));
        } else {
            z.dialoge->Antworte(weiter == QStringLiteral("Ja") ? clsDialoge::Ja : clsDialoge::Nein);
            z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
            z.dialoge->AntwortenVerwerfen();
        }
        angehalten = Router()->Angehalten();
        QVERIFY2(!angehalten, qPrintable(Zustand()));
        QVERIFY2(Fahren([&] { return Ist(Lok(ic)) > 0; }, 360), qPrintable(Zustand()));
        QVERIFY2(Fahren([&] { return Zug(ic)->ZugBox() == Box(QStringLiteral("H1")) && Ist(Lok(ic)) == 0; }, 400),
                 qPrintable(Zustand()));
    }
};

RALVENTO_TEST_MAIN(tst_Randbetrieb)
#include "tst_Randbetrieb.moc"
