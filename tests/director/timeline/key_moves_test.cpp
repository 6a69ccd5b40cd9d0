/*
 * Runs the timeline's key commands (drag, one-frame step, block reorder, duplicate, ripple retime)
 * and checks which content ends up on which frame. The commands take their source keys from
 * d.selectedFrames, so a test lays out keys, sets the selection, then calls the command with its
 * destination. Content ids start as the key's frame plus one, which lets contentMap tell a moved
 * key from one that merely sits on the expected frame. Undo is checked through the record count,
 * which must not change for a refused edit, and through snapshots taken before and after.
 */
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "seams/recording_user_messages.h"

namespace {

using vktest::KeyList;

// Leaves out the playhead, current frame and selection fields, so comparing two of these snapshots
// after an undo says nothing about where the cursor or selection ended up.
DirectorSnapshot movesSceneState()
{
    static const QStringList position{
        QStringLiteral("currentFrame"),   QStringLiteral("displayFrame"),
        QStringLiteral("playhead"),       QStringLiteral("lastClicked"),
        QStringLiteral("selectedFrames"), QStringLiteral("selectedFigures"),
        QStringLiteral("propSelection"),  QStringLiteral("selectedPropRow")};
    return takeDirectorSnapshotWithout(position);
}

// Where each original key's content ended up: frame -> original key (content id - 1).
std::map<int, int> contentMap(const vktest::FrameEditFixture& f)
{
    // Tests compare the whole map, so a lost key and an unexpected extra one both fail. Key 3
    // starts with content id 4; once dragged to frame 8 it reads back as {8, 3}.
    std::map<int, int> where;
    for (int k : f.keysOf())
        where[k] = f.contentAt(k) - 1;
    return where;
}

using MovesFixture = vktest::FrameEditFixture;

TEST_F(MovesFixture, MovesNeverLoseAKey)
{
    struct Case
    {
        const char* name;
        KeyList keys;
        std::vector<int> selection;
        int target;
        std::map<int, int> expected; // frame -> original key
    };
    // The first selected key lands on the target and the others keep their distance: {2, 4} to 0
    // is a shift of -2, giving 0 and 2. An unselected key in the way goes to the next free frame.
    // In the second case key 4 is pushed off by key 3, finds 5 occupied by a key that stays put,
    // and settles on 6.
    const Case cases[] = {
        {"drag 3 to 8", {0, 3, 6}, {3}, 8, {{0, 0}, {6, 6}, {8, 3}}},
        {"one step right displaces C", {0, 3, 4, 5}, {3}, 4, {{0, 0}, {4, 3}, {5, 5}, {6, 4}}},
        {"two keys dragged to 0", {0, 2, 4}, {2, 4}, 0, {{0, 2}, {1, 0}, {2, 4}}},
        {"a negative drop lands at 0", {0, 2, 4}, {2}, -5, {{0, 2}, {1, 0}, {4, 4}}},
    };
    for (const Case& c : cases) {
        setKeyList(c.keys);
        d.selectedFrames = c.selection;
        d.moveFramesToTotalFrame(0, c.target);
        EXPECT_EQ(contentMap(*this), c.expected) << c.name;
    }
}

TEST_F(MovesFixture, ADragMovesThePlayheadAndOneUndoRestoresKeysMarkersAndThumbnails)
{
    setKeys({0, 3, 6});
    d.thumbnails[3] = vktest::markedThumbnail(3);
    d.thumbnails[6] = vktest::markedThumbnail(6);
    d.timelineMarkers[4] = TimelineMarker();
    d.sceneKeys.cameraAt(5);
    d.playhead = 1;
    d.selectedFrames = {3};
    const DirectorSnapshot before = movesSceneState();
    const int records = undoCount();
    d.moveFramesToTotalFrame(0, 8);
    // The drag shifts the playhead by the same distance as the key: 8 - 3 = 5, so 1 becomes 6. It
    // does not jump to the key, while currentFrame does.
    EXPECT_EQ(d.playhead, 6);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{8}));
    EXPECT_EQ(d.currentFrame, 8);
    // The width identifies the thumbnail: the one marked 3 is 3 wide, so this is key 3's picture
    // now stored under frame 8.
    EXPECT_EQ(d.thumbnails.at(8).width(), 3) << "the thumbnail travels with its key";
    EXPECT_FALSE(d.thumbnails.count(3));
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, movesSceneState()));
}

