#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "face/clip_change_edit.h"
#include "seams/recording_user_messages.h"

namespace {

using vktest::frameOf;
using vktest::inkFigure;
using vktest::KeyList;

Frame diamondFor(std::initializer_list<int> figureIds)
{
    Frame diamond;
    diamond.clipOnlyChange = true;
    for (int id : figureIds)
        setClipChange(diamond, id, 1, 2, -2);
    return diamond;
}

// The scene without the editing position and selection: what an Undo must put back.
DirectorSnapshot deleteSceneState()
{
    return takeDirectorSceneSnapshot();
}

struct KeyDeleteFixture : vktest::FrameEditFixture
{
    std::map<int, Frame>& frames() { return d.layers[0].frames; }

    // Ripple deletion is what deleteSomething does for timeline frames.
    void rippleDelete(std::vector<int> selection)
    {
        d.selectedFrames = std::move(selection);
        d.lastClicked = 1;
        d.deleteSomething(false);
    }
};

// ---- clip-only change diamonds -----------------------------------------------------------------

TEST_F(KeyDeleteFixture, ADiamondMovesOnlyBetweenItsContentKeys)
{
    setKeys({0, 10});
    frames()[4] = diamondFor({1});
    struct Case
    {
        int to;
        bool moves;
    };
    for (const Case& c : {Case{0, false}, Case{10, false}, Case{12, false}, Case{1, true}}) {
        const bool moved = d.moveClipOnlyDiamond(0, 4, c.to);
        EXPECT_EQ(moved, c.moves) << "to " << c.to;
        if (moved) {
            EXPECT_TRUE(d.moveClipOnlyDiamond(0, c.to, 4));
        }
    }
    EXPECT_TRUE(d.moveClipOnlyDiamond(0, 4, 9));
    EXPECT_EQ(keysOf(), (KeyList{0, 9, 10}));

    frames()[6] = diamondFor({1});
    EXPECT_FALSE(d.moveClipOnlyDiamond(0, 9, 6)) << "onto another diamond";
    EXPECT_TRUE(d.moveClipOnlyDiamond(0, 9, 5)) << "past another diamond";
    EXPECT_FALSE(d.moveClipOnlyDiamond(0, 0, 3)) << "a content key is no diamond";
}

// With the content key after it deleted, a diamond has no bound on that side and moves however
// far; the key before it still bounds it.
TEST_F(KeyDeleteFixture, ADiamondWithNoContentKeyAfterItMovesAnyDistanceLater)
{
    setKeys({0, 10});
    frames()[4] = diamondFor({1});
    rippleDelete({10});
    ASSERT_EQ(keysOf(), (KeyList{0, 4}));
    EXPECT_FALSE(d.moveClipOnlyDiamond(0, 4, 0));
    EXPECT_TRUE(d.moveClipOnlyDiamond(0, 4, 50));
    EXPECT_EQ(keysOf(), (KeyList{0, 50}));
    EXPECT_TRUE(d.isClipOnlyDiamondAt(0, 50));
    EXPECT_TRUE(d.moveClipOnlyDiamond(0, 50, 1));
    EXPECT_EQ(keysOf(), (KeyList{0, 1}));
}

TEST_F(KeyDeleteFixture, AMovedDiamondLeavesNoThumbnailAndUndoesAsOneRecord)
{
    setKeys({0, 10});
    frames()[4] = diamondFor({1});
    d.thumbnails[4] = vktest::markedThumbnail(4);
    const int records = undoCount();
    ASSERT_TRUE(d.moveClipOnlyDiamond(0, 4, 6));
    EXPECT_FALSE(d.thumbnails.count(4));
    EXPECT_FALSE(d.thumbnails.count(6));
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 10}));
}

