// ralvento-zentrale: a command station on a pseudo-terminal, for trying the
// program without hardware: an Intellibox (P50X) or, with --maerklin, a
// Märklin interface (P50). Prints the device path to enter for a port number
// and takes typed commands to report contacts, turnouts, locomotives and
// alarms.

#include "tools/zentrale/clsSimIntellibox.h"
#include "tools/zentrale/clsSimMaerklin.h"
#include "tools/zentrale/clsZentralenSimulator.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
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
                         "           ralvento-zentrale --maerklin"));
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

void Einrichtung(const QString& geraet, const QString& pfad)
{
    Zeile(QStringLiteral("Im Programm %1 auf \"Comm 1\" einrichten und in ~/.config/Ralvento/KelmEdit.ini eintragen:\n"
                         "  [Schnittstellen]\n  Port1=%2\n  OhneCTS1=True")
              .arg(geraet, pfad));
}

int Maerklin()
{
    auto persoenlichkeit = std::make_unique<clsSimMaerklin>();
    persoenlichkeit->setBeobachter([](const QString& text) { Zeile(QStringLiteral("<- ") + text); });
    clsZentralenSimulator sim(std::move(persoenlichkeit));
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
    if (args.contains(QStringLiteral("--maerklin")))
        return args.size() == 1 ? Maerklin() : Verwendung();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--intellibox"))
            continue;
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
    if (!sim.Starten()) {
        Zeile(sim.Fehlertext());
        return 1;
    }

    Zeile(QStringLiteral("Intellibox-Simulator (P50X, %1 bps) bereit auf %2").arg(rate).arg(sim.Pfad()));
    Einrichtung(QStringLiteral("eine Intellibox"), sim.Pfad());
    return Konsole(sim);
}
