// Setting and releasing routes offline, on layouts laid out with the
// fixture builder: locks and colours, the turnouts commanded and waited for,
// signal aspects by signal type, the release contacts, the boxes and the
// train; release with after-release positions and the hand-over of the
// train; cells held by two routes; base positions shown but never sent; the
// mode switch.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestBildAnzeige.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "automation/clsKontakt.h"
#include "automation/clsRueckmeldung.h"
#include "automation/clsZugbox.h"
#include "automation/colRueckmeldungen.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFlankenSchutz.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/colWeichenSollstellungen.h"
#include "interlocking/colWeichenadressen.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include <memory>

namespace {

// Two boxes behind each other on the lower line, a third up the branch of
// W1. S1 is an "Einfahrsignal" on two addresses; behind it the box B1 with
// the train Z1.
const char* StellenPlan = R"(
    .      .  .  .        .      28     124:B3 .  .  130:S3 24     .   .
    124:B1 .  .  130:S1   24:K1  4:W1   24:K2  124:B2 . . 130:S2 24:K3 24
    S1: typ=2 adresse=13 adresse2=14
    S2: typ=0 adresse=15
    S3: typ=0 adresse=16
    W1: adresse=12 lage=0 nach=0
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
    K3: kontakt=1/3 funktion=111/0
    B1: zug=Z1
)";

}

