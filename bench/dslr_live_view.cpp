// One live-view frame of the DSLR, from the simulated camera to the device hub: the hub's tick
// fetches the camera's 1024 × 680 JPEG and hands it to the decoder thread, the decoded frame comes
// back through the event queue and the next tick gives it to the hub. Target: under 10 ms per
// frame (the camera sends one every 80 ms). Beside it, the GUI thread's share: the tick alone.
#include <benchmark/benchmark.h>

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

void BM_DslrLiveViewFrame(benchmark::State& state)
{
    auto hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{})));
    auto* sim = new SimulatedEdsBackend;
    QImage picture(1024, 680, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    sim->setLiveViewImage(picture);
    Canon canon{std::unique_ptr<EdsBackend>(sim)};
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    // The benchmark ticks the hub itself.
    hub->liveViewTimer.stop();
    canon.eventTimer.stop();
    if (!canon.isSessionOpen() || hub->liveViewState != 1) {
        state.SkipWithError("no live view");
        return;
    }
    auto settle = [&canon] {
        while (canon.frameDecodePending())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    hub->onTimeout();
    settle();
    double guiMs = 0;
    QElapsedTimer gui;
    for (auto _ : state) {
        gui.start();
        hub->onTimeout(); // hands the decoded frame over and asks for the next one
        guiMs += double(gui.nsecsElapsed()) / 1e6;
        settle();
        if (!hub->liveFrameValid) {
            state.SkipWithError("no frame arrived");
            break;
        }
        benchmark::DoNotOptimize(hub->liveFrame.constBits());
    }
    state.counters["gui_tick_ms"] = guiMs / double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["target_ms"] = 10.0;
    hub->setCanon(nullptr);
}

} // namespace

BENCHMARK(BM_DslrLiveViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
