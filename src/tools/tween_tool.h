#pragma once

#include "tools/tool.h"

// The tween tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class TweenTool : public Tool
{
public:
    explicit TweenTool(Director* director) : Tool(director) {}
};
