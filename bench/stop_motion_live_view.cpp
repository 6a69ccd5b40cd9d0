// The live view's cost per frame in the stop-motion workspace, as the time the GUI thread waits
// (wall time). Keying: one 1920 x 1080 live frame keyed for display (halved to 960 wide in the
// same pass); target under 5 ms. Difference mode: one canvas paint of the layer, the playhead on
// the capture camera, with a new 1920 x 1080 live frame against a 24-megapixel line-up
// (6000 x 4000); the line-up is scaled to the live view's size once and one difference is made
// per live frame; target under 8 ms.
#include <benchmark/benchmark.h>

#include "capture/chroma_key_preview.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"

#include <QPainter>

namespace {

// A green screen with a grey puppet and noise, so that every branch of the keying runs.
QImage liveFrame(int seed)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = (x * 7 + y * 13 + seed) % 23;
            const bool puppet = x > 700 && x < 1200 && y > 300 && y < 900;
            line[x] = puppet ? qRgb(120 + noise, 110 + noise, 100 + noise)
                             : qRgb(noise, 170 + noise % 10, noise);
        }
    }
    return image;
}

// A document whose playhead stands on the capture camera (frame 0), so that the layer shows the
// live picture as it does when a person lines up the next shot.
class PlayheadAtCameraDocument : public CaptureDocument
{
public:
    QString projectPath() const override { return QStringLiteral("Bench"); }
    int stopMotionContentEnd() const override { return 0; }
    int playheadFrame() const override { return 0; }
    void movePlayheadTo(int) override {}
    void clearFrameSelection() override {}
    void selectStopMotionLayer() override {}
    int openCaptureSlot(int) override { return 0; }
    bool commitCapture(const CaptureRecord&) override { return false; }
    int captureCount() override { return 0; }
    void refreshTimeline() override {}
};

void BM_KeyFullHdLiveFrame(benchmark::State& state)
{
    const QImage frame = liveFrame(0);
    const ChromaKeyPreview::Params params;
    for (auto _ : state) {
        QImage keyed = ChromaKeyPreview::apply(frame, params);
        benchmark::DoNotOptimize(keyed.constBits());
    }
    state.counters["target_ms"] = 5.0;
}

void BM_DifferencePaintAgainst24MpLineUp(benchmark::State& state)
{
    StopMotion hub(std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>()));
    StopMotionSession& session = StopMotionSession::instance();
    StopMotion* previousHub = session.setHub(&hub);
    PlayheadAtCameraDocument document;
    CaptureDocument* previousDocument = session.document();
    session.setDocument(&document);
    session.setCameraAtAbs(0);
    session.setWorkspaceActive(true);
    if (!session.isPlayheadAtCamera()) {
        state.SkipWithError("the playhead is not on the capture camera: nothing would be painted");
        session.setDocument(previousDocument);
        session.setHub(previousHub);
        return;
    }
    StopMotionHost::instance().setDifferenceMode(true);
    hub.liveViewState = 2;
    hub.liveFrameValid = true;
    hub.lineUpOverlayAllowed = true;
    hub.lineUpFrameValid = true;
    QImage lineUp(6000, 4000, QImage::Format_RGB32);
    lineUp.fill(qRgb(30, 160, 40));
    hub.lineUpFrame = lineUp;

    // Two live frames taking turns: each paint sees a new frame.
    const QImage frames[] = {liveFrame(0), liveFrame(5)};
    StopMotionViewportOverlay overlay;
    QImage canvas(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hub.liveFrame = frames[turn++ % 2].copy();
        state.ResumeTiming();
        QPainter painter(&canvas);
        overlay.paintStopMotionLayer(painter, QRectF(0, 0, 1600, 900));
    }
    state.counters["target_ms"] = 8.0;
    session.setDocument(previousDocument);
    session.setHub(previousHub);
    session.reset();
    StopMotionHost::instance().reset();
}

} // namespace

BENCHMARK(BM_KeyFullHdLiveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DifferencePaintAgainst24MpLineUp)->Unit(benchmark::kMillisecond);
