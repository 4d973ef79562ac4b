// The central timer: the three jobs of every tick and the eight phases.
#include "Testumgebung.h"
#include "clsTestAnzeige.h"
#include "clsTestHauptfenster.h"

#include "app/clsAufgaben.h"
#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwuensche.h"
#include "comm/clsRueckmelden.h"
#include "comm/clsSenden.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsWeichensteuerung.h"
#include "locos/clsLokomotiven.h"
#include "stations/clsBahnhofsverwaltung.h"
#include "trains/clsZugVerzoegerung.h"
#include "trains/clsZugverwaltung.h"

#include <functional>

namespace {
// Points at the running test's list between init() and cleanup(). The recording classes reach the
// list through it because they hold no reference to the test object.
QStringList* g_protokoll = nullptr;
std::function<void()> g_beiUmschaltkontrolle;

// Without a list the note is dropped, so a job called outside a test does nothing here.
void Notiz(const char* text)
{
    if (g_protokoll)
        *g_protokoll << QString::fromLatin1(text);
}

// Each recording class overrides its job without calling the base, so a tick leaves only a name in
// the log and none of the real work runs.
struct LokProtokoll : clsLokomotiven
{
    void LokSpeed() override { Notiz("LokSpeed"); }
    // The name is noted before the hook runs, so whatever a nested tick records stands after it in
    // the log.
    void Umschaltkontrolle() override
    {
        Notiz("Umschaltkontrolle");
        if (g_beiUmschaltkontrolle)
            g_beiUmschaltkontrolle();
    }
};
struct RueckmelderProtokoll : clsRueckmelden
{
    void FreiPruefen() override { Notiz("FreiPruefen"); }
};
struct WeichenProtokoll : clsWeichensteuerung
{
    void Weichenlagekontrolle() override { Notiz("Weichenlagekontrolle"); }
};
struct BahnhofProtokoll : clsBahnhofsverwaltung
{
    void Abfahrtkontrolle() override { Notiz("Abfahrtkontrolle"); }
};
struct AufgabenProtokoll : clsAufgaben
{
    void Aufgabenkontrolle() override { Notiz("Aufgabenkontrolle"); }
};
struct VerzoegerungProtokoll : clsZugVerzoegerung
{
    // Differs by one letter from Abfahrtkontrolle of the station class: that one is due at counter
    // 3, this one at counter 6.
    void Abfahrkontrolle() override { Notiz("Abfahrkontrolle"); }
};
struct WuenscheProtokoll : clsFahrwuensche
{
    void Fahrversuch() override { Notiz("Fahrversuch"); }
};
}

class tst_ZentralTakt : public QObject
{
    Q_OBJECT

    QStringList m_protokoll;
    std::unique_ptr<clsKelmEdit> m_app;

    // The phase job a tick ran, or "-" for none.
    QString PhasenJob(const QStringList& tick) const
    {
        // A tick that did not begin with the two fixed jobs in this order gives "?", which matches
        // no expected name and fails the comparison.
        if (tick.size() < 2 || tick.at(0) != QLatin1String("LokSpeed") || tick.at(1) != QLatin1String("FreiPruefen"))
            return QStringLiteral("?");
        // Several jobs are joined, so LokSpeed, FreiPruefen, A, B gives "A+B" and a surplus job
        // cannot go unnoticed.
        return tick.size() == 2 ? QStringLiteral("-") : tick.mid(2).join(QLatin1Char('+'));
    }
    QString Tick(clsZentralTakt& takt)
    {
        // Only this tick's entries may be judged. Tests that call takt.Tick() directly have to
        // clear the log themselves.
        m_protokoll.clear();
        takt.Tick();
        return PhasenJob(m_protokoll);
    }

private Q_SLOTS:
    void init()
    {
        m_protokoll.clear();
        g_protokoll = &m_protokoll;
        m_app = std::make_unique<clsKelmEdit>();
        m_app->setLokomotiven(std::make_unique<LokProtokoll>());
        m_app->Senden()->setRueckmelder(std::make_unique<RueckmelderProtokoll>());
        m_app->Senden()->setWeichensteuerung(std::make_unique<WeichenProtokoll>());
        m_app->setBahnhofsverwaltung(std::make_unique<BahnhofProtokoll>());
        m_app->setAufgaben(std::make_unique<AufgabenProtokoll>());
        m_app->Zugverwaltung()->setZugVerzoegerung(std::make_unique<VerzoegerungProtokoll>());
        m_app->setFahrwuensche(std::make_unique<WuenscheProtokoll>());
        // Hands over a plain pointer once all recorders are in place; m_app keeps the ownership.
        modVantrel::setAnwendung(m_app.get());
    }
    void cleanup()
    {
        // The hook refers to a timer local to the test. A failed comparison leaves the test early,
        // so the hook is dropped here and not only by the test.
        g_beiUmschaltkontrolle = nullptr;
        m_app.reset();
        // Cleared after the root is gone, so a note made while it is being destroyed still finds a
        // valid list.
        g_protokoll = nullptr;
        clsUhr::Freigeben();
    }

