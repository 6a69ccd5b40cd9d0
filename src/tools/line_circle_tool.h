#pragma once

#include "tools/tool.h"

// The line tool (id 2) and the circle tool (id 3): a drag adds a segment from the press point, or
// from the selected segment's tip, to the last drag position. With one figure selected the segment
// joins it; otherwise a new figure is made. The press is left to Director's selection.
class LineCircleTool : public Tool
{
public:
    explicit LineCircleTool(Director* director) : Tool(director) {}

    bool onMouseMove(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;
};
