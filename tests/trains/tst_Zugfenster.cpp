// The life of the train windows: made through the makers of the main window
// (the view menu opens the type list), owned by it and let go with it; the
// train manager going while its windows are open; handlers of the events
// that OK raises deleting the train or opening the editor again.
// Testmarke: asan

#include "Testumgebung.h"
#include "tests/locos/LokTestbett.h"

#include "app/ui/mdiKelm.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/clsZugsteuerung.h"
#include "trains/ui/frmZugFahrpult.h"
#include "trains/ui/frmZugarten.h"
#include "trains/ui/frmZugeditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>

class tst_Zugfenster : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsLokTestbett> t;

    clsZugverwaltung* Verwaltung() const { return (*t->app)->Zugverwaltung(); }
    frmZugeditor* Editor() const { return dynamic_cast<frmZugeditor*>(Verwaltung()->Zugeditor()); }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A train of type D with one locomotive.
    clsZug* Zug(qint32 nummer, clsLok* lok)
    {
        clsZug* zug = Verwaltung()->NeuerZug(QStringLiteral("ZD"), nummer);
        zug->ZugLoks()->Add(lok, lok->Key());
        lok->setZug(zug);
        return zug;
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsLokTestbett>();
        Verwaltung()->Basiszugarten();
    }
    void cleanup()
    {
        t.reset();
        Aufraeumen();
    }

    void hauptfenster()
    {
        // The main window installs the makers: its view menu opens the type
        // list, the editor belongs to it; both go with it, and without it
        // nothing opens.
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(t->app->Anwendung());
        haupt->Menueeintrag(QStringLiteral("mnuAnsicht"), 14)->trigger();
        QPointer<frmZugarten> liste = dynamic_cast<frmZugarten*>(Verwaltung()->Zugarten());
        QVERIFY(liste);
        QCOMPARE(liste->parentWidget(), haupt.get());
        QCOMPARE(liste->lvwZugtyp->topLevelItemCount(), 6);
        Verwaltung()->NeuZug();
        QPointer<frmZugeditor> editor = Editor();
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), haupt.get());

        haupt.reset();
        QVERIFY(!liste);
        QVERIFY(!editor);
        QVERIFY(!Verwaltung()->Zugarten());
        QVERIFY(!Verwaltung()->Zugeditor());
        Verwaltung()->HideEditor();
        Verwaltung()->HideZugGatt();
        Verwaltung()->NeuZug();
        Verwaltung()->ShowZugGatt();
        QVERIFY(!Verwaltung()->Zugeditor());
        QVERIFY(!Verwaltung()->Zugarten());
    }

    void verwaltungGeht()
    {
        // The train manager goes while its windows are open: they close,
        // and their buttons reach nothing.
        clsZugverwaltung::setZugeditorFabrik([] { return static_cast<clsZugeditorAnzeige*>(new frmZugeditor); });
        clsZugverwaltung::setZugartenFabrik([] { return static_cast<clsZugartenAnzeige*>(new frmZugarten); });
        Verwaltung()->NeuZug();
        Verwaltung()->ShowZugGatt();
        QPointer<frmZugeditor> editor = Editor();
        QPointer<frmZugarten> liste = dynamic_cast<frmZugarten*>(Verwaltung()->Zugarten());
        QVERIFY(editor && liste);
        (*t->app)->setZugverwaltung(std::make_unique<clsZugverwaltung>());
        QVERIFY(editor && !editor->isVisible());
        QVERIFY(liste && !liste->isVisible());
        editor->txtZugnummer->setText(QStringLiteral("1"));
        editor->cmdOK->click();
        editor->cmdCancel->click();
        liste->cmdClose->click();
        Aufraeumen();
        QVERIFY(!editor);
        QVERIFY(!liste);
        QCOMPARE(Verwaltung()->Zuege()->Count(), 0);
        clsZugverwaltung::setZugeditorFabrik(nullptr);
        clsZugverwaltung::setZugartenFabrik(nullptr);
    }

    void zugsteuerungLebenszeit()
    {
        // The train throttle window belongs to the main window and goes with
        // it; the throttle then forgets it, its events reach nothing.
        clsLok* lok = t->Lok(QStringLiteral("L1"), 1);
        clsZug* zug = Zug(1, lok);
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(t->app->Anwendung());
        clsZugsteuerung* steuerung = Verwaltung()->Zugsteuerung();
        steuerung->Zugeintragen(QString());
        QPointer<frmZugFahrpult> fenster = dynamic_cast<frmZugFahrpult*>(steuerung->Fenster());
        QVERIFY(fenster);
        QCOMPARE(fenster->parentWidget(), haupt.get());
        haupt.reset();
        QVERIFY(!fenster);
        QVERIFY(!steuerung->Fenster());
        lok->setSollSpeed(3);
        Q_EMIT Verwaltung()->Zugliste(3, zug->Key());
        steuerung->HideFahrpult();
        steuerung->Zugeintragen(zug->Key());
        QVERIFY(!steuerung->Fenster());
        QCOMPARE(steuerung->Lok(), lok);

        // The train manager (and with it the throttle) goes while the window
        // is open: the window closes and its controls reach nothing.
        clsZugsteuerung::setFensterFabrik([] { return static_cast<clsZugsteuerungAnzeige*>(new frmZugFahrpult); });
        Verwaltung()->Zugsteuerung()->Zugeintragen(zug->Key());
        fenster = dynamic_cast<frmZugFahrpult*>(Verwaltung()->Zugsteuerung()->Fenster());
        QVERIFY(fenster);
        (*t->app)->setZugverwaltung(std::make_unique<clsZugverwaltung>());
        QVERIFY(fenster && !fenster->isVisible());
        fenster->updZugSpeed->stepUp();
        fenster->cmdStop->click();
        fenster->hscrLokwahl->setValue(1);
        fenster->reject();
        Aufraeumen();
        QVERIFY(!fenster);
        clsZugsteuerung::setFensterFabrik(nullptr);
    }

    void ereignisseImOk()
    {
        // A locomotive's handler deletes the train while OK stores into it:
        // the store ends, nothing is announced, the editor is let go.
        clsZugverwaltung::setZugeditorFabrik([] { return static_cast<clsZugeditorAnzeige*>(new frmZugeditor); });
        clsLok* a = t->Lok(QStringLiteral("LA"), 1);
        clsLok* b = t->Lok(QStringLiteral("LB"), 2);
        clsZug* zug = Zug(4, a);
        const QString key = zug->Key();
        Verwaltung()->EditZug(key);
        Editor()->lvwLoks->setCurrentItem(Editor()->Lokzeile(QStringLiteral("LB")));
        Editor()->cmdAdd->click();
        QPointer<frmZugeditor> editor = Editor();
        connect(b, &clsLok::Zugwechsel, this, [this, key](clsZug* neu) {
            if (neu)
                Verwaltung()->DeleteZug(key);
        });
        QSignalSpy liste(Verwaltung(), &clsZugverwaltung::Zugliste);
        editor->cmdOK->click();
        QVERIFY(!Verwaltung()->Zuege()->Item(key));
        QVERIFY(!Verwaltung()->Zugeditor());
        QCOMPARE(liste.count(), 1);
        QCOMPARE(liste.at(0).at(0).toInt(), 2);
        QVERIFY(!a->Zug());
        QVERIFY(!b->Zug());
        Aufraeumen();
        QVERIFY(!editor);

        // A handler of Zugliste opens the editor again: a fresh one.
        disconnect(b, nullptr, this, nullptr);
        Verwaltung()->NeuZug();
        QPointer<frmZugeditor> erster = Editor();
        erster->txtZugnummer->setText(QStringLiteral("9"));
        connect(Verwaltung(), &clsZugverwaltung::Zugliste, this, [this] { Verwaltung()->NeuZug(); });
        erster->cmdOK->click();
        QVERIFY(Editor());
        QVERIFY(Editor() != erster.data());
        QCOMPARE(Editor()->EditMode(), 1);
        QVERIFY(Editor()->txtZugnummer->text().isEmpty());
        Aufraeumen();
        QVERIFY(!erster);
        QVERIFY(Editor());
        clsZugverwaltung::setZugeditorFabrik(nullptr);
    }
};

RALVENTO_TEST_MAIN(tst_Zugfenster)
#include "tst_Zugfenster.moc"
