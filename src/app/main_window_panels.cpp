// The window's operations on its panels: workspaces, docking, visibility, the timeline height,
// the title and the focus.
#include "app/main_window.h"

#include "app/title_bar_widgets.h"
#include "director/director.h"
#include "library/library.h"
#include "panels/character_design_column.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/morphs_panel.h"
#include "panels/motion_panel.h"
#include "panels/motion_path_window.h"
#include "panels/properties.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "stopmotion/stop_motion_controller.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"
#include "widgets/shortcut_store.h"
#include "widgets/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

void MainWindow::placeViewerPaneInSlot(QWidget* slot)
{
    if (!slot || !viewerPane)
        return;
    auto* layout = qobject_cast<QVBoxLayout*>(slot->layout());
    if (!layout)
        return;
    if (viewerPane->parentWidget() != slot)
        viewerPane->setParent(slot);
    if (layout->indexOf(viewerPane) < 0)
        layout->addWidget(viewerPane, 1);
    viewerPane->show();
}

void MainWindow::setWorkspaceMode(int mode)
{
    if (mode < Animation || mode > Character)
        mode = Animation;
    if (m_workspaceMode == Character && mode != Character)
        director->characterWorkspaceActive = false;
    if (mode == Character && !director->characterWorkspaceActive)
        director->enterCharacterWorkspace();

    m_workspaceMode = mode;
    static constexpr int kSegmentOfMode[] = {0, 2, 1};
    if (workspaceToggle) {
        // The toggle's own change signal leads back here: moving it must not switch again.
        const QSignalBlocker quiet(workspaceToggle);
        workspaceToggle->setCurrentIndex(kSegmentOfMode[mode]);
    }

    const bool stopMotion = mode == StopMotion;
    workspaceStack->setCurrentIndex(stopMotion ? 1 : 0);
    controlsStack->setCurrentIndex(stopMotion ? 1 : 0);
    placeViewerPaneInSlot(stopMotion ? stopMotionViewerSlot : animationViewerSlot);
    StopMotionSession::instance().setWorkspaceActive(stopMotion);

    for (const char* id : {"stopmotion_high_quality", "stopmotion_focus", "stopmotion_pick_focus",
                           "stopmotion_flip_h", "stopmotion_difference"}) {
        if (QAction* action = registeredCommand(id))
            action->setEnabled(stopMotion);
    }
    if (QAction* pathToggle = registeredCommand("motion_path_panel_toggle"))
        pathToggle->setEnabled(mode == Animation);

    // Floating side panels step aside while the capture page is up.
    auto commandOn = [](const char* id) {
        QAction* a = registeredCommand(id);
        return a && a->isChecked();
    };
    if (keyframeCaddy && keyframeCaddy->isWindow())
        keyframeCaddy->setVisible(!stopMotion && commandOn("keyframe_caddy_toggle"));
    if (morphsPanel && morphsPanel->isWindow())
        morphsPanel->setVisible(!stopMotion && commandOn("morphs_panel_toggle"));
    if (motionPathWindow && mode != Animation && motionPathWindow->isVisible())
        motionPathWindow->hide();

    updateSettingInt(QStringLiteral("workspace/mode"), mode);
    applyUiChromeVisibility();
    updateMotionPathOverlay();
}

void MainWindow::syncWorkspaceModeForLoadedProject()
{
    // A project always opens in a workspace that can show it: stop motion only for projects
    // prepared for it (none can be yet), the character workspace only with a character.
    if (m_workspaceMode == StopMotion)
        setWorkspaceMode(Animation);
}

void MainWindow::restoreWorkspaceModeFromSettings()
{
    if (workspaceModeRestored)
        return;
    workspaceModeRestored = true;
    installWorkspaceTitleBarTabs();
    int mode = getSettingValueInt(QStringLiteral("workspace/mode"));
    if (mode == StopMotion)
        mode = Animation; // no project is prepared for stop motion yet
    setWorkspaceMode(mode);
}

void MainWindow::installWorkspaceTitleBarTabs()
{
    if (titleBarTabsInstalled || !titleBarRightCluster || !centralFrame)
        return;
    titleBarTabsInstalled = true;
    // The window's own title bar cannot hold widgets here: the cluster goes to the top of the
    // central frame, centred.
    if (auto* layout = qobject_cast<QVBoxLayout*>(centralFrame->layout())) {
        layout->insertWidget(0, titleBarRightCluster, 0, Qt::AlignHCenter);
        titleBarRightCluster->show();
    }
    static constexpr int kSegmentOfMode[] = {0, 2, 1};
    if (workspaceToggle) {
        // Only mirrors the workspace already shown.
        const QSignalBlocker quiet(workspaceToggle);
        workspaceToggle->setCurrentIndex(kSegmentOfMode[m_workspaceMode]);
    }
}

