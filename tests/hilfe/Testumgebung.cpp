/*
 * Runs one registered test class per process. Static initialisers call Anmelden, which fills a map
 * from name to function before main. Hauptprogramm looks up the first argument there, points the
 * environment at a temporary home and only then builds the QApplication, because Qt reads the
 * platform variable during construction.
 */
#include "Testumgebung.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Owns the folder; QTemporaryDir deletes it with its contents when this is destroyed at normal
// exit.
std::unique_ptr<QTemporaryDir> g_heim;

// The classes of this test program by name; filled while static objects are
// made, so a function-local object.
std::map<std::string, Testumgebung::Lauf>& Klassen()
{
    static std::map<std::string, Testumgebung::Lauf> klassen;
    return klassen;
}
}

void Testumgebung::Einrichten()
{
    g_heim = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ralvento-test-XXXXXX"));
    const QString heim = g_heim->path();
    const QString runtime = heim + QStringLiteral("/run");
    QDir().mkpath(runtime);
    // The XDG specification wants the runtime folder open to its owner alone (0700).
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", heim.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (heim + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (heim + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (heim + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // A platform already set by the caller stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString Testumgebung::Heimordner()
{
    return g_heim ? g_heim->path() : QString();
}

bool Testumgebung::Anmelden(const char* name, Lauf lauf)
{
    // Two classes of one name in one program would be one class twice.
    if (!Klassen().emplace(name, lauf).second) {
        std::fprintf(stderr, "Testklasse %s ist zweimal angemeldet.\n", name);
        std::abort();
    }
    return true;
}

int Testumgebung::Hauptprogramm(int argc, char** argv)
{
    const auto klasse = argc >= 2 ? Klassen().find(argv[1]) : Klassen().end();
    if (klasse == Klassen().end()) {
        std::fprintf(stderr, "Aufruf: %s <Testklasse> [QTest-Argumente]\nTestklassen:\n", argc > 0 ? argv[0] : "");
        for (const auto& [name, lauf] : Klassen())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class name goes; QTest sees the program name and the rest.
    std::vector<char*> argumente;
    argumente.push_back(argv[0]);
    for (int i = 2; i < argc; ++i)
        argumente.push_back(argv[i]);
    argumente.push_back(nullptr);
    // QApplication keeps a reference to this count and lowers it when it removes its own options,
    // so it must outlive app. With "prog K -o x", argc 4 becomes 3; the closing null pointer is
    // not counted.
    int anzahl = argc - 1;

    Einrichten();
    QApplication app(anzahl, argumente.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return klasse->second(anzahl, argumente.data());
}
