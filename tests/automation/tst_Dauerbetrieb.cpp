// The sample project in fully automatic operation on a simulated command
// station whose layout is built from the project's own diagrams
// (clsSimAnlage): three trains with length and decoder momentum run where
// the turnouts on the wire send them, every contact reports whatever
// covers it, either way, and the Intellibox switches one command a second.
// Its station has the RE's rule (a dwell and a dependency with a waiting
// time) and the exit rule of its entry box. The central timer is ticked by
// hand on the frozen program clock at its own rate, the layout moving half
// a second of program time at a time; the program learns what it shows
// within a second (clsAnlagentakt). Half-way, whatever the trains do
// then, the user ends automatic operation: every train under way stops at
// a box its routes led into then. He opens the RE's rule in the station
// editor, changes its dwell and presses OK, saves the project and opens it
// again, and starts the trains anew.
//
// Judged from what the layout and the wire show: no signal passed at stop,
// no turnout moved under a train, no collision, no derailment, nothing
// that moves sent between STOP and GO, no main signal sent the aspect it
// was sent last while the project is open (a command the Märklin
// interface or the Intellibox takes needs no second one). A train standing
// for a minute of
// operating time shows in the status line of "Blockinfos" for its box why
// ("Ausfahrt steht" only with its route out set); one standing longer than
// three minutes must be held by its own station rule, and the status line
// must say so. The user presses STOP and GO now and then; asked after GO
// whether the commands held meanwhile shall go out, he looks at his layout
// and says Yes unless a train stands on a turnout the question names. At
// the end every train has run its share of blocks (counted on the layout,
// box by box).
//
// Now and then, from a generator of its own, the run takes a step at the
// edges of operation (Randschritt): STOP, then the station switched on at its
// own keys; mode 11 and back to 13; mode 10 with a click on a station
// turnout no train covers, and back; a disconnect and a connect. The same
// checks hold throughout.
//
// The trains stand at the start as the user put them when the layout
// locked up (Aufstellung Fall1 and Fall2), or in three of the four boxes of
// the loop through Gleis 1 in an order from the seed. Random from the seed
// beside that: the new dwell, the STOP and GO pauses of the user, and the
// trains' lengths.
//
// A run prints its figures (blocks per train and hour, the longest stand
// and its reason). RALVENTO_PRUEFER_SAAT sets the first seed and
// RALVENTO_PRUEFER_SEKUNDEN lets it run new seeds for that long, two hours
// of program time each, on both command stations in turn
// (tools/pruefer.sh betrieb).

// Testteile: 5

#include "Anlagentakt.h"
#include "Beispielprojekt.h"
#include "Leitungsbefehle.h"
#include "Stationstakt.h"
#include "Testumgebung.h"
#include "clsTestZentralen.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "automation/clsKontakt.h"
#include "automation/clsRueckmeldung.h"
#include "automation/clsSperrZug.h"
#include "automation/colRueckmeldungen.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "drivers/common/clsTreiberLader.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/clsFsSchritt.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/clsWeichenadresse.h"
#include "interlocking/clsWeichensteuerung.h"
#include "interlocking/colWeichenadressen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "stations/clsBFZug.h"
#include "stations/clsBahnhof.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "stations/colBFZuege.h"
#include "stations/colKZuege.h"
#include "stations/ui/frmZugBein.h"
#include "trains/clsZug.h"
#include "trains/clsVzZug.h"
#include "trains/clsZugLok.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugLoks.h"
#include "trains/colVzZugliste.h"
#include "trains/colZuege.h"
#include "trains/ui/frmZugBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Program time per tick, and how often the station is read at the least.
constexpr qint64 DauerSchritt = 500;
constexpr qint64 DauerLesetakt = 1000;
// The length of a run of new seeds, and the longest stand no own rule
// explains.
constexpr qint64 DauerLaufzeit = 2 * 3600 * 1000;
constexpr qint64 Standgrenze = 180 * 1000;
// A train standing this long shows why in "Blockinfos".
constexpr qint64 Zeigegrenze = 60 * 1000;
// Blocks each train runs at the least per hour of program time.
constexpr double BloeckeJeStunde = 20;

const QStringList DauerZuege{QStringLiteral("IC 2019"), QStringLiteral("RB 4711"), QStringLiteral("RE 7")};

// Where the trains stand at the start: as the user put them in the runs
// that locked up (all started: IC 2019 in E1, RB 4711 in B1, RE 7 in B2; and
// IC 2019 in B1, RB 4711 in R1, RE 7 in B2, RE 7 started first), or by the
// seed.
enum class Aufstellung { Fall1, Fall2, Saat };

}

