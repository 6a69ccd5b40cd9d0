// Mouth tracking: contours in the mouth frame, the face faceSignals, the cartoon amounts and who
// owns the mouth.
#include "motion_drive_fakes.h"

#include "model/figure.h"
#include "motion/motion_binding.h"
#include "motion/motion_drive.h"
#include "motion/mouth_tracking.h"

#include <gtest/gtest.h>

using namespace vkmotiondrive;

namespace {

// Blendshape scores and filter channels are looked up by QString, so the tests build every such
// key through this one helper.
QString ms(const char* text)
{
    return QString::fromLatin1(text);
}

// Eight points: corners (0, 0) and (100, 0), three points above at -height and three below.
std::vector<QPointF> tallMouth(double height)
{
    // The order matters: index 0 is one corner, 1 to 3 run along the upper lip, 4 is the other
    // corner and 5 to 7 come back along the lower lip. Normalizing measures the mouth from point 0
    // to point 4. The height is counted from the corner line to one lip, so tallMouth(40) spans 80
    // px in all.
    return {{0, 0},   {25, -height}, {50, -height}, {75, -height},
            {100, 0}, {75, height},  {50, height},  {25, height}};
}

// An inner contour in the mouth frame: n points, height `gap`, centred on y = 0.
std::vector<QPointF> innerOfGap(double gap, int n = 8)
{
    // ellipseContour takes radii, hence the halved gap. With n = 8, points 2 and 6 lie exactly at
    // the top and bottom, so the contour really is `gap` high; an n that is not a multiple of four
    // would miss both extremes and come out lower.
    std::vector<QPointF> points = ellipseContour(n, QPointF(0, 0), 20, gap / 2.0);
    return points;
}

} // namespace

TEST(MouthTracking, NormalizingNeedsEightOuterPointsAndAWidth)
{
    std::vector<QPointF> outer;
    std::vector<QPointF> inner;
    std::vector<QPointF> seven = ellipseContour(7, QPointF(50, 50), 20, 5);
    // One stale point goes into each output first. The empty checks below then show that a refused
    // call clears both vectors instead of leaving an earlier contour behind.
    outer.push_back(QPointF(1, 1));
    inner.push_back(QPointF(1, 1));
    EXPECT_FALSE(normalizeMouthContour(seven, seven, outer, inner, nullptr));
    EXPECT_TRUE(outer.empty());
    EXPECT_TRUE(inner.empty());
    const std::vector<QPointF> eight = ellipseContour(8, QPointF(50, 50), 20, 5);
    EXPECT_TRUE(normalizeMouthContour(eight, eight, outer, inner, nullptr));
    EXPECT_EQ(outer.size(), 8u);
    EXPECT_EQ(inner.size(), 8u);

    // Corners closer than 1e-4 px: no width.
    std::vector<QPointF> pinched = eight;
    // Points 0 and 4 are the corners of an eight-point contour. Moving 4 to within 0.00005 px of 0
    // gives half the smallest accepted width; the 0.0002 px tried next is twice that and passes,
    // even though the other points never moved.
    pinched[4] = pinched[0] + QPointF(0.00005, 0.0);
    EXPECT_FALSE(normalizeMouthContour(pinched, eight, outer, inner, nullptr));
    pinched[4] = pinched[0] + QPointF(0.0002, 0.0);
    EXPECT_TRUE(normalizeMouthContour(pinched, eight, outer, inner, nullptr));
}

