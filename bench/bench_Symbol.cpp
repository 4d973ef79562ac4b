// Times the symbol renderer on a generated diagram of 200 x 150 cells: a
// full draw (every cell, its number texts and the grid dots, made into one
// whole picture) at 21 and 29 pixels, the repaint of a window of 1600 x 1000
// pixels, a change of the symbol size, and the highlight of a route over
// 100 cells.
#include "app/modVantrel.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsGleisbildAnzeige.h"
#include "diagram/clsSignalinfo.h"
#include "diagram/clsSymbol.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/clsZeichenflaeche.h"
#include "diagram/colElemente.h"


#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Breite = 200;
constexpr int Hoehe = 150;
constexpr int Routenzeile = 30;
constexpr int Routenanfang = 10;
constexpr int Routenlaenge = 100;

// A window that only holds its drawing surface.
class Bankfenster : public clsGleisbildAnzeige
{
public:
    void Titel(const QString&) override {}
    qint16 TextfeldLaden() override { return 1; }
    void TextfeldZeigen(qint16, const QRect&, const QString&, qint32, qint32, bool) override {}
    void TextfeldEntladen(qint16) override {}
    void MarkeSichtbar(bool) override {}
    void MarkeRahmenbreite(qint16) override {}
    void MarkeRahmenfarbe(qint32) override {}
    clsZeichenflaeche* picGleise() override { return &flaeche; }
    clsZeichenflaeche flaeche;
};

// The diagram: every cell occupied. Every third row is a main line with
// turnouts, signals and boxes; the rows between hold curves, crossings,
// upright tracks and pictures.
struct Anlage
{
    std::unique_ptr<clsGleisbild> gb;
    Bankfenster* fenster = nullptr;

    explicit Anlage(int groesse)
    {
        clsGleisbild::setAnzeigeFabrik([this](clsGleisbild*) {
            auto f = std::make_unique<Bankfenster>();
            fenster = f.get();
            return std::unique_ptr<clsGleisbildAnzeige>(std::move(f));
        });
        gb = std::make_unique<clsGleisbild>();
        gb->setKey(QStringLiteral("GB1"));
        gb->Form();
        gb->setVisible(true);
        fenster->flaeche.setGroesse(Breite * groesse, Hoehe * groesse);
        static const int zwischen[] = {26, 28, 29, 30, 31, 25, 27, 100, 101, 308, 212, 26};
        for (int y = 0; y < Hoehe; ++y) {
            for (int x = 0; x < Breite; ++x) {
                if (gb->Elemente()->Item(colElemente::Schluessel(x, y)))
                    continue; // a companion cell placed before
                int typ = 24;
                if (y % 3 == 0) {
                    const bool route = y == Routenzeile;
                    if (x % 10 == 3)
                        typ = (x / 10) % 2 ? 4 : 8;
                    else if (x % 10 == 7)
                        typ = 130;
                    else if (!route && x % 25 == 12 && x + 2 < Breite)
                        typ = 124;
                } else {
                    typ = zwischen[(x + 7 * y) % 12];
                }
                QString key = colElemente::Schluessel(x, y);
                clsElemente* e = gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(y), gb.get());
                if (e->Weicheninfo1())
                    e->Weicheninfo1()->setNamen(QString::number(x + y));
                if (e->Signalinfo())
                    e->Signalinfo()->setNamen(QStringLiteral("A%1").arg(x));
            }
        }
    }
    ~Anlage()
    {
        gb.reset();
        clsGleisbild::setAnzeigeFabrik(nullptr);
    }
};

// Every cell drawn on a cleared picture, then the grid dots, as the window
// draws its diagram.
void AllesZeichnen(clsSymbol& symbol, Anlage& anlage, clsZeichenflaeche* bild)
{
    bild->setBackColor(0xFFFFFF);
    for (clsElemente* e : *anlage.gb->Elemente())
        symbol.SymbolZeichnen(bild, e->x(), e->y(), e->Typ(), e, false);
    symbol.Rastern(bild, true);
}

