// ralvento-zentrale: a command station on a pseudo-terminal, for trying the
// program without hardware: an Intellibox (P50X) or, with --maerklin, a
// Märklin interface (P50). Prints the device path to enter for a port number
// and takes typed commands to report contacts, turnouts, locomotives and
// alarms. With --projekt it drives the layout of a project: trains set on
// its track (typed "zug ...") run by the commands the station gets, in real
// time, and occupy the contacts they pass.

#include "tools/zentrale/clsSimAnlagenbau.h"
#include "tools/zentrale/clsSimIntellibox.h"
#include "tools/zentrale/clsSimMaerklin.h"
#include "tools/zentrale/clsZentralenSimulator.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
std::mutex g_ausgabe;

void Zeile(const QString& text)
{
    std::lock_guard<std::mutex> l(g_ausgabe);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Verwendung()
{
    Zeile(QStringLiteral("Verwendung: ralvento-zentrale [--intellibox] [--rate <bps>] [--modus p50x|text|download]\n"
                         "                             [--projekt <anlage.rpx>]\n"
                         "           ralvento-zentrale --maerklin [--projekt <anlage.rpx>]"));
    return 2;
}

// Reads typed commands until "ende"; without a console the simulator runs
// until it is stopped.
int Konsole(clsZentralenSimulator& sim)
{
    Zeile(QStringLiteral("\"hilfe\" zeigt die Befehle, \"ende\" beendet den Simulator."));
    std::string eingabe;
    while (std::getline(std::cin, eingabe)) {
        const QString zeile = QString::fromLocal8Bit(eingabe.c_str()).trimmed();
        if (zeile.isEmpty())
            continue;
        if (zeile == QLatin1String("ende") || zeile == QLatin1String("quit"))
            return 0;
        const QString antwort = sim.Handbefehl(zeile);
        Zeile(antwort.isEmpty() ? QStringLiteral("Unbekannter Befehl; \"hilfe\" zeigt die Befehle.") : antwort);
    }
    for (;;)
        ::pause();
}

// The layout of a project on the station, its time running with the real
// time on a thread of its own while the simulator runs.
class clsAnlagenlauf
{
public:
    bool Starten(clsSimulatorPersoenlichkeit& station, const QString& projekt)
    {
        if (projekt.isEmpty())
            return true;
        QString fehler;
        std::unique_ptr<clsSimAnlage> anlage = clsSimAnlagenbau::AusDatei(projekt, &fehler);
        if (!anlage) {
            Zeile(fehler);
            return false;
        }
        station.setAnlage(std::move(anlage));
        m_faden = std::thread([this, &station] {
            auto vorher = std::chrono::steady_clock::now();
            while (!m_ende) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const auto jetzt = std::chrono::steady_clock::now();
                station.Fortschreiten(std::chrono::duration_cast<std::chrono::milliseconds>(jetzt - vorher).count());
                vorher = jetzt;
            }
        });
        Zeile(QStringLiteral("Anlage aus %1 geladen; \"zug <lok> <bild> <x> <y> <richtung> [<länge>]\" setzt einen "
                             "Zug auf.")
                  .arg(projekt));
        return true;
    }
    ~clsAnlagenlauf()
    {
        m_ende = true;
        if (m_faden.joinable())
            m_faden.join();
    }

private:
    std::atomic<bool> m_ende{false};
    std::thread m_faden;
};

void Einrichtung(const QString& geraet, const QString& pfad)
{
    Zeile(QStringLiteral("Im Programm %1 auf \"Comm 1\" einrichten und in ~/.config/Ralvento/KelmEdit.ini eintragen:\n"
                         "  [Schnittstellen]\n  Port1=%2\n  OhneCTS1=True")
              .arg(geraet, pfad));
}

int Maerklin(const QString& projekt)
{
    auto persoenlichkeit = std::make_unique<clsSimMaerklin>();
    persoenlichkeit->setBeobachter([](const QString& text) { Zeile(QStringLiteral("<- ") + text); });
    clsZentralenSimulator sim(std::move(persoenlichkeit));
    clsAnlagenlauf lauf;
    if (!lauf.Starten(sim.Persoenlichkeit(), projekt))
        return 1;
    if (!sim.Starten()) {
        Zeile(sim.Fehlertext());
        return 1;
    }
    Zeile(QStringLiteral("Märklin-Interface-Simulator (P50, 2400 bps) bereit auf %1").arg(sim.Pfad()));
    Einrichtung(QStringLiteral("ein Märklin-Interface"), sim.Pfad());
    return Konsole(sim);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    qint32 rate = 2400;
    QString modus = QStringLiteral("p50x");
    QString projekt;
    bool maerklin = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--projekt") && i + 1 < args.size())
            projekt = args[++i];
        else if (a == QLatin1String("--maerklin"))
            maerklin = true;
    }
    if (maerklin)
        return args.size() == (projekt.isEmpty() ? 1 : 3) ? Maerklin(projekt) : Verwendung();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--intellibox"))
            continue;
        if (a == QLatin1String("--projekt")) {
            ++i;
            continue;
        }
        if (a == QLatin1String("--rate") && i + 1 < args.size())
            rate = args[++i].toInt();
        else if (a == QLatin1String("--modus") && i + 1 < args.size())
            modus = args[++i].toLower();
        else
            return Verwendung();
    }

    auto ib = std::make_unique<clsSimIntellibox>(rate);
    clsSimIntellibox* box = ib.get();
    clsZentralenSimulator sim(std::move(ib));
    if (!box->Handbefehl(QStringLiteral("rate ") + QString::number(rate)).startsWith(QLatin1String("Baudrate"))
        || box->Handbefehl(QStringLiteral("modus ") + modus).startsWith(QLatin1String("Unbekannt")))
        return Verwendung();
    box->setBeobachter([](const QString& text) { Zeile(QStringLiteral("<- ") + text); });
    clsAnlagenlauf lauf;
    if (!lauf.Starten(*box, projekt))
        return 1;
    if (!sim.Starten()) {
        Zeile(sim.Fehlertext());
        return 1;
    }

    Zeile(QStringLiteral("Intellibox-Simulator (P50X, %1 bps) bereit auf %2").arg(rate).arg(sim.Pfad()));
    Einrichtung(QStringLiteral("eine Intellibox"), sim.Pfad());
    return Konsole(sim);
}
