/*
 * Checks that a wobble setting reaches the selected figures in each selected keyframe and, through
 * their segments, every key of the clips they show, nested clips included, all as one undo step.
 * The fixture's clips 40 and 41 show each other, so the walk through them has to remember where it
 * has been. The tests read the model through layerFigure and clipFigure, count the calls logged by
 * the fake viewer to see how often a clip was changed, and compare scene snapshots around undo and
 * redo.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// A figure whose only segment shows clip `clipId` (-1: an ordinary line).
Figure wobbleFigure(int id, int clipId)
{
    Figure figure;
    figure.id = id;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(20.0, 0.0);
    segment.length = 20.0;
    segment.segGroupId = clipId;
    figure.segments.push_back(segment);
    return figure;
}

// A clip with one layer whose keys each hold one figure, with the given id, showing `shows`.
Group wobbleClip(int id, std::initializer_list<int> keys, int figureId, int shows)
{
    Group clip;
    clip.id = id;
    // The layer has to exist before the loop writes to layers[0].
    clip.layers.emplace_back();
    // Each key holds its own figure with the same id, so one walk of clip 40 with keys 0 and 3
    // meets figure 401 twice.
    for (int key : keys)
        clip.layers[0].frames[key] = vktest::frameOf({wobbleFigure(figureId, shows)});
    return clip;
}

// Layer keys 0 and 5, both selected. Key 0 holds figure 1 and figure 2, both showing clip 40;
// key 5 holds figure 1 alone. Clip 40 (keys 0 and 3, figure 401) shows clip 41, whose figure 411
// shows clip 40 again; clip 42 stands apart. Figure 3 (key 0 as well) shows no clip.
class WobbleSetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] =
            vktest::frameOf({wobbleFigure(1, 40), wobbleFigure(2, 40), wobbleFigure(3, -1)});
        d.layers[0].frames[5] = vktest::frameOf({wobbleFigure(1, 40)});
        // The order gives the index clipFigure takes: 0 is clip 40, 1 is clip 41 and 2 is clip 42.
        d.groups = {wobbleClip(40, {0, 3}, 401, 41), wobbleClip(41, {0}, 411, 40),
                    wobbleClip(42, {0}, 421, -1)};
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0, 5};
        d.selectedFigures = {1};
        d.selectedSegment = -1;
        // Drops calls logged during the setup, so that the tests count only what their own edits
        // cause.
        rig.viewer.calls.clear();
    }

    const Figure& layerFigure(int key, int id) const
    {
        // The result is dereferenced at once, so the figure has to be in that key: figures 2 and 3
        // are in key 0 only.
        return *d.layers[0].frames.at(key).findFigure(id);
    }
    const Figure& clipFigure(int clipIndex, int key) const
    {
        return d.groups.at(static_cast<std::size_t>(clipIndex)).layers[0].frames.at(key).figures[0];
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(WobbleSetters, OnReachesEveryKeyOfTheClipAndItsNestedClipOneUndoRestoresBoth)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    // Goes from figure 1 in keys 0 and 5 to both keys of clip 40, then to clip 41, whose figure
    // leads back to clip 40, where the walk ends.
    d.wobbleChanged(true);
    EXPECT_TRUE(layerFigure(0, 1).wobble);
    EXPECT_TRUE(layerFigure(5, 1).wobble);
    EXPECT_FALSE(layerFigure(0, 2).wobble) << "not selected";
    EXPECT_TRUE(clipFigure(0, 0).wobble) << "clip 40, key 0";
    EXPECT_TRUE(clipFigure(0, 3).wobble) << "clip 40, key 3, a frame the figure may not show";
    EXPECT_TRUE(clipFigure(1, 0).wobble) << "nested clip 41";
    EXPECT_FALSE(clipFigure(2, 0).wobble) << "clip 42 is not shown";
    ASSERT_EQ(undoCount(), count + 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(WobbleSetters, TwoFiguresShowingOneClipChangeItOnceAndASelfNestingClipEnds)
{
    d.selectedFrames = {0};
    // Both figures show clip 40. Walking it once for each of them would drop the meshes of 401
    // four times, two keys times two figures, instead of twice.
    d.selectedFigures = {1, 2};
    d.wobbleBoilChanged(false);
    // Clip 40 has two keys: one pass drops their meshes once each.
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateStrokeGlCache:401")), 2);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateStrokeGlCache:411")), 1);
    EXPECT_FALSE(clipFigure(1, 0).wobbleBoil);

    // The walk itself: a shared visited set walks each clip once.
    std::map<int, int> applied;
    // The caller owns the set and hands it to both calls. The first leaves 40 and 41 in it, so the
    // second finds clip 40 visited and applies nothing.
    std::set<int> visited;
    const auto count = [&applied](Figure& f) { ++applied[f.id]; };
    d.propagateWobbleSettingToNestedClips(layerFigure(0, 1), count, visited);
    d.propagateWobbleSettingToNestedClips(layerFigure(0, 2), count, visited);
    EXPECT_EQ(applied, (std::map<int, int>{{401, 2}, {411, 1}}));
    EXPECT_EQ(visited, (std::set<int>{40, 41}));
}

TEST_F(WobbleSetters, AFigureWithoutClipsTakesNoClipSnapshot)
{
    d.selectedFigures = {3};
    // Key 5 exists but does not hold figure 3, and 9 has no keyframe at all.
    d.selectedFrames = {0, 5, 9};
    d.wobbleChanged(true);
    const UndoItem& record = Undo::instance().undos().back();
    EXPECT_TRUE(record.groupsBefore.empty());
    EXPECT_TRUE(record.groupsAfter.empty());
    // Every visited keyframe enters the step, also one without the figure; 9 is no keyframe.
    EXPECT_EQ(record.changedFrameIndices, (std::vector<int>{0, 5}));
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateStrokeGlCache:401")), 0);
}

TEST_F(WobbleSetters, NothingSelectedDoesNothing)
{
    // The keys stay selected: an empty figure list alone has to stop the setters before they touch
    // the viewer, the undo list or the modified flag.
    d.selectedFigures.clear();
    const std::size_t count = undoCount();
    d.wobbleChanged(true);
    d.wobbleAmplitudeChanged(5.0, false);
    d.wobbleBoilHoldFramesChanged(3, false);
    EXPECT_EQ(undoCount(), count);
    EXPECT_TRUE(rig.viewer.calls.isEmpty());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(WobbleSetters, HoldFramesBelowTwoStoreOneAndTheAmountIsStoredAsReceived)
{
    const std::pair<int, int> holds[] = {{0, 1}, {1, 1}, {-4, 1}, {2, 2}, {7, 7}};
    for (const auto& [given, stored] : holds) {
        d.wobbleBoilHoldFramesChanged(given, false);
        EXPECT_EQ(layerFigure(0, 1).wobbleBoilHoldFrames, stored) << given;
        // Also read in the nested clip, to show that the limited value travels on and not the
        // given one: for -4 both places hold 1.
        EXPECT_EQ(clipFigure(1, 0).wobbleBoilHoldFrames, stored) << given;
    }
    d.wobbleAmplitudeChanged(250.0, false);
    EXPECT_DOUBLE_EQ(layerFigure(5, 1).wobbleAmplitude, 250.0);
    EXPECT_DOUBLE_EQ(clipFigure(0, 3).wobbleAmplitude, 250.0);
}

// The drag keeps one record; its undo returns keys and clips alike to before the drag (the clip
// list attached is the one the drag's first call found, not the one before its last step).
TEST_F(WobbleSetters, AnAmountDragIsOneStepThatRestoresKeysAndClipsToBeforeTheDrag)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    // The calls with true share one pending record, which the commit below closes.
    for (double amount : {3.0, 4.0, 5.0})
        d.wobbleAmplitudeChanged(amount, true);
    EXPECT_TRUE(Undo::instance().isPending());
    d.wobbleAmplitudeChanged(6.0, false);
    EXPECT_FALSE(Undo::instance().isPending());
    ASSERT_EQ(undoCount(), count + 1);
    EXPECT_DOUBLE_EQ(layerFigure(0, 1).wobbleAmplitude, 6.0);
    EXPECT_DOUBLE_EQ(clipFigure(0, 0).wobbleAmplitude, 6.0);
    // Four calls edit two keyframes, yet the onions are invalidated a single time.
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 1) << "two keys, at release";
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    Undo::instance().undoIt();
    // 2.0 is the amplitude a new figure starts with, as wobbleFigure sets none, so the undo goes
    // back past 3, 4 and 5.
    EXPECT_DOUBLE_EQ(clipFigure(0, 0).wobbleAmplitude, 2.0);
    EXPECT_DOUBLE_EQ(clipFigure(1, 0).wobbleAmplitude, 2.0);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(WobbleSetters, EachSetterUndoesAndRedoesToTheStatesAroundIt)
{
    const std::pair<const char*, std::function<void(Director&)>> rows[] = {
        {"wobble", [](Director& dd) { dd.wobbleChanged(true); }},
        {"boil", [](Director& dd) { dd.wobbleBoilChanged(false); }},
        {"amount", [](Director& dd) { dd.wobbleAmplitudeChanged(9.5, false); }},
        {"hold", [](Director& dd) { dd.wobbleBoilHoldFramesChanged(4, false); }},
        {"hold drag",
         [](Director& dd) {
             // Two scrub steps and a commit that repeats the last value still have to make a
             // single record.
             dd.wobbleBoilHoldFramesChanged(3, true);
             dd.wobbleBoilHoldFramesChanged(5, true);
             dd.wobbleBoilHoldFramesChanged(5, false);
         }},
    };
    for (const auto& [name, edit] : rows) {
        SCOPED_TRACE(name);
        // Called by hand to rebuild the scene for each row. It leaves the undo list alone, so the
        // count is taken again afterwards.
        SetUp();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t count = undoCount();
        edit(d);
        ASSERT_EQ(undoCount(), count + 1);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        // Without a visible change, the undo and redo checks below would pass for a setter that
        // does nothing.
        EXPECT_FALSE(sameDirectorState(before, after));
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

} // namespace
