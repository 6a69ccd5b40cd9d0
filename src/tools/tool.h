#pragma once

#include "director/tool_settings_profile.h"

#include <QPointF>

class Director;

// What a tool's mouse operation receives: the pointer in scene coordinates and the live keyboard
// modifiers at dispatch time.
struct ToolInputEvent
{
    QPointF scenePos;
    ToolModifiers modifiers;
    bool contextRequest = false; // only for a context-menu request
    bool doubleClick = false;    // the press that completes a double click
};

// Base of the tool objects that Director keeps by tool id. Director offers every left press, move
// and release on the canvas, and every context-menu request, to the active tool's object first;
// an operation that returns true has consumed the event. Director calls onActivate when the tool's
// id becomes the current tool (also when it already was) and onDeactivate when it stops being it.
class Tool
{
public:
    explicit Tool(Director* owner) : director(owner) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    virtual bool onMousePress(const ToolInputEvent&) { return false; }
    virtual bool onMouseMove(const ToolInputEvent&) { return false; }
    virtual bool onMouseRelease(const ToolInputEvent&) { return false; }
    virtual bool onContextMenu(const ToolInputEvent&) { return false; }
    virtual void onActivate() {}
    virtual void onDeactivate() {}

    // The owning Director; never owned.
    Director* director = nullptr;
};
