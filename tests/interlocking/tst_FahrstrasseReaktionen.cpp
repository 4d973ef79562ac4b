// Routes found by the search, from the request to the release: a click on
// a main signal in operation sets a route and a click on the cleared
// signal releases it; the release by its last contact through the router's
// feedback dispatch, with the after-release positions and the hand-over of
// the train to the target box; the cleared start signal starting the
// train (through the train manager's interface); the turnouts a train may
// still be on (released under it, or in an occupied track section) locked;
// a train that "Halt bei HP0" stopped started again; a three-way turnout
// drawn only when both its drives stand; walks over lists that the
// handlers they call change.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"
#include "diagram/colElemente.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colWartendeFSn.h"
#include "interlocking/colWeichenSollstellungen.h"
#include "interlocking/colWeichenadressen.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsVzZug.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/colVzZugliste.h"
#include "trains/colZugLoks.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// The box B1 with the train Z1 behind S1, two contacts, the turnout W1
// (back to its branch on release), the box B2 and S2.
const char* ReaktionsPlan = R"(
    124:B1 . . 130:S1 24:K1 4:W1 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W1: adresse=12 lage=0 nach=1
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

}

class tst_FahrstrasseReaktionen : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;

    clsTestGleisplan& P() { return *m_plan; }
    clsTestWeichensteuerung* W() { return m_app->Weichen(); }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    colRueckmeldungen* Rueckmeldungen() { return (*m_app)->Senden()->Rueckmeldungen(); }
    QString Anfordern(const QString& signal, qint16 rangieren = 0)
    {
        return (*m_app)->Fahrstrassen()->Fahrstrasse(P().Element(signal), 0, rangieren, 0, QString());
    }
    int Wartend(qint16 adresse)
    {
        clsWeichenadresse* e = W()->Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse));
        return e ? e->WartendeFSn()->Count() : 0;
    }
    clsZug* Zug(const char* key) { return (*m_app)->Zugverwaltung()->Zuege()->Item(QString::fromUtf8(key)); }
    void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The leading locomotive of a train, at a target speed step.
    clsLok* Lok(clsZug* zug, qint16 soll)
    {
        clsLok* lok = (*m_app)->Lokomotiven()->Loks()->Add(QStringLiteral("L%1").arg(zug->Key()));
        lok->setMaxSpeed(14);
        zug->ZugLoks()->Add(lok, lok->Key());
        lok->setSollSpeed(soll);
        return lok;
    }
    // The delayed departure of a train as "code HH:mm:ss", or "".
    QString Abfahrt(clsZug* zug)
    {
        clsVzZug* vz = (*m_app)->Zugverwaltung()->ZugVerzoegerung()->VzZugliste()->Item(zug->Key());
        return vz ? QStringLiteral("%1 %2").arg(vz->Gescwindigkeit()).arg(vz->Abfahrzeit().toString(QStringLiteral("HH:mm:ss")))
                  : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        W()->Schalten = true;
        // The settings store outlives a test: no train stop left on.
        (*m_app)->Settings()->setSoftwareZugHalt(false);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        P().Zug(QStringLiteral("Z2"), QStringLiteral("IC"), 815);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
        clsUhr::Freigeben();
    }

    // In operation a click on a main signal at stop sets a route from it;
    // a click on the cleared signal releases the route, and the train stays
    // in its box (only a contact or the user moves it on).
    void klickImBetrieb()
    {
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(ReaktionsPlan));
        (*m_app)->setModus(11);
        clsElemente* s1 = P().Element(QStringLiteral("S1"));
        gb->Click(s1->x(), s1->y(), 0, 1);
        const QString key = P().Element(QStringLiteral("B1"))->VollerKey();
        QVERIFY(Liste()->Item(key));
        QVERIFY(Liste()->Item(key)->Eingetragen());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QCOMPARE(P().Signal(QStringLiteral("S1"))->FSKey(), key);
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        // A click on the locked turnout switches nothing.
        W()->Protokoll->clear();
        gb->Click(P().Element(QStringLiteral("W1"))->x(), P().Element(QStringLiteral("W1"))->y(), 0, 1);
        QVERIFY(W()->Protokoll->isEmpty());

        gb->Click(s1->x(), s1->y(), 0, 1);
        QCOMPARE(Liste()->Count(), 0);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        QCOMPARE(P().Box(QStringLiteral("B1"))->Zug(), Zug("Z1"));
        QVERIFY(!P().Box(QStringLiteral("B2"))->Zug());

        // Outside operation a click sets nothing.
        (*m_app)->setModus(10);
        gb->Click(s1->x(), s1->y(), 0, 1);
        QCOMPARE(Liste()->Count(), 0);
    }

    // The train passes the contacts: the first one does nothing, the last
    // one releases the route through the router's dispatch. The signal goes
    // to stop, the train into the target box, and the boxes forget the
    // route at once; the turnout, which the train's tail may still be on,
    // stays locked for the free-report delay on the operating time (no
    // click, no route moves it, and a route over it is refused with the
    // reason), and only then goes to its release position.
    void aufloesenDurchKontakt()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        (*m_app)->Settings()->setFreimeldezeit(2.5f);
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(ReaktionsPlan));
        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        QPointer<clsFarhrstasse> route = Liste()->Item(key);
        QCOMPARE(Rueckmeldungen()->Count(), 2);
        QCOMPARE(P().Kontakt(QStringLiteral("K1"))->Zug(), Zug("Z1"));
        QVERIFY(P().Kontakt(QStringLiteral("K2"))->FSAuloesung());

        (*m_app)->Senden()->Rueckmeldung(1);
        QVERIFY(Liste()->Item(key));
        QVERIFY(P().Kontakt(QStringLiteral("K1"))->Ausgeloest());

        W()->Protokoll->clear();
        (*m_app)->Senden()->Rueckmeldung(2);
        QVERIFY(!Liste()->Item(key));
        QVERIFY(route && route->Aufgeloest());
        QCOMPARE(Rueckmeldungen()->Count(), 0);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QVERIFY(P().Signal(QStringLiteral("S1"))->FSKey().isEmpty());
        QVERIFY(P().Signal(QStringLiteral("S2"))->ZielVonFSKey().isEmpty());
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        for (const char* n : {"K1", "K2"}) {
            clsKontakt* k = P().Kontakt(QString::fromUtf8(n));
            QVERIFY(!k->Zug() && !k->Ausgeloest() && !k->FahrtFrei());
        }
        clsZugbox* b1 = P().Box(QStringLiteral("B1"));
        clsZugbox* b2 = P().Box(QStringLiteral("B2"));
        QCOMPARE(b2->Zug(), Zug("Z1"));
        QVERIFY(!b1->Zug());
        QCOMPARE(b1->SignalStellung(), qint16(0));
        QCOMPARE(b1->FahrRichtung(), qint16(0));
        QVERIFY(!b1->Zielbox());
        QVERIFY(!b2->StartBox());
        QVERIFY(!b2->FSZiel());
        QVERIFY(b2->FSKey().isEmpty());
        Aufraeumen();
        QVERIFY(!route);

        const QString gesperrt = QStringLiteral("Die Weiche 12 bleibt nach der Auflösung ihrer Fahrstraße gesperrt, bis "
                                                "die Freimeldezeit abgelaufen ist.");
        clsElemente* w1 = P().Element(QStringLiteral("W1"));
        (*m_app)->setModus(11);
        W()->Stellungen.clear();
        gb->Click(w1->x(), w1->y(), 0, 1);
        QCOMPARE(W()->Sperrgrund(w1), gesperrt);
        b2->setZug(nullptr);
        b1->setZug(Zug("Z2"));
        QVERIFY(Anfordern(QStringLiteral("S1")).isEmpty());
        QCOMPARE((*m_app)->Fahrstrassen()->Ablehnung(), gesperrt);
        clsUhr::Vorstellen(2400);
        W()->Sperrenkontrolle();
        QVERIFY(W()->Stellungen.isEmpty());
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        clsUhr::Vorstellen(200);
        W()->Sperrenkontrolle();
        QCOMPARE(W()->Stellungen, QStringList{QStringLiteral("12,1,0,0")});
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QVERIFY(W()->Sperrgrund(w1).isEmpty());
        b1->setZug(nullptr);
        b2->setZug(Zug("Z1"));

        // Asked again, the route finds its target box occupied. With the
        // train back in B1, a release without hand-over leaves it there.
        const QString zurueck = Anfordern(QStringLiteral("S1"));
        QVERIFY(zurueck.isEmpty());
        b2->setZug(nullptr);
        b1->setZug(Zug("Z1"));
        const QString wieder = Anfordern(QStringLiteral("S1"));
        Liste()->Remove(wieder, true);
        QCOMPARE(b1->Zug(), Zug("Z1"));
        QVERIFY(!b2->Zug());
    }

    // Released by a click on its signal when no train is on it. Once a
    // contact of the route has reported its train, the click releases
    // nothing: the turnout stays locked where it lies until the train's
    // passage over the last contact releases the route, and stays locked
    // for the free-report delay after it.
    void aufloesenVonHand_data()
    {
        QTest::addColumn<bool>("befahren");
        QTest::newRow("Zug auf der Fahrstraße") << true;
        QTest::newRow("kein Zug") << false;
    }
    void aufloesenVonHand()
    {
        QFETCH(bool, befahren);
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(ReaktionsPlan));
        (*m_app)->setModus(11);
        clsElemente* s1 = P().Element(QStringLiteral("S1"));
        gb->Click(s1->x(), s1->y(), 0, 1);
        QCOMPARE(Liste()->Count(), 1);
        if (befahren)
            (*m_app)->Senden()->Rueckmeldung(1);
        gb->Click(s1->x(), s1->y(), 0, 1);
        QCOMPARE(Liste()->Count(), befahren ? 1 : 0);
        if (befahren) {
            QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
            QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
            (*m_app)->Senden()->Rueckmeldung(2);
            QCOMPARE(Liste()->Count(), 0);
        }
        QCOMPARE(W()->Sperrgrund(P().Element(QStringLiteral("W1"))).isEmpty(), !befahren);
        QCOMPARE(P().Weiche(QStringLiteral("W1"))->Stellung(), !befahren);
    }

    // A turnout whose own track section a section contact reports occupied
    // stays as it lies: a click leaves it, in direct switching too (a train
    // stands or runs on it), and a route over it is refused with the
    // reason. The section reaches over
    // plain track and stops at a monitoring limit; a momentary contact is
    // no section.
    void besetzterAbschnitt_data()
    {
        QTest::addColumn<QString>("k2");     // the record of the contact cell K2
        QTest::addColumn<QString>("grenze"); // the record of the cell G
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("gesperrt");
        QTest::newRow("Abschnitt besetzt") << "kontakttyp=1 belegt=1" << "" << 11 << true;
        QTest::newRow("Grenze dazwischen") << "kontakttyp=1 belegt=1" << "grenze=-1" << 11 << false;
        QTest::newRow("Momentkontakt") << "belegt=1" << "" << 11 << false;
        QTest::newRow("Abschnitt frei") << "kontakttyp=1" << "" << 11 << false;
        QTest::newRow("Direkt stellen") << "kontakttyp=1 belegt=1" << "" << 10 << true;
    }
    void besetzterAbschnitt()
    {
        QFETCH(QString, k2);
        QFETCH(QString, grenze);
        QFETCH(int, modus);
        QFETCH(bool, gesperrt);
        clsGleisbild* gb = P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K1 4:W1 24:G 24:K2 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            W1: adresse=12 lage=0
            K1: kontakt=1/1
            K2: kontakt=1/2 %1
            G: %2
            B1: zug=Z1
        )").arg(k2, grenze));
        clsElemente* w1 = P().Element(QStringLiteral("W1"));
        const QString grund = QStringLiteral("Die Weiche 12 liegt in einem besetzten Gleisabschnitt (Kontakt 2).");
        QCOMPARE(W()->Sperrgrund(w1), gesperrt ? grund : QString());
        if (modus != 10) {
            const QString key = Anfordern(QStringLiteral("S1"));
            QCOMPARE((*m_app)->Fahrstrassen()->Ablehnung() == grund, gesperrt);
            if (!key.isEmpty())
                Liste()->Remove(key, true);
        }
        (*m_app)->setModus(qint16(modus));
        W()->Stellungen.clear();
        gb->Click(w1->x(), w1->y(), 0, 1);
        const bool gestellt = W()->Stellungen == QStringList{QStringLiteral("12,1,0,0")};
        QCOMPARE(gestellt, !gesperrt);
        QCOMPARE(P().Weiche(QStringLiteral("W1"))->Stellung(), gestellt);
        // A command by address alone (the turnout keyboard) is not sent
        // either.
        W()->Stellen(12, gestellt ? 0 : -1, 0, false);
        QCOMPARE(P().Weiche(QStringLiteral("W1"))->Stellung(), gestellt == gesperrt);
    }

    // The sections follow every change at once, with no event in between:
    // a monitoring limit placed and taken away, the occupancy of the
    // contact and of its input alone, a cell between taken out.
    void abschnittFolgtAenderungen()
    {
        clsGleisbild* gb = P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K1 4:W1 24:G 24:K2 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            W1: adresse=12 lage=0
            K2: kontakt=1/2 kontakttyp=1 belegt=1
        )"));
        clsElemente* w1 = P().Element(QStringLiteral("W1"));
        clsElemente* g = P().Element(QStringLiteral("G"));
        clsKontakt* k2 = P().Kontakt(QStringLiteral("K2"));
        const auto gesperrt = [&] { return !W()->Sperrgrund(w1).isEmpty(); };
        QVERIFY(gesperrt());
        g->setUeGrenze(-1);
        QVERIFY(!gesperrt());
        g->setUeGrenze(0);
        QVERIFY(gesperrt());
        k2->setBelegt(false);
        QVERIFY(!gesperrt());
        (*m_app)->Senden()->Eingang(2, true);
        QVERIFY(gesperrt());
        (*m_app)->Senden()->Eingang(2, false);
        QVERIFY(!gesperrt());
        k2->setBelegt(true);
        QVERIFY(gesperrt());
        k2->setKontaktTyp(0);
        QVERIFY(!gesperrt());
        k2->setKontaktTyp(1);
        QVERIFY(gesperrt());
        gb->Elemente()->Remove(g->Key());
        QVERIFY(!gesperrt());
    }

    // A train that "Halt bei HP0" stopped before the route's end, while the
    // way on was at stop, goes on with its own speed when a route out of
    // the target box clears that way: standing, two seconds later. Once:
    // clearing again starts nothing more. A hand-driven train stays. The
    // way counts clear only once the layout has reported the exit signal:
    // before, the train stays stopped.
    void haltBeiHp0FaehrtWieder_data()
    {
        QTest::addColumn<bool>("handgesteuert");
        QTest::addColumn<QString>("abfahrt");
        QTest::addColumn<bool>("spaeterGemeldet");
        QTest::newRow("vom Programm") << false << "6 10:00:07" << false;
        QTest::newRow("von Hand") << true << "" << false;
        QTest::newRow("vom Programm, Signal später gemeldet") << false << "6 10:00:07" << true;
    }
    void haltBeiHp0FaehrtWieder()
    {
        QFETCH(bool, handgesteuert);
        QFETCH(QString, abfahrt);
        QFETCH(bool, spaeterGemeldet);
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        P().Gleisbild(QString::fromUtf8(R"(
            124:B1 . . 130:S1 24:K1 24:K2 124:B2 . . 130:S2 24:K3 124:B3 . . 130:S3 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            S3: typ=0 adresse=17
            K1: kontakt=1/1 funktion=111/0
            K2: kontakt=1/2 funktion=111/0
            K3: kontakt=1/3
            B1: zug=Z1
        )"));
        clsZug* z1 = Zug("Z1");
        z1->setHandgesteuert(handgesteuert);
        clsLok* lok = Lok(z1, 5);
        QVERIFY(!Anfordern(QStringLiteral("S1")).isEmpty());
        QCOMPARE(lok->SollSpeed(), qint16(handgesteuert ? 5 : 10));
        (*m_app)->Senden()->Rueckmeldung(1);
        QCOMPARE(lok->SollSpeed(), qint16(handgesteuert ? 5 : 0));
        QCOMPARE(P().Kontakt(QStringLiteral("K1"))->HaltVorSignal(), !handgesteuert);

        clsUhr::Vorstellen(5000);
        W()->Schalten = !spaeterGemeldet;
        QVERIFY(!Anfordern(QStringLiteral("S2")).isEmpty());
        if (spaeterGemeldet) {
            // S2 commanded, its report still to come: the train stays.
            QVERIFY(!Liste()->Item(P().Box(QStringLiteral("B2"))->PClass()->VollerKey())->Frei());
            QVERIFY(!P().Kontakt(QStringLiteral("K1"))->FahrtFrei());
            QVERIFY(P().Kontakt(QStringLiteral("K1"))->HaltVorSignal());
            QCOMPARE(Abfahrt(z1), QString());
            W()->Schalten = true;
            W()->Stellen(15, -1, 0, true);
        }
        QVERIFY(P().Kontakt(QStringLiteral("K1"))->FahrtFrei());
        QVERIFY(!P().Kontakt(QStringLiteral("K1"))->HaltVorSignal());
        QCOMPARE(Abfahrt(z1), abfahrt);
        (*m_app)->Zugverwaltung()->ZugVerzoegerung()->VzZugliste()->Remove(z1->Key());
        P().Box(QStringLiteral("B2"))->setSignalStellung(1);
        QCOMPARE(Abfahrt(z1), QString());
    }

    // A click on the signal of a route whose train the program set moving
    // (the train in its start box, or one on the route into its start box)
    // does not release it: the signal goes to stop, the train is stopped,
    // the way on counts as at stop for the contacts before it, and the
    // route stays set with its turnout locked, its signal at stop through
    // a mode change too. Without a connection the stop may not
    // have reached the layout: the route waits, however long.
    void klickVorFahrendemZug_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("weiche");
        QTest::newRow("Zug im Startblock") << "S1" << "W1";
        QTest::newRow("Zug auf der Fahrstraße in den Startblock") << "S2" << "W2";
    }
    void klickVorFahrendemZug()
    {
        QFETCH(QString, signal);
        QFETCH(QString, weiche);
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(R"(
            124:B1 . . 130:S1 24:K1 4:W1 24:K2 124:B2 . . 130:S2 24:K3 4:W2 24:K4 124:B3 . . 130:S3 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            S3: typ=0 adresse=17
            W1: adresse=11 lage=0 nach=1
            W2: adresse=12 lage=0 nach=1
            K1: kontakt=1/1 funktion=103/0
            K2: kontakt=1/2 funktion=111/0
            K3: kontakt=1/3 funktion=103/0
            K4: kontakt=1/4 funktion=111/0
            B1: zug=Z1
        )"));
        (*m_app)->setModus(12);
        clsLok* lok = Lok(Zug("Z1"), 0);
        QVERIFY(!Anfordern(QStringLiteral("S1")).isEmpty());
        QCOMPARE(Abfahrt(Zug("Z1")), QStringLiteral("6 10:00:02"));
        clsUhr::Vorstellen(3000);
        (*m_app)->Zugverwaltung()->ZugVerzoegerung()->Abfahrkontrolle();
        QVERIFY(lok->SollSpeed() > 0);
        // The route on from B2, set by the program in advance, else by hand.
        if (P().Signal(QStringLiteral("S2"))->FSKey().isEmpty())
            QVERIFY2(!Anfordern(QStringLiteral("S2")).isEmpty(), qPrintable((*m_app)->Fahrstrassen()->Ablehnung()));
        QPointer<clsFarhrstasse> route = Liste()->Item(P().Signal(signal)->FSKey());
        QVERIFY(route);
        // The way on from B2 is clear for the train at K2.
        QVERIFY(P().Kontakt(QStringLiteral("K2"))->FahrtFrei());

        clsElemente* s = P().Element(signal);
        gb->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        QVERIFY(route && !route->Aufgeloest());
        QVERIFY(route->WartetAufStillstand());
        QVERIFY(!P().Kontakt(QStringLiteral("K2"))->FahrtFrei());
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QCOMPARE(P().Signal(signal)->Stellung(), qint16(0));
        QVERIFY(P().Element(weiche)->Blockiert());
        for (const qint16 modus : {qint16(8), qint16(12)}) {
            (*m_app)->setModus(modus);
            QCOMPARE(P().Signal(signal)->Stellung(), qint16(0));
        }
        QCOMPARE(lok->SollSpeed(), qint16(0));
        // A second click changes nothing.
        gb->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        QVERIFY(route && !route->Aufgeloest());
        (*m_app)->Fahrstrassen()->Stillstandkontrolle();
        clsUhr::Vorstellen(60000);
        (*m_app)->Fahrstrassen()->Stillstandkontrolle();
        QVERIFY(route && !route->Aufgeloest());
        QVERIFY(P().Element(weiche)->Blockiert());
    }

    // A train put into the start box of a set route (the user, or a
    // decision) is the route's train: the contacts of the route stop it
    // before a signal at stop, though the box's target points elsewhere
    // since a route out the other way was set and released; and a click on
    // the signal of the route on from the target box, while the program
    // sets that train moving, stops it and waits for it to stand, though
    // another train stood in the start box when the route was set.
    void zugInDieStartbox_data()
    {
        QTest::addColumn<bool>("andererZug");
        QTest::newRow("Ziel der Box vergessen") << false;
        QTest::newRow("anderer Zug beim Stellen") << true;
    }
    void zugInDieStartbox()
    {
        QFETCH(bool, andererZug);
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(R"(
            24 131:S8 24 124:B0 . . 24:K9 131:S0 24 124:B1 . . 130:S1 24:K1 4:W1 24:K2 124:B2 . . 130:S2 24:K3 4:W2 24:K4 124:B3 . . 130:S3 24
            S0: typ=0 adresse=19
            S8: typ=0 adresse=18
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            S3: typ=0 adresse=17
            W1: adresse=11 lage=0 nach=1
            W2: adresse=12 lage=0 nach=1
            K9: kontakt=1/9 funktion=111/111
            K1: kontakt=1/1 funktion=103/0
            K2: kontakt=1/2 funktion=111/0
            K3: kontakt=1/3 funktion=103/0
            K4: kontakt=1/4 funktion=111/0
        )"));
        (*m_app)->setModus(12);
        clsZugbox* b1 = P().Box(QStringLiteral("B1"));
        clsZug* z1 = Zug("Z1");
        clsLok* lok = Lok(z1, 0);
        const auto klick = [gb, this](const char* name) {
            clsElemente* s = P().Element(QString::fromUtf8(name));
            gb->Click(qint16(s->x()), qint16(s->y()), 0, 1);
        };
        // A train driven by hand: the route does not start it.
        if (andererZug) {
            Zug("Z2")->setHandgesteuert(true);
            b1->setZug(Zug("Z2"));
        }
        QVERIFY2(!Anfordern(QStringLiteral("S1")).isEmpty(), qPrintable((*m_app)->Fahrstrassen()->Ablehnung()));
        QPointer<clsFarhrstasse> route = Liste()->Item(P().Signal(QStringLiteral("S1"))->FSKey());
        QVERIFY(route);
        QPointer<clsFarhrstasse> weiter;
        if (andererZug) {
            // The route on from B2, set by the program in advance, else by
            // hand; then the train is taken out.
            if (P().Signal(QStringLiteral("S2"))->FSKey().isEmpty())
                QVERIFY2(!Anfordern(QStringLiteral("S2")).isEmpty(), qPrintable((*m_app)->Fahrstrassen()->Ablehnung()));
            weiter = Liste()->Item(P().Signal(QStringLiteral("S2"))->FSKey());
            QVERIFY(weiter);
            b1->setZug(nullptr);
        } else {
            QVERIFY2(!Anfordern(QStringLiteral("S0")).isEmpty(), qPrintable((*m_app)->Fahrstrassen()->Ablehnung()));
            QCOMPARE(b1->Zielbox(), P().Box(QStringLiteral("B0")));
            klick("S0");
            QVERIFY(P().Signal(QStringLiteral("S0"))->FSKey().isEmpty());
            QVERIFY(!b1->Zielbox());
        }
        // Put in while the program does not drive the trains, which it
        // does from then on.
        (*m_app)->Settings()->setSoftwareZugHalt(false);
        b1->setZug(z1);
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        (*m_app)->Zugverwaltung()->ZugGeschwindigkeit(z1, clsZugverwaltung::Fahren, 0);
        QVERIFY(lok->SollSpeed() > 0);

        if (!andererZug) {
            // K2 before S2 at stop: the train stops there.
            (*m_app)->Senden()->Rueckmeldung(2);
            QCOMPARE(lok->SollSpeed(), qint16(0));
            QCOMPARE(route->Zug(), z1);
            return;
        }
        klick("S2");
        QVERIFY(weiter && !weiter->Aufgeloest());
        QVERIFY(weiter->WartetAufStillstand());
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QVERIFY(!P().Kontakt(QStringLiteral("K2"))->FahrtFrei());
        QVERIFY(P().Element(QStringLiteral("W2"))->Blockiert());
    }

    // The start signal goes back to stop once the train has passed it (its
    // first contact beyond the signal fires), while the route stays set up
    // to its release: a mode change sets the route again without clearing
    // the signal behind the train. A contact between the start box and the
    // signal leaves it at proceed. Without a connection nothing is known of
    // the layout, so each setting shows the aspects again on the diagram;
    // that a command reaches the wire once is judged on the simulator.
    void startsignalHinterDemZug_data()
    {
        QTest::addColumn<bool>("vorDemSignal");
        QTest::newRow("Kontakt hinter dem Signal") << false;
        QTest::newRow("Kontakt vor dem Signal") << true;
    }
    void startsignalHinterDemZug()
    {
        QFETCH(bool, vorDemSignal);
        P().Gleisbild(QString::fromUtf8(R"(
            124:B1 . . 24:K0 130:S1 24:K1 24:K2 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            K0: kontakt=1/3 funktion=201/0
            K1: kontakt=1/1 funktion=201/0
            K2: kontakt=1/2 funktion=201/0
            B1: zug=Z1
        )"));
        (*m_app)->setModus(11);
        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        clsSignalinfo* s1 = P().Signal(QStringLiteral("S1"));
        QCOMPARE(s1->Stellung(), qint16(1));
        W()->Stellungen.clear();
        (*m_app)->Senden()->Rueckmeldung(qint16(vorDemSignal ? 3 : 1));
        QVERIFY(Liste()->Item(key));
        QCOMPARE(s1->Stellung(), qint16(vorDemSignal ? 1 : 0));
        QCOMPARE(W()->Stellungen, vorDemSignal ? QStringList() : QStringList{QStringLiteral("13,0,0,0")});
        for (int modus : {8, 11}) {
            (*m_app)->setModus(qint16(modus));
            QCOMPARE(s1->Stellung(), qint16(vorDemSignal ? 1 : 0));
            if (!vorDemSignal)
                QVERIFY(!W()->Stellungen.contains(QStringLiteral("13,1,0,0")));
        }
        (*m_app)->Senden()->Rueckmeldung(2);
        QVERIFY(!Liste()->Item(key));
        QCOMPARE(s1->Stellung(), qint16(0));
        QCOMPARE(W()->Stellungen.constLast(), QStringLiteral("13,0,0,0"));
        if (!vorDemSignal)
            QVERIFY(!W()->Stellungen.contains(QStringLiteral("13,1,0,0")));
    }

    // Opened again, a project has its train in the start box while the
    // train stands on the contacts right in front of it (stopped there on
    // its way out): contacts occupied since the project was opened, from
    // the start signal up to the first turnout or free contact, are its own
    // way on. One occupied after a free report, one beyond a free contact or
    // a turnout, and any before a train put into the box since block the
    // way.
    void eigenerKontakt_data()
    {
        QTest::addColumn<QStringList>("belegt");
        QTest::addColumn<bool>("vorherFrei");
        QTest::addColumn<bool>("eingesetzt");
        QTest::addColumn<QString>("ablehnung");
        QTest::newRow("vor dem Zug") << QStringList{"K1"} << false << false << "";
        QTest::newRow("zwei vor dem Zug") << QStringList{"K1", "K2"} << false << false << "";
        QTest::newRow("wieder besetzt") << QStringList{"K1"} << true << false << "Der Kontakt 1 ist besetzt.";
        QTest::newRow("hinter freiem Kontakt") << QStringList{"K2"} << false << false << "Der Kontakt 2 ist besetzt.";
        QTest::newRow("hinter der Weiche") << QStringList{"K1", "K2", "K3"} << false << false
                                           << "Der Kontakt 3 ist besetzt.";
        QTest::newRow("Zug eingesetzt") << QStringList{"K1"} << false << true << "Der Kontakt 1 ist besetzt.";
    }
    void eigenerKontakt()
    {
        QFETCH(QStringList, belegt);
        QFETCH(bool, vorherFrei);
        QFETCH(bool, eingesetzt);
        QFETCH(QString, ablehnung);
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(R"(
            124:B1 . . 130:S1 24:K1 24:K2 4:W1 24:K3 124:B2 . . 130:S2 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            W1: adresse=12 lage=0
            K1: kontakt=1/1 funktion=201/0
            K2: kontakt=1/2 funktion=201/0
            K3: kontakt=1/3 funktion=111/0
            B1: zug=Z1
        )"));
        // Saved and opened again.
        QTemporaryDir ordner;
        gb->setPfad(ordner.filePath(QStringLiteral("gb.rgx")));
        (*m_app)->Lokomotiven()->setDateiPfad(ordner.filePath(QStringLiteral("loks.rlx")));
        (*m_app)->Zugverwaltung()->setPfadGattung(ordner.filePath(QStringLiteral("zuege.rzx")));
        (*m_app)->Speichern(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY((*m_app)->Gespeichert());
        const QString key = gb->Key();
        (*m_app)->Schliessen();
        (*m_app)->Laden(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2((*m_app)->Ladefehler().isEmpty(), qPrintable((*m_app)->Ladefehler().join('|')));
        gb = (*m_app)->Gleisbilder()->Item(key);
        QVERIFY(gb);
        const auto zelle = [gb](int x) { return gb->Elemente()->Item(colElemente::Schluessel(qint16(x), 0)); };
        clsZugbox* b1 = zelle(0)->ZugBox();
        QVERIFY(b1 && b1->Zug());
        if (eingesetzt) {
            clsZug* zug = b1->Zug();
            b1->setZug(nullptr);
            b1->setZug(zug);
        }
        (*m_app)->setModus(11);
        const QHash<QString, int> spalte{{QStringLiteral("K1"), 4}, {QStringLiteral("K2"), 5}, {QStringLiteral("K3"), 7}};
        for (const QString& k : std::as_const(belegt)) {
            if (vorherFrei)
                zelle(spalte.value(k))->Kontakt()->setBelegt(false);
            zelle(spalte.value(k))->Kontakt()->setBelegt(true);
        }
        const QString route = (*m_app)->Fahrstrassen()->Fahrstrasse(zelle(3), 0, 0, 0, QString());
        QCOMPARE(route.isEmpty(), !ablehnung.isEmpty());
        QCOMPARE((*m_app)->Fahrstrassen()->Ablehnung(), ablehnung);
    }

    // A cleared start signal starts the train in the start box, when the
    // software train stop is on, the train is not driven by hand and the
    // route is a train route: a moving train at once, a standing one two
    // seconds later (a delayed departure with the travel command). The
    // travel speed is the smaller of the locomotive's 14 and the train's 10.
    // A train it would start that has no locomotive gets no train route.
    void zugAnfahren_data()
    {
        QTest::addColumn<bool>("softwareHalt");
        QTest::addColumn<bool>("handgesteuert");
        QTest::addColumn<int>("signaltyp");
        QTest::addColumn<int>("soll");
        QTest::addColumn<int>("sollDanach");
        QTest::addColumn<QString>("abfahrt");
        QTest::addColumn<bool>("gestellt");
        QTest::newRow("steht") << true << false << 0 << 0 << 0 << "6 10:00:02" << true;
        QTest::newRow("fährt") << true << false << 0 << 5 << 10 << "" << true;
        QTest::newRow("ohne Softwarehalt") << false << false << 0 << 0 << 0 << "" << true;
        QTest::newRow("fährt ohne Softwarehalt") << false << false << 0 << 5 << 5 << "" << true;
        QTest::newRow("von Hand") << true << true << 0 << 5 << 5 << "" << true;
        QTest::newRow("Rangierstrasse") << true << false << 4 << 5 << 5 << "" << true;
        QTest::newRow("ohne Lok") << true << false << 0 << -1 << -1 << "" << false;
        QTest::newRow("ohne Lok ohne Softwarehalt") << false << false << 0 << -1 << -1 << "" << true;
        QTest::newRow("ohne Lok von Hand") << true << true << 0 << -1 << -1 << "" << true;
        QTest::newRow("ohne Lok, Rangierstrasse") << true << false << 4 << -1 << -1 << "" << true;
    }
    void zugAnfahren()
    {
        QFETCH(bool, softwareHalt);
        QFETCH(bool, handgesteuert);
        QFETCH(int, signaltyp);
        QFETCH(int, soll);
        QFETCH(int, sollDanach);
        QFETCH(QString, abfahrt);
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        P().Gleisbild(QString::fromUtf8(ReaktionsPlan));
        P().Signal(QStringLiteral("S1"))->setSignaltyp(qint16(signaltyp));
        (*m_app)->Settings()->setSoftwareZugHalt(softwareHalt);
        clsZug* z1 = Zug("Z1");
        z1->setHandgesteuert(handgesteuert);
        clsLok* lok = soll >= 0 ? Lok(z1, qint16(soll)) : nullptr;
        const QString key = Anfordern(QStringLiteral("S1"));
        QFETCH(bool, gestellt);
        if (!gestellt) {
            QVERIFY(key.isEmpty());
            QCOMPARE(Liste()->Count(), 0);
            QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
            QCOMPARE(Abfahrt(z1), QString());
            return;
        }
        QVERIFY(!key.isEmpty());
        QCOMPARE(Liste()->Item(key)->Typ(), signaltyp == 4 ? 2 : 1);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung() > 0, true);
        if (lok)
            QCOMPARE(int(lok->SollSpeed()), sollDanach);
        QCOMPARE(Abfahrt(z1), abfahrt);
    }

    // A three-way turnout set for its second branch is commanded into that
    // position; the route waits for both drives and marks and draws the
    // turnout only once both stand.
    void dreiwegweicheWartetAufBeideAntriebe()
    {
        P().Gleisbild(QStringLiteral(R"(
            .      . . .      .  128:S2
            .      . . .      .  114:B2
            .      . . .      .  .
            .      . . .      .  .
            .      . . .      .  26
            124:B1 . . 130:S1 24 0:W  24
            W: adresse=12 adresse2=13 soll2=1
        )"));
        W()->Schalten = false;
        const QString key = Anfordern(QStringLiteral("S1"));
        QVERIFY(!key.isEmpty());
        clsFarhrstasse* fs = Liste()->Item(key);
        QCOMPARE(fs->ZielSignal(), P().Signal(QStringLiteral("S2")));
        QCOMPARE(W()->Protokoll->first(),
                 QStringLiteral("StellungAendern %1 2 0").arg(P().Element(QStringLiteral("W"))->VollerKey()));
        QCOMPARE(Wartend(12), 1);
        QCOMPARE(Wartend(13), 1);
        // The first drive reports (it stood already): not yet.
        W()->Stellen(12, 0, 0, true);
        QCOMPARE(Wartend(12), 0);
        QVERIFY(!fs->WeichenSollstellungen()->Item(1)->StellungOK());
        // The second drive reports its branch.
        W()->Stellen(13, -1, 0, true);
        QCOMPARE(Wartend(13), 0);
        QVERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
    }

    // A route that the reaction of another route's start signal releases
    // while the mode switch walks the routes: it is not set again. The
    // reaction is the train start: a listener on the locomotive's speed
    // releases the second route. (The switch commands the start signal
    // again because it no longer shows the route's aspect: put to stop by
    // hand.)
    void modusWechselGibtRouteFrei()
    {
        P().Gleisbild(QString::fromUtf8(ReaktionsPlan));
        P().Gleisbild(QStringLiteral(R"(
            124:C1 . . 130:T1 4:X1 24:L1 124:C2 . . 130:T2
            X1: adresse=22
            L1: kontakt=2/2 funktion=111/0
            C1: zug=Z2
        )"),
                      2, QStringLiteral("Gleisbild2"));
        (*m_app)->Settings()->setSoftwareZugHalt(true);
        clsLok* lok = Lok(Zug("Z1"), 5);
        Lok(Zug("Z2"), 0);
        const QString a = Anfordern(QStringLiteral("S1"));
        const QString b = Anfordern(QStringLiteral("T1"));
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QPointer<clsFarhrstasse> zweite = Liste()->Item(b);
        lok->setSollSpeed(5);
        int gestartet = 0;
        QObject waechter;
        connect(lok, &clsLok::Geschwindigkeit, &waechter, [this, b, &gestartet] {
            ++gestartet;
            Liste()->Remove(b, true);
        });
        P().Signal(QStringLiteral("S1"))->setStellung(0);
        (*m_app)->setModus(11);
        QVERIFY(gestartet > 0);
        QCOMPARE(Liste()->Count(), 1);
        QVERIFY(zweite && zweite->Aufgeloest());
        QVERIFY(!P().Element(QStringLiteral("X1"))->Blockiert());
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        QCOMPARE(P().Signal(QStringLiteral("T1"))->Stellung(), qint16(0));
        Aufraeumen();
        QVERIFY(!zweite);
    }

    // Two routes wait for the same feedback number: one report releases
    // both, whichever release takes the other's registration out.
    void zweiRoutenEinKontakt()
    {
        P().Gleisbild(QString::fromUtf8(ReaktionsPlan));
        P().Gleisbild(QStringLiteral(R"(
            124:C1 . . 130:T1 24:L1 124:C2 . . 130:T2
            L1: kontakt=1/2 funktion=111/0
            C1: zug=Z2
        )"),
                      2, QStringLiteral("Gleisbild2"));
        const QString a = Anfordern(QStringLiteral("S1"));
        const QString b = Anfordern(QStringLiteral("T1"));
        QCOMPARE(Rueckmeldungen()->Count(), 3);
        (*m_app)->Senden()->Rueckmeldung(2);
        QCOMPARE(Liste()->Count(), 0);
        QCOMPARE(Rueckmeldungen()->Count(), 0);
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug(), Zug("Z1"));
        QCOMPARE(P().Box(QStringLiteral("C2"))->Zug(), Zug("Z2"));
        Aufraeumen();
    }
};

RALVENTO_TEST_MAIN(tst_FahrstrasseReaktionen)
#include "tst_FahrstrasseReaktionen.moc"
