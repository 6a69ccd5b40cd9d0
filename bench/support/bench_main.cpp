// Shared main of the benchmarks: a QApplication on the offscreen platform, then Google Benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>

#include "bench_batch.h"
#include "platform/allocator_tuning.h"
// The main registers the kept-aside benchmarks for real.
#undef RegisterBenchmarkInternal

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The name of the bench file this executable was built for (a file generated beside it).
extern const char vkBenchSource[];

namespace {

struct DeferredBenchmark
{
    const char* source;
    std::unique_ptr<benchmark::internal::Benchmark> benchmark;
};

// Filled during static initialisation, in whatever order the batch objects run theirs: a
// function-local static is built on first use.
std::vector<DeferredBenchmark>& deferredBenchmarks()
{
    static std::vector<DeferredBenchmark> list;
    return list;
}

} // namespace

namespace vkbench {

benchmark::internal::Benchmark* deferRegistration(const char* source,
                                                  benchmark::internal::Benchmark* benchmark)
{
    deferredBenchmarks().push_back(
        {source, std::unique_ptr<benchmark::internal::Benchmark>(benchmark)});
    return benchmark;
}

} // namespace vkbench

namespace {

// Registers, in their order in the file, the kept-aside benchmarks of `source` and drops those of
// the other files of its batch. False when the batch kept benchmarks but none of `source`: the
// executable would run nothing and report nothing.
bool registerBenchmarksOf(const char* source)
{
    auto& list = deferredBenchmarks();
    if (list.empty())
        return true;
    bool found = false;
    for (DeferredBenchmark& entry : list) {
        if (std::strcmp(entry.source, source) != 0)
            continue;
        benchmark::internal::RegisterBenchmarkInternal(entry.benchmark.release());
        found = true;
    }
    list.clear();
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!registerBenchmarksOf(vkBenchSource)) {
        std::fprintf(stderr, "No benchmarks of %s in the objects this executable was linked with\n",
                     vkBenchSource);
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // The program tunes its allocator at start-up: measure under the same conditions.
    tuneAllocatorForLargeBuffers();
    QApplication app(argc, argv);
    // Saves and opens record recent files and folders: never in the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
