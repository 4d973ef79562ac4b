#pragma once

// The user's road from a finished project to automatic operation and out
// of the program, through the main window and its windows: connecting to
// the command-station simulator on a pseudo-terminal with both driver
// plugins (an Intellibox and a Märklin interface, the one the trains run on
// last) through the settings and device dialogs, placing the trains by the box dialog in manual
// operation, running them semi- and fully automatically with the throttles
// open, emergency stop and go, the base positions, and the exit with
// saving. The central timer is ticked by hand on the frozen program clock.
//
// The project is the layout of the sample project (beispiele/simulatoranlage):
// the diagrams "Bahnhof" and "Strecke" with their cells, addresses and
// contacts, the trains "IC 2019" (locomotive 3, push-pull) and "RB 4711"
// (locomotive 4), both in no box, and two station rules: the IC dwells 20
// seconds, the RB reverses after 10 seconds.
//
// Each step returns whether it passed; a failing check is reported by
// QTest as usual. Only for test programs linked with the command-station
// simulator, on a root made the application by modVantrel.

#include "Anlagentakt.h"
#include "Betriebstakt.h"
#include "Leitungsbefehle.h"
#include "clsSkriptDialoge.h"
#include "tests/drivers/TreiberTestbett.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "app/modVantrel.h"
#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/frmEinstellungen.h"
#include "app/ui/mdiKelm.h"
#include "automation/clsKontakt.h"
#include "automation/clsZugbox.h"
#include "automation/colAusFahrwege.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "comm/colGeraete.h"
#include "comm/ui/frmGeraet.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "locos/colFahrpulte.h"
#include "trains/clsZug.h"
#include "trains/clsZugsteuerung.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"
#include "tools/zentrale/clsSimAnlagenbau.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "drivers/common/clsSerielleSchnittstelle.h"
#include "drivers/common/clsTreiberLader.h"

#include <algorithm>
#include <functional>

class clsBetriebsweg
{
public:
    // The locomotives of the trains and their addresses.
    static constexpr int IcLok = 3;
    static constexpr int RbLok = 4;

    // The command station the trains run on in steps 8 and 9.
    enum class Fahrgeraet { Maerklin, Intellibox };

    clsBetriebsweg(mdiKelm* fenster, const QString& projektordner, clsSkriptDialoge* dialoge,
                   Fahrgeraet geraet = Fahrgeraet::Maerklin)
        : m_fenster(fenster), m_ordner(projektordner), m_dialoge(dialoge), m_geraet(geraet)
    {
    }
    ~clsBetriebsweg()
    {
        clsTreiberLader::setUhr({});
        clsUhr::Freigeben();
    }

    // Step 7: the simulators on their pseudo-terminals; an Intellibox on
    // COM1 defined, connected, switched, stopped and let go again; a
    // Märklin interface with two s88 modules on COM2 defined and connected.
    // Each connect first sends every main signal its stop aspect.
    // The other one first and disconnected, the device of the trains
    // stays connected. The program clock stands still from here.
    bool Verbinden() { return Lauf([this] { SchrittVerbinden(); }); }
    // Step 8: the trains placed in manual operation, run in semi- and fully
    // automatic operation through the station and around the loop; the
    // main window's picture at the end.
    bool Fahren() { return Lauf([this] { SchrittFahren(); }); }
    // Step 9: emergency stop and go, all in base position, exit with
    // saving; the files of the project and the device list are checked in
    // a root of their own.
    bool Beenden() { return Lauf([this] { SchrittBeenden(); }); }

    // Step 10, on a connected road in place of steps 8 and 9: the safety of
    // the layout, the trains on the simulator's layout built from the
    // project's diagrams (clsSimAnlage: length, the locomotives' own
    // momentum, the turnouts as the wire left them, every contact reported
    // whatever passes it), the program clock and the layout's time moved on
    // together (clsAnlagentakt). A route into a box without any contact is
    // refused with its reason; the IC stopped during its departure (nothing
    // that moves goes out, a contact changed meanwhile is seen) goes on
    // after GO; a contact occupied where no train is expected stops the
    // layout and is named; both trains run rounds in fully automatic
    // operation, and the simulator restarted meanwhile gets the moving
    // locomotives' speeds again on the connect; on the Intellibox its stop
    // key stops the program and its power switched on again at the station
    // lets it go on; no signal at Hp0 is passed (and no turnout moved under
    // a train: WeichenUnterZug; a collision or derailment fails the step). The program is left with saving while a
    // route is set and a train runs: asked, it stops the trains first.
    bool Sicher() { return Lauf([this] { SchrittSicher(); }); }
    // Step 11: the program started again in fenster with the project that
    // step 10 saved: connected, every main signal gets its stop aspect
    // before anything else is switched; in fully automatic operation and in
    // direct switching, no signal shows or is sent a proceed aspect.
    bool Wiederoeffnen(mdiKelm* fenster)
    {
        m_fenster = fenster;
        return Lauf([this] { SchrittWiederoeffnen(); });
    }
    // What the layout suffered in step 10: turnouts moved under a train,
    // signals passed at Hp0, and collisions and derailments.
    QStringList WeichenUnterZug() const { return Befunde(QStringLiteral("unter Lok")); }
    QStringList SignaleUeberfahren() const { return Befunde(QStringLiteral("bei Hp0 vorbei")); }
    QStringList Unfaelle() const
    {
        return Befunde(QStringLiteral("zusammen")) + Befunde(QStringLiteral("entgleist"));
    }

