#pragma once

#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

// CPU time of the test process, to tell a program that waits from one that
// spins.
namespace Rechenzeit {

// User and system time of the whole process so far, in seconds.
inline double Bisher()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec) + double(r.ru_utime.tv_usec) / 1e6 + double(r.ru_stime.tv_sec)
           + double(r.ru_stime.tv_usec) / 1e6;
}

// CPU time the process takes while it processes events for ms milliseconds.
inline double BeimWarten(int ms)
{
    const double vorher = Bisher();
    QTest::qWait(ms);
    return Bisher() - vorher;
}

// The shortest CPU time of mal runs of arbeit: what the work itself takes,
// with little of what else the machine does at the time.
inline double Kuerzeste(int mal, const std::function<void()>& arbeit)
{
    double kuerzeste = 1e300;
    for (int i = 0; i < mal; ++i) {
        const double vorher = Bisher();
        arbeit();
        kuerzeste = std::min(kuerzeste, Bisher() - vorher);
    }
    return kuerzeste;
}

}
