// Setting a route costs in proportion to its length. A line of cells with a
// turnout in every seventh, from a box past its exit signal to a box and
// its signal: request, setting and release of the route over 800 cells
// take under five times the steps they take over 200 cells (growing
// with the square of the length, they took sixteen times as many). The
// steps are the program's diagnostic work count (modAufwand: the entries
// its lists look at, the cells the walks pass by their lookups), the same
// on any machine, busy or quiet; ralvento-bench-fahrstrasse times the same
// work.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "app/modAufwand.h"
#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"

#include <QCoreApplication>

#include <memory>

class tst_Fahrstrassenaufwand : public QObject
{
    Q_OBJECT

    // The steps of a request, setting and release of the route over a line
    // of so many cells (the fewest of several: the first may work out what
    // later ones find ready).
    static qint64 Aufwand(int laenge)
    {
        clsTestAnwendung app;
        clsGleisbild* gb = app.NeuesGleisbild();
        const auto zelle = [gb](int x, int typ) {
            QString key = colElemente::Schluessel(x, 1);
            return gb->Elemente()->Add(key, qint16(typ), qint16(x), qint16(1), gb);
        };
        zelle(0, 124);
        clsElemente* start = zelle(3, 130);
        qint16 adresse = 0;
        int x = 4;
        for (; x < laenge; ++x) {
            if (x % 7 == 0) {
                // Facing and trailing in turn, each lying the other way.
                clsElemente* w = zelle(x, (adresse % 2) ? 5 : 4);
                w->Weicheninfo1()->setAdresse(++adresse);
                w->Weicheninfo1()->setStellung(true);
            } else {
                zelle(x, 24);
            }
        }
        zelle(x, 124);
        zelle(x + 3, 130);
        zelle(x + 4, 24);
        clsFahrstrassen* engine = app->Fahrstrassen();
        qint64 beste = -1;
        for (int lauf = 0; lauf < 3; ++lauf) {
            const quint64 vorher = modAufwand::Stand();
            const QString key = engine->Fahrstrasse(start, 0, 0, 0, QString());
            engine->Fahrstrassenliste()->Remove(key, true);
            const qint64 schritte = qint64(modAufwand::Stand() - vorher);
            if (key.isEmpty())
                return -1;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            beste = beste < 0 ? schritte : qMin(beste, schritte);
        }
        return beste;
    }

private Q_SLOTS:
    void linear()
    {
        const qint64 kurz = Aufwand(200);
        const qint64 lang = Aufwand(800);
        QVERIFY(kurz > 0 && lang > 0);
        qInfo("200 Zellen: %lld Schritte, 800 Zellen: %lld Schritte", kurz, lang);
        QVERIFY2(lang < 5 * kurz, qPrintable(QStringLiteral("200 Zellen: %1 Schritte, 800 Zellen: %2 Schritte")
                                                 .arg(kurz)
                                                 .arg(lang)));
    }
};

RALVENTO_TEST_MAIN(tst_Fahrstrassenaufwand)
#include "tst_Fahrstrassenaufwand.moc"
