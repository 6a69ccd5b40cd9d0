// The tool commands, the shape variants and the camera and effects previews, with the handlers
// that switch the active tool.
#include "app/main_window.h"

#include "app/command_icons.h"
#include "director/core/director.h"
#include "panels/status_bar.h"
#include "panels/top_bar.h"
#include "tools/tool.h"
#include "viewer/viewer.h"

#include <QAction>
#include <QActionGroup>

#include <functional>

namespace {

using C = ShortcutCategory;

// The tool commands, checkable and off the window's action list: the tool bar shows them.
struct ToolCommand
{
    // The id ties a table row to the rest of the code: registeredCommand() looks the action up by
    // it, kToolCommandIds repeats it, and the handler passes it to activateTool. Renaming one
    // means changing it in each of those places, or the tool's check mark stops following the
    // tool.
    const char* id;
    const char* label;
    // Null where the tool gets no key here, as with bind_tool.
    const char* shortcut;
    const char* tooltipBase;
    const char* icon;
    // Connected to QAction::triggered, which is where the bool comes from. registerToolCommands
    // also compares this pointer to pick out the move and clip handles tools, so it serves as the
    // row's identity too.
    void (MainWindow::*handler)(bool);
};

// Row order is registration order, not tool id order: ik_tool comes second here but is tool 9.
// QT_TRANSLATE_NOOP only marks the text for extraction in the MainWindow context; the strings
// stored here are still the untranslated ones.
constexpr ToolCommand kMoveTools[] = {
    {"move_tool", QT_TRANSLATE_NOOP("MainWindow", "Move"), "V",
     QT_TRANSLATE_NOOP("MainWindow", "Move Tool"), ":/Resources/black_arrow.svg",
     &MainWindow::moveToolPressed},
    {"ik_tool", QT_TRANSLATE_NOOP("MainWindow", "IK"), "I",
     QT_TRANSLATE_NOOP("MainWindow", "IK Tool"), ":/Resources/iktool.svg",
     &MainWindow::ikToolPressed},
    {"handles_tool", QT_TRANSLATE_NOOP("MainWindow", "Handles"), "H",
     QT_TRANSLATE_NOOP("MainWindow", "Clip Handles"), ":/Resources/clip_handles.svg",
     &MainWindow::handlesToolPressed},
    {"bind_tool", QT_TRANSLATE_NOOP("MainWindow", "Bone"), nullptr,
     QT_TRANSLATE_NOOP("MainWindow", "Edit the bones of an image or clip"),
     ":/Resources/bone_tool.svg", &MainWindow::bindToolPressed},
    {"tween_tool", QT_TRANSLATE_NOOP("MainWindow", "Tween"), "Y",
     QT_TRANSLATE_NOOP("MainWindow", "Tween Tool"), ":/Resources/tween.png",
     &MainWindow::tweenToolPressed},
    {"edit_tool", QT_TRANSLATE_NOOP("MainWindow", "Edit"), "W",
     QT_TRANSLATE_NOOP("MainWindow", "Edit Tool"), ":/Resources/wrench.svg",
     &MainWindow::editToolPressed},
    {"line_tool", QT_TRANSLATE_NOOP("MainWindow", "Line"), "L",
     QT_TRANSLATE_NOOP("MainWindow", "Line Tool"), ":/Resources/line_tool.png",
     &MainWindow::lineToolPressed},
    {"circle_tool", QT_TRANSLATE_NOOP("MainWindow", "Circle"), "O",
     QT_TRANSLATE_NOOP("MainWindow", "Circle Tool"), ":/Resources/circle_tool.png",
     &MainWindow::circleToolPressed},
};

// The shape tool's icon is drawn, not loaded.
constexpr ToolCommand kShapeTool = {
    "shape_tool", QT_TRANSLATE_NOOP("MainWindow", "Shape"),
    "U",          QT_TRANSLATE_NOOP("MainWindow", "Shape tool (hold for variants)"),
    nullptr,      &MainWindow::shapeToolPressed};

// Kept apart from kMoveTools because the shape tool and its variants are registered between the
// two. A tool added here also needs its place in kToolCommandIds, in restoreTool's table and, if
// it has options, in syncTopBarForTool; without the first, activateTool would never set or clear
// its check.
constexpr ToolCommand kDrawingTools[] = {
    {"draw_tool", QT_TRANSLATE_NOOP("MainWindow", "Draw"), "B",
     QT_TRANSLATE_NOOP("MainWindow", "Draw Tool"), ":/Resources/brush.png",
     &MainWindow::drawToolPressed},
    {"pen_tool", QT_TRANSLATE_NOOP("MainWindow", "Pen"), "P",
     QT_TRANSLATE_NOOP("MainWindow", "Pen Tool. Alt-click places a straight segment."),
     ":/Resources/pen_tool.svg", &MainWindow::penToolPressed},
    {"pencil_tool", QT_TRANSLATE_NOOP("MainWindow", "Pencil"), "Shift+P",
     QT_TRANSLATE_NOOP("MainWindow", "Pencil Tool"), ":/Resources/draw_pencil.png",
     &MainWindow::pencilToolPressed},
    {"blob_tool", QT_TRANSLATE_NOOP("MainWindow", "Blob"), "Alt+B",
     QT_TRANSLATE_NOOP("MainWindow", "Blob Brush"), ":/Resources/blob.png",
     &MainWindow::blobToolPressed},
    {"eraser_tool", QT_TRANSLATE_NOOP("MainWindow", "Eraser"), "E",
     QT_TRANSLATE_NOOP("MainWindow", "Eraser Tool"), ":/Resources/eraser.png",
     &MainWindow::eraserToolPressed},
    {"sculpt_tool", QT_TRANSLATE_NOOP("MainWindow", "Sculpt"), "Q",
     QT_TRANSLATE_NOOP("MainWindow", "Sculpt Tool"), ":/Resources/sculpt.png",
     &MainWindow::sculptToolPressed},
    {"width_tool", QT_TRANSLATE_NOOP("MainWindow", "Width"), "Shift+W",
     QT_TRANSLATE_NOOP("MainWindow", "Width Tool"), ":/Resources/width_tool.svg",
     &MainWindow::widthToolPressed},
    {"bucket_tool", QT_TRANSLATE_NOOP("MainWindow", "Bucket"), "G",
     QT_TRANSLATE_NOOP("MainWindow", "Fill Bucket"), ":/Resources/bucket.png",
     &MainWindow::bucketToolPressed},
    {"fill_tool", QT_TRANSLATE_NOOP("MainWindow", "Fill"), "F",
     QT_TRANSLATE_NOOP("MainWindow", "Polyfill"), ":/Resources/fill_tool.png",
     &MainWindow::fillToolPressed},
    {"text_tool", QT_TRANSLATE_NOOP("MainWindow", "Text"), "T",
     QT_TRANSLATE_NOOP("MainWindow", "Text Tool"), ":/Resources/text_tool.png",
     &MainWindow::textToolPressed},
    {"camera_tool", QT_TRANSLATE_NOOP("MainWindow", "Camera"), "C",
     QT_TRANSLATE_NOOP("MainWindow", "Camera"), ":/Resources/camera.png",
     &MainWindow::cameraToolPressed},
};

// Stands alone because it is registered last, after the two preview commands.
constexpr ToolCommand kPanTool = {
    "pan_tool",
    QT_TRANSLATE_NOOP("MainWindow", "Pan"),
    "Z",
    QT_TRANSLATE_NOOP("MainWindow", "Pan View. Hold to pan temporarily"),
    ":/Resources/move.png",
    &MainWindow::panToolPressed};

// A variant has no handler of its own: its position in the array is the number stored in
// director->shapeKind, and that number is what its trigger passes on. shape_star is at index 3, so
// choosing it sets shapeKind to 3. Moving a row changes which number a label stands for.
struct ShapeVariant
{
    const char* id;
    const char* label;
};

// Indexed by shape kind.
constexpr ShapeVariant kShapeVariants[] = {
    {"shape_ellipse", QT_TRANSLATE_NOOP("MainWindow", "Ellipse")},
    {"shape_rect", QT_TRANSLATE_NOOP("MainWindow", "Rectangle")},
    {"shape_diamond", QT_TRANSLATE_NOOP("MainWindow", "Diamond")},
    {"shape_star", QT_TRANSLATE_NOOP("MainWindow", "Star")},
    {"shape_heart", QT_TRANSLATE_NOOP("MainWindow", "Heart")},
};

// Every tool command, in tool id order.
constexpr const char* kToolCommandIds[] = {
    "move_tool",    "edit_tool",   "line_tool",   "circle_tool", "draw_tool",   "fill_tool",
    "text_tool",    "camera_tool", "pan_tool",    "ik_tool",     "tween_tool",  "bucket_tool",
    "eraser_tool",  "blob_tool",   "sculpt_tool", "shape_tool",  "pencil_tool", "pen_tool",
    "handles_tool", "width_tool",  "bind_tool"};

} // namespace

