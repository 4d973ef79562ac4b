// Testmarke: asan
// The turnout keyboard: the key field's pages, lamps and keys, and the
// window the dispatcher opens from the main window, with its device choice,
// its keyboard number, real mouse clicks and its close box.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsTastenfeld.h"
#include "interlocking/ui/frmKeyboard.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include <memory>

namespace {
constexpr int B = clsTastenfeld::ZellBreite;
constexpr int H = clsTastenfeld::ZellHoehe;

QPoint Mitte(int spalte, int zeile)
{
    return QPoint(spalte * B + B / 2, zeile * H + H / 2);
}
}

class tst_Keyboard : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> haupt;
    clsGleisbild* gb = nullptr;

    clsTestWeichensteuerung* W() { return app->Weichen(); }

    clsGeraet* Neu(qint32 nr, bool standard, const QString& name)
    {
        clsGeraet* g = (*app)->Senden()->Geraete()->Add(colGeraete::SchluesselVon(nr));
        g->setIndex(nr);
        g->setGTyp(clsGeraet::IntelliboxGeraet);
        g->setDefaultgeraet(standard);
        g->setBezeichnung(name);
        return g;
    }
    clsElemente* Weiche(int x, int adresse, bool stellung)
    {
        QString key = colElemente::Schluessel(x, 1);
        clsElemente* e = gb->Elemente()->Add(key, qint16(4), qint16(x), qint16(1), gb);
        e->Weicheninfo1()->setStellung(stellung);
        e->Weicheninfo1()->setAdresse(qint16(adresse));
        return e;
    }
    // The cells of one column of a page: image and number, rows 0 to 7.
    static QString Spalte(const clsTastenfeld& feld, int spalte)
    {
        QStringList t;
        for (int zeile = 0; zeile < clsTastenfeld::Zeilen; ++zeile) {
            const clsTastenfeld::Zelle z = feld.Inhalt(spalte, zeile);
            t << (z.nummer ? QStringLiteral("%1/%2").arg(z.bild).arg(z.nummer) : QString::number(z.bild));
        }
        return t.join(QLatin1Char(' '));
    }
    frmKeyboard* Fenster() { return dynamic_cast<frmKeyboard*>(W()->Keyboard()); }

