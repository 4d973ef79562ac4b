// Writes a generated large diagram and a project of it alone, for the
// timings of the file tool and of the program's start:
//
//   ralvento-bench-anlage schlicht|wirklich <Elemente> <Ordner>
//
// gives <Ordner>/gross.rgx and <Ordner>/gross.rpx (see modBenchAnlage.h).
#include "modBenchAnlage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    modBenchAnlage::Art art;
    bool zahl = false;
    const int elemente = argumente.value(2).toInt(&zahl);
    if (argumente.size() != 4 || !modBenchAnlage::ArtVon(argumente.at(1), art) || !zahl || elemente < 1
        || elemente > 1000000 || (art == modBenchAnlage::Art::Wirklich && elemente % 80 != 0)) {
        std::fprintf(stderr, "Aufruf: ralvento-bench-anlage schlicht|wirklich <Elemente> <Ordner>\n"
                             "(wirklich: ein Vielfaches von 80; höchstens 1.000.000 Elemente)\n");
        return 2;
    }
    QDir().mkpath(argumente.at(3));
    const QString projekt = modBenchAnlage::ProjektAnlegen(argumente.at(3), art, elemente);
    if (projekt.isEmpty()) {
        std::fprintf(stderr, "Die Dateien können nicht geschrieben werden.\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(projekt));
    return 0;
}
