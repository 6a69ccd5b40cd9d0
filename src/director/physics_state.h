#pragma once

#include "model/frame.h"

#include <map>
#include <vector>

// The frames the physics preview simulated per layer, from the key they start at.
struct PhysicsPreviewResult
{
    bool valid = false;
    int key = -1;
    std::map<int, std::vector<Frame>> frames;
};
