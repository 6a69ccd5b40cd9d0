#pragma once

#include "tools/tool.h"

// The tween tool: a horizontal drag blends the pressed figure toward its pose at the previous key
// (left) or the next key (right), 200 scene units giving the full blend. On a keyframe the figure
// changes live; on a tweened frame the release inserts a keyframe and applies the blend there.
// Director's press arms the drag.
class TweenTool : public Tool
{
public:
    explicit TweenTool(Director* director) : Tool(director) {}

    bool onMouseMove(const ToolInputEvent& event) override;
    bool onMouseRelease(const ToolInputEvent& event) override;
    // Released during playback, or the tool left mid-drag: the key is put back as it was pressed.
    void abandonDrag() override;
    void onDeactivate() override;

    // Scene units of horizontal travel for the full blend.
    static constexpr double kFullBlendTravel = 200.0;
};
