// What one camera-list refresh of the stop-motion panel costs on the GUI thread with one webcam
// and one DSLR connected (target: under 50 ms). The DSLR is listed under the name the library
// gives it: no session is opened for it (that takes seconds on a real camera). Both cameras are
// simulated.
#include <benchmark/benchmark.h>

#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "panels/stop_motion_controller.h"

#include <QComboBox>

namespace {

void BM_StopMotionCameraListRefresh(benchmark::State& state)
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Bench camera");
    device.uniqueId = QStringLiteral("bench:0");
    device.formats = {{1280, 720, 30.0, true}};
    auto* eds = new SimulatedEdsBackend;
    Canon canon{std::unique_ptr<EdsBackend>(eds)};
    StopMotion hub(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
    hub.setCanon(&canon);
    {
        StopMotionController panel(&hub, nullptr, 1);
        // As the panel's first showing does.
        panel.refreshCameraList(QString());
        if (panel.cameraListCombo->count() != 3) {
            state.SkipWithError("the webcam and the DSLR are not listed");
        } else {
            for (auto _ : state)
                panel.refreshCameraList(QString());
            state.counters["sessions opened"] = eds->openCount;
            // The figure means nothing if a refresh pays for a session.
            if (eds->openCount > 0)
                state.SkipWithError("a refresh opened a session to read the DSLR's name");
        }
    }
    hub.setCanon(nullptr);
}
BENCHMARK(BM_StopMotionCameraListRefresh)->Unit(benchmark::kMillisecond);

} // namespace
