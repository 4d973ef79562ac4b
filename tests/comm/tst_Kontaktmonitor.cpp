// Testmarke: asan
// Contact registrations and their dispatch: each fires once, in list order,
// also while a released route takes registrations out; and the contact
// monitor window with its rows, refreshes and double-click.

#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "comm/ui/frmKontakte.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"

#include <QAction>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {
// A set route that writes its release into a protocol and may take
// registrations out as it goes.
class clsTestFahrstrasse : public clsFarhrstasse
{
public:
    // The protocol list is not owned and must outlive the route, which writes to it when it is
    // released.
    clsTestFahrstrasse(const QString& key, QStringList* protokoll) : m_protokoll(protokoll) { setKey(key); }
    // The key is noted first, then the hook runs, then the base class releases. The hook therefore
    // acts in the middle of the dispatch, while the router is still walking its registrations.
    void Entfernen(bool ohneUebergabe) override
    {
        *m_protokoll << Key();
        // Calling an empty std::function throws, and most routes in these tests have no hook.
        if (BeimAufloesen)
            BeimAufloesen();
        clsFarhrstasse::Entfernen(ohneUebergabe);
    }
    std::function<void()> BeimAufloesen;

private:
    QStringList* m_protokoll;
};
}

// Contacts are placed on a test track plan and registered with the router; Rueckmeldung(number)
// then plays the part of the incoming report. What fired is read from the contacts' flags and from
// aufgeloest, where the test routes leave their keys.
class tst_Kontaktmonitor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<clsTestAnwendung> app;
    std::unique_ptr<mdiKelm> fenster;
    // Not owned: it belongs to the application and is invalid once app is reset. init() sets it
    // anew.
    clsGleisbild* gb = nullptr;
    // The keys of the released routes in the order of their release, shared by all routes that
    // Fahrstrasse() makes.
    QStringList aufgeloest;

    clsSenden* Router() { return (*app)->Senden(); }
    colRueckmeldungen* Liste() { return Router()->Rueckmeldungen(); }

    // Places an element in row 2 at column x and gives its contact the feedback number nr. Each x
    // can serve one contact per test, because the position makes the key.
    clsKontakt* Kontakt(int x, int nr, int typ = 24)
    {
        QString key = colElemente::Schluessel(x, 2);
        clsElemente* e = gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(2), gb);
        // Some element types may bring a contact of their own; it is kept, and just an element
        // without one gets it here.
        if (!e->Kontakt())
            e->setMitKontakt(true);
        clsKontakt* k = e->Kontakt();
        // Splits the number into modules of 16 contacts, both counted from 1: 17 gives module 2,
        // contact 1, and 20 gives module 2, contact 4.
        k->setModul(qint16((nr - 1) / 16 + 1));
        k->setKontaktNr(qint16((nr - 1) % 16 + 1));
        return k;
    }

    // A contact that releases the route fsKey when it fires.
    clsTestFahrstrasse* Fahrstrasse(const QString& fsKey, clsKontakt* k)
    {
        auto fs = std::make_unique<clsTestFahrstrasse>(fsKey, &aufgeloest);
        // Taken before the move, since fs is empty afterwards and the list owns the route.
        clsTestFahrstrasse* roh = fs.get();
        (*app)->Fahrstrassen()->Fahrstrassenliste()->Add(std::move(fs), fsKey);
        // The contact needs the key to find the route and the flag to release it. A contact
        // without them still fires, but leaves nothing in aufgeloest.
        k->setFSKey(fsKey);
        k->setFSAuloesung(true);
        return roh;
    }

    // Null while no monitor is open, because the cast of a null pointer is null. Tests that read
    // rows must open the window first.
    frmKontakte* Monitor() { return dynamic_cast<frmKontakte*>(Router()->KontaktMonitor()); }
    // Rows count from 1 here, while the tree widget's topLevelItem() counts from 0.
    QStringList Zeile(int i)
    {
        QStringList z;
        for (int s = 0; s < clsKontaktMonitor::Spaltenzahl; ++s)
            z << Monitor()->Text(i, clsKontaktMonitor::Spalte(s));
        return z;
    }

