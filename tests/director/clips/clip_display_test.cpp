// Which frame of a clip an instance shows at a scene frame, and the content the clip resolves to.
#include "director/frame_edit_fixture.h"

#include "model/group.h"

#include <cmath>
#include <utility>

namespace {

using vktest::frameOf;

constexpr int kShowFigure = 7;
constexpr int kShowSegment = 1;
constexpr int kShownClip = 60;

// A figure whose one segment shows the clip at the stored clip frame.
Figure showingFigure(int clipFrame, int clipId = kShownClip, bool blend = false)
{
    Figure figure;
    figure.id = kShowFigure;
    Segment segment;
    segment.id = kShowSegment;
    segment.segGroupId = clipId;
    segment.segGroupFrame = clipFrame;
    segment.blendGroupFrames = blend;
    figure.segments.push_back(segment);
    return figure;
}

Frame clipOnlyKey(int groupFrame)
{
    Frame key;
    key.clipOnlyChange = true;
    ClipChange change;
    change.figureId = kShowFigure;
    change.segmentId = kShowSegment;
    change.groupFrame = groupFrame;
    key.clipChanges.push_back(change);
    return key;
}

// A clip of one layer with a key at each given frame: figure 100 whose bone is 10 + the key long;
// its length is the last key + 1.
Group keyedClip(std::initializer_list<int> keys, int id = kShownClip)
{
    Group clip;
    clip.id = id;
    clip.layers.assign(1, Layer());
    for (int key : keys) {
        Figure figure;
        figure.id = 100;
        Segment bone;
        bone.id = 1;
        bone.location = QPointF(10.0 + key, 0.0);
        bone.setLengthAndAngle();
        figure.segments.push_back(bone);
        clip.layers[0].frames[key] = frameOf({figure}, 1);
    }
    return clip;
}

// Whether two frames hold the very same figures (shared, not copies that happen to be equal).
bool sharesFigures(const Frame& a, const Frame& b)
{
    if (a.figures.empty() || a.figures.size() != b.figures.size())
        return false;
    for (std::size_t i = 0; i < a.figures.size(); ++i)
        if (!a.figures.sharesElement(i, b.figures, i))
            return false;
    return true;
}

} // namespace

struct ClipDisplayFixture : vktest::FrameEditFixture
{
    std::map<int, Frame>& frames() { return d.layers[0].frames; }
    ClipDisplayFixture()
    {
        d.layers.emplace_back();
        d.clearMorphCache();
    }
    int index(int keyFrame, int offset)
    {
        return d.getGroupFrameIndex(keyFrame, offset, 0, kShowFigure, kShowSegment, -1);
    }
};

TEST_F(ClipDisplayFixture, HeldAndPlayingFramesFollowTheKeyInForce)
{
    d.groups = {keyedClip({0, 7})}; // length 8
    frames()[0] = frameOf({showingFigure(3)});
    frames()[10] = frameOf({showingFigure(-1)});
    // Key 10 plays on from key 0's frame 3 across key 0's span of 10.
    EXPECT_EQ(index(10, 5), (3 + 10 + 5) % 8);
    EXPECT_EQ(index(10, 0), (3 + 10) % 8);
    EXPECT_EQ(index(0, 4), 3) << "a held frame";
    EXPECT_EQ(index(3, 0), -1) << "not a key";

    // A first key that plays on counts from 0.
    d.groups = {keyedClip({0, 4})}; // length 5
    frames().clear();
    frames()[0] = frameOf({showingFigure(-1)});
    EXPECT_EQ(index(0, 13), 13 % 5);
    EXPECT_EQ(index(0, 0), 0);
}

TEST_F(ClipDisplayFixture, ClipOnlyKeysThatChangeNothingHandBackToTheKeyBefore)
{
    d.groups = {keyedClip({0, 5})}; // length 6
    frames()[0] = frameOf({showingFigure(2)});
    frames()[6] = clipOnlyKey(-2);
    for (int offset = 0; offset < 4; ++offset)
        EXPECT_EQ(index(6, offset), 2) << offset;
    frames()[6] = clipOnlyKey(-1);
    EXPECT_EQ(index(6, 0), (2 + 6) % 6);
    EXPECT_EQ(index(6, 3), (2 + 6 + 3) % 6);
}

