// The route search on layouts laid out with the fixture builder: the result
// of each pass and the registration it leads to (keys, "a" for a second
// route from one start, the type), starts at a box in each direction, what
// a refused route leaves behind, the start signal's type with and without a
// shunting request, the counter-direction lock and the main/distant
// combinations ahead of and behind the start, the side of a contact a train
// meets and the contacts marked in the running direction, level links
// across two diagrams, a closed circle, train routes without a box, and
// the turnouts: every turnout symbol passed facing and trailing, the
// positions commanded lead the train the way the route was walked. The
// fixture builder's own walk is checked against the search.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"
#include "clsTestGleisplan.h"

#include "app/clsKelmEdit.h"
#include "automation/clsAusfahrt.h"
#include "automation/clsEinfahrwunsch.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "automation/colEinfahrwuensche.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFahrstrassensuche.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFahrstrassenliste.h"
#include "interlocking/colFsSchritte.h"
#include "trains/clsZug.h"

#include <QHash>
#include <QPoint>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// A line: the box B1 with the train Z1 behind the block signal S1, a
// contact, the box B2 and the signal S2.
const char* Strecke = R"(
    124:B1 . . 130:S1 24:K1 24 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    K1: kontakt=1/1 funktion=201/0
    B1: zug=Z1
)";

}

