// The way on beyond a route's target signal, end to end with the real
// driver plugins on a pseudo-terminal where the command-station simulator
// plays the layout (its trains with length and decoder momentum, its
// contacts reported as a train covers them): a "Halt bei HP0" contact
// before the signal at a route's end stops the next train whenever that
// signal stands at stop, however it got there (the route out of the box
// behind it released, the signal keyed to stop), so no train runs past it.
// And a contact reported occupied behind the start box of a set route, its
// train not yet told to move, is a train the program does not know of: the
// layout stops.

#include "Anlagentakt.h"
#include "Testumgebung.h"
#include "Weichentastatur.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "tools/zentrale/clsSimAnlage.h"
#include "tools/zentrale/clsSimAnlagenbau.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

#include <functional>
#include <memory>

namespace {

// Three boxes in a row, each left over its exit signal; K1 stops a train
// before S1 unless the way on is clear, K3 one before S2. Contacts 1 and 3
// of module 1.
const char* Weiterfahrtstrecke = R"(
    124:B0 . . 130:S0 24:K1 24 124:B1 . . 130:S1 24:K3 24 124:B2 . . 130:S2 24 24 24 24 24 24
    S0: typ=0 adresse=11
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    K1: kontakt=1/1 funktion=111/0
    K3: kontakt=1/3 funktion=111/0
)";

constexpr int WeiterLok = 3;

}

