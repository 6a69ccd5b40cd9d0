// Memory the undo history holds after 100 one-stroke edits of a frame with 2,000 four-span
// strokes, against the memory of the scene itself. Counted in allocator bytes in use, so the
// figures do not depend on how the system maps pages.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/cow_vector.h"
#include "support/ink_scene.h"

using benchscene::heapBytesInUse;

namespace {

constexpr int kUndoHistoryMemoryStrokes = 2000;
constexpr int kEdits = 100;
constexpr double kUndoHistoryMemoryMiB = 1024.0 * 1024.0;

} // namespace

static void BM_HistoryMemoryOf100StrokeEdits(benchmark::State& state)
{
    double sceneBytes = 0.0;
    double historyBytes = 0.0;
    double copies = 0.0;
    for (auto _ : state) {
        Director::resetInstance();
        Undo::resetInstance();
        const std::size_t empty = heapBytesInUse();
        Director::instance().layers[0].frames[0].figures.push_back(
            benchscene::inkFigure(1, kUndoHistoryMemoryStrokes));
        const std::size_t withScene = heapBytesInUse();
        const std::uint64_t detachesBefore = CowCounters::totalDetaches();
        for (int edit = 0; edit < kEdits; ++edit)
            benchscene::recordStrokeEdit((edit * 19) % kUndoHistoryMemoryStrokes, 1.0);
        const std::size_t withHistory = heapBytesInUse();
        sceneBytes = double(withScene) - double(empty);
        historyBytes = double(withHistory) - double(withScene);
        copies = double(CowCounters::totalDetaches() - detachesBefore);
        benchmark::DoNotOptimize(Undo::instance().undos().size());
    }
    state.counters["scene_MiB"] = sceneBytes / kUndoHistoryMemoryMiB;
    state.counters["history_MiB"] = historyBytes / kUndoHistoryMemoryMiB;
    state.counters["history/scene"] = historyBytes / sceneBytes;
    state.counters["copies"] = copies;
}
BENCHMARK(BM_HistoryMemoryOf100StrokeEdits)->Iterations(1)->Unit(benchmark::kMillisecond);
