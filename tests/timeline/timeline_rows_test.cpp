/*
 * Checks how the timeline's row list follows from the scene held by the shared Director and from
 * the expansion flags held by an AdvancedTimeline. Most tests write layers, effects, wind or
 * sounds straight into the Director, build a timeline, and compare row counts and single rows with
 * hand-counted values. The collect functions, tested next to the rows, turn keyed stacks and
 * effect clips into the items that expanded rows show. setTimelineLayers replaces only the layers
 * and the active layer, so scene keys, sounds, selection and playhead must come fresh from the
 * reset registered for the timeline tests. The merge and expand-key tests use hand-made values and
 * no Director.
 */
#include "timeline/timeline_rows.h"

#include "director/core/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline_test_scene.h"

#include <gtest/gtest.h>

namespace {

// A clipId of -1 marks a stack entry without a clip; such an entry can be matched to a clip only
// by its type and occurrence.
FigureFx timelineFx(int type, int clipId = -1)
{
    FigureFx fx;
    fx.type = type;
    fx.clipId = clipId;
    return fx;
}

// The id is what a stack entry's clipId refers to. A layer or figure of -1 means that the clip is
// tied to none.
FxClip timelineClip(int id, FxClipScope scope, int type, int stack, int layer = -1, int figure = -1)
{
    FxClip clip;
    clip.id = id;
    clip.scope = scope;
    clip.type = type;
    clip.stack = stack;
    clip.layer = layer;
    clip.figure = figure;
    return clip;
}

// Sets only the kind and section, leaving the other fields at their defaults, so the result can be
// compared directly with what timelineRowAt returns.
TimelineRow sectionRow(SceneSection s)
{
    TimelineRow row;
    row.kind = TimelineRowKind::SceneSection;
    row.section = int(s);
    return row;
}

TimelineRow layerRow(int layer)
{
    TimelineRow row;
    row.kind = TimelineRowKind::Layer;
    row.layer = layer;
    return row;
}

} // namespace

TEST(TimelineRows, LayersRunTopDownAboveTheFourSceneRows)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 3);
    AdvancedTimeline timeline;
    // Three layers and four scene rows make 7. Layers are listed from the back of d.layers, so
    // with n layers row r shows layer n - 1 - r: row 0 is layer 2.
    ASSERT_EQ(timelineRowCount(&timeline), 7);
    EXPECT_EQ(timelineRowAt(0, &timeline), layerRow(2));
    EXPECT_EQ(timelineRowAt(1, &timeline), layerRow(1));
    EXPECT_EQ(timelineRowAt(2, &timeline), layerRow(0));
    EXPECT_EQ(timelineRowAt(3, &timeline), sectionRow(SceneSection::Camera));
    EXPECT_EQ(timelineRowAt(4, &timeline), sectionRow(SceneSection::Background));
    EXPECT_EQ(timelineRowAt(5, &timeline), sectionRow(SceneSection::Fx));
    EXPECT_EQ(timelineRowAt(6, &timeline), sectionRow(SceneSection::Sound));
}

TEST(TimelineRows, OutsideTheListIsNoRow)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 2);
    AdvancedTimeline timeline;
    // Two layers and four scene rows give 6, so valid rows are 0 to 5 and count itself is the
    // first index past the end.
    const int count = timelineRowCount(&timeline);
    EXPECT_EQ(timelineRowAt(-1, &timeline).kind, TimelineRowKind::None);
    EXPECT_EQ(timelineRowAt(count, &timeline).kind, TimelineRowKind::None);
    EXPECT_EQ(timelineRowAt(0, nullptr).kind, TimelineRowKind::None);
    // Without a timeline the list is empty even though the Director still holds two layers.
    EXPECT_EQ(timelineRowCount(nullptr), 0);
}

TEST(TimelineRows, ASceneWithoutLayersStillShowsOneLayerRow)
{
    Director& d = Director::instance();
    d.layers.clear();
    AdvancedTimeline timeline;
    ASSERT_EQ(timelineRowCount(&timeline), 5);
    // The placeholder row names layer 0 while d.layers is empty, so row.layer must be checked
    // against the layer count before it is used as an index.
    EXPECT_EQ(timelineRowAt(0, &timeline), layerRow(0));
    EXPECT_EQ(timelineRowAt(1, &timeline), sectionRow(SceneSection::Camera));
}

