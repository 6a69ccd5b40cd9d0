#pragma once

#include "tools/tool.h"

// The clip handles tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class ClipHandlesTool : public Tool
{
public:
    explicit ClipHandlesTool(Director* director) : Tool(director) {}
};
