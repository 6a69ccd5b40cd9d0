// The motion library on the GUI thread: reading both skeleton files into a fresh library (the
// first use of the library page pays this once; target under 300 ms), and a thumbnail strip of
// the walk from a custom turn and tilt, foreshortened (ten samplings, each a custom view over
// the whole clip, and ten paintings; target under 20 ms).
#include "motion/motion_library.h"
#include "motion/library_thumbnails.h"

#include <benchmark/benchmark.h>

static void BM_MotionLibraryLoad(benchmark::State& state)
{
    size_t clips = 0;
    for (auto _ : state) {
        MotionLibrary library;
        if (!library.load()) {
            state.SkipWithError("the motion library did not load");
            return;
        }
        clips = library.standardClips().size() + library.rootMotionClips().size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_MotionLibraryLoad)->Unit(benchmark::kMillisecond);

static void BM_MotionLibraryWalkStrip(benchmark::State& state)
{
    if (!MotionLibrary::instance().ready()) {
        state.SkipWithError("the motion library did not load");
        return;
    }
    size_t images = 0;
    for (auto _ : state) {
        const std::vector<QImage> strip = renderLibraryThumbnails(
            false, 0, libraryYawFromTurn(60), libraryPitchFromTilt(110), true, 2.0);
        images = strip.size();
        benchmark::DoNotOptimize(strip.data());
    }
    state.counters["images"] = double(images);
}
BENCHMARK(BM_MotionLibraryWalkStrip)->Unit(benchmark::kMillisecond);
