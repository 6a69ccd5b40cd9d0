// What the "Physics Preview" dialog's Preview of 2,000 frames costs as a person waits for it:
// from the click to the frames in the document, 10 falling bodies and a ragdoll of 12 segments
// on one layer. The simulation runs on a worker; "longest_gui_gap_ms" is the longest the event
// loop went without a turn meanwhile (what the window would freeze for: the writing of the keys
// on the GUI thread at the end).
#include "panels/physics_preview_dialog.h"
#include "director/core/director.h"
#include "widgets/numeric_line_edit.h"

#include <benchmark/benchmark.h>

#include "support/physics_bodies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

void buildPreviewBenchScene(Director& d)
{
    d.fps = 24;
    d.physicsCanvasBounds = true;
    d.physicsExplosions.clear();
    d.layers.assign(1, Layer());
    Frame& key = d.layers[0].frames[0];
    for (int i = 0; i < 10; ++i)
        key.figures.push_back(
            physicsBenchBody(i + 1, QPointF(-700.0 + 140.0 * i, -400.0 + 20.0 * i)));
    Figure ragdoll = physicsBenchBody(100, QPointF(600, -300));
    ragdoll.segments.clear();
    ragdoll.physicsRagdollAmount = 0.5;
    const int parents[12] = {-1, 1, 2, 3, 1, 5, 1, 7, 4, 9, 4, 11};
    const QPointF tips[12] = {{0, 30},  {0, 30},  {0, 30},   {0, 30}, {-35, 20}, {-30, 25},
                              {35, 20}, {30, 25}, {-15, 45}, {0, 45}, {15, 45},  {0, 45}};
    for (int i = 0; i < 12; ++i)
        ragdoll.addSegment(physicsBenchBone(i + 1, parents[i], tips[i]));
    key.figures.push_back(ragdoll);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.setPlayheadAt(0, true, false);
    d.invalidateFinalFrameCache();
}

} // namespace

static void BM_PhysicsPreviewDialog2000Frames(benchmark::State& state)
{
    Director& d = Director::instance();
    buildPreviewBenchScene(d);
    double longestGapMs = 0.0;
    for (auto _ : state) {
        PhysicsPreviewDialog dialog(d, 2000);
        dialog.frameCount->setText(QStringLiteral("2000"));
        QElapsedTimer since;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, double(since.nsecsElapsed()) / 1.0e6);
            since.restart();
        });
        since.start();
        turn.start();
        dialog.previewButton->click();
        while (dialog.previewRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        turn.stop();
        if (dialog.firstFrame() < 0) {
            state.SkipWithError("the Preview wrote no frames");
            break;
        }
        // The dialog puts the scene back when it goes.
        state.PauseTiming();
        dialog.cancelButton->click();
        buildPreviewBenchScene(d);
        state.ResumeTiming();
    }
    state.counters["longest_gui_gap_ms"] = longestGapMs;
    d.layers.clear();
}
BENCHMARK(BM_PhysicsPreviewDialog2000Frames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
