#ifndef VK_DIRECTOR_PHYSICS_PHYSICS_SETTINGS_STATE_H
#define VK_DIRECTOR_PHYSICS_PHYSICS_SETTINGS_STATE_H

// The physics and dynamics settings of the scene and what the live physics and live dynamics
// previews keep between calls. The Director carries it as a base, so its members keep their
// names as Director members.

#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_state.h"
#include "physics/bone_dynamics_cache.h"
#include "physics/physics_explosion.h"
#include "physics/runtime_physics_session.h"

#include <vector>

struct PhysicsSettingsState
{
    bool livePhysicsEnabled = false;
    bool physicsCanvasBounds = true;
    double physicsGravityAngleDeg = 90.0;
    double physicsGravityStrength = 1.0;
    std::vector<PhysicsExplosion> physicsExplosions;
    int nextPhysicsExplosionId = 1;
    bool physicsEntireScene = true;
    int physicsStartFrameUi = 1;
    int physicsEndFrameUi = 1;
    // The next "Physics Preview" dialog opens with this count and, when asked, previews at once;
    // both go back to these defaults as it opens.
    int physicsPreviewRequestedFrames = 150;
    bool physicsPreviewAutoRun = false;
    // The scene as it was before the last Preview, kept while that Preview is not applied.
    bool physicsPreviewBackupValid = false;
    PhysicsPreviewStores physicsPreviewBackup;
    RuntimePhysicsSession runtimePhysics;
    bool showLivePhysicsDebug = false;
    bool physicsDirtyDeferred = false;
    bool physicsDirtyDeferredFlag = false;
    PhysicsPreviewResult physicsPreview;
    mutable BoneDynamicsCache liveDynamics; // the bone dynamics cache
    bool liveDynamicsActive = false;
    bool insideLiveDynamicsTick = false;
};

#endif // VK_DIRECTOR_PHYSICS_PHYSICS_SETTINGS_STATE_H
