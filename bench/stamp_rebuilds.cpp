// What the stamp renderer costs per frame for a segment of 100 strokes of one stamp brush: drawn
// again unchanged (each stroke re-uploads its kept records), and moved every frame (each stroke
// rebuilds its records first), on the instanced path and on the GPU anchor path. Each frame ends
// with glFinish. Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display (Mesa's software
// renderer under Xvfb here). Reported: time per frame and the rebuilds per frame.
#include <benchmark/benchmark.h>

#include "brushes/stamp_brush_gpu.h"
#include "director/core/director.h"
#include "drawing/stamp_placement_entry.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

constexpr int kStampRebuildsStrokes = 100;
constexpr int kBrush = 100;

struct StampBenchCanvas
{
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    std::vector<StampPlacementEntry> strokes;
    bool ready = false;

    StampBenchCanvas()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        Director::instance().setViewer(&viewer);
        viewer.resize(640, 480);
        if (!showAndWaitForExposure(viewer))
            return;
        viewer.makeCurrent();
        viewer.textureSourceOverride = [](Viewer::TextureSourceKind, int) {
            QPixmap tip(32, 32);
            tip.fill(Qt::transparent);
            QPainter p(&tip);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(2, 2, 28, 28));
            return tip;
        };
        if (!viewer.stampProgram)
            viewer.buildStampPrograms();
        QOpenGLFramebufferObjectFormat format;
        format.setInternalTextureFormat(GL_RGBA8);
        target = std::make_unique<QOpenGLFramebufferObject>(QSize(1280, 800), format);
        StrokeBrushSettings brush = StrokeBrushSettings::defaultsForIndex(kBrush);
        brush.hasSpacing = true;
        brush.spacing = 0.3;
        for (int i = 0; i < kStampRebuildsStrokes; ++i) {
            StampPlacementEntry e;
            StampRun run;
            for (int k = 0; k <= 20; ++k)
                run.push_back({QPointF(40 + 60 * k, 20 + 7.5 * i + 6 * std::sin(k * 0.7)), 8.0});
            e.gpuParams = StampBrushGpu::packBrushParams(brush, 5, QColor(30, 60, 160));
            e.paramsPacked = true;
            e.anchors = StampBrushGpu::buildAnchorsFromRuns({run}, brush, 5);
            e.hasAnchors = true;
            e.contentSignature = stampPlacementContentSignature(e);
            strokes.push_back(std::move(e));
        }
        ready = true;
    }

    void frame(bool move, int tick)
    {
        ViewerFboPaintDevice device(target.get(), 1.0);
        QPainter painter(&device);
        if (move)
            painter.translate(0.5 * (tick % 2), 0.0);
        for (int i = 0; i < kStampRebuildsStrokes; ++i) {
            StampPlacementEntry& e = strokes[std::size_t(i)];
            if (move) {
                // A moved stroke: its stamps and therefore its signature change.
                for (StampAnchorGpu& a : e.anchors)
                    a.anchorPosX += (tick % 2) ? 0.25f : -0.25f;
                e.placements.clear();
                e.contentSignature = stampPlacementContentSignature(e);
            }
            viewer.drawStampsGl(painter, e, kBrush, 5, i, 0);
        }
        viewer.closeStampNativePainting(painter);
        painter.end();
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
};

StampBenchCanvas& stampBenchCanvas()
{
    // Left to the end of the process: the widget cannot outlive the application object.
    static StampBenchCanvas* canvas = new StampBenchCanvas;
    return *canvas;
}

void runStampFrames(benchmark::State& state, bool gpuAnchors, bool move)
{
    StampBenchCanvas& c = stampBenchCanvas();
    if (!c.ready) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return;
    }
    c.viewer.makeCurrent();
    c.viewer.buildStampPrograms();
    if (!gpuAnchors)
        c.viewer.stampGpuAnchorsSupported = false;
    else if (!c.viewer.stampGpuAnchorsSupported) {
        state.SkipWithError("no GPU anchor program on this context");
        return;
    }
    c.frame(move, 0); // first build
    const int rebuildsBefore = c.viewer.stampGlRebuilds;
    int tick = 1;
    for (auto _ : state)
        c.frame(move, tick++);
    state.counters["rebuilds_per_frame"] =
        double(c.viewer.stampGlRebuilds - rebuildsBefore) / double(state.iterations());
    state.counters["strokes"] = kStampRebuildsStrokes;
}

void BM_StampFrameUnchangedInstanced(benchmark::State& s)
{
    runStampFrames(s, false, false);
}
void BM_StampFrameMovedInstanced(benchmark::State& s)
{
    runStampFrames(s, false, true);
}
void BM_StampFrameUnchangedGpuAnchors(benchmark::State& s)
{
    runStampFrames(s, true, false);
}
void BM_StampFrameMovedGpuAnchors(benchmark::State& s)
{
    runStampFrames(s, true, true);
}

} // namespace

BENCHMARK(BM_StampFrameUnchangedInstanced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampFrameMovedInstanced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampFrameUnchangedGpuAnchors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampFrameMovedGpuAnchors)->Unit(benchmark::kMillisecond);
