/*
 * Pins the tween curves to numbers, from preset id to eased progress to the points of a curve
 * drawn on a 1000 by 1000 field. Ids run from 0 (Hold) to 16 (Wiggle), and the tests rely on one
 * rule throughout: an id outside that range is clamped to the nearer end. The evaluators differ in
 * how they treat time: progressAt clamps t to 0..1 first, while stepProgress derives t from an
 * offset in a span and may run past either end. The point lists are checked against progressAt, so
 * a curve's formula and its drawing have to change together.
 */
#include "model/interpolation_options.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace InterpolationOptions;

TEST(InterpolationOptionsTest, LabelsAndClamp)
{
    const QStringList labels = poseInterpolationLabels();
    ASSERT_EQ(labels.size(), 17);
    EXPECT_EQ(labels.first(), "Hold");
    EXPECT_EQ(labels[4], "Ease In and Out");
    EXPECT_EQ(labels[7], "Fast Ease In and Out");
    EXPECT_EQ(labels.last(), "Wiggle");
    EXPECT_EQ(clampTweenType(-1), 0);
    EXPECT_EQ(clampTweenType(17), 16);
    EXPECT_EQ(clampTweenType(9), 9);

    int motionPresets = 0;
    // Runs one id past each end, so an out-of-range id that counted as a preset would raise the
    // total. Ids 9 and 16 are valid tween types yet not motion path presets, so this test is
    // narrower than the clamp range.
    for (int id = -1; id <= 17; ++id)
        motionPresets += isMotionPathInterpolationPreset(id) ? 1 : 0;
    EXPECT_EQ(motionPresets, 12);
    EXPECT_TRUE(isMotionPathInterpolationPreset(8));
    EXPECT_FALSE(isMotionPathInterpolationPreset(9));
    EXPECT_TRUE(isMotionPathInterpolationPreset(13));
    EXPECT_FALSE(isMotionPathInterpolationPreset(16));
}

TEST(InterpolationOptionsTest, EveryPresetRunsFromZeroToOne)
{
    for (int id = 0; id <= 16; ++id) {
        EXPECT_NEAR(progressAt(0.0, id), 0.0, 1e-12) << id;
        // Hold is the one curve that does not arrive: it stays at 0 even at t = 1.
        EXPECT_NEAR(progressAt(1.0, id), id == Hold ? 0.0 : 1.0, 1e-12) << id;
    }
}

