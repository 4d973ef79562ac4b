// The devices with the real driver plugins against the command-station
// simulator on a pseudo-terminal, from the main window: going online and
// offline, locomotive commands as bytes on the line, stop and go to every
// device, s88 contacts in the feedback registry with the delayed free report,
// devices that fail to connect, and a command station that goes away while
// connected.

#include "Leerlauf.h"
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "tests/drivers/TreiberTestbett.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsUhr.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsKontakt.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colFreiMeldungen.h"
#include "comm/colGeraete.h"
#include "comm/ui/frmIBConnect.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "locos/clsLoksteuerung.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidgetItem>

#include <memory>

namespace {
constexpr qint32 MaerklinPort = 3;
constexpr qint32 IntelliboxPort = 4;
constexpr qint32 FehlenderMaerklinPort = 7;
constexpr qint32 FehlenderIntelliboxPort = 8;
// The Pellora driver serves the ports 1 to 4 only.
constexpr qint32 VerlustPort = 1;

// The scripted dialogs; a message may stay open for a while with the event
// loop running, as the program's message boxes do.
class clsModaleSkriptDialoge : public clsSkriptDialoge
{
public:
    int OffenMs = 0;
    Antwort Meldung(const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel) override
    {
        const Antwort antwort = clsSkriptDialoge::Meldung(text, knoepfe, symbol, titel);
        if (OffenMs > 0)
            QTest::qWait(OffenMs);
        return antwort;
    }
};
}

class tst_GeraeteSimulator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsModaleSkriptDialoge> dialoge;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
    clsGleisbild* gb = nullptr;

    clsSenden* Router() { return (*app)->Senden(); }

    clsGeraet* Neu(qint32 nr, qint16 typ, bool standard, qint32 port)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setDefaultgeraet(standard);
        g->setPort(port);
        g->setBaudrate(19200);
        g->setBezeichnung(typ == clsGeraet::MaerklinInterface ? QStringLiteral("Märklin") : QStringLiteral("IB"));
        return g;
    }

    clsKontakt* Strecke(int x, int modul, int nr)
    {
        QString key = colElemente::Schluessel(x, 1);
        clsElemente* e = gb->Elemente()->Add(key, qint16(24), qint16(x), qint16(1), gb);
        auto neu = std::make_unique<clsKontakt>();
        neu->setKontaktTyp(1);
        neu->setModul(qint16(modul));
        neu->setKontaktNr(qint16(nr));
        clsKontakt* k = neu.get();
        e->setKontakt(std::move(neu));
        k->setPClass(e);
        k->setInterfaceNr(0);
        return k;
    }

    bool Verbunden(bool online)
    {
        return fenster->Schaltflaeche(QStringLiteral("Disconnect"))->isVisible() == online
               && fenster->Schaltflaeche(QStringLiteral("Connect"))->isVisible() == !online
               && fenster->Schaltflaeche(QStringLiteral("Stop"))->isEnabled() == online
               && fenster->Schaltflaeche(QStringLiteral("Go"))->isEnabled() == online
               && fenster->Panel(QStringLiteral("Online"))->property("bild").toString()
                      == (online ? QStringLiteral("Online") : QStringLiteral("Offline"))
               && fenster->Menueeintrag(QStringLiteral("mnuExtra"), 30)->text()
                      == (online ? QStringLiteral("Trennen") : QStringLiteral("Verbinden"))
               && fenster->Menueeintrag(QStringLiteral("mnuExtra"), 40)->isEnabled() == online
               && fenster->timZentral()->Laeuft();
    }

    // Frees a section whose input went clear: the report waits for its
    // delay (3 s) while the clock runs on and the interface keeps reporting.
    void Freimelden(clsKontakt* k, qint16 nummer)
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            Router()->Rueckmelder()->FreiMeldungen()->Item(colFreiMeldungen::SchluesselVon(nummer)), Testumgebung::Wache);
        for (int sekunde = 1; sekunde <= 3; ++sekunde) {
            QTest::qWait(250);
            clsUhr::Vorstellen(1000);
            QTest::qWait(60);
            QVERIFY2(k->Belegt(), qPrintable(QStringLiteral("frei nach %1 s").arg(sekunde)));
        }
        QTest::qWait(250);
        clsUhr::Vorstellen(1000);
        QTRY_VERIFY_WITH_TIMEOUT(!k->Belegt(), Testumgebung::Wache);
    }

