// The device dialog: the fields each kind shows, the refusal without a
// kind, OK and cancel, and the device file and CTS switch of the chosen port.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"

#include "comm/ui/frmGeraet.h"
#include "comm/ui/frmGeraeteliste.h"
#include "drivers/common/clsSerielleSchnittstelle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

// Drives the device dialog by choosing entries in its combo boxes and clicking its buttons, then
// checks the widgets, the Bestaetigt flag and the port settings. Each test gets a fresh dialog
// together with a recorder that collects the messages raised meanwhile. The port settings are
// static in clsSerielleSchnittstelle, so they outlast a dialog and show what OK stored. The last
// test works on the separate device list instead.
class tst_frmGeraet : public QObject
{
    Q_OBJECT

private:
    // Declared before the dialog, created before it and released after it, so it is in place for
    // the dialog's whole life; reverse member destruction keeps that order too.
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<frmGeraet> d;

    // Names of the fields and labels shown now.
    QStringList Sichtbar() const
    {
        // Takes only named direct children, so a container such as picS88Daten stands for whatever
        // lies inside it. isVisibleTo asks whether a widget would show with the dialog, so the
        // answer does not depend on the dialog being on screen.
        QStringList namen;
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!w->objectName().isEmpty() && w->isVisibleTo(d.get()) && w->parentWidget() == d.get())
                namen << w->objectName();
        }
        // Sorted because list comparison depends on order; expected lists must be sorted as well.
        namen.sort();
        return namen;
    }

    // Chooses by the number of the kind (1, 10, 20), not by row. A failing QVERIFY leaves only
    // this helper, so the calling test still runs on.
    void Art(int typ) { QVERIFY(frmGeraet::Waehlen(d->cmbGeraete, typ)); }

