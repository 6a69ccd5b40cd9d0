#include "geometry/drawing_stroke_samples.h"

#include "geometry/cubic_arc_length.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include <QPainterPath>

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace drawingtest;

// Points lie at even fractions of the arc length (a dense polyline is the reference), and the
// length agrees with the painter path's measure.
TEST(CubicArcLength, PointsAtFractionsOfTheArcLength)
{
    const ThickCubic curves[] = {
        {QPointF(0, 0), QPointF(30, 80), QPointF(70, -40), QPointF(100, 10)},
        {QPointF(5, 5), QPointF(5, 5), QPointF(50, 5), QPointF(60, 40)},
        {QPointF(0, 0), QPointF(100, 0), QPointF(0, 0), QPointF(100, 0)}, // doubles back
    };
    for (const ThickCubic& c : curves) {
        const CubicArcLength arc(c.p0, c.cp1, c.cp2, c.p3);
        QPainterPath path;
        path.moveTo(c.p0);
        path.cubicTo(c.cp1, c.cp2, c.p3);
        EXPECT_NEAR(arc.length(), path.length(), 1e-3 * path.length());

        const int steps = 20000;
        std::vector<QPointF> poly;
        std::vector<double> cumulative = {0.0};
        for (int i = 0; i <= steps; ++i) {
            poly.push_back(arc.pointAt(double(i) / steps));
            if (i > 0)
                cumulative.push_back(cumulative.back() + dist(poly[i], poly[i - 1]));
        }
        EXPECT_NEAR(arc.length(), cumulative.back(), 1e-3);
        for (double f : {0.0, 0.13, 0.5, 0.77, 1.0}) {
            const double target = f * cumulative.back();
            const size_t i = size_t(std::lower_bound(cumulative.begin(), cumulative.end(), target) -
                                    cumulative.begin());
            EXPECT_LT(dist(arc.pointAtFraction(f), poly[std::min(i, poly.size() - 1)]), 0.02) << f;
        }
        EXPECT_EQ(arc.pointAtFraction(0.0), c.p0);
        EXPECT_EQ(arc.pointAtFraction(1.0), c.p3);
    }
    const CubicArcLength dot(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    EXPECT_TRUE(dot.isDegenerate());
}

TEST(DrawingStrokeSamples, JoinedCubicsShareTheirEndSample)
{
    Figure figure;
    // Two straight spans of length 16: with smoothing 0 the step is 3.2, so 5 steps each, raised
    // to 8: 9 samples each, the shared end point once.
    const DrawingStroke s = strokeOf(
        {lineSpan(QPointF(0, 0), QPointF(16, 0)), lineSpan(QPointF(16, 0), QPointF(32, 0))});
    std::vector<bool> closed;
    std::vector<DrawingStrokeCubicParamMap> params;
    const auto chains = buildDrawingStrokeSampleChainsForStroke(
        figure, s, 0.0, nullptr, DrawingInkSampleOptions(), &closed, &params);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].size(), 2u * 8 + 1);
    ASSERT_EQ(params.size(), 1u);
    ASSERT_EQ(params[0].size(), chains[0].size());
    EXPECT_EQ(params[0][9], std::make_pair(1, 1.0 / 8));
    EXPECT_EQ(closed, std::vector<bool>{false});
    for (size_t i = 1; i < chains[0].size(); ++i)
        EXPECT_NEAR(chains[0][i].point.x() - chains[0][i - 1].point.x(), 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(chains[0][3].width, 10.0);
}

