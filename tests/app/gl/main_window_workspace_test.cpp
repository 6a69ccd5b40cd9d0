// The workspaces, the side panels' docking and the timeline's form and heights.
#include "app/command_table_checks.h"
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/export_settings.h"
#include "panels/character_design_column.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/properties.h"
#include "panels/status_bar.h"
#include "panels/toolbar.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Counts the window's writes of its workspace.
class WorkspaceWriteCountingWindow : public MainWindow
{
public:
    int workspaceWrites = 0;

protected:
    void writeSettingValue(const QString& key, const QVariant& value) override
    {
        if (key == QLatin1String("workspace/mode"))
            ++workspaceWrites;
        MainWindow::writeSettingValue(key, value);
    }
};

QAction* cmd(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

bool available(const char* id)
{
    QAction* action = cmd(id);
    return action && action->isVisible() && action->isEnabled();
}

constexpr const char* kStopMotionCommands[] = {"stopmotion_high_quality", "stopmotion_focus",
                                               "stopmotion_pick_focus", "stopmotion_flip_h",
                                               "stopmotion_difference"};

// A click in the middle of a segment of the workspace switch, as a person picks a workspace.
void pickWorkspaceSegment(SegmentedToggle* toggle, int segment)
{
    int first = -1, last = -1;
    for (int x = 0; x < toggle->width(); ++x) {
        if (toggle->indexAt(QPoint(x, toggle->height() / 2)) != segment)
            continue;
        first = first < 0 ? x : first;
        last = x;
    }
    ASSERT_GE(first, 0) << "segment " << segment;
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier,
                      QPoint((first + last) / 2, toggle->height() / 2));
}

} // namespace

TEST(Workspaces, TabMappings)
{
    MainWindow window;
    struct Case
    {
        int tab;
        int mode;
    };
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, 0}, Case{-1, 0}})
        EXPECT_EQ(window.workspaceModeFromTab(c.tab), c.mode) << c.tab;
    EXPECT_EQ(window.workspaceTabIndex(MainWindow::Animation), 0);
    EXPECT_EQ(window.workspaceTabIndex(MainWindow::StopMotion), 2);
    EXPECT_EQ(window.workspaceTabIndex(MainWindow::Character), 1);
}

// The workspace switch and the Export button sit once at the top of the window from its first
// showing, in every workspace the switch opens, and through hiding and showing the window again.
// The title bar's Export button opens the export question with MP4 chosen, and the canvas has
// the keys again afterwards.
TEST(Workspaces, TheTitleBarExportButtonAsksForAnMp4AndGivesTheCanvasTheFocus)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    int asked = 0;
    int format = -2;
    d.askExportSettings = [&](const ExportDialogSetup& setup, ExportSettings&) {
        ++asked;
        format = setup.initialFormat;
        return false;
    };
    auto* exportButton = window.findChild<QWidget*>(QStringLiteral("TitleBarExportButton"));
    ASSERT_NE(exportButton, nullptr);
    window.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.viewerWidget()->hasFocus(); }, 1000));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(format, int(ExportMp4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.viewerWidget()->hasFocus(); }, 1000));
}

// The status line names the tool a person picks, and says nothing of the drawing tools in the
// Stop Motion workspace.
TEST(Workspaces, TheStatusHintFollowsTheChosenToolAndFallsSilentInStopMotion)
{
    MainWindow window;
    // A saved project, so that Stop Motion has a place for its captures.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/hint.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));
    window.restoreWorkspaceModeFromSettings();
    QLabel* hint = nullptr;
    for (QLabel* label : window.statusBarWidget()->findChildren<QLabel*>())
        if (label->objectName() == QStringLiteral("MainWindowPlainLabel") &&
            label->minimumWidth() == 1)
            hint = label;
    ASSERT_NE(hint, nullptr);
    const auto command = [](const char* id) {
        QAction* action = registeredCommand(id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    };
    command("edit_tool")->trigger();
    EXPECT_TRUE(hint->text().startsWith(
        QStringLiteral("Edit Tool: Changes the properties of individual segments.")))
        << hint->text().toStdString();
    command("width_tool")->trigger();
    EXPECT_TRUE(hint->text().startsWith(
        QStringLiteral("Width Tool: Click a stroke and drag up to thicken or down to thin.")))
        << hint->text().toStdString();

    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    const QPoint stopMotion =
        toggle->segmentRect(2, QRectF(toggle->contentsRect())).center().toPoint();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, stopMotion);
    ASSERT_TRUE(StopMotionSession::instance().isWorkspaceActive());
    EXPECT_TRUE(hint->text().isEmpty()) << hint->text().toStdString();
    EXPECT_TRUE(hint->toolTip().isEmpty());
}