TEST_F(KeyDeleteFixture, DiamondQueriesAndDeletion)
{
    setKeys({0, 10});
    frames()[4] = diamondFor({1});
    EXPECT_TRUE(d.isClipOnlyDiamondAt(0, 4));
    EXPECT_FALSE(d.isClipOnlyDiamondAt(0, 0));
    EXPECT_FALSE(d.isClipOnlyDiamondAt(0, 5));
    EXPECT_FALSE(d.isClipOnlyDiamondAt(-1, 4));

    ASSERT_TRUE(d.selectClipOnlyDiamond(0, 4));
    EXPECT_EQ(d.propSelectionKind, 4);
    EXPECT_EQ(d.playhead, 4);
    // The Delete command reaches the selected diamond; the key under the playhead is then the
    // one selected, and a further Delete acts on the keys.
    d.deleteDispatch(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 10}));
    EXPECT_EQ(d.propSelectionKind, 0);
    EXPECT_EQ(d.currentFrame, 0);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));
    EXPECT_EQ(d.lastClicked, 1);

    const int records = undoCount();
    d.propSelectionKind = 4;
    d.deleteClipOnlyDiamond(0, 0);
    EXPECT_EQ(keysOf(), (KeyList{0, 10})) << "a content key stays";
    EXPECT_EQ(d.propSelectionKind, 0);
    EXPECT_EQ(undoCount(), records);
}

TEST_F(KeyDeleteFixture, DeletingAFigurePrunesTheDiamondsThatNamedIt)
{
    d.layers.assign(1, Layer());
    frames()[0] = frameOf({inkFigure(7, 1), inkFigure(8, 1)});
    frames()[3] = diamondFor({7, 8});
    frames()[5] = diamondFor({7});
    frames()[8] = frameOf({inkFigure(7, 1), inkFigure(8, 1)});
    frames()[9] = diamondFor({7});
    d.thumbnails[5] = vktest::markedThumbnail(5);
    const DirectorSnapshot before = deleteSceneState();
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {7};
    d.lastClicked = 2;
    const int records = undoCount();
    d.deleteSomething(false);

    EXPECT_EQ(key(0).figures.size(), 1u);
    ASSERT_EQ(key(3).clipChanges.size(), 1u);
    EXPECT_EQ(key(3).clipChanges.front().figureId, 8);
    EXPECT_FALSE(frames().count(5)) << "left without records";
    EXPECT_FALSE(d.thumbnails.count(5));
    EXPECT_EQ(key(9).clipChanges.size(), 1u) << "past the next content key: not visited";
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(d.lastClicked, 1);
    EXPECT_TRUE(d.selectedFigures.empty());

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
}

TEST_F(KeyDeleteFixture, PruningDropsRecordsWithoutABaseFigureOrSegment)
{
    d.layers.assign(1, Layer());
    frames()[0] = frameOf({inkFigure(7, 1)});
    Frame diamond = diamondFor({7});
    setClipChange(diamond, 7, 42, 1, -2); // a segment the base lacks
    frames()[4] = diamond;
    frames()[6] = diamondFor({9}); // a figure the base lacks
    EXPECT_TRUE(d.pruneOrphanedClipOnlyDiamonds(0));
    ASSERT_EQ(key(4).clipChanges.size(), 1u);
    EXPECT_EQ(key(4).clipChanges.front().segmentId, 1);
    EXPECT_FALSE(frames().count(6));
    EXPECT_FALSE(d.pruneOrphanedClipOnlyDiamonds(0)) << "nothing left to prune";
}

TEST_F(KeyDeleteFixture, PruningRemovesADiamondWithNoContentKeyBeforeIt)
{
    // Diamonds at 0 and 2 before the layer's first content key at 5: no base holds the figures
    // they name, so every record goes and so do they; the content key and the diamond after it
    // stay.
    d.layers.assign(1, Layer());
    frames()[0] = diamondFor({7});
    frames()[2] = diamondFor({7});
    frames()[5] = frameOf({inkFigure(7, 1)});
    frames()[8] = diamondFor({7});
    EXPECT_TRUE(d.pruneOrphanedClipOnlyDiamonds(0));
    EXPECT_EQ(keysOf(), (KeyList{5, 8}));
    EXPECT_EQ(key(8).clipChanges.size(), 1u);
}

// ---- ripple and in-place deletion --------------------------------------------------------------

