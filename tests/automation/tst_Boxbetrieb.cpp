// A train entering and leaving train-number boxes, against the real route
// engine on laid-out diagrams: the run from box to box by feedback in
// semi- and fully automatic operation, the arrival decision by the box's
// contact function, the decision in advance and its bound, the look-ahead
// in a ring of routes, entry requests served in order, at random or after
// a re-entry, and the box's label drawn on the diagram picture.

#include "AutomatikTestbett.h"
#include "Testumgebung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsAufgaben.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/ui/mdiKelm.h"
#include "app/modVantrel.h"
#include "automation/clsAusfahrt.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "automation/colEinfahrwuensche.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsZeichenflaeche.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLokUmschalVZen.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"
#include "trains/colZugLoks.h"
#include "trains/clsVzZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colVzZugliste.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <memory>

namespace {

// Three blocks in a row; the last two contacts before each box release the
// route into it.
const char* Strecke = R"(
    124:B1 . . 130:S1 24:K1 24:K2 124:B2 . . 130:S2 24:K3 24:K4 124:B3 . . 130:S3 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    S3: typ=0 adresse=17
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    K3: kontakt=1/3 funktion=111/0
    K4: kontakt=1/4 funktion=111/0
    B1: zug=Z1
)";

// A box with a train before a box with a contact of its own and no way on.
const char* Ankunft = R"(
    124:B1 . . 130:S1 24 124:B2 . . 24
    S1: typ=0 adresse=13
    B2: kontakt=2/1 funktion=0/0
    B1: zug=Z1
)";

// Boxes with nothing between them, for links made by hand.
const char* Boxen = R"(
    124:X . . 24 124:R1 . . 24 124:R2 . . 24 124:R3 . . 24 124:R4 . .
)";

}