TEST(InterpolationOptionsTest, ProgressValues)
{
    struct Case
    {
        int id;
        double t;
        double expected;
    };
    // Stepped floors t to quarters, so 0.25 gives 0.25 but 0.24 gives 0. NaN counts as 0. Id -3
    // clamps to Hold and gives 0, while 40 clamps to Wiggle, which is linear, and gives 0.7.
    const Case cases[] = {
        {EaseInOut, 0.5, 0.5},
        {Stepped, 0.25, 0.25},
        {Stepped, 0.24, 0.0},
        {Telegraph, 0.6, 0.08},
        {EaseIn, 0.5, 0.25},
        {EaseOut, 0.5, 0.75},
        {FastEaseIn, 0.5, 0.125},
        {FastEaseOut, 0.5, 0.875},
        {FastEaseInOut, 0.25, 0.0625},
        {FastEaseInOut, 0.75, 0.9375},
        {BounceOut, 0.5, 7.5625 * std::pow(0.5 - 0.5454545454545454, 2) + 0.75},
        {Linear, 1.5, 1.0},
        {Linear, -1.0, 0.0},
        {Linear, std::nan(""), 0.0},
        {-3, 0.7, 0.0},
        {40, 0.7, 0.7},
        {Wiggle, 0.3, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(progressAt(c.t, c.id), c.expected, 1e-12) << c.id << " at " << c.t;
}

TEST(InterpolationOptionsTest, BackPresetsLeaveTheRange)
{
    double minimum = 1.0;
    double maximum = 0.0;
    for (int i = 0; i <= 100; ++i) {
        minimum = std::min(minimum, progressAt(i / 100.0, BackIn));
        maximum = std::max(maximum, progressAt(i / 100.0, BackOut));
    }
    // The minimum is taken over 101 samples and can miss the true low point slightly, hence the
    // wide tolerance.
    EXPECT_NEAR(minimum, -0.1, 0.01);
    EXPECT_LT(progressAt(0.42, BackIn), 0.0);
    EXPECT_GT(maximum, 1.0);
    for (int i = 0; i <= 200; ++i) {
        const double v = progressAt(i / 200.0, Shake);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
    }
}

TEST(InterpolationOptionsTest, LinearCurvePoints)
{
    // Anchors sit at indexes 0, 3, 6 and 9, with two handles between neighbours. The curve itself
    // runs from index 3 to index 6; the outer points are flat leads that hold the start and end
    // values beyond 0 and 1000.
    const QList<QPointF> expected = {{-40, 0},     {-20, 0},    {-20, 0},     {0, 0},
                                     {330, 330},   {670, 670},  {1000, 1000}, {1020, 1000},
                                     {1020, 1000}, {1040, 1000}};
    const QList<QPointF> points = motionPathInterpolationPoints(Linear);
    ASSERT_EQ(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-9) << i;
    }
    // Wiggle is drawn as Linear, and 99 clamps to Wiggle, so both give the same list.
    EXPECT_EQ(motionPathInterpolationPoints(Wiggle), points);
    EXPECT_EQ(motionPathInterpolationPoints(99), points);
}

TEST(InterpolationOptionsTest, CurveShapes)
{
    const QList<QPointF> hold = motionPathInterpolationPoints(Hold);
    ASSERT_EQ(hold.size(), 10);
    // Hold's trailing lead stays at height 0, where Linear's stays at 1000.
    EXPECT_EQ(hold[7], QPointF(1020, 0));
    EXPECT_EQ(hold[8], QPointF(1020, 0));
    EXPECT_EQ(hold[9], QPointF(1040, 0));
    EXPECT_EQ(motionPathInterpolationPoints(-5), hold);

    const QList<QPointF> stepped = motionPathInterpolationPoints(Stepped);
    // A curve of n anchors takes 3n + 4 points: 3(n - 1) + 1 for itself and 3 for each lead.
    // Stepped has 9 anchors, hence 31; Linear has 2, hence 10.
    ASSERT_EQ(stepped.size(), 3 * 9 + 4);
    EXPECT_EQ(stepped[3], QPointF(0, 0));
    EXPECT_NEAR(stepped[4].x(), 0.35 * 249, 1e-9); // out-handle of the first anchor
    // Each tread ends one unit before its riser, at 249 and then 250, so x still increases from
    // anchor to anchor.
    EXPECT_EQ(stepped[6], QPointF(249, 0));
    EXPECT_EQ(stepped[9], QPointF(250, 250));

    const QList<QPointF> telegraph = motionPathInterpolationPoints(Telegraph);
    // Three anchors, at x = 0, 600 and 1000: 3 * 3 + 4 = 13.
    ASSERT_EQ(telegraph.size(), 13);
    EXPECT_EQ(telegraph[4], QPointF(200, 0));
    EXPECT_EQ(telegraph[5], QPointF(480, 40));
    EXPECT_EQ(telegraph[6], QPointF(600, 80));
    EXPECT_EQ(telegraph[7], QPointF(720, 200));
    EXPECT_EQ(telegraph[8], QPointF(880, 1000));
}

TEST(InterpolationOptionsTest, SampledCurvesPassThroughTheirAnchors)
{
    for (int id : {BounceOut, ElasticOut, Shake}) {
        const QList<QPointF> points = motionPathInterpolationPoints(id);
        ASSERT_GE(points.size(), 10) << id;
        ASSERT_EQ((points.size() - 4) % 3, 0) << id;
        // Steps by three to visit anchors and skip handles; the bounds leave out the end points of
        // both leads.
        for (int i = 3; i < points.size() - 3; i += 3) {
            const double t = points[i].x() / 1000.0;
            EXPECT_NEAR(points[i].y(), 1000.0 * progressAt(t, id), 1e-9) << id;
            // The first anchor is preceded by a lead point, not by an anchor of the curve.
            if (i > 3) {
                EXPECT_GT(points[i].x(), points[i - 3].x()) << id;
            }
        }
        EXPECT_EQ(points[3], QPointF(0, 0)) << id;
        EXPECT_NEAR(points[points.size() - 4].x(), 1000.0, 1e-9) << id;
    }
    // Bounce Out keeps its six break times, so each bounce's floor and crest are anchors.
    const QList<QPointF> bounce = motionPathInterpolationPoints(BounceOut);
    bool hasBreak = false;
    // 4/11 is where the first bounce lands: 7.5625 * (4/11)^2 = 1.
    for (const QPointF& p : bounce)
        hasBreak = hasBreak || std::abs(p.x() - 4000.0 / 11) < 1e-9;
    EXPECT_TRUE(hasBreak);
    // Handles lie a fixed fraction along each chord.
    const QPointF a = bounce[3];
    const QPointF b = bounce[6];
    // The out-handle is measured forward from a and the in-handle back from b. Sampled curves use
    // 0.18 of the chord, where Stepped uses 0.35.
    EXPECT_NEAR(bounce[4].x(), a.x() + 0.18 * (b.x() - a.x()), 1e-9);
    EXPECT_NEAR(bounce[5].y(), b.y() - 0.18 * (b.y() - a.y()), 1e-9);
}

// The progress of an offset in a tween span, for every curve: t = offset / (frames + 1), or 0.5
// for a span without in-betweens. Expected values are the curves of the tween-type table worked
// out by hand (a separate calculation) at t = 0.5, 0.25 and 0.8.
TEST(InterpolationOptionsTest, StepProgressOfEveryCurve)
{
    struct Case
    {
        int id;
        double atHalf;       // frames 0, any offset
        double atQuarter;    // frames 3, offset 1
        double atFourFifths; // frames 4, offset 4
    };
    // For example, Ease In and Out at 0.8 is 1 - 2 * 0.2^2 = 0.92, and Stepped floors 0.8 to 0.75.
    // The Back and Elastic rows go below 0 or above 1 by design of the curve, so results must not
    // be clamped.
    const Case cases[] = {
        {Hold, 0.0, 0.0, 0.0},
        {Linear, 0.5, 0.25, 0.8},
        {EaseIn, 0.25, 0.0625, 0.64},
        {EaseOut, 0.75, 0.4375, 0.96},
        {EaseInOut, 0.5, 0.125, 0.92},
        {FastEaseIn, 0.125, 0.015625, 0.512},
        {FastEaseOut, 0.875, 0.578125, 0.992},
        {FastEaseInOut, 0.5, 0.0625, 0.968},
        {BounceOut, 0.765625, 0.47265625, 0.94},
        {BackOut, 1.0876975, 0.8174096875, 1.04645056},
        {BackIn, -0.0876975, -0.0641365625, 0.29419776},
        {BackInOut, 0.5, -0.09968184375, 1.092555656},
        {ElasticOut, 1.015625, 0.9116116523516816, 1.001953125},
        {Stepped, 0.5, 0.25, 0.75},
        {Telegraph, 0.05555555555555557, 0.013888888888888892, 0.54},
        {Shake, 0.468553118343344, 0.4425019888379087, 0.8064484544903404},
        {Wiggle, 0.5, 0.25, 0.8},
    };
    for (const Case& c : cases) {
        // Offset 7 lies outside an empty span and must still give the midpoint.
        for (int offset : {0, 1, 7})
            EXPECT_NEAR(stepProgress(0, offset, c.id, 1), c.atHalf, 1e-9) << c.id;
        EXPECT_NEAR(stepProgress(3, 1, c.id, 1), c.atQuarter, 1e-9) << c.id;
        EXPECT_NEAR(stepProgress(4, 4, c.id, 1), c.atFourFifths, 1e-9) << c.id;
    }
}

TEST(InterpolationOptionsTest, StepProgressSpansAndSteps)
{
    // Stepped over five in-betweens: t = 1/6 .. 5/6.
    const double stepped[] = {0.0, 0.25, 0.5, 0.5, 0.75};
    // Offsets 3 and 4 give t = 0.5 and 0.667, which both floor to 0.5.
    for (int offset = 1; offset <= 5; ++offset)
        EXPECT_DOUBLE_EQ(stepProgress(5, offset, Stepped, 1), stepped[offset - 1]) << offset;

    // Step 2 holds each pose two frames: offsets 1..5 become 0, 2, 2, 4, 4 of 6.
    const double stepTwo[] = {0.0, 2.0 / 6, 2.0 / 6, 4.0 / 6, 4.0 / 6};
    for (int offset = 1; offset <= 5; ++offset)
        EXPECT_DOUBLE_EQ(stepProgress(5, offset, Linear, 2), stepTwo[offset - 1]) << offset;

    for (int offset = 1; offset <= 5; ++offset) {
        // The offset is rounded down to a multiple of the step, so with step 9 offsets 1 to 5 all
        // become 0.
        EXPECT_DOUBLE_EQ(stepProgress(5, offset, Linear, 9), 0.0) << "a step past the span";
        // A step of 1 or less leaves the offset as it is.
        for (int step : {0, 1, -3})
            EXPECT_DOUBLE_EQ(stepProgress(5, offset, Linear, step), offset / 6.0) << step;
    }
    // The curves are not clamped to the span: an offset past it overshoots.
    EXPECT_DOUBLE_EQ(stepProgress(3, 6, Linear, 1), 1.5);
    // Before the span the line continues below 0: -2 / (3 + 1) = -0.5.
    EXPECT_DOUBLE_EQ(stepProgress(3, -2, Linear, 1), -0.5);
    EXPECT_DOUBLE_EQ(progressAt(1.5, Linear), 1.0) << "progressAt alone clamps t";
}

TEST(InterpolationOptionsTest, CurveEndsAndRanges)
{
    EXPECT_EQ(easedProgress(0.0, ElasticOut), 0.0);
    // Compared exactly: the decaying sine that fits the table's values is still 1/2048 above 1 at
    // t = 1, so the end has to be exact in its own right.
    EXPECT_EQ(easedProgress(1.0, ElasticOut), 1.0);
    double elasticPeak = 0.0;
    double backInLow = 1.0;
    double backOutHigh = 0.0;
    // Ten times finer than the earlier scan of the Back curves, which allows the tighter
    // tolerances below.
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        elasticPeak = std::max(elasticPeak, easedProgress(t, ElasticOut));
        backInLow = std::min(backInLow, easedProgress(t, BackIn));
        backOutHigh = std::max(backOutHigh, easedProgress(t, BackOut));
        const double shake = easedProgress(t, Shake);
        EXPECT_GE(shake, 0.0);
        EXPECT_LE(shake, 1.0);
    }
    EXPECT_NEAR(elasticPeak, 1.373, 0.01);
    EXPECT_NEAR(backInLow, -0.1, 0.005);
    EXPECT_NEAR(backOutHigh, 1.1, 0.005);
}

// One rule for a type out of range, wherever a curve is evaluated: it is clamped as the
// tween-type combo boxes clamp it, so a negative type holds and one above Wiggle is linear.
TEST(InterpolationOptionsTest, TypesOutOfRangeClampLikeTheComboBoxes)
{
    // Times inside the span, because at t = 0 a held and a linear curve are both 0 and could not
    // be told apart.
    for (double t : {0.25, 0.5, 0.8}) {
        EXPECT_EQ(easedProgress(t, -1), 0.0);
        EXPECT_EQ(progressAt(t, -1), 0.0);
        EXPECT_DOUBLE_EQ(easedProgress(t, Wiggle), t);
        EXPECT_DOUBLE_EQ(easedProgress(t, 17), t);
        EXPECT_DOUBLE_EQ(progressAt(t, 17), t);
    }
}
