// What one paint of the advanced timeline costs with about 350 rows: 43 layers of 24 keys, each
// expanded to its layer-effect row and six effect rows, above the scene rows. Measured: one paint
// of the track area and one of the layer column into a viewport-sized image, and the repaint of the
// track area while playback runs (the playhead moves every frame): what the window repaints, and a
// whole viewport's paint per frame for comparison. The widgets are shown with a
// 1400 x 700 viewport; each figure is steady state, after the first paint has mapped its memory.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "model/figure.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline_rows.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kTimelinePaintLayers = 43;
constexpr int kTimelinePaintKeys = 24;
constexpr int kTimelinePaintKeySpacing = 3;
constexpr int kEffectsPerLayer = 6;

void buildTimelineScene(Director& d)
{
    d.layers.clear();
    for (int i = 0; i < kTimelinePaintLayers; ++i) {
        Layer layer;
        layer.name = QStringLiteral("Layer %1").arg(i + 1);
        for (int k = 0; k < kTimelinePaintKeys; ++k) {
            Frame frame;
            Figure figure;
            figure.id = i * 1000 + k + 1;
            frame.figures.push_back(figure);
            layer.frames[k * kTimelinePaintKeySpacing] = frame;
        }
        for (int k = 0; k < kTimelinePaintKeys; k += 4) {
            LayerFxKeyframe key;
            key.stackTweenType = 1;
            for (int e = 0; e < kEffectsPerLayer; ++e) {
                FigureFx fx;
                fx.type = e;
                key.fxStack.push_back(fx);
            }
            layer.layerFxKeyframes[k * kTimelinePaintKeySpacing] = key;
        }
        d.layers.push_back(layer);
    }
    d.activeLayer = 0;
    d.playhead = 10;
}

struct TimelineBench
{
    AdvancedTimeline timeline;

    TimelineBench()
    {
        buildTimelineScene(Director::instance());
        for (int i = 0; i < kTimelinePaintLayers; ++i)
            timeline.setLayerFxTimelineExpanded(i, true);
        timeline.setMaximumHeight(QWIDGETSIZE_MAX);
        timeline.resize(1400 + 130, 700);
        timeline.show();
        QCoreApplication::processEvents();
    }
};

// Paints the visible part of a widget, as a repaint of the viewport does.
void paintVisible(QWidget* widget, QImage& target, const QRect& visible)
{
    QPainter painter(&target);
    widget->render(&painter, QPoint(), QRegion(visible));
}

void BM_TimelineTrackAreaPaint(benchmark::State& state)
{
    TimelineBench bench;
    ATTrackContent* tracks = bench.timeline.trackContent();
    const QRect visible(0, 0, 1400, 700);
    QImage target(visible.size(), QImage::Format_ARGB32_Premultiplied);
    paintVisible(tracks, target, visible);
    for (auto _ : state) {
        paintVisible(tracks, target, visible);
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["rows"] = timelineRowCount(&bench.timeline);
}
BENCHMARK(BM_TimelineTrackAreaPaint)->Unit(benchmark::kMillisecond);

void BM_TimelineLayerColumnPaint(benchmark::State& state)
{
    TimelineBench bench;
    ATLayerPanel* column = bench.timeline.layerPanel();
    const QRect visible(0, 0, column->width(), 700);
    QImage target(visible.size(), QImage::Format_ARGB32_Premultiplied);
    paintVisible(column, target, visible);
    for (auto _ : state) {
        paintVisible(column, target, visible);
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["rows"] = timelineRowCount(&bench.timeline);
}
BENCHMARK(BM_TimelineLayerColumnPaint)->Unit(benchmark::kMillisecond);

// During playback each frame moves the shown frame and repaints the tracks (target: under 4 ms).
// The first figure is what a person waits for: the playhead's move asks for its repaint and the
// window paints what that made dirty, as the event loop does between frames (the view scrolls
// along with the playhead when it nears the edge). The second paints the whole viewport each frame,
// as any other change to the scene does.
class TimelinePaintCounter : public QObject
{
public:
    int paints = 0;
    long long pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

void BM_TimelineTrackAreaPaintDuringPlayback(benchmark::State& state)
{
    TimelineBench bench;
    Director& d = Director::instance();
    ATTrackContent* tracks = bench.timeline.trackContent();
    TimelinePaintCounter counter;
    tracks->installEventFilter(&counter);
    d.playing = true;
    int frame = 0;
    long long frames = 0;
    bench.timeline.updatePlayhead();
    tracks->update();
    QCoreApplication::processEvents();
    counter.paints = 0;
    counter.pixels = 0;
    for (auto _ : state) {
        d.displayFrame = frame;
        d.playhead = frame;
        frame = (frame + 1) % (kTimelinePaintKeys * kTimelinePaintKeySpacing);
        bench.timeline.updatePlayhead();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        ++frames;
    }
    d.playing = false;
    tracks->removeEventFilter(&counter);
    state.counters["paints_per_frame"] = frames > 0 ? double(counter.paints) / frames : 0.0;
    state.counters["pixels_per_frame"] = frames > 0 ? double(counter.pixels) / frames : 0.0;
}
BENCHMARK(BM_TimelineTrackAreaPaintDuringPlayback)->Unit(benchmark::kMillisecond);

void BM_TimelineTrackAreaFullPaintPerFrame(benchmark::State& state)
{
    TimelineBench bench;
    Director& d = Director::instance();
    ATTrackContent* tracks = bench.timeline.trackContent();
    const QRect visible(0, 0, 1400, 700);
    QImage target(visible.size(), QImage::Format_ARGB32_Premultiplied);
    d.playing = true;
    int frame = 0;
    for (auto _ : state) {
        d.displayFrame = frame;
        frame = (frame + 1) % (kTimelinePaintKeys * kTimelinePaintKeySpacing);
        bench.timeline.updatePlayhead();
        paintVisible(tracks, target, visible);
        benchmark::DoNotOptimize(target.bits());
    }
    d.playing = false;
}
BENCHMARK(BM_TimelineTrackAreaFullPaintPerFrame)->Unit(benchmark::kMillisecond);

// The rows of one paint, taken in one walk, against a lookup from row 0 for every row.
void BM_TimelineRowsOneWalk(benchmark::State& state)
{
    TimelineBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(timelineRows(&bench.timeline));
}
BENCHMARK(BM_TimelineRowsOneWalk)->Unit(benchmark::kMillisecond);

void BM_TimelineRowsLookupPerRow(benchmark::State& state)
{
    TimelineBench bench;
    const int count = timelineRowCount(&bench.timeline);
    for (auto _ : state)
        for (int r = 0; r < count; ++r)
            benchmark::DoNotOptimize(timelineRowAt(r, &bench.timeline));
}
BENCHMARK(BM_TimelineRowsLookupPerRow)->Unit(benchmark::kMillisecond);

} // namespace
