#pragma once

#include "tools/tool.h"

// The inverse kinematics tool. Its gestures arrive with the tools subsystem; until then it only
// follows activation.
class IKTool : public Tool
{
public:
    explicit IKTool(Director* director) : Tool(director) {}
};
