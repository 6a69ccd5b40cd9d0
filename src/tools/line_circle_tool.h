#pragma once

#include "tools/tool.h"

// The line and circle tool. Its gestures arrive with the tools subsystem; until then it only
// follows activation.
class LineCircleTool : public Tool
{
public:
    explicit LineCircleTool(Director* director) : Tool(director) {}
};
