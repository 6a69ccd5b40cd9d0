// The scene's physics settings: the live simulation switch, its frame window, the world bounds,
// gravity, the explosions and the timeline's physics markers. Each stores its value and re-arms
// the live simulation where the change shows in it.
#include "director/core/director.h"
#include "director/physics/live_physics.h"
#include "director/undo/undo.h"

#include "seams/user_messages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Standard gravity in pixels per second squared (100 pixels to the metre).
constexpr double kStandardGravityPx = 980.0;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Values typed or dragged count as unchanged under |p - q| * 1e12 <= min(|p|, |q|): two zeros are
// equal, zero and anything else are not.
bool fuzzyEqual(double p, double q)
{
    return std::abs(p - q) * 1000000000000.0 <= std::min(std::abs(p), std::abs(q));
}

void rearmLivePhysics(Director& d, bool full)
{
    d.markRuntimePhysicsDirty(full);
    d.invalidateLivePhysicsPreviewCache();
}

// What every scene setting that the simulation reads does once it has stored its value.
void afterSceneSettingChange(Director& d, bool full)
{
    rearmLivePhysics(d, full);
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    d.updateViews(false);
    d.updateProperties();
}

} // namespace

bool Director::resolvePhysicsSimulationWindow(int& start, int& end) const
{
    const int total = getTotalLayerFrameCount();
    if (total < 1) {
        start = 0;
        end = -1;
        return false;
    }
    if (physicsEntireScene) {
        start = 0;
        end = total - 1;
        return true;
    }
    start = physicsStartFrameUi - 1;
    if (start >= total) {
        end = start;
        return false;
    }
    end = std::max(std::min(total - 1, physicsEndFrameUi - 1), start);
    return true;
}

void Director::markRuntimePhysicsDirty(bool full)
{
    if (!livePhysicsEnabled)
        return;
    if (dragging) {
        physicsDirtyDeferred = true;
        physicsDirtyDeferredFlag = physicsDirtyDeferredFlag || full;
        return;
    }
    if (physicsDirtyDeferred) {
        full = full || physicsDirtyDeferredFlag;
        physicsDirtyDeferred = false;
        physicsDirtyDeferredFlag = false;
    }
    runtimePhysics.markDirty(full);
    invalidateLivePhysicsPreviewCache();
    // The thumbnails of the keys in the window show the simulation before the change (an edit
    // draws its own key's thumbnail before it marks the scene changed): they are drawn again once
    // the rebuild reaches them.
    int start = 0;
    int end = -1;
    if (viewer && activeLayer >= 0 && activeLayer < static_cast<int>(layers.size()) &&
        resolvePhysicsSimulationWindow(start, end)) {
        std::vector<int> keys;
        const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
        for (auto it = frames.lower_bound(start); it != frames.end() && it->first <= end; ++it)
            keys.push_back(it->first);
        if (!keys.empty())
            deferThumbnailUpdates(keys);
    }
}

void Director::bumpLivePhysicsAfterAuthoredPhysicsEdit()
{
    invalidateLivePhysicsPreviewCache();
    if (!livePhysicsEnabled)
        return;
    if (dragging) {
        physicsDirtyDeferred = true;
        physicsDirtyDeferredFlag = true;
        return;
    }
    physicsDirtyDeferred = false;
    physicsDirtyDeferredFlag = false;
    runtimePhysics.markDirty(true);
    invalidateLivePhysicsPreviewCache();
}

bool Director::setLivePhysicsEnabled(bool on)
{
    if (livePhysicsEnabled == on)
        return true;
    int first = 0;
    int last = 0;
    const bool valid = resolvePhysicsSimulationWindow(first, last);
    if (on && !valid) {
        if (mainWindow)
            installedUserMessages().showWarning(
                mainWindow->dialogParent(), tr("Physics"),
                tr("Physics start frame is past the end of the scene — nothing to simulate."));
        return false;
    }
    // Live physics only displays: it writes nothing into the scene, so switching it off keeps
    // every edit made meanwhile (and the keys of a bake) as the undo history knows them.
    livePhysicsEnabled = on;
    runtimePhysics.setEnabled(on);
    runtimePhysics.setActiveWindow(first, last);
    runtimePhysics.markDirty(true);
    // A simulation from before the switch describes another scene.
    dropLivePhysicsPreview(*this);
    invalidateFinalFrameCache();
    if (livePhysicsRefreshTimer) {
        if (on)
            livePhysicsRefreshTimer->start(std::max(1000 / std::max(fps, 1), 1));
        else
            livePhysicsRefreshTimer->stop();
    }
    updateViews(false);
    if (viewer)
        viewer->repaintCanvas();
    updateProperties();
    if (mainWindow)
        mainWindow->livePhysicsSwitched(on);
    return true;
}

void Director::setPhysicsEntireScene(bool on)
{
    if (physicsEntireScene == on)
        return;
    physicsEntireScene = on;
    // Still both at 1: the window starts out covering the whole active layer.
    if (!on && physicsStartFrameUi == 1 && physicsEndFrameUi == 1)
        physicsEndFrameUi = std::max(1, getTotalLayerFrameCount());
    invalidateLivePhysicsPreviewCache();
    invalidateFinalFrameCache();
    updateViews(false);
    updateProperties();
}

