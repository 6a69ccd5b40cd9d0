/*
 * Exercises what the shared Director does when a key or a tween span is picked on the timeline's
 * property and effect rows. Tests put scene keys, layer effect keys, clips or sound straight into
 * the Director, call a selection, move or tween edit, then read the result back from
 * propSelectionKind, propSelection, the playhead and the selected figures or emitter. The rig's
 * recording doubles show which panel page was asked for, and QSignalSpy catches emitted signals. A
 * tween edit acts on the row selected before it, so selection comes first, and undo results are
 * checked as a difference in the history's length.
 */
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Keys and spans picked on the scene-property, layer-effect and effect-clip rows.
struct FxKeySelection : ::testing::Test
{
    // Declared ahead of d, so it is built before the reference is bound and before the constructor
    // body edits the scene.
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    FxKeySelection()
    {
        d.sceneKeys.clear();
        // Layer keys at 0 and 10, so a playhead between them stands on a tween frame of key 0.
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[10] = Frame();
    }

    static SceneFx sceneEntry(int type, int tweenType, int emitterId = 0)
    {
        SceneFx fx;
        fx.type = type;
        fx.tweenType = tweenType;
        fx.particleEmitterId = emitterId;
        return fx;
    }

    // Keys are appended in the order given, without sorting, so callers list frames in ascending
    // order. Values stay at their default because these tests look at frames and tween types, and
    // animated is true even for an empty list.
    static FxProperty keyedProperty(const QString& id, std::vector<std::pair<int, int>> keys)
    {
        FxProperty property;
        property.id = id;
        property.animated = true;
        for (const auto& [frame, tween] : keys) {
            FxValueKey key;
            key.f = frame;
            key.tween = tween;
            property.keys.push_back(key);
        }
        return property;
    }

    // A clip of the scene (layer -1) or of layer 0, with its keyed properties.
    FxClip& addClip(int layer, int id, int type, int stack, std::vector<FxProperty> properties)
    {
        // A negative layer picks the scene's list; any other number goes into layer 0's list while
        // clip.layer keeps the number passed.
        FxClip clip;
        clip.id = id;
        clip.scope = layer < 0 ? FxClipScope::Scene : FxClipScope::Layer;
        clip.type = type;
        clip.layer = layer;
        clip.stack = stack;
        clip.properties = std::move(properties);
        auto& clips = layer < 0 ? d.sceneKeys.sceneFxClips : d.layers[0].fxClips;
        clips.push_back(clip);
        // The reference points into the vector, so another addClip to the same list can leave it
        // dangling.
        return clips.back();
    }

    // Replaces whatever key the layer has at the frame. The single Blur entry lets the span lookup
    // for Blur clips fall back on these keys, and opacity tells two keys apart after a move.
    void layerFxKey(int frame, int tweenType, double opacity = 1.0)
    {
        LayerFxKeyframe key;
        FigureFx blur;
        blur.type = FigureFxBlur;
        key.fxStack = {blur};
        key.stackTweenType = tweenType;
        key.stackOpacity = opacity;
        d.layers[0].layerFxKeyframes[frame] = key;
    }

    // The last (enabled, tween type) the playback bar was sent.
    std::pair<bool, int> reportedTweenState()
    {
        // Created right before the call, so it catches the signals of this one report and not
        // those sent by an earlier selection. When nothing is emitted the pair is {false, -99},
        // which stands apart from the types a real report carries here.
        QSignalSpy spy(&d, &Director::propTweenStateUpdated);
        d.emitPropTweenControlsState();
        if (spy.isEmpty())
            return {false, -99};
        const QList<QVariant> last = spy.takeLast();
        return {last.at(0).toBool(), last.at(1).toInt()};
    }

    std::size_t undoCount() const { return Undo::instance().undos().size(); }
};

