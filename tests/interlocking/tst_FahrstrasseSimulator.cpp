// Setting routes online, end to end: the route commands its turnouts and
// signals through the dispatcher, the router, the device and the real
// driver plugin as bytes onto a pseudo-terminal where the command-station
// simulator answers; the route waits for the reported positions, draws the
// turnout when it stands, and the aspects show when they are reported. Its
// contacts are armed, and the simulated train on the last one releases the
// route. A turnout shown in base position by "Alles in Grundstellung" but
// lying the other way on the layout is commanded. With an Intellibox (P50X)
// and with the P50 interface.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"
#include "tests/drivers/TreiberTestbett.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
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

#include <memory>

namespace {
constexpr qint32 SimMaerklinPort = 3;
constexpr qint32 SimIntelliboxPort = 4;

// A line from the box B1 past the "Einfahrsignal" S1 (addresses 13 and 14)
// and the turnout W1 (address 12, back to its branch on release) into the
// box B2 before S2; contacts 1 and 2 on the way.
const char* SimulatorPlan = R"(
    .      .  .  .       .      28     24
    124:B1 .  .  130:S1  24:K1  4:W1   24   24:K2 124:B2 . . 130:S2 24
    S1: typ=2 adresse=13 adresse2=14
    S2: typ=0 adresse=15
    W1: adresse=12 lage=1 soll=0 nach=1
    K1: kontakt=1/1
    K2: kontakt=1/2
    B1: zug=Z1
)";
}

