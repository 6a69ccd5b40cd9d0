/*
 * Checks the frame stepping, selection, snap and nudge commands that a MainWindow registers
 * against one table of ids, categories and keys. The table feeds three of the tests, so a new
 * command is covered by adding its row in the right place; the fourth compares stored default keys
 * with the keys an action carries. Each test builds its own window first and only then looks
 * commands up by id.
 */
#include "app/main_window.h"

#include "app/command_table_test_support.h"
#include "widgets/shortcut_store.h"

#include <gtest/gtest.h>

namespace {

using C = ShortcutCategory;
using vktest::CommandRow;

// Stepping repeats while a key is held; a snap happens once per press.
constexpr CommandRow kFrameRows[] = {
    {"select_all_frames", C::Playback, "Shift+A", true, true},
    {"select_frames_to_end", C::Playback, "Ctrl+Shift+.", true, true},
    {"select_frames_to_beginning", C::Playback, "Ctrl+Shift+,", true, true},
    {"add_selection_backward", C::Playback, "Shift+,", true, true},
    {"add_selection_forward", C::Playback, "Shift+.", true, true},
    {"prev_frame", C::Playback, ",", true, true},
    {"next_frame", C::Playback, ".", true, true},
    {"prev_keyframe", C::Playback, "Alt+,", true, true},
    {"next_keyframe", C::Playback, "Alt+.", true, true},
    {"first_frame", C::Playback, "Home", true, true},
    {"last_frame", C::Playback, "Ctrl+.", true, true},
    {"snap_left", C::Editing, "Shift+Left", true, false},
    {"snap_right", C::Editing, "Shift+Right", true, false},
    {"snap_up", C::Editing, "Shift+Up", true, false},
    {"snap_down", C::Editing, "Shift+Down", true, false},
    {"slide_small_left", C::Editing, "Ctrl+Left", true, true},
    {"slide_small_right", C::Editing, "Ctrl+Right", true, true},
    {"slide_small_up", C::Editing, "Ctrl+Up", true, true},
    {"slide_small_down", C::Editing, "Ctrl+Down", true, true},
    {"nudge_small_left", C::Editing, "Left", true, true},
    {"nudge_small_right", C::Editing, "Right", true, true},
    {"nudge_small_up", C::Editing, "Up", true, true},
    {"nudge_small_down", C::Editing, "Down", true, true},
    {"nudge_left", C::Editing, "Alt+Left", true, true},
    {"nudge_right", C::Editing, "Alt+Right", true, true},
    {"nudge_up", C::Editing, "Alt+Up", true, true},
    {"nudge_down", C::Editing, "Alt+Down", true, true},
    {"nudge_big_left", C::Editing, "Ctrl+Alt+Left", true, true},
    {"nudge_big_right", C::Editing, "Ctrl+Alt+Right", true, true},
    {"nudge_big_up", C::Editing, "Ctrl+Alt+Up", true, true},
    {"nudge_big_down", C::Editing, "Ctrl+Alt+Down", true, true},
};

} // namespace

TEST(FrameCommands, AreRegisteredInTableOrderWithTheirKeys)
{
    MainWindow window;
    vktest::expectCommandTable(window, kFrameRows);
    // They come right after the last stop-motion path tool.
    const QList<QAction*> all = Commands::instance().allActions();
    // Adding 1 demands direct adjacency: a command registered between these two pushes
    // select_all_frames further on and fails here, even if the rows keep their own order.
    EXPECT_EQ(all.indexOf(vktest::commandAction("select_all_frames")),
              all.indexOf(vktest::commandAction("stopmotion_path_circle")) + 1);
}

TEST(FrameCommands, EveryKeyReachesItsCommand)
{
    MainWindow window;
    // Qt fires window shortcuts only in an active window, so without activation the key checks
    // below would mean nothing and the test stops here.
    ASSERT_TRUE(vktest::showActive(window));
    vktest::expectKeysReachCommands(window, kFrameRows);
}

TEST(FrameCommands, FirstAndLastFrameKeepTheirSecondKeysOutOfTheFactoryDefaults)
{
    MainWindow window;
    const QHash<QString, QString> defaults = ShortcutStore::factoryDefaults();
    EXPECT_EQ(defaults.value(QStringLiteral("first_frame")), QStringLiteral("Home"));
    EXPECT_EQ(defaults.value(QStringLiteral("last_frame")), QStringLiteral("Ctrl+."));
    // The defaults hold one key per id, the action a list. List equality is ordered: Ctrl+. must
    // stay first, as QAction::shortcut() returns the first entry, and End second.
    EXPECT_EQ(vktest::commandAction("last_frame")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+.")),
                                   QKeySequence(QStringLiteral("End"))}));
}

TEST(FrameCommands, LeaveThePreferencesKeyFree)
{
    MainWindow window;
    const QKeySequence preferences(Qt::CTRL | Qt::Key_Comma);
    // Looks at the keys the action really carries, second ones included, not at the table's text.
    // Whole sequences are compared, so Ctrl+Shift+, or a plain comma doesn't count as Ctrl+,.
    for (const CommandRow& row : kFrameRows)
        EXPECT_FALSE(vktest::commandAction(row.id)->shortcuts().contains(preferences)) << row.id;
}
