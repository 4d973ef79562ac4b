// The sample project in fully automatic operation for two hours of program
// time: its three trains, its station with the RE's rule (a dwell and a
// dependency with a waiting time) and the exit rule of its entry box, on
// the Märklin interface's simulator, whose motion model passes the
// contacts of the way each locomotive was told once its route is set. The
// central timer is ticked by hand on the frozen program clock, three
// quarters of a second of program time to each tick (the drivers poll on
// real time, so a block takes longer in program time than on a layout).
// Half-way the user ends automatic operation, opens the RE's rule in the
// station editor, changes its dwell and presses OK, saves the project and
// opens it again, and starts the trains anew.
//
// After every tick: no two locomotives on one contact, none with a way
// over the contact another one stands on, no train in two boxes. A
// locomotive standing for a minute of operating time shows in the status
// line of "Blockinfos" for its box why; one standing longer than three
// minutes must be held by its own station rule, and the status line must
// say so. At the end every train has run its share of
// blocks. Random from a seed: which train stands in which box at the
// start, the new dwell, and the STOP and GO pauses of the user.
//
// A run prints its figures (blocks per train and hour, the longest stand
// and its reason). RALVENTO_PRUEFER_SAAT sets the first seed and
// RALVENTO_PRUEFER_SEKUNDEN lets it run new seeds for that long
// (tools/pruefer.sh betrieb).

#include "Betriebstakt.h"
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsTestZentralen.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "automation/clsAusFahrweg.h"
#include "automation/clsKontakt.h"
#include "automation/clsSperrZug.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBFZuege.h"
#include "stations/colKZuege.h"
#include "stations/ui/frmZugBein.h"
#include "trains/clsZug.h"
#include "trains/clsZugLok.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// Program time per tick of the central timer (each gives the line 10 ms).
constexpr qint64 DauerSchritt = 750;
// The length of a run, and the longest stand no own rule explains.
constexpr qint64 DauerLaufzeit = 2 * 3600 * 1000;
constexpr qint64 Standgrenze = 180 * 1000;
// A train standing this long shows why in "Blockinfos".
constexpr qint64 Zeigegrenze = 60 * 1000;
// Blocks each train runs at the least per hour of program time.
constexpr double BloeckeJeStunde = 20;

const QStringList DauerDateien{QStringLiteral("anlage.rpx"), QStringLiteral("bahnhof.rgx"),
                                 QStringLiteral("strecke.rgx"), QStringLiteral("loks.rlx"),
                                 QStringLiteral("zuege.rzx")};

// The boxes of the sample project: name, diagram, cell.
struct DauerZelle
{
    const char* name;
    const char* bild;
    int x;
    int y;
};
const DauerZelle DauerBoxen[] = {{"E1", "Bahnhof", 2, 1}, {"E2", "Bahnhof", 2, 0}, {"H1", "Bahnhof", 12, 1},
                       {"H2", "Bahnhof", 12, 0}, {"B1", "Strecke", 3, 1}, {"B2", "Strecke", 3, 0},
                       {"R1", "Strecke", 9, 1}};

// The contacts a locomotive passes on the route from one box into the
// next, as the sample layout has them. The way from B2 into E2 has the
// contact of the cell before E2 only, when it has one.
QList<int> DauerKontakte(const QString& von, const QString& nach)
{
    static const QHash<QString, QList<int>> wege{
        {QStringLiteral("E1>H1"), {1, 2}},          {QStringLiteral("E1>H2"), {1, 3}},
        {QStringLiteral("E2>H1"), {9, 2}},          {QStringLiteral("E2>H2"), {9, 3}},
        {QStringLiteral("H1>B1"), {5, 6, 10, 11}},  {QStringLiteral("H2>B2"), {7, 8, 12, 13}},
        {QStringLiteral("B1>R1"), {14, 15}},        {QStringLiteral("R1>E1"), {16}}};
    return wege.value(von + QLatin1Char('>') + nach);
}

