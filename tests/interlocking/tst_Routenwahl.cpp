// Routes asked for by the operator with the real main window (offscreen):
// typed in the window "Steuerung" as start signal, point, target signal,
// with keys passed on from the diagram windows in the operating modes; and
// by dragging one train-number box onto another.

#include "Testumgebung.h"
#include "tests/interlocking/BedienTestbett.h"
#include "clsSkriptDialoge.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/modZiehen.h"
#include "diagram/ui/frmGleisbild.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsHandeingabe.h"
#include "interlocking/clsStartZielZuodnung.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/ui/frmHandeingabe.h"

#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

#include <memory>

namespace {

// Signals by name in two diagrams: "A1" stands in both, the later one (Süd)
// counts; "k1" has a lower-case name; "B2.C3" has a point in its name.
const char* WahlNord = R"(
    130:A1 24 130:B2 24 130:K1 24 130:BC 24
    A1: name=A1
    B2: name=B2
    K1: name=k1
    BC: name=B2.C3
)";
const char* WahlSued = R"(
    130:A1S 24 130:D1 24
    A1S: name=A1
    D1: name=D1
)";

// The box B1 with its train behind S1 (named A1), the turnout W1 lying
// diverging, the box B2 and S2 (named B2).
const char* WahlStrecke = R"(
    124:B1 . . 130:S1 24 4:W1 24 124:B2 . . 130:S2 24
    S1: typ=0 adresse=30 name=A1
    S2: typ=0 adresse=31 name=B2
    W1: adresse=12 lage=1 soll=0
    B1: zug=Z1
)";

// The route engine as the commands see it: the way asked for and the
// route requested, with the answers set by the test.
class clsBefehlsRoutenwerk : public clsFahrstrassen
{
public:
    bool StartZiel(clsGleisbild* startGB, clsElemente* start, clsGleisbild* zielGB, clsElemente* ziel,
                   qint16& richtung) override
    {
        Aufrufe << QStringLiteral("Weg %1 %2 %3").arg(start->VollerKey(), ziel->VollerKey()).arg(richtung);
        richtung = 3;
        return Weg;
    }
    QString Fahrstrasse(clsElemente* start, qint16 schalter1, qint16 rangieren, qint16 schalter2,
                        const QString& text) override
    {
        Aufrufe << QStringLiteral("Fahrstrasse %1 %2 %3 %4 '%5'")
                       .arg(start->VollerKey())
                       .arg(schalter1)
                       .arg(rangieren)
                       .arg(schalter2)
                       .arg(text);
        return Key;
    }
    QStringList Aufrufe;
    bool Weg = true;
    QString Key = QStringLiteral("FS1");
};

QPoint WahlMitte(int x, int y)
{
    return QPoint(x * 21 + 10, y * 21 + 10);
}

}