class tst_Weiterfahrt : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    std::unique_ptr<clsAnlagentakt> takt;
    bool maerklin = true;

    clsTestGleisplan& P() { return *plan; }
    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsSimulatorPersoenlichkeit& Station() const { return z.Station(maerklin); }
    template <class T>
    T Anlage(const std::function<T(clsSimAnlage&)>& f) const
    {
        return z.MitAnlage<T>(maerklin, f);
    }
    double Ist() const { return Anlage<double>([](clsSimAnlage& a) { return a.Istfahrstufe(WeiterLok); }); }
    QString Befunde() const
    {
        return Anlage<QStringList>([](clsSimAnlage& a) { return a.Befunde(); }).join(QLatin1Char('|'));
    }
    QString Zellen() const
    {
        return Anlage<QStringList>([](clsSimAnlage& a) { return a.Zellen(WeiterLok); }).join(QLatin1Char('|'));
    }
    qint16 Signal(const char* name) { return P().Signal(QString::fromUtf8(name))->Stellung(); }
    bool Route(const char* von)
    {
        return A()->Fahrstrassen()->Fahrstrassenliste()->Item(P().Element(QString::fromUtf8(von))->VollerKey());
    }
    void Klick(clsGleisbild* gb, const char* name)
    {
        clsElemente* e = P().Element(QString::fromUtf8(name));
        gb->Click(e->x(), e->y(), 0, 1);
    }
    clsZug* Zug(const char* key)
    {
        clsZug* zug = P().Zug(QString::fromUtf8(key), QStringLiteral("IC"), 4711);
        P().Lok(zug, QStringLiteral("L3"), WeiterLok);
        return zug;
    }
    // The layout shown, the program driving the trains, the device online
    // in the mode; with a box named, the train in it and on the simulated
    // layout, its head in the box's last cell. The central timer is ticked by hand on
    // the frozen program clock.
    clsGleisbild* Anlage(int modus, const char* box = nullptr, clsZug* zug = nullptr)
    {
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(Weiterfahrtstrecke));
        gb->Anzeigen();
        A()->Settings()->setSoftwareZugHalt(true);
        if (box && zug)
            P().Box(QString::fromUtf8(box))->setZug(zug);
        if (box) {
            std::unique_ptr<clsSimAnlage> anlage = clsSimAnlagenbau::Anlage(A());
            clsElemente* b = P().Element(QString::fromUtf8(box));
            const QString fehler = anlage->ZugSetzen(WeiterLok, 1, b->x() + 2, b->y(), 1, 1.5);
            if (!fehler.isEmpty()) {
                qWarning() << fehler;
                return nullptr;
            }
            Station().setAnlage(std::move(anlage));
        }
        if (!z.Verbinden(maerklin)) {
            qWarning() << z.dialoge->Meldungen();
            return nullptr;
        }
        takt = z.Handtakt(maerklin, 250, 1000);
        A()->setModus(qint16(modus));
        return gb;
    }
    bool Bis(const std::function<bool()>& bedingung, int takte = 200) { return takt->Bis(bedingung, takte); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        // The drivers pace their turnout commands by the program clock.
        clsTreiberLader::setUhr([] { return clsUhr::Jetzt().toSecsSinceEpoch(); });
        z.Anfangen();
        plan = std::make_unique<clsTestGleisplan>(*z.app);
    }
    void cleanup()
    {
        plan.reset();
        z.Aufhoeren();
        takt.reset();
        z.m->m.setAnlage(nullptr);
        z.ib->ib.setAnlage(nullptr);
        z.KontakteFrei(4);
        clsTreiberLader::setUhr({});
        clsUhr::Freigeben();
    }

    // Routes from B0 into B1 and from B1 into B2 set, the train in B0 sets
    // off: K1 would let it through, the way on is clear. Then S1 goes to
    // stop before the train reaches K1 (the route out of B1 released by a
    // click on S1, or S1 keyed to stop on the turnout keyboard): K1 stops
    // the train, which never passes S1.
    void wegAufHalt_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("mitMaerklin");
        QTest::newRow("aufgelöst, 11, Märklin-Interface") << "aufloesen" << 11 << true;
        QTest::newRow("aufgelöst, 12, Intellibox") << "aufloesen" << 12 << false;
        QTest::newRow("aufgelöst, 12, Märklin-Interface") << "aufloesen" << 12 << true;
        QTest::newRow("Tastatur, 11, Intellibox") << "taste" << 11 << false;
        QTest::newRow("Tastatur, 12, Märklin-Interface") << "taste" << 12 << true;
    }
    void wegAufHalt()
    {
        QFETCH(QString, wie);
        QFETCH(int, modus);
        QFETCH(bool, mitMaerklin);
        maerklin = mitMaerklin;
        clsGleisbild* gb = Anlage(modus, "B0", Zug("Z0"));
        QVERIFY(gb);
        clsKontakt* k1 = P().Kontakt(QStringLiteral("K1"));

        Klick(gb, "S0");
        QVERIFY(Route("B0"));
        // In mode 12 the program sets the route on from B1 itself.
        if (!Route("B1"))
            Klick(gb, "S1");
        QVERIFY(Route("B1"));
        QVERIFY2(Bis([&] { return Signal("S0") > 0 && Signal("S1") > 0 && k1->FahrtFrei(); }), qPrintable(Befunde()));
        QVERIFY(Bis([&] { return Ist() > 0; }));
        QVERIFY2(!Zellen().contains(QStringLiteral("(4,0)")), qPrintable(Zellen()));

        if (wie == QLatin1String("aufloesen")) {
            // The way on was clear for the train running into B1: the click
            // stops it, and the route out of B1 goes once it stands.
            Klick(gb, "S1");
            // At once, before the station has reported S1 at stop.
            QVERIFY(!k1->FahrtFrei());
        } else {
            Weichentastatur::Druecken(z.Router()->Weichensteuerung(), 13, false);
        }
        QVERIFY(Bis([&] { return Signal("S1") == 0; }));
        if (wie == QLatin1String("aufloesen")) {
            QVERIFY2(Bis([&] { return !Route("B1"); }, 400), qPrintable(Befunde()));
        } else {
            // The train runs on to K1 and stops there, before S1, for good.
            QVERIFY2(Bis([&] { return Zellen().contains(QStringLiteral("(4,0)")); }, 400), qPrintable(Zellen()));
        }
        for (int i = 0; i < 120; ++i)
            takt->Takt();
        QVERIFY2(Befunde().isEmpty(), qPrintable(Befunde()));
        QCOMPARE(Ist(), 0.0);
        QCOMPARE(Signal("S1"), qint16(0));
        QVERIFY2(!Zellen().contains(QStringLiteral("(9,0)")) && !Zellen().contains(QStringLiteral("(10,0)")),
                 qPrintable(Zellen()));
        QVERIFY(!k1->FahrtFrei());
    }

    // Mode 13, the train Z1 standing in B1, its route into B2 set and the
    // train not yet told to move: K1 behind B1 reports occupied. No train
    // is to be expected there: the layout stops, the stop goes to the
    // station. With a route into B1 over K1 the report is that route's
    // train.
    void hinterDerStartbox_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("mitMaerklin");
        QTest::addColumn<bool>("halt");
        QTest::newRow("aus B1, Märklin-Interface") << "B1" << true << true;
        QTest::newRow("aus B1, Intellibox") << "B1" << false << true;
        QTest::newRow("keine, Märklin-Interface") << "" << true << true;
        QTest::newRow("nach B1, Intellibox") << "B0" << false << false;
        QTest::newRow("nach B1, Märklin-Interface") << "B0" << true << false;
    }
    void hinterDerStartbox()
    {
        QFETCH(QString, route);
        QFETCH(bool, mitMaerklin);
        QFETCH(bool, halt);
        maerklin = mitMaerklin;
        clsZug* z1 = Zug("Z1");
        clsGleisbild* gb = Anlage(13);
        QVERIFY(gb);
        if (route == QLatin1String("B1")) {
            P().Box(QStringLiteral("B1"))->setZug(z1);
            Klick(gb, "S1");
            QVERIFY(Route("B1"));
        } else if (route == QLatin1String("B0")) {
            P().Box(QStringLiteral("B0"))->setZug(z1);
            Klick(gb, "S0");
            QVERIFY(Route("B0"));
        } else {
            P().Box(QStringLiteral("B1"))->setZug(z1);
        }
        // The inputs read twice: their first report is no change. The
        // program clock stands: the train is not told to move.
        const int lesungen = Station().Lesungen();
        QTRY_VERIFY(Station().Lesungen() >= lesungen + 2);
        QCOMPARE(z1->ZugLoks()->FuehrendeLok()->SollSpeed(), 0);
        z.m->Leeren();
        z.ib->Leeren();
        if (maerklin)
            z.m->m.Kontakt(1, true);
        else
            z.ib->ib.Kontakt(1, true);
        const auto gestoppt = [&] {
            return z.Router()->Angehalten()
                   && (maerklin ? z.m->Bytes().contains(char(97)) : !z.ib->Befehle(0xA6).isEmpty());
        };
        if (halt) {
            QTRY_VERIFY(gestoppt());
            QVERIFY2(z.Router()->NothaltGrund().startsWith(QStringLiteral("Kontakt 1 meldet besetzt")),
                     qPrintable(z.Router()->NothaltGrund()));
        } else {
            const int bis = Station().Lesungen() + 3;
            QTRY_VERIFY(Station().Lesungen() >= bis);
            QTest::qWait(200);
            QVERIFY2(!z.Router()->Angehalten(), qPrintable(z.Router()->NothaltGrund()));
            QVERIFY(!gestoppt());
        }
    }
};

RALVENTO_TEST_MAIN(tst_Weiterfahrt)
#include "tst_Weiterfahrt.moc"
