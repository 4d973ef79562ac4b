// Times one tick of the central timer on a root with 100 locomotives that
// ramp (momentum 1: a step every second tick; a locomotive that reaches its
// target is sent the other way between ticks, untimed) and 20 timed exits
// that wait, due but their trains not ready, so every eighth tick walks
// them. Offline: the locomotive commands go nowhere, so the time is the
// program's own, not the line's. Ticks run in turn through all eight phases.
#include "app/clsKelmEdit.h"
#include "app/clsUhr.h"
#include "app/clsZentralTakt.h"
#include "app/modVantrel.h"
#include "automation/clsFahrwuensche.h"
#include "automation/clsZugbox.h"
#include "automation/colAusfahrten.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Betrieb
{
    std::unique_ptr<clsKelmEdit> anwendung;
    std::vector<std::unique_ptr<clsZug>> zuege;
    std::vector<clsLok*> loks;

    Betrieb(int anzahlLoks, int anzahlAusfahrten)
    {
        anwendung = std::make_unique<clsKelmEdit>();
        modVantrel::setAnwendung(anwendung.get());
        for (int i = 1; i <= anzahlLoks; ++i) {
            clsLok* lok = anwendung->Lokomotiven()->Loks()->Add(QStringLiteral("L%1").arg(i));
            lok->setMaxSpeed(14);
            lok->setBeschleuigung(1);
            lok->setAdresse(qint16(i));
            lok->setSollSpeed(i % 2 ? 14 : 7);
            loks.push_back(lok);
        }
        auto neu = std::make_unique<clsGleisbild>();
        neu->setIDNummer(1);
        neu->setKey(QStringLiteral("GB1"));
        QString gbKey;
        clsGleisbild* gb = anwendung->Gleisbilder()->Add(gbKey, false, std::move(neu));
        const QDateTime faellig = clsUhr::Jetzt().addSecs(-60);
        for (int i = 0; i < anzahlAusfahrten; ++i) {
            QString key = colElemente::Schluessel(0, 2 * i);
            clsElemente* e = gb->Elemente()->Add(key, qint16(124), qint16(0), qint16(2 * i), gb);
            clsZugbox* box = e->ZugBox();
            auto zug = std::make_unique<clsZug>();
            zug->setBereit(false);
            box->setZug(zug.get());
            zuege.push_back(std::move(zug));
            anwendung->Fahrwuensche()->Ausfahrten()->Add(box->AusfahrtKey(), faellig, box);
        }
    }
    ~Betrieb()
    {
        anwendung.reset();
        zuege.clear();
        modVantrel::setAnwendung(nullptr);
    }

    // Locomotives at their target get a new one, so all keep ramping.
    void Nachstellen()
    {
        for (clsLok* lok : loks) {
            if (lok->IstSpeed() == lok->SollSpeed())
                lok->setSollSpeed(lok->SollSpeed() == 0 ? 14 : 0);
        }
    }
};

void Takt(benchmark::State& state)
{
    Betrieb betrieb(int(state.range(0)), int(state.range(1)));
    clsZentralTakt takt;
    for (auto _ : state) {
        takt.Tick();
        state.PauseTiming();
        betrieb.Nachstellen();
        state.ResumeTiming();
    }
    state.counters["Loks"] = double(betrieb.loks.size());
    state.counters["Ausfahrten"] = double(betrieb.anwendung->Fahrwuensche()->Ausfahrten()->Count());
}

} // namespace

BENCHMARK(Takt)->Args({100, 20})->Unit(benchmark::kMicrosecond);