void Ganzzeichnen(benchmark::State& state)
{
    const int groesse = int(state.range(0));
    modVantrel::RasterX = modVantrel::RasterY = groesse;
    clsSymbol symbol;
    Anlage anlage(groesse);
    clsZeichenflaeche* bild = &anlage.fenster->flaeche;
    for (auto _ : state) {
        AllesZeichnen(symbol, anlage, bild);
        benchmark::DoNotOptimize(bild->Bild().constBits());
    }
    state.counters["Zellen"] = double(anlage.gb->Elemente()->Count());
}

void Fahrstrasse(benchmark::State& state)
{
    const int groesse = int(state.range(0));
    modVantrel::RasterX = modVantrel::RasterY = groesse;
    clsSymbol symbol;
    Anlage anlage(groesse);
    clsZeichenflaeche* bild = &anlage.fenster->flaeche;
    for (clsElemente* e : *anlage.gb->Elemente())
        symbol.SymbolZeichnen(bild, e->x(), e->y(), e->Typ(), e, false);
    std::vector<clsElemente*> weg;
    for (int x = Routenanfang; x < Routenanfang + Routenlaenge; ++x)
        weg.push_back(anlage.gb->Elemente()->Item(colElemente::Schluessel(x, Routenzeile)));
    bool farbig = false;
    for (auto _ : state) {
        farbig = !farbig;
        const qint32 farbe = farbig ? 0x408000 : 0xFFFFFF;
        for (clsElemente* e : weg) {
            const bool weiche = e->Typ() < 24;
            symbol.Ausleuchten(e, weiche ? 5 : 16, farbe, e->x(), e->y(), weiche ? 1 : 0);
        }
    }
    state.counters["Zellen"] = double(weg.size());
    // The fills run on through every connected track interior, across cell
    // borders: the area one fill of the route's first cell reaches.
    const int mitte = groesse == 21 ? 10 : 14;
    const QRect flaeche = bild->Fuellen(Routenanfang * groesse + mitte, Routenzeile * groesse + mitte, 0x408000);
    state.counters["FuellZellen"] = double(flaeche.width()) * flaeche.height() / (groesse * groesse);
}

// The diagram drawn as its window does it, then the window's full area of
// 1600 x 1000 pixels painted again and again.
const QRect Fensterflaeche(0, 0, 1600, 1000);

void Fensterzeichnen(benchmark::State& state)
{
    const int groesse = int(state.range(0));
    modVantrel::RasterX = modVantrel::RasterY = groesse;
    clsSymbol symbol;
    Anlage anlage(groesse);
    clsZeichenflaeche* bild = &anlage.fenster->flaeche;
    AllesZeichnen(symbol, anlage, bild);
    benchmark::DoNotOptimize(bild->Ausschnitt(Fensterflaeche).constBits());
    for (auto _ : state)
        benchmark::DoNotOptimize(bild->Ausschnitt(Fensterflaeche).constBits());
    state.counters["Zellen"] = double(anlage.gb->Elemente()->Count());
}

// A change of the symbol size (21 and 29 pixels in turn): the picture takes
// its new size, every cell is drawn again and the window's area painted.
void Groessenwechsel(benchmark::State& state)
{
    modVantrel::RasterX = modVantrel::RasterY = 21;
    clsSymbol symbol;
    Anlage anlage(21);
    clsZeichenflaeche* bild = &anlage.fenster->flaeche;
    int groesse = 21;
    for (auto _ : state) {
        groesse = groesse == 21 ? 29 : 21;
        symbol.setSymbolgroesse(groesse);
        bild->setGroesse(Breite * groesse, Hoehe * groesse);
        AllesZeichnen(symbol, anlage, bild);
        benchmark::DoNotOptimize(bild->Ausschnitt(Fensterflaeche).constBits());
    }
    state.counters["Zellen"] = double(anlage.gb->Elemente()->Count());
}

} // namespace

BENCHMARK(Ganzzeichnen)->Arg(21)->Arg(29)->Unit(benchmark::kMillisecond);
BENCHMARK(Fensterzeichnen)->Arg(21)->Arg(29)->Unit(benchmark::kMillisecond);
BENCHMARK(Groessenwechsel)->Unit(benchmark::kMillisecond);
BENCHMARK(Fahrstrasse)->Arg(21)->Arg(29)->Unit(benchmark::kMicrosecond);
