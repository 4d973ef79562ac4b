// Start-up and exit: the project chosen at start, the restored mode and
// connection, no routes from stored aspects, and the exit behaviours.
// Testmarke: asan
#include "Testumgebung.h"
#include "clsSkriptDialoge.h"
#include "clsTestFahrstrassen.h"
#include "clsTestHauptfenster.h"
#include "clsTestProjektbaum.h"

#include "app/clsEinstellungsSpeicher.h"
#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "comm/clsSenden.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsHandeingabe.h"

#include <QRegularExpression>

namespace {

// Root that records what is opened and saved. Opening a project puts a
// diagram with three signals in, two of them at proceed.
class clsProtokollAnwendung : public clsKelmEdit
{
public:
    // The list stays with the test object and is only borrowed here, so it has to outlive this
    // root; cleanup() takes the root away while the list still exists.
    explicit clsProtokollAnwendung(QStringList* protokoll) : m_protokoll(protokoll) {}

    // Does not call the base class, so no file is read and the made-up paths of the tests need not
    // exist. The entry also keeps the StartUp flag at the moment of loading: projektWahl expects
    // "StartUp=1" here and finds the flag off once Hochfahren has returned.
    void Laden(const QString& pfad) override
    {
        *m_protokoll << QStringLiteral("Laden %1 StartUp=%2").arg(pfad).arg(StartUp());
        auto gb = std::make_unique<clsGleisbild>();
        // projektWahl recognises a loaded project by this key: GB5 must then be the only diagram
        // besides "System".
        gb->setKey(QStringLiteral("GB5"));
        gb->setIDNummer(5);
        QString key;
        clsGleisbild* g = Gleisbilder()->Add(key, false, std::move(gb));
        // The aspects are 1, 0 and 2, so the signals at x=1 and x=3 are those a route search at
        // start-up could have picked up.
        Signal(g, 1, 1, 1);
        Signal(g, 2, 1, 0);
        Signal(g, 3, 1, 2);
    }
    // Writes nothing to disk; ende() compares the entry including the path, which shows both that
    // a save was asked for and where to.
    void Speichern(const QString& pfad) override { *m_protokoll << QStringLiteral("Speichern ") + pfad; }

    // Static and public so that gestellteSignaleBekommenKeineFahrstrasse can also put a signal
    // into the hidden diagram, without a project being loaded.
    static void Signal(clsGleisbild* gb, qint16 x, qint16 y, qint16 stellung)
    {
        // The key is derived from the same x and y that are handed to Add, so two signals in one
        // diagram need different positions.
        QString key = colElemente::Schluessel(x, y);
        clsElemente* e = gb->Elemente()->Add(key, 130, x, y, gb);
        e->Signalinfo()->setStellung(stellung);
    }

private:
    QStringList* m_protokoll;
};

}

class tst_Start : public QObject
{
    Q_OBJECT

    const QString App = QString::fromLatin1(clsSettings::Anwendungsname);

    QStringList m_protokoll;
    std::unique_ptr<clsTestHauptfenster> m_fenster;
    std::unique_ptr<clsTestProjektbaum> m_baum;
    std::unique_ptr<clsSkriptDialoge> m_dialoge;
    // Not owned: the object belongs to the root after Neu(), so the pointer is good only as long
    // as that root lives.
    clsTestFahrstrassen* m_fahrstrassen = nullptr;
    // Counts calls of the callback set in init(); ende() expects exactly one even though the exit
    // routine is entered three times.
    int m_beendet = 0;