TEST(Workspaces, TheSwitchAndExportSitOnceAtTheTopInEveryWorkspace)
{
    MainWindow window;
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/tabs.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));
    window.restoreWorkspaceModeFromSettings();

    auto* cluster = window.findChild<QWidget*>(QStringLiteral("TitleBarRightCluster"));
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    auto* exportButton = window.findChild<QWidget*>(QStringLiteral("TitleBarExportButton"));
    ASSERT_TRUE(cluster && toggle && exportButton);
    auto* frameLayout = qobject_cast<QVBoxLayout*>(cluster->parentWidget()->layout());
    ASSERT_NE(frameLayout, nullptr);
    auto* stack = window.findChild<QWidget*>(QStringLiteral("WorkspaceStack"));
    ASSERT_NE(stack, nullptr);
    const auto expectAtTheTop = [&](int segment) {
        EXPECT_EQ(toggle->currentIndex(), segment);
        EXPECT_TRUE(cluster->isVisible());
        EXPECT_TRUE(exportButton->isVisible());
        EXPECT_EQ(frameLayout->indexOf(cluster), 0);
        int placed = 0;
        for (int i = 0; i < frameLayout->count(); ++i)
            placed += frameLayout->itemAt(i)->widget() == cluster ? 1 : 0;
        EXPECT_EQ(placed, 1);
        EXPECT_LE(cluster->mapTo(&window, QPoint(0, cluster->height())).y(),
                  stack->mapTo(&window, QPoint(0, 0)).y());
    };
    expectAtTheTop(0);
    // Character, Stop Motion, then back to Animation, as a person clicks them.
    for (const int segment : {1, 2, 0}) {
        SCOPED_TRACE(segment);
        const QPoint centre =
            toggle->segmentRect(segment, QRectF(toggle->contentsRect())).center().toPoint();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, centre);
        ASSERT_EQ(window.workspaceMode(), window.workspaceModeFromTab(segment));
        expectAtTheTop(segment);
    }
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectAtTheTop(0);
}

TEST(Workspaces, StopMotionInAnUntitledProjectWithTheSaveCancelledRevertsToAnimation)
{
    WorkspaceWriteCountingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setKeyframeCaddyVisible(true);
    ASSERT_TRUE(window.keyframeCaddyPanel()->isVisible());
    window.workspaceWrites = 0;
    vktest::userMessages().fileAnswers.clear(); // Save As cancelled

    window.setWorkspaceMode(MainWindow::StopMotion);

    EXPECT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_EQ(window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"))->currentIndex(),
              0);
    for (const char* id : kStopMotionCommands)
        EXPECT_FALSE(cmd(id)->isEnabled()) << id;
    EXPECT_TRUE(cmd("motion_path_panel_toggle")->isEnabled());
    EXPECT_TRUE(window.keyframeCaddyPanel()->isVisible());
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("caddy/visible")));
    EXPECT_EQ(window.workspaceWrites, 0);
    // Save As was offered at once, then the user was told why the workspace did not open.
    const auto& shown = vktest::userMessages().shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(shown[1].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(shown[1].title, "Stop Motion Needs a Saved Project");
}

// Mended: picked while the scene played, the switch told the person they stay in Animation, and
// a Save As opened by itself once the run had ended.
TEST(Workspaces, PickingStopMotionInAnUntitledProjectWhilePlayingStopsAndOnlyExplains)
{
    WorkspaceWriteCountingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& director = Director::instance();
    director.layers.resize(1);
    director.activeLayer = 0;
    director.layers[0].frames[0] = Frame();
    director.layers[0].frames[8] = Frame();
    director.setPlayheadAt(0, true, false);
    vktest::userMessages().clear();
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);

    bool picked = false;
    bool playingAfterPick = true;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!director.inPlayLoop)
            return;
        if (!picked) {
            picked = true;
            pickWorkspaceSegment(toggle, 2);
            playingAfterPick = director.playing;
            return;
        }
        vktest::clock().advance(1000 / 12 + 1);
    });
    turn.start();
    director.togglePlay();
    turn.stop();
    QCoreApplication::processEvents();

    ASSERT_TRUE(picked);
    EXPECT_FALSE(playingAfterPick) << "the pick stopped playback";
    EXPECT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_EQ(toggle->currentIndex(), 0);
    const auto& shown = vktest::userMessages().shown;
    ASSERT_EQ(shown.size(), 1u) << "no Save As opened after the refusal";
    EXPECT_EQ(shown[0].kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(shown[0].title, "Stop Motion Needs a Saved Project");
}

TEST(Workspaces, ASavedProjectEntersStopMotionAndTheModeIsWrittenOnlyOnAChange)
{
    WorkspaceWriteCountingWindow window;
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.workspaceWrites = 0;
    window.setWorkspaceMode(MainWindow::StopMotion);
    EXPECT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    for (const char* id : kStopMotionCommands)
        EXPECT_TRUE(cmd(id)->isEnabled()) << id;
    EXPECT_FALSE(cmd("motion_path_panel_toggle")->isEnabled());
    EXPECT_EQ(window.workspaceWrites, 1);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("workspace/mode")), 1);
    window.setWorkspaceMode(MainWindow::StopMotion);
    EXPECT_EQ(window.workspaceWrites, 1);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(Workspaces, TheCharacterWorkspaceSwapsCameraAndClipHandlesAndHidesTheSoundTab)
{
    MainWindow window;
    Director& director = Director::instance();
    Properties* properties = window.propertiesPanel();
    ASSERT_TRUE(available("camera_tool"));
    ASSERT_FALSE(available("handles_tool"));

    // Two scene layers, so that the first two layer switches exist on the scene.
    while (director.layers.size() < 2)
        director.addContentLayer();
    ASSERT_TRUE(available("layer1"));
    cmd("camera_tool")->trigger();
    ASSERT_EQ(director.currentTool, 7);
    window.setWorkspaceMode(MainWindow::Character);
    EXPECT_FALSE(available("camera_tool"));
    EXPECT_TRUE(available("handles_tool"));
    // No switch between scene layers, also after a command that refreshes the views.
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh ? "after a refresh" : "on entering");
        for (const char* id : {"layer0", "layer1", "layer2"})
            EXPECT_FALSE(available(id)) << id;
        cmd("rule_of_thirds")->trigger();
    }
    EXPECT_FALSE(available("create_group"));
    EXPECT_TRUE(available("new_blank_clip"));
    EXPECT_FALSE(properties->soundPanelAvailable());
    EXPECT_EQ(director.currentTool, 0); // the camera gave way to the move tool
    // The tool bar a person clicks shows the same swap.
    Toolbar* bar = window.toolBarWidget();
    ASSERT_TRUE(bar && bar->clipHandlesButton && bar->cameraButton);
    EXPECT_FALSE(bar->cameraButton->isVisibleTo(bar));
    ASSERT_TRUE(bar->clipHandlesButton->isVisibleTo(bar));
    ASSERT_TRUE(bar->clipHandlesButton->isEnabled());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(bar->clipHandlesButton, Qt::LeftButton);
    ASSERT_EQ(director.currentTool, 18);
    window.setWorkspaceMode(MainWindow::Animation);
    EXPECT_TRUE(available("camera_tool"));
    EXPECT_FALSE(available("handles_tool"));
    EXPECT_TRUE(bar->cameraButton->isVisibleTo(bar));
    EXPECT_FALSE(bar->clipHandlesButton->isVisibleTo(bar));
    EXPECT_TRUE(available("create_group"));
    EXPECT_TRUE(properties->soundPanelAvailable());
    EXPECT_EQ(director.currentTool, 0);
    // The scene's two layers have their switches again, and no more.
    EXPECT_TRUE(available("layer0"));
    EXPECT_TRUE(available("layer1"));
    EXPECT_FALSE(available("layer2"));
}

TEST(Workspaces, LeavingTheCharacterWorkspaceWhileEditingAClipFinishesTheEditFirst)
{
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Properties* properties = window.propertiesPanel();
    ASSERT_TRUE(properties && properties->tabBar());
    // The Sound tab a person sees is the second tab of the side panel.
    const auto soundTabShown = [&] {
        return properties->soundPanelAvailable() && properties->tabBar()->isTabVisible(1);
    };
    window.setWorkspaceMode(MainWindow::Character);
    Director& director = Director::instance();
    ASSERT_FALSE(director.layers.empty());
    // A clip opened from the part's stage, as a person opens one.
    const int clipId = director.getNextGroupId();
    Group clip;
    clip.id = clipId;
    clip.layers.emplace_back();
    clip.layers.back().frames[0] = Frame();
    director.groups.push_back(clip);
    director.beginEditMovieClipGroup(clipId, -1);
    ASSERT_TRUE(director.editingClip);
    EXPECT_FALSE(soundTabShown());

    // Leaving through the workspace switch finishes the clip edit with the workspace, so the
    // scene is back and its Sound tab with it.
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_TRUE(toggle && toggle->isVisible());
    pickWorkspaceSegment(toggle, 0);
    ASSERT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_FALSE(director.editingClip);
    EXPECT_FALSE(director.characterWorkspaceActive);
    EXPECT_TRUE(soundTabShown());

    // The chrome switched off while a clip is still being edited leaves the tab to the clip
    // edit, which hides it until the scene is back.
    director.beginEditMovieClipGroup(clipId, -1);
    ASSERT_TRUE(director.editingClip);
    EXPECT_FALSE(soundTabShown());
    window.setCharacterWorkspaceChrome(false);
    EXPECT_FALSE(soundTabShown());
    // The clip edit keeps the scene's layer switches away, also after a command that refreshes
    // the views.
    EXPECT_FALSE(available("layer0"));
    cmd("rule_of_thirds")->trigger();
    EXPECT_FALSE(available("layer0"));
}

TEST(Workspaces, AClipEditEndedInTheCharacterWorkspaceKeepsThatWorkspacesChrome)
{
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Toolbar* bar = window.toolBarWidget();
    ASSERT_TRUE(bar && bar->cameraButton && bar->clipHandlesButton);
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_TRUE(toggle);
    // Three scene layers: every layer switch exists on the scene.
    Director& director = Director::instance();
    while (director.layers.size() < 3)
        director.addContentLayer();
    pickWorkspaceSegment(toggle, 1);
    ASSERT_EQ(window.workspaceMode(), MainWindow::Character);

    // A clip opened from the part's stage, as a person opens one.
    const int clipId = director.getNextGroupId();
    Group clip;
    clip.id = clipId;
    clip.layers.emplace_back();
    clip.layers.back().frames[0] = Frame();
    director.groups.push_back(clip);
    director.beginEditMovieClipGroup(clipId, -1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(director.editingClip);
    EXPECT_FALSE(bar->cameraButton->isVisibleTo(bar));
    const Properties::Controls& c = window.propertiesPanel()->controls();
    ASSERT_TRUE(c.finishClipEdit->isVisible());
    QTest::mouseClick(c.finishClipEdit, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(director.editingClip);
    // The Sound tab a person sees is the second tab of the side panel.
    Properties* properties = window.propertiesPanel();
    const auto soundTabShown = [&] {
        return properties->soundPanelAvailable() && properties->tabBar()->isTabVisible(1);
    };

    // Still the character workspace: no camera, no moves between scene layers, no clips made
    // from scene frames, no sound tab.
    EXPECT_FALSE(soundTabShown());
    constexpr const char* kSceneOnly[] = {
        "camera_tool",         "layer0",         "layer1",         "layer2",
        "move_to_layer1",      "move_to_layer2", "move_to_layer3", "frame_range_movie_clip",
        "all_frame_movie_clip"};
    EXPECT_FALSE(bar->cameraButton->isVisibleTo(bar));
    EXPECT_TRUE(bar->clipHandlesButton->isVisibleTo(bar));
    for (const char* id : kSceneOnly)
        EXPECT_FALSE(available(id)) << id;

    // Back in the animation workspace they all return.
    pickWorkspaceSegment(toggle, 0);
    ASSERT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_TRUE(bar->cameraButton->isVisibleTo(bar));
    for (const char* id : kSceneOnly)
        EXPECT_TRUE(available(id)) << id;
    EXPECT_TRUE(soundTabShown());
}

TEST(Workspaces, ProjectsWithoutAStopMotionLayerLeaveStopMotion)
{
    MainWindow window;
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    // Entering made the single empty layer the stop-motion layer; the project now in its place
    // has none.
    Director& d = Director::instance();
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].role, 1);
    d.layers[0].role = 0;
    window.syncWorkspaceModeForLoadedProject();
    EXPECT_EQ(window.workspaceMode(), MainWindow::Animation);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("workspace/mode")), 0);

    window.setWorkspaceMode(MainWindow::Character);
    window.syncWorkspaceModeForLoadedProject();
    EXPECT_EQ(window.workspaceMode(), MainWindow::Character);
}

TEST(Workspaces, SwitchingThroughTheToggleKeepsTheWindowsSize)
{
    // Stop motion stores its captures beside the project: the project is a saved one.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isVisible());
    const auto pick = [&](int segment) {
        pickWorkspaceSegment(toggle, segment);
        // The layout settles on the next turns (the dock splitter is sized again on a timer).
        QTest::qWait(50);
    };
    const QSize size(1280, 800);
    ASSERT_EQ(window.size(), size);
    const struct
    {
        int segment;
        int mode;
        const char* name;
    } workspaces[] = {{1, MainWindow::Character, "character"},
                      {2, MainWindow::StopMotion, "stop motion"}};
    for (const auto& w : workspaces) {
        SCOPED_TRACE(w.name);
        pick(w.segment);
        ASSERT_EQ(window.workspaceMode(), w.mode);
        EXPECT_EQ(window.width(), size.width());
        EXPECT_EQ(window.height(), size.height());
        pick(0);
        ASSERT_EQ(window.workspaceMode(), MainWindow::Animation);
        EXPECT_EQ(window.width(), size.width());
        EXPECT_EQ(window.height(), size.height());
    }
}

TEST(Docking, AFramePickerBesideANarrowCanvasSlotGetsFiftyPixels)
{
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSplitter* dock = window.dockSplitterWidget();
    // Only the canvas slot and the properties panel: the Morphs panel floats.
    window.floatMorphsPanel();
    ASSERT_EQ(dock->count(), 2);
    // The canvas slot's own minimum (the playback controls' width) would keep it wider.
    window.animationViewerSlotWidget()->setMinimumWidth(1);
    const int total = dock->sizes()[0] + dock->sizes()[1];
    dock->setSizes({140, total - 140});
    ASSERT_EQ(dock->sizes()[0], 140);
    window.setSettingValue(QStringLiteral("caddy/dockedwidth"), 220);

    window.dockKeyframeCaddy();
    window.setKeyframeCaddyVisible(true);

    const int index = dock->indexOf(window.keyframeCaddyPanel());
    ASSERT_EQ(index, 1);
    // The splitter lays the shown panel out on the next turn of the event loop. The cap is 50
    // pixels unless the panel's own minimum width is larger.
    const int floor = std::max(50, window.keyframeCaddyPanel()->minimumWidth());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->sizes()[index] == floor; }, 2000));
    EXPECT_GE(dock->sizes()[0], 50);
}

TEST(Docking, ADockedPanelGoesBetweenTheCharacterColumnAndTheProperties)
{
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setWorkspaceMode(MainWindow::Character);
    QSplitter* dock = window.dockSplitterWidget();
    ASSERT_EQ(dock->indexOf(window.characterDesignColumnWidget()), 1);

    window.dockKeyframeCaddy();
    EXPECT_EQ(dock->indexOf(window.keyframeCaddyPanel()), 2);
    EXPECT_EQ(dock->indexOf(window.propertiesPanel()), 3);
    EXPECT_TRUE(window.getSettingValueBool(QStringLiteral("caddy/docked")));
}

namespace {

// The frame picker's header button that carries the tool tip, among its visible buttons.
QToolButton* shownHeaderButton(QWidget* panel, const QString& toolTip)
{
    for (QToolButton* button : panel->findChildren<QToolButton*>())
        if (button->toolTip() == toolTip && button->isVisibleTo(panel))
            return button;
    return nullptr;
}

} // namespace

// Docked, the frame picker offers its options menu (Float Panel, Close); floating, the button
// that docks it.
TEST(Docking, TheFramePickerHeaderFollowsWhereThePanelIs)
{
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSplitter* dock = window.dockSplitterWidget();
    KeyframeCaddyPanel* panel = window.keyframeCaddyPanel();
    ASSERT_TRUE(dock && panel);
    const QString dockTip = QStringLiteral("Dock this panel");
    const QString menuTip = QStringLiteral("Panel options");
    const QVariant storedPlace = window.settingsStore()->value(QStringLiteral("caddy/docked"));

    window.settingsStore()->setValue(QStringLiteral("caddy/docked"), false);
    window.restoreKeyframeCaddyState();
    window.setKeyframeCaddyVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    ASSERT_TRUE(panel->isWindow());
    QToolButton* dockButton = shownHeaderButton(panel, dockTip);
    ASSERT_NE(dockButton, nullptr);
    EXPECT_EQ(shownHeaderButton(panel, menuTip), nullptr);

    QTest::mouseClick(dockButton, Qt::LeftButton);
    ASSERT_GE(dock->indexOf(panel), 0);
    EXPECT_TRUE(panel->isDocked());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(shownHeaderButton(panel, dockTip), nullptr);
    QToolButton* menuButton = shownHeaderButton(panel, menuTip);
    ASSERT_NE(menuButton, nullptr);
    EXPECT_EQ(menuButton->objectName(), QStringLiteral("PanelMenuButton"));
    ASSERT_NE(menuButton->menu(), nullptr);
    QStringList entries;
    QAction* floatEntry = nullptr;
    for (QAction* action : menuButton->menu()->actions()) {
        entries << action->text();
        if (action->text() == QStringLiteral("Float Panel"))
            floatEntry = action;
    }
    EXPECT_EQ(entries, QStringList({QStringLiteral("Float Panel"), QStringLiteral("Close")}));
    ASSERT_NE(floatEntry, nullptr);

    floatEntry->trigger();
    EXPECT_EQ(dock->indexOf(panel), -1);
    EXPECT_TRUE(panel->isWindow());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(panel->isDocked());
    EXPECT_NE(shownHeaderButton(panel, dockTip), nullptr);
    EXPECT_EQ(shownHeaderButton(panel, menuTip), nullptr);

    // At the next start the stored place brings the docked header with it.
    window.settingsStore()->setValue(QStringLiteral("caddy/docked"), true);
    window.restoreKeyframeCaddyState();
    ASSERT_GE(dock->indexOf(panel), 0);
    EXPECT_NE(shownHeaderButton(panel, menuTip), nullptr);
    EXPECT_EQ(shownHeaderButton(panel, dockTip), nullptr);
    window.setKeyframeCaddyVisible(false);
    if (storedPlace.isValid())
        window.settingsStore()->setValue(QStringLiteral("caddy/docked"), storedPlace);
    else
        window.settingsStore()->remove(QStringLiteral("caddy/docked"));
}

namespace {

void putKeys(Director& director, std::initializer_list<int> frames)
{
    director.layers.resize(1);
    director.activeLayer = 0;
    director.layers[0].frames.clear();
    for (int frame : frames)
        director.layers[0].frames[frame];
}

} // namespace

TEST(TimelineForm, TheClassicTimelineRefusesWhatItCannotShow)
{
    const QString layers = QStringLiteral(
        "The classic timeline does not support multiple layers.\nRemove all layers except one "
        "before switching.");
    const QString diamonds = QStringLiteral(
        "This scene has clip changes placed between keyframes (shown as diamonds on the advanced "
        "timeline).\n\nThe classic timeline can't display those. Remove them, or turn them into "
        "full keyframes, before switching.");
    const QString offKey = QStringLiteral(
        "One or more camera, sound, background, FX, or wind properties are set on frames that "
        "don't align with a keyframe.\n\nMove or remove those properties before switching to the "
        "classic timeline.");
    struct Case
    {
        const char* name;
        std::function<void(Director&)> arrange;
        QString refusal; // empty: switched
    };
    const Case cases[] = {
        {"two layers", [](Director& d) { d.layers.resize(2); }, layers},
        {"a clip-only change", [](Director& d) { d.layers[0].frames[5].clipOnlyChange = true; },
         diamonds},
        {"a camera key off the keyframes", [](Director& d) { d.sceneKeys.cameraAt(5); }, offKey},
        {"a camera key on a keyframe", [](Director& d) { d.sceneKeys.cameraAt(10); }, {}},
        {"a plain white background off the keyframes",
         [](Director& d) { d.sceneKeys.backgroundAt(5).paint = GradientData(QColor(Qt::white)); },
         {}},
        {"a black background off the keyframes",
         [](Director& d) { d.sceneKeys.backgroundAt(5).paint = GradientData(QColor(Qt::black)); },
         offKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow window;
        Director& director = Director::instance();
        putKeys(director, {0, 10});
        director.sceneKeys = PropKeyframeStore();
        c.arrange(director);
        vktest::userMessages().clear();

        const bool switched = window.applyAdvancedTimelineMode(false, true);

        EXPECT_EQ(switched, c.refusal.isEmpty());
        EXPECT_EQ(window.timelineWidget()->isAdvancedMode(), !c.refusal.isEmpty());
        EXPECT_EQ(cmd("advanced_timeline")->isChecked(), !c.refusal.isEmpty());
        const auto& shown = vktest::userMessages().shown;
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, QStringLiteral("Cannot switch to Classic Timeline"));
            EXPECT_EQ(shown[0].text, c.refusal);
        }
    }
}

TEST(TimelineForm, TheClassicTimelineMovesThePlayheadOntoTheNearestKeyframe)
{
    struct Case
    {
        int playhead;
        int expected;
    };
    // Keys at 0 and 10: a tie keeps the earlier one; past the last key goes back to it.
    for (const Case c : {Case{5, 0}, Case{6, 10}, Case{14, 10}, Case{10, 10}, Case{4, 0}}) {
        SCOPED_TRACE(c.playhead);
        MainWindow window;
        Director& director = Director::instance();
        putKeys(director, {0, 10});
        director.playhead = c.playhead;
        ASSERT_TRUE(window.applyAdvancedTimelineMode(false, true));
        EXPECT_EQ(director.playhead, c.expected);
        // A settled move, as a click on the frame: no scrub left running (which would drop the
        // onion skins and pause the stop-motion live view).
        EXPECT_FALSE(director.scrubbing);
    }
}

