#pragma once

#include "director/options/tool_settings_profile.h"

#include <QPointF>

#include <memory>
#include <unordered_map>

class Director;
class IKTool;
class PenTool;

// The tool id of the character workspace's clip handles tool: the Director shows and clears the
// handles it works out by it, and the canvas routes its drags by it.
inline constexpr int kClipHandlesToolId = 18;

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
    // The release never reached the tool (playback started, the canvas stopped taking input, or
    // another tool was chosen): each tool ends its drag as its release would, or puts it back.
    virtual void abandonDrag() {}

    // The chain drag of the IK tool, which Director's own selection press, drag and release
    // drive (not the dispatch by tool id). Other tools ignore it.
    virtual void leftButtonDown(const QPointF&, int /*chainLength*/, bool /*ignoreAnchors*/) {}
    virtual void leftButtonDrag(const QPointF&) {}
    virtual void leftButtonUp(const QPointF&) {}

    // The open path of a tool that builds one anchor at a time (the pen), for the keyboard and
    // the command layer. Each returns false when the tool has no such path or nothing changed.
    // Drops the path; false when there was none.
    virtual bool cancelOpenPath() { return false; }
    // Commits the path as it is; false when it has fewer than two anchors or was not committed.
    virtual bool finishOpenPath() { return false; }
    virtual bool removeLastPathAnchor() { return false; }
    // The pen's auto-curve options changed: a live path follows them.
    virtual void onAutoCurveSettingsChanged() {}
    // The pen tool itself; null for every other tool.
    virtual PenTool* asPenTool() { return nullptr; }

    // The owning Director; never owned.
    Director* director = nullptr;
};

// The tool objects Director keeps: the IK tool, and the others by the tool id whose canvas input
// they take.
struct ToolSet
{
    std::unique_ptr<Tool> ik;
    IKTool* ikTool = nullptr; // the same object as `ik`
    std::unordered_map<int, std::unique_ptr<Tool>> byId;
};

// Makes every tool object for `director`, the IK tool first.
ToolSet makeTools(Director* director);
