#include "Testumgebung.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_heim;
}

void Testumgebung::Einrichten()
{
    g_heim = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ralvento-test-XXXXXX"));
    const QString heim = g_heim->path();
    const QString runtime = heim + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", heim.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (heim + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (heim + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (heim + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString Testumgebung::Heimordner()
{
    return g_heim ? g_heim->path() : QString();
}
