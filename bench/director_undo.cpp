// What the undo history costs an edit: recording one change of a frame that holds 2,000
// strokes, undoing it, and recording a copy of a figure into 500 keys.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/cow_vector.h"
#include "model/figure.h"
#include "support/ink_scene.h"

using benchscene::inkFigure;
using benchscene::recordStrokeEdit;
using benchscene::resetSceneWithInk;

namespace {

constexpr int kDirectorUndoStrokes = 2000;

} // namespace

// Steady state: after the first 100 records the history drops its oldest record for each new one
// and the allocator reuses that memory.
static void BM_RecordEditOn2000Strokes(benchmark::State& state)
{
    resetSceneWithInk(kDirectorUndoStrokes);
    Undo& undo = Undo::instance();
    int step = 0;
    for (auto _ : state) {
        ++step;
        recordStrokeEdit(0, step % 2 ? 1.0 : -1.0);
    }
    state.counters["history"] = double(undo.undos().size());
}
BENCHMARK(BM_RecordEditOn2000Strokes)->Unit(benchmark::kMillisecond);

// The growing history: the first 100 records on a fresh scene, each editing another stroke, so
// every record needs memory the history has not used before. Run it alone
// (--benchmark_filter=First100) to measure fresh memory rather than memory freed by another
// benchmark.
static void BM_RecordFirst100EditsOn2000Strokes(benchmark::State& state)
{
    resetSceneWithInk(kDirectorUndoStrokes);
    const std::uint64_t detachesBefore = CowCounters::totalDetaches();
    int step = 0;
    for (auto _ : state) {
        recordStrokeEdit((step * 19) % kDirectorUndoStrokes, 1.0);
        ++step;
    }
    state.counters["history"] = double(Undo::instance().undos().size());
    state.counters["copies/record"] =
        double(CowCounters::totalDetaches() - detachesBefore) / double(step);
}
BENCHMARK(BM_RecordFirst100EditsOn2000Strokes)->Iterations(100)->Unit(benchmark::kMillisecond);

static void BM_UndoEditOn2000Strokes(benchmark::State& state)
{
    resetSceneWithInk(kDirectorUndoStrokes);
    Undo& undo = Undo::instance();
    recordStrokeEdit(0, 1.0);
    for (auto _ : state) {
        undo.undoIt();
        state.PauseTiming();
        undo.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoEditOn2000Strokes)->Unit(benchmark::kMillisecond);

namespace {

// One recorded copy of a 40-stroke figure into each of the layer's 500 keys, then the copies are
// taken out again (untimed) so that the keys stay as they were. The figure is copied unchanged, so
// every key shares the one held in `copied` (a one-element list) instead of holding a fresh
// 1 KB figure of its own.
void copyFigureTo500Keys(Director& d, Undo& undo, const CowVector<Figure>& copied,
                         const std::vector<int>& keys)
{
    std::vector<Frame> before;
    std::vector<Frame> after;
    before.reserve(keys.size());
    after.reserve(keys.size());
    for (int key : keys) {
        Frame& frame = d.layers[0].frames[key];
        before.push_back(frame);
        frame.figures.insert(frame.figures.end(), copied.begin(), copied.end());
        after.push_back(frame);
    }
    recordChangedFramesUndo(undo, keys, std::move(before), std::move(after));
}

// How many of the keys hold the copied figure as the one shared value rather than a copy.
int keysSharingCopy(const Director& d, const CowVector<Figure>& copied,
                    const std::vector<int>& keys)
{
    int sharing = 0;
    for (int key : keys) {
        const CowVector<Figure>& figures = d.layers[0].frames.at(key).figures;
        if (!figures.empty() && figures.sharesElement(figures.size() - 1, copied, 0))
            ++sharing;
    }
    return sharing;
}

void removeCopies(Director& d, const std::vector<int>& keys)
{
    for (int key : keys)
        d.layers[0].frames[key].figures.pop_back();
}

} // namespace

// Argument 0: a fresh history, the first 100 records (the growing case). Argument 100: the
// history already holds 100 such records, so each new one replaces the oldest (steady state).
static void BM_CopyFigureTo500KeysRecorded(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Undo& undo = Undo::instance();
    for (int key = 0; key < 500; ++key)
        d.layers[0].frames[key * 2] = Frame();
    const CowVector<Figure> copied{inkFigure(7, 40)};
    std::vector<int> keys;
    for (const auto& entry : d.layers[0].frames)
        keys.push_back(entry.first);
    for (int warm = 0; warm < state.range(0); ++warm) {
        copyFigureTo500Keys(d, undo, copied, keys);
        removeCopies(d, keys);
    }
    const std::uint64_t detachesBefore = CowCounters::totalDetaches();
    int sharing = 0;
    for (auto _ : state) {
        copyFigureTo500Keys(d, undo, copied, keys);
        state.PauseTiming();
        sharing = keysSharingCopy(d, copied, keys);
        removeCopies(d, keys);
        state.ResumeTiming();
    }
    state.counters["copies/op"] =
        double(CowCounters::totalDetaches() - detachesBefore) / double(state.iterations());
    state.counters["keys sharing"] = sharing;
}
BENCHMARK(BM_CopyFigureTo500KeysRecorded)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