TEST_F(FxKeySelection, PropertyKeySelectionMovesThePlayheadLikeAKeyEditAndSwitchesThePanel)
{
    d.sceneKeys.backgroundAt(4);
    d.selectedFigures = {3};
    d.selectPropKeyframe(3, 4);
    EXPECT_EQ(d.playhead, 4);
    EXPECT_EQ(d.currentFrame, 0) << "the layer key covering the frame becomes current";
    EXPECT_EQ(d.selectedFrames, std::vector<int>{0});
    EXPECT_TRUE(d.onTweenFrame);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_EQ(d.propSelectionKind, 2);
    EXPECT_TRUE(rig.properties.calls.contains("showBackgroundOptions"));

    // The camera row switches no page.
    rig.properties.calls.clear();
    d.sceneKeys.cameraAt(2);
    d.selectPropKeyframe(1, 2);
    EXPECT_FALSE(rig.properties.calls.contains("showBackgroundOptions"));
    EXPECT_FALSE(rig.properties.calls.contains("showFxFrameOnly"));
}

TEST_F(FxKeySelection, EffectsRowSpanShowsTheEffectsTabOnlyWhereItStartsOnAKey)
{
    d.sceneKeys.windAt(2);
    d.sceneKeys.windAt(8);
    // Row 4 with frame 5 lies between the wind keys at 2 and 8. The selection stores the span's
    // start, 2, while the playhead goes to the frame that was picked, 5.
    ASSERT_TRUE(d.selectPropTweenSpan(4, 5));
    EXPECT_EQ(d.propSelection[Director::SelFrame], 2);
    EXPECT_EQ(d.playhead, 5);
    EXPECT_TRUE(rig.properties.calls.contains("showFxFrameOnly"));
}

TEST_F(FxKeySelection, SceneEffectKeyKeepsTheShownEmitterWhenItOwnsItElseTakesItsFirst)
{
    // With Grain in front, the first emitter is the second entry, 7, so taking the first entry's
    // id would give 0 instead.
    d.sceneKeys.fxAt(3) = {sceneEntry(SceneFxGrain, 1), sceneEntry(SceneFxParticles, 0, 7),
                           sceneEntry(SceneFxLightEffects, 0, 9)};
    QSignalSpy spy(&d, &Director::selectedEmitterChanged);
    d.selectedEmitterId = 9;
    d.selectFxKeyframe(3);
    EXPECT_EQ(d.selectedEmitterId, 9);
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(0).toInt(), 9) << "announced even when it stays";

    // Emitter 4 is not among the entries at frame 3, so the choice falls to 7, the first emitter
    // in stack order.
    d.selectedEmitterId = 4;
    d.selectFxKeyframe(3);
    EXPECT_EQ(d.selectedEmitterId, 7);
    EXPECT_EQ(spy.last().at(0).toInt(), 7);
    EXPECT_EQ(d.selectedPropRow, 4);
    EXPECT_EQ(d.propSelectionKind, 2);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 3);
    EXPECT_EQ(d.playhead, 3);
    EXPECT_TRUE(rig.properties.calls.contains("showFxFrameOnly"));

    d.sceneKeys.fxAt(6) = {sceneEntry(SceneFxGrain, 1)};
    d.selectFxKeyframe(6);
    EXPECT_EQ(d.selectedEmitterId, -1);
    EXPECT_EQ(spy.last().at(0).toInt(), -1);
}

TEST_F(FxKeySelection, PreviousAndNextKeysOnTheEffectAndLayerEffectRows)
{
    // Calling fxAt is enough to create a key. The previous lookup counts the frame itself, so 4
    // gives 4, while the next lookup starts after it, so 4 gives 9; -1 means there is none.
    d.sceneKeys.fxAt(4);
    d.sceneKeys.fxAt(9);
    EXPECT_EQ(d.getPreviousFxFrame(4), 4);
    EXPECT_EQ(d.getNextFxFrame(4), 9);
    EXPECT_EQ(d.getPreviousFxFrame(3), -1);
    EXPECT_EQ(d.getNextFxFrame(9), -1);
    layerFxKey(2, 1);
    layerFxKey(6, 1);
    EXPECT_EQ(d.getPreviousLayerFxFrame(0, 6), 6);
    EXPECT_EQ(d.getNextLayerFxFrame(0, 2), 6);
    EXPECT_EQ(d.getPreviousLayerFxFrame(3, 6), -1) << "bad layer";
    EXPECT_EQ(d.getNextLayerFxFrame(-1, 0), -1) << "bad layer";
}