TEST_F(ClipDisplayFixture, EdgeCasesOfTheStoredSetting)
{
    d.groups = {keyedClip({0, 2})}; // length 3
    frames()[0] = frameOf({showingFigure(4)});
    EXPECT_EQ(index(0, 0), 0);
    EXPECT_EQ(frames()[0].figures[0].segments[0].segGroupFrame, 0) << "repaired in its key";

    d.groups = {keyedClip({0})}; // length 1
    frames()[0] = frameOf({showingFigure(-1)});
    EXPECT_EQ(index(0, 9), 0);

    frames()[0] = frameOf({showingFigure(2, -1)});
    EXPECT_EQ(index(0, 0), -1) << "no clip on the segment";
    d.groups = {keyedClip({0, 2})}; // length 3 (a clip of one frame always shows 0)
    frames()[0] = frameOf({showingFigure(-3)});
    EXPECT_EQ(index(0, 0), -1) << "a negative setting other than play on shows nothing";
}

TEST_F(ClipDisplayFixture, WhilePlayingAnIndexIsRememberedUntilTheResolvedFramesAreEmptied)
{
    d.groups = {keyedClip({0, 7})}; // length 8
    frames()[0] = frameOf({showingFigure(3)});
    frames()[10] = frameOf({showingFigure(-1)});
    // Key 0 holding 3 and key 10 playing on: scene frame 15 shows (3 + 10 + 5) mod 8 = 2; once
    // key 0 holds 1 it shows (1 + 10 + 5) mod 8 = 0.
    const auto holdAtKey0 = [&](int clipFrame) {
        frames()[0].figures[0].segments[0].segGroupFrame = clipFrame;
    };
    d.playing = false;
    EXPECT_EQ(index(10, 5), 2);
    EXPECT_TRUE(d.clipFrameIndexMemo.empty()) << "nothing is remembered outside playback";

    using Invalidate = std::function<void()>;
    const std::pair<const char*, Invalidate> invalidations[] = {
        {"whole cache", [&] { d.invalidateFinalFrameCache(); }},
        {"the edited frame", [&] { d.invalidateFinalFrameCacheForFrame(0); }},
        {"a list of frames", [&] { d.invalidateFinalFrameCacheForFrames({0}); }},
        {"the tween type", [&] { d.setTweenType(2); }},
        {"the tween step", [&] { d.setTweenStepAmount(3, false); }},
    };
    // The tween settings are set on the selected key of the active layer.
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFrames = {0};
    for (const auto& [name, invalidate] : invalidations) {
        holdAtKey0(3);
        d.invalidateFinalFrameCache();
        d.playing = true;
        EXPECT_EQ(index(10, 5), 2) << name;
        EXPECT_EQ(d.clipFrameIndexMemo.size(), 1u) << name;
        // An edit that nobody announced: playback keeps the answer it remembered, a stopped
        // scene reads the keys again.
        holdAtKey0(1);
        EXPECT_EQ(index(10, 5), 2) << name << ": a memo hit gives the same answer";
        d.playing = false;
        EXPECT_EQ(index(10, 5), 0) << name << ": the memo is not read when stopped";
        d.playing = true;
        EXPECT_EQ(index(10, 5), 2) << name;
        invalidate();
        EXPECT_TRUE(d.clipFrameIndexMemo.empty()) << name;
        EXPECT_EQ(index(10, 5), 0) << name << ": the edit shows after the invalidation";
    }
    d.playing = false;
}

TEST_F(ClipDisplayFixture, RememberedIndicesOfOtherSegmentsFiguresAndOffsetsDoNotMix)
{
    d.groups = {keyedClip({0, 9})}; // length 10
    // Figure 7 shows the clip on segments 1 (holding 2) and 2 (holding 5), figure 8 on its
    // segment 1 (holding 7); all of them share the key frame, the offset and the layer.
    Figure shown = showingFigure(2);
    Segment second = shown.segments[0];
    second.id = 2;
    second.segGroupFrame = 5;
    shown.segments.push_back(second);
    Figure other = showingFigure(7);
    other.id = 8;
    frames()[0] = frameOf({shown, other});
    frames()[10] = frameOf({shown, other});
    for (Figure& figure : frames()[10].figures)
        for (Segment& segment : figure.segments)
            segment.segGroupFrame = -1; // key 10 plays on
    d.playing = true;
    // Playing on from key 10: the held frame + 10 (the span of key 0) + the offset, mod 10.
    EXPECT_EQ(d.getGroupFrameIndex(10, 3, 0, kShowFigure, 1, -1), (2 + 10 + 3) % 10);
    EXPECT_EQ(d.getGroupFrameIndex(10, 3, 0, kShowFigure, 2, -1), (5 + 10 + 3) % 10);
    EXPECT_EQ(d.getGroupFrameIndex(10, 3, 0, 8, 1, -1), (7 + 10 + 3) % 10);
    EXPECT_EQ(d.getGroupFrameIndex(10, 4, 0, kShowFigure, 1, -1), (2 + 10 + 4) % 10);
    // Asked again, each one finds its own entry.
    EXPECT_EQ(d.clipFrameIndexMemo.size(), 4u);
    EXPECT_EQ(d.getGroupFrameIndex(10, 3, 0, kShowFigure, 2, -1), 8);
    EXPECT_EQ(d.getGroupFrameIndex(10, 3, 0, 8, 1, -1), 0);
    EXPECT_EQ(d.getGroupFrameIndex(10, 3, 0, kShowFigure, 1, -1), 5);
    EXPECT_EQ(d.getGroupFrameIndex(10, 4, 0, kShowFigure, 1, -1), 6);
    d.playing = false;
}