// Frame 0 must always hold a key after a move, so a figureless one fills the gap. Content id 1 at
// frame 2 shows that the original key moved there.
TEST_F(MovesFixture, MovingTheOriginKeyAwayLeavesAnEmptyOne)
{
    setKeys({0, 5});
    d.selectedFrames = {0};
    d.moveFramesToTotalFrame(0, 2);
    EXPECT_EQ(keysOf(), (KeyList{0, 2, 5}));
    EXPECT_EQ(key(0).figures.size(), 0u);
    EXPECT_EQ(contentAt(2), 1);
}

TEST_F(MovesFixture, KeyboardMovesAreRefusedPastZeroAndOnATweenFrame)
{
    setKeys({0, 3, 6});
    d.selectedFrames = {0};
    const int records = undoCount();
    d.moveSelectedFramesLeft(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 3, 6}));
    EXPECT_EQ(undoCount(), records);

    // The playhead on frame 4, an in-between of key 3's span: the key stays, with the warning.
    d.setPlayheadAt(4, true, false);
    ASSERT_TRUE(d.onTweenFrame);
    d.selectedFrames = {3};
    // Cleared so that the count of one below covers this refused move alone.
    vktest::userMessages().clear();
    d.moveSelectedFramesRight(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 3, 6}));
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title, QStringLiteral("Can't Edit on a Tween Frame"));
    EXPECT_EQ(undoCount(), records);

    d.setPlayheadAt(3, true, false);
    ASSERT_FALSE(d.onTweenFrame);
    d.selectedFrames = {3};
    d.moveSelectedFramesRight(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 6}));
    // The value matches the moved key's position in {0, 4, 6}, counted from 0, not its frame
    // number 4.
    EXPECT_EQ(d.lastClicked, 1);

    d.selectedFrames = {5}; // no key
    d.moveSelectedFramesRight(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 6}));
}

// The set of key frames stays {0, 5, 9} and only the contents change places. Putting key 9 first
// makes the order 9, 0, 5, which is dealt out over those same frames.
TEST_F(MovesFixture, BlockReorderKeepsTheTiming)
{
    setKeys({0, 5, 9});
    d.selectedFrames = {9};
    d.moveFrames(0, true);
    EXPECT_EQ(contentMap(*this), (std::map<int, int>{{0, 9}, {5, 0}, {9, 5}}));
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));

    // Undo and redo replay the reorder as a block move.
    Undo::instance().undoIt();
    EXPECT_EQ(contentMap(*this), (std::map<int, int>{{0, 0}, {5, 5}, {9, 9}}));
    Undo::instance().redo();
    EXPECT_EQ(contentMap(*this), (std::map<int, int>{{0, 9}, {5, 0}, {9, 5}}));

    setKeys({0, 5, 9});
    d.selectedFrames = {0};
    // The first argument is an insertion position among the keys, not a frame: with three keys, 0
    // is before the first and 3 is after the last.
    d.moveFrames(3, true);
    EXPECT_EQ(contentMap(*this), (std::map<int, int>{{0, 5}, {5, 9}, {9, 0}}));
    Undo::instance().undoIt();
    EXPECT_EQ(contentMap(*this), (std::map<int, int>{{0, 0}, {5, 5}, {9, 9}}));

    const int records = undoCount();
    d.selectedFrames = {5};
    // Position 2 is just before key 9, where key 5 already sits, so the order is unchanged and no
    // undo record is added.
    d.moveFrames(2, true);
    EXPECT_EQ(undoCount(), records) << "before the next key is where it is";

    d.selectedFrames = {4};
    d.moveFrames(0, true);
    EXPECT_EQ(contentMap(*this), (std::map<int, int>{{0, 0}, {5, 5}, {9, 9}})) << "no key";
}

