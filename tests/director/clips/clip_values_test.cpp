#include "director/frame_edit_fixture.h"

#include "face/clip_change_edit.h"
#include "model/fx_property_catalog.h"
#include "model/group.h"

#include <cmath>
#include <numbers>

namespace {

using vktest::frameOf;

constexpr int kClipFigure = 7;
constexpr int kClipSegment = 1;
constexpr int kClipId = 50;
constexpr int kLinear = 1;

// A figure whose one segment shows clip 50 (or no clip), with the given weights and look.
Figure clipFigure(const MorphWeightMap& weights = {}, QPointF look = {}, bool clip = true)
{
    Figure figure;
    figure.id = kClipFigure;
    Segment segment;
    segment.id = kClipSegment;
    segment.segGroupId = clip ? kClipId : -1;
    segment.morphWeights = weights;
    segment.lookOffset = look;
    figure.segments.push_back(segment);
    return figure;
}

Frame contentKey(const Figure& figure, int tweenType = kLinear)
{
    return frameOf({figure}, tweenType);
}

Frame weightDiamond(const QString& channel, double weight)
{
    Frame diamond;
    diamond.clipOnlyChange = true;
    setClipChangeMorphWeight(diamond, kClipFigure, kClipSegment, channel, weight);
    return diamond;
}

// The eased progress of a linear tween `offset` frames into a distance of `frames`: the curve
// spreads the offsets over frames + 1 steps.
double linearProgress(int frames, int offset)
{
    return static_cast<double>(offset) / (frames + 1);
}

struct ClipValuesFixture : vktest::FrameEditFixture
{
    std::map<int, Frame>& frames() { return d.layers[0].frames; }