// Needs the Director in place, since shapeKind decides the shape icon and which variant starts
// checked. The commands are registered in the order move tools, shape tool, variants, drawing
// tools, previews, pan.
void MainWindow::registerToolCommands()
{
    // The one flag "available" sets both enabled and visible, so a tool held back has neither a
    // button to press nor a working key.
    auto registerTool = [this](const ToolCommand& tool, bool checked, bool available) {
        QAction* action = registerCommand({.id = tool.id,
                                           .label = tool.label,
                                           .tooltipBase = tool.tooltipBase,
                                           .icon = tool.icon,
                                           .shortcut = tool.shortcut,
                                           .category = C::Drawing,
                                           .checkable = true,
                                           .checked = checked,
                                           .enabled = available,
                                           .visible = available,
                                           .addToWindow = false});
        // Connected to triggered and not to toggled: setChecked() emits toggled alone, so
        // activateTool can reset the checks of all the tools without setting off their handlers.
        connect(action, &QAction::triggered, this, tool.handler);
        return action;
    };

    for (const ToolCommand& tool : kMoveTools) {
        // The move tool is the one that starts checked. It is tool 0, which is also what
        // restoreTool falls back to.
        const bool isMove = tool.handler == &MainWindow::moveToolPressed;
        // The clip handles tool waits, hidden, until something offers it.
        const bool available = tool.handler != &MainWindow::handlesToolPressed;
        // A disabled QAction ignores its key and trigger(), so handles_tool does nothing from the
        // interface until it is enabled. restoreTool calls the handler directly and is not stopped
        // by this, which is why handlesToolPressed tests the workspace itself.
        registerTool(tool, isMove, available);
    }

    QAction* shape = registerTool(kShapeTool, false, true);
    // kShapeTool has a null icon path, so the icon has to be set once the action exists.
    // chooseShapeVariant makes it again in the same way whenever the kind changes.
    shape->setIcon(makeShapeToolIcon(this, director->shapeKind, true));

    // The group keeps one variant checked at a time without further code. The tools themselves are
    // in no such group; activateTool keeps them exclusive by hand, which lets it put the checks
    // back when a switch is held off.
    auto* shapeGroup = new QActionGroup(this);
    shapeGroup->setExclusive(true);
    for (int kind = 0; kind < int(std::size(kShapeVariants)); ++kind) {
        QAction* variant = registerCommand({.id = kShapeVariants[kind].id,
                                            .label = kShapeVariants[kind].label,
                                            .category = C::Drawing,
                                            .checkable = true,
                                            .checked = kind == director->shapeKind,
                                            .autoRepeat = true,
                                            .addToWindow = false});
        variant->setIcon(makeShapeToolIcon(this, kind, false));
        shapeGroup->addAction(variant);
        // The index is captured by value because the loop variable is gone by the time the action
        // is triggered.
        connect(variant, &QAction::triggered, this, [this, kind] { chooseShapeVariant(kind); });
    }

    for (const ToolCommand& tool : kDrawingTools)
        registerTool(tool, false, true);

    QAction* cameraPreview =
        registerCommand({.id = "camera_preview",
                         .label = QT_TRANSLATE_NOOP("MainWindow", "Camera Preview"),
                         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Show Camera Preview (F9)"),
                         .icon = ":/Resources/preview.png",
                         .shortcut = "F9",
                         .category = C::View,
                         .checkable = true});
    // Qt flips a checkable action before it emits triggered, so the handler receives the state
    // just asked for, and its opposite is the state before the press.
    connect(cameraPreview, &QAction::triggered, this, &MainWindow::toggleCameraPreview);

    // Starts checked and with the "on" icon. The two have to agree here, since toggleFxPreview
    // changes them only when it is called.
    QAction* fxPreview = registerCommand(
        {.id = "fx_preview",
         .label = QT_TRANSLATE_NOOP("MainWindow", "FX Preview"),
         .tooltip = QT_TRANSLATE_NOOP("MainWindow", "Show FX Preview (includes wobble/boil)"),
         .icon = ":/Resources/fxpreviewon.png",
         .shortcut = "'",
         .category = C::View,
         .checkable = true,
         .checked = true});
    connect(fxPreview, &QAction::triggered, this, &MainWindow::toggleFxPreview);

    registerTool(kPanTool, false, true);
}

