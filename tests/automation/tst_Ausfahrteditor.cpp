// The exit-rule editor of mode 4 with its real window and dialogs
// (offscreen), the scripted dialog service and the real route search:
// choosing and framing a box, new rules by kind and side, the replace
// question, editing and re-keying a rule, the alternative, unreachable
// targets, edits that stay with their box and side and end when nobody
// sees them, the occupancy rules, and the rules and lists in the file.
// Testmarke: asan

#include "AutomatikTestbett.h"
#include "Testumgebung.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsEntscheiden.h"
#include "automation/clsFahrwege.h"
#include "automation/clsFunktion.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "automation/colFunktionen.h"
#include "automation/colSperrliste.h"
#include "automation/ui/frmAlternativZiel.h"
#include "automation/ui/frmAusfahrtRegeln.h"
#include "automation/ui/frmBelegungsregeln.h"
#include "automation/ui/frmFahrwege.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// B1 leaves to the right into B2 (or over W1's branch into B3); B4 lies
// apart, no way leads there. V1 stands upright.
const char* Editorplan = R"(
    .      . . .      .  28   24     124:B3 . . 130:S3 24
    124:B1 . . 130:S1 24 4:W1 24     124:B2 . . 130:S2 24
    .      . . .      .  .    .      .      . . .      .
    124:B4 . . .      .  .    114:V1 .      . . .      .
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    S3: typ=0 adresse=17
    W1: adresse=12 lage=0
    B1: zug=Z1
    B3: name=Nordgleis
)";

}