    // Must run before Hochfahren, as the start acts on the settings made here. Every option is
    // switched off, so a test turns on just what it examines and does not depend on what the root
    // brought along.
    clsKelmEdit* Neu()
    {
        modVantrel::AnwendungUebernehmen(std::make_unique<clsProtokollAnwendung>(&m_protokoll));
        clsKelmEdit* a = modVantrel::Anwendung();
        auto fs = std::make_unique<clsTestFahrstrassen>();
        // The raw pointer is taken before the move below, which leaves fs empty.
        m_fahrstrassen = fs.get();
        m_fahrstrassen->Protokoll = &m_protokoll;
        a->setFahrstrassen(std::move(fs));
        clsSettings* s = a->Settings();
        s->setLoadLastProject(false);
        s->setProjektpfad(QString());
        s->setAutoLastMode(false);
        s->setLastMode(0);
        s->setAutoConnect(false);
        s->setHandEgVisible(false);
        s->setVerhaltenEnde(0);
        return a;
    }
    // Diagrams other than "System".
    QStringList Gleisbilder() const
    {
        // Start-up makes sure "System" is there in any case, so it is left out and the tests count
        // only diagrams that were loaded or newly made.
        QStringList keys = modVantrel::Anwendung()->Gleisbilder()->Schluessel();
        keys.removeAll(QStringLiteral("System"));
        return keys;
    }

private Q_SLOTS:
    void init()
    {
        m_protokoll.clear();
        // Window, tree and dialogs are in place before a test calls Neu(), so the root meets them
        // from its first moment.
        m_fenster = std::make_unique<clsTestHauptfenster>();
        m_fenster->Protokoll = &m_protokoll;
        m_baum = std::make_unique<clsTestProjektbaum>();
        m_dialoge = std::make_unique<clsSkriptDialoge>();
        m_beendet = 0;
        // Counting takes the place of quitting, so ProgrammEnde returns and the test can look at
        // what is left.
        modVantrel::setBeenden([this] { ++m_beendet; });
    }
    void cleanup()
    {
        // The root goes first, while the window, tree and dialogs it may still use are alive.
        // After a test that ran ProgrammEnde there is no root any more, and passing null again
        // must do no harm.
        modVantrel::AnwendungUebernehmen(nullptr);
        // The callback captures this test object, so it is not left behind in modVantrel.
        modVantrel::setBeenden(nullptr);
        m_dialoge.reset();
        m_baum.reset();
        m_fenster.reset();
    }

    void projektWahl_data()
    {
        QTest::addColumn<QString>("befehlszeile");
        QTest::addColumn<bool>("letztes");
        QTest::addColumn<QString>("projektpfad");
        QTest::addColumn<QString>("geladen"); // "" for a new empty diagram

        // Both sources are given with different paths, so the result shows which one has priority.
        QTest::newRow("Befehlszeile gewinnt") << "/home/a/Anlage.rpx" << true << "/home/a/Alt.rpx"
                                              << "/home/a/Anlage.rpx";
        // The path contains spaces: the command line has to be taken as one path and not cut at
        // the first blank.
        QTest::newRow("ganze Befehlszeile") << "/home/a/Meine Anlage 2.rpx" << false << ""
                                            << "/home/a/Meine Anlage 2.rpx";
        QTest::newRow("letztes Projekt") << "" << true << "/home/a/Alt.rpx"
                                         << "/home/a/Alt.rpx";
        // The option alone is not enough; without a stored path the start falls back to a new
        // diagram.
        QTest::newRow("letztes ohne Pfad") << "" << true << "" << "";
        // The reverse case: a path is stored, but with the option off it must not be used.
        QTest::newRow("nicht das letzte") << "" << false << "/home/a/Alt.rpx" << "";
    }
    void projektWahl()
    {
        QFETCH(QString, befehlszeile);
        QFETCH(bool, letztes);
        QFETCH(QString, projektpfad);
        QFETCH(QString, geladen);

        clsKelmEdit* a = Neu();
        a->Settings()->setLoadLastProject(letztes);
        a->Settings()->setProjektpfad(projektpfad);
        int splash = 0;
        // The splash callback writes to the shared list as well, which makes its place relative to
        // "Zeigen" testable.
        modVantrel::Hochfahren(befehlszeile, [&] {
            ++splash;
            m_protokoll << QStringLiteral("Splash");
        });

        // The hidden diagram is there, without a tree node.
        QVERIFY(a->Gleisbilder()->Item(QStringLiteral("System")));
        QVERIFY(!a->Gleisbilder()->Item(QStringLiteral("System"))->Visible());
        QVERIFY(!m_baum->KnotenVorhanden(QStringLiteral("System")));

        if (geladen.isEmpty()) {
            QVERIFY(!m_protokoll.join(QLatin1Char('|')).contains(QStringLiteral("Laden")));
            const QStringList keys = Gleisbilder();
            QCOMPARE(keys.size(), 1);
            // Unlike "System", the new diagram must have a tree node, placed under "Gleisbild".
            QCOMPARE(m_baum->Knoten_.value(keys.first()).eltern, QStringLiteral("Gleisbild"));
        } else {
            // Comparing the whole filtered list also rules out a second load.
            QCOMPARE(m_protokoll.filter(QStringLiteral("Laden")),
                     QStringList{QStringLiteral("Laden %1 StartUp=1").arg(geladen)});
            QCOMPARE(Gleisbilder(), QStringList{QStringLiteral("GB5")});
        }
        QCOMPARE(splash, 1);
        QVERIFY(!a->StartUp());
        QCOMPARE(a->Rastermass(), qint16(21));
        QCOMPARE(m_fenster->ParentClass, a);
        // Window first, splash after it.
        QVERIFY(m_protokoll.indexOf(QStringLiteral("Zeigen")) < m_protokoll.indexOf(QStringLiteral("Splash")));
    }

