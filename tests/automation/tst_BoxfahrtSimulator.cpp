// A train from box to box in semi- and fully automatic operation, end to
// end with the real driver plugins on a pseudo-terminal where the
// command-station simulator plays the layout: the train placed in the
// first box gets its route into the next box, the turnout is switched on
// the simulated layout and reported, the start signal clears and the
// train's locomotive sets off; the simulator reports the contacts the
// train passes, the train is handed over into the next box, which sends it
// on, and it stops before the last box's signal. A train whose first place
// names a locomotive that is not loaded starts all the same and switches its
// light by the locomotive that leads, and the train throttle's list follows
// it from box to box; one with no loaded locomotive gets no route.

#include "Testumgebung.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/ui/frmZugFahrpult.h"

#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Three boxes in a row; the turnout W1 (address 12) lies on its branch, is
// wanted straight, and goes back to its branch when the route is released.
// Contacts 1 to 4 (module 1) stop a train before a signal at stop.
const char* Simulatorstrecke = R"(
    .      .  .  .       .      28     24
    124:B1 .  .  130:S1  24:K1  4:W1   24   24:K2 124:B2 . . 130:S2 24:K3 24:K4 124:B3 . . 130:S3 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    S3: typ=0 adresse=17
    W1: adresse=12 lage=1 soll=0 nach=1
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    K3: kontakt=1/3 funktion=111/0
    K4: kontakt=1/4 funktion=111/0
)";

constexpr qint16 BoxfahrtLok = 3;

}

