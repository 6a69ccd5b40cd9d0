#include "drawing/stroke_tween.h"

#include "drawing/stroke_paint_edits.h"
#include "drawing_test_helpers.h"
#include "geometry/stroke_model.h"
#include "model/figure.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using drawingtest::dist;
using drawingtest::lineSpan;
using drawingtest::segmentWith;
using drawingtest::strokeOf;

namespace {

// One figure holding one drawing segment (id 1) with these strokes, kept in the segment's own
// space as drawn ink is: the tween then blends and stores them as they are.
Figure inkFigure(std::vector<DrawingStroke> strokes)
{
    Figure f;
    f.id = 7;
    Segment s = segmentWith(1, std::move(strokes));
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 1000, 1000);
    f.addSegment(s);
    return f;
}

const CowVector<DrawingStroke>& strokesOf(const Figure& f)
{
    return f.segments[0].drawingStrokes;
}

// A quarter-circle-like arc from (0, 0) to (100, 0) bulging up by about 40, as one cubic.
ThickCubic arcCubic(QPointF offset = {})
{
    ThickCubic c;
    c.p0 = QPointF(0, 0) + offset;
    c.cp1 = QPointF(20, -55) + offset;
    c.cp2 = QPointF(80, -55) + offset;
    c.p3 = QPointF(100, 0) + offset;
    return c;
}

// The same arc cut into three cubics by de Casteljau at 1/3 and 1/2 of the rest.
std::vector<ThickCubic> splitArc(QPointF offset = {})
{
    auto split = [](const ThickCubic& c, double u, ThickCubic& left, ThickCubic& right) {
        const QPointF a = c.p0 + (c.cp1 - c.p0) * u, b = c.cp1 + (c.cp2 - c.cp1) * u,
                      e = c.cp2 + (c.p3 - c.cp2) * u;
        const QPointF ab = a + (b - a) * u, be = b + (e - b) * u;
        const QPointF m = ab + (be - ab) * u;
        left = c;
        right = c;
        left.cp1 = a;
        left.cp2 = ab;
        left.p3 = m;
        right.p0 = m;
        right.cp1 = be;
        right.cp2 = e;
    };
    ThickCubic first, rest, second, third;
    split(arcCubic(offset), 1.0 / 3.0, first, rest);
    split(rest, 0.5, second, third);
    return {first, second, third};
}

// Distance from p to the arc (sampled finely).
double distanceToArc(QPointF p, QPointF offset)
{
    const QPainterPath path = cubicCenterlinePath(arcCubic(offset));
    double best = 1e9;
    for (int i = 0; i <= 400; ++i)
        best = std::min(best, dist(p, path.pointAtPercent(i / 400.0)));
    return best;
}

double minPressure(const DrawingStroke& s)
{
    double m = 1e9;
    for (const ThickCubic& c : s.curves)
        m = std::min({m, c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1});
    return m;
}

double maxPressure(const DrawingStroke& s)
{
    double m = -1e9;
    for (const ThickCubic& c : s.curves)
        m = std::max({m, c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1});
    return m;
}

} // namespace

TEST(StrokeCubicTween, HandlesBlendInPolarFormAndZeroHandleFollowsTheChord)
{
    // Handle of a turns from pointing right to pointing up in b: halfway it points at 45 degrees
    // with the mean length, it does not shrink through the straight blend.
    ThickCubic a = lineSpan({0, 0}, {90, 0});
    ThickCubic b = a;
    b.cp1 = QPointF(0, 30);
    const ThickCubic half = tweenThickCubic(a, b, 0.5);
    EXPECT_NEAR(std::hypot(half.cp1.x(), half.cp1.y()), 30.0, 1e-9);
    EXPECT_NEAR(std::atan2(half.cp1.y(), half.cp1.x()), std::numbers::pi / 4, 1e-9);

    // A zero-length first handle takes the chord's direction: it grows along the chord. The
    // chord points down, so a handle that spun out of the x axis instead would lean 45 degrees.
    const ThickCubic down = lineSpan({0, 0}, {0, 90});
    ThickCubic z = down;
    z.cp1 = z.p0;
    ThickCubic grown = tweenThickCubic(z, down, 0.5);
    EXPECT_NEAR(grown.cp1.x(), 0.0, 1e-9);
    EXPECT_NEAR(grown.cp1.y(), 15.0, 1e-9);

    // Corners and pressures: corners switch at one half, pressures blend.
    a.cornerP0 = false;
    b.cornerP0 = true;
    b.pressure0 = 0.0;
    EXPECT_FALSE(tweenThickCubic(a, b, 0.49).cornerP0);
    EXPECT_TRUE(tweenThickCubic(a, b, 0.5).cornerP0);
    EXPECT_DOUBLE_EQ(tweenThickCubic(a, b, 0.25).pressure0, 0.75);
}

