// The pause after a stroke: from the release of a draw-tool stroke on the shown canvas to the end
// of the next canvas paint, for the first stroke on a fresh canvas and for the strokes after it,
// in a 1920 x 1080 scene on a 1280 x 800 canvas. The first stroke renders the first timeline
// thumbnail of the canvas, which makes the thumbnail's GL targets; the later ones reuse them.
// Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display (Mesa's software renderer under Xvfb
// here); on another platform the benchmark is skipped.
//
// The time per iteration is the first stroke's (manual time). Counters, averaged over the
// iterations:
// - first_ms: release of the first stroke to the end of the next paint;
// - later_ms: the same for the strokes after it, on the same canvas;
// - excess_ms: first_ms minus later_ms, the part of the pause that only the first stroke has.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "model/layer.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>

#include <memory>

namespace {

constexpr int kLaterStrokes = 4;

// A fresh canvas showing an empty key with the draw tool chosen.
class StrokeCanvas
{
public:
    StrokeCanvas()
    {
        Director& d = Director::instance();
        Undo::instance().clearAll();
        d.thumbnails.clear();
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFigures.clear();
        d.currentTool = Viewer::kDrawTool;
        d.toolModifiersOverride = ToolModifiers{};
        d.activeProfile().brush.thickness = 6.0;
        d.activeProfile().brush.color = QColor(0, 0, 200);
        viewer = std::make_unique<Viewer>();
        d.setViewer(viewer.get());
        viewer->setSceneSize(1920, 1080);
        viewer->resize(1280, 800);
        viewer->paintFinishedHook = [this] { ++paints; };
        ready = showAndWaitForExposure(*viewer) && paintedWithin(10000);
    }
    ~StrokeCanvas()
    {
        Director::instance().setViewer(nullptr);
        viewer.reset();
        QCoreApplication::processEvents();
    }

    // A stroke across the canvas at the given height; the milliseconds from its release to the
    // end of the next paint, or a negative number when no paint came.
    double strokeToPaintMs(int y)
    {
        quint64 time = 1000 + quint64(y) * 1000;
        send(QEvent::MouseButtonPress, QPointF(300, y), Qt::LeftButton, time);
        for (int x = 310; x <= 900; x += 10)
            send(QEvent::MouseMove, QPointF(x, y + (x % 40) / 4), Qt::NoButton, time += 8);
        // What the moves asked for is painted first: the release starts from a still canvas.
        settle(50);
        const int before = paints;
        QElapsedTimer clock;
        clock.start();
        send(QEvent::MouseButtonRelease, QPointF(900, y), Qt::LeftButton, time += 8);
        while (paints == before && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double ms = clock.nsecsElapsed() / 1e6;
        // The thumbnail updates a stroke schedules run before the next stroke starts.
        settle(400);
        return paints > before ? ms : -1.0;
    }

    std::unique_ptr<Viewer> viewer;
    int paints = 0;
    bool ready = false;

private:
    bool paintedWithin(int timeoutMs)
    {
        const int before = paints;
        viewer->update();
        QElapsedTimer wait;
        wait.start();
        while (paints == before && wait.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return paints > before;
    }
    void settle(int ms)
    {
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, quint64 timestamp)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, viewer->mapToGlobal(at), button, held, Qt::NoModifier);
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(viewer.get(), &event);
    }
};

} // namespace

static void BM_StrokeReleaseToPaint(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display");
        return;
    }
    double firstTotal = 0.0;
    double laterTotal = 0.0;
    for (auto _ : state) {
        StrokeCanvas canvas;
        if (!canvas.ready) {
            state.SkipWithError("the canvas was not shown and painted");
            return;
        }
        const double first = canvas.strokeToPaintMs(200);
        bool painted = first >= 0.0;
        double later = 0.0;
        for (int i = 1; i <= kLaterStrokes; ++i) {
            const double ms = canvas.strokeToPaintMs(200 + 60 * i);
            painted = painted && ms >= 0.0;
            later += ms;
        }
        if (!painted) {
            state.SkipWithError("a stroke was not followed by a paint");
            return;
        }
        later /= kLaterStrokes;
        firstTotal += first;
        laterTotal += later;
        state.SetIterationTime(first / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = firstTotal / n;
    state.counters["later_ms"] = laterTotal / n;
    state.counters["excess_ms"] = (firstTotal - laterTotal) / n;
}
BENCHMARK(BM_StrokeReleaseToPaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
