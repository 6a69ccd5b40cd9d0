// What the Scale slider costs: one typed value over 100 selected keyframes (every key copied
// before and after), and a 60-step drag over the same keys, reported per step (target under
// 16 ms, one frame of the display). Steady state: the keys are built once before the timing.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"

#include <chrono>

namespace {

// 100 keyframes of one layer holding a 20-segment figure and a figure hung on it.
void hundredKeys()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Figure host;
    host.id = 1;
    for (int id = 1; id <= 20; ++id) {
        Segment s;
        s.id = id;
        s.location = QPointF(10.0, 2.0 * id);
        s.length = 12.0;
        s.parent = id - 1 > 0 ? id - 1 : -1;
        host.segments.push_back(s);
    }
    Figure hung = host;
    hung.id = 2;
    hung.attachedFigure = 1;
    d.layers[0].frames.clear();
    d.selectedFrames.clear();
    for (int key = 0; key < 100; ++key) {
        Frame frame;
        frame.figures = {host, hung};
        d.layers[0].frames[key] = frame;
        d.selectedFrames.push_back(key);
    }
    d.selectedFigures = {1};
    d.selectedSegment = -1;
}

} // namespace

static void BM_ScaleTypedOver100Keys(benchmark::State& state)
{
    hundredKeys();
    Director& d = Director::instance();
    bool big = false;
    for (auto _ : state) {
        big = !big;
        d.setScale(big ? 1.5 : 1.0, false);
    }
}
BENCHMARK(BM_ScaleTypedOver100Keys)->Unit(benchmark::kMillisecond);

// One iteration is a whole drag of 60 steps and its release; the counter gives one step.
static void BM_ScaleDrag60StepsOver100Keys(benchmark::State& state)
{
    hundredKeys();
    Director& d = Director::instance();
    double stepMs = 0.0;
    long steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 1; step <= 60; ++step)
            d.setScale(1.0 + step * 0.01, true);
        d.setScale(1.0, false);
        stepMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        steps += 61;
    }
    state.counters["ms_per_step"] = steps > 0 ? stepMs / double(steps) : 0.0;
}
BENCHMARK(BM_ScaleDrag60StepsOver100Keys)->Unit(benchmark::kMillisecond);
