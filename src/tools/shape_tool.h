#pragma once

#include "tools/tool.h"

#include <QPointF>

// The shape tool: a drag spans a rectangle (a square with Shift) and the release adds a new
// figure holding the current shape kind's outline as one closed stroke. The drag itself lives in
// Director's press state (press point and last drag point), which the canvas draws the preview
// from.
class ShapeTool : public Tool
{
public:
    explicit ShapeTool(Director* director) : Tool(director) {}

    bool onMousePress(const ToolInputEvent& event) override;
    bool onMouseMove(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;

    // The rectangle's far corner for a pointer position: with Shift, the square of the longer
    // side toward the pointer's quadrant.
    static QPointF cornerFor(const QPointF& press, const QPointF& pointer, bool square);
};
