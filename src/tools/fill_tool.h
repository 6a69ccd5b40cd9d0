#pragma once

#include "tools/tool.h"

// The fill (polyfill) tool. Each press on a joint selects an existing polyfill starting there,
// gathers the joint for a new polyfill, closes the gathered joints, or extends the selected
// polyfill; a press elsewhere selects the polyfill under the pointer, if any. Presses only: the
// Director skips this tool for moves and releases.
class FillTool : public Tool
{
public:
    explicit FillTool(Director* director) : Tool(director) {}

    bool onMousePress(const ToolInputEvent& event) override;
};
