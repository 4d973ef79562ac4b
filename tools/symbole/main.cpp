// Writes the ten symbol sheets in both tile sizes as PNG files, so that the
// artwork can be looked at: symbole21_<n>.png and symbole29_<n>.png.
#include "diagram/clsSymbolgrafik.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

// Returns 2 for a wrong call and 1 when the folder or a file cannot be written. The first failure
// ends the run, so sheets saved before it stay in the folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream fehler(stderr);
    QStringList argumente = app.arguments().mid(1);
    int zoom = 1;
    const int z = argumente.indexOf(QStringLiteral("--zoom"));
    if (z >= 0 && z + 1 < argumente.size()) {
        // Text that is no number gives 0 from toInt and ends up as zoom 1; 40 is cut to 16.
        zoom = qBound(1, argumente.at(z + 1).toInt(), 16);
        // Option and value both have to go, since the folder must be the single argument left.
        argumente.remove(z, 2);
    }
    if (argumente.size() != 1) {
        fehler << "Aufruf: ralvento-symbole [--zoom N] <Ordner>\n"
                  "Schreibt die zehn Symbolblätter in 21 und 29 Pixeln als PNG-Dateien in den Ordner.\n";
        return 2;
    }
    QDir ordner(argumente.first());
    if (!ordner.exists() && !QDir().mkpath(ordner.path())) {
        fehler << "Der Ordner " << ordner.path() << " kann nicht angelegt werden.\n";
        return 1;
    }
    for (int groesse : {21, 29}) {
        const clsSymbolgrafik& satz = clsSymbolgrafik::Satz(groesse);
        for (int blatt = 0; blatt < clsSymbolgrafik::Blattanzahl; ++blatt) {
            QImage bild = satz.Blatt(blatt);
            // The fast transformation keeps pixel edges hard: at zoom 4 each pixel becomes a plain
            // 4 by 4 block, where smoothing would blur it.
            if (zoom > 1)
                bild = bild.scaled(bild.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const QString datei = ordner.filePath(QStringLiteral("symbole%1_%2.png").arg(groesse).arg(blatt));
            if (!bild.save(datei, "PNG")) {
                fehler << "Die Datei " << datei << " kann nicht geschrieben werden.\n";
                return 1;
            }
        }
    }
    return 0;
}
