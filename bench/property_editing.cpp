// What a property edit costs: the panel's refresh with a figure of 2,000 drawing strokes
// selected (target under 2 ms), and one segment flag setter over 200 selected keyframes.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "support/ink_scene.h"

namespace {

// A panel that takes every refresh call and shows nothing.
class SilentPanel : public PropertiesLink
{
public:
    void updateLiveDynamicsEnabled(bool) override {}
    void hideTransformControls() override {}
    void showSegmentTransformControls() override {}
    void showFigurePositionControls() override {}
    void setAngle(double) override {}
    void setLength(double) override {}
    void setX(double) override {}
    void setY(double) override {}
};

} // namespace

static void BM_UpdatePropertiesWith2000StrokeFigureSelected(benchmark::State& state)
{
    benchscene::resetSceneWithInk(2000);
    Director& d = Director::instance();
    SilentPanel panel;
    d.setProperties(&panel);
    d.selectedFigures = {1};
    d.selectedFrames = {0};
    for (auto _ : state)
        d.updateProperties();
    d.setProperties(nullptr);
}
BENCHMARK(BM_UpdatePropertiesWith2000StrokeFigureSelected)->Unit(benchmark::kMicrosecond);

// The drawing-stroke page of the same figure: its stroke is resolved in the selected key.
static void BM_UpdatePropertiesWithAStrokeOf2000Selected(benchmark::State& state)
{
    benchscene::resetSceneWithInk(2000);
    Director& d = Director::instance();
    SilentPanel panel;
    d.setProperties(&panel);
    d.selectedFigures = {1};
    d.selectedFrames = {0};
    d.selectedSegment = 1;
    d.activeInkSegmentId = 1;
    d.activeDrawingStrokeIndex = 1999;
    for (auto _ : state)
        d.updateProperties();
    d.setProperties(nullptr);
}
BENCHMARK(BM_UpdatePropertiesWithAStrokeOf2000Selected)->Unit(benchmark::kMicrosecond);

// One undoable flag change over 200 selected keys of a 20-segment figure: every key is copied
// before and after and thumbnailed (no canvas here, so thumbnails cost nothing).
static void BM_SegmentFlagOver200SelectedKeys(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Figure figure;
    figure.id = 1;
    for (int id = 1; id <= 20; ++id) {
        Segment s;
        s.id = id;
        figure.segments.push_back(s);
    }
    d.layers[0].frames.clear();
    d.selectedFrames.clear();
    for (int key = 0; key < 200; ++key) {
        Frame frame;
        frame.figures.push_back(figure);
        d.layers[0].frames[key * 2] = frame;
        d.selectedFrames.push_back(key * 2);
    }
    d.selectedFigures = {1};
    d.selectedSegment = 5;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        d.setSegmentAnchor(on);
    }
    state.counters["history"] = double(Undo::instance().undos().size());
}
BENCHMARK(BM_SegmentFlagOver200SelectedKeys)->Unit(benchmark::kMicrosecond);