// Picking a variant also makes the shape tool active, so one choice is enough to start drawing.
// The handler is called directly; its bool argument is ignored.
void MainWindow::chooseShapeVariant(int kind)
{
    // Stored before the tool is activated, so that the Director's update during activation already
    // finds the new kind.
    director->shapeKind = kind;
    if (QAction* shape = registeredCommand("shape_tool"))
        shape->setIcon(makeShapeToolIcon(this, kind, true));
    shapeToolPressed(false);
}

// Common end of the tool handlers: it sets the checks, switches the Director, then refreshes the
// status bar and the tool options. The number and the id must name the same tool, by its position
// in kToolCommandIds: 4 goes with draw_tool, 12 with eraser_tool. An id that is not in that list
// would leave every tool unchecked.
void MainWindow::activateTool(int tool, const char* commandId)
{
    // A Bone tool drag keeps its rig gesture open until the release: a tool chosen by its key
    // meanwhile would take the rest of the drag as its own, or never hear the release. The drag
    // goes on under the Bone tool, which stays chosen.
    constexpr int kBoneTool = 20;
    // Choosing the Bone tool again during its own drag is not held back; it takes the normal path
    // below.
    if (tool != kBoneTool && director->currentTool == kBoneTool &&
        director->canvasPressInProgress()) {
        // Qt has already checked the command that was triggered, so the checks must be put back
        // before returning. With B pressed during a bone drag, draw_tool arrives here checked; the
        // loop unchecks it and checks bind_tool again. The Director's tool and the top bar are
        // left as they were.
        for (const char* id : kToolCommandIds)
            if (QAction* action = registeredCommand(id))
                action->setChecked(qstrcmp(id, "bind_tool") == 0);
        return;
    }
    // Triggering the active tool's command again unchecks it: it is checked again here.
    for (const char* id : kToolCommandIds)
        if (QAction* action = registeredCommand(id))
            action->setChecked(qstrcmp(id, commandId) == 0);
    // Has to come before the two refreshes below, which would otherwise run while the Director
    // still holds the previous tool.
    director->setActiveTool(tool);
    if (statusBar)
        statusBar->updateInfoText();
    // The handler shows its own tool's group, even when the Director refused the tool.
    syncTopBarForTool(tool);
}

