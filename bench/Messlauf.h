#pragma once

// The run of the timings once the application exists: the Google Benchmark
// arguments taken, every timing run. 1 on an unknown argument.

#include <benchmark/benchmark.h>

inline int MesslaeufeAusfuehren(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