class tst_Routenwahl : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsBedienTestbett> t;

    clsHandeingabe* Hand() const { return (*t->app)->Handeingabe(); }
    frmHandeingabe* Fenster() const
    {
        for (frmHandeingabe* f : t->haupt->findChildren<frmHandeingabe*>()) {
            if (f->isVisible())
                return f;
        }
        return nullptr;
    }
    static frmGleisbild* Bild(clsGleisbild* gb) { return dynamic_cast<frmGleisbild*>(gb->FormVorhanden()); }
    clsBefehlsRoutenwerk* Werk()
    {
        auto werk = std::make_unique<clsBefehlsRoutenwerk>();
        clsBefehlsRoutenwerk* roh = werk.get();
        (*t->app)->setFahrstrassen(std::move(werk));
        return roh;
    }
    QString Key(const QString& name) const { return t->plan->Element(name)->VollerKey(); }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<clsBedienTestbett>();
    }
    void cleanup()
    {
        t.reset();
    }

    // Keys typed in the command line: Enter runs the command, a comma is a
    // point, small letters become capitals. A name no signal carries is
    // refused, and the status bar names it.
    void befehle_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<bool>("weg");
        QTest::addColumn<QString>("key"); // what the route request gives
        QTest::addColumn<QString>("vq");
        QTest::addColumn<QString>("st");
        QTest::addColumn<QString>("start"); // "" asks for no way
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("status"); // the status bar
        QTest::newRow("A1.B2") << "A1.B2" << true << "FS1" << "A1.B2" << "wird ausgeführt" << "A1S" << "B2" << "";
        QTest::newRow("Komma und klein") << "a1,b2" << true << "FS1" << "A1.B2" << "wird ausgeführt" << "A1S" << "B2"
                                         << "";
        QTest::newRow("kein Punkt") << "A1" << true << "FS1" << "A1" << "Ungültiger Befehl" << "" << "" << "";
        QTest::newRow("unbekannt") << "A1.XX" << true << "FS1" << "A1.XX" << "Abgewiesen" << "" << ""
                                   << "Kein Signal heißt \"XX\".";
        QTest::newRow("Start unbekannt") << "XX.B2" << true << "FS1" << "XX.B2" << "Abgewiesen" << "" << ""
                                         << "Kein Signal heißt \"XX\".";
        QTest::newRow("kleiner Name") << "k1.b2" << true << "FS1" << "K1.B2" << "Abgewiesen" << "" << ""
                                      << "Kein Signal heißt \"K1\".";
        QTest::newRow("zweiter Punkt") << "D1.B2.C3" << true << "FS1" << "D1.B2.C3" << "wird ausgeführt" << "D1"
                                       << "BC" << "";
        QTest::newRow("kein Weg") << "A1.B2" << false << "FS1" << "A1.B2" << "Abgewiesen" << "A1S" << "B2" << "";
        QTest::newRow("keine Fahrstraße") << "A1.B2" << true << "" << "A1.B2" << "Abgewiesen" << "A1S" << "B2"
                                          << "";
    }
    void befehle()
    {
        QFETCH(QString, tasten);
        QFETCH(bool, weg);
        QFETCH(QString, key);
        QFETCH(QString, vq);
        QFETCH(QString, st);
        QFETCH(QString, start);
        QFETCH(QString, ziel);
        QFETCH(QString, status);
        t->plan->Gleisbild(QString::fromUtf8(WahlNord), 1215304012, QStringLiteral("Nord"));
        t->plan->Gleisbild(QString::fromUtf8(WahlSued), 1215304013, QStringLiteral("Süd"));
        clsBefehlsRoutenwerk* werk = Werk();
        werk->Weg = weg;
        werk->Key = key;
        Hand()->setVisible(true);
        frmHandeingabe* f = Fenster();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Steuerung"));
        QTest::keyClicks(f->txtKommando, tasten);
        QCOMPARE(f->txtKommando->text(), vq);
        QTest::keyClick(f->txtKommando, Qt::Key_Return);
        QCOMPARE(f->txtKommando->text(), QString());
        QCOMPARE(f->lblVQ->text(), vq);
        QCOMPARE(f->lblST->text(), st);
        QCOMPARE(t->haupt->Panel(QStringLiteral("Status"))->text(), status);
        QVERIFY(!f->txtKommando->isReadOnly());
        QStringList erwartet;
        if (!start.isEmpty()) {
            erwartet << QStringLiteral("Weg %1 %2 0").arg(Key(start), Key(ziel));
            if (weg)
                erwartet << QStringLiteral("Fahrstrasse %1 3 0 0 ''").arg(Key(start));
        }
        QCOMPARE(werk->Aufrufe, erwartet);
        QVERIFY(t->dialoge->Anfragen.isEmpty());

        // The next key empties the last command shown.
        QTest::keyClicks(f->txtKommando, QStringLiteral("x"));
        QCOMPARE(f->lblVQ->text(), QString());
        QCOMPARE(f->txtKommando->text(), QStringLiteral("X"));
    }

    // Keys typed on a diagram reach the command line only in the operating
    // modes and while the window is shown; Enter from there is a character.
    void tastenVomGleisbild_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("kommt");
        QTest::newRow("Makros") << 3 << false;
        QTest::newRow("direkt schalten") << 10 << false;
        QTest::newRow("Zeichnen") << 1 << false;
        QTest::newRow("Handbetrieb") << 11 << true;
        QTest::newRow("halbautomatisch") << 12 << true;
        QTest::newRow("automatisch") << 13 << true;
    }
    void tastenVomGleisbild()
    {
        QFETCH(int, modus);
        QFETCH(bool, kommt);
        clsGleisbild* gb = t->plan->Gleisbild(QString::fromUtf8(WahlNord), 1215304012, QStringLiteral("Nord"));
        gb->Anzeigen();
        clsBefehlsRoutenwerk* werk = Werk();
        Hand()->setVisible(true);
        (*t->app)->setModus(qint16(modus));
        QWidget* flaeche = Bild(gb)->Leinwand();
        QTest::keyClicks(flaeche, QStringLiteral("a1"));
        QTest::keyClick(flaeche, Qt::Key_Return);
        frmHandeingabe* f = Fenster();
        QCOMPARE(f->txtKommando->text(), kommt ? QStringLiteral("A1\r") : QString());
        QCOMPARE(f->lblST->text(), QString());
        QVERIFY(werk->Aufrufe.isEmpty());

        // Hidden, the window takes nothing.
        Hand()->setVisible(false);
        QTest::keyClicks(flaeche, QStringLiteral("b"));
        QVERIFY(!Fenster());
        QCOMPARE(Hand()->Befehlszeile(), kommt ? QStringLiteral("A1\r") : QString());
    }

    // The window's place comes from the settings and goes back there when
    // it is hidden or closed by its frame; closed so, it counts as hidden.
    void lage()
    {
        clsSettings* s = (*t->app)->Settings();
        s->setHandEgX(1500);
        s->setHandEgY(3000);
        Hand()->setVisible(true);
        frmHandeingabe* f = Fenster();
        QCOMPARE(f->pos(), QPoint(100, 200));
        QVERIFY(s->HandEgVisible());
        f->move(40, 60);
        Hand()->setVisible(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Fenster());
        QCOMPARE(s->HandEgX(), 600.0f);
        QCOMPARE(s->HandEgY(), 900.0f);
        QVERIFY(!s->HandEgVisible());

        Hand()->setVisible(true);
        f = Fenster();
        QCOMPARE(f->pos(), QPoint(40, 60));
        f->move(20, 30);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Hand()->Visible());
        QVERIFY(!Hand()->Fenster());
        QCOMPARE(s->HandEgX(), 300.0f);
        QVERIFY(!s->HandEgVisible());
    }

    // With the real route engine: the typed command sets the route and
    // commands the turnout that lies wrong.
    void befehlSetztFahrstrasse()
    {
        t->plan->Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        t->plan->Gleisbild(QString::fromUtf8(WahlStrecke), 1215304012, QStringLiteral("Nord"));
        (*t->app)->setModus(11);
        Hand()->setVisible(true);
        frmHandeingabe* f = Fenster();
        QTest::keyClicks(f->txtKommando, QStringLiteral("a1,b2"));
        QTest::keyClick(f->txtKommando, Qt::Key_Return);
        QCOMPARE(f->lblST->text(), QStringLiteral("wird ausgeführt"));
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QVERIFY(t->app->Weichen()->Stellungen.contains(QStringLiteral("12,0,0,0")));

        QCOMPARE(t->haupt->Panel(QStringLiteral("Status"))->text(), QString());

        // The same again: the way is taken now, and the status bar says so.
        QTest::keyClicks(f->txtKommando, QStringLiteral("A1.B2"));
        QTest::keyClick(f->txtKommando, Qt::Key_Return);
        QCOMPARE(f->lblST->text(), QStringLiteral("Abgewiesen"));
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QCOMPARE(t->haupt->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Kein freier Weg von Signal A1 nach Signal B2: die Weiche 12 ist von einer anderen "
                                "Fahrstraße gesperrt."));
    }

    // A box dragged onto another box (here its middle cell) asks for the
    // way between them and sets the route from the start box; a drag with
    // no way sets nothing, and the status bar says why.
    void boxAufBox()
    {
        t->plan->Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        clsGleisbild* gb = t->plan->Gleisbild(QString::fromUtf8(WahlStrecke), 1215304012, QStringLiteral("Nord"));
        gb->Anzeigen();
        (*t->app)->setModus(11);
        frmGleisbild* f = Bild(gb);
        QTest::mousePress(f->Leinwand(), Qt::LeftButton, Qt::NoModifier, WahlMitte(0, 0));
        QMouseEvent zug(QEvent::MouseMove, QPointF(WahlMitte(0, 0) + QPoint(15, 5)),
                        f->Leinwand()->mapToGlobal(QPointF(WahlMitte(0, 0) + QPoint(15, 5))), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->Leinwand(), &zug);
        QDrag* drag = f->Leinwand()->findChild<QDrag*>();
        QVERIFY(drag);
        QCOMPARE((*t->app)->StartZielZuodnung()->StartFeld(), t->plan->Element(QStringLiteral("B1")));
        std::unique_ptr<QMimeData> daten(modZiehen::BoxDaten(t->plan->Element(QStringLiteral("B1"))));
        f->picGleise_DragDrop(daten.get(), WahlMitte(8, 0));
        QCOMPARE((*t->app)->StartZielZuodnung()->ZielFeld(), t->plan->Element(QStringLiteral("B2")));
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QVERIFY(t->app->Weichen()->Stellungen.contains(QStringLiteral("12,0,0,0")));

        // Once more: the target box is a route's target now, no way.
        t->app->Weichen()->Stellungen.clear();
        f->picGleise_DragDrop(daten.get(), WahlMitte(9, 0));
        QCOMPARE((*t->app)->Fahrstrassen()->Fahrstrassenliste()->Count(), 1);
        QVERIFY(t->app->Weichen()->Stellungen.isEmpty());
        QVERIFY(t->dialoge->Anfragen.isEmpty());
        // The route locks its way from its signal on, plain track too.
        QCOMPARE(t->haupt->Panel(QStringLiteral("Status"))->text(),
                 QStringLiteral("Kein freier Weg von Box bei X:0  Y: 0 (Nord) nach Box bei X:7  Y: 0 (Nord): das "
                                "Gleis bei X:4  Y: 0 (Nord) ist von einer anderen Fahrstraße gesperrt."));
    }

    // The picking hands the finder's direction on and asks for a train
    // route that keeps the start box's timed exit.
    void pickingRuftAuf()
    {
        t->plan->Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
        t->plan->Gleisbild(QString::fromUtf8(WahlStrecke), 1215304012, QStringLiteral("Nord"));
        clsBefehlsRoutenwerk* werk = Werk();
        clsStartZielZuodnung* picking = (*t->app)->StartZielZuodnung();
        picking->setStartFeld(t->plan->Element(QStringLiteral("B1")));
        picking->setZielFeld(t->plan->Element(QStringLiteral("B2")));
        werk->Weg = false;
        picking->setZielFeld(t->plan->Element(QStringLiteral("B2")));
        QCOMPARE(werk->Aufrufe, (QStringList{QStringLiteral("Weg %1 %2 0").arg(Key("B1"), Key("B2")),
                                             QStringLiteral("Fahrstrasse %1 3 0 0 ''").arg(Key("B1")),
                                             QStringLiteral("Weg %1 %2 0").arg(Key("B1"), Key("B2"))}));
    }
};

RALVENTO_TEST_MAIN(tst_Routenwahl)
#include "tst_Routenwahl.moc"
