// Stations in automatic operation, against the real route engine on a
// laid-out station: trains arriving on station tracks dwell, turn, get new
// numbers and wait for other trains' arrival or departure; the rule choice,
// the dependency check and the release of waiting trains on their own; and
// the station editor's changes to the tracks.
// Testmarke: asan

#include "../automation/AutomatikTestbett.h"
#include "Bahnhofsregeln.h"
#include "Testdateien.h"
#include "Testumgebung.h"

#include "app/clsAufgaben.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/colGleisbilder.h"
#include "locos/clsLokomotiven.h"
#include "trains/clsZugverwaltung.h"
#include "automation/clsAusfahrt.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLokUmschalVZen.h"
#include "locos/colLoks.h"
#include "stations/Bahnhoefe.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsgleis.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/clsBahnhofszug.h"
#include "stations/colBFZuege.h"
#include "stations/colBahnhofsgleise.h"
#include "stations/colBahnhofzuege.h"
#include "stations/colKZuege.h"
#include "stations/colWartendeZuege.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/colZugLoks.h"

#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <memory>

namespace {

// Two lines through the station BF, each from an entry track over a station
// track to an exit track with a signal beyond; the two contacts before each
// box release the route into it. H3 is a third station track without a way in; BF2 a
// second station.
const char* Anlage = R"(
    124:E1 . . 130:S1 24:K1 24:K2 124:H1 . . 130:S2 24:K3 24:K4 124:A1 . . 130:S5 24
    .
    124:E2 . . 130:S3 24:K5 24:K6 124:H2 . . 130:S4 24:K7 24:K8 124:A2 . . 130:S6 24
    .
    124:H3 . . 24 332:BF 333 334 24 332:BF2 333 334
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    S3: typ=0 adresse=17
    S4: typ=0 adresse=19
    S5: typ=0 adresse=21
    S6: typ=0 adresse=23
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    K3: kontakt=1/3 funktion=111/0
    K4: kontakt=1/4 funktion=111/0
    K5: kontakt=1/5 funktion=111/0
    K6: kontakt=1/6 funktion=111/0
    K7: kontakt=1/7 funktion=111/0
    K8: kontakt=1/8 funktion=111/0
)";

// A second diagram: from F1 over the turnout W1 straight into F2 or on
// its branch into F3, both station tracks of BF.
const char* Gabel = R"(
    .      . . .      .     28   24:L3 124:F3 . . 130:T3 24
    124:F1 . . 130:T1 24:L1 4:W1 24:L2 124:F2 . . 130:T2 24
    T1: typ=0 adresse=33
    T2: typ=0 adresse=35
    T3: typ=0 adresse=37
    W1: adresse=32 lage=0
    L1: kontakt=2/1 funktion=111/0
    L2: kontakt=2/2 funktion=111/0
    L3: kontakt=2/3 funktion=111/0
)";

}

class tst_Bahnhofsbetrieb : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;
    std::unique_ptr<QTemporaryDir> m_ordner;
    // After the project was loaded again, the cells by the keys they had.
    QHash<QString, QPair<QString, QString>> m_orte;

    clsTestGleisplan& P() { return *t->plan; }
    clsZug* Zug(const char* key) { return t->Zug(key); }
    clsElemente* El(const char* name)
    {
        if (m_orte.isEmpty())
            return P().Element(QString::fromUtf8(name));
        const QPair<QString, QString> ort = m_orte.value(QString::fromUtf8(name));
        clsGleisbild* gb = (*t)->Gleisbilder()->Item(ort.first);
        return gb ? gb->Elemente()->Item(ort.second) : nullptr;
    }
    clsZugbox* Box(const char* name) { return El(name)->ZugBox(); }
    clsBahnhofsverwaltung* V() { return (*t)->Bahnhofsverwaltung(); }
    clsBahnhof* Bf(const char* name = "BF") { return El(name)->Bahnhof(); }
    colAusfahrten* A() { return (*t)->Fahrwuensche()->Ausfahrten(); }
    bool RouteAus(const char* box) { return t->engine->Fahrstrassenliste()->Item(El(box)->VollerKey()); }

    // A track added as the station editor adds it.
    clsBahnhofsgleis* Gleis(const char* bereich, const char* box, const char* bahnhof = "BF")
    {
        V()->BahnhofEintragen(El(bahnhof)->ParentGBild(), El(bahnhof));
        V()->fBHF_Bereichswechsel(QString::fromUtf8(bereich));
        V()->setNewBoxDD(El(box));
        return V()->fBhf_NewGleis();
    }
    clsBFZug* Regel(const char* key, qint16 kriterium, const QString& bedingung, qint16 funktion, qint16 zeit)
    {
        return BahnhofsRegel(Bf(), key, kriterium, bedingung, funktion, zeit);
    }
    clsSperrZug* Abhaengigkeit(clsBFZug* regel, qint16 bedingung, const QString& kriterium, qint16 funktion,
                               const QString& richtung = QStringLiteral("ALLE"), bool schonImBf = true)
    {
        return RegelAbhaengigkeit(regel, bedingung, kriterium, funktion, richtung, schonImBf);
    }
    // The train placed into its entry track, then run into the station
    // track by the feedback of the two contacts before it.
    void Einfahren(const char* zug, const char* einfahrt, int kontakt)
    {
        Box(einfahrt)->setFahrRichtung(1);
        Box(einfahrt)->setZug(Zug(zug));
        QVERIFY(Box(einfahrt)->Ausfahren(true, nullptr));
        clsUhr::Vorstellen(10000);
        (*t)->Senden()->Rueckmeldung(kontakt);
        (*t)->Senden()->Rueckmeldung(kontakt + 1);
    }

    // Saves the layout as a project and opens it again, in automatic
    // operation.
    void Neuladen()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        int n = 0;
        for (clsGleisbild* gb : *(*t)->Gleisbilder()) {
            if (gb->Key() == QStringLiteral("System"))
                continue;
            gb->setPfad(m_ordner->filePath(QStringLiteral("gb%1.rgx").arg(++n)));
            for (clsElemente* e : *gb->Elemente())
                if (!P().Name(e).isEmpty())
                    m_orte.insert(P().Name(e), {gb->Key(), e->Key()});
        }
        (*t)->Lokomotiven()->setDateiPfad(m_ordner->filePath(QStringLiteral("loks.rlx")));
        (*t)->Zugverwaltung()->setPfadGattung(m_ordner->filePath(QStringLiteral("zuege.rzx")));
        (*t)->Speichern(m_ordner->filePath(QStringLiteral("anlage.rpx")));
        QVERIFY((*t)->Gespeichert());
        (*t)->Schliessen();
        (*t)->Laden(m_ordner->filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2((*t)->Ladefehler().isEmpty(), qPrintable((*t)->Ladefehler().join('|')));
        (*t)->setModus(13);
    }