class tst_Boxbetrieb : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;

    clsTestGleisplan& P() { return *t->plan; }
    clsZaehlendeFahrstrassen& E() { return *t->engine; }
    colAusfahrten* A() { return (*t)->Fahrwuensche()->Ausfahrten(); }
    clsZugbox* Box(const char* name) { return t->Box(name); }
    clsZug* Zug(const char* key) { return t->Zug(key); }
    clsElemente* El(const char* name) { return P().Element(QString::fromUtf8(name)); }
    colFahrstrassenliste* Liste() { return t->engine->Fahrstrassenliste(); }
    QStringList Wuensche(clsZugbox* box)
    {
        QStringList namen;
        for (const QPointer<clsEinfahrwunsch>& w : box->Einfahrwuensche()->Schnappschuss())
            namen << (w && w->ZugBox() ? w->ZugBox()->Namen() : QStringLiteral("?"));
        return namen;
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsAutomatikTestbett>();
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
        for (const char* key : {"Z2", "Z3", "Z4"})
            P().Zug(QString::fromUtf8(key), QStringLiteral("RE"), 1);
    }
    void cleanup() { t.reset(); }

    // The train runs from B1 on by the feedback of its contacts: in fully
    // automatic operation, and in semi-automatic operation where the boxes
    // are set to full automation; a box set to semi-automation keeps it.
    void vonBoxZuBox_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("automatikB2");
        QTest::addColumn<QString>("endeIn");

        QTest::newRow("13") << 13 << 0 << "B3";
        QTest::newRow("13, B2 Teilautomatik") << 13 << 1 << "B3";
        QTest::newRow("12") << 12 << 0 << "B3";
        QTest::newRow("12, B2 Teilautomatik") << 12 << 1 << "B2";
    }
    void vonBoxZuBox()
    {
        QFETCH(int, modus);
        QFETCH(int, automatikB2);
        QFETCH(QString, endeIn);
        P().Gleisbild(QString::fromUtf8(Strecke));
        for (const char* name : {"B1", "B2", "B3"})
            Box(name)->setNamen(QString::fromUtf8(name));
        (*t)->setModus(qint16(modus));
        Box("B2")->setAutomatikmodus(automatikB2);
        Box("B1")->setFahrRichtung(1);
        clsZug* z1 = Zug("Z1");

        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        QVERIFY(Liste()->Item(El("B1")->VollerKey()));
        QCOMPARE(Box("B2")->StartBox(), Box("B1"));
        QCOMPARE(Box("B1")->Zielbox(), Box("B2"));
        // The block ahead is reserved in advance where B2 may send on.
        const bool weiter = endeIn == QStringLiteral("B3");
        QCOMPARE(bool(Liste()->Item(El("B2")->VollerKey())), weiter);

        for (int kontakt = 1; kontakt <= 2; ++kontakt)
            (*t)->Senden()->Rueckmeldung(kontakt);
        QCOMPARE(Box("B2")->Zug(), z1);
        QCOMPARE(z1->ZugBox(), Box("B2"));
        QVERIFY(!Box("B1")->Zug());
        QVERIFY(!Liste()->Item(El("B1")->VollerKey()));

        for (int kontakt = 3; kontakt <= 4; ++kontakt)
            (*t)->Senden()->Rueckmeldung(kontakt);
        QCOMPARE(Box(endeIn.toUtf8().constData())->Zug(), z1);
        QCOMPARE(z1->ZugBox(), Box(endeIn.toUtf8().constData()));
        QVERIFY(weiter ? !Box("B2")->Zug() : !Box("B3")->Zug());
        QVERIFY(!Liste()->Item(El("B2")->VollerKey()));
        // Where the train stops it waits for a way on: the box it came from
        // (its departure failed) and the box for itself.
        clsZugbox* ende = Box(endeIn.toUtf8().constData());
        QCOMPARE(Wuensche(ende), (QStringList{weiter ? QStringLiteral("B2") : QStringLiteral("B1"), endeIn}));
    }

    // A route into a box set while the route out of it is released (the
    // train that left handed over, the waiting one sent in at once): the
    // box forgets the target of the route released, so the next train
    // there shows what it waits for, not a route out it does not have.
    void zielNachFreigabe()
    {
        P().Gleisbild(QString::fromUtf8(Strecke));
        (*t)->setModus(13);
        Box("B2")->setZug(Zug("Z2"));
        for (const char* name : {"B1", "B2"})
            Box(name)->setFahrRichtung(1);
        QVERIFY(Box("B2")->Ausfahren(true, nullptr));
        QCOMPARE(Box("B2")->Zielbox(), Box("B3"));
        QVERIFY(!Box("B1")->Ausfahren(true, nullptr));

        for (int kontakt = 3; kontakt <= 4; ++kontakt)
            (*t)->Senden()->Rueckmeldung(kontakt);
        QCOMPARE(Box("B3")->Zug(), Zug("Z2"));
        QCOMPARE(Box("B2")->StartBox(), Box("B1"));
        QVERIFY(!Liste()->Item(El("B2")->VollerKey()));
        QVERIFY(!Box("B2")->Zielbox());

        for (int kontakt = 1; kontakt <= 2; ++kontakt)
            (*t)->Senden()->Rueckmeldung(kontakt);
        QCOMPARE(Box("B2")->Zug(), Zug("Z1"));
        QVERIFY(!Box("B2")->Zielbox());
        QVERIFY2(Box("B2")->Wartegrund().startsWith(QStringLiteral("Wartet, bis")), qPrintable(Box("B2")->Wartegrund()));
    }

    // The arrival decision by the contact function of the side the train
    // comes from: leave at once or stay, direction, timed exit, and the
    // reversal of a push-pull train or of any other train.
    void ankunft_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("ru");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<bool>("wendezug");
        QTest::addColumn<bool>("sofort");     // tries to leave at once
        QTest::addColumn<int>("richtungDanach");
        // Seconds; -1 no timed exit. A departure at once that fails (B2 has
        // no way on) is a travel request due now, whatever dwell follows.
        QTest::addColumn<int>("ausfahrtIn");
        QTest::addColumn<int>("umschaltungen");
        QTest::addColumn<bool>("aufgabe");

        QTest::newRow("keine Funktion") << 0 << 0 << 1 << false << true << 1 << 0 << 0 << false;
        QTest::newRow("Entscheidungsbaum") << -1 << 0 << 1 << false << true << 1 << 0 << 0 << false;
        QTest::newRow("Aufenthalt 15") << 215 << 0 << 1 << false << true << 1 << 0 << 0 << false;
        QTest::newRow("Halt bei HP0") << 111 << 0 << 1 << false << true << 1 << 0 << 0 << false;
        QTest::newRow("unbekannte Funktion") << 999 << 0 << 1 << false << true << 1 << 0 << 0 << false;
        QTest::newRow("Wendezug") << 120 << 0 << 1 << true << false << 3 << 15 << 2 << false;
        QTest::newRow("Zug ohne Wendezug") << 120 << 0 << 4 << false << false << 2 << 15 << 0 << true;
        QTest::newRow("Richtung 2 liest RU") << 120 << 0 << 2 << false << true << 2 << 0 << 0 << false;
        QTest::newRow("Richtung 3 RU") << 0 << 120 << 3 << false << false << 1 << 15 << 0 << true;
    }
    void ankunft()
    {
        QFETCH(int, lo);
        QFETCH(int, ru);
        QFETCH(int, richtung);
        QFETCH(bool, wendezug);
        QFETCH(bool, sofort);
        QFETCH(int, richtungDanach);
        QFETCH(int, ausfahrtIn);
        QFETCH(int, umschaltungen);
        QFETCH(bool, aufgabe);
        P().Gleisbild(QString::fromUtf8(Ankunft));
        (*t)->setModus(13);
        (*t)->Settings()->setSoftwareZugHalt(true);
        clsZug* z1 = Zug("Z1");
        z1->setWendezug(wendezug);
        for (const char* key : {"L1", "L2"}) {
            clsLok* lok = (*t)->Lokomotiven()->Loks()->Add(QString::fromUtf8(key));
            z1->ZugLoks()->Add(lok, lok->Key());
        }
        clsZugbox* b1 = Box("B1");
        clsZugbox* b2 = Box("B2");
        P().Kontakt(QStringLiteral("B2"))->setFunktionLO(lo);
        P().Kontakt(QStringLiteral("B2"))->setFunktionRU(ru);
        b2->setFahrRichtung(qint16(richtung));
        QSignalSpy aufgaben((*t)->Aufgaben(), &clsAufgaben::ZeileHinzu);

        // The route into B2 is set: the decision in advance applies no
        // function yet (the train still stands in B1).
        b2->setFSZiel(true);
        b2->setStartBox(b1);
        QCOMPARE(b2->FahrRichtung(), qint16(richtung));
        QCOMPARE(A()->Count(), 0);
        QCOMPARE(E().Starts.contains(El("B2")), sofort);
        E().Starts.clear();

        // Hand-over: B2 takes the train while B1 still holds it.
        b2->setZug(z1);
        QCOMPARE(E().Starts.contains(El("B2")), sofort);
        QCOMPARE(b2->FahrRichtung(), qint16(richtungDanach));
        QCOMPARE(A()->Count(), ausfahrtIn < 0 ? 0 : 1);
        if (ausfahrtIn >= 0) {
            QCOMPARE(A()->Item(1)->Key(), b2->AusfahrtKey());
            QCOMPARE(A()->Item(1)->Ausfahrzeit(), clsUhr::Jetzt().addSecs(ausfahrtIn));
            QCOMPARE(A()->Item(1)->Abfahrt(), sofort);
        }
        QCOMPARE((*t)->Lokomotiven()->LokUmschalVZen()->Count(), umschaltungen);
        if (umschaltungen) {
            QCOMPARE(clsUhr::Jetzt().secsTo((*t)->Lokomotiven()->LokUmschalVZen()->Item(1)->Zeitpunkt()), qint64(5));
        }
        QCOMPARE(z1->Bereit(), !aufgabe);
        QCOMPARE(aufgaben.count(), aufgabe ? 1 : 0);
        if (aufgabe)
            QCOMPARE(aufgaben.at(0).at(1).toString(), QStringLiteral("IC 4711 Richtungswechsel"));
        // A failed departure leaves B1's entry request and stops its signal;
        // B2, without a way on, waits for itself too.
        if (sofort) {
            QVERIFY(b2->Einfahrwuensche()->Item(El("B1")->VollerKey()));
            QCOMPARE(b1->SignalStellung(), qint16(0));
        } else {
            QVERIFY(!b2->Einfahrwuensche()->Item(El("B1")->VollerKey()));
        }
        QVERIFY(b2->Einfahrwuensche()->Item(El("B2")->VollerKey()));
    }

    // Leaving automatic operation while the program's train runs on its
    // route into B2, the route out of B2 set in advance: the train stops at
    // B2, by its "Halt bei HP0" contact (the way on counts as at stop) or,
    // without one, at the release; the status bar says so, and nothing
    // starts. Back in automatic operation it goes on: stopped at its
    // contact, once the way is clear; standing in B2, by its route out.
    void automatikVerlassen_data()
    {
        QTest::addColumn<int>("funktion");
        QTest::addColumn<int>("nachModus");
        QTest::newRow("Halt bei HP0, Modus 11") << 111 << 11;
        QTest::newRow("Halt bei HP0, Modus 8") << 111 << 8;
        QTest::newRow("nur Auflösung, Modus 11") << 201 << 11;
    }
    void automatikVerlassen()
    {
        QFETCH(int, funktion);
        QFETCH(int, nachModus);
        QString plan = QString::fromUtf8(Strecke);
        plan.replace(QStringLiteral("funktion=111/0"), QStringLiteral("funktion=%1/0").arg(funktion));
        P().Gleisbild(plan);
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(t->app->Anwendung());
        (*t)->Settings()->setSoftwareZugHalt(true);
        clsZug* z1 = Zug("Z1");
        clsLok* lok = (*t)->Lokomotiven()->Loks()->Add(QStringLiteral("L1"));
        lok->setMaxSpeed(14);
        z1->ZugLoks()->Add(lok, lok->Key());
        (*t)->setModus(13);
        Box("B1")->setFahrRichtung(1);
        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        QVERIFY(Liste()->Item(El("B2")->VollerKey()));
        colVzZugliste* abfahrten = (*t)->Zugverwaltung()->ZugVerzoegerung()->VzZugliste();
        QVERIFY(abfahrten->Item(z1->Key()));
        abfahrten->Remove(z1->Key());
        lok->setSollSpeed(6);

        (*t)->setModus(qint16(nachModus));
        QCOMPARE(haupt->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Automatikbetrieb beendet: IC 4711 hält an der Box, in die seine Fahrstraße führt; "
                                "kein Zug fährt mehr an."));
        (*t)->Senden()->Rueckmeldung(1);
        // Without a "Halt bei HP0" contact the train runs on to the release.
        if (funktion == 111)
            QCOMPARE(lok->SollSpeed(), qint16(0));
        else
            QVERIFY(lok->SollSpeed() > 0);
        if (funktion != 111) {
            (*t)->Senden()->Rueckmeldung(2);
            QCOMPARE(Box("B2")->Zug(), z1);
            QCOMPARE(lok->SollSpeed(), qint16(0));
        }
        QVERIFY(!abfahrten->Item(z1->Key()));

        (*t)->setModus(13);
        QVERIFY(abfahrten->Item(z1->Key()));
        QCOMPARE(abfahrten->Item(z1->Key())->Gescwindigkeit(), qint32(clsZugverwaltung::Fahren));
    }

    // A departure refused in automatic operation is looked at again when
    // automatic operation begins anew, whichever mode lay between: the
    // stale reason goes, the train leaves.
    void wiederAutomatik_data()
    {
        QTest::addColumn<int>("zwischen");
        QTest::newRow("11") << 11;
        QTest::newRow("8") << 8;
    }
    void wiederAutomatik()
    {
        QFETCH(int, zwischen);
        P().Gleisbild(QString::fromUtf8(Strecke));
        (*t)->setModus(13);
        Box("B1")->setFahrRichtung(1);
        P().Kontakt(QStringLiteral("K1"))->setBelegt(true);
        QVERIFY(!Box("B1")->Ausfahren(true, nullptr));
        QCOMPARE(Box("B1")->Wartegrund(), QStringLiteral("Fahrwunsch: Der Kontakt 1 ist besetzt."));
        (*t)->setModus(qint16(zwischen));
        QVERIFY(!A()->Item(Box("B1")->AusfahrtKey()));
        P().Kontakt(QStringLiteral("K1"))->setBelegt(false);
        (*t)->setModus(13);
        QVERIFY(Liste()->Item(El("B1")->VollerKey()));
        QCOMPARE(Box("B1")->Zielbox(), Box("B2"));
        QCOMPARE(Box("B1")->Wartegrund(), QString());
    }

    // Two start boxes on either side of one target: the route from A into B
    // set, the train in C is refused (the way into B is locked) and waits
    // with its entry request at B, as a station rule files it. The route
    // released by hand with its train staying in A: B, no longer a target,
    // serves the request at once, and the train in C gets its route.
    void zielAufgeloestBedientWunsch()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:A . . 130:SA 24:KA 131:TB 124:B . . 130:SB 24:KC 131:SC 124:C . .
            SA: typ=0 adresse=13
            TB: typ=0 adresse=19
            SB: typ=0 adresse=17
            SC: typ=0 adresse=15
            KA: kontakt=1/1 funktion=111/0
            KC: kontakt=1/3 funktion=0/111
            A: zug=Z1
            C: zug=Z2
        )"));
        (*t)->setModus(13);
        Box("A")->setFahrRichtung(1);
        Box("C")->setFahrRichtung(3);
        QVERIFY(Box("A")->Ausfahren(true, nullptr));
        QVERIFY(!Box("C")->Ausfahren(true, nullptr));
        QVERIFY(Box("C")->Wartegrund().endsWith(QStringLiteral("ist von einer anderen Fahrstraße gesperrt.")));
        Box("B")->Einfahrwuensche()->Add(El("C")->VollerKey(), Box("C"), 0);
        QVERIFY(Box("B")->Einfahrwuensche()->Item(El("C")->VollerKey()));
        Liste()->Remove(El("A")->VollerKey(), true);
        QCOMPARE(Box("A")->Zug(), Zug("Z1"));
        QVERIFY(Liste()->Item(El("C")->VollerKey()));
        QCOMPARE(Box("B")->StartBox(), Box("C"));
        QCOMPARE(Box("C")->Wartegrund(), QString());
    }

    // The train expected and the look-ahead end at their bounds, whatever
    // the number of blocks reserved ahead says, also around a ring of set
    // routes that holds no train: nothing is decided or prepared.
    void grenzeImRing_data()
    {
        QTest::addColumn<int>("vorblock");
        QTest::newRow("-3") << -3;
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("5") << 5;
    }
    void grenzeImRing()
    {
        QFETCH(int, vorblock);
        P().Gleisbild(QString::fromUtf8(Boxen));
        (*t)->setModus(13);
        (*t)->Settings()->setVorBlockSchritte(qint16(vorblock));
        clsZugbox* x = Box("X");
        clsZugbox* r = Box("R1");
        for (clsZugbox* b : {x, r})
            b->setFahrRichtung(1);
        x->setFSKey(QStringLiteral("FS1"));
        r->setFSKey(QStringLiteral("FS2"));
        x->setZielbox(r);
        r->setZielbox(x);
        x->setFSZiel(true);
        r->setFSZiel(true);
        x->setStartBox(r);
        r->setStartBox(x);

        qint16 zaehler = 0;
        QVERIFY(!x->ErwarteterZug(zaehler));
        QCOMPARE(int(zaehler), qMax(1, vorblock + 1));
        zaehler = 0;
        x->Zugmeldung(zaehler, Zug("Z1"), x);
        QCOMPARE(int(zaehler), qMax(1, vorblock + 2));
        QCOMPARE(E().Aufrufe(), 0);
        QCOMPARE(x->Einfahrwuensche()->Count() + r->Einfahrwuensche()->Count(), 0);
        QCOMPARE(A()->Count(), 0);

        // A train one block back is expected only while a block is
        // reserved ahead; two blocks back it is not.
        r->setZielbox(nullptr);
        r->setZug(Zug("Z1"));
        x->setStartBox(r);
        zaehler = 0;
        QCOMPARE(x->ErwarteterZug(zaehler), vorblock >= 1 ? Zug("Z1") : nullptr);
        clsZugbox* y = Box("R2");
        y->setFSZiel(true);
        y->setStartBox(x);
        zaehler = 0;
        QCOMPARE(y->ErwarteterZug(zaehler), vorblock >= 2 ? Zug("Z1") : nullptr);
    }

    // Serving one request when the box empties: first come (310 and any
    // other value), or the drawn position (320); a request without a train
    // is dropped and the next one served in the same call.
    void einfahrwuensche_data()
    {
        QTest::addColumn<int>("einfahrt");
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<bool>("r1Leer");

        QTest::newRow("Nach Eingang") << 310 << 0u << false;
        QTest::newRow("anderer Wert") << 0 << 0u << false;
        QTest::newRow("erster ohne Zug") << 310 << 0u << true;
        for (quint32 saat : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::addRow("Zufällig %u", saat) << 320 << saat << false;
    }
    void einfahrwuensche()
    {
        QFETCH(int, einfahrt);
        QFETCH(quint32, saat);
        QFETCH(bool, r1Leer);
        P().Gleisbild(QString::fromUtf8(Boxen));
        (*t)->setModus(11); // each served exit fails and files its timed exit
        clsZugbox* x = Box("X");
        x->setEinfahrt(qint16(einfahrt));
        QList<clsZugbox*> boxen{Box("R1"), Box("R2"), Box("R3")};
        const char* namen[] = {"R1", "R2", "R3"};
        const char* zuege[] = {"Z2", "Z3", "Z4"};
        for (int i = 0; i < 3; ++i) {
            boxen[i]->setNamen(QString::fromUtf8(namen[i]));
            boxen[i]->setFahrRichtung(1);
            if (!(i == 0 && r1Leer))
                boxen[i]->setZug(Zug(zuege[i]));
            boxen[i]->Einfahrwuensche()->Clear();
            x->Einfahrwuensche()->Add(boxen[i]->EinfahrwunschKey(), boxen[i], 0);
        }
        A()->Clear();
        x->setZug(Zug("Z1"));
        x->Einfahrwuensche()->Remove(x->EinfahrwunschKey());

        int gedient = r1Leer ? 1 : 0;
        QStringList rest{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")};
        if (r1Leer)
            rest.removeFirst();
        if (einfahrt == 320) {
            QRandomGenerator zufall(saat);
            gedient = int(zufall.generateDouble() * 3);
            clsZugbox::ZufallSaeen(saat);
        }
        const QString name = rest.takeAt(r1Leer ? 0 : gedient);

        x->setZug(nullptr);
        QCOMPARE(A()->Schluessel(), QStringList{Box(name.toUtf8().constData())->AusfahrtKey()});
        QCOMPARE(Wuensche(x), rest);
    }

    // The served exit comes back into the box and serves a request there
    // itself: the request served goes by itself, the others stay.
    void einfahrwunschWiedereintritt()
    {
        P().Gleisbild(QString::fromUtf8(Boxen));
        (*t)->setModus(13);
        clsZugbox* x = Box("X");
        const char* zuege[] = {"Z2", "Z3", "Z4"};
        QList<clsZugbox*> boxen{Box("R1"), Box("R2"), Box("R3")};
        for (int i = 0; i < 3; ++i) {
            boxen[i]->setNamen(QStringLiteral("R%1").arg(i + 1));
            boxen[i]->setFahrRichtung(1);
            boxen[i]->setZug(Zug(zuege[i]));
            boxen[i]->Einfahrwuensche()->Clear();
            x->Einfahrwuensche()->Add(boxen[i]->EinfahrwunschKey(), boxen[i], 0);
        }
        int laeufe = 0;
        E().BeiFahrstrasse = [&](clsElemente*) {
            if (laeufe++ == 0)
                x->setZug(nullptr);
        };
        x->setZug(nullptr);
        QCOMPARE(laeufe, 2);
        QCOMPARE(E().Starts, (QList<clsElemente*>{El("R1"), El("R1")}));
        QCOMPARE(Wuensche(x), (QStringList{QStringLiteral("R2"), QStringLiteral("R3")}));
    }

    // Emptying a box drops its timed exit; a train put into an occupied
    // box by hand is not taken over by the box's timed exit.
    void leerenNimmtAusfahrt()
    {
        P().Gleisbild(QString::fromUtf8(Boxen));
        clsZugbox* x = Box("X");
        x->setZug(Zug("Z1"));
        A()->Add(x->AusfahrtKey(), clsUhr::Jetzt(), x);
        A()->Add(Box("R1")->AusfahrtKey(), clsUhr::Jetzt(), Box("R1"));
        x->setZug(nullptr);
        QCOMPARE(A()->Schluessel(), QStringList{Box("R1")->AusfahrtKey()});
        QCOMPARE(Zug("Z1")->ZugBox(), x);
    }

    // The label of an occupied box and its number, at 21 and 29 pixels:
    // the rectangle in the type's background colour, the number in its
    // text colour; nothing while the diagram is hidden.
    void anzeige_data()
    {
        QTest::addColumn<int>("raster");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QRect>("rahmen");

        QTest::newRow("21 waagerecht") << 21 << 124 << 2 << 3 << QRect(QPoint(44, 65), QPoint(102, 81));
        QTest::newRow("21 senkrecht") << 21 << 114 << 2 << 3 << QRect(QPoint(44, 65), QPoint(60, 123));
        QTest::newRow("29 waagerecht") << 29 << 124 << 1 << 1 << QRect(QPoint(32, 32), QPoint(112, 54));
        QTest::newRow("29 senkrecht") << 29 << 114 << 1 << 1 << QRect(QPoint(32, 32), QPoint(54, 112));
    }
    void anzeige()
    {
        QFETCH(int, raster);
        QFETCH(int, typ);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QRect, rahmen);
        clsTestBildAnzeige::Fabrik fabrik;
        struct Raster
        {
            int alt = modVantrel::RasterX;
            ~Raster() { modVantrel::RasterX = alt; }
        } raster_;
        modVantrel::RasterX = raster;
        (*t)->Symbol()->setSymbolgroesse(qint16(raster));
        QStringList zeilen;
        for (int i = 0; i < y; ++i)
            zeilen << QStringLiteral(".");
        QStringList zellen;
        for (int i = 0; i < x; ++i)
            zellen << QStringLiteral(".");
        zellen << QStringLiteral("%1:B").arg(typ);
        zeilen << zellen.join(QLatin1Char(' '));
        clsGleisbild* gb = P().Gleisbild(zeilen.join(QLatin1Char('\n')));
        clsZug* z1 = Zug("Z1");
        z1->Typ()->setHintergrundfarbe(QStringLiteral("&H000000FF&"));
        z1->Typ()->setTextfarbe(QStringLiteral("&H00FFFFFF&"));
        gb->Anzeigen();
        clsZeichenflaeche* bild = &clsTestBildAnzeige::Fabrik::Letzte->Flaeche;
        const QImage leer = bild->Bild().copy();

        gb->setVisible(false);
        Box("B")->setZug(z1);
        QCOMPARE(bild->Bild(), leer);
        Box("B")->setZug(nullptr);
        gb->setVisible(true);
        Box("B")->setZug(z1);

        constexpr qint32 rot = 0x0000FF;
        constexpr qint32 weiss = 0xFFFFFF;
        for (const QPoint& ecke : {rahmen.topLeft(), rahmen.topRight(), rahmen.bottomLeft(), rahmen.bottomRight()})
            QCOMPARE(bild->Point(ecke.x(), ecke.y()), rot);
        for (const QPoint& aussen : {rahmen.topLeft() - QPoint(1, 1), rahmen.bottomRight() + QPoint(1, 1)})
            QVERIFY(bild->Point(aussen.x(), aussen.y()) != rot);
        int schrift = 0;
        for (int py = rahmen.top(); py <= rahmen.bottom(); ++py) {
            for (int px = rahmen.left(); px <= rahmen.right(); ++px) {
                const qint32 p = bild->Point(px, py);
                QVERIFY2(p == rot || p == weiss, qPrintable(QStringLiteral("%1,%2").arg(px).arg(py)));
                schrift += p == weiss;
            }
        }
        QVERIFY(schrift > 20);

        // A new number is drawn at once; once the box is emptied the
        // train's changes no longer reach it.
        const QImage vorher = bild->Bild().copy();
        z1->NummerAendern(1, z1->Typ());
        QVERIFY(bild->Bild() != vorher);

        // Emptied: the box cells again, no label left.
        Box("B")->setZug(nullptr);
        const QImage leer2 = bild->Bild().copy();
        z1->NummerAendern(4711, z1->Typ());
        QCOMPARE(bild->Bild(), leer2);
        for (int py = rahmen.top(); py <= rahmen.bottom(); ++py) {
            for (int px = rahmen.left(); px <= rahmen.right(); ++px)
                QVERIFY(bild->Point(px, py) != rot);
        }
    }
};

RALVENTO_TEST_MAIN(tst_Boxbetrieb)
#include "tst_Boxbetrieb.moc"
