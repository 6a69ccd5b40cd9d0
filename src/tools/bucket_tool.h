#pragma once

#include "tools/tool.h"

// The bucket fill tool. Its gestures arrive with the tools subsystem; until then it only follows
// activation.
class BucketTool : public Tool
{
public:
    explicit BucketTool(Director* director) : Tool(director) {}
};