void MainWindow::cancelSpringLoadedPan()
{
    // The pan held by a key arrives with the keyboard routing; no pan can be active before it.
    springPanTimer.invalidate();
}

void MainWindow::refreshShortcutToolTips()
{
    ShortcutStore::refreshAllToolTips(&Commands::instance());
    ShortcutStore::syncToolButtonToolTips(this);
}

void MainWindow::restoreKeyframeCaddyState()
{
    if (!keyframeCaddy)
        return;
    const int size = getSettingValueInt(QStringLiteral("caddy/thumbsize"));
    if (size > 0)
        keyframeCaddy->setThumbnailSize(size);
    if (getSettingValueBool(QStringLiteral("caddy/docked")))
        dockKeyframeCaddy();
    else
        floatKeyframeCaddy();
    const bool visible = getSettingValueBool(QStringLiteral("caddy/visible"));
    keyframeCaddy->setVisible(visible);
    setCommandChecked("keyframe_caddy_toggle", visible);
}

void MainWindow::restoreMorphsPanelState()
{
    if (!morphsPanel)
        return;
    if (getSettingValueBool(QStringLiteral("morphs/docked")))
        dockMorphsPanel();
    else
        floatMorphsPanel();
    const bool visible = getSettingValueBool(QStringLiteral("morphs/visible"));
    morphsPanel->setVisible(visible);
    setCommandChecked("morphs_panel_toggle", visible);
    if (properties)
        properties->refreshMorphRows();
}

namespace {

void dockInto(QSplitter* splitter, QWidget* panel, int width)
{
    if (!splitter || !panel || panel->parentWidget() == splitter)
        return;
    const bool visible = panel->isVisible();
    splitter->insertWidget(splitter->count(), panel);
    panel->setWindowFlags(Qt::Widget);
    if (width > 0) {
        QList<int> sizes = splitter->sizes();
        if (!sizes.isEmpty()) {
            sizes.last() = width;
            splitter->setSizes(sizes);
        }
    }
    panel->setVisible(visible);
}

void floatOver(QWidget* window, QWidget* panel, const QByteArray& geometry)
{
    if (!panel || (panel->parentWidget() == window && panel->isWindow()))
        return;
    const bool visible = panel->isVisible();
    panel->setParent(window, Qt::Tool);
    if (geometry.isEmpty() || !panel->restoreGeometry(geometry))
        panel->resize(320, 480);
    panel->setVisible(visible);
}

} // namespace

void MainWindow::dockKeyframeCaddy()
{
    dockInto(dockSplitter, keyframeCaddy, getSettingValueInt(QStringLiteral("caddy/dockedwidth")));
}

void MainWindow::floatKeyframeCaddy()
{
    floatOver(this, keyframeCaddy,
              settings->value(QStringLiteral("caddy/floatgeometry")).toByteArray());
}

void MainWindow::dockMorphsPanel()
{
    dockInto(dockSplitter, morphsPanel, getSettingValueInt(QStringLiteral("morphs/dockedwidth")));
}

void MainWindow::floatMorphsPanel()
{
    floatOver(this, morphsPanel,
              settings->value(QStringLiteral("morphs/floatgeometry")).toByteArray());
}

void MainWindow::toggleKeyframeCaddyDocking()
{
    if (!keyframeCaddy)
        return;
    const bool dock = keyframeCaddy->parentWidget() != dockSplitter;
    if (dock)
        dockKeyframeCaddy();
    else
        floatKeyframeCaddy();
    updateSetting(QStringLiteral("caddy/docked"), dock);
}

void MainWindow::toggleMorphsPanelDocking()
{
    if (!morphsPanel)
        return;
    const bool dock = morphsPanel->parentWidget() != dockSplitter;
    if (dock)
        dockMorphsPanel();
    else
        floatMorphsPanel();
    updateSetting(QStringLiteral("morphs/docked"), dock);
}

void MainWindow::setKeyframeCaddyVisible(bool visible)
{
    if (!keyframeCaddy)
        return;
    keyframeCaddy->setVisible(visible);
    if (visible)
        keyframeCaddy->raise();
    updateSetting(QStringLiteral("caddy/visible"), visible);
    setCommandChecked("keyframe_caddy_toggle", visible);
}