private Q_SLOTS:
    void initTestCase()
    {
        dialoge = std::make_unique<clsModaleSkriptDialoge>();
        m = std::make_unique<clsTestMaerklin>();
        QVERIFY(m->Starten(MaerklinPort));
        ib = std::make_unique<clsTestIntellibox>(2400);
        QVERIFY(ib->Starten(IntelliboxPort));
        clsSerielleSchnittstelle::setGeraetepfad(FehlenderMaerklinPort, FehlendesGeraet(FehlenderMaerklinPort));
        clsSerielleSchnittstelle::setGeraetepfad(FehlenderIntelliboxPort, FehlendesGeraet(FehlenderIntelliboxPort));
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
            for (const QString& abschnitt : {QStringLiteral("Geräte"), QStringLiteral("Gerät1"),
                                             QStringLiteral("Gerät2"), QStringLiteral("Rückmeldung")})
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        dialoge->Anfragen.clear();
        dialoge->OffenMs = 0;
        app = std::make_unique<clsTestAnwendung>();
        fenster = std::make_unique<mdiKelm>();
        fenster->setParentClass(app->Anwendung());
        gb = app->NeuesGleisbild(1234, QStringLiteral("Bahnhof"));
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        m->Leeren();
        ib->Leeren();
    }

    void cleanup()
    {
        if (app)
            Router()->setOnline(false);
        app.reset();
        fenster.reset();
        clsUhr::Freigeben();
    }

    void maerklinVomHauptfenster()
    {
        Router()->setS88Module(2);
        Neu(705, clsGeraet::MaerklinInterface, true, MaerklinPort);
        clsKontakt* k = Strecke(1, 2, 1);
        clsRueckmeldung* r = Router()->Rueckmeldungen()->Add(k, QStringLiteral("FS"));

        fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(Router()->Online());
        QVERIFY(Verbunden(true));
        QCOMPARE(fenster->Panel(QStringLiteral("Online"))->toolTip(), QStringLiteral("Verbunden"));
        QVERIFY(dialoge->Meldungen().isEmpty());

        // A locomotive command through the locomotive registry.
        Router()->LokSteuerung()->Steuern(5, 5, true, true, false, false, false, false, false);
        QTRY_VERIFY(m->Befehle().contains(Bytes({21, 5})));
        QTRY_VERIFY(m->Befehle().contains(Bytes({64, 5})));
        QCOMPARE(m->m.Fahrstufe(5), 5);
        QVERIFY(m->m.Licht(5));

        // Stop and go from the toolbar.
        fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        QTRY_VERIFY(!m->Befehle().isEmpty() && m->Befehle().last() == Bytes({97}));
        fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        QTRY_VERIFY(m->Befehle().last() == Bytes({96}));
        QVERIFY(m->m.Strom());

        // Contact 1 of module 2 is number 17: occupied in the registry, its
        // registration fires, and the tree shows it under the device.
        m->m.Kontakt(17, true);
        QTRY_VERIFY_WITH_TIMEOUT(k->Belegt(), Testumgebung::Wache);
        QVERIFY(r->WurdeAusgeloest());
        QTreeWidgetItem* geraet = fenster->Knoten(QStringLiteral("Gerät705"));
        QVERIFY(geraet);
        // The contact names the default device (0), which stands for 705.
        QCOMPARE(geraet->text(0), QStringLiteral("Märklin"));
        QCOMPARE(k->InterfaceNr(), qint16(705));
        QTreeWidgetItem* nummer = fenster->Knoten(QStringLiteral("RM0017"));
        QVERIFY(nummer);
        QCOMPARE(nummer->parent(), fenster->Knoten(QStringLiteral("Rückmelder705")));
        QCOMPARE(fenster->Knotentext(fenster->Kinder(QStringLiteral("RM0017")).value(0)),
                 QStringLiteral("Bahnhof X:1 Y:1"));

        // Free after the delay, though the interface keeps reporting.
        m->m.Kontakt(17, false);
        Freimelden(k, 17);

        // A double-click on the connection panel takes it offline.
        QTest::mouseDClick(fenster->Panel(QStringLiteral("Online")), Qt::LeftButton);
        QVERIFY(!Router()->Online());
        QVERIFY(Verbunden(false));
        QVERIFY(!Router()->Geraete()->Item(1)->MaerklinTreiber());
    }

    void beideArten()
    {
        Neu(705, clsGeraet::MaerklinInterface, false, MaerklinPort);
        Neu(17, clsGeraet::IntelliboxGeraet, true, IntelliboxPort);
        clsKontakt* k = Strecke(1, 1, 3);

        // The connection window shows the driver's progress while it works.
        QStringList angezeigt;
        QTimer beobachter;
        connect(&beobachter, &QTimer::timeout, this, [&angezeigt] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* f = qobject_cast<frmIBConnect*>(w); f && f->isVisible() && f->IB())
                    angezeigt << f->lblStatus->text();
            }
        });
        beobachter.start(20);
        fenster->Menueeintrag(QStringLiteral("mnuExtra"), 30)->trigger();
        beobachter.stop();
        QVERIFY(Router()->Online());
        QVERIFY(Verbunden(true));
        QVERIFY2(!angezeigt.isEmpty(), "Das Verbindungsfenster wurde nicht gezeigt");
        QCOMPARE(fenster->Panel(QStringLiteral("XYPos"))->text(), QStringLiteral("Initialization complete!"));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmIBConnect*>(w) || !w->isVisible());

        // Commands go to the default device: the Intellibox.
        m->Leeren();
        ib->Leeren();
        Router()->LokSteuerung()->Steuern(3, 7, false, true, false, true, false, false, false);
        QCOMPARE(ib->Befehle(0x80), (QList<QByteArray>{Bytes({0x78, 0x80, 3, 0, 63, 0xF2})}));
        QTest::qWait(50);
        QVERIFY(m->Befehle().isEmpty());

        // Stop and go reach both lines.
        fenster->Menueeintrag(QStringLiteral("mnuExtra"), 40)->trigger();
        QCOMPARE(ib->Befehle(0xA6).size(), 1);
        QTRY_VERIFY(!m->Befehle().isEmpty() && m->Befehle().last() == Bytes({97}));
        QVERIFY(!ib->ib.Strom() && !m->m.Strom());
        fenster->Menueeintrag(QStringLiteral("mnuExtra"), 42)->trigger();
        QCOMPARE(ib->Befehle(0xA7).size(), 1);
        QTRY_VERIFY(m->Befehle().last() == Bytes({96}));
        QVERIFY(ib->ib.Strom() && m->m.Strom());

        // The Intellibox reports its feedback as events.
        ib->ib.Kontakt(3, true);
        QTRY_VERIFY_WITH_TIMEOUT(k->Belegt(), Testumgebung::Wache);
        ib->ib.Kontakt(3, false);
        Freimelden(k, 3);

        fenster->Schaltflaeche(QStringLiteral("Disconnect"))->trigger();
        QVERIFY(!Router()->Online());
        QVERIFY(Verbunden(false));
        QVERIFY(!Router()->Geraete()->Item(1)->Online() && !Router()->Geraete()->Item(2)->Online());
    }

    void zentraleGehtVerloren_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("meldung");
        // Whether the loss is found by a locomotive command (else by the
        // driver's poll or the idle event loop).
        QTest::addColumn<bool>("imBefehl");
        const QString maerklin = QStringLiteral("Die Verbindung zum Interface an 'COM%1' (%2) ist abgebrochen!\n"
                                                "Überprüfen Sie den Anschluss und verbinden Sie danach neu!");
        const QString ib = QStringLiteral("Die Verbindung zur Intellibox an 'COM%1' (%2) ist abgebrochen!\n"
                                          "Überprüfen Sie den Anschluss und verbinden Sie danach neu!");
        QTest::newRow("Märklin") << int(clsGeraet::MaerklinInterface) << maerklin << false;
        QTest::newRow("Märklin, im Lokbefehl") << int(clsGeraet::MaerklinInterface) << maerklin << true;
        QTest::newRow("Intellibox") << int(clsGeraet::IntelliboxGeraet) << ib << false;
        QTest::newRow("Intellibox, im Lokbefehl") << int(clsGeraet::IntelliboxGeraet) << ib << true;
    }
    void zentraleGehtVerloren()
    {
        // The other side of the pseudo-terminal is closed while connected:
        // one German message, the controls offline, nothing spins, and the
        // connect command works again once a command station is back. The
        // message stays open a while, with the event loop running.
        QFETCH(int, typ);
        QFETCH(QString, meldung);
        QFETCH(bool, imBefehl);
        dialoge->OffenMs = 300;
        const bool maerklin = typ == clsGeraet::MaerklinInterface;
        auto starten = [maerklin]() -> std::unique_ptr<clsZentralenSimulator> {
            std::unique_ptr<clsZentralenSimulator> sim;
            if (maerklin)
                sim = std::make_unique<clsZentralenSimulator>(std::make_unique<clsSimMaerklin>());
            else
                sim = std::make_unique<clsZentralenSimulator>(std::make_unique<clsSimIntellibox>(2400));
            if (!sim->Starten())
                return nullptr;
            clsSerielleSchnittstelle::setGeraetepfad(VerlustPort, sim->Pfad());
            clsSerielleSchnittstelle::setOhneCTSEingestellt(VerlustPort, true);
            return sim;
        };
        auto lokBefehle = [maerklin](clsZentralenSimulator& sim) {
            return maerklin ? int(sim.Als<clsSimMaerklin>().BefehleOhneAbfragen().count(Bytes({5, 3})))
                            : int(sim.Als<clsSimIntellibox>().BefehleOhneAbfragen().count(
                                  Bytes({0x78, 0x80, 3, 0, 45, 0xC0})));
        };
        std::unique_ptr<clsZentralenSimulator> sim = starten();
        QVERIFY(sim);
        clsGeraet* g = Neu(705, qint16(typ), true, VerlustPort);
        fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(Router()->Online());
        QVERIFY(Verbunden(true));
        Router()->LokSteuerung()->Steuern(3, 5, true, false, false, false, false, false, false);
        QTRY_COMPARE(lokBefehle(*sim), 1);
        QVERIFY(dialoge->Meldungen().isEmpty());
        const QString pfad = sim->Pfad();

        sim->Beenden();
        if (imBefehl) {
            Router()->LokSteuerung()->Steuern(3, 4, true, false, false, false, false, false, false);
            QVERIFY(!Router()->Online());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!Router()->Online(), Testumgebung::Wache);
        QVERIFY(!g->Online());
        QVERIFY(Verbunden(false));
        QCOMPARE(fenster->Panel(QStringLiteral("Online"))->toolTip(), QStringLiteral("Nicht Verbunden"));
        QCOMPARE(dialoge->Meldungen(), QStringList{meldung.arg(VerlustPort).arg(pfad)});

        // Nothing spins; commands find the router offline and say nothing.
        const double runden = Leerlauf::RundenJeTakt();
        QVERIFY2(runden < Leerlauf::Ruhig,
                 qPrintable(QStringLiteral("%1 Runden der Ereignisschleife je Takt").arg(runden)));
        Router()->LokSteuerung()->Steuern(3, 6, true, false, false, false, false, false, false);
        QTest::qWait(100);
        QCOMPARE(dialoge->Meldungen().size(), 1);
        QVERIFY(!g->MaerklinTreiber() && !g->IntelliboxTreiber());

        // The command station is back on the port: connect again.
        sim = starten();
        QVERIFY(sim);
        fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(Router()->Online());
        QVERIFY(Verbunden(true));
        Router()->LokSteuerung()->Steuern(3, 0, true, false, false, false, false, false, false);
        Router()->LokSteuerung()->Steuern(3, 5, true, false, false, false, false, false, false);
        QTRY_COMPARE(lokBefehle(*sim), 1);
        QCOMPARE(dialoge->Meldungen().size(), 1);
        Router()->setOnline(false);
        sim.reset();
    }

    void fehlendeGeraete()
    {
        Neu(705, clsGeraet::MaerklinInterface, false, FehlenderMaerklinPort);
        Neu(17, clsGeraet::IntelliboxGeraet, true, FehlenderIntelliboxPort);
        fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(!Router()->Online());
        // The timer runs, the controls show offline, and each driver's
        // message was shown through the program's dialogs.
        QVERIFY(Verbunden(false));
        QCOMPARE(dialoge->Meldungen().size(), 2);
        // Neither is an unexpected error: each names the path that is not
        // there, its port, and where the path is set.
        QCOMPARE(dialoge->Meldungen().at(0), SchnittstelleFehlt(FehlenderMaerklinPort,
                                                                FehlendesGeraet(FehlenderMaerklinPort)));
        // The Intellibox driver of Pellora serves the ports 1 to 4 only.
        QVERIFY2(dialoge->Meldungen().at(1).contains(QStringLiteral(" gibt es nicht. Ihren Pfad tragen Sie unter "
                                                                    "'Einstellungen' im Menü 'Extras', Seite 'Geräte', "
                                                                    "beim Gerät als 'Gerätedatei:' ein.\nVersuchen Sie "
                                                                    "evtl. einen anderen COM-Port")),
                 qPrintable(dialoge->Meldungen().at(1)));
        QVERIFY(!Router()->Geraete()->Item(1)->Online() && !Router()->Geraete()->Item(2)->Online());
    }
};

RALVENTO_TEST_MAIN(tst_GeraeteSimulator)
#include "tst_GeraeteSimulator.moc"
