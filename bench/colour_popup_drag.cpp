// What a drag inside a colour popup costs, through the real panel and the Director: 60 steps of
// the segment popup and the release over 24 selected keyframes, reported per step (target under
// 16 ms, one frame of the display). Steady state: the keys are built once before the timing.
// Also the wobble switch on a figure that shows a clip nested three deep, each clip 24 keys of
// six figures.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"

#include <chrono>

namespace {

Figure popupBenchFigure(int id, int showsClip)
{
    Figure figure;
    figure.id = id;
    for (int s = 1; s <= 12; ++s) {
        Segment segment;
        segment.id = s;
        segment.parent = s == 1 ? -1 : s - 1;
        segment.type = s % 3 == 0 ? 1 : 0;
        segment.location = QPointF(10.0, 2.0 * s);
        segment.length = 12.0;
        figure.segments.push_back(segment);
    }
    figure.segments[0].segGroupId = showsClip;
    return figure;
}

void popupBenchScene(int keys)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    d.selectedFrames.clear();
    for (int key = 0; key < keys; ++key) {
        Frame frame;
        frame.figures = {popupBenchFigure(1, -1), popupBenchFigure(2, -1)};
        d.layers[0].frames[key] = frame;
        d.selectedFrames.push_back(key);
    }
    d.currentFrame = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    d.selectedSegment = 3;
}

} // namespace

// One iteration is a whole drag of 60 steps and its release; the counter gives one step.
static void BM_SegmentPopupDrag60Steps(benchmark::State& state)
{
    popupBenchScene(24);
    Director& d = Director::instance();
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    ColorPickerPopup* popup = panel.popups().segment;
    double stepMs = 0.0;
    long steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 1; step <= 60; ++step)
            emit popup->gradientChanged(GradientData::solid(QColor(step * 4, 0, 0)), true);
        emit popup->gradientChanged(GradientData::solid(QColor(0, 0, 250)), false);
        stepMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        steps += 61;
    }
    state.counters["ms_per_step"] = steps > 0 ? stepMs / double(steps) : 0.0;
    state.counters["undo_steps"] = double(Undo::instance().undos().size());
    d.setProperties(nullptr);
}
BENCHMARK(BM_SegmentPopupDrag60Steps)->Unit(benchmark::kMillisecond);

static void BM_WobbleOnAFigureShowingAClipNestedThreeDeep(benchmark::State& state)
{
    popupBenchScene(12);
    Director& d = Director::instance();
    // Clip 40 shows 41, which shows 42; each has 24 keys of six figures.
    for (int level = 0; level < 3; ++level) {
        Group clip;
        clip.id = 40 + level;
        clip.layers.emplace_back();
        const int shows = level < 2 ? 41 + level : -1;
        for (int key = 0; key < 24; ++key) {
            Frame frame;
            for (int f = 0; f < 6; ++f)
                frame.figures.push_back(popupBenchFigure(100 * (level + 1) + f, shows));
            clip.layers[0].frames[key] = frame;
        }
        d.groups.push_back(clip);
    }
    for (auto& [key, frame] : d.layers[0].frames)
        frame.figures[0].segments[0].segGroupId = 40;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        d.wobbleChanged(on);
    }
}
BENCHMARK(BM_WobbleOnAFigureShowingAClipNestedThreeDeep)->Unit(benchmark::kMillisecond);
