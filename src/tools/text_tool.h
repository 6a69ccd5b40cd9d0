#pragma once

#include "tools/tool.h"

// The text tool: a press on a text figure picks it for Director's drag; a click anywhere else
// asks for a text and places a new text figure at the release point.
class TextTool : public Tool
{
public:
    explicit TextTool(Director* director) : Tool(director) {}

    bool onMousePress(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;
};
