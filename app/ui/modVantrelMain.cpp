#include "app/ui/modVantrelMain.h"

#include "app/clsDateiSchreiber.h"
#include "app/clsDialoge.h"
#include "app/clsKelmEdit.h"
#include "app/modVantrel.h"
#include "app/ui/clsQtDialoge.h"
#include "app/ui/frmSplash.h"
#include "app/ui/mdiKelm.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace modVantrel {

namespace {
// The lock that marks a running instance, in the user's runtime folder.
QString Sperrdatei()
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return ordner + QStringLiteral("/ralvento.lock");
}
}

int Main(int argc, char** argv)
{
    // A limit on the size of files makes a save fail with its message; the
    // program goes on.
    clsDateiSchreiber::DateigrenzeAbfangen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ralvento"));
    QApplication::setOrganizationName(QStringLiteral("Ralvento"));
    // Only the exit routine ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    RasterX = 21;
    RasterY = 21;

    // One instance only: a second start ends silently.
    QLockFile sperre(Sperrdatei());
    sperre.setStaleLockTime(0);
    if (!sperre.tryLock(0))
        return 0;

    HilfeOrdner = QApplication::applicationDirPath() + QStringLiteral("/hilfe");

    clsQtDialoge::QtTexteDeutsch();
    clsQtDialoge dialoge;
    clsDialoge::Setzen(&dialoge);

    QPointer<frmSplash> splash = new frmSplash;
    splash->show();
    QApplication::processEvents();

    AnwendungUebernehmen(std::make_unique<clsKelmEdit>());

    // The main window holds the project tree the project enters its nodes
    // in, so it is there before the project opens; it shows in start-up.
    auto fenster = std::make_unique<mdiKelm>();
    if (splash)
        splash->raise();

    // The whole text after the program name is the project path.
    const QString befehlszeile = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    setBeenden([] { QCoreApplication::exit(0); });
    Hochfahren(befehlszeile, [&splash] {
        if (splash)
            splash->close();
    });

    const int ergebnis = Anwendung() ? app.exec() : 0;

    // Ended some other way than through the exit routine (the session
    // ending): still save and write as the exit routine does.
    if (Anwendung())
        ProgrammEnde();
    setBeenden(nullptr);
    fenster.reset();
    delete splash;
    clsDialoge::Setzen(nullptr);
    return ergebnis;
}

}
