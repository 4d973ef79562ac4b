// A route released by a click on its signal while its train runs, end to
// end on a pseudo-terminal with the command-station simulator, on the P50
// and on the P50X protocol of the two stations: the program drives
// the train ("Software-Zughalt") and starts it when the route is set.
// - Clicked after the train was told to move: the signal goes to stop and
//   the train is stopped at once; the route stays locked (its turnout
//   neither clicked nor sent) until the locomotive stands and its decoder
//   has had the time of its momentum, and only then goes, the turnout to
//   its release position.
// - Clicked after the first contact reported the train: the route is not
//   released at all, the status bar says why (the contact that still
//   reports it, if one does), and the train's passage over
//   the last contact releases it as before.

#include "Testumgebung.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"
#include "trains/colZugLoks.h"

#include <QLabel>

#include <functional>
#include <memory>

namespace {

// B1 with the train Z1 (locomotive 3), S1 (address 13), contact 1, the
// turnout W1 (address 12, to its branch after release), contact 2, B2, S2.
const char* AufloesePlan = R"(
    .      .  .  .       .      28     24
    124:B1 .  .  130:S1  24:K1  4:W1   24   24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W1: adresse=12 lage=0 soll=0 nach=1
    K1: kontakt=1/1 funktion=103/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

constexpr int LokAdresse = 3;
constexpr int WeichenAdresse = 12;

}

