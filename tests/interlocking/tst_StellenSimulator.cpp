// Switching turnouts and signals end to end: a click on a diagram window in
// direct switching goes through the dispatcher, the router, the device and
// the real driver plugin out as bytes onto a pseudo-terminal, where the
// command-station simulator answers; the driver's report comes back onto
// every element of the address, the project tree and the send monitor.
// With an Intellibox (P50X) and a Märklin interface (P50), the turnout
// keyboard, and the reports of addresses no element uses.

#include "Testumgebung.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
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
    clsTestZentralen z{MaerklinPort, IntelliboxPort};
    clsGleisbild* gb = nullptr;
    clsElemente* weiche = nullptr;  // address 12
    clsElemente* zweite = nullptr;  // address 12 as well
    clsElemente* signal = nullptr;  // "Ausfahrsignal" on 13 and 14

    clsSenden* Router() { return z.Router(); }
    clsTestWeichensteuerung* W() { return z.app->Weichen(); }
    frmGleisbild* Fenster() { return dynamic_cast<frmGleisbild*>(gb->FormVorhanden()); }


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
        gb = z.app->NeuesGleisbild(1234, QStringLiteral("Bahnhof"));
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
        (*z.app)->setModus(10);
    }

    void Klick(int x, int y) { QTest::mouseClick(Fenster()->Leinwand(), Qt::LeftButton, Qt::NoModifier, Mitte(x, y)); }
    QImage Zelle(int x, int y) { return Fenster()->picGleise()->Bild().copy(x * 21, y * 21, 21, 21); }

    // The turnout commands the Intellibox received since the last Leeren.
    QList<QByteArray> IBWeichen() const { return z.ib->Befehle(0x90); }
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
        for (const QByteArray& b : z.m->Befehle())
            if (b.size() == 2 && (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34) && quint8(b.at(1)) == adresse)
                ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void init() { z.Anfangen(); }
    void cleanup() { z.Aufhoeren(); }

    void intellibox()
    {
        z.Neu(17, clsGeraet::IntelliboxGeraet, true, IntelliboxPort);
        Anlage();
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        W()->setSendeMontoring(true);
        W()->setKeyboardVisible(true);
        auto* k = dynamic_cast<frmKeyboard*>(W()->Keyboard());
        QVERIFY(k && k->isVisible());
        // Address 12 is the fourth of the second row of the first page.
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 6).nummer, 12);
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 4).bild, int(clsTastenfeld::LampeHell));
        z.ib->Leeren();

        // The turnout's node shows in the tree under the device's folder,
        // with both elements of the address.
        QTreeWidgetItem* adresse = z.fenster->Knoten(QStringLiteral("A0012"));
        QVERIFY(adresse);
        QCOMPARE(adresse->parent(), z.fenster->Knoten(QStringLiteral("Weichen17")));
        QCOMPARE(adresse->text(0), QStringLiteral("Adr:   12"));
        QCOMPARE(z.fenster->Kinder(QStringLiteral("A0012")).size(), 2);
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
        z.ib->Leeren();
        Klick(3, 4);
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 13, 0xC0}));
        QTRY_COMPARE(signal->Signalinfo()->Stellung(), qint16(1));
        z.ib->Leeren();
        Klick(3, 4);
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 14, 0x40}));
        QTRY_COMPARE(signal->Signalinfo()->Stellung(), qint16(2));

        // The keyboard's False key of address 12 turns both turnouts back.
        z.ib->Leeren();
        QTest::mouseClick(k->picTastatur, Qt::LeftButton, Qt::NoModifier,
                          QPoint(3 * clsTastenfeld::ZellBreite + 12, 5 * clsTastenfeld::ZellHoehe + 8));
        QTRY_VERIFY(!IBWeichen().isEmpty());
        QCOMPARE(IBWeichen().first(), Bytes({0x78, 0x90, 12, 0x40}));
        QTRY_VERIFY(!weiche->Weicheninfo1()->Stellung());
        QVERIFY(!zweite->Weicheninfo1()->Stellung());
        QCOMPARE(k->Tastenfeld()->Inhalt(3, 4).bild, int(clsTastenfeld::LampeHell));
        QCOMPARE(Monitor().first(), QStringLiteral("12,Falsch,17,Wahr"));
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }

    void maerklin()
    {
        z.Neu(705, clsGeraet::MaerklinInterface, true, MaerklinPort);
        z.Neu(17, clsGeraet::IntelliboxGeraet, false, IntelliboxPort);
        Anlage();
        Router()->setOnline(true);
        QVERIFY2(Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        QVERIFY(Router()->Geraete()->Item(2)->Online());
        z.m->Leeren();
        z.ib->Leeren();

        // The P50 bytes: 33 (green) and the address, then the magnet off.
        Klick(2, 2);
        QVERIFY(!weiche->Weicheninfo1()->Stellung());
        QTRY_VERIFY(z.m->Bytes().size() >= 3);
        QCOMPARE(z.m->Bytes(), Bytes({33, 12, 32}));
        QTRY_VERIFY(weiche->Weicheninfo1()->Stellung());
        QVERIFY(zweite->Weicheninfo1()->Stellung());
        QCOMPARE(z.m->m.Weiche(12), 1);

        // The interface reports every command twice. An address without
        // elements, switched from the keyboard, goes out once and its
        // reports do not come back to the interface.
        z.m->Leeren();
        W()->Stellen(7, -1, 705, false);
        QTRY_COMPARE(MaerklinWeichen(7), 1);
        QTest::qWait(400);
        QCOMPARE(MaerklinWeichen(7), 1);

        // The Intellibox reports a turnout set at its own keyboard: an
        // address without elements, passed on to the default device once.
        z.m->Leeren();
        z.ib->ib.Weiche(9, false);
        QTRY_COMPARE_WITH_TIMEOUT(MaerklinWeichen(9), 1, Testumgebung::Wache);
        QTest::qWait(400);
        QCOMPARE(MaerklinWeichen(9), 1);
        QCOMPARE(z.m->Befehle().first(), Bytes({34, 9}));
        QVERIFY(z.ib->Befehle(0x90).isEmpty());
        QVERIFY(z.dialoge->Meldungen().isEmpty());
    }
};

RALVENTO_TEST_MAIN(tst_StellenSimulator)
#include "tst_StellenSimulator.moc"
