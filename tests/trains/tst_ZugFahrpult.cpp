// The window "Zugsteuerung" with the real main window, offscreen: the speed
// up-down sends only on the user's arrows and a finished entry (a step being
// typed is not written over) and stays in 0..10, the chooser
// and the slots open locomotive throttles, and a train dragged from the list
// goes into a box of a diagram, one standing in a box cannot be dragged.

#include "Testumgebung.h"
#include "tests/locos/LokFensterTestbett.h"
#include "tests/trains/ZugTestHilfe.h"

#include "automation/clsZugbox.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/modZiehen.h"
#include "diagram/ui/frmGleisbild.h"
#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugFahrpult.h"

#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

class tst_ZugFahrpult : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokFensterTestbett> t;

    clsZugverwaltung* Verwaltung() const { return t->App()->Zugverwaltung(); }
    clsZugsteuerung* Steuerung() const { return Verwaltung()->Zugsteuerung(); }
    frmZugFahrpult* Fenster() const { return t->Fenster<frmZugFahrpult>(); }

    clsZug* Zug(qint32 nummer, int n) { return ZugMitLoks(Verwaltung(), *t, nummer, n); }
    static QPoint Zeilenmitte(frmZugFahrpult* f, const QString& key)
    {
        return f->lvwZuege->visualItemRect(f->Zeile(key)).center();
    }
    static void Bewegen(QWidget* w, const QPoint& punkt, Qt::MouseButtons knoepfe)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(punkt), w->mapToGlobal(QPointF(punkt)), Qt::NoButton, knoepfe,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokFensterTestbett>();
        Verwaltung()->Basiszugarten();
    }
    void cleanup() { t.reset(); }

    // The arrows send "Speed" and stop at 10 and 0; what the throttle sets
    // sends nothing; a step above 10 leaves the up-down as it is.
    void pfeile()
    {
        clsZug* zug = Zug(1, 2);
        clsLok* a = zug->ZugLoks()->Lok(1);
        clsLok* b = zug->ZugLoks()->Lok(2);
        Steuerung()->Zugeintragen(QString());
        frmZugFahrpult* f = Fenster();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Zugsteuerung"));
        QCOMPARE(f->lblLoks->text(), QStringLiteral("Lok(s):"));
        QCOMPARE(f->cmdZugDelete->toolTip(), QStringLiteral("Zug auflösen"));

        // A step being typed stays while the leading locomotive's speed
        // changes; Enter sends it, and the box follows the locomotive again.
        f->updZugSpeed->selectAll();
        QTest::keyClicks(f->updZugSpeed, QStringLiteral("7"));
        a->setSollSpeed(3);
        QCOMPARE(f->updZugSpeed->text(), QStringLiteral("7"));
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("3 "));
        QCOMPARE(b->SollSpeed(), qint16(0));
        QTest::keyClick(f->updZugSpeed, Qt::Key_Return);
        QCOMPARE(a->SollSpeed(), qint16(7));
        QCOMPARE(b->SollSpeed(), qint16(7));
        a->setSollSpeed(0);
        b->setSollSpeed(0);
        QCOMPARE(f->updZugSpeed->value(), 0);
        QCOMPARE(f->updZugSpeed->text(), QStringLiteral("0"));

        a->setSollSpeed(9); // by code: only the leading locomotive moves
        QCOMPARE(f->updZugSpeed->value(), 9);
        QCOMPARE(b->SollSpeed(), qint16(0));
        f->updZugSpeed->stepUp();
        QCOMPARE(a->SollSpeed(), qint16(10));
        QCOMPARE(b->SollSpeed(), qint16(10));
        f->updZugSpeed->stepUp();
        QCOMPARE(f->updZugSpeed->value(), 10);
        QCOMPARE(a->SollSpeed(), qint16(10));
        a->setSollSpeed(12);
        QCOMPARE(f->lblFahrstufe->text(), QStringLiteral("12 "));
        QCOMPARE(f->updZugSpeed->value(), 10);
        QCOMPARE(b->SollSpeed(), qint16(10));
        a->setSollSpeed(0);
        b->setSollSpeed(0);
        QCOMPARE(f->updZugSpeed->value(), 0);
        f->updZugSpeed->stepDown();
        QCOMPARE(f->updZugSpeed->value(), 0);
        QCOMPARE(a->SollSpeed(), qint16(0));

        // Closing stores the place; the next opening makes a new window.
        f->move(40, 60);
        f->reject();
        QVERIFY(!Steuerung()->Fenster());
        QCOMPARE(t->App()->Settings()->ZugVWX(), 600.0f);
        QCOMPARE(t->App()->Settings()->ZugVWY(), 900.0f);
        QVERIFY(!Fenster());
    }

    // Moving the chooser keeps the train and shows other locomotives; slot 1
    // at chooser 2 opens the fourth locomotive's throttle.
    void lokwahl()
    {
        clsZug* zug = Zug(1, 5);
        Zug(2, 1);
        Steuerung()->Zugeintragen(zug->Key());
        frmZugFahrpult* f = Fenster();
        QVERIFY(f->hscrLokwahl->isEnabled());
        QCOMPARE(f->hscrLokwahl->maximum(), 3);
        f->hscrLokwahl->setValue(2);
        QCOMPARE(Steuerung()->AktiverZug(), zug);
        QCOMPARE(f->lblLok[0]->text(), QStringLiteral("Nr L13"));
        QCOMPARE(f->lblLok[1]->text(), QStringLiteral("Nr L14"));
        QTest::mouseClick(f->picLokbild[1], Qt::LeftButton);
        QVERIFY(t->Fahrpultfenster(QStringLiteral("L14")));
        QVERIFY(!t->Fahrpultfenster(QStringLiteral("L13")));

        // A train of one locomotive: the chooser goes off at 0.
        QTest::mouseClick(f->lvwZuege->viewport(), Qt::LeftButton, Qt::NoModifier,
                          Zeilenmitte(f, Verwaltung()->Zuege()->Item(2)->Key()));
        QCOMPARE(Steuerung()->AktiverZug(), Verwaltung()->Zuege()->Item(2));
        QVERIFY(!f->hscrLokwahl->isEnabled());
        QCOMPARE(f->hscrLokwahl->value(), 0);
        QVERIFY(f->lblLok[1]->isHidden());
    }

    // A train in a box is not dragged; a free one dropped on a box in
    // manual operation stands there, and its row shows the box.
    void ziehen()
    {
        t->haupt->show();
        clsGleisbild* gb = t->app->NeuesGleisbild();
        QString k1 = colElemente::Schluessel(1, 1);
        QString k3 = colElemente::Schluessel(1, 3);
        clsElemente* frei = gb->Elemente()->Add(k1, 124, 1, 1, gb);
        clsElemente* besetzt = gb->Elemente()->Add(k3, 124, 1, 3, gb);
        frei->ZugBox()->setNamen(QStringLiteral("Gleis 1"));
        besetzt->ZugBox()->setNamen(QStringLiteral("Gleis 3"));
        clsZug* steht = Zug(1, 1);
        clsZug* faehrt = Zug(2, 1);
        besetzt->ZugBox()->setZug(steht);
        gb->Anzeigen();
        t->App()->setModus(11);
        Steuerung()->Zugeintragen(QString());
        frmZugFahrpult* f = Fenster();
        QCOMPARE(f->Zeile(steht->Key())->text(1), QStringLiteral("Gleis 3"));
        QWidget* liste = f->lvwZuege->viewport();

        const QPoint p1 = Zeilenmitte(f, steht->Key());
        QTest::mousePress(liste, Qt::LeftButton, Qt::NoModifier, p1);
        Bewegen(liste, p1 + QPoint(30, 0), Qt::LeftButton);
        QTest::mouseRelease(liste, Qt::LeftButton, Qt::NoModifier, p1 + QPoint(30, 0));
        QVERIFY(!f->Ziehen());

        // A press on the empty part of the list arms nothing.
        const QPoint leer(20, liste->height() - 5);
        QTest::mousePress(liste, Qt::LeftButton, Qt::NoModifier, leer);
        Bewegen(liste, Zeilenmitte(f, faehrt->Key()), Qt::LeftButton);
        QVERIFY(!f->Ziehen());

        const QPoint p2 = Zeilenmitte(f, faehrt->Key());
        QTest::mousePress(liste, Qt::LeftButton, Qt::NoModifier, p2);
        Bewegen(liste, p2 + QPoint(30, 0), Qt::LeftButton);
        QDrag* drag = f->Ziehen();
        QVERIFY(drag);
        QCOMPARE(modZiehen::ZugSchluessel(drag->mimeData()), faehrt->Key());
        QCOMPARE(f->GewaehlteZeile(), faehrt->Key());
        QCOMPARE(Steuerung()->AktiverZug(), steht); // selected, not active

        auto* fenster = dynamic_cast<frmGleisbild*>(gb->FormVorhanden());
        QVERIFY(fenster);
        const QPoint ziel(1 * 21 + 10, 1 * 21 + 10);
        QDragEnterEvent hinein(ziel, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fenster->Leinwand(), &hinein);
        QVERIFY(hinein.isAccepted());
        QDropEvent ab(QPointF(ziel), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fenster->Leinwand(), &ab);
        QCOMPARE(frei->ZugBox()->Zug(), faehrt);
        QCOMPARE(f->Zeile(faehrt->Key())->text(1), QStringLiteral("Gleis 1"));

        // "Zug auflösen" acts on the selected row, not the active train.
        t->dialoge->Antworte(clsDialoge::Ja);
        t->dialoge->Antworte(clsDialoge::Ja);
        const QString weg = faehrt->Key();
        f->cmdZugDelete->click();
        QVERIFY(!Verwaltung()->Zuege()->Item(weg));
        QVERIFY(!f->Zeile(weg));
        QCOMPARE(Verwaltung()->Zuege()->Count(), 1);
    }
};

RALVENTO_TEST_MAIN(tst_ZugFahrpult)
#include "tst_ZugFahrpult.moc"