    ClipValuesFixture() { d.layers.emplace_back(); }
};

TEST_F(ClipValuesFixture, WeightsSetOnlyByDiamondsInterpolateBetweenSources)
{
    frames()[0] = contentKey(clipFigure());
    frames()[4] = weightDiamond(QStringLiteral("c"), 1.0);
    frames()[8] = weightDiamond(QStringLiteral("c"), 0.0);
    const QString c = QStringLiteral("c");
    auto weightAt = [&](int frame) {
        const MorphWeightMap w = d.getMorphWeightsAt(frame, 0, kClipFigure, kClipSegment);
        return w.count(c) ? w.at(c) : -1.0;
    };
    // The content key lacks the channel: it counts as weight 0 toward the diamond at 4.
    EXPECT_DOUBLE_EQ(weightAt(0), 0.0);
    EXPECT_DOUBLE_EQ(weightAt(2), linearProgress(4, 2));
    EXPECT_DOUBLE_EQ(weightAt(4), 1.0);
    // Between two diamonds the curve of the content key before them applies.
    EXPECT_DOUBLE_EQ(weightAt(6), 1.0 - linearProgress(4, 2));
    EXPECT_DOUBLE_EQ(weightAt(9), 0.0);

    EXPECT_TRUE(d.getMorphWeightsAt(2, 5, kClipFigure, kClipSegment).empty()) << "bad layer";
    EXPECT_TRUE(d.getMorphWeightsAt(2, 0, kClipFigure, 99).empty()) << "another segment";
}

TEST_F(ClipValuesFixture, AChannelSetOnlyAfterTheFrameHasNoEntry)
{
    // Key 0's segment shows no clip, so it is no source; the diamond at 4 is the first.
    frames()[0] = contentKey(clipFigure({}, {}, false));
    frames()[4] = weightDiamond(QStringLiteral("c"), 1.0);
    frames()[10] = contentKey(clipFigure({}, {}, false));
    EXPECT_TRUE(d.getMorphWeightsAt(2, 0, kClipFigure, kClipSegment).empty());
    EXPECT_DOUBLE_EQ(d.getMorphWeightsAt(5, 0, kClipFigure, kClipSegment).at("c"), 1.0);
}

TEST_F(ClipValuesFixture, PreviewsReplaceWeightsAndLooksOfTheirOwnSegmentOnly)
{
    frames()[0] = contentKey(clipFigure({{QStringLiteral("a"), 0.25}}, QPointF(1, 2)));
    d.morphWeightPreview.layer = 0;
    d.morphWeightPreview.figureId = kClipFigure;
    d.morphWeightPreview.segmentId = kClipSegment;
    d.morphWeightPreview.weights = {{QStringLiteral("b"), 0.5}};
    const MorphWeightMap w = d.getMorphWeightsAt(0, 0, kClipFigure, kClipSegment);
    EXPECT_DOUBLE_EQ(w.at("a"), 0.25);
    EXPECT_DOUBLE_EQ(w.at("b"), 0.5);

    d.previewLookOffset(0, kClipFigure, 99, QPointF(9, 9));
    EXPECT_EQ(d.getLookOffsetAt(0, 0, kClipFigure, kClipSegment), QPointF(1, 2));
    d.previewLookOffset(0, kClipFigure, kClipSegment, QPointF(9, 9));
    EXPECT_EQ(d.getLookOffsetAt(0, 0, kClipFigure, kClipSegment), QPointF(9, 9));
    d.clearLookPreview();
    EXPECT_EQ(d.getLookOffsetAt(0, 0, kClipFigure, kClipSegment), QPointF(1, 2));
}

TEST_F(ClipValuesFixture, LookOffsetTweensBetweenSourcesOverTheirDistance)
{
    frames()[0] = contentKey(clipFigure({}, QPointF(0, 0)));
    frames()[10] = contentKey(clipFigure({}, QPointF(10, -20)));
    const double p = linearProgress(10, 4);
    EXPECT_EQ(d.getLookOffsetAt(4, 0, kClipFigure, kClipSegment), QPointF(10 * p, -20 * p));
    EXPECT_EQ(d.getLookOffsetAt(12, 0, kClipFigure, kClipSegment), QPointF(10, -20));
    EXPECT_EQ(d.getLookOffsetAt(4, 3, kClipFigure, kClipSegment), QPointF(0, 0));
}

TEST_F(ClipValuesFixture, LookBetweenKeysMakesADiamondAndOnAKeyChangesTheKey)
{
    frames()[0] = contentKey(clipFigure());
    frames()[10] = contentKey(clipFigure());
    d.playhead = 4;
    int records = undoCount();
    d.setLookOffsetAtPlayhead(0, kClipFigure, kClipSegment, QPointF(3, 4));
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 4));
    ASSERT_EQ(frames().at(4).clipChanges.size(), 1u);
    const ClipChange& change = frames().at(4).clipChanges.front();
    EXPECT_TRUE(change.hasLook);
    EXPECT_EQ(QPointF(change.lookX, change.lookY), QPointF(3, 4));
    EXPECT_EQ(change.groupFrame, -2);
    EXPECT_EQ(change.imageIndex, -2);
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::NewFrame);
    EXPECT_EQ(frames().at(0).figures[0].segments[0].lookOffset, QPointF(0, 0))
        << "the drawing keys are not touched";

    d.playhead = 10;
    records = undoCount();
    rig.viewer.renderedFrames.clear();
    d.setLookOffsetAtPlayhead(0, kClipFigure, kClipSegment, QPointF(5, 6));
    EXPECT_EQ(frames().at(10).figures[0].segments[0].lookOffset, QPointF(5, 6));
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::FrameChange);
    EXPECT_EQ(frames().size(), 3u) << "no new key on a key";
    EXPECT_EQ(rig.viewer.renderedFrames, std::vector<int>{10})
        << "the key's own thumbnail is drawn again with the new look";

    // Past the last key nothing is covered: nothing changes and nothing is recorded.
    d.playhead = 12;
    records = undoCount();
    d.setLookOffsetAtPlayhead(0, kClipFigure, kClipSegment, QPointF(7, 7));
    EXPECT_EQ(undoCount(), records);
    EXPECT_EQ(frames().size(), 3u);
}

TEST_F(ClipValuesFixture, AnEmptyChannelOnAKeyRecordsAnUnchangedStep)
{
    frames()[0] = contentKey(clipFigure({{QStringLiteral("a"), 0.25}}));
    frames()[10] = contentKey(clipFigure());
    d.playhead = 0;
    const int records = undoCount();
    d.setMorphWeightAtPlayhead(0, kClipFigure, kClipSegment, QString(), 0.9);
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(frames().at(0).figures[0].segments[0].morphWeights,
              (MorphWeightMap{{QStringLiteral("a"), 0.25}}));
}

