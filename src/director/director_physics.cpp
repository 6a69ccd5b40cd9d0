// Live bone dynamics arrive with the physics subsystem; a tick only counts itself so far.
#include "director/director.h"

void Director::tickLiveDynamics(bool)
{
    // An export's frames are rendered at their own times; a live tick would move the scene.
    if (exportRunning)
        return;
    insideLiveDynamicsTick = true;
    ++liveDynamics.tickCount;
    insideLiveDynamicsTick = false;
}

// The live physics commands. The live simulation arrives with the physics subsystem; until then
// the switches only keep their state, so the commands and the panels agree on it. Generating
// frames is in director_physics_preview.cpp and director_physics_generation.cpp.
void Director::toggleLivePhysics(bool)
{
    livePhysicsEnabled = !livePhysicsEnabled;
}

void Director::toggleLiveDynamics(bool)
{
    liveDynamicsActive = !liveDynamicsActive;
}

void Director::setLiveDynamicsEnabled(bool on)
{
    if (!on) {
        stopLiveDynamicsSession();
        return;
    }
    liveDynamicsActive = true;
    if (viewer) {
        viewer->syncViewerDrawingSessionButtons();
        viewer->repaintCanvas();
    }
}

void Director::bakeLivePhysicsToFrames(bool)
{}

void Director::setShowLivePhysicsDebug(bool on)
{
    showLivePhysicsDebug = on;
    if (viewer)
        viewer->repaintCanvas();
}

// Pending: the readout of the live simulation (bodies, contacts, timings) comes with the physics
// world; until then there is nothing to report.
QString Director::formatLivePhysicsDebugText(int) const
{
    return QString();
}
