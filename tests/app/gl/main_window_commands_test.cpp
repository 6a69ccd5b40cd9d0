/*
 * These tests build a MainWindow and check its command registry as a whole, then the playback,
 * path and stop-motion commands against the shared objects behind them. Control runs both ways:
 * triggering a command changes the Director, StopMotionHost, StopMotionSession or camera, and a
 * change made there directly must move the command's check or enabled state. As those objects are
 * shared instances that outlive a window, the stop-motion tests reset the host and session around
 * themselves. User shortcuts are saved before the window is built, because it reads them then.
 */
#include "app/main_window.h"
#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/stop_motion.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/shortcut_store.h"
#include "panels/stop_motion_controls.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"

#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using cmdtest::command;

namespace {

// The order matters: position here is the digit's position in checkedPaths. "000100" therefore
// means that the fourth id, "stopmotion_path_line", is the one checked.
const char* const kPathIds[] = {"stopmotion_path_bypass", "stopmotion_path_move",
                                "stopmotion_path",        "stopmotion_path_line",
                                "stopmotion_path_rect",   "stopmotion_path_circle"};

// Which of the six path commands are checked, as a string of 0 and 1 in value order.
std::string checkedPaths()
{
    std::string marks;
    // A command that is not registered counts as 0, so a missing id shows up as a wrong string and
    // not as a crash.
    for (const char* id : kPathIds)
        marks += command(id) && command(id)->isChecked() ? '1' : '0';
    return marks;
}

// Declare it before the MainWindow: the window is then built on clean host and session state, and
// is destroyed before the closing reset, as locals go in reverse order.
struct StopMotionReset
{
    StopMotionReset()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
    }
    ~StopMotionReset()
    {
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
        // A test may have pointed StopMotion at a local Canon that ends with it, so the shared one
        // is put back for whatever runs next.
        StopMotion::instance().setCanon(&Canon::instance());
    }
};

} // namespace

// The whole catalogue in one registry: every id once, the first groups and the last command in
// their places, and each command a child of the window.
TEST(Commands, CatalogueIsRegisteredOnceInTableOrder)
{
    MainWindow window;
    const QList<QAction*> all = Commands::instance().allActions();
    // A floor, not the exact count, so commands can be added without touching this test, while a
    // registry that lost whole groups still fails.
    ASSERT_GT(all.size(), 250);

    QSet<QString> ids;
    for (QAction* action : all) {
        EXPECT_FALSE(action->objectName().isEmpty());
        // Ids are the lookup keys for shortcuts and for command(), so two actions under one name
        // would make a lookup ambiguous.
        EXPECT_FALSE(ids.contains(action->objectName())) << action->objectName().toStdString();
        ids.insert(action->objectName());
        // Being children of the window, the actions are deleted with it; an action pointer must
        // not be kept from one window to the next.
        EXPECT_EQ(action->parent(), &window) << action->objectName().toStdString();
    }

    const char* const head[] = {"play",
                                "loop",
                                "pick_across_layers",
                                "short_play",
                                "play_fifty",
                                "stopmotion_high_quality",
                                "stopmotion_focus",
                                "stopmotion_pick_focus",
                                "stopmotion_flip_h",
                                "stopmotion_difference",
                                "stopmotion_place_capture_camera",
                                "stopmotion_move_capture_camera_end",
                                "stopmotion_capture",
                                "stopmotion_go_live",
                                "stopmotion_delete_last_capture",
                                "stopmotion_path_bypass",
                                "stopmotion_path_move",
                                "stopmotion_path",
                                "stopmotion_path_line",
                                "stopmotion_path_rect",
                                "stopmotion_path_circle",
                                "select_all_frames"};
    // Compared by absolute position: inserting a command among these groups shifts every later
    // one, and the list above must follow.
    for (std::size_t i = 0; i < std::size(head); ++i)
        EXPECT_EQ(all.at(qsizetype(i))->objectName(), QString::fromLatin1(head[i])) << i;
    EXPECT_EQ(all.last()->objectName(), QStringLiteral("settings"));
}

