#pragma once

#include "tools/tool.h"

// The shape tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class ShapeTool : public Tool
{
public:
    explicit ShapeTool(Director* director) : Tool(director) {}
};