// True in the stop motion workspace alone. The tool can still change there, but
// showToolOptionsGroup and syncTopBarForActiveTool then end with the options hidden. The character
// workspace is not affected.
bool MainWindow::suppressAnimationToolChrome() const
{
    return m_workspaceMode == StopMotion;
}

// Shared body of the per-tool sync methods: each passes a function that shows its own group, or an
// empty one for no group. Both branches hide the old options and run the Director's update, but in
// opposite orders, and the order decides whether what the Director shows stays visible.
void MainWindow::showToolOptionsGroup(const std::function<void(TopBar&)>& show)
{
    // The Director's update runs even when there is no top bar, so callers need not test for one.
    if (!topBar) {
        director->updateTopBar();
        return;
    }
    // Must be paired with endVisualUpdate() on each path. A return added between the two would
    // leave the update open.
    topBar->beginVisualUpdate();
    if (suppressAnimationToolChrome()) {
        // The Director runs first, so whatever it shows is hidden again.
        director->updateTopBar();
        topBar->hideToolOptions();
    } else {
        // The Director runs last, filling in the values of the widgets just shown.
        topBar->hideToolOptions();
        // The move tool passes an empty function, and calling an empty std::function throws
        // std::bad_function_call.
        if (show)
            show(*topBar);
        director->updateTopBar();
    }
    topBar->endVisualUpdate();
}