TEST(Commands, PlaybackCommands)
{
    struct Row
    {
        const char* id;
        ShortcutCategory category;
        const char* shortcut;
        bool checkable;
        // Whether the action is added to the window itself. "play" and "short_play" have keys but
        // are not on it, whereas "play_fifty" is, and that is what the key press at the end relies
        // on.
        bool onWindow;
    };
    const Row rows[] = {
        {"play", ShortcutCategory::Playback, "Space", false, false},
        {"loop", ShortcutCategory::Playback, "", true, false},
        {"pick_across_layers", ShortcutCategory::Scene, "", true, false},
        {"short_play", ShortcutCategory::Playback, "Shift+Space", false, false},
        {"play_fifty", ShortcutCategory::Playback, "Ctrl+Space", false, true},
    };
    MainWindow window;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        QAction* action = command(row.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(Commands::instance().categoryForAction(action), row.category);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(row.shortcut));
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_FALSE(action->isChecked());
        // Without auto-repeat, holding Space triggers once instead of starting and stopping over
        // and over.
        EXPECT_FALSE(action->autoRepeat());
        EXPECT_EQ(window.actions().contains(action), row.onWindow);
    }

    Director& director = Director::instance();
    // One trigger must move both the director's flag and the check, and the second must bring both
    // back, so the two cannot drift apart.
    command("loop")->trigger();
    EXPECT_TRUE(director.looping);
    EXPECT_TRUE(command("loop")->isChecked());
    command("loop")->trigger();
    EXPECT_FALSE(director.looping);
    EXPECT_FALSE(command("loop")->isChecked());

    command("pick_across_layers")->trigger();
    EXPECT_TRUE(director.pickAcrossLayers);
    EXPECT_TRUE(command("pick_across_layers")->isChecked());

    // A run lasts until it is stopped: a second "play" from inside it stops it.
    bool playingInsideRun = false;
    // At interval 0 the timer fires whenever events are processed, which includes those handled
    // while a run is going on inside trigger().
    QTimer stopper;
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // Outside a run it does nothing; otherwise the timer itself would start playback.
        if (!director.playing)
            return;
        playingInsideRun = true;
        command("play")->trigger();
    });
    stopper.start();
    // This call comes back once the run has ended. The timer has to be running already, since
    // nothing after this line executes until then.
    command("play")->trigger();
    EXPECT_TRUE(playingInsideRun);
    EXPECT_FALSE(director.playing);

    // Ctrl+Space is on the window itself.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Exposed is not yet active: Qt matches shortcuts against the active window, so the test waits
    // for both before sending the key.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The spy counts the command's own signal, which shows that the key arrived whatever the run
    // then does. The timer is still going, so it would also end a run started by this key.
    QSignalSpy fifty(command("play_fifty"), &QAction::triggered);
    QTest::keyClick(&window, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(fifty.count(), 1);
    // Stopped after the key press and not before, so that no run is left without something to end
    // it.
    stopper.stop();
}

// The loop command shows the loop the runs read, whatever it was when the window was made.
TEST(Commands, TheLoopCommandStartsFromTheRunsLoop)
{
    Director& director = Director::instance();
    // Set before the window is made, so the command has to pick the state up at construction and
    // not from a later change.
    director.looping = true;
    MainWindow window;
    EXPECT_TRUE(command("loop")->isChecked());
    // Goes from on to off in one step. Had the command started unchecked, this trigger would have
    // turned looping on instead.
    command("loop")->trigger();
    EXPECT_FALSE(director.looping);
    EXPECT_FALSE(command("loop")->isChecked());
}

