// One eraser dab in each mode on a key that holds a filled shape of 5,000 vertices and 500 line
// strokes (target: 4 ms; To Intersection re-samples the whole key every dab), and one sculpt step
// on a figure of 300 strokes. Each dab works on a fresh copy of the key, which shares its figures
// until the dab edits them, so the copying an edit needs is measured with it.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/eraser_dab.h"
#include "model/figure.h"

#include <QPainterPath>

#include <cmath>

namespace {

ThickCubic benchLineSpan(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    return c;
}

// A filled ring of 5,000 straight spans around the origin, radius 400.
Figure bigFillFigure(int id)
{
    Figure f;
    f.id = id;
    f.thickness = 2.0;
    Segment ink;
    ink.id = 1;
    DrawingStroke fill;
    fill.filled = true;
    fill.closed = true;
    constexpr int kVertices = 5000;
    for (int i = 0; i < kVertices; ++i) {
        const double a0 = 2.0 * M_PI * i / kVertices;
        const double a1 = 2.0 * M_PI * (i + 1) / kVertices;
        const double r0 = 400.0 + 6.0 * std::sin(a0 * 40.0);
        const double r1 = 400.0 + 6.0 * std::sin(a1 * 40.0);
        fill.curves.push_back(benchLineSpan(QPointF(std::cos(a0), std::sin(a0)) * r0,
                                            QPointF(std::cos(a1), std::sin(a1)) * r1));
    }
    fill.id = QStringLiteral("fill");
    ink.drawingStrokes.push_back(fill);
    f.segments.push_back(ink);
    return f;
}

// 500 strokes of four spans: 250 rows and 250 columns over -500..500.
Figure lineGridFigure(int id, int strokes)
{
    Figure f;
    f.id = id;
    f.thickness = 3.0;
    Segment ink;
    ink.id = 1;
    for (int i = 0; i < strokes; ++i) {
        const bool row = i % 2 == 0;
        const double at = -500.0 + 1000.0 * (i / 2) / (strokes / 2);
        DrawingStroke stroke;
        for (int s = 0; s < 4; ++s) {
            const double from = -500.0 + 250.0 * s;
            const QPointF a = row ? QPointF(from, at) : QPointF(at, from);
            const QPointF b = row ? QPointF(from + 250.0, at) : QPointF(at, from + 250.0);
            stroke.curves.push_back(benchLineSpan(a, b));
        }
        stroke.id = QStringLiteral("line-%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    f.segments.push_back(ink);
    return f;
}

Frame dabKey()
{
    Frame key;
    key.figures.push_back(bigFillFigure(1));
    key.figures.push_back(lineGridFigure(2, 500));
    return key;
}

void resetEraserScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers[0].frames[0] = dabKey();
    d.eraserThickness = 24.0;
}

} // namespace

// The broad phase and the erasing work of one dab near the fill's edge, over several lines.
static void BM_EraserDab(benchmark::State& state)
{
    resetEraserScene();
    Director& d = Director::instance();
    d.eraserMode = static_cast<int>(state.range(0));
    const Frame base = d.layers[0].frames[0];
    const QPointF centre(396.0, 2.0);
    std::size_t changed = 0;
    for (auto _ : state) {
        Frame key = base;
        EraserCircle circle = EraserCircle::fromPoint(centre, 1.0, d.eraserThickness);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addEllipse(centre, circle.radius, circle.radius);
        const std::set<int> hit = d.collectFiguresHitByEraser(key, circle, path);
        const bool trim = d.eraserMode == EraserModeLines || d.eraserMode == EraserModeStandard;
        changed += eraseHitFigures(key, path, hit, trim, circle, d.eraserMode).size();
        benchmark::DoNotOptimize(key);
    }
    state.counters["changed/dab"] = double(changed) / double(state.iterations());
}
BENCHMARK(BM_EraserDab)
    ->ArgName("mode")
    ->Arg(EraserModeStandard)
    ->Arg(EraserModeLines)
    ->Arg(EraserModeFills)
    ->Arg(EraserModeSegment)
    ->Arg(EraserModeFigure)
    ->Arg(EraserModeToIntersection)
    ->Unit(benchmark::kMillisecond);

// One accepted sculpt step (grab) with its refresh of the figure's outline, on 300 strokes.
static void BM_SculptStepOn300Strokes(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers[0].frames[0].figures.push_back(lineGridFigure(1, 300));
    d.currentTool = 14;
    d.sculptMode = 0;
    d.startSculptGesture();
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Back and forth along a row, 4 units a step: every point is accepted.
        const double x = (step % 2) ? 4.0 : 0.0;
        benchmark::DoNotOptimize(d.sculptAtPoint(QPointF(x, -500.0 + 1000.0 * 10 / 150), 1.0));
    }
    d.finishSculptGesture();
}
BENCHMARK(BM_SculptStepOn300Strokes)->Unit(benchmark::kMillisecond);
