#pragma once

// The live rigid-body session of the canvas preview. The simulation arrives with the physics
// subsystem; the scene controller tells it when the scene changed and which frames it covers.
class RuntimePhysicsSession
{
public:
    // The scene changed; deferred says the change was made during a drag.
    void markDirty(bool deferred)
    {
        dirty = true;
        lastDirtyDeferred = deferred;
        ++dirtyCount;
    }
    void setActiveWindow(int first, int last)
    {
        windowFirst = first;
        windowLast = last;
    }

    bool dirty = false;
    bool lastDirtyDeferred = false;
    int dirtyCount = 0;
    int windowFirst = -1;
    int windowLast = -1;
};
