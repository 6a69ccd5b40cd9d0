// Switching tools in the options bar: 1,000 switches through every tool's option set, each run
// the way the main window runs it (one batch: hide, the tool's set, Director's workflow controls).
// Target: under 5 ms per switch and one relayout of the bar per switch.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/top_bar.h"

#include <functional>

namespace {

struct SwitchedTool
{
    int id;
    std::function<void(TopBar&)> show;
};

const SwitchedTool kSwitchedTools[] = {
    {0, {}},
    {1, [](TopBar& b) { b.showEditToolOptions(); }},
    {2, [](TopBar& b) { b.showSegmentToolOptions(false, true, false); }},
    {3, [](TopBar& b) { b.showSegmentToolOptions(true, true, false); }},
    {4, [](TopBar& b) { b.showDrawToolOptions(); }},
    {5, [](TopBar& b) { b.showPolyfillToolOptions(); }},
    {9, [](TopBar& b) { b.showIkToolOptions(); }},
    {11, [](TopBar& b) { b.showBucketToolOptions(); }},
    {12, [](TopBar& b) { b.showEraserToolOptions(); }},
    {13, [](TopBar& b) { b.showBlobToolOptions(); }},
    {14, [](TopBar& b) { b.showSculptToolOptions(); }},
    {15, [](TopBar& b) { b.showSegmentToolOptions(true, false, true); }},
    {16, [](TopBar& b) { b.showPencilToolOptions(); }},
    {17, [](TopBar& b) { b.showPenToolOptions(); }},
    {19, [](TopBar& b) { b.showWidthToolOptions(); }},
};

void BM_ToolOptionsSwitch(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& director = Director::instance();
    TopBar bar;
    bar.resize(1900, 30);
    bar.show();
    director.setTopBar(&bar);
    constexpr int kToolCount = int(std::size(kSwitchedTools));
    int next = 0;
    const int relayoutsBefore = bar.layoutRefreshCount();
    for (auto _ : state) {
        const SwitchedTool& tool = kSwitchedTools[next];
        next = (next + 1) % kToolCount;
        director.currentTool = tool.id;
        bar.beginVisualUpdate();
        bar.hideToolOptions();
        if (tool.show)
            tool.show(bar);
        director.updateTopBar();
        bar.endVisualUpdate();
    }
    state.counters["relayouts_per_switch"] =
        double(bar.layoutRefreshCount() - relayoutsBefore) / double(state.iterations());
    director.setTopBar(nullptr);
}
BENCHMARK(BM_ToolOptionsSwitch)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace
