// The window's keyboard routing: the pan that lasts while its key is held, keys that stay with
// text fields, and ripple delete from anywhere but a text field.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/stop_motion.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/edit/edit_dispatch.h"
#include "model/scene_fx.h"
#include "panels/top_bar.h"
#include "seams/manual_clock.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_session.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

class SpringPan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cmdtest::showActive(window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        viewer->setFocus();
        registeredCommand("draw_tool")->trigger();
        ASSERT_EQ(director().currentTool, 4);
    }

    static Director& director() { return Director::instance(); }
    void pressZ(bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"),
                        autoRepeat);
        QApplication::sendEvent(viewer, &press);
    }
    void releaseKey(int key = Qt::Key_Z, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString());
        QApplication::sendEvent(viewer, &release);
    }

    MainWindow window;
    Viewer* viewer = nullptr;
};

TEST_F(SpringPan, AShortTapKeepsThePanTool)
{
    pressZ();
    EXPECT_EQ(director().currentTool, 8);
    EXPECT_TRUE(window.springLoadedPanActive());
    vktest::clock().advance(249);
    releaseKey();
    EXPECT_EQ(director().currentTool, 8);
    EXPECT_FALSE(window.springLoadedPanActive());
    EXPECT_TRUE(registeredCommand("pan_tool")->isChecked());
}

TEST_F(SpringPan, AHoldOfAQuarterSecondReturnsToThePreviousTool)
{
    pressZ();
    vktest::clock().advance(250);
    releaseKey();
    EXPECT_EQ(director().currentTool, 4);
    EXPECT_TRUE(registeredCommand("draw_tool")->isChecked());
    EXPECT_FALSE(registeredCommand("pan_tool")->isChecked());
}

TEST_F(SpringPan, AClickDuringAShortHoldCountsAsUse)
{
    pressZ();
    QTest::mouseClick(viewer, Qt::LeftButton);
    vktest::clock().advance(10);
    releaseKey();
    EXPECT_EQ(director().currentTool, 4);
}

TEST_F(SpringPan, ReleasedWithTheButtonDownItPansOnUntilTheButtonIsUp)
{
    pressZ();
    QTest::mousePress(viewer, Qt::LeftButton);
    ASSERT_NE(QApplication::mouseButtons(), Qt::NoButton);
    releaseKey();
    EXPECT_EQ(director().currentTool, 8);
    QTest::mouseRelease(viewer, Qt::LeftButton);
    EXPECT_EQ(director().currentTool, 4);
    EXPECT_FALSE(window.springLoadedPanActive());
}

TEST_F(SpringPan, RepeatsStartNothingAndAChangedModifierStillEndsIt)
{
    pressZ();
    vktest::clock().advance(300);
    pressZ(true);
    pressZ(true);
    EXPECT_TRUE(window.springLoadedPanActive());
    // Shift went down meanwhile: the release no longer matches the shortcut, but the key does.
    releaseKey(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_FALSE(window.springLoadedPanActive());
    EXPECT_EQ(director().currentTool, 4);
}

TEST_F(SpringPan, AnotherToolChosenDuringTheHoldCancelsItWithoutRestoring)
{
    pressZ();
    registeredCommand("eraser_tool")->trigger();
    vktest::clock().advance(400);
    releaseKey();
    EXPECT_EQ(director().currentTool, 12);
    EXPECT_FALSE(window.springLoadedPanActive());
}

TEST_F(SpringPan, ThePanToolChosenOnPurposeStays)
{
    registeredCommand("pan_tool")->trigger();
    pressZ();
    vktest::clock().advance(400);
    releaseKey();
    EXPECT_EQ(director().currentTool, 8);
}

TEST_F(SpringPan, ZInATextFieldTypes)
{
    auto* field = new QLineEdit(&window);
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z);
    EXPECT_EQ(field->text(), QStringLiteral("z"));
    EXPECT_EQ(director().currentTool, 4);
    EXPECT_FALSE(window.springLoadedPanActive());
}

