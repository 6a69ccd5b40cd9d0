// What one rebuild of a captured take costs: the action capture window builds the trimmed range
// again on every drag of a trim handle. An 1800-frame take (a minute at 30 results a second) of
// a walk seen from the side, the far elbow seen only in the first 100 frames, so the hidden-arm
// pass patches nearly every frame, with a loop seam blended at the end.
#include "motion/capture_take.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void captureBenchLandmark(PoseSample& sample, int index, double x, double y, float visibility)
{
    sample.landmarks[std::size_t(index)] = PoseLandmark{float(x), float(y), 0.0f, visibility};
}

CaptureTake captureBenchWalk(int frames)
{
    CaptureTake take;
    for (int i = 0; i < frames; ++i) {
        const double t = i / 30.0;
        const double swing = 0.6 * std::sin(t * 2.0 * M_PI);
        const double hipX = 0.3 + 0.0002 * i;
        PoseSample s;
        s.poseValid = true;
        s.imageWidth = 640;
        s.imageHeight = 480;
        captureBenchLandmark(s, 0, hipX - 0.06, 0.2, 0.9f);
        captureBenchLandmark(s, 11, hipX + 0.01, 0.3, 0.9f);
        captureBenchLandmark(s, 12, hipX, 0.3, 0.9f);
        captureBenchLandmark(s, 14, hipX + 0.12 * std::sin(swing), 0.3 + 0.12 * std::cos(swing),
                             0.9f);
        captureBenchLandmark(s, 16, hipX + 0.2 * std::sin(swing), 0.3 + 0.2 * std::cos(swing),
                             0.9f);
        captureBenchLandmark(s, 20, hipX + 0.22 * std::sin(swing), 0.3 + 0.22 * std::cos(swing),
                             0.9f);
        captureBenchLandmark(s, 13, hipX, 0.45, i < 100 ? 0.9f : 0.0f);
        for (int leg : {23, 24})
            captureBenchLandmark(s, leg, hipX, 0.6, 0.9f);
        captureBenchLandmark(s, 25, hipX - 0.1 * swing, 0.75, 0.9f);
        captureBenchLandmark(s, 26, hipX + 0.1 * swing, 0.75, 0.9f);
        captureBenchLandmark(s, 27, hipX - 0.15 * swing, 0.9, 0.9f);
        captureBenchLandmark(s, 28, hipX + 0.15 * swing, 0.9, 0.9f);
        take.append(s, float(t));
    }
    return take;
}

void BM_CaptureTakeBuild1800(benchmark::State& state)
{
    const CaptureTake take = captureBenchWalk(1800);
    const CaptureRegions regions;
    for (auto _ : state) {
        bool facing = true;
        MotionLibraryClip clip =
            take.build(0, take.count() - 1, true, 0.5f, regions, &facing, false);
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.counters["frames"] = take.count();
}
BENCHMARK(BM_CaptureTakeBuild1800)->Unit(benchmark::kMillisecond);

} // namespace
