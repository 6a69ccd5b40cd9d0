// Which key of the frame strip is drawn again after an edit: the key that changed, or the keys
// of the active layer whose pictures show it, with keys spaced apart and the playhead between
// them.
#include "director/frame_edit_fixture.h"

#include "model/group.h"
#include "seams/manual_clock.h"

#include <algorithm>
#include <functional>

namespace {

using vktest::frameOf;
using vktest::KeyList;

struct ThumbnailKeys : vktest::FrameEditFixture
{
    ManualClock& clock = vktest::clock();

    // Every key drawn since the last call, once each and in order, after the event loop had
    // its turns for the deferred ones.
    KeyList drawnKeys()
    {
        for (int turn = 0; turn < 4; ++turn)
            clock.advance(0);
        KeyList drawn = rig.viewer.renderedFrames;
        rig.viewer.renderedFrames.clear();
        std::sort(drawn.begin(), drawn.end());
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        return drawn;
    }

    // What the strip shows for each of the active layer's keys, by position.
    std::vector<bool> stripCellsDrawn() const
    {
        std::vector<bool> drawn;
        const int count =
            static_cast<int>(d.layers[static_cast<std::size_t>(d.activeLayer)].frames.size());
        for (int i = 0; i < count; ++i)
            drawn.push_back(!d.getThumbnail(i).isNull());
        return drawn;
    }