TEST_F(ClipDisplayFixture, AnswersThatShowNothingOrAOneFrameClipAreNotRemembered)
{
    d.playing = true;
    d.groups = {keyedClip({0, 2})}; // length 3
    frames()[0] = frameOf({showingFigure(-3)});
    EXPECT_EQ(index(0, 0), -1);
    EXPECT_EQ(index(4, 0), -1) << "not a key";
    d.groups = {keyedClip({0})}; // length 1
    frames()[0] = frameOf({showingFigure(-1)});
    EXPECT_EQ(index(0, 9), 0);
    EXPECT_TRUE(d.clipFrameIndexMemo.empty());
    d.playing = false;
}

TEST_F(ClipDisplayFixture, ABlendingSegmentHasFractionalPositionsBetweenItsKeys)
{
    d.groups = {keyedClip({0, 9})}; // length 10
    frames()[0] = frameOf({showingFigure(0, kShownClip, true)}, 1);
    frames()[10] = frameOf({showingFigure(4, kShownClip, true)}, 1);
    auto position = [&](int keyFrame, int offset) {
        return d.getGroupFramePosition(keyFrame, offset, 0, kShowFigure, kShowSegment);
    };
    // A linear tween of span 10 spreads the offsets over 11 steps.
    EXPECT_DOUBLE_EQ(position(0, 5), 4.0 * 5.0 / 11.0);
    EXPECT_DOUBLE_EQ(position(10, 0), 4.0);
    frames()[0].tweenType = 0;
    EXPECT_DOUBLE_EQ(position(0, 5), 0.0) << "no tween holds the first value";
    frames()[0] = frameOf({showingFigure(0)}, 1);
    frames()[10] = frameOf({showingFigure(4)}, 1);
    for (int offset = 0; offset < 10; ++offset)
        EXPECT_DOUBLE_EQ(position(0, offset), 0.0) << "without blending";
}

// A clip-change diamond between the two keys takes part in the blend with its own frame, the
// tween of the content key before it; one without an entry for the segment, or holding a value
// below 0, is passed over. Keys 0 (frame 0, linear) and 10 (frame 4), the diamond at 5, scene
// frame 7 asked for from the diamond.
TEST_F(ClipDisplayFixture, ABlendRunsThroughAClipChangeDiamondThatHoldsAFrame)
{
    d.groups = {keyedClip({0, 9})}; // length 10
    const auto position = [&] {
        return d.getGroupFramePosition(5, 2, 0, kShowFigure, kShowSegment);
    };
    const Frame first = frameOf({showingFigure(0, kShownClip, true)}, 1);
    const Frame last = frameOf({showingFigure(4, kShownClip, true)}, 1);

    // From frame 8 at the diamond to 4 at key 10: two of the six steps of a five-frame span.
    frames() = {{0, first}, {5, clipOnlyKey(8)}, {10, last}};
    EXPECT_NEAR(position(), 8.0 + (4.0 - 8.0) * 2.0 / 6.0, 1e-12);

    // Passed over: the blend runs from key 0 to key 10, seven of the eleven steps.
    Frame otherSegment = clipOnlyKey(8);
    otherSegment.clipChanges[0].segmentId = kShowSegment + 1;
    for (const Frame& diamond : {otherSegment, clipOnlyKey(-1)}) {
        frames() = {{0, first}, {5, diamond}, {10, last}};
        EXPECT_NEAR(position(), 4.0 * 7.0 / 11.0, 1e-12);
    }
}

