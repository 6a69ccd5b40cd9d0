#pragma once

#include "tools/tool.h"

// The text tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class TextTool : public Tool
{
public:
    explicit TextTool(Director* director) : Tool(director) {}
};
