#pragma once

#include "tools/tool.h"

// The pen tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class PenTool : public Tool
{
public:
    explicit PenTool(Director* director) : Tool(director) {}
};
