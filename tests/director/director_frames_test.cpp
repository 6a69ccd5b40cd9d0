/*
 * Drives the Director singleton through its timeline commands and checks the scene that results:
 * key positions, tween spans, selection, playhead, layers and effect clips. The fixture writes
 * keys straight into the layers, a test issues one or more commands, and the outcome is read back
 * through small helpers. Undo is checked by taking a scene snapshot before a command, another
 * after it, and comparing them with the scene after undoIt and redo. An action registered as
 * "advanced_timeline" switches between the two timeline modes, whose commands place keys and step
 * the playhead differently.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"
#include "geometry/utilities.h"
#include "model/clipboard.h"
#include "model/fx_clip.h"
#include "model/fx_types.h"
#include "seams/recording_user_messages.h"

#include <QAction>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

// A scene whose keys tell themselves apart: key k of layer l holds one figure with id
// 100 * l + k + 1 and tween type (k % 7).
struct FramesFixture : ::testing::Test
{
    // Declared first, so it is constructed before the other members and destroyed after them; the
    // fixture's constructor body can count on it being in place.
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    QAction advancedAction;

    FramesFixture()
    {
        // Tests start with no layers at all. A test builds its own through setKeys or by hand, so
        // indexing layer 0 before that would be out of range.
        d.layers.clear();
        d.activeLayer = 0;
        // An action that is not checkable does not read as checked, so without this
        // setAdvanced(true) would have no effect.
        advancedAction.setCheckable(true);
        Commands::instance().addAction(&advancedAction, "advanced_timeline",
                                       ShortcutCategory::View);
    }

    // Tests that depend on the timeline mode set it themselves before issuing commands; several
    // set both modes in turn.
    void setAdvanced(bool on) { advancedAction.setChecked(on); }

    // Replaces the keys of one layer, adding layers until the index exists: on an empty scene,
    // layer 2 brings layers 0 and 1 with it. Key 10 on layer 1 gets figure id 111 and tween type
    // 3. Names, effect clips, playhead and selection are left as they were, so a test that calls
    // this twice must reposition the playhead itself.
    void setKeys(std::initializer_list<int> keys, int layer = 0)
    {
        while (static_cast<int>(d.layers.size()) <= layer)
            d.layers.emplace_back();
        auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        frames.clear();
        for (int key : keys)
            frames[key] = frameOf({inkFigure(100 * layer + key + 1, 1)}, key % 7);
    }

    // Lists the key frames in the map's ascending order, which the literal lists in the tests rely
    // on. The layer must exist, as the index is not checked.
    std::vector<int> keysOf(int layer = 0) const
    {
        std::vector<int> keys;
        for (const auto& entry : d.layers[static_cast<std::size_t>(layer)].frames)
            keys.push_back(entry.first);
        return keys;
    }

    const Frame& key(int frame, int layer = 0) const
    {
        // Uses at() so that a missing key throws and fails the test; operator[] would quietly
        // create the key that the test is asking about.
        return d.layers[static_cast<std::size_t>(layer)].frames.at(frame);
    }

    // Gives -1 for a key without figures, so an emptied key can be told from one whose figure has
    // changed. The key itself must exist.
    int firstFigureId(int frame, int layer = 0) const
    {
        const Frame& f = key(frame, layer);
        return f.figures.size() == 0 ? -1 : f.figures[0].id;
    }

    // Compared before and after a command to see how many undo steps it recorded; the absolute
    // number carries no meaning.
    int undoCount() const { return static_cast<int>(Undo::instance().undos().size()); }
};

using Keys = std::vector<int>;

// The scene without the editing position, the selection and the rendered thumbnails: what an
// Undo must put back, whatever it then shows.
DirectorSnapshot sceneState()
{
    // Field names as the snapshot spells them. A name added here hides that field from all the
    // undo comparisons made with sceneState, so a test that cares about the position or selection
    // after an undo has to check it separately.
    static const QStringList position{
        QStringLiteral("thumbnails"),      QStringLiteral("currentFrame"),
        QStringLiteral("displayFrame"),    QStringLiteral("playhead"),
        QStringLiteral("lastClicked"),     QStringLiteral("selectedFrames"),
        QStringLiteral("selectedFigures"), QStringLiteral("propSelection"),
        QStringLiteral("selectedPropRow")};
    return takeDirectorSnapshotWithout(position);
}

// ---- tween span settings -----------------------------------------------------------------------

TEST_F(FramesFixture, SpanLengthMovesTheLaterKeysAsOneUndoStep)
{
    setKeys({0, 10, 20});
    setKeys({0, 10, 20}, 1);
    // A span counts the frames strictly between a key and the next one: 0 to 10 gives 9. The last
    // key and a frame that is not a key both give 0.
    EXPECT_EQ(d.getTweenFrames(0, 0), 9);
    EXPECT_EQ(d.getTweenFrames(20, 0), 0);
    EXPECT_EQ(d.getTweenFrames(5, 0), 0);
    const DirectorSnapshot before = sceneState();

    // A span of 4 puts the next key at 0 + 4 + 1 = 5. That is a shift of -5, which the key at 20
    // follows to 15, so the later span keeps its length of 9.
    d.setTweenFrames(0, 0, 4, false, true);
    EXPECT_EQ(keysOf(0), (Keys{0, 5, 15}));
    EXPECT_EQ(firstFigureId(5), 11) << "the key that was at 10 moved";
    EXPECT_EQ(keysOf(1), (Keys{0, 10, 20})) << "only the given layer moves";
    const DirectorSnapshot after = sceneState();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sceneState()));
}

// Runs setTweenFrames over a table, without recording undo, and then checks that layers out of
// range leave the undo list alone.
TEST_F(FramesFixture, SpanLengthCases)
{
    struct Case
    {
        Keys keys;
        std::vector<int> selected;
        int key;
        int count;
        bool allSelected;
        Keys expected;
    };
    // In the first row -3 acts as 0: the key at 10 lands on 1, a shift of -9, and 20 follows to
    // 11. In the second row the spans are set one after the other: 10 moves to 5, and the last key
    // then sits at 5 + 4 + 1 = 10.
    const Case cases[] = {
        {{0, 10, 20}, {}, 0, -3, false, {0, 1, 11}},     // negative: the next key follows
        {{0, 10, 20}, {0, 10}, 0, 4, true, {0, 5, 10}},  // every selected key gets 4
        {{0, 10, 20}, {0, 10}, 0, 4, false, {0, 5, 15}}, // only the key given
        {{0, 10, 20}, {}, 20, 5, false, {0, 10, 20}},    // the last key has no span to set
        {{0, 10, 20}, {}, 7, 5, false, {0, 10, 20}},     // not a key
        {{0, 3, 4}, {0, 3}, 3, 2, true, {0, 3, 6}},      // 0 keeps 2, 3 gets 2
    };
    for (const Case& c : cases) {
        // The empty list is passed for its side effect of creating layer 0 on the first round. The
        // keys are then written by hand, because setKeys takes an initializer list and cannot
        // accept the vector from the table.
        setKeys(std::initializer_list<int>{});
        d.layers[0].frames.clear();
        for (int k : c.keys)
            d.layers[0].frames[k] = frameOf({inkFigure(k + 1, 1)});
        d.selectedFrames = c.selected;
        d.setTweenFrames(c.key, 0, c.count, c.allSelected, false);
        EXPECT_EQ(keysOf(0), c.expected) << "key " << c.key << " count " << c.count;
    }
    const int records = undoCount();
    d.setTweenFrames(0, 5, 3, false, true);
    d.setTweenFrames(0, -1, 3, false, true);
    EXPECT_EQ(undoCount(), records) << "a bad layer records nothing";
}

// Shortening a span also shifts the effect clips of that layer, so the undo step has to hold the
// clips as well as the keys.
TEST_F(FramesFixture, SpanLengthUndoPutsBackTheLayersEffectClips)
{
    setKeys({0, 10, 20});
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Layer;
    clip.layer = 0;
    clip.in = 12;
    clip.out = 18;
    d.layers[0].fxClips.push_back(clip);
    // The marker and the camera key sit on frame 12, the same frame where the clip starts. A shift
    // applied to the whole scene instead of the layer would therefore move them too and be
    // noticed.
    d.timelineMarkers[12] = TimelineMarker();
    d.sceneKeys.cameraAt(12);
    const DirectorSnapshot before = sceneState();

    d.setTweenFrames(0, 0, 4, false, true);
    // Without this the undo check below could pass on a clip that had not moved in the first
    // place.
    ASSERT_NE(d.layers[0].fxClips.front().in, 12) << "the effect clip moves with the keys";
    EXPECT_TRUE(d.timelineMarkers.count(12)) << "markers stay";
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(12)) << "scene keys stay";

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
}

// The amount is held to 1 through 10. The second argument is true while a drag is under way and
// false for the call that ends it.
TEST_F(FramesFixture, StepAmountIsClampedAndADragIsOneUndoStep)
{
    setKeys({0, 10});
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.setTweenStepAmount(0, false);
    EXPECT_EQ(key(0).tweenStepAmount, 1);
    d.setTweenStepAmount(15, false);
    EXPECT_EQ(key(0).tweenStepAmount, 10);
    // Gives the drag a starting value of 3 that differs from its final 4, so the undo has
    // something visible to restore.
    d.setTweenStepAmount(3, false);

    const DirectorSnapshot before = sceneState();
    const int records = undoCount();
    d.setTweenStepAmount(2, true);
    d.setTweenStepAmount(3, true);
    d.setTweenStepAmount(4, true);
    // The closing call repeats the value that the last drag call already set. It must still leave
    // one undo step, and that step must lead back to the 3 from before the drag, not to the 4 the
    // key holds by now.
    d.setTweenStepAmount(4, false);
    EXPECT_EQ(key(0).tweenStepAmount, 4);
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
    EXPECT_EQ(key(0).tweenStepAmount, 3);
}

// The keys start with types 0, 3 and 6. With a camera row selected, setTweenType leaves the
// content keys alone; with the sound row selected it writes to the selected frames that are keys.
TEST_F(FramesFixture, TweenTypeGoesToContentKeysUnlessAPropertyRowIsSelected)
{
    setKeys({0, 10, 20});
    d.currentFrame = 0;
    d.selectedFrames = {0, 10, 15};
    d.propSelectionKind = 2;
    d.selectedPropRow = 1; // a camera key
    d.setTweenType(9);
    EXPECT_EQ(key(0).tweenType, 0);
    EXPECT_EQ(key(10).tweenType, 3);

    d.selectedPropRow = 2; // the sound row
    d.setTweenType(9);
    EXPECT_EQ(key(0).tweenType, 9);
    EXPECT_EQ(key(10).tweenType, 9);
    EXPECT_EQ(keysOf(), (Keys{0, 10, 20})) << "15 is not made a key";
    Undo::instance().undoIt();
    EXPECT_EQ(key(10).tweenType, 3);
}

// ---- origin keys and dense maps
// ------------------------------------------------------------------

TEST_F(FramesFixture, OriginKeyIsAddedWithoutMovingTheOthers)
{
    // The new key at 0 is empty and takes the default end type. Keys 4 and 9 stay put, so its span
    // is frames 1 to 3. In the second part the first key is at 1, which leaves a span of 0.
    setKeys({4, 9});
    d.ensureLayerOriginKeyframe(0);
    EXPECT_EQ(keysOf(), (Keys{0, 4, 9}));
    EXPECT_EQ(d.getTweenFrames(0, 0), 3);
    EXPECT_EQ(key(0).figures.size(), 0u);
    EXPECT_EQ(key(0).tweenType, d.defaultEndFrameTweenType());

    setKeys({1, 5});
    d.ensureAllContentLayersOriginKeyframe();
    EXPECT_EQ(keysOf(), (Keys{0, 1, 5}));
    EXPECT_EQ(d.getTweenFrames(0, 0), 0);

    // A layer without keys counts as already having its origin key and as dense, so neither query
    // asks for a repair. Frame 0 counts as an append position there, and no key comes before frame
    // 5.
    d.layers[0].frames.clear();
    d.ensureLayerOriginKeyframe(0);
    EXPECT_TRUE(keysOf().empty()) << "an empty layer gets no first key";
    EXPECT_TRUE(d.layerHasOriginKeyframe(0));
    EXPECT_TRUE(d.layerKeyframeMapIsDense(0));
    EXPECT_TRUE(d.isLayerAppendKeyframe(0, 0));
    EXPECT_EQ(d.keyframeBeforeAbs(0, 5), -1);

    // A negative layer index must be tolerated: the call does nothing and the query answers true,
    // with no indexing into the layers.
    d.activeLayer = -1;
    d.ensureLayerOriginKeyframe(-1);
    EXPECT_TRUE(d.layerHasOriginKeyframe(-1));
}

TEST_F(FramesFixture, ClearingTheOriginKeyEmptiesItAndKeepsItsSpan)
{
    setKeys({0, 6});
    // setKeys gives key 0 the type 0, which is also the value expected after clearing. Starting
    // from 4 makes the reset visible.
    d.layers[0].frames[0].tweenType = 4;
    d.clearLayerOriginKeyframeContent(0);
    EXPECT_EQ(keysOf(), (Keys{0, 6}));
    EXPECT_EQ(key(0).figures.size(), 0u);
    EXPECT_EQ(key(0).tweenType, 0);
    EXPECT_EQ(d.getTweenFrames(0, 0), 5);
}

// The key before a frame is strictly earlier: frame 4 yields 0 even though 4 is itself a key.
// Appending starts one past the last key, so 9 is not an append position and 10 is. A layer that
// does not exist yields -1, and a negative one counts as append.
TEST_F(FramesFixture, KeyBeforeAndAppendQueries)
{
    setKeys({0, 4, 9});
    const std::pair<int, int> before[] = {{0, -1}, {4, 0}, {5, 4}, {100, 9}};
    for (const auto& [frame, expected] : before)
        EXPECT_EQ(d.keyframeBeforeAbs(0, frame), expected) << frame;
    EXPECT_FALSE(d.isLayerAppendKeyframe(0, 9));
    EXPECT_TRUE(d.isLayerAppendKeyframe(0, 10));
    EXPECT_EQ(d.keyframeBeforeAbs(3, 5), -1);
    EXPECT_TRUE(d.isLayerAppendKeyframe(-1, 0));
}

TEST_F(FramesFixture, RepackingRenumbersKeysSelectionAndThumbnails)
{
    // Keys {0, 3, 10} count as dense in spite of their gaps, while {2, 3}, which does not begin at
    // 0, does not.
    setKeys({0, 3, 10});
    EXPECT_TRUE(d.layerKeyframeMapIsDense(0));
    setKeys({2, 3});
    EXPECT_FALSE(d.layerKeyframeMapIsDense(0));
    d.currentFrame = 3;
    d.selectedFrames = {3, 7};
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    d.thumbnails.clear();
    d.thumbnails[2] = picture;
    // Keys 2 and 3 become 0 and 1, and whatever refers to them has to follow. The current frame 3
    // becomes 1 and the thumbnail at 2 moves to 0. In the selection 3 becomes 1, while 7, which is
    // no key, falls back to 0; the order of the selection is kept.
    d.repackLayerKeyframeMapDense(0);
    EXPECT_EQ(keysOf(), (Keys{0, 1}));
    EXPECT_EQ(firstFigureId(0), 3);
    EXPECT_EQ(d.currentFrame, 1);
    EXPECT_EQ(d.selectedFrames, (Keys{1, 0}));
    EXPECT_TRUE(d.thumbnails.count(0));
    EXPECT_FALSE(d.thumbnails.count(2));

    // Repacking closes the gaps between keys as well as the one before the first.
    setKeys({3, 7, 12});
    d.repackLayerKeyframeMapDense(0);
    EXPECT_EQ(keysOf(), (Keys{0, 1, 2}));
}

// ---- new keys
// -------------------------------------------------------------------------------------

TEST_F(FramesFixture, AdvancedAddInsideASpanHoldsTheTweenAndUndoesInOneStep)
{
    setAdvanced(true);
    setKeys({0, 10});
    d.setPlayheadAt(5, true, false);
    const DirectorSnapshot before = sceneState();
    // The key at 5 splits the 9 in-betweens into 4 and 4. No later key moves, so the total stays
    // at 11 frames, 0 to 10.
    d.newFrameAtPlayhead(false, false);
    EXPECT_EQ(keysOf(), (Keys{0, 5, 10}));
    EXPECT_EQ(key(5).tweenType, key(0).tweenType);
    EXPECT_EQ(firstFigureId(5), 1) << "what frame 5 showed";
    EXPECT_EQ(d.getTweenFrames(0, 0), 4);
    EXPECT_EQ(d.getTweenFrames(5, 0), 4);
    EXPECT_EQ(d.getTotalFrameCount(), 11);
    EXPECT_EQ(d.playhead, 5);
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (Keys{0, 10}));
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
}

// Each row gives the playhead, the frame picked in the timeline (-1 for none), the resulting keys
// and the frame where the new key lands. Playhead and selection must both end on that frame.
TEST_F(FramesFixture, AdvancedAddTargets)
{
    struct Case
    {
        int playhead;
        int picked;
        Keys expected;
        int added;
    };
    const Case cases[] = {
        {0, -1, {0, 1, 10}, 1},    // on a key with a span: the first in-between
        {10, -1, {0, 10, 11}, 11}, // on the last key
        {14, -1, {0, 10, 14}, 14}, // past the end
        {3, 20, {0, 10, 20}, 20},  // a frame picked after the end wins
    };
    setAdvanced(true);
    for (const Case& c : cases) {
        setKeys({0, 10});
        d.playhead = c.playhead;
        // Set on every round, including the rounds with -1, so that the result depends on this
        // row's pick.
        rig.timeline.selectedTotalFrame = c.picked;
        d.newFrameAtPlayhead(false, false);
        EXPECT_EQ(keysOf(), c.expected) << "playhead " << c.playhead;
        EXPECT_EQ(d.playhead, c.added);
        EXPECT_EQ(d.selectedFrames, (Keys{c.added}));
    }
    // Reads the keys left by the last row of the table, the one that adds 20. Reordering the rows
    // would make this lookup fail.
    EXPECT_EQ(key(20).tweenType, d.defaultEndFrameTweenType());
}

TEST_F(FramesFixture, AdvancedAddPastTheEndIsOneUndoStep)
{
    setAdvanced(true);
    setKeys({0, 10});
    d.playhead = 14;
    const DirectorSnapshot before = sceneState();
    d.newFrameAtPlayhead(false, false);
    // The old last key at 10 gains a span, frames 11 to 13, when the new key is placed at 14.
    EXPECT_EQ(d.getTweenFrames(10, 0), 3);
    const DirectorSnapshot after = sceneState();
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (Keys{0, 10}));
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sceneState()));
}

// Key 0 is followed directly by key 1, so there is no in-between to use. The new key takes frame
// 1, and what lay at or after it on this layer moves by one: 1 to 2 and 5 to 6. The marker goes
// from 3 to 4, the camera key from 2 to 3 and the sound from 4 to 5, while layer 1 is left alone.
TEST_F(FramesFixture, AdvancedAddOnAKeyWithoutSpanMovesKeysAndSceneItemsAndOneUndoPutsThemBack)
{
    setAdvanced(true);
    setKeys({0, 1, 5});
    setKeys({0, 2, 4}, 1);
    d.timelineMarkers[3] = TimelineMarker();
    d.sceneKeys.cameraAt(2).scale = 2.0;
    SoundKeyframe sound;
    d.soundClips.insert(4, sound);
    d.playhead = 0;
    const DirectorSnapshot before = sceneState();

    d.newFrameAtPlayhead(false, false);
    EXPECT_EQ(keysOf(), (Keys{0, 1, 2, 6}));
    EXPECT_EQ(firstFigureId(1), 1) << "a copy of key 0";
    EXPECT_EQ(firstFigureId(2), 2) << "the old key 1";
    EXPECT_TRUE(d.timelineMarkers.count(4));
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(3));
    EXPECT_EQ(d.soundClips.clips.front().start, 5);
    EXPECT_EQ(keysOf(1), (Keys{0, 2, 4})) << "other layers keep their keys";
    const DirectorSnapshot after = sceneState();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sceneState()));
}

TEST_F(FramesFixture, BlankKeysAreEmptyWithTheirTweenType)
{
    setAdvanced(true);
    setKeys({0, 10});
    // The type 5 differs from the frame number 4, so the check shows that the blank key takes its
    // type from the key before it.
    d.layers[0].frames[0].tweenType = 5;
    d.playhead = 4;
    d.blankFrame();
    EXPECT_EQ(keysOf(), (Keys{0, 4, 10}));
    EXPECT_EQ(key(4).figures.size(), 0u);
    EXPECT_EQ(key(4).tweenType, 5);

    setKeys({0, 1, 5});
    d.playhead = 0;
    // Assigning playhead alone leaves currentFrame and the selection where the first blankFrame
    // put them. setPlayheadAt brings them back to key 0 so that the second part starts from that
    // key.
    d.setPlayheadAt(0, true, false);
    d.blankFrame();
    EXPECT_EQ(keysOf(), (Keys{0, 1, 2, 6}));
    EXPECT_EQ(key(1).figures.size(), 0u);
}

// The playhead at 6 does not decide the position here: the first key of a layer goes to 0, and the
// playhead follows it.
TEST_F(FramesFixture, EmptyLayerGetsItsFirstKeyAtZero)
{
    setAdvanced(true);
    d.layers.emplace_back();
    d.playhead = 6;
    d.newFrameAtPlayhead(false, false);
    EXPECT_EQ(keysOf(), (Keys{0}));
    EXPECT_EQ(d.playhead, 0);
}

// Duplicate Frame inside a tween span copies the base key whole: a key tweening on threes gives
// a duplicate that also tweens on threes.
TEST_F(FramesFixture, AdvancedDuplicateInsideATweenCopiesTheWholeBaseKey)
{
    setAdvanced(true);
    setKeys({0, 8});
    d.layers[0].frames.at(0).tweenStepAmount = 3;
    d.setPlayheadAt(4, true, false);
    d.duplicate();
    ASSERT_EQ(keysOf(), (Keys{0, 4, 8}));
    EXPECT_EQ(firstFigureId(4), 1) << "a copy of key 0";
    EXPECT_EQ(key(4).tweenStepAmount, 3);
    EXPECT_EQ(key(4).tweenType, key(0).tweenType);
}

// In the classic timeline the copy takes the frame of the next key, 4, instead of splitting the
// span. All layers make room from there on: 4 and 8 become 5 and 9, layer 1's key goes from 6 to
// 7, the marker from 5 to 6 and the camera key from 4 to 5.
TEST_F(FramesFixture, ClassicDuplicateMovesEveryLayerAndOneUndoPutsAllBack)
{
    setAdvanced(false);
    setKeys({0, 4, 8});
    setKeys({0, 6}, 1);
    d.timelineMarkers[5] = TimelineMarker();
    d.sceneKeys.cameraAt(4).scale = 3.0;
    d.setPlayheadAt(0, true, false);
    ASSERT_EQ(d.currentFrame, 0);
    const DirectorSnapshot before = sceneState();

    d.duplicate();
    EXPECT_EQ(keysOf(0), (Keys{0, 4, 5, 9}));
    EXPECT_EQ(firstFigureId(4), 1) << "a copy of key 0";
    EXPECT_EQ(key(4).tweenType, key(0).tweenType);
    EXPECT_EQ(keysOf(1), (Keys{0, 7})) << "every layer moves";
    EXPECT_TRUE(d.timelineMarkers.count(6));
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(5));
    EXPECT_EQ(d.playhead, 4);
    const DirectorSnapshot after = sceneState();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sceneState()));
}

TEST_F(FramesFixture, ClassicDuplicateOfTheLastKeyAppendsWithTheDefaultType)
{
    setAdvanced(false);
    setKeys({0, 4, 8});
    d.setPlayheadAt(8, true, false);
    d.duplicate();
    EXPECT_EQ(keysOf(), (Keys{0, 4, 8, 9}));
    EXPECT_EQ(key(9).tweenType, d.defaultEndFrameTweenType());
    // Key 8 holds figure id 9 (8 + 1), so id 9 at frame 9 shows a copy of key 8; a figure made by
    // the fixture for frame 9 would have id 10.
    EXPECT_EQ(firstFigureId(9), 9);

    d.currentFrame = 3; // not a key: nothing happens
    d.blankFrame();
    EXPECT_EQ(keysOf(), (Keys{0, 4, 8, 9}));
}

// newFrame places its key directly after the last one, here 4 + 1 = 5. setCurrentFrame clamps to
// the keys that exist: -4 becomes 0, and 99 becomes 4, since the undo has removed 5 by then.
TEST_F(FramesFixture, AppendAndCurrentKeyPositions)
{
    setKeys({0, 4});
    d.newFrame(false);
    EXPECT_EQ(keysOf(), (Keys{0, 4, 5}));
    EXPECT_EQ(d.playhead, 5);
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (Keys{0, 4}));

    d.setCurrentFrame(-4, false);
    EXPECT_EQ(d.playhead, 0);
    d.setCurrentFrame(99, false);
    EXPECT_EQ(d.playhead, 4);
}

TEST_F(FramesFixture, AddFrameDuringAnEditDragCopiesTheSettledSegment)
{
    // The edit tool moves a bone's end first and measures its length and angle on release; a
    // key added mid-drag must copy the measured bone, not the stale numbers.
    Figure arm = vktest::armFigure(7, QPointF(0.0, 0.0), 1);
    // The end point is at (3, 4) from the origin while length and angle still say 40 and 0.
    // Measured again, the bone is 5 long at atan2(4, 3), and these are the values the copy has to
    // carry.
    arm.segments[0].location = QPointF(3.0, 4.0);
    arm.segments[0].length = 40.0;
    arm.segments[0].angle = 0.0;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = frameOf({arm});
    d.currentFrame = 0;
    d.currentTool = 1;
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    d.dragging = true;

    // Called while dragging is still true, which is the state under test; clearing the flag first
    // would skip the case.
    d.newFrame(false);
    d.dragging = false;

    const Segment& copied = key(1).figures[0].segments[0];
    EXPECT_DOUBLE_EQ(copied.length, 5.0);
    EXPECT_DOUBLE_EQ(copied.angle, std::atan2(4.0, 3.0));
}

TEST_F(FramesFixture, AddFrameWaitsWhileALineOrCircleIsBeingPressedOut)
{
    // The line and circle tools commit their shape into the current key on release; a key added
    // between press and release would take the shape away from the key it was drawn on.
    for (int tool : {2, 3}) {
        // Puts the layer back to one key, since the previous tool's round ended with a second key
        // at 1.
        setKeys({0});
        d.currentFrame = 0;
        d.currentTool = tool;
        d.handleMouseClick({10, 10}, false, false, false, false, false, false, false, false, false);
        // Ignored because the press is still open. The same call after finishMouseRelease adds the
        // key, which shows that the block ends with the release.
        d.newFrame(false);
        EXPECT_EQ(keysOf(), (Keys{0})) << tool;
        d.finishMouseRelease();
        d.newFrame(false);
        EXPECT_EQ(keysOf(), (Keys{0, 1})) << tool;
    }
}

// ---- navigation and frame selection
// ----------------------------------------------------------------

TEST_F(FramesFixture, StepCommandsInBothTimelines)
{
    setKeys({0, 3, 7});
    setAdvanced(false);
    d.setPlayheadAt(0, true, false);
    d.previousFrame();
    EXPECT_EQ(d.playhead, 0) << "classic: nothing before the first key";
    d.nextFrame();
    EXPECT_EQ(d.playhead, 3);
    d.lastFrame();
    EXPECT_EQ(d.playhead, 7);
    d.nextFrame();
    EXPECT_EQ(d.playhead, 7) << "classic: nothing after the last key";
    d.firstFrame();
    EXPECT_EQ(d.playhead, 0);

    setAdvanced(true);
    d.previousFrame();
    EXPECT_EQ(d.playhead, 0);
    d.nextFrame();
    EXPECT_EQ(d.playhead, 1);
    d.nextKeyframe();
    EXPECT_EQ(d.playhead, 3);
    d.lastFrame();
    EXPECT_EQ(d.playhead, 7);
    d.nextFrame();
    EXPECT_EQ(d.playhead, 8) << "advanced: on past the last frame";
    d.setPlayheadAt(5, true, false);
    d.previousKeyframe();
    EXPECT_EQ(d.playhead, 3);

    d.playing = true;
    d.nextFrame();
    EXPECT_EQ(d.playhead, 3) << "nothing while playing";
    d.playing = false;
}

// Growing goes from key to key, so 2 is followed by 4. Stepping back after growing forward drops
// the last key instead of adding one before 2.
TEST_F(FramesFixture, GrowingAndShrinkingTheSelection)
{
    setKeys({0, 2, 4, 6});
    d.setPlayheadAt(2, true, false);
    d.selectNextFrame();
    EXPECT_EQ(d.selectedFrames, (Keys{2, 4}));
    EXPECT_EQ(d.currentFrame, 4);
    d.selectNextFrame();
    EXPECT_EQ(d.selectedFrames, (Keys{2, 4, 6}));
    d.selectPreviousFrame();
    EXPECT_EQ(d.selectedFrames, (Keys{2, 4}));
    EXPECT_EQ(d.currentFrame, 4);

    // Clicking a key that is already selected, with the second argument true, changes neither
    // selection nor playhead. Clicking 0, which lies outside, extends the range down to it and
    // moves the playhead there, with the selection kept in ascending order.
    d.frameClicked(2, true); // inside the selection, on the current key
    EXPECT_EQ(d.selectedFrames, (Keys{2, 4}));
    EXPECT_EQ(d.playhead, 4);
    d.frameClicked(0, true);
    EXPECT_EQ(d.selectedFrames, (Keys{0, 2, 4}));
    EXPECT_EQ(d.playhead, 0);

    // setPlayheadAt reduces the selection to the one key, so each range below grows from 4 and not
    // from the previous result.
    d.setPlayheadAt(4, true, false);
    d.selectFramesToEnd();
    EXPECT_EQ(d.selectedFrames, (Keys{4, 6}));
    d.setPlayheadAt(4, true, false);
    d.selectFramesToBeginning();
    EXPECT_EQ(d.selectedFrames, (Keys{0, 2, 4}));
    d.selectAllFrames();
    EXPECT_EQ(d.selectedFrames, (Keys{0, 2, 4, 6}));
    EXPECT_EQ(d.currentFrame, 6);
}

// The range runs over key positions up to the longest layer, which has four keys. The active layer
// has two, so positions 2 and 3 both give its last key, 5. Code that walks selectedFrames must
// therefore expect duplicates.
TEST_F(FramesFixture, RangesReachingTheLongestLayerRepeatTheLastKey)
{
    setKeys({0, 5});
    setKeys({0, 1, 2, 3}, 1);
    d.setPlayheadAt(0, true, false);
    d.selectFramesToEnd();
    EXPECT_EQ(d.selectedFrames, (Keys{0, 5, 5, 5}));
}

TEST_F(FramesFixture, ReleasingAScrubInsideASpanKeepsThePlayheadThere)
{
    setKeys({0, 10});
    // With the second argument false the scrub stays open until endScrub. Releasing must leave the
    // playhead on in-between 4 and not snap it to the key at 0 or 10.
    d.setPlayheadAt(4, false, false);
    ASSERT_TRUE(d.scrubbing);
    d.endScrub();
    EXPECT_FALSE(d.scrubbing);
    EXPECT_TRUE(d.onTweenFrame);
    EXPECT_EQ(d.playhead, 4);
}

// ---- content layers
// --------------------------------------------------------------------------------

TEST_F(FramesFixture, AddedLayersTakeNamesAndPaletteColours)
{
    setKeys({0});
    d.addContentLayer();
    EXPECT_EQ(d.layers[1].name, QStringLiteral("Layer 2"));
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(keysOf(1), (Keys{0}));
    // Layer 0 from setKeys and the first added layer make two; seven more give the nine layers
    // asserted below.
    for (int i = 2; i < 9; ++i)
        d.addContentLayer();
    ASSERT_EQ(d.layers.size(), 9u);
    EXPECT_EQ(d.layers[8].color, QColor(53, 208, 239));
    EXPECT_EQ(d.layers[3].color, QColor(180, 131, 221));
}

TEST_F(FramesFixture, DeleteDuplicateAndMoveLayers)
{
    setKeys({0}, 0);
    setKeys({0, 3}, 1);
    setKeys({0}, 2);
    d.layers[1].name = QStringLiteral("Ink");
    d.activeLayer = 1;
    d.setPlayheadAt(3, true, false);
    ASSERT_EQ(d.selectedFrames, Keys{3});
    // The copy goes in directly above its source, at index 2, and becomes active. The layer that
    // was at index 2 moves up to 3.
    d.duplicateContentLayer(1);
    ASSERT_EQ(d.layers.size(), 4u);
    EXPECT_EQ(d.layers[2].name, QStringLiteral("Ink copy"));
    EXPECT_EQ(keysOf(2), (Keys{0, 3}));
    EXPECT_EQ(d.activeLayer, 2);
    EXPECT_EQ(d.selectedFrames, Keys{3}) << "the copy holds the key picked";
    // Undone, the layer the copy was made from is active again on its key under the playhead,
    // not the layer that slides into the copy's place.
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(d.currentFrame, 3);
    EXPECT_EQ(d.selectedFrames, Keys{3});
    EXPECT_FALSE(d.onTweenFrame);
    // Made again, the copy is active as the command made it.
    Undo::instance().redo();
    EXPECT_EQ(d.layers[static_cast<std::size_t>(d.activeLayer)].name, QStringLiteral("Ink copy"));
    Undo::instance().undoIt();
    d.setPlayheadAt(0, true, false);

    d.activeLayer = 0;
    // The active index follows the layer, not the slot. Moving layer 0 to 2 takes the active index
    // along; moving layer 2 to 0 then pushes the active layer from 1 to 2.
    d.moveContentLayer(0, 2);
    EXPECT_EQ(d.activeLayer, 2);
    d.activeLayer = 1;
    d.moveContentLayer(2, 0);
    EXPECT_EQ(d.activeLayer, 2);

    d.activeLayer = 2;
    // Removing a layer below the active one lowers the active index from 2 to 1.
    d.deleteContentLayer(1);
    EXPECT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.activeLayer, 1) << "the index stays; the layer above takes over";
    d.deleteContentLayer(0);
    d.deleteContentLayer(0);
    EXPECT_EQ(d.layers.size(), 1u) << "the last layer stays";
}

// Hiding the active layer passes activity to a visible one and drops the figure selection, since
// the selected figure is on the hidden layer.
TEST_F(FramesFixture, HidingAndSwitchingLayers)
{
    setKeys({0}, 0);
    setKeys({0}, 1);
    d.activeLayer = 0;
    d.selectedFigures = {1};
    d.toggleLayer(0);
    EXPECT_FALSE(d.getLayerVisible(0));
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_TRUE(d.selectedFigures.empty());

    EXPECT_FALSE(d.switchLayer(0));
    d.toggleLayer(1);
    EXPECT_TRUE(d.getLayerVisible(1)) << "the last visible layer stays visible";
    // Exactly two texts are expected: one for switching to the hidden layer and one for hiding the
    // last visible layer. Hiding layer 0 reports nothing. The calls further down come after this
    // list was taken and are not counted.
    const std::vector<QString> texts = vktest::userMessages().texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              QStringLiteral("This layer is hidden. \nPress and hold to show the layer."));
    EXPECT_EQ(texts[1], QStringLiteral("At least one layer needs to be visible."));
    EXPECT_FALSE(d.switchLayer(7));
    EXPECT_TRUE(d.switchLayer(1));
}

TEST_F(FramesFixture, MovingFiguresToAnotherLayerIsOneUndoStep)
{
    setKeys({0, 5}, 0);
    setKeys({0}, 1);
    d.activeLayer = 0;
    d.selectedFigures = {1, 6};
    d.selectedFrames = {0, 5};
    const DirectorSnapshot before = sceneState();
    // Layer 1 starts with figure 101 at key 0 and has no key at 5. The move makes one there, which
    // first copies 101 and then receives figure 6, hence two figures. The emptied keys on layer 0
    // remain as keys.
    d.moveToLayer2();
    EXPECT_EQ(key(0, 0).figures.size(), 0u);
    EXPECT_EQ(key(5, 0).figures.size(), 0u);
    EXPECT_EQ(keysOf(1), (Keys{0, 5}));
    EXPECT_EQ(key(5, 1).figures.size(), 2u) << "what the layer showed there and the moved one";
    EXPECT_EQ(key(0, 1).figures.size(), 2u);
    EXPECT_EQ(key(0, 1).figures.back().id, 1) << "an id no layer holds there is kept";
    EXPECT_EQ(key(5, 1).figures.back().id, 6);
    EXPECT_TRUE(d.selectedFigures.empty());
    const DirectorSnapshot after = sceneState();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, sceneState()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, sceneState()));

    d.selectedFigures = {6};
    d.moveToLayer3();
    EXPECT_EQ(key(5, 1).figures.size(), 2u) << "no third layer: nothing moves";
}

// A figure's effects live in its layer's clips. Moved from one of its keys only, it still stands
// on the first layer's other key with its effect there, and arrives on the second with a copy;
// moved from the last key that held it, the first layer lets go of the clip. Undo brings back
// both layers' clips with the figures.
TEST_F(FramesFixture, MovedFiguresTakeTheirEffectClipsAlong)
{
    d.layers.resize(2);
    d.layers[0].frames[0] = frameOf({inkFigure(1, 1)});
    d.layers[0].frames[5] = frameOf({inkFigure(1, 1)});
    d.layers[1].frames[0] = frameOf({});
    FxClip glow;
    glow.id = 4;
    glow.type = FigureFxGlow;
    glow.layer = 0;
    glow.figure = 1;
    FxProperty strength;
    strength.id = QStringLiteral("glowStrength");
    strength.staticValue.v = 3.0;
    glow.properties.push_back(strength);
    d.layers[0].fxClips = {glow};
    // The two layers get different counters, 5 and 9, so the id of the copied clip tells which
    // layer handed it out.
    d.layers[0].nextFxClipId = 5;
    d.layers[1].nextFxClipId = 9;
    d.activeLayer = 0;
    // Reads the glow from the figures as they are finally shown, so it covers the clip's effect on
    // the figure and not just the clip's presence in the list. -1 means that no figure on that
    // frame glows.
    auto glowOf = [&](int frame, int layer) {
        for (const Figure& figure : d.getFiguresAtFinalFrame(frame, layer))
            for (const FigureFx& fx : figure.fxStack)
                if (fx.type == FigureFxGlow)
                    return fx.glowStrength;
        return -1.0;
    };
    ASSERT_DOUBLE_EQ(glowOf(5, 0), 3.0);
    const std::vector<FxClip> firstBefore = d.layers[0].fxClips;

    d.selectedFigures = {1};
    d.selectedFrames = {5};
    d.moveToLayer2();
    ASSERT_EQ(key(5, 1).figures.size(), 1u);
    EXPECT_DOUBLE_EQ(glowOf(5, 1), 3.0);
    EXPECT_DOUBLE_EQ(glowOf(0, 0), 3.0) << "the figure left behind keeps its effect";
    EXPECT_EQ(d.layers[0].fxClips, firstBefore);
    ASSERT_EQ(d.layers[1].fxClips.size(), 1u);
    EXPECT_EQ(d.layers[1].fxClips.front().id, 9) << "the id comes from the second layer";
    EXPECT_EQ(d.layers[1].fxClips.front().layer, 1);

    d.activeLayer = 0;
    // The second move takes the figure from the first layer's remaining key at 0. Only now can
    // that layer drop its clip, and the target must not gain a second copy of it.
    d.selectedFigures = {1};
    d.selectedFrames = {0};
    d.moveToLayer2();
    EXPECT_DOUBLE_EQ(glowOf(0, 1), 3.0);
    EXPECT_TRUE(d.layers[0].fxClips.empty()) << "no key of the first layer holds the figure";
    EXPECT_EQ(d.layers[1].fxClips.size(), 1u) << "the figure there already had its copy";

    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].fxClips, firstBefore);
    EXPECT_DOUBLE_EQ(glowOf(0, 0), 3.0);
    Undo::instance().undoIt();
    EXPECT_TRUE(d.layers[1].fxClips.empty());
    // Undo restores the id counter along with the clips, so doing the move again would hand out 9
    // once more.
    EXPECT_EQ(d.layers[1].nextFxClipId, 9);
    EXPECT_DOUBLE_EQ(glowOf(5, 0), 3.0);
    EXPECT_TRUE(Undo::instance().undos().empty()) << "each move was one step";
}

// A duplicated layer's figures keep their ids; moved back onto the original layer they clash
// with the figures they were copied from.
TEST_F(FramesFixture, FiguresMovedOntoTakenIdsTakeFreshOnesAndStayAttached)
{
    // A host (1) with a child (2) hanging on it at keys 0 and 5, and at key 5 a figure drawn
    // later (3), as opening the scene makes the id counter know.
    Figure host = inkFigure(1, 1);
    Figure child = inkFigure(2, 1);
    child.attachedFigure = 1;
    d.layers.resize(1);
    d.layers[0].frames[0] = frameOf({host, child});
    d.layers[0].frames[5] = frameOf({host, child, inkFigure(3, 1)});
    Utilities::instance().setUsedFigureId(3);
    d.activeLayer = 0;
    d.duplicateContentLayer(0);
    ASSERT_EQ(d.activeLayer, 1);

    // Only the host is selected, yet the child travels with it. Key 0 therefore goes from 2 to 4
    // figures and key 5 from 3 to 5.
    d.selectedFigures = {1};
    d.selectedFrames = {0, 5};
    d.moveToLayer1();
    ASSERT_EQ(key(0, 0).figures.size(), 4u);
    ASSERT_EQ(key(5, 0).figures.size(), 5u);
    EXPECT_EQ(key(0, 1).figures.size(), 0u);
    EXPECT_EQ(key(5, 1).figures.size(), 1u) << "the unselected figure 3 stays";

    // The moved pair arrives last in each key, host first.
    const int movedHost = key(0, 0).figures[2].id;
    const int movedChild = key(0, 0).figures[3].id;
    for (int frame : {0, 5}) {
        SCOPED_TRACE(frame);
        const auto& figures = key(frame, 0).figures;
        std::vector<int> ids;
        for (const Figure& figure : figures)
            ids.push_back(figure.id);
        std::sort(ids.begin(), ids.end());
        // Equal ids would be neighbours after sorting, so finding no equal pair means that the key
        // holds no id twice.
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "one id, one figure";
        const Figure& h = figures[figures.size() - 2];
        const Figure& c = figures.back();
        EXPECT_GT(h.id, 3) << "fresh from the id counter";
        EXPECT_GT(c.id, 3);
        EXPECT_EQ(h.id, movedHost) << "one id on every key, so it still tweens";
        EXPECT_EQ(c.id, movedChild);
        EXPECT_EQ(c.attachedFigure, h.id) << "the child hangs on the moved host";
        EXPECT_EQ(h.attachedFigure, -1);
    }
    // Index 1 is the child that was on the layer before the move. It must still point at the
    // original host 1, not at the renumbered one.
    EXPECT_EQ(key(0, 0).figures[1].attachedFigure, 1) << "the original child is untouched";

    // A figure drawn afterwards on that key gets yet another id.
    d.activeLayer = 0;
    const int drawn = d.addFigure(inkFigure(-1, 1), false, 0, false, false, false, false, -1);
    ASSERT_GE(drawn, 0);
    EXPECT_GT(drawn, 3);
    EXPECT_NE(drawn, movedHost);
    EXPECT_NE(drawn, movedChild);
}

// A key made on the target layer copies what that layer shows there, ids and all.
TEST_F(FramesFixture, AFigureMovedOntoAKeyMadeForItMissesTheIdsTheKeyCopies)
{
    setKeys({0, 5}, 0);
    d.layers.resize(2);
    // Written by hand because setKeys would number this figure 101. It needs id 6, the id of the
    // figure on layer 0's key 5, to cause the clash.
    d.layers[1].frames[0] = frameOf({inkFigure(6, 1)});
    Utilities::instance().setUsedFigureId(6);
    d.activeLayer = 0;
    d.selectedFigures = {6};
    d.selectedFrames = {5};
    // Layer 1 has no key at 5, so the clash appears only once the move has made that key by
    // copying figure 6. Ids have to be compared with the finished key; a check made before it
    // exists would find 6 free.
    d.moveToLayer2();
    ASSERT_EQ(keysOf(1), (Keys{0, 5}));
    const auto& figures = key(5, 1).figures;
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].id, 6) << "the copy of what the layer showed";
    EXPECT_GT(figures[1].id, 6) << "the moved figure, fresh from the id counter";
}

TEST_F(FramesFixture, CopyLayerContentsAndCounts)
{
    setKeys({0, 4, 9});
    d.layers[0].frames[4].figures.push_back(inkFigure(50, 1));
    d.currentFrame = 4;
    d.copyLayer();
    EXPECT_EQ(Clipboard::instance().contentKind, Clipboard::Figures);
    EXPECT_EQ(Clipboard::instance().figures.size(), 2u);
    EXPECT_EQ(d.getFigureCount(4, 0), 2);
    // Frame 5 lies inside a span and is no key, so it counts 0 figures even though key 4 before it
    // holds two.
    EXPECT_EQ(d.getFigureCount(5, 0), 0);
    // Both ends are left out: 3 in-betweens after key 0, key 4 itself, and 4 in-betweens after it
    // make 8.
    EXPECT_EQ(d.getFrameCountBetween(0, 9), 3 + 1 + 4);
}

} // namespace
