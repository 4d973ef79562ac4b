// Testmarke: asan
// The train-box dialog "Blockinfos" on laid-out diagrams: what it shows of
// a box and which of its buttons it offers, putting a train in and deleting
// it, completing and dissolving the exit by the real route engine,
// dropping an entry request, the buttons refusing what changed while the
// dialog was open, what a standing train waits for, and the box's marker on
// its diagram.

#include "AutomatikTestbett.h"
#include "Testumgebung.h"
#include "clsTestBildAnzeige.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "comm/clsSenden.h"
#include "app/clsUhr.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/colAusfahrten.h"
#include "automation/ui/frmTimerliste.h"
#include "trains/clsZugVerzoegerung.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "app/ui/clsSchluesselCombo.h"
#include "automation/clsEinfahrwunsch.h"
#include "automation/clsZugbox.h"
#include "automation/colEinfahrwuensche.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/ui/frmZugBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Three blocks in a row, as the box-to-box run has them.
const char* BlockStrecke = R"(
    124:B1 . . 130:S1 24:K1 24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    B1: zug=Z1
)";

// A vertical box at (12, 3) without name, a named one, and the box asked.
const char* BlockWartende = R"(
    124:X . . 24 124:N . . 24
    .
    .
    .           .  .  .  .  .  .  .  .  .  .  .  114:U
)";

const QStringList Werkzeuge = {QStringLiteral("cmdEinsetzen"), QStringLiteral("cmdZugEntfernen"),
                               QStringLiteral("cmdAusfahrtFertig"), QStringLiteral("cmdAusfahrtZerstoeren"),
                               QStringLiteral("cmdDeletZufahrt")};

}

