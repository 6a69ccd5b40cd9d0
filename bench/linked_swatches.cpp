// What a project swatch costs where it is used a lot.
// - LinkedSwatchUpdateNextFrame: 5 layers of one figure with 1,000 drawing strokes each, every
//   stroke's colour bound to one swatch; one iteration edits the swatch's paint and paints the
//   next canvas frame through the canvas's real paint path at 1280 x 800, until its end-of-frame
//   hook has run. Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display (Mesa's software
//   renderer under Xvfb here); skipped otherwise. Steady state: the first paints are left out.
//   Counters: "slots_rewritten" (strokes whose stored colour changed, expected 0: bound slots
//   resolve the swatch when read) and "detaches" (shared elements copied per iteration).
// - LinkColourOn500Frames: 500 keyframes, each with one figure, all selected; one iteration binds
//   the figures' stroke colour to a swatch (one undo step; with a canvas, each frame's thumbnail
//   left stale for the event loop) and undoes it again. Runs with and without a canvas.
// - LinkColourOn500FramesUntilThumbnailsFresh: the same edit with the canvas, timed until the
//   event loop has rendered the 500 thumbnails again.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/cow_vector.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <memory>

namespace {

constexpr int kLinkedSwatchesLayers = 5;
constexpr int kLinkedSwatchesStrokesPerLayer = 1000;

DrawingStroke boundStroke(int layer, int i, const QString& swatchId)
{
    DrawingStroke s;
    const double x0 = 20.0 + (i % 40) * 45.0 + layer * 3.0;
    const double y0 = 20.0 + (i / 40) * 40.0 + layer * 2.0;
    ThickCubic c;
    c.p0 = {x0, y0};
    c.cp1 = {x0 + 12.0, y0 - 10.0};
    c.cp2 = {x0 + 24.0, y0 + 10.0};
    c.p3 = {x0 + 36.0, y0 + 4.0};
    s.curves = {c};
    s.id = QStringLiteral("bound-%1-%2").arg(layer).arg(i);
    s.thickness = 2.0;
    s.hasThickness = true;
    s.color = QColor(Qt::black);
    s.hasColor = true;
    s.colorLink = ColorLink{true, swatchId};
    return s;
}

struct SwatchCanvas
{
    std::unique_ptr<Viewer> viewer;
    int paints = 0;
    bool ready = false;
    QString swatchId;

    SwatchCanvas()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        Director& d = Director::instance();
        d.resetProjectPalette();
        swatchId =
            d.addProjectLinkedSwatch(GradientData(QColor(200, 40, 40)), QStringLiteral("Ink"));
        d.layers.assign(kLinkedSwatchesLayers, Layer());
        for (int l = 0; l < kLinkedSwatchesLayers; ++l) {
            Figure f;
            f.id = 100 + l;
            Segment s;
            s.id = 1;
            s.parent = -1;
            for (int i = 0; i < kLinkedSwatchesStrokesPerLayer; ++i)
                s.drawingStrokes.push_back(boundStroke(l, i, swatchId));
            f.segments.push_back(s);
            d.layers[std::size_t(l)].frames[0] = Frame();
            d.layers[std::size_t(l)].frames[0].figures.push_back(f);
        }
        viewer = std::make_unique<Viewer>();
        d.setViewer(viewer.get());
        viewer->setSceneSize(1920, 1080);
        viewer->resize(1280, 800);
        viewer->paintFinishedHook = [this] { ++paints; };
        if (!showAndWaitForExposure(*viewer))
            return;
        for (int i = 0; i < 100 && !viewer->onionCacheComplete; ++i)
            if (!paintOnce())
                return;
        ready = paintOnce() && paintOnce();
    }