// Drives the editor from outside: the tests click cells of the diagram, press the buttons of the
// real dialogs and then read back widgets, stored rules and the frame or marker on the diagram.
// The helpers look up windows afresh on each call, because closing a dialog destroys it. A click
// changes its meaning with the state: with no rule edit open it chooses the box, with the rule
// dialog open it sets the target, and with the alternative dialog open it sets the second target.
// Each test starts from a new bed in mode 4 with no box chosen.
class tst_Ausfahrteditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;
    // Declared after t, so that it is destroyed before t even without cleanup(); the window is
    // handed the application that is reached through t.
    std::unique_ptr<mdiKelm> m_haupt;
    // Plain pointer to the diagram made in init(). datei() removes that diagram from the
    // collection and does not use the pointer afterwards; cleanup() clears it.
    clsGleisbild* m_gb = nullptr;

    clsKelmEdit* App() const { return t->app->Anwendung(); }
    // Holds the state of the edit in progress (chosen box, current target, open flags), so the
    // tests can check it apart from what the dialogs show.
    clsFahrwege* Editor() const { return App()->Fahrwege(); }
    clsElemente* El(const char* name) const { return t->plan->Element(QString::fromUtf8(name)); }
    clsZugbox* Box(const char* name) const { return t->Box(name); }
    // Expected label texts come from the same element text function for whichever box is asked, so
    // they need not be spelled out; only B3's own name, Nordgleis, appears literally in the tests.
    QString Ort(const char* name) const { return modVantrel::ElementOrt(El(name)); }

    template <class T>
    T* Finden() const
    {
        // A closed dialog may still wait for its deferred deletion, as no event loop runs between
        // two test steps. Without this flush findChild would still return it, and checks such as
        // "!Regel()" after OK would fail. It also means that a dialog pointer kept from before a
        // close must not be used after the next lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_haupt->findChild<T*>();
    }
    frmFahrwege* Fenster() const { return Finden<frmFahrwege>(); }
    frmAusfahrtRegeln* Regel() const { return Finden<frmAusfahrtRegeln>(); }
    frmBelegungsregeln* Bedingung() const { return Finden<frmBelegungsregeln>(); }
    // Null when the diagram has no window or one of another class, so callers rely on Anzeigen()
    // in init().
    frmGleisbild* Bild() const { return dynamic_cast<frmGleisbild*>(m_gb->FormVorhanden()); }

    // Takes cell coordinates, not pixels: B2 is clicked at (7, 1), whatever the grid size.
    void Klick(int x, int y) const { m_gb->Click(qint16(x), qint16(y), 0, 1); }
    void Klick(const char* name) const { Klick(El(name)->x(), El(name)->y()); }
    // Finds the tab by its stored key ("LO", "RU" or "Belegung"), since the visible captions
    // change with the box's orientation. An unknown key leaves the current tab as it is.
    void Reiter(const char* key) const
    {
        QTabBar* tab = Fenster()->tabRichtung;
        for (int i = 0; i < tab->count(); ++i)
            if (tab->tabData(i).toString() == QString::fromUtf8(key))
                tab->setCurrentIndex(i);
    }
    // The rows of the rule list as "key|text|target".
    QStringList Zeilen() const
    {
        // The key is read from the item data and not from the text, because the visible text lacks
        // the side: "1Ansonsten" is shown as "Ansonsten".
        QStringList zeilen;
        QTreeWidget* liste = Fenster()->lvwOptionen;
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            QTreeWidgetItem* z = liste->topLevelItem(i);
            zeilen << z->data(0, Qt::UserRole).toString() + QLatin1Char('|') + z->text(0) + QLatin1Char('|')
                          + z->text(1);
        }
        return zeilen;
    }
    QStringList Zugliste() const
    {
        // Rows are "key|text" without a target; the keys here carry no side digit, so both halves
        // read alike, as in "4711|4711".
        QStringList zeilen;
        QTreeWidget* liste = Fenster()->lvwZugliste;
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            zeilen << liste->topLevelItem(i)->data(0, Qt::UserRole).toString() + QLatin1Char('|')
                          + liste->topLevelItem(i)->text(0);
        return zeilen;
    }
    // Makes the row with this key the current one, which Edit and Delete then act on. If no row
    // has the key, the earlier selection stays, so a mistyped key shows up only in a later check.
    void Waehlen(QTreeWidget* liste, const QString& key) const
    {
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            if (liste->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                liste->setCurrentItem(liste->topLevelItem(i));
    }
    // A new rule on the side shown: kind, criterion (key for 0 and 1, the
    // number for 2), target box (a name) or function; then "OK".
    void NeueRegel(int art, const QString& kriterium, const char* ziel, int funktion = 0) const
    {
        // The box must have been chosen before; otherwise the button gives a message and no dialog
        // appears. The side is that of the tab shown at this moment.
        Fenster()->cmdNew->click();
        frmAusfahrtRegeln* d = Regel();
        // A failing QVERIFY leaves just this helper, not the test that called it; the test is
        // marked as failed but runs on with its next line.
        QVERIFY(d && d->isVisible());
        d->cmbWenn->setCurrentIndex(art);
        // Kind 3, "Ansonsten", falls through both branches, as it has no criterion to fill in.
        if (art < 2)
            QVERIFY(d->icbBedingung->Waehlen(kriterium));
        else if (art == 2)
            d->txtBedingung->setText(kriterium);
        if (ziel && *ziel) {
            // Works as a choice of target because the rule dialog is already open; the same click
            // before cmdNew would choose another box.
            Klick(ziel);
        } else {
            // A new dialog starts on "Zielbox", so the type has to be switched to index 0 before a
            // function counts. The function is found by its id in the item data, which keeps the
            // tests free of its place in the list.
            d->cmbTyp->setCurrentIndex(0);
            d->cmbTun->setCurrentIndex(d->cmbTun->findData(funktion));
        }
        // OK may leave the dialog open, for instance when the replace question is answered with
        // "Nein", so callers check RegelOffen() themselves.
        d->cmdOK->click();
    }
    // Returns the stored rule, whereas Regel() without arguments returns the dialog. The key
    // starts with the side digit, 1 for LO and 2 for RU, as in "2IC".
    clsAusFahrweg* Regel(const char* box, const QString& key) const { return Box(box)->AusFahrwege()->Item(key); }
    clsFunktion* Funktion(int id) const
    {
        return App()->Entscheiden()->Funktionen()->Item(clsFunktion::Schluessel(id));
    }

private Q_SLOTS:
    // Runs before each test and before each row of neueRegeln_data, so no rule or message carries
    // over.
    void init()
    {
        // Fixed before anything is drawn, as the marker checks in bearbeiten() count in pixels of
        // a 21 by 21 cell.
        modVantrel::RasterX = modVantrel::RasterY = 21;
        t = std::make_unique<clsAutomatikTestbett>();
        // The trains supply the criteria used later: the types IC and RE, the numbers 4711 and 815
        // and the categories T1 and T2. Z1 must exist by the time the plan is read, since the plan
        // text names it for B1.
        t->plan->Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711, 0, QStringLiteral("T1"));
        t->plan->Zug(QStringLiteral("Z2"), QStringLiteral("RE"), 815, 0, QStringLiteral("T2"));
        m_haupt = std::make_unique<mdiKelm>();
        m_haupt->setParentClass(App());
        m_gb = t->plan->Gleisbild(QString::fromUtf8(Editorplan));
        m_gb->Anzeigen();
        // Comes last: entering mode 4 opens the editor window, which needs the main window as its
        // parent and the diagram to click on.
        App()->setModus(4);
    }
    void cleanup()
    {
        // The main window goes first, while the application it was given still exists; then the
        // bed with the application.
        m_haupt.reset();
        t.reset();
        m_gb = nullptr;
    }

    // A click on any cell of a box chooses it and frames it; an empty cell
    // or a track does nothing; another box takes the frame along. The close
    // box leaves mode 4 and takes the frame away; a later choice draws
    // exactly one frame. Tabs read by the box's orientation.
    void boxWaehlen()
    {
        frmFahrwege* f = Fenster();
        QVERIFY(f && f->isVisible());
        // The lookup through findChild rests on this: the editor has to be a child of the main
        // window.
        QCOMPARE(f->parentWidget(), m_haupt.get());
        QVERIFY(f->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(f->windowTitle(), QStringLiteral("Erweiterte Zugboxeingenschaften"));
        QCOMPARE(f->lvwOptionen->headerItem()->text(0), QStringLiteral("Zugangaben"));
        QCOMPARE(f->lvwOptionen->columnWidth(0), 108);
        QCOMPARE(f->lvwOptionen->columnWidth(1), 148);

        // The box covers three cells, each with its own element. Cell (2, 1) holds type 126, while
        // B1 itself is the 124 at (0, 1); the click on the far cell still has to yield B1.
        QCOMPARE(m_gb->Elemente()->Item(colElemente::Schluessel(2, 1))->Typ(), 126);
        Klick(2, 1);
        QCOMPARE(Editor()->Zugbox(), El("B1"));
        QCOMPARE(f->lblZugbox->text(), Ort("B1"));
        QCOMPARE(f->lblGleisbild->text(), QStringLiteral("Gleisbild1"));
        // Both labels are joined for one check: x 0 followed by y 1 gives "01".
        QCOMPARE(f->lblX->text() + f->lblY->text(), QStringLiteral("01"));
        QCOMPARE(f->tabRichtung->tabText(0), QStringLiteral("AF Links"));
        // Counted in cells: from column 0, row 1, three wide and one high. Comparing the whole
        // list also catches a second frame left behind.
        QCOMPARE(m_gb->InvertierteRahmen(), (QList<QRect>{QRect(0, 1, 3, 1)}));

        // (0, 2) is the empty cell below B1, and (4, 1) is the track piece to the right of signal
        // S1.
        Klick(0, 2);
        Klick(4, 1);
        QCOMPARE(Editor()->Zugbox(), El("B1"));
        // Column 8 is the middle cell of B2, which spans columns 7 to 9. The list then holds just
        // B2's frame, so B1's has been taken away.
        Klick(8, 1);
        QCOMPARE(Editor()->Zugbox(), El("B2"));
        QCOMPARE(m_gb->InvertierteRahmen(), (QList<QRect>{QRect(7, 1, 3, 1)}));
        Klick("V1");
        QCOMPARE(f->tabRichtung->tabText(0), QStringLiteral("AF Oben"));
        QCOMPARE(f->tabRichtung->tabText(1), QStringLiteral("AF Unten"));
        // An upright box is framed one cell wide and three high, starting at V1's own cell (6, 3).
        QCOMPARE(m_gb->InvertierteRahmen(), (QList<QRect>{QRect(6, 3, 1, 3)}));

        // Closing the window sets mode 0 by itself. From the lookup three lines below on, f points
        // to a deleted window, so the rest of the test asks Fenster() again.
        QVERIFY(f->close());
        QCOMPARE(App()->Modus(), qint16(0));
        QVERIFY(m_gb->InvertierteRahmen().isEmpty());
        QVERIFY(!Fenster());
        App()->setModus(4);
        QVERIFY(Fenster() && Fenster()->isVisible());
        // The new window starts without a box; the choice of V1 did not outlive the mode.
        QCOMPARE(Fenster()->lblZugbox->text(), QString());
        Klick(1, 1);
        QCOMPARE(m_gb->InvertierteRahmen(), (QList<QRect>{QRect(0, 1, 3, 1)}));
        // Another mode ends the choice just as the close box does, here without passing through
        // mode 0.
        App()->setModus(1);
        QVERIFY(m_gb->InvertierteRahmen().isEmpty());
    }

    // A new rule dialog starts with its defaults; buttons without a box
    // give the message.
    void neuerDialog()
    {
        // No box has been chosen since init(), so New and Edit each give the same message, which
        // is why the expected list holds the text twice.
        Fenster()->cmdNew->click();
        Fenster()->cmdEdit->click();
        QCOMPARE(t->dialoge->Meldungen(), QStringList(2, QStringLiteral("Bitte zuerst eine Zugnummernbox wählen!")));
        QVERIFY(!Regel());

        Klick("B1");
        Fenster()->cmdNew->click();
        frmAusfahrtRegeln* d = Regel();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Ausfahrt regeln"));
        QCOMPARE(d->cmbWenn->currentText(), QStringLiteral("Gattung"));
        QCOMPARE(d->icbBedingung->currentText(), QStringLiteral("Fernverkehr"));
        QCOMPARE(d->icbBedingung->Schluessel(), QStringLiteral("T1"));
        QCOMPARE(d->cmbTyp->currentText(), QStringLiteral("Zielbox"));
        QCOMPARE(d->lblZielbox->text(), QString());
        // isHidden() asks whether the widget itself was hidden, so the result does not depend on
        // whether its parent windows are on screen.
        QVERIFY(d->cmbTun->isHidden());
        QCOMPARE(d->cmbTun->currentText(), QStringLiteral("Freies Gleis"));
        QCOMPARE(d->cmbTun->itemText(0), QStringLiteral("[keine Regelung]"));
        QCOMPARE(d->cmbTun->itemText(1), QStringLiteral("Bestehender Fahrweg"));
        QVERIFY(d->picAlternative->isHidden());

        // "OK" checks in order.
        d->cmbWenn->setCurrentIndex(2);
        // Blanks alone count as no number; the dialog stays open and the next check can go on in
        // it.
        d->txtBedingung->setText(QStringLiteral("   "));
        d->cmdOK->click();
        // "Ansonsten" needs no criterion, so this time OK gets past the first check and stops at
        // the missing target box.
        d->cmbWenn->setCurrentIndex(3);
        d->cmdOK->click();
        // The first two messages come from the buttons pressed without a box and are skipped.
        QCOMPARE(t->dialoge->Meldungen().mid(2),
                 (QStringList{QStringLiteral("Bitte Zugnummer eintragen!"),
                              QStringLiteral("Bitte Zugbox auswäheln!\r\n\r\n(Auswahl durch anklicken des "
                                             "gewünschten Ziel!")}));
        // Two refusals must leave the edit open and the box without any rule.
        QVERIFY(Editor()->RegelOffen());
        QCOMPARE(Box("B1")->AusFahrwege()->Count(), 0);
        // "Ansonsten" with "Bestehender Fahrweg" passes at once.
        d->cmbTyp->setCurrentIndex(0);
        // Index 1 is "Bestehender Fahrweg", as checked above; index 0, "[keine Regelung]", stands
        // before it.
        d->cmbTun->setCurrentIndex(1);
        d->cmdOK->click();
        QVERIFY(!Editor()->RegelOffen());
        QVERIFY(!Regel());
        // The first tab was never left, so the rule belongs to side 1 and its key is "1" plus
        // "Ansonsten".
        QCOMPARE(Zeilen(), QStringList{QStringLiteral("1Ansonsten|Ansonsten|Bestehender Fahrweg")});
    }

    // Each of the four kinds occurs once, two with a target box and two with a function, two on
    // either side. An empty "ziel" is what tells the test that the row is about a function.
    void neueRegeln_data()
    {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("kriterium");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("funktion");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("gespeichert");

        // Shows that key and stored criterion differ: the key is built from the side and the
        // visible name "Regionalverkehr", while the rule stores the key "T2" of the category.
        QTest::newRow("Gattung LO Zielbox") << "LO" << 0 << "T2" << "B2" << 0 << "1Regionalverkehr" << "T2";
        QTest::newRow("Typ RU Zielbox") << "RU" << 1 << "ZIC" << "B3" << 0 << "2IC" << "ZIC";
        // "14711" is the side digit 1 followed by train number 4711; the rule stores 4711 alone.
        QTest::newRow("Nummer LO Funktion") << "LO" << 2 << "4711" << "" << 202 << "14711" << "4711";
        QTest::newRow("Ansonsten RU Funktion") << "RU" << 3 << "" << "" << 201 << "2Ansonsten" << "";
    }
    // New rules by kind and side: key, row, stored fields; the side's
    // switch follows at once.
    void neueRegeln()
    {
        QFETCH(QString, seite);
        QFETCH(int, art);
        QFETCH(QString, kriterium);
        QFETCH(QString, ziel);
        QFETCH(int, funktion);
        QFETCH(QString, key);
        QFETCH(QString, gespeichert);
        Klick("B1");
        Reiter(seite.toUtf8().constData());
        // Kept in a variable because its raw characters are used on several later lines; the bytes
        // of a temporary would be gone after the first.
        const QByteArray zielname = ziel.toUtf8();
        NeueRegel(art, kriterium, zielname.constData(), funktion);
        QVERIFY(!Editor()->RegelOffen());
        // A target box passed through the real route search, so an unreachable one would have left
        // a message here.
        QVERIFY(t->dialoge->Meldungen().isEmpty());

        clsAusFahrweg* regel = Regel("B1", key);
        QVERIFY(regel);
        // The same digit that leads the key: "LO" gives 1, "RU" gives 2.
        const qint16 s = seite == QStringLiteral("LO") ? 1 : 2;
        QCOMPARE(regel->Richtung(), s);
        QCOMPARE(regel->Bedingung(), qint16(art));
        QCOMPARE(regel->Kriterium(), gespeichert);
        const QString zeile = ziel.isEmpty() ? Funktion(funktion)->Beschreibung() : Ort(zielname.constData());
        // The visible text is the key without its side digit, so "2IC" must show as "IC".
        QCOMPARE(Zeilen(), QStringList{key + QLatin1Char('|') + key.mid(1) + QLatin1Char('|') + zeile});
        if (ziel.isEmpty()) {
            QVERIFY(!regel->ZielElement());
            // Joining both keys checks with one comparison that neither is set; a function rule
            // must not keep a leftover box.
            QCOMPARE(regel->GBKey() + regel->ElementKEy(), QString());
            QCOMPARE(regel->Funktion(), Funktion(funktion));
        } else {
            QCOMPARE(regel->ZielElement(), El(zielname.constData()));
            QCOMPARE(regel->GBKey(), m_gb->Key());
            QCOMPARE(regel->ElementKEy(), El(zielname.constData())->Key());
            QVERIFY(!regel->Funktion());
        }
        // Without the tick for an alternative neither of the second targets may be filled,
        // whichever kind the first one is.
        QVERIFY(!regel->ZielElmentZwei() && !regel->FunktionZwei());
        // Exactly one of the two switches may be on, as only one side has a rule.
        QCOMPARE(Box("B1")->AusFwLO(), s == 1);
        QCOMPARE(Box("B1")->AusFwRu(), s == 2);
        // The other side lists nothing; the marker is gone.
        Reiter(s == 1 ? "RU" : "LO");
        QVERIFY(Zeilen().isEmpty());
        QVERIFY(!Bild()->MarkeGezeigt());
    }

    // A second rule with the same criterion asks; "Nein" keeps the first
    // rule and shows the dialog again, the edit open; "Ja" replaces it.
    void ersetzen()
    {
        Klick("B1");
        NeueRegel(3, QString(), "", 201);
        // The answer has to be queued before the call, since the question comes up inside the
        // click on OK in NeueRegel().
        t->dialoge->Antworte(clsDialoge::Nein);
        NeueRegel(3, QString(), "", 202);
        // One question in all: the first rule met no equal key and was stored without asking.
        QCOMPARE(t->dialoge->Anfragen.size(), 1);
        const clsSkriptDialoge::Anfrage frage = t->dialoge->Anfragen.at(0);
        QCOMPARE(frage.text, QStringLiteral("Es ist schon eine Regelung für\r\n\r\n      'Ansonsten'\r\n\r\nfestgelegt. "
                                            "Soll diese ersetzt werden?"));
        QCOMPARE(frage.knoepfe, clsDialoge::JaNeinVorgabeNein);
        QCOMPARE(frage.symbol, clsDialoge::Frage);
        QCOMPARE(Regel("B1", QStringLiteral("1Ansonsten"))->Funktion(), Funktion(201));
        QVERIFY(Editor()->RegelOffen());
        QVERIFY(Regel() && Regel()->isVisible());

        t->dialoge->Antworte(clsDialoge::Ja);
        // The dialog still holds the values of the refused attempt, so pressing OK again is enough
        // to bring up the question and store function 202.
        Regel()->cmdOK->click();
        QVERIFY(!Editor()->RegelOffen());
        QCOMPARE(Box("B1")->AusFahrwege()->Count(), 1);
        QCOMPARE(Regel("B1", QStringLiteral("1Ansonsten"))->Funktion(), Funktion(202));
        QCOMPARE(Zeilen(), QStringList{QStringLiteral("1Ansonsten|Ansonsten|Freies Gleis")});
        // Confirms that both questions found a queued answer and none was answered by default.
        QCOMPARE(t->dialoge->Unbeantwortet, 0);
    }

    // The edit dialog shows the rule; a new criterion re-keys it; a
    // function as alternative keeps the own target; unticking the
    // alternative drops it; a new rule then starts without one.
    void bearbeiten()
    {
        Klick("B1");
        Reiter("RU");
        NeueRegel(1, QStringLiteral("ZIC"), "B2");
        // Edit works on the current row, so the new rule has to be selected first.
        Waehlen(Fenster()->lvwOptionen, QStringLiteral("2IC"));
        Fenster()->cmdEdit->click();
        frmAusfahrtRegeln* d = Regel();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->cmbWenn->currentText(), QStringLiteral("Typ"));
        QCOMPARE(d->icbBedingung->Schluessel(), QStringLiteral("ZIC"));
        QCOMPARE(d->cmbTyp->currentText(), QStringLiteral("Zielbox"));
        QCOMPARE(d->lblZielbox->text(), Ort("B2"));
        QVERIFY(Bild()->MarkeGezeigt());
        // In pixels: column 7 times 21 is 147, row 1 is 21, and three cells make a width of 63.
        // That is B2, the rule's target.
        QCOMPARE(Bild()->MarkeRechteck(), QRect(7 * 21, 21, 63, 21));

        d->chkAlternative->setChecked(true);
        QVERIFY(!d->picAlternative->isHidden());
        // This is the Edit button inside the rule dialog. The rule dialog is locked while the
        // alternative is edited, and the marker goes because there is no second target to show
        // yet.
        d->cmdEdit->click();
        frmAlternativZiel* a = Finden<frmAlternativZiel>();
        QVERIFY(a && a->isVisible());
        QVERIFY(!d->isEnabled());
        QVERIFY(!Bild()->MarkeGezeigt());
        a->cmbTyp->setCurrentIndex(0);
        a->cmbTun->setCurrentIndex(a->cmbTun->findData(202));
        a->cmdOK->click();
        QVERIFY(!Finden<frmAlternativZiel>());
        QVERIFY(d->isEnabled());
        QCOMPARE(d->lblAlternative->text(), QStringLiteral("Funktion: Freies Gleis"));
        // Back in the rule dialog the marker must show the rule's own target again, although the
        // alternative is a function without a place on the diagram.
        QCOMPARE(Bild()->MarkeRechteck(), QRect(7 * 21, 21, 63, 21));
        QVERIFY(d->icbBedingung->Waehlen(QStringLiteral("ZRE")));
        d->cmdOK->click();

        // The key depends on the criterion, so going from IC to RE must remove "2IC" and not leave
        // two rules. Side 2, target B2 and the new alternative have to survive the move.
        QVERIFY(!Regel("B1", QStringLiteral("2IC")));
        clsAusFahrweg* regel = Regel("B1", QStringLiteral("2RE"));
        QVERIFY(regel);
        QCOMPARE(regel->Kriterium(), QStringLiteral("ZRE"));
        QCOMPARE(regel->ZielElement(), El("B2"));
        QCOMPARE(regel->FunktionZwei(), Funktion(202));
        QCOMPARE(Zeilen(), QStringList{QStringLiteral("2RE|RE|") + Ort("B2")});

        Waehlen(Fenster()->lvwOptionen, QStringLiteral("2RE"));
        Fenster()->cmdEdit->click();
        // The earlier dialog was destroyed after OK, so d must be fetched anew.
        d = Regel();
        QVERIFY(d->chkAlternative->isChecked());
        QCOMPARE(d->lblAlternative->text(), QStringLiteral("Funktion: Freies Gleis"));
        d->chkAlternative->setChecked(false);
        d->cmdOK->click();
        // regel was fetched before this second edit. The test relies on an edit with an unchanged
        // key altering the stored rule in place and not putting a new object there.
        QVERIFY(!regel->FunktionZwei());
        QVERIFY(!regel->ZielElmentZwei());
        QCOMPARE(regel->GBKey2() + regel->ElementKey2(), QString());
        QCOMPARE(regel->ZielElement(), El("B2"));

        Fenster()->cmdNew->click();
        // The alternative being edited is kept in the editor object and outlives a single dialog,
        // so it must be empty when a new rule begins.
        QVERIFY(!Editor()->Funktion2() && !Editor()->ZielElement2());
        QVERIFY(!Regel()->chkAlternative->isChecked());
        Regel()->cmdCancel->click();
        QVERIFY(!Editor()->RegelOffen());
        QCOMPARE(t->dialoge->Meldungen(), QStringList());
    }

    // An alternative target box is picked while the alternative dialog is
    // open; the own target comes back afterwards.
    void alternativeZielbox()
    {
        Klick("B1");
        Fenster()->cmdNew->click();
        frmAusfahrtRegeln* d = Regel();
        d->cmbWenn->setCurrentIndex(3);
        // With only the rule dialog open, this click sets the rule's own target.
        Klick("B2");
        d->chkAlternative->setChecked(true);
        d->cmdEdit->click();
        frmAlternativZiel* a = Finden<frmAlternativZiel>();
        // The same kind of click now goes to the alternative, as its dialog is open. The label
        // shows B3's name from the plan instead of its location.
        Klick("B3");
        QCOMPARE(a->lblZielbox->text(), QStringLiteral("Nordgleis"));
        QCOMPARE(Editor()->AktuellesZiel(), El("B3"));
        a->cmdOK->click();
        QCOMPARE(d->lblAlternative->text(), QStringLiteral("Zugbox: Nordgleis"));
        // The current target follows the dialog in front: B3 while the alternative was open, B2
        // again after its OK.
        QCOMPARE(Editor()->AktuellesZiel(), El("B2"));
        QCOMPARE(d->lblZielbox->text(), Ort("B2"));
        // Closing the alternative dialog by its close box changes nothing.
        d->cmdEdit->click();
        a = Finden<frmAlternativZiel>();
        // Picks B2 and then drops it through the close box; the alternative must still be B3,
        // taken over by the earlier OK.
        Klick("B2");
        a->close();
        QVERIFY(d->isEnabled());
        QCOMPARE(Editor()->ZielElement2(), El("B3"));
        d->cmdOK->click();
        clsAusFahrweg* regel = Regel("B1", QStringLiteral("1Ansonsten"));
        QCOMPARE(regel->ZielElement(), El("B2"));
        QCOMPARE(regel->ZielElmentZwei(), El("B3"));
        QVERIFY(!regel->FunktionZwei());
    }

    // A target no way leads to: the message, an empty label, "OK" refused;
    // a reachable one then passes.
    void unerreichbar()
    {
        Klick("B1");
        Fenster()->cmdNew->click();
        Regel()->cmbWenn->setCurrentIndex(3);
        Klick("B4");
        const QString zeile = QStringLiteral("\r\n");
        // The message names start and target by their location texts, so it also shows that the
        // route was searched from B1 to B4 and not the other way round.
        QCOMPARE(t->dialoge->Meldungen(),
                 QStringList{QStringLiteral("Von der Startbox ") + zeile + Ort("B1") + zeile
                             + QStringLiteral("kann die Zielbox") + zeile + Ort("B4") + zeile
                             + QStringLiteral("nicht erreicht werden!")});
        QCOMPARE(t->dialoge->Anfragen.at(0).symbol, clsDialoge::Information);
        QCOMPARE(Regel()->lblZielbox->text(), QString());
        // The marker is shown although the target was refused and its label is empty, so it cannot
        // serve as a sign of a valid target.
        QVERIFY(Bild()->MarkeGezeigt());
        Regel()->cmdOK->click();
        // The refusal adds a second message, the one for a missing target: the unreachable B4 was
        // not taken over.
        QCOMPARE(t->dialoge->Meldungen().size(), 2);
        QVERIFY(t->dialoge->Meldungen().at(1).startsWith(QStringLiteral("Bitte Zugbox auswäheln!")));
        QVERIFY(Editor()->RegelOffen());
        QCOMPARE(Box("B1")->AusFahrwege()->Count(), 0);
        // The edit is still usable after both refusals; a reachable box is accepted in the same
        // dialog.
        Klick("B2");
        QCOMPARE(Regel()->lblZielbox->text(), Ort("B2"));
        Regel()->cmdOK->click();
        QCOMPARE(Regel("B1", QStringLiteral("1Ansonsten"))->ZielElement(), El("B2"));
    }

    // An edit stays with the box and side it was opened on; its close box
    // cancels it; leaving mode 4 cancels it.
    void offeneBearbeitung()
    {
        Klick("B1");
        Fenster()->cmdNew->click();
        frmAusfahrtRegeln* d = Regel();
        d->cmbWenn->setCurrentIndex(3);
        // Changes the tab under the open dialog. The click on B2 must still be taken as a target,
        // although the page for the occupancy rules is in front.
        Reiter("Belegung");
        Klick("B2");
        QCOMPARE(Editor()->Zugbox(), El("B1"));
        QCOMPARE(Editor()->AktuellesZiel(), El("B2"));
        // RU is in front when OK is pressed, yet the rule must go to side 1, the one shown when
        // the edit was opened. That is why the RU list stays empty below.
        Reiter("RU");
        d->cmdOK->click();
        clsAusFahrweg* regel = Regel("B1", QStringLiteral("1Ansonsten"));
        QVERIFY(regel);
        QCOMPARE(regel->Richtung(), qint16(1));
        QCOMPARE(Box("B2")->AusFahrwege()->Count(), 0);
        QVERIFY(Zeilen().isEmpty());

        Fenster()->cmdNew->click();
        // A target is picked first so that the marker is on and its removal by the close box can
        // be seen.
        Klick("B3");
        QVERIFY(Bild()->MarkeGezeigt());
        QVERIFY(Regel()->close());
        QVERIFY(!Editor()->RegelOffen());
        QVERIFY(!Regel());
        QVERIFY(!Bild()->MarkeGezeigt());
        QCOMPARE(Box("B1")->AusFahrwege()->Count(), 1);

        Fenster()->cmdNew->click();
        Klick("B3");
        // Leaving the mode must take down the dialog, the open flag and the marker together, and
        // store nothing.
        App()->setModus(0);
        QVERIFY(!Regel());
        QVERIFY(!Editor()->RegelOffen());
        QVERIFY(!Bild()->MarkeGezeigt());
        QCOMPARE(Box("B1")->AusFahrwege()->Count(), 1);
        App()->setModus(4);
        // After the return a click chooses a box again; an edit left open would have taken B2 as a
        // target instead.
        Klick("B2");
        QCOMPARE(Editor()->Zugbox(), El("B2"));
    }

    // The occupancy rules: mode by option (emptying the list), conditions
    // by kind with key and criterion, replacing, editing, deleting, the
    // header, an edit that stays with its box, the close box.
    void belegung()
    {
        Klick("B1");
        Reiter("Belegung");
        frmFahrwege* f = Fenster();
        QVERIFY(!f->fraBelegungsRegeln->isHidden());
        QVERIFY(f->lvwOptionen->isHidden());
        QVERIFY(f->optBelegung[0]->isChecked());
        QVERIFY(f->lvwZugliste->isHidden());
        // The first option means no rule at all, so New has nothing to add to and must open no
        // dialog.
        f->cmdNew->click();
        QVERIFY(!Bedingung());
        QVERIFY(!Editor()->BedingungOffen());

        f->optBelegung[2]->click();
        // The options map to a signed value: the third, reserving, gives -1 and the second,
        // blocking, gives 1.
        QCOMPARE(Box("B1")->ResSperr(), qint16(-1));
        QVERIFY(!f->lvwZugliste->isHidden());
        f->cmdNew->click();
        frmBelegungsregeln* b = Bedingung();
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->windowTitle(), QStringLiteral("Regeln"));
        QCOMPARE(b->lblModus->text(), QStringLiteral("Reservieren für:"));
        QCOMPARE(b->cmbWenn->currentText(), QStringLiteral("Gattung"));
        QCOMPARE(b->icbBedingung->currentText(), QStringLiteral("Fernverkehr"));
        b->cmbWenn->setCurrentIndex(2);
        // The number is still empty; OK refuses and keeps the dialog, so b stays valid for the
        // next steps.
        b->cmdOK->click();
        QCOMPARE(t->dialoge->Meldungen(), QStringList{QStringLiteral("Bitte Zugnummer eintragen!")});
        b->txtBedingung->setText(QStringLiteral("4711"));
        b->cmdOK->click();
        QVERIFY(!Bedingung());
        colSperrliste* liste = Box("B1")->Sperrliste();
        // Conditions have no side, so the key is the bare number, unlike the "14711" of an exit
        // rule.
        QCOMPARE(liste->Item(QStringLiteral("4711"))->Kriterium(), QStringLiteral("4711"));
        QCOMPARE(liste->Item(QStringLiteral("4711"))->Bedingung(), qint16(2));
        // Adds the preset "Fernverkehr" twice. The second one replaces the first under the same
        // key, so the list below has two rows and not three.
        for (int i = 0; i < 2; ++i) {
            f->cmdNew->click();
            Bedingung()->cmdOK->click();
        }
        QCOMPARE(liste->Item(QStringLiteral("Fernverkehr"))->Kriterium(), QStringLiteral("T1"));
        QCOMPARE(liste->Item(QStringLiteral("Fernverkehr"))->Bedingung(), qint16(0));
        QCOMPARE(Zugliste(), (QStringList{"4711|4711", "Fernverkehr|Fernverkehr"}));

        f->cmdNew->click();
        Bedingung()->cmbWenn->setCurrentIndex(1);
        Bedingung()->icbBedingung->Waehlen(QStringLiteral("ZIC"));
        Bedingung()->cmdOK->click();
        Waehlen(f->lvwZugliste, QStringLiteral("IC"));
        f->cmdEdit->click();
        b = Bedingung();
        QCOMPARE(b->cmbWenn->currentIndex(), 1);
        QCOMPARE(b->icbBedingung->Schluessel(), QStringLiteral("ZIC"));
        b->icbBedingung->Waehlen(QStringLiteral("ZRE"));
        b->cmdOK->click();
        // Editing IC into RE re-keys the entry, as with the exit rules: "IC" is gone and the count
        // stays at three.
        QCOMPARE(Zugliste(), (QStringList{"4711|4711", "Fernverkehr|Fernverkehr", "RE|RE"}));
        QCOMPARE(liste->Item(QStringLiteral("RE"))->Kriterium(), QStringLiteral("ZRE"));

        Waehlen(f->lvwZugliste, QStringLiteral("Fernverkehr"));
        f->cmdLoeschen->click();
        QCOMPARE(Zugliste(), (QStringList{"4711|4711", "RE|RE"}));

        // Another mode empties the list; the same one again changes nothing.
        f->optBelegung[1]->click();
        QCOMPARE(Box("B1")->ResSperr(), qint16(1));
        // liste was fetched before the change of mode and is still read here, so the list must be
        // emptied in place and not swapped for a new one.
        QCOMPARE(liste->Count(), 0);
        QVERIFY(Zugliste().isEmpty());
        f->cmdNew->click();
        QCOMPARE(Bedingung()->lblModus->text(), QStringLiteral("Gesperrt für:"));
        Bedingung()->cmbWenn->setCurrentIndex(2);
        Bedingung()->txtBedingung->setText(QStringLiteral("815"));
        // The edit belongs to B1, whatever box is chosen meanwhile.
        Klick("B2");
        // Unlike a rule edit, an open condition does not catch the click: the chosen box does
        // change to B2, while the dialog goes on belonging to B1.
        QCOMPARE(Editor()->Zugbox(), El("B2"));
        QVERIFY(Bedingung()->isVisible());
        Bedingung()->cmdOK->click();
        // Saved while B2 was chosen, the entry must land at B1, and B2's list must stay empty.
        QCOMPARE(Box("B1")->Sperrliste()->Schluessel(), QStringList{"815"});
        QCOMPARE(Box("B2")->Sperrliste()->Count(), 0);
        Klick("B1");
        QCOMPARE(Zugliste(), QStringList{"815|815"});
        // Clicking the option that is already set must not count as a change of mode, or the entry
        // 815 would be lost.
        f->optBelegung[1]->click();
        QCOMPARE(liste->Count(), 1);

        f->cmdNew->click();
        QVERIFY(Bedingung()->close());
        QVERIFY(!Editor()->BedingungOffen());
        QVERIFY(!Bedingung());
        QCOMPARE(liste->Count(), 1);

        // "Keine spezielle Regelung": list hidden, delete does nothing.
        f->optBelegung[0]->click();
        QVERIFY(f->lvwZugliste->isHidden());
        QCOMPARE(liste->Count(), 0);
        // The only message of the whole test is the one about the missing number; replacing and
        // emptying the list gave none.
        QCOMPARE(t->dialoge->Meldungen().size(), 1);
    }

    // Rules, alternatives and lists made in the editor come back from the
    // track diagram file.
    void datei()
    {
        Klick("B1");
        Fenster()->cmdNew->click();
        frmAusfahrtRegeln* d = Regel();
        d->cmbWenn->setCurrentIndex(1);
        d->icbBedingung->Waehlen(QStringLiteral("ZIC"));
        // The clicks depend on the open dialog: this one sets the target B2, the one on B3 below
        // sets the alternative.
        Klick("B2");
        d->chkAlternative->setChecked(true);
        d->cmdEdit->click();
        Klick("B3");
        Finden<frmAlternativZiel>()->cmdOK->click();
        d->cmdOK->click();
        Reiter("RU");
        NeueRegel(3, QString(), "", 202);
        Reiter("Belegung");
        Fenster()->optBelegung[2]->click();
        Fenster()->cmdNew->click();
        // OK with the presets stores the category "Fernverkehr" with criterion T1; it is the first
        // entry, and the order is checked after loading.
        Bedingung()->cmdOK->click();
        Fenster()->cmdNew->click();
        Bedingung()->cmbWenn->setCurrentIndex(2);
        Bedingung()->txtBedingung->setText(QStringLiteral("4711"));
        Bedingung()->cmdOK->click();
        // Makes sure that no step was refused, as a missing entry would otherwise look like a
        // fault in saving.
        QCOMPARE(t->dialoge->Meldungen(), QStringList());

        const QString pfad = QDir(Testumgebung::Heimordner()).filePath(QStringLiteral("editor.rgx"));
        QVERIFY(m_gb->Speichern(pfad));
        // Ends the editing mode before the diagram is removed, so that the editor no longer has a
        // box of it chosen or framed.
        App()->setModus(0);
        // Copied before the removal, since m_gb must not be asked for anything after it.
        const QString gbKey = m_gb->Key();
        App()->Gleisbilder()->Remove(gbKey);
        auto neu = std::make_unique<clsGleisbild>();
        QVERIFY(neu->Laden(pfad));
        QString key;
        // Ownership moves into the collection and neu is empty afterwards; gb is the pointer to go
        // on with.
        clsGleisbild* gb = App()->Gleisbilder()->Add(key, false, std::move(neu));
        QCOMPARE(gb->Key(), gbKey);
        // Elements are looked up by cell, because the names of the test plan lead to the elements
        // of the removed diagram. (0, 1) is B1, (7, 1) is B2 and (7, 0) is B3.
        auto element = [gb](int x, int y) { return gb->Elemente()->Item(colElemente::Schluessel(x, y)); };
        clsZugbox* box = element(0, 1)->ZugBox();
        QCOMPARE(box->AusFahrwege()->Schluessel(), (QStringList{"1IC", "2Ansonsten"}));
        clsAusFahrweg* eins = box->AusFahrwege()->Item(QStringLiteral("1IC"));
        QCOMPARE(eins->Richtung(), qint16(1));
        QCOMPARE(eins->Bedingung(), qint16(1));
        QCOMPARE(eins->Kriterium(), QStringLiteral("ZIC"));
        // Compared with the elements of the loaded diagram, so the stored keys must have been
        // turned back into pointers within it.
        QCOMPARE(eins->ZielElement(), element(7, 1));
        QCOMPARE(eins->ZielElmentZwei(), element(7, 0));
        clsAusFahrweg* zwei = box->AusFahrwege()->Item(QStringLiteral("2Ansonsten"));
        QCOMPARE(zwei->Richtung(), qint16(2));
        QCOMPARE(zwei->Bedingung(), qint16(3));
        // The function rule must come back without a target box, with its function found again by
        // id 202.
        QVERIFY(!zwei->ZielElement());
        QCOMPARE(zwei->Funktion(), Funktion(202));
        QCOMPARE(box->ResSperr(), qint16(-1));
        // The order of entry is kept: "Fernverkehr" was added before 4711.
        QCOMPARE(box->Sperrliste()->Schluessel(), (QStringList{"Fernverkehr", "4711"}));
        QCOMPARE(box->Sperrliste()->Item(QStringLiteral("Fernverkehr"))->Kriterium(), QStringLiteral("T1"));
        QCOMPARE(box->Sperrliste()->Item(QStringLiteral("Fernverkehr"))->Bedingung(), qint16(0));
        QCOMPARE(box->Sperrliste()->Item(QStringLiteral("4711"))->Bedingung(), qint16(2));
    }
};

RALVENTO_TEST_MAIN(tst_Ausfahrteditor)
#include "tst_Ausfahrteditor.moc"
