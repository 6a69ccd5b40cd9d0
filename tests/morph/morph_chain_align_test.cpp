// Keeping span-indexed morph deltas in step with a stroke whose spans change: reorienting chains,
// planning splits by arc length, and splitting a stroke's span together with every stored delta.
#include "morph/morph_chain_align.h"

#include "geometry/stroke_model.h"
#include "model/frame.h"
#include "morph/morph_delta.h"
#include "morph/morph_target_apply.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A straight span from a to b with its handles at the thirds, so that its parameter runs
// evenly along its length.
ThickCubic alignLine(const QPointF& a, const QPointF& b)
{
    // The pressures are left at the type's defaults, so chains built from these lines differ in
    // geometry alone.
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = b - (b - a) / 3.0;
    c.p3 = b;
    return c;
}

// Gives one span fewer than there are points, and an empty chain for none or one. A repeated point
// makes a span of no length, which several tests below rely on. The bound is written i + 1 <
// size() because size() - 1 would wrap round on an empty list.
std::vector<ThickCubic> alignPolyline(const std::vector<QPointF>& points)
{
    std::vector<ThickCubic> chain;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        chain.push_back(alignLine(points[i], points[i + 1]));
    return chain;
}

// Span k starts at (k, 0) and carries k in its pressures, so a reordered chain is readable.
std::vector<ThickCubic> alignNumberedChain(int n)
{
    std::vector<ThickCubic> chain;
    for (int k = 0; k < n; ++k) {
        ThickCubic c = alignLine(QPointF(k, 0), QPointF(k + 1, 0));
        // The number sits in pressure0 alone and alignOrderOf reads it back from there. That works
        // for rotated chains but not for reversed ones, where pressure0 takes over the value of
        // pressure1.
        c.pressure0 = k;
        chain.push_back(c);
    }
    return chain;
}

// The numbers are small whole values held exactly in a double, so the cast loses nothing.
std::vector<int> alignOrderOf(const std::vector<ThickCubic>& chain)
{
    std::vector<int> order;
    for (const ThickCubic& c : chain)
        order.push_back(int(c.pressure0));
    return order;
}

void expectNearPoint(const QPointF& got, const QPointF& want, double tolerance = 1e-9)
{
    EXPECT_NEAR(got.x(), want.x(), tolerance);
    EXPECT_NEAR(got.y(), want.y(), tolerance);
}

// Compares geometry and pressures but not the corner flags. A failed ASSERT_EQ on the sizes leaves
// this helper alone, which keeps the loop from reading past the shorter chain; the calling test
// carries on.
void expectSameSpans(const std::vector<ThickCubic>& got, const std::vector<ThickCubic>& want,
                     double tolerance = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "span " << k);
        expectNearPoint(got[k].p0, want[k].p0, tolerance);
        expectNearPoint(got[k].cp1, want[k].cp1, tolerance);
        expectNearPoint(got[k].cp2, want[k].cp2, tolerance);
        expectNearPoint(got[k].p3, want[k].p3, tolerance);
        EXPECT_NEAR(got[k].pressure0, want[k].pressure0, tolerance);
        EXPECT_NEAR(got[k].pressureCp1, want[k].pressureCp1, tolerance);
        EXPECT_NEAR(got[k].pressureCp2, want[k].pressureCp2, tolerance);
        EXPECT_NEAR(got[k].pressure1, want[k].pressure1, tolerance);
    }
}

// ---- a stroke on figure 1, segment 2, with stops holding deltas for it ----

// Four curved spans with varied pressures.
DrawingStroke alignCurvedStroke()
{
    DrawingStroke stroke;
    stroke.id = QStringLiteral("k");
    // Five anchors for four spans: span k runs from anchor k to anchor k + 1, so neighbouring
    // spans share a point exactly.
    const QPointF anchors[] = {{0, 0}, {20, 10}, {45, 0}, {60, 25}, {40, 50}};
    for (int k = 0; k < 4; ++k) {
        ThickCubic c;
        c.p0 = anchors[k];
        c.p3 = anchors[k + 1];
        // The handle offsets depend on k, so no two spans have the same shape and a split applied
        // to the wrong one is noticed.
        c.cp1 = c.p0 + QPointF(6, 9 - 3 * k);
        c.cp2 = c.p3 + QPointF(-4 + k, -7);
        // The pressure runs on across the joints: span 0 ends at 0.6 + 0.1 * 0 = 0.6 and span 1
        // starts at 0.5 + 0.1 * 1 = 0.6.
        c.pressure0 = 0.5 + 0.1 * k;
        c.pressureCp1 = 0.8;
        c.pressureCp2 = 1.2 - 0.1 * k;
        c.pressure1 = 0.6 + 0.1 * k;
        stroke.curves.push_back(c);
    }
    // One hole, a closed triangle of three straight spans. Its count differs from the four outer
    // spans, so mixing up the two chains shows in the sizes.
    stroke.holeContours = {alignPolyline({{10, 10}, {20, 10}, {20, 20}, {10, 10}})};
    return stroke;
}

