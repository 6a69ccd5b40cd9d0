// The physics page's switches: the live simulation, its window, the world bounds, gravity and the
// explosions. Each stores the state and refreshes what shows it; the simulation itself arrives
// with the physics subsystem, so re-arming it only marks the live session dirty.
#include "director/director.h"

#include "seams/user_messages.h"

#include <algorithm>
#include <cmath>

namespace {

// Holds the physics settings and refreshes what depends on them. The setters share one pattern:
// normalise or refuse the value, return if nothing changes, store it, then invalidate and repaint.
// Window changes drop the preview cache, while changes to bounds, gravity and explosions mark the
// scene as changed and, when live physics is on, the runtime session as dirty. The user counts
// frames from 1 and the simulation from 0; resolvePhysicsSimulationWindow converts between them.
void repaintPhysicsViews(Director& d)
{
    if (d.viewer)
        d.viewer->repaintCanvas();
}

} // namespace

void Director::resolvePhysicsSimulationWindow(int& start, int& end) const
{
    const int total = getTotalFrameCount();
    if (total <= 0) {
        end = start;
        return;
    }
    // The whole scene ignores the user's own frames: 100 frames give 0 to 99, both included.
    if (physicsEntireScene) {
        start = 0;
        end = total - 1;
        return;
    }
    // Frames counted from 1 become indices from 0, so 5 to 12 gives 4 to 11. An end before the
    // start is raised to it: 5 to 3 gives 4 to 4, one frame.
    start = std::max(physicsStartFrameUi, 1) - 1;
    end = std::max(std::max(physicsEndFrameUi, 1) - 1, start);
}

// Returns whether the requested state now holds, so asking for the current state also succeeds.
// Only switching on can fail.
bool Director::setLivePhysicsEnabled(bool on)
{
    if (livePhysicsEnabled == on)
        return true;
    if (on) {
        const int total = getTotalFrameCount();
        // In a scene of 100 frames a start of 100 is accepted and 101 is refused. The start does
        // not matter when the entire scene is simulated.
        const bool startPastEnd = !physicsEntireScene && physicsStartFrameUi > total;
        if (total <= 0 || startPastEnd) {
            // Without a main window the refusal is silent and only the return value tells of it.
            if (mainWindow)
                installedUserMessages().showWarning(
                    nullptr, tr("Physics"),
                    tr("Physics start frame is past the end of the scene — nothing to simulate."));
            return false;
        }
    }
    livePhysicsEnabled = on;
    int first = 0;
    int last = 0;
    resolvePhysicsSimulationWindow(first, last);
    runtimePhysics.setActiveWindow(first, last);
    runtimePhysics.markDirty(false);
    invalidateLivePhysicsPreviewCache();
    repaintPhysicsViews(*this);
    updateProperties();
    return true;
}

void Director::setPhysicsEntireScene(bool on)
{
    if (physicsEntireScene == on)
        return;
    physicsEntireScene = on;
    // A window of 1 to 1 is taken as not yet chosen and is stretched to the scene: with 120 frames
    // the end becomes 120.
    if (!on && physicsStartFrameUi == 1 && physicsEndFrameUi == 1)
        physicsEndFrameUi = std::max(1, getTotalFrameCount());
    invalidateLivePhysicsPreviewCache();
    repaintPhysicsViews(*this);
    updateProperties();
}

void Director::setPhysicsStartFrameUi(int frame)
{
    frame = std::max(1, frame);
    if (physicsStartFrameUi == frame)
        return;
    physicsStartFrameUi = frame;
    invalidateLivePhysicsPreviewCache();
    repaintPhysicsViews(*this);
}

void Director::setPhysicsEndFrameUi(int frame)
{
    // The end may be stored below the start; it is lifted only when the window is resolved.
    frame = std::max(1, frame);
    if (physicsEndFrameUi == frame)
        return;
    physicsEndFrameUi = frame;
    invalidateLivePhysicsPreviewCache();
    repaintPhysicsViews(*this);
}

void Director::setPhysicsCanvasBoundsEnabled(bool on)
{
    if (physicsCanvasBounds == on)
        return;
    physicsCanvasBounds = on;
    if (livePhysicsEnabled)
        runtimePhysics.markDirty(false);
    setSceneDirty();
    repaintPhysicsViews(*this);
    updateProperties();
}

void Director::setPhysicsGravityAngleDeg(double degrees)
{
    // NaN must stop here: it equals nothing, itself included, so the no-change test below would
    // never catch it.
    if (!std::isfinite(degrees))
        return;
    // fmod keeps the sign of its input, so negative angles need a full turn added: -90 becomes
    // 270, and 450 becomes 90.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    // Compares the wrapped value, so 360 after 0 changes nothing and leaves the scene unmarked.
    if (wrapped == physicsGravityAngleDeg)
        return;
    physicsGravityAngleDeg = wrapped;
    if (livePhysicsEnabled)
        runtimePhysics.markDirty(false);
    setSceneDirty();
    repaintPhysicsViews(*this);
    updateProperties();
}

void Director::setPhysicsGravityStrength(double strength)
{
    // Zero and negative strengths are stored as given; only non-finite ones are refused.
    if (!std::isfinite(strength) || strength == physicsGravityStrength)
        return;
    physicsGravityStrength = strength;
    if (livePhysicsEnabled)
        runtimePhysics.markDirty(false);
    setSceneDirty();
    repaintPhysicsViews(*this);
    updateProperties();
}

int Director::allocatePhysicsExplosionId()
{
    // Hands out the current value and then advances. The counter is also raised when a list of
    // explosions is stored.
    return nextPhysicsExplosionId++;
}

void Director::physicsGravityAngleChanged(double value, bool)
{
    setPhysicsGravityAngleDeg(value);
}

void Director::physicsGravityStrengthChanged(double value, bool)
{
    setPhysicsGravityStrength(value);
}

// Replaces the whole list. With the counter at 3 and incoming ids 2 and 7, the next id handed out
// is 8; the counter never goes down here.
void Director::physicsExplosionsChanged(const std::vector<PhysicsExplosion>& explosions)
{
    if (explosions == physicsExplosions)
        return;
    physicsExplosions = explosions;
    // A project may already hold ids at or above the counter: never hand one out twice.
    for (const PhysicsExplosion& e : physicsExplosions)
        nextPhysicsExplosionId = std::max(nextPhysicsExplosionId, e.id + 1);
    if (livePhysicsEnabled)
        runtimePhysics.markDirty(false);
    setSceneDirty();
    repaintPhysicsViews(*this);
    updateProperties();
}
