// What one live-view frame costs at 1920 × 1080: the webcam's newest frame turned into an image,
// straight (one conversion and one block copy) and with brightness, contrast and saturation
// adjusted in software. Live view polls every 40 ms and shares it with drawing the canvas: each
// should stay under 8 ms. The camera is simulated; its frame is kept in the newest-frame slot as
// a camera would leave it, in BGRA or in NV12 with padded rows.
#include <benchmark/benchmark.h>

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

SimulatedWebcamFrame fullHdFrame(bool nv12)
{
    if (nv12)
        return SimulatedWebcamFrame::nv12(
            kWidth, kHeight, kWidth + 64, [](int x, int y) { return uchar(16 + (x + y) % 220); },
            100, 160);
    return SimulatedWebcamFrame::bgra(kWidth, kHeight, qsizetype(kWidth) * 4, [](int x, int y) {
        return 0xFF000000u | quint32(x % 256) << 16 | quint32(y % 256) << 8 |
               quint32((x + y) % 256);
    });
}

std::unique_ptr<Webcam> fullHdWebcam(bool nv12)
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Bench camera");
    device.uniqueId = QStringLiteral("bench:0");
    device.formats = {{kWidth, kHeight, 30.0, true}};
    device.firstFrame = fullHdFrame(nv12);
    auto webcam = std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device}));
    webcam->index = 0;
    webcam->width = kWidth;
    webcam->height = kHeight;
    return webcam;
}

void runFrames(benchmark::State& state, Webcam& webcam)
{
    if (webcam.getWebcamQImage().size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("no 1920 x 1080 frame");
        return;
    }
    for (auto _ : state) {
        QImage image = webcam.getWebcamQImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_WebcamFramePlain(benchmark::State& state)
{
    auto webcam = fullHdWebcam(state.range(0) != 0);
    runFrames(state, *webcam);
}

void BM_WebcamFrameAdjusted(benchmark::State& state)
{
    auto webcam = fullHdWebcam(state.range(0) != 0);
    webcam->setWebcamBrightnessValue(150);
    webcam->setWebcamContrastValue(140);
    webcam->setWebcamSaturationValue(170);
    runFrames(state, *webcam);
}

void BM_WebcamFrameBlackAndWhite(benchmark::State& state)
{
    auto webcam = fullHdWebcam(state.range(0) != 0);
    webcam->colorType = 2;
    runFrames(state, *webcam);
}

} // namespace

// Argument 0: a BGRA frame; 1: an NV12 frame with padded rows.
BENCHMARK(BM_WebcamFramePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebcamFrameAdjusted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebcamFrameBlackAndWhite)->Arg(0)->Unit(benchmark::kMillisecond);
