/*
 * Right-clicks a track area and checks which menu opens, what it offers and what a picked entry
 * does to the document. The track area is a subclass whose execMenu records the entries and can
 * trigger one by its text, so a pick has taken effect by the time the click returns. Most tests
 * send a context-menu event straight to that widget; the last two show the timeline and click
 * through its window, where press order and selection matter. Layers, sounds, playhead and undo
 * steps live in shared instances, so tests compare undo counts before and after an action.
 */
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include "common/test_support.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Records what each menu held instead of showing it.
class RecordingTrackContent : public ATTrackContent
{
public:
    using ATTrackContent::ATTrackContent;

    // Held as plain values rather than QAction pointers, so a test can read them after the menu
    // has closed.
    struct Entry
    {
        QString text;
        // The action's objectName. Tests match it against command ids such as split_audio, which
        // does not depend on the wording of the entry.
        QString id;
        bool enabled = false;
    };
    // Counts openings. lastMenu keeps the previous menu when none opens, so a test that expects no
    // menu has to check this count and not the entries.
    int menusShown = 0;
    std::vector<Entry> lastMenu;
    QString choose; // the entry to pick, by text; none when empty

protected:
    // Runs in place of the blocking popup. The entries are stored before any is triggered, so
    // lastMenu shows their state as the menu opened, even if the pick then changes the document.
    // Separators are left out, so an index into lastMenu gives the order among real entries.
    QAction* execMenu(QMenu& menu, const QPoint&) override
    {
        ++menusShown;
        lastMenu.clear();
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                lastMenu.push_back({a->text(), a->objectName(), a->isEnabled()});
        // As a shown menu does, the chosen entry is triggered and returned.
        for (QAction* a : menu.actions())
            if (!choose.isEmpty() && a->text() == choose) {
                // The text must match in full. Returning straight after the trigger keeps the loop
                // from going on over the menu once the command has run.
                a->trigger();
                return a;
            }
        // Null is what QMenu::exec gives for a menu dismissed without a choice, so an empty or
        // unmatched choose acts as a dismissal.
        return nullptr;
    }
};

// Two layers; the menu widget sits beside the timeline's own track area, over the same rows.
class TrackMenu : public ::testing::Test
{
protected:
    // Gives both layers keys at 0, 1, 2 and 3; the tests that count the keys of layer 0 start from
    // these four.
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 2, {0, 1, 2, 3});
        // A child of the timeline, which deletes it. Being created before the timeline is shown,
        // it becomes visible along with it and needs no show() of its own.
        content = new RecordingTrackContent(&timeline);
        content->resize(400, 400);
    }

    // The first row of a kind (and layer, for layer rows); -1 when none.
    int rowOf(TimelineRowKind kind, int layer = -1, int section = -1)
    {
        return vktest::timelineRowOf(&timeline, kind, layer, section);
    }
    int rowCount() { return int(timelineRows(&timeline).size()); }

    // Sends the event directly to the track area, 3 pixels into the frame and 5 pixels into the
    // row, and returns whether it was accepted. With choose set, the picked command has already
    // run on return.
    bool rightClick(int row, int frame)
    {
        const QPoint pos(frame * timelineFrameWidth() + 3, row * kTimelineRowHeight + 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, content->mapToGlobal(pos));
        // Qt creates the event accepted. Clearing the flag first means that a true result comes
        // from a handler that accepted it.
        event.ignore();
        QCoreApplication::sendEvent(content, &event);
        return event.isAccepted();
    }

    // Looks at the most recent menu that opened, which is an earlier one if the last click opened
    // none.
    bool holds(const QString& text)
    {
        for (const auto& e : content->lastMenu)
            if (e.text == text)
                return true;
        return false;
    }

    // Shared by all tests and outlives the fixture, so a pointer to the fixture's timeline must
    // not be left in it.
    Director& d = Director::instance();
    AdvancedTimeline timeline;
    RecordingTrackContent* content = nullptr;
};

