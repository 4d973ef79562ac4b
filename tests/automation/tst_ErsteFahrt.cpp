// The help page "Erste Fahrt" step by step on the sample project and the
// simulated Märklin interface over its driver plugin, the central timer
// and the interface's turnout queue ticked by hand on the frozen program
// clock: the captions it names are those of the windows, and its steps
// bring two trains onto the layout and running, the contacts reported by
// hand as the page tells.

#include "Betriebstakt.h"
#include "Testumgebung.h"
#include "clsBetriebsweg.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "app/clsUhr.h"
#include "automation/clsZugbox.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "diagram/ui/frmGleisbild.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"
#include "trains/clsZug.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZuege.h"

#include "app/ui/clsSchluesselCombo.h"
#include "app/ui/frmEinstellungen.h"
#include "comm/ui/frmGeraet.h"
#include "comm/ui/frmKontakte.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

class tst_ErsteFahrt : public QObject
{
    Q_OBJECT

    clsTestZentralen z{3, 4};
    QTemporaryDir ordner;
    // What the simulator shows on its console (its thread tells it).
    QMutex m_sperre;
    QStringList m_gesehen;
    QStringList Gesehen()
    {
        QMutexLocker sperre(&m_sperre);
        return std::exchange(m_gesehen, {});
    }