TEST(Commands, PathToolsFollowTheTriggerAndTheOverlay)
{
    // Resetting first gives the window a hidden overlay to start from, which the first
    // expectations depend on.
    StopMotionReset resetStopMotion;
    StopMotionHost& host = StopMotionHost::instance();
    MainWindow window;

    // Overlay hidden at start: all six off and disabled, no path tool.
    EXPECT_EQ(checkedPaths(), "000000");
    for (const char* id : kPathIds)
        EXPECT_FALSE(command(id)->isEnabled()) << id;
    EXPECT_EQ(host.activePathTool(), StopMotionHost::None);

    host.setPathsOverlayVisible(true);
    for (const char* id : kPathIds)
        EXPECT_TRUE(command(id)->isEnabled()) << id;
    // Showing the overlay picks a tool by itself: Bypass, the first id, hence "100000".
    EXPECT_EQ(host.activePathTool(), StopMotionHost::Bypass);
    EXPECT_EQ(checkedPaths(), "100000");

    command("stopmotion_path_line")->trigger(); // unchecked -> checked
    EXPECT_EQ(host.activePathTool(), StopMotionHost::Line);
    EXPECT_EQ(checkedPaths(), "000100");

    command("stopmotion_path_line")->trigger(); // checked -> unchecked: back to bypass
    EXPECT_EQ(host.activePathTool(), StopMotionHost::Bypass);
    EXPECT_EQ(checkedPaths(), "100000");

    // Unchecking a command that is not the active tool changes nothing.
    command("stopmotion_path_rect")->setChecked(true);
    // The trigger flips rect from checked to unchecked. Bypass is the active tool, so this must
    // not count as switching a tool off.
    command("stopmotion_path_rect")->trigger();
    EXPECT_EQ(host.activePathTool(), StopMotionHost::Bypass);

    // The host choosing a tool itself moves the check.
    host.setActivePathTool(StopMotionHost::Circle);
    EXPECT_EQ(checkedPaths(), "000001");

    // Hiding drops the chosen Circle altogether: the tool becomes None, and no check is left on a
    // disabled command.
    host.setPathsOverlayVisible(false);
    EXPECT_EQ(checkedPaths(), "000000");
    for (const char* id : kPathIds)
        EXPECT_FALSE(command(id)->isEnabled()) << id;
    EXPECT_EQ(host.activePathTool(), StopMotionHost::None);
}

TEST(Commands, StopMotionCommandsFollowTheSessionAndHost)
{
    StopMotionReset resetStopMotion;
    StopMotionSession& session = StopMotionSession::instance();
    StopMotionHost& host = StopMotionHost::instance();
    MainWindow window;

    // These five follow the session's workspace flag directly, without the window changing its
    // mode; the commands tested after them need the mode itself.
    const char* const captureIds[] = {"stopmotion_place_capture_camera",
                                      "stopmotion_move_capture_camera_end", "stopmotion_capture",
                                      "stopmotion_go_live", "stopmotion_delete_last_capture"};
    for (const char* id : captureIds)
        EXPECT_FALSE(command(id)->isEnabled()) << id;
    session.setWorkspaceActive(true);
    for (const char* id : captureIds)
        EXPECT_TRUE(command(id)->isEnabled()) << id;
    session.setWorkspaceActive(false);
    for (const char* id : captureIds)
        EXPECT_FALSE(command(id)->isEnabled()) << id;

    // The workspace's own commands come on by entering it and are greyed again on leaving it.
    // Entering needs a saved project.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    QAction* highQuality = command("stopmotion_high_quality");
    QAction* focus = command("stopmotion_focus");
    EXPECT_FALSE(highQuality->isEnabled());
    EXPECT_FALSE(focus->isEnabled());
    window.setWorkspaceMode(MainWindow::StopMotion);
    // Stops here if the mode was refused, since the expectations below would then fail for an
    // unrelated reason.
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    EXPECT_TRUE(highQuality->isEnabled());
    EXPECT_TRUE(focus->isEnabled());
    window.setWorkspaceMode(MainWindow::Animation);
    EXPECT_FALSE(highQuality->isEnabled());
    EXPECT_FALSE(focus->isEnabled());
    // Enters again because triggering a disabled QAction does nothing, and both commands are
    // pressed below.
    window.setWorkspaceMode(MainWindow::StopMotion);

    // Checked while live view is not preferred; the session's own change is not echoed back.
    highQuality->trigger();
    // The command is the inverse of the session's flag: checked means that live view is not
    // preferred.
    EXPECT_FALSE(session.preferLiveView());
    QSignalSpy preferChanges(&session, &StopMotionSession::preferLiveViewChanged);
    // Changing the session must uncheck the command, and the command must not write back in turn.
    // The count of 1 is this one change; an echo that changed the flag would add to it.
    session.setPreferLiveView(true);
    EXPECT_FALSE(highQuality->isChecked());
    EXPECT_EQ(preferChanges.count(), 1);

    QSignalSpy flips(&host, &StopMotionHost::flipHorizChanged);
    // The same rule for the host: the check follows, and the signal is emitted once.
    host.setFlipHoriz(true);
    EXPECT_TRUE(command("stopmotion_flip_h")->isChecked());
    EXPECT_EQ(flips.count(), 1);
    host.setDifferenceMode(true);
    EXPECT_TRUE(command("stopmotion_difference")->isChecked());

    // The focus commands need an open camera session; without one they do nothing.
    auto* sim = new SimulatedEdsBackend;
    // The Canon owns the backend through the unique_ptr; sim is a plain pointer for looking into
    // it, valid for as long as camera lives.
    Canon camera{std::unique_ptr<EdsBackend>(sim)};
    StopMotion::instance().setCanon(&camera);
    focus->trigger();
    EXPECT_FALSE(camera.isZoomed());
    // Triggering a checkable action flips its check by itself, so finding it unchecked means that
    // the command took the check back when there was nothing to zoom.
    EXPECT_FALSE(focus->isChecked());
    // With a session and live view, Focus Check zooms in, and a second press returns.
    ASSERT_EQ(camera.openCameraSession(), eds::kOk);
    // Set by hand to stand for running live view, the other thing Focus Check needs besides the
    // open session.
    StopMotion::instance().liveViewState = 2;
    focus->trigger();
    EXPECT_TRUE(camera.isZoomed());
    EXPECT_TRUE(focus->isChecked());
    // Looks at what reached the camera, not just at the Canon's own flag: the zoom property is 5
    // while zoomed and 1 after the second press.
    EXPECT_EQ(sim->properties.value(eds::kPropEvfZoom), 5u);
    focus->trigger();
    EXPECT_FALSE(camera.isZoomed());
    EXPECT_FALSE(focus->isChecked());
    EXPECT_EQ(sim->properties.value(eds::kPropEvfZoom), 1u);
    // Live view is turned off again on purpose, as the capture below is expected to be refused for
    // want of it.
    StopMotion::instance().liveViewState = 0;

    session.setWorkspaceActive(true);
    RecordingUserMessages& messages = vktest::userMessages();
    // Drops earlier messages, so the size of 1 checked below belongs to this press alone.
    messages.clear();
    command("stopmotion_capture")->trigger();
    // The count shows that the controls took the request, and the message shows that it went on to
    // the capture code. Both must be 1, or a press would capture twice or not at all.
    EXPECT_EQ(window.stopMotionControlsWidget()->captureRequests(), 1);
    // The request reached the hub's capture, once: without live view it says so.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot capture image unless live view is active.");
    // On a held frame (playhead 7 past the key at 5) the camera goes where the playhead is.
    Director::instance().currentFrame = 5;
    Director::instance().playhead = 7;
    command("stopmotion_place_capture_camera")->trigger();
    // The result is 7, the playhead, and not 5, the current frame.
    EXPECT_EQ(session.cameraAtAbs(), 7);
}