TEST_F(TrackMenu, NothingOpensBelowTheLastRowOrDuringPlayback)
{
    // Rows are numbered from 0, so rowCount() is the first position below the last row.
    EXPECT_FALSE(rightClick(rowCount(), 1));
    EXPECT_FALSE(rightClick(rowCount() + 3, 1));
    EXPECT_EQ(content->menusShown, 0);

    d.playing = true;
    EXPECT_FALSE(rightClick(rowOf(TimelineRowKind::Layer, 0), 1));
    EXPECT_EQ(content->menusShown, 0);
    d.playing = false;
    // The same click as during playback, now accepted, which shows that playback was what held the
    // menu back.
    EXPECT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 0), 1));
    EXPECT_EQ(content->menusShown, 1);
}

// A layer row without a clip change offers the frame commands, and in the stop-motion workspace
// the capture camera's entries after them.
TEST_F(TrackMenu, ALayerRowWithoutAClipChangeOffersNoDeleteEntries)
{
    QAction newFrame;
    QAction place;
    QAction end;
    Commands::instance().addAction(&newFrame, "new_frame", ShortcutCategory::Other);
    Commands::instance().addAction(&place, "stopmotion_place_capture_camera",
                                   ShortcutCategory::Other);
    Commands::instance().addAction(&end, "stopmotion_move_capture_camera_end",
                                   ShortcutCategory::Other);
    // Position of an id in the latest menu, or -1 when it is absent. It reads lastMenu on each
    // call, so it follows the menu opened in the current pass.
    const auto at = [this](const char* id) {
        const auto& menu = content->lastMenu;
        const auto it = std::find_if(menu.begin(), menu.end(),
                                     [&](const auto& e) { return e.id == QLatin1String(id); });
        return it == menu.end() ? -1 : int(it - menu.begin());
    };
    for (const bool stopMotion : {false, true}) {
        StopMotionSession::instance().setWorkspaceActive(stopMotion);
        ASSERT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 0), 2)) << stopMotion;
        EXPECT_FALSE(holds(QStringLiteral("Delete Clip Change")));
        EXPECT_FALSE(holds(QStringLiteral("Delete Sound")));
        EXPECT_EQ(content->highlightFrame(), 2);
        EXPECT_EQ(d.playhead, 2);
        // Needed before the order checks: were new_frame absent, its -1 would make both
        // comparisons below pass for any entry that is present.
        EXPECT_GE(at("new_frame"), 0) << stopMotion;
        if (stopMotion) {
            EXPECT_GT(at("stopmotion_place_capture_camera"), at("new_frame"));
            EXPECT_GT(at("stopmotion_move_capture_camera_end"), at("new_frame"));
        } else {
            EXPECT_EQ(at("stopmotion_place_capture_camera"), -1);
            EXPECT_EQ(at("stopmotion_move_capture_camera_end"), -1);
        }
    }
    // The session is a shared instance, so the workspace is switched off again for whatever runs
    // next.
    StopMotionSession::instance().setWorkspaceActive(false);
}

TEST_F(TrackMenu, AClipChangeOnTheLayerRowCanBeDeletedFromTheMenu)
{
    Frame change;
    change.clipOnlyChange = true;
    // A fifth entry beside keys 0 to 3; deleting it brings the count back to four.
    d.layers[0].frames[5] = change;
    content->choose = QStringLiteral("Delete Clip Change");
    ASSERT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 0), 5));
    EXPECT_TRUE(holds(QStringLiteral("Delete Clip Change")));
    EXPECT_EQ(d.layers[0].frames.count(5), 0u);
    EXPECT_EQ(d.layers[0].frames.size(), 4u);
}

TEST_F(TrackMenu, OnALockedLayerDeleteClipChangeLeavesTheChangeAndNamesTheLock)
{
    Frame change;
    change.clipOnlyChange = true;
    d.layers[0].frames[5] = change;
    d.layers[0].locked = true;
    const std::size_t steps = Undo::instance().undos().size();
    // A spy records only what is emitted after it is created, so it has to exist before the click.
    QSignalSpy status(&d, &Director::transientStatusMessage);
    content->choose = QStringLiteral("Delete Clip Change");
    ASSERT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 0), 5));
    // The entry is still offered on a locked layer, so the refusal comes after the pick and not
    // from a missing entry.
    ASSERT_TRUE(holds(QStringLiteral("Delete Clip Change")));
    EXPECT_EQ(d.layers[0].frames.count(5), 1u);
    EXPECT_EQ(d.layers[0].frames.size(), 5u);
    EXPECT_EQ(Undo::instance().undos().size(), steps);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), QStringLiteral("This layer is locked."));
}