TEST(StrokeTween, StrokeDrawnTheOtherWayPairsWithoutTurningInsideOut)
{
    // Equal cubic counts: the direct pair. The end stroke runs right to left, 20 lower.
    const std::vector<ThickCubic> forward = splitArc();
    const Figure a = inkFigure({strokeOf(forward)});
    const Figure b = inkFigure({strokeOf(reversedCubicChain(splitArc({0, 20})))});
    Figure r = a;
    tweenSegmentDrawingStrokes(r, a, b, 1, false, 0.5, nullptr);
    ASSERT_EQ(strokesOf(r).size(), 1u);
    const DrawingStroke s = strokesOf(r)[0];
    ASSERT_EQ(s.curves.size(), 3u);
    EXPECT_LT(dist(s.curves.front().p0, {0, 10}), 1e-6);
    EXPECT_LT(dist(s.curves.back().p3, {100, 10}), 1e-6);
    // Every joint lies on the arc moved down by 10: the shape is kept, not folded.
    for (const ThickCubic& c : s.curves)
        EXPECT_LT(distanceToArc(c.p3, {0, 10}), 1.0);

    // Different cubic counts: the polyline pair is reversed too.
    const Figure one = inkFigure({strokeOf({arcCubic()})});
    Figure r2 = one;
    tweenSegmentDrawingStrokes(r2, one, b, 1, true, 0.5, nullptr);
    ASSERT_EQ(strokesOf(r2).size(), 1u);
    const DrawingStroke p = strokesOf(r2)[0];
    EXPECT_LT(dist(p.curves.front().p0, {0, 10}), 0.5);
    EXPECT_LT(dist(p.curves.back().p3, {100, 10}), 0.5);
}

TEST(StrokeTween, AKeyStrokeEditedBetweenTwoInBetweensIsSampledAfresh)
{
    // The in-betweens of a key pair reuse the keys' samples; a key edited since must not.
    const Figure a = inkFigure({strokeOf({arcCubic()})});
    const Figure b = inkFigure({strokeOf(splitArc({0, 20}))});
    Figure before = a;
    tweenSegmentDrawingStrokes(before, a, b, 1, true, 0.5, nullptr);
    // The end key's stroke moved 30 to the right: halfway, the in-between moves 15.
    const Figure moved = inkFigure({strokeOf(splitArc({30, 20}))});
    Figure after = a;
    tweenSegmentDrawingStrokes(after, a, moved, 1, true, 0.5, nullptr);
    ASSERT_EQ(strokesOf(before).size(), 1u);
    ASSERT_EQ(strokesOf(after).size(), 1u);
    const DrawingStroke& s = strokesOf(before)[0];
    const DrawingStroke& t = strokesOf(after)[0];
    EXPECT_NEAR(t.curves.front().p0.x() - s.curves.front().p0.x(), 15.0, 0.5);
    EXPECT_NEAR(t.curves.back().p3.x() - s.curves.back().p3.x(), 15.0, 0.5);
    // Asked again with the first end key, the first in-between comes back unchanged.
    Figure again = a;
    tweenSegmentDrawingStrokes(again, a, b, 1, true, 0.5, nullptr);
    EXPECT_EQ(strokesOf(again)[0].curves, s.curves);
}

