// What one stop-motion capture costs on the GUI thread, from the request to the key frame: the
// device hub takes the live 1920 × 1080 webcam frame, writes the Images file (quality 95) and the
// thumbnail with the capture encoder and the LiveView copy with Qt's, hands the capture on, and
// the document makes the key frame from the Images file; the pictures the canvas then shows
// (LiveView and Images) are decoded as the capture residency would. Target: under 300 ms. Beside
// it, one tick of the live-view poll at 1080p, which runs every 40 ms.
#include <benchmark/benchmark.h>

#include "capture/jpg_converter.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "director/core/director.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::unique_ptr<StopMotion> fullHdHub()
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Bench camera");
    device.uniqueId = QStringLiteral("bench:0");
    device.formats = {{1280, 720, 30.0, true}, {kWidth, kHeight, 30.0, true}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(kWidth, kHeight, qsizetype(kWidth) * 4, [](int x, int y) {
            return 0xFF000000u | quint32(x % 256) << 16 | quint32(y % 256) << 8 |
                   quint32((x * 3 + y) % 256);
        });
    auto hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
    hub->changeCameras(1);
    hub->onTimeout();
    return hub;
}

// The document's side: the key frame from the Images file, then the decodes of what is shown.
struct KeyframeLink : StopMotionCaptureLink
{
    StopMotion* hub = nullptr;
    QString root;
    int keys = 0;
    void prepareForCapture() override { hub->setFilePath(root); }
    void addFrame(const CaptureFrame& frame) override
    {
        Director& d = Director::instance();
        keys += d.importImageSequenceFromPaths({root + QStringLiteral("/Images/") + frame.fileName},
                                               QStringLiteral("Stop Motion"));
        for (const char* folder : {"/LiveView/", "/Images/"}) {
            QFile file(root + QLatin1String(folder) + frame.fileName);
            if (file.open(QIODevice::ReadOnly))
                benchmark::DoNotOptimize(JpgConverter::decodeJpg(file.readAll()).constBits());
        }
    }
    bool showsLiveView() const override { return true; }
    void setLiveViewActive(bool) override {}
};

void BM_CaptureToKeyframe(benchmark::State& state)
{
    QTemporaryDir dir;
    auto hub = fullHdHub();
    if (hub->liveViewState != 2 || hub->liveFrame.size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("no live 1920 x 1080 frame");
        return;
    }
    KeyframeLink link;
    link.hub = hub.get();
    link.root = dir.path();
    hub->setCaptureLink(&link);
    double worstMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Director::resetInstance();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        hub->captureImage();
        worstMs = std::max(worstMs, timer.nsecsElapsed() / 1e6);
        state.PauseTiming();
        // The next capture is taken from a fresh full-size live frame again.
        hub->onTimeout();
        state.ResumeTiming();
    }
    hub->setCaptureLink(nullptr);
    state.counters["keys"] = link.keys;
    state.counters["worst_ms"] = worstMs;
    state.counters["target_ms"] = 300.0;
}

void BM_WebcamPollFullHd(benchmark::State& state)
{
    auto hub = fullHdHub();
    if (hub->liveViewState != 2) {
        state.SkipWithError("no live view");
        return;
    }
    for (auto _ : state) {
        hub->onTimeout();
        benchmark::DoNotOptimize(hub->liveFrame.constBits());
    }
    state.counters["period_ms"] = StopMotion::webcamLiveViewIntervalMs;
}

} // namespace

BENCHMARK(BM_CaptureToKeyframe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebcamPollFullHd)->Unit(benchmark::kMillisecond);
