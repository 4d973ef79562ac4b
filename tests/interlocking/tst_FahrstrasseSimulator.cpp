// Setting routes online, end to end: the route commands its turnouts and
// signals through the dispatcher, the router, the device and the real
// driver plugin as bytes onto a pseudo-terminal where the command-station
// simulator answers; the route waits for the reported positions, draws the
// turnout when it stands, and the aspects show when they are reported. Its
// contacts are armed, and the simulated train on the last one releases the
// route. A turnout shown in base position by "Alles in Grundstellung" but
// lying the other way on the layout is commanded. With an Intellibox (P50X)
// and with the P50 interface; and a route found by the search after a click
// on its start signal in operation.

#include "Testumgebung.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsKontakt.h"
#include "automation/clsRueckmeldung.h"
#include "automation/clsZugbox.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colWeichenSollstellungen.h"
#include "interlocking/colWeichenadressen.h"
#include "trains/clsZug.h"

#include <QAction>
#include <QLabel>

#include <memory>

namespace {

// A line from the box B1 past the "Einfahrsignal" S1 (addresses 13 and 14)
// and the turnout W1 (address 12, back to its branch on release) into the
// box B2 before S2; contacts 1 and 2 on the way.
const char* SimulatorPlan = R"(
    .      .  .  .       .      28     24
    124:B1 .  .  130:S1  24:K1  4:W1   24   24:K2 124:B2 . . 130:S2 24
    S1: typ=2 adresse=13 adresse2=14
    S2: typ=0 adresse=15
    W1: adresse=12 lage=1 soll=0 nach=1
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";
}

class tst_FahrstrasseSimulator : public QObject
{
    Q_OBJECT

private:
    clsTestZentralen z{3, 4};
    std::unique_ptr<clsTestGleisplan> plan;
    clsGleisbild* gb = nullptr;

    clsSenden* Router() { return z.Router(); }
    clsTestWeichensteuerung* W() { return z.app->Weichen(); }
    clsTestGleisplan& P() { return *plan; }
    colFahrstrassenliste* Liste() { return (*z.app)->Fahrstrassen()->Fahrstrassenliste(); }

    // The layout, shown in manual operation, and the device online.
    void Verbinden(qint32 nr, qint16 typ, qint32 port)
    {
        z.Neu(nr, typ, true, port);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        gb = P().Gleisbild(QString::fromUtf8(SimulatorPlan));
        gb->Anzeigen();
        (*z.app)->setModus(11);
        (*z.app)->Settings()->setFreimeldezeit(1);
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        z.m->Leeren();
        z.ib->Leeren();
    }