class tst_FahrstrassenSuche : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsTestAnwendung> m_app;
    std::unique_ptr<clsTestGleisplan> m_plan;
    // Why the last search registered no route.
    QString m_grund;

    clsTestGleisplan& P() { return *m_plan; }
    colFahrstrassenliste* Liste() { return (*m_app)->Fahrstrassen()->Fahrstrassenliste(); }
    clsFahrstrassen* Engine() { return (*m_app)->Fahrstrassen(); }
    QString Key(const QString& name) { return P().Element(name)->VollerKey(); }

    // The search alone (no setting): key and outcome.
    struct Ergebnis
    {
        QString key;
        qint16 code = 0;
        qint16 rueckweg = 0;
        clsElemente* letztes = nullptr;
    };
    Ergebnis Suchen(const QString& start, qint16 richtung = 0, bool rangieren = false, bool ausfahrt = false)
    {
        clsFahrstrassensuche suche;
        Ergebnis e;
        e.key = suche.Suchen(P().Element(start), richtung, rangieren, ausfahrt);
        e.code = suche.Ergebnis();
        e.rueckweg = suche.ErgebnisRueckweg();
        e.letztes = suche.LetztesElement();
        m_grund = suche.Grund();
        return e;
    }
    clsFarhrstasse* Route(const QString& key) { return Liste()->Item(key); }
    // Releases the routes the searches registered: a registered route holds
    // its cells.
    void Freigeben()
    {
        for (const QString& key : Liste()->Schluessel())
            Liste()->Remove(key, true);
    }
    QStringList Namen(const QString& key) { return P().Namen(Route(key)->FsSchritte()); }

    // The position a turnout cell shows (what was commanded, offline).
    qint16 GezeigteLage(clsElemente* e)
    {
        const int typ = e->Typ();
        const auto lage = [](clsElemente* z) { return z && z->Weicheninfo1() && z->Weicheninfo1()->Stellung(); };
        clsGleisbild* gb = e->ParentGBild();
        if (typ <= 3)
            return e->Weicheninfo2()->Stellung() ? 2 : (lage(e) ? 1 : 0);
        if (typ == 17 || typ == 21)
            return lage(gb->Elemente()->Item(colElemente::Schluessel(e->x() - 1, e->y()))) ? 1 : 0;
        if (typ == 22 || typ == 23)
            return lage(gb->Elemente()->Item(colElemente::Schluessel(e->x(), e->y() - 1))) ? 1 : 0;
        return lage(e) ? 1 : 0;
    }
    // Where a train goes from a cell in a direction, by the positions the
    // turnouts show, up to the cell bis: the full keys of the cells.
    QStringList Nachfahren(clsElemente* von, qint16 d, clsElemente* bis)
    {
        clsGleisbild* gb = von->ParentGBild();
        int x = von->x(), y = von->y();
        qint16 versatz = 0, haelfte = 0;
        QStringList zellen;
        for (int i = 0; i < 200; ++i) {
            x += d == 1 ? 1 : (d == 3 ? -1 : 0);
            y += d == 4 ? 1 : (d == 2 ? -1 : 0);
            clsElemente* e = gb->Elemente()->Item(colElemente::Schluessel(x, y));
            if (!e)
                break;
            zellen << e->VollerKey();
            if (e == bis)
                break;
            bool abzweigend = false;
            const qint16 lage = e->Typ() < 24 ? GezeigteLage(e) : 0;
            clsFahrstrassen::Gleisverbindung(e->Typ(), lage, d, versatz, haelfte, abzweigend);
        }
        return zellen;
    }

    // A turnout in the middle with an arm on every side where it has track;
    // each arm, from the turnout out: track, a signal facing the turnout
    // (S<side>), the box B<side>, a signal facing away, track. Sides: L
    // left, R right, O top, U bottom.
    QString Kreuzung(int typ)
    {
        QHash<QPoint, QString> zellen;
        const QPoint mitte(8, 8);
        const bool zweizellig = typ >= 16 && typ <= 23;
        const bool liegend = typ == 16 || typ == 20;
        const QPoint partner =
            zweizellig ? mitte + (liegend ? QPoint(1, 0) : QPoint(0, 1)) : QPoint(-1, -1);
        zellen[mitte] = QStringLiteral("%1:W").arg(typ);
        QStringList saetze;
        const QPoint schritt[5] = {{}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}};
        for (const QPoint& zelle : zweizellig ? QList<QPoint>{mitte, partner} : QList<QPoint>{mitte}) {
            const int zelltyp = zelle == mitte ? typ : (liegend ? typ + 1 : typ + 4);
            for (qint16 ein = 1; ein <= 4; ++ein) {
                bool gleis = false;
                for (qint16 p = 0; p <= 2; ++p) {
                    for (qint16 h = 0; h <= 1; ++h) {
                        qint16 d = ein, v = 99, hh = h;
                        bool ab = false;
                        clsFahrstrassen::Gleisverbindung(qint16(zelltyp), p, d, v, hh, ab);
                        gleis = gleis || v != 99;
                    }
                }
                // The arm lies on the side the train comes in through.
                const qint16 aus = clsFahrstrassensuche::Umgekehrt(ein);
                const QPoint anfang = zelle + schritt[aus];
                if (!gleis || anfang == mitte || anfang == partner)
                    continue;
                const QString seite = aus == 1 ? "R" : aus == 2 ? "O" : aus == 3 ? "L" : "U";
                const bool waagerecht = aus == 1 || aus == 3;
                const auto signal = [](qint16 richtung) {
                    return richtung == 2 ? 128 : richtung == 4 ? 129 : richtung == 1 ? 130 : 131;
                };
                const QString gleisnr = waagerecht ? QStringLiteral("24") : QStringLiteral("26");
                zellen[anfang] = gleisnr;
                zellen[anfang + schritt[aus]] = QStringLiteral("%1:S%2").arg(signal(ein)).arg(seite);
                const int erste = (aus == 1 || aus == 4) ? 2 : 4;
                zellen[anfang + erste * schritt[aus]] = QStringLiteral("%1:B%2").arg(waagerecht ? 124 : 114).arg(seite);
                zellen[anfang + 5 * schritt[aus]] = QStringLiteral("%1:A%2").arg(signal(aus)).arg(seite);
                zellen[anfang + 6 * schritt[aus]] = gleisnr;
                saetze << QStringLiteral("S%1: typ=0").arg(seite) << QStringLiteral("A%1: typ=0").arg(seite);
            }
        }
        saetze << (typ <= 3 ? QStringLiteral("W: adresse=12 adresse2=13") : QStringLiteral("W: adresse=12"));
        QString text;
        for (int y = 0; y < 18; ++y) {
            QStringList zeile;
            for (int x = 0; x < 18; ++x)
                zeile << zellen.value(QPoint(x, y), QStringLiteral("."));
            text += zeile.join(QLatin1Char(' ')) + QLatin1Char('\n');
        }
        return text + saetze.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<clsTestAnwendung>();
        m_plan = std::make_unique<clsTestGleisplan>(*m_app);
        m_app->Weichen()->Schalten = true;
        P().Zug(QStringLiteral("Z1"), QStringLiteral("RE"), 4711, 10);
        P().Zug(QStringLiteral("Z2"), QStringLiteral("IC"), 815);
    }
    void cleanup()
    {
        m_plan.reset();
        m_app.reset();
    }

    // The outcome of the forward pass decides: registered under the start
    // box (train routes, and shunting routes that have one) or the start
    // signal, or refused.
    void ergebnisse_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("rangieren");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rueckweg");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("grund"); // why it was refused, as the user is told

        const QString strecke = QString::fromUtf8(Strecke);
        QTest::newRow("5 Zielsignal") << strecke << "S1" << false << "" << 5 << -1 << "B1" << 1 << "";
        QTest::newRow("-1 leere Zelle") << "124:B1 . . 130:S1 24 24" << "S1" << false << "" << -1 << -1 << "" << 0 
            << "Kein Weg: das Gleis endet bei X:6  Y: 0 (Gleisbild1).";
        QTest::newRow("1 gesperrt") << strecke << "S1" << false << "sperren:K1" << 1 << -1 << "" << 0 
            << "Der Kontakt 1 ist von einer anderen Fahrstraße gesperrt.";
        QTest::newRow("1 fremder Durchrutschweg") << strecke << "S1" << false << "dweg:K1" << 1 << -1 << "" << 0 
            << "Der Kontakt 1 liegt im Durchrutschweg einer anderen Fahrstraße.";
        QTest::newRow("1 belegter Kontakt") << strecke << "S1" << false << "belegt:K1" << 1 << -1 << "" << 0 
            << "Der Kontakt 1 ist besetzt.";
        QTest::newRow("1 Zielbox besetzt") << strecke << "S1" << false << "zug:B2" << 1 << -1 << "" << 0 
            << "Die Box bei X:6  Y: 0 (Gleisbild1) ist besetzt (Zug IC 815).";
        QTest::newRow("1 Zielbox schon Ziel") << strecke << "S1" << false << "ziel:B2" << 1 << -1 << "" << 0 
            << "Die Box bei X:6  Y: 0 (Gleisbild1) ist schon Ziel einer Fahrstraße.";
        QTest::newRow("2 Prellbock, Ausfahrsignal")
            << "124:B1 . . 130:S1 24 32\nS1: typ=3" << "S1" << false << "" << 2 << -1 << "B1" << 2 << "";
        QTest::newRow("2 Prellbock, Blocksignal")
            << "124:B1 . . 130:S1 24 32\nS1: typ=0" << "S1" << false << "" << 2 << -1 << "" << 0 
            << "Kein Weg: er endet an einem Prellbock.";
        QTest::newRow("3 Prellbock nach der Zielbox")
            << "124:B1 . . 130:S1 24 124:B2 . . 24 32" << "S1" << false << "" << 3 << -1 << "B1" << 1 << "";
        QTest::newRow("3 Rangieranfrage wird Zugstrasse")
            << strecke + "\nS1: typ=3" << "S1" << true << "" << 3 << -1 << "B1" << 1 << "";
        QTest::newRow("3 Sperrsignal")
            << strecke + "\nS1: typ=4" << "S1" << false << "" << 3 << -1 << "S1" << 2 << "";
        QTest::newRow("3 Rangierstrasse in eine besetzte Box")
            << strecke + "\nS1: typ=3" << "S1" << true << "zug:B2" << 3 << -1 << "S1" << 2 << "";
        QTest::newRow("4 Rangiersignal")
            << "124:B1 . . 130:S1 24 135:R0 24 134:R1 24 124:B2 . . 130:S2\nS1: typ=3" << "S1" << true << "" << 4
            << -1 << "B1" << 2 << "";
        QTest::newRow("4 Rangierstrasse fährt am Hauptsignal vorbei")
            << "124:B1 . . 130:S1 24 130:S5 24 134:R1 24\nS1: typ=3" << "S1" << true << "" << 4 << -1 << "B1" << 2 << "";
        QTest::newRow("6 Gegenrichtung")
            << "124:B1 . . 130:S1 24 131:G 124:B2 . . 130:S2\nG: gegen=1" << "S1" << false << "" << 6 << -1 << ""
            << 0 
            << "Das Signal bei X:5  Y: 0 (Gleisbild1) sperrt die Gegenrichtung.";
        QTest::newRow("7 Zug zu lang")
            << strecke + "\nB2: laenge=5" << "S1" << false << "" << 7 << -1 << "" << 0 
            << "Die Box bei X:6  Y: 0 (Gleisbild1) nimmt den Zug RE 4711 nicht auf (Sperrliste oder Gleislänge).";
        QTest::newRow("7 gesperrter Zugtyp")
            << strecke + "\nB2: sperr=1 sperre=1/ZRE" << "S1" << false << "" << 7 << -1 << "" << 0 
            << "Die Box bei X:6  Y: 0 (Gleisbild1) nimmt den Zug RE 4711 nicht auf (Sperrliste oder Gleislänge).";
        // Behind the start.
        QTest::newRow("Rückweg: Prellbock, Rangierstrasse ab dem Signal")
            << "32 24 130:S1 24 124:B2 . . 130:S2\nS1: typ=3" << "S1" << false << "" << 3 << 2 << "S1" << 2 << "";
        QTest::newRow("Rückweg: Prellbock, Blocksignal")
            << "32 24 130:S1 24 124:B2 . . 130:S2\nS1: typ=0" << "S1" << false << "" << 3 << 2 << "" << 0 
            << "Kein Weg von einer Zugnummernbox zu einer Zugnummernbox; eine Rangierfahrt braucht ein Rangier- oder Sperrsignal.";
        QTest::newRow("Rückweg: zweite Box")
            << "124:B0 . . 124:B1 . . 130:S1 24 124:B2 . . 130:S2" << "S1" << false << "" << 5 << 3 << "B1" << 1 << "";
        QTest::newRow("Rückweg: Hauptsignal hinter der Startbox")
            << "130:S0 24 124:B1 . . 130:S1 24 124:B2 . . 130:S2" << "S1" << false << "" << 5 << 3 << "B1" << 1 << "";
        QTest::newRow("Rückweg: Hauptsignal hinter der Startbox, kombiniert")
            << "130:S0 24 124:B1 . . 130:S1 24 124:B2 . . 130:S2\nS0: hv=1" << "S1" << false << "" << 5 << -1
            << "B1" << 1 << "";
        QTest::newRow("Rückweg: Hauptsignal vor der Startbox")
            << "124:B1 . . 130:S0 130:S1 24 124:B2 . . 130:S2" << "S1" << false << "" << 5 << 5 << "" << 0 
            << "Kein Weg von einer Zugnummernbox zu einer Zugnummernbox.";
    }
    void ergebnisse()
    {
        QFETCH(QString, plan);
        QFETCH(QString, start);
        QFETCH(bool, rangieren);
        QFETCH(QString, vorher);
        QFETCH(int, code);
        QFETCH(int, rueckweg);
        QFETCH(QString, schluessel);
        QFETCH(int, typ);
        QFETCH(QString, grund);
        P().Gleisbild(plan);
        const QString art = vorher.section(QLatin1Char(':'), 0, 0);
        const QString name = vorher.section(QLatin1Char(':'), 1);
        if (art == QStringLiteral("sperren"))
            P().Element(name)->setBlockiert(true);
        else if (art == QStringLiteral("dweg"))
            P().Element(name)->setDWegFSKey(QStringLiteral("GB9E000000"));
        else if (art == QStringLiteral("belegt"))
            P().Kontakt(name)->setBelegt(true);
        else if (art == QStringLiteral("zug"))
            P().Box(name)->setZug((*m_app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z2")));
        else if (art == QStringLiteral("ziel"))
            P().Box(name)->setFSZiel(true);

        const Ergebnis e = Suchen(start, 0, rangieren);
        QCOMPARE(e.code, qint16(code));
        QCOMPARE(e.rueckweg, qint16(rueckweg));
        QCOMPARE(e.key, schluessel.isEmpty() ? QString() : Key(schluessel));
        QCOMPARE(Liste()->Count(), schluessel.isEmpty() ? 0 : 1);
        if (!schluessel.isEmpty())
            QCOMPARE(Route(e.key)->Typ(), typ);
        QCOMPARE(m_grund, grund);
    }

    // The start signal's type with and without a shunting request, on the
    // line: main signals of types 0 to 3 set train routes; a shunting
    // request ends at the target box and is kept only from an exit signal
    // (type 3, which then becomes a train route); a type 4 signal always
    // sets a shunting route, keyed by itself.
    void signaltypen_data()
    {
        QTest::addColumn<int>("signaltyp");
        QTest::addColumn<bool>("rangieren");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<int>("typ");
        for (int t = 0; t <= 3; ++t) {
            QTest::addRow("Typ %d", t) << t << false << 5 << "B1" << 1;
            QTest::addRow("Typ %d, rangieren", t) << t << true << 3 << (t == 3 ? "B1" : "") << (t == 3 ? 1 : 0);
        }
        QTest::newRow("Typ 4") << 4 << false << 3 << "S1" << 2;
        QTest::newRow("Typ 4, rangieren") << 4 << true << 3 << "S1" << 2;
    }
    void signaltypen()
    {
        QFETCH(int, signaltyp);
        QFETCH(bool, rangieren);
        QFETCH(int, code);
        QFETCH(QString, schluessel);
        QFETCH(int, typ);
        P().Gleisbild(QString::fromUtf8(Strecke));
        P().Signal(QStringLiteral("S1"))->setSignaltyp(qint16(signaltyp));
        const Ergebnis e = Suchen(QStringLiteral("S1"), 0, rangieren);
        QCOMPARE(e.code, qint16(code));
        QCOMPARE(e.key, schluessel.isEmpty() ? QString() : Key(schluessel));
        QCOMPARE(Liste()->Count(), schluessel.isEmpty() ? 0 : 1);
        if (schluessel.isEmpty())
            return;
        clsFarhrstasse* fs = Route(e.key);
        QCOMPARE(fs->Typ(), typ);
        QVERIFY(fs->FsSchritte()->Item(1)->SignalInFahrrichtung());
        QCOMPARE(P().Box(QStringLiteral("B2"))->FSKey(), e.key);
        QVERIFY(P().Box(QStringLiteral("B2"))->FSZiel());
    }

    // A train route found through an empty target box: the steps and their
    // marks, the boxes marked and linked, the key; the engine's request sets
    // it, the search alone does not.
    void zugstrasse()
    {
        P().Gleisbild(QString::fromUtf8(Strecke));
        const QString key = Engine()->Fahrstrasse(P().Element(QStringLiteral("S1")), 0, 0, 0, QString());
        QCOMPARE(key, Key(QStringLiteral("B1")));
        clsFarhrstasse* fs = Route(key);
        QCOMPARE(fs->Key(), key);
        QCOMPARE(fs->Typ(), 1);
        QVERIFY(fs->Eingetragen());
        // S2 asks for no overlap: none is needed.
        QVERIFY(fs->DWegOK());
        QCOMPARE(fs->DWegSchritte()->Count(), 0);
        // The start signal, the box cell behind it, then forward.
        QCOMPARE(Namen(key), (QStringList{"S1", "E002000", "K1", "E005000", "B2", "E007000", "B2", "S2"}));
        QCOMPARE(fs->Startsignal(), P().Signal(QStringLiteral("S1")));
        QCOMPARE(fs->ZielSignal(), P().Signal(QStringLiteral("S2")));
        QCOMPARE(fs->StartElement(), P().Element(QStringLiteral("B1")));
        QCOMPARE(fs->ZielElement(), P().Element(QStringLiteral("B2")));
        QCOMPARE(fs->ErstelltDurch(), 0);
        clsZugbox* b1 = P().Box(QStringLiteral("B1"));
        clsZugbox* b2 = P().Box(QStringLiteral("B2"));
        QVERIFY(b2->FSZiel());
        QCOMPARE(b2->FSKey(), key);
        QCOMPARE(b2->StartBox(), b1);
        QCOMPARE(b1->Zielbox(), b2);
        QCOMPARE(b2->FahrRichtung(), qint16(1));

        struct Marke
        {
            qint16 richtung, symbol, versatz;
            bool signal, kontakt, beruecksichtigen;
        };
        const QList<Marke> marken = {
            {0, 0, 0, true, false, true},     // S1
            {3, 0, 0, false, false, true},    // the box cell behind: the last step going back
            {1, 16, 0, false, true, true},    // K1
            {1, 16, 0, false, false, true},   // track
            {1, 16, 0, false, false, true},   // B2 (its first cell)
            {1, 0, 0, false, false, true},    // the middle cell
            {1, 16, 42, false, false, true},  // B2 (its last cell)
            {1, 16, 0, true, true, false},    // S2: its contact stops a train at stop; never left
        };
        for (int i = 0; i < marken.size(); ++i) {
            const clsFsSchritt* s = fs->FsSchritte()->Item(i + 1);
            const Marke& m = marken.at(i);
            QVERIFY2(s->Richtung() == m.richtung && s->Symbol() == m.symbol && s->Versatz() == m.versatz &&
                         s->SignalInFahrrichtung() == m.signal && s->KontaktInFahrrichtung() == m.kontakt &&
                         s->Beruecksichtigen() == m.beruecksichtigen,
                     qPrintable(QStringLiteral("Schritt %1: %2 %3 %4 %5 %6 %7")
                                    .arg(i + 1)
                                    .arg(s->Richtung())
                                    .arg(s->Symbol())
                                    .arg(s->Versatz())
                                    .arg(s->SignalInFahrrichtung())
                                    .arg(s->KontaktInFahrrichtung())
                                    .arg(s->Beruecksichtigen())));
        }
        // The last cell of the box stands for the box.
        QCOMPARE(fs->FsSchritte()->Item(7)->Element(), P().Element(QStringLiteral("B2")));
        // Set: the start signal clears.
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(1));
    }

    // Starts at a box, in each direction of a lying and of an upright box:
    // the way back starts at the near cell, the way forward at the far one
    // when it runs right or down.
    void boxstart_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("schluessel");

        const QString liegend = QStringLiteral(
            "32:P 124:B0 . . 131:S0 24:A 124:B1 . . 130:S1 24:C 124:B2 . . 130:S2 24\n");
        QTest::newRow("liegend, nach rechts")
            << liegend << 1 << QStringList{"B1", "A", "S0", "E003000", "S1", "C", "B2", "E012000", "B2", "S2"}
            << 5 << "B1";
        QTest::newRow("liegend, nach links")
            << liegend << 3 << QStringList{"B1", "S1", "C", "B2", "A", "S0", "B0", "E002000", "B0", "P"}
            << 3 << "B1";
        const QString stehend = QStringLiteral(
            "32:P\n114:B1\n.\n.\n129:S1\n26:C\n114:B2\n.\n.\n129:S2\n26\n");
        QTest::newRow("stehend, nach unten")
            << stehend << 4 << QStringList{"B1", "P", "S1", "C", "B2", "E000007", "B2", "S2"} << 5 << "B1";
        QTest::newRow("stehend, nach oben") << stehend << 2 << QStringList{"B1", "S1", "C", "B2", "P"} << 2 << "";
    }
    void boxstart()
    {
        QFETCH(QString, plan);
        QFETCH(int, richtung);
        QFETCH(QStringList, schritte);
        QFETCH(int, code);
        QFETCH(QString, schluessel);
        P().Gleisbild(plan);
        clsFahrstrassensuche suche;
        const QString key = suche.Suchen(P().Element(QStringLiteral("B1")), qint16(richtung), false, false);
        QCOMPARE(suche.Ergebnis(), qint16(code));
        QCOMPARE(key, schluessel.isEmpty() ? QString() : Key(schluessel));
        if (key.isEmpty())
            return;
        QCOMPARE(Namen(key), schritte);
        QCOMPARE(Route(key)->ErstelltDurch(), 1);
        QCOMPARE(Route(key)->StartElement(), P().Element(QStringLiteral("B1")));
        // The first main signal facing the way is the start signal.
        QCOMPARE(Route(key)->Startsignal(), P().Signal(richtung == 1 ? "S1" : richtung == 4 ? "S1" : "S0"));
        // The box's own step and the steps going back do not count; those
        // behind the box are no part of the route.
        QVERIFY(!Route(key)->FsSchritte()->Item(1)->Beruecksichtigen());
        for (const clsFsSchritt* s : *Route(key)->FsSchritte())
            QCOMPARE(s->HinterStartbox(), s->Richtung() == clsFahrstrassensuche::Umgekehrt(qint16(richtung)));
    }

    // A box start needs a running direction; other cells start nothing.
    void keinStart()
    {
        P().Gleisbild(QStringLiteral("124:B1 . . 130:S1 24 4:W 24 136:V 124:B2 . . 130:S2"));
        for (const char* n : {"W", "V", "B2"})
            QVERIFY(Suchen(QString::fromUtf8(n)).key.isEmpty());
        clsElemente* mitte = P().Element(QStringLiteral("B1"))->ParentGBild()->Elemente()->Item(QStringLiteral("E001000"));
        QVERIFY(Engine()->Fahrstrasse(mitte, 1, 0, 0, QString()).isEmpty());
        QVERIFY(Engine()->Fahrstrasse(nullptr, 0, 0, 0, QString()).isEmpty());
        QCOMPARE(Engine()->Ablehnung(), QStringLiteral("Hier beginnt keine Fahrstraße."));
        QCOMPARE(Liste()->Count(), 0);
        // A box without a running direction.
        QVERIFY(Engine()->Fahrstrasse(P().Element(QStringLiteral("B1")), 0, 0, 0, QString()).isEmpty());
        QCOMPARE(Engine()->Ablehnung(), QStringLiteral("Die Box bei X:0  Y: 0 (Gleisbild1) hat keine Fahrtrichtung."));
    }

    // A second route from the same start box while the first one stands:
    // under the first's key with "a"; both stay, and the second target box
    // carries the longer key.
    void zweiterWegVomSelbenStart()
    {
        P().Gleisbild(QStringLiteral(
            "131:S3 124:B3 . . 131:S0 124:B1 . . 130:S1 24 124:B2 . . 130:S2\nB1: zug=Z1"));
        const QString erster = Engine()->Fahrstrasse(P().Element(QStringLiteral("S1")), 0, 0, 0, QString());
        const QString zweiter = Engine()->Fahrstrasse(P().Element(QStringLiteral("S0")), 0, 0, 0, QString());
        QCOMPARE(erster, Key(QStringLiteral("B1")));
        QCOMPARE(zweiter, erster + QStringLiteral("a"));
        QCOMPARE(Liste()->Count(), 2);
        QCOMPARE(Route(zweiter)->Key(), zweiter);
        QCOMPARE(P().Box(QStringLiteral("B2"))->FSKey(), erster);
        QCOMPARE(P().Box(QStringLiteral("B3"))->FSKey(), zweiter);
        QCOMPARE(Route(zweiter)->ZielSignal(), P().Signal(QStringLiteral("S3")));
        // The start box leads into the target of the latest route.
        QCOMPARE(P().Box(QStringLiteral("B1"))->Zielbox(), P().Box(QStringLiteral("B3")));
        // A third: "aa".
        Liste()->Remove(zweiter, true);
        QCOMPARE(Engine()->Fahrstrasse(P().Element(QStringLiteral("S0")), 0, 0, 0, QString()), zweiter);
        QCOMPARE(Engine()->Fahrstrasse(P().Element(QStringLiteral("S0")), 0, 0, 0, QString()), QString());
    }

    // What a refused route leaves: not the target positions of turnouts
    // walked from a branch (they go back), but the running direction of a
    // box passed, an entry
    // request of the start box at an occupied or taken target (only with a
    // start box, and only for a train the box admits), and, on request, the
    // start box's timed exit dropped.
    void nebenwirkungen()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 .  .  130:S1 24 5:W1 24  124:B3 .   .   131:G 124:B2 . . 130:S2
            W1: adresse=12
            G: gegen=1
            B1: zug=Z1
        )"));
        // The walk from S1 trails through W1 from its straight track and
        // passes B3 before the lock ends it; W1 keeps its target position.
        P().Weiche(QStringLiteral("W1"))->setSollStellung(true);
        Ergebnis e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.code, qint16(6));
        QVERIFY(e.key.isEmpty());
        QVERIFY(P().Weiche(QStringLiteral("W1"))->SollStellung());
        QCOMPARE(P().Box(QStringLiteral("B3"))->FahrRichtung(), qint16(1));

        // A taken target: an entry request of B1, once.
        clsZugbox* b3 = P().Box(QStringLiteral("B3"));
        b3->setFSZiel(true);
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(1));
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(1));
        QCOMPARE(b3->Einfahrwuensche()->Count(), 1);
        clsEinfahrwunsch* w = b3->Einfahrwuensche()->Item(1);
        QCOMPARE(w->Key(), Key(QStringLiteral("B1")));
        QCOMPARE(w->ZugBox(), P().Box(QStringLiteral("B1")));
        QCOMPARE(w->Prioritaet(), qint16(0));
        // ... not for a train the target does not admit.
        b3->Einfahrwuensche()->Remove(1);
        b3->setGleislaenge(5);
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(1));
        QCOMPARE(b3->Einfahrwuensche()->Count(), 0);
        b3->setGleislaenge(0);

        // An occupied target, asked from the box itself, with its timed
        // exit to be dropped.
        b3->setFSZiel(false);
        b3->setZug((*m_app)->Zugverwaltung()->Zuege()->Item(QStringLiteral("Z2")));
        // A train put into a box without a route out waits there for itself.
        QCOMPARE(b3->Einfahrwuensche()->Count(), 1);
        b3->Einfahrwuensche()->Remove(1);
        colAusfahrten* ausfahrten = (*m_app)->Fahrwuensche()->Ausfahrten();
        ausfahrten->Add(P().Element(QStringLiteral("B1"))->Key() + QStringLiteral("GB1"), QDateTime(),
                        P().Box(QStringLiteral("B1")));
        ausfahrten->Add(QStringLiteral("E099099GB1"), QDateTime(), nullptr);
        e = Suchen(QStringLiteral("B1"), 1, false, false);
        QCOMPARE(e.code, qint16(1));
        QCOMPARE(ausfahrten->Count(), 2);
        QCOMPARE(b3->Einfahrwuensche()->Count(), 1);
        e = Suchen(QStringLiteral("B1"), 1, false, true);
        QCOMPARE(ausfahrten->Count(), 1);
        QCOMPARE(ausfahrten->Item(1)->Key(), QStringLiteral("E099099GB1"));
        QCOMPARE(b3->Einfahrwuensche()->Count(), 1);

        // Without a start box no entry request is made.
        P().Gleisbild(QStringLiteral("130:T1 24 124:B4 . . 130:T2\nB4: zug=Z1"), 2, QStringLiteral("Gleisbild2"));
        QCOMPARE(Suchen(QStringLiteral("T1")).code, qint16(1));
        // (B4 waits only for itself: its train came without a route out.)
        QCOMPARE(P().Box(QStringLiteral("B4"))->Einfahrwuensche()->Count(), 1);
        QVERIFY(P().Box(QStringLiteral("B4"))->Einfahrwuensche()->Item(P().Element(QStringLiteral("B4"))->VollerKey()));
        QCOMPARE(Liste()->Count(), 0);
    }

    // A main signal met against its running direction with the
    // counter-direction lock refuses the route; without the lock it is
    // passed and not marked.
    void gegenrichtung_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("131 nach rechts") << "124:B1 . . 130:S1 131:G 124:B2 . . 130:S2" << "S1" << "S2";
        QTest::newRow("130 nach links") << "131:S2 124:B2 . . 130:G 131:S1 124:B1 . ." << "S1" << "S2";
        QTest::newRow("128 nach unten") << "114:B1\n.\n.\n129:S1\n128:G\n114:B2\n.\n.\n129:S2" << "S1" << "S2";
        QTest::newRow("129 nach oben") << "128:S2\n114:B2\n.\n.\n129:G\n128:S1\n114:B1\n.\n." << "S1" << "S2";
    }
    void gegenrichtung()
    {
        QFETCH(QString, plan);
        QFETCH(QString, start);
        QFETCH(QString, ziel);
        P().Gleisbild(plan + QStringLiteral("\nB1: zug=Z1"));
        P().Signal(QStringLiteral("G"))->setGgenRiSperre(true);
        Ergebnis e = Suchen(start);
        QCOMPARE(e.code, qint16(6));
        QVERIFY(e.key.isEmpty());
        P().Signal(QStringLiteral("G"))->setGgenRiSperre(false);
        e = Suchen(start);
        QCOMPARE(e.code, qint16(5));
        QCOMPARE(e.key, Key(QStringLiteral("B1")));
        QCOMPARE(Route(e.key)->ZielSignal(), P().Signal(ziel));
        for (const clsFsSchritt* s : *Route(e.key)->FsSchritte()) {
            if (s->Element() == P().Element(QStringLiteral("G")))
                QVERIFY(!s->SignalInFahrrichtung());
        }
    }

    // Distant signals and combined main and distant signals.
    void vorsignale()
    {
        // A distant signal on the way announces the target.
        P().Gleisbild(QStringLiteral("124:B1 . . 130:S1 138:V2 124:B2 . . 130:S2"), 1);
        Ergebnis e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.code, qint16(5));
        clsFarhrstasse* fs = Route(e.key);
        QCOMPARE(fs->ZielVorsignal(), P().Signal(QStringLiteral("V2")));
        QVERIFY(!fs->FsSchritte()->Item(3)->SignalInFahrrichtung());
        QVERIFY(!fs->StartVorsignal());

        // The start's distant signal behind the start box: the way back
        // ends at the cell after it.
        P().Gleisbild(QStringLiteral("24 138:V0 24 124:C1 . . 130:T1 24 124:C2 . . 130:T2"), 2,
                      QStringLiteral("Gleisbild2"));
        e = Suchen(QStringLiteral("T1"));
        QCOMPARE(e.rueckweg, qint16(1));
        QCOMPARE(e.code, qint16(5));
        fs = Route(e.key);
        QCOMPARE(fs->StartVorsignal(), P().Signal(QStringLiteral("V0")));
        QCOMPARE(P().Namen(fs->FsSchritte()).mid(0, 5), (QStringList{"T1", "E005000", "E002000", "V0", "E000000"}));
        QVERIFY(fs->FsSchritte()->Item(4)->SignalInFahrrichtung());

        // A combined main and distant signal behind the start box: the main
        // part is seen first, so the distant part is the start's; the way
        // back ends at the cell after it.
        P().Gleisbild(QStringLiteral("24 138:V5 130:S5 124:E1 . . 130:Y1 24 124:E2 . . 130:Y2\nS5: hv=1\nV5: hv=1"), 5,
                      QStringLiteral("Gleisbild5"));
        e = Suchen(QStringLiteral("Y1"));
        QCOMPARE(e.rueckweg, qint16(1));
        QCOMPARE(e.code, qint16(5));
        fs = Route(e.key);
        QVERIFY(fs->StartHVentdeckt());
        QCOMPARE(fs->StartVorsignal(), P().Signal(QStringLiteral("V5")));
        QVERIFY(!fs->ZielVorsignal());

        // A combined signal ahead: its distant part first, then the main
        // signal ends the route.
        P().Gleisbild(QStringLiteral("124:D1 . . 130:U1 24 124:D2 . . 138:VU 130:U2 24\nVU: hv=1\nU2: hv=1"), 3,
                      QStringLiteral("Gleisbild3"));
        e = Suchen(QStringLiteral("U1"));
        QCOMPARE(e.code, qint16(5));
        fs = Route(e.key);
        QCOMPARE(fs->ZielSignal(), P().Signal(QStringLiteral("U2")));
        QVERIFY(fs->ZielHVentdeckt());
        QVERIFY(!fs->ZielVorsignal());

        // A combined main signal met before its distant part is passed; the
        // next main signal ends the route.
        P().Gleisbild(
            QStringLiteral("124:F1 . . 130:X1 24 124:F2 . . 130:XM 138:VM 24 130:X2 24\nXM: hv=1\nVM: hv=1"), 4,
            QStringLiteral("Gleisbild4"));
        e = Suchen(QStringLiteral("X1"));
        QCOMPARE(e.code, qint16(5));
        QCOMPARE(Route(e.key)->ZielSignal(), P().Signal(QStringLiteral("X2")));
        QVERIFY(Route(e.key)->ZielHVentdeckt());
    }

    // Contacts act for the route where the side the train comes from has a
    // function; an occupied contact refuses the route, except on the start
    // signal's own cell.
    void kontakte()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24:K1 24:K2 24:K3 4:K4 24 124:B2 . . 130:S2
            S1: kontakt=2/1 funktion=201/201 belegt=1
            K1: kontakt=1/1 funktion=103/0
            K2: kontakt=1/2 funktion=0/103
            K3: kontakt=1/3
            K4: kontakt=1/4 funktion=103/103
            B2: funktion=0/120
            B1: zug=Z1
        )"));
        const Ergebnis e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.code, qint16(5));
        QStringList markiert;
        for (const clsFsSchritt* s : *Route(e.key)->FsSchritte()) {
            if (s->KontaktInFahrrichtung())
                markiert << P().Name(s->Element());
        }
        // The target signal's own contact stops a train at stop.
        QCOMPARE(markiert, (QStringList{"K1", "S2"}));
        // Occupied later on the way: refused.
        Liste()->Remove(e.key, true);
        P().Box(QStringLiteral("B2"))->setFSZiel(false);
        P().Kontakt(QStringLiteral("K3"))->setBelegt(true);
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(1));
    }

    // Which side of a contact a train running in a direction meets, by the
    // symbol of the contact's cell. The table as written for the contacts:
    // per direction the symbols whose LO side and whose RU side it meets.
    // Every symbol from 0 to 227 in every direction (0: the contact's own),
    // with a function on one side, on the other or on both.
    void kontaktseite()
    {
        const QStringList tabelle = {
            "1: LO 24 28 31 124 130 131 138 139; RU",
            "2: LO; RU 26 29 31 114 128 129 136 137",
            "3: LO 29; RU 24 30 124 130 131 138 139",
            "4: LO 26 30 114 128 129 136 137; RU 28",
        };
        QHash<QPair<int, int>, qint16> seiten; // (direction, symbol) -> 1 LO, 2 RU
        for (const QString& zeile : tabelle) {
            const int d = zeile.section(QLatin1Char(':'), 0, 0).toInt();
            const QStringList teile = zeile.section(QLatin1Char(':'), 1).split(QLatin1Char(';'));
            for (int seite = 1; seite <= 2; ++seite) {
                const QStringList worte = teile.at(seite - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString& t : worte.mid(1))
                    seiten.insert({d, t.toInt()}, qint16(seite));
            }
        }
        QCOMPARE(seiten.size(), 32);
        clsGleisbild* gb = P().Gleisbild(QStringLiteral("24"));
        int wahr = 0;
        for (int typ = 0; typ <= 227; ++typ) {
            QString key = colElemente::Schluessel(typ + 10, 40);
            clsElemente* e = gb->Elemente()->Add(key, qint16(typ), qint16(typ + 10), 40, gb);
            e->setMitKontakt(true);
            clsKontakt* k = e->Kontakt();
            for (int funktionen = 1; funktionen <= 3; ++funktionen) {
                k->setFunktionLO((funktionen & 1) ? 201 : 0);
                k->setFunktionRU((funktionen & 2) ? 103 : 0);
                for (qint16 d = 0; d <= 4; ++d) {
                    k->setRichtung(d == 0 ? 3 : 1);
                    const int lauf = d == 0 ? 3 : d;
                    const qint16 erwartet = seiten.value({lauf, typ}, 0);
                    const bool trifft = erwartet != 0 && (funktionen & erwartet) != 0;
                    qint16 seite = 77;
                    const bool ja = k->InRichtung(d, seite);
                    QVERIFY2(ja == trifft && seite == (trifft ? erwartet : 77),
                             qPrintable(QStringLiteral("Symbol %1, Richtung %2, Funktionen %3: %4 %5")
                                            .arg(typ)
                                            .arg(d)
                                            .arg(funktionen)
                                            .arg(ja)
                                            .arg(seite)));
                    wahr += ja ? 1 : 0;
                }
            }
        }
        QVERIFY(wahr > 0);
        // No direction at all: nothing.
        clsKontakt* k = gb->Elemente()->Item(colElemente::Schluessel(34, 40))->Kontakt();
        k->setRichtung(0);
        qint16 seite = 0;
        QVERIFY(!k->InRichtung(0, seite));
    }

    // A box contact acts for a box start's running direction too (its
    // side LO when it runs right).
    void kontaktAufDerBox()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 . . 130:S1 24 124:B2 . . 130:S2
            B1: zug=Z1
        )"));
        P().Kontakt(QStringLiteral("B2"))->setFunktionLO(103);
        const Ergebnis e = Suchen(QStringLiteral("S1"));
        QStringList markiert;
        for (const clsFsSchritt* s : *Route(e.key)->FsSchritte()) {
            if (s->KontaktInFahrrichtung())
                markiert << P().Name(s->Element());
        }
        // Its first and its last cell both stand for the box.
        QCOMPARE(markiert, (QStringList{"B2", "B2", "S2"}));
    }

    // Level links carry the walk into another diagram, in the direction the
    // partner link gives; a link without partner, or with its partner's
    // diagram gone, ends the walk.
    void links()
    {
        P().Gleisbild(QStringLiteral("124:B1 . . 130:S1 24 36:L1\nL1: ziel=L2\nB1: zug=Z1"), 1);
        clsGleisbild* gb2 = P().Gleisbild(QStringLiteral("37:L2 24 124:B2 . . 130:S2 24"), 2,
                                           QStringLiteral("Gleisbild2"));
        Ergebnis e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.code, qint16(5));
        QCOMPARE(e.key, Key(QStringLiteral("B1")));
        clsFarhrstasse* fs = Route(e.key);
        QCOMPARE(Namen(e.key), (QStringList{"S1", "E002000", "E004000", "L1", "L2", "E001000", "B2", "E003000", "B2",
                                            "S2"}));
        QCOMPARE(fs->ZielGB(), gb2);
        QCOMPARE(fs->StartGB()->Key(), QStringLiteral("GB1"));
        const clsFsSchritt* l1 = fs->FsSchritte()->Item(4);
        const clsFsSchritt* l2 = fs->FsSchritte()->Item(5);
        QCOMPARE(l1->GBild()->Key(), QStringLiteral("GB1"));
        QCOMPARE(l2->GBild(), gb2);
        QCOMPARE(l1->Symbol(), qint16(1));
        QCOMPARE(l2->Symbol(), qint16(4));
        QCOMPARE(l1->Richtung(), qint16(1));
        QCOMPARE(l2->Richtung(), qint16(0));
        QCOMPARE(fs->FsSchritte()->Item(6)->Richtung(), qint16(1));
        Liste()->Remove(e.key, true);

        // No partner.
        P().Element(QStringLiteral("L1"))->Verkuepfen()->setGegenID(0);
        e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.code, qint16(-1));
        QVERIFY(e.key.isEmpty());
        // The partner's diagram is not there.
        P().Element(QStringLiteral("L1"))->Verkuepfen()->setGegenID(77);
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(-1));
        // No cell where the partner should be.
        P().Element(QStringLiteral("L1"))->Verkuepfen()->setGegenID(2);
        P().Element(QStringLiteral("L1"))->Verkuepfen()->setx(9);
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(-1));
    }

    // A closed circle with no box: the way back ends at the empty cell, the
    // way forward when it comes round to its turnout again (the turnout
    // would have to lie two ways at once).
    void kreis()
    {
        P().Gleisbild(QStringLiteral(R"(
            .  .  129:S1 .
            28 24 4:W    30
            26 .  .      26
            30 24 24     28
        )"));
        const Ergebnis e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.code, qint16(1));
        QCOMPARE(e.rueckweg, qint16(-1));
        QVERIFY(e.key.isEmpty());
        QCOMPARE(Liste()->Count(), 0);
        QCOMPARE(e.letztes, P().Element(QStringLiteral("W")));
        QVERIFY2(m_grund.startsWith(QStringLiteral("Kein Weg: er führt über die Weiche ")), qPrintable(m_grund));
        QVERIFY2(m_grund.endsWith(QStringLiteral(" in sich selbst zurück.")), qPrintable(m_grund));
    }

    // Turnouts: a turnout with an address entered from its branch gets the
    // branch as target position, entered from the straight track the
    // straight one; a locked turnout refuses the forward pass before its
    // position is looked at.
    void weichen()
    {
        P().Gleisbild(QStringLiteral(R"(
            .       .      . . .  114:B1 .  .      .      .   .
            .       .      . . .  .      .  .      .      .   .
            .       .      . . .  .      .  .      .      .   .
            .       .      . . .  129:S1 .  .      .      .   .
            131:S2  124:B2 . . 24 4:W1   24 131:S3 124:B3 .   .
            W1: adresse=12
        )"));
        clsWeicheninfo* w = P().Weiche(QStringLiteral("W1"));
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(5));
        QVERIFY(w->SollStellung());
        Freigeben();
        QCOMPARE(Suchen(QStringLiteral("S3")).code, qint16(5));
        QVERIFY(!w->SollStellung());
        // Without an address the target position stays.
        Freigeben();
        w->setAdresse(0);
        QCOMPARE(Suchen(QStringLiteral("S1")).code, qint16(5));
        QVERIFY(!w->SollStellung());
        // Locked.
        Freigeben();
        w->setAdresse(12);
        w->setSollStellung(true);
        P().Element(QStringLiteral("W1"))->setBlockiert(true);
        QCOMPARE(Suchen(QStringLiteral("S3")).code, qint16(1));
        QVERIFY(w->SollStellung());
    }

    // Going back from the start signal over a turnout that another route
    // holds: when it lies for the track walked the way back goes on, else
    // it ends there.
    void gesperrteWeicheHinterDemStart()
    {
        P().Gleisbild(QStringLiteral(R"(
            124:B1 .  .  24     4:W1 24 130:S1 24 124:B2 . . 130:S2
            W1: adresse=12 lage=0
        )"));
        P().Element(QStringLiteral("W1"))->setBlockiert(true);
        Ergebnis e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.rueckweg, qint16(-1));
        QCOMPARE(Route(e.key)->StartElement(), P().Element(QStringLiteral("B1")));
        Liste()->Clear();
        P().Box(QStringLiteral("B2"))->setFSZiel(false);
        P().Weiche(QStringLiteral("W1"))->setSollStellung(true);
        e = Suchen(QStringLiteral("S1"));
        QCOMPARE(e.rueckweg, qint16(3));
        QVERIFY(e.key.isEmpty());
    }

    // Every turnout symbol passed facing and trailing, each route set
    // offline: over every turnout step of every route, the positions
    // commanded (and shown) lead a train from the start signal the way the
    // route was walked, and one coming back the same way. From each arm the
    // route is asked with every position the turnout can have; the routes
    // found reach the arms the track allows. Arms: L left, R right, O top,
    // U bottom; "L>R" runs from the left arm to the right one.
    void weichenAllerArten_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QStringList>("wege");
        const QStringList dreiweg[4] = {
            {"L>R", "L>U", "L>O", "R>L", "U>L", "O>L"},
            {"R>L", "R>O", "R>U", "L>R", "U>R", "O>R"},
            {"O>U", "O>L", "O>R", "L>O", "U>O", "R>O"},
            {"U>O", "U>R", "U>L", "L>U", "R>U", "O>U"},
        };
        for (int typ = 0; typ <= 3; ++typ)
            QTest::addRow("Dreiwegweiche %d", typ) << typ << dreiweg[typ];
        const QStringList zweiweg[8] = {
            {"L>R", "L>O", "R>L", "O>L"}, {"R>L", "R>U", "L>R", "U>R"},
            {"O>U", "O>R", "U>O", "R>O"}, {"U>O", "U>L", "L>U", "O>U"},
            {"L>R", "L>U", "U>L", "R>L"}, {"R>L", "R>O", "L>R", "O>R"},
            {"O>U", "O>L", "L>O", "U>O"}, {"U>O", "U>R", "R>U", "O>U"},
        };
        for (int typ = 4; typ <= 11; ++typ)
            QTest::addRow("Weiche %d", typ) << typ << zweiweg[typ - 4];
        const QStringList y[4] = {
            {"L>O", "L>U", "U>L", "O>L"},
            {"R>U", "R>O", "U>R", "O>R"},
            {"O>R", "O>L", "L>O", "R>O"},
            {"U>L", "U>R", "L>U", "R>U"},
        };
        for (int typ = 12; typ <= 15; ++typ)
            QTest::addRow("Y-Weiche %d", typ) << typ << y[typ - 12];
        QTest::newRow("Doppelkreuzungsweiche 16/17")
            << 16 << QStringList{"L>R", "L>O", "U>O", "U>R", "R>L", "R>U", "O>U", "O>L"};
        QTest::newRow("Doppelkreuzungsweiche 18/22")
            << 18 << QStringList{"L>R", "L>U", "O>U", "O>R", "U>O", "U>L", "R>L", "R>O"};
        QTest::newRow("Doppelkreuzungsweiche 19/23")
            << 19 << QStringList{"O>U", "O>L", "R>U", "R>L", "L>O", "L>R", "U>O", "U>R"};
        QTest::newRow("Doppelkreuzungsweiche 20/21")
            << 20 << QStringList{"L>R", "L>U", "O>U", "O>R", "R>L", "R>O", "U>O", "U>L"};
    }
    void weichenAllerArten()
    {
        QFETCH(int, typ);
        QFETCH(QStringList, wege);
        P().Gleisbild(Kreuzung(typ));
        clsElemente* weiche = P().Element(QStringLiteral("W"));
        clsWeicheninfo* w1 = weiche->Weicheninfo1();
        clsWeicheninfo* w2 = weiche->Weicheninfo2();
        QSet<QString> gefunden;
        for (const char* arm : {"L", "R", "O", "U"}) {
            const QString seite = QString::fromLatin1(arm);
            // The arms the turnout has.
            clsElemente* start = nullptr;
            for (clsElemente* e : weiche->ParentGBild()->Elemente()->Objekte()) {
                if (P().Name(e) == QStringLiteral("S") + seite)
                    start = e;
            }
            if (!start)
                continue;
            for (int lage = 0; lage <= (typ <= 3 ? 2 : 1); ++lage) {
                // Straight everywhere, the target position given.
                w1->setStellung(false);
                w1->setSollStellung(lage == 1);
                if (w2) {
                    w2->setStellung(false);
                    w2->setSollStellung(lage == 2);
                }
                const QString key = Engine()->Fahrstrasse(start, 0, 0, 0, QString());
                QVERIFY2(!key.isEmpty(), qPrintable(QStringLiteral("ab %1, Lage %2").arg(seite).arg(lage)));
                clsFarhrstasse* fs = Route(key);
                const QString ziel = P().Name(fs->ZielElement()).mid(1);
                gefunden.insert(seite + QStringLiteral(">") + ziel);

                // Forward from the start signal by the positions shown:
                // exactly the route's cells after its way back.
                const qint16 d = clsFahrstrassensuche::SignalLaufrichtung(start->Typ());
                clsElemente* zielsignal = fs->ZielSignal()->PClass();
                const QStringList vor = Nachfahren(start, d, zielsignal);
                QStringList schritte;
                for (const clsFsSchritt* s : *fs->FsSchritte())
                    schritte << s->Key();
                QCOMPARE(schritte.mid(schritte.size() - vor.size()), vor);
                // And back from the target signal to the start signal.
                QStringList zurueck = Nachfahren(zielsignal, clsFahrstrassensuche::Umgekehrt(clsFahrstrassensuche::SignalLaufrichtung(zielsignal->Typ())), start);
                std::reverse(zurueck.begin(), zurueck.end());
                QCOMPARE(zurueck.mid(1), QStringList(vor.mid(0, vor.size() - 1)));
                QCOMPARE(zurueck.first(), start->VollerKey());
                // The route passes the turnout (a slip: both its cells).
                int weichenschritte = 0;
                for (qsizetype i = schritte.size() - vor.size(); i < schritte.size(); ++i) {
                    if (fs->FsSchritte()->Item(int(i) + 1)->Element()->Typ() < 24)
                        ++weichenschritte;
                }
                QCOMPARE(weichenschritte, typ >= 16 ? 2 : 1);

                Liste()->Remove(key, true);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        QCOMPARE(gefunden, QSet<QString>(wege.begin(), wege.end()));
    }

    // A train route needs a start box and a target box: without either
    // it is refused, and nothing refers to it.
    void zugstrasseOhneBox_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::newRow("ohne Startbox") << "131:S0 24 130:S1 24 124:B2 . . 130:S2";
        QTest::newRow("ohne Zielbox") << "124:B1 . . 130:S1 24 24 130:S2";
        QTest::newRow("ohne beide") << "131:S0 130:S1 24 130:S2";
        QTest::newRow("Prellbock, ohne Zielbox") << "124:B1 . . 130:S1 24 24 32";
    }
    void zugstrasseOhneBox()
    {
        QFETCH(QString, plan);
        P().Gleisbild(plan + QStringLiteral("\nS1: adresse=13"));
        const QString key = Engine()->Fahrstrasse(P().Element(QStringLiteral("S1")), 0, 0, 0, QString());
        QVERIFY(key.isEmpty());
        QCOMPARE(Liste()->Count(), 0);
        QCOMPARE(P().Signal(QStringLiteral("S1"))->Stellung(), qint16(0));
        QVERIFY(P().Signal(QStringLiteral("S1"))->FSKey().isEmpty());
        QCOMPARE(m_app->Weichen()->Protokoll->size(), 0);
    }

    // The fixture builder walks as the search does: the same cells with
    // the same marks and the same route fields, except that it stops going
    // back at the start box.
    void wieDerBaukasten_data()
    {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<int>("richtung");
        // A facing turnout whose branch leads down to a second target.
        const char* plan = R"(
            124:B1 .  .  130:S1 24:K1 8:W1  24:K2 124:B2 . . 130:S2 24:K3
            .      .  .  .      .     31    124:B3 . .   130:S3 24   .
            S1: typ=2 adresse=13 adresse2=14
            W1: adresse=12 lage=0 nach=0
            K1: kontakt=1/1 funktion=201/0
            K2: kontakt=1/2 funktion=201/0
            K3: kontakt=1/3 funktion=201/0
            B1: zug=Z1
        )";
        QTest::newRow("gerade") << QString::fromUtf8(plan) << "S1" << "S2" << 0;
        QTest::newRow("abzweigend") << QString::fromUtf8(plan) + "\nW1: lage=1" << "S1" << "S3" << 0;
        QTest::newRow("Vorsignal") << "124:B1 . . 130:S1 138:V2 24 124:B2 . . 130:S2 24" << "S1" << "S2" << 0;
        QTest::newRow("Box nach rechts") << "124:B1 . . 130:S1 24 124:B2 . . 130:S2" << "B1" << "S2" << 1;
        QTest::newRow("Kurven")
            << "124:B1 . . 130:S1 30 .\n. . . . 31 24 124:B2 . . 130:S2" << "S1" << "S2" << 0;
    }
    void wieDerBaukasten()
    {
        QFETCH(QString, plan);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(int, richtung);
        P().Gleisbild(plan);
        std::unique_ptr<clsFarhrstasse> gebaut = P().Route({von, bis, qint16(richtung)});
        const Ergebnis e = Suchen(von, qint16(richtung));
        QVERIFY(!e.key.isEmpty());
        clsFarhrstasse* fs = Route(e.key);
        colFsSchritte* a = gebaut->FsSchritte();
        colFsSchritte* b = fs->FsSchritte();
        QCOMPARE(P().Namen(b), P().Namen(a));
        for (int i = 1; i <= a->Count(); ++i) {
            const clsFsSchritt* x = a->Item(i);
            const clsFsSchritt* y = b->Item(i);
            const QString wo = QStringLiteral("Schritt %1 (%2)").arg(i).arg(P().Name(x->Element()));
            QVERIFY2(x->Element() == y->Element() && x->GBild() == y->GBild(), qPrintable(wo));
            QVERIFY2(x->Richtung() == y->Richtung(), qPrintable(wo + " Richtung"));
            QVERIFY2(x->Symbol() == y->Symbol(), qPrintable(wo + " Symbol"));
            QVERIFY2(x->Versatz() == y->Versatz(), qPrintable(wo + " Versatz"));
            QVERIFY2(x->Sperren() == y->Sperren(), qPrintable(wo + " Sperren"));
            QVERIFY2(x->AbStartsignal() == y->AbStartsignal(), qPrintable(wo + " ab Startsignal"));
            QVERIFY2(x->SignalInFahrrichtung() == y->SignalInFahrrichtung(), qPrintable(wo + " Signal"));
            QVERIFY2(x->KontaktInFahrrichtung() == y->KontaktInFahrrichtung(), qPrintable(wo + " Kontakt"));
            QVERIFY2(x->WeicheAbzweigend() == y->WeicheAbzweigend(), qPrintable(wo + " abzweigend"));
            QVERIFY2(x->Beruecksichtigen() == y->Beruecksichtigen(), qPrintable(wo + " berücksichtigen"));
        }
        QCOMPARE(fs->Startsignal(), gebaut->Startsignal());
        QCOMPARE(fs->ZielSignal(), gebaut->ZielSignal());
        QCOMPARE(fs->StartVorsignal(), gebaut->StartVorsignal());
        QCOMPARE(fs->ZielVorsignal(), gebaut->ZielVorsignal());
        QCOMPARE(fs->StartElement(), gebaut->StartElement());
        QCOMPARE(fs->ZielElement(), gebaut->ZielElement());
        QCOMPARE(fs->StartHVentdeckt(), gebaut->StartHVentdeckt());
        QCOMPARE(fs->ZielHVentdeckt(), gebaut->ZielHVentdeckt());
    }
};

RALVENTO_TEST_MAIN(tst_FahrstrassenSuche)
#include "tst_FahrstrassenSuche.moc"
