#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Runs a test class in a private home: settings, data and runtime folders all
// lie in a temporary folder, so no test touches the user's files, and windows
// go to the offscreen platform.
namespace Testumgebung {
// Prepares the environment; call before QApplication exists.
void Einrichten();
// The private home of this test run.
QString Heimordner();
}

#define RALVENTO_TEST_MAIN(Klasse)                  \
    int main(int argc, char** argv)                 \
    {                                               \
        Testumgebung::Einrichten();                 \
        QApplication app(argc, argv);               \
        app.setAttribute(Qt::AA_Use96Dpi, true);    \
        Klasse test;                                \
        QTEST_SET_MAIN_SOURCE_PATH                  \
        return QTest::qExec(&test, argc, argv);     \
    }