void MainWindow::setMorphsPanelVisible(bool visible)
{
    if (!morphsPanel)
        return;
    if (visible) {
        morphsPanel->refreshFromSelection();
        morphsPanel->show();
        morphsPanel->raise();
    } else {
        morphsPanel->hide();
    }
    updateSetting(QStringLiteral("morphs/visible"), visible);
    setCommandChecked("morphs_panel_toggle", visible);
    if (properties)
        properties->refreshMorphRows();
}

void MainWindow::setMotionPanelVisible(bool visible)
{
    if (!motionPanel)
        return;
    if (visible) {
        motionPanel->show();
        motionPanel->raise();
        motionPanel->refreshFromSelection();
    } else {
        if (motionPanel->isVisible()) {
            setSettingValue(QStringLiteral("motion/floatgeometry"), motionPanel->saveGeometry());
            flushSettings();
        }
        motionPanel->hide();
        motionPanel->stopCamera();
    }
    setCommandChecked("motion_capture", visible);
}

void MainWindow::setMotionPathWindowVisible(bool visible)
{
    if (!motionPathWindow)
        return;
    if (visible && m_workspaceMode == Animation) {
        if (motionPathWindow->pathPanel())
            motionPathWindow->pathPanel()->populatePathTools();
        motionPathWindow->show();
        motionPathWindow->raise();
    } else {
        if (motionPathWindow->isVisible()) {
            setSettingValue(QStringLiteral("motionpaths/floatgeometry"),
                            motionPathWindow->saveGeometry());
            flushSettings();
        }
        motionPathWindow->hide();
    }
    setCommandChecked("motion_path_panel_toggle", visible);
    updateMotionPathOverlay();
}

void MainWindow::updateMotionPathOverlay()
{
    const bool shown =
        (motionPathWindow && motionPathWindow->isVisible() && m_workspaceMode == Animation) ||
        (m_workspaceMode == StopMotion && stopMotionCapturePanel &&
         stopMotionCapturePanel->currentControlsTab() == 0);
    StopMotionHost::instance().setPathsOverlayVisible(shown);
    if (viewer)
        viewer->repaintCanvas();
}

void MainWindow::saveSidePanelWidth(QWidget* panel, const QString& key)
{
    if (!panel || !dockSplitter || panel->parentWidget() != dockSplitter)
        return;
    const int index = dockSplitter->indexOf(panel);
    const QList<int> sizes = dockSplitter->sizes();
    if (index < 0 || index >= sizes.size() || sizes[index] <= 0)
        return;
    updateSettingInt(key, sizes[index]);
}

void MainWindow::onDockSplitterMoved()
{
    if (keyframeCaddy && keyframeCaddy->parentWidget() == dockSplitter)
        saveSidePanelWidth(keyframeCaddy, QStringLiteral("caddy/dockedwidth"));
    if (morphsPanel && morphsPanel->parentWidget() == dockSplitter)
        saveSidePanelWidth(morphsPanel, QStringLiteral("morphs/dockedwidth"));
}

void MainWindow::onMainSplitterMoved()
{
    if (director->editingClip || !timeline || !timeline->isAdvancedMode())
        return;
    const QList<int> sizes = mainSplitter->sizes();
    if (sizes.size() < 2 || sizes[1] <= 0)
        return;
    if (m_workspaceMode == Character) {
        characterTimelineHeight = sizes[1];
        characterTimelineHeightLoaded = true;
        updateSettingInt(QStringLiteral("timeline/characterheight"), sizes[1]);
    } else {
        advancedTimelineHeight = sizes[1];
        updateSettingInt(QStringLiteral("timeline/advancedheight"), sizes[1]);
    }
}

void MainWindow::syncTimelineSplitter()
{
    if (!mainSplitter || !timeline)
        return;
    const bool advanced = timeline->isAdvancedMode();
    if (mainSplitter->count() > 1)
        if (QSplitterHandle* handle = mainSplitter->handle(1))
            handle->setEnabled(advanced);

    int height = timeline->minimumHeight();
    if (advanced) {
        if (m_workspaceMode == Character) {
            if (!characterTimelineHeightLoaded) {
                const int stored = getSettingValueInt(QStringLiteral("timeline/characterheight"));
                if (stored > 0)
                    characterTimelineHeight = stored;
                characterTimelineHeightLoaded = true;
            }
            height = characterTimelineHeight;
        } else {
            height = advancedTimelineHeight;
        }
        if (height <= 0)
            height = getSettingValueInt(QStringLiteral("timeline/advancedheight"));
        if (height <= 0)
            height = timeline->sizeHint().height();
        height = std::clamp(height, timeline->minimumHeight(),
                            std::max(timeline->minimumHeight(), timeline->maximumHeight()));
    }
    const int total = std::max(mainSplitter->height(), height + 1);
    mainSplitter->setSizes({total - height, height});
}

