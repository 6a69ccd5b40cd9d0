/*
 * Exercises the right-click menu of timeline frames in its two steps: prepareFrameContextMenu
 * settles the playhead and selection for the clicked frame, then appendFrameCommandMenuItems fills
 * a QMenu from the state it finds. The tests write that state straight into shared instances such
 * as the Director and the Clipboard, so it has to be in place before the menu is filled. Menu
 * entries are the shared actions of the command registry, not copies, so an action disabled for
 * one menu is disabled everywhere until that menu closes or is destroyed. Checks on enabled state
 * therefore go through the registry, while checks on presence and order read the menu.
 */
#include "timeline/frame_command_menus.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/clipboard.h"
#include "model/timeline_marker.h"
#include "stopmotion/stop_motion_host.h"
#include "timeline_test_scene.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The ids double as the names the tests compare menus by, so an id missing here would be missing
// from the built menu too. The ten from next_marker_color to white_marker are the entries of the
// colour submenu.
const char* const kMenuCommandIds[] = {"cut",
                                       "copy",
                                       "paste",
                                       "paste_insert",
                                       "paste_after",
                                       "new_frame",
                                       "duplicate",
                                       "blank_frame",
                                       "tween_frame",
                                       "custom_tween_frame",
                                       "insert_tweened_frames",
                                       "explode_tweens",
                                       "select_all_frames",
                                       "select_frames_to_beginning",
                                       "select_frames_to_end",
                                       "delete",
                                       "ripple_delete",
                                       "frame_move_left",
                                       "frame_move_right",
                                       "frame_ripple_retime_left",
                                       "frame_ripple_retime_right",
                                       "toggle_marker",
                                       "next_marker_color",
                                       "green_marker",
                                       "red_marker",
                                       "blue_marker",
                                       "yellow_marker",
                                       "cyan_marker",
                                       "magenta_marker",
                                       "gray_marker",
                                       "black_marker",
                                       "white_marker",
                                       "previous_marker",
                                       "next_marker",
                                       "clear_all_markers"};

} // namespace

// Registers every command the menus use, as the main window does.
class FrameMenus : public ::testing::Test
{
protected:
    // Runs before each test, so a test that needs other keys calls setTimelineLayers again and
    // replaces the keys 0 to 3 made here.
    void SetUp() override
    {
        for (const char* id : kMenuCommandIds) {
            // The id is given as the action's text only; entries() reads objectName, so it relies
            // on addAction to set that name. The parent deletes the action together with the
            // fixture.
            auto* action = new QAction(QString::fromLatin1(id), &owner);
            Commands::instance().addAction(action, id, ShortcutCategory::Editing);
        }
        vktest::setTimelineLayers(Director::instance(), 1, {0, 1, 2, 3});
    }

    // The command ids of the menu's entries, "|" for a separator and ">" for the submenu.
    static QStringList entries(const QMenu& menu)
    {
        QStringList ids;
        for (QAction* action : menu.actions()) {
            // Separators and the submenu's action carry no command id, so they are sorted out
            // before objectName is read.
            if (action->isSeparator())
                ids << QStringLiteral("|");
            else if (action->menu())
                ids << QStringLiteral(">");
            else
                ids << action->objectName();
        }
        return ids;
    }

    // Returns the registered action itself, the same object a menu lists, so its enabled state
    // shows what the menu did to it.
    static QAction* command(const char* id) { return commandAction(id); }

    // Owns the actions made in SetUp. As a fixture member it outlives the menus, which are local
    // to the test bodies.
    QObject owner;
};

TEST_F(FrameMenus, DuringPlaybackNoMenuOpensAndNothingMoves)
{
    Director& d = Director::instance();
    // Playhead and selection sit on 2 while the click is on 0, so a change to either would show.
    d.playhead = 2;
    d.selectedFrames = {2};
    d.playing = true;
    EXPECT_FALSE(prepareFrameContextMenu(d, 0, -1));
    EXPECT_EQ(d.playhead, 2);
    EXPECT_EQ(d.selectedFrames, std::vector<int>({2}));
}

TEST_F(FrameMenus, ARightClickOnAKeyOfTheSelectionKeepsTheSelection)
{
    Director& d = Director::instance();
    // Key 3 starts in the middle of the list, so the expected {1, 2, 3} shows that the order
    // changes although the selected keys stay the same.
    d.selectedFrames = {1, 3, 2};
    ASSERT_TRUE(prepareFrameContextMenu(d, 3, -1));
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(d.selectedFrames, std::vector<int>({1, 2, 3})); // the clicked key last
    EXPECT_EQ(d.lastClicked, 1);

    // A key outside the selection is selected alone.
    ASSERT_TRUE(prepareFrameContextMenu(d, 0, -1));
    EXPECT_EQ(d.selectedFrames, std::vector<int>({0}));
}