// The samples and resampled pairs a span keeps belong to the key strokes as they were: a key
// stroke edited where it lies (the way the tools edit a key) or a key figure drawn at another
// scale must give the in-between of what the keys hold now.
TEST(StrokeTween, KeptSamplesFollowKeysEditedInPlaceAndTheirScale)
{
    auto withPressure = [](std::vector<ThickCubic> curves) {
        for (ThickCubic& c : curves)
            c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = 0.5;
        return strokeOf(std::move(curves));
    };
    auto moveAll = [](Figure& f, QPointF by) {
        for (ThickCubic& c : f.segments[0].drawingStrokes[0].curves) {
            c.p0 += by;
            c.cp1 += by;
            c.cp2 += by;
            c.p3 += by;
        }
    };
    struct Case
    {
        const char* change;
        double expectedShift; // of the in-between's ends, halfway
        double expectedPressure;
    };
    // Halfway, a key moved by 30 moves the in-between by 15; an end key at twice the scale has
    // widths of 2 x 0.5 = 1 base at that end, so the blend is (0.5 + 1) / 2 = 0.75 of the base.
    for (const Case c : {Case{"start moved", 15.0, 0.5}, Case{"end moved", 15.0, 0.5},
                         Case{"end scale", 0.0, 0.75}}) {
        Figure a = inkFigure({withPressure({arcCubic()})});
        Figure b = inkFigure({withPressure(splitArc({0, 20}))});
        Figure first = a;
        tweenSegmentDrawingStrokes(first, a, b, 1, false, 0.5, nullptr);
        ASSERT_EQ(strokesOf(first).size(), 1u) << c.change;
        const DrawingStroke before = strokesOf(first)[0];

        const std::string change = c.change;
        if (change == "start moved")
            moveAll(a, {30, 0});
        else if (change == "end moved")
            moveAll(b, {30, 0});
        else
            b.scale = 2.0;
        Figure second = inkFigure({withPressure({arcCubic()})});
        tweenSegmentDrawingStrokes(second, a, b, 1, false, 0.5, nullptr);
        ASSERT_EQ(strokesOf(second).size(), 1u) << c.change;
        const DrawingStroke& after = strokesOf(second)[0];
        EXPECT_NEAR(after.curves.front().p0.x() - before.curves.front().p0.x(), c.expectedShift,
                    0.5)
            << c.change;
        EXPECT_NEAR(after.curves.back().p3.x() - before.curves.back().p3.x(), c.expectedShift, 0.5)
            << c.change;
        EXPECT_NEAR(minPressure(after), c.expectedPressure, 1e-6) << c.change;
        EXPECT_NEAR(maxPressure(after), c.expectedPressure, 1e-6) << c.change;
    }
}

TEST(StrokeTween, OneAndThreeCubicsAreResampledAndRefitToTheTolerance)
{
    const Figure a = inkFigure({strokeOf({arcCubic()})});
    const Figure b = inkFigure({strokeOf(splitArc({0, 20}))});
    struct Case
    {
        bool precise;
        double tolerance;
    };
    for (const Case c : {Case{true, 3.0}, Case{false, 8.0}}) {
        Figure r = a;
        tweenSegmentDrawingStrokes(r, a, b, 1, c.precise, 0.5, nullptr);
        ASSERT_EQ(strokesOf(r).size(), 1u);
        const DrawingStroke s = strokesOf(r)[0];
        ASSERT_FALSE(s.curves.empty());
        EXPECT_TRUE(s.hasColor) << "a rebuilt stroke carries its own colour";
        double worst = 0.0;
        for (const ThickCubic& cubic : s.curves) {
            const QPainterPath path = cubicCenterlinePath(cubic);
            for (int i = 0; i <= 20; ++i)
                worst = std::max(worst, distanceToArc(path.pointAtPercent(i / 20.0), {0, 10}));
        }
        EXPECT_LE(worst, c.tolerance + 0.5) << "precise " << c.precise;
    }
}

// Enough strokes whose cubic counts differ that their refits are shared out between threads:
// each still lands in its own place, refitted to the tolerance, between the strokes tweened
// directly.
TEST(StrokeTween, ManyRefitsSharedOutKeepEachStrokeInItsPlace)
{
    constexpr int kCount = 75; // 50 refits
    std::vector<DrawingStroke> start, end;
    for (int k = 0; k < kCount; ++k) {
        const QPointF at(0, 60.0 * k);
        start.push_back(strokeOf({arcCubic(at)}));
        // Every third stroke keeps its one cubic and is tweened directly.
        end.push_back(k % 3 == 0 ? strokeOf({arcCubic(at + QPointF(0, 20))})
                                 : strokeOf(splitArc(at + QPointF(0, 20))));
    }
    const Figure a = inkFigure(start);
    const Figure b = inkFigure(end);
    Figure r = a;
    tweenSegmentDrawingStrokes(r, a, b, 1, true, 0.5, nullptr);
    ASSERT_EQ(strokesOf(r).size(), std::size_t(kCount));
    for (int k = 0; k < kCount; ++k) {
        const DrawingStroke& s = strokesOf(r)[std::size_t(k)];
        ASSERT_FALSE(s.curves.empty()) << "stroke " << k;
        double worst = 0.0;
        for (const ThickCubic& cubic : s.curves) {
            const QPainterPath path = cubicCenterlinePath(cubic);
            for (int i = 0; i <= 2; ++i)
                worst = std::max(worst,
                                 distanceToArc(path.pointAtPercent(i / 2.0), {0, 60.0 * k + 10}));
        }
        EXPECT_LE(worst, 3.5) << "stroke " << k;
    }
}