    // Where the road leaves its pictures: the folder named by
    // RALVENTO_ARTEFAKTE, else the folder artefakte in the build folder.
    static QString Artefaktordner()
    {
        const QString ordner = qEnvironmentVariable("RALVENTO_ARTEFAKTE");
        return ordner.isEmpty() ? QDir::cleanPath(QStringLiteral(RALVENTO_BINORDNER "/../artefakte")) : ordner;
    }
    // Saves the picture of a window there as name.png; whether it was saved.
    static bool Bildschirmfoto(QWidget* fenster, const QString& name)
    {
        QDir().mkpath(Artefaktordner());
        return fenster->grab().save(Artefaktordner() + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Runs oeffnen, and schritt in the modal dialog it opens; a dialog the
    // step leaves open is closed by its frame. Whether a dialog opened.
    static bool ImDialog(const std::function<void()>& oeffnen, const std::function<void(QWidget*)>& schritt)
    {
        bool geoeffnet = false;
        QTimer zeitgeber;
        zeitgeber.setSingleShot(true);
        QObject::connect(&zeitgeber, &QTimer::timeout, [&] {
            QPointer<QWidget> d = QApplication::activeModalWidget();
            if (!d)
                return;
            geoeffnet = true;
            schritt(d);
            if (d && d->isVisible())
                d->close();
        });
        zeitgeber.start(0);
        oeffnen();
        return geoeffnet;
    }

    clsTestIntellibox ib;
    clsTestMaerklin m;

private:
    // The state of the layout on the command station the trains run on.
    bool AufIb() const { return m_geraet == Fahrgeraet::Intellibox; }
    int Weiche(int adresse) const { return AufIb() ? ib.ib.Weichenlage(adresse) : m.m.Weiche(adresse); }
    int Fahrstufe(int lok) const { return AufIb() ? ib.ib.Fahrstufe(lok) : m.m.Fahrstufe(lok); }
    QList<int> Fahrweg(int lok) const { return AufIb() ? ib.ib.Fahrweg(lok) : m.m.Fahrweg(lok); }
    // The way of a locomotive: its contacts, and after the last one the
    // track of the box it comes to (a train stopped there rolls clear of
    // the contact behind it).
    void setFahrweg(int lok, const QList<int>& kontakte)
    {
        QList<clsSimFahrwege::Stelle> weg(kontakte.cbegin(), kontakte.cend());
        if (!weg.isEmpty())
            weg << clsSimFahrwege::G();
        if (AufIb())
            ib.ib.setWeg(lok, weg);
        else
            m.m.setWeg(lok, weg);
    }
    bool Strom() const { return AufIb() ? ib.ib.Strom() : m.m.Strom(); }
    // A contact set by hand (a wagon pushed onto it).
    void SimKontakt(int nummer, bool belegt)
    {
        const int lesungen = Station().Lesungen();
        if (AufIb())
            ib.ib.Kontakt(nummer, belegt);
        else
            m.m.Kontakt(nummer, belegt);
        Gelesen(lesungen);
    }
    // On the layout's time: what changed at the station by hand is read
    // (real time, as long as the reads take) before time goes on, as the
    // layout's own contacts are (clsAnlagentakt).
    void Gelesen(int lesungen)
    {
        if (!m_anlagentakt)
            return;
        Stationstakt::Warten(&Station(), [&] { return Station().Lesungen() >= lesungen + 2; });
        QTest::qWait(3);
    }
    // The findings of the old motion model and of the layout.
    QStringList Befunde(const QString& art) const
    {
        QStringList alle = AufIb() ? ib.ib.Befunde() : m.m.Befunde();
        Station().MitAnlage([&alle](clsSimAnlage& a) { alle << a.Befunde(); });
        QStringList ergebnis;
        for (const QString& b : std::as_const(alle))
            if (b.contains(art))
                ergebnis << b;
        return ergebnis;
    }
    clsSimulatorPersoenlichkeit& Station() const
    {
        return AufIb() ? static_cast<clsSimulatorPersoenlichkeit&>(ib.ib) : m.m;
    }
    // Cells of track a train has run on the layout.
    double Gefahren(int lok) const
    {
        double zellen = 0;
        Station().MitAnlage([&](clsSimAnlage& a) { zellen = a.Gefahren(lok); });
        return zellen;
    }
    // The layout's trains and findings, for a failed wait.
    QString Anlagenzustand() const
    {
        QString z;
        Station().MitAnlage([&z](clsSimAnlage& a) {
            z = a.Zustand().replace(QLatin1Char('\n'), QStringLiteral("; ")) + QStringLiteral(" Befunde: ")
                + a.Befunde().join(QLatin1Char('|'));
        });
        return z;
    }
    // The commands that move something since the last Leeren.
    QList<QByteArray> Bewegend() const
    {
        return AufIb() ? Leitungsbefehle::Bewegende(ib.Befehle(), false)
                       : Leitungsbefehle::Bewegende(m.Befehle(), true);
    }
    QList<int> Fahrstufen(int lok) const
    {
        return AufIb() ? Leitungsbefehle::Fahrstufen(ib.Befehle(), false, lok)
                       : Leitungsbefehle::Fahrstufen(m.Befehle(), true, lok);
    }
    void Leeren()
    {
        ib.Leeren();
        m.Leeren();
    }
    // Whether the stop (or go) command went out since the last Leeren.
    bool StopGesendet(bool stop) const
    {
        return AufIb() ? !ib.Befehle(stop ? 0xA6 : 0xA7).isEmpty() : m.Bytes().contains(char(stop ? 97 : 96));
    }
    // The turnout commands received since the last Leeren.
    QList<QByteArray> Weichenbefehle() const
    {
        QList<QByteArray> ergebnis;
        if (AufIb()) {
            // The switch-off that follows a command is none.
            for (const QByteArray& b : ib.Befehle(0x90))
                if (b.size() >= 4 && (quint8(b.at(3)) & 0x40))
                    ergebnis << b;
            return ergebnis;
        }
        for (const QByteArray& b : m.m.BefehleOhneAbfragen())
            if (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34)
                ergebnis << b;
        return ergebnis;
    }

    // The cells of the layout by their names.
    struct Zelle
    {
        const char* name;
        const char* bild;
        int x;
        int y;
    };
    static QList<Zelle> Zellen()
    {
        return {{"E1", "Bahnhof", 2, 1},  {"E2", "Bahnhof", 2, 0},  {"H1", "Bahnhof", 12, 1},
                {"H2", "Bahnhof", 12, 0}, {"S0", "Bahnhof", 5, 0},  {"S1", "Bahnhof", 5, 1},
                {"W1", "Bahnhof", 10, 1}, {"S2", "Bahnhof", 15, 1}, {"S3", "Bahnhof", 15, 0},
                {"B1", "Strecke", 3, 1},  {"B2", "Strecke", 3, 0},  {"R1", "Strecke", 9, 1},
                {"S4", "Strecke", 6, 1},  {"S5", "Strecke", 6, 0},  {"S6", "Strecke", 12, 1},
                {"K4", "Bahnhof", 1, 0},  {"K7", "Bahnhof", 16, 0}};
    }
    clsKelmEdit* A() const { return modVantrel::Anwendung(); }
    clsGleisbild* Bild(const QString& caption) const
    {
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Caption() == caption)
                return gb;
        return nullptr;
    }
    clsElemente* El(const char* name) const
    {
        for (const Zelle& z : Zellen())
            if (qstrcmp(z.name, name) == 0) {
                clsGleisbild* gb = Bild(QString::fromUtf8(z.bild));
                return gb ? gb->Elemente()->Item(colElemente::Schluessel(qint16(z.x), qint16(z.y))) : nullptr;
            }
        return nullptr;
    }
    clsZugbox* Box(const char* name) const { return El(name) ? El(name)->ZugBox() : nullptr; }
    // Trains by their numbers and locomotives by their addresses: the keys
    // of a project made in the windows are clock numbers.
    clsZug* Zug(const char* nummer) const
    {
        for (clsZug* zug : *A()->Zugverwaltung()->Zuege())
            if (zug->Zugnummer() == QString::fromUtf8(nummer))
                return zug;
        return nullptr;
    }
    QString LokKey(int adresse) const
    {
        for (clsLok* lok : *A()->Lokomotiven()->Loks())
            if (lok->Adresse() == adresse)
                return lok->Key();
        return QString();
    }
    bool Route(const char* box) const
    {
        return A()->Fahrstrassen()->Fahrstrassenliste()->Item(El(box)->VollerKey()) != nullptr;
    }
    clsZentralTakt* Takt() const { return m_fenster->timZentral(); }
    // Ticks until the condition holds, the simulator told the ways of the
    // locomotives on the way.
    bool Bis(const std::function<bool()>& bedingung, int hoechstens = 800)
    {
        return Betriebstakt::Bis(m_fenster->timZentral(), [&] {
            Wegweisen();
            Verfolgen();
            return bedingung();
        }, hoechstens);
    }

    // The way a locomotive runs from a box, given to the simulator's motion
    // model once the train is in the box and either has its route out of
    // it or stands: the motion model passes the contacts of its way while
    // the locomotive runs or brakes, and a way told too early would let a
    // braking train roll over the contacts of the next block.
    struct Wegstueck
    {
        int lok;
        const char* zug;
        const char* box;
        QList<int> kontakte;
        bool gegeben = false;
    };
    QList<Wegstueck> m_wege;
    // The boxes the IC was in, in order.
    QStringList m_spur;
    // When the IC first stood in H1.
    QDateTime m_halt;
    void Verfolgen()
    {
        clsZug* ic = Zug("IC 2019");
        for (const Zelle& z : Zellen()) {
            const QString name = QString::fromUtf8(z.name);
            if (ic && Box(z.name) && ic->ZugBox() == Box(z.name) && (m_spur.isEmpty() || m_spur.last() != name))
                m_spur << name;
        }
        if (ic && Box("H1") && Box("H1")->Zug() == ic && Fahrstufe(IcLok) == 0 && !m_halt.isValid())
            m_halt = clsUhr::Jetzt();
    }
    void Wegweisen()
    {
        QList<int> erledigt;
        for (Wegstueck& w : m_wege) {
            if (w.gegeben || erledigt.contains(w.lok))
                continue;
            erledigt << w.lok;
            if (Box(w.box)->Zug() == Zug(w.zug) && (Route(w.box) || Fahrstufe(w.lok) == 0)) {
                setFahrweg(w.lok, w.kontakte);
                w.gegeben = true;
            }
        }
    }
    QAction* Menue(const char* menue, int index) const
    {
        return m_fenster->Menueeintrag(QString::fromUtf8(menue), index);
    }
    void Modus(int modus)
    {
        Menue("mnuModus", modus)->trigger();
        QCOMPARE(A()->Modus(), qint16(modus));
    }

    // A click with the mouse on a named cell in its diagram's window.
    void Klick(const char* name, Qt::MouseButton knopf)
    {
        clsElemente* e = El(name);
        QVERIFY2(e, name);
        auto* f = dynamic_cast<frmGleisbild*>(e->ParentGBild()->FormVorhanden());
        QVERIFY2(f, name);
        const int zelle = modVantrel::RasterX;
        QTest::mouseClick(f->Leinwand(), knopf, Qt::NoModifier,
                          QPoint(e->x() * zelle + zelle / 2, e->y() * zelle + zelle / 2));
    }
    static bool Lauf(const std::function<void()>& schritt)
    {
        schritt();
        return !QTest::currentTestFailed();
    }

    // A device of its own in the settings dialog (the devices there
    // before removed), as the user types it into the device dialog.
    void GeraetFestlegen(int typ, int port, const QString& pfad, int s88Module)
    {
        bool fertig = false;
        const bool geoeffnet = ImDialog([this] { Menue("mnuExtra", 120)->trigger(); }, [&](QWidget* w) {
            auto* d = qobject_cast<frmEinstellungen*>(w);
            QVERIFY(d);
            d->TabWaehlen(QStringLiteral("Geräte"));
            while (d->lvwGeraete->topLevelItemCount() > 0) {
                d->lvwGeraete->setCurrentItem(d->lvwGeraete->topLevelItem(0));
                d->cmdLoeschen->click();
            }
            const bool neu = ImDialog([d] { d->cmdNew->click(); }, [&](QWidget* w2) {
                auto* g = qobject_cast<frmGeraet*>(w2);
                QVERIFY(g);
                QVERIFY(frmGeraet::Waehlen(g->cmbGeraete, typ));
                QTest::keyClicks(g->txtNamen, typ == clsGeraet::MaerklinInterface ? QStringLiteral("Interface 6051")
                                                                                   : QStringLiteral("Intellibox"));
                QVERIFY(frmGeraet::Waehlen(g->cmbPort, port));
                g->cmbPfad->clearEditText();
                QTest::keyClicks(g->cmbPfad->lineEdit(), pfad);
                g->chkOhneCTS->setChecked(true);
                if (typ == clsGeraet::IntelliboxGeraet) {
                    g->cmbProtokoll->setCurrentIndex(1);
                    QVERIFY(frmGeraet::Waehlen(g->cmbBaud, 2400));
                } else {
                    QVERIFY(g->txtS88->isVisibleTo(g));
                    g->txtS88->setValue(s88Module);
                }
                g->chkDefault->setChecked(true);
                g->chkLok->setChecked(true);
                g->cmdOK->click();
            });
            QVERIFY(neu);
            QCOMPARE(d->lvwGeraete->topLevelItemCount(), 1);
            d->cmdOK->click();
            fertig = true;
        });
        QVERIFY(geoeffnet);
        QVERIFY(fertig);
        colGeraete* geraete = A()->Senden()->Geraete();
        QCOMPARE(geraete->Count(), 1);
        QCOMPARE(geraete->Item(1)->GTyp(), qint16(typ));
        QCOMPARE(geraete->Item(1)->Port(), port);
    }

    // Connects or disconnects through the menu; the central timer the
    // router starts again is stopped for the hand's ticks.
    void VerbindungUmschalten(bool online)
    {
        Menue("mnuExtra", 30)->trigger();
        QVERIFY2(A()->Senden()->Online() == online, qPrintable(m_dialoge->Meldungen().join(QLatin1Char('|'))));
        Takt()->setLaeuft(false);
        QCOMPARE(m_fenster->Schaltflaeche(QStringLiteral("Stop"))->isEnabled(), online);
    }

    // Where the Intellibox last switched an address: 1 green, 0 red, -1
    // never (by the last switching command that turned the output on).
    int IbSignal(int adresse) const
    {
        int lage = -1;
        for (const QByteArray& b : ib.Befehle(0x90))
            if (b.size() >= 4 && quint8(b.at(2)) == adresse && (quint8(b.at(3)) & 0x40))
                lage = (quint8(b.at(3)) & 0x80) ? 1 : 0;
        return lage;
    }

    static QString Hex(const QList<QByteArray>& befehle)
    {
        QStringList teile;
        for (const QByteArray& b : befehle)
            teile << QString::fromLatin1(b.toHex(' '));
        return teile.join(QStringLiteral(" | "));
    }
    // The main signals of the sample, by their addresses.
    static QList<int> Hauptsignale() { return {11, 13, 15, 17, 19, 21, 23}; }
    // The switchings a command station received since the last Leeren,
    // each address once in the order first switched, with its output
    // (true green); the Intellibox's pulse end counts once.
    QList<QPair<int, bool>> Geschaltet(bool aufIb) const
    {
        QList<QPair<int, bool>> liste;
        if (aufIb) {
            for (const QByteArray& b : ib.Befehle(0x90))
                if (b.size() >= 4 && (quint8(b.at(3)) & 0x40) && !liste.contains({quint8(b.at(2)), (quint8(b.at(3)) & 0x80) != 0}))
                    liste.append({quint8(b.at(2)), (quint8(b.at(3)) & 0x80) != 0});
            return liste;
        }
        for (const QByteArray& b : m.m.BefehleOhneAbfragen())
            if (b.size() >= 2 && (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34)
                && !liste.contains({quint8(b.at(1)), quint8(b.at(0)) == 33}))
                liste.append({quint8(b.at(1)), quint8(b.at(0)) == 33});
        return liste;
    }
    // Whether the first switchings since the last Leeren were the stop
    // aspects of every main signal, whatever their order.
    bool HaltbegriffeZuerst(bool aufIb) const
    {
        QList<QPair<int, bool>> zuerst = Geschaltet(aufIb).mid(0, Hauptsignale().size());
        std::sort(zuerst.begin(), zuerst.end());
        QList<QPair<int, bool>> halt;
        for (int adresse : Hauptsignale())
            halt.append({adresse, false});
        return zuerst == halt;
    }
    // Connects the device and waits until the stop aspects of the main
    // signals have gone out, before anything else is switched; how long
    // that took once connected, in milliseconds (-1 when they did not
    // come). The time is told, with that of the connect itself.
    qint64 VerbindenMitHaltbegriffen(bool aufIb, const char* wann)
    {
        if (aufIb)
            ib.Leeren();
        else
            m.Leeren();
        QElapsedTimer uhr;
        uhr.start();
        VerbindungUmschalten(true);
        if (QTest::currentTestFailed())
            return -1;
        const qint64 verbunden = uhr.elapsed();
        if (!Bis([&] { return Geschaltet(aufIb).size() >= Hauptsignale().size(); }, 3000))
            return -1;
        const qint64 dauer = uhr.elapsed() - verbunden;
        if (!HaltbegriffeZuerst(aufIb))
            return -1;
        qInfo("%s: die Haltbegriffe der %d Hauptsignale an %s in %lld ms nach dem Verbinden (das %lld ms dauerte)",
              wann, int(Hauptsignale().size()), aufIb ? "die Intellibox" : "das Märklin-Interface", dauer, verbunden);
        return dauer;
    }

    void SchrittVerbinden()
    {
        QVERIFY(A());
        QVERIFY2(ib.sim.Starten(), qPrintable(ib.sim.Fehlertext()));
        QVERIFY2(m.sim.Starten(), qPrintable(m.sim.Fehlertext()));
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)));
        Takt()->setLaeuft(false);
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System") && !gb->FormVorhanden())
                gb->Anzeigen();

        // The device the trains do not run on first, disconnected again.
        const std::function<void()> ibVerbinden = [this] { IntelliboxVerbinden(); };
        const std::function<void()> mVerbinden = [this] { MaerklinVerbinden(); };
        const QList<std::function<void()>> geraete
            = AufIb() ? QList{mVerbinden, ibVerbinden} : QList{ibVerbinden, mVerbinden};
        for (qsizetype i = 0; i < geraete.size(); ++i) {
            if (i > 0)
                VerbindungUmschalten(false);
            if (QTest::currentTestFailed())
                return;
            geraete[i]();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(m_dialoge->Meldungen().isEmpty(), qPrintable(m_dialoge->Meldungen().join(QLatin1Char('|'))));
    }

    // The Intellibox in the extended protocol, connected, switched directly,
    // stopped and let go.
    void IntelliboxVerbinden()
    {
        GeraetFestlegen(clsGeraet::IntelliboxGeraet, 1, ib.sim.Pfad(), 0);
        if (QTest::currentTestFailed())
            return;
        // The first connect after the project was opened (or to another
        // station than before): every main signal gets its stop aspect, one
        // a second.
        const qint64 dauer = VerbindenMitHaltbegriffen(true, "Nach dem Öffnen");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(dauer >= 0, qPrintable(QStringLiteral("Haltbegriffe: ") + Hex(ib.Befehle(0x90))));
        QVERIFY(ib.ib.Betriebsart() == clsSimIntellibox::Modus::P50X);
        QVERIFY(ib.sim.Empfangen().size() > 0);
        // Switched directly: the signal S1 (address 13) goes green on the
        // layout and, once reported, in the diagram; a second click puts
        // it back to red.
        // The Intellibox may still switch the last stop aspect: the click's
        // command waits for it, one a second, however slow the machine.
        Modus(10);
        ib.Leeren();
        for (int lage : {1, 0}) {
            Klick("S1", Qt::LeftButton);
            QVERIFY(Bis([&] { return IbSignal(13) == lage && El("S1")->Signalinfo()->Stellung() == lage; }, 400));
        }
        QCOMPARE(ib.ib.Weichenlage(13), 0);
        // Stop and go from the toolbar.
        ib.Leeren();
        m_fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        QVERIFY(Bis([&] { return !ib.Befehle(0xA6).isEmpty(); }, 400));
        QVERIFY(!ib.ib.Strom());
        m_fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        QVERIFY(Bis([&] { return !ib.Befehle(0xA7).isEmpty(); }, 400));
        QVERIFY(ib.ib.Strom());
    }

    // The Märklin interface with two s88 modules, which it polls.
    void MaerklinVerbinden()
    {
        GeraetFestlegen(clsGeraet::MaerklinInterface, 2, m.sim.Pfad(), 2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(A()->Senden()->S88Module(), qint16(2));
        QVERIFY2(VerbindenMitHaltbegriffen(false, "Nach dem Öffnen") >= 0, qPrintable(Hex(m.m.BefehleOhneAbfragen())));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Bis([&] { return m.m.Abfragen(1) >= 2; }, 100));
        QCOMPARE(m.sim.Leitungsrate(), 2400);
    }

    // Puts a train into a box through the box dialog (a right click on
    // the box).
    void Einsetzen(const char* box, const char* zug)
    {
        const bool geoeffnet = ImDialog([&] { Klick(box, Qt::RightButton); }, [&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Blockinfos"));
            auto* zuege = d->findChild<clsSchluesselCombo*>(QStringLiteral("icobZuege"));
            QVERIFY(zuege);
            QVERIFY(Zug(zug) && zuege->Waehlen(Zug(zug)->Key()));
            d->findChild<QToolButton*>(QStringLiteral("cmdEinsetzen"))->click();
        });
        QVERIFY2(geoeffnet, box);
        QCOMPARE(Box(box)->Zug(), Zug(zug));
    }

    void SchrittFahren()
    {
        QVERIFY(A()->Senden()->Online());
        for (const Zelle& z : Zellen())
            QVERIFY2(El(z.name), z.name);
        for (const char* box : {"E1", "E2", "H1", "H2", "B1", "B2", "R1"})
            QVERIFY2(Box(box) && !Box(box)->Zug(), box);

        // The program drives the trains: the behaviour page of the
        // settings.
        const bool einstellungen = ImDialog([this] { Menue("mnuExtra", 120)->trigger(); }, [](QWidget* w) {
            auto* d = qobject_cast<frmEinstellungen*>(w);
            QVERIFY(d);
            d->TabWaehlen(QStringLiteral("Verhalten"));
            QVERIFY(d->chkZugStop->isVisibleTo(d));
            d->chkZugStop->setChecked(true);
            d->cmdOK->click();
        });
        QVERIFY(einstellungen);
        QVERIFY(A()->Settings()->SoftwareZugHalt());

        // Manual operation. The positions of the turnouts on the layout
        // are not known: all in base position first, so that a route
        // switches every turnout it needs.
        Modus(11);
        Menue("mnuExtra", 72)->trigger();
        // The trains placed into the entry boxes.
        Einsetzen("E1", "IC 2019");
        Einsetzen("E2", "RB 4711");
        if (QTest::currentTestFailed())
            return;
        // The ways the locomotives will run on the layout, block by block:
        // the IC once around the loop, the RB into the station.
        m_wege = {{IcLok, "IC 2019", "E1", {1, 2, 20}},       {IcLok, "IC 2019", "H1", {5, 6, 10, 11, 22}},
                  {IcLok, "IC 2019", "B1", {14, 15, 23}},     {IcLok, "IC 2019", "R1", {16, 18}},
                  {RbLok, "RB 4711", "E2", {9, 2, 20}}};

        // The throttles of both locomotives (the project tree's menu of a
        // locomotive) and the train throttle (the view menu).
        for (int lok : {IcLok, RbLok}) {
            QTreeWidgetItem* knoten = m_fenster->Knoten(LokKey(lok));
            QVERIFY2(knoten, qPrintable(QString::number(lok)));
            m_fenster->tvwProjekt->setCurrentItem(knoten);
            m_fenster->Menueeintrag(QStringLiteral("mnuPopup4"), 2)->trigger();
        }
        QCOMPARE(A()->Lokomotiven()->Fahrpulte()->Count(), 2);
        Menue("mnuAnsicht", 16)->trigger();
        QVERIFY(A()->Zugverwaltung()->Zugsteuerung()->Fenster());
        Leeren();

        // Semi-automatic: a click on the start signal S1 sends the IC from
        // E1 into H1, W0 and W1 switched straight on the layout.
        Modus(12);
        Klick("S1", Qt::LeftButton);
        QVERIFY(Route("E1"));
        QCOMPARE(Box("H1")->StartBox(), Box("E1"));
        QVERIFY(Bis([&] { return Weiche(10) == 0 && Weiche(12) == 0 && Weiche(13) == 1; }));
        QVERIFY(Bis([&] { return Fahrstufe(IcLok) > 0; }));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("IC 2019"); }));
        QVERIFY(!Box("E1")->Zug());
        QVERIFY(Bis([&] { return !Route("E1") && Weiche(13) == 0; }));
        // It stops for its dwell.
        QVERIFY(Bis([&] { return Fahrstufe(IcLok) == 0; }));
        QVERIFY(m_halt.isValid());

        // Fully automatic: the IC leaves H1 at the end of its dwell and
        // runs over the line into B1, handed over by the contacts.
        Modus(13);
        QVERIFY(Bis([&] { return Route("H1"); }));
        QVERIFY(clsUhr::Jetzt() >= m_halt.addSecs(20));
        QVERIFY(Bis([&] { return Box("B1")->Zug() == Zug("IC 2019"); }));
        QVERIFY(!Box("H1")->Zug());
        QVERIFY(Bis([&] { return !Route("H1"); }));

        // The RB from E2 into the free H1, W0 switched to its branch. It
        // reverses there after ten seconds; it is no push-pull train, so
        // its driver gets a task in the main window's list, and it stays.
        // W0 stays locked behind the IC until it has left the contact behind
        // the turnouts, and for the free-report delay after.
        clsElemente* w0 = Bild(QStringLiteral("Bahnhof"))->Elemente()->Item(colElemente::Schluessel(7, 1));
        QVERIFY(w0);
        QVERIFY(Bis([&] { return A()->Senden()->Weichensteuerung()->Sperrgrund(w0).isEmpty(); }));
        Klick("S0", Qt::LeftButton);
        QVERIFY2(Route("E2"), qPrintable(m_fenster->Panel(QStringLiteral("Status"))->text()));
        QCOMPARE(Box("H1")->StartBox(), Box("E2"));
        QVERIFY(Bis([&] { return Weiche(10) == 1 && Weiche(11) == 1; }));
        QVERIFY(Bis([&] { return Box("H1")->Zug() == Zug("RB 4711"); }));
        QVERIFY(Bis([&] { return Fahrstufe(RbLok) == 0; }));
        QVERIFY(Bis([&] { return m_fenster->lvwToDo->topLevelItemCount() > 0; }, 400));
        QVERIFY(!Zug("RB 4711")->Bereit());

        // The IC on around the loop: into R1 and back into E1, where it
        // stops before S1.
        QVERIFY(Bis([&] { return Box("E1")->Zug() == Zug("IC 2019") && m_spur.size() == 5; }));
        QVERIFY(Bis([&] { return Fahrstufe(IcLok) == 0; }));
        QCOMPARE(m_spur, (QStringList{"E1", "H1", "B1", "R1", "E1"}));
        for (const Wegstueck& w : m_wege)
            QVERIFY2(w.gegeben, w.box);
        QCOMPARE(Fahrweg(IcLok), QList<int>{});
        QCOMPARE(Box("H1")->Zug(), Zug("RB 4711"));
        QCOMPARE(A()->Lokomotiven()->Fahrpulte()->Count(), 2);
        QVERIFY(A()->Zugverwaltung()->Zugsteuerung()->Fenster());
        QVERIFY(Bildschirmfoto(m_fenster, AufIb() ? QStringLiteral("schritt8_intellibox")
                                                  : QStringLiteral("schritt8")));
        QVERIFY2(m_dialoge->Meldungen().isEmpty(), qPrintable(m_dialoge->Meldungen().join(QLatin1Char('|'))));
    }

    void SchrittBeenden()
    {
        QVERIFY(A()->Senden()->Online());
        // Manual operation: nothing leaves any more. The turnouts the last
        // trains ran over are free again after the free-report delay.
        Modus(11);
        Betriebstakt::Takte(Takt(), 20 + int(A()->Settings()->Freimeldezeit() * 20));

        // Emergency stop and go from the toolbar: the bytes on the line.
        Leeren();
        m_fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        QVERIFY(Bis([&] { return StopGesendet(true); }, 40));
        QVERIFY(!Strom());
        Leeren();
        m_fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        QVERIFY(Bis([&] { return StopGesendet(false); }, 40));
        QVERIFY(Strom());

        // The base positions: the diagrams show every signal at stop and
        // every turnout straight; nothing is switched on the layout. W1
        // stands on its branch there, as the RB's route left it.
        Klick("W1", Qt::LeftButton);
        QVERIFY(Bis([&] { return Weiche(12) == 1 && El("W1")->Weicheninfo1()->Stellung(); }, 400));
        // The Intellibox driver sends it at the next second, once (the
        // station acknowledges it); its queue is empty then.
        if (AufIb())
            QVERIFY(Bis([&] { return Weichenbefehle().count(QByteArray("x\x90\x0c\xc0", 4)) == 1; }, 400));
        Leeren();
        Menue("mnuExtra", 74)->trigger();
        QVERIFY(El("W1")->Weicheninfo1()->Stellung());
        Menue("mnuExtra", 72)->trigger();
        QVERIFY(!El("W1")->Weicheninfo1()->Stellung());
        for (const char* signal : {"S0", "S1", "S2", "S3", "S4", "S5", "S6"})
            QCOMPARE(El(signal)->Signalinfo()->Stellung(), qint16(0));
        Betriebstakt::Takte(Takt(), 20);
        for (const QByteArray& b : Weichenbefehle())
            QVERIFY2(false, b.toHex().constData());
        QCOMPARE(Weiche(12), 1);

        // Exit through the file menu; the save question answered Yes.
        const int fragen = int(m_dialoge->Anfragen.size());
        m_dialoge->Antworte(clsDialoge::Ja);
        Menue("mnuDatei", 100)->trigger();
        QVERIFY(!modVantrel::Anwendung());
        QCOMPARE(m_dialoge->Anfragen.size(), fragen + 1);
        QCOMPARE(m_dialoge->Anfragen.last().text, QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?"));
        QCOMPARE(m_dialoge->Offen(), 0);

        // The files: the project loads whole in a new root, the trains
        // where they stood; the device list and its s88 modules are kept.
        clsKelmEdit neu;
        modVantrel::setAnwendung(&neu);
        neu.Laden(m_ordner + QStringLiteral("/anlage.rpx"));
        const QStringList fehler = neu.Ladefehler();
        const bool e1 = Box("E1") && Box("E1")->Zug() == Zug("IC 2019");
        const bool h1 = Box("H1") && Box("H1")->Zug() == Zug("RB 4711");
        clsGeraet* geraet = neu.Senden()->Geraete()->Count() == 1 ? neu.Senden()->Geraete()->Item(1) : nullptr;
        const qint16 module = neu.Senden()->S88Module();
        modVantrel::setAnwendung(nullptr);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('|'))));
        QVERIFY(e1);
        QVERIFY(h1);
        QVERIFY(geraet);
        QCOMPARE(geraet->GTyp(), AufIb() ? clsGeraet::IntelliboxGeraet : clsGeraet::MaerklinInterface);
        QCOMPARE(geraet->Port(), AufIb() ? 1 : 2);
        QCOMPARE(module, qint16(2));
    }

    // --- Step 10 and 11 --------------------------------------------------

    // The program drives the trains: the behaviour page of the settings.
    void ProgrammSteuert()
    {
        const bool einstellungen = ImDialog([this] { Menue("mnuExtra", 120)->trigger(); }, [](QWidget* w) {
            auto* d = qobject_cast<frmEinstellungen*>(w);
            QVERIFY(d);
            d->TabWaehlen(QStringLiteral("Verhalten"));
            d->chkZugStop->setChecked(true);
            d->cmdOK->click();
        });
        QVERIFY(einstellungen);
        QVERIFY(A()->Settings()->SoftwareZugHalt());
    }

    // The start signal's address of each box.
    static int Ausfahrsignal(const QString& box)
    {
        static const QHash<QString, int> signale{{"E1", 13}, {"E2", 11}, {"H1", 15}, {"H2", 17},
                                                 {"B1", 19}, {"B2", 21}, {"R1", 23}};
        return signale.value(box);
    }
    // The boxes each train stood in, in order.
    QHash<int, QStringList> m_runden;
    // Notes the boxes the trains stand in.
    void Rundenwege()
    {
        for (const auto& [lok, nummer] : {std::pair{IcLok, "IC 2019"}, std::pair{RbLok, "RB 4711"}}) {
            clsZug* zug = Zug(nummer);
            if (!zug || !zug->ZugBox())
                continue;
            QString box;
            for (const Zelle& z : Zellen())
                if (Box(z.name) && Box(z.name) == zug->ZugBox() && Box(z.name)->Zug() == zug)
                    box = QString::fromUtf8(z.name);
            if (box.isEmpty())
                continue;
            QStringList& runde = m_runden[lok];
            if (runde.isEmpty() || runde.last() != box)
                runde << box;
        }
    }
    // Ticks the program and the layout on until the condition holds; false
    // as soon as the layout has a finding (a signal passed at stop, a
    // turnout moved under a train, a collision, a derailment).
    bool Rundenbis(const std::function<bool()>& bedingung, int hoechstens = 800)
    {
        bool befund = false;
        const bool erfuellt = m_anlagentakt->Bis([&] {
            Rundenwege();
            befund = !Unfaelle().isEmpty() || !SignaleUeberfahren().isEmpty() || !WeichenUnterZug().isEmpty();
            return befund || bedingung();
        }, hoechstens);
        return erfuellt && !befund;
    }
    // Program time (and the layout's) moved on by so many ticks.
    void Rundentakte(int n)
    {
        Rundenbis([] { return false; }, n);
    }
    QString Status() const { return m_fenster->Panel(QStringLiteral("Status"))->text(); }
    // Where things stand, for a failed wait.
    QByteArray Lage() const
    {
        QStringList teile;
        for (int lok : {IcLok, RbLok}) {
            const clsLok* l = nullptr;
            for (clsLok* k : *A()->Lokomotiven()->Loks())
                if (k->Adresse() == lok)
                    l = k;
            teile << QStringLiteral("Lok %1: Stufe %2 (Programm %4/%5), Boxen %3")
                         .arg(lok)
                         .arg(Fahrstufe(lok))
                         .arg(m_runden.value(lok).join(QLatin1Char(',')))
                         .arg(l ? l->SollSpeed() : -1)
                         .arg(l ? l->IstSpeed() : -1);
        }
        for (const Zelle& z : Zellen())
            if (Box(z.name))
                teile << QStringLiteral("%1: %2%3%4")
                             .arg(QString::fromUtf8(z.name),
                                  Box(z.name)->Zug() ? Box(z.name)->Zug()->Zugnummer() : QStringLiteral("-"),
                                  Route(z.name) ? QStringLiteral(" Fahrstraße") : QString(),
                                  Box(z.name)->Wartegrund().isEmpty() ? QString()
                                                                      : QStringLiteral(" (") + Box(z.name)->Wartegrund() + QLatin1Char(')'));
        teile << QStringLiteral("Status: ") + Status() << QStringLiteral("Nothalt: ") + m_fenster->lblNothalt->text();
        teile << Anlagenzustand();
        return teile.join(QStringLiteral(" | ")).toUtf8();
    }

    void SchrittSicher()
    {
        QVERIFY(A()->Senden()->Online());
        ProgrammSteuert();
        if (QTest::currentTestFailed())
            return;
        // The IC in E1, the RB in B2, all in base position. On the layout
        // the same: the heads in the boxes' last cells, the turnouts as the
        // diagrams show them.
        Modus(11);
        Menue("mnuExtra", 72)->trigger();
        Einsetzen("E1", "IC 2019");
        Einsetzen("B2", "RB 4711");
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<clsSimAnlage> anlage = clsSimAnlagenbau::Anlage(A());
        const QHash<int, int> lagen = clsSimAnlagenbau::Gleisbildlagen(A());
        for (auto it = lagen.cbegin(); it != lagen.cend(); ++it)
            anlage->setLage(it.key(), it.value());
        for (const auto& [lok, box] : {std::pair{IcLok, "E1"}, std::pair{RbLok, "B2"}}) {
            const clsElemente* e = El(box);
            const QString fehler = anlage->ZugSetzen(lok, e->ParentGBild()->IDNummer(), e->x() + 2, e->y(), 1, 1.5);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        }
        Station().setAnlage(std::move(anlage));
        // Half a second of program time to each tick; the station read
        // every second at the least.
        m_anlagentakt = std::make_unique<clsAnlagentakt>(Takt(), &Station(), 500, 1000, [this] {
            return clsAnlagentakt::WeichenUnterwegs(A() ? A()->Senden() : nullptr);
        });
        // The drivers pace their switching commands by the program clock
        // from here, counted on from the real time they paced by so far (a
        // command's second already begun is waited out).
        const qint64 versatz = QDateTime::currentSecsSinceEpoch() - clsUhr::Jetzt().toSecsSinceEpoch();
        clsTreiberLader::setUhr([versatz] { return clsUhr::Jetzt().toSecsSinceEpoch() + versatz; });

        // E2 without its contacts (the entry contact 4 and the arrival
        // contact 17 in its signal's cell), as the sample project once had
        // it: the RB's route from B2 is refused with its reason.
        QList<std::pair<clsKontakt*, qint16>> e2;
        for (const char* zelle : {"K4", "S0"}) {
            clsKontakt* k = El(zelle)->Kontakt();
            QVERIFY2(k && k->Angeschlossen(), zelle);
            e2.append({k, k->KontaktNr()});
            k->setKontaktNr(0);
        }
        Modus(12);
        Klick("S5", Qt::LeftButton);
        QVERIFY(!Route("B2"));
        QVERIFY2(Status().contains(QStringLiteral("hat keinen Kontakt: nichts hielte den Zug dort an")),
                 qPrintable(Status()));
        for (const auto& [k, nummer] : e2)
            k->setKontaktNr(nummer);

        // STOP while the IC leaves E1: its route set and its signal at
        // proceed, the departure due two seconds later.
        Klick("S1", Qt::LeftButton);
        QVERIFY(Route("E1"));
        QVERIFY2(Rundenbis([&] { return Weiche(13) == 1; }), Lage().constData());
        QCOMPARE(Fahrstufe(IcLok), 0);
        m_fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        QVERIFY2(Rundenbis([&] { return StopGesendet(true); }, 40), Lage().constData());
        Leeren();
        // A wagon pushed onto contact 3 meanwhile: seen, though nothing moves.
        SimKontakt(3, true);
        QVERIFY2(Rundenbis([&] { return KontaktBelegt(3); }, 100), Lage().constData());
        SimKontakt(3, false);
        QVERIFY2(Rundenbis([&] { return !KontaktBelegt(3); }, 100), Lage().constData());
        Rundentakte(6);
        for (const QByteArray& b : Bewegend())
            QVERIFY2(false, qPrintable(QStringLiteral("im Nothalt gesendet: ") + QString::fromLatin1(b.toHex())));
        QCOMPARE(Fahrstufe(IcLok), 0);
        // GO: the departure goes on.
        m_fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        QVERIFY2(Rundenbis([&] { return StopGesendet(false); }, 40), Lage().constData());
        QVERIFY2(Rundenbis([&] { return Fahrstufe(IcLok) > 0; }, 200), Lage().constData());

        // While it runs, contact 9 (before W0 from E2, where no route leads
        // and no train is expected) reports occupied: the layout stops, and
        // the main window names the contact.
        Leeren();
        const QDateTime besetzt = clsUhr::Jetzt();
        SimKontakt(9, true);
        QVERIFY2(Rundenbis([&] { return StopGesendet(true); }, 100), Lage().constData());
        QVERIFY2(besetzt.msecsTo(clsUhr::Jetzt()) <= 5000,
                 qPrintable(QStringLiteral("Halt nach %1 ms").arg(besetzt.msecsTo(clsUhr::Jetzt()))));
        QVERIFY(!Strom());
        QVERIFY2(m_fenster->lblNothalt->text().contains(QStringLiteral("Kontakt 9 meldet besetzt")),
                 qPrintable(m_fenster->lblNothalt->text()));
        SimKontakt(9, false);
        Rundentakte(1);
        m_fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        QVERIFY2(Rundenbis([&] { return StopGesendet(false); }, 40), Lage().constData());
        QVERIFY2(Rundenbis([&] { return m_runden[IcLok].size() >= 2 && !Route("E1"); }), Lage().constData());

        // Fully automatic: the RB is sent from B2 into E2, now with its
        // contact. Both run rounds.
        const QDateTime rundenbeginn = clsUhr::Jetzt();
        Modus(13);
        QVERIFY2(Rundenbis([&] {
            if (!Route("B2"))
                Klick("S5", Qt::LeftButton);
            return Route("B2");
        }, 400), Lage().constData());
        QVERIFY2(Rundenbis([&] { return m_runden[IcLok].size() >= 6 && m_runden[RbLok].size() >= 5; }, 3000),
                 Lage().constData());
        // No contact of the passing trains was taken for an unexpected one.
        QVERIFY2(!A()->Senden()->Angehalten(), qPrintable(A()->Senden()->NothaltGrund()));
        qInfo("Runden: IC %d Boxen, %.1f Zellen auf der Anlage; RB %d Boxen, %.1f Zellen; in %lld s Programmzeit",
              int(m_runden[IcLok].size()), Gefahren(IcLok), int(m_runden[RbLok].size()), Gefahren(RbLok),
              rundenbeginn.secsTo(clsUhr::Jetzt()));

        // The Intellibox's stop key while a train runs, then its power
        // switched on again at the station itself: the program stops with
        // the station and goes on with it, and the trains run their rounds
        // on (no signal passed at stop meanwhile: checked below).
        if (AufIb()) {
            QVERIFY2(Rundenbis([&] { return Fahrstufe(IcLok) > 0 || Fahrstufe(RbLok) > 0; }, 400), Lage().constData());
            const int lesungen = Station().Lesungen();
            ib.ib.Taste(false);
            Gelesen(lesungen);
            QVERIFY2(Rundenbis([&] { return A()->Senden()->Angehalten(); }, 4), Lage().constData());
            QVERIFY2(m_fenster->lblNothalt->text().contains(QStringLiteral("Stoptaste wurde gedrückt")),
                     qPrintable(m_fenster->lblNothalt->text()));
            Rundentakte(5);
            ib.ib.Taste(true);
            QVERIFY2(Rundenbis([&] { return !A()->Senden()->Angehalten(); }, 40), Lage().constData());
            QVERIFY2(Status().contains(QStringLiteral("an der Zentrale selbst wieder eingeschaltet")),
                     qPrintable(Status()));
            // The toolbar hides the banner in its next layout pass.
            QTRY_VERIFY(!m_fenster->lblNothalt->isVisible());
            const qsizetype ic = m_runden[IcLok].size(), rb = m_runden[RbLok].size();
            QVERIFY2(Rundenbis([&] { return m_runden[IcLok].size() >= ic + 2 && m_runden[RbLok].size() >= rb + 2; }, 3000),
                     Lage().constData());
        }

        // Nothing passed a signal at stop on the layout: a train running on
        // through a box whose route out the command station has not yet
        // taken (its turnouts and its exit signal reported) is stopped by
        // "Halt bei HP0" in front of the signal, and goes on when they are.
        QVERIFY2(SignaleUeberfahren().isEmpty(), qPrintable(SignaleUeberfahren().join(QLatin1Char('|'))));

        // The simulator restarted while the trains run: the device is lost;
        // connected again (to the new line), the moving locomotives get
        // their speeds again.
        QVERIFY2(Rundenbis([&] { return Fahrstufe(IcLok) > 0 || Fahrstufe(RbLok) > 0; }, 400), Lage().constData());
        const int fahrend = Fahrstufe(IcLok) > 0 ? IcLok : RbLok;
        clsZentralenSimulator& sim = AufIb() ? ib.sim : m.sim;
        sim.Beenden();
        QVERIFY2(sim.Starten(), qPrintable(sim.Fehlertext()));
        clsSerielleSchnittstelle::setGeraetepfad(AufIb() ? 1 : 2, sim.Pfad());
        // The layout runs on meanwhile, read by no one.
        QVERIFY2(m_anlagentakt->Bis([&] { return !A()->Senden()->Online(); }, 40, false), Lage().constData());
        Leeren();
        VerbindungUmschalten(true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(Rundenbis([&] { return !Fahrstufen(fahrend).isEmpty(); }, 100), Lage().constData());
        QVERIFY2(Status().contains(QStringLiteral("noch einmal an die Zentrale")), qPrintable(Status()));
        m_dialoge->Anfragen.clear();

        // Left with saving while a route is set and its signal shows
        // proceed and a train runs: the program asks first whether to stop
        // the trains, Yes the default, and on Yes sends every moving
        // locomotive speed 0 before it lets go of the layout.
        QVERIFY2(Rundenbis([&] {
            if (Fahrstufe(IcLok) == 0 && Fahrstufe(RbLok) == 0)
                return false;
            for (const char* box : {"E1", "E2", "H1", "H2", "B1", "B2", "R1"})
                if (Route(box) && Weiche(Ausfahrsignal(QString::fromUtf8(box))) == 1)
                    return true;
            return false;
        }, 800), Lage().constData());
        const QList<int> fahren = Fahrstufe(IcLok) > 0 && Fahrstufe(RbLok) > 0 ? QList<int>{IcLok, RbLok}
                                  : Fahrstufe(IcLok) > 0                     ? QList<int>{IcLok}
                                                                             : QList<int>{RbLok};
        const qsizetype fragen = m_dialoge->Anfragen.size();
        Leeren();
        m_dialoge->Antworte(clsDialoge::Ja);
        m_dialoge->Antworte(clsDialoge::Ja);
        Menue("mnuDatei", 100)->trigger();
        QVERIFY(!modVantrel::Anwendung());
        QCOMPARE(m_dialoge->Anfragen.size(), fragen + 2);
        const clsSkriptDialoge::Anfrage& halt = m_dialoge->Anfragen.at(fragen);
        QVERIFY2(halt.text.contains(QStringLiteral("fahren noch")) || halt.text.contains(QStringLiteral("fährt noch")),
                 qPrintable(halt.text));
        QVERIFY2(halt.text.contains(QStringLiteral("bevor das Programm beendet wird")), qPrintable(halt.text));
        QCOMPARE(halt.knoepfe, clsDialoge::JaNeinVorgabeJa);
        QCOMPARE(m_dialoge->Anfragen.at(fragen + 1).text,
                 QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?"));
        // Speed 0 reached the station for each running locomotive, and
        // nothing moves any more.
        QTest::qWait(100);
        for (int lok : fahren) {
            QVERIFY2(!Fahrstufen(lok).isEmpty() && Fahrstufen(lok).last() == 0,
                     qPrintable(QStringLiteral("Lok %1: ").arg(lok) + Hex(AufIb() ? ib.Befehle(0x80) : m.Befehle())));
            QCOMPARE(Fahrstufe(lok), 0);
        }
        // No train ran into another or off the track.
        QVERIFY2(Unfaelle().isEmpty(), qPrintable(Unfaelle().join(QLatin1Char('|'))));
    }
    bool KontaktBelegt(int nummer) const
    {
        for (const Zelle& z : Zellen()) {
            const clsElemente* e = El(z.name);
            if (e && e->Kontakt() && e->Kontakt()->Rueckmeldenummer() == nummer)
                return e->Kontakt()->Belegt();
        }
        for (clsGleisbild* gb : *A()->Gleisbilder())
            for (const clsElemente* e : *gb->Elemente())
                if (e->Kontakt() && e->Kontakt()->Rueckmeldenummer() == nummer)
                    return e->Kontakt()->Belegt();
        return false;
    }

    void SchrittWiederoeffnen()
    {
        QVERIFY(A());
        QVERIFY2(A()->Ladefehler().isEmpty(), qPrintable(A()->Ladefehler().join(QLatin1Char('|'))));
        Takt()->setLaeuft(false);
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System") && !gb->FormVorhanden())
                gb->Anzeigen();
        const auto halt = [this] {
            for (const char* signal : {"S0", "S1", "S2", "S3", "S4", "S5", "S6"})
                QVERIFY2(El(signal)->Signalinfo()->Stellung() == 0, signal);
        };
        halt();
        // The layout's signals 11 and 19 showed proceed when the program
        // was left: on the first connect every main signal gets its stop
        // aspect, before anything else is switched.
        Leeren();
        const qint64 dauer = VerbindenMitHaltbegriffen(AufIb(), "Nach dem Wiederöffnen");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(dauer >= 0, qPrintable(Hex(AufIb() ? ib.Befehle(0x90) : m.m.BefehleOhneAbfragen())));
        for (int modus : {13, 10}) {
            Modus(modus);
            Betriebstakt::Takte(Takt(), 40);
            halt();
        }
        // No signal address (11 to 23) switched to green.
        for (const QByteArray& b : Bewegend()) {
            const bool gruen = AufIb() ? (b.size() >= 4 && (quint8(b.at(3)) & 0x80))
                                       : quint8(b.at(0)) == 33;
            const int adresse = AufIb() ? quint8(b.at(2)) : (b.size() > 1 ? quint8(b.at(1)) : 0);
            QVERIFY2(!(gruen && adresse >= 11 && adresse <= 23 && adresse % 2),
                     qPrintable(QStringLiteral("Fahrt gesendet: ") + QString::fromLatin1(b.toHex())));
        }
    }

    std::unique_ptr<clsAnlagentakt> m_anlagentakt;
    mdiKelm* m_fenster;
    QString m_ordner;
    clsSkriptDialoge* m_dialoge;
    Fahrgeraet m_geraet;
};