TEST_F(ClipDisplayFixture, ResolvingAClipFrameUsesStoredKeysAndCachesBuiltFrames)
{
    Group empty;
    empty.id = 61;
    empty.layers.assign(1, Layer());
    d.groups = {keyedClip({0, 4}), empty};
    const Group& clip = d.groups[0];
    EXPECT_TRUE(d.resolveGroupFrame(999, 0, MorphWeightMap{}).figures.empty()) << "no such clip";
    EXPECT_TRUE(d.resolveGroupFrame(61, 0, MorphWeightMap{}).figures.empty())
        << "a clip without keys";

    const int builds = d.resolvedClipFrameBuilds;
    // A stored key is handed out as stored (its figures shared, not rebuilt), before the start
    // and past the end too.
    EXPECT_TRUE(
        sharesFigures(d.resolveGroupFrame(kShownClip, 0, MorphWeightMap{}), *clip.keyAt(0, 0)));
    EXPECT_TRUE(
        sharesFigures(d.resolveGroupFrame(kShownClip, -5, MorphWeightMap{}), *clip.keyAt(0, 0)));
    EXPECT_TRUE(
        sharesFigures(d.resolveGroupFrame(kShownClip, 40, MorphWeightMap{}), *clip.keyAt(0, 4)));
    EXPECT_EQ(d.resolvedClipFrameBuilds, builds);
    EXPECT_EQ(d.resolvedClipFrames.size(), 0u);

    // A tween frame is built once and then found in the cache.
    const Frame between = d.resolveGroupFrame(kShownClip, 2, MorphWeightMap{});
    ASSERT_EQ(between.figures.size(), 1u);
    EXPECT_EQ(d.resolvedClipFrameBuilds, builds + 1);
    EXPECT_TRUE(sharesFigures(d.resolveGroupFrame(kShownClip, 2, MorphWeightMap{}), between));
    EXPECT_EQ(d.resolvedClipFrameBuilds, builds + 1);

    // Sixteen further distinct frames evict the oldest; asking again rebuilds it.
    d.groups[0] = keyedClip({0, 40});
    d.clearMorphCache();
    const int before = d.resolvedClipFrameBuilds;
    for (int f = 1; f <= 17; ++f)
        d.resolveGroupFrame(kShownClip, f, MorphWeightMap{});
    EXPECT_EQ(d.resolvedClipFrames.size(), 16u);
    EXPECT_EQ(d.resolvedClipFrameBuilds, before + 17);
    d.resolveGroupFrame(kShownClip, 1, MorphWeightMap{});
    EXPECT_EQ(d.resolvedClipFrameBuilds, before + 18);
    d.resolveGroupFrame(kShownClip, 17, MorphWeightMap{});
    EXPECT_EQ(d.resolvedClipFrameBuilds, before + 18) << "the newest is still there";

    // A frame asked for on every turn (an instance whose weights hold) stays while twenty others
    // come and go, and is not built again; the cache still holds sixteen.
    d.clearMorphCache();
    const int held = d.resolvedClipFrameBuilds;
    const Frame heldFrame = d.resolveGroupFrame(kShownClip, 1, MorphWeightMap{});
    for (int f = 2; f <= 21; ++f) {
        EXPECT_TRUE(sharesFigures(d.resolveGroupFrame(kShownClip, 1, MorphWeightMap{}), heldFrame))
            << f;
        d.resolveGroupFrame(kShownClip, f, MorphWeightMap{});
    }
    EXPECT_EQ(d.resolvedClipFrameBuilds, held + 21);
    EXPECT_EQ(d.resolvedClipFrames.size(), 16u);
    // A frame handed out outlives the entry it came from: one taken at frame 2 still shows frame
    // 2 after every entry has been reused since. (The bone runs from x 10 at key 0 to x 50 at
    // key 40, linearly: x 12 at frame 2.)
    // Held by reference, as a caller may hold it: what it binds to must not be the entry.
    const Frame& early = d.resolveGroupFrame(kShownClip, 2, MorphWeightMap{});
    for (int f = 22; f <= 39; ++f)
        d.resolveGroupFrame(kShownClip, f, MorphWeightMap{});
    EXPECT_NEAR(early.figures[0].segments[0].location.x(), 12.0, 1e-9);
    EXPECT_NEAR(heldFrame.figures[0].segments[0].location.x(), 11.0, 1e-9);
    // An edit between two uses shows: the clip's new drawing, not the kept frame.
    // Key 0 moved onto key 40 (at 50): every frame between them is there too.
    Segment& moved = d.groups[0].layers[0].frames[0].figures[0].segments[0];
    moved.location = QPointF(50.0, 0.0);
    moved.setLengthAndAngle();
    d.clearMorphCache();
    const int beforeEdit = d.resolvedClipFrameBuilds;
    const Frame edited = d.resolveGroupFrame(kShownClip, 1, MorphWeightMap{});
    EXPECT_EQ(d.resolvedClipFrameBuilds, beforeEdit + 1);
    EXPECT_NEAR(edited.figures[0].segments[0].location.x(), 50.0, 1e-9);
    d.clearMorphCache();
    EXPECT_EQ(d.resolvedClipFrames.size(), 0u);
}