class tst_BoxfahrtSimulator : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    bool maerklin = false;

    clsTestGleisplan& P() { return *plan; }
    clsZugbox* Box(const char* name) { return P().Box(QString::fromUtf8(name)); }
    colFahrstrassenliste* Liste() { return (*z.app)->Fahrstrassen()->Fahrstrassenliste(); }
    bool Route(const char* von) { return Liste()->Item(P().Element(QString::fromUtf8(von))->VollerKey()); }
    qint16 Signal(const char* name) { return P().Signal(QString::fromUtf8(name))->Stellung(); }

    // Where the simulated layout has the turnout: 0 straight (red), 1
    // branch (green), -1 never switched. The Intellibox's by the last
    // switching command that turned the output on.
    int Weichenlage(int adresse) const
    {
        if (maerklin)
            return z.m->m.Weiche(adresse);
        int lage = -1;
        for (const QByteArray& b : z.ib->Befehle(0x90))
            if (b.size() >= 4 && quint8(b.at(2)) == adresse && (quint8(b.at(3)) & 0x40))
                lage = (quint8(b.at(3)) & 0x80) ? 1 : 0;
        return lage;
    }
    // The speed step the locomotive last got.
    int Fahrstufe(int adresse) const
    {
        if (maerklin)
            return z.m->m.Fahrstufe(adresse);
        int stufe = 0;
        for (const QByteArray& b : z.ib->Befehle(0x80))
            if (b.size() >= 6 && quint8(b.at(2)) == adresse)
                stufe = quint8(b.at(4)) / 9;
        return stufe;
    }
    // The locomotive L3 at its address, appended to the train.
    clsLok* Lok(clsZug* zug)
    {
        return P().Lok(zug, QStringLiteral("L3"), BoxfahrtLok);
    }
    // The layout shown, the program driving the trains, the device of the
    // test online in that mode, both simulators' records emptied; none when
    // the device did not come online.
    clsGleisbild* Anlage(int modus)
    {
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(Simulatorstrecke));
        gb->Anzeigen();
        (*z.app)->Settings()->setSoftwareZugHalt(true);
        if (!z.Verbinden(maerklin)) {
            qWarning() << z.dialoge->Meldungen();
            return nullptr;
        }
        (*z.app)->setModus(qint16(modus));
        z.m->Leeren();
        z.ib->Leeren();
        return gb;
    }
    // Whether the locomotive's light is on, by the last command for it.
    bool Licht(int adresse) const
    {
        if (maerklin)
            return z.m->m.Licht(adresse);
        bool an = false;
        for (const QByteArray& b : z.ib->Befehle(0x80))
            if (b.size() >= 6 && quint8(b.at(2)) == adresse)
                an = quint8(b.at(5)) & 0x10;
        return an;
    }
    void Kontakt(int nummer, bool belegt)
    {
        if (maerklin)
            z.m->m.Kontakt(nummer, belegt);
        else
            z.ib->ib.Kontakt(nummer, belegt);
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
        plan.reset();
        z.Aufhoeren();
        z.KontakteFrei(4);
    }

    void boxZuBox_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("mitMaerklin");
        QTest::newRow("13, Märklin-Interface") << 13 << true;
        QTest::newRow("12, Intellibox") << 12 << false;
    }
    void boxZuBox()
    {
        QFETCH(int, modus);
        QFETCH(bool, mitMaerklin);
        maerklin = mitMaerklin;

        // The layout shown, a train with one locomotive, the device online.
        clsZug* z1 = P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
        Lok(z1);
        clsGleisbild* gb = Anlage(modus);
        QVERIFY(gb);

        // The train placed in B1; a click on S1 sets the route into B2: the
        // turnout is switched straight on the layout, and once reported the
        // start signal clears; two seconds later the train sets off.
        Box("B1")->setZug(z1);
        QVERIFY(!Route("B1"));
        clsElemente* s1 = P().Element(QStringLiteral("S1"));
        gb->Click(s1->x(), s1->y(), 0, 1);
        QVERIFY(Route("B1"));
        QCOMPARE(Box("B2")->StartBox(), Box("B1"));
        QTRY_COMPARE(Weichenlage(12), 0);
        QTRY_VERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QTRY_COMPARE(Signal("S1"), qint16(1));
        QCOMPARE(Fahrstufe(BoxfahrtLok), 0);
        QTRY_VERIFY_WITH_TIMEOUT(Fahrstufe(BoxfahrtLok) > 0, Testumgebung::Wache);
        const int fahrt = Fahrstufe(BoxfahrtLok);

        // The simulator reports the contacts the train passes: the last one
        // releases the route, the train is in B2, the turnout goes back.
        Kontakt(1, true);
        Kontakt(2, true);
        QTRY_COMPARE_WITH_TIMEOUT(Box("B2")->Zug(), z1, Testumgebung::Wache);
        QCOMPARE(z1->ZugBox(), Box("B2"));
        QVERIFY(!Box("B1")->Zug());
        QTRY_VERIFY(!Route("B1"));
        // The turnout goes back once the train has left the contact behind
        // it (its tail may be on the turnout until then).
        Kontakt(1, false);
        Kontakt(2, false);
        QTRY_COMPARE(Weichenlage(12), 1);
        QTRY_COMPARE(Signal("S1"), qint16(0));

        // B2 sends it on into B3, where it stops before S3 at stop.
        QTRY_VERIFY(Route("B2"));
        QCOMPARE(Box("B3")->StartBox(), Box("B2"));
        QTRY_COMPARE(Signal("S2"), qint16(1));
        QCOMPARE(Fahrstufe(BoxfahrtLok), fahrt);
        Kontakt(3, true);
        Kontakt(4, true);
        QTRY_COMPARE_WITH_TIMEOUT(Box("B3")->Zug(), z1, Testumgebung::Wache);
        QCOMPARE(z1->ZugBox(), Box("B3"));
        QVERIFY(!Box("B2")->Zug());
        QTRY_VERIFY(!Route("B2"));
        QTRY_COMPARE(Fahrstufe(BoxfahrtLok), 0);
        QCOMPARE(Signal("S3"), qint16(0));
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    // A click on S1 whose route into B2 is set, while the route beyond B2
    // (looked for at once, for a train running through) finds B3
    // occupied: the status bar says the route was set and why the way on
    // is not free yet, not as if the click had been refused.
    void klickMitWeiterfahrtBesetzt()
    {
        maerklin = true;
        clsZug* z1 = P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
        Lok(z1);
        clsZug* z2 = P().Zug(QStringLiteral("Z2"), QStringLiteral("RB"), 815);
        clsGleisbild* gb = Anlage(13);
        QVERIFY(gb);
        Box("B3")->setZug(z2);
        Box("B1")->setZug(z1);
        clsElemente* s1 = P().Element(QStringLiteral("S1"));
        gb->Click(s1->x(), s1->y(), 0, 1);
        QVERIFY(Route("B1"));
        QVERIFY(!Route("B2"));
        const QString status = z.fenster->Panel(QStringLiteral("Status"))->text();
        QVERIFY2(status.startsWith(QStringLiteral("Fahrstraße gestellt. Die Weiterfahrt ab Box bei X:"))
                     && status.contains(QStringLiteral("ist besetzt (Zug RB 815)")),
                 qPrintable(status));
    }

    void ersterPlatzOhneLok_data()
    {
        QTest::addColumn<bool>("mitMaerklin");
        QTest::newRow("Märklin-Interface") << true;
        QTest::newRow("Intellibox") << false;
    }
    void ersterPlatzOhneLok()
    {
        // A train whose first place names a locomotive the roster lacks:
        // the locomotive of its second place leads. A train with no loaded
        // locomotive at all gets no route, and the status bar says why.
        QFETCH(bool, mitMaerklin);
        maerklin = mitMaerklin;
        clsZug* leer = P().Zug(QStringLiteral("Z0"), QStringLiteral("RB"), 815);
        leer->ZugLoks()->AddSchluessel(QStringLiteral("L8"));
        clsZug* z1 = P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
        z1->ZugLoks()->AddSchluessel(QStringLiteral("L9"));
        clsLok* lok = Lok(z1);
        clsGleisbild* gb = Anlage(12);
        QVERIFY(gb);
        Box("B2")->setNamen(QStringLiteral("Gleis 2"));
        clsElemente* s1 = P().Element(QStringLiteral("S1"));

        Box("B1")->setZug(leer);
        gb->Click(s1->x(), s1->y(), 0, 1);
        QVERIFY(!Route("B1"));
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Zug RB 815 erhält keine Fahrstraße: keine seiner Loks ist geladen."));
        // Nothing goes to the layout.
        QTest::qWait(300);
        QCOMPARE(Signal("S1"), qint16(0));
        QVERIFY(maerklin ? z.m->Befehle().isEmpty()
                         : z.ib->Befehle(0x90).isEmpty() && z.ib->Befehle(0x80).isEmpty());
        Box("B1")->setZug(nullptr);

        // The train with its locomotive on the second place starts once S1
        // clears.
        Box("B1")->setZug(z1);
        gb->Click(s1->x(), s1->y(), 0, 1);
        QVERIFY(Route("B1"));
        QTRY_COMPARE(Signal("S1"), qint16(1));
        QTRY_VERIFY_WITH_TIMEOUT(Fahrstufe(BoxfahrtLok) > 0, Testumgebung::Wache);

        // The train throttle drives it by that locomotive: its light on and
        // off again.
        clsZugsteuerung* steuerung = (*z.app)->Zugverwaltung()->Zugsteuerung();
        steuerung->Zugeintragen(z1->Key());
        auto* f = dynamic_cast<frmZugFahrpult*>(steuerung->Fenster());
        QVERIFY(f);
        QCOMPARE(steuerung->Lok(), lok);
        QVERIFY(!Licht(BoxfahrtLok));
        f->cmdFunktion->click();
        QTRY_VERIFY(Licht(BoxfahrtLok));
        QVERIFY(lok->Funktion());
        QVERIFY(f->picFunktion->isVisibleTo(f));
        f->cmdFunktion->click();
        QTRY_VERIFY(!Licht(BoxfahrtLok));
        QVERIFY(!f->picFunktion->isVisibleTo(f));
        QVERIFY(Fahrstufe(BoxfahrtLok) > 0);

        // Its row names the unnamed box B1 by its place, the empty place by
        // the key it keeps, the locomotive without running number by its
        // address; the named box B2 once the train stands there.
        clsElemente* b1 = P().Element(QStringLiteral("B1"));
        const auto zellen = [f, z1] {
            QStringList t;
            for (int spalte = 1; spalte < 6; ++spalte)
                t << f->Zeile(z1->Key())->text(spalte);
            return t;
        };
        QCOMPARE(zellen(), (QStringList{QStringLiteral("X:%1  Y: %2 (Gleisbild1)").arg(b1->x()).arg(b1->y()), "L9",
                                        "Adr. 3", "", ""}));
        Kontakt(1, true);
        Kontakt(2, true);
        QTRY_COMPARE_WITH_TIMEOUT(Box("B2")->Zug(), z1, Testumgebung::Wache);
        QCOMPARE(zellen(), (QStringList{"Gleis 2", "L9", "Adr. 3", "", ""}));
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_BoxfahrtSimulator)
#include "tst_BoxfahrtSimulator.moc"