TEST_F(ClipValuesFixture, AnInBetweenAfterADiamondStillNeedsALaterContentKey)
{
    frames()[0] = contentKey(clipFigure());
    frames()[5] = weightDiamond(QStringLiteral("c"), 1.0);
    frames()[9] = weightDiamond(QStringLiteral("c"), 0.5);
    d.playhead = 7;
    d.setMorphWeightAtPlayhead(0, kClipFigure, kClipSegment, QStringLiteral("c"), 0.3);
    EXPECT_EQ(frames().size(), 3u) << "no content key follows: nothing is made";

    frames()[12] = contentKey(clipFigure());
    d.setMorphWeightAtPlayhead(0, kClipFigure, kClipSegment, QStringLiteral("c"), 0.3);
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 7));
    EXPECT_DOUBLE_EQ(frames().at(7).clipChanges.front().morphWeights.at("c"), 0.3);
}

TEST_F(ClipValuesFixture, CyclingStepsThroughTheUnfixedSetting)
{
    Group clip;
    clip.id = kClipId;
    clip.layers.emplace_back();
    clip.layers[0].frames[3] = Frame(); // four frames long
    d.groups.push_back(clip);
    Figure figure = clipFigure();
    figure.segments[0].segGroupFrame = 3;
    frames()[0] = contentKey(figure);
    frames()[10] = contentKey(figure);
    d.playhead = 0;
    auto setting = [&] {
        return d.currentSegmentClipSettingAtPlayhead(0, kClipFigure, kClipSegment, false);
    };
    ASSERT_EQ(setting(), 3);
    d.cycleSegmentClipFrameAtPlayhead(kClipFigure, kClipSegment, 1);
    EXPECT_EQ(setting(), -1);
    d.cycleSegmentClipFrameAtPlayhead(kClipFigure, kClipSegment, 1);
    EXPECT_EQ(setting(), 0);
    d.cycleSegmentClipFrameAtPlayhead(kClipFigure, kClipSegment, -1);
    EXPECT_EQ(setting(), -1);
    d.cycleSegmentClipFrameAtPlayhead(kClipFigure, kClipSegment, -1);
    EXPECT_EQ(setting(), 3);
}

TEST_F(ClipValuesFixture, ClipSettingAtThePlayheadReadsTheKeyThatSetsIt)
{
    Figure figure = clipFigure();
    figure.segments[0].segGroupFrame = 2;
    frames()[0] = contentKey(figure);
    Frame lookOnly;
    lookOnly.clipOnlyChange = true;
    ClipChange change;
    change.figureId = kClipFigure;
    change.segmentId = kClipSegment;
    change.hasLook = true;
    lookOnly.clipChanges.push_back(change);
    frames()[4] = lookOnly;
    Frame frameSetter;
    frameSetter.clipOnlyChange = true;
    setClipChange(frameSetter, kClipFigure, kClipSegment, 5, -2);
    frames()[6] = frameSetter;
    frames()[10] = contentKey(figure);
    struct Case
    {
        int playhead;
        int expected;
    };
    // A diamond that leaves the clip frame alone passes the question to the key before it.
    for (const Case& c :
         {Case{0, 2}, Case{4, 2}, Case{5, 2}, Case{6, 5}, Case{8, 5}, Case{11, -1}}) {
        d.playhead = c.playhead;
        EXPECT_EQ(d.currentSegmentClipSettingAtPlayhead(0, kClipFigure, kClipSegment, false),
                  c.expected)
            << "playhead " << c.playhead;
    }
}

TEST_F(ClipValuesFixture, FoldingADiamondKeepsWhatItSets)
{
    frames()[0] = contentKey(clipFigure());
    Frame diamond;
    diamond.clipOnlyChange = true;
    setClipChange(diamond, kClipFigure, kClipSegment, 3, -2);
    setClipChangeMorphWeight(diamond, kClipFigure, kClipSegment, QStringLiteral("c"), 0.75);
    diamond.clipChanges.front().hasLook = true;
    diamond.clipChanges.front().lookX = 2.0;
    frames()[5] = diamond;
    Frame key = contentKey(clipFigure());
    d.mergeClipOnlyDiamondIntoKeyframe(0, 5, key);
    EXPECT_FALSE(key.clipOnlyChange);
    EXPECT_TRUE(key.clipChanges.empty());
    const Segment& segment = key.figures[0].segments[0];
    EXPECT_EQ(segment.segGroupFrame, 3);
    EXPECT_EQ(segment.lookOffset, QPointF(2, 0));
    EXPECT_DOUBLE_EQ(segment.morphWeights.at("c"), 0.75);

    Frame untouched = contentKey(clipFigure());
    d.mergeClipOnlyDiamondIntoKeyframe(0, 0, untouched);
    EXPECT_EQ(untouched.figures[0].segments[0].segGroupFrame, -1) << "a content key folds nothing";
}

