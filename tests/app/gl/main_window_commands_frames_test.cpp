#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "panels/shortcut_store.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

using C = ShortcutCategory;
using cmdtest::command;
using cmdtest::CommandRow;

// Stepping repeats while a key is held; a snap happens once per press.
constexpr CommandRow kFrameRows[] = {
    {"select_all_frames", C::Playback, "Shift+A", true, false, false, true},
    {"select_frames_to_end", C::Playback, "Ctrl+Shift+.", true, false, false, true},
    {"select_frames_to_beginning", C::Playback, "Ctrl+Shift+,", true, false, false, true},
    {"add_selection_backward", C::Playback, "Shift+,", true, false, false, true},
    {"add_selection_forward", C::Playback, "Shift+.", true, false, false, true},
    {"prev_frame", C::Playback, ",", true, false, false, true},
    {"next_frame", C::Playback, ".", true, false, false, true},
    {"prev_keyframe", C::Playback, "Alt+,", true, false, false, true},
    {"next_keyframe", C::Playback, "Alt+.", true, false, false, true},
    {"first_frame", C::Playback, "Meta+,", true, false, false, true},
    {"last_frame", C::Playback, "Ctrl+.", true, false, false, true},
    {"snap_left", C::Editing, "Shift+Left"},
    {"snap_right", C::Editing, "Shift+Right"},
    {"snap_up", C::Editing, "Shift+Up"},
    {"snap_down", C::Editing, "Shift+Down"},
    {"slide_small_left", C::Editing, "Ctrl+Left", true, false, false, true},
    {"slide_small_right", C::Editing, "Ctrl+Right", true, false, false, true},
    {"slide_small_up", C::Editing, "Ctrl+Up", true, false, false, true},
    {"slide_small_down", C::Editing, "Ctrl+Down", true, false, false, true},
    {"nudge_small_left", C::Editing, "Left", true, false, false, true},
    {"nudge_small_right", C::Editing, "Right", true, false, false, true},
    {"nudge_small_up", C::Editing, "Up", true, false, false, true},
    {"nudge_small_down", C::Editing, "Down", true, false, false, true},
    {"nudge_left", C::Editing, "Alt+Left", true, false, false, true},
    {"nudge_right", C::Editing, "Alt+Right", true, false, false, true},
    {"nudge_up", C::Editing, "Alt+Up", true, false, false, true},
    {"nudge_down", C::Editing, "Alt+Down", true, false, false, true},
    {"nudge_big_left", C::Editing, "Ctrl+Alt+Left", true, false, false, true},
    {"nudge_big_right", C::Editing, "Ctrl+Alt+Right", true, false, false, true},
    {"nudge_big_up", C::Editing, "Ctrl+Alt+Up", true, false, false, true},
    {"nudge_big_down", C::Editing, "Ctrl+Alt+Down", true, false, false, true},
};

} // namespace

TEST(FrameCommands, AreRegisteredInTableOrderWithTheirKeys)
{
    MainWindow window;
    cmdtest::expectRegisteredInOrder(window, kFrameRows);
    // They come right after the last stop-motion path tool.
    const QList<QAction*> all = Commands::instance().allActions();
    EXPECT_EQ(all.indexOf(command("select_all_frames")),
              all.indexOf(command("stopmotion_path_circle")) + 1);
}

TEST(FrameCommands, EveryKeyReachesItsCommand)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    cmdtest::expectKeysReachCommands(window, kFrameRows);
}

TEST(FrameCommands, FirstAndLastFrameKeepTheirSecondKeysOutOfTheFactoryDefaults)
{
    MainWindow window;
    const QHash<QString, QString> defaults = ShortcutStore::factoryDefaults();
    EXPECT_EQ(defaults.value(QStringLiteral("first_frame")), QStringLiteral("Meta+,"));
    EXPECT_EQ(command("first_frame")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Meta+,")),
                                   QKeySequence(QStringLiteral("Home"))}));
    EXPECT_EQ(defaults.value(QStringLiteral("last_frame")), QStringLiteral("Ctrl+."));
    EXPECT_EQ(command("last_frame")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+.")),
                                   QKeySequence(QStringLiteral("End"))}));
}

TEST(FrameCommands, LeaveThePreferencesKeyFree)
{
    MainWindow window;
    const QKeySequence preferences(Qt::CTRL | Qt::Key_Comma);
    for (const CommandRow& row : kFrameRows)
        EXPECT_FALSE(command(row.id)->shortcuts().contains(preferences)) << row.id;
}

// Held down, a stepping key repeats its command with the keyboard's repeats, and a snap key
// acts once however long it is held.
TEST(FrameCommands, AHeldStepRepeatsAndAHeldSnapActsOnce)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    window.viewerWidget()->setFocus();
    struct Case
    {
        const char* id;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    for (const Case c :
         {Case{"nudge_small_left", Qt::NoModifier, 3}, Case{"snap_left", Qt::ShiftModifier, 1}}) {
        SCOPED_TRACE(c.id);
        QAction* action = command(c.id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        QSignalSpy triggered(action, &QAction::triggered);
        // The first press, then two the keyboard repeats while the key stays down.
        for (const bool repeat : {false, true, true})
            QTest::simulateEvent(window.windowHandle(), true, Qt::Key_Left, c.modifiers, QString(),
                                 repeat);
        QTest::simulateEvent(window.windowHandle(), false, Qt::Key_Left, c.modifiers, QString(),
                             false);
        EXPECT_EQ(triggered.count(), c.expected);
    }
}