TEST_F(KeyDeleteFixture, RippleDeleteClosesTheGapAndOneUndoRestoresEverything)
{
    setKeys({0, 4, 10, 15});
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Layer;
    clip.layer = 0;
    clip.in = 12;
    clip.out = 14;
    d.layers[0].fxClips.push_back(clip);
    d.sceneKeys.cameraAt(6);  // inside the removed span: erased
    d.sceneKeys.cameraAt(12); // after it: moves back
    d.timelineMarkers[13] = TimelineMarker();
    SoundClip sound;
    sound.id = 1;
    sound.start = 11;
    d.soundClips.clips.push_back(sound);
    d.thumbnails[10] = vktest::markedThumbnail(10);
    d.currentFrame = 4;
    const DirectorSnapshot before = deleteSceneState();

    // Key 4 spans 5 frames: 6 frames go.
    rippleDelete({4});
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 9}));
    EXPECT_EQ(contentAt(4), 11);
    EXPECT_EQ(d.layers[0].fxClips.front().in, 6);
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(6)) << "the camera key from 12";
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(12));
    EXPECT_TRUE(d.timelineMarkers.count(7));
    EXPECT_EQ(d.soundClips.clips.front().start, 5);
    EXPECT_EQ(d.thumbnails.at(4).width(), 10);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{d.currentFrame}));

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
    ASSERT_TRUE(d.thumbnails.count(10));
    EXPECT_EQ(d.thumbnails.at(10).width(), 10) << "the thumbnails come back where they were";
}

// Key 4 spans frames 4 to 9. A marker inside the span goes with it, as the span's scene keys do;
// the marker at 12 moves back six frames to 6, and Undo puts both where they were.
TEST_F(KeyDeleteFixture, RippleDeleteTakesTheMarkersInsideTheSpanAlong)
{
    setKeys({0, 4, 10});
    d.timelineMarkers[7] = TimelineMarker{QColor(Qt::red)};
    d.timelineMarkers[12] = TimelineMarker{QColor(Qt::green)};
    d.currentFrame = 4;
    const DirectorSnapshot before = deleteSceneState();

    rippleDelete({4});
    ASSERT_EQ(keysOf(), (KeyList{0, 4}));
    ASSERT_EQ(d.timelineMarkers.size(), 1u);
    ASSERT_TRUE(d.timelineMarkers.count(6));
    EXPECT_EQ(d.timelineMarkers.at(6).color, QColor(Qt::green));

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
    ASSERT_EQ(d.timelineMarkers.size(), 2u);
    EXPECT_EQ(d.timelineMarkers.at(7).color, QColor(Qt::red));
}

// Keys 0 and 8 with a diamond at 4: ripple deleting key 0 (frames 0 to 3) brings the diamond to
// frame 0, where it has no key before it and is pruned, and key 8 to 4. The layer keeps an
// origin key, so key 8's drawing shows from frame 4 on; Undo puts all three back.
TEST_F(KeyDeleteFixture, ARippleThatPrunesADiamondAtZeroLeavesTheLayerItsOriginKey)
{
    setKeys({0, 8});
    frames()[4] = diamondFor({contentAt(0)});
    const int drawing = contentAt(8);
    d.currentFrame = 0;
    const DirectorSnapshot before = deleteSceneState();
    rippleDelete({0});
    ASSERT_EQ(keysOf(), (KeyList{0, 4}));
    EXPECT_EQ(contentAt(4), drawing);
    EXPECT_FALSE(key(0).clipOnlyChange);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
}

TEST_F(KeyDeleteFixture, ASelectionInAnyClickOrderDeletesTheKeysItNames)
{
    for (const std::vector<int>& order : {std::vector<int>{4, 10}, std::vector<int>{10, 4}}) {
        setKeys({0, 4, 10, 15, 20});
        rippleDelete(order);
        // 4 (span 6) and 10 (span 5) go; 15 and 20 move back by 11.
        EXPECT_EQ(keysOf(), (KeyList{0, 4, 9})) << "order " << order[0] << ", " << order[1];
        EXPECT_EQ(contentAt(4), 16);
        EXPECT_EQ(contentAt(9), 21);
    }
}

