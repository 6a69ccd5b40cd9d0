#pragma once

#include "tools/tool.h"

// The skin binding tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class BindTool : public Tool
{
public:
    explicit BindTool(Director* director) : Tool(director) {}
};
