// Testmarke: asan
// The turnout and signal dispatcher against driver doubles: element
// switching into commands, position reports onto the bound elements, the
// waiting routes, addresses above 20000 and below 1, the reports of
// addresses no element uses (never echoed back to the device that
// reported them), the blink check, the base positions, and the send
// monitor's list and the keyboard as the dispatcher drives them.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "clsTestFahrstrassen.h"
#include "clsTestTreiber.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsKeyboardAnzeige.h"
#include "interlocking/clsSendeliste.h"
#include "interlocking/colWeichenadressen.h"

#include <QTimer>

#include <memory>

namespace {
constexpr qint32 Weiss = 0xFFFFFF;

// Keyboard stand-in: records what the dispatcher asks of it.
class clsTestKeyboard : public QObject, public clsKeyboardAnzeige
{
public:
    void Oeffnen(qint16 nummer) override { Aufrufe << QStringLiteral("Oeffnen %1").arg(nummer); }
    void Entladen() override
    {
        Aufrufe << QStringLiteral("Entladen");
        deleteLater();
    }
    void StellungAnzeigen(qint16 adresse, bool stellung) override
    {
        Aufrufe << QStringLiteral("%1:%2").arg(adresse).arg(int(stellung));
    }
    QStringList Aufrufe;
};
}

class tst_Weichensteuerung : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestTreiberquelle> quelle;
    std::unique_ptr<clsTestAnwendung> app;
    clsGleisbild* gb = nullptr;

    clsSenden* Router() { return (*app)->Senden(); }
    clsTestWeichensteuerung* W() { return app->Weichen(); }

    clsElemente* Setzen(clsGleisbild* bild, int typ, int x, int y)
    {
        QString key = colElemente::Schluessel(x, y);
        return bild->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), bild);
    }
    clsElemente* Weiche(int typ, int x, int y, int adresse, int nr = 0)
    {
        clsElemente* e = Setzen(gb, typ, x, y);
        e->Weicheninfo1()->setInterfaceNr(qint16(nr));
        e->Weicheninfo1()->setAdresse(qint16(adresse));
        return e;
    }
    clsElemente* Signal(int typ, int x, int y, int a1, int a2, int signaltyp, int nr = 0)
    {
        clsElemente* e = Setzen(gb, typ, x, y);
        clsSignalinfo* s = e->Signalinfo();
        s->setInterfaceNr(qint16(nr));
        s->setAdresse1(qint16(a1));
        s->setAdresse2(qint16(a2));
        s->setSignaltyp(qint16(signaltyp));
        return e;
    }

    clsGeraet* Neu(qint32 nr, qint16 typ, bool standard)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setDefaultgeraet(standard);
        g->setPort(1);
        g->setBezeichnung(QStringLiteral("Gerät %1").arg(nr));
        return g;
    }
    // An Intellibox 17 as the default device, online.
    clsTestIntelliboxTreiber* IntelliboxOnline()
    {
        Neu(17, clsGeraet::IntelliboxGeraet, true);
        Router()->setOnline(true);
        quelle->Protokoll.clear();
        return quelle->IB.isEmpty() ? nullptr : quelle->IB.last().data();
    }
    QStringList Gesendet() const
    {
        QStringList e;
        for (const QString& s : quelle->Protokoll)
            if (s.contains(QStringLiteral("Weiche")))
                e << s;
        return e;
    }
    clsWeichenadresse* Eintrag(int adresse)
    {
        return W()->Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse));
    }