// However long a span (a file may hold one longer than an int counts in steps of 3.2), it is
// drawn in at most 196 steps, evenly along it; a span of 1000 takes that many too (1000 / 3.2 is
// 312.5), one of 320 takes 100.
TEST(DrawingStrokeSamples, AnyLongSpanIsDrawnInAtMost196Steps)
{
    Figure figure;
    const struct
    {
        double length;
        std::size_t steps;
    } rows[] = {{320.0, 100}, {1000.0, 196}, {1.0e10, 196}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        const auto chains = buildDrawingStrokeSampleChainsForStroke(
            figure, strokeOf({lineSpan(QPointF(0, 0), QPointF(row.length, 0))}), 0.0, nullptr,
            DrawingInkSampleOptions());
        ASSERT_EQ(chains.size(), 1u);
        ASSERT_EQ(chains[0].size(), row.steps + 1);
        const double step = row.length / double(row.steps);
        for (std::size_t k = 0; k < chains[0].size(); ++k)
            EXPECT_NEAR(chains[0][k].point.x(), step * double(k), 1e-6 * row.length);
    }
}

TEST(DrawingStrokeSamples, GapAboveThresholdBreaksTheChain)
{
    Figure figure;
    figure.thickness = 2.0;
    figure.figureBrush.index = 50; // a taper brush: both chain ends are tapered
    // Start width 2, smoothing 0: threshold max(0.44, 1.5) = 1.5; the spans are 2 apart.
    const DrawingStroke s = strokeOf(
        {lineSpan(QPointF(0, 0), QPointF(16, 0)), lineSpan(QPointF(18, 0), QPointF(34, 0))});
    const auto chains =
        buildDrawingStrokeSampleChainsForStroke(figure, s, 0.0, nullptr, DrawingInkSampleOptions());
    ASSERT_EQ(chains.size(), 2u);
    for (const auto& chain : chains) {
        EXPECT_DOUBLE_EQ(chain.front().width, 1.0);
        EXPECT_DOUBLE_EQ(chain.back().width, 1.0);
        EXPECT_DOUBLE_EQ(chain[4].width, 2.0);
    }
    // 1.4 apart stays one chain.
    const DrawingStroke near = strokeOf(
        {lineSpan(QPointF(0, 0), QPointF(16, 0)), lineSpan(QPointF(17.4, 0), QPointF(34, 0))});
    EXPECT_EQ(buildDrawingStrokeSampleChainsForStroke(figure, near, 0.0, nullptr,
                                                      DrawingInkSampleOptions())
                  .size(),
              1u);
}

// A span without pressure is left out of the chain but does not break it: only the distance to
// the next drawn span does. Start width 10, smoothing 0: the threshold is max(10 * 0.22, 1.5) =
// 2.2. Each drawn span of 16 has 8 steps, 9 samples.
TEST(DrawingStrokeSamples, ASpanWithoutPressureBreaksTheChainOnlyByTheGapItLeaves)
{
    const struct
    {
        double bareEnd; // the pressureless span runs from (16, 0) to here, the next span on
        std::size_t chains, samples;
    } cases[] = {{17, 1, 18}, {18.1, 1, 18}, {18.3, 2, 9}};
    Figure figure;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bareEnd);
        const QPointF gapEnd(c.bareEnd, 0);
        const DrawingStroke s = strokeOf({lineSpan(QPointF(0, 0), QPointF(16, 0)),
                                          lineSpan(QPointF(16, 0), gapEnd, 0.0),
                                          lineSpan(gapEnd, gapEnd + QPointF(16, 0))});
        const auto chains = buildDrawingStrokeSampleChainsForStroke(figure, s, 0.0, nullptr,
                                                                    DrawingInkSampleOptions());
        ASSERT_EQ(chains.size(), c.chains);
        EXPECT_EQ(chains[0].size(), c.samples);
        EXPECT_EQ(chains.back().back().point, gapEnd + QPointF(16, 0));
    }
}