TEST_F(TrackMenu, OnTheSoundRowWhereNoClipLiesSplitIsPresentButDisabled)
{
    QAction split;
    Commands::instance().addAction(&split, "split_audio", ShortcutCategory::Other);
    // Without this, the same check at the end could not tell whether the menu had altered the
    // shared action.
    ASSERT_TRUE(split.isEnabled());
    const int soundRow = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Sound));
    ASSERT_GE(soundRow, 0);
    ASSERT_TRUE(rightClick(soundRow, 5));
    // Tracked apart from the enabled state, since a missing entry would otherwise skip the check
    // inside the loop and go unnoticed.
    bool found = false;
    for (const auto& e : content->lastMenu) {
        if (e.id == QStringLiteral("split_audio")) {
            found = true;
            EXPECT_FALSE(e.enabled);
        }
    }
    EXPECT_TRUE(found);
    // The shared command keeps its own state once the menu is gone.
    EXPECT_TRUE(split.isEnabled());
}

TEST_F(TrackMenu, OnTheSoundRowOverAClipSplitIsEnabledAndSplitsThere)
{
    QAction split;
    Commands::instance().addAction(&split, "split_audio", ShortcutCategory::Other);
    QObject::connect(&split, &QAction::triggered, [this] { d.splitSoundAtPlayhead(); });
    // A second of sound from frame 2 at 12 fps: frames 2 .. 13.
    d.fps = 12;
    SoundKeyframe sound;
    sound.path = QStringLiteral("/menu/second.wav");
    d.addLoadedSound(sound.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    const int id = d.soundClips.insert(2, sound);
    const int soundRow = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Sound));
    ASSERT_GE(soundRow, 0);
    ASSERT_TRUE(rightClick(soundRow, 5));
    bool enabled = false;
    for (const auto& e : content->lastMenu)
        if (e.id == QStringLiteral("split_audio"))
            enabled = e.enabled;
    EXPECT_TRUE(enabled);
    // The right click put the playhead where the split goes.
    EXPECT_EQ(d.playhead, 5);
    // choose is empty, so the menu itself triggered nothing; the split runs here, at the playhead
    // the right click left behind.
    split.trigger();
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    // The clip starts at 2 and is cut at 5, and 3 frames at 12 fps are 3 * 1000 / 12 = 250 ms. The
    // left part keeps the id, and the new part starts at 5.
    EXPECT_EQ(d.soundClips.find(id)->keyframe.trimEndMs, 250); // 3 frames in
    EXPECT_EQ(d.soundClips.clips[1].start, 5);
}

TEST_F(TrackMenu, DeleteSoundRemovesThatClipAsOneUndoStep)
{
    SoundKeyframe sound;
    sound.path = QStringLiteral("/tmp/a.wav");
    // Clip 4 starts at frame 0 and clip 7 at frame 2. nextId is put past the highest id in use, so
    // a new clip could not share one with these.
    d.soundClips.clips = {{4, 0, sound}, {7, 2, sound}};
    d.soundClips.nextId = 8;
    timeline.setSoundTimelineExpanded(true);
    // With the sound timeline expanded, rows carry a clip id. The row is looked up by that id, and
    // -1 stops the test before it clicks.
    int row = -1;
    for (int i = 0; i < rowCount(); ++i)
        if (timelineRowAt(i, &timeline).soundClipId == 7)
            row = i;
    ASSERT_GE(row, 0);
    const std::size_t undos = Undo::instance().undos().size();
    content->choose = QStringLiteral("Delete Sound");
    ASSERT_TRUE(rightClick(row, 2));
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    EXPECT_EQ(d.soundClips.clips[0].id, 4);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    Undo::instance().undoIt();
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    EXPECT_EQ(d.soundClips.clips[1].id, 7);
    EXPECT_EQ(d.soundClips.clips[1].start, 2);
}