TEST_F(FrameMenus, ARightClickOnAFrameTakesDeleteAwayFromATimingPath)
{
    // A timing path picked on the canvas had Delete; the menu on a frame hands it to the frames.
    Director& d = Director::instance();
    StopMotionHost& host = StopMotionHost::instance();
    host.deleteTarget = StopMotionHost::DeleteMotionPath;
    d.selectedFrames = {1};
    ASSERT_TRUE(prepareFrameContextMenu(d, 2, -1));
    EXPECT_EQ(host.deleteTarget, StopMotionHost::DeleteNothing);

    // Areas past the four click kinds leave the path's hold on Delete alone.
    host.deleteTarget = StopMotionHost::DeleteMotionPath;
    d.setLastClicked(4);
    EXPECT_EQ(host.deleteTarget, StopMotionHost::DeleteMotionPath);
    // The host is a shared instance, so the target set above is cleared by hand before the test
    // ends.
    host.deleteTarget = StopMotionHost::DeleteNothing;
}

TEST_F(FrameMenus, AClickInsideATweenSpanKeepsTheSelection)
{
    Director& d = Director::instance();
    // With keys on 0 and 6 there is no key at frame 3: the click lands between them, which must
    // not count as a click outside the selection.
    vktest::setTimelineLayers(d, 1, {0, 6});
    d.selectedFrames = {0, 6};
    ASSERT_TRUE(prepareFrameContextMenu(d, 3, -1));
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(d.selectedFrames, std::vector<int>({0, 6}));
    EXPECT_EQ(d.currentFrame, 0) << "the key whose span holds the playhead";
    EXPECT_EQ(d.lastClicked, 1);

    // Past the current layer's end, inside a longer layer's frames, the selection stays too.
    d.layers.push_back(d.layers[0]);
    // The copied layer has keys 0 and 6 and gets a third on 9. Frame 8 is then past the last key
    // of layer 0 but still within layer 1.
    d.layers[1].frames[9] = vktest::timelineKeyWithFigure(500);
    // Listed backwards on purpose: a selection that was rebuilt or sorted would come out as {0, 6}
    // and fail the check below.
    d.selectedFrames = {6, 0};
    ASSERT_TRUE(prepareFrameContextMenu(d, 8, -1));
    EXPECT_EQ(d.playhead, 8);
    EXPECT_EQ(d.selectedFrames, std::vector<int>({6, 0}));
}

TEST_F(FrameMenus, WithoutASelectionTheEditEntriesAreDisabledOnlyWhileTheMenuIsOpen)
{
    Director& d = Director::instance();
    d.selectedFrames.clear();
    const char* const edits[] = {"cut", "copy", "delete", "ripple_delete"};
    {
        QMenu menu;
        appendFrameCommandMenuItems(&menu, d);
        for (const char* id : edits)
            EXPECT_FALSE(command(id)->isEnabled()) << id;
        // No selection: no move entries.
        EXPECT_FALSE(entries(menu).contains(QStringLiteral("frame_move_left")));
        // The menu is never shown, so the signal is emitted by hand to stand for closing. The
        // checks that follow run while the menu still exists, which proves that the signal, not
        // the destructor, restores the actions.
        emit menu.aboutToHide();
        // The shortcuts of the shared actions work again once the menu has closed.
        for (const char* id : edits)
            EXPECT_TRUE(command(id)->isEnabled()) << id;
    }
    {
        // A menu destroyed without being shown puts them back too.
        auto menu = std::make_unique<QMenu>();
        appendFrameCommandMenuItems(menu.get(), d);
        EXPECT_FALSE(command("copy")->isEnabled());
        // No signal is emitted by hand this time, so destroying the menu has to restore the
        // action.
        menu.reset();
        EXPECT_TRUE(command("copy")->isEnabled());
    }
}

TEST_F(FrameMenus, RippleRetimeNeedsExactlyOneSelectedFrame)
{
    Director& d = Director::instance();
    struct Case
    {
        std::vector<int> selection;
        bool retime;
    };
    // Two selected frames leave the retime entries listed but disabled; the single frame 2 enables
    // them. The menu is local to the loop body, so the first one is gone, and its disabled actions
    // restored, before the second is filled.
    for (const Case& c : {Case{{1, 2}, false}, Case{{2}, true}}) {
        d.selectedFrames = c.selection;
        QMenu menu;
        appendFrameCommandMenuItems(&menu, d);
        const QStringList ids = entries(menu);
        EXPECT_TRUE(ids.contains(QStringLiteral("frame_ripple_retime_left")));
        EXPECT_EQ(command("frame_ripple_retime_left")->isEnabled(), c.retime);
        EXPECT_EQ(command("frame_ripple_retime_right")->isEnabled(), c.retime);
        EXPECT_TRUE(command("frame_move_left")->isEnabled());
        EXPECT_TRUE(command("cut")->isEnabled());
    }
}

