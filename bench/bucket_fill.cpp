// What one bucket click costs from the click to the new filled figure: on a key of 2,000 ink
// strokes with gap bridging on (the vector search), and on a full-HD layer mask (the raster
// search the click falls back to when the key holds content it cannot outline).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "support/bucket_mask.h"

namespace {

// A canvas that answers the scene size and, for the raster search, a prepared mask.
class BenchCanvas : public ViewerLink
{
public:
    QImage mask;
    int sceneWidth() const override { return 1920; }
    int sceneHeight() const override { return 1080; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override {}
    QImage sceneImage() const override { return QImage(); }
    QImage bucketMaskImage(int, int) override { return mask; }
};

constexpr int kColumns = 60;
constexpr int kStrokes = 2000;
constexpr double kCell = 30.0;
constexpr double kBucketFillSide = 24.0;

QPointF cellCorner(int i)
{
    return QPointF(-900.0 + (i % kColumns) * kCell, -510.0 + (i / kColumns) * kCell);
}

// A square of side 24 drawn from 4 past one corner round to that corner: its two ends are 4
// apart, so gap bridging closes it.
DrawingStroke almostClosedSquare(const QPointF& at)
{
    const QPointF points[] = {at + QPointF(4, 0), at + QPointF(kBucketFillSide, 0),
                              at + QPointF(kBucketFillSide, kBucketFillSide),
                              at + QPointF(0, kBucketFillSide), at};
    DrawingStroke stroke;
    for (int i = 1; i < 5; ++i) {
        ThickCubic span;
        span.p0 = points[i - 1];
        span.p3 = points[i];
        span.cp1 = span.p0 + (span.p3 - span.p0) / 3.0;
        span.cp2 = span.p0 + 2.0 * (span.p3 - span.p0) / 3.0;
        stroke.curves.push_back(span);
    }
    stroke.id = QStringLiteral("square-%1-%2").arg(at.x()).arg(at.y());
    return stroke;
}

void resetBucketScene(BenchCanvas& canvas, const Figure& figure)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.setViewer(&canvas);
    d.currentTool = 11;
    d.layers[0].frames[0].figures.push_back(figure);
    Utilities::instance().setUsedFigureId(figure.id);
}

// Takes the new fill out again, so that every click meets the same key.
void dropAddedFill(int figureId)
{
    Director& d = Director::instance();
    Frame& key = d.layers[0].frames[0];
    for (std::size_t i = 0; i < key.figures.size(); ++i) {
        if (key.figures[i].id != figureId) {
            key.figures.erase(key.figures.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    d.selectedFigures.clear();
    d.multiStrokeFigureId = -1;
    Undo::resetInstance();
}

} // namespace

static void BM_BucketClickOn2000StrokesWithGapBridging(benchmark::State& state)
{
    BenchCanvas canvas;
    Figure ink;
    ink.id = 1;
    ink.thickness = 2.0;
    ink.drawingStrokeSmoothing = 0.0;
    Segment segment;
    segment.id = 1;
    for (int i = 0; i < kStrokes; ++i)
        segment.drawingStrokes.push_back(almostClosedSquare(cellCorner(i)));
    ink.segments.push_back(segment);
    resetBucketScene(canvas, ink);
    Director& d = Director::instance();
    d.bucketGapSize = 6.0;
    // The middle of a cell near the middle of the grid.
    const QPointF click =
        cellCorner(17 * kColumns + 30) + QPointF(kBucketFillSide / 2, kBucketFillSide / 2);
    int filled = 0;
    for (auto _ : state) {
        filled += d.bucketFillAt(click) ? 1 : 0;
        state.PauseTiming();
        dropAddedFill(ink.id);
        state.ResumeTiming();
    }
    state.counters["filled"] = double(filled) / double(state.iterations());
    d.setViewer(nullptr);
}
BENCHMARK(BM_BucketClickOn2000StrokesWithGapBridging)->Unit(benchmark::kMillisecond);

static void BM_BucketClickRasterFallback1080p(benchmark::State& state)
{
    BenchCanvas canvas;
    // The layer as the canvas masks it.
    canvas.mask = benchscene::bucketBarrierMask();
    // A segment drawn only with stamps: the vector search cannot outline it.
    Figure stamps;
    stamps.id = 1;
    Segment stamped;
    stamped.id = 1;
    stamped.renderItem.hasStampCenterline = true;
    stamped.renderItem.stampCenterline = {{QPointF(0, -400), 4.0}, {QPointF(10, -400), 4.0}};
    stamps.segments.push_back(stamped);
    resetBucketScene(canvas, stamps);
    Director& d = Director::instance();
    d.bucketHoles = state.range(0) != 0;
    // Pixel (960, 150) of the mask: inside the frame, above the shapes.
    const QPointF click(0.0, 150.0 - 540.0);
    int filled = 0;
    for (auto _ : state) {
        filled += d.bucketFillAt(click) ? 1 : 0;
        state.PauseTiming();
        dropAddedFill(stamps.id);
        state.ResumeTiming();
    }
    state.counters["filled"] = double(filled) / double(state.iterations());
    d.setViewer(nullptr);
}
BENCHMARK(BM_BucketClickRasterFallback1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