// A right click while the left button drags a sound clip opens no menu: the left release still
// ends the drag with its one undo step.
TEST_F(TrackMenu, NoMenuOpensWhileALeftDragIsUnderWay)
{
    d.fps = 12;
    SoundKeyframe sound;
    sound.path = QStringLiteral("/menu/drag.wav");
    d.addLoadedSound(sound.path, TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    const int id = d.soundClips.insert(2, sound);
    const int soundRow = rowOf(TimelineRowKind::SceneSection, -1, int(SceneSection::Sound));
    ASSERT_GE(soundRow, 0);
    const int fw = timelineFrameWidth();
    // For a move no button changes, so button is NoButton while buttons still holds the left one;
    // for the release it is the other way round.
    const auto mouse = [this](QEvent::Type type, QPoint pos, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(pos), content->mapToGlobal(QPointF(pos)), button, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(content, &event);
    };
    const int y = soundRow * kTimelineRowHeight + 14;
    // Read after the clip is inserted, so the later difference counts the drag alone.
    const std::size_t undos = Undo::instance().undos().size();
    mouse(QEvent::MouseButtonPress, {6 * fw + 8, y}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {9 * fw + 8, y}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(content->dragMode(), TrackDragMode::SoundClipDrag);
    // Dragging from frame 6 to frame 9 moves the clip by 3, from 2 to 5, and the new start is
    // already in place before the release.
    ASSERT_EQ(d.soundClips.find(id)->start, 5);

    rightClick(soundRow, 9);
    EXPECT_EQ(content->menusShown, 0);
    EXPECT_EQ(content->dragMode(), TrackDragMode::SoundClipDrag);

    mouse(QEvent::MouseButtonRelease, {9 * fw + 8, y}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(content->dragMode(), TrackDragMode::None);
    EXPECT_EQ(d.soundClips.find(id)->start, 5);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    // With the drag over, the menu opens again.
    EXPECT_TRUE(rightClick(soundRow, 9));
    EXPECT_EQ(content->menusShown, 1);
}

TEST_F(TrackMenu, ARightClickOnAnotherLayersRowSwitchesTheLayerFirst)
{
    d.activeLayer = 0;
    int told = 0;
    QObject::connect(content, &ATTrackContent::activeLayerChanged, [&told] { ++told; });
    ASSERT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 1), 1));
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 1), 2));
    // Layer 1 is already current at the second click, so no further change is announced.
    EXPECT_EQ(told, 1);
}

TEST_F(TrackMenu, ARightClickOnAHiddenLayersRowOpensNoMenuForTheCurrentLayer)
{
    // The frame commands act on the current layer; over a hidden row that is another layer.
    d.layers[1].visible = false;
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    const std::vector<int> selected = d.selectedFrames;
    // The recorder is shared between tests; emptied here, it holds just the message this click
    // causes.
    vktest::userMessages().clear();

    rightClick(rowOf(TimelineRowKind::Layer, 1), 2);

    EXPECT_EQ(content->menusShown, 0);
    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_EQ(d.playhead, 0);
    EXPECT_EQ(d.selectedFrames, selected);
    const RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("This layer is hidden. \nPress and hold to show the layer."));

    // Shown again, its row opens the menu and becomes current.
    d.layers[1].visible = true;
    ASSERT_TRUE(rightClick(rowOf(TimelineRowKind::Layer, 1), 2));
    EXPECT_EQ(content->menusShown, 1);
    EXPECT_EQ(d.activeLayer, 1);
}