TEST_F(MovesFixture, DuplicatingKeysStepsDisplacedKeysAside)
{
    struct Case
    {
        const char* name;
        KeyList keys;
        std::vector<int> selection;
        int target;
        std::map<int, int> expected;
    };
    // Sources stay put, and displaced keys look for a free frame as in a drag. With {3, 4}
    // duplicated to 4, the copies take 4 and 5, so the old key 4 has to go on to 6; frames 5 and 6
    // then both hold key 4's content.
    const Case cases[] = {
        {"B to 10", {0, 4}, {4}, 10, {{0, 0}, {4, 4}, {10, 4}}},
        {"B onto C", {0, 3, 4, 5}, {3}, 4, {{0, 0}, {3, 3}, {4, 3}, {5, 5}, {6, 4}}},
        {"B and C onto C", {0, 3, 4}, {3, 4}, 4, {{0, 0}, {3, 3}, {4, 3}, {5, 4}, {6, 4}}},
        {"B onto the origin", {0, 2}, {2}, 0, {{0, 2}, {1, 0}, {2, 2}}},
    };
    for (const Case& c : cases) {
        setKeyList(c.keys);
        d.selectedFrames = c.selection;
        d.duplicateFramesToTotalFrame(c.target);
        EXPECT_EQ(contentMap(*this), c.expected) << c.name;
    }
    // The last case above left keys on 0, 1 and 2, so frame 2 does hold a key here and only the
    // zero distance stops the edit.
    const int records = undoCount();
    d.selectedFrames = {2};
    d.duplicateFramesToTotalFrame(2);
    EXPECT_EQ(undoCount(), records) << "a delta of 0 does nothing";
}

TEST_F(MovesFixture, ADuplicateCopiesTheThumbnailAndUndoRestoresThem)
{
    setKeys({0, 4});
    d.thumbnails[4] = vktest::markedThumbnail(4);
    d.selectedFrames = {4};
    const DirectorSnapshot before = movesSceneState();
    d.duplicateFramesToTotalFrame(10);
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 10}));
    EXPECT_EQ(d.thumbnails.at(10).width(), 4);
    EXPECT_EQ(d.thumbnails.at(4).width(), 4);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{10}));
    // Frames 5 to 9 lie between the source at 4 and its copy at 10.
    EXPECT_EQ(d.getTweenFrames(4, 0), 5);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, movesSceneState()));
}

TEST_F(MovesFixture, RippleRetimeMovesEverythingAfterTheKeyAndUndoPutsItBack)
{
    setKeys({0, 4, 8});
    setKeys({0, 4, 8}, 1);
    d.timelineMarkers[6] = TimelineMarker();
    d.sceneKeys.cameraAt(8);
    SoundClip sound;
    sound.id = 1;
    sound.start = 5;
    d.soundClips.clips.push_back(sound);
    d.playhead = 3;
    d.selectedFrames = {4};
    const DirectorSnapshot before = movesSceneState();
    // Key 4 going to 6 is a shift of 2, applied to the later key, the marker, the camera key and
    // the sound start. The playhead shifts too, from 3 to 5, although it stood before the key.
    // Layer 1 has the same keys and must keep them.
    d.rippleRetimeFrameToTotalFrame(6);
    EXPECT_EQ(keysOf(), (KeyList{0, 6, 10}));
    EXPECT_TRUE(d.timelineMarkers.count(8));
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(10));
    EXPECT_EQ(d.soundClips.clips.front().start, 7);
    EXPECT_EQ(d.playhead, 5);
    // The playhead lands in the span of key 0; the retimed key stays the selected one.
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{6}));
    EXPECT_EQ(d.currentFrame, 6);
    EXPECT_EQ(keysOf(1), (KeyList{0, 4, 8}));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, movesSceneState())) << "the sound clip comes back too";
}

TEST_F(MovesFixture, RippleRetimeStopsAfterThePreviousKey)
{
    setKeys({0, 4, 8});
    d.selectedFrames = {4};
    // The destination is held at one frame past the previous key, here 1. The shift is therefore
    // -3 rather than -4, and key 8 follows to 5.
    d.rippleRetimeFrameToTotalFrame(0);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 5}));
    EXPECT_EQ(d.rippleRetimeMinDestAbs(0), 0);
    // The key before 5 is now at 1, so the lowest destination is 2.
    EXPECT_EQ(d.rippleRetimeMinDestAbs(5), 2);
    EXPECT_EQ(d.rippleRetimeMinDestAbs(3), 3) << "not a key";

    const int records = undoCount();
    d.selectedFrames = {1};
    // Key 1 already sits at its minimum, right after key 0, so the step is refused without an undo
    // record.
    d.rippleRetimeSelectedFrameLeft(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 1, 5}));
    EXPECT_EQ(undoCount(), records);

    d.selectedFrames = {0};
    // Retiming the origin shifts 0, 1 and 5 by 3 to 3, 4 and 8, and frame 0 gets a fresh key.
    d.rippleRetimeFrameToTotalFrame(3);
    EXPECT_EQ(keysOf(), (KeyList{0, 3, 4, 8}));
    EXPECT_EQ(key(0).figures.size(), 0u) << "a new empty origin key";
    EXPECT_EQ(contentAt(3), 1);
}

} // namespace