TEST_F(ClipValuesFixture, ASliderDragOverATweenFrameIsOneNewDiamondRecord)
{
    Group clip;
    clip.id = kClipId;
    d.groups.push_back(clip);
    frames()[0] = contentKey(clipFigure());
    frames()[10] = contentKey(clipFigure());
    d.selectedFigures = {kClipFigure};
    d.selectedSegment = kClipSegment;
    d.playhead = 4;
    const int records = undoCount();
    d.setClipIndexFromSlider(1, true);
    d.setClipIndexFromSlider(2, true);
    d.setClipIndexFromSlider(3, false);
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 4));
    EXPECT_EQ(frames().at(4).clipChanges.front().groupFrame, 3);
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(d.clipSliderNewDiamondFrame, -1);

    Undo::instance().undoIt();
    EXPECT_FALSE(d.layers[0].frames.count(4)) << "undo takes the drag's diamond away";

    // On a key: one frame-change record opened on the first move and closed on release.
    d.playhead = 0;
    const int before = undoCount();
    d.setClipIndexFromSlider(1, true);
    d.setClipIndexFromSlider(2, true);
    d.setClipIndexFromSlider(2, false);
    EXPECT_EQ(frames().at(0).figures[0].segments[0].segGroupFrame, 2);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_FALSE(Undo::instance().isPending());
}

// A drag that does not end where it began: every step of it still closes by its release, and
// each key it wrote undoes on its own.
TEST_F(ClipValuesFixture, ASliderDragLeavesNothingOpenWhereverItEnds)
{
    Group clip;
    clip.id = kClipId;
    d.groups.push_back(clip);
    auto clipFrameAt = [&](int key) {
        return std::as_const(frames().at(key).figures)[0].segments[0].segGroupFrame;
    };
    auto deselect = [&] {
        d.selectedFigures.clear();
        d.selectedSegment = -1;
    };
    Undo& undo = Undo::instance();

    // Over the in-between 4 the drag makes a diamond; the selection empties before the release,
    // which then writes nothing: the diamond keeps its new-frame step.
    frames()[0] = contentKey(clipFigure());
    frames()[10] = contentKey(clipFigure());
    d.selectedFigures = {kClipFigure};
    d.selectedSegment = kClipSegment;
    d.playhead = 4;
    int records = undoCount();
    d.setClipIndexFromSlider(2, true);
    deselect();
    d.setClipIndexFromSlider(2, false);
    ASSERT_TRUE(d.isClipOnlyDiamondAt(0, 4));
    EXPECT_EQ(frames().at(4).clipChanges.front().groupFrame, 2);
    EXPECT_EQ(undoCount(), records + 1);
    EXPECT_EQ(d.clipSliderNewDiamondFrame, -1);
    undo.undoIt();
    EXPECT_FALSE(frames().count(4));

    // On key 10 the drag writes the value the key already had: with the selection gone before
    // the release there is no change to keep and no step.
    d.selectedFigures = {kClipFigure};
    d.selectedSegment = kClipSegment;
    d.playhead = 10;
    records = undoCount();
    d.setClipIndexFromSlider(-1, true);
    deselect();
    d.setClipIndexFromSlider(-1, false);
    EXPECT_EQ(undoCount(), records);
    EXPECT_FALSE(undo.isPending());
    EXPECT_FALSE(d.clipSliderUndoOpen);

    // The playhead steps from key 10 to key 0 in the middle of the drag: one step per key.
    d.selectedFigures = {kClipFigure};
    d.selectedSegment = kClipSegment;
    d.playhead = 10;
    d.setClipIndexFromSlider(2, true);
    d.playhead = 0;
    d.setClipIndexFromSlider(3, true);
    d.setClipIndexFromSlider(3, false);
    EXPECT_EQ(clipFrameAt(10), 2);
    EXPECT_EQ(clipFrameAt(0), 3);
    EXPECT_EQ(undoCount(), records + 2);
    undo.undoIt();
    EXPECT_EQ(clipFrameAt(0), -1);
    EXPECT_EQ(clipFrameAt(10), 2);
    undo.undoIt();
    EXPECT_EQ(clipFrameAt(10), -1);
    EXPECT_FALSE(undo.isPending());
}

