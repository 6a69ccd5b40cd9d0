// The live physics and live dynamics commands: switching, baking and the debug readout.
#include "director/core/director.h"
#include "director/physics/live_physics.h"
#include "director/physics/physics_frame_bake.h"
#include "director/timeline/wind_accel.h"
#include "seams/clock.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two seconds of frames at the given rate: 48 steps at 24 fps. A rate of zero or less counts as 1
// fps and gives 2 steps.
int liveDynamicsPrerollSteps(int fps)
{
    return std::max(static_cast<int>(std::lround(2.0 * std::max(fps, 1))), 1);
}

} // namespace

// Turns elapsed clock time into fixed steps of one frame each, so the motion does not depend on
// how often the timer fires. At 25 fps a step is 40 ms: a gap of 100 ms runs two steps and leaves
// 20 ms in the accumulator for the next tick.
void Director::tickLiveDynamics(bool repaint)
{
    // An export's frames are rendered at their own times; a live tick would move the scene.
    if (exportRunning || !liveDynamicsActive || playing || insideLiveDynamicsTick)
        return;
    BoneDynamicsCache& cache = liveDynamics;
    const int rate = std::max(fps, 1);
    const double dt = 1.0 / rate;
    const qint64 now = installedClock().nowMs();
    // A negative clock value means there is no earlier reading to measure from, so this tick runs
    // no step and just sets the starting time.
    if (cache.liveClockMs >= 0)
        cache.liveAccumulator += static_cast<double>(now - cache.liveClockMs) / 1000.0;
    else
        cache.liveAccumulator = 0.0;
    cache.liveClockMs = now;
    // A tick that starts while this one is still running returns at the check above. The flag is
    // cleared below, and no return may be added between the two places without clearing it as
    // well.
    insideLiveDynamicsTick = true;
    // After a long pause (a modal dialog, a slow save) the backlog is dropped rather than run in
    // one burst.
    constexpr int kMaxStepsPerTick = 8;
    int steps = 0;
    const int count = static_cast<int>(layers.size());
    while (cache.liveAccumulator >= dt && steps < kMaxStepsPerTick) {
        cache.liveAccumulator -= dt;
        ++cache.liveTick;
        ++steps;
        const int at = std::max(playhead, 0);
        // The wind follows the live tick and not the playhead, which stands still here. All layers
        // get the same value within a step.
        const QPointF wind = liveDynamicsWindAccel(*this, cache.liveTick);
        for (int i = 0; i < count; ++i) {
            Frame shown = getFinalFrame(at, i, true);
            if (!shown.figures.empty())
                cache.stepLive(i, shown, dt, wind);
        }
    }
    // At 25 fps a gap of 500 ms runs 8 steps, or 320 ms, and the remaining 180 ms are discarded
    // here.
    if (steps == kMaxStepsPerTick)
        cache.liveAccumulator = 0.0;
    insideLiveDynamicsTick = false;
    if (repaint && viewer)
        viewer->repaintCanvas();
}

// Runs the dynamics for two seconds on the frame at the playhead, so that the preview does not
// begin from a cleared state. Nothing is drawn here, and without layers the state is just cleared.
void Director::prerollLiveDynamics()
{
    BoneDynamicsCache& cache = liveDynamics;
    cache.clearLive();
    if (layers.empty())
        return;
    const int n = liveDynamicsPrerollSteps(fps);
    const int at = std::max(playhead, 0);
    const double dt = 1.0 / std::max(fps, 1);
    // The loops below finish one layer before starting the next, so the wind of each tick is
    // worked out once up front and every layer meets the same sequence.
    std::vector<QPointF> winds(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        winds[static_cast<std::size_t>(k)] = liveDynamicsWindAccel(*this, k);
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const Frame shown = getFinalFrame(at, i, true);
        if (shown.figures.empty())
            continue;
        for (int k = 0; k < n; ++k) {
            // Each step gets a fresh copy of the frame, so whatever a step changes in the figures
            // does not feed into the next one. What carries over is held in the cache.
            Frame scratch = shown;
            cache.stepLive(i, scratch, dt, winds[static_cast<std::size_t>(k)]);
        }
    }
    // Live ticks count on from here, so the wind does not start over at tick 0 after the preroll.
    cache.liveTick = n;
}

// The wind settings are those at the playhead, while the tick supplies the time at which they are
// evaluated.
QPointF liveDynamicsWindAccel(const Director& d, int tick)
{
    return windAccelAtFrame(d.resolvedWindAt(std::max(d.playhead, 0)), tick, std::max(d.fps, 1));
}

// Generating frames is in physics/physics_preview.cpp and physics/physics_generation.cpp.
void Director::toggleLivePhysics(bool)
{
    // The argument is ignored; the new state is the opposite of the current one.
    setLivePhysicsEnabled(!livePhysicsEnabled);
}

void Director::toggleLiveDynamics(bool)
{
    setLiveDynamicsEnabled(!liveDynamicsActive);
}

void Director::setLiveDynamicsEnabled(bool on)
{
    // Asking for the current state again must not clear and preroll a running session.
    if (on == liveDynamicsActive)
        return;
    if (!on) {
        stopLiveDynamicsSession();
    } else {
        liveDynamicsActive = true;
        liveDynamics.liveAccumulator = 0.0;
        liveDynamics.liveTick = 0;
        prerollLiveDynamics();
        // Read after the preroll, so that the time the preroll itself took does not count as
        // elapsed time in the first tick.
        liveDynamics.liveClockMs = installedClock().nowMs();
        applyLiveDynamicsTimerRule();
        if (properties)
            properties->updateLiveDynamicsEnabled(true);
    }
    updateViews(false);
}