// On local ink 2 thick (figure 10 thick, pressures 0.4, so 8 wide at both keys) a refitted
// stroke's widths become pressures against the factor the segment's ink is drawn with, 2 (0.4),
// the first stroke as every other, refitted or tweened directly (which keeps its 0.4 as it is).
TEST(StrokeTween, RefittedPressuresTakeTheFactorTheSegmentsInkIsDrawnWith)
{
    const auto line = [](double y, int cubics, const char* id) {
        std::vector<ThickCubic> spans;
        for (int k = 0; k < cubics; ++k)
            spans.push_back(lineSpan({90.0 * k / cubics, y}, {90.0 * (k + 1) / cubics, y}, 0.4));
        DrawingStroke stroke = strokeOf(spans);
        stroke.id = QString::fromLatin1(id);
        return stroke;
    };
    const auto thick = [](Figure f) {
        f.thickness = 10.0;
        f.segments[0].thickness = 2.0;
        return f;
    };
    const struct
    {
        const char* name;
        int endCubicsA, endCubicsB;
        double pressureA, pressureB;
    } cases[] = {
        {"both refitted", 3, 3, 0.4, 0.4},
        {"a direct first", 1, 3, 0.4, 0.4},
        {"a refitted first", 3, 1, 0.4, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Figure a = thick(inkFigure({line(0, 1, "a"), line(100, 1, "b")}));
        const Figure b =
            thick(inkFigure({line(0, c.endCubicsA, "a"), line(100, c.endCubicsB, "b")}));
        Figure r = a;
        tweenSegmentDrawingStrokes(r, a, b, 1, false, 0.5, nullptr);
        ASSERT_EQ(strokesOf(r).size(), 2u);
        EXPECT_EQ(strokesOf(r)[0].id, QStringLiteral("a"));
        EXPECT_NEAR(minPressure(strokesOf(r)[0]), c.pressureA, 1e-6);
        EXPECT_NEAR(maxPressure(strokesOf(r)[0]), c.pressureA, 1e-6);
        EXPECT_NEAR(minPressure(strokesOf(r)[1]), c.pressureB, 1e-6);
        EXPECT_NEAR(maxPressure(strokesOf(r)[1]), c.pressureB, 1e-6);
    }
}

TEST(StrokeTween, UnmatchedStrokesThinOutOrGrowInAtFivePercent)
{
    // Two strokes at the start key, the second far away with no partner at the end key.
    const DrawingStroke kept = strokeOf({lineSpan({0, 0}, {100, 0})});
    const DrawingStroke lonely = strokeOf({lineSpan({0, 900}, {100, 900})});
    const Figure a = inkFigure({kept, lonely});
    const Figure b = inkFigure({kept});

    Figure late = a;
    tweenSegmentDrawingStrokes(late, a, b, 1, false, 0.6, nullptr);
    ASSERT_EQ(strokesOf(late).size(), 2u);
    // Pressure 1 shrinks by (1 - t) = 0.4; the shape stays where it was.
    EXPECT_NEAR(maxPressure(strokesOf(late)[1]), 0.4, 1e-6);
    EXPECT_NEAR(strokesOf(late)[1].curves.front().p0.y(), 900.0, 1e-6);

    Figure almostGone = a;
    tweenSegmentDrawingStrokes(almostGone, a, b, 1, false, 0.99, nullptr);
    ASSERT_EQ(strokesOf(almostGone).size(), 2u);
    EXPECT_NEAR(minPressure(strokesOf(almostGone)[1]), 0.05, 1e-9) << "never thinner than 5 %";

    // Mirrored: a stroke of the end key only grows in from 5 %.
    Figure early = b;
    tweenSegmentDrawingStrokes(early, b, a, 1, false, 0.01, nullptr);
    ASSERT_EQ(strokesOf(early).size(), 2u);
    EXPECT_NEAR(maxPressure(strokesOf(early)[1]), 0.05, 1e-9);
}

TEST(StrokeTween, BrushAndJoinSwitchAtOneHalf)
{
    DrawingStroke start = strokeOf({lineSpan({0, 0}, {100, 0})});
    DrawingStroke end = strokeOf({lineSpan({0, 10}, {100, 10})});
    start.joinStyle = StrokeJoinRound;
    end.joinStyle = StrokeJoinBevel;
    end.brush.index = 3;
    end.hasBrush = true;
    const Figure a = inkFigure({start});
    const Figure b = inkFigure({end});
    struct Case
    {
        double t;
        int join;
        bool endBrush;
    };
    for (const Case c : {Case{0.49, StrokeJoinRound, false}, Case{0.5, StrokeJoinBevel, true},
                         Case{0.8, StrokeJoinBevel, true}}) {
        Figure r = a;
        tweenSegmentDrawingStrokes(r, a, b, 1, false, c.t, nullptr);
        ASSERT_EQ(strokesOf(r).size(), 1u);
        const DrawingStroke s = strokesOf(r)[0];
        EXPECT_EQ(s.joinStyle, c.join) << "t " << c.t;
        EXPECT_TRUE(s.hasBrush);
        EXPECT_EQ(s.brush.index == 3, c.endBrush) << "t " << c.t;
    }
}

TEST(StrokeFillTween, EqualGradientFillsStayGradients)
{
    GradientData gradient =
        GradientData::twoColor(QColor(255, 0, 0), QColor(0, 0, 255), GradientData::LeftToRight);
    DrawingStroke a = strokeOf({lineSpan({0, 0}, {100, 0})});
    a.filled = true;
    a.fillGradient = gradient;
    a.hasFillGradient = true;
    DrawingStroke b = a;
    for (double t : {0.25, 0.5, 0.75}) {
        DrawingStroke out;
        tweenDrawingStrokeFill(out, &a, &b, GradientData(), GradientData(), t);
        EXPECT_TRUE(out.filled);
        EXPECT_TRUE(out.fillGradient == gradient) << "t " << t;
    }
    // Two solid fills still mix their colour.
    a.fillGradient = GradientData::solid(QColor(0, 0, 0));
    b.fillGradient = GradientData::solid(QColor(200, 100, 0));
    DrawingStroke out;
    tweenDrawingStrokeFill(out, &a, &b, GradientData(), GradientData(), 0.5);
    EXPECT_FALSE(out.fillGradient.hasGradient());
    EXPECT_EQ(out.fillGradient.primaryColor(), QColor(100, 50, 0));
}

// A filled stroke without a fill of its own shows its figure's fill on the keys, and so on every
// in-between: the in-between leaves the paint to the tweened figure, or mixes the figure's fill
// with the other key's own fill.
TEST(StrokeFillTween, AStrokeWithoutItsOwnFillKeepsTheFiguresFillBetweenKeys)
{
    const GradientData red = GradientData::solid(QColor(200, 0, 0));
    DrawingStroke a = strokeOf({lineSpan({0, 0}, {100, 0})});
    a.filled = true;
    DrawingStroke b = a;
    DrawingStroke out;
    tweenDrawingStrokeFill(out, &a, &b, red, red, 0.5);
    EXPECT_TRUE(out.filled);
    EXPECT_FALSE(out.hasFillGradient);
    Figure figure;
    figure.setFillColor(QColor(200, 0, 0));
    EXPECT_EQ(drawingStrokeResolvedFillPaintData(out, figure).gradient.primaryColor(),
              QColor(200, 0, 0));

    b.fillGradient = GradientData::solid(QColor(0, 0, 200));
    b.hasFillGradient = true;
    DrawingStroke mixed;
    tweenDrawingStrokeFill(mixed, &a, &b, red, red, 0.5);
    EXPECT_EQ(mixed.fillGradient.primaryColor(), QColor(100, 0, 100));
}

TEST(StrokeFillTween, OneSidedFillAndClosedFlagSwitchAtOneHalf)
{
    DrawingStroke filled = strokeOf({lineSpan({0, 0}, {100, 0})});
    filled.filled = true;
    filled.closed = true;
    DrawingStroke open = filled;
    open.filled = false;
    open.closed = false;
    // An outline ring: closed, with no fill.
    DrawingStroke ring = open;
    ring.closed = true;
    struct Case
    {
        const DrawingStroke* start;
        const DrawingStroke* end;
        double t;
        bool filled;
        bool closed;
    };
    const Case cases[] = {{&filled, &open, 0.49, true, true},   {&filled, &open, 0.5, false, false},
                          {&open, &filled, 0.49, false, false}, {&open, &filled, 0.5, true, true},
                          {&filled, nullptr, 0.2, true, true},  {&open, &open, 0.2, false, false},
                          {&ring, &open, 0.49, false, true},    {&ring, &open, 0.5, false, false},
                          {&open, &ring, 0.5, false, true},     {&ring, &ring, 0.3, false, true},
                          {&filled, &ring, 0.5, false, true},   {&ring, nullptr, 0.7, false, true},
                          // A filled ring at one key only loses its fill on the half of the span
                          // nearer the key without it, but its outline is still the ring it is
                          // at its key, as an unfilled ring's is.
                          {&filled, nullptr, 0.7, false, true}, {nullptr, &filled, 0.3, false, true},
                          {nullptr, &filled, 0.5, true, true}};
    for (const Case& c : cases) {
        DrawingStroke out;
        tweenDrawingStrokeFill(out, c.start, c.end, GradientData(), GradientData(), c.t);
        EXPECT_EQ(out.filled, c.filled) << "t " << c.t;
        EXPECT_EQ(out.closed, c.closed) << "t " << c.t;
    }
}

TEST(HoleContourTween, ThreeAndFiveCubicHolesAlignByCyclicShift)
{
    // The same square hole, once as 3 spans starting at one corner and once as 5 spans starting
    // at another; blended halfway they must still be that square, not a twisted ring.
    auto square = [](std::vector<QPointF> corners) {
        std::vector<ThickCubic> chain;
        for (std::size_t i = 0; i < corners.size(); ++i)
            chain.push_back(lineSpan(corners[i], corners[(i + 1) % corners.size()]));
        return chain;
    };
    // Three spans: (0,0)->(40,0)->(40,40)->(0,0) is a triangle; use a 3-span L-closing ring of
    // the square's outline instead: two sides, then the two others as one bent span.
    std::vector<ThickCubic> three = square({{0, 0}, {40, 0}, {40, 40}});
    ThickCubic bent = three[2];
    bent.p0 = QPointF(40, 40);
    bent.cp1 = QPointF(0, 40);
    bent.cp2 = QPointF(0, 40);
    bent.p3 = QPointF(0, 0);
    three[2] = bent;
    const std::vector<ThickCubic> five = square({{40, 40}, {20, 40}, {0, 40}, {0, 0}, {40, 0}});

    const HoleTweenProfile pa = holeContourTweenProfile(three, 0);
    const HoleTweenProfile pb = holeContourTweenProfile(five, 0);
    EXPECT_NEAR(pb.perimeter, 160.0, 1.0);
    EXPECT_NEAR(pb.centroid.x(), 20.0, 2.0);

    const auto holes = tweenHoleContours({three}, {five}, 0.5);
    ASSERT_EQ(holes.size(), 1u);
    const HoleTweenProfile mid = holeContourTweenProfile(holes[0], 0);
    EXPECT_NEAR(mid.centroid.x(), (pa.centroid.x() + pb.centroid.x()) / 2.0, 3.0);
    EXPECT_NEAR(mid.centroid.y(), (pa.centroid.y() + pb.centroid.y()) / 2.0, 3.0);
    // A twisted (misaligned) blend would shrink the ring far below both perimeters.
    EXPECT_GT(mid.perimeter, 0.85 * std::min(pa.perimeter, pb.perimeter));

    // Only at one key: kept until one half, then gone (and mirrored).
    EXPECT_EQ(tweenHoleContours({three}, {}, 0.49).size(), 1u);
    EXPECT_TRUE(tweenHoleContours({three}, {}, 0.5).empty());
    EXPECT_TRUE(tweenHoleContours({}, {five}, 0.49).empty());
    EXPECT_EQ(tweenHoleContours({}, {five}, 0.5).size(), 1u);
}

TEST(StrokeTweenSampling, ResamplersKeepEndsAndCounts)
{
    const StrokePolyline open = resampleStrokePolyline({{0, 0}, {10, 0}, {10, 10}}, {1, 3, 5}, 5);
    ASSERT_EQ(open.points.size(), 5u);
    EXPECT_EQ(open.points.front(), QPointF(0, 0));
    EXPECT_LT(dist(open.points.back(), {10, 10}), 1e-9);
    EXPECT_LT(dist(open.points[2], {10, 0}), 1e-9);
    EXPECT_NEAR(open.widths[1], 2.0, 1e-9);

    const std::vector<QPointF> ring =
        resampleClosedPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 8);
    ASSERT_EQ(ring.size(), 8u);
    EXPECT_LT(dist(ring[1], {5, 0}), 1e-9);
    EXPECT_LT(dist(ring[7], {0, 5}), 1e-9) << "the first point is not repeated at the end";
    EXPECT_TRUE(resampleClosedPolyline({{0, 0}, {1, 1}}, 8).empty());
}

