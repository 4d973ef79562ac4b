// Times a route from the request to the release on generated layouts: the
// search over three diagrams joined by level links, the setting (every
// turnout commanded, offline, and its position shown at once), and the
// release (every turnout back to its release position). About 15 of every
// 100 cells are turnouts, half of them passed facing and half trailing; a
// contact every 100 cells is armed. The diagrams are not shown, so nothing
// is drawn (the symbol renderer has its own timings). A search ends each
// pass within 1001 cells: routes of about 1,000 cells are the longest.
#include "app/clsKelmEdit.h"
#include "app/modAufwand.h"
#include "app/modVantrel.h"
#include "automation/clsKontakt.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsVerkuepfen.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The root with three diagrams, each a line of about a third of the route.
struct Strecke
{
    std::unique_ptr<clsKelmEdit> anwendung;
    clsElemente* start = nullptr;
    int weichen = 0;
    int zellen = 0;

    clsElemente* Zelle(clsGleisbild* gb, int x, int y, int typ)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb);
    }

    explicit Strecke(int laenge)
    {
        anwendung = std::make_unique<clsKelmEdit>();
        modVantrel::setAnwendung(anwendung.get());
        const int proBild = laenge / 3;
        qint16 adresse = 1;
        for (int nr = 1; nr <= 3; ++nr) {
            auto neu = std::make_unique<clsGleisbild>();
            neu->setIDNummer(nr);
            neu->setKey(QStringLiteral("GB%1").arg(nr));
            QString key;
            clsGleisbild* gb = anwendung->Gleisbilder()->Add(key, false, std::move(neu));
            int x = 0;
            if (nr == 1) {
                Zelle(gb, 0, 1, 124);
                start = Zelle(gb, 3, 1, 130);
                x = 4;
            } else {
                clsElemente* link = Zelle(gb, 0, 1, 37);
                link->Verkuepfen()->setGegenID(nr - 1);
                x = 1;
            }
            const int ende = nr == 3 ? proBild - 5 : proBild - 1;
            for (; x < ende; ++x) {
                const int stelle = x % 20;
                if (stelle == 3 || stelle == 10 || stelle == 16) {
                    // Facing (4, branch up) and trailing (5, entered from its
                    // straight track) in turn; each lies the other way and
                    // goes back there on release.
                    clsElemente* w = Zelle(gb, x, 1, (weichen % 2) ? 5 : 4);
                    w->Weicheninfo1()->setAdresse(adresse++);
                    w->Weicheninfo1()->setStellung(true);
                    w->Weicheninfo1()->setNachAufloesenStellung(1);
                    ++weichen;
                } else {
                    clsElemente* e = Zelle(gb, x, 1, 24);
                    if (x % 100 == 50) {
                        e->setMitKontakt(true);
                        e->Kontakt()->setModul(qint16(x / 100 + 1));
                        e->Kontakt()->setKontaktNr(qint16(nr));
                        e->Kontakt()->setFunktionLO(111);
                    }
                }
            }
            if (nr < 3) {
                clsElemente* link = Zelle(gb, x, 1, 36);
                link->Verkuepfen()->setGegenID(nr + 1);
                link->Verkuepfen()->setx(0);
                link->Verkuepfen()->sety(1);
            } else {
                Zelle(gb, x, 1, 124);
                Zelle(gb, x + 3, 1, 130);
                Zelle(gb, x + 4, 1, 24);
            }
            zellen += x + (nr == 3 ? 5 : 1);
        }
    }
    ~Strecke()
    {
        anwendung.reset();
        modVantrel::setAnwendung(nullptr);
    }
};

void SuchenStellenAufloesen(benchmark::State& state)
{
    Strecke strecke(int(state.range(0)));
    clsFahrstrassen* engine = strecke.anwendung->Fahrstrassen();
    quint64 schritte = 0;
    for (auto _ : state) {
        const quint64 vorher = modAufwand::Stand();
        const QString key = engine->Fahrstrasse(strecke.start, 0, 0, 0, QString());
        if (key.isEmpty()) {
            state.SkipWithError("keine Fahrstraße gefunden");
            break;
        }
        engine->Fahrstrassenliste()->Remove(key, true);
        schritte = modAufwand::Stand() - vorher;
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["Zellen"] = double(strecke.zellen);
    state.counters["Weichen"] = double(strecke.weichen);
    // The diagnostic work count of one pass (tst_Fahrstrassenaufwand
    // decides on it).
    state.counters["Schritte"] = double(schritte);
    state.SetComplexityN(strecke.zellen);
}

} // namespace

BENCHMARK(SuchenStellenAufloesen)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(750)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
