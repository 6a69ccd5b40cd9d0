#pragma once

#include "tools/tool.h"

// The bucket tool: a press fills the enclosed region under the pointer. A press that fills
// nothing is left to the ordinary selection.
class BucketTool : public Tool
{
public:
    explicit BucketTool(Director* director) : Tool(director) {}

    bool onMousePress(const ToolInputEvent& event) override;
};