TEST_F(KeyDeleteFixture, RippleDeleteDropsADiamondWithoutMovingAnything)
{
    setKeys({0, 10});
    frames()[4] = diamondFor({1});
    rippleDelete({4});
    EXPECT_EQ(keysOf(), (KeyList{0, 10}));
}

TEST_F(KeyDeleteFixture, InPlaceDeletionLetsTheKeyBeforeCoverTheGap)
{
    setKeys({0, 4, 10});
    d.currentFrame = 4;
    d.playhead = 4;
    d.selectedFrames = {4};
    d.lastClicked = 1;
    const DirectorSnapshot before = deleteSceneState();
    d.deleteFrameInPlace(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 10}));
    EXPECT_EQ(d.currentFrame, 10) << "the greatest remaining key";
    EXPECT_EQ(d.playhead, 10);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
}

TEST_F(KeyDeleteFixture, DeleteRemovesInPlaceAndRippleDeleteClosesTheGap)
{
    // The advanced timeline is attached: Delete on timeline frames keeps the timing.
    setKeys({0, 4, 10});
    d.currentFrame = d.playhead = 4;
    d.selectedFrames = {4};
    d.lastClicked = 1;
    d.deleteDispatch(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 10}));

    setKeys({0, 4, 10});
    d.currentFrame = d.playhead = 4;
    d.selectedFrames = {4};
    d.lastClicked = 1;
    d.rippleDeleteDispatch(false);
    EXPECT_EQ(keysOf(), (KeyList{0, 4}));
    EXPECT_EQ(contentAt(4), 11);
}

TEST_F(KeyDeleteFixture, DeletingEveryKeyInPlaceLeavesTheEmptiedOriginKey)
{
    setKeys({0, 4, 10});
    d.playhead = 7;
    d.currentFrame = 4;
    d.selectedFrames = {10, 0, 4};
    d.lastClicked = 1;
    d.deleteFrameInPlace(false);
    EXPECT_EQ(keysOf(), (KeyList{0}));
    EXPECT_EQ(key(0).figures.size(), 0u);
    EXPECT_EQ(d.playhead, 0);
    EXPECT_EQ(d.currentFrame, 0);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));
}

TEST_F(KeyDeleteFixture, RippleDeletingEveryKeyLeavesTheEmptiedOriginKeyAndThePlayhead)
{
    // Keys 0, 4 and 10, every one selected by Select All Frames, then Ripple Delete: keys 10 and
    // 4 go, the gap closes, and the origin key is kept but emptied. The playhead stays on 4;
    // frame 0 is the current key and the one selected. One Undo gives every key back.
    setKeys({0, 4, 10});
    d.setPlayheadAt(4, true, false);
    const DirectorSnapshot before = deleteSceneState();
    const int records = undoCount();
    d.selectAllFrames(false);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{0, 4, 10}));
    d.rippleDeleteDispatch(false);
    EXPECT_EQ(keysOf(), (KeyList{0}));
    EXPECT_TRUE(key(0).figures.empty());
    EXPECT_EQ(d.currentFrame, 0);
    EXPECT_EQ(d.playhead, 4);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_TRUE(d.sceneModified);
    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (KeyList{0, 4, 10}));
    EXPECT_EQ(contentAt(0), 1);
    EXPECT_EQ(contentAt(4), 5);
    EXPECT_EQ(contentAt(10), 11);
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
}

TEST_F(KeyDeleteFixture, InPlaceDeletionOfAFirstKeyAfterZeroRipples)
{
    d.layers.assign(1, Layer());
    frames()[3] = frameOf({inkFigure(4, 1)});
    frames()[8] = frameOf({inkFigure(9, 1)});
    setKeys({0, 5}, 1); // another layer: keys of two layers make this no single-key scene
    d.sceneKeys.cameraAt(9);
    d.currentFrame = 3;
    d.selectedFrames = {3};
    d.lastClicked = 1;
    const DirectorSnapshot before = deleteSceneState();
    d.deleteFrameInPlace(false);
    // Key 3 spans 4 frames and has no key before it: it ripples by 5.
    EXPECT_EQ(keysOf(), (KeyList{3}));
    EXPECT_EQ(contentAt(3), 9);
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(4));
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()))
        << "the moved scene keys come back too";
}