class tst_FahrstrasseStellen : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestBildAnzeige::Fabrik> m_fenster;
    std::unique_ptr<clsTestGleisplan> m_plan;
    clsGleisbild* m_gb = nullptr;

    clsTestGleisplan& P() { return *m_plan; }
    clsTestWeichensteuerung* W() { return m_app->Weichen(); }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    colRueckmeldungen* Rueckmeldungen() { return (*m_app)->Senden()->Rueckmeldungen(); }
    qint32 Gruen() { return (*m_app)->Settings()->FarbeFahrstrasse(); }
    qint32 Rot() { return (*m_app)->Settings()->FarbeRangierstrasse(); }

    // The colour at a probe point of a cell (1 left, 4 right, 16 centre).
    qint32 Farbe(const QString& name, int teil = 16, int versatz = 0)
    {
        clsElemente* e = P().Element(name);
        clsZeichenflaeche* bild = e->ParentGBild()->FormVorhanden()->picGleise();
        const int x0 = e->x() * 21, y0 = e->y() * 21;
        switch (teil) {
        case 1:
            return bild->Point(x0 + versatz, y0 + 10);
        case 4:
            return bild->Point(x0 + 20 - versatz, y0 + 10);
        default:
            return bild->Point(x0 + 10, y0 + 10);
        }
    }
    // The colour of a turnout cell on its straight track.
    qint32 Weichenfarbe(const QString& name) { return Farbe(name, 1, 1); }

    int Wartend(qint16 adresse)
    {
        clsWeichenadresse* e = W()->Weichenadressen()->Item(colWeichenadressen::Schluessel(adresse));
        return e ? e->WartendeFSn()->Count() : 0;
    }
    QStringList Befehle() const
    {
        QStringList b;
        for (const QString& z : *m_app->Weichen()->Protokoll)
            b << z.section(QLatin1Char(' '), 1).replace(QStringLiteral("GB1"), QString());
        return b;
    }
    QString Key(const QString& name) { return P().Element(name)->VollerKey(); }

    // A route registered and set, drawing only the named cells.
    clsFarhrstasse* Setzen(const clsTestGleisplan::Weg& weg, const QStringList& gezeichnet)
    {
        clsFarhrstasse* fs = Liste()->Item(P().Registrieren(P().Route(weg)));
        P().NurZeichnen(fs, gezeichnet);
        fs->Eintragen(false, false);
        return fs;
    }

    // The layout holds every turnout as shown, and has reported it.
    void Anlegen(const char* text)
    {
        m_gb = P().Gleisbild(QString::fromUtf8(text));
        m_gb->Anzeigen();
        P().LagenMelden();
        W()->Protokoll->clear();
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_fenster = std::make_unique<clsTestBildAnzeige::Fabrik>(420, 200);
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        W()->Schalten = true;
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
        m_fenster.reset();
    }

    // A route whose turnouts stand where it needs them: locked, drawn at
    // once, nothing commanded but its signal, contacts armed, boxes linked.
    void inLage()
    {
        Anlegen(StellenPlan);
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        const QString key = Key(QStringLiteral("B1"));
        QCOMPARE(fs->Key(), key);
        QCOMPARE(Liste()->Item(key), fs);
        QCOMPARE(P().Namen(fs->FsSchritte()),
                 (QStringList{"S1", "E002001", "K1", "W1", "K2", "B2", "E008001", "B2", "S2"}));
        QVERIFY(fs->Eingetragen());

        // Locks: every cell of the way after the start signal, plain track,
        // the target box and the target signal included; not the start
        // signal nor the start box.
        for (const QString& n : {"K1", "W1", "K2", "B2", "S2"})
            QVERIFY2(P().Element(n)->Blockiert(), qPrintable(n));
        for (const QString& n : {"S1", "B1"})
            QVERIFY2(!P().Element(n)->Blockiert(), qPrintable(n));
        // Drawn in the train-route colour at once; nothing waits.
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), Gruen());
        QCOMPARE(Farbe(QStringLiteral("K1")), Gruen());
        QCOMPARE(Farbe(QStringLiteral("K2")), Gruen());
        QCOMPARE(fs->WeichenSollstellungen()->Count(), 0);
        QCOMPARE(Wartend(12), 0);

        // Signals: the start clear, both marked; the turnout is not commanded.
        QCOMPARE(Befehle(), QStringList{"E003001 1 0"});
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
        QCOMPARE(P().Signal(QStringLiteral("S1"))->FSKey(), key);
        QCOMPARE(P().Signal(QStringLiteral("S2"))->ZielVonFSKey(), key);
        QVERIFY(P().Signal(QStringLiteral("S2"))->FSKey().isEmpty());

        // Contacts: both armed for the route, only the last releases it.
        QCOMPARE(Rueckmeldungen()->Count(), 2);
        for (const char* n : {"K1", "K2"}) {
            clsKontakt* k = P().Kontakt(QString::fromUtf8(n));
            QCOMPARE(k->FSKey(), key);
            QCOMPARE(k->Richtung(), qint16(1));
            QCOMPARE(k->Zug(), (*m_app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1")));
            QVERIFY(!k->FahrtFrei());
            QCOMPARE(Rueckmeldungen()->Item(P().Element(QString::fromUtf8(n))->Key() + m_gb->Key())->FahrStrKey(), key);
        }
        QVERIFY(!P().Kontakt(QStringLiteral("K1"))->FSAuloesung());
        QVERIFY(P().Kontakt(QStringLiteral("K2"))->FSAuloesung());
        QVERIFY(P().Kontakt(QStringLiteral("K3"))->FSKey().isEmpty());

        // Boxes and train.
        QCOMPARE(fs->Zug()->Key(), QStringLiteral("Z1"));
        QCOMPARE(P().Box(QStringLiteral("B1"))->SignalStellung(), qint16(1));
        QCOMPARE(P().Box(QStringLiteral("B1"))->Zielbox(), P().Box(QStringLiteral("B2")));
        QCOMPARE(P().Box(QStringLiteral("B2"))->StartBox(), P().Box(QStringLiteral("B1")));
        QVERIFY(P().Box(QStringLiteral("B2"))->FSZiel());
        QCOMPARE(P().Box(QStringLiteral("B2"))->FSKey(), key);
    }

    // A turnout that lies the other way is commanded; the route registers
    // as waiting and keeps an entry. Offline the position shows at once and
    // the cell is drawn; a dispatcher that does not switch leaves the
    // turnout waiting, and every setting commands it again.
    void weicheWirdGestellt()
    {
        Anlegen(StellenPlan);
        P().Weiche(QStringLiteral("W1"))->setStellung(true);
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        QCOMPARE(Befehle(), (QStringList{"E005001 0 0", "E003001 1 0"}));
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(fs->WeichenSollstellungen()->Count(), 1);
        QVERIFY(fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(fs->WeichenSollstellungen()->Item(1)->Farbe(), Gruen());
        QCOMPARE(Wartend(12), 0);
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), Gruen());
    }

    void weicheOhneMeldung()
    {
        Anlegen(StellenPlan);
        W()->Schalten = false;
        P().Weiche(QStringLiteral("W1"))->setStellung(true);
        const qint32 gleis = Weichenfarbe(QStringLiteral("W1"));
        clsFarhrstasse* fs = Setzen({QStringLiteral("S1"), QStringLiteral("S2")}, {QStringLiteral("W1")});
        QCOMPARE(Wartend(12), 1);
        QCOMPARE(fs->WeichenSollstellungen()->Count(), 1);
        QVERIFY(!fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), gleis);
        // Set again: commanded again, a second entry and registration.
        W()->Protokoll->clear();
        fs->Eintragen(true, false);
        QCOMPARE(Befehle().first(), QStringLiteral("E005001 0 0"));
        QCOMPARE(Wartend(12), 2);
        QCOMPARE(fs->WeichenSollstellungen()->Count(), 2);
        // A report of the other position marks nothing.
        W()->Stellen(12, -1, 0, true);
        QCOMPARE(Wartend(12), 0);
        QVERIFY(!fs->WeichenSollstellungen()->Item(1)->StellungOK());
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), gleis);
        // The awaited position marks every entry of the turnout and draws
        // the cell.
        fs->Eintragen(true, false);
        QCOMPARE(Wartend(12), 1);
        W()->Stellen(12, 0, 0, true);
        QCOMPARE(Wartend(12), 0);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(fs->WeichenSollstellungen()->Item(i)->StellungOK());
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), Gruen());
        // Hidden: locked and commanded as ever, the entries carry white,
        // and the position reached draws the cell white.
        W()->Stellen(12, -1, 0, true);
        W()->Protokoll->clear();
        fs->Eintragen(true, true);
        QCOMPARE(Befehle().first(), QStringLiteral("E005001 0 0"));
        QCOMPARE(fs->WeichenSollstellungen()->Item(4)->Farbe(), qint32(0xFFFFFF));
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        W()->Stellen(12, 0, 0, true);
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), qint32(0xFFFFFF));
    }

    // Setting again leaves the contacts as they are: registrations, keys
    // and the release mark.
    void wiederholungLaesstKontakte()
    {
        Anlegen(StellenPlan);
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        clsKontakt* k1 = P().Kontakt(QStringLiteral("K1"));
        Rueckmeldungen()->Remove(P().Element(QStringLiteral("K1"))->Key() + m_gb->Key());
        k1->setFSAuloesung(true);
        k1->setFSKey(QStringLiteral("anders"));
        k1->setRichtung(3);
        fs->Eintragen(true, false);
        fs->Eintragen(true, true);
        QCOMPARE(Rueckmeldungen()->Count(), 1);
        QVERIFY(k1->FSAuloesung());
        QCOMPARE(k1->FSKey(), QStringLiteral("anders"));
        QCOMPARE(k1->Richtung(), qint16(3));
        // The first setting arms them again.
        fs->Eintragen(false, false);
        QCOMPARE(Rueckmeldungen()->Count(), 2);
        QVERIFY(!k1->FSAuloesung());
        QCOMPARE(k1->FSKey(), fs->Key());
    }

    // Three contacts: all know the route and are armed, only the last
    // releases it (module 0 counts as module 1); a contact without a number
    // gets the direction and nothing else.
    void kontakte()
    {
        Anlegen(R"(
            124:B1 . . 130:S1 24:K1 24:K0 24:K2 24:K3 130:S2
            K1: kontakt=0/4 funktion=111/0
            K0: kontakt=1/0 funktion=111/0
            K2: kontakt=2/1 funktion=111/0
            K3: kontakt=2/16 funktion=111/0
        )");
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        QCOMPARE(Rueckmeldungen()->Count(), 3);
        QStringList nummern;
        for (const clsRueckmeldung* r : *Rueckmeldungen())
            nummern << QString::number(r->Nummer());
        QCOMPARE(nummern, (QStringList{"4", "17", "32"}));
        for (const char* n : {"K1", "K2", "K3"})
            QCOMPARE(P().Kontakt(QString::fromUtf8(n))->FSKey(), fs->Key());
        QVERIFY(!P().Kontakt(QStringLiteral("K1"))->FSAuloesung());
        QVERIFY(!P().Kontakt(QStringLiteral("K2"))->FSAuloesung());
        QVERIFY(P().Kontakt(QStringLiteral("K3"))->FSAuloesung());
        clsKontakt* k0 = P().Kontakt(QStringLiteral("K0"));
        QCOMPARE(k0->Richtung(), qint16(1));
        QVERIFY(k0->FSKey().isEmpty());
        QVERIFY(!k0->FSAuloesung());
    }

    // The aspects by signal type: the start's main signal and the distant
    // signal behind it, with the route straight or diverging right after
    // the signal.
    void signalbilder_data()
    {
        QTest::addColumn<int>("haupttyp");
        QTest::addColumn<int>("vortyp");
        QTest::addColumn<bool>("abzweigend");
        QTest::addColumn<int>("hauptbild");
        QTest::addColumn<int>("vorbild");
        const QList<QList<int>> tabelle = {
            // main type, diverging, main aspect, aspect for a three-aspect distant
            {0, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 1, 1}, {3, 0, 1, 1},
            {0, 1, 1, 1}, {1, 1, 1, 2}, {2, 1, 2, 2}, {3, 1, 2, 2},
        };
        for (const QList<int>& z : tabelle) {
            for (int vortyp : {0, 1, 2}) {
                // Two-aspect distant signals always show 1.
                const int vorbild = vortyp == 2 ? z.at(3) : 1;
                QTest::addRow("Hauptsignal %d, Vorsignal %d, %s", z.at(0), vortyp, z.at(1) ? "abzweigend" : "gerade")
                    << z.at(0) << vortyp << bool(z.at(1)) << z.at(2) << vorbild;
            }
        }
    }
    void signalbilder()
    {
        QFETCH(int, haupttyp);
        QFETCH(int, vortyp);
        QFETCH(bool, abzweigend);
        QFETCH(int, hauptbild);
        QFETCH(int, vorbild);
        Anlegen(R"(
            .      .  .  .       .      .     28    24     130:S3
            124:B1 .  .  138:V1  130:S1 24    4:W1  24     130:S2
            V1: adresse=20 adresse2=21
            S1: adresse=13 adresse2=14
            W1: adresse=12
        )");
        P().Signal(QStringLiteral("S1"))->setSignaltyp(qint16(haupttyp));
        P().Signal(QStringLiteral("V1"))->setSignaltyp(qint16(vortyp));
        P().Weiche(QStringLiteral("W1"))->setSollStellung(abzweigend);
        clsFarhrstasse* fs =
            P().Fahrstrasse({QStringLiteral("S1"), abzweigend ? QStringLiteral("S3") : QStringLiteral("S2")});
        QCOMPARE(fs->StartVorsignal(), P().Signal(QStringLiteral("V1")));
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(hauptbild));
        QCOMPARE(P().Signal(QStringLiteral("V1"))->Stellung(), qint16(vorbild));
        QCOMPARE(P().Signal(QStringLiteral("V1"))->FSKey(), fs->Key());
    }

    // A branch slows the aspect only within the set number of steps after
    // the signal.
    void ausfahrtschritte_data()
    {
        QTest::addColumn<int>("gleise");
        QTest::addColumn<int>("schritte");
        QTest::addColumn<int>("bild");
        // The box cell behind the signal counts as the first step; the
        // turnout is the step after the plain tracks before it.
        QTest::newRow("6. Schritt") << 4 << 6 << 2;
        QTest::newRow("7. Schritt") << 5 << 6 << 1;
        QTest::newRow("7. Schritt, 7 erlaubt") << 5 << 7 << 2;
        QTest::newRow("2. Schritt") << 0 << 6 << 2;
        QTest::newRow("keine Schritte") << 0 << 0 << 1;
    }
    void ausfahrtschritte()
    {
        QFETCH(int, gleise);
        QFETCH(int, schritte);
        QFETCH(int, bild);
        (*m_app)->Settings()->setAusfahrtschritte(schritte);
        QString oben = QStringLiteral(". . . . ");
        QString unten = QStringLiteral("124:B1 . . 130:S1 ");
        for (int i = 0; i < gleise; ++i) {
            oben += QStringLiteral(". ");
            unten += QStringLiteral("24 ");
        }
        oben += QStringLiteral("28 24 130:S3\n");
        unten += QStringLiteral("4:W1 24 130:S2\nS1: typ=2 adresse=13 adresse2=14\nW1: adresse=12 soll=1\n");
        Anlegen((oben + unten).toUtf8().constData());
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S3")});
        QVERIFY(fs->FsSchritte()->Item(gleise + 3)->WeicheAbzweigend());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(bild));
    }

    // A shunting route: exit signals on its way show shunting allowed,
    // blocking signals clear, every other signal stays at stop; no distant
    // aspect; shunting colour.
    void rangierstrasse()
    {
        Anlegen(R"(
            124:B1 . . 130:S1 24:G 130:S4 130:S5 138:V 24:H 130:S6 130:S2
            S1: typ=3 adresse=13 adresse2=14
            S4: typ=4 adresse=15
            S5: typ=0 adresse=16
            V:  typ=2 adresse=17 adresse2=18 bild=1
            S6: typ=3 adresse=19 adresse2=22
        )");
        clsTestGleisplan::Weg weg{QStringLiteral("S1"), QStringLiteral("S2")};
        weg.typ = 2;
        clsFarhrstasse* fs = P().Fahrstrasse(weg);
        // Shunting routes take the key of their start signal.
        QCOMPARE(fs->Key(), Key(QStringLiteral("S1")));
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(3));
        QCOMPARE(P().Signal(QStringLiteral("S4"))->Stellung(), qint16(1));
        QCOMPARE(P().Signal(QStringLiteral("S5"))->Stellung(), qint16(0));
        QCOMPARE(P().Signal(QStringLiteral("S6"))->Stellung(), qint16(3));
        // The distant signal on the way is not the start's: it stays.
        QCOMPARE(P().Signal(QStringLiteral("V"))->Stellung(), qint16(1));
        QCOMPARE(Farbe(QStringLiteral("G")), Rot());
        QCOMPARE(Farbe(QStringLiteral("H")), Rot());
        QVERIFY(!P().Box(QStringLiteral("B1"))->Zielbox());
    }

    // Release: cells, signals, contacts, after-release positions, boxes and
    // the train, with and without hand-over.
    void aufloesen()
    {
        Anlegen(StellenPlan);
        P().Weiche(QStringLiteral("W1"))->setSollStellung(true);
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S3")});
        QPointer<clsFarhrstasse> route = fs;
        const QString key = fs->Key();
        QVERIFY(P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(Rueckmeldungen()->Count(), 1);
        W()->Protokoll->clear();

        Liste()->Remove(key, false);
        QVERIFY(!Liste()->Item(key));
        QVERIFY(route);
        QVERIFY(route->Aufgeloest());
        QVERIFY(!route->Eingetragen());
        // The turnout back straight (its after-release position), the start
        // signal to stop.
        QCOMPARE(Befehle(), (QStringList{"E003001 0 0", "E005001 0 0"}));
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QVERIFY(P().Signal(QStringLiteral("S1"))->FSKey().isEmpty());
        QVERIFY(P().Signal(QStringLiteral("S3"))->ZielVonFSKey().isEmpty());
        QVERIFY(!P().Element(QStringLiteral("W1"))->Blockiert());
        // Contact unarmed.
        QCOMPARE(Rueckmeldungen()->Count(), 0);
        QVERIFY(!P().Kontakt(QStringLiteral("K1"))->Zug());
        // The train moved on; the boxes let go of each other.
        clsZug* z1 = (*m_app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1"));
        QCOMPARE(P().Box(QStringLiteral("B3"))->Zug(), z1);
        QVERIFY(!P().Box(QStringLiteral("B1"))->Zug());
        QCOMPARE(P().Box(QStringLiteral("B1"))->SignalStellung(), qint16(0));
        QVERIFY(!P().Box(QStringLiteral("B1"))->Zielbox());
        QVERIFY(!P().Box(QStringLiteral("B3"))->FSZiel());
        QVERIFY(P().Box(QStringLiteral("B3"))->FSKey().isEmpty());
        QVERIFY(!P().Box(QStringLiteral("B3"))->StartBox());
        // The route goes from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!route);
        // A key no route has changes nothing.
        Liste()->Remove(key, false);
    }

    void aufloesenOhneUebergabe()
    {
        Anlegen(StellenPlan);
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        P().Box(QStringLiteral("B1"))->setFahrRichtung(1);
        Liste()->Remove(fs->Key(), true);
        clsZug* z1 = (*m_app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z1"));
        QCOMPARE(P().Box(QStringLiteral("B1"))->Zug(), z1);
        QVERIFY(!P().Box(QStringLiteral("B2"))->Zug());
        QCOMPARE(P().Box(QStringLiteral("B1"))->SignalStellung(), qint16(0));
        QCOMPARE(P().Box(QStringLiteral("B1"))->FahrRichtung(), qint16(0));
        QVERIFY(!P().Box(QStringLiteral("B2"))->FSZiel());
        // The turnout stood in its after-release position: not commanded.
        QVERIFY(!Befehle().contains(QStringLiteral("E005001 0 0")));
    }

    // After-release positions: none given, already there, a step behind
    // the start box; overlap and flank turnouts go back also when their
    // claim was not confirmed.
    void nachAufloesenStellungen()
    {
        Anlegen(R"(
            .      .  .  .      .      .     .      .      .      11:F1  .
            124:B1 .  .  130:S1 4:WA   4:WB  4:WC   130:S2 4:D1   4:D2   24:E
            WA: adresse=31 lage=0 nach=-1
            WB: adresse=32 lage=0 nach=0
            WC: adresse=33 lage=0 nach=1
            D1: adresse=34 lage=0 nach=1
            D2: adresse=35 lage=0 nach=1
            F1: adresse=36 lage=0 nach=1
        )");
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        P().Durchrutschweg(fs, QStringLiteral("D1"));
        P().Flanke(fs, {QStringLiteral("F1")});
        fs->setDWegOK(false);
        fs->setFlankenschutzOK(false);
        // A cell whose step lies behind the start box keeps its position.
        fs->FsSchritte()
            ->Item(QStringLiteral("GB1") + P().Element(QStringLiteral("WC"))->Key())
            ->setBeruecksichtigen(false);
        W()->Protokoll->clear();
        Liste()->Remove(fs->Key(), false);
        QStringList befehle = Befehle();
        befehle.removeAll(QStringLiteral("E003001 0 0"));
        QCOMPARE(befehle, (QStringList{P().Element(QStringLiteral("D1"))->Key() + QStringLiteral(" -1 0"),
                                       P().Element(QStringLiteral("F1"))->Key() + QStringLiteral(" -1 0")}));
    }

    // The cells between a start box and its start signal belong to the
    // route that ends in the box and to the route that starts from it.
    // Releasing the first keeps the second's lock: a click cannot switch
    // the turnout there, and the release of the second frees it.
    void zweiRoutenEineZelle()
    {
        Anlegen(R"(
            124:B1 . . 130:S1 24 124:B2 . . 4:W 130:S2 24 124:B3 . . 130:S3
            W: adresse=12 lage=0
        )");
        clsFarhrstasse* ein = Setzen({QStringLiteral("S1"), QStringLiteral("S2")}, {QStringLiteral("W")});
        clsFarhrstasse* aus = P().Fahrstrasse({QStringLiteral("S2"), QStringLiteral("S3")});
        QCOMPARE(aus->StartElement(), P().Element(QStringLiteral("B2")));
        QVERIFY(aus->FsSchritte()->Item(QStringLiteral("GB1") + P().Element(QStringLiteral("W"))->Key())->Sperren());
        clsElemente* w = P().Element(QStringLiteral("W"));
        QVERIFY(w->Blockiert());

        QCOMPARE(Weichenfarbe(QStringLiteral("W")), Gruen());
        Liste()->Remove(ein->Key(), true);
        QVERIFY(w->Blockiert());
        // The other route leaves the cells behind its start signal
        // uncoloured: the cell is drawn white, and stays locked.
        QCOMPARE(Weichenfarbe(QStringLiteral("W")), qint32(0xFFFFFF));
        (*m_app)->setModus(11);
        W()->Protokoll->clear();
        m_gb->Click(w->x(), w->y(), 0, 1);
        QVERIFY(Befehle().isEmpty());

        Liste()->Remove(aus->Key(), true);
        QVERIFY(!w->Blockiert());
        W()->Protokoll->clear();
        m_gb->Click(w->x(), w->y(), 0, 1);
        QCOMPARE(Befehle(), QStringList{w->Key() + QStringLiteral(" 0 1")});
    }

    // Two overlaps that meet: each route reserves the turnout between its
    // target signal and the other's; the first reservation stands while
    // both hold it. Releasing either leaves the other's reservation; the
    // cell is free once both are gone.
    void zweiDurchrutschwege_data()
    {
        QTest::addColumn<bool>("ersteZuerst");
        QTest::newRow("zuerst die erste") << true;
        QTest::newRow("zuerst die zweite") << false;
    }
    void zweiDurchrutschwege()
    {
        QFETCH(bool, ersteZuerst);
        Anlegen(R"(
            124:B1 . . 130:S1 24 130:S2 24:A 4:W 24:C 131:S8 24 131:S9 124:B9 . .
            W: adresse=12 lage=0
        )");
        const auto mitDurchrutschweg = [this](const QString& von, const QString& bis, const QString& ende) {
            clsFarhrstasse* fs = Liste()->Item(P().Registrieren(P().Route({von, bis})));
            P().Durchrutschweg(fs, ende);
            P().NurZeichnen(fs, {QStringLiteral("W")});
            fs->Eintragen(false, false);
            return fs;
        };
        clsFarhrstasse* links = mitDurchrutschweg(QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("C"));
        clsFarhrstasse* rechts = mitDurchrutschweg(QStringLiteral("S9"), QStringLiteral("S8"), QStringLiteral("A"));
        clsElemente* w = P().Element(QStringLiteral("W"));
        QCOMPARE(w->DWegFSKey(), links->Key());

        const QString linkerKey = links->Key(), rechterKey = rechts->Key();
        Liste()->Remove(ersteZuerst ? linkerKey : rechterKey, true);
        QCOMPARE(w->DWegFSKey(), ersteZuerst ? rechterKey : linkerKey);
        QCOMPARE(Weichenfarbe(QStringLiteral("W")), Gruen());
        // A click in operation leaves it.
        (*m_app)->setModus(11);
        W()->Protokoll->clear();
        m_gb->Click(w->x(), w->y(), 0, 1);
        QVERIFY(Befehle().isEmpty());

        Liste()->Remove(ersteZuerst ? rechterKey : linkerKey, true);
        QVERIFY(w->DWegFSKey().isEmpty());
        QCOMPARE(Weichenfarbe(QStringLiteral("W")), qint32(0xFFFFFF));
    }

    // A flank turnout claimed by two routes stays claimed and coloured
    // until the second goes.
    void flankeZweierRouten()
    {
        Anlegen(R"(
            .      .  .  .      11:F .     .  .  .      .
            124:B1 .  .  130:S1 24   130:S2 . 131:S8 24 131:S9 124:B9 . .
            F: adresse=40 lage=0
        )");
        clsFarhrstasse* a = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        P().Flanke(a, {QStringLiteral("F")});
        a->Eintragen(true, false);
        clsFarhrstasse* b = P().Fahrstrasse({QStringLiteral("S9"), QStringLiteral("S8")});
        P().Flanke(b, {QStringLiteral("F")});
        b->Eintragen(true, false);
        b->Eintragen(true, false);
        colFlankenSchutz* claims = P().Weiche(QStringLiteral("F"))->FlankenSchutz();
        QCOMPARE(claims->Count(), 2);
        Liste()->Remove(a->Key(), true);
        QCOMPARE(claims->Count(), 1);
        QCOMPARE(claims->Item(1)->Key(), b->Key());
        QCOMPARE(Farbe(QStringLiteral("F"), 16), Gruen());
        Liste()->Remove(b->Key(), true);
        QCOMPARE(claims->Count(), 0);
        QCOMPARE(Farbe(QStringLiteral("F"), 16), qint32(0xFFFFFF));
    }

    // "Alles in Grundstellung" shows base positions that the layout never
    // got: a route commands such a turnout even where it is shown in the
    // route's position, until a command has gone out or a report come in.
    void grundstellungUngewiss()
    {
        Anlegen(StellenPlan);
        W()->Schalten = false;
        P().Weiche(QStringLiteral("W1"))->setStellung(true);
        W()->Grundstellung(false);
        QVERIFY(!P().Weiche(QStringLiteral("W1"))->Stellung());
        QVERIFY(!W()->LageGewiss(12));
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        QCOMPARE(Befehle().first(), QStringLiteral("E005001 0 0"));
        QCOMPARE(fs->WeichenSollstellungen()->Count(), 1);
        QCOMPARE(Wartend(12), 1);
        // The report settles it: drawn, and the next setting commands nothing.
        W()->Stellen(12, 0, 0, true);
        QVERIFY(W()->LageGewiss(12));
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), Gruen());
        W()->Protokoll->clear();
        fs->Eintragen(true, false);
        QVERIFY(!Befehle().contains(QStringLiteral("E005001 0 0")));
        // Signals only leave turnouts as they are.
        W()->Grundstellung(true);
        QVERIFY(W()->LageGewiss(12));
    }

    // The mode switch sets every route again: hidden (white) in the editing
    // modes, in colour in operation; locked throughout, contacts untouched.
    void modusWechsel()
    {
        Anlegen(StellenPlan);
        (*m_app)->setModus(11);
        clsFarhrstasse* fs = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        P().Kontakt(QStringLiteral("K1"))->setFSAuloesung(true);
        (*m_app)->setModus(10);
        QCOMPARE(Farbe(QStringLiteral("K1")), qint32(0xFFFFFF));
        QVERIFY(P().Element(QStringLiteral("W1"))->Blockiert());
        (*m_app)->setModus(12);
        QCOMPARE(Farbe(QStringLiteral("K1")), Gruen());
        QCOMPARE(Weichenfarbe(QStringLiteral("W1")), Gruen());
        QVERIFY(P().Kontakt(QStringLiteral("K1"))->FSAuloesung());
        QCOMPARE(Rueckmeldungen()->Count(), 2);
        QVERIFY(fs->Eingetragen());
    }

    // The aspect beyond a route's end reaches its contacts once the route
    // is set and a route out of the target box holds the way on: an aspect
    // alone clears nothing, 0 clears, the route out of the target box sets
    // it through the box.
    void fahrtFrei()
    {
        Anlegen(R"(
            124:B1 . . 130:S1 24:K1 124:B2 . . 130:S2 24 124:B3 . . 130:S3
            K1: kontakt=1/1 funktion=111/0
        )");
        clsFarhrstasse* a = Liste()->Item(P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S2")})));
        clsKontakt* k1 = P().Kontakt(QStringLiteral("K1"));
        a->setSignalstellungEnde(2);
        QVERIFY(!k1->FahrtFrei());
        a->Eintragen(false, false);
        QVERIFY(!k1->FahrtFrei());
        a->setSignalstellungEnde(0);
        QVERIFY(!k1->FahrtFrei());
        clsFarhrstasse* b = P().Fahrstrasse({QStringLiteral("S2"), QStringLiteral("S3")});
        QCOMPARE(P().Box(QStringLiteral("B2"))->SignalStellung(), qint16(1));
        QCOMPARE(a->SignalstellungEnde(), 1);
        QVERIFY(k1->FahrtFrei());
        // Going back to 0 is not passed on.
        Liste()->Remove(b->Key(), true);
        QCOMPARE(P().Box(QStringLiteral("B2"))->SignalStellung(), qint16(0));
        QCOMPARE(a->SignalstellungEnde(), 1);
    }

    // Two routes from one start box: the second takes the key with "a".
    void zweiteRouteVomSelbenStart()
    {
        Anlegen(StellenPlan);
        clsFarhrstasse* erste = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        const QString key = erste->Key();
        Liste()->Remove(key, true);
        clsFarhrstasse* zweite = P().Fahrstrasse({QStringLiteral("S1"), QStringLiteral("S2")});
        QCOMPARE(zweite->Key(), key);
        P().Weiche(QStringLiteral("W1"))->setSollStellung(true);
        QString neu = P().Registrieren(P().Route({QStringLiteral("S1"), QStringLiteral("S3")}));
        QCOMPARE(neu, key + QStringLiteral("a"));
        QCOMPARE(Liste()->Item(neu)->Key(), neu);
        QCOMPARE(P().Box(QStringLiteral("B3"))->FSKey(), neu);
        QCOMPARE(Liste()->Count(), 2);
    }
};

RALVENTO_TEST_MAIN(tst_FahrstrasseStellen)
#include "tst_FahrstrasseStellen.moc"