// Values vary with k, so a delta that ends up on another span gives a different shape. The p3
// delta of one span does not match the p0 delta of the next, for example (-1.5, 0) on span 0
// against (2, -2) on span 1, so tests must not assume that shaped spans still meet.
MorphCubicDelta alignSomeDelta(int k)
{
    MorphCubicDelta d;
    d.p0 = QPointF(1.0 + k, -2.0);
    d.p3 = QPointF(-1.5, 0.5 * k);
    d.cp1Angle = 0.3 - 0.1 * k;
    d.cp1Length = 2.0;
    d.cp2Angle = -0.2;
    d.cp2Length = -1.0 + k;
    d.pressure0 = 0.1;
    d.pressure1 = -0.2;
    d.pressureCp1 = 0.05 * k;
    return d;
}

// Wraps one stroke delta in the smallest target that can hold it. The two ids decide whether the
// target concerns the stroke under test, which sits on figure 1, segment 2.
MorphTarget alignTargetFor(int figureId, int segmentId, const MorphStrokeDelta& k)
{
    MorphSegmentDelta s;
    s.id = segmentId;
    s.strokes.push_back(k);
    MorphFigureDelta f;
    f.id = figureId;
    f.segments.push_back(s);
    MorphTarget t;
    t.figures.push_back(f);
    return t;
}

// The number of deltas and the span count they claim to be for are separate arguments, so a test
// can build an empty list that still records a count, as alignStrokeDelta(0, 4) does.
MorphStrokeDelta alignStrokeDelta(int spans, int cubicCount)
{
    MorphStrokeDelta k;
    k.id = QStringLiteral("k");
    k.cubicCount = cubicCount;
    for (int i = 0; i < spans; ++i)
        k.cubics.push_back(alignSomeDelta(i));
    return k;
}

// Expects a stop built by alignTargetFor, as it reads the first entry at each level unchecked. The
// result refers into the stop, so the tests fetch it after the split instead of holding it across
// one.
const MorphStrokeDelta& alignDeltaOf(const MorphStop& stop)
{
    return stop.target.figures[0].segments[0].strokes[0];
}