TEST(StrokeTweenEquivalence, SmallMovesAreEquivalentThicknessIsNot)
{
    const Figure f = inkFigure({});
    DrawingStroke a = strokeOf({lineSpan({0, 0}, {100, 0})});
    DrawingStroke b = a;
    b.curves[0].p3 += QPointF(0.5, 0);
    b.curves[0].pressure1 -= 0.005;
    EXPECT_TRUE(drawingStrokesEquivalent(f, f, a, b));
    b.curves[0].p3 += QPointF(0.1, 0);
    EXPECT_FALSE(drawingStrokesEquivalent(f, f, a, b));
    DrawingStroke c = a;
    c.thickness = f.thickness + 1e-9;
    c.hasThickness = true;
    EXPECT_FALSE(drawingStrokesEquivalent(f, f, a, c));
}

namespace {

// A square hole 20 across centred on (x, y), clockwise from the corner `first` (0 top left, 1 top
// right, 2 bottom right, 3 bottom left), one straight cubic a side.
std::vector<ThickCubic> squareHole(double x, double y, int first = 0)
{
    const QPointF corners[] = {{x - 10, y - 10}, {x + 10, y - 10}, {x + 10, y + 10},
                               {x - 10, y + 10}};
    std::vector<ThickCubic> chain;
    for (int k = 0; k < 4; ++k)
        chain.push_back(lineSpan(corners[(first + k) % 4], corners[(first + k + 1) % 4]));
    return chain;
}

} // namespace

