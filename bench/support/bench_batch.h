// Included first by every generated batch of bench files (bench/CMakeLists.txt), each of which
// defines VK_BENCH_SOURCE, the name of the file, around its #include. Every bench executable links
// the objects of its whole batch, so a BENCHMARK() there must not register itself at start-up:
// it is kept aside with the name of its file, and the shared main registers those of the
// executable's own file alone (vkbench::registerBenchmarksOf). Every registration macro of
// Google Benchmark goes through RegisterBenchmarkInternal, so renaming it here covers them all;
// the library's own header has been read by then and keeps the real one.
#pragma once

#include <benchmark/benchmark.h>

namespace vkbench {

// Keeps `benchmark` for the executable of the bench file `source`; returns it, so that the
// settings chained after BENCHMARK() apply to it as usual.
benchmark::internal::Benchmark* deferRegistration(const char* source,
                                                  benchmark::internal::Benchmark* benchmark);

} // namespace vkbench

namespace benchmark::internal {

inline Benchmark* vkDeferRegistration(const char* source, Benchmark* benchmark)
{
    return vkbench::deferRegistration(source, benchmark);
}

} // namespace benchmark::internal

#define RegisterBenchmarkInternal(benchmark) vkDeferRegistration(VK_BENCH_SOURCE, benchmark)