class tst_Blockinfos : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsAutomatikTestbett> t;
    QPointer<frmZugBox> m_dialog;

    clsTestGleisplan& P() { return *t->plan; }
    clsZugbox* Box(const char* name) { return t->Box(name); }
    clsZug* Zug(const char* key) { return t->Zug(key); }
    clsElemente* El(const char* name) { return P().Element(QString::fromUtf8(name)); }
    colFahrstrassenliste* Liste() { return t->engine->Fahrstrassenliste(); }

    // The dialog for a box, filled as the train manager fills it, not
    // shown.
    frmZugBox* Oeffnen(const char* name)
    {
        delete m_dialog;
        m_dialog = new frmZugBox;
        clsElemente* e = El(name);
        m_dialog->setGleisbild(e->ParentGBild());
        m_dialog->setElement(e);
        return m_dialog;
    }
    QToolButton* Knopf(const QString& name) { return m_dialog->findChild<QToolButton*>(name); }
    QString Text(const char* name) { return m_dialog->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    clsSchluesselCombo* Zuege() { return m_dialog->findChild<clsSchluesselCombo*>(QStringLiteral("icobZuege")); }
    QTreeWidget* Zufahrten() { return m_dialog->findChild<QTreeWidget*>(QStringLiteral("lvwZufahrten")); }
    // The tool buttons that can be used.
    QStringList Frei()
    {
        QStringList frei;
        for (const QString& name : Werkzeuge) {
            if (Knopf(name)->isEnabled())
                frei << name;
        }
        return frei;
    }
    QStringList ZugTexte()
    {
        QStringList texte;
        for (int i = 0; i < Zuege()->count(); ++i)
            texte << Zuege()->itemText(i);
        return texte;
    }
    // A locomotive of a train, at a target step.
    clsLok* Lok(clsZug* zug, const QString& key, qint16 adresse, qint16 soll)
    {
        clsLok* lok = (*t)->Lokomotiven()->Loks()->Add(key);
        lok->setMaxSpeed(14);
        lok->setBeschleuigung(0);
        lok->setAdresse(adresse);
        zug->ZugLoks()->Add(lok, lok->Key());
        lok->setSollSpeed(soll);
        return lok;
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsAutomatikTestbett>();
        P().Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
        P().Zug(QStringLiteral("Z2"), QStringLiteral("RE"), 12);
        P().Zug(QStringLiteral("Z3"), QStringLiteral("RE"), 13);
    }
    void cleanup()
    {
        delete m_dialog;
        t.reset();
    }

    // An empty box without name, requests or routes: empty labels, a
    // disabled list, and of the tools only "Zug einsetzen" while free
    // trains exist; without any the combo says so.
    void leereBox_data()
    {
        QTest::addColumn<QStringList>("inBoxen");
        QTest::addColumn<QStringList>("zuege");
        QTest::addColumn<QStringList>("frei");

        QTest::newRow("freie Züge") << QStringList{QStringLiteral("Z2")}
                                    << QStringList{QStringLiteral("IC 4711"), QStringLiteral("RE 13")}
                                    << QStringList{QStringLiteral("cmdEinsetzen")};
        QTest::newRow("keine freien Züge")
            << QStringList{QStringLiteral("Z1"), QStringLiteral("Z2"), QStringLiteral("Z3")}
            << QStringList{QStringLiteral("-[keine Züge]-")} << QStringList{};
    }
    void leereBox()
    {
        QFETCH(QStringList, inBoxen);
        QFETCH(QStringList, zuege);
        QFETCH(QStringList, frei);
        P().Gleisbild(QString::fromUtf8(BlockWartende));
        // Standing in other boxes, as far as the trains know.
        for (const QString& key : inBoxen)
            Zug(key.toUtf8().constData())->setZugBox(Box("X"));

        Oeffnen("U");
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Blockinfos"));
        QCOMPARE(Text("lblBelegung"), QString());
        QCOMPARE(Text("lblStatus"), QString());
        QVERIFY(m_dialog->findChild<QLabel*>(QStringLiteral("lblBoxname"))->isHidden());
        QVERIFY(m_dialog->findChild<QLabel*>(QStringLiteral("lblBox"))->isHidden());
        QVERIFY(!Zufahrten()->isEnabled());
        QCOMPARE(Zufahrten()->topLevelItemCount(), 0);
        QCOMPARE(ZugTexte(), zuege);
        QCOMPARE(Zuege()->currentIndex(), 0);
        QCOMPARE(Zuege()->isEnabled(), !frei.isEmpty());
        QCOMPARE(Frei(), frei);
        QCOMPARE(Knopf(QStringLiteral("cmdDeletZufahrt"))->toolTip(), QStringLiteral("Zufahrswunsch löschen"));
        QCOMPARE(Knopf(QStringLiteral("cmdAusfahrtZerstoeren"))->toolTip(),
                 QStringLiteral("Ausfahrt auflösen, Zug bleibt"));
        // Each picture button says in words what it does.
        for (const QString& name : Werkzeuge) {
            QToolButton* k = Knopf(name);
            QCOMPARE(k->text(), k->toolTip());
            QCOMPARE(k->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        }
        QCOMPARE(Knopf(QStringLiteral("cmdEinsetzen"))->text(), QStringLiteral("Zug einsetzen"));
    }

    // Waiting requests: an unnamed box is listed under its element key, a
    // named one by its name, both with their diagram's caption; the first
    // row is selected. "Zufahrswunsch löschen" drops the selected request,
    // but not one filed anew under its key after the dialog opened.
    void zufahrten()
    {
        P().Gleisbild(QString::fromUtf8(BlockWartende), 1, QStringLiteral("Bahnhof"));
        Box("N")->setNamen(QStringLiteral("Nord"));
        colEinfahrwuensche* w = Box("X")->Einfahrwuensche();
        w->Add(Box("U")->EinfahrwunschKey(), Box("U"), 0);
        w->Add(Box("N")->EinfahrwunschKey(), Box("N"), 0);
        QCOMPARE(El("U")->Key(), QStringLiteral("E012003"));

        Oeffnen("X");
        QCOMPARE(Zufahrten()->topLevelItemCount(), 2);
        QCOMPARE(Zufahrten()->topLevelItem(0)->text(0), QStringLiteral("E012003"));
        QCOMPARE(Zufahrten()->topLevelItem(0)->text(1), QStringLiteral("Bahnhof"));
        QCOMPARE(Zufahrten()->topLevelItem(1)->text(0), QStringLiteral("Nord"));
        QVERIFY(Zufahrten()->isEnabled());
        QCOMPARE(Zufahrten()->currentItem(), Zufahrten()->topLevelItem(0));
        QVERIFY(Frei().contains(QStringLiteral("cmdDeletZufahrt")));

        // The second row chosen and dropped; the dialog ends.
        Zufahrten()->setCurrentItem(Zufahrten()->topLevelItem(1));
        m_dialog->show();
        Knopf(QStringLiteral("cmdDeletZufahrt"))->click();
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(w->Count(), 1);
        QVERIFY(w->Item(Box("U")->EinfahrwunschKey()));

        // Served and filed again meanwhile: the new request stays.
        Oeffnen("X");
        w->Remove(Box("U")->EinfahrwunschKey());
        clsEinfahrwunsch* neu = w->Add(Box("U")->EinfahrwunschKey(), Box("U"), 0);
        Knopf(QStringLiteral("cmdDeletZufahrt"))->click();
        QCOMPARE(w->Count(), 1);
        QCOMPARE(w->Item(1), neu);
    }

    // "Zug einsetzen" on an occupied box replaces the train: the former
    // train keeps no box link, the new one stands in the box.
    void einsetzenErsetzt()
    {
        P().Gleisbild(QString::fromUtf8(BlockWartende));
        Box("U")->setNamen(QStringLiteral("Gleis 1"));
        Box("U")->setZug(Zug("Z1"));
        Oeffnen("U");
        QCOMPARE(Text("lblBelegung"), QStringLiteral("IC 4711"));
        QCOMPARE(Text("lblBoxname"), QStringLiteral("Gleis 1"));
        QVERIFY(!m_dialog->findChild<QLabel*>(QStringLiteral("lblBoxname"))->isHidden());
        // A box given a train with no way on waits at itself for one.
        QCOMPARE(Frei(), (QStringList{QStringLiteral("cmdEinsetzen"), QStringLiteral("cmdZugEntfernen"),
                                      QStringLiteral("cmdDeletZufahrt")}));
        QCOMPARE(ZugTexte(), (QStringList{QStringLiteral("RE 12"), QStringLiteral("RE 13")}));

        QVERIFY(Zuege()->Waehlen(QStringLiteral("Z3")));
        Knopf(QStringLiteral("cmdEinsetzen"))->click();
        QCOMPARE(Box("U")->Zug(), Zug("Z3"));
        QCOMPARE(Zug("Z3")->ZugBox(), Box("U"));
        QVERIFY(!Zug("Z1")->ZugBox());
        for (const char* box : {"X", "N"})
            QVERIFY(Box(box)->Zug() != Zug("Z1"));
    }

    // A train offered when the dialog opened but put into another box
    // meanwhile is not booked into a second box.
    void einsetzenVeraltet()
    {
        P().Gleisbild(QString::fromUtf8(BlockWartende));
        Oeffnen("U");
        QVERIFY(Zuege()->Waehlen(QStringLiteral("Z2")));
        Box("X")->setZug(Zug("Z2"));
        Knopf(QStringLiteral("cmdEinsetzen"))->click();
        QVERIFY(!Box("U")->Zug());
        QCOMPARE(Zug("Z2")->ZugBox(), Box("X"));
        QCOMPARE(Box("X")->Zug(), Zug("Z2"));
    }

    // "Zug löschen" stops every locomotive of the train and empties the
    // box; the train stands in no box. A box whose train changed meanwhile
    // keeps its new train.
    void zugLoeschen_data()
    {
        QTest::addColumn<bool>("gewechselt");
        QTest::newRow("Zug der Box") << false;
        QTest::newRow("inzwischen ein anderer Zug") << true;
    }
    void zugLoeschen()
    {
        QFETCH(bool, gewechselt);
        P().Gleisbild(QString::fromUtf8(BlockWartende));
        clsLok* a = Lok(Zug("Z1"), QStringLiteral("L1"), 3, 8);
        clsLok* b = Lok(Zug("Z1"), QStringLiteral("L2"), 4, 10);
        Box("U")->setZug(Zug("Z1"));
        Oeffnen("U");
        if (gewechselt) {
            Zug("Z1")->setZugBox(nullptr);
            Box("U")->setZug(Zug("Z2"));
        }
        Knopf(QStringLiteral("cmdZugEntfernen"))->click();
        if (gewechselt) {
            QCOMPARE(Box("U")->Zug(), Zug("Z2"));
            QCOMPARE(Zug("Z2")->ZugBox(), Box("U"));
            QCOMPARE(a->SollSpeed(), qint16(8));
            return;
        }
        QVERIFY(!Box("U")->Zug());
        QVERIFY(!Zug("Z1")->ZugBox());
        QCOMPARE(a->SollSpeed(), qint16(0));
        QCOMPARE(b->SollSpeed(), qint16(0));
        QCOMPARE(Text("lblBelegung"), QString());
    }

    // The exit out of B1, set by the real route engine: "Ausfahrt ist
    // erfolgt" hands the train over to B2 once its arrival is reported (K2,
    // the route's last contact, reports it), "Ausfahrt auflösen, Zug
    // bleibt" keeps it in B1; either way the route is gone. A train whose
    // arrival is not reported stays in B1, its route stays, and the user
    // is told why. A route released while the dialog was open is not
    // released again (nor one set anew).
    void ausfahrt_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<bool>("inzwischen");
        QTest::addColumn<bool>("angekommen");
        QTest::addColumn<QString>("zugIn");

        QTest::newRow("erfolgt") << "cmdAusfahrtFertig" << false << true << "B2";
        QTest::newRow("erfolgt, Ankunft nicht gemeldet") << "cmdAusfahrtFertig" << false << false << "B1";
        QTest::newRow("aufgelöst") << "cmdAusfahrtZerstoeren" << false << false << "B1";
        QTest::newRow("erfolgt, inzwischen aufgelöst") << "cmdAusfahrtFertig" << true << true << "B1";
        QTest::newRow("aufgelöst, inzwischen aufgelöst") << "cmdAusfahrtZerstoeren" << true << false << "B1";
    }
    void ausfahrt()
    {
        QFETCH(QString, knopf);
        QFETCH(bool, inzwischen);
        QFETCH(bool, angekommen);
        QFETCH(QString, zugIn);
        P().Gleisbild(QString::fromUtf8(BlockStrecke));
        (*t)->setModus(12);
        Box("B2")->setAutomatikmodus(1);
        Box("B1")->setFahrRichtung(1);
        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        const QString key = El("B1")->VollerKey();
        QVERIFY(Liste()->Item(key));
        QCOMPARE(Box("B1")->Zielbox(), Box("B2"));

        // The target box shows itself as the target of the set route.
        Oeffnen("B2");
        QCOMPARE(Text("lblStatus"), QStringLiteral("Fahrstraßenziel"));
        QVERIFY(!Frei().contains(QStringLiteral("cmdAusfahrtFertig")));

        Oeffnen("B1");
        QCOMPARE(Text("lblStatus"), QStringLiteral("Ausfahrt steht"));
        for (const char* knopf : {"cmdZugEntfernen", "cmdAusfahrtFertig", "cmdAusfahrtZerstoeren"})
            QVERIFY(Frei().contains(QString::fromUtf8(knopf)));
        if (inzwischen) {
            Liste()->Remove(key, true);
            QVERIFY(!Liste()->Item(key));
        }
        if (angekommen)
            P().Kontakt(QStringLiteral("K2"))->setBelegt(true);
        Knopf(knopf)->click();
        const bool verweigert = !inzwischen && !angekommen && knopf == QStringLiteral("cmdAusfahrtFertig");
        QCOMPARE(!Liste()->Item(key), !verweigert);
        if (verweigert) {
            QCOMPARE(t->dialoge->Meldungen().last(),
                     QStringLiteral("Die Ausfahrt ist nicht erfolgt: die Ankunft von IC 4711 in der Zielbox ist nicht "
                                    "gemeldet (Kontakt 2 meldet keinen Zug). Die Fahrstraße bleibt gestellt."));
            QCOMPARE(Box("B1")->Zielbox(), Box("B2"));
        }
        clsZugbox* ziel = Box(zugIn.toUtf8().constData());
        QCOMPARE(ziel->Zug(), Zug("Z1"));
        QCOMPARE(Zug("Z1")->ZugBox(), ziel);
    }

    // "Ausfahrt auflösen, Zug bleibt" goes as a click on the route's signal:
    // a route its train has come onto stays, and one whose train the
    // program started stops the train and stays until it stands; the
    // message says so.
    void ausfahrtAufloesenUnterwegs_data()
    {
        QTest::addColumn<bool>("befahren");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Zug auf der Fahrstraße")
            << true
            << "Die Fahrstraße wird nicht aufgelöst: ein Zug ist auf ihr. Sie wird aufgelöst, sobald der Zug die Box "
               "bei X:6  Y: 0 (Gleisbild1) erreicht hat.";
        QTest::newRow("Zug gestartet") << false
                                       << "Signal auf Halt, Zug IC 4711 wird angehalten. Die Fahrstraße bleibt "
                                          "verschlossen, bis der Zug steht, und wird erst dann aufgelöst.";
    }
    void ausfahrtAufloesenUnterwegs()
    {
        QFETCH(bool, befahren);
        QFETCH(QString, meldung);
        P().Gleisbild(QString::fromUtf8(BlockStrecke));
        (*t)->Settings()->setSoftwareZugHalt(true);
        clsLok* lok = Lok(Zug("Z1"), QStringLiteral("L1"), 3, 6);
        (*t)->setModus(12);
        Box("B1")->setFahrRichtung(1);
        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        const QString key = El("B1")->VollerKey();
        QPointer<clsFarhrstasse> route = Liste()->Item(key);
        QVERIFY(route);
        if (befahren)
            route->setBefahren();
        const qint16 vorher = lok->SollSpeed();
        QVERIFY(vorher > 0);
        Oeffnen("B1");
        Knopf(QStringLiteral("cmdAusfahrtZerstoeren"))->click();
        QVERIFY(route && !route->Aufgeloest());
        QCOMPARE(t->dialoge->Meldungen().last(), meldung);
        QCOMPARE(Box("B1")->Zug(), Zug("Z1"));
        QCOMPARE(lok->SollSpeed(), befahren ? vorher : qint16(0));
        QCOMPARE(route->WartetAufStillstand(), !befahren);
    }

    // A train standing without its route out shows what it waits for: a
    // dwell, a travel request and what refused it, an entry request at an
    // occupied box, a delayed departure; one that waits for nothing shows
    // nothing.
    void wartegrund_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("status");
        QTest::newRow("Aufenthalt") << "aufenthalt" << "Aufenthalt bis 10:06:00.";
        QTest::newRow("Aufenthalt nach einem Halt") << "halt" << "Aufenthalt bis 10:06:30.";
        QTest::newRow("Fahrwunsch") << "kontakt" << "Fahrwunsch: Der Kontakt 1 ist besetzt.";
        QTest::newRow("Einfahrwunsch") << "besetzt" << "Wartet, bis die Box bei X:6  Y: 0 (Gleisbild1) frei wird.";
        QTest::newRow("verzögerte Abfahrt") << "verzoegert" << "Abfahrt verzögert bis 10:05:02.";
        QTest::newRow("nichts") << "" << "";
    }
    void wartegrund()
    {
        QFETCH(QString, fall);
        QFETCH(QString, status);
        P().Gleisbild(QString::fromUtf8(BlockStrecke));
        (*t)->setModus(13);
        Box("B1")->setFahrRichtung(1);
        if (fall == QStringLiteral("halt")) {
            // Half a minute of stop: the operating time lags the clock, the
            // end of the dwell is shown as the time of day it now falls on.
            clsUhr::Anhalten();
            clsUhr::Vorstellen(30000);
            clsUhr::Weiterlaufen();
        }
        if (fall == QStringLiteral("aufenthalt") || fall == QStringLiteral("halt")) {
            (*t)->Fahrwuensche()->Ausfahrten()->Add(Box("B1")->AusfahrtKey(), clsUhr::Betriebszeit().addSecs(60), Box("B1"));
        } else if (fall == QStringLiteral("kontakt")) {
            P().Kontakt(QStringLiteral("K1"))->setBelegt(true);
            QVERIFY(!Box("B1")->Ausfahren(true, nullptr));
        } else if (fall == QStringLiteral("besetzt")) {
            Box("B2")->setZug(Zug("Z2"));
            QVERIFY(!Box("B1")->Ausfahren(true, nullptr));
            QVERIFY(!(*t)->Fahrwuensche()->Ausfahrten()->Item(Box("B1")->AusfahrtKey()));
        } else if (fall == QStringLiteral("verzoegert")) {
            (*t)->Zugverwaltung()->ZugVerzoegerung()->ZugMelden(Zug("Z1"), 6, clsUhr::Betriebszeit().addSecs(2));
        }
        Oeffnen("B1");
        QCOMPARE(Text("lblStatus"), status);
    }

    // A train that a contact of its route stopped short of the target box
    // ("Halt bei HP0" before the signal at the route's end, the way on at
    // stop) stands on its route: the status bar, its box, "Blockinfos" and
    // "Fahrwünsche" say which contact stopped it before which signal and
    // what it waits for, not "Ausfahrt steht"; "Ausfahrt ist erfolgt" does
    // not move it into the target box and leaves its route. Once the way on
    // clears, the train goes on and the box says nothing more.
    void amKontaktAngehalten()
    {
        P().Gleisbild(QString::fromUtf8(R"(
            124:B1 . . 130:S1 24:K1 24:K2 124:B2 . . 130:S2 24:K3 124:B3 . . 130:S3 24
            S1: typ=0 adresse=13
            S2: typ=0 adresse=15
            S3: typ=0 adresse=17
            K1: kontakt=1/1 funktion=111/0
            K2: kontakt=1/2 funktion=111/0
            K3: kontakt=1/3 funktion=111/0
            B1: zug=Z1
            B3: zug=Z2
        )"));
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(t->app->Anwendung());
        (*t)->Settings()->setSoftwareZugHalt(true);
        clsLok* lok = Lok(Zug("Z1"), QStringLiteral("L1"), 3, 0);
        Lok(Zug("Z2"), QStringLiteral("L2"), 4, 0);
        (*t)->setModus(13);
        Box("B1")->setFahrRichtung(1);
        QVERIFY(Box("B1")->Ausfahren(true, nullptr));
        const QString key = El("B1")->VollerKey();
        QVERIFY(Liste()->Item(key));
        lok->setSollSpeed(6);
        (*t)->Senden()->Rueckmeldung(1);
        QCOMPARE(lok->SollSpeed(), qint16(0));

        const QString grund =
            QStringLiteral("Von Kontakt 1 vor Signal 15 angehalten; wartet, bis eine Fahrstraße aus der Box bei X:6  Y: 0 "
                           "(Gleisbild1) gestellt ist (Die Box bei X:11  Y: 0 (Gleisbild1) ist besetzt (Zug RE 12)).");
        QCOMPARE(haupt->Panel(QStringLiteral("Status"))->text(), QStringLiteral("IC 4711: ") + grund);
        QCOMPARE(Box("B1")->Wartegrund(), grund);
        Oeffnen("B1");
        QCOMPARE(Text("lblStatus"), grund);
        (*t)->Fahrwuensche()->setVisibleFahrwuensche(true);
        auto* liste = dynamic_cast<frmTimerliste*>((*t)->Fahrwuensche()->Anzeige());
        QVERIFY(liste);
        QVERIFY(liste->Zeilenschluessel().contains(QStringLiteral("Halt ") + key));
        QCOMPARE(liste->Zeile(int(liste->Zeilenschluessel().indexOf(QStringLiteral("Halt ") + key)) + 1).last(), grund);

        Knopf(QStringLiteral("cmdAusfahrtFertig"))->click();
        QVERIFY(Liste()->Item(key));
        QCOMPARE(Box("B1")->Zug(), Zug("Z1"));
        QVERIFY(!Box("B2")->Zug());
        QCOMPARE(t->dialoge->Meldungen().last(),
                 QStringLiteral("Die Ausfahrt ist nicht erfolgt: der Zug steht noch auf seiner Fahrstraße. ") + grund);

        // B3 empties: the way on is set, the train goes on.
        Box("B3")->setZug(nullptr);
        QVERIFY(Liste()->Item(El("B2")->VollerKey()));
        QCOMPARE(Box("B1")->Wartegrund(), QString());
        Oeffnen("B1");
        QCOMPARE(Text("lblStatus"), QStringLiteral("Ausfahrt steht"));
        (*t)->Fahrwuensche()->Auffrischen();
        QVERIFY(!liste->Zeilenschluessel().contains(QStringLiteral("Halt ") + key));
    }

    // Opened by the train manager: modal, the box marked on its diagram
    // (three cells across or down) while open, the marker gone after
    // closing; every way of closing ends it.
    void marke_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QRect>("rahmen");
        QTest::addColumn<QString>("schliessen");

        QTest::newRow("waagerecht, Abbrechen") << "X" << QRect(0, 0, 63, 21) << "cmdClose";
        QTest::newRow("senkrecht, Abbrechen") << "U" << QRect(252, 63, 21, 63) << "cmdClose";
        QTest::newRow("Escape") << "N" << QRect(84, 0, 63, 21) << "Escape";
        QTest::newRow("Zug einsetzen") << "U" << QRect(252, 63, 21, 63) << "cmdEinsetzen";
    }
    void marke()
    {
        QFETCH(QString, box);
        QFETCH(QRect, rahmen);
        QFETCH(QString, schliessen);
        clsTestBildAnzeige::Fabrik fabrik;
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(BlockWartende));
        gb->Form();
        clsTestBildAnzeige* fenster = clsTestBildAnzeige::Fabrik::Letzte;
        QVERIFY(fenster);
        clsZugverwaltung::setZugboxFabrik([] { return static_cast<clsZugboxAnzeige*>(new frmZugBox); });
        struct Weg
        {
            ~Weg() { clsZugverwaltung::setZugboxFabrik(nullptr); }
        } weg;

        bool offen = false;
        QRect gesehen;
        bool gezeigt = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<frmZugBox*>(QApplication::activeModalWidget());
            offen = dialog && dialog->isVisible();
            gesehen = fenster->Marke;
            gezeigt = fenster->MarkeGezeigt;
            // A second request while one is open opens nothing.
            (*t)->Zugverwaltung()->ShowZugbox(gb, El("X"));
            if (!dialog)
                return;
            if (schliessen == QStringLiteral("Escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (schliessen == QStringLiteral("cmdClose"))
                dialog->findChild<QPushButton*>(schliessen)->click();
            else
                dialog->findChild<QToolButton*>(schliessen)->click();
        });
        (*t)->Zugverwaltung()->ShowZugbox(gb, El(box.toUtf8().constData()));
        QVERIFY(offen);
        QVERIFY(gezeigt);
        QCOMPARE(gesehen, rahmen);
        QVERIFY(!fenster->MarkeGezeigt);
        QVERIFY(!QApplication::activeModalWidget());
        // The next request opens a dialog again at once, before the closed
        // one is gone.
        bool wieder = false;
        QTimer::singleShot(0, this, [&wieder] {
            QWidget* dialog = QApplication::activeModalWidget();
            wieder = qobject_cast<frmZugBox*>(dialog);
            if (dialog)
                dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        (*t)->Zugverwaltung()->ShowZugbox(gb, El("X"));
        QVERIFY(wieder);
        QCOMPARE(fenster->Marke, QRect(0, 0, 63, 21));
        // The dialog disposes of itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmZugBox*>(w));
        if (schliessen == QStringLiteral("cmdEinsetzen"))
            QCOMPARE(Box(box.toUtf8().constData())->Zug(), Zug("Z1"));
        // An element without a box opens nothing.
        (*t)->Zugverwaltung()->ShowZugbox(gb, gb->Elemente()->Item(QStringLiteral("E003000")));
        QVERIFY(!fenster->MarkeGezeigt);
    }

    // The diagram goes while the dialog is open (its box, the train's box
    // and the requesting box with it): every button does nothing and
    // closes, the marker of a window that is gone is left alone.
    void gleisbildWeg_data()
    {
        QTest::addColumn<QString>("knopf");
        for (const QString& k : Werkzeuge)
            QTest::newRow(k.toUtf8().constData()) << k;
        QTest::newRow("cmdClose") << "cmdClose";
    }
    void gleisbildWeg()
    {
        QFETCH(QString, knopf);
        clsTestBildAnzeige::Fabrik fabrik;
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(BlockWartende));
        gb->Form();
        Box("U")->setZug(Zug("Z1"));
        Box("U")->Einfahrwuensche()->Add(Box("X")->EinfahrwunschKey(), Box("X"), 0);
        Oeffnen("U");
        for (QWidget* w : m_dialog->findChildren<QWidget*>())
            w->setEnabled(true);
        (*t)->Gleisbilder()->Remove(gb->Key());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dialog->show();
        if (knopf == QStringLiteral("cmdClose"))
            m_dialog->findChild<QPushButton*>(knopf)->click();
        else
            Knopf(knopf)->click();
        QVERIFY(m_dialog->isHidden());
        QVERIFY(!Zug("Z1")->ZugBox());
    }

    // The main window installs the maker: a right click on a box in
    // operation opens the dialog over the main window.
    void hauptfenster()
    {
        clsGleisbild* gb = P().Gleisbild(QString::fromUtf8(BlockWartende));
        auto haupt = std::make_unique<mdiKelm>();
        haupt->setParentClass(t->app->Anwendung());
        (*t)->setModus(11);
        QWidget* eltern = nullptr;
        QString titel;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            eltern = dialog->parentWidget();
            titel = dialog->windowTitle();
            dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        gb->Click(El("U")->x(), El("U")->y(), 0, 2);
        QCOMPARE(titel, QStringLiteral("Blockinfos"));
        QCOMPARE(eltern, haupt.get());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

RALVENTO_TEST_MAIN(tst_Blockinfos)
#include "tst_Blockinfos.moc"