// The pan key let go after a click moved the focus into a field during the hold still ends the
// pan: the tool from before comes back, and a later tap of the key starts a pan of its own.
TEST_F(SpringPan, ReleasedWhileAFieldHasTheFocusItStillEnds)
{
    ASSERT_TRUE(cmdtest::showActive(window));
    auto* field = new QLineEdit(&window);
    field->show();
    viewer->setFocus();
    QTest::keyPress(window.windowHandle(), Qt::Key_Z);
    ASSERT_TRUE(window.springLoadedPanActive());
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    vktest::clock().advance(300);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Z);
    EXPECT_FALSE(window.springLoadedPanActive());
    EXPECT_EQ(director().currentTool, 4);
    EXPECT_TRUE(field->text().isEmpty());

    registeredCommand("eraser_tool")->trigger();
    viewer->setFocus();
    QTest::keyPress(window.windowHandle(), Qt::Key_Z);
    EXPECT_EQ(director().currentTool, 8);
    vktest::clock().advance(300);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Z);
    EXPECT_EQ(director().currentTool, 12) << "back to the tool from before this hold";
}

TEST(KeyRouting, ShiftBackspaceRipplesFromTheCanvasButNotFromATextField)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    QAction* ripple = registeredCommand("ripple_delete");
    ASSERT_NE(ripple, nullptr);
    auto* field = new QLineEdit(&window);
    field->show();

    struct Case
    {
        const char* name;
        QObject* target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    const Case cases[] = {
        {"canvas, backspace", window.viewerWidget(), Qt::Key_Backspace, Qt::ShiftModifier, 1},
        {"canvas, delete", window.viewerWidget(), Qt::Key_Delete, Qt::ShiftModifier, 1},
        {"canvas, with control", window.viewerWidget(), Qt::Key_Backspace,
         Qt::ShiftModifier | Qt::ControlModifier, 0},
        {"canvas, without shift", window.viewerWidget(), Qt::Key_Backspace, Qt::NoModifier, 0},
        {"line edit", field, Qt::Key_Backspace, Qt::ShiftModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key press alone, as it reaches the receiver past the shortcut map.
        QSignalSpy triggered(ripple, &QAction::triggered);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(c.target, &press);
        EXPECT_EQ(triggered.count(), c.expected);
        EXPECT_EQ(press.isAccepted() && c.expected == 1, c.expected == 1);
    }
}

// Typed as a person types, through the window: the window sees each key before the focused
// field, and still leaves Shift+Backspace to a text field and Z to a shortcut cell.
TEST(KeyRouting, TypedIntoAFieldThroughTheWindowTheKeysStayTheFields)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    QAction* ripple = registeredCommand("ripple_delete");
    ASSERT_NE(ripple, nullptr);
    auto* field = new QLineEdit(&window);
    field->setText(QStringLiteral("abc"));
    field->show();
    field->setFocus();
    field->setCursorPosition(3);
    QSignalSpy triggered(ripple, &QAction::triggered);
    QTest::keyClick(window.windowHandle(), Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("ab"));

    auto* keys = new QKeySequenceEdit(&window);
    keys->show();
    keys->setFocus();
    const int tool = Director::instance().currentTool;
    QTest::keyClick(window.windowHandle(), Qt::Key_Z);
    EXPECT_EQ(Director::instance().currentTool, tool) << "no pan started";
    EXPECT_EQ(keys->keySequence(), QKeySequence(Qt::Key_Z));
}

TEST(KeyRouting, ArrowsMoveTheZoomPointOnlyWhilePickingOrZoomedInStopMotion)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    auto* field = new QLineEdit(&window);
    field->show();

    // A camera in live view whose first frame (6000 x 4000 coordinates) has arrived.
    auto* sim = new SimulatedEdsBackend;
    Canon camera{std::unique_ptr<EdsBackend>(sim)};
    StopMotion& hub = StopMotion::instance();
    hub.setCanon(&camera);
    ASSERT_EQ(camera.openCameraSession(), eds::kOk);
    hub.liveViewState = 2;
    QImage frame;
    camera.downloadEVFData(frame);
    QDeadlineTimer deadline(10000);
    while (camera.frameDecodePending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(camera.evfCoordinates, QSize(6000, 4000));

    auto press = [&](QObject* target, Qt::Key key) {
        const QPoint before = camera.zoomPoint;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return camera.zoomPoint - before;
    };
    QWidget* canvas = window.viewerWidget();
    // Neither picking nor zoomed: the arrows keep their meaning.
    EXPECT_EQ(press(canvas, Qt::Key_Left), QPoint());

    registeredCommand("stopmotion_pick_focus")->setEnabled(true);
    registeredCommand("stopmotion_pick_focus")->trigger();
    ASSERT_TRUE(camera.isPickingZoomPoint());
    EXPECT_TRUE(registeredCommand("stopmotion_pick_focus")->isChecked());
    canvas->setFocus();
    // Ten view units of 1920 across 6000: about 31 camera units.
    EXPECT_LT(press(canvas, Qt::Key_Left).x(), -25);
    EXPECT_GT(press(canvas, Qt::Key_Right).x(), 25);
    EXPECT_LT(press(canvas, Qt::Key_Up).y(), -25);
    EXPECT_GT(press(canvas, Qt::Key_Down).y(), 25);
    // In a text field they move the cursor, not the zoom point.
    field->setFocus();
    EXPECT_EQ(press(field, Qt::Key_Left), QPoint());

    hub.liveViewState = 0;
    hub.setCanon(&Canon::instance());
    // The stop-motion workspace is left as a person leaves it: the session outlives the window.
    window.setWorkspaceMode(MainWindow::Animation);
}

