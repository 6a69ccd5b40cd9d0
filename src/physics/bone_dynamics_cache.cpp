/*
 * Keeps bone dynamics reproducible along a timeline by storing the particles of each layer after
 * every simulated frame. A request for a stored frame just deforms the pose to its particles; a
 * later frame is reached by stepping on from the last stored one, and a start from nothing goes
 * through a warm-up first. The live preview uses separate particles per layer, which are stepped
 * and shown without touching the timeline's states.
 */
#include "physics/bone_dynamics_cache.h"

#include "model/frame.h"

#include <algorithm>
#include <cmath>

namespace {

void stepFrameFigures(Frame& frame, BoneDynamicsParticles& particles, bool deformOnly,
                      const QPointF& wind, double dt)
{
    for (int i = 0; i < static_cast<int>(frame.figures.size()); ++i)
        stepFigureBoneDynamics(frame.figures[std::size_t(i)], particles, deformOnly, wind, dt);
}

} // namespace

// Polyfill markers are ignored here as they are in the stepping code, so true means there is a
// segment to simulate.
bool BoneDynamicsCache::frameHasDynamics(const Frame& frame)
{
    for (const Figure& figure : frame.figures) {
        for (const Segment& s : figure.segments) {
            if (s.dynamics && !s.polyfillMarker)
                return true;
        }
    }
    return false;
}

void BoneDynamicsCache::step(Frame& frame, BoneDynamicsParticles& particles, double dt,
                             const QPointF& wind)
{
    stepFrameFigures(frame, particles, false, wind, dt);
}

void BoneDynamicsCache::deform(Frame& frame, const BoneDynamicsParticles& particles)
{
    // Deforming creates particles for segments the map lacks; the stored state stays as it was.
    BoneDynamicsParticles copy = particles;
    stepFrameFigures(frame, copy, true, QPointF(), 0.0);
}

// Keeps the states before the given frame. With lastFrame 40, a change at 25 leaves 0 to 24 and
// the next apply resumes at 25; a change at 0 sets lastFrame to -1, which brings back the warm-up.
void BoneDynamicsCache::invalidateFrom(int frame)
{
    for (auto& [layer, entry] : layerEntries) {
        entry.states.erase(entry.states.lower_bound(frame), entry.states.end());
        if (entry.lastFrame >= frame)
            entry.lastFrame = frame - 1;
    }
}

bool BoneDynamicsCache::apply(const BoneDynamicsFrames& scene, Frame& out, int frame, int layer,
                              int fps)
{
    if (frame < 0 || layer < 0)
        return false;
    const int fpsC = std::max(fps, 1);
    const double dt = 1.0 / fpsC;
    const bool dynamic = frameHasDynamics(out);

    // A layer keeps being simulated through frames without dynamic segments once it has begun.
    auto found = layerEntries.find(layer);
    if (!dynamic && (found == layerEntries.end() || found->second.lastFrame < 0))
        return false;
    BoneDynamicsLayerEntry& entry =
        found != layerEntries.end() ? found->second : layerEntries[layer];

    // Going back in time needs no simulation while the state is stored. If it is missing, the
    // layer starts over from frame 0.
    if (entry.lastFrame >= frame) {
        if (const auto state = entry.states.find(frame); state != entry.states.end()) {
            if (!dynamic)
                return false;
            deform(out, state->second);
            return true;
        }
        entry.lastFrame = -1;
        entry.states.clear();
    }

    BoneDynamicsParticles particles;
    int start = 0;
    if (entry.lastFrame >= 0) {
        if (const auto state = entry.states.find(entry.lastFrame); state != entry.states.end()) {
            particles = state->second;
            start = entry.lastFrame + 1;
        } else {
            entry.lastFrame = -1;
        }
    }

    if (start == 0) {
        // Two seconds of settling on the pose of frame 0 before frame 0 itself.
        const Frame first = frame == 0 ? out : scene.plainFrame(0, layer);
        if (frameHasDynamics(first)) {
            // At 24 frames a second this is 48 steps, with the wind of frames -48 to -1.
            const int n = std::max(static_cast<int>(std::lround(2.0 * fpsC)), 1);
            for (int i = 0; i < n; ++i) {
                // Stepping turns the segments, so each round needs a fresh copy of the pose;
                // reusing one would take the deformed pose for the animated one.
                Frame scratch = first;
                stepFrameFigures(scratch, particles, false, scene.windAccel(i - n, fps), dt);
            }
        }
    }

    for (int g = start; g <= frame; ++g) {
        const QPointF wind = scene.windAccel(g, fps);
        // The requested frame is deformed in the caller's object, while the frames on the way to
        // it are stepped on throwaway copies for their particles.
        if (g == frame) {
            stepFrameFigures(out, particles, false, wind, dt);
        } else {
            Frame shown = scene.plainFrame(g, layer);
            if (!particles.empty() || frameHasDynamics(shown))
                stepFrameFigures(shown, particles, false, wind, dt);
        }
        // Stored for frames without dynamics too, so that later lookups up to lastFrame succeed.
        entry.states[g] = particles;
    }
    entry.lastFrame = frame;
    return dynamic;
}

// The first call for a layer creates its empty particle map, and the step then fills it.
void BoneDynamicsCache::stepLive(int layer, Frame& frame, double dt, const QPointF& wind)
{
    stepFrameFigures(frame, liveStates[layer], false, wind, dt);
}

bool BoneDynamicsCache::deformLive(int layer, Frame& frame) const
{
    const auto found = liveStates.find(layer);
    if (found == liveStates.end() || found->second.empty() || !frameHasDynamics(frame))
        return false;
    deform(frame, found->second);
    return true;
}