    bool paintOnce()
    {
        const int before = paints;
        viewer->update();
        QElapsedTimer wait;
        wait.start();
        while (paints == before && wait.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return paints > before;
    }

    int rewrittenSlots() const
    {
        int count = 0;
        for (const Layer& layer : Director::instance().layers)
            for (const Figure& f : std::as_const(layer.frames.at(0).figures))
                for (const Segment& s : std::as_const(f.segments))
                    for (const DrawingStroke& stroke : std::as_const(s.drawingStrokes))
                        if (stroke.color != QColor(Qt::black))
                            ++count;
        return count;
    }
};

// Built once and never destroyed: the canvas must not outlive the application's GL context
// teardown at exit.
SwatchCanvas& swatchCanvas()
{
    static SwatchCanvas* canvas = new SwatchCanvas;
    return *canvas;
}

// The same frame painted again with no swatch edit: the floor the edit is measured against.
void BM_LinkedSwatchFrameUnchanged(benchmark::State& state)
{
    SwatchCanvas& canvas = swatchCanvas();
    if (!canvas.ready) {
        state.SkipWithError("needs an exposed OpenGL canvas (QT_QPA_PLATFORM=xcb under Xvfb)");
        return;
    }
    for (auto _ : state)
        if (!canvas.paintOnce()) {
            state.SkipWithError("the canvas did not paint");
            return;
        }
}
BENCHMARK(BM_LinkedSwatchFrameUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LinkedSwatchUpdateNextFrame(benchmark::State& state)
{
    SwatchCanvas& canvas = swatchCanvas();
    if (!canvas.ready) {
        state.SkipWithError("needs an exposed OpenGL canvas (QT_QPA_PLATFORM=xcb under Xvfb)");
        return;
    }
    Director& d = Director::instance();
    int turn = 0;
    const std::uint64_t detachesBefore = CowCounters::totalDetaches();
    for (auto _ : state) {
        const QColor paint = (++turn % 2) ? QColor(40, 200, 40) : QColor(40, 40, 200);
        d.updateProjectLinkedSwatch(canvas.swatchId, GradientData(paint), QString());
        if (!canvas.paintOnce()) {
            state.SkipWithError("the canvas did not paint");
            return;
        }
    }
    state.counters["slots_rewritten"] = canvas.rewrittenSlots();
    state.counters["detaches"] = benchmark::Counter(
        double(CowCounters::totalDetaches() - detachesBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LinkedSwatchUpdateNextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 keys of one layer with figure 1, all selected, on the move tool; answers the swatch to link
// or an empty id when the canvas asked for could not be made.
QString setUp500Keys(benchmark::State& state, bool withCanvas, std::unique_ptr<Viewer>& viewer)
{
    Director& d = Director::instance();
    d.setViewer(nullptr);
    if (withCanvas) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            state.SkipWithError("needs OpenGL (QT_QPA_PLATFORM=xcb under Xvfb)");
            return QString();
        }
        viewer = std::make_unique<Viewer>();
        d.setViewer(viewer.get());
        viewer->setSceneSize(640, 360);
        viewer->resize(640, 360);
        if (!showAndWaitForExposure(*viewer)) {
            state.SkipWithError("the canvas was not exposed");
            return QString();
        }
    }
    d.resetProjectPalette();
    const QString id = d.addProjectLinkedSwatch(GradientData(QColor(10, 90, 160)), QString());
    d.layers.assign(1, Layer());
    d.selectedFrames.clear();
    for (int k = 0; k < 500; ++k) {
        Figure f;
        f.id = 1;
        Segment s;
        s.id = 1;
        s.location = QPointF(30.0, 0.0);
        s.length = 30.0;
        f.segments.push_back(s);
        d.layers[0].frames[k] = Frame();
        d.layers[0].frames[k].figures.push_back(f);
        d.selectedFrames.push_back(k);
    }
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.selectedSegment = -1;
    d.setActiveTool(0);
    return id;
}

bool anyThumbnailPending()
{
    const Director& d = Director::instance();
    for (const auto& entry : d.layers[0].frames)
        if (d.thumbnailPending(entry.first))
            return true;
    return false;
}

// The event loop until every thumbnail the edits left stale is rendered again.
void runUntilThumbnailsFresh()
{
    while (anyThumbnailPending())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_LinkColourOn500Frames(benchmark::State& state)
{
    const bool withCanvas = state.range(0) != 0;
    std::unique_ptr<Viewer> viewer;
    Director& d = Director::instance();
    const QString id = setUp500Keys(state, withCanvas, viewer);
    if (id.isEmpty())
        return;
    for (auto _ : state) {
        d.applyProjectLinkedSwatch(id, LinkedColorTarget::StrokeColor);
        state.PauseTiming();
        Undo::instance().undoIt();
        state.ResumeTiming();
    }
    d.setViewer(nullptr);
    Undo::instance().clearAll();
}
BENCHMARK(BM_LinkColourOn500Frames)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"canvas"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same edit with the canvas, timed until the event loop has rendered all 500 thumbnails it
// left stale: the work the edit hands to the event loop, spread over its turns.
void BM_LinkColourOn500FramesUntilThumbnailsFresh(benchmark::State& state)
{
    std::unique_ptr<Viewer> viewer;
    Director& d = Director::instance();
    const QString id = setUp500Keys(state, true, viewer);
    if (id.isEmpty())
        return;
    for (auto _ : state) {
        d.applyProjectLinkedSwatch(id, LinkedColorTarget::StrokeColor);
        runUntilThumbnailsFresh();
        state.PauseTiming();
        Undo::instance().undoIt();
        runUntilThumbnailsFresh();
        state.ResumeTiming();
    }
    d.setViewer(nullptr);
    Undo::instance().clearAll();
}
BENCHMARK(BM_LinkColourOn500FramesUntilThumbnailsFresh)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