void MainWindow::updateTitle()
{
    const QString path = director->getFilePath();
    QString name = path == QLatin1String("Untitled") || path.isEmpty()
                       ? QStringLiteral("Untitled")
                       : QFileInfo(path).completeBaseName();
    QString title = QStringLiteral("Vellumkin - ") + name;
    if (director->sceneModified)
        title += QLatin1Char('*');
    setWindowTitle(title);
}

void MainWindow::syncTopBarForMoveOptions()
{
    if (topBar)
        topBar->hideToolOptions();
    director->updateTopBar();
}

void MainWindow::setupAccessibility()
{
    setAccessibleName(tr("Vellumkin main window"));
    setAccessibleDescription(tr("Main application window for animation editing."));
    if (topBar)
        topBar->setAccessibleName(tr("Top toolbar"));
    if (toolbar)
        toolbar->setAccessibleName(tr("Tools toolbar"));
    if (controls)
        controls->setAccessibleName(tr("Playback controls"));
    if (timeline)
        timeline->setAccessibleName(tr("Timeline panel"));
    if (properties)
        properties->setAccessibleName(tr("Properties panel"));
    if (library)
        library->setAccessibleName(tr("Library panel"));
    if (menuBar())
        menuBar()->setAccessibleName(tr("Application menu bar"));
}

void MainWindow::applyUiChromeVisibility()
{
    const bool stopMotion = m_workspaceMode == StopMotion;
    const bool hidden = uiChromeHidden && !stopMotion;
    if (QAction* hide = registeredCommand("hide_panels")) {
        hide->setEnabled(!stopMotion);
        setCheckedSilently(hide, uiChromeHidden);
    }
    if (timeline)
        timeline->setVisible(!hidden);
    if (properties)
        properties->setVisible(!hidden);
    if (characterDesignColumn && m_workspaceMode == Character)
        characterDesignColumn->setVisible(!hidden);
    if (keyframeCaddy)
        keyframeCaddy->setVisible(!hidden && !stopMotion &&
                                  getSettingValueBool(QStringLiteral("caddy/visible")));
    if (morphsPanel)
        morphsPanel->setVisible(!hidden && !stopMotion &&
                                getSettingValueBool(QStringLiteral("morphs/visible")));
    if (motionPathWindow && m_workspaceMode == Animation) {
        QAction* paths = registeredCommand("motion_path_panel_toggle");
        motionPathWindow->setVisible(!hidden && paths && paths->isChecked());
    }
    if (dockSplitter)
        dockSplitter->refresh();
}

void MainWindow::syncCharacterContentToolEnabled()
{
    static constexpr const char* kContentTools[] = {
        "line_tool",   "circle_tool", "shape_tool",  "draw_tool",   "pen_tool",
        "pencil_tool", "blob_tool",   "eraser_tool", "sculpt_tool", "width_tool",
        "text_tool",   "fill_tool",   "bucket_tool"};
    const bool enabled = !(director->characterWorkspaceActive && director->activeCharacterPart < 0);
    bool wasOn = false;
    for (const char* id : kContentTools) {
        if (QAction* action = registeredCommand(id)) {
            wasOn = wasOn || action->isChecked();
            action->setEnabled(enabled);
        }
    }
    if (!enabled && wasOn)
        if (QAction* move = registeredCommand("move_tool"))
            move->trigger();
}

void MainWindow::returnFocusToCanvasSoon()
{
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget())
            return;
        if (viewer && viewer->isVisible() && viewer->isEnabled())
            viewer->setFocus(Qt::MouseFocusReason);
        else
            setFocus(Qt::MouseFocusReason);
        activateWindow();
    });
}

void MainWindow::toggleLooping()
{
    director->looping = !director->looping;
    setCommandChecked("loop", director->looping);
}

void MainWindow::togglePickAcrossLayers()
{
    director->pickAcrossLayers = !director->pickAcrossLayers;
    setCommandChecked("pick_across_layers", director->pickAcrossLayers);
}

void MainWindow::playFifty()
{
    director->playFifty();
}