TEST(TimelineRows, WhileAClipIsEditedTheSceneRowsAndTheLayerFxRowAreGone)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 2);
    d.layers[0].layerFxKeyframes[0].fxStack = {timelineFx(FigureFxBlur)};
    AdvancedTimeline timeline;
    timeline.setLayerFxTimelineExpanded(0, true);
    // Layer 1, layer 0, its LayerFx row and one effect row, then the four scene rows.
    EXPECT_EQ(timelineRowCount(&timeline), 8);
    EXPECT_EQ(timelineRowAt(2, &timeline).kind, TimelineRowKind::LayerFx);

    // Each editing flag is tried alone, and either one is enough. What remains is layer 1, layer 0
    // and the Blur row, so index 2 changes from the LayerFx row to the effect: a row index does
    // not carry over between modes.
    for (bool character : {false, true}) {
        d.editingClip = !character;
        d.characterWorkspaceActive = character;
        ASSERT_EQ(timelineRowCount(&timeline), 3) << character;
        EXPECT_EQ(timelineRowAt(2, &timeline).kind, TimelineRowKind::FxItem);
        EXPECT_EQ(timelineRowAt(3, &timeline).kind, TimelineRowKind::None);
    }
}

TEST(TimelineRows, AnExpandedEffectWithoutKeyedPropertiesIsOneRow)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    FxClip clip = timelineClip(7, FxClipScope::Layer, FigureFxGlow, 0, 0);
    FxProperty still;
    still.id = QStringLiteral("glowStrength");
    clip.properties.push_back(still); // not animated: no row of its own
    d.layers[0].fxClips.push_back(clip);
    AdvancedTimeline timeline;
    timeline.setLayerFxTimelineExpanded(0, true);
    // The layer has no effect keyframes here; the clip alone is enough to yield an item.
    const std::vector<FxTimelineItem> items = collectLayerFxItems(0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].propertyKeys.isEmpty());
    // Expansion is stored under a string, here "L0:7", and not under a row index. It therefore
    // still applies after the property is keyed below.
    timeline.setFxClipTimelineExpanded(fxItemExpandKey(items[0]), true);
    EXPECT_EQ(fxItemRowCount(items[0], &timeline), 1);
    // Layer, LayerFx, the item, and the scene rows.
    EXPECT_EQ(timelineRowCount(&timeline), 3 + 4);

    // Once the property is keyed the expanded item shows it below.
    d.layers[0].fxClips[0].properties[0].animated = true;
    // The same timeline gives the new count with no refresh in between, because the rows are
    // worked out from the Director at each call.
    EXPECT_EQ(timelineRowCount(&timeline), 4 + 4);
    const TimelineRow property = timelineRowAt(3, &timeline);
    EXPECT_EQ(property.kind, TimelineRowKind::FxProperty);
    EXPECT_EQ(property.propertyKey, QStringLiteral("glowStrength"));
    EXPECT_EQ(property.item.clipId, 7);
}

TEST(TimelineRows, SoundClipsWithASoundOrderByStartThenId)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    SoundKeyframe sound;
    sound.path = QStringLiteral("/tmp/a.wav");
    // Each entry is id, start frame, sound. Clip 4 starts first at frame 2; 5 and 3 tie at frame
    // 10, so the lower id wins, giving 4, 3, 5. Clip 9 has no path and gets no row, though its
    // start of 0 would put it first.
    d.soundClips.clips = {{5, 10, sound}, {3, 10, sound}, {4, 2, sound}, {9, 0, SoundKeyframe{}}};
    AdvancedTimeline timeline;
    EXPECT_EQ(timelineRowCount(&timeline), 5);
    timeline.setSoundTimelineExpanded(true);
    ASSERT_EQ(timelineRowCount(&timeline), 8);
    const std::vector<int> expected = {4, 3, 5};
    for (int i = 0; i < 3; ++i) {
        // Sound is the last scene row, at index 4 below one layer, so its clips begin at index 5.
        const TimelineRow row = timelineRowAt(5 + i, &timeline);
        EXPECT_EQ(row.kind, TimelineRowKind::SoundClip);
        EXPECT_EQ(row.section, int(SceneSection::Sound));
        EXPECT_EQ(row.soundClipId, expected[std::size_t(i)]);
    }
}

