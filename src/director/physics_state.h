#pragma once

#include "model/frame.h"

#include <map>
#include <vector>

// The frames the live physics preview simulated per layer over the window [key, end]: element k
// of a layer's list is the displayed frame at key + k.
struct PhysicsPreviewResult
{
    bool valid = false;
    int key = -1;
    int end = -1;
    std::map<int, std::vector<Frame>> frames;
    qint64 lastBuildMs = -1; // how long the last rebuild took, for the debug readout
};
