// Testmarke: asan
// The user's road from the sample project to automatic operation, through
// the main window: the program starts without a project, the sample
// project (a copy in a temporary folder) is opened through the file menu,
// and the road's operating steps run on it (clsBetriebsweg): both command
// stations on the simulator, the trains placed, run in semi- and fully
// automatic operation (once on a Märklin interface, once on an Intellibox),
// emergency stop and go, base positions, and the exit with saving. The
// pictures of the main window during the runs land in the folder named by
// RALVENTO_ARTEFAKTE, else in build/artefakte.

// Testteile: 2

#include "Bahnhofsregeln.h"
#include "Testdateien.h"
#include "Testumgebung.h"
#include "clsBetriebsweg.h"
#include "clsSkriptDialoge.h"

#include "app/clsKelmEdit.h"
#include "app/clsSettings.h"
#include "app/modVantrel.h"
#include "app/ui/mdiKelm.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "stations/clsBahnhof.h"
#include "stations/colBFZuege.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class tst_Anwenderbetrieb : public QObject
{
    Q_OBJECT

    std::unique_ptr<clsSkriptDialoge> dialoge;
    std::unique_ptr<mdiKelm> fenster;
    int beendet = 0;

private Q_SLOTS:
    void init()
    {
        dialoge = std::make_unique<clsSkriptDialoge>();
        beendet = 0;
        modVantrel::setBeenden([this] { ++beendet; });
        modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
        fenster = std::make_unique<mdiKelm>();
        modVantrel::Hochfahren(QString());
        fenster->resize(1000, 750);
    }
    void cleanup()
    {
        // A road that stopped half-way leaves the program running.
        modVantrel::AnwendungUebernehmen(nullptr);
        fenster.reset();
        modVantrel::setBeenden(nullptr);
        dialoge.reset();
    }

    // A copy of the sample project, opened through the file menu.
    void BeispielOeffnen(const QTemporaryDir& ordner)
    {
        for (const QString& datei : {QStringLiteral("anlage.rpx"), QStringLiteral("bahnhof.rgx"),
                                     QStringLiteral("strecke.rgx"), QStringLiteral("loks.rlx"),
                                     QStringLiteral("zuege.rzx")})
            QVERIFY(QFile::copy(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/") + datei,
                                ordner.filePath(datei)));
        QVERIFY(fenster->isVisible());
        dialoge->AntworteDatei(ordner.filePath(QStringLiteral("anlage.rpx")));
        fenster->Menueeintrag(QStringLiteral("mnuDatei"), 12)->trigger();
        QCOMPARE(dialoge->Offen(), 0);
        QVERIFY2(modVantrel::Anwendung()->Ladefehler().isEmpty(),
                 qPrintable(modVantrel::Anwendung()->Ladefehler().join(QLatin1Char('|'))));
    }

    // The trains run on either command station.
    void vomBeispielprojektZumBetrieb_data()
    {
        QTest::addColumn<bool>("intellibox");
        QTest::newRow("Märklin-Interface") << false;
        QTest::newRow("Intellibox") << true;
    }
    void vomBeispielprojektZumBetrieb()
    {
        QFETCH(bool, intellibox);
        QTemporaryDir ordner;
        BeispielOeffnen(ordner);
        if (QTest::currentTestFailed())
            return;
        clsKelmEdit* a = modVantrel::Anwendung();
        QCOMPARE(dialoge->Unbeantwortet, 0);
        QCOMPARE(QDir(a->Pfad()).canonicalPath(), QDir(ordner.filePath(QStringLiteral("anlage.rpx"))).canonicalPath());

        // The station's rules, as the station editor of mode 8 makes them:
        // the IC dwells 20 seconds, the RB reverses after 10.
        clsGleisbild* bahnhof = nullptr;
        for (clsGleisbild* gb : *a->Gleisbilder())
            if (gb->Caption() == QStringLiteral("Bahnhof"))
                bahnhof = gb;
        QVERIFY(bahnhof);
        clsElemente* bf = bahnhof->Elemente()->Item(colElemente::Schluessel(0, 3));
        QVERIFY(bf && bf->Bahnhof());
        BahnhofsRegel(bf->Bahnhof(), "R1", 1, QStringLiteral("IC 2019"), 1, 20);
        BahnhofsRegel(bf->Bahnhof(), "R2", 1, QStringLiteral("RB 4711"), 2, 10);

        clsBetriebsweg weg(fenster.get(), ordner.path(), dialoge.get(),
                           intellibox ? clsBetriebsweg::Fahrgeraet::Intellibox : clsBetriebsweg::Fahrgeraet::Maerklin);
        QVERIFY(weg.Verbinden());
        QVERIFY(weg.Fahren());
        QVERIFY(weg.Beenden());
        QCOMPARE(beendet, 1);
        QVERIFY(Testdateien::Inhalt(ordner.filePath(QStringLiteral("bahnhof.rgx")))
                    .contains(QByteArrayLiteral("IC 2019")));
    }

    // The sample project run safely on either command station: a route
    // without an arrival contact refused, STOP during a departure, an
    // unexpected occupancy, two trains in rounds with the simulator
    // restarted between, and the project opened again after leaving with
    // a route set (clsBetriebsweg steps 10 and 11).
    void sichererBetrieb_data() { vomBeispielprojektZumBetrieb_data(); }
    void sichererBetrieb()
    {
        QFETCH(bool, intellibox);
        QTemporaryDir ordner;
        BeispielOeffnen(ordner);
        if (QTest::currentTestFailed())
            return;
        clsBetriebsweg weg(fenster.get(), ordner.path(), dialoge.get(),
                           intellibox ? clsBetriebsweg::Fahrgeraet::Intellibox : clsBetriebsweg::Fahrgeraet::Maerklin);
        QVERIFY(weg.Verbinden());
        QVERIFY(weg.Sicher());
        QCOMPARE(beendet, 1);
        // The road checks no turnout moved under a train: the turnouts of a
        // released route stay locked while its train's tail is on them.
        QVERIFY2(weg.WeichenUnterZug().isEmpty(), qPrintable(weg.WeichenUnterZug().join(QLatin1Char('|'))));

        // The program started again with the project saved.
        fenster.reset();
        modVantrel::AnwendungUebernehmen(std::make_unique<clsKelmEdit>());
        fenster = std::make_unique<mdiKelm>();
        modVantrel::Hochfahren(ordner.filePath(QStringLiteral("anlage.rpx")));
        fenster->resize(1000, 750);
        QVERIFY(weg.Wiederoeffnen(fenster.get()));
    }
};

RALVENTO_TEST_MAIN(tst_Anwenderbetrieb)
#include "tst_Anwenderbetrieb.moc"
