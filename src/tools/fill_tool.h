#pragma once

#include "tools/tool.h"

// The fill (polyfill) tool. Its gestures arrive with the tools subsystem; until then it only
// follows activation.
class FillTool : public Tool
{
public:
    explicit FillTool(Director* director) : Tool(director) {}
};