// Bakes the live preview into the layers as one undo step, then switches live physics off with
// the baked keys kept.
void Director::bakeLivePhysicsToFrames(bool)
{
    if (!livePhysicsEnabled)
        return;
    // Taken before the bake changes the layers, because the undo step needs the state from before
    // it. When the bake returns false, no undo step is recorded and live physics stays on.
    const PhysicsPreviewSnapshot before = takePhysicsPreviewSnapshot(*this);
    if (!bakeLivePhysicsIntoExistingTimeline(*this))
        return;
    recordPhysicsBakeUndo(before);
    runtimePhysics.markDirty(true);
    invalidateFinalFrameCache();
    setSceneDirty();
    setLivePhysicsEnabled(false);
}

void Director::setShowLivePhysicsDebug(bool on)
{
    if (showLivePhysicsDebug == on)
        return;
    showLivePhysicsDebug = on;
    if (viewer)
        viewer->repaintCanvas();
}

QString Director::formatLivePhysicsDebugText(int viewerAbs) const
{
    auto flag = [](bool b) { return b ? 1 : 0; };
    QStringList lines;
    lines << QStringLiteral("viewer abs=%1").arg(viewerAbs);
    lines << QStringLiteral("timelineAbsForUi=%1").arg(timelineAbsForUi());
    lines << QStringLiteral("livePhysicsEnabled=%1 runtimeSessionEnabled=%2")
                 .arg(flag(livePhysicsEnabled))
                 .arg(flag(runtimePhysics.enabled));
    // These values describe an empty range, which is what gets printed if the window is not
    // resolved and they are left untouched.
    int start = 0;
    int end = -1;
    const bool valid = resolvePhysicsSimulationWindow(start, end);
    lines << QStringLiteral("simWindow: entireScene=%1 startUi=%2 endUi=%3 abs=[%4,%5] valid=%6")
                 .arg(flag(physicsEntireScene))
                 .arg(physicsStartFrameUi)
                 .arg(physicsEndFrameUi)
                 .arg(start)
                 .arg(end)
                 .arg(flag(valid));
    lines << QStringLiteral("viewerInsideSimWindow=%1")
                 .arg(flag(valid && start <= viewerAbs && viewerAbs <= end));
    if (livePhysicsEnabled) {
        lines << QStringLiteral("isLivePhysicsActiveAtFrame(viewerAbs)=%1")
                     .arg(flag(isLivePhysicsActiveAtFrame(*this, viewerAbs)));
        lines << QStringLiteral("runtimeWindow [%1,%2]")
                     .arg(runtimePhysics.windowStart)
                     .arg(runtimePhysics.windowEnd);
    }
    // Guards the indexing of layers below; without a usable active layer both figure counts stay
    // 0.
    const bool layerShown =
        !layers.empty() && activeLayer >= 0 && activeLayer < static_cast<int>(layers.size());
    int enabledFigures = 0;
    int dynamicBodies = 0;
    if (layerShown) {
        const auto [base, offset] = getBaseFrameAndOffset(viewerAbs, activeLayer, true);
        lines << QStringLiteral("activeLayer=%1 keyframeBase=%2 tweenOffset=%3")
                     .arg(activeLayer)
                     .arg(base < 0 ? -1 : base)
                     .arg(base < 0 ? -1 : offset);
        const auto& frames = layers[std::size_t(activeLayer)].frames;
        // The counts come from the figures stored on the key itself, not from a tweened frame. A
        // negative base means that no key applies.
        if (const auto key = frames.find(base); base >= 0 && key != frames.end()) {
            for (const Figure& figure : key->second.figures) {
                if (!figure.physicsEnabled)
                    continue;
                ++enabledFigures;
                if (figure.physicsBodyType == 1)
                    ++dynamicBodies;
            }
        }
    }
    lines << QStringLiteral("on keyframe: physicsEnabledFigures=%1 dynamicBodies=%2 (overlay "
                            "needs >0 dynamic)")
                 .arg(enabledFigures)
                 .arg(dynamicBodies);
    bool cached = false;
    // The cached frames are stored from the key onward. With key 10 and 5 frames stored for the
    // layer, frames 10 to 14 are cached; frame 15 is not, even if the preview's end lies beyond
    // it.
    if (layerShown && physicsPreview.valid && physicsPreview.key <= viewerAbs &&
        viewerAbs <= physicsPreview.end) {
        const auto found = physicsPreview.frames.find(activeLayer);
        cached = found != physicsPreview.frames.end() &&
                 viewerAbs - physicsPreview.key < static_cast<int>(found->second.size());
    }
    lines << QStringLiteral("live source: %1")
                 .arg(cached ? QStringLiteral("cached timeline")
                             : QStringLiteral("runtime fallback"));
    // What the two engines hold and what they cost.
    lines << QStringLiteral("runtime bodies=%1 steps=%2 lastFrame=%3")
                 .arg(runtimePhysics.bodies.size())
                 .arg(runtimePhysics.stepCounter)
                 .arg(runtimePhysics.lastFrame);
    lines << QStringLiteral("cache layers=%1 lastBuildMs=%2")
                 .arg(physicsPreview.frames.size())
                 .arg(physicsPreview.lastBuildMs);
    lines << QStringLiteral("m_isFinalImage path uses getFinalFrame (overlay mutates figure "
                            "copies).");
    return lines.join(QLatin1Char('\n'));
}