    clsKelmEdit* A() { return z.app->Anwendung(); }
    clsGleisbild* Bild(const QString& caption)
    {
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Caption() == caption)
                return gb;
        return nullptr;
    }
    clsElemente* El(const char* bild, int x, int y)
    {
        clsGleisbild* gb = Bild(QString::fromUtf8(bild));
        return gb ? gb->Elemente()->Item(colElemente::Schluessel(qint16(x), qint16(y))) : nullptr;
    }
    clsZug* Zug(const char* nummer)
    {
        for (clsZug* zug : *A()->Zugverwaltung()->Zuege())
            if (zug->Zugnummer() == QString::fromUtf8(nummer))
                return zug;
        return nullptr;
    }
    void Takte(int n) { Betriebstakt::Takte(z.fenster->timZentral(), n); }
    bool Bis(const std::function<bool()>& bedingung, int hoechstens = 400)
    {
        return Betriebstakt::Bis(z.fenster->timZentral(), bedingung, hoechstens);
    }
    void Klick(clsElemente* e, Qt::MouseButton knopf)
    {
        auto* f = dynamic_cast<frmGleisbild*>(e->ParentGBild()->FormVorhanden());
        QVERIFY(f);
        const int zelle = modVantrel::RasterX;
        QTest::mouseClick(f->Leinwand(), knopf, Qt::NoModifier,
                          QPoint(e->x() * zelle + zelle / 2, e->y() * zelle + zelle / 2));
    }
    // From the moment the signal shows proceed (found within one tick) to
    // the locomotive's first speed step: two to three and a half seconds,
    // as the page says. The departure is due two seconds after the signal
    // cleared, counted on the clock's whole seconds, and the due departures
    // are looked at every eighth tick.
    // Counts the ticks from the click on.
    bool Anfahrt(const char* bild, int x, int y, int lok, int& takte)
    {
        QDateTime frei;
        takte = 0;
        if (!Bis([&] {
                ++takte;
                if (!frei.isValid() && El(bild, x, y)->Signalinfo()->Stellung() > 0)
                    frei = clsUhr::JetztGenau();
                return Fahrstufe(lok) > 0;
            }))
            return false;
        if (!frei.isValid())
            return false;
        const qint64 ms = frei.msecsTo(clsUhr::JetztGenau());
        if (ms < 2000 - clsZentralTakt::Intervall || ms > 3400 + 2 * clsZentralTakt::Intervall) {
            qWarning() << "Anfahrt nach" << ms << "ms";
            return false;
        }
        return true;
    }
    clsZugbox* Box(int x, int y) { return El("Bahnhof", x, y)->ZugBox(); }
    clsZugbox* Strecke(int x, int y) { return El("Strecke", x, y)->ZugBox(); }
    int Fahrstufe(int lok) const { return z.m->m.Fahrstufe(lok); }
    // Contacts reported as the page tells: each occupied, then free again,
    // each state read by the interface twice at least (the program clock
    // standing meanwhile, Betriebstakt::Gelesen), then held for two seconds
    // of program time, as a hand at the simulator's console reports them.
    // (Ticking until the reads came gave a state two seconds on a quiet
    // machine and less on a busy one: the route on of a train that had
    // reached its next contact was then not yet set.)
    void Kontakte(const QList<int>& kontakte)
    {
        for (int k : kontakte) {
            for (bool belegt : {true, false}) {
                z.m->m.Kontakt(k, belegt);
                const int abfragen = z.m->m.Abfragen(1);
                QVERIFY(Betriebstakt::Gelesen(&z.m->m, [&] { return z.m->m.Abfragen(1) >= abfragen + 2; }));
                Takte(40);
            }
        }
    }

    // The texts a window shows, "&" taken out: titles, labels, buttons,
    // check boxes, list entries, tabs, column heads, menus.
    static QStringList Texte(QWidget* fenster)
    {
        QStringList texte{fenster->windowTitle()};
        const auto rein = [&texte](QString t) { texte << t.remove(QLatin1Char('&')).trimmed(); };
        for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>())
            rein(b->text());
        for (QLabel* l : fenster->findChildren<QLabel*>())
            rein(l->text());
        for (QComboBox* c : fenster->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i)
                rein(c->itemText(i));
        for (QTabBar* t : fenster->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i)
                rein(t->tabText(i));
        for (QTreeWidget* t : fenster->findChildren<QTreeWidget*>())
            for (int i = 0; i < t->columnCount(); ++i)
                rein(t->headerItem()->text(i));
        QList<QAction*> aktionen = fenster->findChildren<QAction*>();
        for (QMenu* m : fenster->findChildren<QMenu*>()) {
            rein(m->title());
            aktionen << m->actions();
        }
        for (QAction* a : std::as_const(aktionen))
            rein(a->text());
        return texte;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(z.Starten());
        for (const char* datei : {"anlage.rpx", "bahnhof.rgx", "strecke.rgx", "loks.rlx", "zuege.rzx"})
            QVERIFY(QFile::copy(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/") + QLatin1String(datei),
                                ordner.filePath(QLatin1String(datei))));
    }
    void cleanupTestCase() { z.Beenden(); }
    void init()
    {
        clsUhr::Stellen(QDateTime(QDate(2024, 5, 17), QTime(10, 5, 0)));
        z.Anfangen();
    }
    void cleanup()
    {
        clsTreiberLader::setWeichentaktVonHand(false);
        z.Aufhoeren();
        clsUhr::Freigeben();
    }

    void ersteFahrt()
    {
        QFile datei(QStringLiteral(RALVENTO_QUELLORDNER "/help/erstefahrt.html"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QString seite = QString::fromUtf8(datei.readAll()).simplified();
        QStringList texte = Texte(z.fenster.get());

        // 1. The sample project, opened.
        A()->Laden(ordner.filePath(QStringLiteral("anlage.rpx")));
        QVERIFY(A()->Ladefehler().isEmpty());
        for (clsGleisbild* gb : *A()->Gleisbilder())
            if (gb->Key() != QStringLiteral("System"))
                gb->Anzeigen();
        QVERIFY(Bild(QStringLiteral("Bahnhof")) && Bild(QStringLiteral("Strecke")));

        // 2. The settings and device windows the page walks through (the
        // road through them is the user's road test's); the device as the
        // page sets it up, then Connect.
        {
            // Offline, the settings show the device page.
            frmEinstellungen einstellungen;
            einstellungen.Laden(!z.Router()->Online());
            texte << Texte(&einstellungen);
            // The device as the page sets it up: a Märklin interface starts
            // at "Comm 1", its device file open for entry.
            frmGeraet geraet;
            QVERIFY(frmGeraet::Waehlen(geraet.cmbGeraete, clsGeraet::MaerklinInterface));
            QCOMPARE(geraet.cmbPort->currentText(), QStringLiteral("Comm 1"));
            QVERIFY(geraet.cmbPfad->isEnabled());
            texte << Texte(&geraet);
            frmKontakte monitor;
            texte << Texte(&monitor);
        }
        A()->Settings()->setSoftwareZugHalt(true);
        z.Router()->setS88Module(2);
        z.Neu(705, clsGeraet::MaerklinInterface, true, z.MaerklinPort);
        z.m->Leeren();
        z.m->m.setBeobachter([this](const QString& text) {
            QMutexLocker sperre(&m_sperre);
            m_gesehen << text;
        });
        Gesehen();
        z.fenster->Schaltflaeche(QStringLiteral("Connect"))->trigger();
        QVERIFY(z.Router()->Online());
        z.fenster->timZentral()->setLaeuft(false);
        // Right after the connect the simulator shows the seven main
        // signals' stop aspects ("Weiche n rot"), as the page says, and no
        // other switching.
        {
            const QList<int> adressen{11, 13, 15, 17, 19, 21, 23};
            const auto geschaltet = [this] {
                QList<QPair<int, bool>> liste;
                for (const QByteArray& b : z.m->m.BefehleOhneAbfragen())
                    if (b.size() >= 2 && (quint8(b.at(0)) == 33 || quint8(b.at(0)) == 34)
                        && !liste.contains({quint8(b.at(1)), quint8(b.at(0)) == 33}))
                        liste.append({quint8(b.at(1)), quint8(b.at(0)) == 33});
                std::sort(liste.begin(), liste.end());
                return liste;
            };
            QList<QPair<int, bool>> rot;
            for (int a : adressen)
                rot.append({a, false});
            QVERIFY(QTest::qWaitFor([&] { return geschaltet().size() >= adressen.size(); }, 5000));
            QTest::qWait(200);
            QCOMPARE(geschaltet(), rot);
            QVERIFY(seite.contains(QStringLiteral("sieben Befehle \u201EWeiche \u2026 rot\u201C, f\u00FCr die Adressen 11, 13, 15, 17, 19, 21 und 23")));
            // In the order the simulator shows them, then the magnet
            // current off, as the page names them.
            const QStringList gesehen = Gesehen();
            QCOMPARE(gesehen.size(), 8);
            QCOMPARE(gesehen.constLast(), QStringLiteral("Magnetartikel aus"));
            QStringList reihe;
            for (qsizetype i = 0; i < 7; ++i)
                reihe << QStringLiteral("\u201E%1\u201C").arg(gesehen.at(i));
            const QString reihenfolge = QStringLiteral("in der Reihenfolge %1, und danach \u201EMagnetartikel aus\u201C")
                                            .arg(reihe.join(QStringLiteral(", ")));
            QVERIFY2(seite.contains(reihenfolge), qPrintable(reihenfolge));
        }

        // From here on the interface gets its turnout commands one per
        // 100 ms of the program clock, as its driver's timer gives them in
        // real time: what the station has before the train reaches a
        // contact follows the layout's time, not the machine's speed.
        clsTreiberLader::setWeichentaktVonHand(true);

        // 3. The trains into the left boxes of tracks 1 and 2.
        z.fenster->Menueeintrag(QStringLiteral("mnuModus"), 11)->trigger();
        QCOMPARE(A()->Modus(), qint16(11));
        for (auto [y, nummer] : {std::pair{1, "IC 2019"}, std::pair{0, "RB 4711"}}) {
            const bool offen = clsBetriebsweg::ImDialog([&] { Klick(El("Bahnhof", 2, y), Qt::RightButton); },
                                                        [&](QWidget* d) {
                texte << Texte(d);
                // The sample's boxes have no name: the dialog names none,
                // and the diagram marks the box it shows, as the page says.
                QVERIFY(!d->findChild<QLabel*>(QStringLiteral("lblBoxname"))->isVisibleTo(d));
                auto* f = dynamic_cast<frmGleisbild*>(Bild(QStringLiteral("Bahnhof"))->FormVorhanden());
                QVERIFY(f && f->MarkeGezeigt());
                QCOMPARE(f->MarkeRechteck().topLeft(), QPoint(2 * modVantrel::RasterX, y * modVantrel::RasterY));
                auto* zuege = d->findChild<clsSchluesselCombo*>(QStringLiteral("icobZuege"));
                QVERIFY(zuege->Waehlen(Zug(nummer)->Key()));
                d->findChild<QToolButton*>(QStringLiteral("cmdEinsetzen"))->click();
            });
            QVERIFY(offen);
            QCOMPARE(Box(2, y)->Zug(), Zug(nummer));
            // What the box shows, as the page says it.
            if (y == 1)
                QVERIFY2(seite.contains(QStringLiteral("Die Box zeigt nun \u201E%1\u201C.").arg(Box(2, y)->Zug()->Zugnummer())),
                         qPrintable(Box(2, y)->Zug()->Zugnummer()));
        }

        // 4. Fully automatic; the IC's signal clicked, it leaves two seconds
        // later and runs with its contacts into the station and on.
        z.fenster->Menueeintrag(QStringLiteral("mnuModus"), 13)->trigger();
        QCOMPARE(A()->Modus(), qint16(13));
        Klick(El("Bahnhof", 5, 1), Qt::LeftButton);
        int takte = 0;
        QVERIFY(Anfahrt("Bahnhof", 5, 1, 3, takte));
        QVERIFY(takte >= 40);
        QVERIFY(Bis([&] { return Fahrstufe(3) == 6; }));
        // Each step with the functions, as the page shows the first ones.
        {
            QStringList schritte;
            for (const QString& zeile : Gesehen())
                if (zeile.startsWith(QStringLiteral("Lok 3:")))
                    schritte << zeile;
            QStringList erwartet;
            for (int stufe = 1; stufe <= 6; ++stufe)
                erwartet << QStringLiteral("Lok 3: Fahrstufe %1, Licht aus").arg(stufe)
                         << QStringLiteral("Lok 3: Funktionen F1-F4 0");
            QCOMPARE(schritte, erwartet);
            QVERIFY(seite.contains(QStringLiteral("\u201ELok 3: Fahrstufe 1, Licht aus\u201C und \u201ELok 3: Funktionen "
                                                  "F1-F4 0\u201C, und so bei jeder weiteren Fahrstufe bis \u201ELok 3: "
                                                  "Fahrstufe 6, Licht aus\u201C")));
        }
        Kontakte({1, 2, 20});
        QCOMPARE(Box(12, 1)->Zug(), Zug("IC 2019"));
        QCOMPARE(Fahrstufe(3), 6);
        // The RB's signal clicked too early, while the IC is still in the
        // station: no route, and the status bar says why (the page says to
        // wait for contact 22).
        const qsizetype routen = A()->Fahrstrassen()->Fahrstrassenliste()->Count();
        Klick(El("Bahnhof", 5, 0), Qt::LeftButton);
        QCOMPARE(A()->Fahrstrassen()->Fahrstrassenliste()->Count(), routen);
        const QString abgelehnt = z.fenster->Panel(QStringLiteral("Status"))->text();
        QVERIFY(!abgelehnt.isEmpty());
        // It says what to do: click again once it has gone, as the page does.
        QVERIFY2(abgelehnt.endsWith(QStringLiteral("Sobald das nicht mehr gilt, verschwindet diese Meldung; zeigt das "
                                                   "Signal dann noch Halt, klicken Sie es noch einmal an.")),
                 qPrintable(abgelehnt));
        QVERIFY(seite.contains(QStringLiteral("verschwindet die Meldung, sobald der Grund wegfällt")));
        Takte(20);
        QCOMPARE(Fahrstufe(4), 0);
        // The refusal stands while its cause holds, and goes once the IC
        // has left the station (the page says to click again then).
        QCOMPARE(z.fenster->Panel(QStringLiteral("Status"))->text(), abgelehnt);
        Kontakte({5, 6, 10, 11});
        // Contact 22, in the cell of the signal at the end of the box: the
        // IC brakes there before the station has the proceed aspect of its
        // way on, and starts again two to three and a half seconds after
        // that signal shows proceed, as the page says.
        {
            Gesehen();
            z.m->m.Kontakt(22, true);
            QDateTime frei;
            bool stand = false;
            QVERIFY(Bis([&] {
                if (!frei.isValid() && El("Strecke", 6, 1)->Signalinfo()->Stellung() > 0)
                    frei = clsUhr::JetztGenau();
                stand = stand || Fahrstufe(3) == 0;
                return stand && Fahrstufe(3) > 0;
            }));
            QVERIFY(frei.isValid());
            const qint64 ms = frei.msecsTo(clsUhr::JetztGenau());
            QVERIFY2(ms >= 2000 - clsZentralTakt::Intervall && ms <= 3400 + 2 * clsZentralTakt::Intervall,
                     qPrintable(QString::number(ms)));
            // The braking starts before the station has the proceed aspect
            // (the turnout commands go one per 100 ms, the proceed after
            // the next block's), and the IC comes to a stand.
            const QStringList gesehen = Gesehen();
            const qsizetype bremst = gesehen.indexOf(QStringLiteral("Lok 3: Fahrstufe 1, Licht aus"));
            QVERIFY2(bremst >= 0 && bremst < gesehen.indexOf(QStringLiteral("Weiche 19 grün")), qPrintable(gesehen.join('|')));
            QVERIFY2(gesehen.indexOf(QStringLiteral("Lok 3: Fahrstufe 0, Licht aus")) > bremst, qPrintable(gesehen.join('|')));
            QVERIFY(seite.contains(QStringLiteral("der IC bremst an Kontakt 22 noch vor \u201EWeiche 19 grün\u201C und "
                                                  "hält (\u201ELok 3: Fahrstufe 0, Licht aus\u201C). Wie nach dem ersten "
                                                  "Klick fährt er zwei bis dreieinhalb Sekunden, nachdem das Signal Fahrt "
                                                  "zeigt, wieder an.")));
            const int abfragen = z.m->m.Abfragen(1);
            QVERIFY(Bis([&] { return z.m->m.Abfragen(1) >= abfragen + 2; }, 200));
            Takte(10);
            z.m->m.Kontakt(22, false);
            const int danach = z.m->m.Abfragen(1);
            QVERIFY(Bis([&] { return z.m->m.Abfragen(1) >= danach + 2; }, 200));
            Takte(10);
        }
        QCOMPARE(Strecke(3, 1)->Zug(), Zug("IC 2019"));
        QVERIFY(!Box(12, 1)->Zug());
        QVERIFY2(z.fenster->Panel(QStringLiteral("Status"))->text() != abgelehnt, qPrintable(abgelehnt));

        // 5. The RB into the free station track; it waits there until the
        // IC has left its block, then both run. The early click left
        // nothing behind: the RB waits for the click.
        QCOMPARE(Fahrstufe(4), 0);
        QCOMPARE(El("Bahnhof", 5, 0)->Signalinfo()->Stellung(), qint16(0));
        Gesehen();
        Klick(El("Bahnhof", 5, 0), Qt::LeftButton);
        QVERIFY(Anfahrt("Bahnhof", 5, 0, 4, takte));
        QVERIFY(Gesehen().contains(QStringLiteral("Lok 4: Fahrstufe 1, Licht aus")));
        QVERIFY(seite.contains(QStringLiteral("\u201ELok 4: Fahrstufe 1, Licht aus\u201C")));
        // Contact 9, right behind its start signal, does not stop it: it
        // runs on into the box, slows down at its entry, contact 2, and
        // stops at contact 20 in the cell of the signal at stop.
        Kontakte({9});
        QVERIFY(Fahrstufe(4) > 0);
        QVERIFY(Bis([&] { return Fahrstufe(4) == 6; }));
        Kontakte({2});
        QVERIFY(Bis([&] { return Fahrstufe(4) > 0 && Fahrstufe(4) < 6; }));
        Kontakte({20});
        QCOMPARE(Box(12, 1)->Zug(), Zug("RB 4711"));
        QVERIFY(Bis([&] { return Fahrstufe(4) == 0; }));
        Kontakte({14, 15, 23});
        QCOMPARE(Strecke(9, 1)->Zug(), Zug("IC 2019"));
        QVERIFY(Bis([&] { return Fahrstufe(4) > 0; }));
        QVERIFY(Fahrstufe(3) > 0);
        Kontakte({16, 18});
        QCOMPARE(Box(2, 1)->Zug(), Zug("IC 2019"));
        Kontakte({5, 6, 10, 11, 22});
        QCOMPARE(Strecke(3, 1)->Zug(), Zug("RB 4711"));
        // The exit rule of the IC's box sends every train into Gleis 1: the
        // IC follows the RB there.
        QVERIFY2(Fahrstufe(4) > 0, qPrintable(Strecke(3, 1)->Wartegrund() + QStringLiteral(" | ")
                                              + z.fenster->Panel(QStringLiteral("Status"))->text()));
        QVERIFY(Bis([&] { return Fahrstufe(3) > 0 && Box(12, 1)->StartBox() == Box(2, 1); }));

        // 6. STOP shows the stop.
        z.fenster->Schaltflaeche(QStringLiteral("Stop"))->trigger();
        texte << z.fenster->lblNothalt->text();
        z.fenster->Schaltflaeche(QStringLiteral("Go"))->trigger();
        QVERIFY2(z.dialoge->Meldungen().isEmpty(), qPrintable(z.dialoge->Meldungen().join(QLatin1Char('|'))));

        // Every caption the page names, as the windows show it.
        const QStringList namen = {
            QStringLiteral("Datei"), QStringLiteral("Projekt öffnen"), QStringLiteral("Extras"),
            QStringLiteral("Einstellungen"), QStringLiteral("Geräte"), QStringLiteral("Neues Gerät"),
            QStringLiteral("Gerät"), QStringLiteral("Gerät:"), QStringLiteral("Märklin Interface"),
            QStringLiteral("Namen:"), QStringLiteral("Anschluß:"), QStringLiteral("Comm 1"),
            QStringLiteral("Gerätedatei:"), QStringLiteral("Ohne CTS-Prüfung"), QStringLiteral("S88-Module:"),
            QStringLiteral("Loksteuerung"),
            QStringLiteral("Standartgerät"), QStringLiteral("OK"), QStringLiteral("Verhalten"),
            QStringLiteral("Züge werden vom Programm gesteuert"), QStringLiteral("Connect"),
            QStringLiteral("Verbinden"), QStringLiteral("Split"), QStringLiteral("Modus"),
            QStringLiteral("Handbetrieb"), QStringLiteral("Halb Automatisch"), QStringLiteral("Blockinfos"),
            QStringLiteral("Blockname:"),
            QStringLiteral("Freie Züge:"), QStringLiteral("RE 7"), QStringLiteral("Zug einsetzen"),
            QStringLiteral("Vollautomatisch"),
            QStringLiteral("Ansicht"), QStringLiteral("Kontaktmonitor"), QStringLiteral("Kontaktwächter"), QStringLiteral("Nr"),
            QStringLiteral("STOP"), QStringLiteral("GO"), QStringLiteral("NOTHALT \u2013 weiter mit \u201EGO\u201C")};
        for (const QString& name : namen) {
            QVERIFY2(texte.contains(name), qPrintable(name));
            QVERIFY2(seite.contains(name), qPrintable(name));
        }
        // And no name the screen does not show, nor a start "zwei Sekunden"
        // after the signal.
        // The simulator moves trains itself when given a project, and it
        // says so; a train does not run on faster at contact 22.
        QVERIFY(seite.contains(QStringLiteral("--projekt beispiele/simulatoranlage/anlage.rpx")));
        QVERIFY(seite.contains(QStringLiteral("nennt die Box nur, wenn sie einen Namen hat")));
        for (const char* falsch : {"Halbautomatisch", "zwei Sekunden", "fährt wieder schneller",
                                   "bewegt er nicht selbst"})
            QVERIFY2(!seite.contains(QString::fromUtf8(falsch), Qt::CaseInsensitive), falsch);
    }
};

RALVENTO_TEST_MAIN(tst_ErsteFahrt)
#include "tst_ErsteFahrt.moc"
