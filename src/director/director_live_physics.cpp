// Live physics: the preview cache simulated with the Box2D world over the simulation window, the
// runtime session as the fallback of the display, and baking the cache into the layers.
#include "director/director.h"
#include "director/live_physics.h"
#include "director/physics_frame_bake.h"
#include "director/physics_simulation.h"
#include "geometry/utilities.h"
#include "seams/clock.h"
#include "seams/user_messages.h"

#include <algorithm>

namespace {

// The display path is const, but the runtime session and the preview cache are caches of what it
// shows; the Director itself is never a const object.
Director& cacheOwner(const Director& d)
{
    return const_cast<Director&>(d);
}

bool hasLayer(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

bool cacheHoldsWindow(const PhysicsPreviewResult& cache, int start, int end)
{
    // The cache must match the window at both ends. A cache built for 10 to 20 does not serve 10
    // to 15, although it contains those frames.
    return cache.valid && cache.key == start && cache.end == end;
}

void informPhysics(const QString& text)
{
    installedUserMessages().showInformation(nullptr, Director::tr("Physics"), text);
}

} // namespace

bool isLivePhysicsActiveAtFrame(const Director& d, int frame)
{
    if (!d.livePhysicsEnabled || d.layers.empty())
        return false;
    int start = 0;
    // An end before the start marks an empty window until resolvePhysicsSimulationWindow fills in
    // both values.
    int end = -1;
    if (!d.resolvePhysicsSimulationWindow(start, end))
        return false;
    RuntimePhysicsSession& session = cacheOwner(d).runtimePhysics;
    // The session keeps the window between calls, so it is set anew before the question below;
    // otherwise the answer could refer to an earlier window.
    session.setActiveWindow(start, end);
    return session.isFrameInWindow(frame);
}

// Runs one figure through the runtime session. It does not set the session's window itself;
// isLivePhysicsActiveAtFrame does that. When live physics is off it returns a default sample.
RuntimePhysicsSample sampleLivePhysicsForFigure(const Director& d, int frame, int layer,
                                                const Figure& figure)
{
    if (!d.livePhysicsEnabled)
        return {};
    RuntimePhysicsContext context;
    context.hasScene = true;
    context.gravity = d.physicsGravityPxPerSec2();
    context.playing = d.playing;
    context.explosions = &d.physicsExplosions;
    // Without canvas bounds the empty rectangle switches off the walls and the explosions.
    const QRectF canvas = d.physicsCanvasBounds ? d.getCanvasRect() : QRectF();
    // A scene rate of 0 or less is raised to 1, so the session gets a positive frame rate.
    return cacheOwner(d).runtimePhysics.sampleForFigure(context, frame, layer, figure, canvas,
                                                        std::max(d.fps, 1));
}

// Simulates the window from start to end, both included, and stores the frames of each simulated
// layer in physicsPreview. It returns true only after a complete build; the cache is marked valid
// as one of the last steps.
bool rebuildLivePhysicsPreviewCacheForWindow(const Director& cd, int start, int end)
{
    if (cd.layers.empty())
        return false;
    Director& d = cacheOwner(cd);
    // Stops re-entry: a frame request that comes back here while the build is running gets false
    // instead of starting a second simulation. For this reason every exit after the flag is raised
    // has to lower it again.
    if (d.rebuildingPhysicsPreview)
        return false;
    d.invalidateLivePhysicsPreviewCache();
    PhysicsPreviewResult& cache = d.physicsPreview;
    cache.key = start;
    cache.end = end;

    std::vector<int> simulated;
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        // A layer that ends at or before the start frame has nothing to simulate and gets no entry
        // in the cache.
        if (start < d.getTotalLayerFrameCount(i))
            simulated.push_back(i);
    }
    if (simulated.empty() || end < start)
        return false;

    Stopwatch timing;
    timing.start();
    // Raised before getFinalFrame is called, so that composing the start frames already runs under
    // the guard.
    d.rebuildingPhysicsPreview = true;
    std::map<int, Frame> startFrames;
    for (int l : simulated)
        startFrames[l] = d.getFinalFrame(start, l, false);
    // Runs in a second pass, after the start frames of all simulated layers have been collected,
    // and before any body is described from them.
    for (auto& [l, frame] : startFrames)
        Utilities::instance().fixConnectedLocations(frame, l, false, true);