// Driven through the timeline's window as the platform delivers a right click: the menu opens on
// the right press, over the keys the person had selected.
TEST_F(TrackMenu, ARightClickOffAKeyKeepsTheSelectionTheMenuActsOn)
{
    QAction deleteAction(QStringLiteral("Delete"));
    Commands::instance().addAction(&deleteAction, "delete", ShortcutCategory::Editing);
    QObject::connect(&deleteAction, &QAction::triggered, [this] { d.deleteDispatch(false); });
    // Layer 0 holds keys 0, 6 and 9 and ends at frame 10; layer 1 runs on to frame 11.
    vktest::setTimelineLayers(d, 2, {0, 6, 9});
    d.layers[1].frames[10] = vktest::timelineKeyWithFigure(150);
    d.layers[1].frames[11] = vktest::timelineKeyWithFigure(151);
    d.activeLayer = 0;
    // Delete acts on timeline keys where the advanced timeline is the window's.
    d.advancedTimeline = &timeline;
    // Used as a scope guard: its deleter clears the pointer instead of deleting the Director. It
    // also runs when an ASSERT leaves the test early, and before the fixture destroys the
    // timeline.
    const std::unique_ptr<Director, void (*)(Director*)> detach(
        &d, [](Director* director) { director->advancedTimeline = nullptr; });
    timeline.resize(800, 600);
    timeline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
    QWindow* window = timeline.windowHandle();
    ASSERT_NE(window, nullptr);
    const int row = rowOf(TimelineRowKind::Layer, 0);
    ASSERT_GE(row, 0);
    // Window clicks take the timeline's coordinates, so a point in the track area is mapped up to
    // it.
    const auto at = [&](int frame) {
        return content->mapTo(
            &timeline, QPoint(frame * timelineFrameWidth() + 3, row * kTimelineRowHeight + 5));
    };
    // Key 0 clicked, key 6 Shift-clicked: both selected.
    QTest::mouseClick(window, Qt::LeftButton, {}, at(0));
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, at(6));
    std::vector<int> selected = d.selectedFrames;
    // Sorted before comparing, so the test does not depend on the order in which keys were
    // selected.
    std::sort(selected.begin(), selected.end());
    ASSERT_EQ(selected, std::vector<int>({0, 6}));

    struct Case
    {
        int frame;
        const char* where;
    };
    // Frame 11 lies beyond layer 0 but still within the timeline, because layer 1 has a key there.
    // In both cases the playhead moves and the selection must not.
    for (const Case& c : {Case{3, "inside key 0's span"}, Case{11, "past the layer's end"}}) {
        SCOPED_TRACE(c.where);
        const int shown = content->menusShown;
        QTest::mouseClick(window, Qt::RightButton, {}, at(c.frame));
        ASSERT_EQ(content->menusShown, shown + 1);
        EXPECT_EQ(d.playhead, c.frame);
        selected = d.selectedFrames;
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, std::vector<int>({0, 6}));
        bool deleteEnabled = false;
        for (const auto& e : content->lastMenu)
            if (e.id == QStringLiteral("delete"))
                deleteEnabled = e.enabled;
        EXPECT_TRUE(deleteEnabled);
    }

    // Delete from the menu opened inside the span removes both selected keys and only them.
    content->choose = QStringLiteral("Delete");
    QTest::mouseClick(window, Qt::RightButton, {}, at(3));
    // Searches all keys of layer 0 by figure id rather than by frame number, so the result holds
    // even if the remaining key has moved.
    const auto holdsFigure = [this](int id) {
        for (const auto& [key, frame] : d.layers[0].frames)
            for (const Figure& figure : frame.figures)
                if (figure.id == id)
                    return true;
        return false;
    };
    EXPECT_FALSE(holdsFigure(1)); // key 0's
    EXPECT_FALSE(holdsFigure(7)); // key 6's
    EXPECT_TRUE(holdsFigure(10)); // key 9's
    // Keys 0, 6, 9, 10 and 11: the delete left the other layer alone.
    EXPECT_EQ(d.layers[1].frames.size(), 5u);
}

// A left press held on a layer key, short of a drag, opens no menu under a right click: the menu
// would take the left release and leave the key drag armed.
TEST_F(TrackMenu, NoMenuOpensOverALeftPressHeldOnAKey)
{
    timeline.resize(800, 600);
    timeline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline));
    QWindow* window = timeline.windowHandle();
    ASSERT_NE(window, nullptr);
    const int row = rowOf(TimelineRowKind::Layer, 0);
    ASSERT_GE(row, 0);
    const auto at = [&](int frame, int dx) {
        return content->mapTo(
            &timeline, QPoint(frame * timelineFrameWidth() + 3 + dx, row * kTimelineRowHeight + 5));
    };
    // Pressed and not released, so the right click that follows arrives while the left button is
    // still down.
    QTest::mousePress(window, Qt::LeftButton, {}, at(2, 0));
    ASSERT_EQ(d.selectedFrames, std::vector<int>({2}));
    // One pixel from the press, too little to start a drag.
    QTest::mouseClick(window, Qt::RightButton, {}, at(2, 1));
    EXPECT_EQ(content->menusShown, 0);
    EXPECT_EQ(d.selectedFrames, std::vector<int>({2}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(2, 1));
    // Shows that the left release reached the track area and ended the press as a plain click.
    EXPECT_EQ(content->dragMode(), TrackDragMode::Clicked);

    // With the press released, the menu opens over the key.
    QTest::mouseClick(window, Qt::RightButton, {}, at(2, 1));
    EXPECT_EQ(content->menusShown, 1);
}

} // namespace
