// Times every route between every pair of train-number boxes of a club
// layout of 200 x 150 cells: 50 main lines (every third row) with two boxes
// each, joined between neighbouring lines by 250 crossovers (500 turnouts
// with addresses, each crossover a facing turnout, two upright cells and a
// trailing turnout; down and up crossovers in turn). Each box has an exit
// signal at either end, so a train route runs from a box to the signal
// beyond the target box. Each pair goes as a start/target pick does: the
// way search from the start box to the target box (both sides tried), the
// route requested in the direction found and set (turnouts commanded,
// offline), then released. Pairs without a way within the search's 1001
// cells (cells walked after going back included) cost the search only.
// The diagram is not shown, so nothing is drawn.
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "diagram/colGleisbilder.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/clsFarhrstasse.h"
#include "interlocking/colFsSchritte.h"
#include "interlocking/colFahrstrassenliste.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int AnlageBreite = 200;
constexpr int AnlageHoehe = 150;
constexpr int Zeilenabstand = 3;
constexpr int Boxspalten[] = {40, 150};
// Columns of the crossovers below a line; every other line shifted by two,
// so that a line's turnouts to the line above and below never share a cell.
constexpr int Weichenspalten[] = {10, 60, 90, 120, 170, 190};

struct Stellwerksanlage
{
    std::unique_ptr<clsKelmEdit> anwendung;
    clsGleisbild* gb = nullptr;
    std::vector<clsElemente*> boxen;
    int weichen = 0;
    int signale = 0;

    clsElemente* Setzen(int x, int y, int typ)
    {
        QString key = colElemente::Schluessel(x, y);
        return gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb);
    }
    void Weiche(int x, int y, int typ)
    {
        clsElemente* w = Setzen(x, y, typ);
        w->Weicheninfo1()->setAdresse(qint16(++weichen));
        w->Weicheninfo1()->setStellung(false);
        w->Weicheninfo1()->setNachAufloesenStellung(0);
    }

    Stellwerksanlage()
    {
        anwendung = std::make_unique<clsKelmEdit>();
        modVantrel::setAnwendung(anwendung.get());
        auto neu = std::make_unique<clsGleisbild>();
        neu->setIDNummer(1);
        neu->setKey(QStringLiteral("GB1"));
        QString gbKey;
        gb = anwendung->Gleisbilder()->Add(gbKey, false, std::move(neu));
        const int linien = AnlageHoehe / Zeilenabstand;
        // 49 gaps with five crossovers, the first five with a sixth: 500.
        for (int luecke = 0; luecke + 1 < linien; ++luecke) {
            const int oben = luecke * Zeilenabstand;
            const int unten = oben + Zeilenabstand;
            const int anzahl = luecke < 5 ? 6 : 5;
            for (int i = 0; i < anzahl; ++i) {
                const int x = Weichenspalten[i] + 2 * (luecke % 2);
                if ((i + luecke) % 2 == 0) {
                    // Down: branch left-bottom above, top-right below.
                    Weiche(x, oben, 8);
                    Weiche(x, unten, 9);
                } else {
                    // Up: branch left-top below, right-bottom above.
                    Weiche(x, unten, 4);
                    Weiche(x, oben, 5);
                }
                for (int y = oben + 1; y < unten; ++y)
                    Setzen(x, y, 26);
            }
        }
        for (int linie = 0; linie < linien; ++linie) {
            const int y = linie * Zeilenabstand;
            for (const int x : Boxspalten) {
                boxen.push_back(Setzen(x, y, 124)); // with its two companion cells
                // The exit signals: right of the box facing right, left of
                // it facing left; the next one ahead ends a train route.
                Setzen(x + 3, y, 130)->Signalinfo()->setAdresse1(qint16(1000 + ++signale));
                Setzen(x - 1, y, 131)->Signalinfo()->setAdresse1(qint16(1000 + ++signale));
            }
            for (int x = 0; x < AnlageBreite; ++x) {
                if (!gb->Elemente()->Item(colElemente::Schluessel(x, y)))
                    Setzen(x, y, 24);
            }
        }
    }
    ~Stellwerksanlage()
    {
        anwendung.reset();
        modVantrel::setAnwendung(nullptr);
    }
};

void AlleBoxpaare(benchmark::State& state)
{
    Stellwerksanlage anlage;
    clsFahrstrassen* engine = anlage.anwendung->Fahrstrassen();
    using Uhr = std::chrono::steady_clock;
    double mitWeg = 0;
    double gesetzt = 0;
    double paare = 0;
    double schritte = 0;
    std::chrono::duration<double, std::micro> zeitMitWeg{0};
    std::chrono::duration<double, std::micro> zeitOhneWeg{0};
    for (auto _ : state) {
        mitWeg = gesetzt = paare = schritte = 0;
        zeitMitWeg = zeitOhneWeg = {};
        for (clsElemente* start : anlage.boxen) {
            for (clsElemente* ziel : anlage.boxen) {
                if (ziel == start)
                    continue;
                ++paare;
                const auto anfang = Uhr::now();
                qint16 richtung = 0;
                const bool weg = engine->StartZiel(anlage.gb, start, anlage.gb, ziel, richtung);
                if (weg) {
                    const QString key = engine->Fahrstrasse(start, richtung, 0, 0, QString());
                    if (!key.isEmpty()) {
                        ++gesetzt;
                        state.PauseTiming();
                        schritte += engine->Fahrstrassenliste()->Item(key)->FsSchritte()->Count();
                        state.ResumeTiming();
                        engine->Fahrstrassenliste()->Remove(key, true);
                    }
                }
                const auto ende = Uhr::now();
                if (weg) {
                    ++mitWeg;
                    zeitMitWeg += ende - anfang;
                } else {
                    zeitOhneWeg += ende - anfang;
                }
                state.PauseTiming();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                state.ResumeTiming();
            }
        }
    }
    state.counters["Boxen"] = double(anlage.boxen.size());
    state.counters["Weichen"] = double(anlage.weichen);
    state.counters["Paare"] = paare;
    state.counters["MitWeg"] = mitWeg;
    state.counters["Gesetzt"] = gesetzt;
    state.counters["Zellen_je_Weg"] = gesetzt > 0 ? schritte / gesetzt : 0;
    state.counters["us_je_Paar"] = (zeitMitWeg + zeitOhneWeg).count() / paare;
    state.counters["us_je_Weg"] = mitWeg > 0 ? zeitMitWeg.count() / mitWeg : 0;
    state.counters["us_ohne_Weg"] = paare > mitWeg ? zeitOhneWeg.count() / (paare - mitWeg) : 0;
}

} // namespace

BENCHMARK(AlleBoxpaare)->Iterations(1)->Unit(benchmark::kMillisecond);