// For tools without options. Hiding comes last, so anything the Director's update shows is taken
// away again. With an empty function showToolOptionsGroup does the reverse outside stop motion:
// the Director has the last word there.
void MainWindow::syncTopBarForHiddenOptions()
{
    if (!topBar) {
        director->updateTopBar();
        return;
    }
    topBar->beginVisualUpdate();
    director->updateTopBar();
    topBar->hideToolOptions();
    topBar->endVisualUpdate();
}

void MainWindow::syncTopBarForMoveOptions()
{
    // The move tool's controls are the figure buttons whose states the Director sets.
    showToolOptionsGroup({});
}

void MainWindow::syncTopBarForDrawOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showDrawToolOptions(); });
}

void MainWindow::syncTopBarForPenOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showPenToolOptions(); });
}

void MainWindow::syncTopBarForEditOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showEditToolOptions(); });
}

void MainWindow::syncTopBarForPencilOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showPencilToolOptions(); });
}

void MainWindow::syncTopBarForBlobOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showBlobToolOptions(); });
}

void MainWindow::syncTopBarForEraserOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showEraserToolOptions(); });
}

void MainWindow::syncTopBarForSculptOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showSculptToolOptions(); });
}

void MainWindow::syncTopBarForWidthOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showWidthToolOptions(); });
}

void MainWindow::syncTopBarForPolyfillOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showPolyfillToolOptions(); });
}

void MainWindow::syncTopBarForBucketOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showBucketToolOptions(); });
}

void MainWindow::syncTopBarForIkOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showIkToolOptions(); });
}

void MainWindow::syncTopBarForBindOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showBindToolOptions(); });
}

void MainWindow::syncTopBarForHandlesOptions()
{
    showToolOptionsGroup([](TopBar& bar) { bar.showHandlesToolOptions(); });
}

// The flags select the parts of one shared group. The line tool passes false, true, false; the
// circle tool true, true, false; the shape tool true, false, true, which makes it the only one of
// the three with shape controls and without inherit.
void MainWindow::syncTopBarForSegmentOptions(bool fill, bool inherit, bool shape)
{
    showToolOptionsGroup([=](TopBar& bar) { bar.showSegmentToolOptions(fill, inherit, shape); });
}

// The case numbers are tool ids and must stay in step with kToolCommandIds and restoreTool's
// table: id 15 is shape_tool there and asks for the shape flags here. A new tool with no case of
// its own gets its options hidden.
void MainWindow::syncTopBarForTool(int tool)
{
    switch (tool) {
    case 0:
        return syncTopBarForMoveOptions();
    case 1:
        return syncTopBarForEditOptions();
    case 2:
        return syncTopBarForSegmentOptions(false, true, false);
    case 3:
        return syncTopBarForSegmentOptions(true, true, false);
    case 4:
        return syncTopBarForDrawOptions();
    case 5:
        return syncTopBarForPolyfillOptions();
    case 9:
        return syncTopBarForIkOptions();
    case 11:
        return syncTopBarForBucketOptions();
    case 12:
        return syncTopBarForEraserOptions();
    case 13:
        return syncTopBarForBlobOptions();
    case 14:
        return syncTopBarForSculptOptions();
    case 15:
        return syncTopBarForSegmentOptions(true, false, true);
    case 16:
        return syncTopBarForPencilOptions();
    case 17:
        return syncTopBarForPenOptions();
    case 18:
        return syncTopBarForHandlesOptions();
    case 19:
        return syncTopBarForWidthOptions();
    case 20:
        return syncTopBarForBindOptions();
    default:
        // Text, camera, pan and tween have no options.
        return syncTopBarForHiddenOptions();
    }
}