TEST(DrawingStrokeSamples, DegenerateAndZeroPressureSpans)
{
    Figure figure;
    const DrawingStroke dot =
        strokeOf({{QPointF(1, 1), QPointF(1, 1), QPointF(1, 1), QPointF(1, 1)}});
    EXPECT_TRUE(
        buildDrawingStrokeSampleChainsForStroke(figure, dot, 35, nullptr, DrawingInkSampleOptions())
            .empty());
    EXPECT_TRUE(buildDrawingStrokeSampleChainsForStroke(figure, DrawingStroke(), 35, nullptr,
                                                        DrawingInkSampleOptions())
                    .empty());

    const DrawingStroke hair = strokeOf({lineSpan(QPointF(0, 0), QPointF(20, 0), 0.0)});
    EXPECT_TRUE(buildDrawingStrokeSampleChainsForStroke(figure, hair, 35, nullptr,
                                                        DrawingInkSampleOptions())
                    .empty());
    DrawingInkSampleOptions keep;
    keep.keepHairlines = true;
    const auto chains = buildDrawingStrokeSampleChainsForStroke(figure, hair, 35, nullptr, keep);
    ASSERT_EQ(chains.size(), 1u);
    for (const auto& sample : chains[0])
        EXPECT_DOUBLE_EQ(sample.width, 0.5);
}

TEST(DrawingStrokeSamples, ClosedByDistanceAndSmoothing)
{
    Figure figure;
    figure.thickness = 4.0;
    const DrawingStroke loop = strokeOf({lineSpan(QPointF(0, 0), QPointF(20, 0)),
                                         lineSpan(QPointF(20, 0), QPointF(20, 20)),
                                         lineSpan(QPointF(20, 20), QPointF(0, 1))});
    std::vector<bool> closed;
    buildDrawingStrokeSampleChainsForStroke(figure, loop, 0, nullptr, DrawingInkSampleOptions(),
                                            &closed);
    EXPECT_EQ(closed, std::vector<bool>{true});

    // Straight spans sampled at their ends only: one span of length 1 is a two-sample chain, never
    // closed by distance though its ends are within 1.5 of each other; a second span back to 0.5
    // from the start makes three samples, and that chain is closed.
    DrawingInkSampleOptions ends;
    ends.fastStraightCubics = true;
    const struct
    {
        std::vector<ThickCubic> spans;
        std::size_t samples;
        bool closed;
    } endsOnly[] = {
        {{lineSpan(QPointF(0, 0), QPointF(1, 0))}, 2, false},
        {{lineSpan(QPointF(0, 0), QPointF(1, 0)), lineSpan(QPointF(1, 0), QPointF(0, 0.5))},
         3,
         true},
    };
    for (const auto& c : endsOnly) {
        SCOPED_TRACE(c.samples);
        std::vector<bool> flags;
        const auto chains = buildDrawingStrokeSampleChainsForStroke(figure, strokeOf(c.spans), 0,
                                                                    nullptr, ends, &flags);
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0].size(), c.samples);
        EXPECT_EQ(flags, std::vector<bool>{c.closed});
    }

    // Smoothing evens out a pressure step.
    DrawingStroke step = strokeOf({lineSpan(QPointF(0, 0), QPointF(30, 0), 1.0),
                                   lineSpan(QPointF(30, 0), QPointF(60, 0), 0.2)});
    const auto rough = buildDrawingStrokeSampleChainsForStroke(figure, step, 0, nullptr,
                                                               DrawingInkSampleOptions());
    const auto smooth = buildDrawingStrokeSampleChainsForStroke(figure, step, 100, nullptr,
                                                                DrawingInkSampleOptions());
    ASSERT_EQ(rough.size(), 1u);
    ASSERT_EQ(smooth.size(), 1u);
    const size_t mid = smooth[0].size() / 2;
    EXPECT_GT(smooth[0][mid + 2].width, 0.2 * 4 + 0.1);
}