TEST(MouthTracking, NormalizedMouthIsCentredLevelAndSeventyTwoWide)
{
    // A mouth tilted by 90 degrees: corners (10, 0) and (10, 40).
    std::vector<QPointF> outer = ellipseContour(8, QPointF(0, 0), 20, 5);
    // Turns (x, y) into (10 - y, 20 + x). The left corner (-20, 0) lands on (10, 0), the right one
    // (20, 0) on (10, 40), and the top (0, -5) on (15, 20).
    for (QPointF& p : outer)
        p = QPointF(10.0 - p.y(), 20.0 + p.x());
    std::vector<QPointF> outOuter, outInner;
    // With no width memory passed, the contour's own width is the divisor: 72 / 40 = 1.8 units per
    // px. The corners therefore end at -36 and 36 and the lip 5 px above them at 9 units.
    ASSERT_TRUE(normalizeMouthContour(outer, {}, outOuter, outInner, nullptr));
    EXPECT_NEAR(outOuter[0].x(), -36.0, 1e-9);
    EXPECT_NEAR(outOuter[0].y(), 0.0, 1e-9);
    EXPECT_NEAR(outOuter[4].x(), 36.0, 1e-9);
    EXPECT_NEAR(outOuter[4].y(), 0.0, 1e-9);
    // The top of the lips (point 2) stays above: 5 px of 40 is 9 units.
    EXPECT_NEAR(outOuter[2].y(), -9.0, 1e-9);
    // Fewer than eight inner points leave the inner contour empty.
    EXPECT_TRUE(outInner.empty());
}

TEST(MouthTracking, TheWidthMemoryJumpsUpAndCreepsDown)
{
    // A memory of 0 means that no width has been seen yet, so the first contour sets it outright
    // to 100 px instead of creeping towards it.
    double scale = 0.0;
    std::vector<QPointF> outer, inner;
    ASSERT_TRUE(
        normalizeMouthContour(ellipseContour(8, QPointF(0, 0), 50, 10), {}, outer, inner, &scale));
    EXPECT_DOUBLE_EQ(scale, 100.0);
    // 10 px narrower: the memory moves 0.02 x 10 = 0.2 px.
    ASSERT_TRUE(
        normalizeMouthContour(ellipseContour(8, QPointF(0, 0), 45, 10), {}, outer, inner, &scale));
    EXPECT_NEAR(scale, 99.8, 1e-9);
    // The scale comes from the remembered 99.8 px and not from the present 90 px, so the result is
    // about 64.9 units wide. Dividing by the present width would give 72 every time and hide the
    // narrowing from whatever reads the contour.
    EXPECT_NEAR(outer[4].x() - outer[0].x(), 90.0 * 72.0 / 99.8, 1e-9);
    EXPECT_LT(outer[4].x() - outer[0].x(), 72.0);
    // Wider: at once.
    ASSERT_TRUE(
        normalizeMouthContour(ellipseContour(8, QPointF(0, 0), 60, 10), {}, outer, inner, &scale));
    EXPECT_DOUBLE_EQ(scale, 120.0);
}

TEST(MouthTracking, ATallMouthIsSquashedIntoThirtyTwo)
{
    // 100 px wide: k = 0.72; 80 px high is 57.6 units, squashed by 32 / 57.6.
    std::vector<QPointF> inner = tallMouth(40.0);
    std::vector<QPointF> outer, innerOut;
    ASSERT_TRUE(normalizeMouthContour(tallMouth(80.0), inner, outer, innerOut, nullptr));
    // The limit holds for the distance from the centre line to either lip: 80 px x 0.72 = 57.6
    // units becomes 32 on each side.
    EXPECT_DOUBLE_EQ(outer[1].y(), -32.0);
    EXPECT_DOUBLE_EQ(outer[6].y(), 32.0);
    // The inner contour gets the factor worked out from the outer one, although its own 28.8 units
    // would fit. Squashing the two by different factors would change how open the mouth looks in
    // proportion to its lips.
    EXPECT_NEAR(innerOut[1].y(), -40.0 * 0.72 * 32.0 / 57.6, 1e-9); // -16
    EXPECT_NEAR(innerOut[1].x(), -25.0 * 0.72, 1e-9);               // x untouched
    // A mouth inside the limit is not squashed.
    ASSERT_TRUE(normalizeMouthContour(tallMouth(40.0), inner, outer, innerOut, nullptr));
    EXPECT_NEAR(outer[1].y(), -28.8, 1e-9);
}