// Works from the tool the Director really holds, whereas activateTool syncs to the tool that was
// asked for. After a refused switch the two can differ, and this call brings the bar back to the
// active tool.
void MainWindow::syncTopBarForActiveTool()
{
    if (suppressAnimationToolChrome())
        return syncTopBarForHiddenOptions();
    syncTopBarForTool(director->currentTool);
}

// Goes through the press handlers and not straight to activateTool, so a stored tool can still be
// turned down: 7 in the character workspace leaves the current tool alone, and 20 without a
// suitable selection gives the Bone tool's warning. An id such as 21 or -1 becomes 0, the move
// tool.
void MainWindow::restoreTool(int tool)
{
    using Handler = void (MainWindow::*)(bool);
    // The index is the tool id, so the order must match kToolCommandIds entry for entry. The table
    // holds ids 0 to 20; a new tool goes at the end so that existing ids keep their meaning.
    static constexpr Handler kHandlers[] = {
        &MainWindow::moveToolPressed,    &MainWindow::editToolPressed,
        &MainWindow::lineToolPressed,    &MainWindow::circleToolPressed,
        &MainWindow::drawToolPressed,    &MainWindow::fillToolPressed,
        &MainWindow::textToolPressed,    &MainWindow::cameraToolPressed,
        &MainWindow::panToolPressed,     &MainWindow::ikToolPressed,
        &MainWindow::tweenToolPressed,   &MainWindow::bucketToolPressed,
        &MainWindow::eraserToolPressed,  &MainWindow::blobToolPressed,
        &MainWindow::sculptToolPressed,  &MainWindow::shapeToolPressed,
        &MainWindow::pencilToolPressed,  &MainWindow::penToolPressed,
        &MainWindow::handlesToolPressed, &MainWindow::widthToolPressed,
        &MainWindow::bindToolPressed};
    // Unknown ids fall back to the move tool; the handlers keep their own guards.
    if (tool < 0 || tool >= int(std::size(kHandlers)))
        tool = 0;
    (this->*kHandlers[tool])(false);
}

// Like the other handlers, it ignores the check state it is given: triggering the active tool
// would pass false, yet the tool must stay on, so activateTool works out the checks itself.
void MainWindow::moveToolPressed(bool)
{
    activateTool(0, "move_tool");
}

void MainWindow::editToolPressed(bool)
{
    activateTool(1, "edit_tool");
}

void MainWindow::lineToolPressed(bool)
{
    activateTool(2, "line_tool");
}

void MainWindow::circleToolPressed(bool)
{
    activateTool(3, "circle_tool");
}

void MainWindow::drawToolPressed(bool)
{
    activateTool(4, "draw_tool");
}

void MainWindow::fillToolPressed(bool)
{
    activateTool(5, "fill_tool");
}

void MainWindow::textToolPressed(bool)
{
    activateTool(6, "text_tool");
}

void MainWindow::cameraToolPressed(bool)
{
    // The character workspace has no camera.
    if (workspaceMode() == Character)
        return;
    activateTool(7, "camera_tool");
}

void MainWindow::panToolPressed(bool)
{
    // Chosen on purpose, the pan tool stays: a pan that lasted only while a key was held ends.
    // The spring-loaded pan itself comes through here while it sets up its state.
    if (!springPan.entering)
        cancelSpringLoadedPan();
    activateTool(8, "pan_tool");
}

void MainWindow::ikToolPressed(bool)
{
    activateTool(9, "ik_tool");
}