    void sechzehnTicks()
    {
        clsZentralTakt takt;
        QCOMPARE(takt.Phase(), 0);
        // The index is the counter before the tick. Counter 2 has no job of its own, and
        // Weichenlagekontrolle comes twice, at 0 and 4.
        const QStringList phasen = {"Weichenlagekontrolle", "Umschaltkontrolle", "-", "Abfahrtkontrolle",
                                    "Weichenlagekontrolle", "Aufgabenkontrolle", "Abfahrkontrolle", "Fahrversuch"};
        QStringList ist;
        QList<int> zaehler;
        for (int i = 0; i < 16; ++i) {
            ist << Tick(takt);
            // Read after the tick, so it shows the next phase: the eighth tick goes from 7 back to
            // 0.
            zaehler << takt.Phase();
        }
        QCOMPARE(ist, phasen + phasen);
        QCOMPARE(zaehler, (QList<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0}));
    }

    void verschachtelterTickLaeuftDieNaechstePhase()
    {
        clsZentralTakt takt;
        // Phase 2's job pumps messages and a further tick runs inside it.
        g_beiUmschaltkontrolle = [&takt] {
            g_beiUmschaltkontrolle = nullptr;
            takt.Tick();
        };
        QCOMPARE(Tick(takt), QStringLiteral("Weichenlagekontrolle"));
        m_protokoll.clear();
        takt.Tick();
        // The inner tick adds only the two fixed jobs because it is already the third phase, which
        // has none. So the counter has to move on before the job runs; otherwise Umschaltkontrolle
        // would stand here twice.
        QCOMPARE(m_protokoll, (QStringList{"LokSpeed", "FreiPruefen", "Umschaltkontrolle", "LokSpeed",
                                           "FreiPruefen"}));
        // The inner tick used up the third phase, so the fourth is next.
        QCOMPARE(Tick(takt), QStringLiteral("Abfahrtkontrolle"));

        // Nested in phase 8, the inner tick runs phase 1.
        while (takt.Phase() != 7)
            takt.Tick();
        // Takes the place of the plain recorder and starts one further tick from inside the last
        // phase's job.
        struct Innen : clsFahrwuensche
        {
            clsZentralTakt* takt = nullptr;
            void Fahrversuch() override
            {
                Notiz("Fahrversuch");
                if (takt) {
                    clsZentralTakt* t = takt;
                    // Cleared before the inner tick, so the nesting happens once; the local copy
                    // keeps the timer reachable.
                    takt = nullptr;
                    t->Tick();
                }
            }
        };
        auto innen = std::make_unique<Innen>();
        innen->takt = &takt;
        m_app->setFahrwuensche(std::move(innen));
        m_protokoll.clear();
        takt.Tick();
        QCOMPARE(m_protokoll, (QStringList{"LokSpeed", "FreiPruefen", "Fahrversuch", "LokSpeed", "FreiPruefen",
                                           "Weichenlagekontrolle"}));
        // The inner tick wrapped round and ran counter 0, leaving the counter at 1.
        QCOMPARE(Tick(takt), QStringLiteral("Umschaltkontrolle"));
    }

    void anhaltenBehaeltDiePhase()
    {
        clsZentralTakt takt;
        takt.setLaeuft(true);
        QVERIFY(takt.Laeuft());
        QCOMPARE(takt.Timer().interval(), 50);
        // Five ticks bring the counter from 0 to 5, where Aufgabenkontrolle is due. Had stopping
        // or starting reset it, the next job would be Weichenlagekontrolle.
        for (int i = 0; i < 5; ++i)
            takt.Tick();
        takt.setLaeuft(false);
        QVERIFY(!takt.Laeuft());
        takt.setLaeuft(true);
        QCOMPARE(Tick(takt), QStringLiteral("Aufgabenkontrolle"));
    }

    void derEchteTimerTickt()
    {
        clsZentralTakt takt;
        takt.setLaeuft(true);
        // The wait runs the event loop, which lets the timer fire by itself; no tick is called by
        // hand here.
        QTRY_VERIFY_WITH_TIMEOUT(takt.Phase() >= 2, Testumgebung::Wache);
        QVERIFY(m_protokoll.contains(QStringLiteral("LokSpeed")));
        takt.setLaeuft(false);
    }

    void ohneAnwendungTutDerTickNichts()
    {
        clsZentralTakt takt;
        modVantrel::setAnwendung(nullptr);
        takt.Tick();
        QVERIFY(m_protokoll.isEmpty());
        // The counter moves on even though no job ran.
        QCOMPARE(takt.Phase(), 1);
    }

    void derTickFuehrtDenZeiger()
    {
        clsTestAnzeige::Fabrik fabrik;
        auto gb = std::make_unique<clsGleisbild>();
        gb->setKey(QStringLiteral("GB1"));
        QString key;
        // The collection takes over the diagram and gb is empty afterwards, so the test goes on
        // with the returned pointer.
        clsGleisbild* g = m_app->Gleisbilder()->Add(key, false, std::move(gb));
        g->Form();
        clsTestAnzeige* f = clsTestAnzeige::Fabrik::Letzte;

        clsUhr::Stellen(QDateTime(QDate(2026, 5, 4), QTime(12, 0, 0)));
        clsZentralTakt takt;
        m_app->setZeigerFe(g);
        f->MarkeSichtbar(true);
        f->MarkeRahmenbreite(5);
        // The clock is moved by the timer's interval before each tick: 61 times 50 ms makes 3050
        // ms of program time, without real waiting.
        for (int i = 0; i < 61; ++i) {
            clsUhr::Vorstellen(50);
            takt.Tick();
        }
        QVERIFY(!f->Marke.sichtbar);
        QVERIFY(!m_app->ZeigerFe());
    }

    void verbindenHaeltDenTimerAn()
    {
        // The router stops the central timer while the devices switch; no
        // tick runs in between.
        clsTestHauptfenster fenster;
        clsZentralTakt takt;
        takt.setLaeuft(true);
        QStringList zustand;
        // Passes the request on to the local timer and notes the state read back from it, not the
        // requested one, so the list shows that the timer followed.
        fenster.BeimTimer = [&](bool an) {
            takt.setLaeuft(an);
            zustand << (takt.Laeuft() ? QStringLiteral("laeuft") : QStringLiteral("steht"));
        };
        m_app->Senden()->setOnline(true);
        // Exactly one stop and then one start; a further request, even a repeated one, would
        // lengthen the list and fail.
        QCOMPARE(zustand, (QStringList{"steht", "laeuft"}));
        QVERIFY(takt.Laeuft());
        takt.setLaeuft(false);
    }
};

RALVENTO_TEST_MAIN(tst_ZentralTakt)
#include "tst_ZentralTakt.moc"