// The keypad in the Stop Motion workspace: each key reaches its command once when that command
// is enabled, and only the keypad's period switches the high-quality view. (0 and 6 start the
// playback, whose loop would hold the test.)
TEST(KeyRouting, TheKeypadReachesTheStopMotionCommands)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    QWidget* viewer = window.viewerWidget();
    viewer->setFocus();
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Slash, "mute"},
        {Qt::Key_1, "prev_frame"},
        {Qt::Key_2, "next_frame"},
        {Qt::Key_3, "stopmotion_go_live"},
        {Qt::Key_7, "stopmotion_delete_last_capture"},
        {Qt::Key_Enter, "stopmotion_capture"},
    };
    int reached = 0;
    for (const auto& [key, id] : keys) {
        SCOPED_TRACE(id);
        QAction* action = registeredCommand(id);
        ASSERT_NE(action, nullptr);
        QSignalSpy triggered(action, &QAction::triggered);
        const bool enabled = action->isEnabled();
        QTest::keyClick(viewer, key, Qt::KeypadModifier);
        EXPECT_EQ(triggered.count(), enabled ? 1 : 0);
        reached += enabled ? 1 : 0;
    }
    EXPECT_GE(reached, 3) << "mute and the two steps at least";

    QAction* hq = registeredCommand("stopmotion_high_quality");
    ASSERT_NE(hq, nullptr);
    if (hq->isEnabled()) {
        const bool before = hq->isChecked();
        QTest::keyClick(viewer, Qt::Key_Period);
        EXPECT_EQ(hq->isChecked(), before) << "the main keyboard's period";
        QTest::keyClick(viewer, Qt::Key_Period, Qt::KeypadModifier);
        EXPECT_NE(hq->isChecked(), before) << "the keypad's period";
    }
    window.setWorkspaceMode(MainWindow::Animation);
}

TEST(KeyRouting, PlusEqualsAndMinusNudgeTheLineUpOpacityInStopMotion)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    StopMotionCaptureOptions& options = StopMotionSession::instance().captureOptions();
    options.setLineUpOpacity(0.5);
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window.viewerWidget(), key, modifiers);
        return options.lineUpOpacity();
    };
    // Outside the Stop Motion workspace nothing changes.
    EXPECT_DOUBLE_EQ(press(Qt::Key_Plus, Qt::KeypadModifier), 0.5);

    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    window.viewerWidget()->setFocus();
    EXPECT_NEAR(press(Qt::Key_Plus, Qt::KeypadModifier), 0.55, 1e-9);
    EXPECT_NEAR(press(Qt::Key_Equal, Qt::KeypadModifier), 0.60, 1e-9);
    EXPECT_NEAR(press(Qt::Key_Minus, Qt::KeypadModifier), 0.55, 1e-9);
    // The main keyboard's keys nudge it too, in place of the Scale Down and Scale Up commands
    // they are bound to elsewhere; a "+" typed with Shift is not taken.
    QSignalSpy scaledDown(registeredCommand("scale_down"), &QAction::triggered);
    QSignalSpy scaledUp(registeredCommand("scale_up"), &QAction::triggered);
    EXPECT_NEAR(press(Qt::Key_Minus, Qt::NoModifier), 0.50, 1e-9);
    EXPECT_NEAR(press(Qt::Key_Equal, Qt::NoModifier), 0.55, 1e-9);
    EXPECT_EQ(scaledDown.count(), 0);
    EXPECT_EQ(scaledUp.count(), 0);
    EXPECT_NEAR(press(Qt::Key_Plus, Qt::ShiftModifier), 0.55, 1e-9);
    // Repeated nudges stop at the ends.
    for (int i = 0; i < 30; ++i)
        press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(options.lineUpOpacity(), 0.0);
    for (int i = 0; i < 30; ++i)
        press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(options.lineUpOpacity(), 1.0);
    window.setWorkspaceMode(MainWindow::Animation);
    options.setLineUpOpacity(0.3);
}