Frame alignFrameOf(const DrawingStroke& stroke)
{
    Figure figure;
    figure.id = 1;
    Segment segment;
    segment.id = 2;
    segment.location = QPointF(10, 0);
    // Takes no arguments and works from the segment itself, so the location has to be set first.
    segment.setLengthAndAngle();
    segment.drawingStrokes.push_back(stroke);
    figure.addSegment(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// The stroke as the stop shows it: the target applied through the drawing.
DrawingStroke alignShaped(const DrawingStroke& stroke, const MorphTarget& target)
{
    // The frame is built afresh from the stroke on each call, so neither the stroke nor the target
    // is altered. The stroke is returned by value because the shaped frame ends with this
    // function.
    const Frame shaped = morphMaterialize(alignFrameOf(stroke), target);
    return shaped.figures[0].segments[0].drawingStrokes[0];
}

} // namespace

// ---- reorientation -----------------------------------------------------------------------------

TEST(MorphReorientChain, RotationIsTakenModuloTheSpanCount)
{
    struct Case
    {
        int rotation;
        std::vector<int> order;
    };
    // The remainder of a negative number is negative in C++: -6 % 4 is -2, which has to be raised
    // by 4 to give a left rotation by 2. The negative cases fail if that step is dropped.
    const Case cases[] = {
        {-1, {3, 0, 1, 2}}, // left by 3
        {5, {1, 2, 3, 0}},  // left by 1
        {4, {0, 1, 2, 3}},  {0, {0, 1, 2, 3}}, {-6, {2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<ThickCubic> chain = alignNumberedChain(4);
        morphReorientChain(chain, c.rotation, false);
        EXPECT_EQ(alignOrderOf(chain), c.order) << "rotation " << c.rotation;
    }
    // With no spans there is nothing to take the rotation modulo of; a remainder by zero would be
    // undefined, so an empty chain has to be handled before it.
    std::vector<ThickCubic> empty;
    morphReorientChain(empty, 3, true);
    EXPECT_TRUE(empty.empty());
}

TEST(MorphReorientChain, ReversalRunsEachSpanBackwardsBeforeRotating)
{
    std::vector<ThickCubic> chain;
    for (int k = 0; k < 3; ++k) {
        ThickCubic c;
        c.p0 = QPointF(10 * k, 0);
        c.cp1 = QPointF(10 * k + 2, 3);
        c.cp2 = QPointF(10 * k + 7, -3);
        c.p3 = QPointF(10 * k + 10, 0);
        // Each pressure field has its own range of values, 1 to 3, 10 to 12, 20 to 22 and 30 to
        // 32, so any two that are exchanged wrongly can be told apart.
        c.pressure0 = 1 + k;
        c.pressureCp1 = 10 + k;
        c.pressureCp2 = 20 + k;
        c.pressure1 = 30 + k;
        // Just one corner in the chain, at the start of the middle span. After reversal it must be
        // found at that span's end.
        c.cornerP0 = k == 1;
        c.cornerP3 = false;
        chain.push_back(c);
    }
    // The expected reversal, written out independently of the code under test. It exchanges values
    // and computes none, which is why the chains below can be compared with exact equality.
    const auto backwards = [](const ThickCubic& c) {
        ThickCubic r;
        r.p0 = c.p3;
        r.cp1 = c.cp2;
        r.cp2 = c.cp1;
        r.p3 = c.p0;
        r.pressure0 = c.pressure1;
        r.pressureCp1 = c.pressureCp2;
        r.pressureCp2 = c.pressureCp1;
        r.pressure1 = c.pressure0;
        r.cornerP0 = c.cornerP3;
        r.cornerP3 = c.cornerP0;
        return r;
    };
    const ThickCubic a = backwards(chain[0]), b = backwards(chain[1]), c = backwards(chain[2]);
    ASSERT_TRUE(b.cornerP3 && !b.cornerP0);

    std::vector<ThickCubic> reversed = chain;
    morphReorientChain(reversed, 0, true);
    EXPECT_EQ(reversed, (std::vector<ThickCubic>{c, b, a}));

    // The order of the two steps matters. Reversing gives c, b, a and rotating left by 1 then
    // gives b, a, c; rotating first and reversing afterwards would give a, c, b.
    std::vector<ThickCubic> turned = chain;
    morphReorientChain(turned, 1, true);
    EXPECT_EQ(turned, (std::vector<ThickCubic>{b, a, c}));
}

// ---- orientation search -----------------------------------------------------------------------

TEST(MorphPlanChainAlignment, ClosedSquareDrawnTheOtherWayFromAnotherCorner)
{
    // Base counter-clockwise from (0, 0); live clockwise from (10, 10).
    const std::vector<ThickCubic> base =
        alignPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    std::vector<ThickCubic> live = alignPolyline({{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}});
    // The lists start with an entry for a span that does not exist, so the checks for empty lists
    // below prove that old contents are thrown away even when no split is needed.
    std::vector<MorphChainSplit> baseSplits{{7, 0.5}}, liveSplits{{7, 0.5}};
    int rotation = -1;
    bool reversed = false;
    ASSERT_TRUE(morphPlanChainAlignment(base, live, true, true, baseSplits, liveSplits, rotation,
                                        reversed));
    // Reversed, the live square runs (10,10) (0,10) (0,0) (10,0): (0,0) starts its third span.
    EXPECT_TRUE(reversed);
    EXPECT_EQ(rotation, 2);
    EXPECT_TRUE(baseSplits.empty());
    EXPECT_TRUE(liveSplits.empty());
    // Carries out the plan, which shows that the planner and morphReorientChain agree on the
    // order: reverse first, then rotate left by the planned count.
    morphReorientChain(live, rotation, reversed);
    expectSameSpans(live, base);
}

TEST(MorphPlanChainAlignment, EqualCostsGoToForwardThenToTheLowerRotation)
{
    struct Case
    {
        const char* name;
        std::vector<ThickCubic> base, live;
        int rotation;
    };
    // Out and back along one line: forward and reversed unrotated candidates both lie on the
    // base.
    const std::vector<ThickCubic> outAndBack = alignPolyline({{0, 0}, {10, 0}, {0, 0}});
    // A square run twice: rotations 1 and 5 both fit a base that starts one corner later, the
    // reversed ones run the wrong way round.
    const std::vector<ThickCubic> twice = alignPolyline(
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    std::vector<ThickCubic> twiceFromSecondCorner = twice;
    // One corner later in a square of four spans run twice: a left rotation of the live chain by 1
    // matches it, and so does 1 + 4 = 5.
    morphReorientChain(twiceFromSecondCorner, 1, false);
    // Every point in one place: every candidate costs the same.
    const std::vector<ThickCubic> dot = alignPolyline({{3, 3}, {3, 3}, {3, 3}, {3, 3}});
    const Case cases[] = {
        {"forward before reversed", outAndBack, outAndBack, 0},
        {"lower of two rotations", twiceFromSecondCorner, twice, 1},
        {"all equal", dot, dot, 0},
    };
    // Both outputs start at values that no case expects, so a result that is never written fails
    // here.
    for (const Case& c : cases) {
        std::vector<MorphChainSplit> baseSplits, liveSplits;
        int rotation = -1;
        bool reversed = true;
        morphPlanChainAlignment(c.base, c.live, true, true, baseSplits, liveSplits, rotation,
                                reversed);
        EXPECT_FALSE(reversed) << c.name;
        EXPECT_EQ(rotation, c.rotation) << c.name;
    }
}

TEST(MorphPlanChainAlignment, OpenStrokeDrawnFromTheOtherEnd)
{
    // Base: two spans of 10 along y = 0. Live: drawn from (20, 1) back to (0, 1) in spans of 5,
    // 5 and 10, so planned reversed it has breaks at 0.5 and 0.75, as drawn at 0.25 and 0.5.
    const std::vector<ThickCubic> base = alignPolyline({{0, 0}, {10, 0}, {20, 0}});
    // The lengths 5, 5 and 10 out of 20 put the breaks at 5 / 20 = 0.25 and 10 / 20 = 0.5. Run
    // backwards they come at 10 / 20 = 0.5 and 15 / 20 = 0.75.
    const std::vector<ThickCubic> live = alignPolyline({{20, 1}, {15, 1}, {10, 1}, {0, 1}});
    std::vector<MorphChainSplit> baseSplits, liveSplits;
    // Starts away from 0 because an open stroke has fixed ends and cannot be rotated, so the
    // planner has to write the 0 itself.
    int rotation = 7;
    bool reversed = false;

    ASSERT_TRUE(morphPlanChainAlignment(base, live, false, true, baseSplits, liveSplits, rotation,
                                        reversed));
    // Run backwards, the live ends lie at a distance of 1 from the base's ends; as drawn, they are
    // about 20 away.
    EXPECT_TRUE(reversed);
    EXPECT_EQ(rotation, 0);
    ASSERT_EQ(baseSplits.size(), 1u);
    EXPECT_EQ(baseSplits[0].spanIndex, 1) << "the break at 0.75 falls in the second base span";
    // The second base span covers 0.5 to 1, so the break at 0.75 lies at (0.75 - 0.5) / 0.5 = 0.5
    // of it.
    EXPECT_NEAR(baseSplits[0].parameter, 0.5, 1e-9);
    EXPECT_TRUE(liveSplits.empty());

    // The same chains with reversal not allowed. The lists still hold the first plan, so a size of
    // 1 below also shows that they are replaced and not added to.
    ASSERT_TRUE(morphPlanChainAlignment(base, live, false, false, baseSplits, liveSplits, rotation,
                                        reversed));
    EXPECT_FALSE(reversed);
    EXPECT_EQ(rotation, 0);
    ASSERT_EQ(baseSplits.size(), 1u);
    EXPECT_EQ(baseSplits[0].spanIndex, 0) << "planned as drawn, the break is at 0.25";
    EXPECT_NEAR(baseSplits[0].parameter, 0.5, 1e-9);
}

// ---- split planning ---------------------------------------------------------------------------

TEST(MorphPlanChainAlignment, TwoBaseSpansAgainstFourEqualLiveSpans)
{
    const std::vector<ThickCubic> base = alignPolyline({{0, 0}, {10, 0}, {20, 0}});
    const std::vector<ThickCubic> live = alignPolyline({{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}});
    std::vector<MorphChainSplit> baseSplits, liveSplits;
    int rotation = 0;
    bool reversed = false;
    ASSERT_TRUE(morphPlanChainAlignment(base, live, false, false, baseSplits, liveSplits, rotation,
                                        reversed));
    // The live breaks are at 0.25, 0.5 and 0.75 and the base has just the one at 0.5, so it needs
    // one split in the middle of each span.
    ASSERT_EQ(baseSplits.size(), 2u);
    // Later spans come first because a split moves the index of everything behind it: splitting
    // span 0 first would turn span 1 into span 2 and the next entry would hit the wrong span.
    EXPECT_EQ(baseSplits[0].spanIndex, 1) << "span 1 before span 0";
    EXPECT_EQ(baseSplits[1].spanIndex, 0);
    EXPECT_NEAR(baseSplits[0].parameter, 0.5, 1e-9);
    EXPECT_NEAR(baseSplits[1].parameter, 0.5, 1e-9);
    EXPECT_TRUE(liveSplits.empty());
}

TEST(MorphPlanChainAlignment, FailsWithEmptyListsWhenCountsStillDiffer)
{
    // The base's second span has no length: its fractions are 0, 1, 1, so it lacks the live
    // break at 0.5 and gains one split, while the live chain needs none: 3 against 2.
    const std::vector<ThickCubic> base = alignPolyline({{0, 0}, {20, 0}, {20, 0}});
    const std::vector<ThickCubic> live = alignPolyline({{0, 0}, {10, 0}, {20, 0}});
    std::vector<MorphChainSplit> baseSplits, liveSplits;
    int rotation = 0;
    bool reversed = false;
    EXPECT_FALSE(morphPlanChainAlignment(base, live, false, false, baseSplits, liveSplits, rotation,
                                         reversed));
    // The planned base split must not survive the failure, otherwise a caller could apply half of
    // a plan that does not make the counts equal.
    EXPECT_TRUE(baseSplits.empty());
    EXPECT_TRUE(liveSplits.empty());

    // An empty chain on either side has nothing to be matched with, so planning fails whichever of
    // the two it is.
    EXPECT_FALSE(
        morphPlanChainAlignment({}, live, false, true, baseSplits, liveSplits, rotation, reversed));
    EXPECT_FALSE(
        morphPlanChainAlignment(base, {}, false, true, baseSplits, liveSplits, rotation, reversed));
}

TEST(MorphPlanChainSplits, BreaksThatNeedNoSplit)
{
    const std::vector<ThickCubic> line = {alignLine({0, 0}, {10, 0})};
    const std::vector<ThickCubic> two = alignPolyline({{0, 0}, {10, 0}, {20, 0}});
    const std::vector<ThickCubic> point = alignPolyline({{4, 4}, {4, 4}, {4, 4}});
    struct Case
    {
        const char* name;
        const std::vector<ThickCubic>& chain;
        std::vector<double> other;
        double tolerance;
        std::vector<MorphChainSplit> splits;
    };
    // For two equal spans, 0.55 lies 0.05 from the break at 0.5: a tolerance of 0.1 accepts that,
    // while 0.04 asks for a split at (0.55 - 0.5) / 0.5 = 0.1 of span 1. In the cases near an end,
    // 1e-8 is outside the tolerance of 1e-9 and still gives no split, so the parameter has a limit
    // of its own. In the last case 0.9, 0.7, 0.3 and 0.1 become 0.8 and 0.4 of span 1, then 0.6
    // and 0.2 of span 0.
    const Case cases[] = {
        {"within the tolerance of a break", two, {0.0, 0.55, 1.0}, 0.1, {}},
        {"just outside it", two, {0.0, 0.55, 1.0}, 0.04, {{1, 0.1}}},
        {"a chain of no length", point, {0.25}, 0.01, {}},
        {"parameter too close to the start", line, {1e-8}, 1e-9, {}},
        {"parameter too close to the end", line, {1.0 - 1e-8}, 1e-9, {}},
        {"an ordinary one", line, {0.3}, 1e-9, {{0, 0.3}}},
        {"sorted by span, then parameter, descending",
         two,
         {0.1, 0.7, 0.3, 0.9},
         0.01,
         {{1, 0.8}, {1, 0.4}, {0, 0.6}, {0, 0.2}}},
    };
    for (const Case& c : cases) {
        const std::vector<MorphChainSplit> got =
            morphPlanChainSplits(c.chain, morphChainArcFractions(c.chain), c.other, c.tolerance);
        // Has to stop the test on a wrong count, because the loop below indexes the expected list
        // by the size of the result.
        ASSERT_EQ(got.size(), c.splits.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].spanIndex, c.splits[i].spanIndex) << c.name;
            EXPECT_NEAR(got[i].parameter, c.splits[i].parameter, 1e-9) << c.name;
        }
    }
}

TEST(MorphChainArcFractions, CumulativeLengthsEndingAtExactlyOne)
{
    // Spans of length 5, 6 and 10, together 21, so the inner breaks are at 5 / 21 and (5 + 6) /
    // 21. The two ends are compared exactly, the inner values with room for rounding.
    const std::vector<ThickCubic> chain = alignPolyline({{0, 0}, {3, 4}, {3, 10}, {13, 10}});
    const std::vector<double> f = morphChainArcFractions(chain);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_NEAR(f[1], 5.0 / 21.0, 1e-12);
    EXPECT_NEAR(f[2], 11.0 / 21.0, 1e-12);
    EXPECT_EQ(f[3], 1.0);
    EXPECT_NEAR(thickCubicArcLength(chain[0]), 5.0, 1e-12);

    // With a total length of zero there is nothing to divide by, so the breaks are spread evenly
    // by span index: k / 3 for three spans.
    const std::vector<double> still =
        morphChainArcFractions(alignPolyline({{1, 1}, {1, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(still, (std::vector<double>{0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}));

    // A quarter circle of radius 10 drawn with the usual handle length: about 5 pi.
    ThickCubic arc;
    const double h = 10.0 * 0.5522847498;
    arc.p0 = QPointF(10, 0);
    arc.cp1 = QPointF(10, h);
    arc.cp2 = QPointF(h, 10);
    arc.p3 = QPointF(0, 10);
    // About 15.71. The tolerance is much wider than for straight spans because a cubic only comes
    // close to a circle.
    EXPECT_NEAR(thickCubicArcLength(arc), 5.0 * M_PI, 0.01);
}

// ---- applying planned splits -------------------------------------------------------------------

TEST(MorphApplyChainSplits, TwoSplitsOfOneSpanLandWherePlanned)
{
    // One span of 120 against live spans of 30, 60 and 30: the base needs breaks at 0.25 and
    // 0.75 of its only span, that is at x = 30 and x = 90.
    std::vector<ThickCubic> base = {alignLine({0, 0}, {120, 0})};
    const std::vector<ThickCubic> live = alignPolyline({{0, 0}, {30, 0}, {90, 0}, {120, 0}});
    std::vector<MorphChainSplit> baseSplits, liveSplits;
    int rotation = 0;
    bool reversed = false;
    ASSERT_TRUE(morphPlanChainAlignment(base, live, false, false, baseSplits, liveSplits, rotation,
                                        reversed));
    ASSERT_EQ(baseSplits.size(), 2u);
    EXPECT_NEAR(baseSplits[0].parameter, 0.75, 1e-9);
    EXPECT_NEAR(baseSplits[1].parameter, 0.25, 1e-9);

    // The split at 0.75 comes first and leaves 0 to 90 as the front piece. The break at 0.25 of
    // the original is then 0.25 / 0.75 = 1/3 of that piece, which is x = 30; applied unscaled it
    // would land at 0.25 * 90 = 22.5.
    ASSERT_TRUE(morphApplyChainSplits(base, baseSplits));
    ASSERT_EQ(base.size(), 3u);
    expectNearPoint(base[0].p3, QPointF(30, 0));
    expectNearPoint(base[1].p3, QPointF(90, 0));
    // A piece of an evenly parametrised line again has its handles at its thirds, so the split
    // base can be compared with the live lines handle by handle.
    expectSameSpans(base, live);
}

TEST(MorphApplyStrokeSplits, SplitsLandWherePlannedAndEveryStopKeepsItsShape)
{
    DrawingStroke stroke = alignCurvedStroke();
    const DrawingStroke original = stroke;
    std::vector<MorphChannel> channels(1);
    channels[0].name = QStringLiteral("Smile");
    channels[0].stops.push_back({1.0, alignTargetFor(1, 2, alignStrokeDelta(4, 4))});
    // Taken before the split, since both the stroke and the stored deltas are about to change and
    // this shape is what they must still add up to.
    const DrawingStroke shapedBefore = alignShaped(stroke, channels[0].stops[0].target);

    // Three of the splits fall in one span and are given in descending order. As each is applied
    // to the piece in front of the last one, they act at 0.8, then 0.4 / 0.8 = 0.5, then 0.1 / 0.4
    // = 0.25.
    const std::vector<MorphChainSplit> planned = {{2, 0.8}, {2, 0.4}, {2, 0.1}, {0, 0.5}};
    // The figure and segment ids are followed by -1, which picks the stroke's outer chain; 0 or
    // more picks a hole contour.
    ASSERT_TRUE(morphApplyStrokeSplits(stroke, channels, 1, 2, -1, planned));
    ASSERT_EQ(stroke.curves.size(), 8u);
    // The original span 2 now runs over spans 3..6 with breaks at 0.1, 0.4 and 0.8 of it.
    const ThickCubic& span2 = original.curves[2];
    // The split of span 0 puts one more span in front, so the pieces of span 2 begin at index 3.
    // The breaks are measured against the original curve, with the parameters as planned.
    expectNearPoint(stroke.curves[3].p3, evalThickCubic(span2, 0.1));
    expectNearPoint(stroke.curves[4].p3, evalThickCubic(span2, 0.4));
    expectNearPoint(stroke.curves[5].p3, evalThickCubic(span2, 0.8));
    expectNearPoint(stroke.curves[0].p3, evalThickCubic(original.curves[0], 0.5));

    const MorphStrokeDelta& k = alignDeltaOf(channels[0].stops[0]);
    EXPECT_EQ(k.cubicCount, 8);
    ASSERT_EQ(k.cubics.size(), 8u);
    // The stop's shape split the same way.
    std::vector<ThickCubic> expected = shapedBefore.curves;
    // Splitting the shape directly gives the yardstick: shaping the split stroke must lead to the
    // same curves as splitting the shaped stroke. The tolerance is looser below because the deltas
    // store handles as angles and lengths, which costs some rounding.
    ASSERT_TRUE(morphApplyChainSplits(expected, planned));
    expectSameSpans(alignShaped(stroke, channels[0].stops[0].target).curves, expected, 1e-7);
}

TEST(MorphSplitsAsApplied, LaterSplitsOfOneSpanAreRescaledIntoWhatRemains)
{
    // Within a span each parameter is divided by the one planned before it: 0.25 / 0.75 = 1/3, 0.3
    // / 0.6 = 0.5 and 0.15 / 0.3 = 0.5. The first split of a span has nothing before it, so 0.6 on
    // span 1 is passed on unchanged although span 3 came earlier.
    const std::vector<MorphChainSplit> planned = {
        {3, 0.75}, {3, 0.25}, {1, 0.6}, {1, 0.3}, {1, 0.15}};
    const std::vector<MorphChainSplit> applied = morphSplitsAsApplied(planned);
    ASSERT_EQ(applied.size(), planned.size());
    EXPECT_EQ(applied[0], (MorphChainSplit{3, 0.75}));
    EXPECT_EQ(applied[1].spanIndex, 3);
    EXPECT_NEAR(applied[1].parameter, 1.0 / 3.0, 1e-12);
    EXPECT_EQ(applied[2], (MorphChainSplit{1, 0.6}));
    EXPECT_NEAR(applied[3].parameter, 0.5, 1e-12);
    EXPECT_NEAR(applied[4].parameter, 0.5, 1e-12);
}

// ---- splitting a stroke with its deltas --------------------------------------------------------

TEST(MorphSplitStrokeSpan, EveryMatchingStopKeepsItsShape)
{
    DrawingStroke stroke = alignCurvedStroke();
    const DrawingStroke original = stroke;
    // Changes the thickness and has no span deltas, so a split has nothing to work out for it and
    // just the recorded span count has to follow.
    MorphStrokeDelta countOnly;
    countOnly.id = QStringLiteral("k");
    countOnly.cubicCount = 4;
    countOnly.thickness = 1.0;
    // Has a full list of deltas that change nothing. After the split they are worked out again,
    // and the result must be stored as an empty list and not as five zero entries.
    MorphStrokeDelta allZero = alignStrokeDelta(0, 4);
    allZero.cubics.assign(4, MorphCubicDelta());
    allZero.thickness = 2.0;
    std::vector<MorphChannel> channels(2);
    channels[0].name = QStringLiteral("Smile");
    channels[0].stops = {
        {0.5, alignTargetFor(1, 2, alignStrokeDelta(4, 4))}, // re-derived
        {0.7, alignTargetFor(1, 2, alignStrokeDelta(3, 3))}, // 3 deltas on 4 spans: left alone
        {0.9, alignTargetFor(1, 2, countOnly)},              // only its count follows
        {1.0, alignTargetFor(1, 3, alignStrokeDelta(4, 4))}, // another segment
    };
    channels[1].name = QStringLiteral("Blink");
    channels[1].stops = {{1.0, alignTargetFor(1, 2, allZero)}};
    // Kept for the stops that have to stay exactly as they were, which are compared as a whole
    // below.
    const std::vector<MorphChannel> before = channels;
    const DrawingStroke shapedBefore = alignShaped(stroke, channels[0].stops[0].target);

    // Passed by reference, because the call may move it. Without clamping it has to come back
    // unchanged.
    double t = 0.3;
    ASSERT_TRUE(morphSplitStrokeSpan(stroke, channels, 1, 2, -1, 1, t, false));
    EXPECT_EQ(t, 0.3);
    ASSERT_EQ(stroke.curves.size(), 5u);
    expectNearPoint(stroke.curves[1].p3, evalThickCubic(original.curves[1], 0.3));

    const MorphStrokeDelta& derived = alignDeltaOf(channels[0].stops[0]);
    EXPECT_EQ(derived.cubicCount, 5);
    ASSERT_EQ(derived.cubics.size(), 5u);
    // The recomputed deltas must describe the handles through angle and length alone and leave
    // both offsets at zero.
    for (const MorphCubicDelta& d : derived.cubics) {
        EXPECT_EQ(d.cp1Offset, QPointF());
        EXPECT_EQ(d.cp2Offset, QPointF());
    }
    std::vector<ThickCubic> expected = shapedBefore.curves;
    ASSERT_TRUE(splitThickCubicChainSpanExact(expected, 1, 0.3));
    expectSameSpans(alignShaped(stroke, channels[0].stops[0].target).curves, expected, 1e-7);

    // Three deltas cannot be assigned to four spans, so this stop is neither recomputed nor given
    // a new count.
    EXPECT_EQ(channels[0].stops[1], before[0].stops[1]);
    EXPECT_EQ(alignDeltaOf(channels[0].stops[2]).cubicCount, 5);
    EXPECT_TRUE(alignDeltaOf(channels[0].stops[2]).cubics.empty());
    EXPECT_EQ(channels[0].stops[3], before[0].stops[3]);
    EXPECT_TRUE(alignDeltaOf(channels[1].stops[0]).cubics.empty())
        << "recomputed deltas that are all zero leave the list empty";
    EXPECT_EQ(alignDeltaOf(channels[1].stops[0]).cubicCount, 5);
}

TEST(MorphSplitStrokeSpan, HoleContourSplitsOnlyThatContoursDeltas)
{
    DrawingStroke stroke = alignCurvedStroke();
    MorphStrokeDelta k = alignStrokeDelta(4, 4);
    // One delta for each of the hole's three spans, next to the four for the outer chain.
    k.holes = {{alignSomeDelta(0), alignSomeDelta(1), alignSomeDelta(2)}};
    std::vector<MorphChannel> channels(1);
    channels[0].stops = {{1.0, alignTargetFor(1, 2, k)}};
    const DrawingStroke shapedBefore = alignShaped(stroke, channels[0].stops[0].target);

    double t = 0.5;
    // The 0 names the first hole contour and the 2 its last span, so the new span is added at the
    // end of that contour.
    ASSERT_TRUE(morphSplitStrokeSpan(stroke, channels, 1, 2, 0, 2, t, false));
    ASSERT_EQ(stroke.holeContours[0].size(), 4u);
    EXPECT_EQ(stroke.curves.size(), 4u);
    const MorphStrokeDelta& after = alignDeltaOf(channels[0].stops[0]);
    // The count covers the outer chain alone. Raising it for a hole split would put it out of step
    // with the four outer deltas.
    EXPECT_EQ(after.cubicCount, 4) << "the outer chain did not change";
    EXPECT_EQ(after.cubics, k.cubics);
    ASSERT_EQ(after.holes.size(), 1u);
    ASSERT_EQ(after.holes[0].size(), 4u);
    std::vector<ThickCubic> expected = shapedBefore.holeContours[0];
    ASSERT_TRUE(splitThickCubicChainSpanExact(expected, 2, 0.5));
    expectSameSpans(alignShaped(stroke, channels[0].stops[0].target).holeContours[0], expected,
                    1e-7);
}

TEST(MorphSplitStrokeSpan, RefusesSpansAndHolesThatDoNotExist)
{
    struct Case
    {
        const char* name;
        int hole, span;
    };
    // Valid span indices are 0 to 3 on the outer chain and 0 to 2 on the hole, and the one hole
    // has index 0. Three cases step just past an upper limit, and the other one below zero.
    const Case cases[] = {
        {"span index equal to the span count", -1, 4},
        {"negative span index", -1, -1},
        {"hole beyond the contours", 1, 0},
        {"span beyond the hole's spans", 0, 3},
    };
    for (const Case& c : cases) {
        DrawingStroke stroke = alignCurvedStroke();
        std::vector<MorphChannel> channels(1);
        channels[0].stops = {{1.0, alignTargetFor(1, 2, alignStrokeDelta(4, 4))}};
        const std::vector<MorphChannel> before = channels;
        double t = 0.5;
        // A refusal has to come before anything is changed, as the stroke and its stored deltas
        // must never be split one without the other. The checks below therefore cover the stroke,
        // its holes, all channels and the parameter.
        EXPECT_FALSE(morphSplitStrokeSpan(stroke, channels, 1, 2, c.hole, c.span, t, true))
            << c.name;
        // The fixture gives the same stroke on every call, so a fresh one serves as the unchanged
        // original.
        EXPECT_EQ(stroke.curves, alignCurvedStroke().curves) << c.name;
        EXPECT_EQ(stroke.holeContours, alignCurvedStroke().holeContours) << c.name;
        EXPECT_EQ(channels, before) << c.name;
        EXPECT_EQ(t, 0.5) << c.name;
    }
}

TEST(MorphSplitStrokeSpan, ClampFlagKeepsTheSplitAwayFromTheEnds)
{
    struct Case
    {
        bool clamp;
        double t, expected;
    };
    // The limits lie at 0.12 and 0.88: values outside move to the nearer one, 0.4 stays, and
    // without the flag 0.05 is used as given.
    const Case cases[] = {
        {true, 0.05, 0.12}, {true, 0.95, 0.88}, {true, 0.4, 0.4}, {false, 0.05, 0.05}};
    for (const Case& c : cases) {
        DrawingStroke stroke = alignCurvedStroke();
        // No channels at all: a stroke without morphs can still be split.
        std::vector<MorphChannel> channels;
        double t = c.t;
        ASSERT_TRUE(morphSplitStrokeSpan(stroke, channels, 1, 2, -1, 0, t, c.clamp));
        EXPECT_EQ(t, c.expected) << "the caller sees where it split";
        // The split must be made at the clamped parameter that is handed back, not at the one
        // passed in.
        expectNearPoint(stroke.curves[0].p3,
                        evalThickCubic(alignCurvedStroke().curves[0], c.expected));
    }
}