TEST(TimelineRows, AWindRowSitsBetweenFxAndSoundWhenFxIsExpanded)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    d.sceneKeys.windKeys[4] = WindKeyframe{};
    AdvancedTimeline timeline;
    EXPECT_EQ(timelineRowCount(&timeline), 5);
    timeline.setSceneFxTimelineExpanded(true);
    // The wind key adds a row only once the effects are expanded: layer 0, Camera 1, Background 2,
    // Fx 3, Wind 4, and Sound pushed from 4 to 5.
    ASSERT_EQ(timelineRowCount(&timeline), 6);
    EXPECT_EQ(timelineRowAt(3, &timeline), sectionRow(SceneSection::Fx));
    EXPECT_EQ(timelineRowAt(4, &timeline).kind, TimelineRowKind::Wind);
    EXPECT_EQ(timelineRowAt(5, &timeline), sectionRow(SceneSection::Sound));
}

TEST(TimelineRows, KeyedStacksKeepARowForEveryOccurrenceAnyKeyHolds)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    Layer& layer = d.layers[0];
    // An occurrence counts entries of the same type within one stack. Frame 0 holds Glow 0 and
    // Glow 1, while the Glow at frame 10 is occurrence 0 although it stands second there, so it
    // continues the first Glow of frame 0.
    layer.layerFxKeyframes[0].fxStack = {timelineFx(FigureFxGlow), timelineFx(FigureFxGlow)};
    layer.layerFxKeyframes[10].fxStack = {timelineFx(FigureFxBlur), timelineFx(FigureFxGlow)};
    layer.layerFxKeyframes[20].fxStack = {timelineFx(FigureFxGlow)};

    d.playhead = 12; // the key at 10 is current: Blur, Glow, then the second Glow of frame 0
    std::vector<FxTimelineItem> items = collectLayerFxItems(0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].fxType, int(FigureFxBlur));
    EXPECT_EQ(items[1].fxType, int(FigureFxGlow));
    EXPECT_EQ(items[1].occurrence, 0);
    EXPECT_EQ(items[2].fxType, int(FigureFxGlow));
    EXPECT_EQ(items[2].occurrence, 1);
    EXPECT_EQ(items[2].clipId, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[std::size_t(i)].ordinal, i);
    // Blur is held by the key at 10 only and ends before the key at 20; the first Glow runs on
    // to the open end; the second Glow lives at frame 0 up to the key at 10.
    EXPECT_EQ(items[0].startFrame, 10);
    // The end frame is inclusive: the key at 20 no longer holds Blur, so its last frame is 19. An
    // end of -1 means open.
    EXPECT_EQ(items[0].endFrame, 19);
    EXPECT_EQ(items[1].startFrame, 0);
    EXPECT_EQ(items[1].endFrame, -1);
    EXPECT_EQ(items[2].startFrame, 0);
    EXPECT_EQ(items[2].endFrame, 9);

    // The stack current at the playhead leads and effects held only by other keys follow, so Blur
    // moves from index 0 to index 2. An item's position alone does not identify an effect.
    d.playhead = 0; // before any key of the later stacks: Glow, Glow, then the Blur of frame 10
    items = collectLayerFxItems(0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].occurrence, 0);
    EXPECT_EQ(items[1].occurrence, 1);
    EXPECT_EQ(items[2].fxType, int(FigureFxBlur));
}