// Sets up what the optional groups depend on: a keyframe on the clipboard for the paste entries,
// several keys for the tween entries, one selected frame for the move entries and a marker for the
// jumps.
TEST_F(FrameMenus, TheFullMenuReadsInItsOrder)
{
    Director& d = Director::instance();
    d.currentFrame = 1;
    d.selectedFrames = {1};
    Clipboard::instance().contentKind = Clipboard::Keyframes;
    Clipboard::instance().frames.push_back(Frame{});
    vktest::setTimelineLayers(d, 1, {0, 1, 4});
    d.timelineMarkers = {{3, TimelineMarker{}}};
    d.currentFrame = 1;
    d.selectedFrames = {1};
    QMenu menu;
    appendFrameCommandMenuItems(&menu, d);
    const QStringList expected = {"cut",
                                  "copy",
                                  "paste",
                                  "paste_insert",
                                  "paste_after",
                                  "|",
                                  "new_frame",
                                  "duplicate",
                                  "blank_frame",
                                  "|",
                                  "tween_frame",
                                  "custom_tween_frame",
                                  "insert_tweened_frames",
                                  "explode_tweens",
                                  "|",
                                  "select_all_frames",
                                  "select_frames_to_beginning",
                                  "select_frames_to_end",
                                  "|",
                                  "frame_move_left",
                                  "frame_move_right",
                                  "frame_ripple_retime_left",
                                  "frame_ripple_retime_right",
                                  "|",
                                  "delete",
                                  "ripple_delete",
                                  "|",
                                  "toggle_marker",
                                  ">",
                                  "previous_marker",
                                  "next_marker",
                                  "clear_all_markers"};
    // Comparing the whole list also catches a doubled separator or two swapped entries, which
    // single contains checks would miss.
    EXPECT_EQ(entries(menu), expected);
    // Key 1 is neither the first nor the last of three keys.
    EXPECT_TRUE(command("select_frames_to_beginning")->isEnabled());
    EXPECT_TRUE(command("select_frames_to_end")->isEnabled());
}

// The marker jumps and Clear All are offered while a marker is there: a ripple delete that takes
// the only marker away leaves them out, and its undo, which brings the marker back, offers them
// again.
TEST_F(FrameMenus, TheMarkerEntriesFollowTheMarkersThroughARippleAndItsUndo)
{
    Director& d = Director::instance();
    // The marker on 3 will lie between key 0 and the next key on 6, inside the stretch that
    // deleting key 0 takes away.
    vktest::setTimelineLayers(d, 1, {0, 6});
    d.timelineMarkers.clear();
    d.setPlayheadAt(0, true, false);
    d.timelineMarkers[3] = TimelineMarker{};
    // The marker was written straight into the map, so the director is told to look at its markers
    // again before a menu is built.
    d.checkHasMarkers();
    // Builds a fresh menu on each call, because entries are chosen while the menu is filled and an
    // older menu would not follow later changes.
    const auto offersJumps = [&d] {
        QMenu menu;
        appendFrameCommandMenuItems(&menu, d);
        return entries(menu).contains(QStringLiteral("next_marker"));
    };
    ASSERT_TRUE(offersJumps());
    d.selectedFrames = {0};
    // 1 is the value a right click on a frame leaves here, as the tests above show, so the delete
    // goes to the selected frame.
    d.lastClicked = 1;
    d.deleteSomething(false);
    ASSERT_TRUE(d.timelineMarkers.empty());
    EXPECT_FALSE(offersJumps());
    Undo::instance().undoIt();
    // Checks that the undo restored the marker itself first, so a failure below points at the
    // menu.
    ASSERT_EQ(d.timelineMarkers.size(), 1u);
    EXPECT_TRUE(offersJumps());
}

TEST_F(FrameMenus, ASingleFrameAndFiguresOnTheClipboardShortenTheMenu)
{
    Director& d = Director::instance();
    // The single key is first and last at once, so there is nothing to select towards either end
    // and both entries are disabled, though select_all_frames remains.
    vktest::setTimelineLayers(d, 1, {0});
    d.currentFrame = 0;
    d.selectedFrames = {0};
    Clipboard::instance().contentKind = Clipboard::Figures;
    QMenu menu;
    appendFrameCommandMenuItems(&menu, d);
    const QStringList ids = entries(menu);
    EXPECT_FALSE(ids.contains(QStringLiteral("paste")));
    EXPECT_FALSE(ids.contains(QStringLiteral("tween_frame")));
    EXPECT_TRUE(ids.contains(QStringLiteral("select_all_frames")));
    EXPECT_FALSE(command("select_frames_to_beginning")->isEnabled());
    EXPECT_FALSE(command("select_frames_to_end")->isEnabled());
    // Without markers the menu ends with the marker toggle and the colour submenu.
    EXPECT_EQ(ids.mid(ids.size() - 2), QStringList({"toggle_marker", ">"}));
    QMenu* colours = menu.actions().last()->menu();
    // Stops the test here if the last entry has no submenu, since the next lines dereference the
    // pointer.
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->title(), QStringLiteral("Set Marker Color"));
    // Nine fixed colours plus next_marker_color.
    EXPECT_EQ(colours->actions().size(), 10);
}

TEST_F(FrameMenus, UnregisteredCommandsAreLeftOut)
{
    // Empties the registry that SetUp filled, so no command id can be found when the menu is
    // built. What may remain are separators and the colour submenu, which are not commands.
    Commands::instance().reset();
    Director& d = Director::instance();
    d.selectedFrames = {0};
    QMenu menu;
    appendFrameCommandMenuItems(&menu, d);
    for (QAction* action : menu.actions())
        EXPECT_TRUE(action->isSeparator() || action->menu());
}
