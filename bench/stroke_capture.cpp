// What live capture costs: feeding a 2,000-sample pen stroke through the canvas's calls (input
// filter, stabiliser, point filter, pressure repair, point budget) from press to release.
#include "drawing/drawing.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct Sample
{
    QPointF point;
    double pressure;
    quint64 time;
};

// Builds the path by turning a heading a little at each sample and stepping 3 units along it, so
// spacing stays even while direction drifts. The summed sine swings the heading between 0 and
// about 4.9 radians (0.06 * 41 * 2). There is no randomness, so runs are comparable.
std::vector<Sample> penSamples(int count)
{
    std::vector<Sample> samples;
    samples.reserve(size_t(count));
    double x = 0, y = 0, heading = 0;
    for (int i = 0; i < count; ++i) {
        heading += 0.06 * std::sin(i / 41.0);
        x += 3.0 * std::cos(heading);
        y += 3.0 * std::sin(heading);
        // The first sample reports full pressure, the rest stay between 0.3 and 0.7, so the stroke
        // opens with a sudden drop.
        const double pressure = i == 0 ? 1.0 : 0.5 + 0.2 * std::sin(i / 50.0);
        // The product is computed in int before the cast: 2,000 samples end at 15,992,500, but a
        // count above about 286,000 would overflow.
        samples.push_back({QPointF(x, y), pressure, quint64(1000000 + i * 7500)});
    }
    return samples;
}

void captureStroke(benchmark::State& state, int stabilizationType, double strength)
{
    const std::vector<Sample> samples = penSamples(2000);
    Drawing drawing;
    size_t kept = 0;
    for (auto _ : state) {
        drawing.liveFilterEnabled = true;
        drawing.setLiveStabilization(stabilizationType, strength);
        drawing.setRawPointMinDistance(2.0);
        drawing.leftButtonDown(samples.front().point, samples.front().pressure,
                               samples.front().time);
        // The first and last samples belong to press and release, so 1,998 of the 2,000 are drags.
        for (size_t i = 1; i + 1 < samples.size(); ++i) {
            drawing.setRawPointMinDistance(2.0);
            drawing.leftButtonDrag(samples[i].point, samples[i].pressure, samples[i].time);
        }
        drawing.leftButtonUp(samples.back().point, samples.back().pressure, true,
                             samples.back().time);
        kept = drawing.points.size();
        benchmark::DoNotOptimize(drawing.points.data());
    }
    state.counters["points"] = double(kept);
    // Rate plus invert gives seconds per sample: an iteration of 1 ms shows as 500 ns. The 2000
    // must match the count passed to penSamples.
    state.counters["per sample"] =
        benchmark::Counter(double(state.iterations()) * 2000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

static void BM_Capture2000SamplesNoStabiliser(benchmark::State& state)
{
    captureStroke(state, 0, 0);
}
BENCHMARK(BM_Capture2000SamplesNoStabiliser)->Unit(benchmark::kMicrosecond);

static void BM_Capture2000SamplesString(benchmark::State& state)
{
    captureStroke(state, 1, 50);
}
BENCHMARK(BM_Capture2000SamplesString)->Unit(benchmark::kMicrosecond);

static void BM_Capture2000SamplesFollow(benchmark::State& state)
{
    // Same type 0 as the run without a stabiliser; only the strength of 50 sets them apart.
    captureStroke(state, 0, 50);
}
BENCHMARK(BM_Capture2000SamplesFollow)->Unit(benchmark::kMicrosecond);