// The widths of a pressure step (base 4, then 0.8 from x = 30 on) smoothed by weighted means over
// a radius of round(7 s + 1) samples, weights 1 / (distance + 1), round(5 s + 1) times, halves
// rounded away from zero: 8 and 6 at 100 %, 5 and 4 at 50 %. The step is max(3.2 - 2 s, 0.8):
// 1.2 gives 25 steps per span of 30, 26 samples of the first span and 25 more; 2.2 gives 14 steps.
TEST(DrawingStrokeSamples, WidthSmoothingRadiusAndPassesFollowTheSmoothing)
{
    const struct
    {
        double smoothing;
        int stepsPerSpan, radius, passes;
    } cases[] = {{100, 25, 8, 6}, {50, 14, 5, 4}};
    Figure figure;
    figure.thickness = 4.0;
    const DrawingStroke step = strokeOf({lineSpan(QPointF(0, 0), QPointF(30, 0), 1.0),
                                         lineSpan(QPointF(30, 0), QPointF(60, 0), 0.2)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smoothing);
        std::vector<double> widths(std::size_t(c.stepsPerSpan + 1), 4.0);
        widths.resize(std::size_t(2 * c.stepsPerSpan + 1), 0.8);
        const int m = int(widths.size());
        for (int pass = 0; pass < c.passes; ++pass) {
            std::vector<double> next(widths.size());
            for (int k = 0; k < m; ++k) {
                double sum = 0.0, weights = 0.0;
                for (int j = std::max(0, k - c.radius); j <= std::min(m - 1, k + c.radius); ++j) {
                    const double w = 1.0 / (std::abs(j - k) + 1);
                    sum += w * widths[std::size_t(j)];
                    weights += w;
                }
                next[std::size_t(k)] = sum / weights;
            }
            widths = next;
        }
        const auto chains = buildDrawingStrokeSampleChainsForStroke(
            figure, step, c.smoothing, nullptr, DrawingInkSampleOptions());
        ASSERT_EQ(chains.size(), 1u);
        ASSERT_EQ(chains[0].size(), widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_NEAR(chains[0][i].width, widths[i], 1e-9) << i;
    }
}

TEST(DrawingStrokeSamples, LivelyInkJitterIsStableAndFloored)
{
    Figure figure;
    figure.figureBrush.index = 52;
    DrawingStroke s = strokeOf({lineSpan(QPointF(0, 0), QPointF(100, 0), 0.01)});
    s.id = "abc";
    const auto a =
        buildDrawingStrokeSampleChainsForStroke(figure, s, 0, nullptr, DrawingInkSampleOptions());
    const auto b =
        buildDrawingStrokeSampleChainsForStroke(figure, s, 0, nullptr, DrawingInkSampleOptions());
    ASSERT_EQ(a.size(), 1u);
    for (size_t i = 0; i < a[0].size(); ++i) {
        EXPECT_EQ(a[0][i].width, b[0][i].width);
        EXPECT_GE(a[0][i].width, 0.25);
    }
    figure.figureBrush.hasWidthJitterAmount = true;
    figure.figureBrush.widthJitterAmount = 0.0;
    s.curves[0] = lineSpan(QPointF(0, 0), QPointF(100, 0), 1.0);
    const auto steady =
        buildDrawingStrokeSampleChainsForStroke(figure, s, 0, nullptr, DrawingInkSampleOptions());
    ASSERT_EQ(steady.size(), 1u);
    for (const auto& sample : steady[0])
        EXPECT_DOUBLE_EQ(sample.width, 10.0);

    // A spacing far beyond the stroke (as a preset read from a file may hold) puts no knot inside
    // it: the width eases from the first knot toward one past the end and barely changes, where a
    // spacing turned into a garbage small count would make it jump every few samples.
    figure.figureBrush.widthJitterAmount = 0.5;
    figure.figureBrush.hasWidthJitterSpacing = true;
    figure.figureBrush.widthJitterSpacing = 1e12;
    const auto far =
        buildDrawingStrokeSampleChainsForStroke(figure, s, 0, nullptr, DrawingInkSampleOptions());
    ASSERT_EQ(far.size(), 1u);
    ASSERT_GT(far[0].size(), 10u);
    for (const auto& sample : far[0])
        EXPECT_NEAR(sample.width, far[0].front().width, 1e-6);
}

TEST(DrawingStrokeSamples, BaseThicknessAndStampWidthRules)
{
    Figure figure;
    figure.scale = 2.0;
    Segment seg;
    seg.thickness = 3.0;
    DrawingStroke s = strokeOf({lineSpan(QPointF(0, 0), QPointF(10, 0))});
    seg.drawingStrokes = {s};
    DrawingInkSampleOptions o;
    EXPECT_DOUBLE_EQ(drawingStrokeSampleBaseThickness(s, figure, &seg, 2.0, o), 60.0);
    o.skipFigureScale = true;
    EXPECT_DOUBLE_EQ(drawingStrokeSampleBaseThickness(s, figure, &seg, 2.0, o), 10.0);
    o.widthScale = -1;
    EXPECT_DOUBLE_EQ(drawingStrokeSampleBaseThickness(s, figure, &seg, 2.0, o), 0.0);
    EXPECT_DOUBLE_EQ(drawingStrokeResolvedBaseThickness(s, figure, &seg, 2.0), 60.0);

    DrawingInkPlacement p;
    p.active = true;
    p.uniformScale = 0.5;
    DrawingInkSampleOptions stamp;
    stamp.placement = &p;
    stamp.scaleByPlacement = true;
    EXPECT_DOUBLE_EQ(drawingStrokeEffectiveStampWidth(4.0, &seg, stamp), 6.0);
    stamp.rubberWarp = true;
    EXPECT_DOUBLE_EQ(drawingStrokeEffectiveStampWidth(4.0, &seg, stamp), 4.0);
}

TEST(DrawingStrokeSamples, SampleContextsAndFigureSamples)
{
    Figure figure;
    Segment world;
    world.id = 1;
    world.location = QPointF(40, 0);
    world.drawingStrokes = {strokeOf({lineSpan(QPointF(0, 0), QPointF(40, 0))})};
    figure.addSegment(world);
    const DrawingInkSegmentSampleContext plain =
        buildDrawingInkSegmentSampleContext(figure, figure.segments[0], nullptr);
    EXPECT_TRUE(plain.options.applyTaperWarp);
    EXPECT_EQ(plain.options.placement, nullptr);

    Segment local = world;
    local.id = 2;
    local.inkLocalSpace = true;
    local.inkRestBounds = QRectF(0, 0, 20, 80);
    local.drawingStrokes = {strokeOf({lineSpan(QPointF(10, 0), QPointF(10, 80))})};
    figure.addSegment(local);
    const DrawingInkSegmentSampleContext ctx =
        buildDrawingInkSegmentSampleContext(figure, figure.segments[1], nullptr);
    ASSERT_TRUE(ctx.placement.active);
    EXPECT_EQ(ctx.options.placement, &ctx.placement);
    EXPECT_TRUE(ctx.options.scaleByPlacement);
    const DrawingInkSegmentSampleContext copy = ctx;
    EXPECT_EQ(copy.options.placement, &copy.placement);

    // The local stroke lies on the bone after placement, at half size.
    const auto samples = collectDrawingStrokeSamples(figure, nullptr);
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(dist(samples.back().point, QPointF(40, 0)), 1e-9);
    EXPECT_DOUBLE_EQ(samples.back().width, 5.0);
    figure.scale = 0;
    EXPECT_TRUE(collectDrawingStrokeSamples(figure, nullptr).empty());
    figure.scale = 1;

    const auto chains = buildDrawingStrokeSampleChains(figure, 0, &Utilities::instance());
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_LT(dist(chains[1].front().point, QPointF(0, 0)), 1e-9);
    EXPECT_DOUBLE_EQ(chains[1].front().width, 5.0);
    EXPECT_TRUE(figureHasDrawingStrokes(figure));
    EXPECT_FALSE(figureHasDrawingStrokes(Figure()));
}

// A figure's chains draw every stroke with the figure's brush: a stroke carrying a taper brush
// of its own is drawn untapered when the figure's brush is plain, at the figure's thickness 10
// times its scale 2. Ink on a bent rubber limb is sampled in the limb's rest space, where the
// limb's warp sizes it later: at its own thickness 4, without the figure's scale 3.
TEST(DrawingStrokeSamples, FigureChainsUseTheFiguresBrushAndRubberInkItsRestWidth)
{
    Figure figure;
    figure.thickness = 10.0;
    figure.scale = 2.0;
    DrawingStroke tapered = strokeOf({lineSpan(QPointF(0, 0), QPointF(100, 0))});
    tapered.hasBrush = true;
    tapered.brush.index = 51;
    Segment world;
    world.id = 1;
    world.location = QPointF(0, 100);
    world.drawingStrokes = {tapered};
    figure.addSegment(world);
    // The stroke's own brush would taper its ends.
    const auto own = buildDrawingStrokeSampleChainsForStroke(figure, tapered, 0, nullptr,
                                                             DrawingInkSampleOptions());
    ASSERT_FALSE(own.empty());
    ASSERT_GE(own[0].size(), 2u);
    EXPECT_LT(own[0].front().width, 10.0);

    const auto plain = buildDrawingStrokeSampleChains(figure, 0, &Utilities::instance());
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_GE(plain[0].size(), 8u);
    for (const DrawingStrokeSample& sample : plain[0])
        EXPECT_DOUBLE_EQ(sample.width, 20.0);

    Figure limbFigure;
    limbFigure.id = 1;
    limbFigure.thickness = 1.0;
    limbFigure.scale = 3.0;
    Segment limb;
    limb.id = 1;
    limb.parent = -1;
    limb.setLocation(QPointF(0.0, 100.0));
    limb.setLengthAndAngle();
    limb.bendy = true;
    limb.curve = 90.0;
    limb.inkLocalSpace = true;
    limb.inkRestBounds = QRectF(0.0, 0.0, 20.0, 100.0);
    limb.imageStartPoint = QPointF(0.5, 0.0);
    limb.imageEndPoint = QPointF(0.5, 1.0);
    DrawingStroke spine = strokeOf({lineSpan(QPointF(10, 0), QPointF(10, 100))});
    spine.hasThickness = true;
    spine.thickness = 4.0;
    limb.drawingStrokes = {spine};
    limbFigure.addSegment(limb);
    ASSERT_TRUE(
        Utilities::instance().drawingSegmentHasRubberWarp(limbFigure, limbFigure.segments[0]));
    const auto rubber = buildDrawingStrokeSampleChains(limbFigure, 0, &Utilities::instance());
    ASSERT_EQ(rubber.size(), 1u);
    ASSERT_GE(rubber[0].size(), 8u);
    for (const DrawingStrokeSample& sample : rubber[0]) {
        EXPECT_DOUBLE_EQ(sample.width, 4.0);
        EXPECT_NEAR(sample.point.x(), 10.0, 1e-9); // still at rest
    }
}

TEST(DrawingStrokeSamples, StraightSpansAndSegmentTaper)
{
    Figure figure;
    const DrawingStroke straight = strokeOf({lineSpan(QPointF(0, 0), QPointF(50, 0))});
    DrawingInkSampleOptions fast;
    fast.fastStraightCubics = true;
    const auto two = buildDrawingStrokeSampleChainsForStroke(figure, straight, 0, nullptr, fast);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(two[0].size(), 2u);
    EXPECT_EQ(two[0][1].point, QPointF(50, 0));

    // World ink on a tapered segment: widths follow the taper's size along the spine (root at
    // the figure's location, tip at (100, 0)), and the points are pinched towards it.
    Segment seg;
    seg.id = 1;
    seg.location = QPointF(100, 0);
    seg.setLengthAndAngle();
    seg.taperStart = 0.0;
    seg.taperEnd = 0.0;
    const DrawingStroke above = strokeOf({lineSpan(QPointF(0, 4), QPointF(100, 4))});
    seg.drawingStrokes = {above};
    figure.addSegment(seg);
    const auto chains = buildDrawingStrokeSampleChainsForStroke(
        figure, above, 0, &figure.segments[0], DrawingInkSampleOptions());
    ASSERT_EQ(chains.size(), 1u);
    const auto& chain = chains[0];
    EXPECT_DOUBLE_EQ(chain.front().width, 0.0); // the taper scales after the width floor
    EXPECT_NEAR(chain.front().point.y(), 0.0, 1e-9);
    const DrawingStrokeSample& mid = chain[chain.size() / 2];
    EXPECT_NEAR(mid.point.x(), 50.0, 1e-6);
    EXPECT_NEAR(mid.point.y(), 4.0, 1e-9);
    EXPECT_NEAR(mid.width, 10.0, 1e-9);

    // The flat sampler: one step per 4 units (98 / 4 rounds up to 25 steps), no width floor.
    const DrawingStroke shorter = strokeOf({lineSpan(QPointF(0, 4), QPointF(98, 4))});
    const auto flat = collectDrawingStrokeSamplesForStroke(figure, shorter, &figure.segments[0],
                                                           nullptr, DrawingInkSampleOptions());
    EXPECT_EQ(flat.size(), 26u);
    EXPECT_DOUBLE_EQ(flat.front().width, 0.0);
}

// The caches take spans as the same only when every number matches bit for bit and the corner
// flags match: a change to any one of them, or a zero of the other sign, is a change.
TEST(SameSpansExactly, EveryNumberAndFlagCounts)
{
    ThickCubic base;
    base.p0 = {1, 2};
    base.cp1 = {3, 4};
    base.cp2 = {5, 6};
    base.p3 = {7, 8};
    base.pressure0 = 0.5;
    base.pressureCp1 = 0.0;
    base.pressureCp2 = 0.75;
    base.pressure1 = 1.0;
    const std::vector<ThickCubic> spans{base, base};
    EXPECT_TRUE(sameSpansExactly(spans, std::vector<ThickCubic>(spans)));
    EXPECT_FALSE(sameSpansExactly(spans, {base}));

    const std::vector<std::function<void(ThickCubic&)>> edits{
        [](ThickCubic& c) { c.p0.rx() += 1e-12; },
        [](ThickCubic& c) { c.p0.ry() = std::nextafter(c.p0.y(), 10.0); },
        [](ThickCubic& c) { c.cp1.rx() = -3; },
        [](ThickCubic& c) { c.cp1.ry() = 4.5; },
        [](ThickCubic& c) { c.cp2.rx() = 5.25; },
        [](ThickCubic& c) { c.cp2.ry() = 0; },
        [](ThickCubic& c) { c.p3.rx() = 7.125; },
        [](ThickCubic& c) { c.p3.ry() = 9; },
        [](ThickCubic& c) { c.pressure0 = 0.25; },
        [](ThickCubic& c) { c.pressureCp1 = -0.0; },
        [](ThickCubic& c) { c.pressureCp2 = 0.5; },
        [](ThickCubic& c) { c.pressure1 = 0.9; },
        [](ThickCubic& c) { c.cornerP0 = true; },
        [](ThickCubic& c) { c.cornerP3 = true; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        std::vector<ThickCubic> changed = spans;
        edits[i](changed.back());
        EXPECT_FALSE(sameSpansExactly(spans, changed)) << i;
        EXPECT_FALSE(sameSpansExactly(changed, spans)) << i;
    }
}

// The jitter's knot hash, worked by hand: 1 x 0x9E3779B9 = 0x9E3779B9; xor its top half gives
// 0x9E37E78E; times 0x85EBCA6B (mod 2^32) and xor shifted by 13 leaves 20276 in the low 16 bits.
// Knot 0 always hashes to 0.
TEST(DrawingStrokeSamples, TheJitterKnotHash)
{
    EXPECT_EQ(drawingStrokeJitterHash16(0), 0u);
    EXPECT_EQ(drawingStrokeJitterHash16(1), 20276u);
    EXPECT_EQ(drawingStrokeJitterHash16(2), 19249u);
    EXPECT_EQ(drawingStrokeJitterHash16(3), 34424u);
}