private Q_SLOTS:
    // QtTest runs all test functions on one object, so the members live on between tests and have
    // to be rebuilt here.
    void init()
    {
        {
            const QString a = QStringLiteral("KelmEdit");
            clsEinstellungsSpeicher::Stapel stapel(a);
            for (const QString& abschnitt : clsEinstellungsSpeicher::Abschnitte(a))
                clsEinstellungsSpeicher::Loeschen(a, abschnitt);
        }
        aufgeloest.clear();
        dialoge = std::make_unique<clsSkriptDialoge>();
        app = std::make_unique<clsTestAnwendung>();
        fenster = std::make_unique<mdiKelm>();
        // Links the window with the application; the router's monitor later has this window as its
        // parent.
        fenster->setParentClass(app->Anwendung());
        gb = app->NeuesGleisbild(1234, QStringLiteral("Bahnhof"));
    }

    void cleanup()
    {
        // The application goes while the main window still stands, and the scripted dialogs go
        // last. reset() on an empty pointer does nothing, so a test may drop the window itself.
        app.reset();
        fenster.reset();
        dialoge.reset();
    }

    void registrierung()
    {
        clsKontakt* k = Kontakt(3, 17);
        clsRueckmeldung* r = Liste()->Add(k, QStringLiteral("FS1"));
        QVERIFY(r);
        // The element's position comes first, column 3 and row 2, then the track plan's number.
        QCOMPARE(r->Key(), QStringLiteral("E003002GB1234"));
        QCOMPARE(r->Nummer(), 17);
        QCOMPARE(r->FahrStrKey(), QStringLiteral("FS1"));
        QCOMPARE(r->Kontakt(), k);
        QVERIFY(!r->WurdeAusgeloest() && !r->WarteAufFrei());
        // A second registration of the contact keeps the first.
        QCOMPARE(Liste()->Add(k, QStringLiteral("FS2")), r);
        QCOMPARE(Liste()->Count(), 1);
        QCOMPARE(r->FahrStrKey(), QStringLiteral("FS1"));
        // Removing a key that is not there changes nothing.
        QVERIFY(!Liste()->Remove(QStringLiteral("E009009GB1")));
        QVERIFY(Liste()->Remove(r->Key()));
        QCOMPARE(Liste()->Count(), 0);
    }

    void feuertEinmalInListenfolge()
    {
        clsKontakt* a = Kontakt(1, 17);
        clsKontakt* b = Kontakt(2, 17);
        clsKontakt* c = Kontakt(3, 18);
        Fahrstrasse(QStringLiteral("FSB"), b);
        Fahrstrasse(QStringLiteral("FSA"), a);
        // b is registered before a although a was created first, so the expected order can come
        // from nowhere but the list.
        Liste()->Add(b, QStringLiteral("FSB"));
        Liste()->Add(a, QStringLiteral("FSA"));
        Liste()->Add(c, QStringLiteral("FSC"));

        Router()->Rueckmeldung(99);
        QVERIFY(aufgeloest.isEmpty());
        Router()->Rueckmeldung(17);
        // Both on 17 fire, in the order of the list; 18 waits.
        QCOMPARE(aufgeloest, (QStringList{QStringLiteral("FSB"), QStringLiteral("FSA")}));
        QVERIFY(a->Ausgeloest() && b->Ausgeloest() && !c->Ausgeloest());
        QVERIFY(Liste()->Item(1)->WurdeAusgeloest() && !Liste()->Item(3)->WurdeAusgeloest());
        // A second report fires nothing.
        a->setAusgeloest(false);
        Router()->Rueckmeldung(17);
        QVERIFY(!a->Ausgeloest());
        QCOMPARE(aufgeloest.size(), 2);
    }

    void handlerNimmtEintraegeHeraus()
    {
        // The first contact releases its route, and the route takes its
        // own and the second registration out: the walk skips the second
        // and still reaches the third.
        clsKontakt* a = Kontakt(1, 5);
        clsKontakt* b = Kontakt(2, 5);
        clsKontakt* c = Kontakt(3, 5);
        clsTestFahrstrasse* fs = Fahrstrasse(QStringLiteral("FS1"), a);
        clsRueckmeldung* ra = Liste()->Add(a, QStringLiteral("FS1"));
        clsRueckmeldung* rb = Liste()->Add(b, QStringLiteral("FS1"));
        Liste()->Add(c, QStringLiteral("FS2"));
        // Copies of the keys, because the hook removes the registrations and ra and rb must not be
        // read after that.
        const QString ka = ra->Key();
        const QString kb = rb->Key();
        fs->BeimAufloesen = [this, ka, kb] {
            Liste()->Remove(ka);
            Liste()->Remove(kb);
        };
        // a fires and releases FS1, whose hook removes both entries during the walk. b is on
        // number 5 too but is no longer registered, so it stays quiet; c still fires. No route is
        // set up for c, hence the single key in aufgeloest.
        Router()->Rueckmeldung(5);
        QCOMPARE(aufgeloest, QStringList{QStringLiteral("FS1")});
        QVERIFY(a->Ausgeloest());
        QVERIFY(!b->Ausgeloest());
        QVERIFY(c->Ausgeloest());
        QCOMPARE(Liste()->Count(), 1);
    }

    void monitorZeilen()
    {
        clsKontakt* gleis = Kontakt(1, 17);
        clsKontakt* box = Kontakt(4, 17, 124);
        clsKontakt* signal = Kontakt(8, 20, 130);
        clsKontakt* benannt = Kontakt(10, 21, 130);
        benannt->PClass()->Signalinfo()->setNamen(QStringLiteral("A1"));
        // Without a name the row falls back to "ZugBox", as an unnamed signal's row falls back to
        // "Signal".
        box->PClass()->ZugBox()->setNamen(QString());
        gleis->setFSAuloesung(true);
        Liste()->Add(gleis, QStringLiteral("FS"));
        Liste()->Add(box, QStringLiteral("FS"));

        // The menu entry is a switch: the first trigger opens the monitor, the next closes it, and
        // its check mark has to follow the router's state.
        fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 52)->trigger();
        QVERIFY(Router()->VisibleKontaktMoitior());
        QVERIFY(fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 52)->isChecked());
        frmKontakte* m = Monitor();
        QVERIFY(m);
        QCOMPARE(m->windowTitle(), QStringLiteral("Kontaktwächter"));
        QCOMPARE(m->parentWidget(), fenster.get());
        QCOMPARE(m->lvwKontakte->headerItem()->text(3), QStringLiteral("Nr"));
        QCOMPARE(m->lvwKontakte->columnCount(), 8);
        // Both registrations were made before the window opened, so it must fill itself from the
        // list and not just follow later changes.
        QCOMPARE(m->Zeilenzahl(), 2);
        // The last column reads "ok" for the contact with the release flag set, and is empty for
        // the train box without it.
        QCOMPARE(Zeile(1), (QStringList{"Bahnhof", "1", "2", "17", "", "", "", "ok"}));
        QCOMPARE(Zeile(2), (QStringList{"Bahnhof", "4", "2", "17", "ZugBox", "", "", ""}));

        // Rows come and go with the registrations.
        Liste()->Add(signal, QStringLiteral("FS"));
        Liste()->Add(benannt, QStringLiteral("FS"));
        QCOMPARE(m->Zeilenzahl(), 4);
        QCOMPARE(m->Text(3, clsKontaktMonitor::Box), QStringLiteral("Signal"));
        QCOMPARE(m->Text(4, clsKontaktMonitor::Box), QStringLiteral("A1"));
        Liste()->Remove(Liste()->Item(3)->Key());
        QCOMPARE(m->Zeilenzahl(), 3);

        // A refresh marks the first row of the number only, with the values
        // of the contact it came from.
        clsZugTyp* typ = app->NeuerZugTyp(QStringLiteral("IC"));
        clsZug* zug = app->NeuerZug(QStringLiteral("Z1"), typ, 612);
        // The box is the second row, but its refresh looks for number 17 and stops at the first
        // row. That row takes over train, "X" and the empty last column from the box, while place
        // and name stay those of the track contact.
        box->setFahrtFrei(true);
        box->setZug(zug);
        QCOMPARE(Zeile(1), (QStringList{"Bahnhof", "1", "2", "17", "", "IC 612", "X", ""}));
        QCOMPARE(Zeile(2), (QStringList{"Bahnhof", "4", "2", "17", "ZugBox", "", "", ""}));

        // Closed, refreshes change nothing; opened again, the marks read "ok".
        fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 52)->trigger();
        QVERIFY(!Router()->VisibleKontaktMoitior() && !Router()->KontaktMonitor());
        QVERIFY(!fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 52)->isChecked());
        box->setZug(nullptr);
        // The rows are built anew from the registrations, so train and "X" are blank and the first
        // row has its own "ok" back.
        Router()->setVisibleKontaktMoitior(true);
        QCOMPARE(Zeile(1), (QStringList{"Bahnhof", "1", "2", "17", "", "", "", "ok"}));
        QCOMPARE(Zeile(2), (QStringList{"Bahnhof", "4", "2", "17", "ZugBox", "", "", ""}));
    }

    void doppelklickFeuert()
    {
        clsKontakt* a = Kontakt(1, 17);
        clsKontakt* b = Kontakt(2, 17);
        clsKontakt* c = Kontakt(3, 18);
        Liste()->Add(a, QStringLiteral("FS"));
        Liste()->Add(b, QStringLiteral("FS"));
        Liste()->Add(c, QStringLiteral("FS"));
        // Marks the first registration as fired without firing its contact, so a's flag can show
        // whether the double-click wrongly fires it again.
        Liste()->Item(1)->setWurdeAusgeloest(true);
        Router()->setVisibleKontaktMoitior(true);
        frmKontakte* m = Monitor();
        // The row of a fired registration still fires the others on its number.
        m->ZeileAusloesen(m->lvwKontakte->topLevelItem(0));
        QVERIFY(!a->Ausgeloest() && b->Ausgeloest() && !c->Ausgeloest());
        // The third row carries number 18, so nothing but c is reached.
        m->ZeileAusloesen(m->lvwKontakte->topLevelItem(2));
        QVERIFY(c->Ausgeloest());
    }

    // Module 0 counts as module 1: the registration, its row and the
    // refresh of the row all use the number the feedback registry knows.
    void modulNull()
    {
        clsKontakt* k = Kontakt(2, 5);
        // Taken literally, module 0 would give (0 - 1) * 16 + 5 = -11. Counted as module 1 it
        // gives 5.
        k->setModul(0);
        QCOMPARE(app->Rueckmelder()->Gebunden(5), QStringList{k->PClass()->VollerKey()});
        clsRueckmeldung* r = Liste()->Add(k, QStringLiteral("FS"));
        QCOMPARE(r->Nummer(), 5);
        Router()->setVisibleKontaktMoitior(true);
        QCOMPARE(Monitor()->Text(1, clsKontaktMonitor::Nr), QStringLiteral("5"));
        // The refresh searches the row by number; if the contact and the row worked it out
        // differently, the "X" would appear nowhere.
        k->setFahrtFrei(true);
        QCOMPARE(Monitor()->Text(1, clsKontaktMonitor::AF), QStringLiteral("X"));
        Monitor()->ZeileAusloesen(Monitor()->lvwKontakte->topLevelItem(0));
        QVERIFY(k->Ausgeloest());
    }

    void schliessenDurchDenBenutzer()
    {
        Router()->setVisibleKontaktMoitior(true);
        // A QPointer turns null when its object is deleted, so the test can see the deletion
        // without touching the dead window.
        QPointer<frmKontakte> m = Monitor();
        m->show();
        QVERIFY(m->close());
        QVERIFY(!Router()->VisibleKontaktMoitior());
        QVERIFY(!Router()->KontaktMonitor());
        QVERIFY(!fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 52)->isChecked());
        // A deletion put off with deleteLater() waits for the event loop, which does not run here,
        // so it is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m);
        // The menu opens it again.
        fenster->Menueeintrag(QStringLiteral("mnuAnsicht"), 52)->trigger();
        QVERIFY(Router()->KontaktMonitor());
        // The main window going first takes its tool window along.
        fenster.reset();
        QVERIFY(!Router()->KontaktMonitor());
        // Switching off with the window already gone must get by without a monitor and without the
        // main window's menu.
        Router()->setVisibleKontaktMoitior(false);
    }
};

RALVENTO_TEST_MAIN(tst_Kontaktmonitor)
#include "tst_Kontaktmonitor.moc"