// The same square hole at both keys, drawn from another corner at the end: with as many cubics
// on each side the holes are blended cubic by cubic, so half way each cubic starts half way
// between the two corners it joins: the first one at the middle of the top side.
TEST(HoleContourTween, HolesOfEqualCubicCountsBlendCubicByCubicWithoutAlignment)
{
    const auto holes = tweenHoleContours({squareHole(50, 50, 0)}, {squareHole(50, 50, 1)}, 0.5);
    ASSERT_EQ(holes.size(), 1u);
    ASSERT_EQ(holes[0].size(), 4u);
    const QPointF starts[] = {{50, 40}, {60, 50}, {50, 60}, {40, 50}};
    for (int k = 0; k < 4; ++k)
        EXPECT_LT(dist(holes[0][std::size_t(k)].p0, starts[k]), 1e-9) << k;
}

// Two holes pair when their cost is at most 0.75 x the larger perimeter + 60: for two squares
// 20 across (perimeter 80) the centres may lie up to 120 apart. Paired, half way the hole is
// half way between them; unpaired, the start hole is gone at t = 0.5 and the end hole shown.
// Among two start holes competing for one end hole, 4 per place apart counts too: the end hole
// at index 1 and x 4 is 4 + 4 from the start hole at index 0 and x 0, but 6 from the one at index
// 1 and x 10, and pairs with that one.
TEST(HoleContourTween, HolesPairWithinTheLimitAndByTheirPlaceInTheList)
{
    const struct
    {
        const char* name;
        std::vector<std::vector<ThickCubic>> start;
        std::vector<std::vector<ThickCubic>> end;
        std::vector<double> centresX;
    } cases[] = {
        {"118 apart: paired", {squareHole(0, 0)}, {squareHole(118, 0)}, {59}},
        {"122 apart: not paired", {squareHole(0, 0)}, {squareHole(122, 0)}, {122}},
        {"the nearer place wins",
         {squareHole(0, 0), squareHole(10, 0)},
         {squareHole(1000, 0), squareHole(4, 0)},
         {7, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto holes = tweenHoleContours(c.start, c.end, 0.5);
        ASSERT_EQ(holes.size(), c.centresX.size());
        for (std::size_t i = 0; i < holes.size(); ++i) {
            ASSERT_EQ(holes[i].size(), 4u);
            // The first corner is the top left one, 10 left of the centre.
            EXPECT_NEAR(holes[i][0].p0.x(), c.centresX[i] - 10.0, 1e-9) << i;
            EXPECT_NEAR(holes[i][0].p0.y(), -10.0, 1e-9) << i;
        }
    }
}

// Holes at the edge of the numbers have centroids that overflow; between two of them the cost is
// no number. Such a pair never matches, and it must not upset the cheapest-first order of the
// others. Square holes 10 across at the x given (cost: the centroids' distance plus 4 per place
// apart, within 0.75 x 40 + 60 = 90): 62 pairs with 136 (cost 78) before it could with 133 (79),
// and 56 then pairs with 133 (89).
TEST(HoleContourTween, OverflowingHolesDoNotDisturbTheCheapestFirstOrder)
{
    auto hole = [](double x) {
        std::vector<ThickCubic> chain;
        const std::vector<QPointF> corners =
            std::isinf(x) ? std::vector<QPointF>{{1e308, -5}, {1e308, 5}, {1e308, 15}}
                          : std::vector<QPointF>{{x - 5, -5}, {x + 5, -5}, {x + 5, 5}, {x - 5, 5}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            chain.push_back(lineSpan(corners[i], corners[(i + 1) % corners.size()]));
        return chain;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<ThickCubic>> start = {hole(13), hole(inf), hole(62), hole(56),
                                                        hole(inf)};
    const std::vector<std::vector<ThickCubic>> end = {hole(133), hole(136), hole(18), hole(inf)};
    const double t = 0.25;
    const auto holes = tweenHoleContours(start, end, t);
    // Each start hole in order, a matched one blended towards its partner; the overflowing ones
    // stay as they are before the half.
    ASSERT_EQ(holes.size(), 5u);
    const auto blendedX = [&](std::size_t a, std::size_t b) {
        return (1 - t) * holeContourTweenProfile(start[a], 0).centroid.x() +
               t * holeContourTweenProfile(end[b], 0).centroid.x();
    };
    EXPECT_NEAR(holeContourTweenProfile(holes[0], 0).centroid.x(), blendedX(0, 2), 0.05);
    EXPECT_NEAR(holeContourTweenProfile(holes[2], 0).centroid.x(), blendedX(2, 1), 0.05);
    EXPECT_NEAR(holeContourTweenProfile(holes[3], 0).centroid.x(), blendedX(3, 0), 0.05);
}

// The same for strokes: between two strokes at the edge of the numbers the cost is no number, and
// the others still pair cheapest first. Strokes 20 long at the x given (cost: 0.4 x the nearer of
// the ends' distances, the centres' distance and 12 per place apart, within 2 x 20 + 80): the end
// stroke at 82 pairs with the start stroke at 45 (cost 90.6), not the one at 20 (111.6).
TEST(StrokeTween, OverflowingStrokesDoNotDisturbTheCheapestFirstOrder)
{
    const auto at = [](double x, const QString& id) {
        DrawingStroke s = std::isinf(x) ? strokeOf({lineSpan({1e308, 0}, {1e308, 0})})
                                        : strokeOf({lineSpan({x - 10, 0}, {x + 10, 0})});
        s.id = id;
        return s;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Figure a = inkFigure({at(48, "e0"), at(45, "e1"), at(inf, "e2"), at(20, "e3")});
    const Figure b =
        inkFigure({at(inf, "l0"), at(inf, "l1"), at(inf, "l2"), at(82, "l3"), at(inf, "l4")});
    Figure r = a;
    const double t = 0.25;
    tweenSegmentDrawingStrokes(r, a, b, 1, false, t, nullptr);
    const auto find = [&](const QString& id) -> const DrawingStroke* {
        for (const DrawingStroke& s : strokesOf(r))
            if (s.id == id)
                return &s;
        return nullptr;
    };
    const DrawingStroke* moved = find(QStringLiteral("e1"));
    ASSERT_NE(moved, nullptr);
    ASSERT_FALSE(moved->curves.empty());
    // A quarter of the way from 35 to 72.
    EXPECT_NEAR(moved->curves.front().p0.x(), 35 + t * 37, 1e-6);
    const DrawingStroke* kept = find(QStringLiteral("e3"));
    ASSERT_NE(kept, nullptr);
    EXPECT_NEAR(kept->curves.front().p0.x(), 10, 1e-6);
}