class tst_AufloesenVorDemZug : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    clsGleisbild* gb = nullptr;
    bool aufIb = false;
    QPointer<clsLok> lok;

    clsTestGleisplan& P() { return *plan; }
    clsSenden* Router() { return z.Router(); }
    colFahrstrassenliste* Liste() { return (*z.app)->Fahrstrassen()->Fahrstrassenliste(); }
    QString Status() { return z.fenster->Panel(QStringLiteral("Status"))->text(); }
    clsFarhrstasse* Route() { return Liste()->Item(P().Element(QStringLiteral("B1"))->VollerKey()); }

    // The speed step the station last got for the locomotive.
    int Fahrstufe() const { return aufIb ? z.ib->ib.Fahrstufe(LokAdresse) : z.m->m.Fahrstufe(LokAdresse); }
    // The commands for the turnout that reached the station.
    int Weichenbefehle() const
    {
        int n = 0;
        if (aufIb) {
            for (const QByteArray& b : z.ib->Befehle(0x90))
                n += b.size() >= 3 && quint8(b.at(2)) == WeichenAdresse ? 1 : 0;
        } else {
            for (const QByteArray& b : z.m->Befehle())
                n += b.size() == 2 && (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34) && quint8(b.at(1)) == WeichenAdresse
                         ? 1
                         : 0;
        }
        return n;
    }
    void Kontakt(int nummer, bool belegt)
    {
        if (aufIb)
            z.ib->ib.Kontakt(nummer, belegt);
        else
            z.m->m.Kontakt(nummer, belegt);
    }
    void Leeren()
    {
        z.m->Leeren();
        z.ib->Leeren();
    }
    // Ticks the central timer (real time, 50 ms apart) until the condition
    // holds; whether it does within so many ticks. Each tick may check a
    // rule on the way.
    bool Bis(const std::function<bool()>& bedingung, int takte = 200, const std::function<void()>& unterwegs = {})
    {
        for (int i = 0; i < takte; ++i) {
            if (bedingung())
                return true;
            z.fenster->timZentral()->Tick();
            QTest::qWait(50);
            if (unterwegs)
                unterwegs();
        }
        return bedingung();
    }
    void Klick(const char* name)
    {
        clsElemente* e = P().Element(QString::fromUtf8(name));
        gb->Click(qint16(e->x()), qint16(e->y()), 0, 1);
    }

    // Connected, mode 12, the program driving the trains; the route set by
    // a click on S1 and the train started on the wire.
    void Anfahren()
    {
        QFETCH(bool, intellibox);
        aufIb = intellibox;
        for (int k : {1, 2}) {
            z.ib->ib.Kontakt(k, false);
            z.m->m.Kontakt(k, false);
        }
        z.Neu(intellibox ? 17 : 705, intellibox ? clsGeraet::IntelliboxGeraet : clsGeraet::MaerklinInterface, true,
              intellibox ? z.IntelliboxPort : z.MaerklinPort);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        gb = P().Gleisbild(QString::fromUtf8(AufloesePlan));
        gb->Anzeigen();
        clsZug* zug = (*z.app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1"));
        lok = (*z.app)->Lokomotiven()->Loks()->Add(QStringLiteral("L3"));
        lok->setMaxSpeed(14);
        lok->setBeschleuigung(0);
        lok->setAdresse(LokAdresse);
        zug->ZugLoks()->Add(lok, lok->Key());
        (*z.app)->Settings()->setSoftwareZugHalt(true);
        (*z.app)->Settings()->setFreimeldezeit(1);
        Router()->setS88Module(1);
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        (*z.app)->setModus(12);
        QVERIFY(z.SchaltungenAbwarten());
        Leeren();

        Klick("S1");
        QVERIFY2(Route(), qPrintable(Status()));
        QVERIFY2(Bis([&] { return Fahrstufe() > 0; }, 300), qPrintable(Status()));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init()
    {
        z.Anfangen();
        plan = std::make_unique<clsTestGleisplan>(*z.app);
    }
    void cleanup()
    {
        if (lok)
            lok->setSollSpeed(0);
        plan.reset();
        z.Aufhoeren();
    }

    void nachDerAbfahrt_data()
    {
        QTest::addColumn<bool>("intellibox");
        QTest::newRow("P50") << false;
        QTest::newRow("P50X") << true;
    }
    void nachDerAbfahrt()
    {
        Anfahren();
        if (QTest::currentTestFailed())
            return;
        QPointer<clsFarhrstasse> route = Route();
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        Leeren();

        const int stufe = lok->IstSpeed();
        QVERIFY(stufe > 0);
        const QDateTime klick = clsUhr::BetriebszeitGenau();
        Klick("S1");
        const QString meldung = Status();
        // The turnout stays while the locomotive may still run: nothing is
        // sent for it before the station got the stop, no click moves it,
        // and the route goes only once the decoder's momentum has had its
        // time on the operating clock (a quarter second a step).
        Klick("W1");
        bool zuFrueh = false;
        const auto frueh = [&] {
            if (Weichenbefehle() > 0 && Fahrstufe() > 0)
                zuFrueh = true;
        };
        Bis([&] { return Fahrstufe() == 0 || zuFrueh; }, 100, frueh);
        QVERIFY2(!zuFrueh, "Weiche gestellt, während die Lok noch fährt");
        QVERIFY2(Fahrstufe() == 0, "Lok nicht angehalten");
        // The signal to stop, the train stopped; the route stays locked.
        QCOMPARE(lok->SollSpeed(), qint16(0));
        QVERIFY(route && !route->Aufgeloest());
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        QVERIFY(Bis([&] { return P().Signal(QStringLiteral("S1"))->Stellung() == 0; }, 100, frueh));
        QVERIFY2(Bis([&] { return !route || route->Aufgeloest(); }, 300, frueh), qPrintable(Status()));
        QVERIFY2(!zuFrueh, "Weiche gestellt, während die Lok noch fährt");
        QVERIFY(klick.msecsTo(clsUhr::BetriebszeitGenau()) >= stufe * 250);
        // Released: the turnout to its release position, the train in B1.
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        QVERIFY(Bis([&] { return Weichenbefehle() > 0; }, 100));
        QCOMPARE(P().Box(QStringLiteral("B1"))->Zug()->Key(), QStringLiteral("Z1"));
        QCOMPARE(Fahrstufe(), 0);
        // The status bar said so at the click.
        QCOMPARE(meldung, QStringLiteral("Signal auf Halt, Zug RE 4711 wird angehalten. Die Fahrstraße bleibt verschlossen, "
                                         "bis der Zug steht, und wird erst dann aufgelöst."));
    }

    // The click comes once the train has passed contact 1, or while
    // contact 1 still reports it: the status bar names that contact.
    void zugAufDerFahrstrasse_data()
    {
        QTest::addColumn<bool>("intellibox");
        QTest::addColumn<bool>("aufKontakt");
        QTest::newRow("P50") << false << false;
        QTest::newRow("P50X") << true << false;
        QTest::newRow("P50, auf dem Kontakt") << false << true;
        QTest::newRow("P50X, auf dem Kontakt") << true << true;
    }
    void zugAufDerFahrstrasse()
    {
        QFETCH(bool, aufKontakt);
        Anfahren();
        if (QTest::currentTestFailed())
            return;
        QPointer<clsFarhrstasse> route = Route();
        // Contact 1 reports the train between S1 and W1; S1 falls to stop
        // behind it.
        Kontakt(1, true);
        QVERIFY(Bis([&] { return route && route->Befahren(); }, 100));
        QVERIFY(Bis([&] { return P().Signal(QStringLiteral("S1"))->Stellung() == 0; }, 100));
        if (!aufKontakt) {
            Kontakt(1, false);
            QVERIFY(Bis([&] { return !P().Kontakt(QStringLiteral("K1"))->Belegt(); }, 100));
        }
        Leeren();

        // The click releases nothing, and says why.
        Klick("S1");
        const QString meldung = Status();
        // Long after the release delay nothing has moved the turnout.
        Bis([] { return false; }, 80);
        QCOMPARE(Weichenbefehle(), 0);
        QVERIFY(route && !route->Aufgeloest());
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        QVERIFY(Fahrstufe() > 0);
        QCOMPARE(meldung, QStringLiteral("Die Fahrstraße wird nicht aufgelöst: %1. Sie wird aufgelöst, sobald der Zug "
                                         "die Box bei X:8  Y: 1 (Gleisbild1) erreicht hat.")
                              .arg(aufKontakt ? QStringLiteral("Kontakt 1 auf ihr meldet besetzt")
                                              : QStringLiteral("ein Zug ist auf ihr")));
        Kontakt(1, false);

        // The train's passage releases it as before.
        Kontakt(2, true);
        QVERIFY(Bis([&] { return !route || route->Aufgeloest(); }, 100));
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug()->Key(), QStringLiteral("Z1"));
        Kontakt(2, false);
    }
};

RALVENTO_TEST_MAIN(tst_AufloesenVorDemZug)
#include "tst_AufloesenVorDemZug.moc"