    // Looks across all simulated layers, because one enabled figure anywhere changes which figures
    // take part on every layer.
    bool anyEnabled = false;
    for (const auto& [l, frame] : startFrames) {
        for (const Figure& figure : frame.figures)
            anyEnabled = anyEnabled || figure.physicsEnabled;
    }
    std::vector<PhysicsBodyParams> bodies;
    for (const auto& [l, frame] : startFrames) {
        for (const Figure& figure : frame.figures) {
            // If at least one figure has physics enabled, only the enabled ones become bodies; if
            // none has, all of them do. Among three figures with one enabled there is one body,
            // and with none enabled there are three.
            if (!anyEnabled || figure.physicsEnabled)
                bodies.push_back(physicsBodyParamsFor(l, figure));
        }
    }
    // Given the fallback above, this happens only when the start frames hold no figures at all.
    if (bodies.empty()) {
        d.rebuildingPhysicsPreview = false;
        return false;
    }
    std::map<int, std::vector<Frame>> recorded;
    // The length counts both ends: a window from 10 to 14 asks for 5 frames.
    runPhysicsSimulation(d, start, end - start + 1, startFrames, simulated, bodies, recorded, true,
                         true, -1, -1);
    cache.frames = std::move(recorded);
    cache.key = start;
    cache.end = end;
    cache.valid = true;
    cache.lastBuildMs = timing.elapsed();
    d.rebuildingPhysicsPreview = false;
    return true;
}

// Copies the simulated frame of a layer into out, building the cache first if it does not hold the
// current window. On false, out is left untouched and the caller has to use another source.
bool getLivePhysicsPreviewFrame(const Director& d, int frame, int layer, Frame& out)
{
    if (!d.livePhysicsEnabled || !hasLayer(d, layer))
        return false;
    int start = 0;
    int end = -1;
    if (!d.resolvePhysicsSimulationWindow(start, end) || frame < start || frame > end)
        return false;
    if (!cacheHoldsWindow(d.physicsPreview, start, end) &&
        !rebuildLivePhysicsPreviewCacheForWindow(d, start, end))
        return false;
    const auto found = d.physicsPreview.frames.find(layer);
    if (found == d.physicsPreview.frames.end())
        return false;
    // Recorded frames count from the window's start: with key 10, frame 13 is entry 3.
    const int k = frame - d.physicsPreview.key;
    if (k < 0 || k >= static_cast<int>(found->second.size()))
        return false;
    out = found->second[std::size_t(k)];
    return true;
}

// Writes the simulated window into the layers as real keys, one per frame, on visible and unlocked
// layers. Returns true only if at least one key was written; most refusals past the first check
// also tell the user why.
bool bakeLivePhysicsIntoExistingTimeline(Director& d)
{
    if (d.layers.empty() || !d.mainWindow || !d.livePhysicsEnabled)
        return false;
    int start = 0;
    int end = -1;
    if (!d.resolvePhysicsSimulationWindow(start, end)) {
        installedUserMessages().showWarning(
            nullptr, Director::tr("Physics"),
            Director::tr("Physics start frame is past the end of the scene — nothing to bake."));
        return false;
    }
    std::vector<int> targets;
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        const Layer& layer = d.layers[std::size_t(i)];
        // Hidden and locked layers may still take part in the simulation, but their keys are not
        // changed.
        if (layer.visible && !layer.locked && start < d.getTotalLayerFrameCount(i))
            targets.push_back(i);
    }
    if (targets.empty()) {
        informPhysics(Director::tr("Physics start is past the end of every visible unlocked "
                                   "layer — nothing to bake."));
        return false;
    }
    if (!cacheHoldsWindow(d.physicsPreview, start, end) &&
        !rebuildLivePhysicsPreviewCacheForWindow(d, start, end)) {
        informPhysics(Director::tr(
            "Could not build live physics preview for this window — nothing to bake."));
        return false;
    }
    // The cache is dropped by the first edit below (every scene change re-arms it): bake from a
    // copy.
    const std::map<int, std::vector<Frame>> cached = d.physicsPreview.frames;
    int written = 0;
    for (int k = 0; k <= end - start; ++k) {
        for (int l : targets) {
            const auto found = cached.find(l);
            // A layer may have no recording, or one shorter than the window; those frames are
            // skipped and not counted in written.
            if (found == cached.end() || k >= static_cast<int>(found->second.size()))
                continue;
            // The index operator creates the key if the layer has none at this frame, so a layer
            // with keys at 10 and 20 ends up with one at every recorded frame between them.
            Frame& key = d.layers[std::size_t(l)].frames[start + k];
            // Only the figures and the tween type are assigned here, so an existing key's other
            // fields are not replaced by those of the simulated frame.
            key.figures = found->second[std::size_t(k)].figures;
            key.tweenType = 0;
            Utilities::instance().fixConnectedLocations(key, l, false, false);
            // Render items are rebuilt after the figures have been replaced and their connections
            // fixed, so that they are made from the final positions.
            for (const int id : key.getFigureIds())
                d.buildRenderItems(key, l, id, false);
            d.updateThumbnail(start + k);
            ++written;
        }
    }
    // The keys have changed, so neither the simulation made from the old ones nor the composed
    // frames may be shown again. Both are dropped before the views are updated below.
    d.invalidateLivePhysicsPreviewCache();
    d.invalidateFinalFrameCache();
    if (written == 0) {
        informPhysics(Director::tr("Live bake did not write any keyframes. Try narrowing the "
                                   "physics window or check that layers span the bake range."));
        return false;
    }
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.invalidateSoundTrackCache();
    return true;
}
