// The main window's commands under the offscreen platform: every menu entry
// with its caption, shortcut and state, the refresh of "Datei" and
// "Bearbeiten" when they open, the toolbar, the project tree's clicks and
// context menus, the view toggles, arranging windows, and the help.
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/frmHilfe.h"
#include "app/ui/mdiKelm.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "editor/clsEigenEdit.h"
#include "editor/clsPastCopy.h"
#include "editor/clsUndoFunktionen.h"
#include "editor/clsUndoStep.h"
#include "editor/colUndoSteps.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsLokomotiven.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

namespace {
// Locomotive manager that records the throttles and editors asked for.
class clsProtokollLoks : public clsLokomotiven
{
public:
    // The key is appended to a fixed word, so a call for LOK7 is recorded as "Fahrpult LOK7" and
    // nothing is opened.
    void LokSteuern(const QString& key) override { Protokoll << QStringLiteral("Fahrpult ") + key; }
    void EditLok(const QString& key) override { Protokoll << QStringLiteral("Eigenschaften ") + key; }
    void ShowLokVW() override { Protokoll << QStringLiteral("Lokverwaltung"); }
    // Keeps the calls in the order they arrive, and baumKlicksUndKontextmenues() compares the
    // whole list, so an extra or swapped call fails too.
    QStringList Protokoll;
};
}

// Receives the addresses the help menu hands to the system.
class clsAdressen : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Geoeffnet;
public Q_SLOTS:
    // QDesktopServices calls this by its name, given as the string "oeffnen". Renaming it or
    // changing the QUrl parameter compiles, but the addresses no longer arrive.
    void oeffnen(const QUrl& adresse) { Geoeffnet << adresse; }
};

// Every test gets a new set of scripted dialogs, application and main window from init(). The
// tests reach menu entries by menu name and index, and simulate opening a menu with Oeffnen(),
// which runs the refresh without a popup. Dialogs are not shown but recorded in m_dialoge, where
// the tests read the messages and file filters. Tree actions depend on the selected node, so the
// order of selecting, opening and triggering matters throughout.
class tst_Menues : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<mdiKelm> m_w;

    clsKelmEdit* App() const { return m_app->Anwendung(); }
    mdiKelm& W() const { return *m_w; }
    // A missing entry is named in the test log first, since most callers use the returned pointer
    // straight away.
    QAction* Eintrag(const char* menue, int index) const
    {
        QAction* a = m_w->Menueeintrag(QString::fromLatin1(menue), index);
        if (!a)
            qWarning("kein Eintrag %s %d", menue, index);
        return a;
    }
    // Emits the signal Qt sends before a menu appears, so captions and states are refreshed with
    // no popup to close afterwards. The number is the menu's heading: 10 for "Datei", 20 for
    // "Bearbeiten", 180 for "Fenster".
    void Oeffnen(int kopf) { Q_EMIT W().Menuekopf(kopf)->aboutToShow(); }
    // The new diagram holds one element of type 5 at column 3, row 2, stored under the key
    // E003002. The marking, pasting and tree tests calculate with exactly this cell.
    clsGleisbild* Gleisbild(qint32 id, const QString& caption)
    {
        clsGleisbild* gb = m_app->NeuesGleisbild(id, caption);
        QString key = colElemente::Schluessel(3, 2);
        gb->Elemente()->Add(key, 5, 3, 2, gb);
        return gb;
    }
    // Mouse on a node of the tree.
    void Klick(const QString& key, Qt::MouseButton knopf)
    {
        // visualItemRect() gives viewport coordinates, so the node must be scrolled into view
        // before its centre can be clicked.
        QTreeWidgetItem* k = W().Knoten(key);
        W().tvwProjekt->scrollToItem(k);
        QTest::mouseClick(W().tvwProjekt->viewport(), knopf, {}, W().tvwProjekt->visualItemRect(k).center());
    }
    // Needs an existing node whose parents are expanded, as Klick() does, because a node inside a
    // collapsed branch has no rectangle to hit.
    void Doppelklick(const QString& key)
    {
        QTreeWidgetItem* k = W().Knoten(key);
        W().tvwProjekt->scrollToItem(k);
        QTest::mouseDClick(W().tvwProjekt->viewport(), Qt::LeftButton, {}, W().tvwProjekt->visualItemRect(k).center());
    }

