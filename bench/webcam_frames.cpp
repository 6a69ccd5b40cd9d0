// What one live-view frame costs at 1920 × 1080: the webcam's newest frame turned into an image,
// straight (one conversion and one block copy) and with brightness, contrast and saturation
// adjusted in software. Live view polls every 40 ms and shares it with drawing the canvas: each
// should stay under 8 ms. The camera is simulated; its frame is kept in the newest-frame slot as
// a camera would leave it, in BGRA or in NV12 with padded rows.
// A camera sending MJPEG has each 1920 × 1080 frame decoded on a thread of its own
// (BM_WebcamMjpegFrameOnItsThread: from the frame handed over to its picture in the newest-frame
// slot, target under 8 ms a frame); the GUI thread then only copies the decoded picture
// (BM_WebcamFramePlain with a BGRA frame).
#include <benchmark/benchmark.h>

#include "capture/jpg_converter.h"
#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "capture/webcam_frames.h"

#include <chrono>
#include <thread>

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

// A camera picture with detail (gradients and edges, not one flat colour) as an MJPEG camera
// compresses it at quality 95.
QByteArray fullHdJpeg()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = 0xFF000000u | quint32((x * 255) / kWidth) << 16 |
                     quint32(((x / 64 + y / 64) % 2) * 180) << 8 | quint32((y * 255) / kHeight);
    }
    return JpgConverter::encodeJpg(picture);
}

void BM_WebcamMjpegFrameOnItsThread(benchmark::State& state)
{
    const QByteArray jpeg = fullHdJpeg();
    WebcamFrameSlot slot;
    WebcamJpegDecoder decoder(slot);
    if (JpgConverter::decodeJpg(jpeg).size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("the 1920 x 1080 MJPEG frame does not decode");
        return;
    }
    for (auto _ : state) {
        const int before = decoder.finished();
        decoder.submit(jpeg);
        while (decoder.finished() == before)
            std::this_thread::yield();
    }
    if (!slot.hasFrame())
        state.SkipWithError("no decoded frame reached the slot");
    state.counters["jpegKB"] = double(jpeg.size()) / 1024.0;
}

} // namespace

BENCHMARK(BM_WebcamMjpegFrameOnItsThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: a BGRA frame; 1: an NV12 frame with padded rows.
BENCHMARK(BM_WebcamFramePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebcamFrameAdjusted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebcamFrameBlackAndWhite)->Arg(0)->Unit(benchmark::kMillisecond);
