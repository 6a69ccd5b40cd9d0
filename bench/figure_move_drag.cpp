// What a whole-figure move drag costs per step: a drawing figure of 60 stamp-brush strokes and a
// filled polyfill, pressed on with the move tool and dragged 3 units a step through the canvas
// mouse entry points, as a person drags it. After each step the stamps of every stroke are asked
// for as the canvas asks while it paints. Reported per step: the time, and how many stamp layouts
// were built (a layout kept across the step, shifted with the figure, costs none).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/utilities.h"

#include <chrono>

namespace {

constexpr int kMoveDragStrokes = 60;

ThickCubic moveDragSpan(const QPointF& a, const QPointF& b)
{
    ThickCubic span;
    span.p0 = a;
    span.p3 = b;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + (b - a) * 2.0 / 3.0;
    return span;
}

// Ink on segment 1 in scene space: 60 wavy lines of four spans each, 200 wide, 4 apart, drawn
// with a stamp brush; bones 2 to 4 bound a polyfill with the root joint, and the figure is filled.
Figure moveDragFigure()
{
    Figure f;
    f.id = 1;
    f.location = QPointF(100.0, 100.0);
    f.thickness = 6.0;
    f.filled = true;
    f.figureBrush.index = 150;
    f.figureBrush.hasSpacing = true;
    f.figureBrush.spacing = 0.25;
    Segment ink;
    ink.id = 1;
    ink.location = QPointF(40.0, 0.0);
    ink.setLengthAndAngle();
    for (int s = 0; s < kMoveDragStrokes; ++s) {
        DrawingStroke stroke;
        const double y = 100.0 + 4.0 * s;
        for (int k = 0; k < 4; ++k)
            stroke.curves.push_back(
                moveDragSpan(QPointF(100.0 + 50.0 * k, y + (k % 2) * 6.0),
                             QPointF(150.0 + 50.0 * k, y + ((k + 1) % 2) * 6.0)));
        stroke.id = QStringLiteral("s%1").arg(s);
        ink.drawingStrokes.push_back(stroke);
    }
    f.addSegment(ink);
    const QPointF bones[3] = {{0.0, 60.0}, {60.0, 0.0}, {0.0, -60.0}};
    for (int id = 2; id <= 4; ++id) {
        Segment bone;
        bone.id = id;
        bone.parent = id == 2 ? -1 : id - 1;
        bone.location = bones[id - 2];
        bone.setLengthAndAngle();
        f.addSegment(bone);
    }
    Polyfill patch;
    patch.id = 1;
    patch.segmentIds = {-1, 2, 3, 4};
    f.polyfills.push_back(patch);
    f.insertPolyfillMarker(1, 0);
    return f;
}

// The stamps of every stroke, asked for as the canvas asks while it paints the frame.
void paintMoveDragStamps(Director& d)
{
    Figure& f = *d.layers[0].frames.at(0).findFigureMutable(1);
    const std::uint64_t geometry =
        StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
    for (int s = 0; s < kMoveDragStrokes; ++s)
        benchmark::DoNotOptimize(d.getOrBuildStampPlacementsForDrawingStroke(
            0, 0, f.id, 1, s, f, f.getColor(), geometry));
}

} // namespace

// One iteration is a whole drag of 60 steps and its release; the counters give one step.
static void BM_FigureMoveDrag60Steps(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Utilities::instance().resetState();
    Director& d = Director::instance();
    Utilities::instance().host = &d;
    d.setActiveTool(0);
    d.toolModifiersOverride = ToolModifiers{};
    d.layers[0].frames.clear();
    d.layers[0].frames[0].figures = {moveDragFigure()};
    Utilities::instance().setUsedFigureId(1);
    d.buildRenderItems(d.layers[0].frames.at(0), 0, 1, false);
    paintMoveDragStamps(d);
    double stepMs = 0.0;
    long steps = 0;
    std::uint64_t layouts = 0;
    QPointF at(100.0, 101.0); // on the first line's ink
    for (auto _ : state) {
        d.handleMouseClick(at, false, false, false, false, false, false, false, false, false);
        const double sign = (steps / 60) % 2 == 0 ? 1.0 : -1.0;
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t ticks = d.stampPlacementUseTick;
        for (int step = 1; step <= 60; ++step) {
            at += QPointF(3.0 * sign, 1.0 * sign);
            d.handleMouseMove(at, false, false, false, false, false);
            paintMoveDragStamps(d);
        }
        stepMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        layouts += d.stampPlacementUseTick - ticks;
        steps += 60;
        state.PauseTiming();
        d.handleMouseRelease(at, false, false, false, false);
        paintMoveDragStamps(d);
        state.ResumeTiming();
    }
    state.counters["ms_per_step"] = steps > 0 ? stepMs / double(steps) : 0.0;
    state.counters["layouts_per_step"] = steps > 0 ? double(layouts) / double(steps) : 0.0;
}
BENCHMARK(BM_FigureMoveDrag60Steps)->Unit(benchmark::kMillisecond);