TEST_F(FxKeySelection, LayerEffectKeyAndSpanSelection)
{
    layerFxKey(2, 3);
    layerFxKey(8, 0);
    d.selectLayerFxKeyframe(0, 5);
    EXPECT_EQ(d.propSelectionKind, 0) << "no key at 5";
    d.selectLayerFxKeyframe(4, 2);
    EXPECT_EQ(d.propSelectionKind, 0) << "no such layer";

    // A shown emitter is set first because selecting a layer effect key has to drop it to -1.
    d.selectedEmitterId = 5;
    d.selectLayerFxKeyframe(0, 2);
    EXPECT_EQ(d.propSelectionKind, 3);
    EXPECT_EQ(d.propSelection[Director::SelRow], 0);
    EXPECT_EQ(d.propSelection[Director::SelFrame], 2);
    EXPECT_EQ(d.selectedEmitterId, -1);
    EXPECT_EQ(d.selectedPropRow, -1);
    EXPECT_EQ(d.playhead, 2);
    EXPECT_TRUE(rig.properties.calls.contains("showFxFrameOnly"));
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 3));

    // A span is the open stretch between two keys: with keys at 2 and 8, frame 2 is a key and 9
    // has no key after it, while 5 lies inside and selects the key at 2.
    EXPECT_FALSE(d.selectLayerFxTweenSpan(0, 2)) << "on a key";
    EXPECT_FALSE(d.selectLayerFxTweenSpan(0, 9)) << "after the last key";
    ASSERT_TRUE(d.selectLayerFxTweenSpan(0, 5));
    EXPECT_EQ(d.propSelection[Director::SelFrame], 2);
    EXPECT_EQ(d.playhead, 5);
}

TEST_F(FxKeySelection, EffectClipPropertySpans)
{
    addClip(-1, 4, SceneFxGrain, 0, {keyedProperty("grainStrength", {{6, 2}})});
    int start = -1;
    int type = -1;
    EXPECT_FALSE(d.fxPropertyTweenSpanAt(4, -1, "grainStrength", 8, start, type, SceneFxGrain, 0))
        << "a property with a single key has no span";

    addClip(0, 2, FigureFxBlur, 0,
            {keyedProperty("blurRadius", {{0, 1}, {6, 5}}), keyedProperty("blurAngle", {{3, 4}})});
    ASSERT_TRUE(d.fxPropertyTweenSpanAt(2, 0, "blurRadius", 4, start, type, FigureFxBlur, 0));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(type, 1);
    EXPECT_FALSE(d.fxPropertyTweenSpanAt(2, 0, "blurRadius", 6, start, type, FigureFxBlur, 0));
    // Without a property every property's keys count: 3 ends the span that 0 starts.
    ASSERT_TRUE(d.fxPropertyTweenSpanAt(2, 0, QString(), 4, start, type, FigureFxBlur, 0));
    // The two properties' keys merge to 0, 3 and 6, so frame 4 falls between 3 and 6 and takes
    // blurAngle's type 4.
    EXPECT_EQ(start, 3);
    EXPECT_EQ(type, 4);
    // Found by type and occurrence when the id is unknown.
    ASSERT_TRUE(d.fxPropertyTweenSpanAt(-1, 0, "blurRadius", 2, start, type, FigureFxBlur, 0));
    EXPECT_EQ(start, 0);
    // The last argument counts clips of the same type from 0; occurrence 1 would be a second Blur
    // clip, and the layer has one.
    EXPECT_FALSE(d.fxPropertyTweenSpanAt(-1, 0, "blurRadius", 2, start, type, FigureFxBlur, 1));
    EXPECT_FALSE(d.fxPropertyTweenSpanAt(2, 5, "blurRadius", 2, start, type, FigureFxBlur, 0))
        << "bad layer";

    // Without a property and with no clip key at the start, the layer's effect keys holding the
    // entry give the span and their stack tween type.
    layerFxKey(10, 6);
    // The clip's last key is at 6, so frame 12 has no clip span; it lies between the layer effect
    // keys 10 and 14, which both hold a Blur, and the type 6 comes from key 10.
    layerFxKey(14, 0);
    ASSERT_TRUE(d.fxPropertyTweenSpanAt(2, 0, QString(), 12, start, type, FigureFxBlur, 0));
    EXPECT_EQ(start, 10);
    EXPECT_EQ(type, 6);
}