void MainWindow::tweenToolPressed(bool)
{
    activateTool(10, "tween_tool");
}

void MainWindow::bucketToolPressed(bool)
{
    activateTool(11, "bucket_tool");
}

void MainWindow::eraserToolPressed(bool)
{
    activateTool(12, "eraser_tool");
}

void MainWindow::blobToolPressed(bool)
{
    activateTool(13, "blob_tool");
}

void MainWindow::sculptToolPressed(bool)
{
    activateTool(14, "sculpt_tool");
}

// Leaves shapeKind alone, so the tool comes back with the variant last chosen. chooseShapeVariant
// also ends here, after it has stored a new kind.
void MainWindow::shapeToolPressed(bool)
{
    activateTool(15, "shape_tool");
}

void MainWindow::pencilToolPressed(bool)
{
    activateTool(16, "pencil_tool");
}

void MainWindow::penToolPressed(bool)
{
    activateTool(17, "pen_tool");
}

void MainWindow::handlesToolPressed(bool)
{
    // Clip handles belong to the character workspace; elsewhere the move tool answers.
    if (workspaceMode() != Character) {
        // Triggering the command runs moveToolPressed and so activateTool, which checks move_tool
        // and clears the check that Qt has just put on handles_tool.
        if (QAction* move = registeredCommand("move_tool"))
            move->trigger();
        return;
    }
    // The tables in this file place handles_tool at 18, and syncTopBarForTool shows its options
    // under case 18, so the constant and those positions have to agree.
    activateTool(kClipHandlesToolId, "handles_tool");
}

void MainWindow::widthToolPressed(bool)
{
    activateTool(19, "width_tool");
}

// The test comes before activateTool, so a refusal leaves the previous tool, its check and its
// options untouched. Pressed from the draw tool with nothing suitable selected, bind_tool is
// checked by Qt, the warning is given and the check is taken off again, while draw_tool was never
// unchecked.
void MainWindow::bindToolPressed(bool)
{
    // Bones are bound to an image or a clip: without one selected the tool has nothing to work
    // on. Once active it stays available whatever is selected.
    if (director->currentTool != 20 && !director->boneToolSegmentSelected()) {
        director->warnBoneToolSegment();
        // Triggering turned the command on; put it back without running this handler again.
        setCheckedSilently(registeredCommand("bind_tool"), director->currentTool == 20);
        return;
    }
    activateTool(20, "bind_tool");
}

void MainWindow::toggleCameraPreview(bool on)
{
    // A run shows the camera frame and puts back, at its end, what was shown before it: a change
    // asked for meanwhile would be undone then with the check left standing.
    if (director && director->playing) {
        // The opposite of what was asked for is the state before the press: with the preview off,
        // F9 arrives as true and the check goes back to false. The viewer is not touched.
        setCheckedSilently(registeredCommand("camera_preview"), !on);
        return;
    }
    if (viewer) {
        // A preview frame still showing is taken down before the camera preview goes up, so the
        // one replaces the other.
        if (on && viewer->previewFrameShown)
            viewer->showPreviewFrame(false);
        viewer->showCameraPreview(on);
    }
    if (QAction* frame = registeredCommand("frame_preview")) {
        // Set silently so that resetting this command does not run its own handler, which would
        // act on the viewer again.
        setCheckedSilently(frame, false);
        setCommandIcon(frame, ":/Resources/finalpreview.png");
    }
    // After a press the check already has this value. The line matters when the method is called
    // directly, where nothing has moved the check yet.
    setCheckedSilently(registeredCommand("camera_preview"), on);
}

// The check and icon follow the request even without a viewer. Setting the check here keeps a
// direct call and a press of the command in the same final state.
void MainWindow::toggleFxPreview(bool on)
{
    if (viewer)
        viewer->showFxPreview(on);
    if (QAction* fx = registeredCommand("fx_preview")) {
        setCheckedSilently(fx, on);
        setCommandIcon(fx, on ? ":/Resources/fxpreviewon.png" : ":/Resources/fxpreview.png");
    }
}
