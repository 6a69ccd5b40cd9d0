// The three workspaces (animation, stop motion, character), the chrome of the character
// workspace and of clip editing, and the workspace restored at start-up.
#include "app/main_window.h"

#include "director/core/director.h"
#include "director/stopmotion/stop_motion_document.h"
#include "panels/character_design_column.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/morphs_panel.h"
#include "panels/motion_path_window.h"
#include "panels/properties.h"
#include "panels/status_bar.h"
#include "panels/stop_motion_controller.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "seams/user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/timeline.h"
#include "tools/tool.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr const char* kStopMotionOnlyCommands[] = {"stopmotion_high_quality", "stopmotion_focus",
                                                   "stopmotion_pick_focus", "stopmotion_flip_h",
                                                   "stopmotion_difference"};

void setCommandEnabled(const char* id, bool enabled)
{
    if (QAction* action = registeredCommand(id))
        action->setEnabled(enabled);
}

// Shown and usable together.
void setCommandAvailable(const char* id, bool available)
{
    if (QAction* action = registeredCommand(id)) {
        action->setVisible(available);
        action->setEnabled(available);
    }
}

} // namespace

int MainWindow::workspaceTabIndex(int mode) const
{
    switch (mode) {
    case StopMotion:
        return 2;
    case Character:
        return 1;
    default:
        return 0;
    }
}

int MainWindow::workspaceModeFromTab(int index) const
{
    switch (index) {
    case 1:
        return Character;
    case 2:
        return StopMotion;
    default:
        return Animation;
    }
}

bool MainWindow::projectHasStopMotionLayer() const
{
    if (!director)
        return false;
    // The Director's layer list is the one being edited: a character part's, a clip's or the
    // scene's.
    for (const Layer& layer : director->layers)
        if (layer.role == 1)
            return true;
    return false;
}

void MainWindow::syncControlsStackHeight()
{
    if (!controlsStack)
        return;
    QWidget* page = controlsStack->currentWidget();
    if (!page)
        return;
    if (page->minimumHeight() >= 1)
        controlsStack->setFixedHeight(page->minimumHeight());
    else if (page->sizeHint().height() >= 1)
        controlsStack->setFixedHeight(page->sizeHint().height());
}

void MainWindow::showWorkspaceTab(int mode)
{
    if (workspaceToggle) {
        // The switch's own change signal leads back here: moving it must not switch again.
        const QSignalBlocker quiet(workspaceToggle);
        workspaceToggle->setCurrentIndex(workspaceTabIndex(mode));
    }
}

void MainWindow::hideToolOptionsForStopMotion()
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

bool MainWindow::ensureProjectReadyForStopMotion()
{
    // Captures are stored beside the project file, so the project must have one.
    auto saved = [this] {
        const QString path = director->getFilePath();
        return !path.isEmpty() && path != QLatin1String("Untitled");
    };
    if (saved())
        return true;
    // While the scene plays a save waits for the run to end, so a Save As asked for here would
    // open only after the refusal below: playback stops and the person is only told to save.
    if (director->inPlayLoop)
        director->stopPlaying();
    else if (director->saveAs() && saved())
        return true;
    installedUserMessages().showInformation(
        this, tr("Stop Motion Needs a Saved Project"),
        tr("Stop Motion stores capture photos next to your project file (in a "
           "<project>_StopMotion folder).") +
            QStringLiteral("\n\n") +
            tr("Because this scene was not saved, you will stay in Animation.") +
            QLatin1Char('\n') + tr("Save the project, then switch to Stop Motion again."));
    return false;
}

StopMotionController* MainWindow::ensureStopMotionCapturePanel()
{
    if (stopMotionCapturePanel || !stopMotionCaptureScroll)
        return stopMotionCapturePanel;
    stopMotionCapturePanel = new StopMotionController(stopMotionCaptureScroll);
    stopMotionCapturePanel->setObjectName(QStringLiteral("StopMotionCapturePanel"));
    stopMotionCaptureScroll->setWidget(stopMotionCapturePanel);
    stopMotionCaptureScroll->setFixedWidth(
        stopMotionCapturePanel->minimumWidth() +
        stopMotionCaptureScroll->verticalScrollBar()->sizeHint().width());
    connect(stopMotionCapturePanel, &StopMotionController::controlsTabChanged, this,
            [this] { updatePathsOverlayVisibility(); });
    stopMotionCapturePanel->populatePathToolBar();
    return stopMotionCapturePanel;
}

