#include "app/ui/modVantrelMain.h"

#include "app/clsDialoge.h"
#include "app/modVantrel.h"
#include "app/ui/clsQtDialoge.h"

#include <QApplication>
#include <QMainWindow>

namespace modVantrel {

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ralvento"));
    QApplication::setOrganizationName(QStringLiteral("Ralvento"));

    RasterX = 21;
    RasterY = 21;

    clsQtDialoge dialoge;
    clsDialoge::Setzen(&dialoge);

    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Ralvento"));
    fenster.resize(1024, 768);
    dialoge.setHauptfenster(&fenster);
    fenster.show();

    const int ergebnis = app.exec();
    clsDialoge::Setzen(nullptr);
    return ergebnis;
}

}
