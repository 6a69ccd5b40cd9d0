// Two key edits that grow with the timeline: exploding one 500-frame tween span into keys (every
// in-between resolved and stored, one undo record), and the memory of the undo records a held
// arrow key leaves when it moves one selected key of a 1,000-key layer a frame at a time (each
// step records the layer before and after). Memory is counted in allocator bytes in use.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "support/ink_scene.h"

using benchscene::heapBytesInUse;

namespace {

constexpr int kKeyEditsSpan = 500;
constexpr int kKeyEditsKeys = 1000;
constexpr int kHeldSteps = 100;
constexpr double kMiB = 1024.0 * 1024.0;

// A layer with keys at 0 and kKeyEditsSpan, whose figure moves 1 pixel a frame between them.
void resetWithOneSpan()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    Figure a = benchscene::inkFigure(1, 20);
    Figure b = a;
    b.location = QPointF(kKeyEditsSpan, 0.0);
    d.layers[0].frames[0].figures.push_back(a);
    d.layers[0].frames[0].tweenType = 1;
    d.layers[0].frames[kKeyEditsSpan].figures.push_back(b);
    d.currentFrame = 0;
    d.selectedFrames = {0};
}

} // namespace

static void BM_ExplodeA500FrameSpan(benchmark::State& state)
{
    std::size_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetWithOneSpan();
        state.ResumeTiming();
        Director::instance().explodeSelectedTweens(false);
        keys = Director::instance().layers[0].frames.size();
    }
    state.counters["keys"] = double(keys);
}
BENCHMARK(BM_ExplodeA500FrameSpan)->Unit(benchmark::kMillisecond);

static void BM_HeldOneStepMoveOn1000Keys(benchmark::State& state)
{
    double historyBytes = 0.0;
    double records = 0.0;
    for (auto _ : state) {
        Director::resetInstance();
        Undo::resetInstance();
        Director& d = Director::instance();
        d.layers.assign(1, Layer());
        for (int k = 0; k < kKeyEditsKeys; ++k)
            d.layers[0].frames[2 * k].figures.push_back(benchscene::inkFigure(k + 1, 4));
        // The playhead stands on the moved key and follows it, as when the user steps a key.
        const int moved = 2 * (kKeyEditsKeys / 2);
        d.selectedFrames = {moved};
        d.currentFrame = moved;
        d.playhead = moved;
        const std::size_t before = heapBytesInUse();
        for (int step = 0; step < kHeldSteps; ++step)
            d.moveSelectedFramesRight(false);
        historyBytes = double(heapBytesInUse()) - double(before);
        records = double(Undo::instance().undos().size());
    }
    state.counters["steps"] = kHeldSteps;
    state.counters["records"] = records;
    state.counters["history_MiB"] = historyBytes / kMiB;
    state.counters["KiB/step"] = historyBytes / 1024.0 / kHeldSteps;
}
BENCHMARK(BM_HeldOneStepMoveOn1000Keys)->Iterations(1)->Unit(benchmark::kMillisecond);
