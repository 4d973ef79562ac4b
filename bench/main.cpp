// The main function of the timing programs: a private home (the root reads
// and writes the settings store), the offscreen platform, then the timings.
#include "Messlauf.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QTemporaryDir heim(QDir::tempPath() + QStringLiteral("/ralvento-bench-XXXXXX"));
    qputenv("HOME", heim.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (heim.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (heim.path() + QStringLiteral("/data")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return MesslaeufeAusfuehren(argc, argv);
}