void Director::setPhysicsStartFrameUi(int frame)
{
    frame = std::max(1, frame);
    if (physicsStartFrameUi == frame)
        return;
    physicsStartFrameUi = frame;
    invalidateLivePhysicsPreviewCache();
    invalidateFinalFrameCache();
    updateViews(false);
}

void Director::setPhysicsEndFrameUi(int frame)
{
    frame = std::max(1, frame);
    if (physicsEndFrameUi == frame)
        return;
    physicsEndFrameUi = frame;
    invalidateLivePhysicsPreviewCache();
    invalidateFinalFrameCache();
    updateViews(false);
}

void Director::setPhysicsCanvasBoundsEnabled(bool on)
{
    if (physicsCanvasBounds == on)
        return;
    physicsCanvasBounds = on;
    afterSceneSettingChange(*this, true);
}

void Director::setPhysicsGravityAngleDeg(double degrees)
{
    // A non-finite angle has no direction: the gravity stays as it is.
    if (!std::isfinite(degrees))
        return;
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    // A tiny negative angle rounds up to 360 on the way: it is the same direction as 0.
    if (wrapped >= 360.0)
        wrapped = 0.0;
    if (fuzzyEqual(wrapped, physicsGravityAngleDeg))
        return;
    physicsGravityAngleDeg = wrapped;
    afterSceneSettingChange(*this, false);
}

void Director::setPhysicsGravityStrength(double strength)
{
    if (std::isnan(strength))
        return;
    const double clamped = std::max(std::min(strength, 10.0), 0.0);
    if (fuzzyEqual(clamped, physicsGravityStrength))
        return;
    physicsGravityStrength = clamped;
    afterSceneSettingChange(*this, false);
}

QPointF Director::physicsGravityPxPerSec2() const
{
    const double theta = physicsGravityAngleDeg * kRadiansPerDegree;
    const double g = kStandardGravityPx * physicsGravityStrength;
    return QPointF(g * std::cos(theta), g * std::sin(theta));
}

int Director::allocatePhysicsExplosionId()
{
    const auto inUse = [this](int id) {
        return std::any_of(physicsExplosions.begin(), physicsExplosions.end(),
                           [id](const PhysicsExplosion& e) { return e.id == id; });
    };
    // The counter stops at the top of the range (a file may hold the largest id): from there the
    // lowest id no explosion has is handed out instead of a second explosion with the same id.
    int id = nextPhysicsExplosionId;
    if (id < std::numeric_limits<int>::max())
        ++nextPhysicsExplosionId;
    if (!inUse(id))
        return id;
    id = 1;
    while (inUse(id))
        ++id;
    return id;
}

void Director::setPhysicsExplosions(const std::vector<PhysicsExplosion>& explosions)
{
    if (explosions == physicsExplosions)
        return;
    physicsExplosions = explosions;
    // A project may already hold ids at or above the counter: never hand one out twice.
    for (const PhysicsExplosion& e : physicsExplosions)
        nextPhysicsExplosionId = std::max(nextPhysicsExplosionId,
                                          e.id < std::numeric_limits<int>::max() ? e.id + 1 : e.id);
    afterSceneSettingChange(*this, false);
}

void Director::physicsGravityAngleChanged(double value, bool)
{
    setPhysicsGravityAngleDeg(value);
}

void Director::physicsGravityStrengthChanged(double value, bool)
{
    setPhysicsGravityStrength(value);
}

void Director::physicsExplosionsChanged(const std::vector<PhysicsExplosion>& explosions)
{
    setPhysicsExplosions(explosions);
}

// ---- markers ------------------------------------------------------------------------------

namespace {

void setMarker(Director& d, std::set<int>& markers, int frame, bool present)
{
    if (present == (markers.count(frame) > 0))
        return;
    const PropKeyframeFrameSnapshot before = d.sceneKeys.snapshotAt(frame);
    if (present)
        markers.insert(frame);
    else
        markers.erase(frame);
    Undo::instance().addChangedPropKeyframesUndo({frame}, {before},
                                                 {d.sceneKeys.snapshotAt(frame)});
    d.setSceneDirty();
    rearmLivePhysics(d, false);
    d.updateViews(false);
    d.updateProperties();
}

} // namespace

void Director::setPhysicsStartMarkerExplicit(int frame, bool present)
{
    setMarker(*this, sceneKeys.physicsStartMarkers, frame, present);
}

void Director::setPhysicsEndMarkerExplicit(int frame, bool present)
{
    setMarker(*this, sceneKeys.physicsEndMarkers, frame, present);
}

bool Director::getPhysicsStartMarkerAtAbs(int frame) const
{
    return sceneKeys.physicsStartMarkers.count(frame) > 0;
}

bool Director::getPhysicsEndMarkerAtAbs(int frame) const
{
    return sceneKeys.physicsEndMarkers.count(frame) > 0;
}

void Director::computePhysicsMarkerBounds(int frame, int& start, int& end) const
{
    const auto& starts = sceneKeys.physicsStartMarkers;
    const auto& ends = sceneKeys.physicsEndMarkers;
    const auto after = starts.upper_bound(frame);
    start = after == starts.begin() ? -1 : *std::prev(after);
    const auto atOrAfter = ends.lower_bound(frame);
    end = atOrAfter == ends.end() ? -1 : *atOrAfter;
}