TEST_F(ClipValuesFixture, ResolvingAClipLayerTweensItsKeys)
{
    Layer clipLayer;
    Figure a = clipFigure();
    a.location = QPointF(0, 0);
    Figure b = clipFigure();
    b.location = QPointF(10, 0);
    clipLayer.frames[0] = contentKey(a);
    clipLayer.frames[4] = contentKey(b);
    EXPECT_EQ(d.resolvePoseOnLayer(clipLayer, 0).figures[0].location, QPointF(0, 0));
    const double x = d.resolvePoseOnLayer(clipLayer, 2).figures[0].location.x();
    EXPECT_NEAR(x, 10.0 * 2.0 / 4.0, 1e-9) << "two of three in-betweens plus one";
    EXPECT_EQ(d.resolvePoseOnLayer(clipLayer, 5).figures.size(), 0u) << "past the last key";
}

// Keys 0 (x 0) and 6 (x 10) of a clip layer, key 0 Wiggle with step amount 3. Frame 4 takes its
// progress from the offset held back to 3: 3 / (5 + 1) = 0.5, so x 5 before the shake; its phase
// runs on the offset itself, 4 / 6 of four turns, so the figure moves by
// 10 sin(theta) + 4 sin(2.1 theta + 0.8) and 6 sin(1.3 theta + 0.5) + 2.5 sin(2.7 theta + 1.2).
TEST_F(ClipValuesFixture, AWigglingClipLayerShakesOnTheFrameItsStepsHold)
{
    constexpr int kWiggle = 16;
    Layer clipLayer;
    Figure a = clipFigure();
    a.location = QPointF(0, 0);
    Figure b = clipFigure();
    b.location = QPointF(10, 0);
    clipLayer.frames[0] = contentKey(a, kWiggle);
    clipLayer.frames[0].tweenStepAmount = 3;
    clipLayer.frames[6] = contentKey(b);
    const double theta = 4.0 / 6.0 * 2.0 * std::numbers::pi * 4.0;
    const QPointF shake(10.0 * std::sin(theta) + 4.0 * std::sin(2.1 * theta + 0.8),
                        6.0 * std::sin(1.3 * theta + 0.5) + 2.5 * std::sin(2.7 * theta + 1.2));
    const QPointF at = d.resolvePoseOnLayer(clipLayer, 4).figures[0].location;
    EXPECT_NEAR(at.x(), 5.0 + shake.x(), 1e-9);
    EXPECT_NEAR(at.y(), shake.y(), 1e-9);
}

// A clip layer's effect clips give its figures their effects at the frame: a glow clip of the
// figure from frame 2 on is in the pose at 3 and out of its range at 1.
TEST_F(ClipValuesFixture, AClipLayersEffectClipsAreResolvedIntoItsPose)
{
    Layer clipLayer;
    clipLayer.frames[0] = contentKey(clipFigure());
    clipLayer.frames[6] = contentKey(clipFigure());
    FxClip glow;
    glow.id = 3;
    glow.scope = FxClipScope::Figure;
    glow.type = FigureFxGlow;
    glow.figure = kClipFigure;
    glow.layer = 0;
    glow.in = 2;
    FigureFx seed;
    seed.type = FigureFxGlow;
    seed.glowStrength = 2.5;
    seedFigureFxProperties(glow, seed);
    clipLayer.fxClips.push_back(glow);
    for (const auto& [frame, inRange] : {std::pair{3, true}, std::pair{1, false}}) {
        SCOPED_TRACE(frame);
        const Frame pose = d.resolvePoseOnLayer(clipLayer, frame);
        ASSERT_EQ(pose.figures.size(), 1u);
        const auto& stack = pose.figures[0].fxStack;
        ASSERT_EQ(stack.size(), 1u);
        EXPECT_EQ(stack[0].type, FigureFxGlow);
        EXPECT_EQ(stack[0].glowStrength, 2.5);
        EXPECT_EQ(stack[0].inRange, inRange);
    }
}

} // namespace
