/*
 * Drives the Director singleton through playhead moves and layer snapshots, then checks the fields
 * it leaves behind, the calls its fake viewer and timeline recorded, and the texts and tween
 * states it signalled. Tests write keys straight into the layers, call setPlayheadAt or the
 * snapshot pair, and read the results back. In setPlayheadAt the second argument tells a settled
 * move from a scrub step, and the third marks a rapid one. A snapshot has to be captured before
 * the edit and committed after it, because the commit compares the two states.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

struct PlayheadFixture : ::testing::Test
{
    // Members are built in declaration order, so the rig is in place before the Director reference
    // below is taken, and it is destroyed last.
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    QStringList texts;
    std::vector<std::array<int, 3>> tweenStates;

    PlayheadFixture()
    {
        QObject::connect(&d, &Director::frameTextUpdated, &d,
                         [this](const QString& text) { texts << text; });
        QObject::connect(&d, &Director::tweenStateUpdated, &d, [this](int a, int b, int c) {
            tweenStates.push_back({a, b, c});
        });
    }

    // Replaces all keys of one layer by writing to its map directly, so no undo step is recorded.
    // The figure on a key has the id key + 1: key 4 holds figure 5, which lets the undo tests tell
    // whether a drawing came back with its key.
    void setKeys(std::initializer_list<int> keys, int layer = 0)
    {
        // Adds layers until the index is valid: with one layer and index 1, a single layer is
        // appended.
        while (static_cast<int>(d.layers.size()) <= layer)
            d.layers.emplace_back();
        auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        frames.clear();
        for (int key : keys)
            frames[key] = frameOf({inkFigure(key + 1, 1)});
    }

    std::vector<int> keysOf(int layer) const
    {
        std::vector<int> keys;
        for (const auto& entry : d.layers[static_cast<std::size_t>(layer)].frames)
            keys.push_back(entry.first);
        return keys;
    }

    // A null string stands for "nothing signalled yet", which spares the callers a back() on an
    // empty list.
    QString lastText() const { return texts.isEmpty() ? QString() : texts.back(); }
};

// ---- the status line ----------------------------------------------------------------------------

TEST_F(PlayheadFixture, StatusLineCases)
{
    // The total is the last key + 1, and the time reads minutes, seconds, frames of the one-based
    // position. Playhead 1439 at 12 fps is frame 1440, so 120 seconds, shown as 02:00:00. Playhead
    // 60 with last key 47 is held at frame 48, so 00:04:00.
    struct Case
    {
        int playhead;
        int fps;
        int lastKey; // -1: no keys
        std::vector<int> figures;
        QString expected;
    };
    const Case cases[] = {
        {0, 12, 47, {}, QStringLiteral("Layer:  1  |  Frame: 1 of 48  |  00:00:01")},
        {11, 12, 47, {}, QStringLiteral("Layer:  1  |  Frame: 12 of 48  |  00:01:00")},
        {12, 12, 47, {}, QStringLiteral("Layer:  1  |  Frame: 13 of 48  |  00:01:01")},
        {1439, 12, 1999, {}, QStringLiteral("Layer:  1  |  Frame: 1440 of 2000  |  02:00:00")},
        {0,
         12,
         47,
         {7},
         QStringLiteral("Figure 7 Selected   |  Layer:  1  |  Frame: 1 of 48  |  00:00:01")},
        {0,
         12,
         47,
         {1, 2, 3},
         QStringLiteral(
             "Multiple Figures Selected   |  Layer:  1  |  Frame: 1 of 48  |  00:00:01")},
        {60, 12, 47, {}, QStringLiteral("Layer:  1  |  Frame: 48 of 48  |  00:04:00")},
        {-4, 12, 47, {}, QStringLiteral("Layer:  1  |  Frame: 1 of 48  |  00:00:01")},
        {5, 12, -1, {}, QStringLiteral("Layer:  1  |  Frame: 0 of 0  |  00:00:00")},
    };
    for (const Case& c : cases) {
        // Without this, the key at 1999 from an earlier case would still set the total for the
        // cases after it.
        d.layers[0].frames.clear();
        if (c.lastKey >= 0) {
            d.layers[0].frames[0] = Frame();
            d.layers[0].frames[c.lastKey] = Frame();
        }
        // Assigned directly rather than through setPlayheadAt, so -4 and 60 reach updateFrameText
        // as they are and the limiting seen in the text is its own.
        d.playhead = c.playhead;
        d.fps = c.fps;
        d.selectedFigures = c.figures;
        d.updateFrameText();
        EXPECT_EQ(lastText(), c.expected) << c.playhead;
    }
    // The layer index is zero-based and the text one-based. The last case left no figures
    // selected, so the text begins with the layer.
    d.activeLayer = 2;
    d.layers.resize(3);
    d.updateFrameText();
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Layer:  3  |  ")))
        << lastText().toStdString();
}

// ---- moving the playhead ------------------------------------------------------------------------

TEST_F(PlayheadFixture, ClampsBelowZeroAndDoesNothingWhilePlaying)
{
    setKeys({0, 4, 9});
    d.setPlayheadAt(-5, true, false);
    EXPECT_EQ(d.playhead, 0);

    // Parks the playhead on a frame other than 0, so that an ignored move can be told from a
    // reset.
    d.setPlayheadAt(4, true, false);
    const int textsBefore = static_cast<int>(texts.size());
    const QStringList viewerCalls = rig.viewer.calls;
    d.playing = true;
    // Both a settled move and a scrub step are tried, since playback has to block either kind.
    d.setPlayheadAt(7, true, false);
    d.setPlayheadAt(2, false, false);
    EXPECT_EQ(d.playhead, 4);
    EXPECT_EQ(d.currentFrame, 4);
    EXPECT_EQ(texts.size(), textsBefore);
    EXPECT_EQ(rig.viewer.calls, viewerCalls);
    d.playing = false;
}

TEST_F(PlayheadFixture, SettledMoveOntoAnInBetweenSelectsItsKey)
{
    setKeys({0, 4, 9});
    // These two values come back with the key in the tween signal, as {4, 3, 2}.
    d.layers[0].frames[4].tweenType = 3;
    d.layers[0].frames[4].tweenStepAmount = 2;
    d.selectedFigures = {5};
    // Deliberately stale selection state: the move has to overwrite the kind, the slots and
    // lastClicked, while the selected figure survives.
    d.propSelectionKind = 6; // a wind key
    d.propSelection.fill(3);
    d.lastClicked = 2;

    d.setPlayheadAt(6, true, false);
    EXPECT_EQ(d.playhead, 6);
    // Three positions are kept apart: the playhead and the display frame stay on 6, while
    // currentFrame falls back to 4, the last key at or before it.
    EXPECT_EQ(d.currentFrame, 4);
    EXPECT_EQ(d.displayFrame, 6);
    EXPECT_TRUE(d.onTweenFrame);
    EXPECT_FALSE(d.scrubbing);
    EXPECT_EQ(d.selectedFrames, std::vector<int>{4});
    EXPECT_EQ(d.selectedPropRow, -1);
    EXPECT_EQ(d.lastClicked, 1);
    EXPECT_EQ(d.propSelectionKind, 1);
    EXPECT_EQ(d.propSelection, (std::array<int, 8>{0, 4, 6, -1, -1, -1, -1, -1}));
    ASSERT_FALSE(tweenStates.empty());
    EXPECT_EQ(tweenStates.back(), (std::array<int, 3>{4, 3, 2}));
    EXPECT_EQ(rig.viewer.count(QStringLiteral("requestOnionRebuild")), 1);
    EXPECT_EQ(rig.timeline.scrolledTo.back(), 6);
    EXPECT_EQ(lastText(), QStringLiteral("Figure 5 Selected   |  Layer:  1  |  Frame: 7 of 10  |  "
                                         "00:00:07"));

    d.setPlayheadAt(9, true, false);
    EXPECT_FALSE(d.onTweenFrame) << "on a key";
    EXPECT_EQ(d.currentFrame, 9);
}

TEST_F(PlayheadFixture, ScrubStepOnlyInvalidatesTheOnionSkins)
{
    setKeys({0, 4, 9});
    // Drops calls recorded earlier, so the counts start from zero. They are not cleared again, so
    // the later count of one deferred rebuild belongs to the second move alone.
    rig.viewer.calls.clear();
    d.setPlayheadAt(6, false, false);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 1);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("requestOnionRebuild")), 0);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("deferOnionRebuild")), 0);
    EXPECT_TRUE(d.scrubbing);
    EXPECT_FALSE(d.onTweenFrame) << "a scrub does not hold the tween-frame warning";
    EXPECT_TRUE(StopMotionSession::instance().isLiveViewSuspended());

    // The same frame again, now settled: a move to where the playhead already stands must still
    // end the scrub and resume the live view.
    d.setPlayheadAt(6, true, true);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("deferOnionRebuild")), 1)
        << "a rapid settled step waits for the settle timer";
    EXPECT_FALSE(d.scrubbing);
    EXPECT_TRUE(d.onTweenFrame);
    EXPECT_FALSE(StopMotionSession::instance().isLiveViewSuspended());
}

TEST_F(PlayheadFixture, KeepsTheSceneSelectionsThatAreNotOnTheTimelineRows)
{
    setKeys({0, 4});
    d.propSelectionKind = 3; // a layer effect key survives a move off the timeline rows...
    d.propSelection.fill(2);
    // Only the lower end is clamped: the last key is 4, yet the display frame becomes 8.
    d.setPlayheadAt(8, true, false); // ...past the scene: no key there
    EXPECT_EQ(d.propSelectionKind, 3);
    EXPECT_EQ(d.displayFrame, 8);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("requestOnionRebuild")), 1);
    EXPECT_EQ(d.lastClicked, 1);
}

TEST_F(PlayheadFixture, ActiveLayerNotCoveringThePlayheadDropsTheSelection)
{
    setKeys({0, 9});
    // Layer 0 reaches frame 9 but layer 1 ends at 3, so at frame 6 it is the active layer, not the
    // scene, that decides whether the selection is dropped.
    setKeys({0, 3}, 1);
    d.activeLayer = 1;
    d.selectedFrames = {3};
    d.selectedFigures = {4};
    d.selectedSegments = {{4, 1}};
    d.setPlayheadAt(6, true, false);
    EXPECT_TRUE(d.selectedFrames.empty());
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_TRUE(d.selectedSegments.empty());
    EXPECT_EQ(d.currentFrame, 3) << "the last key at or before the playhead";
    EXPECT_EQ(d.displayFrame, 6);
}

// ---- layer snapshots for undo
// ---------------------------------------------------------------------

TEST_F(PlayheadFixture, SnapshotOfAPasteUndoesAndRedoesAsOneStep)
{
    setKeys({0, 4});
    const Director::LayerMapSnapshot before = d.captureLayerMapSnapshot(0);
    // Keys and frames are parallel lists: frames[1] belongs to key 4 and so holds figure 5.
    EXPECT_EQ(before.keys, (std::vector<int>{0, 4}));
    ASSERT_EQ(before.frames.size(), 2u);
    EXPECT_EQ(before.frames[1].figures[0].id, 5);

    // Counted relative to the current stack, so records already there do not matter.
    const std::size_t records = Undo::instance().undos().size();
    d.layers[0].frames[9] = frameOf({inkFigure(10, 1)});
    d.commitLayerMapReplaceUndo(0, before);
    // Fatal on failure, because without the new record undoIt would act on something else.
    ASSERT_EQ(Undo::instance().undos().size(), records + 1);

    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(0), (std::vector<int>{0, 4}));
    EXPECT_EQ(d.layers[0].frames.at(4).figures[0].id, 5) << "with their drawings";
    Undo::instance().redo();
    EXPECT_EQ(keysOf(0), (std::vector<int>{0, 4, 9}));
    EXPECT_EQ(d.layers[0].frames.at(9).figures[0].id, 10);
}

TEST_F(PlayheadFixture, SnapshotOfAnEmptyLayerUndoesToEmpty)
{
    setKeys({});
    const Director::LayerMapSnapshot before = d.captureLayerMapSnapshot(0);
    // Neither key is in the snapshot, so undo has to erase keys and not merely put old ones back.
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[5] = frameOf({inkFigure(3, 1)});
    d.commitLayerMapReplaceUndo(0, before);
    Undo::instance().undoIt();
    EXPECT_TRUE(d.layers[0].frames.empty());
}

TEST_F(PlayheadFixture, SnapshotOfABadLayerIsEmptyAndPushesNothing)
{
    setKeys({0, 4});
    // With one layer present, these are an index below the range, the first one past it and one
    // far past it.
    for (int layer : {-1, 1, 7}) {
        const Director::LayerMapSnapshot snapshot = d.captureLayerMapSnapshot(layer);
        EXPECT_TRUE(snapshot.keys.empty());
        EXPECT_TRUE(snapshot.frames.empty());
        const std::size_t records = Undo::instance().undos().size();
        // The snapshot passed is a valid one of layer 0, so only the bad index can be the reason
        // nothing is pushed.
        d.commitLayerMapReplaceUndo(layer, d.captureLayerMapSnapshot(0));
        EXPECT_EQ(Undo::instance().undos().size(), records) << layer;
    }
    // An edit that left every key as it was is no step; one that changed a key is.
    const std::size_t records = Undo::instance().undos().size();
    EXPECT_FALSE(d.commitLayerMapReplaceUndo(0, d.captureLayerMapSnapshot(0)));
    EXPECT_EQ(Undo::instance().undos().size(), records);
    const Director::LayerMapSnapshot before = d.captureLayerMapSnapshot(0);
    // Flips between 0 and another type, so the key differs from the snapshot whatever its default
    // type is.
    d.layers[0].frames[4].tweenType = d.layers[0].frames[4].tweenType == 0 ? 1 : 0;
    EXPECT_TRUE(d.commitLayerMapReplaceUndo(0, before));
    EXPECT_EQ(Undo::instance().undos().size(), records + 1);
}

} // namespace