// A focused segmented toggle takes its own keys: the window's shortcuts on the arrows and Home
// (nudging the selection, going to the first frame) do not fire, and Return picks the next
// segment rather than clicking the toggle.
TEST(KeyRouting, AFocusedSegmentedToggleKeepsItsKeys)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    registeredCommand("move_tool")->trigger();
    QApplication::processEvents();
    SegmentedToggle* move = window.topBarWidget()->moveModeToggle;
    ASSERT_TRUE(move && move->isVisible());
    ASSERT_EQ(move->segmentCount(), 4);
    move->setCurrentIndex(0);
    move->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), move);

    std::vector<std::unique_ptr<QSignalSpy>> shortcuts;
    for (const char* id : {"nudge_small_left", "nudge_small_right", "nudge_small_up",
                           "nudge_small_down", "first_frame"}) {
        QAction* action = registeredCommand(id);
        ASSERT_NE(action, nullptr) << id;
        shortcuts.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    }
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int index;
    } presses[] = {
        {Qt::Key_Right, Qt::NoModifier, 1},     {Qt::Key_Down, Qt::NoModifier, 2},
        {Qt::Key_Left, Qt::NoModifier, 1},      {Qt::Key_Up, Qt::NoModifier, 0},
        {Qt::Key_Up, Qt::NoModifier, 0},        {Qt::Key_End, Qt::NoModifier, 3},
        {Qt::Key_Right, Qt::NoModifier, 3},     {Qt::Key_Return, Qt::NoModifier, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 1}, {Qt::Key_Space, Qt::NoModifier, 2},
        {Qt::Key_Home, Qt::NoModifier, 0},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(QKeySequence(press.key).toString().toStdString());
        QTest::keyClick(move, press.key, press.modifiers);
        EXPECT_EQ(move->currentIndex(), press.index);
        EXPECT_EQ(QApplication::focusWidget(), move);
    }
    for (const auto& spy : shortcuts)
        EXPECT_EQ(spy->count(), 0);

    // Return on the workspace switch moves on to the next workspace.
    auto* workspaces = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_TRUE(workspaces && workspaces->isVisible());
    ASSERT_EQ(workspaces->currentIndex(), 0);
    workspaces->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), workspaces);
    QTest::keyClick(workspaces, Qt::Key_Return);
    EXPECT_EQ(workspaces->currentIndex(), 1);
    EXPECT_EQ(window.workspaceMode(), MainWindow::Character);
    window.setWorkspaceMode(MainWindow::Animation);
}

TEST(KeyRouting, TextEditingFocusLooksThroughTheParents)
{
    QWidget top;
    auto* field = new QLineEdit(&top);
    auto* plain = new QWidget(&top);
    EXPECT_TRUE(MainWindow::isTextEditingFocus(field));
    EXPECT_FALSE(MainWindow::isTextEditingFocus(plain));
    EXPECT_FALSE(MainWindow::isTextEditingFocus(&top));
}

namespace {

// Writes down which dispatch entry points the window's commands reach.
class DispatchEntryRecorder : public EditDispatchCalls
{
public:
    QStringList calls;
    bool refuseLockedCharacterClipEdit() override
    {
        calls << QStringLiteral("refuse");
        return true; // ends either dispatch at once
    }
    bool tryDeleteMotionPath() override
    {
        calls << QStringLiteral("path");
        return false;
    }
    void newFrameAtPlayhead(bool, bool) override { calls << QStringLiteral("atPlayhead"); }
    void newFrame(bool) override { calls << QStringLiteral("newFrame"); }
};

} // namespace

TEST(KeyRouting, DeleteKeysAndNewFrameReachTheirDispatchers)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    window.viewerWidget()->setFocus();
    DispatchEntryRecorder recorder;
    EditDispatchCalls* before = installEditDispatchCalls(&recorder);

    QTest::keyClick(window.viewerWidget(), Qt::Key_Delete);
    EXPECT_EQ(recorder.calls, QStringList({QStringLiteral("path"), QStringLiteral("refuse")}));
    recorder.calls.clear();
    QTest::keyClick(window.viewerWidget(), Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("refuse")});

    recorder.calls.clear();
    window.applyAdvancedTimelineMode(true, false);
    registeredCommand("new_frame")->trigger();
    window.applyAdvancedTimelineMode(false, false);
    registeredCommand("new_frame")->trigger();
    EXPECT_EQ(recorder.calls,
              QStringList({QStringLiteral("atPlayhead"), QStringLiteral("newFrame")}));
    installEditDispatchCalls(before);
}