void MainWindow::setWorkspaceMode(int mode)
{
    if (mode < Animation || mode > Character)
        mode = Animation;
    // 1. Before the pages exist only the choice is kept.
    if (!workspaceStack || !animationViewerSlot || !stopMotionViewerSlot) {
        m_workspaceMode = mode;
        return;
    }
    // 2. to 4.
    const int previous = m_workspaceMode;
    if (mode != previous)
        prepareTimelineHeightForWorkspaceSwitch(previous, mode);
    if (previous == Character && mode != Character) {
        // Leaving the character workspace hands the stage back before anything else changes.
        director->leaveCharacterWorkspace();
        setCharacterWorkspaceChrome(false);
    }
    m_workspaceMode = mode;

    // 5. to 7.
    showWorkspaceTab(mode);
    const bool stopMotion = mode == StopMotion;
    controlsStack->setCurrentIndex(stopMotion ? 1 : 0);
    syncControlsStackHeight();
    for (const char* id : kStopMotionOnlyCommands)
        setCommandEnabled(id, stopMotion);
    setCommandEnabled("motion_path_panel_toggle", mode == Animation);

    if (stopMotion) {
        ensureStopMotionCapturePanel();
        setCharacterDesignColumnVisible(false);
        placeViewerPaneInSlot(stopMotionViewerSlot);
        workspaceStack->setCurrentIndex(1);
        if (toolbar)
            toolbar->hide();
        hideToolOptionsForStopMotion();
        if (keyframeCaddy && keyframeCaddy->isVisible()) {
            caddyShownBeforeStopMotion = true;
            setKeyframeCaddyVisible(false);
        }
        if (morphsPanel && morphsPanel->isVisible()) {
            morphsShownBeforeStopMotion = true;
            setMorphsPanelVisible(false);
        }
        if (motionPathWindow && motionPathWindow->isVisible()) {
            motionPathsShownBeforeStopMotion = true;
            setMotionPathWindowVisible(false);
        }
        if (!ensureProjectReadyForStopMotion()) {
            revertStopMotionWorkspace();
            return;
        }
        StopMotionSession& session = StopMotionSession::instance();
        // The captures go beside the saved project: its capture folder becomes the root, and
        // what was captured while it was untitled moves there.
        session.ensureProjectReadyForStopMotion();
        session.setWorkspaceActive(true);
        session.prepareForCapture();
        // The stop-motion layer becomes current; a new project's single empty layer becomes it,
        // so that live view shows at once.
        const int layer = director->ensureStopMotionLayer();
        if (layer >= 0 && layer != director->activeLayer)
            director->switchLayer(layer);
        // The playhead goes to the capture camera, where live view shows.
        session.ensureCaptureCameraPastLastContent();
        const int camera = session.cameraAtAbs();
        StopMotionHost& host = StopMotionHost::instance();
        host.cameraFrame = camera;
        director->setFrameSelectionAbsKeys({}, false);
        director->setPlayheadAt(camera, true, false);
        host.currentFrame = camera;
        hideToolOptionsForStopMotion();
    } else {
        StopMotionSession::instance().setWorkspaceActive(false);
        placeViewerPaneInSlot(animationViewerSlot);
        workspaceStack->setCurrentIndex(0);
        if (toolbar)
            toolbar->show();
        if (caddyShownBeforeStopMotion) {
            caddyShownBeforeStopMotion = false;
            setKeyframeCaddyVisible(true);
        }
        if (morphsShownBeforeStopMotion) {
            morphsShownBeforeStopMotion = false;
            setMorphsPanelVisible(true);
        }
        if (motionPathsShownBeforeStopMotion) {
            // The character workspace has no motion paths: the flag goes without showing it.
            motionPathsShownBeforeStopMotion = false;
            if (mode == Animation)
                setMotionPathWindowVisible(true);
        }
        if (mode == Animation) {
            setCharacterDesignColumnVisible(false);
            setCommandEnabled("motion_path_panel_toggle", true);
        } else {
            setCharacterDesignColumnVisible(true);
            setCommandEnabled("motion_path_panel_toggle", false);
            if (motionPathWindow && motionPathWindow->isVisible())
                setMotionPathWindowVisible(false);
            if (!director->characterWorkspaceActive)
                director->enterCharacterWorkspace();
            if (mode != previous)
                setCharacterWorkspaceChrome(true);
        }
        director->updateProperties();
        syncTopBarForActiveTool();
    }

    // 9. to 12.
    if (statusBar)
        statusBar->updateInfoText();
    updatePathsOverlayVisibility();
    if (mode != previous) {
        // Only a change is stored: re-applying the current workspace writes nothing.
        updateSettingInt(QStringLiteral("workspace/mode"), mode);
        syncTimelineSplitter();
        if (viewer)
            viewer->update();
        syncDockSplitterSizes();
        QTimer::singleShot(0, this, [this] { syncDockSplitterSizes(); });
    }
    applyUiChromeVisibility();
}