TEST_F(ClipDisplayFixture, AnInstanceShowsItsResolvedFrameAndMissingClipsLeaveOutputsAlone)
{
    d.groups = {keyedClip({0, 4})};
    frames()[0] = frameOf({showingFigure(4)});
    Frame out;
    int shown = -7;
    ASSERT_TRUE(d.resolveClipInstanceDisplay(0, 0, 0, kShowFigure, kShowSegment, kShownClip, out,
                                             shown, -1));
    EXPECT_EQ(shown, 4);
    ASSERT_EQ(out.figures.size(), 1u);
    EXPECT_DOUBLE_EQ(out.figures[0].segments[0].location.x(), 14.0);

    Frame untouched;
    untouched.tweenType = 42;
    int kept = -7;
    EXPECT_FALSE(
        d.resolveClipInstanceDisplay(0, 0, 0, kShowFigure, kShowSegment, 999, untouched, kept, -1));
    EXPECT_EQ(untouched.tweenType, 42);
    EXPECT_EQ(kept, -7);
}

TEST_F(ClipDisplayFixture, MorphLinksSetTheWeightsOfNestedInstances)
{
    Group clip = keyedClip({0});
    clip.morphLinks = {{QStringLiteral("smile"), 100, 1, QStringLiteral("grin")},
                       {QStringLiteral("smile"), 100, 1, QString()},
                       {QStringLiteral("absent"), 100, 1, QStringLiteral("other")}};
    Figure nested = clip.layers[0].frames[0].figures[0];
    nested.segments[0].segGroupId = 5;
    std::vector<Figure> figures = {nested};
    applyGroupMorphLinks(clip, {{QStringLiteral("smile"), 0.75}}, figures.data(),
                         figures.data() + 1);
    const MorphWeightMap expected = {{QStringLiteral("grin"), 0.75}};
    EXPECT_EQ(figures[0].segments[0].morphWeights, expected);
    applyGroupMorphLinks(clip, {}, figures.data(), figures.data() + 1);
    EXPECT_EQ(figures[0].segments[0].morphWeights, expected) << "no weights, no change";
}

TEST_F(ClipDisplayFixture, ALookHalfRangeIsTheDefaultWithoutTargetsOrArtwork)
{
    d.groups = {keyedClip({0})};
    EXPECT_EQ(d.lookOffsetHalfRange(kShownClip), QPointF(120.0, 120.0));
    EXPECT_EQ(d.lookOffsetHalfRange(999), QPointF(120.0, 120.0));
    d.groups[0].lookTargets = {1}; // a bone with nothing drawn below it
    EXPECT_EQ(d.lookOffsetHalfRange(kShownClip), QPointF(120.0, 120.0));
}

// A one-layer clip with morph links whose only layer is hidden builds nothing at a key: the key as
// stored is handed back, and nothing is kept for it, so a later edit of the key shows at once.
TEST_F(ClipDisplayFixture, AHiddenOneLayerClipWithMorphLinksHandsBackItsStoredKeyUncached)
{
    Group clip = keyedClip({0, 4});
    clip.layers[0].visible = false;
    clip.morphLinks = {{QStringLiteral("smile"), 100, 1, QStringLiteral("grin")}};
    d.groups = {clip};
    d.clearMorphCache();

    const Frame shown = d.resolveGroupFrame(kShownClip, 4, MorphWeightMap{});
    ASSERT_EQ(shown.figures.size(), 1u);
    EXPECT_DOUBLE_EQ(shown.figures[0].segments[0].location.x(), 14.0);
    EXPECT_EQ(d.resolvedClipFrames.size(), 0u);

    Segment& bone = d.groups[0].layers[0].frames[4].figures[0].segments[0];
    bone.location = QPointF(30.0, 0.0);
    bone.setLengthAndAngle();
    EXPECT_DOUBLE_EQ(
        d.resolveGroupFrame(kShownClip, 4, MorphWeightMap{}).figures[0].segments[0].location.x(),
        30.0);
}

