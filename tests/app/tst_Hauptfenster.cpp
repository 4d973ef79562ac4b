// The main window under the offscreen platform: its initial state, the left
// panel's layout, the status panels, the project tree, the task list, the
// mode menu, the way out, and the splash and about windows.
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsAufgaben.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/clsBilder.h"
#include "app/ui/clsStatusfeld.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmSplash.h"
#include "app/ui/frmSystemInfo.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsSenden.h"
#include "trains/clsZug.h"
#include "trains/clsZugTyp.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

// Drives the main window without a user: most slots build an mdiKelm on the stack, act on it
// through its keyed lookups (Schaltflaeche, Panel, Knoten, Aufgabe, Menueeintrag) and compare what
// it then shows. The window enters itself in modVantrel, so calls made there or on the application
// come back to it as changed panels, nodes, ticks and rows. That registration, the clock and the
// end callback are shared by the whole process. Each slot therefore has to leave them clean,
// through the window's scope, through cleanup or by resetting the callback.
class tst_Hauptfenster : public QObject
{
    Q_OBJECT

    static void MausBewegen(QWidget* w)
    {
        // Halving as floating point keeps the exact centre for odd sizes: a 100 x 21 widget gives
        // (50, 10.5).
        const QPointF p(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack and the caller can check the result on its next line.
        QCoreApplication::sendEvent(w, &e);
    }
    // Lists the captions of the direct children in tree order; grandchildren are left out. The
    // node must not be null.
    static QStringList Kinder(QTreeWidgetItem* knoten)
    {
        QStringList texte;
        for (int i = 0; i < knoten->childCount(); ++i)
            texte << knoten->child(i)->text(0);
        return texte;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, even when a failed check left the
    // function early. A clock set with Stellen in aufgabenliste is thus released before the next
    // test.
    void cleanup() { clsUhr::Freigeben(); }

    void anfangszustand()
    {
        mdiKelm w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Ralvento"));
        QVERIFY(!w.windowIcon().isNull());
        // The cast picks the base class part of the window, since QCOMPARE needs both sides to
        // have the same type and a base pointer may differ from &w.
        QCOMPARE(modVantrel::Hauptfenster(), static_cast<clsHauptfenster*>(&w));
        QCOMPARE(modVantrel::ProjektBaum(), static_cast<clsProjektbaum*>(&w));

        // Toolbar: order, captions, tooltips, drop-downs and states.
        QCOMPARE(w.Schaltflaechen(), (QStringList{"-", "Neu", "Öffnen", "Speichern", "-", "Lok", "Züge", "-",
                                                  "Disconnect", "Connect", "-", "Stop", "Go"}));
        // Each row holds key, caption and tooltip. Key and caption may differ: the button with key
        // "Speichern" reads "Sichern", "Disconnect" reads "Split".
        const QList<QStringList> knoepfe = {
            {"Neu", "Neu", "Neues Gleisbild hinzufügen"},
            {"Öffnen", "Öffnen", "Steuerungsprojekt öffnen"},
            {"Speichern", "Sichern", "Speichert den aktuellen Status"},
            {"Lok", "Loks", "Lokverwaltung anzeigen"},
            {"Züge", "Züge", "Zugsteuerung anzeigen"},
            {"Disconnect", "Split", "Verbindung zum Interface trennen"},
            {"Connect", "Connect", "Verbindung zum Interface herstellen"},
            {"Stop", "STOP", "Nothalt auslösen"},
            {"Go", "GO", "Weiterbetrieb der Anlage (nach Nothalt/Kurzschluß)"},
        };
        for (const QStringList& k : knoepfe) {
            QAction* a = w.Schaltflaeche(k.at(0));
            // A missing button ends the test here with its key in the message, before the null
            // pointer is used below.
            QVERIFY2(a, qPrintable(k.at(0)));
            QCOMPARE(a->text(), k.at(1));
            QCOMPARE(a->toolTip(), k.at(2));
            QVERIFY(!a->icon().isNull());
        }
        QVERIFY(w.Schaltflaeche("Neu")->menu());
        // The drop-down entries answer to the same lookup as the buttons, although
        // Schaltflaechen() above does not list them.
        QCOMPARE(w.Schaltflaeche("NeuGleisbild")->text(), QStringLiteral("Neues Gleisbild"));
        QCOMPARE(w.Schaltflaeche("NeuProjekt")->text(), QStringLiteral("Neues Projekt"));
        QCOMPARE(w.Schaltflaeche("ÖffneProjekt")->text(), QStringLiteral("Projekt öffnen"));
        QCOMPARE(w.Schaltflaeche("ÖffneGleisbild")->text(), QStringLiteral("Gleisbild hizufügen"));
        // These are actions, not widgets: their visible and enabled flags can be read although
        // this window is never shown. Of Connect and Disconnect just one is visible at a time.
        QVERIFY(!w.Schaltflaeche("Disconnect")->isVisible());
        QVERIFY(w.Schaltflaeche("Connect")->isVisible());
        QVERIFY(!w.Schaltflaeche("Stop")->isEnabled());
        QVERIFY(!w.Schaltflaeche("Go")->isEnabled());
        QVERIFY(w.Schaltflaeche("Neu")->isEnabled() && w.Schaltflaeche("Öffnen")->isEnabled());

        // Status bar: five panels, empty, "Online" offline.
        QCOMPARE(w.Panels(), (QStringList{"Status", "XYPos", "Modus", "Port", "Online"}));
        for (const QString& p : w.Panels())
            QVERIFY(w.Panel(p)->text().isEmpty());
        QCOMPARE(w.Panel("XYPos")->width(), 60);
        QCOMPARE(w.Panel("Modus")->width(), 70);
        QCOMPARE(w.Panel("Port")->width(), 44);
        QCOMPARE(w.Panel("Online")->width(), 18);
        QCOMPARE(w.Panel("Online")->toolTip(), QStringLiteral("Nicht verbunden"));
        // The property names the picture by key, which shows that it is the offline one; the
        // pixmap check after it only proves that some picture is set.
        QCOMPARE(w.Panel("Online")->property("bild").toString(), QStringLiteral("Offline"));
        QVERIFY(!w.Panel("Online")->pixmap().isNull());

        // Project tree with its three fixed nodes, open.
        QCOMPARE(w.tvwProjekt->topLevelItemCount(), 1);
        QTreeWidgetItem* anlage = w.Knoten("Anlage");
        QCOMPARE(anlage->text(0), QStringLiteral("Projekt:(Anlage1)"));
        // Captions and keys differ here too: the node reading "Gleisbilder" is looked up as
        // "Gleisbild".
        QCOMPARE(Kinder(anlage), (QStringList{"Gleisbilder", "Zusätze"}));
        QVERIFY(anlage->isExpanded() && w.Knoten("Gleisbild")->isExpanded() && w.Knoten("Zusätze")->isExpanded());
        QVERIFY(!w.Knoten("Gleisbild")->icon(0).isNull());
        QVERIFY(w.tvwProjekt->isHeaderHidden());
        QCOMPARE(w.tvwProjekt->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(w.lblProjekt->text(), QStringLiteral("Projektübersicht"));

        // Task list: one column without header, empty.
        QCOMPARE(w.lblToDo->text(), QStringLiteral(" Aufgabenliste"));
        QVERIFY(w.lvwToDo->isHeaderHidden());
        QCOMPARE(w.lvwToDo->columnCount(), 1);
        QCOMPARE(w.lvwToDo->columnWidth(0), 160);
        QCOMPARE(w.lvwToDo->topLevelItemCount(), 0);

        // Hidden drag icons, the central timer running.
        QVERIFY(!w.picZugCur->isVisibleTo(&w) && !w.picStartZielIcon->isVisibleTo(&w));
        QCOMPARE(w.picZugCur->pixmap().size(), QSize(32, 32));
        QCOMPARE(w.picStartZielIcon->pixmap().size(), QSize(32, 32));
        QVERIFY(w.timZentral()->Laeuft());
        QCOMPARE(w.timZentral()->Timer().interval(), 50);
        // The test itself never enters the event loop, so the 50 ms timer gets no chance to tick
        // before this check.
        QCOMPARE(w.timZentral()->Phase(), 0);

        // Menus this window needs now: the modes and the connection entries.
        QVERIFY(!w.Menueeintrag("mnuModus", 3)->isVisible() && !w.Menueeintrag("mnuModus", 6)->isVisible());
        // None of the visible modes is ticked at the start, which fits the empty "Modus" panel
        // checked above.
        for (int i : {1, 2, 4, 8, 10, 11, 12, 13})
            QVERIFY(w.Menueeintrag("mnuModus", i)->isVisible() && !w.Menueeintrag("mnuModus", i)->isChecked());
        QCOMPARE(w.Menueeintrag("mnuModus", 11)->text(), QStringLiteral("&Handbetrieb "));
        QCOMPARE(w.Menueeintrag("mnuExtra", 30)->text(), QStringLiteral("&Verbinden"));
        QVERIFY(!w.Menueeintrag("mnuExtra", 40)->isEnabled() && !w.Menueeintrag("mnuExtra", 42)->isEnabled());
        QCOMPARE(w.Menueeintrag("mnuExtra", 40)->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(w.Menueeintrag("mnuDatei", 100)->text(), QStringLiteral("Be&enden"));
        QCOMPARE(w.Menueeintrag("mnuInfo", 100)->text(), QStringLiteral("&Über Ralvento"));
    }

    // The inner block destroys the window, and both global pointers must then be null. Otherwise
    // later calls through modVantrel would reach a window that no longer exists.
    void nachDemSchliessenNichtMehrEingetragen()
    {
        {
            mdiKelm w;
        }
        QVERIFY(!modVantrel::Hauptfenster());
        QVERIFY(!modVantrel::ProjektBaum());
    }

    // Checks that the project part gets three quarters of the left panel's height and the task
    // part one quarter, at several window heights. Both shares are cut to whole pixels separately:
    // a height of 450 gives 337 and 112, so one pixel stays unused at the bottom.
    void linkesFeldDreiviertelUndEinViertel()
    {
        mdiKelm w;
        w.show();
        for (int hoehe : {500, 733, 900}) {
            w.resize(800, hoehe);
            // Layout work is partly done through posted events, so the geometry is read only after
            // these have run.
            QCoreApplication::processEvents();
            // Held as double so that h / 4 keeps its fraction. With a height of 450 this gives
            // 337.5, cut to 337; integer division would give 112 * 3 = 336 and miss the real
            // layout.
            const double h = w.picViewer->height();
            QCOMPARE(w.picViewer->width(), 185);
            QCOMPARE(w.picProjekt->geometry(), QRect(0, 0, 185, int(h / 4 * 3)));
            QCOMPARE(w.picToDo->geometry(), QRect(0, int(h / 4 * 3), 185, int(h / 4)));
            // The heading label takes the top 16 pixels, the tree the rest of its part.
            QCOMPARE(w.tvwProjekt->geometry(), QRect(0, 16, 185, w.picProjekt->height() - 16));
            QCOMPARE(w.lvwToDo->geometry(), QRect(0, 16, 185, w.picToDo->height() - 16));
            QCOMPARE(w.lblProjekt->geometry(), QRect(0, 0, 185, 16));
        }
        // The diagram windows share the rest.
        QCOMPARE(w.Arbeitsbereich()->geometry().left(), 185);
    }

    void mausAusserhalbDerGleisbilderLeertXYPos()
    {
        mdiKelm w;
        w.show();
        // For the tree and the work area the viewport is the target, because scroll areas receive
        // their mouse events there. The casts give the list one common element type.
        for (QWidget* ziel : {static_cast<QWidget*>(w.tobSteuerleiste), static_cast<QWidget*>(w.stbStatus),
                              w.tvwProjekt->viewport(), w.Arbeitsbereich()->viewport()}) {
            // Set again for each target, so that a panel emptied by the previous one cannot pass
            // the check for this one.
            w.Statustext(QStringLiteral("XYPos"), QStringLiteral("x 12, y 3"));
            MausBewegen(ziel);
            QVERIFY2(w.Panel("XYPos")->text().isEmpty(), qPrintable(ziel->objectName()));
        }
    }

    void projektbaum()
    {
        mdiKelm w;
        // The call names no window; it reaches w through the registration in modVantrel. The last
        // argument chooses between adding (false) and removing (true).
        modVantrel::ProjektKnoten(QStringLiteral("Gleisbild"), QStringLiteral("Bahnhof Nord"), QStringLiteral("GB12"),
                                  false);
        QCOMPARE(Kinder(w.Knoten("Gleisbild")), QStringList{"Bahnhof Nord"});
        QVERIFY(!w.Knoten("GB12")->icon(0).isNull());
        // The same key a second time renames instead of adding: the list below still has one
        // entry, now "Nordkopf".
        modVantrel::ProjektKnoten(QStringLiteral("Gleisbild"), QStringLiteral("Nordkopf"), QStringLiteral("GB12"),
                                  false);
        QCOMPARE(Kinder(w.Knoten("Gleisbild")), QStringList{"Nordkopf"});

        // A branch goes with its children.
        w.KnotenHinzu(QStringLiteral("Anlage"), QStringLiteral("Gerät2"), QStringLiteral("Box"), QStringLiteral("Gerät"));
        // The order counts: a parent has to exist before its child, since a node with an unknown
        // parent is dropped, as checked further down.
        w.KnotenHinzu(QStringLiteral("Gerät2"), QStringLiteral("Weichen2"), QStringLiteral("Weichen"),
                      QStringLiteral("WAdr"));
        w.KnotenHinzu(QStringLiteral("Weichen2"), QStringLiteral("A0012"), QStringLiteral("Adr:   12"),
                      QStringLiteral("Dig"));
        w.KnotenEntfernen(QStringLiteral("Gerät2"));
        // The deeper keys must leave the lookup as well. A key left behind would stand for a tree
        // item that was deleted with its branch.
        QVERIFY(!w.KnotenVorhanden("Weichen2") && !w.KnotenVorhanden("A0012"));
        // An unknown parent adds nothing.
        w.KnotenHinzu(QStringLiteral("Gerät2"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("Dig"));
        QVERIFY(!w.KnotenVorhanden("X"));

        // The active diagram window selects its node; a missing node is ignored.
        clsTestAnwendung app;
        app->AktivesFenster(QStringLiteral("GB12"));
        QCOMPARE(w.tvwProjekt->currentItem(), w.Knoten("GB12"));
        app->AktivesFenster(QStringLiteral("GB99"));
        // "GB99" has no node, so the selection stays where it was instead of being cleared.
        QCOMPARE(w.tvwProjekt->currentItem(), w.Knoten("GB12"));

        // Removing needs just the key; parent and caption may stay empty.
        modVantrel::ProjektKnoten(QString(), QString(), QStringLiteral("GB12"), true);
        QVERIFY(!w.KnotenVorhanden("GB12"));
    }

    void aufgabenliste()
    {
        clsTestAnwendung app;
        // Declared after app and so destroyed before it: the application it is tied to by
        // setParentClass is still there when the window goes.
        mdiKelm w;
        w.setParentClass(app.Anwendung());
        clsZugTyp typ;
        typ.setKuerzel(QStringLiteral("RE"));
        clsZug zug;
        zug.setTyp(&typ);
        zug.setNummer(4711);
        zug.setBereit(false);
        // With the clock set by hand, the waits below are jumps with Vorstellen and cost no real
        // time.
        clsUhr::Stellen(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 0)));

        app->Aufgaben()->AddZug(&zug, false);
        app->Aufgaben()->AddZug(&zug, true);
        // Two calls for the same train leave one row, not two, and it answers to key "E2".
        QCOMPARE(w.lvwToDo->topLevelItemCount(), 1);
        QTreeWidgetItem* zeile = w.Aufgabe(QStringLiteral("E2"));
        QVERIFY(zeile);
        QCOMPARE(zeile->text(0), QStringLiteral("RE 4711 Richtungswechsel"));
        QCOMPARE(zeile->checkState(0), Qt::Unchecked);
        QVERIFY(!zug.Bereit());

        // Ticking the row reaches the task list; it goes some seconds later.
        zeile->setCheckState(0, Qt::Checked);
        QVERIFY(zug.Bereit());
        QVERIFY(app->Aufgaben()->ToDoListe()->Item(QStringLiteral("E2"))->Erledigt());
        // Now 08:00:03, three seconds after the tick: the row must still be there, which leaves
        // time to take the tick back.
        clsUhr::Vorstellen(3000);
        app->Aufgaben()->Aufgabenkontrolle();
        QCOMPARE(w.lvwToDo->topLevelItemCount(), 1);
        zeile->setCheckState(0, Qt::Unchecked);
        // Unticking in that time also takes the train's readiness back; the tick works in both
        // directions.
        QVERIFY(!zug.Bereit());
        zeile->setCheckState(0, Qt::Checked);
        // Now 08:00:09, six seconds after the second tick, and the check removes the row. The
        // delay therefore lies above three seconds and is over after six.
        clsUhr::Vorstellen(6000);
        app->Aufgaben()->Aufgabenkontrolle();
        QCOMPARE(w.lvwToDo->topLevelItemCount(), 0);
    }

    // Follows a mode change around the whole circle: the menu entry sets the mode in the
    // application, and the window answers with the tick and the panel text.
    void modusmenue()
    {
        clsTestAnwendung app;
        mdiKelm w;
        w.setParentClass(app.Anwendung());
        w.Menueeintrag("mnuModus", 11)->trigger();
        // The cast to qint16 gives both sides the same type for QCOMPARE.
        QCOMPARE(app->Modus(), qint16(11));
        QVERIFY(w.Menueeintrag("mnuModus", 11)->isChecked());
        QCOMPARE(w.Panel("Modus")->text(), QStringLiteral("Handbetrieb"));
        // Kept for the comparison with the next mode: "Eigenschaften" has 13 letters,
        // "Handbetrieb" 11, so the panel has to grow.
        const int breit = w.Panel("Modus")->width();

        w.Menueeintrag("mnuModus", 2)->trigger();
        QCOMPARE(app->Modus(), qint16(2));
        QVERIFY(!w.Menueeintrag("mnuModus", 11)->isChecked());
        QVERIFY(w.Menueeintrag("mnuModus", 2)->isChecked());
        // The panel fits its text from the first mode change on.
        QCOMPARE(w.Panel("Modus")->text(), QStringLiteral("Eigenschaften"));
        QVERIFY(w.Panel("Modus")->width() > breit);

        // Choosing the current mode again keeps its tick.
        w.Menueeintrag("mnuModus", 2)->trigger();
        // Outside an exclusive group, triggering a checkable action toggles it and would clear the
        // tick here, so the tick must hold although the mode does not change.
        QVERIFY(w.Menueeintrag("mnuModus", 2)->isChecked());
        QCOMPARE(app->Modus(), qint16(2));

        // This change comes from the application, not from the menu. Mode 0 has no entry: no tick
        // is left and the panel is empty.
        app->setModus(0);
        QVERIFY(!w.Menueeintrag("mnuModus", 2)->isChecked());
        QVERIFY(w.Panel("Modus")->text().isEmpty());
    }

    void verbindenOhneGeraetBleibtGetrennt()
    {
        clsTestAnwendung app;
        mdiKelm w;
        // No device is set up here, so the request to go online must fail and leave buttons and
        // timer as they were.
        app->Senden()->setOnline(true);
        QVERIFY(w.Schaltflaeche("Connect")->isVisible());
        QVERIFY(!w.Schaltflaeche("Disconnect")->isVisible());
        QVERIFY(!w.Schaltflaeche("Stop")->isEnabled() && !w.Schaltflaeche("Go")->isEnabled());
        // The text differs in case from the initial "Nicht verbunden", and the menu entry below
        // has lost its "&". Both comparisons are exact, so they show that the window wrote these
        // texts anew after the attempt.
        QCOMPARE(w.Panel("Online")->toolTip(), QStringLiteral("Nicht Verbunden"));
        QCOMPARE(w.Menueeintrag("mnuExtra", 30)->text(), QStringLiteral("Verbinden"));
        QVERIFY(w.timZentral()->Laeuft());
    }

    // A message longer than the bar is wide leaves the window as wide as it
    // was: the panel shows it cut with "…", its tooltip shows it whole, and
    // the panels right of it stay on screen. A text that fits again takes
    // the tooltip away; the connection panel keeps its own.
    void langerStatustextVergroessertDasFensterNicht_data()
    {
        // The column names must match the QFETCH names in the test function, which runs once per
        // row.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("text");
        QTest::newRow("Box besetzt") << QStringLiteral("Status")
                                     << QStringLiteral("Die Box bei X:12  Y: 1 (Bahnhof) ist besetzt (Zug IC 2019); "
                                                       "Kein freier Weg von Signal 21 nach Box bei X:3  Y: 1 "
                                                       "(Strecke): die Box bei X:9  Y: 1 (Strecke) ist schon Ziel "
                                                       "einer Fahrstraße. Sobald das nicht mehr gilt, verschwindet "
                                                       "diese Meldung; zeigt das Signal dann noch Halt, klicken Sie "
                                                       "es noch einmal an.");
        QTest::newRow("kein Gerät") << QStringLiteral("Status")
                                    << QStringLiteral("Keine Verbindung: es ist kein Ger\u00E4t eingerichtet (\u201EExtras \u2192 "
                                                      "Einstellungen\u201C, Seite \u201EGer\u00E4te\u201C).");
        // This row uses "XYPos", which starts only 60 pixels wide, so even a short message is put
        // to the test.
        QTest::newRow("Meldung der Zentrale") << QStringLiteral("XYPos")
                                              << QStringLiteral("Kurzschluss auf dem Programmiergleis");
    }
    void langerStatustextVergroessertDasFensterNicht()
    {
        QFETCH(QString, panel);
        QFETCH(QString, text);
        mdiKelm w;
        w.resize(688, 480);
        w.show();
        // The width is taken as reference only once the window is really on screen and its first
        // layout is done.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const int breite = w.width();
        QVERIFY(breite <= 688);

        // Each text, and then the longest twice as long.
        for (const QString& t : {text, text + QLatin1Char(' ') + text}) {
            w.Statustext(panel, t);
            // One layout pass can post the next, so a window that grows late would be missed after
            // a single round.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(w.width(), breite);
            // The minimum sizes count as well: a larger minimum would force the window wider at a
            // later layout even if its width still holds now.
            QVERIFY(w.minimumSizeHint().width() <= breite);
            QVERIFY(w.minimumWidth() <= breite);
            auto* feld = qobject_cast<clsStatusfeld*>(w.Panel(panel));
            QVERIFY(feld);
            // The field keeps two texts: text() returns the full message, Angezeigt() the part
            // that fits.
            QCOMPARE(feld->text(), t);
            QCOMPARE(w.Panelinhalt(panel), t);
            // A text wider than the panel is cut; the longer one always is.
            if (feld->fontMetrics().horizontalAdvance(t) > feld->contentsRect().width() || t != text) {
                QVERIFY2(feld->Angezeigt().endsWith(QChar(0x2026)), qPrintable(feld->Angezeigt()));
                QVERIFY(feld->Angezeigt().size() < t.size());
                // The ellipsis counts towards the width: the cut text including "…" has to fit
                // inside the field.
                QVERIFY(feld->fontMetrics().horizontalAdvance(feld->Angezeigt()) <= feld->contentsRect().width());
                QCOMPARE(feld->toolTip(), t);
            }
            // Every panel lies inside the window.
            for (const QString& p : w.Panels()) {
                // QRect::right() is left + width - 1. A panel 18 wide at 670 ends at 687 and just
                // fits into a window 688 wide.
                const QRect r(w.Panel(p)->mapTo(&w, QPoint(0, 0)), w.Panel(p)->size());
                QVERIFY2(r.left() >= 0 && r.right() < breite,
                         qPrintable(QStringLiteral("%1 %2 %3 %4").arg(p).arg(r.left()).arg(r.right()).arg(breite)));
            }
        }
        QCOMPARE(w.Panel("Online")->toolTip(), QStringLiteral("Nicht verbunden"));

        // A short text is shown whole, without a tooltip.
        w.Statustext(panel, QStringLiteral("Bereit"));
        QCoreApplication::processEvents();
        // Looked up again because the pointer in the loop has gone out of scope; the loop has
        // already checked that the cast works.
        auto* feld = qobject_cast<clsStatusfeld*>(w.Panel(panel));
        QCOMPARE(feld->Angezeigt(), QStringLiteral("Bereit"));
        QVERIFY(feld->toolTip().isEmpty());
        QCOMPARE(w.Panel("Online")->toolTip(), QStringLiteral("Nicht verbunden"));
    }

    void schliessenBeendetDasProgrammEinmal_data()
    {
        QTest::addColumn<bool>("ueberMenue");
        QTest::newRow("Fenster schließen") << false;
        QTest::newRow("Beenden") << true;
    }
    void schliessenBeendetDasProgrammEinmal()
    {
        QFETCH(bool, ueberMenue);
        clsSkriptDialoge dialoge;
        // The answer has to be ready before the window closes, because closing asks one question,
        // as the message count at the end shows.
        dialoge.Antworte(clsDialoge::Nein);
        // Ownership passes to modVantrel. The application is gone once the program has ended, so
        // it is fetched through Anwendung() each time and no pointer is kept.
        modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
        modVantrel::Anwendung()->Settings()->setVerhaltenEnde(1);
        int beendet = 0;
        // Stands in for the real end of the program and counts the calls, so the test process goes
        // on. The lambda refers to the local counter and must not outlive this function.
        modVantrel::setBeenden([&beendet] { ++beendet; });
        {
            mdiKelm w;
            w.setParentClass(modVantrel::Anwendung());
            w.show();
            QVERIFY(w.timZentral()->Laeuft());
            if (ueberMenue)
                w.Menueeintrag("mnuDatei", 100)->trigger();
            else
                w.close();
            QVERIFY(!w.isVisible());
            QVERIFY(!w.timZentral()->Laeuft());
        }
        // Checked after the block, when the window is destroyed too: a second end call from its
        // destructor would make the count 2.
        QVERIFY(!modVantrel::Anwendung());
        QCOMPARE(beendet, 1);
        QCOMPARE(dialoge.Meldungen().size(), 1);
        // Takes the callback out again, since its reference to beendet becomes invalid when the
        // function returns.
        modVantrel::setBeenden(nullptr);
    }

    void splash()
    {
        // The QPointer becomes null when the splash is deleted, which lets the test see that the
        // window destroys itself.
        QPointer<frmSplash> s = new frmSplash;
        s->show();
        QCOMPARE(s->lblProductName->text(), QStringLiteral("Ralvento"));
        // Exactly three groups of digits are required: "Version 1.2.3" matches, "Version 1.2" does
        // not.
        QVERIFY(s->lblVersion->text().contains(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))));
        QCOMPARE(s->lblPlatform->text(), QStringLiteral("Für Windows 9X/ME/NT/2000"));
        QVERIFY(!s->lblCopyright->text().isEmpty());
        QTest::keyClick(s.data(), Qt::Key_Space);
        // Deletion may wait for the event loop. QTRY_VERIFY keeps that loop running until the
        // pointer is null or its time limit is reached.
        QTRY_VERIFY(!s);
    }

    void aboutUndSysteminfo()
    {
        mdiKelm w;
        // A child of w, but on the stack: declared after w, it is destroyed first and removes
        // itself from its parent, so w does not delete it a second time.
        frmAbout about(&w);
        QCOMPARE(about.windowTitle(), QStringLiteral("Info zu Ralvento"));
        QCOMPARE(about.lblTitle->text(), QStringLiteral("Ralvento"));
        QCOMPARE(about.lblVersion->text(), frmSplash::Versionstext());
        QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("&Systeminfo..."));
        QVERIFY(!about.picIcon->pixmap().isNull());
        about.show();
        about.cmdSysInfo->click();
        // Found because the information window is a child of the about window; the result is null
        // if the click opened nothing.
        auto* info = about.findChild<frmSystemInfo*>();
        QVERIFY(info && info->isVisible());
        QVERIFY(info->Inhalt().contains(QStringLiteral("Qt-Version:")));
        // qVersion() gives the version of the Qt library loaded at run time, not the one compiled
        // against.
        QVERIFY(info->Inhalt().contains(QString::fromLatin1(qVersion())));
        QVERIFY(info->Inhalt().contains(QStringLiteral("Serielle Schnittstellen")));
        // A second click brings up the same window.
        about.cmdSysInfo->click();
        QCOMPARE(about.findChildren<frmSystemInfo*>().size(), 1);
        about.cmdOK->click();
        QVERIFY(!about.isVisible());
    }

