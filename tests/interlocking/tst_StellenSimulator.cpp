// Switching turnouts and signals end to end: a click on a diagram window in
// direct switching goes through the dispatcher, the router, the device and
// the real driver plugin out as bytes onto a pseudo-terminal, where the
// command-station simulator answers; the driver's report comes back onto
// every element of the address, the project tree and the send monitor.
// With an Intellibox (P50X) and a Märklin interface (P50), the turnout
// keyboard, and the reports of addresses no element uses.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "tests/drivers/TreiberTestbett.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/ui/frmGleisbild.h"
#include "interlocking/clsTastenfeld.h"
#include "interlocking/ui/frmKeyboard.h"
#include "interlocking/ui/frmSendemonitor.h"

#include <QTreeView>
#include <QTreeWidgetItem>

#include <memory>

namespace {
constexpr qint32 MaerklinPort = 3;
constexpr qint32 IntelliboxPort = 4;

QPoint Mitte(int x, int y)
{
    return QPoint(x * 21 + 10, y * 21 + 10);
}
}

class tst_StellenSimulator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestMaerklin> m;
    std::unique_ptr<clsTestIntellibox> ib;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
    clsGleisbild* gb = nullptr;
    clsElemente* weiche = nullptr;  // address 12
    clsElemente* zweite = nullptr;  // address 12 as well
    clsElemente* signal = nullptr;  // "Ausfahrsignal" on 13 and 14

    clsSenden* Router() { return (*app)->Senden(); }
    clsTestWeichensteuerung* W() { return app->Weichen(); }
    frmGleisbild* Fenster() { return dynamic_cast<frmGleisbild*>(gb->FormVorhanden()); }

    clsGeraet* Neu(qint32 nr, qint16 typ, bool standard, qint32 port)
    {
        clsGeraet* g = Router()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(typ);
        g->setDefaultgeraet(standard);
        g->setPort(port);
        g->setBaudrate(2400);
        g->setBezeichnung(typ == clsGeraet::MaerklinInterface ? QStringLiteral("Märklin") : QStringLiteral("IB"));
        return g;
    }

    clsElemente* Setzen(int typ, int x, int y)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb);
    }

    // The small layout: a turnout at 12 with a second one on the same
    // address, and a two-address "Ausfahrsignal" on 13 and 14, shown in
    // direct switching.
    void Anlage()
    {
        gb = app->NeuesGleisbild(1234, QStringLiteral("Bahnhof"));
        for (int x : {1, 3, 4, 6})
            Setzen(24, x, 2);
        weiche = Setzen(4, 2, 2);
        weiche->Weicheninfo1()->setAdresse(12);
        zweite = Setzen(9, 5, 2);
        zweite->Weicheninfo1()->setAdresse(12);
        signal = Setzen(130, 3, 4);
        signal->Signalinfo()->setSignaltyp(3);
        signal->Signalinfo()->setAdresse1(13);
        signal->Signalinfo()->setAdresse2(14);
        gb->Anzeigen();
        (*app)->setModus(10);
    }

    void Klick(int x, int y) { QTest::mouseClick(Fenster()->Leinwand(), Qt::LeftButton, Qt::NoModifier, Mitte(x, y)); }
    QImage Zelle(int x, int y) { return Fenster()->picGleise()->Bild().copy(x * 21, y * 21, 21, 21); }

    // The turnout commands the Intellibox received since the last Leeren.
    QList<QByteArray> IBWeichen() const { return ib->Befehle(0x90); }
    // Every row of the send monitor window, top first.
    QStringList Monitor()
    {
        auto* f = dynamic_cast<frmSendemonitor*>(W()->Sendemonitor());
        QStringList zeilen;
        if (!f)
            return zeilen;
        QAbstractItemModel* liste = f->lvwBefehle->model();
        for (int z = 0; z < liste->rowCount(); ++z) {
            QStringList t;
            for (int s = 0; s < liste->columnCount(); ++s)
                t << liste->index(z, s).data().toString();
            zeilen << t.join(QLatin1Char(','));
        }
        return zeilen;
    }
    // How many turnout commands for an address reached the Märklin
    // interface (33 green or 34 red, then the address).
    int MaerklinWeichen(int adresse) const
    {
        int n = 0;
        for (const QByteArray& b : m->Befehle())
            if (b.size() == 2 && (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34) && quint8(b.at(1)) == adresse)
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        m = std::make_unique<clsTestMaerklin>();
        QVERIFY(m->Starten(MaerklinPort));
        ib = std::make_unique<clsTestIntellibox>(2400);
        QVERIFY(ib->Starten(IntelliboxPort));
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
            // The ports' paths lie in the same store: only the devices go.
            for (const QString& abschnitt : {QStringLiteral("Geräte"), QStringLiteral("Gerät1"),
                                             QStringLiteral("Gerät2"), QStringLiteral("Rückmeldung")})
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
        m->Leeren();
        ib->Leeren();
    }

    void cleanup()
    {
        if (app)
            Router()->setOnline(false);
        app.reset();
        fenster.reset();
    }

    void intellibox()
    {
        Neu(17, clsGeraet::IntelliboxGeraet, true, IntelliboxPort);
        Anlage();
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        W()->setSendeMontoring(true);
        W()->setKeyboardVisible(true);
        auto* k = dynamic_cast<frmKeyboard*>(W()->Keyboard());
        QVERIFY(k && k->isVisible());
        // Address 12 is the fourth of the second row of the first page.
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 6).nummer, 12);
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 4).bild, int(clsTastenfeld::LampeHell));
        ib->Leeren();

        // The turnout's node shows in the tree under the device's folder,
        // with both elements of the address.
        QTreeWidgetItem* adresse = fenster->Knoten(QStringLiteral("A0012"));
        QVERIFY(adresse);
        QCOMPARE(adresse->parent(), fenster->Knoten(QStringLiteral("Weichen17")));
        QCOMPARE(adresse->text(0), QStringLiteral("Adr:   12"));
        QCOMPARE(adresse->childCount(), 2);
        QVERIFY(adresse->font(0).bold());
        QCOMPARE(weiche->Weicheninfo1()->InterfaceNr(), qint16(17));

        // A click: the exact P50X bytes; the symbols wait for the report.
        const QImage vorher = Zelle(2, 2), vorherZweite = Zelle(5, 2);
        Klick(2, 2);
        QVERIFY(!weiche->Weicheninfo1()->Stellung());
        // The keyboard's lamps show the command at once.
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 6).bild, int(clsTastenfeld::LampeHell));
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 4).bild, int(clsTastenfeld::LampeDunkel));
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0xC0}));

        // The report turns both elements and redraws them.
        QTRY_VERIFY(weiche->Weicheninfo1()->Stellung());
        QVERIFY(zweite->Weicheninfo1()->Stellung());
        QVERIFY(Zelle(2, 2) != vorher);
        QVERIFY(Zelle(5, 2) != vorherZweite);
        QCOMPARE(Monitor(), (QStringList{"12,Wahr,17,Wahr", "12,Wahr,17,Falsch"}));
        // Nothing bound is sent back.
        QTest::qWait(150);
        for (const QByteArray& b : IBWeichen())
            QCOMPARE(b, Bytes({0x78, 0x90, 12, 0xC0}));

        // The signal: aspect 1 on its first address, aspect 2 on its second.
        ib->Leeren();
        Klick(3, 4);
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 13, 0xC0}));
        QTRY_COMPARE(signal->Signalinfo()->Stellung(), qint16(1));
        ib->Leeren();
        Klick(3, 4);
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 14, 0x40}));
        QTRY_COMPARE(signal->Signalinfo()->Stellung(), qint16(2));

        // The keyboard's False key of address 12 turns both turnouts back.
        ib->Leeren();
        QTest::mouseClick(k->picTastatur, Qt::LeftButton, Qt::NoModifier,
                          QPoint(3 * clsTastenfeld::ZellBreite + 12, 5 * clsTastenfeld::ZellHoehe + 8));
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0x40}));
        QTRY_VERIFY(!weiche->Weicheninfo1()->Stellung());
        QVERIFY(!zweite->Weicheninfo1()->Stellung());
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 4).bild, int(clsTastenfeld::LampeHell));
        QCOMPARE(Monitor().first(), QStringLiteral("12,Falsch,17,Wahr"));
        QVERIFY(dialoge->Meldungen().isEmpty());
    }

    void maerklin()
    {
        Neu(705, clsGeraet::MaerklinInterface, true, MaerklinPort);
        Neu(17, clsGeraet::IntelliboxGeraet, false, IntelliboxPort);
        Anlage();
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(dialoge->Meldungen().join(QLatin1Char('|'))));
        QVERIFY(Router()->Geraete()->Item(2)->Online());
        m->Leeren();
        ib->Leeren();

        // The P50 bytes: 33 (green) and the address, then the magnet off.
        Klick(2, 2);
        QVERIFY(!weiche->Weicheninfo1()->Stellung());
        QTRY_VERIFY(m->Bytes().size() >= 3);
        QCOMPARE(m->Bytes(), Bytes({33, 12, 32}));
        QTRY_VERIFY(weiche->Weicheninfo1()->Stellung());
        QVERIFY(zweite->Weicheninfo1()->Stellung());
        QCOMPARE(m->m.Weiche(12), 1);

        // The interface reports every command twice. An address without
        // elements, switched from the keyboard, goes out once and its
        // reports do not come back to the interface.
        m->Leeren();
        W()->Stellen(7, -1, 705, false);
        QTRY_COMPARE(MaerklinWeichen(7), 1);
        QTest::qWait(400);
        QCOMPARE(MaerklinWeichen(7), 1);

        // The Intellibox reports a turnout set at its own keyboard: an
        // address without elements, passed on to the default device once.
        m->Leeren();
        ib->ib.Weiche(9, false);
        QTRY_COMPARE_WITH_TIMEOUT(MaerklinWeichen(9), 1, 3000);
        QTest::qWait(400);
        QCOMPARE(MaerklinWeichen(9), 1);
        QCOMPARE(m->Befehle().first(), Bytes({34, 9}));
        QVERIFY(ib->Befehle(0x90).isEmpty());
        QVERIFY(dialoge->Meldungen().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_StellenSimulator)
#include "tst_StellenSimulator.moc"