TEST(TimelineRows, ClipItemsMergeWithStackItemsByClipIdThenTypeAndOccurrence)
{
    const std::vector<FxClip> clips = {
        timelineClip(4, FxClipScope::Layer, FigureFxGlow, 1, 0),
        timelineClip(2, FxClipScope::Layer, FigureFxBlur, 0, 0),
        timelineClip(9, FxClipScope::Layer, FigureFxWave, 2, 0),
        timelineClip(5, FxClipScope::Layer, FigureFxBlur, 0, 3), // another layer's clip
    };
    FxTimelineItem glow;
    glow.layer = 0;
    glow.fxType = FigureFxGlow;
    glow.clipId = 4;
    FxTimelineItem blur;
    blur.layer = 0;
    blur.fxType = FigureFxBlur;
    blur.ordinal = 1;
    FxTimelineItem colorize;
    colorize.layer = 0;
    colorize.fxType = FigureFxColorize;
    colorize.ordinal = 2;

    // The order of the stack items wins over the clips' own stack values: Glow stays first
    // although its clip has stack 1 and the Blur clip has stack 0. Clip 5 is dropped for its
    // layer, and clip 9 is added as a fourth item.
    const std::vector<FxTimelineItem> merged =
        mergeFxItemsWithClips({glow, blur, colorize}, clips, FxTimelineScope::Layer, 0, -1);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].clipId, 4);  // by clip id
    EXPECT_EQ(merged[1].clipId, 2);  // by type and occurrence
    EXPECT_EQ(merged[2].clipId, -1); // no clip of its own
    EXPECT_EQ(merged[2].fxType, int(FigureFxColorize));
    EXPECT_EQ(merged[3].clipId, 9); // a clip without a stack entry goes last
    // Ordinals are consecutive over the merged list, so the appended clip gets 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(merged[std::size_t(i)].ordinal, i);
}

TEST(TimelineRows, ExpandKeysNameTheOwnerAndTheClipOrPosition)
{
    struct Case
    {
        FxTimelineScope scope;
        int layer;
        int figure;
        int clipId;
        int ordinal;
        const char* key;
    };
    // The part after the colon is the clip id when there is one, otherwise the ordinal. A figure's
    // key uses the figure id and leaves its layer out: layer 1, figure 12, clip 5 gives "F12:5".
    const Case cases[] = {
        {FxTimelineScope::Figure, 1, 12, 5, 0, "F12:5"},
        {FxTimelineScope::Figure, 1, 12, -1, 3, "F12:3"},
        {FxTimelineScope::Scene, -1, -1, 8, 2, "S:8"},
        {FxTimelineScope::Scene, -1, -1, -1, 2, "S:2"},
        {FxTimelineScope::Layer, 4, -1, 11, 0, "L4:11"},
        {FxTimelineScope::Layer, 4, -1, -1, 6, "L4:6"},
    };
    for (const Case& c : cases) {
        FxTimelineItem item;
        item.scope = c.scope;
        item.layer = c.layer;
        item.figure = c.figure;
        item.clipId = c.clipId;
        item.ordinal = c.ordinal;
        EXPECT_EQ(fxItemExpandKey(item), QString::fromLatin1(c.key));
    }
}

TEST(TimelineRows, ASelectedFiguresEffectsReplaceTheLayersOwn)
{
    Director& d = Director::instance();
    // The helper numbers figures 100 * layer + frame + 1, so layer 0 holds figure 1 and layer 1
    // holds figure 101, both at frame 0.
    vktest::setTimelineLayers(d, 2);
    // Layer 0's key holds figure 1; give it two effects and the layer one of its own.
    d.layers[0].frames[0].figures[0].fxStack = {timelineFx(FigureFxOutline, 3),
                                                timelineFx(FigureFxGlow)};
    d.layers[0].layerFxKeyframes[0].fxStack = {timelineFx(FigureFxBlur)};
    EXPECT_EQ(collectLayerFxItems(0).front().fxType, int(FigureFxBlur));

    d.selectedFigures = {1};
    EXPECT_EQ(selectedFigureOfLayer(0), 1);
    EXPECT_EQ(selectedFigureOfLayer(1), -1); // not the current layer
    const std::vector<FxTimelineItem> items = collectLayerFxItems(0);
    // Two items and not three: the layer's Blur is left out while the figure is selected, not
    // merged in.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].scope, FxTimelineScope::Figure);
    EXPECT_EQ(items[0].figure, 1);
    EXPECT_EQ(items[0].clipId, 3);
    EXPECT_EQ(items[1].fxType, int(FigureFxGlow));

    d.selectedFigures = {77}; // not in the key at the playhead
    EXPECT_EQ(selectedFigureOfLayer(0), -1);
}