TEST(MouthTracking, TheOpenBaselineStartsAtNineAndFollowsSmallerGaps)
{
    MotionFilter filter;
    const std::vector<QPointF> outer = ellipseContour(8, QPointF(0, 0), 36, 10);
    // First sample: a gap of 21 is 12 over the start of 9.
    EXPECT_FLOAT_EQ(generatedMouthOpen(outer, innerOfGap(21.0), filter), 1.0f);
    EXPECT_DOUBLE_EQ(filter.mouthOpenBaseline, 9.0);
    // A gap below the baseline pulls it half-way down at once.
    EXPECT_FLOAT_EQ(generatedMouthOpen(outer, innerOfGap(5.0), filter), 0.0f);
    EXPECT_NEAR(filter.mouthOpenBaseline, 7.0, 1e-9);
    // A gap a little above: the baseline moves 0.08 of the way.
    generatedMouthOpen(outer, innerOfGap(9.0), filter);
    EXPECT_NEAR(filter.mouthOpenBaseline, 7.0 + 2.0 * 0.08, 1e-9);

    // Without an inner contour the gap is 0.15 of the outer height (20 here: gap 3).
    MotionFilter fallback;
    // Marking the baseline as seen keeps the start value of 9 from replacing the 0 set next.
    // Against 9, a gap of 3 would read as closed and the fallback could not be told from no gap at
    // all.
    fallback.mouthOpenBaselineSeen = true;
    fallback.mouthOpenBaseline = 0.0;
    // The baseline moves first, from 0 to 3 x 0.08 = 0.24, and the opening is taken against the
    // moved value: 2.76 / 6 = 0.46.
    EXPECT_NEAR(generatedMouthOpen(outer, {}, fallback), (3.0 - 3.0 * 0.08) / 6.0, 1e-6);
    // With two outer points there is no gap.
    MotionFilter none;
    none.mouthOpenBaselineSeen = true;
    none.mouthOpenBaseline = 0.0;
    // The two points are 10 apart, so a fallback gap of 1.5 would show as an opening above zero
    // against this baseline of 0. An exact 0 proves that they are not measured.
    EXPECT_FLOAT_EQ(generatedMouthOpen({{0, 0}, {0, 10}}, {}, none), 0.0f);
}