    void gestellteSignaleBekommenKeineFahrstrasse()
    {
        // Routes are not saved: no route is searched at start from a
        // signal's aspect, nor from one in the hidden diagram.
        clsKelmEdit* a = Neu();
        auto system = std::make_unique<clsGleisbild>();
        system->setKey(QStringLiteral("System"));
        QString key = QStringLiteral("System");
        // Added before the start, so Hochfahren finds a "System" diagram that already holds a
        // signal at proceed.
        clsGleisbild* sys = a->Gleisbilder()->Add(key, false, std::move(system));
        clsProtokollAnwendung::Signal(sys, 4, 4, 1);
        // The load adds GB5 with two more signals at proceed, so both the hidden and a loaded
        // diagram offer a reason to search.
        modVantrel::Hochfahren(QStringLiteral("/p/x.rpx"));
        // Shows that the start got as far as the window; otherwise an empty list of route starts
        // would prove nothing.
        QVERIFY(m_protokoll.contains(QStringLiteral("Zeigen")));
        QCOMPARE(m_fahrstrassen->Starts, QStringList{});
    }

    void letzterModus_data()
    {
        QTest::addColumn<bool>("automatisch");
        QTest::addColumn<int>("letzter");
        QTest::addColumn<int>("modus");
        QTest::newRow("Handbetrieb") << true << 11 << 11;
        QTest::newRow("Halbautomatik") << true << 12 << 12;
        QTest::newRow("Vollautomatik") << true << 13 << 13;
        QTest::newRow("Zeichnen") << true << 1 << 1;
        // A valid mode is stored, but with the option off the mode stays 0.
        QTest::newRow("aus") << false << 12 << 0;
        QTest::newRow("kein letzter") << true << 0 << 0;
        // A stored number that is no known mode ends as 0 instead of being taken over.
        QTest::newRow("beschaedigt") << true << 99 << 0;
    }
    void letzterModus()
    {
        QFETCH(bool, automatisch);
        QFETCH(int, letzter);
        QFETCH(int, modus);
        clsKelmEdit* a = Neu();
        a->Settings()->setAutoLastMode(automatisch);
        a->Settings()->setLastMode(qint16(letzter));
        modVantrel::Hochfahren(QString());
        QCOMPARE(a->Modus(), qint16(modus));
        if (modus > 0) {
            // The menu index equals the mode number, and the list must hold that one alone: mode
            // 12 ticks entry 12 and no other.
            QCOMPARE(m_fenster->Angehakt(QStringLiteral("mnuModus")), QList<int>{modus});
            // A tick that was never logged gives position -1 and fails this comparison too.
            QVERIFY(m_protokoll.indexOf(QStringLiteral("Zeigen")) < m_protokoll.indexOf(QStringLiteral("Haken mnuModus %1=1").arg(modus)));
        }
    }

