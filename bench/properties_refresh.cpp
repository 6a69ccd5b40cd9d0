// The Director's refresh of the real properties panel, per page (target under 5 ms). Each
// measured refresh switches the shown panel to its page from another one, as a change of the
// selection does; the switch back is not timed.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/properties.h"

#include <QCoreApplication>

#include <functional>

namespace {

constexpr int kFigure = 1;
constexpr int kText = 2;

// Builds one layer with a single key at frame 0, holding figure 1 (four segments, one ink stroke,
// one polyfill) and text figure 2. The ids and the stroke's position must match the literals in
// kBenchPages, which selects by them.
void benchPropertiesScene(Director& d)
{
    Director::resetInstance();
    Undo::resetInstance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Figure figure;
    figure.id = kFigure;
    // The segments form a chain: 1 is the root with parent -1, then 2 hangs from 1, 3 from 2 and 4
    // from 3. Each serves a different page: 1 carries the stroke, 2 has type 1 for "circle", 3 is
    // plain and 4 is bendy.
    for (int id = 1; id <= 4; ++id) {
        Segment s;
        s.id = id;
        s.parent = id == 1 ? -1 : id - 1;
        s.type = id == 2 ? 1 : 0;
        s.bendy = id == 4;
        figure.segments.push_back(s);
    }
    DrawingStroke stroke;
    stroke.id = QStringLiteral("ink");
    figure.segments[0].drawingStrokes.push_back(stroke);
    Polyfill fill;
    fill.id = 7;
    figure.polyfills.push_back(fill);
    Figure text;
    text.id = kText;
    text.setText(QStringLiteral("Title"));
    Frame frame;
    frame.figures = {figure, text};
    d.layers[0].frames[0] = frame;
    d.selectedFrames = {0};
    d.currentFrame = 0;
    d.playhead = 0;
}

// Leaves selectedFrames alone, so key 0 stays selected and the "frame" page needs no selection of
// its own.
void clearPropertiesSelection(Director& d)
{
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.selectedSegment = -1;
    d.selectedPolyfill = -1;
    d.activeInkSegmentId = -1;
    d.activeDrawingStrokeIndex = -1;
}

struct BenchPage
{
    const char* name;
    // Sets only the fields its page needs, so it must run on a cleared selection.
    std::function<void(Director&)> select;
};

// The benchmark argument indexes this table, and entries 0 and 1 also serve as the page to switch
// away from.
const BenchPage kBenchPages[] = {
    {"frame", [](Director&) {}},
    {"figure", [](Director& d) { d.selectedFigures = {kFigure}; }},
    {"text", [](Director& d) { d.selectedFigures = {kText}; }},
    {"drawing stroke",
     [](Director& d) {
         d.selectedFigures = {kFigure};
         d.selectedSegment = 1;
         // These two fields are all that tells this page from "drawing segment", which selects the
         // same segment 1.
         d.activeInkSegmentId = 1;
         d.activeDrawingStrokeIndex = 0;
     }},
    {"polyfill",
     [](Director& d) {
         d.selectedFigures = {kFigure};
         d.selectedPolyfill = 7;
     }},
    {"drawing segment",
     [](Director& d) {
         d.selectedFigures = {kFigure};
         d.selectedSegment = 1;
     }},
    {"circle",
     [](Director& d) {
         d.selectedFigures = {kFigure};
         d.selectedSegment = 2;
     }},
    {"segment",
     [](Director& d) {
         d.selectedFigures = {kFigure};
         d.selectedSegment = 3;
     }},
    {"bendy",
     [](Director& d) {
         d.selectedFigures = {kFigure};
         d.selectedSegment = 4;
     }},
    {"mixed",
     [](Director& d) {
         d.selectedSegments = {{kFigure, 2}, {kFigure, 3}};
     }},
};

} // namespace

static void BM_UpdatePropertiesWithTheRealPanel(benchmark::State& state)
{
    Director& d = Director::instance();
    benchPropertiesScene(d);
    Properties panel;
    panel.resize(270, 900);
    panel.show();
    QCoreApplication::processEvents();
    d.setProperties(&panel);
    const BenchPage& page = kBenchPages[state.range(0)];
    // Never the measured page itself: argument 1 starts from page 0, any other, such as 0 or 6,
    // from page 1.
    const BenchPage& other = kBenchPages[state.range(0) == 1 ? 0 : 1];
    for (auto _ : state) {
        state.PauseTiming();
        clearPropertiesSelection(d);
        other.select(d);
        d.updateProperties();
        // Without this second clear, fields set by the other page would leak into the measured
        // one.
        clearPropertiesSelection(d);
        page.select(d);
        state.ResumeTiming();
        d.updateProperties();
    }
    state.SetLabel(page.name);
    // The panel is a local, so it is detached before it goes out of scope.
    d.setProperties(nullptr);
}
// DenseRange includes both ends, hence the -1: ten pages give arguments 0 to 9.
BENCHMARK(BM_UpdatePropertiesWithTheRealPanel)
    ->DenseRange(0, static_cast<int>(std::size(kBenchPages)) - 1)
    ->Unit(benchmark::kMicrosecond);