// Delete on the timeline with the origin key among the picks empties it (it is never removed).
// Once it is empty, or when the picked frames are no keys, there is nothing to delete: no step
// and the scene stays unmodified.
TEST_F(KeyDeleteFixture, InPlaceDeleteThatChangesNothingRecordsNothing)
{
    setKeys({0, 4});
    d.currentFrame = d.playhead = 0;
    d.selectedFrames = {0};
    d.lastClicked = 1;
    d.sceneModified = false;
    const DirectorSnapshot drawn = deleteSceneState();
    const int records = undoCount();
    d.deleteDispatch(false);
    ASSERT_EQ(keysOf(), (KeyList{0, 4}));
    EXPECT_EQ(contentAt(0), -1) << "the origin key is emptied";
    EXPECT_EQ(contentAt(4), 5);
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_TRUE(d.sceneModified);
    const DirectorSnapshot emptied = deleteSceneState();

    struct Case
    {
        const char* what;
        std::vector<int> selection;
    };
    for (const Case& c : {Case{"the emptied origin key", {0}}, Case{"a frame between keys", {2}},
                          Case{"both together", {0, 2}}}) {
        d.currentFrame = d.playhead = 0;
        d.selectedFrames = c.selection;
        d.lastClicked = 1;
        d.sceneModified = false;
        d.deleteDispatch(false);
        EXPECT_EQ(undoCount(), records + 1) << c.what;
        EXPECT_FALSE(d.sceneModified) << c.what;
        EXPECT_TRUE(sameDirectorState(emptied, deleteSceneState())) << c.what;
    }

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(drawn, deleteSceneState())) << "one Undo brings the drawing back";
}

TEST_F(KeyDeleteFixture, OriginKeyAloneIsEmptiedAndUndoBringsItsDrawingBack)
{
    setKeys({0});
    d.currentFrame = 0;
    const DirectorSnapshot before = deleteSceneState();
    rippleDelete({0});
    EXPECT_EQ(keysOf(), (KeyList{0}));
    EXPECT_EQ(key(0).figures.size(), 0u);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));

    const int records = undoCount();
    rippleDelete({3});
    EXPECT_EQ(undoCount(), records) << "a single-key scene deletes only frame 0";
}

// A lone origin key with no figures but a tween type of its own: Delete in place and ripple
// Delete both reset it, as emptying a key leaves it, each as one step.
TEST_F(KeyDeleteFixture, BothDeletesResetAFigurelessOriginKeysOwnSettings)
{
    for (const bool ripple : {false, true}) {
        SCOPED_TRACE(ripple ? "ripple delete" : "delete in place");
        setKeys({0});
        frames()[0].figures.clear();
        frames()[0].tweenType = 3;
        d.currentFrame = d.playhead = 0;
        d.selectedFrames = {0};
        d.lastClicked = 1;
        const int records = undoCount();
        if (ripple)
            d.rippleDeleteDispatch(false);
        else
            d.deleteFrameInPlace(false);
        EXPECT_EQ(keysOf(), (KeyList{0}));
        EXPECT_EQ(key(0).tweenType, Frame().tweenType);
        EXPECT_EQ(undoCount(), records + 1);
    }
}

// ---- the canvas selection ----------------------------------------------------------------------

Figure chainFigure(int id)
{
    // Root 1 -> 2 -> 3, each bone 10 long along x.
    Figure figure;
    figure.id = id;
    for (int i = 1; i <= 3; ++i) {
        Segment bone;
        bone.id = i;
        bone.parent = i - 1 == 0 ? -1 : i - 1;
        bone.location = QPointF(10, 0);
        bone.setLengthAndAngle();
        figure.segments.push_back(bone);
    }
    return figure;
}