    void verbindenUndHandeingabe_data()
    {
        QTest::addColumn<bool>("verbinden");
        QTest::addColumn<bool>("handeingabe");
        QTest::newRow("beides") << true << true;
        QTest::newRow("nichts") << false << false;
    }
    void verbindenUndHandeingabe()
    {
        QFETCH(bool, verbinden);
        QFETCH(bool, handeingabe);
        clsKelmEdit* a = Neu();
        a->Settings()->setAutoConnect(verbinden);
        a->Settings()->setHandEgVisible(handeingabe);
        modVantrel::Hochfahren(QString());
        QCOMPARE(a->Handeingabe()->Visible(), handeingabe);
        // indexOf gives -1 for a missing entry; the branch without connecting relies on that to
        // show the timer was not touched.
        const int aus = m_protokoll.indexOf(QStringLiteral("Timer aus"));
        const int an = m_protokoll.indexOf(QStringLiteral("Timer an"));
        if (verbinden) {
            // The central timer rests while the devices switch; no device is
            // configured, so the router stays offline and shows it.
            QVERIFY(aus > m_protokoll.indexOf(QStringLiteral("Zeigen")));
            // Together with the check above this fixes the order: window shown, timer off, timer
            // on again.
            QVERIFY(an > aus);
            QVERIFY(m_protokoll.indexOf(QStringLiteral("PanelBild Online=Offline")) > aus);
            QCOMPARE(m_fenster->PanelTooltips.value(QStringLiteral("Online")), QStringLiteral("Nicht Verbunden"));
            QCOMPARE(m_fenster->Sichtbar.value(QStringLiteral("Connect")), true);
            QCOMPARE(m_fenster->Sichtbar.value(QStringLiteral("Disconnect")), false);
            // The menu text must agree with the buttons: while offline it offers to connect.
            QCOMPARE(m_fenster->Texte.value({QStringLiteral("mnuExtra"), 30}), QStringLiteral("Verbinden"));
            QVERIFY(!a->Senden()->Online());
        } else {
            QCOMPARE(aus, -1);
            QCOMPARE(an, -1);
        }
    }