private Q_SLOTS:
    void init()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        dialoge = std::make_unique<clsSkriptDialoge>();
        app = std::make_unique<clsTestAnwendung>();
        gb = app->NeuesGleisbild();
    }
    void cleanup()
    {
        app.reset();
        haupt.reset();
        dialoge.reset();
    }

    // Keyboard number 3 holds 33 to 48; each address shows the position
    // recorded in the registry, or False when it has none.
    void seiten()
    {
        Weiche(1, 34, true);
        Weiche(2, 48, true);
        clsTastenfeld feld(W());
        feld.TastaturAufbauen();
        QCOMPARE(Spalte(feld, 0), QStringLiteral("0 2 0 4 0 2 0 4"));
        QCOMPARE(clsTastenfeld::Adresse(3, 0, 0), 33);
        QCOMPARE(clsTastenfeld::Adresse(3, 0, 3), 33);
        QCOMPARE(clsTastenfeld::Adresse(3, 7, 7), 48);
        QCOMPARE(clsTastenfeld::Adresse(3, 7, 3), 40);

        feld.NummerWaehlen(3);
        QCOMPARE(W()->KeyboardNummer(), qint16(3));
        QCOMPARE(Spalte(feld, 0), QStringLiteral("1 2 0/33 4 1 2 0/41 4"));
        QCOMPARE(Spalte(feld, 1), QStringLiteral("0 2 1/34 4 1 2 0/42 4"));
        QCOMPARE(Spalte(feld, 7), QStringLiteral("1 2 0/40 4 0 2 1/48 4"));

        // Lamps follow the outputs shown; an address of another page
        // changes nothing.
        feld.StellungAnzeigen(34, false);
        feld.StellungAnzeigen(33, true);
        feld.StellungAnzeigen(49, true);
        feld.StellungAnzeigen(32, true);
        QCOMPARE(Spalte(feld, 0), QStringLiteral("0 2 1/33 4 1 2 0/41 4"));
        QCOMPARE(Spalte(feld, 1), QStringLiteral("1 2 0/34 4 1 2 0/42 4"));

        // Back and forth: the registry's positions again, not the last shown.
        feld.NummerWaehlen(4);
        QCOMPARE(Spalte(feld, 0), QStringLiteral("1 2 0/49 4 1 2 0/57 4"));
        feld.NummerWaehlen(3);
        QCOMPARE(Spalte(feld, 0), QStringLiteral("1 2 0/33 4 1 2 0/41 4"));
        QCOMPARE(Spalte(feld, 1), QStringLiteral("0 2 1/34 4 1 2 0/42 4"));
    }

    // A key let go where it went down switches its address; elsewhere it
    // stays pressed and sends nothing; lamp cells are no keys.
    void tasten()
    {
        clsTastenfeld feld(W());
        feld.TastaturAufbauen();
        feld.NummerWaehlen(3);

        const QPoint wahr33 = Mitte(0, 3);
        feld.MausRunter(wahr33.x(), wahr33.y());
        QCOMPARE(feld.Inhalt(0, 3).bild, int(clsTastenfeld::WahrGedrueckt));
        feld.MausHoch(wahr33.x(), wahr33.y(), 17);
        QCOMPARE(feld.Inhalt(0, 3).bild, int(clsTastenfeld::WahrLos));
        QCOMPARE(W()->Stellungen, QStringList{"33,1,17,0"});

        const QPoint falsch48 = Mitte(7, 5);
        feld.MausRunter(falsch48.x(), falsch48.y());
        feld.MausHoch(falsch48.x(), falsch48.y(), 0);
        QCOMPARE(W()->Stellungen.last(), QStringLiteral("48,0,0,0"));

        W()->Stellungen.clear();
        const QPoint falsch35 = Mitte(2, 1);
        feld.MausRunter(falsch35.x(), falsch35.y());
        feld.MausHoch(falsch35.x() + B, falsch35.y(), 17);
        QCOMPARE(feld.Inhalt(2, 1).bild, int(clsTastenfeld::FalschGedrueckt));
        const QPoint lampe = Mitte(4, 2);
        feld.MausRunter(lampe.x(), lampe.y());
        feld.MausHoch(lampe.x(), lampe.y(), 17);
        QCOMPARE(feld.Inhalt(4, 2).bild, int(clsTastenfeld::LampeDunkel));
        QVERIFY(W()->Stellungen.isEmpty());
    }

    // The window from the main window: the devices with the default one
    // chosen, the keyboard number, a click on a key, the close box.
    void fenster()
    {
        Neu(17, true, QStringLiteral("Intellibox"));
        Neu(705, false, QStringLiteral("Märklin"));
        Neu(9, true, QStringLiteral("Zweite"));
        haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(app->Anwendung());

        W()->setKeyboardVisible(true);
        frmKeyboard* f = Fenster();
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Keybord"));
        QCOMPARE(f->parentWidget(), haupt.get());
        QCOMPARE(f->cmbGeraet->count(), 3);
        QCOMPARE(f->cmbGeraet->currentText(), QStringLiteral("Zweite"));
        QCOMPARE(f->GeraeteNr(), qint16(9));
        QCOMPARE(f->lblNummer->text(), QStringLiteral("1 "));
        QCOMPARE(f->Tastenfeld()->Inhalt(0, 2).nummer, 1);

        // The True key of address 1, offline: the lamps change at once.
        f->cmbGeraet->setCurrentIndex(0);
        QTest::mouseClick(f->picTastatur, Qt::LeftButton, Qt::NoModifier, Mitte(0, 3));
        QCOMPARE(W()->Stellungen, QStringList{"1,1,17,0"});
        QCOMPARE(f->Tastenfeld()->Inhalt(0, 2).bild, int(clsTastenfeld::LampeHell));
        QCOMPARE(f->Tastenfeld()->Inhalt(0, 0).bild, int(clsTastenfeld::LampeDunkel));
        // The cell shows its image.
        const QImage zelle = f->picTastatur->grab(QRect(0, 0, B, H)).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(zelle, f->pccTasten.copy(0, 0, B, H).toImage().convertToFormat(QImage::Format_RGB32));

        // Another number: its page, remembered by the dispatcher.
        f->updNummer->setValue(3);
        QCOMPARE(f->lblNummer->text(), QStringLiteral("3 "));
        QCOMPARE(W()->KeyboardNummer(), qint16(3));
        QCOMPARE(f->Tastenfeld()->Inhalt(0, 2).nummer, 33);

        // The close box hides it; it stays with the dispatcher and its lamps
        // go on.
        QPointer<frmKeyboard> alt = f;
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(W()->KeyboardVisible());
        QCOMPARE(Fenster(), f);
        W()->Stellen(33, -1, 0, false);
        QCOMPARE(f->Tastenfeld()->Inhalt(0, 2).bild, int(clsTastenfeld::LampeHell));

        W()->setKeyboardVisible(false);
        QTRY_VERIFY(!alt);
        W()->setKeyboardVisible(true);
        QVERIFY(Fenster() && Fenster()->isVisible());
        QCOMPARE(Fenster()->updNummer->value(), 3);
        QCOMPARE(Fenster()->Tastenfeld()->Inhalt(0, 2).nummer, 33);

        // The main window going takes the keyboard with it.
        alt = Fenster();
        haupt.reset();
        QVERIFY(!alt);
        QVERIFY(!W()->Keyboard());
        W()->Stellen(33, 0, 0, false);
    }
};

RALVENTO_TEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
