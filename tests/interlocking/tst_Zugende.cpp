// A turnout released behind a train, end to end on a pseudo-terminal with
// the Intellibox simulator: the train on the route's last contact releases
// the route while that contact still reports it. Two cells lie between the
// turnout and that contact. A train of two cells cannot stand on both: the
// turnout is free once the free-report delay after the release is over
// (it goes to its release position, and a click turns it). A longer train,
// or one whose length is not given, may still have its tail on the
// turnout: it stays locked while the contact reports the train (a click is
// refused and sends nothing), and for the delay after the contact went
// free. Judged from the turnout commands on the wire and the status bar,
// on the operating clock, which the test moves.
// Testmarke: asan

#include "Testumgebung.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"

#include <QLabel>

#include <memory>

namespace {

// B1 with the train Z1, S1 (address 13), contact 1, the turnout W1 (address
// 12, straight on the route, to its branch after release), two plain cells,
// contact 2 (the route's last: it releases the route), B2, S2.
const char* ZugendePlan = R"(
    .      .  .  .      .     28    24
    124:B1 .  .  130:S1 24:K1 4:W1  24 24 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W1: adresse=12 lage=1 soll=0 nach=1
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

}

class tst_Zugende : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    clsGleisbild* gb = nullptr;

    clsTestGleisplan& P() { return *plan; }
    clsSenden* Router() { return z.Router(); }
    clsTestWeichensteuerung* W() { return z.app->Weichen(); }
    colFahrstrassenliste* Liste() { return (*z.app)->Fahrstrassen()->Fahrstrassenliste(); }
    QString Status() { return z.fenster->Panel(QStringLiteral("Status"))->text(); }

    // The commands for turnout 12 that reached the Intellibox: "rot"
    // (straight) or "grün" (branch).
    QStringList Weiche12() const
    {
        QStringList b;
        for (const QByteArray& x : z.ib->Befehle(0x90))
            if (x.size() >= 4 && quint8(x.at(2)) == 12)
                b << ((quint8(x.at(3)) & 0x80) ? QStringLiteral("grün") : QStringLiteral("rot"));
        return b;
    }
    void Klick(const char* name)
    {
        clsElemente* e = P().Element(QString::fromUtf8(name));
        gb->Click(qint16(e->x()), qint16(e->y()), 0, 1);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init()
    {
        z.KontakteFrei(2);
        z.Anfangen();
        plan = std::make_unique<clsTestGleisplan>(*z.app);
    }
    void cleanup()
    {
        plan.reset();
        z.Aufhoeren();
        clsUhr::Freigeben();
        z.KontakteFrei(2);
    }

    void zugendeAufDerWeiche_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<bool>("gesperrt");
        QTest::newRow("2 Zellen lang, 2 dazwischen") << 2 << false;
        QTest::newRow("3 Zellen lang, 2 dazwischen") << 3 << true;
        QTest::newRow("Länge nicht angegeben") << 0 << true;
    }
    void zugendeAufDerWeiche()
    {
        QFETCH(int, laenge);
        QFETCH(bool, gesperrt);
        z.Neu(17, clsGeraet::IntelliboxGeraet, true, z.IntelliboxPort);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711, qint16(laenge));
        gb = P().Gleisbild(QString::fromUtf8(ZugendePlan));
        gb->Anzeigen();
        (*z.app)->setModus(11);
        (*z.app)->Settings()->setFreimeldezeit(1);
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));

        // The route set by a click on S1: W1 straight, S1 at proceed.
        Klick("S1");
        QPointer<clsFarhrstasse> route = Liste()->Item(P().Element(QStringLiteral("B1"))->VollerKey());
        QVERIFY2(route, qPrintable(Status()));
        QTRY_VERIFY_WITH_TIMEOUT(route && route->Frei(), Testumgebung::Wache);
        QCOMPARE(Weiche12(), QStringList{QStringLiteral("rot")});

        // From here the operating clock moves only as the test moves it.
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
        z.ib->ib.Kontakt(1, true);
        QTRY_VERIFY_WITH_TIMEOUT(route && route->Befahren(), Testumgebung::Wache);
        z.ib->ib.Kontakt(1, false);
        z.ib->ib.Kontakt(2, true);
        QTRY_VERIFY_WITH_TIMEOUT(!route || route->Aufgeloest(), Testumgebung::Wache);
        QTRY_VERIFY_WITH_TIMEOUT(Router()->EingangGesetzt(2), Testumgebung::Wache);
        z.ib->Leeren();
        W()->Stellungen.clear();

        // Well past the delay after the release; contact 2 still reports
        // the train.
        clsUhr::Vorstellen(1500);
        W()->Sperrenkontrolle();
        if (!gesperrt) {
            // The turnout goes to its release position, and a click turns
            // it back.
            QTRY_COMPARE_WITH_TIMEOUT(Weiche12(), QStringList{QStringLiteral("grün")}, Testumgebung::Wache);
            Klick("W1");
            QTRY_COMPARE_WITH_TIMEOUT(Weiche12(), (QStringList{QStringLiteral("grün"), QStringLiteral("rot")}),
                                      Testumgebung::Wache);
            QVERIFY(Router()->EingangGesetzt(2));
            return;
        }

        // Held under the train's tail: nothing commanded, a click refused.
        const QString sperre = QStringLiteral("Die Weiche 12 bleibt nach der Auflösung ihrer Fahrstraße gesperrt, "
                                              "solange Kontakt 2 den Zug meldet, und danach, bis die Freimeldezeit "
                                              "abgelaufen ist.");
        Klick("W1");
        QCOMPARE(W()->Stellungen, QStringList());
        QCOMPARE(Status(), sperre);

        // Contact 2 goes free: the delay counts from now.
        z.ib->ib.Kontakt(2, false);
        QTRY_VERIFY_WITH_TIMEOUT(!Router()->EingangGesetzt(2), Testumgebung::Wache);
        W()->Sperrenkontrolle();
        clsUhr::Vorstellen(900);
        W()->Sperrenkontrolle();
        QCOMPARE(W()->Stellungen, QStringList());
        clsUhr::Vorstellen(200);
        W()->Sperrenkontrolle();
        QTRY_COMPARE_WITH_TIMEOUT(Weiche12(), QStringList{QStringLiteral("grün")}, Testumgebung::Wache);
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
    }
};

RALVENTO_TEST_MAIN(tst_Zugende)
#include "tst_Zugende.moc"
