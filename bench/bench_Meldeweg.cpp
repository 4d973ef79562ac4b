// Times the way from a contact report read off the line to the program's
// next command on the line, end to end: the real Märklin-interface driver on
// a pseudo-terminal, the command-station simulator at the other end playing
// the layout. A train runs from box B1 into B2 over the route B1-B2 (its
// turnout W1 straight, back to its branch on release). Once the line has
// been quiet for half a second, the two contacts before B2 go occupied in
// the simulator; the time runs from the simulator's answer to the s88 read
// that carries them (taken on the simulator's thread just before it writes
// the answer) to the next command the simulator receives (the route's
// release or a speed command). A pty has no line time: at 2400 baud a
// real line adds about 4.2 ms a byte. One run a repetition (each sets the
// layout up anew, about four seconds).
#include "Testumgebung.h"
#include "tools/zentrale/clsSimMaerklin.h"
#include "tools/zentrale/clsZentralenSimulator.h"
#include "clsTestGleisplan.h"
#include "clsTestZentralen.h"

#include "app/clsSettings.h"
#include "automation/clsZugbox.h"
#include "comm/clsGeraet.h"
#include "comm/clsSenden.h"
#include "drivers/common/clsSerielleSchnittstelle.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "locos/clsLok.h"
#include "locos/clsLokomotiven.h"
#include "locos/colLoks.h"
#include "trains/clsZug.h"
#include "trains/colZugLoks.h"

#include <QApplication>

#include "Messlauf.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using Messuhr = std::chrono::steady_clock;

const char* Meldewegstrecke = R"(
    .      .  .  .       .      28     24
    124:B1 .  .  130:S1  24:K1  4:W1   24   24:K2 124:B2 . . 130:S2 24
    S1: typ=0 adresse=13
    S2: typ=0 adresse=15
    W1: adresse=12 lage=1 soll=0 nach=1
    K1: kontakt=1/1 funktion=111/0
    K2: kontakt=1/2 funktion=111/0
)";

constexpr qint16 MeldewegLok = 3;

// The simulated interface that notes when it answers an s88 read with the
// first two contacts occupied while armed.
class clsMesssimulator : public clsSimMaerklin
{
public:
    QByteArray Empfangen(quint8 byte) override
    {
        QByteArray antwort = clsSimMaerklin::Empfangen(byte);
        if (scharf && antwort.size() == 2 && (quint8(antwort.at(0)) & 0xC0) == 0xC0) {
            bericht = Messuhr::now();
            scharf = false;
            gesehen = true;
        }
        return antwort;
    }
    std::atomic<bool> scharf{false};
    std::atomic<bool> gesehen{false};
    Messuhr::time_point bericht;
};

// The times of the commands the simulator receives (its own thread).
struct Befehlszeiten
{
    std::mutex sperre;
    std::vector<std::pair<Messuhr::time_point, QString>> liste;

    void Merken(const QString& text)
    {
        std::lock_guard<std::mutex> l(sperre);
        liste.emplace_back(Messuhr::now(), text);
    }
    Messuhr::time_point Letzte()
    {
        std::lock_guard<std::mutex> l(sperre);
        return liste.empty() ? Messuhr::time_point() : liste.back().first;
    }
    // The first command after t, if any.
    bool Nach(Messuhr::time_point t, Messuhr::time_point& wann, QString& was)
    {
        std::lock_guard<std::mutex> l(sperre);
        for (const auto& [zeit, text] : liste) {
            if (zeit > t) {
                wann = zeit;
                was = text;
                return true;
            }
        }
        return false;
    }
};

void MeldungBisBefehl(benchmark::State& state)
{
    clsTestZentralen z{3, 4};
    if (!z.Starten()) {
        state.SkipWithError("Simulator nicht gestartet");
        return;
    }
    // Port 3 goes to the measuring interface instead of the test bed's.
    clsZentralenSimulator sim(std::make_unique<clsMesssimulator>());
    auto& m = sim.Als<clsMesssimulator>();
    if (!sim.Starten()) {
        state.SkipWithError("Simulator nicht gestartet");
        return;
    }
    clsSerielleSchnittstelle::setGeraetepfad(z.MaerklinPort, sim.Pfad());
    clsSerielleSchnittstelle::setOhneCTSEingestellt(z.MaerklinPort, true);
    Befehlszeiten zeiten;
    m.setBeobachter([&zeiten](const QString& text) { zeiten.Merken(text); });
    int ohneBefehl = 0;
    QString letzterBefehl;
    for (auto _ : state) {
        z.Anfangen();
        {
            clsTestGleisplan plan(*z.app);
            clsZug* zug = plan.Zug(QStringLiteral("Z1"), QStringLiteral("IC"), 4711);
            clsLok* lok = (*z.app)->Lokomotiven()->Loks()->Add(QStringLiteral("L3"));
            lok->setAdresse(MeldewegLok);
            lok->setMaxSpeed(14);
            zug->ZugLoks()->Add(lok, lok->Key());
            lok->setZug(zug);
            clsGleisbild* gb = plan.Gleisbild(QString::fromUtf8(Meldewegstrecke));
            gb->Anzeigen();
            (*z.app)->Settings()->setSoftwareZugHalt(true);
            z.Router()->setS88Module(1);
            z.Neu(705, clsGeraet::MaerklinInterface, true, z.MaerklinPort);
            z.Router()->setOnline(true);
            (*z.app)->setModus(qint16(13));
            plan.Box(QStringLiteral("B1"))->setZug(zug);
            clsElemente* s1 = plan.Element(QStringLiteral("S1"));
            gb->Click(s1->x(), s1->y(), 0, 1);
            // The train sets off; then the line goes quiet but for the reads.
            const bool faehrt = QTest::qWaitFor([&] { return m.Fahrstufe(MeldewegLok) > 0; }, 8000);
            const bool ruhig = faehrt && QTest::qWaitFor([&] {
                return Messuhr::now() - zeiten.Letzte() > std::chrono::milliseconds(500);
            }, 8000);
            if (!ruhig) {
                state.SkipWithError("Zug fährt nicht an oder die Leitung wird nicht ruhig");
                break;
            }

            m.gesehen = false;
            m.scharf = true;
            m.Kontakt(1, true);
            m.Kontakt(2, true);
            Messuhr::time_point befehl;
            const bool gekommen =
                QTest::qWaitFor([&] { return m.gesehen && zeiten.Nach(m.bericht, befehl, letzterBefehl); }, 3000);
            if (gekommen) {
                state.SetIterationTime(std::chrono::duration<double>(befehl - m.bericht).count());
            } else {
                ++ohneBefehl;
                state.SetIterationTime(3.0);
            }
            // The train arrives; the simulator's inputs go back.
            if (!QTest::qWaitFor([&] { return plan.Box(QStringLiteral("B2"))->Zug() == zug; }, 3000))
                state.SkipWithError("Zug nicht in B2 angekommen");
            m.Kontakt(1, false);
            m.Kontakt(2, false);
        }
        z.Aufhoeren();
    }
    m.setBeobachter(nullptr);
    z.Beenden();
    sim.Beenden();
    state.counters["OhneBefehl"] = ohneBefehl;
    state.SetLabel(letzterBefehl.toStdString());
}

} // namespace

BENCHMARK(MeldungBisBefehl)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Widgets (the main window is shown) in a private home.
int main(int argc, char** argv)
{
    Testumgebung::Einrichten();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return MesslaeufeAusfuehren(argc, argv);
}