const QStringList DauerZuege{QStringLiteral("IC 2019"), QStringLiteral("RB 4711"), QStringLiteral("RE 7")};

}

class tst_Dauerbetrieb : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<QTemporaryDir> ordner;
    // Every change of the state printed (RALVENTO_PRUEFER_PROTOKOLL).
    const bool m_protokoll = qEnvironmentVariableIsSet("RALVENTO_PRUEFER_PROTOKOLL");
    QString m_zuletzt;

    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsSimMaerklin& Sim() const { return z.m->m; }
    clsZentralTakt* Takt() { return z.fenster->timZentral(); }

    clsGleisbild* Bild(const QString& caption)
    {
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Caption() == caption)
                return gb;
        return nullptr;
    }
    clsZugbox* Box(const QString& name)
    {
        for (const DauerZelle& c : DauerBoxen)
            if (name == QLatin1String(c.name)) {
                clsGleisbild* gb = Bild(QString::fromUtf8(c.bild));
                clsElemente* e = gb ? gb->Elemente()->Item(colElemente::Schluessel(qint16(c.x), qint16(c.y))) : nullptr;
                return e ? e->ZugBox() : nullptr;
            }
        return nullptr;
    }
    QString Name(const clsZugbox* box)
    {
        for (const DauerZelle& c : DauerBoxen)
            if (box && Box(QString::fromUtf8(c.name)) == box)
                return QString::fromUtf8(c.name);
        return QString();
    }
    clsElemente* BfElement() { return Bild(QStringLiteral("Bahnhof"))->Elemente()->Item(colElemente::Schluessel(0, 3)); }
    clsBahnhof* Bf() { return BfElement()->Bahnhof(); }
    clsZug* Zug(const QString& nummer)
    {
        for (clsZug* zug : *A()->Zugverwaltung()->Zuege())
            if (zug->Zugnummer() == nummer)
                return zug;
        return nullptr;
    }
    int Lok(clsZug* zug)
    {
        for (clsZugLok* l : *zug->ZugLoks())
            if (l->Lok())
                return l->Lok()->Adresse();
        return 0;
    }

    // The project copied from the repository into a temporary folder and
    // opened; the device online, the program driving the trains.
    void Oeffnen()
    {
        A()->Schliessen();
        A()->Laden(ordner->filePath(QStringLiteral("anlage.rpx")));
        QVERIFY2(A()->Ladefehler().isEmpty(), qPrintable(A()->Ladefehler().join(QLatin1Char('|'))));
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System"))
                gb->Anzeigen();
        for (const DauerZelle& c : DauerBoxen)
            QVERIFY2(Box(QString::fromUtf8(c.name)), c.name);
        for (const QString& nummer : DauerZuege)
            QVERIFY2(Zug(nummer) && Lok(Zug(nummer)), qPrintable(nummer));
    }

    // What the run has seen.
    struct Stand
    {
        qint64 seit = -1;       // operating time the locomotive stopped, ms
        bool gezeigt = false;   // its status line looked at
        qint64 laengster = 0;   // the longest stand
        QString grund;          // and what its box said at its end
    };
    struct Lauf
    {
        QHash<QString, int> bloecke;          // by train number
        QHash<QString, QString> box;          // the box each train was in
        QHash<int, QString> weg;              // the route each locomotive was told
        QHash<int, int> belegt;               // the contact each locomotive stands on
        QHash<int, QList<int>> gegeben;       // its way told
        QHash<QString, Stand> staende;
        qint64 laengster = 0;
        QString laengsterZug;
        QString laengsterGrund;
    };

    qint64 Betrieb() const { return QDateTime(QDate(2024, 5, 17), QTime(10, 0)).msecsTo(clsUhr::BetriebszeitGenau()); }

    // The status line of "Blockinfos" for a box, as the dialog shows it.
    QString Status(clsZugbox* box)
    {
        frmZugBox dialog;
        clsElemente* e = box->PClass();
        dialog.setGleisbild(e->ParentGBild());
        dialog.setElement(e);
        return dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }

    // The state of the run for a finding: each train's box, its route out,
    // its locomotive's speed and way, what its box says.
    QString Zustand()
    {
        QStringList z;
        for (const QString& nummer : DauerZuege) {
            clsZug* zug = Zug(nummer);
            const int lok = Lok(zug);
            clsZugbox* box = zug->ZugBox();
            QString nach;
            for (const DauerZelle& c : DauerBoxen)
                if (box && Box(QString::fromUtf8(c.name))->StartBox() == box)
                    nach = QString::fromUtf8(c.name);
            QStringList weg;
            for (int k : Sim().Fahrweg(lok))
                weg << QString::number(k);
            z << QStringLiteral("%1 in %2 nach %3, Fahrstufe %4, Weg %5, \"%6\"")
                     .arg(nummer, Name(box), nach)
                     .arg(Sim().Fahrstufe(lok))
                     .arg(weg.join(QLatin1Char(' ')), box ? box->Wartegrund() : QString());
        }
        return z.join(QStringLiteral("; "));
    }

    // Tells each locomotive whose train has its route out of its box the
    // contacts of that route, once.
    void Wegweisen(Lauf& l)
    {
        for (const QString& nummer : DauerZuege) {
            clsZug* zug = Zug(nummer);
            clsZugbox* von = zug->ZugBox();
            if (!von)
                continue;
            clsZugbox* nach = nullptr;
            for (const DauerZelle& c : DauerBoxen)
                if (Box(QString::fromUtf8(c.name))->StartBox() == von)
                    nach = Box(QString::fromUtf8(c.name));
            if (!nach)
                continue;
            const int lok = Lok(zug);
            const QString weg = Name(von) + QLatin1Char('>') + Name(nach);
            if (l.weg.value(lok) == weg)
                continue;
            const QList<int> kontakte = DauerKontakte(Name(von), Name(nach));
            QVERIFY2(!kontakte.isEmpty(), qPrintable(QStringLiteral("Kein Weg mit Kontakten: ") + weg));
            l.weg.insert(lok, weg);
            l.gegeben.insert(lok, kontakte);
            Sim().setFahrweg(lok, kontakte);
        }
    }

    // The checks after a tick; counts blocks and stands.
    void Pruefen(Lauf& l, bool staendeZaehlen)
    {
        const qint64 jetzt = Betrieb();
        QHash<int, int> aufKontakt;
        for (const QString& nummer : DauerZuege) {
            clsZug* zug = Zug(nummer);
            const int lok = Lok(zug);
            // The contact it stands on: the last one passed of its way.
            const QList<int> rest = Sim().Fahrweg(lok);
            const QList<int> gegeben = l.gegeben.value(lok);
            if (gegeben.size() > rest.size())
                l.belegt.insert(lok, gegeben.at(gegeben.size() - rest.size() - 1));
            if (const int k = l.belegt.value(lok)) {
                QVERIFY2(!aufKontakt.contains(k), qPrintable(QStringLiteral("Zwei Loks auf Kontakt %1").arg(k)));
                aufKontakt.insert(k, lok);
            }
            // In one box at most.
            int boxen = 0;
            for (const DauerZelle& c : DauerBoxen)
                boxen += Box(QString::fromUtf8(c.name))->Zug() == zug;
            QVERIFY2(boxen <= 1, qPrintable(nummer));
            const QString box = Name(zug->ZugBox());
            if (!box.isEmpty() && box != l.box.value(nummer)) {
                if (!l.box.value(nummer).isEmpty())
                    ++l.bloecke[nummer];
                l.box.insert(nummer, box);
            }

            Stand& s = l.staende[nummer];
            if (Sim().Fahrstufe(lok) > 0 || !staendeZaehlen) {
                s.seit = -1;
                continue;
            }
            if (s.seit < 0) {
                s.seit = jetzt;
                s.gezeigt = false;
                s.grund.clear();
            }
            const qint64 dauer = jetzt - s.seit;
            if (dauer > Zeigegrenze && !s.gezeigt) {
                // Standing for a while, the train shows why; "Ausfahrt
                // steht" only with its route out set.
                s.gezeigt = true;
                const QString status = Status(zug->ZugBox());
                bool routeAus = false;
                for (const DauerZelle& c : DauerBoxen)
                    routeAus = routeAus || Box(QString::fromUtf8(c.name))->StartBox() == zug->ZugBox();
                QVERIFY2(!status.isEmpty() && (status != QStringLiteral("Ausfahrt steht") || routeAus),
                         qPrintable(QStringLiteral("%1 steht %2 s in %3, \"Blockinfos\" zeigt \"%4\". ")
                                        .arg(nummer).arg(dauer / 1000).arg(box, status)
                                    + Zustand()));
            }
            // What it waits for: the last reason its box gave while it
            // stood, or its route out, set at last.
            const QString grundJetzt = zug->ZugBox() ? zug->ZugBox()->Wartegrund() : QString();
            if (!grundJetzt.isEmpty())
                s.grund = grundJetzt;
            else if (zug->ZugBox() && zug->ZugBox()->Zielbox() && !s.grund.contains(QStringLiteral("Ausfahrt steht")))
                s.grund = (s.grund.isEmpty() ? QString() : s.grund + QStringLiteral(", dann: "))
                          + QStringLiteral("Ausfahrt steht");
            if (dauer > s.laengster)
                s.laengster = dauer;
            if (dauer > l.laengster) {
                l.laengster = dauer;
                l.laengsterZug = nummer;
                l.laengsterGrund = s.grund;
            }
            if (dauer > Standgrenze) {
                // Only its own rule keeps it this long, and the box says so.
                const QString grund = grundJetzt;
                const bool eigeneRegel = grund.startsWith(QStringLiteral("Wartet im Bahnhof"))
                                         || grund.startsWith(QStringLiteral("Aufenthalt bis"));
                QVERIFY2(eigeneRegel, qPrintable(QStringLiteral("%1 steht %2 s in %3: \"%4\". ")
                                                     .arg(nummer).arg(dauer / 1000).arg(box, grund)
                                                 + Zustand()));
                QCOMPARE(Status(zug->ZugBox()), grund);
            }
        }
        // No locomotive is told a way over the contact another one stands on.
        for (const QString& nummer : DauerZuege) {
            const int lok = Lok(Zug(nummer));
            for (int k : Sim().Fahrweg(lok))
                QVERIFY2(aufKontakt.value(k, lok) == lok,
                         qPrintable(QStringLiteral("%1 fährt auf Kontakt %2 einer anderen Lok").arg(nummer).arg(k)));
        }
    }

    // Ticks for so much operating time, checking after each tick; the
    // user stops and goes on now and then.
    void Fahren(Lauf& l, qint64 bis, QRandomGenerator& zufall)
    {
        while (Betrieb() < bis) {
            if (zufall.bounded(1500) == 0) {
                // STOP for up to two minutes: nothing counts meanwhile, the
                // operating time stands still.
                z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
                if (m_protokoll)
                    qInfo("%lld s: STOP", Betrieb() / 1000);
                const int takte = 10 + zufall.bounded(110);
                for (int i = 0; i < takte; ++i)
                    Betriebstakt::Takt(Takt(), DauerSchritt);
                z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
            }
            Betriebstakt::Takt(Takt(), DauerSchritt);
            Wegweisen(l);
            if (m_protokoll) {
                const QString zustand = Zustand();
                if (zustand != m_zuletzt)
                    qInfo("%lld s: %s", Betrieb() / 1000, qPrintable(zustand));
                m_zuletzt = zustand;
            }
            Pruefen(l, true);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The trains set going in their boxes, as a click on their signals.
    void Losfahren()
    {
        for (const QString& nummer : DauerZuege) {
            clsZugbox* box = Zug(nummer)->ZugBox();
            QVERIFY(box);
            box->setFahrRichtung(1);
        }
        for (const QString& nummer : DauerZuege)
            Zug(nummer)->ZugBox()->Ausfahren(true, nullptr);
    }

    // Automatic operation ended at a moment when every train stands and no
    // route is set (a train running on when automatic operation ends is
    // not stopped at its next box: see the closing note of the run); then
    // every train stands for a while.
    void Anhalten(Lauf& l, QRandomGenerator& zufall)
    {
        const qint64 bis = Betrieb() + 3600 * 1000;
        while (Betrieb() < bis) {
            bool ruhig = A()->Fahrstrassen()->Fahrstrassenliste()->Count() == 0;
            for (const QString& nummer : DauerZuege)
                ruhig = ruhig && Sim().Fahrstufe(Lok(Zug(nummer))) == 0;
            if (ruhig)
                break;
            Fahren(l, Betrieb() + DauerSchritt, zufall);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(Betrieb() < bis, qPrintable(Zustand()));
        A()->setModus(11);
        int stillstand = 0;
        const bool steht = Betriebstakt::Bis(Takt(), [&] {
            Wegweisen(l);
            Pruefen(l, false);
            bool alle = true;
            for (const QString& nummer : DauerZuege)
                alle = alle && Sim().Fahrstufe(Lok(Zug(nummer))) == 0;
            stillstand = alle ? stillstand + 1 : 0;
            return stillstand >= 60;
        }, 3000);
        QVERIFY2(steht, qPrintable(Zustand()));
        // A way told for a route that did not start is told anew.
        l.weg.clear();
    }

    // The rule of the RE opened in the station editor, its dwell changed,
    // OK pressed.
    void RegelBearbeiten(int aufenthalt)
    {
        A()->setModus(8);
        clsBahnhofsverwaltung* v = A()->Bahnhofsverwaltung();
        v->BahnhofEintragen(BfElement()->ParentGBild(), BfElement());
        v->BfZugBearbeiten(QStringLiteral("R7"));
        frmZugBein* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmZugBein*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        dialog->txtAufenthalt->setText(QString::number(aufenthalt));
        dialog->cmdOK->click();
        QVERIFY(!v->RegelOffen());
        A()->setModus(11);
    }

    // What the project holds that the run relies on, as text.
    QStringList Inhalt()
    {
        QStringList z;
        for (const DauerZelle& c : DauerBoxen) {
            clsZugbox* b = Box(QString::fromUtf8(c.name));
            z << QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(c.name), b->Zug() ? b->Zug()->Zugnummer() : QString())
                     .arg(b->AusFahrwege()->Count());
        }
        for (clsBFZug* r : *Bf()->BFZuege()) {
            z << QStringLiteral("%1 %2 %3 %4").arg(r->Key(), r->Bedingung()).arg(r->ZugFunktion()).arg(r->Auftenthaltszeit());
            for (clsSperrZug* a : *r->KZuege())
                z << QStringLiteral("  %1 %2 %3").arg(a->Kriterium()).arg(a->Funktion()).arg(a->WarteZeit());
        }
        for (const QString& nummer : DauerZuege)
            z << QStringLiteral("%1 %2").arg(nummer).arg(Lok(Zug(nummer)));
        return z;
    }

    // One run from a seed; its figures.
    void Laufen(quint32 saat, QString& bericht)
    {
        QRandomGenerator zufall(saat);
        ordner = std::make_unique<QTemporaryDir>();
        for (const QString& datei : DauerDateien)
            QVERIFY(QFile::copy(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/") + datei,
                                ordner->filePath(datei)));
        z.m = std::make_unique<clsTestMaerklin>();
        QVERIFY(z.m->Starten(z.MaerklinPort));
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        z.Anfangen();
        Oeffnen();
        if (QTest::currentTestFailed())
            return;
        A()->Settings()->setSoftwareZugHalt(true);
        z.Router()->setS88Module(1);
        z.Neu(705, clsGeraet::MaerklinInterface, true, z.MaerklinPort);
        z.Router()->setOnline(true);
        QVERIFY2(z.Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        z.fenster->timZentral()->setLaeuft(false);

        // The three trains in three of the four boxes of the loop through
        // Gleis 1, in an order from the seed.
        QStringList schleife{QStringLiteral("E1"), QStringLiteral("H1"), QStringLiteral("B1"), QStringLiteral("R1")};
        schleife.removeAt(zufall.bounded(4));
        QStringList zuege = DauerZuege;
        std::shuffle(zuege.begin(), zuege.end(), zufall);
        for (int i = 0; i < 3; ++i)
            Box(schleife.at(i))->setZug(Zug(zuege.at(i)));
        A()->setModus(13);

        Lauf l;
        const qint64 anfang = Betrieb();
        Losfahren();
        Fahren(l, anfang + DauerLaufzeit / 2, zufall);
        if (QTest::currentTestFailed())
            return;

        // Half-way: the user edits the rule, saves, opens the project
        // again and sets the trains going.
        Anhalten(l, zufall);
        if (QTest::currentTestFailed())
            return;
        const int aufenthalt = 10 + zufall.bounded(21);
        RegelBearbeiten(aufenthalt);
        if (QTest::currentTestFailed())
            return;
        const QStringList vorher = Inhalt();
        QVERIFY(vorher.contains(QStringLiteral("R7 RE 7 1 %1").arg(aufenthalt)));
        A()->Speichern(A()->Pfad());
        QVERIFY(A()->Gespeichert());
        Oeffnen();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Inhalt(), vorher);
        A()->setModus(13);
        for (auto& s : l.staende)
            s.seit = -1;
        Losfahren();
        Fahren(l, anfang + DauerLaufzeit, zufall);
        if (QTest::currentTestFailed())
            return;

        const double stunden = double(Betrieb() - anfang) / 3600000.0;
        QStringList bloecke;
        for (const QString& nummer : DauerZuege) {
            const double jeStunde = l.bloecke.value(nummer) / stunden;
            bloecke << QStringLiteral("%1 %2").arg(nummer).arg(jeStunde, 0, 'f', 1);
            QVERIFY2(jeStunde >= BloeckeJeStunde,
                     qPrintable(QStringLiteral("Saat %1: %2 fährt %3 Blöcke je Stunde").arg(saat).arg(nummer).arg(jeStunde)));
        }
        bericht = QStringLiteral("Saat %1: %2 Programmstunden; Blöcke je Zug und Stunde: %3; längster Halt %4 s (%5: \"%6\")")
                      .arg(saat)
                      .arg(stunden, 0, 'f', 2)
                      .arg(bloecke.join(QStringLiteral(", ")))
                      .arg(l.laengster / 1000)
                      .arg(l.laengsterZug, l.laengsterGrund);
        z.Aufhoeren();
        clsUhr::Freigeben();
        ordner.reset();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void cleanup()
    {
        z.Aufhoeren();
        clsUhr::Freigeben();
        ordner.reset();
    }

    void zweiStunden()
    {
        quint32 saat = qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SAAT")
                           ? quint32(qEnvironmentVariableIntValue("RALVENTO_PRUEFER_SAAT"))
                           : 4901;
        const qint64 sekunden = qEnvironmentVariableIntValue("RALVENTO_PRUEFER_SEKUNDEN");
        QElapsedTimer uhr;
        uhr.start();
        int laeufe = 0;
        do {
            QString bericht;
            Laufen(saat, bericht);
            if (QTest::currentTestFailed()) {
                qWarning("Dauerbetrieb: Befund mit Saat %u", saat);
                return;
            }
            qInfo("%s", qPrintable(bericht));
            ++saat;
            ++laeufe;
        } while (uhr.elapsed() < sekunden * 1000);
        qInfo("Dauerbetrieb: %d Läufe, %d Programmstunden", laeufe, laeufe * int(DauerLaufzeit / 3600000));
    }
};

RALVENTO_TEST_MAIN(tst_Dauerbetrieb)
#include "tst_Dauerbetrieb.moc"