TEST(MouthTracking, SignalsComeFromTheBlendshapes)
{
    MotionFilter filter;
    MouthSignals faceSignals;
    // A leftover value, to show that a sample without scores overwrites the signals with zero.
    faceSignals.jawOpen = 0.7f;
    readMouthSignals(faceSignals, faceSample(), filter);
    const float zeros[] = {
        faceSignals.jawOpen,         faceSignals.mouthSmile,  faceSignals.mouthSmileLeft,
        faceSignals.mouthSmileRight, faceSignals.mouthFrown,  faceSignals.mouthStretch,
        faceSignals.mouthFunnel,     faceSignals.mouthPucker, faceSignals.mouthClose,
        faceSignals.mouthLower,      faceSignals.tongueOut,   faceSignals.mouthPress,
        faceSignals.mouthRollLower};
    for (float v : zeros)
        EXPECT_EQ(v, 0.0f);
    // One channel for each of the thirteen signals listed above; they are stored even when the
    // score is zero.
    EXPECT_EQ(filter.channels.size(), 13u);

    // Frown, stretch, press and lower lip are given on one side only. The absent side counts as 0
    // and the stronger side is taken, so a one-sided score comes through whole.
    const PoseSample sample = faceSample({{ms("jawOpen"), 0.1f},
                                          {ms("mouthSmileLeft"), 0.2f},
                                          {ms("mouthSmileRight"), 0.3f},
                                          {ms("mouthFrownRight"), 0.4f},
                                          {ms("mouthStretchLeft"), 0.5f},
                                          {ms("mouthFunnel"), 0.6f},
                                          {ms("mouthPucker"), 0.65f},
                                          {ms("mouthClose"), 0.1f},
                                          {ms("mouthPressRight"), 0.35f},
                                          {ms("mouthLowerDownLeft"), 0.45f},
                                          {ms("tongueOut"), 0.55f},
                                          {ms("mouthRollLower"), 0.75f}});
    // The channels still hold the zeros of the first call, yet the new scores arrive unchanged:
    // reading the signals stores them without blending.
    readMouthSignals(faceSignals, sample, filter);
    EXPECT_EQ(faceSignals.jawOpen, 0.1f);
    EXPECT_EQ(faceSignals.mouthSmile, 0.3f);
    EXPECT_EQ(faceSignals.mouthSmileLeft, 0.2f);
    EXPECT_EQ(faceSignals.mouthSmileRight, 0.3f);
    EXPECT_EQ(faceSignals.mouthFrown, 0.4f);
    EXPECT_EQ(faceSignals.mouthStretch, 0.5f);
    EXPECT_EQ(faceSignals.mouthFunnel, 0.6f);
    EXPECT_EQ(faceSignals.mouthPucker, 0.65f);
    EXPECT_EQ(faceSignals.mouthClose, 0.35f); // the press counts as closing
    EXPECT_EQ(faceSignals.mouthLower, 0.45f);
    EXPECT_EQ(faceSignals.tongueOut, 0.55f);
    EXPECT_EQ(faceSignals.mouthPress, 0.35f);
    EXPECT_EQ(faceSignals.mouthRollLower, 0.75f);
    EXPECT_EQ(filter.channels.at(ms("mouthClose")), 0.35f);
    EXPECT_EQ(filter.channels.at(ms("mouthSmile")), 0.3f);
}

TEST(MouthTracking, WithoutBlendshapesTheContoursAloneShapeTheMouth)
{
    MotionFilter filter;
    // All three baselines are set and marked as seen, so each expected amount follows from the
    // numbers here and not from a start value.
    filter.mouthOpenBaselineSeen = true;
    filter.mouthOpenBaseline = 9.0;
    filter.mouthShapeBaselineSeen = true;
    filter.mouthShapeBaseline = 0.0;
    filter.mouthWidthBaselineSeen = true;
    filter.mouthWidthBaseline = 100.0;
    // Inner contour of 16 points, 12.6 high (3.6 over the baseline: u = 0.6, not resting), the
    // corners 6 below the middle of the upper lip.
    std::vector<QPointF> inner(16, QPointF(0.0, 0.0));
    // Distinct x values keep the sixteen points apart; the heights are then set by index. In
    // sixteen points the corners are 0 and 8, the middle of the upper lip is 4 and that of the
    // lower lip 12.
    for (int i = 0; i < 16; ++i)
        inner[std::size_t(i)].setX(i);
    inner[0].setY(-0.3);
    inner[8].setY(-0.3);
    inner[4].setY(-6.3);
    inner[12].setY(6.3);
    // Outer contour 117 px wide against a resting 100: e = (0.17 - 0.06) / 0.22 = 0.5.
    PoseSample sample = faceSample();
    sample.outerLips = ellipseContour(8, QPointF(100, 100), 58.5, 10);
    // The width is judged on the sample's lips in pixels, because the normalized outer contour is
    // 72 wide here whatever the face does. Opening and corner droop come from the normalized
    // contours. Alpha 1 keeps smoothing out of the figures.
    const MouthPose pose =
        trackCartoonMouth(sample, ellipseContour(8, QPointF(0, 0), 36, 10), inner, filter, 1.0);
    const double u = 0.6;
    // Opening damps the frown: 1 x (1 - 1.5 x 0.6) = 0.1. A frown is a negative smile, so the pose
    // holds -0.1.
    const double f = 1.0 * (1.0 - 1.5 * u); // (6 - 0 - 1) / 5 clamped to 1
    EXPECT_NEAR(pose.open, u, 1e-6);
    EXPECT_NEAR(pose.smile, -f, 1e-6);
    EXPECT_NEAR(pose.wide, 0.5, 1e-6);
    EXPECT_EQ(pose.round, 0.0);
    EXPECT_EQ(pose.smirk, 0.0);
    EXPECT_EQ(pose.tongue, 0.0);
    EXPECT_EQ(pose.press, 0.0);
    EXPECT_EQ(pose.lowerLip, 0.0);
    // Not resting: no baseline moved.
    EXPECT_DOUBLE_EQ(filter.mouthOpenBaseline, 9.0);
    EXPECT_DOUBLE_EQ(filter.mouthShapeBaseline, 0.0);
    EXPECT_DOUBLE_EQ(filter.mouthWidthBaseline, 100.0);
    EXPECT_FLOAT_EQ(filter.channels.at(ms("cartoonOpen")), float(u));
}