    void drawEveryKey()
    {
        for (const auto& entry : d.layers[static_cast<std::size_t>(d.activeLayer)].frames)
            d.updateThumbnail(entry.first);
        rig.viewer.renderedFrames.clear();
    }
};

TEST_F(ThumbnailKeys, AFrameBeforeTheFirstKeyDrawsNothingAndOnePastTheLastDrawsTheLast)
{
    setKeys({3, 8});
    // 1 names a frame, not the second key.
    d.updateThumbnail(1);
    d.deferThumbnailUpdates({0, 1});
    EXPECT_EQ(drawnKeys(), KeyList{});
    EXPECT_TRUE(d.thumbnails.empty());
    d.updateThumbnail(20);
    EXPECT_EQ(drawnKeys(), (KeyList{8}));
}

TEST_F(ThumbnailKeys, EnteringAClipDrawsEveryKeyOfItsLayer)
{
    // The scene shows the clip at key 0; the clip's only layer has keys 0, 2 and 5.
    Figure host = vktest::inkFigure(1, 1);
    host.segments[0].segGroupId = 7;
    d.layers = {Layer()};
    d.layers[0].frames[0] = frameOf({host}, 1);
    Group clip;
    clip.id = 7;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.emplace_back();
    for (int key : {0, 2, 5})
        clip.layers[0].frames[key] = frameOf({vktest::inkFigure(10 + key, 1)}, 1);
    d.groups = {clip};
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {1};
    d.selectedSegment = host.segments[0].id;

    d.editGroupCommand(false);
    ASSERT_TRUE(d.editingClip);
    EXPECT_EQ(drawnKeys(), (KeyList{0, 2, 5}));
    EXPECT_EQ(stripCellsDrawn(), (std::vector<bool>{true, true, true}));
}

TEST_F(ThumbnailKeys, NewFrameDrawsTheActiveLayersLastKeyNotThePositionOfTheLongestLayer)
{
    // Both layers have three keys: the last position is 2, itself a key of layer 0.
    setKeys({0, 2, 5});
    setKeys({0, 1, 2}, 1);
    d.activeLayer = 0;
    d.setPlayheadAt(5, true, false);
    rig.viewer.renderedFrames.clear();
    d.newFrame(false);
    ASSERT_TRUE(d.layers[0].frames.count(6));
    // The key copied from, then the new one.
    EXPECT_EQ(drawnKeys(), (KeyList{5, 6}));
}

TEST_F(ThumbnailKeys, ALayerEffectEditBetweenKeysDrawsTheKeysItShowsOn)
{
    setAdvanced(true);
    setKeys({0, 12, 20});
    drawEveryKey();
    // Without other effect keys the new one shows on every frame of the layer.
    d.setPlayheadAt(6, true, false);
    rig.viewer.renderedFrames.clear();
    d.layerFxOpacitySet(0, 0.5, false);
    ASSERT_TRUE(d.layers[0].layerFxKeyframes.count(6));
    EXPECT_EQ(drawnKeys(), (KeyList{0, 12, 20}));

    // Effect keys at 0 and 16: one at 6 tweens from 0 and holds until 16, over key 12 alone.
    d.layers[0].layerFxKeyframes.clear();
    d.layers[0].layerFxKeyframes[0].stackOpacity = 1.0;
    d.layers[0].layerFxKeyframes[16].stackOpacity = 1.0;
    d.setPlayheadAt(6, true, false);
    rig.viewer.renderedFrames.clear();
    d.layerFxOpacitySet(0, 0.25, false);
    EXPECT_EQ(drawnKeys(), (KeyList{12}));
}

// Keys 0, 12 and 20, effect keys at 0 and 16, the playhead at 6: each edit of the layer's
// effects draws the keys whose frames show what it changed.
TEST_F(ThumbnailKeys, EachLayerEffectEditDrawsTheKeysItShowsOn)
{
    struct Case
    {
        const char* edit;
        std::function<void(Director&)> run;
        KeyList drawn;
    };
    const auto selectEffectKey = [](Director& d, int frame) {
        d.propSelectionKind = 3;
        d.propSelection[Director::SelRow] = 0;
        d.propSelection[Director::SelFrame] = frame;
    };
    const std::vector<Case> cases = {
        // A new effect key at 6 tweens from 0 and holds until 16.
        {"opacity at the playhead", [](Director& d) { d.layerFxOpacitySet(0, 0.5, false); }, {12}},
        {"stack at the playhead",
         [](Director& d) {
             d.mutateActiveLayerFxStackAtPlayhead(
                 [](std::vector<FigureFx>& stack) { stack.emplace_back(); });
         },
         {12}},
        // The stack is the layer's, on every frame.
        {"stack of the layer", [](Director& d) { d.layerFxStackSet({}, 1, 0.5); }, {0, 12, 20}},
        // The key at 16 tweens from 0 and holds to the end.
        {"tween type of the key at 16",
         [&](Director& d) {
             selectEffectKey(d, 16);
             d.setLayerFxTweenType(2);
         },
         {12, 20}},
        {"key at 16 deleted",
         [&](Director& d) {
             selectEffectKey(d, 16);
             d.clearLayerFxFrame();
         },
         {12, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        setAdvanced(true);
        setKeys({0, 12, 20});
        auto& fxKeys = d.layers[0].layerFxKeyframes;
        fxKeys.clear();
        fxKeys[0].stackOpacity = 1.0;
        fxKeys[16].stackOpacity = 0.5;
        drawEveryKey();
        d.setPlayheadAt(6, true, false);
        rig.viewer.renderedFrames.clear();
        c.run(d);
        EXPECT_EQ(drawnKeys(), c.drawn);
    }
}

// An effect value changed at the playhead (a slider let go) tweens over the effect's run: with no
// other value key, every key that shows the layer or the figure. A drag draws nothing until then.
TEST_F(ThumbnailKeys, AnEffectValueEditDrawsTheKeysThatShowTheEffect)
{
    setAdvanced(true);
    setKeys({0, 12, 20});
    // Figure 1 is on key 0 and, copied, on key 12.
    d.layers[0].frames[12].figures.push_back(d.layers[0].frames[0].figures[0]);
    d.setPlayheadAt(6, true, false);
    d.selectedFigures = {1};
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowStrength = 0.2;
    d.figureFxStackSet({glow});
    d.layerFxStackSet({glow}, 1, 1.0);
    drawnKeys();

    glow.glowStrength = 0.4;
    d.applyLayerFxPropertyEdit(0, glow, true);
    EXPECT_EQ(drawnKeys(), KeyList{});
    d.applyLayerFxPropertyEdit(0, glow, false);
    EXPECT_EQ(drawnKeys(), (KeyList{0, 12, 20}));

    glow.glowStrength = 0.6;
    d.applyFigureFxPropertyEdit(0, glow, false);
    EXPECT_EQ(drawnKeys(), (KeyList{0, 12}));
}

TEST_F(ThumbnailKeys, MovingALayerEffectKeyDrawsTheKeysOfWhereItWasAndWhereItGoes)
{
    setKeys({0, 10, 20});
    drawEveryKey();
    auto& fxKeys = d.layers[0].layerFxKeyframes;
    fxKeys[0].stackOpacity = 1.0;
    fxKeys[15].stackOpacity = 0.5;
    // From 15 to 5: frame 10 held the tween toward 15 and now holds the key at 5.
    d.moveLayerFxKeyframe(0, 15, 5);
    ASSERT_TRUE(fxKeys.count(5));
    EXPECT_EQ(drawnKeys(), (KeyList{10, 20}));
}

// Undo and redo of a layer-effect key change draw again the keys that show what they put back,
// as the change did: a move from 15 to 5 (keys 10 and 20 in both directions), and a tween type
// of the key at 0, which reaches the keys up to the next effect key at 15 (0 and 10).
TEST_F(ThumbnailKeys, UndoAndRedoOfALayerEffectKeyChangeDrawTheKeysThatShowIt)
{
    const struct
    {
        const char* name;
        std::function<void(Director&)> change;
        KeyList drawn;
    } cases[] = {
        {"a move from 15 to 5", [](Director& d) { d.moveLayerFxKeyframe(0, 15, 5); }, {10, 20}},
        {"the tween type of the key at 0",
         [](Director& d) {
             d.propSelectionKind = 3;
             d.propSelection.fill(-1);
             d.propSelection[Director::SelRow] = 0;
             d.propSelection[Director::SelFrame] = 0;
             d.setLayerFxTweenType(4);
         },
         {0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setKeys({0, 10, 20});
        Undo::instance().clearAll();
        auto& fxKeys = d.layers[0].layerFxKeyframes;
        fxKeys.clear();
        fxKeys[0].stackOpacity = 1.0;
        fxKeys[15].stackOpacity = 0.5;
        drawEveryKey();
        const std::size_t steps = Undo::instance().undos().size();
        c.change(d);
        ASSERT_EQ(Undo::instance().undos().size(), steps + 1);
        EXPECT_EQ(drawnKeys(), c.drawn) << "the change";
        Undo::instance().undoIt();
        EXPECT_EQ(drawnKeys(), c.drawn) << "undo";
        Undo::instance().redo();
        EXPECT_EQ(drawnKeys(), c.drawn) << "redo";
    }
}

TEST_F(ThumbnailKeys, AClipSettingWrittenOnAnotherLayerDrawsTheActiveKeysThatShowIt)
{
    // Layer 1's key 6 shows from frame 1 (the in-betweens after its key 0) to 9, before its
    // key 10: over the active layer's keys 4 and 8.
    setKeys({0, 4, 8, 12});
    setKeys({0, 6, 10}, 1);
    Figure shown = vktest::inkFigure(50, 1);
    shown.segments[0].segGroupId = 7;
    d.layers[1].frames[6] = frameOf({shown}, 1);
    d.activeLayer = 0;
    drawEveryKey();
    d.setPlayheadAt(6, true, false);
    rig.viewer.renderedFrames.clear();
    d.setSegmentClipFrameAtPlayhead(1, 50, shown.segments[0].id, 3, false);
    ASSERT_EQ(d.layers[1].frames.at(6).figures[0].segments[0].segGroupFrame, 3);
    EXPECT_EQ(drawnKeys(), (KeyList{4, 8}));
}

} // namespace
