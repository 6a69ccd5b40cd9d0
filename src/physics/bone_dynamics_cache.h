#pragma once

class Director;
class Frame;

// The live state of spring-like bone dynamics. The solver arrives with the physics subsystem;
// the scene controller only clears it when a live session ends.
class BoneDynamicsCache
{
public:
    void clearLive()
    {
        liveStateValid = false;
        tickCount = 0;
        lastTickFrame = 0;
    }

    // Placeholders until the solver exists: the spring states are kept per frame from the first
    // frame whose states may have changed; nothing is simulated, so nothing is deformed.
    void invalidate()
    {
        validFrom = 0;
        ++invalidations;
    }
    void invalidateFrom(int frame)
    {
        lastInvalidatedFrom = frame;
        ++invalidations;
    }
    bool apply(const Director&, Frame&, int, int, int) { return false; }
    bool deformLive(int, Frame&) { return false; }

    int validFrom = 0;
    int lastInvalidatedFrom = -1; // the last frame invalidateFrom received
    int invalidations = 0;
    bool liveStateValid = false;
    int tickCount = 0;
    int lastTickFrame = 0;
};