    void bilder()
    {
        // Runs the same checks on both picture sets, each given as key list, expected count and
        // function that fetches a picture. A new key also needs its count raised here.
        for (const auto& [schluessel, anzahl, holen] :
             {std::tuple{clsBilder::WerkzeugSchluessel(), 12, &clsBilder::Werkzeugbild},
              std::tuple{clsBilder::ProjektSchluessel(), 27, &clsBilder::Projektbild}}) {
            QCOMPARE(schluessel.size(), anzahl);
            // Starts empty for each set: pictures must differ within a set, but a toolbar picture
            // may equal a project picture.
            QList<QImage> gesehen;
            for (const QString& key : schluessel) {
                const QImage bild = holen(key).toImage();
                QCOMPARE(bild.size(), QSize(16, 16));
                // Something is drawn, and no two keys share a picture.
                bool gemalt = false;
                // The search stops at the first pixel that is not fully transparent; a wholly
                // transparent picture counts as not drawn.
                for (int y = 0; y < 16 && !gemalt; ++y)
                    for (int x = 0; x < 16 && !gemalt; ++x)
                        gemalt = qAlpha(bild.pixel(x, y)) > 0;
                QVERIFY2(gemalt, qPrintable(key));
                // QImage compares contents, so two keys with the same drawing are caught even if
                // each builds its own image.
                QVERIFY2(!gesehen.contains(bild), qPrintable(key));
                gesehen << bild;
            }
        }
        // An unknown key gives a null pixmap, not a substitute picture.
        QVERIFY(clsBilder::Werkzeugbild(QStringLiteral("Unbekannt")).isNull());
        QCOMPARE(clsBilder::Titelbild(QSize(220, 180)).size(), QSize(220, 180));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
RALVENTO_TEST_MAIN(tst_Hauptfenster)
#include "tst_Hauptfenster.moc"