private Q_SLOTS:
    void init()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        d = std::make_unique<frmGeraet>();
        d->show();
    }

    void cleanup()
    {
        d.reset();
        dialoge.reset();
    }

    void nachDemLaden()
    {
        QCOMPARE(d->windowTitle(), QStringLiteral("Gerät"));
        QCOMPARE(Sichtbar(), (QStringList{"cmbGeraete", "cmdCancel", "cmdOK", "lblGeraete", "lblNamen", "txtNamen"}));
        QCOMPARE(d->cmbGeraete->currentText(), QStringLiteral("[kein Gerät]"));
        QCOMPARE(d->cmbGeraete->count(), 4);
        QCOMPARE(d->cmbBaud->count(), 5);
        QCOMPARE(frmGeraet::Wert(d->cmbBaud), -1);
        QCOMPARE(d->cmbPort->count(), 2);

        // With "[kein Gerät]" still current, OK must raise exactly one message, leave the dialog
        // open and unconfirmed, and put the focus on the kind.
        d->cmdOK->click();
        QCOMPARE(dialoge->Meldungen(), QStringList{QStringLiteral("Sie müssen einen Gerätetyp festlegen!")});
        QCOMPARE(dialoge->Anfragen.first().symbol, clsDialoge::Information);
        QVERIFY(d->isVisible());
        QVERIFY(!d->Bestaetigt);
        QCOMPARE(d->focusWidget(), d->cmbGeraete);
    }

    void felderJeArt_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QStringList>("felder");
        const QStringList immer{"cmbGeraete", "cmdCancel", "cmdOK", "lblGeraete", "lblNamen", "txtNamen"};
        QTest::newRow("Virtuelles Interface") << 1 << immer;
        QStringList maerklin = immer;
        maerklin << "cmbPort" << "lblPort" << "cmbPfad" << "lblPfad" << "chkOhneCTS" << "picS88Daten" << "chkDefault"
                 << "chkLok";
        // The added names stand after "txtNamen" until sorted, and Sichtbar returns them in sorted
        // order.
        maerklin.sort();
        QTest::newRow("Märklin Interface") << 10 << maerklin;
        QStringList ib = immer;
        ib << "cmbPort" << "lblPort" << "cmbPfad" << "lblPfad" << "chkOhneCTS" << "cmbProtokoll" << "lblProtokoll"
           << "cmbBaud" << "lblBaud" << "chkDefault" << "chkLok";
        ib.sort();
        QTest::newRow("Uhlenbrock Intellibox") << 20 << ib;
    }
    void felderJeArt()
    {
        QFETCH(int, typ);
        QFETCH(QStringList, felder);
        Art(typ);
        QCOMPARE(Sichtbar(), felder);
        // These details exist for one kind only, so the other rows skip them.
        if (typ == 10) {
            QCOMPARE(d->txtS88->text(), QStringLiteral("0"));
            QCOMPARE(d->txtS88->maximum(), 31);
        }
        if (typ == 20) {
            QCOMPARE(d->cmbProtokoll->count(), 2);
            QCOMPARE(d->cmbProtokoll->itemText(1), QStringLiteral("IB - erweitert"));
        }
        // Every kind but none may close with OK.
        d->cmdOK->click();
        QVERIFY(d->Bestaetigt);
        QVERIFY(!d->isVisible());
        QVERIFY(dialoge->Anfragen.isEmpty());
    }

    // A kind chosen starts at "Comm 1" with its device file open for
    // entry; the protocol is chosen anew.
    void artwechselBeginntBeiComm1()
    {
        Art(20);
        QCOMPARE(d->cmbPort->currentText(), QStringLiteral("Comm 1"));
        QVERIFY(d->cmbPfad->isEnabled() && d->chkOhneCTS->isEnabled());
        QVERIFY(frmGeraet::Waehlen(d->cmbPort, 2));
        d->cmbProtokoll->setCurrentIndex(1);
        Art(10);
        QCOMPARE(frmGeraet::Wert(d->cmbPort), 1);
        QVERIFY(d->cmbPfad->isEnabled());
        // Moved off port 1 again; otherwise the check after the next change of kind would pass
        // even without a reset.
        QVERIFY(frmGeraet::Waehlen(d->cmbPort, 2));
        Art(20);
        QCOMPARE(frmGeraet::Wert(d->cmbPort), 1);
        QCOMPARE(d->cmbProtokoll->currentIndex(), -1);
    }

    void abbrechen()
    {
        Art(20);
        d->txtNamen->setText(QStringLiteral("neu"));
        d->cmdCancel->click();
        // Both buttons hide the dialog, so Bestaetigt is what tells cancel from OK.
        QVERIFY(!d->Bestaetigt);
        QVERIFY(!d->isVisible());
    }

    void verborgeneFelderBehaltenIhrenInhalt()
    {
        // The settings dialog fills the fields of an existing device in this
        // order and reads them all back, hidden or not.
        Art(20);
        // The kind comes first because choosing kind 20 sets the port back to 1 and clears the
        // protocol, which would undo values filled in earlier.
        QVERIFY(frmGeraet::Waehlen(d->cmbBaud, 19200));
        d->cmbProtokoll->setCurrentIndex(1);
        QVERIFY(frmGeraet::Waehlen(d->cmbPort, 2));
        d->chkDefault->setChecked(true);
        d->txtTCPIP->setText(QStringLiteral("10.0.0.2"));
        // Unlike a change between kinds 10 and 20, going to kind 1 only hides the fields: port 2
        // and protocol row 1 must still be there after OK.
        Art(1);
        QVERIFY(!d->chkDefault->isVisibleTo(d.get()));
        d->cmdOK->click();
        QVERIFY(d->Bestaetigt);
        QVERIFY(d->chkDefault->isChecked());
        QCOMPARE(frmGeraet::Wert(d->cmbGeraete), 1);
        QCOMPARE(frmGeraet::Wert(d->cmbBaud), 19200);
        QCOMPARE(d->cmbProtokoll->currentIndex(), 1);
        QCOMPARE(frmGeraet::Wert(d->cmbPort), 2);
        QCOMPARE(d->txtTCPIP->text(), QStringLiteral("10.0.0.2"));
    }

    void anschlussZuordnung()
    {
        // Set before a kind is chosen, and for port 2 only, so that switching ports shows two
        // different device files. The values belong to the class, not the dialog, and cleanup does
        // not reset them.
        clsSerielleSchnittstelle::setGeraetepfad(2, QStringLiteral("/dev/ttyUSB7"));
        clsSerielleSchnittstelle::setOhneCTSEingestellt(2, true);
        Art(10);
        QCOMPARE(d->cmbPfad->currentText(), clsSerielleSchnittstelle::Geraetepfad(1));
        QVERIFY(frmGeraet::Waehlen(d->cmbPort, 2));
        QCOMPARE(d->cmbPfad->currentText(), QStringLiteral("/dev/ttyUSB7"));
        QVERIFY(d->chkOhneCTS->isChecked());
        QVERIFY(frmGeraet::Waehlen(d->cmbPort, 1));
        QCOMPARE(d->cmbPfad->currentText(), clsSerielleSchnittstelle::Geraetepfad(1));
        QVERIFY(!d->chkOhneCTS->isChecked());

        // OK keeps the device file and the switch of the chosen port.
        d->cmbPfad->setEditText(QStringLiteral("/dev/ttyACM0"));
        d->chkOhneCTS->setChecked(true);
        d->cmdOK->click();
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(1), QStringLiteral("/dev/ttyACM0"));
        QVERIFY(clsSerielleSchnittstelle::OhneCTSEingestellt(1));
        // Port 2 keeps its path, which shows that OK wrote only to port 1, the one chosen.
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(2), QStringLiteral("/dev/ttyUSB7"));

        // Cancel keeps nothing.
        frmGeraet zweiter;
        QVERIFY(frmGeraet::Waehlen(zweiter.cmbGeraete, 20));
        QVERIFY(frmGeraet::Waehlen(zweiter.cmbPort, 2));
        zweiter.cmbPfad->setEditText(QStringLiteral("/dev/null"));
        zweiter.cmdCancel->click();
        QCOMPARE(clsSerielleSchnittstelle::Geraetepfad(2), QStringLiteral("/dev/ttyUSB7"));
    }

    void geraeteliste()
    {
        frmGeraeteliste liste;
        QCOMPARE(liste.windowTitle(), QStringLiteral("Alternatives Gerät wählen"));
        QVERIFY(liste.lblText->text().startsWith(QStringLiteral("Das einer Schaltadresse zugeordnete Gerät")));
        // 99 matches no entry, so the 0 found below can only come from Fuellen selecting the first
        // row.
        liste.GewaehltesGeraet = 99;
        liste.Fuellen({{QStringLiteral("Defaultgerät"), 0},
                       {QStringLiteral("G17 (momentan default)"), 17},
                       {QStringLiteral("G23"), 23}});
        QCOMPARE(liste.lstGeraete->count(), 3);
        QCOMPARE(liste.lstGeraete->currentRow(), 0);
        QCOMPARE(liste.GewaehltesGeraet, 0);
        liste.show();
        // Row and device number differ: row 2 holds device 23.
        liste.lstGeraete->setCurrentRow(2);
        QCOMPARE(liste.GewaehltesGeraet, 23);
        liste.cmdOK->click();
        QVERIFY(!liste.isVisible());
        QCOMPARE(liste.GewaehltesGeraet, 23);
        // Closed another way, the entry last chosen counts.
        liste.show();
        // The number follows the row as soon as it changes, without OK: row 1 gives 17, and
        // close() leaves it so.
        liste.lstGeraete->setCurrentRow(1);
        liste.close();
        QCOMPARE(liste.GewaehltesGeraet, 17);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a source file, not a
// header.
RALVENTO_TEST_MAIN(tst_frmGeraet)
#include "tst_frmGeraet.moc"
