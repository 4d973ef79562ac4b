#pragma once

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

// What the event loop does while the program has nothing to do, to tell a
// program that waits from one that spins (a notifier on a dead line that
// fires for ever, a timer without pause). It counts the rounds of the
// event loop, not the time they take: on a busy machine the rounds of a
// waiting program only come later and fewer, those of a spinning one still
// come thousands to the tick.
namespace Leerlauf {

// Rounds of the event loop per tick, over takte ticks of a timer of ms
// milliseconds, while the event loop runs as it does in the program.
inline double RundenJeTakt(int takte = 20, int ms = 50)
{
    QAbstractEventDispatcher* verteiler = QAbstractEventDispatcher::instance();
    if (!verteiler)
        return 0.0;
    qint64 runden = 0;
    const QMetaObject::Connection wach =
        QObject::connect(verteiler, &QAbstractEventDispatcher::awake, verteiler, [&runden] { ++runden; });
    const QMetaObject::Connection schlaf =
        QObject::connect(verteiler, &QAbstractEventDispatcher::aboutToBlock, verteiler, [&runden] { ++runden; });
    QEventLoop schleife;
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    int gezaehlt = 0;
    QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
        if (++gezaehlt >= takte)
            schleife.quit();
    });
    takt.start(ms);
    schleife.exec();
    QObject::disconnect(wach);
    QObject::disconnect(schlaf);
    return double(runden) / double(takte);
}

// The most rounds per tick a program that waits may take: one for the
// tick itself, a few for its own timers and what a line brings.
constexpr double Ruhig = 20.0;

}
