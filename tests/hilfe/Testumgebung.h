#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Runs a test class in a private home: settings, data and runtime folders all
// lie in a temporary folder, so no test touches the user's files, and windows
// go to the offscreen platform.
//
// The test classes of one folder share one test program; the first argument
// names the class to run, the rest go to QTest (test functions, -o, ...).
// Every run starts a process of its own, so no class sees another's state.
namespace Testumgebung {
// Prepares the environment; call before QApplication exists.
void Einrichten();
// The private home of this test run.
QString Heimordner();

// The limit (real time, ms) of a wait for what a line, a simulated station
// or another process brings: it only stops a hang. On any machine, however
// busy, the event comes far sooner; a test never waits it out to see that
// something did not come.
constexpr int Wache = 30000;

using Lauf = int (*)(int argc, char** argv);
// Makes a test class known to the test program (RALVENTO_TEST_MAIN does it).
bool Anmelden(const char* name, Lauf lauf);
// The test program: prepares the environment and the application, then runs
// the class named by the first argument. Without one, or with an unknown
// name, it lists the classes and fails.
int Hauptprogramm(int argc, char** argv);
}

#define RALVENTO_TEST_MAIN(Klasse)                                                          \
    namespace {                                                                             \
    int Klasse##_Lauf(int argc, char** argv)                                                \
    {                                                                                       \
        Klasse test;                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                          \
        return QTest::qExec(&test, argc, argv);                                             \
    }                                                                                       \
    [[maybe_unused]] const bool Klasse##_angemeldet = Testumgebung::Anmelden(#Klasse, &Klasse##_Lauf); \
    }