    // The route S1 to S2, drawing only the turnout (see NurZeichnen).
    clsFarhrstasse* Setzen()
    {
        clsFarhrstasse* fs =
            Liste()->Item(P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S2")})));
        P().NurZeichnen(fs, {QStringLiteral("W1")});
        fs->Eintragen(false, false);
        return fs;
    }

    qint32 Weichenfarbe()
    {
        clsElemente* e = P().Element(QStringLiteral("W1"));
        return gb->FormVorhanden()->picGleise()->Point(e->x() * 21 + 1, e->y() * 21 + 10);
    }
    int Wartend(qint16 adresse)
    {
        clsWeichenadresse* e = W()->Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse));
        return e ? e->WartendeFSn()->Count() : 0;
    }
    QList<QByteArray> IBWeichen() const { return z.ib->Befehle(0x90); }
    // After the release by the train: the start signal goes to stop at
    // once; W1, which the train's tail may still be on, goes back to its
    // branch only once the train has left the contact behind it and the
    // free-report delay is over.
    void Freimelden()
    {
        QTRY_COMPARE(IBWeichen().size(), 1);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 13, 0x40}));
        W()->Sperrenkontrolle();
        QTest::qWait(1500);
        W()->Sperrenkontrolle();
        QCOMPARE(IBWeichen().size(), 1);
        // The free-report delay counts on the program clock, which stands
        // from here and is moved on by hand: half of it cannot have passed
        // however long the busy machine makes a wait.
        clsUhr::Stellen(clsUhr::JetztGenau());
        z.ib->ib.Kontakt(1, false);
        z.ib->ib.Kontakt(2, false);
        QTRY_VERIFY(!Router()->EingangGesetzt(2));
        W()->Sperrenkontrolle();
        clsUhr::Vorstellen(500);
        QTest::qWait(50);
        W()->Sperrenkontrolle();
        QVERIFY(Stationstakt::LeitungAbwarten());
        QCOMPARE(IBWeichen().size(), 1);
        clsUhr::Vorstellen(600);
        W()->Sperrenkontrolle();
        QTRY_COMPARE(IBWeichen().size(), 2);
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 12, 0xC0}));
    }
    // Turnout commands for an address that reached the P50 interface:
    // "34" (red, output False) or "33" (green, output True).
    QStringList MaerklinWeichen(int adresse) const
    {
        QStringList b;
        for (const QByteArray& x : z.m->Befehle())
            if (x.size() == 2 && (quint8(x.at(0)) == 33 || quint8(x.at(0)) == 34) && quint8(x.at(1)) == adresse)
                b << QString::number(quint8(x.at(0)));
        return b;
    }

    // The turnout and signal commands that reached the P50 interface, in
    // order: address and "34" (red, output False) or "33" (green).
    QStringList MaerklinSchaltungen() const
    {
        QStringList b;
        for (const QByteArray& x : z.m->Befehle())
            if (x.size() == 2 && (quint8(x.at(0)) == 33 || quint8(x.at(0)) == 34))
                b << QStringLiteral("%1:%2").arg(quint8(x.at(1))).arg(quint8(x.at(0)));
        return b;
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
        clsUhr::Freigeben();
    }

    // The turnout lies on its branch: the route commands it straight, waits
    // for the report and draws it then; the start signal is commanded to
    // proceed and shows it when reported; the contacts are armed and the
    // last one, passed by the train, releases the route, which puts the
    // signal back to stop, and the turnout to its release position once the
    // free-report delay is over.
    void intellibox()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, z.IntelliboxPort);
        const qint32 vorher = Weichenfarbe();
        clsFarhrstasse* fs = Setzen();
        QPointer<clsFarhrstasse> route = fs;

        // Online a command shows nothing: the route waits for the report.
        QCOMPARE(fs->WeichenSollstellungen()->Count(), 1);
        QVERIFY(!fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(Wartend(12), 1);
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        QCOMPARE(Weichenfarbe(), vorher);
        // Sent in order: the turnout, then the signal.
        QTRY_COMPARE(IBWeichen().size(), 2);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 12, 0x40}));
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 13, 0xC0}));

        QTRY_VERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(Wartend(12), 0);
        QCOMPARE(Weichenfarbe(), (*z.app)->Settings()->FarbeFahrstrasse());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        // Armed contacts, the last one releases.
        QCOMPARE(Router()->Rueckmeldungen()->Count(), 2);
        QVERIFY(P().Kontakt(QStringLiteral("K2"))->FSAuloesung());
        z.ib->Leeren();
        z.ib->ib.Kontakt(1, true);
        QTest::qWait(300);
        QCOMPARE(Liste()->Count(), 1);
        z.ib->ib.Kontakt(2, true);
        QTRY_COMPARE_WITH_TIMEOUT(Liste()->Count(), 0, Testumgebung::Wache);
        QCOMPARE(Router()->Rueckmeldungen()->Count(), 0);
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug()->Key(), QStringLiteral("Z1"));
        Freimelden();
        QTRY_VERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QTRY_VERIFY(!route);
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    // A command to the turnout still waits at the Intellibox when the route
    // needs the turnout the other way (a click in direct switching just
    // before): the report of that earlier command does not end the route's
    // wait, the report of its own does, and the route stands free.
    void fruehererBefehlNochUnterwegs()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, z.IntelliboxPort);
        W()->Stellen(12, -1, 0, false);
        QPointer<clsFarhrstasse> route = Setzen();
        QTRY_COMPARE(IBWeichen().size(), 3);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 12, 0xC0}));
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 12, 0x40}));
        QCOMPARE(IBWeichen().at(2), Bytes({0x78, 0x90, 13, 0xC0}));
        QTRY_VERIFY_WITH_TIMEOUT(route && route->Frei(), Testumgebung::Wache);
        QVERIFY(route->WeichenSollstellungen()->Item(1)->StellungOK());
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(Wartend(12), 0);
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    // In manual operation a click on the start signal finds the route and
    // sets it: the same bytes, the reports awaited, and the train on the
    // last contact releases it and is handed to the target box.
    void klickSuchtUndStellt()
    {
        // The simulator keeps its contacts from the tests before: free.
        z.ib->ib.Kontakt(1, false);
        z.ib->ib.Kontakt(2, false);
        Verbinden(17, clsGeraet::IntelliboxGeraet, z.IntelliboxPort);
        clsElemente* s1 = P().Element(QStringLiteral("S1"));
        gb->Click(s1->x(), s1->y(), 0, 1);
        const QString key = P().Element(QStringLiteral("B1"))->VollerKey();
        QPointer<clsFarhrstasse> fs = Liste()->Item(key);
        QVERIFY(fs);
        QCOMPARE(P().Namen(fs->FsSchritte()),
                 (QStringList{"S1", "E002001", "K1", "W1", "E006001", "K2", "B2", "E009001", "B2", "S2"}));
        QCOMPARE(Wartend(12), 1);
        QTRY_COMPARE(IBWeichen().size(), 2);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 12, 0x40}));
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 13, 0xC0}));
        QTRY_VERIFY(fs && fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(Weichenfarbe(), (*z.app)->Settings()->FarbeFahrstrasse());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QCOMPARE(Router()->Rueckmeldungen()->Count(), 2);
        QVERIFY(fs && !fs->Aufgeloest());

        z.ib->Leeren();
        z.ib->ib.Kontakt(1, true);
        z.ib->ib.Kontakt(2, true);
        QTRY_COMPARE_WITH_TIMEOUT(Liste()->Count(), 0, Testumgebung::Wache);
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug()->Key(), QStringLiteral("Z1"));
        QVERIFY(!P().Box(QStringLiteral("B1"))->Zug());
        Freimelden();
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QTRY_VERIFY(!fs);
        QVERIFY(z.dialoge->Meldungen().isEmpty());
        z.ib->ib.Kontakt(1, false);
        z.ib->ib.Kontakt(2, false);
    }

    // "Alles in Grundstellung" shows the turnout straight while the layout
    // has it on its branch. The route that needs it straight commands it
    // all the same, and draws it when the report comes.
    void grundstellungUndLage()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, z.IntelliboxPort);
        // On the layout and on the diagram: the branch.
        W()->StellungAendern(P().Element(QStringLiteral("W1")), -1, false);
        QTRY_COMPARE(IBWeichen().size(), 1);
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0xC0}));
        QTest::qWait(200);
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());

        // The base position of W1 is its release position: the branch. Set
        // it straight for this case.
        P().Weiche(QStringLiteral("W1"))->setNachAufloesenStellung(0);
        z.fenster->Menueeintrag(QStringLiteral("mnuExtra"), 72)->trigger();
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QTest::qWait(200);
        z.ib->Leeren();

        clsFarhrstasse* fs = Setzen();
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0x40}));
        QTRY_VERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(Weichenfarbe(), (*z.app)->Settings()->FarbeFahrstrasse());

        // Once commanded, the next setting trusts the shown position.
        z.ib->Leeren();
        fs->Eintragen(true, false);
        QTest::qWait(300);
        for (const QByteArray& b : IBWeichen())
            QVERIFY(quint8(b.at(2)) != 12);
    }

    // A turnout switched without a connection is only shown, and the
    // status bar says it was not sent. After Connect nobody knows where it
    // lies: the route that needs it where the diagram shows it commands it
    // all the same, before its signal. Once both are reported, setting the
    // route again commands neither of them.
    void ohneVerbindungGestellt()
    {
        z.Neu(705, clsGeraet::MaerklinInterface, true, z.MaerklinPort);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        gb = P().Gleisbild(QString::fromUtf8(SimulatorPlan));
        gb->Anzeigen();
        (*z.app)->setModus(11);
        clsElemente* w1 = P().Element(QStringLiteral("W1"));
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        gb->Click(qint16(w1->x()), qint16(w1->y()), 0, 1);
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Keine Verbindung: Weiche 12 rot nur im Gleisbild gestellt, nicht gesendet."));

        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        QTest::qWait(200);
        QVERIFY(MaerklinSchaltungen().isEmpty());
        clsFarhrstasse* fs = Setzen();
        QTRY_COMPARE(MaerklinSchaltungen(), (QStringList{"12:34", "13:33"}));
        QTRY_VERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        z.m->Leeren();
        fs->Eintragen(true, false);
        QTest::qWait(300);
        QCOMPARE(MaerklinSchaltungen(), QStringList());
    }

    // Connected anew, the program knows no turnout: a route still set
    // commands its turnout and its signal again. A route released without
    // a connection put its signal to stop only on the diagram: the next
    // connect sends the stop; the turnout's release position stays unsent.
    // After the station was lost the main signals get their stop aspects
    // first, but not the one a set route clears, and none twice.
    void neuVerbunden_data()
    {
        QTest::addColumn<bool>("verloren");
        QTest::newRow("getrennt") << false;
        QTest::newRow("Zentrale verloren") << true;
    }
    void neuVerbunden()
    {
        QFETCH(bool, verloren);
        Verbinden(705, clsGeraet::MaerklinInterface, z.MaerklinPort);
        clsFarhrstasse* fs = Setzen();
        QTRY_COMPARE(MaerklinSchaltungen(), (QStringList{"12:34", "13:33"}));
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        const auto trennen = [&] {
            Router()->setOnline(false);
            if (verloren)
                Router()->GeraetVerloren(Router()->Standardgeraet());
        };
        trennen();
        z.m->Leeren();
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        // S2, the route's end, goes to stop before the route's commands.
        const QStringList wieder = verloren ? QStringList{"15:34", "12:34", "13:33"} : QStringList{"12:34", "13:33"};
        QTRY_COMPARE(MaerklinSchaltungen(), wieder);
        QTest::qWait(300);
        QCOMPARE(MaerklinSchaltungen(), wieder);

        Router()->setOnline(false);
        Liste()->Remove(fs->Key(), true);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        trennen();
        z.m->Leeren();
        Router()->setOnline(true);
        const QStringList halt = verloren ? QStringList{"13:34", "15:34"} : QStringList{"13:34"};
        QTRY_COMPARE(MaerklinSchaltungen(), halt);
        QTest::qWait(300);
        QCOMPARE(MaerklinSchaltungen(), halt);
    }

    // The Intellibox reports the turnout moved at its own keyboard: the
    // start signal goes to stop at once, the status bar names the turnout
    // and where it went, and the route stays set without turning it back.
    // Moved back there, the route clears again.
    void anDerZentraleUmgestellt()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, z.IntelliboxPort);
        clsFarhrstasse* fs = Setzen();
        QTRY_COMPARE(IBWeichen().size(), 2);
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY(fs->Frei());
        z.ib->Leeren();

        QCOMPARE(z.ib->ib.Handbefehl(QStringLiteral("weiche 12 gruen")), QStringLiteral("Weiche 12 grün gemeldet"));
        QTRY_VERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QTRY_COMPARE(IBWeichen().size(), 1);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 13, 0x40}));
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("An der Zentrale umgestellt: Weiche 12 grün. Die Fahrstraße, die sie hält, zeigt "
                                "Halt, bis die Weiche wieder richtig gemeldet wird."));
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QCOMPARE(Liste()->Count(), 1);
        QVERIFY(!fs->Aufgeloest());

        z.ib->ib.Handbefehl(QStringLiteral("weiche 12 rot"));
        QTRY_COMPARE(IBWeichen().size(), 2);
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 13, 0xC0}));
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY(z.SchaltungenAbwarten());
        // Nothing turned W1 meanwhile.
        for (const QByteArray& b : IBWeichen())
            QVERIFY(quint8(b.at(2)) != 12);
    }

    // The Intellibox lost what its driver still queued (switched off before
    // it went out): nothing was reported. Connected again, the route
    // commands its turnout once and its signal after it.
    void neuVerbundenUnbeantwortet()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, z.IntelliboxPort);
        Setzen();
        Router()->setOnline(false);
        z.ib->Leeren();
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        QTRY_COMPARE(IBWeichen().size(), 2);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 12, 0x40}));
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 13, 0xC0}));
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY(z.SchaltungenAbwarten());
        QCOMPARE(IBWeichen().size(), 2);
    }

    // The same with the P50 interface: its bytes for the turnout (red
    // for straight) and the signal's first address (green for proceed).
    void maerklin()
    {
        Verbinden(705, clsGeraet::MaerklinInterface, z.MaerklinPort);
        clsFarhrstasse* fs = Setzen();
        QTRY_COMPARE(MaerklinWeichen(12), QStringList{"34"});
        QTRY_COMPARE(MaerklinWeichen(13), QStringList{"33"});
        QTRY_VERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(z.m->m.Weiche(12), 0);
        QCOMPARE(Weichenfarbe(), (*z.app)->Settings()->FarbeFahrstrasse());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_FahrstrasseSimulator)
#include "tst_FahrstrasseSimulator.moc"