TEST(TimelineRows, SceneEmittersShowTheirKeyListsFirst)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    SceneFx particles;
    particles.type = SceneFxParticles;
    particles.particleEmitterId = 6;
    particles.particleStartFrame = -3;
    particles.particleEndFrame = 30;
    particles.emitterMotion = {EmitterMotionKey{}};
    particles.emitterArea = {EmitterAreaKey{}};
    SceneFx grain;
    grain.type = SceneFxGrain;
    d.sceneKeys.fxKeys[0] = {grain, particles};
    const std::vector<FxTimelineItem> items = collectSceneFxItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].isScene);
    EXPECT_EQ(items[0].layer, -1);
    EXPECT_EQ(items[1].emitterId, 6);
    // The stored start of -3 is clamped to the first frame of the scene, while the end of 30 is
    // kept.
    EXPECT_EQ(items[1].startFrame, 0);
    EXPECT_EQ(items[1].endFrame, 30);
    // One key in emitterMotion yields "location" and one in emitterArea yields "area".
    EXPECT_EQ(items[1].propertyKeys, QStringList({"location", "area"}));
}

// The rows a paint takes in one walk are the rows the single lookups give, whatever is
// expanded.
TEST(TimelineRows, TheWholeListMatchesTheSingleLookups)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 3);
    d.layers[1].layerFxKeyframes[0].fxStack = {timelineFx(FigureFxGlow), timelineFx(FigureFxBlur)};
    FxClip clip = timelineClip(3, FxClipScope::Layer, FigureFxBlur, 1, 2);
    FxProperty keyed;
    keyed.id = QStringLiteral("blurRadius");
    keyed.animated = true;
    clip.properties = {keyed};
    d.layers[2].fxClips.push_back(clip);
    SceneFx noise;
    noise.type = SceneFxNoise;
    d.sceneKeys.fxKeys[0] = {noise};
    d.sceneKeys.windKeys[2] = WindKeyframe{};
    SoundKeyframe sound;
    sound.path = QStringLiteral("x.wav");
    d.soundClips.clips = {{1, 0, sound}, {2, 4, sound}};

    AdvancedTimeline timeline;
    // The rows are fetched anew at each call because the expansion changes between calls. A failed
    // ASSERT leaves only this lambda, so a wrong count skips the row comparison but the later
    // checks still run.
    auto check = [&](const char* what) {
        const std::vector<TimelineRow> rows = timelineRows(&timeline);
        ASSERT_EQ(int(rows.size()), timelineRowCount(&timeline)) << what;
        for (int i = 0; i < int(rows.size()); ++i)
            EXPECT_EQ(rows[std::size_t(i)], timelineRowAt(i, &timeline)) << what << " row " << i;
    };
    check("collapsed");
    timeline.setLayerFxTimelineExpanded(1, true);
    timeline.setLayerFxTimelineExpanded(2, true);
    // "L2:3" is clip 3 on layer 2. Its item has to be expanded as well as the layer before the
    // keyed blurRadius row appears.
    timeline.setFxClipTimelineExpanded(QStringLiteral("L2:3"), true);
    timeline.setSceneFxTimelineExpanded(true);
    timeline.setSoundTimelineExpanded(true);
    check("expanded");
    // Three layers; LayerFx, Glow and Blur under layer 1; LayerFx, the clip and its property under
    // layer 2; four scene rows; one Noise row, one wind row and two sounds: 17 in all.
    EXPECT_EQ(timelineRowCount(&timeline), 3 + 3 + 3 + 4 + 1 + 1 + 2);
    // The expansion flags stay set, so this compares both ways of reading the list while the scene
    // and LayerFx rows are hidden.
    d.editingClip = true;
    check("clip editing");
}