private Q_SLOTS:
    void init()
    {
        // Created first and released last in cleanup(), so requests made while the application or
        // the window is set up or torn down still reach the script.
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_app = std::make_unique<clsTestAnwendung>();
        m_w = std::make_unique<mdiKelm>();
        m_w->setParentClass(App());
        m_w->resize(900, 700);
        m_w->show();
        // The tests click at positions in the tree and read window geometry, so they wait until
        // the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    }
    void cleanup()
    {
        // The diagrams and their windows go before the main window.
        m_app.reset();
        m_w.reset();
        m_dialoge.reset();
    }

    // One row per entry, named after menu and index, such as "mnuDatei 10", so a failure points at
    // its entry. The letters of the state combine: "at" is enabled and ticked, "ah" is hidden, and
    // there the "a" is not compared.
    void eintraege_data()
    {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("zustand"); // a = enabled, d = disabled, h = hidden, t = ticked

        const auto z = [](const char* m, int i, const char* t, const char* k, const char* s) {
            // The captions contain umlauts and are therefore read as UTF-8. Menu names, shortcuts
            // and states are plain ASCII, for which Latin-1 is enough.
            QTest::addRow("%s %d", m, i) << QString::fromLatin1(m) << i << QString::fromUtf8(t)
                                         << QString::fromLatin1(k) << QString::fromLatin1(s);
        };
        z("mnuDatei", 10, "Neues Projekt", "", "a");
        z("mnuDatei", 12, "Projekt öffnen", "", "a");
        z("mnuDatei", 14, "Projekt speichern", "", "a");
        z("mnuDatei", 16, "Projekt speichern unter", "", "a");
        z("mnuDatei", 18, "Projekt schließen", "", "ah");
        z("mnuDatei", 40, "Neues Gleisbild", "", "a");
        z("mnuDatei", 42, "Gleisbild hinzufügen", "", "a");
        z("mnuDatei", 44, "Gleisbild speichern", "", "a");
        z("mnuDatei", 46, "Gleisbild speichern unter", "", "a");
        z("mnuDatei", 48, "Gleisbild enfernen", "", "a");
        z("mnuDatei", 52, "&Zusatzdatei laden", "", "a");
        z("mnuDatei", 70, "&Drucken", "", "a");
        z("mnuDatei", 72, "&Drucker einrichten", "", "a");
        z("mnuDatei", 100, "Be&enden", "", "a");
        z("mnuEdit", 10, "Rückgänig: nicht möglich", "", "d");
        // Captions are compared character by character, so the space at the end belongs to the
        // expected text. This is the caption before the first opening;
        // bearbeitenMenueBeimOeffnen() expects a different one afterwards.
        z("mnuEdit", 12, "Wiederherstellen: nicht möglich ", "", "d");
        z("mnuEdit", 30, "Ausschneiden", "Ctrl+X", "d");
        z("mnuEdit", 32, "Koperien", "Ctrl+C", "d");
        z("mnuEdit", 34, "Einfügen", "Ctrl+V", "d");
        // Enabled as long as the menu has not been opened. The refresh on opening ties it to the
        // draw mode and the mark tool.
        z("mnuEdit", 38, "Alles Markieren", "Ctrl+A", "a");
        z("mnuEdit", 40, "Löschen", "Del", "d");
        z("mnuModus", 1, "&Zeichnen", "", "a");
        z("mnuModus", 3, "&Fahrwege bearbeiten", "", "ah");
        z("mnuModus", 6, "E&ntscheide bearbeiten", "", "ah");
        z("mnuModus", 13, "&Vollautomatisch", "", "a");
        z("mnuAnsicht", 14, "Zugt&ypen", "", "a");
        z("mnuAnsicht", 16, "&Zugsteuerung", "", "a");
        z("mnuAnsicht", 24, "&Lokverwaltung", "", "a");
        z("mnuAnsicht", 26, "&Decoder verwalten", "", "a");
        z("mnuAnsicht", 36, "&Projekttübersicht", "", "at");
        z("mnuAnsicht", 40, "&Werkzeugleiste", "", "at");
        z("mnuAnsicht", 42, "&Statusleiste", "", "at");
        z("mnuAnsicht", 46, "S&ymbolgröße", "", "a");
        z("mnuAnsicht", 52, "&Kontaktmonitor", "", "a");
        z("mnuAnsicht", 54, "&Fahrw&ünsche", "", "a");
        z("mnuAnsicht", 58, "Ke&yboard", "", "a");
        z("mnuAnsicht", 70, "&Handeingabe", "", "a");
        z("mnuAnsicht", 80, "Sendem&onitor", "", "a");
        // The index is also the symbol size: ansicht() triggers 29 and finds a Rastermass of 29.
        // The tick on 21 matches the size a new application starts with.
        z("mnuSYmb", 21, "&Klein", "", "at");
        z("mnuSYmb", 25, "&Mittel", "", "dh");
        z("mnuSYmb", 29, "&Groß", "", "a");
        z("mnuExtra", 30, "&Verbinden", "F5", "a");
        z("mnuExtra", 40, "&Nothalt    (STOP)", "F9", "d");
        z("mnuExtra", 42, "&Weiter     (GO)", "Shift+F9", "d");
        z("mnuExtra", 72, "Alles in &Grundstellung", "", "a");
        z("mnuExtra", 74, "&Signale in Grundstellung", "", "a");
        z("mnuExtra", 120, "&Einstellungen", "", "a");
        z("mnuAnordnen", 0, "&Überlappend", "", "a");
        z("mnuAnordnen", 1, "&Untereinander", "", "a");
        z("mnuAnordnen", 2, "&Nebeneinander", "", "a");
        z("mnuAnordnen", 3, "&Symbole", "", "a");
        z("mnuInfo", 10, "&Inhalt", "", "a");
        z("mnuInfo", 20, "&Suchen", "", "ah");
        z("mnuInfo", 30, "&Einführung", "", "a");
        z("mnuInfo", 40, "Informationen im &WEB", "", "a");
        z("mnuInfo", 44, "&Mail an Progrmmautor", "", "a");
        z("mnuInfo", 100, "&Über Ralvento", "", "a");
        z("mnuPopup2", 0, "Zeigen", "", "a");
        z("mnuPopup2", 4, "Eigenschaften", "", "a");
        z("mnuPopup2", 12, "Abbrechen", "", "a");
        z("mnuPopup4", 2, "Fahrpult", "", "a");
        z("mnuPopup4", 4, "Eigenschaften", "", "a");
        z("mnuPopup4", 12, "Abbrechen", "", "a");
    }
    void eintraege()
    {
        QFETCH(QString, menue);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, taste);
        QFETCH(QString, zustand);
        QAction* a = W().Menueeintrag(menue, index);
        QVERIFY(a);
        QCOMPARE(a->text(), text);
        // An empty text gives an empty key sequence, so rows without a shortcut also prove that
        // the entry has none.
        QCOMPARE(a->shortcut(), QKeySequence(taste));
        QCOMPARE(a->isVisible(), !zustand.contains('h'));
        // A hidden entry counts as disabled whatever it was set to.
        if (a->isVisible())
            QCOMPARE(a->isEnabled(), zustand.contains('a'));
        // An entry that cannot be ticked reports false, so this comparison holds for plain entries
        // as well.
        QCOMPARE(a->isChecked(), zustand.contains('t'));
    }

    void menueleiste()
    {
        QStringList koepfe;
        for (QAction* a : W().menuBar()->actions())
            koepfe << a->text();
        // The whole list is compared, so the order counts, and a context menu such as mnuPopup2
        // turning up in the bar would fail here.
        QCOMPARE(koepfe, (QStringList{"&Datei", "&Bearbeiten", "&Modus", "&Ansicht", "&Extras", "&Fenster", "&?"}));
    }

    void dateiMenueBeimOeffnen()
    {
        clsGleisbild* gb = Gleisbild(1215304012, QStringLiteral("Nord"));
        // A lambda, because the captions must be read again after each opening of the menu.
        const auto texte = [this] {
            return QStringList{Eintrag("mnuDatei", 44)->text(), Eintrag("mnuDatei", 46)->text(),
                               Eintrag("mnuDatei", 48)->text()};
        };
        const auto aktiv = [this] { return Eintrag("mnuDatei", 44)->isEnabled() && Eintrag("mnuDatei", 48)->isEnabled(); };

        // The refresh reads the node selected at the moment the menu opens, so the selection has
        // to come first. With "Nord" selected, entry 44 becomes "Nord speichern".
        W().KnotenWaehlen(gb->Key());
        Oeffnen(10);
        QCOMPARE(texte(), (QStringList{"Nord speichern", "Nord speichern unter", "Nord entfernen"}));
        QVERIFY(aktiv());
        // The root keeps what was set.
        W().KnotenWaehlen(QStringLiteral("Anlage"));
        Oeffnen(10);
        QCOMPARE(texte(), (QStringList{"Nord speichern", "Nord speichern unter", "Nord entfernen"}));
        // A node that is no file: the diagram captions, disabled.
        W().KnotenWaehlen(QStringLiteral("Zusätze"));
        Oeffnen(10);
        QCOMPARE(texte(), (QStringList{"Gleisbild speichern", "Gleisbild speichern unter", "Gleisbild entfernen"}));
        QVERIFY(!Eintrag("mnuDatei", 44)->isEnabled() && !Eintrag("mnuDatei", 46)->isEnabled()
                && !Eintrag("mnuDatei", 48)->isEnabled());

        // Removing the diagram through the tree and the menu.
        W().KnotenWaehlen(gb->Key());
        // The step before left entry 48 disabled, and a disabled action ignores trigger().
        // Selecting the diagram and opening the menu again enables it and ties it to this diagram.
        Oeffnen(10);
        Eintrag("mnuDatei", 48)->trigger();
        // The key is written out, "GB" followed by the id 1215304012, because gb must not be used
        // once the diagram has been removed.
        QVERIFY(!App()->Gleisbilder()->Item(QStringLiteral("GB1215304012")));
        QVERIFY(!W().KnotenVorhanden(QStringLiteral("GB1215304012")));
    }

    void bearbeitenMenueBeimOeffnen()
    {
        clsGleisbild* gb = Gleisbild(1215304012, QStringLiteral("Nord"));
        // Nothing has been drawn yet, so both lists are empty and the captions say that neither
        // step is possible.
        Oeffnen(20);
        QCOMPARE(Eintrag("mnuEdit", 10)->text(), QStringLiteral("Rückgänig: nicht möglich"));
        QCOMPARE(Eintrag("mnuEdit", 12)->text(), QStringLiteral("Wiederholen: nicht möglich"));
        QVERIFY(!Eintrag("mnuEdit", 10)->isEnabled() && !Eintrag("mnuEdit", 12)->isEnabled());
        // "Alles Markieren" only in draw mode with the mark tool.
        QVERIFY(!Eintrag("mnuEdit", 38)->isEnabled());
        App()->setModus(1);
        App()->setPaintMode(2);
        Oeffnen(20);
        QVERIFY(Eintrag("mnuEdit", 38)->isEnabled());

        // The steps are put into the lists directly, without drawing. The name given to a step is
        // what the caption shows after the colon.
        App()->UndoFunktionen()->UndoSteps()->Add(gb)->setEigenschaft(QStringLiteral("Zeichnen"));
        App()->UndoFunktionen()->RedoSteps()->Add(gb)->setEigenschaft(QStringLiteral("Löschen"));
        Oeffnen(20);
        QCOMPARE(Eintrag("mnuEdit", 10)->text(), QStringLiteral("Rückgänig: Zeichnen"));
        QCOMPARE(Eintrag("mnuEdit", 12)->text(), QStringLiteral("Wiederholen: Löschen"));
        QVERIFY(Eintrag("mnuEdit", 10)->isEnabled() && Eintrag("mnuEdit", 12)->isEnabled());

        // Cut, copy and delete with a marked block; paste needs copied cells too.
        for (int i : {30, 32, 34, 40})
            QVERIFY(!Eintrag("mnuEdit", i)->isEnabled());
        // Marks the cells from 0,0 to 2,2. Nothing has been copied so far, so the refresh enables
        // cut, copy and delete but leaves paste disabled.
        App()->PastCopy()->Markieren(true, 0, 0, 2, 2, gb);
        Oeffnen(20);
        for (int i : {30, 32, 40})
            QVERIFY(Eintrag("mnuEdit", i)->isEnabled());
        QVERIFY(!Eintrag("mnuEdit", 34)->isEnabled());
    }

    // The edit shortcuts follow the marking, the clipboard and the tool as
    // they change, not as the menu last showed them.
    void bearbeitenKuerzelOhneMenue()
    {
        clsGleisbild* gb = Gleisbild(1215304012, QStringLiteral("Nord"));
        gb->Anzeigen();
        // Ctrl+A works on the diagram of the active window in the work area, so that window is
        // activated explicitly.
        W().Arbeitsbereich()->setActiveSubWindow(dynamic_cast<frmGleisbild*>(gb->FormVorhanden()));
        W().activateWindow();
        // Qt delivers the shortcuts of a window's actions only while that window is active.
        // Without the wait the first key press could be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
        clsPastCopy* ablage = App()->PastCopy();
        // The keys go to the main window, as typed input would. Ctrl is the default modifier, so
        // Del has to pass NoModifier.
        const auto taste = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
            QTest::keyClick(m_w.get(), k, m);
        };
        App()->setModus(1);
        App()->setPaintMode(2);

        // Menu never opened: Ctrl+A marks the whole diagram, Ctrl+C copies.
        taste(Qt::Key_A);
        QVERIFY(ablage->MarkierungVorhanden());
        // The marking runs from 0,0 to the outermost element, which is the one at 3,2. QRect built
        // from two points includes both corners, so this is 4 by 3 cells.
        QCOMPARE(ablage->Markierung(), QRect(QPoint(0, 0), QPoint(3, 2)));
        taste(Qt::Key_C);
        QVERIFY(ablage->HabeDaten());
        // Copying removes the marking, so what follows starts with data on the clipboard and
        // nothing marked.
        QVERIFY(!ablage->MarkierungVorhanden());
        // Opened with a marking, then the marking goes: Del deletes nothing.
        ablage->Markieren(true, 3, 2, 3, 2, gb);
        Oeffnen(20);
        ablage->Markieren(false, 0, 0, 0, 0, nullptr);
        taste(Qt::Key_Delete, Qt::NoModifier);
        // The element must survive and no undo step may appear, although the menu last showed
        // "Löschen" as enabled.
        QVERIFY(gb->Elemente()->Item(colElemente::Schluessel(3, 2)));
        QCOMPARE(App()->UndoFunktionen()->UndoSteps()->Count(), 0);
        // Marked again without opening the menu: Ctrl+V pastes, Del deletes.
        ablage->Markieren(true, 5, 5, 5, 5, gb);
        taste(Qt::Key_V);
        // The copied block began at 0,0 and is pasted at the marked cell 5,5. Its element at 3,2
        // therefore lands at 3+5=8 and 2+5=7, and it keeps its type 5.
        QCOMPARE(gb->Elemente()->Item(colElemente::Schluessel(8, 7))->Typ(), qint16(5));
        ablage->Markieren(true, 8, 7, 8, 7, gb);
        taste(Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(!gb->Elemente()->Item(colElemente::Schluessel(8, 7)));
        // One step for the paste and one for the delete. Marking, copying and the Del without a
        // marking add none.
        QCOMPARE(App()->UndoFunktionen()->UndoSteps()->Count(), 2);
        // Another tool: Ctrl+A marks nothing.
        App()->setPaintMode(0);
        taste(Qt::Key_A);
        QVERIFY(!ablage->MarkierungVorhanden());
    }

    void allesMarkieren()
    {
        clsGleisbild* gb = Gleisbild(1215304012, QStringLiteral("Nord"));
        QString key = colElemente::Schluessel(40, 12);
        // A second element far out stretches the diagram, so marking everything must now reach
        // 40,12 instead of 3,2.
        gb->Elemente()->Add(key, 5, 40, 12, gb);
        // Without a diagram window nothing is marked.
        App()->setModus(1);
        App()->setPaintMode(2);
        // The mode and the tool are right here, so the missing diagram window is the one reason
        // why nothing gets marked.
        Eintrag("mnuEdit", 38)->trigger();
        QVERIFY(!App()->PastCopy()->MarkierungVorhanden());
        gb->Anzeigen();
        W().Arbeitsbereich()->setActiveSubWindow(dynamic_cast<frmGleisbild*>(gb->FormVorhanden()));
        // Only the mark tool of the draw mode marks (Ctrl+A outside it too).
        for (auto [modus, werkzeug] : {std::pair{0, 2}, std::pair{11, 2}, std::pair{1, 0}}) {
            // Each pair breaks a single condition: modes 0 and 11 with the mark tool, then the
            // draw mode with another tool.
            App()->setModus(qint16(modus));
            App()->setPaintMode(werkzeug);
            Eintrag("mnuEdit", 38)->trigger();
            QVERIFY(!App()->PastCopy()->MarkierungVorhanden());
        }
        // The loop ended in mode 1 with tool 0, so setting the tool back is enough to meet both
        // conditions.
        App()->setPaintMode(2);
        // A smaller marking is already there, to show that marking everything replaces it instead
        // of adding to it.
        App()->PastCopy()->Markieren(true, 1, 1, 2, 2, gb);
        Eintrag("mnuEdit", 38)->trigger();
        QVERIFY(App()->PastCopy()->MarkierungVorhanden());
        QCOMPARE(App()->PastCopy()->Markierung(), QRect(QPoint(0, 0), QPoint(40, 12)));
        // Exactly one inverted frame remains. The frame of the earlier marking from 1,1 to 2,2
        // must be gone, or it would stay visible in the window.
        QCOMPARE(gb->InvertierteRahmen(), QList<QRect>{QRect(QPoint(0, 0), QPoint(40, 12))});
    }

    void werkzeugleiste()
    {
        QTemporaryDir ordner;
        // Diagram and project are written to a temporary folder that deletes itself when the test
        // function ends, so no file is left behind.
        Gleisbild(1215304012, QStringLiteral("Nord"))->Speichern(ordner.filePath("a.rgx"));
        App()->Speichern(ordner.filePath("a.rpx"));
        QFile f(ordner.filePath("a.rpx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes of the saved project are kept, to be compared after the new project has been
        // saved.
        const QByteArray projekt = f.readAll();
        f.close();

        // Open: cancelled, nothing changes.
        W().Schaltflaeche("Öffnen")->trigger();
        W().Schaltflaeche("ÖffneProjekt")->trigger();
        QCOMPARE(App()->Pfad(), ordner.filePath("a.rpx"));
        QVERIFY(App()->Gleisbilder()->Item(QStringLiteral("GB1215304012")));
        W().Schaltflaeche("ÖffneGleisbild")->trigger();
        // The dialogs are cancelled here too, so the recorded request is what shows which file
        // type was asked for.
        QCOMPARE(m_dialoge->Anfragen.last().datei.filter, QStringLiteral("Gleisbilddatei *.rgx|*.rgx"));

        // A new project has no path, so its save never reaches the old file.
        W().Schaltflaeche("NeuProjekt")->trigger();
        QVERIFY(App()->Pfad().isEmpty());
        QVERIFY(!App()->Gleisbilder()->Item(QStringLiteral("GB1215304012")));
        QCOMPARE(W().Knoten("Anlage")->text(0), QStringLiteral("Projekt:(Anlage1)"));
        // With an empty path the old file must not serve as the target. Comparing its content byte
        // for byte with the earlier copy proves that it was left alone.
        W().Schaltflaeche("Speichern")->trigger();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), projekt);
        f.close();

        // Counted relative to the state before, so the check does not depend on how many diagrams
        // a new project starts with.
        const int vorher = App()->Gleisbilder()->Count();
        W().Schaltflaeche("Neu")->trigger();
        W().Schaltflaeche("NeuGleisbild")->trigger();
        // The two buttons add one diagram each, which makes two in all.
        QCOMPARE(App()->Gleisbilder()->Count(), vorher + 2);
    }

    // "Connect" with no device set up, or none made the default device:
    // the program stays offline and says so, and where to set one up, in a
    // message and in the status bar.
    void verbindenOhneGeraet()
    {
        // The message expected below applies to an empty device list, so that precondition is
        // checked first.
        QCOMPARE(App()->Senden()->Geraete()->Count(), 0);
        QAction* verbinden = W().Schaltflaeche("Connect");
        // The button stays enabled without a device, because clicking it is how the user gets the
        // explanation.
        QVERIFY(verbinden->isEnabled());
        verbinden->trigger();
        QVERIFY(!App()->Senden()->Online());
        QCOMPARE(m_dialoge->Meldungen(),
                 QStringList{"Es ist kein Gerät eingerichtet, mit dem sich das Programm verbinden könnte.\n\nEin Gerät "
                             "richten Sie unter „Extras → Einstellungen“, Seite „Geräte“, mit „Neues Gerät“ ein und "
                             "machen es zum „Standartgerät“."});
        QCOMPARE(m_dialoge->Anfragen.constFirst().symbol, clsDialoge::Information);
        // The status bar keeps a shorter form of the message, which can still be read after the
        // message has been closed.
        QCOMPARE(W().Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Keine Verbindung: es ist kein Gerät eingerichtet („Extras → Einstellungen“, Seite "
                                "„Geräte“)."));
    }

    void schluesselSchneiden_data()
    {
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<bool>("weichen");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("gleisbild");
        QTest::addColumn<QString>("element");
        // The two literals join into one string; the "1" is set apart because it is the drive
        // digit at the end of a turnout key. It is cut off first, then the last seven characters,
        // E003002, are the element and the rest is the diagram.
        QTest::newRow("Weiche") << "GB1215304012E003002" "1" << true << true << "GB1215304012" << "E003002";
        QTest::newRow("Signal Antrieb 2") << "GB12E100020" "2" << true << true << "GB12" << "E100020";
        // A contact key carries no drive digit. With weichen false nothing is cut off, and the
        // last seven characters are the element straight away.
        QTest::newRow("Kontakt") << "GB1215304012E003002" << false << true << "GB1215304012" << "E003002";
        // The front part need not begin with GB. Splitting counts from the end, so "System" comes
        // out whole.
        QTest::newRow("System") << "SystemE001001" << false << true << "System" << "E001001";
        // Five characters cannot hold the seven of an element key, so the split reports failure.
        QTest::newRow("zu kurz") << "E0010" << false << false << "" << "";
    }
    void schluesselSchneiden()
    {
        QFETCH(QString, knoten);
        QFETCH(bool, weichen);
        QFETCH(bool, ok);
        QFETCH(QString, gleisbild);
        QFETCH(QString, element);
        // Both start empty, and the row "zu kurz" expects them empty after the failed split as
        // well.
        QString g, e;
        QCOMPARE(mdiKelm::ElementknotenTeilen(knoten, weichen, g, e), ok);
        QCOMPARE(g, gleisbild);
        QCOMPARE(e, element);
    }

    void baumKlicksUndKontextmenues()
    {
        auto loks = std::make_unique<clsProtokollLoks>();
        // The application takes ownership in the next line, so this plain pointer stays usable
        // only while the application keeps this manager.
        clsProtokollLoks* protokoll = loks.get();
        App()->setLokomotiven(std::move(loks));
        clsGleisbild* gb = Gleisbild(1215304012, QStringLiteral("Nord"));
        // Diagram key, element key and drive digit 1, the form that ElementknotenTeilen() splits
        // for turnouts. The contact key below has no digit.
        const QString weiche = gb->Key() + QStringLiteral("E0030021");
        const QString kontakt = gb->Key() + QStringLiteral("E003002");
        // The first argument names the parent, so the branches are built from the top down:
        // device, group, address, and then the element or locomotive.
        W().KnotenHinzu("Anlage", "Gerät2", "Box", "Gerät");
        W().KnotenHinzu("Gerät2", "Weichen2", "Weichen", "WAdr");
        W().KnotenHinzu("Weichen2", "A0012", "Adr:   12", "Dig");
        W().KnotenHinzu("A0012", weiche, "Nord X:3 Y:2", "Weiche");
        W().KnotenHinzu("Gerät2", "Rückmelder2", "Rückmelder", "S88");
        W().KnotenHinzu("Rückmelder2", "RM0005", "Kontakt: 5", "RAdr");
        W().KnotenHinzu("RM0005", kontakt, "Nord X:3 Y:2", "Kontakt");
        W().KnotenHinzu("Anlage", "Loks", "Lokadressen", "LAdr");
        W().KnotenHinzu("Loks", "L0003", "Adr:    3", "Dip");
        W().KnotenHinzu("L0003", "LOK7", "BR 218", "Lok");
        // Klick() needs a visible rectangle for each node, and nodes inside collapsed branches
        // have none.
        W().tvwProjekt->expandAll();
        QMenu* popup2 = W().Kontextmenue("mnuPopup2");
        QMenu* popup4 = W().Kontextmenue("mnuPopup4");

        // The root: the selection stays, no menu.
        W().KnotenWaehlen("Zusätze");
        // A right click normally moves the selection to the node. Here it must stay on "Zusätze",
        // which is why that node was selected beforehand.
        Klick("Anlage", Qt::RightButton);
        QCOMPARE(W().tvwProjekt->currentItem(), W().Knoten("Zusätze"));
        QVERIFY(!popup2->isVisible() && !popup4->isVisible());

        // A left click on the category does nothing; on the diagram it opens it.
        Klick("Gleisbild", Qt::LeftButton);
        QVERIFY(!gb->Visible());
        Klick(gb->Key(), Qt::LeftButton);
        QVERIFY(gb->Visible());
        QCOMPARE(W().tvwProjekt->currentItem(), W().Knoten(gb->Key()));

        // An element under a turnout address: the menu, "Eigenschaften" only
        // in the properties mode.
        App()->setModus(11);
        Klick(weiche, Qt::RightButton);
        QCOMPARE(W().tvwProjekt->currentItem(), W().Knoten(weiche));
        // Polled instead of checked once, because the menu may appear only after the click has
        // been processed.
        QTRY_VERIFY(popup2->isVisible());
        QVERIFY(Eintrag("mnuPopup2", 0)->isVisible() && !Eintrag("mnuPopup2", 4)->isVisible());
        // Must be hidden before the next click, or the following check would pass on the menu that
        // is still open.
        popup2->hide();
        App()->setModus(2);
        Klick(kontakt, Qt::RightButton);
        QTRY_VERIFY(popup2->isVisible());
        QVERIFY(Eintrag("mnuPopup2", 4)->isVisible());
        popup2->hide();

        // A locomotive address does nothing, a locomotive opens its menu.
        Klick("L0003", Qt::RightButton);
        QVERIFY(!popup2->isVisible() && !popup4->isVisible());
        Klick("LOK7", Qt::RightButton);
        QTRY_VERIFY(popup4->isVisible());
        popup4->hide();
        // The right click selected LOK7, and that selection survives hiding the menu, so both
        // entries act on this locomotive.
        Eintrag("mnuPopup4", 2)->trigger();
        Eintrag("mnuPopup4", 4)->trigger();
        Doppelklick("LOK7");
        Doppelklick("L0003");
        // The first two records come from the menu, the third from the double click on LOK7. The
        // double click on the address L0003 adds nothing.
        QCOMPARE(protokoll->Protokoll, (QStringList{"Fahrpult LOK7", "Eigenschaften LOK7", "Fahrpult LOK7"}));
    }

    void zeigenUndEigenschaften()
    {
        clsGleisbild* gb = Gleisbild(1215304012, QStringLiteral("Nord"));
        const QString weiche = gb->Key() + QStringLiteral("E0030021");
        W().KnotenHinzu("Anlage", "Gerät2", "Box", "Gerät");
        W().KnotenHinzu("Gerät2", "Weichen2", "Weichen", "WAdr");
        W().KnotenHinzu("Weichen2", "A0012", "Adr:   12", "Dig");
        W().KnotenHinzu("A0012", weiche, "Nord X:3 Y:2", "Weiche");
        W().KnotenWaehlen(weiche);

        // The window is not shown: nothing.
        Eintrag("mnuPopup2", 0)->trigger();
        // Without a diagram window there is nowhere to show the element, so the pointer stays
        // unset.
        QVERIFY(!App()->ZeigerFe());

        gb->Anzeigen();
        auto* fenster = dynamic_cast<frmGleisbild*>(gb->FormVorhanden());
        QVERIFY(fenster);
        // The shown window selected its diagram's node; back to the element.
        W().KnotenWaehlen(weiche);
        Eintrag("mnuPopup2", 0)->trigger();
        QCOMPARE(App()->ZeigerFe(), gb);
        QVERIFY(fenster->MarkeGezeigt());
        // Cell 3,2 at the symbol size 21 begins at 3*21=63 and 2*21=42 and is 21 wide and high.
        QCOMPARE(fenster->MarkeRechteck(), QRect(3 * 21, 2 * 21, 21, 21));
        QCOMPARE(fenster->MarkeBreite(), qint16(5));
        QCOMPARE(fenster->MarkeFarbe(), 255);

        // "Eigenschaften": a left click on the cell in the current mode.
        App()->setModus(2);
        Eintrag("mnuPopup2", 4)->trigger();
        // The selected node ends in E0030021, while the element is stored as E003002. The drive
        // digit has to be cut off before the lookup.
        QCOMPARE(App()->EigenEdit()->Element(), gb->Elemente()->Item("E003002"));
    }

    void ansicht()
    {
        Eintrag("mnuAnsicht", 36)->trigger();
        QVERIFY(!W().picViewer->isVisible());
        Eintrag("mnuAnsicht", 40)->trigger();
        QVERIFY(!W().tobSteuerleiste->isVisible());
        Eintrag("mnuAnsicht", 42)->trigger();
        QVERIFY(!W().stbStatus->isVisible());
        // The second trigger brings the tree back, and the tick must follow the view both ways.
        Eintrag("mnuAnsicht", 36)->trigger();
        QVERIFY(W().picViewer->isVisible() && Eintrag("mnuAnsicht", 36)->isChecked());

        // The manager's state decides the tick.
        Eintrag("mnuAnsicht", 52)->trigger();
        QVERIFY(App()->Senden()->VisibleKontaktMoitior() && Eintrag("mnuAnsicht", 52)->isChecked());
        // The same entry closes the monitor again. Manager and tick are compared together, so they
        // cannot drift apart unnoticed.
        Eintrag("mnuAnsicht", 52)->trigger();
        QVERIFY(!App()->Senden()->VisibleKontaktMoitior() && !Eintrag("mnuAnsicht", 52)->isChecked());
        Eintrag("mnuAnsicht", 58)->trigger();
        QVERIFY(App()->Senden()->Weichensteuerung()->KeyboardVisible());
        Eintrag("mnuAnsicht", 70)->trigger();
        QVERIFY(App()->Handeingabe()->Visible() && Eintrag("mnuAnsicht", 70)->isChecked());
        Eintrag("mnuAnsicht", 80)->trigger();
        QVERIFY(App()->Senden()->Weichensteuerung()->SendeMontoring());
        Eintrag("mnuAnsicht", 80)->trigger();
        QVERIFY(!App()->Senden()->Weichensteuerung()->SendeMontoring());

        // Symbol size: a new size moves the tick, the current one changes nothing.
        Eintrag("mnuSYmb", 29)->trigger();
        QCOMPARE(App()->Rastermass(), qint16(29));
        QVERIFY(Eintrag("mnuSYmb", 29)->isChecked() && !Eintrag("mnuSYmb", 21)->isChecked());
        // Triggering a ticked entry would by itself remove the tick, unless an exclusive group
        // holds it. Choosing the current size again must keep both the tick and the size.
        Eintrag("mnuSYmb", 29)->trigger();
        QVERIFY(Eintrag("mnuSYmb", 29)->isChecked());
        QCOMPARE(App()->Rastermass(), qint16(29));
        Eintrag("mnuSYmb", 21)->trigger();
        QCOMPARE(App()->Rastermass(), qint16(21));
        QVERIFY(Eintrag("mnuSYmb", 21)->isChecked() && !Eintrag("mnuSYmb", 29)->isChecked());
    }

    void fensterAnordnen()
    {
        clsGleisbild* nord = Gleisbild(1215304012, QStringLiteral("Nord"));
        clsGleisbild* sued = Gleisbild(1215304013, QStringLiteral("Süd"));
        nord->Anzeigen();
        sued->Anzeigen();
        // FormVorhanden() does not return a QMdiSubWindow directly, so the cast is needed to read
        // the geometry.
        auto* a = dynamic_cast<QMdiSubWindow*>(nord->FormVorhanden());
        auto* b = dynamic_cast<QMdiSubWindow*>(sued->FormVorhanden());
        // The expected sizes are derived from the real work area, so they hold whatever room the
        // tree and the bars take up.
        const QRect flaeche = W().Arbeitsbereich()->viewport()->rect();

        Eintrag("mnuAnordnen", 1)->trigger();
        // The height is halved in whole pixels. With a height of 501 each window gets 250 and one
        // row at the bottom stays free.
        QCOMPARE(a->geometry(), QRect(0, 0, flaeche.width(), flaeche.height() / 2));
        QCOMPARE(b->geometry(), QRect(0, flaeche.height() / 2, flaeche.width(), flaeche.height() / 2));
        Eintrag("mnuAnordnen", 2)->trigger();
        QCOMPARE(a->geometry(), QRect(0, 0, flaeche.width() / 2, flaeche.height()));
        QCOMPARE(b->geometry().left(), flaeche.width() / 2);

        // "Fenster" lists the open diagram windows below its own entries.
        Oeffnen(180);
        QStringList texte;
        // Separators and entries that open a submenu are left out, so the entries of the windows
        // remain.
        for (QAction* x : W().Menuekopf(180)->actions())
            if (!x->isSeparator() && !x->menu())
                texte << x->text();
        // The number counts the windows in the order they were opened, and the & before it makes
        // the digit the access key.
        QCOMPARE(texte, (QStringList{"&1 Nord", "&2 Süd"}));
        Oeffnen(180);
        // Opening again must rebuild the window entries, not append them. Two windows and the two
        // actions skipped above make four; a second pair would make six.
        QCOMPARE(W().Menuekopf(180)->actions().size(), 4);
    }

    void hilfe()
    {
        // The folder is a global value that neither init() nor cleanup() resets, so the test sets
        // it before every use that depends on it.
        modVantrel::HilfeOrdner = QStringLiteral(RALVENTO_QUELLORDNER "/help");
        Eintrag("mnuInfo", 10)->trigger();
        // The pointer is tested first, because the visibility can only be asked of a window that
        // exists.
        QVERIFY(W().Hilfefenster() && W().Hilfefenster()->isVisible());
        QCOMPARE(W().Hilfefenster()->AktuelleSeite(), QStringLiteral("index.html"));
        QVERIFY(W().Hilfefenster()->txtHilfe->toPlainText().contains(QStringLiteral("Inhalt")));
        Eintrag("mnuInfo", 30)->trigger();
        QCOMPARE(W().Hilfefenster()->AktuelleSeite(), QStringLiteral("einfuehrung.html"));
        // This entry is hidden in the menu, but trigger() still works on it, and it leads back to
        // the contents page.
        Eintrag("mnuInfo", 20)->trigger();
        QCOMPARE(W().Hilfefenster()->AktuelleSeite(), QStringLiteral("index.html"));

        // Without the help folder the window says where the pages belong.
        modVantrel::HilfeOrdner = QStringLiteral("/nirgends/hilfe");
        Eintrag("mnuInfo", 10)->trigger();
        // The window is open from before. It must drop the page it showed, not keep the old text
        // on display.
        QVERIFY(W().Hilfefenster()->AktuelleSeite().isEmpty());
        QVERIFY(W().Hilfefenster()->txtHilfe->toPlainText().contains(QStringLiteral("Hilfe nicht gefunden")));
    }

    void hilfeseitenVerweisenAufVorhandeneSeiten()
    {
        // Every page is reached from the contents, and every link leads to a page.
        const QDir ordner(QStringLiteral(RALVENTO_QUELLORDNER "/help"));
        const QStringList seiten = ordner.entryList({QStringLiteral("*.html")});
        // Besides the contents, the page assigned to the number 1010 must exist, which ties the
        // number table in the program to the files.
        QVERIFY(seiten.contains(QStringLiteral("index.html")) && seiten.contains(frmHilfe::Seite(1010)));
        QSet<QString> erreicht{QStringLiteral("index.html")};
        // Takes the target between the quotes. Links containing a # do not match, so they are
        // neither checked nor counted as reaching a page.
        const QRegularExpression verweis(QStringLiteral("href=\"([^\"#]+)\""));
        for (const QString& seite : seiten) {
            QFile f(ordner.filePath(seite));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            // The text is decoded as UTF-8 here, and the page has to declare the same encoding so
            // that its umlauts are displayed correctly.
            QVERIFY2(text.contains(QStringLiteral("charset=\"utf-8\"")), qPrintable(seite));
            for (const auto& treffer : verweis.globalMatch(text)) {
                const QString ziel = treffer.captured(1);
                // The target is looked up relative to the help folder, so a web address in a page
                // would fail here as well.
                QVERIFY2(ordner.exists(ziel), qPrintable(seite + " -> " + ziel));
                if (seite == QStringLiteral("index.html"))
                    erreicht << ziel;
            }
        }
        // Runs after the loop, because the links of the contents are complete only then. Links on
        // other pages do not count, so a new page must be entered in the contents.
        for (const QString& seite : seiten)
            QVERIFY2(erreicht.contains(seite), qPrintable(seite));
    }

    void webUndMail()
    {
        clsAdressen adressen;
        // From here on both schemes go to the local receiver, so no browser or mail program starts
        // during the test.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &adressen, "oeffnen");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &adressen, "oeffnen");
        Eintrag("mnuInfo", 40)->trigger();
        Eintrag("mnuInfo", 44)->trigger();
        // The first mail used the default address. The second must go to the one set here, so the
        // setting is read at the moment of the click.
        App()->Settings()->setMailadresse(QStringLiteral("stellwerk@example.org"));
        Eintrag("mnuInfo", 44)->trigger();
        // The handlers point to an object that ends with this function, so they are removed before
        // the first check that could leave early.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(adressen.Geoeffnet, (QList<QUrl>{QUrl("https://example.org/ralvento"),
                                                  QUrl("mailto:support@example.org"),
                                                  QUrl("mailto:stellwerk@example.org")}));
        QVERIFY(m_dialoge->Meldungen().isEmpty());

        // No address: said so.
        App()->Settings()->setWebseite(QString());
        Eintrag("mnuInfo", 40)->trigger();
        // One message instead of an opened address. The earlier calls produced none, so the count
        // of one belongs to this click.
        QCOMPARE(m_dialoge->Meldungen().size(), 1);
    }
};

RALVENTO_TEST_MAIN(tst_Menues)
#include "tst_Menues.moc"
