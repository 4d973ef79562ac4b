// Setting a route costs in proportion to its length. A line of cells with a
// turnout in every seventh, from a box past its exit signal to a box and
// its signal: request, setting and release of the route over 800 cells
// take well under eight times what they take over 200 cells (growing with
// the square of the length, they took sixteen times as long). The best of
// several runs counts, so a busy machine does not decide.

#include "Testumgebung.h"
#include "clsTestAnwendung.h"

#include "diagram/clsElemente.h"
#include "diagram/clsGleisbild.h"
#include "diagram/clsWeicheninfo.h"
#include "diagram/colElemente.h"
#include "interlocking/clsFahrstrassen.h"
#include "interlocking/colFahrstrassenliste.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

class tst_Fahrstrassenaufwand : public QObject
{
    Q_OBJECT

    // Nanoseconds of the fastest of several requests, settings and releases
    // of the route over a line of so many cells.
    static qint64 Dauer(int laenge)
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
        for (int lauf = 0; lauf < 7; ++lauf) {
            QElapsedTimer uhr;
            uhr.start();
            const QString key = engine->Fahrstrasse(start, 0, 0, 0, QString());
            engine->Fahrstrassenliste()->Remove(key, true);
            const qint64 dauer = uhr.nsecsElapsed();
            if (key.isEmpty())
                return -1;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            beste = beste < 0 ? dauer : qMin(beste, dauer);
        }
        return beste;
    }

private Q_SLOTS:
    void linear()
    {
        const qint64 kurz = Dauer(200);
        const qint64 lang = Dauer(800);
        QVERIFY(kurz > 0 && lang > 0);
        QVERIFY2(lang < 8 * kurz, qPrintable(QStringLiteral("200 Zellen: %1 µs, 800 Zellen: %2 µs")
                                                 .arg(kurz / 1000)
                                                 .arg(lang / 1000)));
    }
};

RALVENTO_TEST_MAIN(tst_Fahrstrassenaufwand)
#include "tst_Fahrstrassenaufwand.moc"
