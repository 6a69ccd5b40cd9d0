// Switching the active tool.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/skin/skin_bone_edit.h"
#include "stopmotion/stop_motion_host.h"
#include "tools/tool.h"

#include <QGuiApplication>

namespace {

// Going from one of these tools to another keeps the stroke build open: 4 to 11 carries on with
// the same figure, while 4 to 0 ends it in setActiveTool.
bool keepsMultiStrokeBuild(int tool)
{
    return tool == 4 || tool == 11 || tool == 12 || tool == 13 || tool == 17;
}

} // namespace

bool Director::morphToolChangesTopology(int tool)
{
    switch (tool) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 11:
    case 12:
    case 15:
    case 16:
    case 17:
        return true;
    default:
        return false;
    }
}

// Holds every tool of morphToolChangesTopology and also 4, 13, 14 and 19. setActiveTool turns
// these tools down while the character workspace has no active part.
bool Director::toolRequiresCharacterClip(int tool)
{
    switch (tool) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
        return true;
    default:
        return false;
    }
}

ToolModifiers Director::currentToolModifiers() const
{
    if (toolModifiersOverride)
        return *toolModifiersOverride;
    // Asks the system for the keys held right now, not the state left by the last event Qt
    // delivered. On macOS, Qt reports the Command key as ControlModifier.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    ToolModifiers result;
    result.control = mods.testFlag(Qt::ControlModifier);
    result.alt = mods.testFlag(Qt::AltModifier);
    result.shift = mods.testFlag(Qt::ShiftModifier);
    return result;
}

// The order matters: the old tool's open work is finished first, then currentTool and the shared
// state change, and only then are the tool objects swapped.
void Director::setActiveTool(int tool)
{
    if (mainWindow && tool != 8)
        mainWindow->cancelSpringLoadedPan();

    if (characterWorkspaceActive && activeCharacterPart < 0 && toolRequiresCharacterClip(tool)) {
        emit transientStatusMessage(QObject::tr("Add a clip before drawing or creating segments."),
                                    4000);
        tool = 0;
    }

    const int oldTool = currentTool;
    if (tool != oldTool)
        endHeldFreehandEditGesture(*this);
    // Has to run before fillPoints is cleared below, or the outline would be lost. Two points are
    // enough to commit it; a single point is dropped when another tool follows.
    if (oldTool == 5 && pendingFillActive && fillPoints.size() > 1)
        addPolyfill();

    if (tool != oldTool) {
        if (topBar)
            topBar->dismissColorPopups();
        StopMotionHost& host = StopMotionHost::instance();
        if (host.pathsOverlayVisible && host.activePathTool() >= StopMotionHost::Move)
            host.setActivePathTool(StopMotionHost::Bypass);
    }

    currentTool = tool;
    strokeReplaceTarget = StrokeReplaceTarget();

    if (!(keepsMultiStrokeBuild(oldTool) && keepsMultiStrokeBuild(tool))) {
        const bool wasBuilding = multiStrokeFigureId != -1 || drawTogether;
        multiStrokeFigureId = -1;
        multiStrokeSegmentId = -1;
        drawTogether = false;
        if (wasBuilding)
            emit multiStrokeBuildSessionChanged();
    }

    clearDrawingStrokeEditState(*this);
    clearStrokeTransform();

    if (tool != 5) {
        pendingFillActive = false;
        fillPoints.clear();
        selectedPolyfill = -1;
    }

    // A guide drag is one record whichever tool pressed: it lands on the key it bends before the
    // next tool arms anything there (the bind tool poses the figure at rest on its activation).
    if (tool != oldTool)
        skinCloseBindEdit(*this);
    // currentTool already holds the new number here. Picking the active tool again also runs
    // onDeactivate and then onActivate, and a number without an entry in tools leaves
    // activeToolObject null.
    if (activeToolObject)
        activeToolObject->onDeactivate();
    auto it = tools.find(tool);
    activeToolObject = it != tools.end() ? it->second.get() : nullptr;
    if (activeToolObject)
        activeToolObject->onActivate();

    updateViews(false);
    updateProperties();
    if (characterWorkspaceActive)
        emit characterWorkspaceChanged();
}