// Frames chosen by a drag along the advanced timeline stay chosen when the switch to the classic
// form moves the playhead onto the nearer key: the move goes to the key as the strip's own steps
// do.
TEST(TimelineForm, TheMoveOntoTheNearestKeyKeepsTheFramesDraggedOver)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& director = Director::instance();
    putKeys(director, {0, 4, 10});
    QAction* advanced = cmd("advanced_timeline");
    ASSERT_NE(advanced, nullptr);
    if (!advanced->isChecked())
        advanced->trigger();
    ASSERT_TRUE(advanced->isChecked());
    AdvancedTimeline* timeline = window.timelineWidget()->advancedTimelineWidget();
    timeline->refresh();
    ATTrackContent* track = timeline->trackContent();
    const std::vector<TimelineRow> rows = timelineRows(timeline);
    int row = -1;
    for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
        if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == 0)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    const auto send = [&](QEvent::Type type, int frame, Qt::MouseButtons buttons) {
        const int w = timelineFrameWidth();
        const QPointF pos(frame * w + w / 2, row * kTimelineRowHeight + 10);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, track->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(track, &event);
    };
    // From frame 6, between the second and the third key, back to the first: the playhead stays
    // where the drag began.
    send(QEvent::MouseButtonPress, 6, Qt::LeftButton);
    send(QEvent::MouseMove, 3, Qt::LeftButton);
    send(QEvent::MouseMove, 0, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 0, Qt::NoButton);
    ASSERT_EQ(director.playhead, 6);
    ASSERT_EQ(director.selectedFrames, (std::vector<int>{0, 4}));

    advanced->trigger();
    ASSERT_FALSE(advanced->isChecked());
    EXPECT_EQ(director.playhead, 4) << "2 frames back, against 4 on";
    EXPECT_EQ(director.selectedFrames, (std::vector<int>{0, 4}));
}

// Every open checks the classic form against the opened scene, as the start-up dialog's does: a
// file of two layers opened from the menu or the recent list comes up in the advanced form, with
// the reason.
TEST(TimelineForm, AnOpenedSceneTheClassicFormCannotShowComesUpAdvanced)
{
    MainWindow window;
    Director& director = Director::instance();
    putKeys(director, {0, 10});
    director.layers.resize(2);
    director.layers[1].frames[0];
    const QString path = vktest::testTempDir() + QStringLiteral("/two-layers.vkproj");
    ASSERT_TRUE(director.saveProjectTo(path));
    director.clearProject(640, 480);
    ASSERT_TRUE(window.applyAdvancedTimelineMode(false, true));
    vktest::userMessages().clear();

    ASSERT_TRUE(director.openProject(path));
    EXPECT_TRUE(window.timelineWidget()->isAdvancedMode());
    EXPECT_TRUE(cmd("advanced_timeline")->isChecked());
    const auto& shown = vktest::userMessages().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Cannot switch to Classic Timeline"));

    // A one-layer scene keeps the form the person chose.
    putKeys(director, {0, 10});
    director.sceneKeys = PropKeyframeStore();
    const QString single = vktest::testTempDir() + QStringLiteral("/one-layer.vkproj");
    ASSERT_TRUE(director.saveProjectTo(single));
    ASSERT_TRUE(window.applyAdvancedTimelineMode(false, true));
    director.sceneModified = false;
    director.clearProject(640, 480);
    ASSERT_TRUE(director.openProject(single));
    EXPECT_FALSE(window.timelineWidget()->isAdvancedMode());
}

class TimelineHeights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1200, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The advanced timeline grows no taller than its rows: give it enough of them for the
        // heights dragged below.
        Director::instance().layers.resize(20);
        window.timelineWidget()->advancedTimelineWidget()->refresh();
        ASSERT_TRUE(window.applyAdvancedTimelineMode(true, true));
        splitter = window.timelineSplitterWidget();
        total = splitter->sizes()[0] + splitter->sizes()[1];
        ASSERT_GT(total, 600);
    }
    // The user drags the timeline to a height.
    void drag(int height)
    {
        splitter->setSizes({total - height, height});
        emit splitter->splitterMoved(total - height, 1);
    }
    int height() const { return splitter->sizes()[1]; }

    MainWindow window;
    QSplitter* splitter = nullptr;
    int total = 0;
};