// The weights an instance hands its clip reach, through the clip's morph links, the nested
// instance the link names, in the frame the canvas is given, also where only they differ.
TEST_F(ClipDisplayFixture, AMorphLinkReachesTheNestedInstanceInTheResolvedFrame)
{
    Group clip = keyedClip({0});
    clip.layers[0].frames[0].figures[0].segments[0].segGroupId = 5;
    clip.morphLinks = {{QStringLiteral("smile"), 100, 1, QStringLiteral("grin")}};
    d.groups = {clip, keyedClip({0}, 5)};
    d.clearMorphCache();

    const Frame shown = d.resolveGroupFrame(kShownClip, 0, {{QStringLiteral("smile"), 0.75}});
    ASSERT_EQ(shown.figures.size(), 1u);
    const MorphWeightMap expected = {{QStringLiteral("grin"), 0.75}};
    EXPECT_EQ(shown.figures[0].segments[0].morphWeights, expected);

    // An instance whose smile goes from 0.75 at key 0 to 0.25 at key 10, both keys showing clip
    // frame 0: each key's nested instance gets its own weight, not the frame built for the other.
    d.clearMorphCache();
    Figure early = showingFigure(0);
    early.segments[0].morphWeights = {{QStringLiteral("smile"), 0.75}};
    Figure late = showingFigure(0);
    late.segments[0].morphWeights = {{QStringLiteral("smile"), 0.25}};
    frames()[0] = frameOf({early}, 1);
    frames()[10] = frameOf({late}, 1);
    for (const auto& [key, weight] : {std::pair{0, 0.75}, std::pair{10, 0.25}}) {
        SCOPED_TRACE(key);
        Frame out;
        int clipFrame = -1;
        ASSERT_TRUE(d.resolveClipInstanceDisplay(0, key, 0, kShowFigure, kShowSegment, kShownClip,
                                                 out, clipFrame, -1));
        EXPECT_EQ(clipFrame, 0);
        ASSERT_EQ(out.figures.size(), 1u);
        EXPECT_EQ(out.figures[0].segments[0].morphWeights,
                  (MorphWeightMap{{QStringLiteral("grin"), weight}}));
    }
}

// The look offset of the instance moves the clip's look targets, and only them; an offset of
// exactly (0, 0) leaves the frame as the clip resolves it.
TEST_F(ClipDisplayFixture, TheLookOffsetMovesOnlyTheLookTargets)
{
    Group clip = keyedClip({0});
    Segment other;
    other.id = 2;
    other.parent = 1;
    other.location = QPointF(0.0, 5.0);
    other.setLengthAndAngle();
    clip.layers[0].frames[0].figures[0].segments.push_back(other);
    clip.lookTargets = {1};
    d.groups = {clip};
    frames()[0] = frameOf({showingFigure(0)}, 1);
    d.clearMorphCache();
    const auto resolved = [&] {
        Frame out;
        int shown = -1;
        EXPECT_TRUE(d.resolveClipInstanceDisplay(0, 0, 0, kShowFigure, kShowSegment, kShownClip,
                                                 out, shown, -1));
        return out;
    };

    ASSERT_EQ(d.getLookOffsetAt(0, 0, kShowFigure, kShowSegment), QPointF(0, 0));
    const Frame still = resolved();
    ASSERT_EQ(still.figures.size(), 1u);
    EXPECT_EQ(still.figures[0].segments[0].location, QPointF(10.0, 0.0));
    EXPECT_EQ(still.figures[0].segments[1].location, QPointF(0.0, 5.0));

    d.setPlayheadAt(0, true, false);
    d.setLookOffsetAtPlayhead(0, kShowFigure, kShowSegment, QPointF(3.0, 4.0));
    ASSERT_EQ(d.getLookOffsetAt(0, 0, kShowFigure, kShowSegment), QPointF(3.0, 4.0));
    const Frame looking = resolved();
    ASSERT_EQ(looking.figures.size(), 1u);
    EXPECT_NEAR(looking.figures[0].segments[0].location.x(), 13.0, 1e-9);
    EXPECT_NEAR(looking.figures[0].segments[0].location.y(), 4.0, 1e-9);
    EXPECT_NEAR(looking.figures[0].segments[0].length, std::hypot(13.0, 4.0), 1e-9);
    EXPECT_EQ(looking.figures[0].segments[1].location, QPointF(0.0, 5.0)) << "not a look target";
}