TEST(Commands, FactoryDefaultsAndTheUserMapKeepLockedKeys)
{
    // Three entries with three outcomes: "cancel" has a locked key, so Ctrl+K is ignored and Esc
    // stays; "play_fifty" is free and takes Ctrl+Shift+F; "loop" asks for Esc, which is the locked
    // key of "cancel", and does not get it.
    ShortcutMap user;
    user.insert(QStringLiteral("cancel"), QStringLiteral("Ctrl+K"));
    user.insert(QStringLiteral("play_fifty"), QStringLiteral("Ctrl+Shift+F"));
    user.insert(QStringLiteral("loop"), QStringLiteral("Esc"));
    ASSERT_TRUE(ShortcutStore::saveToFile(user));

    MainWindow window;
    // Read after the user map was saved, to show that the defaults stay apart from it:
    // "play_fifty" is still Ctrl+Space here, while its command already has the user's key.
    const ShortcutMap defaults = ShortcutStore::factoryDefaults();
    EXPECT_EQ(defaults.value(QStringLiteral("play")), QStringLiteral("Space"));
    EXPECT_EQ(defaults.value(QStringLiteral("short_play")), QStringLiteral("Shift+Space"));
    EXPECT_EQ(defaults.value(QStringLiteral("play_fifty")), QStringLiteral("Ctrl+Space"));

    EXPECT_EQ(command("play_fifty")->shortcut().toString(QKeySequence::PortableText),
              QStringLiteral("Ctrl+Shift+F"));
    EXPECT_EQ(command("cancel")->shortcut().toString(QKeySequence::PortableText),
              QStringLiteral("Esc"));
    // Rules out Esc and nothing more; which key "loop" ends up with, if one at all, is left open.
    EXPECT_NE(command("loop")->shortcut().toString(QKeySequence::PortableText),
              QStringLiteral("Esc"));
}