void MainWindow::revertStopMotionWorkspace()
{
    // Stop motion was refused: back to animation as it was, without storing anything.
    m_workspaceMode = Animation;
    showWorkspaceTab(Animation);
    placeViewerPaneInSlot(animationViewerSlot);
    workspaceStack->setCurrentIndex(0);
    controlsStack->setCurrentIndex(0);
    syncControlsStackHeight();
    for (const char* id : kStopMotionOnlyCommands)
        setCommandEnabled(id, false);
    setCommandEnabled("motion_path_panel_toggle", true);
    if (toolbar)
        toolbar->show();
    if (caddyShownBeforeStopMotion) {
        caddyShownBeforeStopMotion = false;
        setKeyframeCaddyVisible(true);
    }
    if (morphsShownBeforeStopMotion) {
        morphsShownBeforeStopMotion = false;
        setMorphsPanelVisible(true);
    }
    if (motionPathsShownBeforeStopMotion) {
        motionPathsShownBeforeStopMotion = false;
        setMotionPathWindowVisible(true);
    }
    syncTopBarForActiveTool();
    if (statusBar)
        statusBar->updateInfoText();
    updatePathsOverlayVisibility();
}

void MainWindow::setCharacterWorkspaceChrome(bool on)
{
    // The bar swaps the two buttons and shows and enables their commands with them (a tool
    // button does not follow its action's visibility).
    if (toolbar) {
        toolbar->setCameraEnabled(!on);
        toolbar->setClipHandlesToolEnabled(on);
    }
    if ((on && director->currentTool == 7) || (!on && director->currentTool == kClipHandlesToolId))
        if (QAction* move = registeredCommand("move_tool"))
            move->trigger();
    for (const char* id :
         {"layer0", "layer1", "layer2", "move_to_layer1", "move_to_layer2", "move_to_layer3",
          "create_group", "frame_range_movie_clip", "all_frame_movie_clip"})
        setCommandAvailable(id, !on);
    // Back on the scene, a layer switch is offered only for a layer that exists.
    if (!on && director)
        director->updateLayerActions();
    setCommandAvailable("new_blank_clip", true);
    if (properties)
        properties->syncSoundPanelAvailable(director->editingClip, on);
    syncCharacterContentToolEnabled();
}

void MainWindow::setEditingMovieclip(bool editing)
{
    if (editing) {
        rememberPreClipTimelineHeight();
        syncTimelineSplitter();
    } else {
        syncTimelineSplitter();
        markPreClipTimelineHeightForRestore();
    }
    // A clip edit ended inside the character workspace leaves that workspace's chrome, which
    // hides the camera and the layer commands too.
    const bool sceneChrome = !editing && m_workspaceMode != Character;
    if (toolbar)
        toolbar->setCameraEnabled(sceneChrome);
    for (const char* id :
         {"camera_tool", "layer0", "layer1", "layer2", "move_to_layer1", "move_to_layer2",
          "move_to_layer3", "frame_range_movie_clip", "all_frame_movie_clip"})
        setCommandAvailable(id, sceneChrome);
    if (sceneChrome && director)
        director->updateLayerActions();
    setCommandAvailable("new_blank_clip", true);
}

void MainWindow::restoreWorkspaceModeFromSettings()
{
    if (workspaceModeRestored)
        return;
    workspaceModeRestored = true;
    if (projectHasStopMotionLayer()) {
        const int stored = getSettingValueInt(QStringLiteral("workspace/mode"));
        const QString path = director ? director->getFilePath() : QString();
        if (stored == Character) {
            // The workspace comes back as part of starting with this project: the first
            // character it makes for the project is no change of the person's.
            const bool modified = !director || director->sceneModified;
            setWorkspaceMode(Character);
            if (!modified && director->sceneModified) {
                director->sceneModified = false;
                emit director->updateTitle();
            }
        } else if (stored == StopMotion) {
            if (!path.isEmpty() && path != QLatin1String("Untitled"))
                setWorkspaceMode(StopMotion);
        } else {
            setWorkspaceMode(Animation);
        }
        return;
    }
    setWorkspaceMode(Animation);
    updateSettingInt(QStringLiteral("workspace/mode"), Animation);
}

void MainWindow::syncWorkspaceModeForLoadedProject()
{
    // The classic strip cannot show every scene: one it cannot comes up in the advanced form,
    // whichever way it was opened, with the reason.
    if (timeline && !timeline->isAdvancedMode())
        applyAdvancedTimelineMode(false, true);
    if (projectHasStopMotionLayer() || m_workspaceMode != StopMotion)
        return;
    setWorkspaceMode(Animation);
    updateSettingInt(QStringLiteral("workspace/mode"), Animation);
}

void MainWindow::updatePathsOverlayVisibility()
{
    const bool shown =
        (m_workspaceMode == Animation && motionPathWindow && motionPathWindow->isVisible()) ||
        (m_workspaceMode == StopMotion && stopMotionCapturePanel &&
         stopMotionCapturePanel->currentControlsTab() == 0);
    StopMotionHost::instance().setPathsOverlayVisible(shown);
    if (viewer)
        viewer->repaintCanvas();
}