private Q_SLOTS:
    void init()
    {
        m_orte.clear();
        t = std::make_unique<clsAutomatikTestbett>();
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 2019, 0, QStringLiteral("1"));
        P().Zug(QStringLiteral("Z2"), QStringLiteral("IC"), 2111, 0, QStringLiteral("1"));
        P().Zug(QStringLiteral("Z3"), QStringLiteral("RE"), 7, 0, QStringLiteral("3"));
        P().Gleisbild(QString::fromUtf8(Anlage));
        for (const char* name : {"E1", "E2"})
            QVERIFY(Gleis("Einfahrgleise", name));
        for (const char* name : {"H1", "H2", "H3"})
            QVERIFY(Gleis("Bahnhofsgleise", name));
        for (const char* name : {"A1", "A2"})
            QVERIFY(Gleis("Ausfahrgleise", name));
        (*t)->setModus(13);
    }
    void cleanup()
    {
        t.reset();
        m_ordner.reset();
    }
    // A train dwells on its station track and gets its new number once, on
    // arrival: the route into the station track decides in advance and
    // changes nothing, and no route on is prepared before it has arrived.
    void aufenthaltUndNummer_data()
    {
        QTest::addColumn<int>("aendern");
        QTest::addColumn<QString>("neuerTyp");
        QTest::addColumn<QString>("nummer");

        QTest::newRow("+1 (0-9)") << 1 << QString() << "IC 2010";
        QTest::newRow("Gleich") << 0 << QString() << "IC 2019";
        QTest::newRow("Neue Nummer") << 2 << QString() << "IC 4711";
        QTest::newRow("Neue Nummer und Typ") << 2 << "ZRE" << "RE 4711";
    }
    void aufenthaltUndNummer()
    {
        QFETCH(int, aendern);
        QFETCH(QString, neuerTyp);
        QFETCH(QString, nummer);
        clsBFZug* r = Regel("R1", 2, QString(), 1, 60);
        r->setZugnummerAendern(qint16(aendern));
        r->setNeuZugNummer(4711);
        r->setNeuZugTyp(Zug("Z3")->Typ()->Key() == neuerTyp ? Zug("Z3")->Typ() : nullptr);
        clsZug* z1 = Zug("Z1");

        Box("E1")->setFahrRichtung(1);
        Box("E1")->setZug(z1);
        QVERIFY(Box("E1")->Ausfahren(true, nullptr));
        QCOMPARE(Box("H1")->StartBox(), Box("E1"));
        QCOMPARE(z1->Zugnummer(), QStringLiteral("IC 2019"));
        QVERIFY(!RouteAus("H1"));
        // The station knows the approaching train.
        clsBahnhofszug* eintrag = Bf()->Bahnhofzuege()->Item(QStringLiteral("Z1"));
        QVERIFY(eintrag);
        QCOMPARE(eintrag->EinfahrGleis(), Box("E1"));
        QVERIFY(!eintrag->Einfahrzeit().isValid());

        clsUhr::Vorstellen(10000);
        const QDateTime an = clsUhr::Jetzt();
        (*t)->Senden()->Rueckmeldung(1);
        (*t)->Senden()->Rueckmeldung(2);
        QCOMPARE(Box("H1")->Zug(), z1);
        QCOMPARE(z1->Zugnummer(), nummer);
        QCOMPARE(eintrag->Bahnhofsgleis(), Box("H1"));
        QCOMPARE(eintrag->Einfahrzeit(), an);
        QVERIFY(!RouteAus("H1"));
        QVERIFY(A()->Item(Box("H1")->AusfahrtKey()));
        QCOMPARE(A()->Item(Box("H1")->AusfahrtKey())->Ausfahrzeit(), an.addSecs(60));

        // At the end of the dwell it leaves.
        clsUhr::Vorstellen(61000);
        (*t)->Fahrwuensche()->Fahrversuch();
        QVERIFY(RouteAus("H1"));
        QVERIFY(!A()->Item(Box("H1")->AusfahrtKey()));
        (*t)->Senden()->Rueckmeldung(3);
        (*t)->Senden()->Rueckmeldung(4);
        QCOMPARE(Box("A1")->Zug(), z1);
        QCOMPARE(eintrag->Ausfahrzeit(), clsUhr::Jetzt());
        QCOMPARE(z1->Zugnummer(), nummer);
    }

    // The number changes once per arrival, also when the decision runs
    // again while the train stands in the box (here: the route's start
    // box set once more before the start box is emptied); a new arrival
    // changes it again.
    void nummerEinmalJeAnkunft()
    {
        Regel("R1", 2, QString(), 1, 60)->setZugnummerAendern(1);
        clsZug* z1 = Zug("Z1");
        clsZugbox* e1 = Box("E1");
        clsZugbox* h1 = Box("H1");
        e1->setZug(z1);
        h1->setFSZiel(true);
        h1->setStartBox(e1);
        QCOMPARE(z1->Nummer(), 2019);
        h1->setZug(z1);
        QCOMPARE(z1->Nummer(), 2010);
        h1->setStartBox(e1);
        QCOMPARE(z1->Nummer(), 2010);
        h1->setZug(z1);
        QCOMPARE(z1->Nummer(), 2011);
    }

    // Two trains wait under one rule for a third one's arrival: both are
    // kept, and both leave when it comes.
    void ankunftAbwarten()
    {
        clsBFZug* r = Regel("R1", 2, QString(), 1, 0);
        Abhaengigkeit(r, 2, QStringLiteral("RE 7"), 0);
        Einfahren("Z1", "E1", 1);
        Einfahren("Z2", "E2", 5);
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QCOMPARE(Box("H2")->Zug(), Zug("Z2"));
        colWartendeZuege* w = Bf()->WartendeZuege();
        QCOMPARE(w->Count(), 2);
        QCOMPARE(w->Item(1)->ZugBox(), Box("H1"));
        QCOMPARE(w->Item(2)->ZugBox(), Box("H2"));
        QCOMPARE(A()->Count(), 0);
        QVERIFY(!RouteAus("H1") && !RouteAus("H2"));
        // The exit is refused while the rule's dependency is not met.
        QVERIFY(!Box("H1")->Ausfahren(true, nullptr));
        V()->Abfahrtkontrolle();
        QCOMPARE(w->Count(), 2);

        // The awaited train arrives on the third station track.
        clsUhr::Vorstellen(5000);
        Box("H3")->setZug(Zug("Z3"));
        QCOMPARE(w->Count(), 0);
        QVERIFY(RouteAus("H1"));
        QVERIFY(RouteAus("H2"));
    }

    // A train waiting to be overtaken leaves once the other train has left
    // the station: the departure check of the central timer sees it.
    void ueberholungAbwarten()
    {
        clsBFZug* r = Regel("R1", 0, Zug("Z1")->Typ()->Key(), 1, 0);
        Abhaengigkeit(r, 1, Zug("Z3")->Typ()->Key(), 1);
        Einfahren("Z1", "E1", 1);
        QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        clsUhr::Vorstellen(5000);
        Box("H3")->setZug(Zug("Z3"));
        V()->Abfahrtkontrolle();
        QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        clsUhr::Vorstellen(5000);
        Box("H3")->setZug(nullptr);
        QVERIFY(!RouteAus("H1"));
        // Outside automatic operation the check leaves the waiting trains.
        (*t)->setModus(11);
        V()->Abfahrtkontrolle();
        QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        (*t)->setModus(13);
        V()->Abfahrtkontrolle();
        QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
        QVERIFY(RouteAus("H1"));
    }

    // A reversal: the box turns, a push-pull train's locomotives turn five
    // seconds ahead, any other train waits for its driver; the exit is due
    // at the end of the dwell.
    void wenden_data()
    {
        QTest::addColumn<bool>("wendezug");
        QTest::newRow("Wendezug") << true;
        QTest::newRow("Zug ohne Wendezug") << false;
    }
    void wenden()
    {
        QFETCH(bool, wendezug);
        (*t)->Settings()->setSoftwareZugHalt(true);
        clsZug* z1 = Zug("Z1");
        z1->setWendezug(wendezug);
        for (const char* key : {"L1", "L2"}) {
            clsLok* lok = (*t)->Lokomotiven()->Loks()->Add(QString::fromUtf8(key));
            z1->ZugLoks()->Add(lok, lok->Key());
        }
        Regel("R1", 1, QStringLiteral("IC 2019"), 2, 30);
        QSignalSpy aufgaben((*t)->Aufgaben(), &clsAufgaben::ZeileHinzu);
        Einfahren("Z1", "E1", 1);
        QCOMPARE(Box("H1")->Zug(), z1);
        QCOMPARE(Box("H1")->FahrRichtung(), qint16(3));
        QCOMPARE(A()->Item(Box("H1")->AusfahrtKey())->Ausfahrzeit(), clsUhr::Jetzt().addSecs(30));
        QCOMPARE((*t)->Lokomotiven()->LokUmschalVZen()->Count(), wendezug ? 2 : 0);
        QCOMPARE(z1->Bereit(), wendezug);
        QCOMPARE(aufgaben.count(), wendezug ? 0 : 1);
        QVERIFY(!RouteAus("H1"));
    }

    // The lock and reservation lists of the station tracks against the
    // track choice: F1 leaves for a free track, the route search takes the
    // first track that admits the train, and the rule of that track sets
    // the dwell.
    void sperrlistenUndGleiswahl_data()
    {
        QTest::addColumn<QString>("sperren"); // record lines for F2 and F3
        QTest::addColumn<QString>("gleis");   // the track taken, "" none
        QTest::addColumn<int>("kontakt");     // the contact before it
        QTest::addColumn<int>("aufenthalt");

        QTest::newRow("frei") << "" << "F2" << 18 << 60;
        QTest::newRow("F2 sperrt IC") << "F2: sperr=1 sperre=1/ZIC" << "F3" << 19 << 30;
        QTest::newRow("F2 nur für RE") << "F2: sperr=-1 sperre=1/ZRE" << "F3" << 19 << 30;
        QTest::newRow("F2 sperrt IC, F3 nur für RE")
            << "F2: sperr=1 sperre=1/ZIC\nF3: sperr=-1 sperre=1/ZRE" << "" << 0 << 0;
    }
    void sperrlistenUndGleiswahl()
    {
        QFETCH(QString, sperren);
        QFETCH(QString, gleis);
        QFETCH(int, kontakt);
        QFETCH(int, aufenthalt);
        P().Gleisbild(QString::fromUtf8(Gabel) + sperren, 2, QStringLiteral("Gleisbild2"));
        for (const char* name : {"F2", "F3"})
            QVERIFY(Gleis("Bahnhofsgleise", name));
        Regel("R2", 2, QString(), 1, 60)->setBhfZugbox(Box("F2"));
        Regel("R3", 2, QString(), 1, 30)->setBhfZugbox(Box("F3"));
        clsZug* z1 = Zug("Z1");
        Box("F1")->setAusfahrtRU(202);
        Box("F1")->setFahrRichtung(1);
        Box("F1")->setZug(z1);

        QCOMPARE(Box("F1")->Ausfahren(true, nullptr), !gleis.isEmpty());
        if (gleis.isEmpty())
            return;
        clsZugbox* ziel = Box(gleis.toUtf8().constData());
        QCOMPARE(ziel->StartBox(), Box("F1"));
        clsUhr::Vorstellen(10000);
        (*t)->Senden()->Rueckmeldung(17);
        (*t)->Senden()->Rueckmeldung(kontakt);
        QCOMPARE(ziel->Zug(), z1);
        QCOMPARE(A()->Item(ziel->AusfahrtKey())->Ausfahrzeit(), clsUhr::Jetzt().addSecs(aufenthalt));
    }

    // A train to be parked stays; one passing through goes on at once.
    void durchfahrtUndAbstellen()
    {
        clsBFZug* r = Regel("R1", 2, QString(), 3, 0);
        Einfahren("Z1", "E1", 1);
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QVERIFY(!RouteAus("H1"));
        QCOMPARE(A()->Count(), 0);

        r->setZugFunktion(0);
        Einfahren("Z2", "E2", 5);
        QVERIFY(RouteAus("H2"));
    }

    // A train parked by its station rule says so, and so does a train
    // that waits to come onto its track.
    void abgestelltSagtWarum()
    {
        Regel("R1", 1, QStringLiteral("IC 2019"), 3, 0);
        Einfahren("Z1", "E1", 1);
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QCOMPARE(Box("H1")->Wartegrund(), QStringLiteral("Abgestellt im Bahnhof %1 nach der Regel R1.").arg(Bf()->Key()));
        Box("E1")->setFahrRichtung(1);
        Box("E1")->setZug(Zug("Z2"));
        QVERIFY(!Box("E1")->Ausfahren(true, nullptr));
        QCOMPARE(Box("E1")->Wartegrund(), QStringLiteral("Wartet, bis die Box bei X:6  Y: 0 (Gleisbild1) frei wird."));
    }

    // The number change of a rule.
    void nummernwechsel_data()
    {
        QTest::addColumn<int>("aendern");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<bool>("typ");
        QTest::addColumn<QString>("nachher");

        QTest::newRow("2019") << 1 << 2019 << false << "IC 2010";
        QTest::newRow("2010") << 1 << 2010 << false << "IC 2011";
        QTest::newRow("9") << 1 << 9 << false << "IC 0";
        QTest::newRow("Gleich") << 0 << 2019 << false << "IC 2019";
        QTest::newRow("Neu ohne Typ") << 2 << 2019 << false << "IC 1234";
        QTest::newRow("Neu mit Typ") << 2 << 2019 << true << "RE 1234";
    }
    void nummernwechsel()
    {
        QFETCH(int, aendern);
        QFETCH(int, vorher);
        QFETCH(bool, typ);
        QFETCH(QString, nachher);
        clsBFZug* r = Regel("R1", 2, QString(), 0, 0);
        r->setZugnummerAendern(qint16(aendern));
        r->setNeuZugNummer(1234);
        r->setNeuZugTyp(typ ? Zug("Z3")->Typ() : nullptr);
        clsZug* z1 = Zug("Z1");
        z1->setNummer(vorher);
        QSignalSpy wechsel(z1, &clsZug::Nummernwechsel);
        r->NummerAendern(z1);
        QCOMPARE(z1->Zugnummer(), nachher);
        QCOMPARE(wechsel.count(), aendern ? 1 : 0);
    }

    // One dependency against one other present train (Z3, RE 7, category
    // 3 held as a bare figure, come in over E1) and the own train's entry
    // (Z1, arrived at 0 s).
    void abhaengigkeit_data()
    {
        QTest::addColumn<int>("bedingung");
        QTest::addColumn<QString>("kriterium");
        QTest::addColumn<int>("funktion");
        QTest::addColumn<QString>("richtung");
        QTest::addColumn<bool>("schonImBf");
        QTest::addColumn<int>("pAn");     // seconds; -100 the zero date
        QTest::addColumn<int>("pAb");     // seconds; -100 the zero date
        QTest::addColumn<bool>("eigen");  // the own entry is given
        QTest::addColumn<bool>("erfuellt");

        const int null = -100;
        QTest::newRow("Nummer") << 2 << "RE 7" << 0 << "ALLE" << true << -10 << null << true << true;
        QTest::newRow("andere Nummer") << 2 << "RE 8" << 0 << "ALLE" << true << -10 << null << true << false;
        QTest::newRow("Typ") << 1 << "ZRE" << 0 << "ALLE" << true << -10 << null << true << true;
        QTest::newRow("Gattung als Schlüssel") << 0 << "T3" << 0 << "ALLE" << true << -10 << null << true << true;
        QTest::newRow("Gattung als Ziffer") << 0 << "3" << 0 << "ALLE" << true << -10 << null << true << true;
        QTest::newRow("andere Gattung") << 0 << "T4" << 0 << "ALLE" << true << -10 << null << true << false;
        QTest::newRow("Bedingung 4") << 4 << "" << 0 << "ALLE" << true << -10 << null << true << false;
        QTest::newRow("Richtung leer") << 2 << "RE 7" << 0 << "" << true << -10 << null << true << true;
        QTest::newRow("Richtung E1") << 2 << "RE 7" << 0 << "E1" << true << -10 << null << true << true;
        QTest::newRow("Richtung E2") << 2 << "RE 7" << 0 << "E2" << true << -10 << null << true << false;
        QTest::newRow("Richtung unbekannt") << 2 << "RE 7" << 0 << "GB9E000000" << true << -10 << null << true
                                            << false;
        QTest::newRow("Überholung, noch da") << 2 << "RE 7" << 1 << "ALLE" << true << -10 << null << true << false;
        QTest::newRow("Überholung, abgefahren") << 2 << "RE 7" << 1 << "ALLE" << true << -10 << 20 << true << true;
        QTest::newRow("vor eigener Ankunft weg") << 2 << "RE 7" << 1 << "ALLE" << true << -20 << -10 << true
                                                 << false;
        QTest::newRow("ohne eigenen Eintrag") << 2 << "RE 7" << 1 << "ALLE" << true << -20 << -10 << false << true;
        QTest::newRow("noch nicht im Bf: schon da") << 2 << "RE 7" << 0 << "ALLE" << false << -10 << null << true
                                                    << false;
        QTest::newRow("noch nicht im Bf: später") << 2 << "RE 7" << 0 << "ALLE" << false << 10 << null << true
                                                  << true;
        QTest::newRow("noch nicht im Bf: nur angekündigt") << 2 << "RE 7" << 0 << "ALLE" << false << null << null
                                                           << true << false;
        QTest::newRow("alle Züge: der eigene") << 3 << "" << 0 << "ALLE" << true << null << null << true << true;
    }
    void abhaengigkeit()
    {
        QFETCH(int, bedingung);
        QFETCH(QString, kriterium);
        QFETCH(int, funktion);
        QFETCH(QString, richtung);
        QFETCH(bool, schonImBf);
        QFETCH(int, pAn);
        QFETCH(int, pAb);
        QFETCH(bool, eigen);
        QFETCH(bool, erfuellt);
        if (richtung == QStringLiteral("E1") || richtung == QStringLiteral("E2"))
            richtung = El(richtung.toUtf8().constData())->VollerKey();
        const QDateTime null0 = clsUhr::Jetzt();
        const auto zeit = [&](int s) { return s == -100 ? QDateTime() : null0.addSecs(s); };
        clsBFZug* r = Regel("R1", 2, QString(), 1, 0);
        Abhaengigkeit(r, qint16(bedingung), kriterium, qint16(funktion), richtung, schonImBf);
        clsBahnhofszug* e = Bf()->Bahnhofzuege()->Add(QStringLiteral("Z1"));
        e->setZug(Zug("Z1"));
        e->setBahnhofsgleis(Box("H1"));
        e->setEinfahrzeit(null0);
        if (pAn != -100 || bedingung != 3) {
            clsBahnhofszug* p = Bf()->Bahnhofzuege()->Add(QStringLiteral("Z3"));
            p->setZug(Zug("Z3"));
            p->setEinfahrGleis(Box("E1"));
            p->setEinfahrzeit(zeit(pAn));
            p->setAusfahrzeit(zeit(pAb));
        }
        QCOMPARE(r->AbhaengigkeitsKontrolle(eigen ? e : nullptr), erfuellt);
    }

    // Several dependencies: each must be met, by any present train.
    void mehrereAbhaengigkeiten()
    {
        clsBFZug* r = Regel("R1", 2, QString(), 1, 0);
        QVERIFY(r->AbhaengigkeitsKontrolle(nullptr));
        Abhaengigkeit(r, 2, QStringLiteral("RE 7"), 0);
        Abhaengigkeit(r, 1, QStringLiteral("ZRE"), 0);
        clsBahnhofszug* p = Bf()->Bahnhofzuege()->Add(QStringLiteral("Z3"));
        p->setZug(Zug("Z3"));
        QVERIFY(r->AbhaengigkeitsKontrolle(nullptr));
        Abhaengigkeit(r, 2, QStringLiteral("IC 2111"), 0);
        QVERIFY(!r->AbhaengigkeitsKontrolle(nullptr));
        Bf()->Bahnhofzuege()->Add(QStringLiteral("Z2"))->setZug(Zug("Z2"));
        QVERIFY(r->AbhaengigkeitsKontrolle(nullptr));
    }

    // The track choice: number rules before type rules before rules for
    // all trains, and the ties broken by the boxes the rules name.
    void zugPruefen_data()
    {
        // Rules: "<Kriterium>:<Bedingung>:<station box>:<entry box>" with
        // "-" for none; the boxes given to the choice; the chosen rule's
        // position (0 none).
        QTest::addColumn<QStringList>("regeln");
        QTest::addColumn<QString>("einfahrt");
        QTest::addColumn<QString>("gleis");
        QTest::addColumn<int>("gewaehlt");

        QTest::newRow("ohne Regeln") << QStringList{} << "E1" << "H1" << 0;
        QTest::newRow("Nummer vor Typ") << QStringList{"0:ZIC:-:-", "1:IC 2019:-:-"} << "E1" << "H1" << 2;
        QTest::newRow("Typ vor allen") << QStringList{"2::-:-", "0:ZIC:-:-"} << "E1" << "H1" << 2;
        QTest::newRow("anderer Typ") << QStringList{"0:ZRE:-:-", "2::-:-"} << "E1" << "H1" << 2;
        QTest::newRow("beide Boxen gewinnen") << QStringList{"0:ZIC:H1:-", "0:ZIC:H1:E1"} << "E1" << "H1" << 2;
        QTest::newRow("Gleis vor Einfahrt") << QStringList{"0:ZIC:-:E1", "0:ZIC:H1:-"} << "E1" << "H1" << 2;
        QTest::newRow("ohne Boxen: die erste") << QStringList{"0:ZIC:-:-", "0:ZIC:-:-"} << "E1" << "H1" << 1;
        QTest::newRow("alle Züge, Gleichstand") << QStringList{"2::-:-", "2::-:E1"} << "E1" << "H1" << 2;
        QTest::newRow("anderes Gleis") << QStringList{"0:ZIC:H2:-"} << "E1" << "H1" << 0;
        QTest::newRow("Einfahrt ohne Eintrag") << QStringList{"0:ZIC:-:E1"} << "" << "" << 0;
        QTest::newRow("Gleis ohne Boxen aus Eintrag") << QStringList{"0:ZIC:H1:-"} << "" << "" << 0;
    }
    void zugPruefen()
    {
        QFETCH(QStringList, regeln);
        QFETCH(QString, einfahrt);
        QFETCH(QString, gleis);
        QFETCH(int, gewaehlt);
        const auto box = [this](const QString& name) {
            return name.isEmpty() || name == QStringLiteral("-") ? nullptr : Box(name.toUtf8().constData());
        };
        int n = 0;
        for (const QString& text : regeln) {
            const QStringList teil = text.split(QLatin1Char(':'));
            clsBFZug* r = Regel(QByteArray::number(++n).constData(), qint16(teil[0].toInt()), teil[1], 0, 0);
            r->setBhfZugbox(box(teil[2]));
            r->setEinfahrzugbox(box(teil[3]));
            r->setParentClass(nullptr);
        }
        clsBFZug* regel = nullptr;
        QCOMPARE(Bf()->ZugPruefen(Zug("Z1"), regel, box(einfahrt), box(gleis)), gewaehlt > 0);
        QCOMPARE(regel, gewaehlt ? Bf()->BFZuege()->Item(gewaehlt) : nullptr);
        if (regel)
            QCOMPARE(regel->ParentClass(), Bf());
    }

    // The release of a waiting train: at the end of its dwell, or at once
    // when that is over or has no start; an entry whose train has gone is
    // dropped.
    void freigabe_data()
    {
        QTest::addColumn<int>("spaeter");   // seconds after the arrival
        QTest::addColumn<bool>("eintrag");  // the train has a present entry
        QTest::addColumn<bool>("zugDa");
        QTest::addColumn<int>("ausfahrtIn"); // seconds after now; -1 none
        QTest::addColumn<bool>("route");

        QTest::newRow("30 s nach Ankunft") << 30 << true << true << 30 << false;
        QTest::newRow("90 s nach Ankunft") << 90 << true << true << -1 << true;
        QTest::newRow("ohne Eintrag") << 30 << false << true << -1 << true;
        QTest::newRow("Box leer") << 30 << true << false << -1 << false;
    }
    void freigabe()
    {
        QFETCH(int, spaeter);
        QFETCH(bool, eintrag);
        QFETCH(bool, zugDa);
        QFETCH(int, ausfahrtIn);
        QFETCH(bool, route);
        clsBFZug* r = Regel("R1", 2, QString(), 1, 60);
        clsZugbox* h1 = Box("H1");
        h1->setFahrRichtung(1);
        if (zugDa)
            h1->setZug(Zug("Z1"));
        if (!eintrag)
            Bf()->Bahnhofzuege()->Remove(QStringLiteral("Z1"));
        clsWarteZug* w = Bf()->WartendeZuege()->Add(QStringLiteral("W"));
        w->setBfZug(r);
        w->setZugBox(h1);
        clsUhr::Vorstellen(qint64(spaeter) * 1000);
        Bf()->ZugAnkunft();
        QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
        QCOMPARE(bool(A()->Item(h1->AusfahrtKey())), ausfahrtIn >= 0);
        if (ausfahrtIn >= 0)
            QCOMPARE(A()->Item(h1->AusfahrtKey())->Ausfahrzeit(), clsUhr::Jetzt().addSecs(ausfahrtIn));
        QCOMPARE(RouteAus("H1"), route);
    }

    // A waiting train whose box holds another train by now is dropped.
    void andererZugInDerBox()
    {
        clsBFZug* r = Regel("R1", 2, QString(), 1, 0);
        Abhaengigkeit(r, 2, QStringLiteral("RE 99"), 0);
        Box("H1")->setZug(Zug("Z1"));
        clsWarteZug* w = Bf()->WartendeZuege()->Add(
            colWartendeZuege::Schluessel(QStringLiteral("R1"), QStringLiteral("Z1")));
        w->setBfZug(r);
        w->setZugBox(Box("H1"));
        w->setZug(Zug("Z1"));
        Bf()->ZugAnkunft();
        QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        // Another train put into the box: the next check drops the entry
        // instead of releasing (or keeping) the other train under it.
        Box("H1")->setZug(Zug("Z2"));
        V()->Abfahrtkontrolle();
        QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
    }

    // The stalls of automatic operation, each ended: a departure refused on
    // arrival is retried until the way is free; a train waiting under a
    // rule keeps waiting when the rule is stored anew unchanged, and leaves
    // when its train comes; a train whose rule is deleted is looked at again
    // under the rules that remain; a dependency's waiting time ends the
    // wait; a project opened again knows the trains standing in its
    // stations, and a rule's boxes on a diagram read later.
    void stillstand_data()
    {
        QTest::addColumn<QString>("fall");
        for (const char* fall : {"gehaltener Weg bei Ankunft", "Regel bearbeitet", "Regel gelöscht",
                                 "neu geladen mit Abhängigkeit", "Regelboxen auf anderem Gleisbild",
                                 "Wartezeit erreicht"})
            QTest::newRow(fall) << QString::fromUtf8(fall);
    }
    void stillstand()
    {
        QFETCH(QString, fall);
        const auto ist = [&](const char* name) { return fall == QString::fromUtf8(name); };
        std::unique_ptr<mdiKelm> haupt;
        const auto bearbeiten = [&](const std::function<void()>& was) {
            // In the station editor, as the user does it.
            haupt = std::make_unique<mdiKelm>();
            haupt->setParentClass((*t).app->Anwendung());
            (*t)->setModus(8);
            V()->BahnhofEintragen(El("BF")->ParentGBild(), El("BF"));
            was();
            (*t)->setModus(13);
        };
        const QString aufRe7 = QStringLiteral("Wartet im Bahnhof BF auf Zug RE 7 (Ankunft abwarten).");
        Bf()->setBezeichnung(QStringLiteral("BF"));

        if (ist("gehaltener Weg bei Ankunft")) {
            // The train ahead still occupies K3 when Z1 arrives.
            P().Kontakt(QStringLiteral("K3"))->setBelegt(true);
            Einfahren("Z1", "E1", 1);
            QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
            QVERIFY(!RouteAus("H1"));
            clsAusfahrt* wunsch = A()->Item(Box("H1")->AusfahrtKey());
            QVERIFY(wunsch && wunsch->Abfahrt());
            QCOMPARE(Box("H1")->Wartegrund(), QStringLiteral("Fahrwunsch: Der Kontakt 3 ist besetzt."));
            clsUhr::Vorstellen(1000);
            (*t)->Fahrwuensche()->Fahrversuch();
            QVERIFY(!RouteAus("H1"));
            P().Kontakt(QStringLiteral("K3"))->setBelegt(false);
            clsUhr::Vorstellen(1000);
            (*t)->Fahrwuensche()->Fahrversuch();
            QVERIFY(RouteAus("H1"));
            QCOMPARE(A()->Count(), 0);
            return;
        }
        if (ist("Regelboxen auf anderem Gleisbild")) {
            // A rule for the fork on the second diagram, read after the
            // station's; and one whose entry box is no box of the project.
            P().Gleisbild(QString::fromUtf8(Gabel), 2, QStringLiteral("Gabel"));
            QVERIFY(Gleis("Einfahrgleise", "F1"));
            QVERIFY(Gleis("Bahnhofsgleise", "F2"));
            clsBFZug* r = Regel("R1", 2, QString(), 3, 0);
            r->setEinfahrzugbox(Box("F1"));
            r->setBhfZugbox(Box("F2"));
            Regel("R2", 2, QString(), 1, 0)->setGeleseneKeys(QStringLiteral("E099099"), QStringLiteral("GB1"),
                                                              QString(), QString());
            Neuladen();
            QCOMPARE(Bf()->BFZuege()->Item(QStringLiteral("R1"))->Einfahrzugbox(), Box("F1"));
            QCOMPARE(Bf()->BFZuege()->Item(QStringLiteral("R1"))->BhfZugbox(), Box("F2"));
            QVERIFY(!Bf()->BFZuege()->Item(QStringLiteral("R2"))->Einfahrzugbox());
            const QStringList m = t->dialoge->Meldungen();
            QCOMPARE(m.size(), 1);
            QVERIFY2(m.at(0).contains(QStringLiteral("Die Zugregel R2 des Bahnhofs \"BF\" nennt als Einfahrgleis "
                                                     "die Zugnummernbox E099099 im Gleisbild GB1, die es nicht gibt")),
                     qPrintable(m.at(0)));
            // The keys stay in the file.
            const QString datei = El("BF")->ParentGBild()->Pfad();
            const QByteArray vorher = Testdateien::Inhalt(datei);
            (*t)->Speichern((*t)->Pfad());
            QCOMPARE(Testdateien::Inhalt(datei), vorher);
            QVERIFY(vorher.contains("\"R2\",0,\"\",\"E099099\",\"GB1\""));
            return;
        }

        // Z1 stays on H1 until RE 7 has come (within 30 s for the waiting
        // time).
        clsBFZug* r = Regel("R1", 2, QString(), 1, 0);
        clsSperrZug* abh = Abhaengigkeit(r, 2, QStringLiteral("RE 7"), 0);
        if (ist("Wartezeit erreicht"))
            abh->setWarteZeit(30);
        if (ist("neu geladen mit Abhängigkeit")) {
            // Z1 saved standing on H1: after loading it is present there.
            Box("H1")->setZug(Zug("Z1"));
            Neuladen();
            const clsBahnhofszug* eintrag = Bf()->Bahnhofzuege()->Item(QStringLiteral("Z1"));
            QVERIFY(eintrag && eintrag->Bahnhofsgleis() == Box("H1") && eintrag->Zug() == Zug("Z1"));
            QCOMPARE(eintrag->Einfahrzeit(), clsUhr::Jetzt());
            // Sent on, it waits for RE 7.
            Box("H1")->setFahrRichtung(1);
            QVERIFY(!Box("H1")->Ausfahren(true, nullptr));
        } else {
            Einfahren("Z1", "E1", 1);
        }
        QCOMPARE(Box("H1")->Zug(), Zug("Z1"));
        QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        QCOMPARE(Box("H1")->Wartegrund(),
                 ist("Wartezeit erreicht")
                     ? QStringLiteral("Wartet im Bahnhof BF auf Zug RE 7 (Ankunft abwarten, höchstens bis %1).")
                           .arg(clsUhr::Jetzt().addSecs(30).toString(QStringLiteral("HH:mm:ss")))
                     : aufRe7);

        if (ist("Wartezeit erreicht")) {
            clsUhr::Vorstellen(29000);
            V()->Abfahrtkontrolle();
            QVERIFY(!RouteAus("H1"));
            clsUhr::Vorstellen(2000);
            V()->Abfahrtkontrolle();
            QVERIFY(RouteAus("H1"));
            QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
            return;
        }
        if (ist("Regel gelöscht")) {
            // Out of operation the train keeps waiting and says why; back
            // in it, no rule holds it any more.
            bearbeiten([&] {
                V()->fBHF_DeleteZug(QStringLiteral("R1"));
                QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
                QVERIFY(Box("H1")->Wartegrund().contains(QStringLiteral("Regel ist gelöscht")));
            });
            V()->Abfahrtkontrolle();
            QVERIFY(RouteAus("H1"));
            QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
            return;
        }
        if (ist("Regel bearbeitet")) {
            // Opened and confirmed unchanged: a new rule object under the
            // same key, which the waiting train follows.
            bearbeiten([&] {
                V()->BfZugBearbeiten(QStringLiteral("R1"));
                QVERIFY(V()->RegelOffen());
                V()->fBFahr_OK();
            });
            clsBFZug* neu = Bf()->BFZuege()->Item(QStringLiteral("R1"));
            QVERIFY(neu && neu != r);
            QCOMPARE(Bf()->WartendeZuege()->Item(1)->BfZug(), neu);
            QCOMPARE(Box("H1")->Wartegrund(), aufRe7);
            V()->Abfahrtkontrolle();
            QCOMPARE(Bf()->WartendeZuege()->Count(), 1);
        }
        // RE 7 arrives on H3: Z1 goes.
        QVERIFY(!RouteAus("H1"));
        clsUhr::Vorstellen(5000);
        Box("H3")->setZug(Zug("Z3"));
        QVERIFY(RouteAus("H1"));
        QCOMPARE(Bf()->WartendeZuege()->Count(), 0);
    }

    // The travel request of a refused departure ends when automatic
    // operation ends; a dwell's timed exit stays.
    void fahrwunschEndetMitDemBetrieb()
    {
        P().Kontakt(QStringLiteral("K3"))->setBelegt(true);
        Einfahren("Z1", "E1", 1);
        QVERIFY(A()->Item(Box("H1")->AusfahrtKey()));
        A()->Add(QStringLiteral("andere"), clsUhr::Jetzt().addSecs(60), Box("H2"));
        (*t)->setModus(12);
        QCOMPARE(A()->Count(), 2);
        (*t)->setModus(11);
        QCOMPARE(A()->Count(), 1);
        QVERIFY(A()->Item(QStringLiteral("andere")));
    }

    // A contact on a station track looks at the passing train: the
    // station's choice takes the rule as its own.
    void kontaktPrueftZug()
    {
        clsBFZug* r = Regel("R1", 1, QStringLiteral("IC 2019"), 1, 0);
        r->setParentClass(nullptr);
        clsKontakt* k = El("H1")->Kontakt();
        QVERIFY(k);
        k->Ausloesen();
        QVERIFY(!r->ParentClass());
        k->setAusgeloest(false);
        k->setZug(Zug("Z1"));
        k->Ausloesen();
        QCOMPARE(r->ParentClass(), Bf());
    }

    // The station editor's tracks: entry and exit tracks registered with
    // their boxes at once and unregistered on removal; removing an entry
    // track keeps the box a station track; a box moves to another station
    // only when the user agrees.
    void gleiseBearbeiten()
    {
        // A click on the symbol's third cell loads its station.
        V()->BahnhofEintragen(El("BF")->ParentGBild(), El("BF2")->ParentGBild()->Elemente()->Item(
                                                             colElemente::Schluessel(El("BF2")->x() + 2, El("BF2")->y())));
        QCOMPARE(V()->AktuellerBahnhof(), Bf("BF2"));
        V()->BahnhofEintragen(El("BF")->ParentGBild(), nullptr);
        QCOMPARE(V()->AktuellerBahnhof(), Bf("BF2"));

        QVERIFY(Box("E1")->EinfahrgleisVon()->Item(Bf()->Key()));
        QVERIFY(Box("A1")->AusfahrgleisVon()->Item(Bf()->Key()));
        QCOMPARE(Box("H1")->Bahnhof(), Bf());
        QVERIFY(Bf()->Bahnhofsgleise()->Item(El("H1")->VollerKey())->BinBfGleis());
        // The same box twice on the entry tracks: one track.
        QVERIFY(!Gleis("Einfahrgleise", "E1"));
        QCOMPARE(Bf()->EinfahrGleise()->Count(), 2);
        // A station track of this station again: nothing.
        QVERIFY(!Gleis("Bahnhofsgleise", "H1"));

        // H1 an entry track too, then removed from the entry tracks.
        QVERIFY(Gleis("Einfahrgleise", "H1"));
        QVERIFY(Box("H1")->EinfahrgleisVon()->Item(Bf()->Key()));
        V()->fBHF_DeleteGleis(El("H1")->VollerKey());
        QVERIFY(!Box("H1")->EinfahrgleisVon()->Item(Bf()->Key()));
        QCOMPARE(Box("H1")->Bahnhof(), Bf());
        V()->fBHF_Bereichswechsel(QStringLiteral("Ausfahrgleise"));
        V()->fBHF_DeleteGleis(El("A1")->VollerKey());
        QVERIFY(!Box("A1")->AusfahrgleisVon()->Item(Bf()->Key()));
        QCOMPARE(Bf()->AusfahrGleise()->Count(), 1);

        // H1 onto BF2's station tracks: No keeps it, Yes moves it.
        Bf()->setBezeichnung(QStringLiteral("Nordheim"));
        Bf("BF2")->setBezeichnung(QStringLiteral("Südheim"));
        t->dialoge->Antworte(clsDialoge::Nein);
        QVERIFY(!Gleis("Bahnhofsgleise", "H1", "BF2"));
        const QStringList m = t->dialoge->Meldungen();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0), QStringLiteral("Die Zugbox '") + modVantrel::ElementOrt(El("H1"))
                              + QStringLiteral("' ist bereits Teil des Bahnhofes'Nordheim'\r\n\r\nSoll diese Zugbox "
                                               "vom bisherigen Bahnhof entfernt werden und dem Bahnhof \r\n'Südheim' "
                                               "angefügt werden?"));
        QCOMPARE(Box("H1")->Bahnhof(), Bf());
        t->dialoge->Antworte(clsDialoge::Ja);
        QVERIFY(Gleis("Bahnhofsgleise", "H1", "BF2"));
        QCOMPARE(Box("H1")->Bahnhof(), Bf("BF2"));
        QVERIFY(!Bf()->Bahnhofsgleise()->Item(El("H1")->VollerKey()));

        // Removing it from BF2 ends its station link.
        V()->fBHF_DeleteGleis(El("H1")->VollerKey());
        QVERIFY(!Box("H1")->Bahnhof());
        QCOMPARE(Bf("BF2")->Bahnhofsgleise()->Count(), 0);
    }
};

RALVENTO_TEST_MAIN(tst_Bahnhofsbetrieb)
#include "tst_Bahnhofsbetrieb.moc"