TEST_F(FxKeySelection, EffectClipKeySelectsItsFigureAndItsEmitter)
{
    FxClip& clip = addClip(0, 3, FigureFxGlow, 0, {keyedProperty("glowStrength", {{1, 2}})});
    clip.scope = FxClipScope::Figure;
    clip.figure = 12;
    d.layers[0].frames[0].figures.push_back(vktest::inkFigure(12, 1));
    d.selectedSegments = {{12, 1}};
    d.selectedSegment = 1;
    QSignalSpy spy(&d, &Director::selectedEmitterChanged);
    // Arguments run clip id, layer, emitter, property, frame, effect type and occurrence; emitter
    // 5 is announced, while an emitter of -1 in the later call announces nothing.
    d.selectFxTimelineKey(3, 0, 5, "glowStrength", 1, FigureFxGlow, 0);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{12});
    EXPECT_TRUE(d.selectedSegments.empty());
    EXPECT_EQ(d.selectedSegment, -1);
    EXPECT_EQ(d.selectedEmitterId, 5);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(d.propSelectionKind, 5);
    EXPECT_EQ(d.propSelection[Director::SelClipId], 3);
    EXPECT_EQ(d.propSelectionText, QStringLiteral("glowStrength"));
    EXPECT_EQ(d.playhead, 1);
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 2));

    // A scene-scoped clip empties the figure selection.
    addClip(-1, 8, SceneFxNoise, 0, {keyedProperty("noiseStrength", {{1, 0}})});
    d.selectFxTimelineKey(8, -1, -1, "noiseStrength", 1, SceneFxNoise, 0);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_EQ(spy.size(), 1) << "no emitter given, none announced";
}

TEST_F(FxKeySelection, EffectClipTweenTypeIsClampedAndARepeatRecordsNothing)
{
    addClip(-1, 4, SceneFxGrain, 0, {keyedProperty("grainStrength", {{2, 1}, {9, 1}})});
    d.sceneKeys.fxAt(2) = {sceneEntry(SceneFxGrain, 1)};
    d.selectFxTimelineKey(4, -1, -1, "grainStrength", 2, SceneFxGrain, 0);
    const std::size_t before = undoCount();
    // The highest type stored is 16, so 20 becomes 16; asking for 16 afterwards changes nothing
    // and adds no undo step.
    d.setInterpolationType(20);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys[0].tween, 16);
    EXPECT_EQ(d.sceneKeys.fxKeys.at(2)[0].tweenType, 1) << "a named property leaves the stack";
    EXPECT_EQ(undoCount(), before + 1);
    d.setInterpolationType(16);
    EXPECT_EQ(undoCount(), before + 1) << "nothing changed, nothing recorded";
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys[0].tween, 1);

    // Without a property the stack entry of that type and occurrence follows too.
    d.selectFxTimelineKey(4, -1, -1, QString(), 2, SceneFxGrain, 0);
    d.setInterpolationType(3);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys[0].tween, 3);
    EXPECT_EQ(d.sceneKeys.fxKeys.at(2)[0].tweenType, 3);
    // One undo takes back both the clip key and the stack entry, so the two edits share a step.
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.fxKeys.at(2)[0].tweenType, 1);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys[0].tween, 1);
}