class tst_Dauerbetrieb : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    std::unique_ptr<QTemporaryDir> ordner;
    std::unique_ptr<clsAnlagentakt> takt;
    bool maerklin = true;
    // Every change of the state printed (RALVENTO_PRUEFER_PROTOKOLL).
    const bool m_protokoll = qEnvironmentVariableIsSet("RALVENTO_PRUEFER_PROTOKOLL");
    // The draws of the edge paths (Randfall) and of the edge steps with
    // the routes as they are set (Randschritt), each from a generator of
    // its own so that the user's STOP and GO keep their places from the
    // seed.
    QRandomGenerator m_rand;
    std::unique_ptr<QRandomGenerator> m_randfall;
    // The draws of the steps through the question after GO (GoFrage) and
    // what the user does with a route whose commands it dropped.
    std::unique_ptr<QRandomGenerator> m_randgo;
    // The route set last that GoFrage was drawn for, and whether it is
    // drawn for at all.
    QPointer<clsFarhrstasse> m_frisch;
    bool m_goFrage = false;
    QString m_zuletzt;

    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsSimulatorPersoenlichkeit& Station() const { return z.Station(maerklin); }

    // The layout's state, read under the station's lock.
    template <class T>
    T Anlage(const std::function<T(clsSimAnlage&)>& f) const
    {
        return z.MitAnlage<T>(maerklin, f);
    }
    double Ist(int lok) const { return Anlage<double>([lok](clsSimAnlage& a) { return a.Istfahrstufe(lok); }); }
    // The step the station was last told for the locomotive.
    double Soll(int lok) const { return Anlage<double>([lok](clsSimAnlage& a) { return a.Sollfahrstufe(lok); }); }
    QStringList Befunde() const { return Anlage<QStringList>([](clsSimAnlage& a) { return a.Befunde(); }); }

    clsGleisbild* Bild(const QString& caption) { return Beispielprojekt::Bild(A(), caption); }
    clsZugbox* Box(const QString& name) { return Beispielprojekt::Box(A(), name); }
    QString Name(const clsZugbox* box) { return Beispielprojekt::Name(A(), box); }
    // The box a cell of the layout ("Bahnhof (13,1)") belongs to, or "";
    // its signal's cell counts to it (a train stopped by the contact there
    // stands in the box); with davor the cell in front of it too, where its
    // entry contact lies.
    static QString BoxVonZelle(const QString& zelle, bool davor = false)
    {
        for (const Beispielprojekt::Zelle& c : Beispielprojekt::Boxen)
            for (int i = davor ? -1 : 0; i < 4; ++i)
                if (zelle == QStringLiteral("%1 (%2,%3)").arg(QString::fromUtf8(c.bild)).arg(c.x + i).arg(c.y))
                    return QString::fromUtf8(c.name);
        return QString();
    }
    clsElemente* BfElement() { return Bild(QStringLiteral("Bahnhof"))->Elemente()->Item(colElemente::Schluessel(0, 3)); }
    clsBahnhof* Bf() { return BfElement()->Bahnhof(); }
    clsZug* Zug(const QString& nummer) { return Beispielprojekt::Zug(A(), nummer); }
    int Lok(clsZug* zug)
    {
        for (clsZugLok* l : *zug->ZugLoks())
            if (l->Lok())
                return l->Lok()->Adresse();
        return 0;
    }

    // The project copied from the repository into a temporary folder and
    // opened.
    void Oeffnen() { Geoeffnet(Beispielprojekt::Oeffnen(A(), ordner->path())); }
    // The project opened: it loaded whole, its boxes and trains are there.
    void Geoeffnet(const QStringList& ladefehler)
    {
        QVERIFY2(ladefehler.isEmpty(), qPrintable(ladefehler.join(QLatin1Char('|'))));
        for (const Beispielprojekt::Zelle& c : Beispielprojekt::Boxen)
            QVERIFY2(Box(QString::fromUtf8(c.name)), c.name);
        for (const QString& nummer : DauerZuege)
            QVERIFY2(Zug(nummer) && Lok(Zug(nummer)), qPrintable(nummer));
    }

    // What the run has seen.
    struct Stand
    {
        qint64 seit = -1;       // operating time the train came to a stand, ms
        bool gezeigt = false;   // its status line looked at
        QString grund;          // what its box said at its end
    };
    struct Lauf
    {
        QHash<QString, int> bloecke;   // by train number
        QHash<QString, QString> box;   // the box each train's head was in last
        QHash<QString, Stand> staende;
        // The trains the user has set going.
        QSet<QString> gestartet;
        qint64 laengster = 0;
        QString laengsterZug;
        QString laengsterGrund;
        // The wire: stopped by a STOP byte until GO; the main signal
        // addresses and the output last sent to each.
        bool angehalten = false;
        QSet<int> signale;
        QHash<int, int> signalAusgang;
        int signalbefehle = 0;
        // The step last told each locomotive, and whether the last change
        // told it slower (braking).
        QHash<int, double> soll;
        QSet<int> bremst;
        // STOP and GO by the user; the questions after GO, and those he
        // answered Yes.
        int stops = 0;
        int fragen = 0;
        int ja = 0;
        // The edge paths and steps taken (Randfall, Randschritt), by kind.
        QHash<QString, int> randfaelle;
    };

    qint64 Betrieb() const { return QDateTime(QDate(2024, 5, 17), QTime(10, 0)).msecsTo(clsUhr::BetriebszeitGenau()); }

    // The status line of "Blockinfos" for a box, as the dialog shows it.
    QString Status(clsZugbox* box) { return Beispielprojekt::Blockinfostatus(box); }

    // The state of the run for a finding: each train's box, its route out,
    // what its box says, its leading locomotive's target and present speed;
    // the set routes, the delayed departures; the layout's trains.
    QString Zustand()
    {
        QStringList z;
        for (const QString& nummer : DauerZuege) {
            clsZug* zug = Zug(nummer);
            clsZugbox* box = zug->ZugBox();
            QString nach;
            for (const Beispielprojekt::Zelle& c : Beispielprojekt::Boxen)
                if (box && Box(QString::fromUtf8(c.name))->StartBox() == box)
                    nach = QString::fromUtf8(c.name);
            z << QStringLiteral("%1 in %2 nach %3, \"%4\"")
                     .arg(nummer, Name(box), nach, box ? box->Wartegrund() : QString());
        }
        for (const QString& nummer : DauerZuege)
            if (clsLok* lok = Zug(nummer)->ZugLoks()->FuehrendeLok())
                z << QStringLiteral("%1: Lok soll %2, ist %3, von Hand %4")
                         .arg(nummer)
                         .arg(lok->SollSpeed())
                         .arg(lok->IstSpeed())
                         .arg(Zug(nummer)->Handgesteuert());
        for (clsFarhrstasse* r : *A()->Fahrstrassen()->Fahrstrassenliste())
            if (r->Eingetragen())
                z << QStringLiteral("Fahrstraße %1 für %2, frei %3, Signal %4, Halt \"%5\"%6")
                         .arg(r->Key(), r->Zug() ? r->Zug()->Zugnummer() : QString())
                         .arg(r->Frei())
                         .arg(r->Startsignal() ? r->Startsignal()->Stellung() : -1)
                         .arg(r->Haltgrund(),
                              QStringList({r->Stellhindernis(), r->Sperrhalt(), r->Verworfen()})
                                  .join(QLatin1Char(' '))
                                  .trimmed()
                                  .prepend(QLatin1Char(' ')));
        if (clsZugVerzoegerung* vz = A()->Zugverwaltung()->ZugVerzoegerung())
            for (clsVzZug* v : *vz->VzZugliste())
                z << QStringLiteral("Abfahrt %1 um %2 (%3)")
                         .arg(v->Key(), v->Abfahrzeit().toString(), v->Zug() ? QStringLiteral("Zug da") : QStringLiteral("Zug fort"));
        z << Anlage<QString>([](clsSimAnlage& a) { return a.Zustand(); }).split(QLatin1Char('\n'));
        // The last three questions asked (the one after GO answered as in
        // GoDruecken, the others with the default button).
        const QStringList fragen = this->z.dialoge->Meldungen();
        for (qsizetype i = qMax<qsizetype>(0, fragen.size() - 3); i < fragen.size(); ++i)
            z << QStringLiteral("Meldung %1: \"%2\"").arg(i + 1).arg(QString(fragen.at(i)).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return z.join(QStringLiteral("; "));
    }

    // The checks after a tick; counts blocks and stands.
    void Pruefen(Lauf& l, bool staendeZaehlen)
    {
        // What the layout suffered.
        const QStringList befunde = Befunde();
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(QLatin1Char('|')) + QStringLiteral(". ") + Zustand()));
        // What went out on the wire.
        const QList<QByteArray> befehle = maerklin ? z.m->m.BefehleNehmen() : z.ib->ib.BefehleNehmen();
        if (m_protokoll)
            for (const QByteArray& b : befehle)
                qInfo("%lld s: an der Zentrale %s", Betrieb() / 1000, b.toHex(' ').constData());
        const QStringList imHalt = Leitungsbefehle::ImNothalt(befehle, maerklin, l.angehalten);
        QVERIFY2(imHalt.isEmpty(), qPrintable(QStringLiteral("Im Nothalt gesendet: ") + imHalt.join(QLatin1Char('|'))));
        for (const QByteArray& b : befehle) {
            int adresse = -1, ausgang = -1;
            if (maerklin && b.size() == 2 && (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34)) {
                adresse = quint8(b.at(1));
                ausgang = quint8(b.at(0)) == 33 ? 1 : 0;
            } else if (!maerklin && b.size() == 4 && b.at(0) == 'x' && quint8(b.at(1)) == 0x90
                       && (quint8(b.at(3)) & 0x40)) {
                adresse = quint8(b.at(2)) + 256 * (quint8(b.at(3)) & 7);
                ausgang = (quint8(b.at(3)) & 0x80) ? 1 : 0;
            }
            if (!l.signale.contains(adresse))
                continue;
            ++l.signalbefehle;
            QVERIFY2(l.signalAusgang.value(adresse, -1) != ausgang,
                     qPrintable(QStringLiteral("Signal %1 bekommt %2 zum zweiten Mal. ").arg(adresse)
                                    .arg(ausgang ? QStringLiteral("Fahrt") : QStringLiteral("Halt"))
                                + Zustand()));
            l.signalAusgang.insert(adresse, ausgang);
        }

        const qint64 jetzt = Betrieb();
        for (const QString& nummer : DauerZuege) {
            clsZug* zug = Zug(nummer);
            const int lok = Lok(zug);
            // In one box at most.
            int boxen = 0;
            for (const Beispielprojekt::Zelle& c : Beispielprojekt::Boxen)
                boxen += Box(QString::fromUtf8(c.name))->Zug() == zug;
            QVERIFY2(boxen <= 1, qPrintable(nummer));
            // A block is run when the train's head comes into another box.
            const QStringList zellen = Anlage<QStringList>([lok](clsSimAnlage& a) { return a.Zellen(lok); });
            const QString box = zellen.isEmpty() ? QString() : BoxVonZelle(zellen.first());
            if (!box.isEmpty() && box != l.box.value(nummer)) {
                if (!l.box.value(nummer).isEmpty())
                    ++l.bloecke[nummer];
                l.box.insert(nummer, box);
            }

            Stand& s = l.staende[nummer];
            if (Ist(lok) > 0 || !staendeZaehlen || !l.gestartet.contains(nummer)) {
                s.seit = -1;
                continue;
            }
            if (s.seit < 0) {
                s.seit = jetzt;
                s.gezeigt = false;
                s.grund.clear();
            }
            const qint64 dauer = jetzt - s.seit;
            clsZugbox* zugbox = zug->ZugBox();
            if (dauer > Zeigegrenze && !s.gezeigt) {
                // Standing for a while, the train shows why; "Ausfahrt
                // steht" only with its route out set.
                s.gezeigt = true;
                QVERIFY2(zugbox, qPrintable(QStringLiteral("%1 steht %2 s in keiner Box. ").arg(nummer).arg(dauer / 1000)
                                            + Zustand()));
                const QString status = Status(zugbox);
                QVERIFY2(!status.isEmpty() && (status != QStringLiteral("Ausfahrt steht") || zugbox->Zielbox()),
                         qPrintable(QStringLiteral("%1 steht %2 s in %3, \"Blockinfos\" zeigt \"%4\". ")
                                        .arg(nummer)
                                        .arg(dauer / 1000)
                                        .arg(Name(zugbox), status)
                                    + Zustand()));
            }
            // What it waits for: the last reason its box gave while it
            // stood, or its route out, set at last.
            const QString grundJetzt = zugbox ? zugbox->Wartegrund() : QString();
            if (!grundJetzt.isEmpty())
                s.grund = grundJetzt;
            else if (zugbox && zugbox->Zielbox() && !s.grund.contains(QStringLiteral("Ausfahrt steht")))
                s.grund = (s.grund.isEmpty() ? QString() : s.grund + QStringLiteral(", dann: "))
                          + QStringLiteral("Ausfahrt steht");
            if (dauer > l.laengster) {
                l.laengster = dauer;
                l.laengsterZug = nummer;
                l.laengsterGrund = s.grund;
            }
            if (dauer > Standgrenze) {
                // Only its own rule keeps it this long, and the box says so.
                const bool eigeneRegel = grundJetzt.startsWith(QStringLiteral("Wartet im Bahnhof"))
                                         || grundJetzt.startsWith(QStringLiteral("Aufenthalt bis"));
                QVERIFY2(eigeneRegel, qPrintable(QStringLiteral("%1 steht %2 s in %3: \"%4\". ")
                                                     .arg(nummer)
                                                     .arg(dauer / 1000)
                                                     .arg(Name(zugbox), grundJetzt)
                                                 + Zustand()));
                QCOMPARE(Status(zugbox), grundJetzt);
            }
        }
    }

    // GO, by a user who looks at his layout: asked whether the turnout and
    // signal commands held during the stop shall go out after all, he says
    // Yes when no train stands on a turnout the question names, else No;
    // with wahl he says No at random too (its draw only when asked).
    void GoDruecken(Lauf& l, QRandomGenerator* wahl = nullptr)
    {
        ++l.stops;
        QStringList belegt;
        if (clsWeichensteuerung* weichen = A()->Senden() ? A()->Senden()->Weichensteuerung() : nullptr)
            for (const QString& nummer : DauerZuege) {
                const int lok = Lok(Zug(nummer));
                for (int adresse : Anlage<QList<int>>([lok](clsSimAnlage& a) { return a.Weichen(lok); }))
                    for (bool ausgang : {false, true})
                        belegt << QStringLiteral("   ") + weichen->Schaltungsname(qint16(adresse), ausgang)
                                      + QLatin1Char('\n');
            }
        z.dialoge->Beantworter = [this, belegt, &l, wahl](const QString& text) -> std::optional<clsDialoge::Antwort> {
            if (!text.contains(QStringLiteral("Sollen die Befehle jetzt gesendet werden?")))
                return std::nullopt;
            ++l.fragen;
            const bool nein = wahl && wahl->bounded(2) == 0;
            bool aufWeiche = false;
            for (const QString& zeile : belegt)
                aufWeiche = aufWeiche || text.contains(zeile);
            const bool ja = !aufWeiche && !nein;
            if (m_protokoll)
                qInfo("%lld s: %s: %s", Betrieb() / 1000, ja ? "Ja" : "Nein",
                      qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            if (wahl)
                ++l.randfaelle[ja ? QStringLiteral("GO-Frage, Ja")
                                  : (aufWeiche ? QStringLiteral("GO-Frage, Nein (Zug auf Weiche)")
                                               : QStringLiteral("GO-Frage, Nein"))];
            if (!ja)
                return clsDialoge::Nein;
            ++l.ja;
            return clsDialoge::Ja;
        };
        z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        z.dialoge->Beantworter = nullptr;
    }

    // Ticks for so long, checking after each tick; false when a check
    // failed. Each tick waits for the station's read that is due, as in
    // operation, but a stopped Märklin interface's (it is not read).
    bool Ticken(Lauf& l, int takte, bool gestoppt = false)
    {
        for (int i = 0; i < takte; ++i) {
            takt->Takt(!gestoppt || !maerklin);
            Pruefen(l, false);
            if (QTest::currentTestFailed())
                return false;
        }
        return true;
    }

    // The edge paths of operation, now and then, each where it can be
    // taken: automatic operation left for the stations (8) or direct
    // switching (10) while the station still works through a route just
    // set, and taken up again; STOP while a route's switchings are still
    // on their way, ended on the Intellibox by its power switched on at
    // the station itself; STOP while a train runs between its boxes, and
    // "Ausfahrt ist erfolgt" pressed for it in "Blockinfos" (refused: its
    // route stays). The checks of every tick hold throughout.
    void Randfall(Lauf& l, QRandomGenerator& rand)
    {
        clsFarhrstasse* frisch = nullptr;
        clsFarhrstasse* unterwegs = nullptr;
        for (clsFarhrstasse* route : *A()->Fahrstrassen()->Fahrstrassenliste()) {
            if (route->Aufgeloest() || !route->Zug())
                continue;
            if (!route->Frei())
                frisch = route;
            if (Ist(Lok(route->Zug())) > 0 && route->Haltgrund().isEmpty())
                unterwegs = route;
        }
        // One of the paths that can be taken now.
        QList<int> faelle;
        if (frisch)
            faelle << 0 << 1;
        if (unterwegs && unterwegs->StartElement() && unterwegs->StartElement()->ZugBox())
            faelle << 2;
        if (faelle.isEmpty())
            return;
        const int fall = faelle.at(rand.bounded(int(faelle.size())));
        if (fall == 0) {
            const qint16 modus = rand.bounded(2) ? 8 : 10;
            ++l.randfaelle[QStringLiteral("13 nach %1").arg(modus)];
            if (m_protokoll)
                qInfo("%lld s: Modus %d, Fahrstraße gerade gestellt", Betrieb() / 1000, int(modus));
            A()->setModus(modus);
            if (!Ticken(l, 10 + rand.bounded(50)))
                return;
            A()->setModus(13);
        } else if (fall == 1) {
            ++l.randfaelle[QStringLiteral("STOP mit wartenden Befehlen")];
            if (m_protokoll)
                qInfo("%lld s: STOP mit wartenden Befehlen", Betrieb() / 1000);
            z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
            if (!Ticken(l, 10 + rand.bounded(30), true))
                return;
            if (maerklin) {
                GoDruecken(l);
                return;
            }
            // Power on at the Intellibox itself: the layout goes as after GO.
            // The driver asks the station for its state with its reads, a
            // few hundredths of a second apart: the layout's time waits
            // until the program has heard it, however long the busy
            // machine makes that.
            ++l.stops;
            z.ib->ib.Taste(true);
            l.angehalten = false;
            const bool weiter = Stationstakt::Warten(&z.Station(false), [this] { return !z.Router()->Angehalten(); });
            Pruefen(l, false);
            QVERIFY2(weiter, qPrintable(QStringLiteral("Eingeschaltet an der Zentrale, aber weiter NOTHALT. ") + Zustand()));
        } else {
            ++l.randfaelle[QStringLiteral("Ausfahrt ist erfolgt im NOTHALT")];
            if (m_protokoll)
                qInfo("%lld s: Ausfahrt ist erfolgt im NOTHALT", Betrieb() / 1000);
            const QString key = unterwegs->Key();
            clsElemente* start = unterwegs->StartElement();
            z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
            if (!Ticken(l, 4, true))
                return;
            // Released meanwhile by its last contact (the train rolled on
            // to it): nothing to press.
            if (!A()->Fahrstrassen()->Fahrstrassenliste()->Item(key)) {
                GoDruecken(l);
                return;
            }
            {
                frmZugBox dialog;
                dialog.setGleisbild(start->ParentGBild());
                dialog.setElement(start);
                if (auto* knopf = dialog.findChild<QToolButton*>(QStringLiteral("cmdAusfahrtFertig")); knopf && knopf->isEnabled())
                    knopf->click();
            }
            QVERIFY2(A()->Fahrstrassen()->Fahrstrassenliste()->Item(key),
                     qPrintable(QStringLiteral("\"Ausfahrt ist erfolgt\" im NOTHALT angenommen. ") + Zustand()));
            if (!Ticken(l, 4, true))
                return;
            GoDruecken(l);
        }
    }

    // Ticks for so much operating time, checking after each tick; the
    // user stops and goes on now and then.
    void Fahren(Lauf& l, qint64 bis, QRandomGenerator& zufall)
    {
        while (Betrieb() < bis) {
            if (m_rand.bounded(200) == 0) {
                Randfall(l, m_rand);
                if (QTest::currentTestFailed())
                    return;
            }
            if (zufall.bounded(1500) == 0) {
                // STOP for up to a minute: nothing counts meanwhile, the
                // operating time stands still.
                z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
                if (m_protokoll)
                    qInfo("%lld s: STOP", Betrieb() / 1000);
                const int takte = 10 + zufall.bounded(110);
                for (int i = 0; i < takte; ++i) {
                    takt->Takt(!maerklin);
                    Pruefen(l, false);
                    if (QTest::currentTestFailed())
                        return;
                }
                GoDruecken(l);
            }
            if (m_randfall && m_randfall->bounded(1200) == 0) {
                Randschritt(l);
                if (QTest::currentTestFailed())
                    return;
            }
            // Now and then right after a route was set (once for each).
            if (clsFarhrstasse* frisch = m_goFrage ? Frisch() : nullptr; frisch && frisch != m_frisch) {
                m_frisch = frisch;
                if (m_randgo->bounded(2) == 0)
                    GoFrage(l);
                if (QTest::currentTestFailed())
                    return;
            }
            takt->Takt();
            for (const QString& nummer : DauerZuege) {
                const int lok = Lok(Zug(nummer));
                const double jetzt = Soll(lok);
                if (jetzt < l.soll.value(lok))
                    l.bremst.insert(lok);
                else if (jetzt > l.soll.value(lok))
                    l.bremst.remove(lok);
                l.soll.insert(lok, jetzt);
            }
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

    // Whether every train stands, told to stand.
    bool AlleStehen()
    {
        for (const QString& nummer : DauerZuege)
            if (Ist(Lok(Zug(nummer))) > 0 || Soll(Lok(Zug(nummer))) > 0)
                return false;
        return true;
    }

    // Ticks in a step at the edges, checking after each (nothing counts as
    // standing meanwhile).
    void Schritte(Lauf& l, int n, bool lesen)
    {
        for (int i = 0; i < n && !QTest::currentTestFailed(); ++i) {
            takt->Takt(lesen);
            if (m_protokoll)
                qInfo("%lld s: %s%s", Betrieb() / 1000, z.Router()->Angehalten() ? "NOTHALT; " : "",
                      qPrintable(Zustand()));
            Pruefen(l, false);
        }
    }

    // The contacts the program knows as occupied.
    QList<bool> Kontakte()
    {
        QList<bool> b;
        for (qint16 n = 1; n <= 24; ++n)
            b << z.Router()->EingangGesetzt(n);
        return b;
    }

    // Whether a train runs.
    bool Faehrt()
    {
        for (const QString& nummer : DauerZuege)
            if (Ist(Lok(Zug(nummer))) > 0)
                return true;
        return false;
    }

    // Whether the station would run no train faster than the program wants
    // it now: a train the program told to go slower or to stop while a stop
    // held the command (it reached a contact meanwhile) would run on at the
    // speed the station kept, past its braking point or its signal.
    bool WieGewollt()
    {
        for (const QString& nummer : DauerZuege) {
            clsZug* zug = Zug(nummer);
            clsLok* lok = zug->ZugLoks()->FuehrendeLok();
            if (Soll(Lok(zug)) > (lok ? double(lok->SollSpeed()) : 0.0))
                return false;
        }
        return true;
    }

    // Whether a train brakes: it was last told to go slower and still runs.
    bool Bremst(const Lauf& l) const
    {
        for (const int lok : std::as_const(l.bremst))
            if (Ist(lok) > 0)
                return true;
        return false;
    }

    // The go or stop key at the station itself.
    void Taste(bool go)
    {
        if (maerklin)
            z.m->m.Taste(go);
        else
            z.ib->ib.Taste(go);
    }

    // A route of a train set and not yet free on the layout (its switchings
    // on their way or their reports awaited); none when there is none.
    clsFarhrstasse* Frisch()
    {
        for (clsFarhrstasse* route : *A()->Fahrstrassen()->Fahrstrassenliste())
            if (!route->Aufgeloest() && route->Zug() && !route->Frei())
                return route;
        return nullptr;
    }

    // A contact of the layout that no train covers, no route waits for and
    // the program knows free, one at random; 0 when there is none.
    int FreierKontakt()
    {
        QSet<int> ausgenommen;
        for (const QString& nummer : DauerZuege) {
            const int lok = Lok(Zug(nummer));
            for (int k : Anlage<QList<int>>([lok](clsSimAnlage& a) { return a.Kontakte(lok); }))
                ausgenommen.insert(k);
        }
        for (clsRueckmeldung* r : *z.Router()->Rueckmeldungen())
            ausgenommen.insert(r->Nummer());
        QList<int> kontakte;
        for (clsGleisbild* gb : *A()->Gleisbilder())
            for (clsElemente* e : *gb->Elemente())
                if (clsKontakt* k = e->Kontakt(); k && k->Angeschlossen()) {
                    const qint16 n = k->Rueckmeldenummer();
                    if (!ausgenommen.contains(n) && !kontakte.contains(n) && !z.Router()->EingangGesetzt(n))
                        kontakte << n;
                }
        std::sort(kontakte.begin(), kontakte.end());
        return kontakte.isEmpty() ? 0 : kontakte.at(int(m_randgo->bounded(int(kontakte.size()))));
    }

    // A set route whose commands were dropped after a stop: its signal at
    // stop until it is set anew; none when there is none.
    clsFarhrstasse* VerworfeneFahrstrasse()
    {
        for (clsFarhrstasse* route : *A()->Fahrstrassen()->Fahrstrassenliste())
            if (route->Eingetragen() && !route->Aufgeloest() && !route->Verworfen().isEmpty())
                return route;
        return nullptr;
    }

    // STOP right after a route was set, its switchings still on their way
    // (held from the STOP on); the layout reports a contact during the
    // stop: while a train runs, switched on at the station's own keys for a
    // moment, until the first contact changes, and off again before any
    // read of the program could tell it (only the contacts tell), a few
    // times, as long as the station would run no train faster than the
    // program wants it (so no train runs further than the program lets it);
    // else a contact no train covers and no route waits for reports
    // occupied and free again (a wagon pushed over it by hand). Then GO in
    // the program: asked whether the held commands shall go out, the user
    // says Yes or No at random (No while a train stands on a turnout the
    // question names). With a route whose commands were dropped then, at
    // once, while every train still stands after the stop, he does nothing
    // more; or opens the project again or another one (a copy of it) and
    // sets the trains going anew; or clicks one of its turnouts in direct
    // switching (mode 10) and goes back to automatic operation. The checks
    // of every tick hold throughout; afterwards the trains go on without a
    // hand.
    void GoFrage(Lauf& l)
    {
        if (!Frisch() || z.Router()->Angehalten())
            return;
        const bool fahren = Faehrt() && WieGewollt();
        ++l.randfaelle[fahren ? QStringLiteral("STOP mit wartenden Befehlen, Zug fährt an der Zentrale weiter")
                              : QStringLiteral("STOP mit wartenden Befehlen, Kontakt von Hand")];
        if (m_protokoll)
            qInfo("%lld s: STOP mit wartenden Befehlen", Betrieb() / 1000);
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        Schritte(l, 2 + int(m_randgo->bounded(4)), true);
        if (fahren) {
            const int runden = 1 + int(m_randgo->bounded(4));
            for (int r = 0; r < runden && WieGewollt() && !QTest::currentTestFailed(); ++r) {
                // On and off between two reads: the drivers work on this
                // thread, so none comes between.
                Taste(true);
                for (int i = 0; i < 400 && !Station().Ungelesen(); ++i)
                    Station().Fortschreiten(50);
                Taste(false);
                if (m_protokoll)
                    qInfo("%lld s: an der Zentrale kurz eingeschaltet", Betrieb() / 1000);
                Schritte(l, 3, true);
            }
        } else if (const int kontakt = FreierKontakt(); kontakt > 0) {
            if (m_protokoll)
                qInfo("%lld s: Kontakt %d von Hand", Betrieb() / 1000, kontakt);
            for (const bool belegt : {true, false}) {
                if (maerklin)
                    z.m->m.Kontakt(kontakt, belegt);
                else
                    z.ib->ib.Kontakt(kontakt, belegt);
                Stationstakt::Warten(&Station(), [&] { return z.Router()->EingangGesetzt(qint16(kontakt)) == belegt; });
                Schritte(l, 1 + int(m_randgo->bounded(3)), true);
            }
        }
        if (QTest::currentTestFailed())
            return;
        // The program stays stopped until GO.
        QVERIFY2(z.Router()->Angehalten(), qPrintable(QStringLiteral("Ohne GO weiter. ") + Zustand()));
        GoDruecken(l, m_randgo.get());
        clsFarhrstasse* verworfen = VerworfeneFahrstrasse();
        if (!verworfen)
            return;
        ++l.randfaelle[QStringLiteral("Fahrstraße verworfen")];
        if (m_protokoll)
            qInfo("%lld s: verworfen: %s", Betrieb() / 1000, qPrintable(verworfen->Key()));
        const int weiter = int(m_randgo->bounded(8));
        if (weiter >= 5)
            ProjektNeuOeffnen(l);
        else if (weiter >= 2)
            VerworfeneWeicheKlicken(l, verworfen);
    }

    // "Projekt öffnen" while every train stands, on the layout and in the
    // program, wholly in the box that holds it (what the project saves of
    // them is where they stand): the same project, saved as the program
    // asks, or another one, a copy of it saved before; then the trains he
    // had set going set going anew in automatic operation.
    void ProjektNeuOeffnen(Lauf& l)
    {
        for (const QString& nummer : DauerZuege) {
            const int lok = Lok(Zug(nummer));
            const QStringList zellen = Anlage<QStringList>([lok](clsSimAnlage& a) { return a.Zellen(lok); });
            const QString box = zellen.isEmpty() ? QString() : BoxVonZelle(zellen.first());
            const clsLok* fuehrend = Zug(nummer)->ZugLoks()->FuehrendeLok();
            bool ganz = !box.isEmpty() && Box(box)->Zug() == Zug(nummer) && Ist(lok) == 0 && fuehrend
                        && fuehrend->IstSpeed() == 0 && fuehrend->SollSpeed() == 0;
            for (const QString& zelle : zellen)
                ganz = ganz && BoxVonZelle(zelle) == box;
            if (!ganz) {
                ++l.randfaelle[QStringLiteral("Fahrstraße verworfen, nicht geöffnet: ein Zug fährt oder steht zwischen den Boxen")];
                return;
            }
        }
        const bool anderes = m_randgo->bounded(2) == 1;
        ++l.randfaelle[anderes ? QStringLiteral("Fahrstraße verworfen, anderes Projekt geöffnet")
                               : QStringLiteral("Fahrstraße verworfen, Projekt wieder geöffnet")];
        if (m_protokoll)
            qInfo("%lld s: Projekt öffnen (%s)", Betrieb() / 1000, anderes ? "anderes" : "dasselbe");
        QString pfad = A()->Pfad();
        std::unique_ptr<QTemporaryDir> neu;
        if (anderes) {
            A()->Speichern(pfad);
            QVERIFY(A()->Gespeichert());
            neu = std::make_unique<QTemporaryDir>();
            const QDir alt = QFileInfo(pfad).dir();
            for (const QString& datei : alt.entryList(QDir::Files))
                QVERIFY(QFile::copy(alt.filePath(datei), QDir(neu->path()).filePath(datei)));
            pfad = QDir(neu->path()).filePath(QFileInfo(pfad).fileName());
        }
        const QStringList vorher = Inhalt();
        // The locomotives shown moving stopped, the project saved, as the
        // program asks.
        z.dialoge->Beantworter = [](const QString& text) -> std::optional<clsDialoge::Antwort> {
            if (text.contains(QStringLiteral("Sollen sie angehalten werden"))
                || text.contains(QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?")))
                return clsDialoge::Ja;
            return std::nullopt;
        };
        z.dialoge->AntworteDatei(pfad);
        z.fenster->Schaltflaeche(QStringLiteral("ÖffneProjekt"))->trigger();
        z.dialoge->Beantworter = nullptr;
        QCOMPARE(z.dialoge->Offen(), 0);
        QCOMPARE(QFileInfo(A()->Pfad()).canonicalFilePath(), QFileInfo(pfad).canonicalFilePath());
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System"))
                gb->Anzeigen();
        Geoeffnet(A()->Ladefehler());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Inhalt(), vorher);
        // The other project is the one open from here on.
        if (neu)
            ordner = std::move(neu);
        // Opened again, the program knows no aspect on the layout.
        l.signalAusgang.clear();
        A()->setModus(13);
        for (auto& s : l.staende)
            s.seit = -1;
        for (const QString& nummer : DauerZuege)
            if (l.gestartet.contains(nummer))
                Losfahren(l, nummer);
    }

    // Direct switching (mode 10) with a click on a turnout of a route whose
    // commands were dropped, one a dropped command was for where there is
    // one, that no train covers, while the route's train stands; then back
    // to automatic operation.
    void VerworfeneWeicheKlicken(Lauf& l, clsFarhrstasse* route)
    {
        clsWeichensteuerung* weichen = A()->Senden()->Weichensteuerung();
        const QSet<qint16> adressen = route->Stelladressen();
        QSet<int> belegt;
        for (const QString& nummer : DauerZuege) {
            const int lok = Lok(Zug(nummer));
            for (int adresse : Anlage<QList<int>>([lok](clsSimAnlage& a) { return a.Weichen(lok); }))
                belegt.insert(adresse);
        }
        QList<clsElemente*> zellen;
        QList<clsElemente*> verworfen;
        for (clsGleisbild* gb : *A()->Gleisbilder())
            for (clsElemente* e : *gb->Elemente()) {
                if (e->Signalinfo())
                    continue;
                for (const clsWeicheninfo* w : {e->Weicheninfo1(), e->Weicheninfo2()}) {
                    if (!w || !adressen.contains(w->Adresse()) || belegt.contains(w->Adresse()))
                        continue;
                    if (!zellen.contains(e))
                        zellen << e;
                    if (!weichen->Verworfen(w->Adresse()).isEmpty() && !verworfen.contains(e))
                        verworfen << e;
                }
            }
        const QList<clsElemente*>& wahl = verworfen.isEmpty() ? zellen : verworfen;
        // Not while its own train is set going (a click under a train
        // heading for the turnout is the user's own doing).
        const clsLok* lok = route->Zug() ? route->Zug()->ZugLoks()->FuehrendeLok() : nullptr;
        if (wahl.isEmpty() || (lok && (lok->SollSpeed() > 0 || lok->IstSpeed() > 0)))
            return;
        clsElemente* e = wahl.at(int(m_randgo->bounded(int(wahl.size()))));
        ++l.randfaelle[QStringLiteral("Fahrstraße verworfen, Klick im Modus 10")];
        if (m_protokoll)
            qInfo("%lld s: Modus 10, Klick auf %d,%d", Betrieb() / 1000, int(e->x()), int(e->y()));
        A()->setModus(10);
        e->ParentGBild()->Click(e->x(), e->y(), 0, 1);
        Schritte(l, 4, true);
        A()->setModus(13);
    }

    // One step at the edges of operation, with the routes as they are set:
    // the station switched on at its own keys during a STOP (the Märklin
    // interface cannot tell the program, which must stop it again once
    // something moves); automatic operation left for mode 11 and entered
    // again; direct switching (mode 10) with a click on a station turnout
    // no train covers, which releases the route that holds it, and back;
    // the connection taken down and up again. The last two only while
    // every train stands: a click or a disconnect under a running train is
    // the user's own doing.
    void Randschritt(Lauf& l)
    {
        const int art = int(m_randfall->bounded(4));
        static const char* const Arten[] = {"STOP, an der Zentrale eingeschaltet", "13 nach 11 mit Fahrstraßen",
                                            "13 nach 10 mit Klick", "Trennen und Verbinden"};
        // A train that was last told to go slower and still runs brakes.
        bool bremst = false;
        for (const int lok : std::as_const(l.bremst))
            bremst = bremst || Ist(lok) > 0;
        if ((art == 0 && !bremst) || art == 1 || (art > 1 && AlleStehen()))
            ++l.randfaelle[QString::fromUtf8(Arten[art])];
        if (m_protokoll)
            qInfo("%lld s: Randschritt %d", Betrieb() / 1000, art);
        const auto ticken = [&](int n, bool lesen) { Schritte(l, n, lesen); };
        if (art == 0) {
            // Not while a train brakes for a signal at stop: from the go
            // key until the program learns of it the trains run at the
            // speed the station kept, and the Märklin interface tells it
            // only by the next contact a train reaches.
            if (bremst)
                return;
            z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
            ticken(6, true);
            // The contacts the program knows as occupied: one that changes
            // before GO is a report during the stop.
            const auto belegt = [this] { return Kontakte(); };
            const QList<bool> vorher = belegt();
            if (maerklin) {
                z.m->m.Taste(true);
            } else {
                // The driver asks the Intellibox for its state with its
                // reads: the layout's time waits until the program has
                // heard it, however long the busy machine makes that.
                z.ib->ib.Taste(true);
                Stationstakt::Warten(&z.Station(false), [this] { return !z.Router()->Angehalten(); });
            }
            ticken(20 + int(m_randfall->bounded(40)), true);
            if (QTest::currentTestFailed())
                return;
            // The Intellibox told the program, which went on; the Märklin
            // interface's stop holds until GO in the program. Afterwards the
            // trains go on without a hand: the checks of every tick hold
            // (no train stands longer than it may without a reason).
            if (z.Router()->Angehalten()) {
                if (belegt() != vorher)
                    ++l.randfaelle[QStringLiteral("STOP mit Kontaktmeldung, dann GO")];
                GoDruecken(l);
            }
            return;
        }
        if (art == 1) {
            A()->setModus(11);
            ticken(2 + int(m_randfall->bounded(6)), true);
            A()->setModus(13);
            return;
        }
        if (!AlleStehen())
            return;
        if (art == 2) {
            A()->setModus(10);
            ticken(1, true);
            // A train the program set going meanwhile runs now.
            if (!AlleStehen()) {
                A()->setModus(13);
                return;
            }
            clsGleisbild* gb = Bild(QStringLiteral("Bahnhof"));
            const int x = m_randfall->bounded(2) == 0 ? 7 : 10;
            const int adresse = x == 7 ? 10 : 12;
            bool belegt = false;
            for (const QString& nummer : DauerZuege) {
                const int lok = Lok(Zug(nummer));
                belegt = belegt || Anlage<QList<int>>([lok](clsSimAnlage& a) { return a.Weichen(lok); }).contains(adresse);
            }
            if (!belegt && gb)
                gb->Click(qint16(x), 1, 0, 1);
            ticken(4, true);
            A()->setModus(13);
            return;
        }
        z.fenster->Schaltflaeche(QStringLiteral("Disconnect"))->trigger();
        QVERIFY(!z.Router()->Online());
        ticken(4, false);
        z.fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY2(z.Router()->Online(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        // Each connect sets the set routes again, their signals with them.
        l.signalAusgang.clear();
    }

    // A train set going in its box, as a click on its signal.
    void Losfahren(Lauf& l, const QString& nummer)
    {
        l.gestartet.insert(nummer);
        clsZugbox* box = Zug(nummer)->ZugBox();
        QVERIFY2(box, qPrintable(nummer + QStringLiteral(" steht in keiner Box. ") + Zustand()));
        box->setFahrRichtung(1);
        box->Ausfahren(true, nullptr);
    }

    // Automatic operation ended whatever the trains do: each one under way
    // stops at the box its route leads into; one that runs into a box whose
    // route out is set already stops there too, or at the next box once its
    // head has reached the contact in front of that box (it is past the
    // point where it brakes for the box's signal) or has left the box on
    // its route out. Then
    // every train stands for a while, each in a box. A train the station
    // was last told to go slower (braking at its box, its route out set,
    // its start still to come) may stay where it brakes.
    void Anhalten(Lauf& l)
    {
        // The routes of the trains under way, start and target box; the
        // targets and cells of each route out of a box (one set ahead of its
        // train too), as the layout names them.
        QHash<QString, QList<QPair<QString, QString>>> wege;
        QHash<QString, QStringList> zieleAb;
        QHash<QString, QStringList> zellenAb;
        for (clsFarhrstasse* route : *A()->Fahrstrassen()->Fahrstrassenliste()) {
            clsZug* zug = route->Zug();
            clsZugbox* start = route->StartElement() ? route->StartElement()->ZugBox() : nullptr;
            clsZugbox* ziel = route->ZielElement() ? route->ZielElement()->ZugBox() : nullptr;
            const int lok = zug ? Lok(zug) : 0;
            if (zug && start && ziel && Soll(lok) > 0 && !l.bremst.contains(lok))
                wege[zug->Zugnummer()] << qMakePair(Name(start), Name(ziel));
            if (start && ziel)
                zieleAb[Name(start)] << Name(ziel);
            if (start)
                for (clsFsSchritt* schritt : *route->FsSchritte())
                    if (const clsElemente* e = schritt->Element(); e && e->ParentGBild())
                        zellenAb[Name(start)] << QStringLiteral("%1 (%2,%3)")
                                                     .arg(e->ParentGBild()->Caption())
                                                     .arg(e->x())
                                                     .arg(e->y());
        }
        // Where each may stop: the first route's target, and the next one's
        // when the head is in that box already, or on the route out of it.
        QHash<QString, QStringList> ziele;
        for (auto it = wege.cbegin(); it != wege.cend(); ++it) {
            QStringList ziel;
            for (const auto& [start, z] : it.value())
                ziel << z;
            QString erstes;
            for (const auto& [start, z] : it.value())
                if (!ziel.contains(start))
                    erstes = z;
            const int lok = Lok(Zug(it.key()));
            const QStringList zellen = Anlage<QStringList>([lok](clsSimAnlage& a) { return a.Zellen(lok); });
            const QString kopf = zellen.isEmpty() ? QString() : BoxVonZelle(zellen.first(), true);
            // Routes round the loop have no first one: any target then.
            QStringList erlaubt = erstes.isEmpty() ? ziel : QStringList{erstes};
            if (!zellen.isEmpty() && (kopf == erstes || zellenAb.value(erstes).contains(zellen.first())))
                erlaubt << zieleAb.value(erstes);
            ziele.insert(it.key(), erlaubt);
        }
        const QString vorher = Zustand();
        A()->setModus(11);
        QVERIFY2(z.fenster->Panel(QStringLiteral("Status"))->text().startsWith(QStringLiteral("Automatikbetrieb beendet")),
                 qPrintable(z.fenster->Panel(QStringLiteral("Status"))->text()));
        int stillstand = 0;
        const bool steht = takt->Bis([&] {
            Pruefen(l, false);
            bool alle = true;
            for (const QString& nummer : DauerZuege)
                alle = alle && Ist(Lok(Zug(nummer))) == 0;
            stillstand = alle ? stillstand + 1 : 0;
            return stillstand >= 20 || QTest::currentTestFailed();
        }, 2000);
        QVERIFY2(steht, qPrintable(Zustand()));
        for (const QString& nummer : DauerZuege) {
            const int lok = Lok(Zug(nummer));
            const QStringList zellen = Anlage<QStringList>([lok](clsSimAnlage& a) { return a.Zellen(lok); });
            const QString box = zellen.isEmpty() ? QString() : BoxVonZelle(zellen.first());
            QVERIFY2(!box.isEmpty() && Box(box)->Zug() == Zug(nummer),
                     qPrintable(nummer + QStringLiteral(" steht nicht in seiner Box. ") + Zustand()));
            QVERIFY2(!ziele.contains(nummer) || ziele.value(nummer).contains(box),
                     qPrintable(QStringLiteral("%1 fuhr nach %2 und steht in %3. ")
                                    .arg(nummer, ziele.value(nummer).join(QStringLiteral(" oder ")), box)
                                + Zustand() + QStringLiteral(" Beim Ende: ") + vorher));
        }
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
        for (const Beispielprojekt::Zelle& c : Beispielprojekt::Boxen) {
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
    void Laufen(bool aufMaerklin, Aufstellung aufstellung, quint32 saat, qint64 laufzeit, QString& bericht)
    {
        maerklin = aufMaerklin;
        QRandomGenerator zufall(saat);
        // The edge paths draw from their own sequences: the rest of the
        // seed's run stays as it was drawn before them.
        m_rand.seed(saat ^ 0x5a17u);
        m_randfall = std::make_unique<QRandomGenerator>(saat * 7919u + 77u);
        m_randgo = std::make_unique<QRandomGenerator>(saat * 104729u + 4711u);
        m_goFrage = true;
        ordner = std::make_unique<QTemporaryDir>();
        const QStringList fehlend = Beispielprojekt::Kopieren(ordner->path());
        QVERIFY2(fehlend.isEmpty(), qPrintable(fehlend.join(QLatin1Char('|'))));
        QVERIFY(z.SimulatorenNeu());
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 0, 0)));
        // The drivers pace their turnout commands by the program clock.
        clsTreiberLader::setUhr([] { return clsUhr::Jetzt().toSecsSinceEpoch(); });
        z.Anfangen();
        Oeffnen();
        if (QTest::currentTestFailed())
            return;
        A()->Settings()->setSoftwareZugHalt(true);

        // Where the trains stand.
        QHash<QString, QString> boxVon;
        if (aufstellung == Aufstellung::Fall1) {
            boxVon = {{QStringLiteral("IC 2019"), QStringLiteral("E1")},
                      {QStringLiteral("RB 4711"), QStringLiteral("B1")},
                      {QStringLiteral("RE 7"), QStringLiteral("B2")}};
        } else if (aufstellung == Aufstellung::Fall2) {
            boxVon = {{QStringLiteral("IC 2019"), QStringLiteral("B1")},
                      {QStringLiteral("RB 4711"), QStringLiteral("R1")},
                      {QStringLiteral("RE 7"), QStringLiteral("B2")}};
        } else {
            // Three of the four boxes of the loop through Gleis 1.
            QStringList schleife{QStringLiteral("E1"), QStringLiteral("H1"), QStringLiteral("B1"), QStringLiteral("R1")};
            schleife.removeAt(zufall.bounded(4));
            QStringList zuege = DauerZuege;
            std::shuffle(zuege.begin(), zuege.end(), zufall);
            for (int i = 0; i < 3; ++i)
                boxVon.insert(zuege.at(i), schleife.at(i));
        }

        // The layout of the project on the station; the trains on it, head
        // in the last cell of their box, and in their boxes.
        std::unique_ptr<clsSimAnlage> anlage = Beispielprojekt::Anlage(A());
        QStringList laengen;
        for (const QString& nummer : DauerZuege) {
            const QString name = boxVon.value(nummer);
            if (const Beispielprojekt::Zelle* c = Beispielprojekt::Boxzelle(name)) {
                const double laenge = 1.0 + zufall.bounded(9) / 10.0;
                laengen << QStringLiteral("%1 %2").arg(nummer).arg(laenge);
                const QString fehler = Beispielprojekt::ZugSetzen(*anlage, *c, Lok(Zug(nummer)), laenge);
                QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            }
            Box(name)->setZug(Zug(nummer));
        }
        Station().setAnlage(std::move(anlage));
        Lauf l;
        for (clsGleisbild* gb : *A()->Gleisbilder())
            for (clsElemente* e : *gb->Elemente())
                if (e->Typ() >= 128 && e->Typ() <= 131 && e->Signalinfo())
                    l.signale.insert(e->Signalinfo()->Adresse1());

        QVERIFY2(z.Verbinden(maerklin), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));
        takt = z.Handtakt(maerklin, DauerSchritt, DauerLesetakt);
        // The trains' speeds go to the station before the layout moves on
        // (none goes during a stop or without a connection).
        takt->setLokOffen([this] {
            if (!z.Router() || !z.Router()->Online() || z.Router()->Angehalten())
                return false;
            for (const QString& nummer : DauerZuege) {
                clsZug* zug = Zug(nummer);
                clsLok* lok = zug ? zug->ZugLoks()->FuehrendeLok() : nullptr;
                if (lok && double(lok->IstSpeed()) != Soll(Lok(zug)))
                    return true;
            }
            return false;
        });
        A()->setModus(13);

        const qint64 anfang = Betrieb();
        if (aufstellung == Aufstellung::Fall2) {
            // The RE first: from B2 through E2 into H1, where it stops; no
            // question after GO meanwhile.
            Losfahren(l, QStringLiteral("RE 7"));
            m_goFrage = false;
            Fahren(l, anfang + 150 * 1000, zufall);
            m_goFrage = true;
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(l.box.value(QStringLiteral("RE 7")) == QStringLiteral("H1")
                         && Box(QStringLiteral("H1"))->Zug() == Zug(QStringLiteral("RE 7")),
                     qPrintable(Zustand()));
            Losfahren(l, QStringLiteral("IC 2019"));
            Losfahren(l, QStringLiteral("RB 4711"));
        } else {
            for (const QString& nummer : DauerZuege)
                Losfahren(l, nummer);
        }
        Fahren(l, anfang + laufzeit / 2, zufall);
        if (QTest::currentTestFailed())
            return;

        // Half-way: the user ends automatic operation, at the latest ten
        // minutes on, when a train runs into a box whose route out is set
        // already (it would run through); edits the rule, saves, opens the
        // project again and sets the trains going.
        const qint64 spaetestens = Betrieb() + 600 * 1000;
        while (Betrieb() < spaetestens) {
            bool durch = false;
            for (clsFarhrstasse* route : *A()->Fahrstrassen()->Fahrstrassenliste()) {
                clsZugbox* ziel = route->ZielElement() ? route->ZielElement()->ZugBox() : nullptr;
                durch = durch || (route->Zug() && Ist(Lok(route->Zug())) > 0 && ziel && ziel->Zielbox());
            }
            if (durch)
                break;
            Fahren(l, Betrieb() + DauerSchritt, zufall);
            if (QTest::currentTestFailed())
                return;
        }
        Anhalten(l);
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
        // Opened again, the program knows no aspect on the layout: its
        // first commands may repeat what the signals show.
        l.signalAusgang.clear();
        A()->setModus(13);
        for (auto& s : l.staende)
            s.seit = -1;
        for (const QString& nummer : DauerZuege)
            Losfahren(l, nummer);
        Fahren(l, anfang + laufzeit, zufall);
        if (QTest::currentTestFailed())
            return;

        const double stunden = double(Betrieb() - anfang) / 3600000.0;
        QStringList bloecke;
        for (const QString& nummer : DauerZuege) {
            const double jeStunde = l.bloecke.value(nummer) / stunden;
            bloecke << QStringLiteral("%1 %2").arg(nummer).arg(jeStunde, 0, 'f', 1);
            QVERIFY2(jeStunde >= BloeckeJeStunde,
                     qPrintable(QStringLiteral("Saat %1: %2 fährt %3 Blöcke je Stunde. ").arg(saat).arg(nummer).arg(jeStunde)
                                + Zustand()));
        }
        bericht = QStringLiteral("%1, Saat %2 (Längen %3): %4 Programmstunden; Blöcke je Zug und Stunde: %5; "
                                 "längster Halt %6 s (%7: \"%8\"); %9 Signalbefehle; %10 Lesungen verspätet; "
                                 "%11 STOP, danach %12 Fragen, %13 mit Ja beantwortet; Randfälle: %14")
                      .arg(maerklin ? QStringLiteral("Märklin-Interface") : QStringLiteral("Intellibox"))
                      .arg(saat)
                      .arg(laengen.join(QStringLiteral(", ")))
                      .arg(stunden, 0, 'f', 2)
                      .arg(bloecke.join(QStringLiteral(", ")))
                      .arg(l.laengster / 1000)
                      .arg(l.laengsterZug, l.laengsterGrund)
                      .arg(l.signalbefehle)
                      .arg(takt->Verpasst())
                      .arg(l.stops)
                      .arg(l.fragen)
                      .arg(l.ja)
                      .arg(Randfaelle(l));
        Aufraeumen();
    }

    static QString Randfaelle(const Lauf& l)
    {
        QStringList teile;
        for (auto it = l.randfaelle.cbegin(); it != l.randfaelle.cend(); ++it)
            teile << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        teile.sort();
        return teile.isEmpty() ? QStringLiteral("keine") : teile.join(QStringLiteral(", "));
    }

    void Aufraeumen()
    {
        z.Aufhoeren();
        takt.reset();
        clsTreiberLader::setUhr({});
        clsUhr::Freigeben();
        ordner.reset();
    }

    // The rows of a start: twenty minutes of program time on each command
    // station from the seed.
    static void Spalten()
    {
        QTest::addColumn<bool>("aufMaerklin");
        QTest::addColumn<int>("aufstellung");
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<int>("minuten");
    }
    void Zeilen(Aufstellung aufstellung, quint32 saat)
    {
        Spalten();
        const QString name = aufstellung == Aufstellung::Fall1   ? QStringLiteral(", Fall 1")
                             : aufstellung == Aufstellung::Fall2 ? QStringLiteral(", Fall 2")
                                                                 : QStringLiteral(", Saat");
        for (bool m : {true, false}) {
            const QString station = m ? QStringLiteral("Märklin-Interface") : QStringLiteral("Intellibox");
            QTest::newRow(qPrintable(station + name)) << m << int(aufstellung) << saat << 20;
        }
    }
    // One fixed run: the row's program time from its seed and start.
    void Festlauf()
    {
        if (qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SEKUNDEN"))
            QSKIP("Neue Saaten laufen in neueSaaten.");
        QFETCH(bool, aufMaerklin);
        QFETCH(int, aufstellung);
        QFETCH(quint32, saat);
        QFETCH(int, minuten);
        QString bericht;
        Laufen(aufMaerklin, Aufstellung(aufstellung), saat, qint64(minuten) * 60 * 1000, bericht);
        if (QTest::currentTestFailed())
            return;
        qInfo("%s", qPrintable(bericht));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(z.Starten()); }
    void cleanupTestCase() { z.Beenden(); }
    void cleanup() { Aufraeumen(); }

    // Fixed seeds, some program time on each command station and from
    // each start; one function a start, so that ctest runs them side by
    // side (Testteile).
    void betriebFall1_data() { Zeilen(Aufstellung::Fall1, 4901u); }
    void betriebFall1() { Festlauf(); }
    // A seed that once found a fault, for as long as it took to find it:
    // STOP right after the connect and the first routes, GO answered
    // "Nein" (a stop aspect held from the connect and the dropped proceed
    // aspect of the same signal), then mode 10 and back.
    void betriebSaat5010_data()
    {
        Spalten();
        QTest::newRow("Märklin-Interface, Saat 5010") << true << int(Aufstellung::Fall1) << 5010u << 2;
    }
    void betriebSaat5010() { Festlauf(); }
    void betriebFall2_data() { Zeilen(Aufstellung::Fall2, 4902u); }
    void betriebFall2() { Festlauf(); }
    void betriebSaat_data() { Zeilen(Aufstellung::Saat, 4903u); }
    void betriebSaat() { Festlauf(); }

    // New seeds for as long as RALVENTO_PRUEFER_SEKUNDEN says, two hours of
    // program time each, the command stations in turn, the first start by
    // the seed's number.
    void neueSaaten()
    {
        if (!qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SEKUNDEN"))
            QSKIP("Nur mit RALVENTO_PRUEFER_SEKUNDEN (tools/pruefer.sh betrieb).");
        const qint64 sekunden = qEnvironmentVariableIntValue("RALVENTO_PRUEFER_SEKUNDEN");
        quint32 saat = qEnvironmentVariableIsSet("RALVENTO_PRUEFER_SAAT")
                           ? quint32(qEnvironmentVariableIntValue("RALVENTO_PRUEFER_SAAT"))
                           : QRandomGenerator::global()->generate();
        QElapsedTimer uhr;
        uhr.start();
        int laeufe = 0;
        do {
            QString bericht;
            const bool aufMaerklin = saat % 2 == 0;
            const Aufstellung aufstellung = Aufstellung((saat / 2) % 3);
            Laufen(aufMaerklin, aufstellung, saat, DauerLaufzeit, bericht);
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