TEST_F(KeyDeleteFixture, DeleteOnATweenFrameOnlyWarns)
{
    setKeys({0, 10});
    d.currentFrame = 0;
    d.selectedFigures = {1};
    d.lastClicked = 2;
    d.onTweenFrame = true;
    const DirectorSnapshot before = deleteSceneState();
    d.deleteSomething(false);
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
    const std::vector<QString> texts = vktest::userMessages().texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.contains(QStringLiteral("tween frame"), Qt::CaseInsensitive);
    }));
}

TEST_F(KeyDeleteFixture, WithTheBindToolDeleteNeverRemovesFigures)
{
    setKeys({0, 10});
    d.currentFrame = 0;
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.lastClicked = 2;
    d.currentTool = 20;
    d.deleteSomething(false);
    EXPECT_EQ(key(0).figures.size(), 1u);
}

TEST_F(KeyDeleteFixture, RemovingABoneWithOneChildKeepsTheChildsEnd)
{
    d.layers.assign(1, Layer());
    frames()[0] = frameOf({chainFigure(5)});
    d.currentFrame = 0;
    d.selectedFigures = {5};
    d.selectedSegments = {{5, 2}};
    d.lastClicked = 3;
    d.currentTool = 1; // the edit tool, no single segment picked: the selection pass keeps it
    d.deleteSomething(false);
    ASSERT_EQ(key(0).figures.size(), 1u);
    const Figure& figure = key(0).figures[0];
    ASSERT_EQ(figure.segments.size(), 2u);
    const Segment& child = figure.segments[1];
    EXPECT_EQ(child.id, 3);
    EXPECT_EQ(child.parent, 1);
    // The child now starts where bone 2 started (10 along) and still ends at 30.
    EXPECT_EQ(child.location, QPointF(20, 0));
    EXPECT_DOUBLE_EQ(child.length, 20.0);
    EXPECT_TRUE(d.selectedSegments.empty());
}

TEST_F(KeyDeleteFixture, AMissingSegmentEntryLeavesNoOpenUndoRecord)
{
    d.layers.assign(1, Layer());
    frames()[0] = frameOf({chainFigure(5)});
    d.currentFrame = 0;
    d.selectedFigures = {5};
    d.selectedSegments = {{5, 2}, {5, 42}, {5, 3}};
    d.lastClicked = 3;
    d.currentTool = 1;
    const DirectorSnapshot before = deleteSceneState();
    d.deleteSomething(false);
    EXPECT_FALSE(Undo::instance().isPending());
    ASSERT_EQ(key(0).figures.size(), 1u);
    EXPECT_EQ(key(0).figures[0].segments.size(), 2u) << "the entries before it were done";
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
}

TEST_F(KeyDeleteFixture, DeletingFiguresOverSeveralKeysSkipsDiamondsInOneStep)
{
    d.layers.assign(1, Layer());
    frames()[0] = frameOf({inkFigure(7, 1), inkFigure(8, 1)});
    frames()[4] = diamondFor({8});
    frames()[6] = frameOf({inkFigure(7, 1), inkFigure(8, 1)});
    d.currentFrame = 0;
    d.selectedFrames = {0, 4, 6};
    d.selectedFigures = {7};
    d.lastClicked = 2;
    const DirectorSnapshot before = deleteSceneState();
    const int records = undoCount();
    d.deleteSomething(false);
    EXPECT_EQ(key(0).figures.size(), 1u);
    EXPECT_EQ(key(6).figures.size(), 1u);
    EXPECT_EQ(key(4).clipChanges.size(), 1u);
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, deleteSceneState()));
}

// Nothing selected to delete: the key keeps its figure, no step is recorded and closing the
// scene asks nothing.
TEST_F(KeyDeleteFixture, DeleteWithNothingDeletableChangesNothing)
{
    setKeys({0});
    d.currentFrame = 0;
    d.lastClicked = 0;
    d.sceneModified = false;
    const std::size_t steps = Undo::instance().undos().size();
    d.deleteSomething(false);
    EXPECT_EQ(key(0).figures.size(), 1u);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(Undo::instance().undos().size(), steps);
}

} // namespace
