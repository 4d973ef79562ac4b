// Times the diagram file on a generated diagram of 400 x 250 plain track
// cells (100,000 elements): reading it whole, writing it back, and both in
// turn as the file tool does. The counter SpitzeMB is the process's peak
// resident memory so far. RALVENTO_BENCH_GLEISBILD=<pfad> keeps the
// generated file there, to time the file tool on it. And a train type file
// of 10,000 and 40,000 types read into an empty list (the timings of what
// tst_Zugdatei::vieleTypen counts in steps; the counter Schritte is that
// count, modAufwand).
#include "app/clsKelmEdit.h"
#include "app/modAufwand.h"
#include "app/modVantrel.h"
#include "trains/clsZugverwaltung.h"
#include "trains/colZugTypen.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsElemente.h"
#include "diagram/colElemente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

double SpitzeMB()
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return double(nutzung.ru_maxrss) / 1024.0;
}

// The generated file, written once per run of the program.
QString Gleisbilddatei(int breite, int hoehe)
{
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/ralvento-bench-datei-XXXXXX"));
    const QString pfad = ordner.path() + QStringLiteral("/Gleisbild%1x%2.rgx").arg(breite).arg(hoehe);
    if (QFile::exists(pfad))
        return pfad;
    clsGleisbild gb;
    gb.setIDNummer(1);
    gb.setKey(QStringLiteral("GB1"));
    gb.setCaption(QStringLiteral("Großanlage"));
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            QString key = colElemente::Schluessel(x, y);
            gb.Elemente()->Add(key, qint16(24), qint16(x), qint16(y), &gb);
        }
    }
    gb.Speichern(pfad);
    const QString kopie = qEnvironmentVariable("RALVENTO_BENCH_GLEISBILD");
    if (!kopie.isEmpty()) {
        QFile::remove(kopie);
        QFile::copy(pfad, kopie);
    }
    return pfad;
}

void Laden(benchmark::State& state)
{
    const QString pfad = Gleisbilddatei(int(state.range(0)), int(state.range(1)));
    qsizetype anzahl = 0;
    for (auto _ : state) {
        auto gb = std::make_unique<clsGleisbild>();
        if (!gb->Laden(pfad)) {
            state.SkipWithError("Gleisbild nicht gelesen");
            break;
        }
        anzahl = gb->Elemente()->Count();
        state.PauseTiming();
        gb.reset(); // letting go is timed in LadenUndSpeichern
        state.ResumeTiming();
    }
    state.counters["Elemente"] = double(anzahl);
    state.counters["SpitzeMB"] = SpitzeMB();
}

void Speichern(benchmark::State& state)
{
    const QString pfad = Gleisbilddatei(int(state.range(0)), int(state.range(1)));
    clsGleisbild gb;
    gb.Laden(pfad);
    const QString ziel = pfad + QStringLiteral(".neu");
    for (auto _ : state) {
        if (!gb.Speichern(ziel)) {
            state.SkipWithError("Gleisbild nicht geschrieben");
            break;
        }
    }
    state.counters["Elemente"] = double(gb.Elemente()->Count());
    state.counters["SpitzeMB"] = SpitzeMB();
}

// Read, write back, and let go, as the file tool does with one diagram.
void LadenUndSpeichern(benchmark::State& state)
{
    const QString pfad = Gleisbilddatei(int(state.range(0)), int(state.range(1)));
    const QString ziel = pfad + QStringLiteral(".rund");
    for (auto _ : state) {
        clsGleisbild gb;
        if (!gb.Laden(pfad) || !gb.Speichern(ziel)) {
            state.SkipWithError("Gleisbild nicht gelesen oder geschrieben");
            break;
        }
    }
    state.counters["SpitzeMB"] = SpitzeMB();
}

// A train type file of so many types, against the order of their short
// codes, written once per size.
QString Zugtypdatei(int anzahl)
{
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/ralvento-bench-zuege-XXXXXX"));
    const QString pfad = ordner.path() + QStringLiteral("/zuege%1.rzx").arg(anzahl);
    if (QFile::exists(pfad))
        return pfad;
    QByteArray text = "\"Version 1.1\"\r\n" + QByteArray::number(anzahl) + "\r\n";
    for (int i = anzahl; i > 0; --i)
        text += QStringLiteral("\"ZR%1\",\"R%1\",\"&H00000000&\",\"&H00FFFFFF&\",\"T1\"\r\n").arg(i).toLatin1();
    text += "0\r\n";
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return pfad;
}

void Zugtypen(benchmark::State& state)
{
    const QString pfad = Zugtypdatei(int(state.range(0)));
    auto anwendung = std::make_unique<clsKelmEdit>();
    modVantrel::setAnwendung(anwendung.get());
    clsZugverwaltung* verwaltung = anwendung->Zugverwaltung();
    quint64 schritte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        verwaltung->Leeren();
        verwaltung->DateiVergessen();
        state.ResumeTiming();
        const quint64 vorher = modAufwand::Stand();
        if (!verwaltung->TypenLaden(pfad)) {
            state.SkipWithError("Zugtypdatei nicht gelesen");
            break;
        }
        schritte = modAufwand::Stand() - vorher;
    }
    state.counters["Typen"] = double(verwaltung->ZugTypen()->Count());
    state.counters["Schritte"] = double(schritte);
    state.SetComplexityN(state.range(0));
    anwendung.reset();
    modVantrel::setAnwendung(nullptr);
}

} // namespace

BENCHMARK(Zugtypen)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(Laden)->Args({400, 250})->Unit(benchmark::kMillisecond);
BENCHMARK(Speichern)->Args({400, 250})->Unit(benchmark::kMillisecond);
BENCHMARK(LadenUndSpeichern)->Args({400, 250})->Unit(benchmark::kMillisecond);
