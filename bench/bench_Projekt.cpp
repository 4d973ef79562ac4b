// Times opening and saving a whole project, and what of that the change
// checksum takes: after opening and after saving, and whenever it is asked
// whether the project changed, the program writes every file of the project
// into memory and takes the sum of the bytes (clsKelmEdit::StandMerken,
// Geaendert). On the sample project (beispiele/simulatoranlage) and on a
// generated project of one large diagram as users draw it, of 100,000
// elements (modBenchAnlage.h). The counter Prozent is the checksum's time
// as a share of the median of opening or saving (as measured in the same
// run). Not a test.
#include "modBenchAnlage.h"

#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The project of a size: 0 the sample project, otherwise a generated one
// of that many elements. Written once per run of the program, in a folder
// of its own.
QString Projekt(int elemente)
{
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/ralvento-bench-projekt-XXXXXX"));
    const QString ziel = ordner.path() + QStringLiteral("/p%1").arg(elemente);
    if (elemente == 0) {
        const QString pfad = ziel + QStringLiteral("/anlage.rpx");
        if (QFile::exists(pfad))
            return pfad;
        QDir().mkpath(ziel);
        for (const char* datei : {"anlage.rpx", "bahnhof.rgx", "strecke.rgx", "loks.rlx", "zuege.rzx"})
            if (!QFile::copy(QStringLiteral(RALVENTO_QUELLORDNER "/beispiele/simulatoranlage/") + QLatin1String(datei),
                             ziel + QLatin1Char('/') + QLatin1String(datei)))
                return QString();
        return pfad;
    }
    const QString pfad = ziel + QStringLiteral("/gross.rpx");
    if (QFile::exists(pfad))
        return pfad;
    QDir().mkpath(ziel);
    return modBenchAnlage::ProjektAnlegen(ziel, modBenchAnlage::Art::Wirklich, elemente);
}

struct Offen
{
    std::unique_ptr<clsKelmEdit> anwendung = std::make_unique<clsKelmEdit>();
    Offen() { modVantrel::setAnwendung(anwendung.get()); }
    ~Offen() { modVantrel::setAnwendung(nullptr); }
};

double Median(std::vector<double> werte)
{
    if (werte.empty())
        return 0;
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

// The checksum's time (ms), once.
double Summe(clsKelmEdit& a)
{
    QElapsedTimer uhr;
    uhr.start();
    a.StandMerken();
    return double(uhr.nsecsElapsed()) / 1e6;
}

// Times a step (opening or saving) on the project of the state's size,
// the checksum once after each outside the timing; vorher before the
// first, nachher after each. False on a failure, told to the state.
void Messen(benchmark::State& state, const std::function<bool(clsKelmEdit&, const QString&)>& vorher,
            const std::function<void(clsKelmEdit&, const QString&)>& schritt,
            const std::function<bool(clsKelmEdit&)>& nachher)
{
    const QString pfad = Projekt(int(state.range(0)));
    if (pfad.isEmpty()) {
        state.SkipWithError("Projekt nicht angelegt");
        return;
    }
    Offen o;
    if (!vorher(*o.anwendung, pfad)) {
        state.SkipWithError("Projekt nicht ganz geladen");
        return;
    }
    std::vector<double> ganz;
    std::vector<double> summe;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        schritt(*o.anwendung, pfad);
        ganz.push_back(double(uhr.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        summe.push_back(Summe(*o.anwendung));
        const bool gut = nachher(*o.anwendung);
        state.ResumeTiming();
        if (!gut) {
            state.SkipWithError("Projekt nicht ganz geladen oder gespeichert");
            break;
        }
    }
    state.counters["SummeMs"] = Median(summe);
    state.counters["Prozent"] = Median(ganz) > 0 ? 100.0 * Median(summe) / Median(ganz) : 0;
}

void Oeffnen(benchmark::State& state)
{
    Messen(
        state, [](clsKelmEdit&, const QString&) { return true; },
        [](clsKelmEdit& a, const QString& pfad) { a.Laden(pfad); },
        [](clsKelmEdit& a) {
            const bool gut = a.Ladefehler().isEmpty();
            a.Schliessen();
            return gut;
        });
}

void Speichern(benchmark::State& state)
{
    Messen(
        state,
        [](clsKelmEdit& a, const QString& pfad) {
            a.Laden(pfad);
            return a.Ladefehler().isEmpty();
        },
        [](clsKelmEdit& a, const QString& pfad) { a.Speichern(pfad); }, [](clsKelmEdit& a) { return a.Gespeichert(); });
}

// Whether the open project changed: one checksum each time asked.
void Geaendert(benchmark::State& state)
{
    const QString pfad = Projekt(int(state.range(0)));
    if (pfad.isEmpty()) {
        state.SkipWithError("Projekt nicht angelegt");
        return;
    }
    Offen o;
    o.anwendung->Laden(pfad);
    bool geaendert = false;
    for (auto _ : state)
        geaendert = o.anwendung->Geaendert() || geaendert;
    if (geaendert)
        state.SkipWithError("unverändertes Projekt als geändert gesehen");
}

}

BENCHMARK(Oeffnen)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Speichern)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Geaendert)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
