// Testmarke: asan
// The router and its devices against driver doubles: the choice of the
// device, online and offline with the connection controls and the central
// timer, the conversions for each kind of driver, the driver's events, and
// what happens when a driver fails, throws or is asked twice, and a driver
// that goes offline on its own because its command station went away.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestHauptfenster.h"
#include "clsTestTreiber.h"

#include "app/clsEinstellungsSpeicher.h"
#include "automation/clsKontakt.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"

#include <memory>

class tst_Geraete : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestTreiberquelle> quelle;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<clsTestHauptfenster> fenster;

    clsSenden* Router() { return (*app)->Senden(); }

    clsGeraet* Neu(qint32 nr, qint16 typ, bool standard, qint32 port = 1)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setDefaultgeraet(standard);
        g->setPort(port);
        g->setBaudrate(19200);
        g->setBezeichnung(QStringLiteral("Gerät %1").arg(nr));
        return g;
    }

    // Entries of the driver protocol with the prefix.
    QStringList Treiber(const QString& praefix) const
    {
        QStringList e;
        for (const QString& s : quelle->Protokoll)
            if (s.startsWith(praefix))
                e << s;
        return e;
    }

    bool Steuerelemente(bool online) const
    {
        return fenster->Sichtbar.value(QStringLiteral("Disconnect")) == online
               && fenster->Sichtbar.value(QStringLiteral("Connect")) == !online
               && fenster->Aktiv.value(QStringLiteral("Go")) == online
               && fenster->Aktiv.value(QStringLiteral("Stop")) == online
               && fenster->PanelBilder.value(QStringLiteral("Online"))
                      == (online ? QStringLiteral("Online") : QStringLiteral("Offline"))
               && fenster->Texte.value({QStringLiteral("mnuExtra"), 30})
                      == (online ? QStringLiteral("Trennen") : QStringLiteral("Verbinden"))
               && fenster->MenueAktiv_.value({QStringLiteral("mnuExtra"), 40}) == online
               && fenster->MenueAktiv_.value({QStringLiteral("mnuExtra"), 42}) == online && fenster->TimerLaeuft;
    }

    clsElemente* Kontakt(clsGleisbild* gb, int x, int y, int modul, int nr)
    {
        QString key = colElemente::Schluessel(x, y);
        clsElemente* e = gb->Elemente()->Add(key, qint16(24), qint16(x), qint16(y), gb);
        e->setMitKontakt(true);
        e->Kontakt()->setKontaktTyp(0);
        e->Kontakt()->setModul(qint16(modul));
        e->Kontakt()->setKontaktNr(qint16(nr));
        return e;
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts without devices in the store.
        {
            const QString app = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(app);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(app))
                clsEinstellungsSpeicher::Loeschen(app, abschnitt);
        }
        dialoge = std::make_unique<clsSkriptDialoge>();
        quelle = std::make_unique<clsTestTreiberquelle>();
        app = std::make_unique<clsTestAnwendung>();
        fenster = std::make_unique<clsTestHauptfenster>();
    }

    void cleanup()
    {
        app.reset();
        fenster.reset();
        quelle.reset();
        dialoge.reset();
        QCOMPARE(clsTestMaerklinTreiber::Lebende, 0);
        QCOMPARE(clsTestIntelliboxTreiber::Lebende, 0);
    }

    void ohneGeraet()
    {
        QStringList timer;
        fenster->BeimTimer = [&timer](bool an) { timer << (an ? QStringLiteral("an") : QStringLiteral("aus")); };
        qint16 wert = 5;
        Router()->Senden(QStringLiteral("Lok"), 3, wert, false, false, false, false, false, false, 0);
        Router()->Weiter();
        Router()->NotAus();
        Router()->setOnline(true);
        QVERIFY(!Router()->Online());
        QVERIFY(Steuerelemente(false));
        QCOMPARE(fenster->PanelTooltips.value(QStringLiteral("Online")), QStringLiteral("Nicht Verbunden"));
        QCOMPARE(timer, (QStringList{QStringLiteral("aus"), QStringLiteral("an")}));
        QVERIFY(quelle->Protokoll.isEmpty());
    }

    void bindenUndLoesen()
    {
        Router()->setS88Module(4);
        Neu(705, clsGeraet::MaerklinInterface, true, 3);
        Neu(17, clsGeraet::IntelliboxGeraet, false, 2);
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        QVERIFY(Steuerelemente(true));
        // The module count, the port and the rate come before switching on.
        QCOMPARE(quelle->Protokoll,
                 (QStringList{"M:neu", "M:S88Module=4", "M:ComPort=3", "M:Online=1", "IB:neu", "IB:ComPort=2",
                              "IB:Baudrate=19200", "IB:Online=1"}));
        // The devices mark the panel connected; the router keeps that.
        QCOMPARE(fenster->PanelTooltips.value(QStringLiteral("Online")), QStringLiteral("Verbunden"));
        // The Intellibox's status texts go to the second panel.
        QCOMPARE(fenster->Panels.value(QStringLiteral("XYPos")), QStringLiteral("Initializing..."));

        quelle->Protokoll.clear();
        Router()->setOnline(false);
        QVERIFY(!Router()->Online());
        QVERIFY(Steuerelemente(false));
        // Each driver is switched off before it goes.
        QCOMPARE(quelle->Protokoll, (QStringList{"M:Online=0", "M:weg", "IB:Online=0", "IB:weg"}));
        QVERIFY(!Router()->Geraete()->Item(1)->MaerklinTreiber());
    }

    void onlineZweimalBehaeltDenTreiber()
    {
        clsGeraet* g = Neu(705, clsGeraet::MaerklinInterface, true);
        Router()->setOnline(true);
        QPointer<::clsMaerklin> erster = g->MaerklinTreiber();
        quelle->Protokoll.clear();
        fenster->Sichtbar.clear();
        Router()->setOnline(true);
        QVERIFY(quelle->Protokoll.isEmpty());
        QCOMPARE(g->MaerklinTreiber(), erster.data());
        QVERIFY(g->Online() && Router()->Online());
        // The controls are set again all the same.
        QVERIFY(Steuerelemente(true));
    }

    void gescheiterterTreiberWirdErsetzt()
    {
        quelle->Verbindet = [](qint32) { return false; };
        clsGeraet* g = Neu(705, clsGeraet::MaerklinInterface, true);
        Router()->setOnline(true);
        QVERIFY(!g->Online() && !Router()->Online());
        // The device keeps the driver that failed ...
        QVERIFY(g->MaerklinTreiber());
        QVERIFY(Steuerelemente(false));
        // ... and replaces it on the next attempt, switching it off first.
        quelle->Verbindet = [](qint32) { return true; };
        quelle->Protokoll.clear();
        Router()->setOnline(true);
        QCOMPARE(quelle->Protokoll,
                 (QStringList{"M:Online=0", "M:weg", "M:neu", "M:S88Module=0", "M:ComPort=1", "M:Online=1"}));
        QVERIFY(g->Online() && Router()->Online());
    }

    void schaltenWaehrendDesVerbindens()
    {
        // While a driver connects (and pumps messages), a second switch of
        // the router or of the device is passed over.
        clsGeraet* g = Neu(17, clsGeraet::IntelliboxGeraet, true, 2);
        int aufrufe = 0;
        quelle->BeimVerbinden = [this, g, &aufrufe] {
            ++aufrufe;
            Router()->setOnline(false);
            Router()->setOnline(true);
            g->setOnline(false);
            g->setOnline(true);
        };
        Router()->setOnline(true);
        QCOMPARE(aufrufe, 1);
        QCOMPARE(quelle->IB.size(), 1);
        QVERIFY(g->Online() && Router()->Online());
        QVERIFY(Steuerelemente(true));
        QCOMPARE(Treiber(QStringLiteral("IB:Online")), QStringList{QStringLiteral("IB:Online=1")});
    }

    void treiberWirftBeimVerbinden()
    {
        Neu(2, clsGeraet::IntelliboxGeraet, false, 2);
        clsGeraet* g = Neu(705, clsGeraet::MaerklinInterface, true);
        g->setBezeichnung(QStringLiteral("Märklin Keller"));
        quelle->Wirft = true;
        Router()->setOnline(true);
        // The timer runs again, the controls show offline, the failure is
        // reported in German, and the other device is connected.
        QVERIFY(!Router()->Online());
        QVERIFY(Steuerelemente(false));
        QCOMPARE(dialoge->Meldungen().size(), 1);
        QVERIFY2(dialoge->Meldungen().first().startsWith(
                     QStringLiteral("Unerwarteter Fehler beim Verbinden des Geräts \u201EMärklin Keller\u201C")),
                 qPrintable(dialoge->Meldungen().first()));
        QVERIFY(dialoge->Meldungen().first().contains(QStringLiteral("Leitung gestört")));
        QVERIFY(Router()->Geraete()->Item(1)->Online());
        // Switching off still reaches both.
        quelle->Protokoll.clear();
        Router()->setOnline(false);
        QVERIFY(Treiber(QStringLiteral("M:")).contains(QStringLiteral("M:Online=0")));
        QVERIFY(!Router()->Geraete()->Item(1)->Online());
    }

    void keinTreiber()
    {
        quelle->Fehler = QStringLiteral("Für die Treiberklasse wurde keine Treiberbibliothek gefunden.");
        Neu(705, clsGeraet::MaerklinInterface, true);
        Router()->setOnline(true);
        QVERIFY(!Router()->Online());
        QVERIFY(Steuerelemente(false));
        QCOMPARE(dialoge->Meldungen(),
                 (QStringList{QStringLiteral("Der Treiber für das Gerät \u201EGerät 705\u201C kann nicht geladen "
                                             "werden.\nFür die Treiberklasse wurde keine Treiberbibliothek gefunden.")}));
        QCOMPARE(dialoge->Anfragen.first().symbol, clsDialoge::Kritisch);
    }

    void standardgeraetScheitertAnderesBleibt()
    {
        quelle->Verbindet = [](qint32 port) { return port != 9; };
        clsGeraet* anderes = Neu(3, clsGeraet::IntelliboxGeraet, false, 2);
        Neu(705, clsGeraet::MaerklinInterface, true, 9);
        Router()->setOnline(true);
        QVERIFY(!Router()->Online());
        QVERIFY(Steuerelemente(false));
        QVERIFY(anderes->Online());
        Router()->setOnline(false);
        QVERIFY(!anderes->Online());
        QVERIFY(!anderes->IntelliboxTreiber());
    }

    void geraeteWahl()
    {
        // No default: commands are dropped, Online keeps its value.
        clsGeraet* a = Neu(2, clsGeraet::MaerklinInterface, false, 1);
        Router()->setOnline(true);
        QVERIFY(a->Online() && !Router()->Online());
        qint16 wert = 3;
        Router()->Senden(QStringLiteral("Lok"), 5, wert, false, false, false, false, false, false, 0);
        QVERIFY(Treiber(QStringLiteral("M:Lok")).isEmpty());

        // Two defaults: the first gets the commands, the last decides Online.
        Router()->setOnline(false);
        clsGeraet* b = Neu(3, clsGeraet::MaerklinInterface, true, 2);
        clsGeraet* c = Neu(4, clsGeraet::IntelliboxGeraet, true, 3);
        quelle->Verbindet = [](qint32 port) { return port != 3; };
        Router()->setOnline(true);
        QVERIFY(b->Online() && !c->Online());
        QVERIFY(!Router()->Online());
        quelle->Protokoll.clear();
        QCOMPARE(Router()->Standardgeraet(), b);
        Router()->Senden(QStringLiteral("Lok"), 5, wert, false, false, false, false, false, false, 0);
        QCOMPARE(quelle->Protokoll, (QStringList{QStringLiteral("M:Lok 5,3,0,0,0,1")}));
        QCOMPARE(quelle->Maerklin.size(), 3);
        QVERIFY(!quelle->Maerklin.at(0)); // the first driver of a went offline
        // A device number selects nothing here.
        quelle->Protokoll.clear();
        Router()->Senden(QStringLiteral("Lok"), 5, wert, false, false, false, false, false, false, 5);
        Router()->Senden(QStringLiteral("Lok"), 5, wert, false, false, false, false, false, false, -3);
        Router()->Senden(QStringLiteral("Weiche"), 5, wert, false, false, false, false, false, false, 999);
        QVERIFY(quelle->Protokoll.isEmpty());
    }

    void maerklinBefehle_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("schalter"); // richtung, funktion, f1..f4 as 0/1
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Lok mit F2 und F4") << "Lok" << 7 << "100101" << "M:Lok 12,7,1,0,10,1";
        QTest::newRow("Lok mit Licht und allen F") << "Lok" << 14 << "011111" << "M:Lok 12,14,0,1,15,1";
        QTest::newRow("Lok 15 bleibt 15") << "Lok" << 15 << "000000" << "M:Lok 12,15,0,0,0,1";
        QTest::newRow("Weiche grün") << "Weiche" << 1 << "000000" << "M:Weiche 12,1,0";
        QTest::newRow("Weiche rot") << "Weiche" << 0 << "000000" << "M:Weiche 12,0,0";
        QTest::newRow("anderes Wort") << "Signal" << 1 << "000000" << "";
    }
    void maerklinBefehle()
    {
        QFETCH(QString, befehl);
        QFETCH(int, wert);
        QFETCH(QString, schalter);
        QFETCH(QString, erwartet);
        Neu(705, clsGeraet::MaerklinInterface, true);
        Router()->setOnline(true);
        quelle->Protokoll.clear();
        qint16 w = qint16(wert);
        const auto an = [&schalter](int i) { return schalter.at(i) == QLatin1Char('1'); };
        Router()->Senden(befehl, 12, w, an(0), an(1), an(2), an(3), an(4), an(5), 0);
        QCOMPARE(quelle->Protokoll, erwartet.isEmpty() ? QStringList() : QStringList{erwartet});
        QCOMPARE(int(w), wert);
    }

    void intelliboxBefehle_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("schalter");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("wertDanach");
        QTest::newRow("Stufe 15 wird 0") << "Lok" << 15 << "000000" << "IB:Lok 3,0,1,0,0,1" << 0;
        QTest::newRow("Stufe 7") << "Lok" << 7 << "110000" << "IB:Lok 3,63,0,1,0,1" << 7;
        QTest::newRow("Stufe 14 mit F1 F3") << "Lok" << 14 << "001010" << "IB:Lok 3,126,1,0,5,1" << 14;
        QTest::newRow("Halt") << "Lok" << 0 << "100001" << "IB:Lok 3,0,0,0,8,1" << 0;
        QTest::newRow("Weiche -1") << "Weiche" << -1 << "000000" << "IB:Weiche 3,1,0,0,0" << -1;
        QTest::newRow("Weiche 1") << "Weiche" << 1 << "000000" << "IB:Weiche 3,1,0,0,0" << 1;
        QTest::newRow("Weiche 0") << "Weiche" << 0 << "000000" << "IB:Weiche 3,0,0,0,0" << 0;
    }
    void intelliboxBefehle()
    {
        QFETCH(QString, befehl);
        QFETCH(int, wert);
        QFETCH(QString, schalter);
        QFETCH(QString, erwartet);
        QFETCH(int, wertDanach);
        Neu(17, clsGeraet::IntelliboxGeraet, true);
        Router()->setOnline(true);
        quelle->Protokoll.clear();
        qint16 w = qint16(wert);
        const auto an = [&schalter](int i) { return schalter.at(i) == QLatin1Char('1'); };
        Router()->Senden(befehl, 3, w, an(0), an(1), an(2), an(3), an(4), an(5), 0);
        QCOMPARE(quelle->Protokoll, QStringList{erwartet});
        // The caller's variable holds the value sent.
        QCOMPARE(int(w), wertDanach);
    }

    void ohneHardwareUndOffline()
    {
        // A device without hardware never goes online; as default it drops
        // the commands.
        clsGeraet* v = Neu(999, clsGeraet::VirtuellesInterface, true);
        Router()->setOnline(true);
        QVERIFY(!v->Online() && !Router()->Online());
        QCOMPARE(fenster->PanelTooltips.value(QStringLiteral("Online")), QStringLiteral("Nicht Verbunden"));
        // An offline device sends nothing, stop and go included.
        clsGeraet* m = Neu(705, clsGeraet::MaerklinInterface, false);
        qint16 w = 1;
        m->Senden(QStringLiteral("Weiche"), 1, w, false, false, false, false, false, false);
        m->Weiter();
        m->NotAus();
        QVERIFY(quelle->Protokoll.isEmpty());
    }

    void nothaltUndWeiterAnAlle()
    {
        Neu(705, clsGeraet::MaerklinInterface, true, 1);
        Neu(17, clsGeraet::IntelliboxGeraet, false, 2);
        Neu(999, clsGeraet::VirtuellesInterface, false, 0);
        Router()->setOnline(true);
        quelle->Protokoll.clear();
        fenster->Protokoll->clear();
        Router()->NotAus();
        QVERIFY(Router()->Angehalten());
        Router()->Weiter();
        QVERIFY(!Router()->Angehalten());
        QCOMPARE(quelle->Protokoll, (QStringList{"M:NotAUS", "IB:NotAUS", "M:Weiter", "IB:Weiter"}));
        // Stop and go change no control; the main window shows the stop
        // while it lasts.
        QCOMPARE(*fenster->Protokoll, (QStringList{"Nothalt NOTHALT", "Nothalt "}));
    }

    void s88Ereignis()
    {
        clsGleisbild* gb = app->NeuesGleisbild();
        Kontakt(gb, 1, 1, 1, 8);
        Kontakt(gb, 2, 1, 1, 9);
        Kontakt(gb, 3, 1, 1, 9);
        Kontakt(gb, 4, 1, 2, 1);
        colRueckmeldungen* liste = Router()->Rueckmeldungen();
        for (int x = 1; x <= 4; ++x)
            QVERIFY(liste->Add(gb->Elemente()->Item(colElemente::Schluessel(x, 1))->Kontakt(), QStringLiteral("FS")));

        clsGeraet* g = Neu(705, clsGeraet::MaerklinInterface, true);
        Router()->setOnline(true);
        Q_EMIT g->MaerklinTreiber()->S88(1, 1, 128);
        // All sixteen inputs of the module, in the order 8, 16, 7, 15, ... 1, 9.
        QStringList erwartet;
        for (int i = 0; i <= 7; ++i) {
            erwartet << QStringLiteral("%1:%2").arg(8 - i).arg(i == 0 ? 1 : 0);
            erwartet << QStringLiteral("%1:%2").arg(16 - i).arg(i == 7 ? 1 : 0);
        }
        QCOMPARE(app->Rueckmelder()->Meldungen, erwartet);
        // The set inputs fire their registrations: both on 9, the one on 8.
        QVERIFY(liste->Item(1)->WurdeAusgeloest());
        QVERIFY(liste->Item(2)->WurdeAusgeloest() && liste->Item(3)->WurdeAusgeloest());
        QVERIFY(!liste->Item(4)->WurdeAusgeloest());

        // Module 2, contact 1 is number 17.
        app->Rueckmelder()->Meldungen.clear();
        Q_EMIT g->MaerklinTreiber()->S88(2, 128, 0);
        QVERIFY(app->Rueckmelder()->Meldungen.contains(QStringLiteral("17:1")));
        QCOMPARE(app->Rueckmelder()->Meldungen.size(), 16);
        QVERIFY(liste->Item(4)->WurdeAusgeloest());
    }

    void maerklinMeldetNurGeaenderteModule()
    {
        // The Märklin interface is polled: an unchanged module passes
        // nothing on, so a section reported free again and again still
        // comes to its free report. The Intellibox reports changes only,
        // and each of its events is passed on.
        clsGeraet* m = Neu(705, clsGeraet::MaerklinInterface, true, 1);
        clsGeraet* ib = Neu(17, clsGeraet::IntelliboxGeraet, false, 2);
        Router()->setOnline(true);
        QStringList& meldungen = app->Rueckmelder()->Meldungen;
        Q_EMIT m->MaerklinTreiber()->S88(1, 128, 0);
        QCOMPARE(meldungen.size(), 16);
        Q_EMIT m->MaerklinTreiber()->S88(1, 128, 0);
        Q_EMIT m->MaerklinTreiber()->S88(1, 128, 0);
        QCOMPARE(meldungen.size(), 16);
        Q_EMIT m->MaerklinTreiber()->S88(2, 128, 0);
        Q_EMIT m->MaerklinTreiber()->S88(1, 0, 0);
        QCOMPARE(meldungen.size(), 48);
        Q_EMIT ib->IntelliboxTreiber()->S88(1, 0, 0);
        Q_EMIT ib->IntelliboxTreiber()->S88(1, 0, 0);
        QCOMPARE(meldungen.size(), 80);
        // After going online again every module counts as new.
        Router()->setOnline(false);
        Router()->setOnline(true);
        Q_EMIT m->MaerklinTreiber()->S88(1, 0, 0);
        QCOMPARE(meldungen.size(), 96);
    }

    void weicheUndLokEreignisse()
    {
        clsGeraet* ib = Neu(17, clsGeraet::IntelliboxGeraet, true, 2);
        clsGeraet* m = Neu(705, clsGeraet::MaerklinInterface, false, 1);
        Router()->setOnline(true);
        Q_EMIT ib->IntelliboxTreiber()->Weiche(12, true);
        Q_EMIT m->MaerklinTreiber()->Weiche(13, false);
        QCOMPARE(app->Weichen()->Stellungen, (QStringList{"12,1,17,1", "13,0,705,1"}));

        quelle->Protokoll.clear();
        Q_EMIT ib->IntelliboxTreiber()->Lok(3, true, false, 0b1010, 99, 0);
        Q_EMIT ib->IntelliboxTreiber()->Lok(4, false, true, 0b0101, 99, 1);
        Q_EMIT ib->IntelliboxTreiber()->Lok(5, true, true, 0, 0, 127);
        QCOMPARE(app->Loks()->Aufrufe, (QStringList{"3,0,1,0,0,1,0,1,1", "4,0,0,1,1,0,1,0,1", "5,126,1,1,0,0,0,0,1"}));
        // A reported state is not sent back.
        QVERIFY(quelle->Protokoll.isEmpty());
    }

    void lokBefehlUeberDieLoksteuerung()
    {
        Neu(17, clsGeraet::IntelliboxGeraet, true, 2);
        Router()->setOnline(true);
        quelle->Protokoll.clear();
        // The registry keeps every step within 0 .. 14: 15 (the direction
        // change of the Märklin scale) goes out as the highest step.
        Router()->LokSteuerung()->Steuern(3, 15, true, true, false, true, false, false, false);
        QCOMPARE(quelle->Protokoll, (QStringList{"IB:Lok 3,126,0,1,2,1"}));
    }

    void treiberGehtWaehrendSeinesEreignisses()
    {
        // A handler inside the driver's event takes the devices offline: the
        // driver is switched off at once and deleted once its event is over.
        clsGeraet* ib = Neu(17, clsGeraet::IntelliboxGeraet, true, 2);
        Router()->setOnline(true);
        QPointer<::Intellibox> treiber = ib->IntelliboxTreiber();
        app->Loks()->BeimSteuern = [this] { Router()->setOnline(false); };
        Q_EMIT treiber->Lok(3, true, false, 0, 0, 5);
        QVERIFY(!ib->Online() && !ib->IntelliboxTreiber());
        QVERIFY(treiber);
        QCOMPARE(Treiber(QStringLiteral("IB:Online=0")).size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!treiber);
    }

    void treiberVerliertSeineZentrale_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("standard");
        // Whether the driver finds the loss inside a command of the router.
        QTest::addColumn<bool>("imBefehl");
        const int m = clsGeraet::MaerklinInterface;
        const int ib = clsGeraet::IntelliboxGeraet;
        QTest::newRow("Märklin, Standardgerät") << m << true << false;
        QTest::newRow("Märklin, Standardgerät, im Weichenbefehl") << m << true << true;
        QTest::newRow("Intellibox, Standardgerät") << ib << true << false;
        QTest::newRow("Intellibox, Standardgerät, im Weichenbefehl") << ib << true << true;
        QTest::newRow("Märklin, kein Standardgerät") << m << false << false;
    }
    void treiberVerliertSeineZentrale()
    {
        QFETCH(int, typ);
        QFETCH(bool, standard);
        QFETCH(bool, imBefehl);
        const bool maerklin = typ == clsGeraet::MaerklinInterface;
        const QString p = maerklin ? QStringLiteral("M:") : QStringLiteral("IB:");
        clsGeraet* anderes = Neu(3, maerklin ? clsGeraet::IntelliboxGeraet : clsGeraet::MaerklinInterface, !standard, 2);
        clsGeraet* g = Neu(705, qint16(typ), standard, 1);
        Router()->setOnline(true);
        QVERIFY(g->Online() && anderes->Online() && Router()->Online());
        QVERIFY(Steuerelemente(true));

        // The driver goes offline on its own and says so in a status text,
        // as the drivers do when their command station goes away.
        QPointer<QObject> treiber = maerklin ? static_cast<QObject*>(g->MaerklinTreiber())
                                             : static_cast<QObject*>(g->IntelliboxTreiber());
        auto verlieren = [maerklin, g] {
            if (maerklin) {
                ::clsMaerklin* t = g->MaerklinTreiber();
                t->setOnline(false);
                Q_EMIT t->Status(QStringLiteral("Verbindung unterbrochen"));
            } else {
                ::Intellibox* t = g->IntelliboxTreiber();
                t->setOnline(false);
                Q_EMIT t->Status(QStringLiteral("Verbindung zur Intellibox unterbrochen"));
            }
        };
        quelle->Protokoll.clear();
        if (imBefehl) {
            if (maerklin)
                quelle->Maerklin.last()->BeimWeichenbefehl = [verlieren](qint16, qint16) { verlieren(); };
            else
                quelle->IB.last()->BeimWeichenbefehl = [verlieren](qint16, bool) { verlieren(); };
            qint16 wert = 1;
            Router()->Senden(QStringLiteral("Weiche"), 7, wert, false, false, false, false, false, false, 0);
        } else {
            verlieren();
        }

        // The device is offline and has let go of the driver without
        // switching it off again; the driver goes once its work is over.
        QVERIFY(!g->Online());
        QVERIFY(!g->MaerklinTreiber() && !g->IntelliboxTreiber());
        QVERIFY(treiber);
        QCOMPARE(Treiber(p + QStringLiteral("Online")), QStringList{p + QStringLiteral("Online=0")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!treiber);
        // A default device takes the router offline, as when it fails to
        // connect; the other device stays connected. The driver has told
        // the user: the router adds no message.
        QCOMPARE(Router()->Online(), !standard);
        QVERIFY(Steuerelemente(!standard));
        if (standard)
            QCOMPARE(fenster->PanelTooltips.value(QStringLiteral("Online")), QStringLiteral("Nicht Verbunden"));
        QVERIFY(anderes->Online());
        QVERIFY(dialoge->Meldungen().isEmpty());

        // Commands for the lost device reach no driver.
        if (standard) {
            quelle->Protokoll.clear();
            qint16 wert = 5;
            Router()->Senden(QStringLiteral("Lok"), 3, wert, false, false, false, false, false, false, 0);
            Router()->Weiter();
            QCOMPARE(quelle->Protokoll, (QStringList{maerklin ? QStringLiteral("IB:Weiter") : QStringLiteral("M:Weiter")}));
        }

        // Connecting again binds a new driver.
        quelle->Protokoll.clear();
        Router()->setOnline(true);
        QVERIFY(g->Online() && anderes->Online() && Router()->Online());
        QVERIFY(Steuerelemente(true));
        QCOMPARE(Treiber(p + QStringLiteral("neu")).size(), 1);
    }

    void entfernenSchaltetVorherAb()
    {
        Neu(705, clsGeraet::MaerklinInterface, true);
        Neu(17, clsGeraet::IntelliboxGeraet, false, 2);
        Router()->setOnline(true);
        quelle->Protokoll.clear();
        Router()->Geraete()->Remove(QStringLiteral("GN705"));
        QCOMPARE(quelle->Protokoll, (QStringList{"M:Online=0", "M:weg"}));
        // The router's end switches the rest off.
        quelle->Protokoll.clear();
        app.reset();
        QCOMPARE(quelle->Protokoll, (QStringList{"IB:Online=0", "IB:weg"}));
    }
};

RALVENTO_TEST_MAIN(tst_Geraete)
#include "tst_Geraete.moc"