TEST(MouthTracking, CartoonAmountsAreSmoothedUnderTheirNames)
{
    const auto tongue = [](float score) { return faceSample({{ms("tongueOut"), score}}); };
    // A fresh filter returns the unsmoothed amounts whatever the alpha.
    MotionFilter fresh;
    // Full tongue at a score of 0.5 shows the gain before smoothing. Blending with an assumed zero
    // would have given 0.5 here.
    EXPECT_DOUBLE_EQ(trackCartoonMouth(tongue(0.5f), {}, {}, fresh, 0.5).tongue, 1.0);

    MotionFilter filter;
    EXPECT_DOUBLE_EQ(trackCartoonMouth(tongue(0.0f), {}, {}, filter, 0.5).tongue, 0.0);
    // The first call stored 0, so each step covers half of what is left to 1: 0.5, then 0.75.
    EXPECT_DOUBLE_EQ(trackCartoonMouth(tongue(0.5f), {}, {}, filter, 0.5).tongue, 0.5);
    EXPECT_DOUBLE_EQ(trackCartoonMouth(tongue(0.5f), {}, {}, filter, 0.5).tongue, 0.75);
    EXPECT_FLOAT_EQ(filter.channels.at(ms("cartoonTongue")), 0.75f);
    // Alpha 1: no smoothing.
    EXPECT_DOUBLE_EQ(trackCartoonMouth(tongue(0.0f), {}, {}, filter, 1.0).tongue, 0.0);
}

TEST(MouthTracking, TheBlendshapeOnlyPose)
{
    const PoseSample sample = faceSample({{ms("jawOpen"), 0.5f},
                                          {ms("mouthSmileLeft"), 0.5f},
                                          {ms("mouthSmileRight"), 0.2f},
                                          {ms("mouthPucker"), 0.3f},
                                          {ms("mouthStretchRight"), 0.14f},
                                          {ms("mouthPressLeft"), 0.19f}});
    // The opening comes to 0.315 / 0.55, about 0.573. The floor of 0 has no effect on it.
    const MouthPose pose = cameraMouthPose(sample, 0.0f);
    // W = 0.5 x 1.15 - 0.19 (the press closes): O = (0.385 - 0.07) / 0.55.
    EXPECT_NEAR(pose.open, (0.5 * 1.15 - 0.19 - 0.07) / 0.55, 1e-6);
    // The stronger side, 0.5, times 1.7. The smirk takes the difference of the sides, 0.5 - 0.2 =
    // 0.3, times the same factor.
    EXPECT_NEAR(pose.smile, 0.85, 1e-6);
    EXPECT_NEAR(pose.smirk, 0.3 * 1.7, 1e-6);
    EXPECT_NEAR(pose.round, 0.54, 1e-6);
    EXPECT_NEAR(pose.wide, 0.5, 1e-6);
    EXPECT_EQ(pose.press, 0.0); // opened past 0.4: damped away
    // The floor holds the mouth open.
    EXPECT_DOUBLE_EQ(cameraMouthPose(faceSample(), 0.3f).open, double(0.3f));
}

