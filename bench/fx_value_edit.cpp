// What one value edit of a figure effect costs on a busy layer: 200 key frames of 50 figures,
// 150 effect clips (three per figure, every property keyed at three frames). Each measured edit
// alternates between two entries, so every one records its own undo step as a real edit of a new
// entry does (target under 16 ms). The undo record's size is the allocator bytes one edit adds
// to the history.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/fx_property_catalog.h"
#include "support/ink_scene.h"

namespace {

constexpr int kFxValueEditFigures = 50;
constexpr int kFxValueEditKeys = 200;

void buildEffectLayer()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Layer& layer = d.layers[0];
    Frame frame;
    for (int id = 1; id <= kFxValueEditFigures; ++id) {
        Figure figure;
        figure.id = id;
        Segment bone;
        bone.id = 1;
        bone.location = QPointF(40.0, 0.0);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
        frame.figures.push_back(figure);
    }
    for (int key = 0; key < kFxValueEditKeys; ++key)
        layer.frames[key * 2] = frame;
    d.activeLayer = 0;
    for (int id = 1; id <= kFxValueEditFigures; ++id) {
        d.selectedFigures = {id};
        std::vector<FigureFx> stack(3);
        stack[0].type = FigureFxGlow;
        stack[1].type = FigureFxBlur;
        stack[2].type = FigureFxDropShadow;
        d.figureFxStackSet(stack);
    }
    for (FxClip& clip : layer.fxClips)
        for (FxProperty& property : clip.properties) {
            setFxPropertyKey(property, 0, property.staticValue, 1);
            setFxPropertyKey(property, 100, property.staticValue, 1);
            setFxPropertyKey(property, 300, property.staticValue, 1);
        }
    d.selectedFigures = {1};
    d.playhead = 150;
    Undo::instance().clearAll();
    d.invalidateFinalFrameCache();
}

FigureFx editedEntry(int index, int step)
{
    FigureFx fx = figureFxStackAtPlayhead(Director::instance(), 1)[static_cast<std::size_t>(index)];
    fx.glowStrength = 0.2 + 0.001 * (step % 500);
    fx.blurRadius = 2.0 + 0.01 * (step % 500);
    return fx;
}

} // namespace

static void BM_FigureFxValueEditOn150Clips200Keys(benchmark::State& state)
{
    buildEffectLayer();
    Director& d = Director::instance();
    const std::size_t clips = d.layers[0].fxClips.size();

    // One record on its own, in allocator bytes.
    const FigureFx first = editedEntry(0, 1);
    const std::size_t beforeEdit = benchscene::heapBytesInUse();
    d.applyFigureFxPropertyEdit(0, first);
    const double recordBytes = double(benchscene::heapBytesInUse()) - double(beforeEdit);

    int step = 2;
    for (auto _ : state) {
        state.PauseTiming();
        const int index = step % 2;
        const FigureFx fx = editedEntry(index, step);
        state.ResumeTiming();
        d.applyFigureFxPropertyEdit(index, fx);
        ++step;
    }
    state.counters["clips"] = double(clips);
    state.counters["record_KiB"] = recordBytes / 1024.0;
}
BENCHMARK(BM_FigureFxValueEditOn150Clips200Keys)->Unit(benchmark::kMillisecond);
