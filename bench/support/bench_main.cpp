// Shared main of the benchmarks: a QApplication on the offscreen platform, then Google Benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>

#include "platform/allocator_tuning.h"

int main(int argc, char* argv[])
{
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
