// The application root: its managers, their release order, the toolbox
// hooks, the cell size, the locator marker and the active-window selection.
// Testmarke: asan
#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestAnzeige.h"
#include "clsTestProjektbaum.h"

#include "app/clsAufgaben.h"
#include "app/clsEinstellungsSpeicher.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFahrwuensche.h"
#include "comm/clsSenden.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsMakros.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "locos/clsLokomotiven.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"

// Builds and destroys the application root inside single test slots and checks what can be seen
// from outside: object addresses, destruction order, stored settings and the state of fake
// windows. Some slots create clsKelmEdit directly, because they need control over the moment it is
// constructed or destroyed; the others go through clsTestAnwendung, which also supplies diagrams.
// Timing never depends on real waiting: the slots set clsUhr and call Zeigerkontrolle themselves
// in place of a timer. The clock, the toolbox hooks, the raster sizes and the settings store are
// shared by the whole process, so what one slot leaves there reaches the next.
class tst_Anwendung : public QObject
{
    Q_OBJECT

    const QString App = QString::fromLatin1(clsSettings::Anwendungsname);

    static QDateTime T0() { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 0)).addMSecs(400); }

private Q_SLOTS:
    // Qt Test runs this after each slot, also after a failed one. The hooks must be emptied here
    // because the lambdas set by the toolbox test hold a reference to a local list that ends with
    // that test.
    void cleanup()
    {
        clsUhr::Freigeben();
        clsKelmEdit::setWerkzeugkasten({});
    }

    void jederManagerDaUndGleisbilderBeimErstenLesen()
    {
        clsKelmEdit a;
        QVERIFY(a.Settings() && a.Symbol() && a.Senden() && a.EigenEdit() && a.Fahrstrassen() && a.Zugverwaltung());
        QVERIFY(a.Makros() && a.Entscheiden() && a.Lokomotiven() && a.Fahrwuensche() && a.UndoFunktionen());
        QVERIFY(a.PastCopy() && a.StartZielZuodnung() && a.Handeingabe() && a.Fahrwege() && a.Bahnhofsverwaltung());
        QVERIFY(a.Aufgaben() && a.Zugverwaltung()->ZugVerzoegerung());
        QCOMPARE(a.Modus(), qint16(0));
        QCOMPARE(a.PaintMode(), 0);
        QVERIFY(!a.StartUp() && a.Pfad().isEmpty() && a.Projektpfad().isEmpty() && !a.ZeigerFe());

        // The second read has to return the same address; a fresh collection per read would lose
        // the diagrams added to the first.
        colGleisbilder* erste = a.Gleisbilder();
        QVERIFY(erste);
        QCOMPARE(a.Gleisbilder(), erste);

        // A set only replaces the object held.
        QPointer<clsMakros> alt = a.Makros();
        // The QPointer becomes null once its object is destroyed, so the check below proves that
        // the old object was deleted and not just dropped from the root.
        a.setMakros(std::make_unique<clsMakros>());
        QVERIFY(!alt && a.Makros());
    }

    void abbauInFesterReihenfolge()
    {
        // Held by pointer so that the teardown happens at the reset below, while the list that
        // records it still exists.
        auto a = std::make_unique<clsKelmEdit>();
        modVantrel::setAnwendung(a.get());
        clsGleisbild* gb = nullptr;
        {
            auto neu = std::make_unique<clsGleisbild>();
            neu->setKey(QStringLiteral("GB1"));
            // Add takes the key as a changeable reference, so it needs a named string even when
            // that is empty; the diagram itself already carries GB1.
            QString key;
            gb = a->Gleisbilder()->Add(key, false, std::move(neu));
        }
        // With the group removed first, the count of 0 read at the end can only have been written
        // during the teardown.
        clsEinstellungsSpeicher::Loeschen(App, QStringLiteral("Geräte"));

        QStringList weg;
        // QObject emits destroyed from its own destructor, after the derived part is gone, so the
        // list shows the order in which objects finished. The order of the calls below has no
        // influence on it. The lambda refers to weg, which is declared after a and would end
        // before it, so nothing may leave the slot between here and the reset.
        const auto merken = [&weg](QObject* o, const QString& name) {
            connect(o, &QObject::destroyed, o, [&weg, name] { weg << name; });
        };
        merken(gb, QStringLiteral("Gleisbild"));
        merken(a->Aufgaben(), QStringLiteral("Aufgaben"));
        merken(a->Bahnhofsverwaltung(), QStringLiteral("Bahnhofsverwaltung"));
        merken(a->Fahrwege(), QStringLiteral("Fahrwege"));
        merken(a->Handeingabe(), QStringLiteral("Handeingabe"));
        merken(a->StartZielZuodnung(), QStringLiteral("StartZielZuodnung"));
        merken(a->PastCopy(), QStringLiteral("PastCopy"));
        merken(a->UndoFunktionen(), QStringLiteral("UndoFunktionen"));
        merken(a->Settings(), QStringLiteral("Settings"));
        merken(a->Fahrwuensche(), QStringLiteral("Fahrwuensche"));
        merken(a->Lokomotiven(), QStringLiteral("Lokomotiven"));
        merken(a->Entscheiden(), QStringLiteral("Entscheiden"));
        merken(a->EigenEdit(), QStringLiteral("EigenEdit"));
        merken(a->Makros(), QStringLiteral("Makros"));
        merken(a->Zugverwaltung(), QStringLiteral("Zugverwaltung"));
        merken(a->Fahrstrassen(), QStringLiteral("Fahrstrassen"));
        merken(a->Senden(), QStringLiteral("Senden"));

        a.reset();
        // The diagrams go while the registries they are entered in exist;
        // then the managers in their fixed order.
        QCOMPARE(weg, (QStringList{"Gleisbild", "Aufgaben", "Bahnhofsverwaltung", "Fahrwege", "Handeingabe",
                                   "StartZielZuodnung", "PastCopy", "UndoFunktionen", "Settings", "Fahrwuensche",
                                   "Lokomotiven", "Entscheiden", "EigenEdit", "Makros", "Zugverwaltung",
                                   "Fahrstrassen", "Senden"}));
        // The global pointer was set by hand above; the root's teardown has to clear it, or later
        // code would reach a destroyed object.
        QVERIFY(!modVantrel::Anwendung());
        // The router still held writes the device list.
        QCOMPARE(clsEinstellungsSpeicher::Lesen(App, QStringLiteral("Geräte"), QStringLiteral("Anzahl")),
                 QStringLiteral("0"));
    }

    void werkzeugkastenVorDenManagernGeladenUndBeimAbbauEntladen()
    {
        QStringList protokoll;
        // Both values must be stored before the root is constructed, since the loading hook reads
        // them from the settings it is handed during construction.
        clsEinstellungsSpeicher::Schreiben(App, QStringLiteral("Farbe"), QStringLiteral("Gleisbild"),
                                           QStringLiteral("12632256"));
        clsEinstellungsSpeicher::Schreiben(App, QStringLiteral("Anzeige"), QStringLiteral("Raster"),
                                           QStringLiteral("0"));
        clsKelmEdit::setWerkzeugkasten(
            {[&protokoll](const clsSettings& s) {
                 protokoll << QStringLiteral("laden %1 %2").arg(s.FarbeGleisbildhintergrund()).arg(s.Raster());
             },
             [&protokoll] { protokoll << QStringLiteral("entladen"); }});
        {
            // The inner block ends the root's life before the second comparison. Inside it only
            // the loading entry may exist, so an early unload would show.
            clsKelmEdit a;
            QCOMPARE(protokoll, QStringList{"laden 12632256 0"});
        }
        QCOMPARE(protokoll, (QStringList{"laden 12632256 0", "entladen"}));
        clsEinstellungsSpeicher::Loeschen(App, QStringLiteral("Farbe"));
        clsEinstellungsSpeicher::Loeschen(App, QStringLiteral("Anzeige"));
    }

    void rastermassZeichnetNurAusserhalbDesStartsUndNurSichtbareNeu()
    {
        clsTestAnwendung app;
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* sichtbar = app.NeuesGleisbild(1, QStringLiteral("Eins"));
        sichtbar->Anzeigen(); // gets a window, so it counts as shown
        // Letzte holds the window made last, so it is fetched before anything else can create
        // another one.
        clsTestAnzeige* fenster = clsTestAnzeige::Fabrik::Letzte;
        QVERIFY(sichtbar->Visible());
        clsGleisbild* verborgen = app.NeuesGleisbild(2, QStringLiteral("Zwei"));
        QVERIFY(!verborgen->Visible());

        // The emptied title serves as a redraw detector: it stays empty while nothing is drawn,
        // and reads "Eins" again after a redraw.
        fenster->TitelText.clear();
        app->setStartUp(true);
        app->setRastermass(29);
        QCOMPARE(app->Rastermass(), qint16(29));
        QCOMPARE(modVantrel::RasterX, 29);
        QCOMPARE(modVantrel::RasterY, 29);
        QVERIFY(fenster->TitelText.isEmpty());

        app->setStartUp(false);
        app->setRastermass(21);
        QCOMPARE(modVantrel::RasterX, 21);
        QCOMPARE(fenster->TitelText, QStringLiteral("Eins"));
        // Changing the cell size must not create a window for a hidden diagram as a side effect.
        QVERIFY(!verborgen->FormVorhanden());
    }

    void zeigerWirdDuennerUndVerschwindet()
    {
        clsTestAnwendung app;
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* gb = app.NeuesGleisbild(1);
        gb->Form();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;

        clsUhr::Stellen(T0());
        app->setZeigerFe(gb);
        // What the tree's "Zeigen" does after setting the diagram.
        f->MarkeSichtbar(true);
        // A width of 5 occurs nowhere in the expected list, so a leading 3 shows that the first
        // tick already sets the width.
        f->MarkeRahmenbreite(5);
        f->MarkeRahmenfarbe(255);

        QList<qint16> breiten;
        // The limit is 100 steps of 50 ms, which is 5 seconds; a marker that never ended would
        // fail the checks below instead of hanging the test.
        for (int i = 0; i < 100; ++i) {
            clsUhr::Vorstellen(50);
            app->Zeigerkontrolle();
            if (!app->ZeigerFe())
                break;
            // Only changes are recorded, so the many ticks at one width give one entry. The tick
            // that ends the marker has already left the loop.
            if (breiten.isEmpty() || breiten.last() != f->Marke.breite)
                breiten << f->Marke.breite;
        }
        QCOMPARE(breiten, (QList<qint16>{3, 2, 1}));
        QVERIFY(!app->ZeigerFe());
        QVERIFY(!f->Marke.sichtbar);
        QCOMPARE(f->Marke.breite, qint16(1));
        QCOMPARE(f->Marke.farbe, 0);

        // Idle: the next tick does nothing.
        f->MarkeRahmenbreite(7);
        app->Zeigerkontrolle();
        // The odd width survives the tick, which shows that the former diagram's window is no
        // longer touched.
        QCOMPARE(f->Marke.breite, qint16(7));
    }

    void neuerZeigerVerstecktDenAltenUndBekommtVolleZeit()
    {
        clsTestAnwendung app;
        clsTestAnzeige::Fabrik fabrik;
        clsGleisbild* a = app.NeuesGleisbild(1);
        a->Form();
        clsTestAnzeige* fa = clsTestAnzeige::Fabrik::Letzte;
        clsGleisbild* b = app.NeuesGleisbild(2);
        b->Form();
        clsTestAnzeige* fb = clsTestAnzeige::Fabrik::Letzte;

        clsUhr::Stellen(T0());
        app->setZeigerFe(a);
        fa->MarkeSichtbar(true);
        clsUhr::Vorstellen(2000);
        app->setZeigerFe(b);
        fb->MarkeSichtbar(true);
        // No tick has run since the switch, so setting the new marker itself must hide the old
        // one.
        QVERIFY(!fa->Marke.sichtbar);
        QCOMPARE(app->ZeigerFe(), b);

        // This is 2.9 seconds after b was set but 4.9 after a, so a start time kept from a would
        // already have ended the marker. The clock went from 02.400 to 05.300, passing three full
        // seconds, so elapsed time counts and not the change of the seconds digit. The next 200 ms
        // make it 3.1 seconds.
        clsUhr::Vorstellen(2900);
        app->Zeigerkontrolle();
        QCOMPARE(app->ZeigerFe(), b);
        QVERIFY(fb->Marke.sichtbar);
        clsUhr::Vorstellen(200);
        app->Zeigerkontrolle();
        QVERIFY(!app->ZeigerFe());
        QVERIFY(!fb->Marke.sichtbar);

        // A clock set back gives the width 4.
        app->setZeigerFe(a);
        clsUhr::Vorstellen(-500);
        app->Zeigerkontrolle();
        QCOMPARE(fa->Marke.breite, qint16(4));

        // A diagram that goes while it holds the marker leaves nothing behind.
        app->Gleisbilder()->Remove(a->Key());
        QVERIFY(!app->ZeigerFe());
        // Nothing is compared here: the tick only has to get through without using the removed
        // diagram.
        app->Zeigerkontrolle();
    }

    void aktivesFensterWaehltDenKnoten()
    {
        clsTestAnwendung app;
        app->AktivesFenster(QStringLiteral("GB7")); // no tree: nothing happens
        // The tree is never handed to the application, yet the calls below reach it, so it has to
        // exist before them.
        clsTestProjektbaum baum;
        baum.KnotenHinzu(QString(), QStringLiteral("GB7"), QStringLiteral("Sieben"), QStringLiteral("Gleise"));
        app->AktivesFenster(QStringLiteral("GB8"));
        QVERIFY(baum.Gewaehlt.isEmpty());
        app->AktivesFenster(QStringLiteral("GB7"));
        QCOMPARE(baum.Gewaehlt, QStringLiteral("GB7"));
    }
};

// Q_OBJECT stands in a .cpp file, so the generated .moc must be included after the class, or its
// meta-object code is missing.
RALVENTO_TEST_MAIN(tst_Anwendung)
#include "tst_Anwendung.moc"
