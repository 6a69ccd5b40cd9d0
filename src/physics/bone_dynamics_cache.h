#pragma once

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

    bool liveStateValid = false;
    int tickCount = 0;
    int lastTickFrame = 0;
};
