#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "director/core/director.h"
#include "layer_row_drag_support.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/shortcut_store.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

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

// What a key command leaves after a drag across the layer row: the keys selected and where the
// playhead stands.
struct AfterRangeDragRow
{
    const char* id;
    const char* key;
    std::vector<int> selected;
    int playhead;
};

class KeysAfterARangeDrag : public ::testing::TestWithParam<AfterRangeDragRow>
{};

// Keys 0, 10 and 20 on the layer. A drag across its row from frame 2 (inside key 0's span) to
// frame 12 selects key 10, whose frame lies in the dragged range, and makes it the current key;
// the playhead stays where the press put it. The selection commands then grow and shrink from
// key 10, and the keyframe steps go from the playhead.
TEST_P(KeysAfterARangeDrag, ActFromTheSelectedKeyAndThePlayhead)
{
    const AfterRangeDragRow& c = GetParam();
    MainWindow window;
    window.resize(1400, 900);
    ASSERT_TRUE(cmdtest::showActive(window));
    ASSERT_TRUE(window.applyAdvancedTimelineMode(true, false));
    Director& d = Director::instance();
    auto& frames = d.layers.at(std::size_t(d.activeLayer)).frames;
    frames.clear();
    for (int key : {0, 10, 20})
        frames[key] = Frame();
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    ASSERT_TRUE(layerrowdrag::dragAcrossActiveLayerRow(window, d, 2, 12));
    ASSERT_EQ(d.selectedFrames, std::vector<int>{10});
    ASSERT_EQ(d.currentFrame, 10);
    ASSERT_EQ(d.playhead, 2);

    QTest::keySequence(
        &window, QKeySequence::fromString(QString::fromUtf8(c.key), QKeySequence::PortableText));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.selectedFrames, c.selected);
    EXPECT_EQ(d.playhead, c.playhead);
}

INSTANTIATE_TEST_SUITE_P(
    FrameCommands, KeysAfterARangeDrag,
    ::testing::Values(
        // One key selected: it and the next one, the playhead on the next.
        AfterRangeDragRow{"add_selection_forward", "Shift+.", {10, 20}, 20},
        // The key before and the selected key, the playhead on the key before.
        AfterRangeDragRow{"add_selection_backward", "Shift+,", {0, 10}, 0},
        AfterRangeDragRow{"select_frames_to_end", "Ctrl+Shift+.", {10, 20}, 20},
        AfterRangeDragRow{"select_frames_to_beginning", "Ctrl+Shift+,", {0, 10}, 0},
        // From frame 2 the next content key is 10 and the one before is 0, each selected alone.
        AfterRangeDragRow{"next_keyframe", "Alt+.", {10}, 10},
        AfterRangeDragRow{"prev_keyframe", "Alt+,", {0}, 0}),
    [](const ::testing::TestParamInfo<AfterRangeDragRow>& info) {
        return std::string(info.param.id);
    });
