/*
 * Pins down how the Director maps timeline frames to keyframes, and how it blends values between
 * two keys. The mapping tests write keys straight into the layers of the shared Director, then
 * query it and compare frame numbers, offsets and lengths with hand-worked ones. The shift tests
 * read the layers back to see which keys, clips, markers and thumbnails moved. The tween tests
 * need no layers: they call static functions with a progress value and check the curve, angle and
 * colour arithmetic.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "model/interpolation_options.h"

#include <gtest/gtest.h>

#include <cmath>

#include <set>

namespace {

// Tests change the Director through `d` directly, without notifying it, so each one sets the keys,
// playhead and flags its expectations depend on before it queries.
struct KeyframeMapping : ::testing::Test
{
    vktest::DirectorRig rig;
    // A reference to the one shared instance, not a copy. Members initialise in declaration order,
    // so the rig is built before this line asks for the instance.
    Director& d = Director::instance();

    // Layer `layer` gets exactly these keys; the clip-only ones are marked.
    void setKeys(std::initializer_list<int> keys, std::set<int> clipOnly = {}, int layer = 0)
    {
        // Layers are only added, never removed: a call for layer 2 on an empty Director also
        // creates layers 0 and 1, without keys.
        while (static_cast<int>(d.layers.size()) <= layer)
            d.layers.emplace_back();
        auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
        // A second call in the same test replaces the layer's keys instead of merging with them;
        // other layer contents, such as clips, stay.
        frames.clear();
        for (int key : keys) {
            frames[key] = Frame();
            frames[key].clipOnlyChange = clipOnly.count(key) > 0;
            frames[key].tweenType = key; // tells the keys apart after a shift
        }
    }

    std::vector<int> keysOf(int layer = 0) const
    {
        std::vector<int> keys;
        // The frames are a map ordered by frame number, so the keys come out ascending and can be
        // compared with a literal list.
        for (const auto& entry : d.layers[static_cast<std::size_t>(layer)].frames)
            keys.push_back(entry.first);
        return keys;
    }
};

using BaseAndOffset = std::pair<int, int>;
// Frame and offset are both -1 where no key covers the frame or the layer does not exist; a
// covered frame has neither below 0.
constexpr BaseAndOffset kUncovered{-1, -1};

TEST_F(KeyframeMapping, BaseFrameAndOffsetOfTwoKeys)
{
    setKeys({0, 4});
    EXPECT_EQ(d.getBaseFrameAndOffset(0, 0, true), BaseAndOffset(0, 0));
    EXPECT_EQ(d.getBaseFrameAndOffset(3, 0, true), BaseAndOffset(0, 3));
    EXPECT_EQ(d.getBaseFrameAndOffset(4, 0, true), BaseAndOffset(4, 0));
    EXPECT_EQ(d.getBaseFrameAndOffset(5, 0, true), kUncovered) << "past the last key";
    EXPECT_EQ(d.getBaseFrameAndOffset(-1, 0, true), kUncovered);
    EXPECT_EQ(d.getBaseFrameAndOffset(2, 1, true), kUncovered) << "bad layer";
    EXPECT_EQ(d.getBaseFrameAndOffset(2, -1, true), kUncovered);
    // A layer's length is its last key plus one: key 4 gives frames 0 to 4, so 5.
    EXPECT_EQ(d.getTotalLayerFrameCount(0), 5);
    // The answer is the key's index in the layer, not its frame: frame 3 belongs to key number 0.
    // Past the last key it is -1, since 0 would name a real key.
    EXPECT_EQ(d.keyframeSeqForAbsFrame(3, 0), 0);
    EXPECT_EQ(d.keyframeSeqForAbsFrame(5, 0), -1);
    EXPECT_TRUE(d.isTweenedFrame(3, 0));
    EXPECT_FALSE(d.isTweenedFrame(4, 0));
    EXPECT_FALSE(d.isTweenedFrame(3, 7));
}

TEST_F(KeyframeMapping, LayerWithoutOriginKeyCoversNothing)
{
    // Frames between 2 and 6 are uncovered too, although a key stands before them: without a key
    // at 0 the whole layer maps to nothing.
    setKeys({2, 6});
    for (int frame = -1; frame <= 7; ++frame)
        EXPECT_EQ(d.getBaseFrameAndOffset(frame, 0, true), kUncovered) << frame;
    // The two kinds of length differ once the first key is not at 0: this one spans first to last
    // key, 6 - 2 + 1 = 5, while the next two count from frame 0, 6 + 1 = 7.
    EXPECT_EQ(d.getTotalFrameCount(), 5);
    EXPECT_EQ(d.getTotalLayerFrameCount(0), 7);
    EXPECT_EQ(d.getMaxTimelineFrameCount(), 7);
}

TEST_F(KeyframeMapping, ClipOnlyKeysWithAndWithoutSkipping)
{
    setKeys({0, 3, 6}, {3});
    struct Case
    {
        int frame;
        BaseAndOffset skipping;
        BaseAndOffset notSkipping;
    };
    // Frame 5 shows the difference: skipping passes over the clip-only key 3 and gives base 0 with
    // offset 5, while not skipping stops at 3 with offset 2. Past the last key both are uncovered.
    const Case cases[] = {
        {0, {0, 0}, {0, 0}}, {2, {0, 2}, {0, 2}}, {3, {0, 3}, {3, 0}},
        {5, {0, 5}, {3, 2}}, {6, {6, 0}, {6, 0}}, {7, kUncovered, kUncovered},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.getBaseFrameAndOffset(c.frame, 0, true), c.skipping) << c.frame;
        EXPECT_EQ(d.getBaseFrameAndOffset(c.frame, 0, false), c.notSkipping) << c.frame;
    }
    // Follows the skipping variant, so frame 5 resolves to 0 and not to the clip-only key 3. An
    // uncovered frame also gives 0, so the result alone cannot tell the two apart.
    EXPECT_EQ(d.getRealFrameNumber(5), 0);
    EXPECT_EQ(d.getRealFrameNumber(6, 0), 6);
    EXPECT_EQ(d.getRealFrameNumber(9, 0), 0) << "not covered";
    // The layer comes first here, while getBaseFrameAndOffset and getRealFrameNumber take the
    // frame first. Going back from 6, the clip-only key 3 is passed over.
    EXPECT_EQ(d.prevContentKeyframeAbs(0, 6), 0);
    EXPECT_EQ(d.prevContentKeyframeAbs(0, 0), 0) << "none before: the frame itself";
    EXPECT_EQ(d.prevContentKeyframeAbs(4, 6), 6) << "bad layer";
}

TEST_F(KeyframeMapping, ClipOnlyKeyWithoutContentBeforeIsItsOwnBase)
{
    setKeys({0, 2, 5}, {0, 2});
    EXPECT_EQ(d.getBaseFrameAndOffset(0, 0, true), BaseAndOffset(0, 0));
    EXPECT_EQ(d.getBaseFrameAndOffset(0, 0, false), BaseAndOffset(0, 0));
    EXPECT_EQ(d.getBaseFrameAndOffset(1, 0, true), BaseAndOffset(0, 1));
    // With no content key to fall back on, the nearest clip-only key before the frame is the base:
    // 2 with offset 1, not 0 with offset 3.
    EXPECT_EQ(d.getBaseFrameAndOffset(3, 0, true), BaseAndOffset(2, 1));
}

TEST_F(KeyframeMapping, TweenSpanAtPlayhead)
{
    // The value -9 is no frame or offset used here, so an output that was never written cannot
    // pass for a right one.
    int start = -9, end = -9, playheadOut = -9, offset = -9;
    setKeys({0, 3}, {3});
    d.playhead = 3;
    // A clip-only key counts as an in-between for this query, yet a span also needs a content key
    // after the playhead, so the next call fails.
    EXPECT_TRUE(d.isTweenedFrame(3, 0));
    EXPECT_FALSE(d.tweenSpanAtPlayhead(start, end, playheadOut, offset))
        << "no content key follows the diamond";
    // The playhead is reported even when the call returns false.
    EXPECT_EQ(playheadOut, 3);

    setKeys({0, 3, 8}, {3});
    d.playhead = 5;
    // The span runs between content keys, 0 to 8, straight over the clip-only key 3; the offset is
    // 5 - 0 = 5.
    ASSERT_TRUE(d.tweenSpanAtPlayhead(start, end, playheadOut, offset));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(offset, 5);
    d.playhead = 8;
    EXPECT_FALSE(d.tweenSpanAtPlayhead(start, end, playheadOut, offset)) << "on a key";
    // Back to the position that succeeded above, so that playing is the only reason left for the
    // refusal.
    d.playhead = 5;
    d.playing = true;
    EXPECT_FALSE(d.tweenSpanAtPlayhead(start, end, playheadOut, offset));
    EXPECT_EQ(playheadOut, 5);
    // Cleared again so that the next refusal comes from the active layer alone, which does not
    // exist.
    d.playing = false;
    d.activeLayer = 4;
    EXPECT_FALSE(d.tweenSpanAtPlayhead(start, end, playheadOut, offset));
}

TEST_F(KeyframeMapping, PositionsAndKeys)
{
    setKeys({0, 5, 9});
    // Indices outside the list are clamped to the first or last key: -1 gives frame 0 and 99 gives
    // frame 9.
    EXPECT_EQ(d.keyframeAbsFromSeqIndex(0, -1), 0);
    EXPECT_EQ(d.keyframeAbsFromSeqIndex(0, 99), 9);
    EXPECT_EQ(d.keyframeAbsFromSeqIndex(0, 1), 5);
    EXPECT_EQ(d.absFrameForKeyframeSeq(99, 0), 9);
    EXPECT_EQ(d.keyframeAbsFromSeqIndex(3, 1), 0) << "bad layer";
    EXPECT_EQ(d.keyframeSeqIndexFromAbs(0, 9), 2);
    // A frame without a key yields index 0, the same as the first key, so callers must know
    // beforehand that the frame is a key.
    EXPECT_EQ(d.keyframeSeqIndexFromAbs(0, 4), 0) << "not a key";
    // The number is tried as a key's frame first and only then as a position in the key list. With
    // keys 0, 5 and 9, the argument 5 is a key and stays 5, while 2 is none and picks the third
    // key, 9.
    EXPECT_EQ(d.getFinalFrameNumber(99, 0), 0) << "past the end: the first key";
    EXPECT_EQ(d.getFinalFrameNumber(-2, 0), 0);
    EXPECT_EQ(d.getFinalFrameNumber(5, 0), 5) << "a key is itself";
    EXPECT_EQ(d.getFinalFrameNumber(2, 0), 9) << "else a position";
    EXPECT_EQ(d.getFinalFrameNumber(2, 6), 0);

    // Counts the frames strictly between a key and the next one: 5 - 0 - 1 = 4, then 9 - 5 - 1 =
    // 3.
    EXPECT_EQ(d.getTweenFrames(0, 0), 4);
    EXPECT_EQ(d.getTweenFrames(5, 0), 3);
    EXPECT_EQ(d.getTweenFrames(9, 0), 0) << "the last key";
    EXPECT_EQ(d.getTweenFrames(3, 0), 0) << "not a key";
    EXPECT_EQ(d.getTweenFrames(0, 2), 0);
    // The 5 is what setKeys stored as this key's tween type; a frame that is no key gives 0.
    EXPECT_EQ(d.getTweenType(5, 0), 5);
    EXPECT_EQ(d.getTweenType(4, 0), 0);
    EXPECT_EQ(d.getTweenType(5, -1), 0);
}

TEST_F(KeyframeMapping, LengthsOverLayers)
{
    setKeys({0, 4});
    setKeys({0, 2, 11}, {}, 1);
    setKeys({}, {}, 2);
    // The longest layer decides: its last key 11 gives 12 frames, and the empty third layer adds
    // nothing.
    EXPECT_EQ(d.getTotalFrameCount(), 12);
    EXPECT_EQ(d.getMaxTimelineFrameCount(), 12);
    d.activeLayer = 0;
    EXPECT_EQ(d.getTotalLayerFrameCount(), 5);
    EXPECT_EQ(d.getTotalLayerFrameCount(9), 0) << "clamped to the last layer, which is empty";
    EXPECT_EQ(d.getTotalLayerFrameCount(-3), 5) << "clamped to the first layer";
    EXPECT_EQ(d.getRealFrameNumber(3, 9), 0);
    // The active layer is still 0 and now points at nothing, so the queries without a layer
    // argument must return 0 instead of indexing the empty list.
    d.layers.clear();
    EXPECT_EQ(d.getTotalFrameCount(), 0);
    EXPECT_EQ(d.getMaxTimelineFrameCount(), 0);
    EXPECT_EQ(d.getTotalLayerFrameCount(), 0);
    EXPECT_EQ(d.getRealFrameNumber(3), 0);
}

TEST_F(KeyframeMapping, ShiftingKeysMovesWholeFrames)
{
    setKeys({0, 2, 5, 9});
    // Keys from frame 5 on move by -3: 5 lands on 2 and 9 on 6. The key already at 2 is replaced,
    // which the stored tween types show.
    d.shiftSingleLayerFrameKeys(0, 5, -3);
    EXPECT_EQ(keysOf(), (std::vector<int>{0, 2, 6}));
    EXPECT_EQ(d.layers[0].frames.at(2).tweenType, 5) << "the later key wins the shared frame";
    EXPECT_EQ(d.layers[0].frames.at(6).tweenType, 9);

    setKeys({0, 3});
    d.shiftLayerFrameKeys(0, -1);
    EXPECT_EQ(keysOf(), (std::vector<int>{2})) << "a key moved below 0 is dropped";

    setKeys({0, 3});
    // Neither a shift by zero nor one on a missing layer may change the keys.
    d.shiftSingleLayerFrameKeys(0, 0, 0);
    d.shiftSingleLayerFrameKeys(7, 0, 4);
    EXPECT_EQ(keysOf(), (std::vector<int>{0, 3}));
}

TEST_F(KeyframeMapping, ShiftingMovesClipsMarkersThumbnailsAndSceneKeys)
{
    setKeys({0, 4});
    FxClip clip;
    clip.scope = FxClipScope::Layer;
    clip.in = 4;
    clip.out = 8;
    d.layers[0].fxClips.push_back(clip);
    // Start frame and distance: the key at 0 lies before 3 and stays, the key at 4 goes to 6, and
    // the clip moves at both ends, so its length of 4 is kept.
    d.shiftLayerFrameKeys(3, 2);
    EXPECT_EQ(keysOf(), (std::vector<int>{0, 6}));
    EXPECT_EQ(d.layers[0].fxClips[0].in, 6);
    EXPECT_EQ(d.layers[0].fxClips[0].out, 10);

    // The pixmaps differ in width so that the one found at 4 + 3 = 7 can be recognised as the one
    // that was at 4.
    d.thumbnails[1] = QPixmap(1, 1);
    d.thumbnails[4] = QPixmap(2, 2);
    d.shiftThumbnailKeys(2, 3);
    ASSERT_EQ(d.thumbnails.count(7), 1u);
    EXPECT_EQ(d.thumbnails.at(7).width(), 2);
    EXPECT_EQ(d.thumbnails.count(1), 1u);

    d.timelineMarkers[5] = TimelineMarker{QColor(Qt::red)};
    d.sceneKeys.cameraAt(5).scale = 2.0;
    // The start frame itself is included: marker and camera key at 5 both go to 3 and leave
    // nothing behind.
    d.shiftPropKeyframeKeys(5, -2);
    EXPECT_EQ(d.timelineMarkers.count(3), 1u);
    EXPECT_EQ(d.timelineMarkers.count(5), 0u);
    EXPECT_TRUE(d.sceneKeys.hasCameraAt(3));
    EXPECT_FALSE(d.sceneKeys.hasCameraAt(5));
}

// The keyframe tweens and the document model's curves are one evaluation.
TEST(TweenValues, StepPercentageIsTheModelsProgress)
{
    // With no in-betweens the progress comes out as one half. Bounce Out there is 7.5625 * (0.5 -
    // 6/11)^2 + 0.75 = 0.765625, and Ease In below is 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(Director::getTweenStepPercentage(0, 3, InterpolationOptions::BounceOut, 1),
                     0.765625);
    EXPECT_DOUBLE_EQ(Director::getTweenStepPercentage(0, 1, InterpolationOptions::EaseIn, 1), 0.25);
    // The divisor is the in-betweens plus one, 5 + 1 = 6. With 2 as the last argument, the offset
    // 3 counts as 2.
    EXPECT_DOUBLE_EQ(Director::getTweenStepPercentage(5, 3, InterpolationOptions::Linear, 2),
                     2.0 / 6);
    // Offset 2 of 4 in-betweens is t = 2 / 5 = 0.4 on every curve, u = t - 1 = -0.6; each value
    // worked from the curve's formula.
    const double atTwoFifths[] = {
        0.0,                                                 // Hold
        0.4,                                                 // Linear
        0.16,                                                // Ease In: t t
        0.64,                                                // Ease Out: (2 - t) t
        0.32,                                                // Ease In and Out: 2 t t
        0.064,                                               // Fast Ease In: t t t
        0.784,                                               // Fast Ease Out: u u u + 1
        0.256,                                               // Fast Ease In and Out: 4 t t t
        7.5625 * (0.4 - 6.0 / 11) * (0.4 - 6.0 / 11) + 0.75, // Bounce Out, second piece: 0.91
        2.70158 * -0.216 + 1.0 + 1.70158 * 0.36,             // Back Out: 1.02902752
        2.70158 * 0.064 - 1.70158 * 0.16,                    // Back In: -0.09935168
        (7.189819 * 0.4 - 2.5949095) * 0.64 / 2,             // Back In and Out: 0.089925792
        1.03125,        // Elastic Out: 2^-4 sin((4 - 0.75) 2pi / 3) + 1, the sine 1/2
        0.25,           // Stepped: floor(1.6) / 4
        0.08 * 4.0 / 9, // Telegraph: 0.08 (0.4 / 0.6)^2
        0.36 * (0.18 * std::sin(22.92) + 0.1 * std::sin(12.68) + 0.07 * std::sin(33.24)) +
            0.4, // Shake, within 0..1
    };
    // The type number is the index into the table, so the table's order must match the numbering
    // of the curves; an entry inserted in the middle would shift all later ones onto the wrong
    // curve.
    for (int type = 0; type <= 15; ++type)
        EXPECT_NEAR(Director::getTweenStepPercentage(4, 2, type, 1), atTwoFifths[type], 1e-9)
            << type;
    // Wiggle, the types above the table and every negative type give the linear progress,
    // offset 2 of 4 in-betweens: 2 / 5.
    for (int type : {16, 17, 18, -1, -2})
        EXPECT_DOUBLE_EQ(Director::getTweenStepPercentage(4, 2, type, 1), 0.4) << type;
}

TEST(TweenValues, NumbersPointsAnglesAndColours)
{
    EXPECT_DOUBLE_EQ(Director::tweenValue(2, 6, 0.25), 3);
    EXPECT_EQ(Director::tweenPoint(QPointF(0, 10), QPointF(10, 30), 0.5), QPointF(5, 20));

    struct Case
    {
        double a, b, t, expected;
    };
    // Angles turn the short way and the result is not wrapped: 350 to 10 is +20, so halfway is
    // 360, and 10 to 350 is -20, so a quarter gives 5. Whole turns drop out (540 acts as 180), and
    // an exact half turn from 0 goes in the positive direction.
    const Case degrees[] = {
        {170, -170, 0.5, 180}, {-170, 170, 0.5, -180}, {0, 180, 0.5, 90},
        {0, 540, 0.5, 90},     {350, 10, 0.5, 360},    {10, 350, 0.25, 5},
    };
    for (const Case& c : degrees)
        EXPECT_DOUBLE_EQ(Director::tweenDegreeAngle(c.a, c.b, c.t), c.expected) << c.a << c.b;
    constexpr double pi = 3.14159265358979323846;
    // The same rule in radians: the difference of -1.8 pi becomes +0.2 pi, and half of it added to
    // 0.9 pi gives pi.
    EXPECT_NEAR(Director::tweenAngle(0.9 * pi, -0.9 * pi, 0.5), pi, 1e-12);
    EXPECT_NEAR(Director::tweenAngle(0, pi, 0.5), 0.5 * pi, 1e-12);

    // Half of 255 is 127.5, and the channel is expected to drop the fraction.
    EXPECT_EQ(Director::tweenColor(Qt::black, Qt::white, 0.5), QColor(127, 127, 127, 255));
    // Curves such as Back Out pass 1, so the progress may overshoot. Unclamped, a channel would
    // reach 255 * 1.1 = 280.5, which is out of range for a QColor; it has to stop at 255.
    const QColor over = Director::tweenColor(Qt::black, Qt::white, 1.1);
    EXPECT_TRUE(over.isValid());
    EXPECT_EQ(over, QColor(255, 255, 255));
}

} // namespace