TEST_F(FxKeySelection, LayerEffectTweenTypeAndMovesAreUndoable)
{
    // The opacities 0.4 and 0.9 mark the keys, so after the move to 6 the value there tells which
    // one survived.
    layerFxKey(2, 1, 0.4);
    layerFxKey(6, 1, 0.9);
    d.selectLayerFxKeyframe(0, 2);
    d.setInterpolationType(5);
    EXPECT_EQ(d.layers[0].layerFxKeyframes.at(2).stackTweenType, 5);
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].layerFxKeyframes.at(2).stackTweenType, 1);

    // A key already at the target is lost in the move and comes back on undo.
    d.moveLayerFxKeyframe(0, 2, 6);
    EXPECT_FALSE(d.layers[0].layerFxKeyframes.count(2));
    EXPECT_DOUBLE_EQ(d.layers[0].layerFxKeyframes.at(6).stackOpacity, 0.4);
    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(d.layers[0].layerFxKeyframes.at(2).stackOpacity, 0.4);
    EXPECT_DOUBLE_EQ(d.layers[0].layerFxKeyframes.at(6).stackOpacity, 0.9);

    const std::size_t before = undoCount();
    d.moveLayerFxKeyframe(0, 3, 7);
    d.moveLayerFxKeyframe(2, 2, 7);
    d.moveLayerFxKeyframe(0, 2, 2);
    EXPECT_EQ(undoCount(), before) << "no key, bad layer, no move";
}

TEST_F(FxKeySelection, TweenControlStateFollowsTheSelectedRow)
{
    d.sceneKeys.cameraAt(0).tweenType = 2;
    d.sceneKeys.cameraAt(8);
    // Camera row selected on a span whose start has a key: that key's type; a frame without a key
    // leaves the control on with Hold.
    ASSERT_TRUE(d.selectPropTweenSpan(1, 4));
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 2));
    d.propSelection[Director::SelFrame] = 5;
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 0));

    // A scene effect key selected at the playhead without a wind key there: off.
    d.sceneKeys.fxAt(3) = {sceneEntry(SceneFxGrain, 4)};
    d.selectFxKeyframe(3);
    EXPECT_EQ(reportedTweenState(), std::make_pair(false, 0));
    // With a wind key there too the effect entries give the type.
    d.sceneKeys.windAt(3).tweenType = 6;
    // Grain's own type 4 is reported, not the wind key's 6.
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 4));
    // Only emitters: type 0.
    d.sceneKeys.fxAt(3) = {sceneEntry(SceneFxParticles, 4, 1)};
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 0));

    // A wind key selection reports the wind key.
    d.selectWindKeyframe(3);
    EXPECT_EQ(reportedTweenState(), std::make_pair(true, 6));

    // Off the property rows nothing is reported.
    d.deselectPropKeyframe();
    EXPECT_EQ(reportedTweenState().second, -99);
}

TEST_F(FxKeySelection, SoundClipDraggedBeforeTheStartStartsAtZeroAndIsSelected)
{
    SoundKeyframe sound;
    sound.path = QStringLiteral("/tmp/voice.wav");
    const int id = d.soundClips.insert(6, sound);
    // Row 2 is the sound row; the third argument is the target frame, so -4 is raised to 0 and the
    // clip starts there, not at 6 - 4 = 2.
    d.movePropKeyframe(2, 6, -4);
    ASSERT_NE(d.soundClips.find(id), nullptr);
    EXPECT_EQ(d.soundClips.find(id)->start, 0);
    EXPECT_EQ(d.propSelectionKind, 7);
    EXPECT_EQ(d.propSelection[Director::SelSoundClipId], id);
    EXPECT_EQ(d.selectedPropRow, 2);
    EXPECT_EQ(d.playhead, 0);
    Undo::instance().undoIt();
    EXPECT_EQ(d.soundClips.find(id)->start, 6);

    const std::size_t before = undoCount();
    d.movePropKeyframe(2, 3, 5);
    EXPECT_EQ(undoCount(), before) << "no clip starts at 3";
}

TEST_F(FxKeySelection, EmitterKeysAreEditedAtTheFrameTheTimelineShows)
{
    // Two different frames make the source of the result visible: the playhead's 4, or the
    // displayed 7 as soon as either flag is set.
    d.playhead = 4;
    d.displayFrame = 7;
    const struct
    {
        bool scrubbing, inBetween;
        int frame;
    } cases[] = {{false, false, 4}, {true, false, 7}, {false, true, 7}, {true, true, 7}};
    for (const auto& c : cases) {
        d.scrubbing = c.scrubbing;
        d.holdDisplayFrame = c.inBetween;
        EXPECT_EQ(d.emitterEditFrame(), c.frame) << c.scrubbing << " " << c.inBetween;
    }
}

} // namespace
