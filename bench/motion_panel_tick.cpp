// One camera tick of the motion panel: `updatePreview` with all fifteen body parts mapped to the
// segments of a clip-built figure, the camera on and the drive tracking half the parts, the
// preview window hidden. "resolutions_per_tick" is how often a tick resolves the driven figure
// as authored (to hold at 1 or below); the time per tick is the figure to hold under 1 ms.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "model/figure.h"
#include "model/group.h"
#include "motion/motion_binding.h"
#include "panels/motion_panel.h"
#include "platform/gamepad.h"

namespace {

constexpr int kPanelTickParts = 15;

struct AbsentPad final : GamepadSource
{
    GamepadRaw read() override { return {}; }
};

} // namespace

static void BM_MotionPanelCameraTick(benchmark::State& state)
{
    AbsentPad pad;
    GamepadSource* before = installGamepadSource(&pad);
    Director& d = Director::instance();
    d.groups.clear();
    Figure figure;
    figure.id = 1;
    for (int i = 0; i < kPanelTickParts; ++i) {
        Group clip;
        clip.id = 500 + i;
        clip.name = QStringLiteral("Bench part %1").arg(i);
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = Frame();
        d.groups.push_back(clip);
        Segment s;
        s.id = i + 1;
        s.parent = i == 0 ? -1 : 1;
        s.angle = 0.1 * i;
        s.length = 20.0;
        s.segGroupId = clip.id;
        s.buildLocation();
        figure.addSegment(s);
    }
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    MotionBinding binding;
    binding.figure = 1;
    for (int part = 0; part < kPanelTickParts; ++part)
        binding.partSegment[std::size_t(part)] = part + 1;
    d.motionBindings[1] = binding;
    d.motion.webcamSource = [] { return nullptr; };

    MotionPanel panel;
    panel.resize(360, 900);
    d.setMotionPanel(&panel);
    panel.show();
    panel.refreshFromSelection();
    d.motion.cameraOn = true;
    d.motion.drive.tracked = true;
    for (int part = 0; part < kPanelTickParts; part += 2)
        d.motion.drive.partTracked[std::size_t(part)] = 1.0f;

    const std::uint64_t resolutionsBefore = d.motion.authoredFigureResolutions;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        panel.updatePreview();
        ++ticks;
    }
    state.counters["resolutions_per_tick"] =
        double(d.motion.authoredFigureResolutions - resolutionsBefore) /
        double(std::max<std::int64_t>(ticks, 1));

    d.setMotionPanel(nullptr);
    d.motion = MotionSession();
    d.motionBindings.clear();
    d.layers.clear();
    d.groups.clear();
    d.selectedFigures.clear();
    installGamepadSource(before);
}
BENCHMARK(BM_MotionPanelCameraTick)->Unit(benchmark::kMicrosecond);
