#pragma once

#include <QTest>

#include <sys/resource.h>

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

}