private Q_SLOTS:
    void init()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        modVantrel::RasterX = modVantrel::RasterY = 21;
        dialoge = std::make_unique<clsSkriptDialoge>();
        quelle = std::make_unique<clsTestTreiberquelle>();
        app = std::make_unique<clsTestAnwendung>();
        W()->Schalten = true;
        gb = app->NeuesGleisbild();
    }

    void cleanup()
    {
        app.reset();
        quelle.reset();
        dialoge.reset();
        clsWeichensteuerung::setKeyboardFabrik(nullptr);
    }

    // Element switching, offline: the commands handed to Stellen (address,
    // output 1 for True, device number, display-only) and the position the
    // element shows afterwards (offline a command is shown at once).
    void elementSchalten_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("lage");      // turnout: bit 0 first drive, bit 1 second drive; signal: aspect
        QTest::addColumn<int>("signaltyp");
        QTest::addColumn<bool>("tausche");  // Tausche of the first drive / Tausche1 of the signal
        QTest::addColumn<int>("stellung");
        QTest::addColumn<bool>("umschalten");
        QTest::addColumn<QStringList>("befehle");
        QTest::addColumn<int>("danach");

        const auto t = [](const char* name, int typ, int lage, int stellung, bool um, QStringList befehle, int danach,
                          bool tausche = false) {
            QTest::newRow(name) << typ << lage << 0 << tausche << stellung << um << befehle << danach;
        };
        const auto s = [](const char* name, int typ, int signaltyp, int bild, int stellung, bool um,
                          QStringList befehle, int danach, bool tausche = false) {
            QTest::newRow(name) << typ << bild << signaltyp << tausche << stellung << um << befehle << danach;
        };
        // Three-way turnout: drives at 21 (device 5) and 22 (device 9).
        t("3W um gerade", 0, 0, 0, true, {"21,1,5,0"}, 1);
        t("3W um erster", 1, 1, 0, true, {"21,0,5,0", "22,1,5,0"}, 2);
        t("3W um beide", 2, 3, 0, true, {"21,0,5,0", "22,1,5,0"}, 2);
        t("3W um zweiter", 3, 2, 0, true, {"22,0,5,0"}, 0);
        t("3W auf 0", 0, 3, 0, false, {"21,0,5,0", "22,0,5,0"}, 0);
        t("3W auf 1", 0, 2, 1, false, {"22,0,5,0", "21,1,5,0"}, 1);
        t("3W auf -1", 0, 2, -1, false, {"22,0,5,0", "21,1,5,0"}, 1);
        t("3W auf 2", 0, 1, 2, false, {"21,0,5,0", "22,1,5,0"}, 2);
        t("3W auf 3", 0, 1, 3, false, {}, 1);
        // Turnouts at 30 (device 5).
        t("W um gerade", 4, 0, 0, true, {"30,1,5,0"}, 1);
        t("W um abzweig", 11, 1, 0, true, {"30,0,5,0"}, 0);
        t("W um getauscht", 4, 0, 0, true, {"30,0,5,0"}, 1, true);
        t("W auf -1", 12, 0, -1, false, {"30,1,5,0"}, 1);
        t("W auf 1", 4, 1, 1, false, {"30,0,5,0"}, 0);
        t("W auf 0 getauscht", 4, 1, 0, false, {"30,1,5,0"}, 0, true);
        t("DKW 16", 16, 0, 0, true, {"30,1,5,0"}, 1);
        t("DKW 20", 20, 1, 0, true, {"30,0,5,0"}, 0);
        t("DKW 17", 17, 0, 0, true, {}, 0);
        t("DKW 22", 22, 0, 0, false, {}, 0);
        // Main signals at 40/41, distant signals at 50/51 (device 7).
        s("HS0 0", 128, 0, 0, 0, true, {"40,1,7,0"}, 1);
        s("HS0 1", 129, 0, 1, 0, true, {"40,0,7,0"}, 0);
        s("HS4 2", 130, 4, 2, 0, true, {"40,1,7,0"}, 1);
        s("HS0 getauscht 0", 128, 0, 0, 0, true, {"40,0,7,0"}, 1, true);
        s("HS0 getauscht 1", 128, 0, 1, 0, true, {"40,1,7,0"}, 0, true);
        s("HS2 0", 131, 2, 0, 0, true, {"40,1,7,0"}, 1);
        s("HS2 1", 128, 2, 1, 0, true, {"41,0,7,0"}, 2);
        s("HS2 2", 128, 2, 2, 0, true, {"40,0,7,0"}, 0);
        s("HS2 3", 128, 2, 3, 0, true, {"40,0,7,0"}, 0);
        s("HS3 2", 128, 3, 2, 0, true, {"41,1,7,0"}, 3);
        s("HS3 3", 128, 3, 3, 0, true, {"40,0,7,0"}, 0);
        s("HS3 5", 128, 3, 5, 0, true, {}, 5);
        s("HS5", 128, 5, 0, 0, true, {}, 0);
        s("HS auf 3", 128, 0, 0, 3, false, {"41,1,7,0"}, 3);
        s("HS auf 4", 128, 0, 0, 4, false, {}, 0);
        s("HS auf -1", 128, 0, 0, -1, false, {}, 0);
        s("VS0 1", 136, 0, 1, 0, true, {"50,0,7,0"}, 0);
        s("VS1 2", 137, 1, 2, 0, true, {"50,1,7,0"}, 1);
        s("VS2 2", 138, 2, 2, 0, true, {"50,0,7,0"}, 0);
        s("VS2 1", 139, 2, 1, 0, true, {"51,0,7,0"}, 2);
        s("VS2 3", 136, 2, 3, 0, true, {}, 3);
        s("VS3", 136, 3, 0, 0, true, {}, 0);
        s("VS auf 2", 136, 0, 0, 2, false, {"51,0,7,0"}, 2);
        s("VS auf 3", 136, 0, 0, 3, false, {}, 0);
        QTest::newRow("Rangiersignal") << 132 << 0 << 0 << false << 0 << true << QStringList() << 0;
    }
    void elementSchalten()
    {
        QFETCH(int, typ);
        QFETCH(int, lage);
        QFETCH(int, signaltyp);
        QFETCH(bool, tausche);
        QFETCH(int, stellung);
        QFETCH(bool, umschalten);
        QFETCH(QStringList, befehle);
        QFETCH(int, danach);

        clsElemente* e = Setzen(gb, typ, 1, 1);
        const auto position = [e, typ]() {
            if (e->Signalinfo())
                return int(e->Signalinfo()->Stellung());
            if (!e->Weicheninfo1())
                return 0;
            return (e->Weicheninfo1()->Stellung() ? 1 : 0)
                   | (typ <= 3 && e->Weicheninfo2()->Stellung() ? 2 : 0);
        };
        if (typ <= 3) {
            e->Weicheninfo1()->setInterfaceNr(5);
            e->Weicheninfo1()->setAdresse(21);
            e->Weicheninfo2()->setInterfaceNr(9);
            e->Weicheninfo2()->setAdresse(22);
            e->Weicheninfo1()->setStellung(lage & 1);
            e->Weicheninfo2()->setStellung(lage & 2);
            e->Weicheninfo1()->setTausche(tausche);
        } else if (e->Weicheninfo1()) {
            e->Weicheninfo1()->setInterfaceNr(5);
            e->Weicheninfo1()->setAdresse(30);
            e->Weicheninfo1()->setStellung(lage & 1);
            e->Weicheninfo1()->setTausche(tausche);
        } else if (clsSignalinfo* si = e->Signalinfo()) {
            const int basis = typ >= 136 ? 50 : 40;
            si->setInterfaceNr(7);
            si->setAdresse1(qint16(basis));
            si->setAdresse2(qint16(basis + 1));
            si->setSignaltyp(qint16(signaltyp));
            si->setTausche1(tausche);
            si->setStellung(qint16(lage));
        }
        W()->Stellungen.clear();
        W()->StellungAendern(e, qint16(stellung), umschalten);
        QCOMPARE(W()->Stellungen, befehle);
        QCOMPARE(position(), danach);
    }

    // The position a report shows on a bound element, by the kind of the
    // binding and its exchange flag.
    void anzeigen_data()
    {
        QTest::addColumn<int>("art"); // 1, 2 turnout drives, 3, 4 signal addresses
        QTest::addColumn<bool>("tausche");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("Antrieb 1 wahr") << 1 << false << -1 << 1;
        QTest::newRow("Antrieb 1 falsch") << 1 << false << 0 << 0;
        QTest::newRow("Antrieb 1 Wert 1") << 1 << false << 1 << 1;
        QTest::newRow("Antrieb 1 Wert 2") << 1 << false << 2 << 0;
        QTest::newRow("Antrieb 1 Wert 3") << 1 << false << 3 << 1;
        QTest::newRow("Antrieb 1 getauscht") << 1 << true << -1 << 0;
        QTest::newRow("Antrieb 2 wahr") << 2 << false << -1 << 1;
        QTest::newRow("Antrieb 2 getauscht") << 2 << true << 0 << 1;
        QTest::newRow("Signal 1 wahr") << 3 << false << -1 << 1;
        QTest::newRow("Signal 1 falsch") << 3 << false << 0 << 0;
        QTest::newRow("Signal 1 getauscht") << 3 << true << -1 << 0;
        QTest::newRow("Signal 2 wahr") << 4 << false << -1 << 3;
        QTest::newRow("Signal 2 falsch") << 4 << false << 0 << 2;
        QTest::newRow("Signal 2 getauscht") << 4 << true << -1 << 2;
        QTest::newRow("Signal 2 Wert 2") << 4 << false << 2 << 2;
    }
    void anzeigen()
    {
        QFETCH(int, art);
        QFETCH(bool, tausche);
        QFETCH(int, wert);
        QFETCH(int, erwartet);
        clsElemente* e = nullptr;
        std::function<int()> position;
        if (art <= 2) {
            e = Setzen(gb, 1, 1, 1);
            clsWeicheninfo* w = art == 1 ? e->Weicheninfo1() : e->Weicheninfo2();
            e->Weicheninfo1()->setAdresse(21);
            e->Weicheninfo2()->setAdresse(22);
            w->setTausche(tausche);
            w->setStellung(erwartet == 0);
            position = [w] { return w->Stellung() ? 1 : 0; };
        } else {
            e = Signal(128, 1, 1, 21, 22, 3);
            clsSignalinfo* s = e->Signalinfo();
            (art == 3 ? s->setTausche1(tausche) : s->setTausche2(tausche));
            s->setStellung(erwartet == 1 ? 0 : 1);
            position = [s] { return int(s->Stellung()); };
        }
        W()->Stellen(art == 1 || art == 3 ? 21 : 22, qint16(wert), 17, true);
        QCOMPARE(position(), erwartet);
    }

    // Online a command changes nothing shown: the report does, on every
    // element of the address, and is not sent back. Addresses above 20000
    // are shown at once and never sent.
    void onlineBefehlUndMeldung()
    {
        clsTestIntelliboxTreiber* ib = IntelliboxOnline();
        QVERIFY(ib);
        clsElemente* w = Weiche(4, 1, 1, 30);
        clsGleisbild* zweites = app->NeuesGleisbild(1215304013, QStringLiteral("Zweites"));
        clsElemente* w2 = Setzen(zweites, 9, 4, 4);
        w2->Weicheninfo1()->setAdresse(30);
        w2->Weicheninfo1()->setTausche(true);
        QCOMPARE(Eintrag(30)->WElemente()->Count(), 2);

        W()->StellungAendern(w, 0, true);
        QCOMPARE(Gesendet(), QStringList{"IB:Weiche 30,1,0,0,0"});
        QVERIFY(!w->Weicheninfo1()->Stellung());
        QVERIFY(!w2->Weicheninfo1()->Stellung());

        quelle->Protokoll.clear();
        Q_EMIT ib->Weiche(30, true);
        QVERIFY(w->Weicheninfo1()->Stellung());
        QVERIFY(!w2->Weicheninfo1()->Stellung()); // exchanged outputs
        Q_EMIT ib->Weiche(30, false);
        QVERIFY(!w->Weicheninfo1()->Stellung());
        QVERIFY(w2->Weicheninfo1()->Stellung());
        QVERIFY(Gesendet().isEmpty());

        // 20000 is commanded; 20001 is shown only.
        clsElemente* hoch = Weiche(4, 2, 1, 20000);
        clsElemente* hoeher = Weiche(4, 3, 1, 20001);
        W()->StellungAendern(hoch, 0, true);
        W()->StellungAendern(hoeher, 0, true);
        QCOMPARE(Gesendet(), QStringList{"IB:Weiche 20000,1,0,0,0"});
        QVERIFY(!hoch->Weicheninfo1()->Stellung());
        QVERIFY(hoeher->Weicheninfo1()->Stellung());

        // Offline the command is shown at once.
        Router()->setOnline(false);
        W()->StellungAendern(w, 0, true);
        QVERIFY(w->Weicheninfo1()->Stellung());
        QVERIFY(!w2->Weicheninfo1()->Stellung());
    }

    // Where a turnout lies on the layout is known only once it was
    // commanded since the connection was made and its report came (the
    // Intellibox answers in its own time), or the layout reported it:
    // not at the start, not while a command waits for its report, not
    // after switching without a connection, and of no address after a new
    // connect. Addresses that are never sent hold what is shown.
    void lageBekannt()
    {
        clsTestIntelliboxTreiber* ib = IntelliboxOnline();
        QVERIFY(ib);
        clsElemente* w = Weiche(4, 1, 1, 30);
        Weiche(4, 2, 1, 31);
        Weiche(4, 3, 1, 0);
        Weiche(4, 4, 1, 20001);
        QVERIFY(!W()->LageGewiss(30));
        QVERIFY(!W()->LageGewiss(31));
        QVERIFY(W()->LageGewiss(0));
        QVERIFY(W()->LageGewiss(20001));

        W()->StellungAendern(w, -1, false);
        QCOMPARE(Gesendet(), QStringList{"IB:Weiche 30,1,0,0,0"});
        QVERIFY(!W()->LageGewiss(30));
        Q_EMIT ib->Weiche(30, true);
        QVERIFY(W()->LageGewiss(30));
        // The layout's own report (its keyboard) counts as well.
        Q_EMIT ib->Weiche(31, false);
        QVERIFY(W()->LageGewiss(31));

        // Without a connection the click is shown, not sent, and leaves the
        // position unknown.
        Router()->setOnline(false);
        quelle->Protokoll.clear();
        W()->StellungAendern(w, 0, true);
        QVERIFY(!w->Weicheninfo1()->Stellung());
        QVERIFY(!W()->LageGewiss(30));
        QVERIFY(Eintrag(30)->Ungesendet());
        QVERIFY(W()->LageGewiss(31));

        // A new connection knows nothing of before.
        Router()->setOnline(true);
        QVERIFY(Router()->Online());
        QVERIFY(!W()->LageGewiss(30));
        QVERIFY(!W()->LageGewiss(31));
        QVERIFY(Gesendet().isEmpty());
    }

    // An element bound anew to an address whose position is known (the
    // project opened again on the same connection, a cell placed or put
    // back) shows what its file or its symbol says: unless that is what the
    // layout was last commanded or reported, the position is unknown again,
    // and a route commands it.
    void neueBindungUngewiss()
    {
        clsTestIntelliboxTreiber* ib = IntelliboxOnline();
        QVERIFY(ib);
        clsElemente* w = Weiche(4, 1, 1, 30);
        W()->StellungAendern(w, -1, false);
        Q_EMIT ib->Weiche(30, true);
        QVERIFY(W()->LageGewiss(30));
        QVERIFY(w->Weicheninfo1()->Stellung());

        // Placed anew, showing the other way.
        gb->Elemente()->Remove(w->Key());
        QVERIFY(W()->LageGewiss(30));
        clsElemente* neu = Weiche(4, 1, 1, 30);
        QVERIFY(!neu->Weicheninfo1()->Stellung());
        QVERIFY(!W()->LageGewiss(30));
        Q_EMIT ib->Weiche(30, false);
        QVERIFY(W()->LageGewiss(30));

        // Taken out and put back (undo), showing what the layout holds: it
        // stays known.
        neu->Austragen();
        neu->Eintragen();
        QVERIFY(W()->LageGewiss(30));
        // The layout switched by its own keyboard while the cell was out:
        // unknown.
        neu->Austragen();
        Q_EMIT ib->Weiche(30, true);
        neu->Eintragen();
        QVERIFY(!neu->Weicheninfo1()->Stellung());
        QVERIFY(!W()->LageGewiss(30));
    }

    // A position of an address no element uses goes on to the default
    // device, but never back to the device that reported it: the Märklin
    // interface reports every command it sends, twice, and would otherwise
    // be sent the same command for ever. The double answers the way the
    // driver does, from its timer.
    void keinEchoUngebundenerAdressen()
    {
        clsGeraet* m = Neu(705, clsGeraet::MaerklinInterface, true);
        clsGeraet* ib = Neu(17, clsGeraet::IntelliboxGeraet, false);
        Router()->setOnline(true);
        QVERIFY(m->Online() && ib->Online());
        auto* treiber = quelle->Maerklin.last().data();
        int echos = 0;
        treiber->BeimWeichenbefehl = [treiber, &echos](qint16 adresse, qint16 stellung) {
            // A bound on the echoes, so a loop fails the test instead of
            // running on.
            if (++echos > 50)
                return;
            QTimer::singleShot(0, treiber, [treiber, adresse, stellung] {
                Q_EMIT treiber->Weiche(adresse, stellung != 0);
                Q_EMIT treiber->Weiche(adresse, stellung != 0);
            });
        };
        quelle->Protokoll.clear();

        // A key of the keyboard on an address without elements.
        W()->Stellen(7, -1, 705, false);
        QTest::qWait(50);
        QCOMPARE(Gesendet(), QStringList{"M:Weiche 7,1,0"});
        QCOMPARE(echos, 1);
        QVERIFY(Eintrag(7));

        // Another device reports an address without elements: it goes to
        // the default device once; that device's own report stays there.
        quelle->Protokoll.clear();
        Q_EMIT ib->IntelliboxTreiber()->Weiche(9, false);
        QTest::qWait(50);
        QCOMPARE(Gesendet(), QStringList{"M:Weiche 9,0,0"});
        QCOMPARE(echos, 2);

        // A bound address, an address above 20000 and one below 1 are
        // never passed on.
        Weiche(4, 1, 1, 11);
        quelle->Protokoll.clear();
        Q_EMIT ib->IntelliboxTreiber()->Weiche(11, true);
        Q_EMIT ib->IntelliboxTreiber()->Weiche(20001, true);
        Q_EMIT ib->IntelliboxTreiber()->Weiche(0, true);
        W()->Stellen(-5, -1, 17, false);
        QTest::qWait(20);
        QVERIFY2(Gesendet().isEmpty(), qPrintable(Gesendet().join(QLatin1Char('|'))));
        QVERIFY(Eintrag(20001) && Eintrag(0));
    }

    // A drive or signal address below 1 is never commanded: the position is
    // shown at once and the routes waiting for that element learn it.
    void adresseNull()
    {
        IntelliboxOnline();
        clsElemente* w = Weiche(4, 1, 1, 0);
        clsElemente* andere = Weiche(5, 2, 1, 0);
        clsElemente* s = Signal(128, 3, 1, 40, 0, 3);
        s->Signalinfo()->setStellung(1);
        clsTestFarhrstasse route, zweite;
        route.setKey(QStringLiteral("FS1"));
        zweite.setKey(QStringLiteral("FS2"));
        W()->FSWartet(0, &route, w, 16, 0);
        W()->FSWartet(0, &zweite, andere, 16, 0);
        W()->Stellungen.clear();

        // Toggling a turnout without address does nothing.
        W()->StellungAendern(w, 0, true);
        QVERIFY(!w->Weicheninfo1()->Stellung());
        QVERIFY(route.Kontrollen.isEmpty());

        W()->StellungAendern(w, -1, false);
        QVERIFY(w->Weicheninfo1()->Stellung());
        QCOMPARE(route.Kontrollen, QStringList{w->VollerKey()});
        QVERIFY(zweite.Kontrollen.isEmpty());
        QCOMPARE(Eintrag(0)->WartendeFSn()->Count(), 1);
        QCOMPARE(Eintrag(0)->WartendeFSn()->Item(1)->Elemnet(), andere);

        // An "Ausfahrsignal" at aspect 1 goes to aspect 2, on its missing
        // second address: shown at once.
        W()->StellungAendern(s, 0, true);
        QCOMPARE(s->Signalinfo()->Stellung(), qint16(2));
        QVERIFY(W()->Stellungen.isEmpty());
        QVERIFY(Gesendet().isEmpty());
    }

    // Routes waiting for an address are told, in the order they came, when
    // a position of it is shown, and their entries go, whatever they found.
    void wartendeFahrstrassen()
    {
        clsTestIntelliboxTreiber* ib = IntelliboxOnline();
        clsElemente* w = Weiche(4, 1, 1, 30);
        clsElemente* w2 = Weiche(5, 2, 1, 30);
        QStringList protokoll;
        clsTestFarhrstasse a, b;
        auto weg = std::make_unique<clsTestFarhrstasse>();
        a.setKey(QStringLiteral("A"));
        b.setKey(QStringLiteral("B"));
        a.Protokoll = b.Protokoll = weg->Protokoll = &protokoll;
        W()->FSWartet(30, &a, w, 16, 0);
        W()->FSWartet(30, weg.get(), w, 16, 0);
        W()->FSWartet(30, &b, w2, 16, 0);
        weg.reset(); // a route that has gone is skipped

        // The command is not a position: nobody is told.
        W()->StellungAendern(w, 0, true);
        QVERIFY(protokoll.isEmpty());
        QCOMPARE(Eintrag(30)->WartendeFSn()->Count(), 3);

        // The report: the positions are in place when the routes look.
        a.BeiKontrolle = [&](clsElemente* e) {
            protokoll << QStringLiteral("Lage %1").arg(int(e->Weicheninfo1()->Stellung()));
            // A route registering again waits for the next position.
            W()->FSWartet(30, &a, w, 16, 0);
        };
        Q_EMIT ib->Weiche(30, true);
        QCOMPARE(protokoll, (QStringList{"A Kontrolle " + w->VollerKey(), "Lage 1", "B Kontrolle " + w2->VollerKey()}));
        QCOMPARE(Eintrag(30)->WartendeFSn()->Count(), 1);
        a.BeiKontrolle = nullptr;

        // Offline the command itself is shown and told.
        Router()->setOnline(false);
        protokoll.clear();
        W()->StellungAendern(w, 0, true);
        QCOMPARE(protokoll, QStringList{"A Kontrolle " + w->VollerKey()});
        QCOMPARE(Eintrag(30)->WartendeFSn()->Count(), 0);
    }

    // The blink check lights every element a route waits for, in the route
    // colour and in white by turns, each entry in its own phase; it stops
    // when a position of the address is shown.
    void blinken()
    {
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        (*app)->Settings()->setFarbeFahrstrasse(0x00FF00);
        clsElemente* w = Weiche(4, 3, 2, 30);
        gb->Anzeigen();
        clsZeichenflaeche* bild = &clsTestBildAnzeige::Fabrik::Letzte->Flaeche;
        const int M = 10;
        const auto mitte = [&] { return bild->Point(3 * 21 + M, 2 * 21 + M); };
        const qint32 vorher = mitte();
        QVERIFY(vorher != 0x00FF00);

        // Nothing waits: nothing is drawn.
        const QImage ohne = bild->Bild().copy();
        W()->Weichenlagekontrolle();
        QCOMPARE(bild->Bild(), ohne);

        clsTestFarhrstasse a, b;
        W()->FSWartet(30, &a, w, 16, 0);
        W()->Weichenlagekontrolle();
        QCOMPARE(mitte(), 0x00FF00);
        QVERIFY(Eintrag(30)->WartendeFSn()->Item(1)->Blink());
        W()->Weichenlagekontrolle();
        QCOMPARE(mitte(), Weiss);

        // Two entries: drawn twice per check, the second phase last.
        W()->Weichenlagekontrolle(); // a: on
        W()->FSWartet(30, &b, w, 16, 0);
        W()->Weichenlagekontrolle(); // a: off, b: on
        QCOMPARE(mitte(), 0x00FF00);
        W()->Weichenlagekontrolle(); // a: on, b: off
        QCOMPARE(mitte(), Weiss);

        // The report ends the blinking; the cell keeps its last colour.
        W()->Stellen(30, -1, 17, true);
        const QImage danach = bild->Bild().copy();
        W()->Weichenlagekontrolle();
        W()->Weichenlagekontrolle();
        QCOMPARE(bild->Bild(), danach);
    }

    // The check looks only at the addresses routes wait for, but draws them
    // in the registry's order, whatever order the routes came in; an
    // address whose routes are all reported is left alone.
    void blinkenInDerReihe()
    {
        clsTestBildAnzeige::Fabrik fabrik(420, 315);
        (*app)->Settings()->setFarbeFahrstrasse(0x00FF00);
        // One cell, two addresses: 40 enters the registry before 30.
        clsElemente* w = Weiche(4, 3, 2, 40);
        Weiche(4, 6, 2, 30);
        gb->Anzeigen();
        clsZeichenflaeche* bild = &clsTestBildAnzeige::Fabrik::Letzte->Flaeche;
        const auto mitte = [&] { return bild->Point(3 * 21 + 10, 2 * 21 + 10); };
        clsTestFarhrstasse a, b;
        W()->FSWartet(30, &a, w, 16, 0);
        W()->Weichenlagekontrolle(); // a: on
        QCOMPARE(mitte(), 0x00FF00);
        W()->FSWartet(40, &b, w, 16, 0);
        // 40 first (b: on), then 30 (a: off): white last.
        W()->Weichenlagekontrolle();
        QCOMPARE(mitte(), Weiss);
        W()->Weichenlagekontrolle(); // 40 (b: off), 30 (a: on)
        QCOMPARE(mitte(), 0x00FF00);
        // 30 reported: only 40 blinks on.
        W()->Stellen(30, -1, 17, true);
        W()->Weichenlagekontrolle(); // b: on
        QCOMPARE(mitte(), 0x00FF00);
        W()->Weichenlagekontrolle(); // b: off
        QCOMPARE(mitte(), Weiss);
        W()->Stellen(40, -1, 17, true);
        const QImage danach = bild->Bild().copy();
        W()->Weichenlagekontrolle();
        QCOMPARE(bild->Bild(), danach);
    }

    // The base positions show the rest position of every binding (only the
    // first signal addresses with nurSignale) and send nothing.
    void grundstellung()
    {
        IntelliboxOnline();
        clsElemente* normal = Weiche(4, 1, 1, 30);
        clsElemente* getauscht = Weiche(4, 2, 1, 31);
        getauscht->Weicheninfo1()->setTausche(true);
        clsElemente* gerade = Weiche(4, 3, 1, 32);
        gerade->Weicheninfo1()->setTausche(true);
        gerade->Weicheninfo1()->setNachAufloesenStellung(0);
        clsElemente* abzweig = Weiche(4, 4, 1, 33);
        abzweig->Weicheninfo1()->setNachAufloesenStellung(1);
        clsElemente* dreiweg = Setzen(gb, 0, 5, 1);
        dreiweg->Weicheninfo1()->setAdresse(34);
        dreiweg->Weicheninfo2()->setAdresse(35);
        dreiweg->Weicheninfo2()->setTausche(true);
        dreiweg->Weicheninfo2()->setNachAufloesenStellung(0);
        dreiweg->Weicheninfo1()->setStellung(true);
        normal->Weicheninfo1()->setStellung(true);
        clsElemente* signal = Signal(128, 6, 1, 40, 41, 3);
        signal->Signalinfo()->setTausche1(true);
        signal->Signalinfo()->setStellung(3);
        clsElemente* zweite = Signal(128, 7, 1, 0, 42, 3);
        zweite->Signalinfo()->setStellung(3);
        const bool erfasst = Eintrag(30)->Stellung();

        W()->Grundstellung(true);
        QVERIFY(normal->Weicheninfo1()->Stellung());
        QCOMPARE(signal->Signalinfo()->Stellung(), qint16(1));
        QCOMPARE(zweite->Signalinfo()->Stellung(), qint16(3));

        signal->Signalinfo()->setTausche1(false);
        W()->Grundstellung(false);
        QVERIFY(!normal->Weicheninfo1()->Stellung());
        QVERIFY(getauscht->Weicheninfo1()->Stellung());
        QVERIFY(!gerade->Weicheninfo1()->Stellung());
        QVERIFY(abzweig->Weicheninfo1()->Stellung());
        QVERIFY(!dreiweg->Weicheninfo1()->Stellung());
        QVERIFY(dreiweg->Weicheninfo2()->Stellung()); // its after-release position does not count
        QCOMPARE(signal->Signalinfo()->Stellung(), qint16(0));
        QCOMPARE(zweite->Signalinfo()->Stellung(), qint16(3));
        QVERIFY(Gesendet().isEmpty());
        QCOMPARE(Eintrag(30)->Stellung(), erfasst);
    }

    // The send monitor's rows: one per call, newest first, with the values
    // as they were passed.
    void sendeliste()
    {
        clsTestIntelliboxTreiber* ib = IntelliboxOnline();
        Weiche(4, 1, 1, 30);
        clsSendeliste* liste = W()->Sendeliste();
        W()->Stellen(30, -1, 5, false);
        QCOMPARE(liste->Zeilenzahl(), 0);

        W()->setSendeMontoring(true);
        quelle->Protokoll.clear();
        W()->Stellen(30, -1, 5, false);
        Q_EMIT ib->Weiche(30, true);
        W()->Stellen(20001, 0, 5, false);
        QCOMPARE(liste->Zeilenzahl(), 3);
        const auto zeile = [liste](int z) {
            QStringList t;
            for (int s = 0; s < clsSendeliste::Spaltenzahl; ++s)
                t << liste->Text(z, clsSendeliste::Spalte(s));
            return t.join(QLatin1Char(','));
        };
        QCOMPARE(zeile(1), QStringLiteral("20001,Falsch,5,Falsch"));
        QCOMPARE(zeile(2), QStringLiteral("30,Wahr,17,Wahr"));
        QCOMPARE(zeile(3), QStringLiteral("30,Wahr,5,Falsch"));
        QCOMPARE(Gesendet(), QStringList{"IB:Weiche 30,1,0,0,0"});
        QCOMPARE(liste->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Rück"));

        // A value passed as a number shows as it came.
        W()->Stellen(12, 2, 17, true);
        QCOMPARE(zeile(1), QStringLiteral("12,Wahr,17,Wahr"));

        liste->Leeren();
        W()->Stellen(31, 0, 1, false);
        W()->Stellen(32, 0, 2, false);
        QCOMPARE(zeile(1), QStringLiteral("32,Falsch,2,Falsch"));
        QCOMPARE(zeile(2), QStringLiteral("31,Falsch,1,Falsch"));

        W()->setSendeMontoring(false);
        QCOMPARE(liste->Zeilenzahl(), 0);
        W()->Stellen(33, 0, 1, false);
        W()->setSendeMontoring(true);
        QCOMPARE(liste->Zeilenzahl(), 0);
    }

    // The dispatcher opens and closes the keyboard, on the page it
    // remembers, and lights its lamps with every switching (a report with
    // its reduced value).
    void keyboard()
    {
        QList<QPointer<clsTestKeyboard>> gemacht;
        clsWeichensteuerung::setKeyboardFabrik([&gemacht](clsWeichensteuerung*) {
            auto* k = new clsTestKeyboard;
            gemacht << k;
            return static_cast<clsKeyboardAnzeige*>(k);
        });
        QCOMPARE(W()->KeyboardNummer(), qint16(1));
        W()->Stellen(3, -1, 0, false);
        QVERIFY(!W()->Keyboard());

        W()->setKeyboardNummer(3);
        W()->setKeyboardVisible(true);
        QVERIFY(W()->KeyboardVisible());
        QCOMPARE(gemacht.size(), 1);
        clsTestKeyboard* k = gemacht.first();
        W()->Stellen(35, -1, 0, false);
        W()->Stellen(36, 2, 17, true);
        QCOMPARE(k->Aufrufe, (QStringList{"Oeffnen 3", "35:1", "36:0"}));

        // Opened again while it is there: the same window.
        W()->setKeyboardVisible(true);
        QCOMPARE(gemacht.size(), 1);
        W()->setKeyboardVisible(false);
        QVERIFY(!W()->KeyboardVisible());
        QCOMPARE(k->Aufrufe.last(), QStringLiteral("Entladen"));
        QVERIFY(!W()->Keyboard());
        QTRY_VERIFY(!gemacht.first());
        W()->Stellen(35, 0, 0, false);
        W()->setKeyboardVisible(true);
        QCOMPARE(gemacht.size(), 2);
        QCOMPARE(gemacht.last()->Aufrufe, QStringList{"Oeffnen 3"});
    }
};

RALVENTO_TEST_MAIN(tst_Weichensteuerung)
#include "tst_Weichensteuerung.moc"
