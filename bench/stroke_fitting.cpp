// What a finished freehand stroke costs at release: simplifying and fitting 2,000 collected
// points (the most the capture keeps) with the default precision.
#include "drawing/curve_fitting.h"
#include "drawing/stroke_builders.h"
#include "geometry/point_simplification.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A wandering hand-drawn line about 2 scene units between samples.
std::vector<QPointF> wanderingStroke(int count)
{
    std::vector<QPointF> points;
    points.reserve(size_t(count));
    double x = 0, y = 0, heading = 0;
    for (int i = 0; i < count; ++i) {
        // Two sines are summed into the heading: the slow one makes wide bends of up to about 5.9
        // radians, the fast one adds a wobble of at most about 0.3, so the fitter meets both broad
        // curves and small detail.
        heading += 0.08 * std::sin(i / 37.0) + 0.03 * std::sin(i / 5.0);
        x += 2.0 * std::cos(heading);
        y += 2.0 * std::sin(heading);
        points.push_back(QPointF(x, y));
    }
    return points;
}

} // namespace

static void BM_FitBezierCurves2000Points(benchmark::State& state)
{
    const std::vector<QPointF> points = wanderingStroke(2000);
    const DrawStrokeFitParams params = drawStrokeFitParamsForTool(4, 40);
    size_t curves = 0;
    for (auto _ : state) {
        // The fitting step alone: the raw points go in without being simplified first, and only
        // the fit error of the parameters is used.
        const auto fitted = fitBezierCurvesFromPoints(points, params.fitError);
        curves = fitted.size();
        benchmark::DoNotOptimize(fitted.data());
    }
    state.counters["curves"] = double(curves);
}
BENCHMARK(BM_FitBezierCurves2000Points)->Unit(benchmark::kMillisecond);

static void BM_ReleasePipeline2000Points(benchmark::State& state)
{
    const std::vector<QPointF> source = wanderingStroke(2000);
    // One constant pressure per point, so the two lists start at equal length.
    const std::vector<double> sourcePressures(source.size(), 0.6);
    const DrawStrokeFitParams params = drawStrokeFitParamsForTool(4, 40);
    size_t curves = 0;
    for (auto _ : state) {
        // Fresh copies each round, so that every iteration simplifies the full 2,000 points and
        // not an earlier result. They are made inside the timed loop, so the figure includes
        // copying.
        std::vector<QPointF> points = source;
        std::vector<double> pressures = sourcePressures;
        simplifyOpenStrokePoints(points, pressures, params.simplifyTolerance);
        // The order matters: the fit takes the simplified points, and the stroke is then built
        // from the fitted curves and the pressures that went through the same simplification.
        const auto fitted = fitDrawingStrokeBezierCurves(points, params);
        const DrawingStroke stroke = drawingStrokeFromCurves(fitted, pressures);
        curves = stroke.curves.size();
        benchmark::DoNotOptimize(stroke.curves.data());
    }
    state.counters["spans"] = double(curves);
}
BENCHMARK(BM_ReleasePipeline2000Points)->Unit(benchmark::kMillisecond);