TEST(MouthTracking, WhoOwnsTheMouth)
{
    MouthSetup openClosedFrames;
    openClosedFrames.configured = true;
    openClosedFrames.kind = MouthSetupKind::Cues;
    openClosedFrames.shapeSet = MouthShapeSet::OpenClosed;
    MouthSetup morph;
    morph.configured = true;
    morph.kind = MouthSetupKind::Morph;
    morph.morphChannel = ms("mouth");
    MouthSetup morphWithoutChannel = morph;
    morphWithoutChannel.morphChannel.clear();
    const MouthSetup none;

    // One row of the ownership table. A mouth of -1 means that no segment is bound and an open
    // button of 0 that no control is; the other flags add entries to the binding in the loop
    // below.
    struct Case
    {
        const char* what;
        int mouth;
        int openButton;
        bool lips, openClosed;
        bool button, key, frameKey;
        MouthSetup setup;
        bool owned;
    };
    // The rows run in the order of the decision. No mouth segment ends it at once, and lip
    // tracking answers before any key is looked at. After that a morph with a channel counts mouth
    // buttons and mouth keys but not frame keys, while frames, and a morph without a channel,
    // count frame keys.
    const Case cases[] = {
        {"no mouth segment", -1, 9, true, true, true, true, true, openClosedFrames, false},
        {"open/closed frames with an open button", 3, 9, false, false, false, false, false,
         openClosedFrames, true},
        {"lips with an open button, no open/closed", 3, 9, true, false, true, true, true, morph,
         false},
        {"lips with an open button in open/closed", 3, 9, true, true, false, false, false, none,
         true},
        {"lips without a button", 3, 0, true, true, true, true, true, morph, false},
        {"nothing bound", 3, 0, false, false, false, false, false, morph, false},
        {"a morph with a mouth button", 3, 0, false, false, true, false, false, morph, true},
        {"a morph with a mouth key", 3, 0, false, false, false, true, false, morph, true},
        {"a morph with frame keys only", 3, 0, false, false, false, false, true, morph, false},
        {"a channel-less morph with frame keys", 3, 0, false, false, false, false, true,
         morphWithoutChannel, true},
        {"frames with frame keys", 3, 0, false, false, false, false, true, none, true},
        {"frames with a mouth key", 3, 0, false, false, false, true, false, none, false},
        {"an open button on a morph goes on to the keys", 3, 9, false, false, false, true, false,
         morph, true},
    };
    for (const Case& c : cases) {
        FakeDriveContext context;
        context.setup = c.setup;
        // Declared after the context, so it is destroyed first, while the context it points to
        // still exists.
        const ScopedMotionDriveContext scope(&context);
        MotionBinding binding;
        binding.mouth = c.mouth;
        binding.mouthOpenButton = c.openButton;
        binding.mouthLips = c.lips;
        binding.mouthOpenClosed = c.openClosed;
        // The list is never empty, so a check of its size alone would make "nothing bound" come
        // out as owned. The entry's control has to be looked at.
        if (c.button)
            binding.mouthButtons.push_back({0.5, 10});
        else
            binding.mouthButtons.push_back({0.5, 0}); // an entry without a control
        if (c.key)
            binding.mouthKeys.push_back({0.5, Qt::Key_M});
        if (c.frameKey)
            binding.frameKeys.push_back({1, Qt::Key_1});
        // The figure is blank in every row: the mouth setup comes from the installed context. The
        // row's text is printed on failure, since the loop carries on.
        EXPECT_EQ(mouthOwnedByController(binding, Figure()), c.owned) << c.what;
    }
}