    void ende_data()
    {
        QTest::addColumn<int>("verhalten");
        QTest::addColumn<int>("antwort"); // -1: no question
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("0 nichts") << 0 << -1 << false;
        QTest::newRow("1 Ja") << 1 << int(clsDialoge::Ja) << true;
        QTest::newRow("1 Nein") << 1 << int(clsDialoge::Nein) << false;
        QTest::newRow("2 ohne Frage") << 2 << -1 << true;
        // A value outside 0 to 2 behaves like 0: no question and no save.
        QTest::newRow("anderer Wert") << 7 << -1 << false;
    }
    void ende()
    {
        QFETCH(int, verhalten);
        QFETCH(int, antwort);
        QFETCH(bool, gespeichert);

        clsKelmEdit* a = Neu();
        modVantrel::Hochfahren(QString());
        a->setPfad(QStringLiteral("/p/Anlage.rpx"));
        a->Settings()->setVerhaltenEnde(verhalten);
        a->Settings()->setLastMode(12);
        // With the section deleted, the "0" read back below can only come from this exit.
        clsEinstellungsSpeicher::Loeschen(App, QStringLiteral("Geräte"));
        // The store says 3 while the root holds 12, so reading 12 afterwards proves that the exit
        // wrote the setting.
        clsEinstellungsSpeicher::Schreiben(App, QStringLiteral("Start"), QStringLiteral("LastMode"),
                                           QStringLiteral("3"));
        if (antwort >= 0)
            m_dialoge->Antworte(clsDialoge::Antwort(antwort));
        QStringList werkzeugkasten;
        // Only the second callback, the one for unloading, is set; it records each call in the
        // local list.
        clsKelmEdit::setWerkzeugkasten({{}, [&] { werkzeugkasten << QStringLiteral("entladen"); }});
        // Logs the moment the root is destroyed, so its place after "Entladen" can be checked.
        connect(a, &QObject::destroyed, this, [this] { m_protokoll << QStringLiteral("Wurzel weg"); });
        // The real window's unload handler enters the exit routine again.
        m_fenster->BeimEntladen = [] { modVantrel::ProgrammEnde(); };
        // Drops what start-up logged, so the exact comparisons below see only the exit.
        m_protokoll.clear();

        modVantrel::ProgrammEnde();

        if (antwort >= 0) {
            QCOMPARE(m_dialoge->Anfragen.size(), 1);
            const auto& frage = m_dialoge->Anfragen.first();
            QCOMPARE(frage.text, QStringLiteral("Soll der Aktuelle Anlagenstand gespeichert werden?"));
            QCOMPARE(frage.knoepfe, clsDialoge::JaNein);
            QCOMPARE(frage.symbol, clsDialoge::Frage);
        } else {
            QVERIFY(m_dialoge->Anfragen.isEmpty());
        }
        // With verhalten 1 the answer decides, with 2 it is saved unasked; the path is the one set
        // on the root above.
        QCOMPARE(m_protokoll.filter(QStringLiteral("Speichern")),
                 gespeichert ? QStringList{QStringLiteral("Speichern /p/Anlage.rpx")} : QStringList());

        // Device list and settings are written in every case.
        QCOMPARE(clsEinstellungsSpeicher::Lesen(App, QStringLiteral("Geräte"), QStringLiteral("Anzahl")),
                 QStringLiteral("0"));
        QCOMPARE(clsEinstellungsSpeicher::Lesen(App, QStringLiteral("Start"), QStringLiteral("LastMode")),
                 QStringLiteral("12"));

        // The timer stops before the window unloads, the root goes after it,
        // then the toolbox, then the program ends; all of it once.
        QCOMPARE(m_protokoll.filter(QRegularExpression(QStringLiteral("^(Timer|Entladen|Wurzel)"))),
                 (QStringList{"Timer aus", "Entladen", "Wurzel weg"}));
        QCOMPARE(m_fenster->EntladenAufrufe, 1);
        // From here on the pointer a is dangling and must not be used.
        QVERIFY(!modVantrel::Anwendung());
        QCOMPARE(werkzeugkasten.size(), 2); // by the root's teardown and by the exit routine
        QCOMPARE(m_beendet, 1);

        // Entered once more afterwards: nothing happens.
        modVantrel::ProgrammEnde();
        QCOMPARE(m_fenster->EntladenAufrufe, 1);
        QCOMPARE(m_beendet, 1);
        // The callback refers to the local list, so it has to go before this function returns; a
        // later root's teardown would call it again.
        clsKelmEdit::setWerkzeugkasten({});
    }

    void abbrechenGibtEsNicht()
    {
        // An unanswered question (the box closed) counts as No: nothing is
        // saved and the program ends all the same.
        clsKelmEdit* a = Neu();
        a->Settings()->setVerhaltenEnde(1);
        // Called without Hochfahren before it: the exit has to work on a root that was never
        // started up.
        modVantrel::ProgrammEnde();
        QCOMPARE(m_dialoge->Unbeantwortet, 1);
        QVERIFY(m_protokoll.filter(QStringLiteral("Speichern")).isEmpty());
        QCOMPARE(m_beendet, 1);
        QVERIFY(!modVantrel::Anwendung());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the .moc include below has to stay, after
// the class.
RALVENTO_TEST_MAIN(tst_Start)
#include "tst_Start.moc"