TEST_F(TimelineHeights, EachWorkspaceKeepsItsOwnHeight)
{
    // The character workspace shows a part's clip: it gets as many rows as the scene.
    Director& director = Director::instance();
    Group tall;
    tall.id = director.getNextGroupId();
    tall.layers.resize(20);
    for (Layer& layer : tall.layers)
        layer.frames[0] = Frame();
    director.groups.push_back(tall);
    Character character;
    character.id = 1;
    character.name = QStringLiteral("Character 1");
    CharacterPart part;
    part.groupId = tall.id;
    part.name = QStringLiteral("Tall");
    character.parts = {part};
    character.activePart = 0;
    director.characters = {character};
    director.activeCharacterId = 1;
    drag(300);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/advancedheight")), 300);
    // First entry with no character height stored: the animation height.
    window.setWorkspaceMode(MainWindow::Character);
    EXPECT_EQ(height(), 300);
    drag(200);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/characterheight")), 200);
    window.setWorkspaceMode(MainWindow::Animation);
    EXPECT_EQ(height(), 300);
    window.setWorkspaceMode(MainWindow::Character);
    EXPECT_EQ(height(), 200);

    // A height the timeline took without a drag (nothing stored it) is kept by the switch away.
    window.setWorkspaceMode(MainWindow::Animation);
    splitter->setSizes({total - 350, 350});
    ASSERT_EQ(height(), 350);
    window.setWorkspaceMode(MainWindow::Character);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/advancedheight")), 350);
    window.setWorkspaceMode(MainWindow::Animation);
    EXPECT_EQ(height(), 350);
}

TEST_F(TimelineHeights, DragsWhileAClipIsEditedAreNotKeptAndClosingRestoresTheHeight)
{
    drag(280);
    Director& director = Director::instance();
    Group clip;
    clip.id = 1;
    director.groups.push_back(clip);
    director.beginEditMovieClipGroup(1);
    EXPECT_FALSE(available("camera_tool"));
    drag(400);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/advancedheight")), 280);
    EXPECT_EQ(window.rememberedAdvancedTimelineHeight(), 280);
    director.finalizeEditGroup();
    EXPECT_TRUE(available("camera_tool"));
    window.fitTimelineSplitterToContent();
    EXPECT_EQ(height(), 280);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/advancedheight")), 280);
}

TEST_F(TimelineHeights, TheContentFitCutsATooTallTimelineAndStoresTheCut)
{
    // The timeline's maximum height is what its content needs.
    window.timelineWidget()->setMaximumHeight(320);
    const int content = window.timelineWidget()->maximumHeight();
    ASSERT_LT(content, total);
    splitter->setSizes({0, total});
    window.fitTimelineSplitterToContent();
    EXPECT_EQ(height(), content);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/advancedheight")), content);
}

// The person closes a layer's effect rows with its expander in the layer column: the timeline,
// now needing less, shrinks to its rows and that height is kept.
TEST_F(TimelineHeights, ClosingEffectRowsInTheColumnShrinksTheTimelineAndKeepsTheHeight)
{
    Director& director = Director::instance();
    director.layers.resize(2);
    for (Layer& layer : director.layers)
        layer.frames[0] = Frame();
    for (int i = 0; i < 12; ++i)
        director.layers[0].layerFxKeyframes[0].fxStack.push_back(FigureFx{});
    AdvancedTimeline* timeline = window.timelineWidget()->advancedTimelineWidget();
    timeline->setLayerFxTimelineExpanded(0, true);
    const int open = window.timelineWidget()->maximumHeight();
    ASSERT_GT(open, 400);
    drag(400);
    ASSERT_EQ(height(), 400);

    const std::vector<TimelineRow> rows = timelineRows(timeline);
    int row = -1;
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[std::size_t(r)].kind == TimelineRowKind::Layer && rows[std::size_t(r)].layer == 0)
            row = r;
    ASSERT_GE(row, 0);
    ATLayerPanel* column = timeline->layerPanel();
    const QRect expander = column->expanderRect(row, rows[std::size_t(row)]);
    ASSERT_TRUE(expander.isValid());
    QTest::mouseClick(column, Qt::LeftButton, {}, expander.center());
    QCoreApplication::processEvents();
    ASSERT_FALSE(timeline->isLayerFxTimelineExpanded(0));
    // The rows left, the ruler and the horizontal bar.
    const int closed = kTimelineRowHeight * timelineRowCount(timeline) + 22 +
                       timeline->trackScrollArea()->horizontalScrollBar()->sizeHint().height();
    ASSERT_LT(closed, 400);
    EXPECT_EQ(window.timelineWidget()->maximumHeight(), closed);
    EXPECT_EQ(height(), closed);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("timeline/advancedheight")), closed);
}

TEST_F(TimelineHeights, TheClassicFormHasItsFixedHeightAndNoHandle)
{
    drag(300);
    ASSERT_TRUE(window.applyAdvancedTimelineMode(false, false));
    EXPECT_EQ(height(), window.timelineWidget()->minimumHeight());
    EXPECT_FALSE(splitter->handle(1)->isEnabled());
}
