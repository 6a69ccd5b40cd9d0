// What brushed figures cost: the render items of a frame of 300 figures of 10 brushed bones
// built the first time (every outline built) and again unchanged (no outline rebuilt), and the
// painter fill of a textured area from a 1024 x 1024 tile with photo adjustments, first with its
// pictures made afresh and then kept. Reported: time per frame or fill, and the outlines built
// per frame.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/fill_paint_data.h"
#include "textures/brush_textures.h"
#include "textures/fill_paint_drawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kFigures = 300;
constexpr int kBones = 10;

// 300 figures of a chain of 10 bones, each 30 long and bent a little, drawn with brush 3.
Frame brushedFrame()
{
    Frame frame;
    for (int i = 0; i < kFigures; ++i) {
        Figure f;
        f.id = i + 1;
        f.location = QPointF(40.0 * (i % 20), 60.0 * (i / 20));
        f.thickness = 6.0;
        f.figureBrush = StrokeBrushSettings::defaultsForIndex(3);
        for (int b = 0; b < kBones; ++b) {
            Segment s;
            s.id = b + 1;
            s.parent = b == 0 ? -1 : b;
            s.location = QPointF(30.0 * std::cos(0.3 * b), 30.0 * std::sin(0.3 * b));
            s.setLengthAndAngle();
            f.addSegment(s);
        }
        frame.figures.push_back(f);
    }
    return frame;
}

void buildAll(Director& d, Frame& frame)
{
    for (const Figure& f : std::as_const(frame.figures))
        d.buildRenderItems(frame, 0, f.id, false);
}

void BM_BrushOutlinesFirstBuild(benchmark::State& state)
{
    Director& d = Director::instance();
    const Frame source = brushedFrame();
    std::uint64_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Frame frame = source;
        d.brushOutlineCache.clear();
        const std::uint64_t before = d.brushOutlineBuilds;
        state.ResumeTiming();
        buildAll(d, frame);
        built += d.brushOutlineBuilds - before;
    }
    state.counters["outlines_per_frame"] = double(built) / double(state.iterations());
}

void BM_BrushOutlinesUnchangedFrame(benchmark::State& state)
{
    Director& d = Director::instance();
    Frame frame = brushedFrame();
    buildAll(d, frame);
    const std::uint64_t before = d.brushOutlineBuilds;
    for (auto _ : state)
        buildAll(d, frame);
    state.counters["outlines_per_frame"] =
        double(d.brushOutlineBuilds - before) / double(state.iterations());
}

int registerLargeTile()
{
    QImage tile(1024, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgba((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255, 255));
    return BrushTextures::registerUserTile(QPixmap::fromImage(tile), -1, QStringLiteral("Large"),
                                           1024, 1024, true);
}

void fillOnce(const FillPaintData& paint, QImage& target)
{
    QPainter painter(&target);
    QPainterPath area;
    area.addEllipse(QRectF(10, 10, 236, 236));
    fillPathWithPaint(paint, painter, area, QRectF(0, 0, 256, 256));
}

void BM_TexturedFillOfALargeTile(benchmark::State& state)
{
    const bool kept = state.range(0) != 0;
    FillPaintData paint;
    paint.gradient = GradientData(QColor(200, 120, 40));
    paint.texture.index = registerLargeTile();
    paint.texture.brightness = 1.2;
    paint.texture.contrast = 0.8;
    paint.texture.saturation = 0.6;
    paint.texture.tintWithFillColor = true;
    QImage target(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            clearFillTexturePixmapCache();
            state.ResumeTiming();
        }
        fillOnce(paint, target);
    }
}

} // namespace

BENCHMARK(BM_BrushOutlinesFirstBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushOutlinesUnchangedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturedFillOfALargeTile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