class tst_FahrstrasseSimulator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
    std::unique_ptr<clsTestGleisplan> plan;
    clsGleisbild* gb = nullptr;

    clsSenden* Router() { return (*app)->Senden(); }
    clsTestWeichensteuerung* W() { return app->Weichen(); }
    clsTestGleisplan& P() { return *plan; }
    colFahrstrassenliste* Liste() { return (*app)->Fahrstrassen()->Fahrstrassenliste(); }

    clsGeraet* Neu(qint32 nr, qint16 typ, qint32 port)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setDefaultgeraet(true);
        g->setPort(port);
        g->setBaudrate(2400);
        g->setBezeichnung(QStringLiteral("Zentrale"));
        return g;
    }

    // The layout, shown in manual operation, and the device online.
    void Verbinden(qint32 nr, qint16 typ, qint32 port)
    {
        Neu(nr, typ, port);
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        gb = P().Gleisbild(QString::fromUtf8(SimulatorPlan));
        gb->Anzeigen();
        (*app)->setModus(11);
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        m->Leeren();
        ib->Leeren();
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
    QList<QByteArray> IBWeichen() const { return ib->Befehle(0x90); }
    // Turnout commands for an address that reached the P50 interface:
    // "34" (red, output False) or "33" (green, output True).
    QStringList MaerklinWeichen(int adresse) const
    {
        QStringList b;
        for (const QByteArray& x : m->Befehle())
            if (x.size() == 2 && (quint8(x.at(0)) == 33 || quint8(x.at(0)) == 34) && quint8(x.at(1)) == adresse)
                b << QString::number(quint8(x.at(0)));
        return b;
    }

private Q_SLOTS:
    void initTestCase()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        m = std::make_unique<clsTestMaerklin>();
        QVERIFY(m->Starten(SimMaerklinPort));
        ib = std::make_unique<clsTestIntellibox>(2400);
        QVERIFY(ib->Starten(SimIntelliboxPort));
    }

    void cleanupTestCase()
    {
        ib.reset();
        m.reset();
        dialoge.reset();
    }

    void init()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt :
                 {QStringLiteral("Geräte"), QStringLiteral("Gerät1"), QStringLiteral("Rückmeldung")})
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        modVantrel::RasterX = modVantrel::RasterY = 21;
        dialoge->Anfragen.clear();
        app = std::make_unique<clsTestAnwendung>();
        W()->Schalten = true;
        (*app)->Settings()->setAutosize(false);
        fenster = std::make_unique<mdiKelm>();
        fenster->setParentClass(app->Anwendung());
        fenster->resize(900, 700);
        fenster->show();
        plan = std::make_unique<clsTestGleisplan>(*app);
    }

    void cleanup()
    {
        if (app)
            Router()->setOnline(false);
        plan.reset();
        app.reset();
        fenster.reset();
    }

    // The turnout lies on its branch: the route commands it straight, waits
    // for the report and draws it then; the start signal is commanded to
    // proceed and shows it when reported; the contacts are armed and the
    // last one, passed by the train, releases the route, which puts the
    // signal back to stop and the turnout to its release position.
    void intellibox()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, SimIntelliboxPort);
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
        QCOMPARE(Weichenfarbe(), (*app)->Settings()->FarbeFahrstrasse());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));

        // Armed contacts, the last one releases.
        QCOMPARE(Router()->Rueckmeldungen()->Count(), 2);
        QVERIFY(P().Kontakt(QStringLiteral("K2"))->FSAuloesung());
        ib->Leeren();
        ib->ib.Kontakt(1, true);
        QTest::qWait(300);
        QCOMPARE(Liste()->Count(), 1);
        ib->ib.Kontakt(2, true);
        QTRY_COMPARE_WITH_TIMEOUT(Liste()->Count(), 0, 3000);
        QCOMPARE(Router()->Rueckmeldungen()->Count(), 0);
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        QCOMPARE(P().Box(QStringLiteral("B2"))->Zug()->Key(), QStringLiteral("Z1"));
        QTRY_COMPARE(IBWeichen().size(), 2);
        QCOMPARE(IBWeichen().at(0), Bytes({0x78, 0x90, 13, 0x40}));
        QCOMPARE(IBWeichen().at(1), Bytes({0x78, 0x90, 12, 0xC0}));
        QTRY_VERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QTRY_VERIFY(!route);
        QVERIFY(dialoge->Meldungen().isEmpty());
    }

    // "Alles in Grundstellung" shows the turnout straight while the layout
    // has it on its branch. The route that needs it straight commands it
    // all the same, and draws it when the report comes.
    void grundstellungUndLage()
    {
        Verbinden(17, clsGeraet::IntelliboxGeraet, SimIntelliboxPort);
        // On the layout and on the diagram: the branch.
        W()->StellungAendern(P().Element(QStringLiteral("W1")), -1, false);
        QTRY_COMPARE(IBWeichen().size(), 1);
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0xC0}));
        QTest::qWait(200);
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());

        // The base position of W1 is its release position: the branch. Set
        // it straight for this case.
        P().Weiche(QStringLiteral("W1"))->setNachAufloesenStellung(0);
        fenster->Menueeintrag(QStringLiteral("mnuExtra"), 72)->trigger();
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QTest::qWait(200);
        ib->Leeren();

        clsFarhrstasse* fs = Setzen();
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0x40}));
        QTRY_VERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(Weichenfarbe(), (*app)->Settings()->FarbeFahrstrasse());

        // Once commanded, the next setting trusts the shown position.
        ib->Leeren();
        fs->Eintragen(true, false);
        QTest::qWait(300);
        for (const QByteArray& b : IBWeichen())
            QVERIFY(quint8(b.at(2)) != 12);
    }

    // The same with the P50 interface: its bytes for the turnout (red
    // for straight) and the signal's first address (green for proceed).
    void maerklin()
    {
        Verbinden(705, clsGeraet::MaerklinInterface, SimMaerklinPort);
        clsFarhrstasse* fs = Setzen();
        QTRY_COMPARE(MaerklinWeichen(12), QStringList{"34"});
        QTRY_COMPARE(MaerklinWeichen(13), QStringList{"33"});
        QTRY_VERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(m->m.Weiche(12), 0);
        QCOMPARE(Weichenfarbe(), (*app)->Settings()->FarbeFahrstrasse());
        QTRY_COMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QVERIFY(dialoge->Meldungen().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_FahrstrasseSimulator)
#include "tst_FahrstrasseSimulator.moc"