// An open drop-down list gets its own keys: opened from the keyboard, Down then Return chooses
// the entry below the current one, and Escape closes it choosing nothing; neither moves the
// playhead nor reaches a window shortcut on the way.
TEST(KeyRouting, ReturnChoosesTheHighlightedEntryOfAnOpenDropDownList)
{
    MainWindow window;
    // Wide enough for the tool options bar to show the eraser's options.
    window.resize(1280, 800);
    ASSERT_TRUE(cmdtest::showActive(window));
    registeredCommand("eraser_tool")->trigger();
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("eraserModeCombo"));
    ASSERT_NE(combo, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(combo->isVisible());
    ASSERT_GE(combo->count(), 3);
    combo->setFocus(Qt::TabFocusReason);
    combo->setCurrentIndex(0);
    const int playhead = Director::instance().playhead;

    // The keys as the window system delivers them, to the window that has them: the main
    // window to open the list, then the list's own pop-up window.
    auto press = [](QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
        QApplication::processEvents();
    };
    auto openList = [&] {
        press(combo, Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(combo->view()->isVisible());
        return combo->view();
    };
    QWidget* list = openList();
    press(list, Qt::Key_Down);
    press(list, Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(Director::instance().eraserMode, combo->itemData(1).toInt());

    list = openList();
    press(list, Qt::Key_Down);
    press(list, Qt::Key_Escape);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 1);

    // Enter on the keypad chooses as Return does.
    list = openList();
    press(list, Qt::Key_Down);
    press(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(Director::instance().playhead, playhead);
}

// Escape on the canvas ends a segment pick or lets go of the selected emitter, inside the window
// as on a bare canvas: the window's Cancel command must not take the key first. It does so with
// any tool chosen: the pen tool, which takes every other Escape, must not keep the pick running
// or the emitter selected.
TEST(KeyRouting, EscapeOnTheCanvasDeselectsTheEmitterAndEndsAPick)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleEmitterId = 3;
    d.sceneKeys.fxKeys[0] = {fx};
    const int keptTool = d.currentTool;
    const struct
    {
        const char* name;
        int tool;
    } tools[] = {
        {"the tool the window starts with", keptTool},
        {"the pen", Viewer::kPenTool},
        {"the draw tool", Viewer::kDrawTool},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        d.setActiveTool(t.tool);
        ASSERT_EQ(d.currentTool, t.tool);
        d.setSelectedEmitter(3);
        viewer->setFocus();
        QTest::keyClick(viewer, Qt::Key_Escape);
        EXPECT_EQ(d.selectedEmitterId, -1);

        viewer->startAuraSegmentPick(0);
        ASSERT_TRUE(viewer->auraSegmentPickActive);
        QTest::keyClick(viewer, Qt::Key_Escape);
        EXPECT_FALSE(viewer->auraSegmentPickActive);
        viewer->cancelAuraSegmentPick();
    }
    d.setActiveTool(keptTool);
    d.sceneKeys.fxKeys.clear();
}

// With a menu open the keys are the menu's: Z starts no pan and leaves the tool as it was, and
// once the menu is gone Z pans again.
TEST_F(SpringPan, ZWithAMenuOpenStartsNoPan)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Zoom"));
    menu.popup(viewer->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    // The keys go where a person's go: to the open menu.
    QTest::keyPress(QApplication::activePopupWidget(), Qt::Key_Z);
    EXPECT_FALSE(window.springLoadedPanActive());
    vktest::clock().advance(300);
    QTest::keyRelease(QApplication::activePopupWidget(), Qt::Key_Z);
    EXPECT_FALSE(window.springLoadedPanActive());
    EXPECT_EQ(director().currentTool, 4);
    EXPECT_TRUE(registeredCommand("draw_tool")->isChecked());

    menu.close();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    viewer->setFocus();
    pressZ();
    EXPECT_TRUE(window.springLoadedPanActive());
    EXPECT_EQ(director().currentTool, 8);
    releaseKey();
}
